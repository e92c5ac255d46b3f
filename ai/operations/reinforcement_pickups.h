#pragma once

#include <cstdint>

// Ground units the computer moves to where its headquarters need them: it chooses the
// unit, decides how it travels (airlift, barge, a transport already at sea or a new
// transport task force) and gives every order the move needs.

// 1 while OrderPickupsForObjective runs its order: the unit choice takes any unit
// fit for the objective.
extern uint8_t gObjectivePickupMode;

// Asks the theatre plan for a unit for the objective and sends it to the target.
void OrderReinforcementPickup(int16_t hq, int16_t objective, int16_t target);
// Sends the given unit (or headquarters) to the target by air, barge or sea for the
// headquarters.
void OrderReinforcementByUnit(int16_t hq, int16_t unit, int16_t target);
// The same, for a unit the plan sends on to an objective.
void OrderReinforcementToObjective(int16_t hq, int16_t unit, int16_t objective);
// The first free unit of the headquarters waiting at the side's home base (resp. at the
// headquarters' supply base) is sent to the target.
void ReinforceFromHomeBase(int16_t hq, int16_t target);
void ReinforceFromHeadquartersBase(int16_t hq, int16_t target);
// Chooses the best unit of the headquarters at another base and sends it to the target.
void OrderReinforcementFromBases(int16_t hq, int16_t target);
// A corps (A) or air (B) headquarters of the same command moves to the target.
void OrderCommandPickupA(int16_t hq, int16_t target);
void OrderCommandPickupB(int16_t hq, int16_t target);
// An engineer unit with aviation support squads moves to the target.
void OrderPickupFor(int16_t hq, int16_t target);
// An anti-aircraft unit (3), coastal defence unit (11) or construction engineer unit
// (10) moves to the target.
void OrderUnitPickupKind3(int16_t hq, int16_t target);
void OrderUnitPickupKind11(int16_t hq, int16_t target);
void OrderUnitPickupKind10(int16_t hq, int16_t target);
// Sends units toward the nearest enemy base of the headquarters' area once its plan
// executes.
void OrderPickupsForObjective(int16_t hq);
// Sends an empty transport of the headquarters already at sea to fetch the unit and
// carry it to the target; the task force, or 0 when none fits.
int16_t DivertTransportForPickup(int16_t hq, int16_t unit, int16_t target);
// True when the location is in play in a hex ships can reach.
bool IsLocationReachableBySea(int16_t location);
// Gathers transport planes at the base and orders the unit flown to the other base,
// when both have airfields, are held by the headquarters' side and lie within 24 hexes.
void OrderAirlift(int16_t hq, int16_t fromBase, int16_t toBase, int16_t unit);
