#pragma once
#include <cstdint>

// Air groups on the move: pending transfers flown to their new base or carrier, and the
// planes of a wrecked carrier diverted to other decks and airfields.

// 9000 + the ship id of the nearest friendly carrier in a task force, with deck room for
// the flight and a sound deck, within maxDist hexes of the flight's hex; 0 when none.
int16_t FindDiversionCarrier(int32_t flight, int32_t maxDist);
// The friendly airfield within maxDist hexes of the flight's hex best suited to take
// it (near, large, supplied, supported, undamaged); 0 when none.
int16_t FindDiversionBase(int32_t flight, int32_t maxDist);
// The flying planes of every carrier wrecked beyond landing on go, as a sub-group, to
// another airfield or carrier within a third of their range.
void DivertCarrierPlanes();
// Carries out every group's pending transfer order that it can fly now; planes that
// cannot fly stay behind as a sub-group.
void TransferAirGroupPlanes();
// Headquarters whose groups may only move between bases of their own command.
bool IsHomeBoundAirHq(int16_t hq);
// Carries out the group's pending transfer now, as the map pick orders it: true when
// it moved or had nothing to move (no destination, no ready plane), false when refused
// (a destination outside its command is cleared). A place without an airfield refuses
// it only when the group's own runway is closed.
bool TransferAirGroupNow(int16_t group);
// Every group's pending transfer, as the base list orders it: as TransferAirGroupNow,
// but held by a closed runway at home whatever the far end has, with a message for a
// group refused by its command, and a move by land (every plane to be repaired, a hex of
// the day's range used) to a base beyond flying range that the last overland fill
// reached.
void TransferPendingAirGroups();
// True when the last overland range fill (FloodFillHexRange) reached the base's hex.
bool IsOverlandReachable(int16_t base);
