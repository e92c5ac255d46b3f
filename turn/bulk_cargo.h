#pragma once

#include <cstdint>

// Loading and unloading of the four bulk cargoes (supplies, fuel, oil, resources). A
// task force loads at its docking base as far as the port's handling capacity, the
// ships' room and the base's stock allow; every amount handled costs the ship part of
// its pulse (Ship.tenderLoad).

// One pulse of loading or unloading for every ship of the task force.
void LoadTaskForceOil(int16_t taskForce);
void LoadTaskForceResources(int16_t taskForce);
void LoadTaskForceFuel(int16_t taskForce);
void LoadTaskForceSupplies(int16_t taskForce);
void UnloadTaskForceOil(int16_t taskForce);
void UnloadTaskForceResources(int16_t taskForce);
void UnloadTaskForceFuel(int16_t taskForce);
void UnloadTaskForceSupplies(int16_t taskForce);

// Per ship, with the port's handling limit; the loaders return true when the ship is
// full.
bool LoadShipOil(int16_t ship, int32_t limit);
bool LoadShipResources(int16_t ship, int32_t limit);
bool LoadShipSupplies(int16_t ship, int32_t limit);
bool LoadShipFuel(int16_t ship);
void UnloadShipOil(int16_t ship, int32_t limit);
void UnloadShipResources(int16_t ship, int32_t limit);
void UnloadShipSupplies(int16_t ship, int32_t limit);
void UnloadShipFuel(int16_t ship);
// A submarine transport trades its spare torpedo reloads for supplies, all at once.
void LoadSubmarineSupplies(int16_t ship, int16_t base);
// Room the ship keeps for troops: what is left of its capacity less the load of the
// unit still waiting ashore to board it.
int32_t GetShipFreeTroopCapacity(int16_t ship);

// Ships lying at the side's ports of size 3 and more unload everything they carry.
void UnloadDockedShipCargo(int16_t side);
// The ships lying at the base (not in a task force) unload their fuel, supplies, oil and
// resources into its stock, within a pulse's handling; with `keepReserved` the ships
// held for a relocation or an operation keep theirs.
void UnloadShipsLyingAt(int16_t base, bool keepReserved);
// Ships lying at any base of the location's side deliver cargo and troops.
void DeliverShipCargo(int16_t location);

// What a delivery met. When no ship in port had cargo (or a fast run's rolls to make),
// the delivery only ticked the user interface `ticks` times and stored back clamped
// port damage; a delivery of the same side right after it, with nothing changed in
// between, would do exactly that again.
struct CargoDelivery {
  bool metCargo = false;
  int32_t ticks = 0;
};
CargoDelivery DeliverShipCargoAndReport(int16_t location);
