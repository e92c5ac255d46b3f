#pragma once

#include <cstdint>

// The computer's daily review of its task forces: small transport and replenishment
// groups sharing a hex and an errand are merged, carrier and surface groups are
// completed with escorts, and carrier task forces get their air missions and a station
// near their objective.

// Merges transport and replenishment task forces of the side that share a hex and an
// errand.
void ReviewTaskForceTargets(int16_t side);
// Completes the side's carrier, surface and transport task forces with escorts from
// task forces in or beside their hex, or merges them into stronger groups.
void ReviewTaskForceThreats(int16_t side);
// Clears the fuel marks of task forces with endurance to spare, then gives each of the
// side's carrier task forces its air missions and a station hex.
void ClearFuelMarksAndStationCarriers(int16_t side);

// Moves every ship of the absorbed task force into the kept one, adding each to the
// kept one's tallies, and takes the emptied task force off the map.
void MergeTaskForceInto(int16_t keep, int16_t absorbed);
// Moves the first fit fleet or light carrier (little system damage, fuel aboard) from
// one task force to the other.
void MoveCarrierBetweenTaskForces(int16_t from, int16_t to);
// Picks an open-sea hex exactly `radius` hexes from the centre location at random and
// makes it the task force's pending and route destination; nothing changes when 99
// tries find none.
void PickStationHex(int16_t taskForce, int16_t centre, int16_t radius);
// An enemy task force worth striking near the place (within 11 hexes each way), drawn
// by target value; 0 when none.
int16_t ChooseEnemyTaskForceToStrike(int16_t taskForce, int16_t place);
// An enemy base near the place (within 4 hexes each way, 7 late in the war) drawn by
// its ships and planes; the place itself when none is drawn.
int16_t ChooseCarrierStrikeBase(int16_t taskForce, int16_t place);
// Sets the missions of the air groups aboard the task force's ships for a carrier
// strike on the target (escort for fighters, naval attack for strike planes, with a
// second mission against the target base).
void SetCarrierAirMissions(int16_t taskForce, int16_t target);
