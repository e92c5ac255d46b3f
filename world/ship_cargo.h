#pragma once
#include <cstdint>

class AirGroupIndex;
class CargoIndex;

// What a ship carries: a ground unit or fragment (1-6999), 9000 + an air group, or 0.
// Stale links met on the way are repaired.
int16_t FindShipCargo(int16_t ship);
// The same, with the units and groups aboard looked up in current indexes.
int16_t FindShipCargo(int16_t ship, const CargoIndex& cargo, const AirGroupIndex& airGroups);
// Load units of an air group taken aboard: its planes × the weight of its aircraft
// kind.
int32_t GetAirGroupLoadCost(int16_t group);
// Gives the ship's first nine weapon slots that hold torpedoes or mines back the
// devices of its class (counts unchanged).
void ResetShipTorpedoMineSlots(int16_t ship);
