#pragma once
#include <cstdint>

// Assaults, base capture and the defenders' fates.

// 1 from the capture of a base until the fates of its defenders are decided.
extern uint8_t gBaseCaptured;

// The assault of the unit's side in its hex.
void ResolveAssault(int16_t unit);

// The assault value of the unit's side in its hex, and the defence of the other side
// there, each after its random leadership, state and supply tests.
int32_t ComputeAdjustedAssault(int16_t unit);
int32_t ComputeAdjustedDefence(int16_t unit);
// A defender's value after the draws on its leader's land rating, its readiness, fatigue,
// morale and experience, in that order.
int32_t WearDefenceByState(int16_t unit, int32_t defence);
// The unit's elements that count in an assault, worn down by its disruption and fatigue.
int32_t GroundUnitAssaultValue(int16_t location);
// Ready elements of the slots that hold a device.
int32_t CountReadyElements(int16_t location);
// Ready combat engineers (engineer devices with an anti-armour rating above 1).
int32_t CountCombatEngineers(int16_t unit);

// What becomes of each enemy unit in the assault hex after a successful assault.
void ResolveDefenderFates(int16_t attacker, int32_t odds);
// The loser's demolitions, scuttled ships and lost air groups, while the base is
// still the loser's.
void DemolishBaseAtCapture(int16_t base);
void ScuttleAndEvacuateAtCapture(int16_t base);
// The new owner's units in the hex hand half their supplies to the base.
void ShareSupplyWithCapturedBase(int16_t base);
// The task force's home base becomes the nearest port of the side (0 when none).
void ReassignTaskForceHomeBase(int16_t taskForce, int16_t side, int16_t base);
// The headquarters a captured base answers to; the base's side and HQ are already
// the capturer's.
int16_t PickHqForCapturedBase(int16_t base);
