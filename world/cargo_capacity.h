#pragma once

#include <cstdint>

// What ships carry and what loads weigh. Items below 1000 are devices; 1000 and above
// are bulk cargo kinds (1001 and 1004 dry cargo, the others liquid).

constexpr int32_t CANNOT_CARRY_FACTOR = 9999;
constexpr int32_t CANNOT_CARRY_LOAD = 99999;
constexpr int32_t CARGO_ITEM_DRY = 1001;
constexpr int32_t CARGO_ITEM_LIQUID = 1002;
// On the opening days (turns 0 and 1) ports load without their usual limit.
constexpr int32_t OPENING_DAYS_LIMIT = 20000;

// Transport code of a ship type: 0 cannot carry cargo, 1 cargo ship and 2 tanker (both
// take their class capacity), anything else a warship's fixed capacity on fast runs.
int32_t GetTransportCodeForShipType(int32_t shipType);
int32_t GetShipTransportCode(int16_t ship);
// The room the transport code gives the ship: its class capacity for codes 1 and 2,
// else the code itself.
int32_t GetShipTransportCapacity(int16_t ship);

// Load units one item takes on the ship (by its type); 9999 when it cannot carry it.
int32_t GetShipCargoFactor(int16_t ship, int32_t item);
int32_t GetCargoFactorForShipType(int32_t shipType, int32_t item);
// Column 1-6 (the cargo class) of the ship type's row of that table; 9999 when the type
// has no row or the column is out of range.
int32_t GetShipCargoFactorColumn(int16_t ship, int32_t column);
// Load of the whole unit on this ship (type); 99999 when one of its devices cannot be
// carried.
int32_t CalcUnitLoadForShip(int16_t ship, int16_t unit);
int32_t CalcUnitLoadForShipKind(int32_t shipType, int16_t unit);
// Capacity in load units of the ship used as a supply carrier.
int32_t GetShipCapacity(int16_t ship);
// Recomputes Ship.cargoLoad from the bulk cargo and the unit or air group aboard.
void CalcShipLoad(int16_t ship);
// The part of that load the bulk cargo makes; -1 for a ship whose load is never
// recomputed (no row for its type).
int32_t GetShipBulkLoad(int16_t ship);
// Recomputes every ship's load; their sum becomes Location.cargoLoad and is returned.
int32_t CalcTaskForceLoad(int16_t taskForce);
// Load cost of the units and air groups waiting to board the task force; sets its
// load order to the first of them, or to supplies at a base when none waits.
int32_t GetLocationLoadTotal(int16_t taskForce);
// Load cost of a unit, cached in Location.strength once computed.
int32_t CalcUnitLoadCost(int16_t unit);
int32_t CalcUnitCargoSize(int16_t unit);
int32_t CalcUnitHeavyLoad(int16_t unit);
// True when a slot holds a device with ready or disabled elements.
bool UnitHasDevices(int16_t unit);
