#pragma once
#include <cstdint>

// Mines that ships lay and reload and that planes drop.

// The task force's ships lay their mines in its hex; the task force then heads home.
void LayMines(int16_t taskForce);
// Refills a ship's mines at a base that can supply them (a large port or a tender).
void ReloadShipMines(int16_t ship);
// Whether a serviceable mine tender of the ship's nationality lies at the base.
bool HasMineTenderAt(int16_t base, int16_t ship);
// The planes of a flight drop their mines at its target.
void LayAerialMines(int32_t flight);
// A minefield of the location's side (or of the other side) in its hex.
void LayMinefieldAtLocation(int16_t location, int16_t device, int32_t strength);
void LayEnemyMinefieldAtLocation(int16_t location, int16_t device, int32_t strength);
// Every minefield of the side in hex (x, y) gains 11-20 mines.
void StrengthenMinefieldsInHex(int32_t x, int32_t y, int16_t side);
