#pragma once

#include <cstdint>
#include <vector>

class HexOccupancy;

// The base (217-899) in the location's hex: a task force's docking base first, then
// the base registered for the hex, then the first present base standing there; 0 when
// there is none.
int16_t BaseAtLocationHex(int16_t location);
// The same, with the rows of the hex looked up in a current index.
int16_t BaseAtLocationHex(int16_t location, const HexOccupancy& occupancy);

// Faces the location back along the way the last movement-cost fill came, when that
// fill reached its hex.
void SetHeadingFromSearchGrid(int16_t location);

// The base registered in hex (x, y) when it belongs to the side or to no side; 0
// otherwise.
int16_t BaseAtHexOfSide(int32_t x, int32_t y, int16_t side);
// True when the hex holds an active minefield dangerous to the side: the other side's
// once found, or the side's own where the hex holds no base of the side.
bool IsHexMined(int32_t x, int32_t y, int16_t side);
// The index (x * MAP_SIZE + y) of every hex IsHexMined finds mined for the side, some
// maybe more than once, in one pass over the minefields.
void FindHexesMinedFor(int16_t side, std::vector<int32_t>& cells);
// The same pass in two lists, for readers that keep it while the minefields stay as they
// are: hexes of the other side's fields that the side has found (mined for it), and
// hexes of the side's own active fields (mined for it while OwnMinefieldEndangers).
struct MinefieldHexes {
  std::vector<int32_t> found;
  std::vector<int32_t> own;
};
void ListMinefieldHexesFor(int16_t side, MinefieldHexes& hexes);
// Whether the side's own minefield in hex (x, y) endangers it: while the hex holds no
// base of the side.
bool OwnMinefieldEndangers(int32_t x, int32_t y, int16_t side);

// Rebuilds every base's and task force's ready planes by kind, long-range escorts and
// long-range bombers from the air groups there (groups at a base without a
// headquarters take the base's). The escort counts are added to, not rebuilt: the air
// phase resets them.
void RecountBaseAircraft();

// True when (x, y) holds a registered base with a port that is not the side's.
bool IsEnemyPortAtHex(int32_t x, int32_t y, int16_t side);
// True when the target's hex, or any hex of the sea route from the task force to it,
// holds a minefield dangerous to the task force's side. Runs a route search.
bool RouteCrossesMinefield(int16_t taskForce, int16_t target);
// Ships of the type lying at the base.
int16_t CountShipsOfTypeAtBase(int16_t base, int16_t shipType);
// True when the two units stand in one hex, a unit aboard ship standing where its
// ship is.
bool AreUnitsInSameHex(int16_t a, int16_t b);
// Every loading fragment (4000-6999) of the unit takes the unit's headquarters.
void CopyHeadquartersLinkToUnits(int16_t unit);
// Frees every ship lying at the base from its relocation or operation hold.
void ClearTaskForceShipFlags(int16_t base);
