#pragma once

#include <cstdint>

// What a commander weighs when he sets an air group's orders: the planes around him, the
// gun value of a model and whether an enemy airfield is worth a raid. Queries only; some
// draw the rule dice. The ground defence of a hex is OwnGroundStrengthInHex.

// Ready planes of the patrol groups at the location plus half the ready planes of the
// level bomber groups there that fly patrols.
int32_t CountPatrolAircraftAt(int16_t location);
// Ready planes of the float plane groups aboard ships whose place is the location.
int16_t CountFloatPlanesAtBase(int16_t location);
// Ready fighters at the location: fighters, fighter-bombers, jets and float fighters.
int16_t CountBaseAircraft(int16_t location);
// The gun value of an aircraft model: over its weapon slots with guns, count x range x
// effect. 0 for an id outside the model table.
int32_t SumAircraftTypeGunValue(int16_t aircraftType);
// True when a draw finds an enemy base with an airfield and planes within a third of
// the group's range; one draw per such base, in order, until one passes.
bool HasAirGroupTargetBase(int16_t airGroup);
