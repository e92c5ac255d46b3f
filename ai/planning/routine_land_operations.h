#pragma once
#include <cstdint>

// A theatre headquarters' daily land routine and its steps; each takes the
// headquarters' command location.

// Runs the land steps of the headquarters' day in their fixed order.
void RunRoutineLandOperations(int16_t hq);
// Sends reinforcements against the weakly held enemy target until three times its
// defence is in or bound for its hex.
void SendUnitsAgainstHqTarget(int16_t hq, int16_t target);
// Marches the headquarters' idle infantry and corps headquarters near its stage base
// onto it.
void GatherUnitsAtStageBase(int16_t hq);
// Presses the attack on an enemy target with the units already aimed at it when enough
// strength is at hand, and calls the attack off when too little was sent.
void OrderLandSupportForLanding(int16_t hq, int16_t target);
// Holds back the units of the headquarters' side about to assault the target.
void CallOffLandAttack(int16_t hq, int16_t target);
// Pulls units out of bases they cannot hold or supply, to a better supplied port nearby.
void RedeployUnitsFromWeakBases(int16_t hq);
// Brings the stacks about to assault one enemy base into step, so they arrive together.
void SynchroniseAssaultMoves(int16_t hq);
// Sets the building flags of the bases where the computer's engineers stand.
void UpdateBaseBuildLimits(int16_t hq);
