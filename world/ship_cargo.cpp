#include "world/map_icon_index.h"
#include "world/ship_cargo.h"

#include <span>

#include "world/air_group_index.h"
#include "world/cargo_index.h"
#include "world/device_codes.h"
#include "world/ground_strength.h"
#include "world/id_buckets.h"
#include "world/index_checks.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"

namespace {

// Load of one aircraft by its kind (AircraftType.kind 0-12).
constexpr int32_t AIRCRAFT_WEIGHT[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15,
                                                           30, 30, 30, 15, 15, 15};
// Kinds beyond the table do not occur; they weigh as much as the heaviest.
constexpr int32_t UNKNOWN_KIND_WEIGHT = 30;

bool IsCarriedGroundUnit(int16_t unit, int16_t ship) {
  return gLocations[unit].carryingShip == ship && IsGroundUnitType(gLocations[unit].type);
}

// The look-up of FindShipCargo over the rows it may meet: `units` and `groups` list, in
// ascending order, every ground unit and air group that may be aboard (more do no harm).
int16_t FindShipCargoAmong(int16_t shipId, std::span<const int16_t> units, std::span<const int16_t> groups) {
  if (!IsShipId(shipId)) return 0;
  Ship& ship = gShips[shipId];
  int16_t cargo = ship.cargoUnit;
  if (cargo >= SHIP_ID_BASE) {
    int16_t group = static_cast<int16_t>(cargo - SHIP_ID_BASE);
    // A link past the air-group table names no group: nothing is aboard.
    bool aboard = IsAirGroupId(group) && gAirGroups[group].locationId == SHIP_ID_BASE + shipId;
    return aboard ? cargo : 0;
  }
  if (cargo >= 1) {
    Location& unit = gLocations[cargo];
    int32_t strength = ComputeGroundUnitStrength(cargo);
    if (unit.carryingShip == shipId) {
      if (strength >= 1 && IsGroundUnitType(unit.type)) return cargo;
      unit.carryingShip = 0;
    }
    ship.cargoUnit = 0;
  }
  for (int16_t i : units) {
    if (!IsCarriedGroundUnit(i, shipId)) continue;
    Location& unit = gLocations[i];
    if (unit.strength() >= 1) return i;
    // Nothing of it is left aboard: it no longer rides on this ship.
    unit.carryingShip = 0;
    if (ship.cargoUnit == i) ship.cargoUnit = 0;
    if (unit.fragmentOf > 0) {
      unit.type = 0;
      NoteMapIconChanged(i);
    }
  }
  for (int16_t group : groups) {
    if (gAirGroups[group].locationId == SHIP_ID_BASE + shipId) {
      return static_cast<int16_t>(SHIP_ID_BASE + group);
    }
  }
  return 0;
}

ShipCargoLookupScope* gOpenCargoLookup = nullptr;

// Lambdas rather than functions, so that the scans of the builds inline them.
constexpr auto CarryingShipOf = [](int16_t unit) -> int32_t { return gLocations[unit].carryingShip; };
constexpr auto AirGroupPlaceOf = [](int16_t group) -> int32_t { return gAirGroups[group].locationId; };

// The list ShipCargoLookupReuse lends, with the boarding count it was taken at.
struct SharedUnitsAboard {
  int32_t reuseDepth = 0;
  int32_t borrowers = 0;
  bool listed = false;
  uint32_t boardings = 0;
  ShipCargoLookupScope::UnitsAboardList list;
};
SharedUnitsAboard gSharedUnitsAboard;

// What a scope within a pass falls back on: nothing listed.
const ShipCargoLookupScope::UnitsAboardList gNoUnitsAboard;

}  // namespace

void ShipCargoLookupScope::UnitsAboardList::Build() {
  units.Build(1, MAX_SHIPS, 1, FIRST_TF_ID, CarryingShipOf);
  carrying.reset();
  for (int32_t ship : units.Keys()) carrying.set(static_cast<size_t>(ship));
}

ShipCargoLookupScope::ShipCargoLookupScope() : outer_(gOpenCargoLookup) {
  // A pass outlives every scope opened within it.
  dayIndex_ = IsShipPlacePassOpen();
  if (dayIndex_) {
    units_ = &gNoUnitsAboard;
  } else if (gSharedUnitsAboard.reuseDepth > 0) {
    SharedUnitsAboard& shared = gSharedUnitsAboard;
    const uint32_t boardings = CountUnitBoardingsNoted();
    const bool current = shared.listed && shared.boardings == boardings;
    // A list another open scope reads is never taken again under it.
    if (!current && shared.borrowers == 0) {
      shared.list.Build();
      shared.listed = true;
      shared.boardings = boardings;
    }
    if (shared.listed && shared.boardings == boardings) {
      units_ = &shared.list;
      borrowed_ = true;
      ++shared.borrowers;
    }
  }
  if (!units_) {
    ownUnits_ = std::make_unique<UnitsAboardList>();
    ownUnits_->Build();
    units_ = ownUnits_.get();
  }
  gOpenCargoLookup = this;
}

std::span<const int16_t> ShipCargoLookupScope::UnitsAboard(int16_t ship, std::vector<int16_t>& kept) const {
  if (dayIndex_ && ListUnitsAboardShip(ship, kept)) return kept;
  if (IndexChecksEnabled() && !units_->units.BucketHoldsEveryId(ship, CarryingShipOf)) {
    FailIndexCheck("ShipCargoLookupScope", "UnitsAboard", ship);
  }
  return units_->units.Bucket(ship);
}

std::span<const int16_t> ShipCargoLookupScope::AirGroupsAboard(int16_t ship) const {
  const int32_t place = SHIP_ID_BASE + ship;
  if (!airGroupsListed_) {
    airGroups_.Build(SHIP_ID_BASE + 1, SHIP_ID_BASE + MAX_SHIPS, 1, MAX_AIR_GROUPS, AirGroupPlaceOf);
    airGroupsListed_ = true;
  }
  if (IndexChecksEnabled() && !airGroups_.BucketHoldsEveryId(place, AirGroupPlaceOf)) {
    FailIndexCheck("ShipCargoLookupScope", "AirGroupsAboard", place);
  }
  return airGroups_.Bucket(place);
}

ShipCargoLookupScope::~ShipCargoLookupScope() {
  if (borrowed_) --gSharedUnitsAboard.borrowers;
  gOpenCargoLookup = outer_;
}

ShipCargoLookupReuse::ShipCargoLookupReuse() { ++gSharedUnitsAboard.reuseDepth; }

ShipCargoLookupReuse::~ShipCargoLookupReuse() {
  // The tables may be replaced whole after the last one closes.
  if (--gSharedUnitsAboard.reuseDepth == 0) gSharedUnitsAboard.listed = false;
}

int16_t FindShipCargo(int16_t shipId) {
  if (gOpenCargoLookup) {
    if (!IsShipId(shipId)) return 0;
    std::vector<int16_t> kept;
    return FindShipCargoAmong(shipId, gOpenCargoLookup->UnitsAboard(shipId, kept),
                              gOpenCargoLookup->AirGroupsAboard(shipId));
  }
  return FindShipCargoAmong(shipId, IdSequence(1, FIRST_TF_ID), IdSequence(1, MAX_AIR_GROUPS));
}

int16_t FindShipGroundCargo(int16_t shipId) {
  if (!IsShipId(shipId)) return 0;
  std::vector<int16_t> kept;
  std::span<const int16_t> units = IdSequence(1, FIRST_TF_ID);
  if (gOpenCargoLookup) {
    units = gOpenCargoLookup->UnitsAboard(shipId, kept);
  } else if (ListUnitsAboardShip(shipId, kept)) {
    // Within a pass the day's index, which follows every boarding, lists them.
    units = kept;
  }
  // Ground units are looked for before air groups: with none given, the same unit is found.
  const int16_t cargo = FindShipCargoAmong(shipId, units, {});
  return cargo < FIRST_TF_ID ? cargo : int16_t{0};
}

bool MayHaveUnitAboard(int16_t shipId) {
  if (!gOpenCargoLookup || !IsShipId(shipId)) return true;
  const ShipCargoLookupScope& lookup = *gOpenCargoLookup;
  std::vector<int16_t> kept;
  if (lookup.dayIndex_ && ListUnitsAboardShip(shipId, kept)) return !kept.empty();
  const bool listed = lookup.units_->carrying.test(static_cast<size_t>(shipId));
  if (IndexChecksEnabled() && !listed && !lookup.UnitsAboard(shipId, kept).empty()) {
    FailIndexCheck("ShipCargoLookupScope", "MayHaveUnitAboard", shipId);
  }
  return listed;
}

int16_t FindShipCargo(int16_t shipId, const CargoIndex& cargo, const AirGroupIndex& airGroups) {
  if (!IsShipId(shipId)) return 0;
  return FindShipCargoAmong(shipId, cargo.UnitsAboard(shipId), airGroups.At(SHIP_ID_BASE + shipId));
}

int32_t GetAirGroupLoadCost(int16_t groupId) {
  if (!IsAirGroupId(groupId)) return 0;
  const AirGroup& group = gAirGroups[groupId];
  int32_t planes = group.readyCount + group.damagedCount + group.reserveCount;
  const AircraftType* aircraft = FindAircraftType(group.aircraftType);
  uint8_t kind = aircraft ? aircraft->kind : static_cast<uint8_t>(AIRCRAFT_KIND_COUNT);
  int32_t weight = kind < AIRCRAFT_KIND_COUNT ? AIRCRAFT_WEIGHT[kind] : UNKNOWN_KIND_WEIGHT;
  return planes * weight;
}

void ResetShipTorpedoMineSlots(int16_t shipId) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass) return;
  Ship& ship = gShips[shipId];
  for (int slot = 0; slot < 9; ++slot) {
    int32_t device = ship.devices[slot];
    if (!IsDeviceId(device)) continue;
    int16_t type = gDevices[device].type;
    if (type == DEVICE_TYPE_TORPEDO || type == DEVICE_TYPE_MINE) {
      ship.devices[slot] = shipClass->devices[slot];
    }
  }
}
