#pragma once

#include <cstdint>

// The computer's transport groups in an operation: gathered at the staging base, they
// lift troops to the objective, drop paratroops on an undefended enemy airfield, fly
// aviation support forward or fly supplies, while fighters cover the landing area.

// The theatre plan's entry: an airlift from the headquarters' staging base to its
// forward air base (or its target).
void SupportOperationByAirlift(int16_t hq);
// Orders the transport groups in the unit's hex to lift it to the destination.
void AssignAirTransport(int16_t hq, int16_t unit, int16_t destination);
// Moves at most one transport group of the headquarters to the base.
void MoveTransportGroupToBase(int16_t base, int16_t hq);
// Puts the headquarters' transport groups to work for an operation on the destination:
// drops, aviation support, supply runs, training for the worn.
void PlanAirSupportForOperation(int16_t destination, int16_t hq);

// Units for a lift from the place's hex; 0 when none fits.
int16_t ChooseUnitForAirlift(int16_t place, int16_t hq);
int16_t ChooseAirborneUnit(int16_t place, int16_t hq);
int16_t FindAirborneUnitAt(int16_t place, int16_t hq);
int16_t FindAviationSupportUnit(int16_t destination, int16_t place, int16_t hq);
// An enemy airfield with hardly a defender and no fighters: a target for a drop.
bool IsUndefendedEnemyAirfield(int16_t hq, int16_t location);
// Up to three fighter groups of the headquarters' command fly long-range patrol over
// the destination.
void SetCapOverAirliftTarget(int16_t hq, int16_t destination);
