#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "world/air_group_index.h"
#include "world/cargo_index.h"
#include "world/id_buckets.h"
#include "world/ship.h"

// What a ship carries: a ground unit or fragment (1-6999), 9000 + an air group, or 0.
// Stale links met on the way are repaired.
int16_t FindShipCargo(int16_t ship);
// The same, with the units and groups aboard looked up in current indexes.
int16_t FindShipCargo(int16_t ship, const CargoIndex& cargo, const AirGroupIndex& airGroups);
// The ground unit or fragment the ship carries as FindShipCargo(ship) finds it, with the
// same repairs, or 0: no air group is looked for, which spares a caller that only wants
// troops the look-up of the air groups.
int16_t FindShipGroundCargo(int16_t ship);
// False when an open lookup scope (below) lists no ground unit aboard the ship, so that
// FindShipCargo(ship) for a ship whose Ship.cargoUnit is 0 writes nothing and finds no
// unit (an air group at most); true otherwise, and always when no scope is open.
bool MayHaveUnitAboard(int16_t ship);

// While one is open, FindShipCargo(ship) looks among the units and air groups it lists
// aboard each ship instead of scanning both tables. The lists are taken when it opens
// (the air groups' at their first read) and keep what was aboard then, so cargo put
// ashore or flown off since needs nothing; nothing may be taken aboard a ship while it
// is open (cargo_index.h). A pass that asks
// about many ships and only unloads opens one around its work. Scopes nest: the
// innermost open one answers. With the index checks on (index_checks.h) every read is
// compared with a full scan.
class ShipCargoLookupScope {
 public:
  ShipCargoLookupScope();
  ~ShipCargoLookupScope();
  ShipCargoLookupScope(const ShipCargoLookupScope&) = delete;
  ShipCargoLookupScope& operator=(const ShipCargoLookupScope&) = delete;

  // The ground units (rows 1-6999) by carryingShip, only rows aboard a ship, and the
  // ships a unit was kept aboard of.
  struct UnitsAboardList {
    SparseIdBuckets units;
    std::bitset<MAX_SHIPS> carrying;
    void Build();
  };

 private:
  friend int16_t FindShipCargo(int16_t ship);
  friend int16_t FindShipGroundCargo(int16_t ship);
  friend bool MayHaveUnitAboard(int16_t ship);
  // The units aboard the ships and the air groups by locationId (SHIP_ID_BASE + ship)
  // aboard them. `kept` holds the list when the day's index answers.
  std::span<const int16_t> UnitsAboard(int16_t ship, std::vector<int16_t>& kept) const;
  std::span<const int16_t> AirGroupsAboard(int16_t ship) const;
  // Within the computer's day the ship place index answers for the units instead.
  bool dayIndex_ = false;
  // The scope's own list, or one a ShipCargoLookupReuse lends (`borrowed_`).
  std::unique_ptr<UnitsAboardList> ownUnits_;
  const UnitsAboardList* units_ = nullptr;
  bool borrowed_ = false;
  // Listed at the first read: most scopes only ask about units. Nothing is taken aboard
  // while the scope is open, so the list taken then holds every group still aboard.
  mutable SparseIdBuckets airGroups_;
  mutable bool airGroupsListed_ = false;
  ShipCargoLookupScope* outer_;
};

// While one is open, lookup scopes opened outside a ship place pass share one list of
// the units aboard, taken again only after a boarding was reported (NoteUnitBoarded)
// since: a pass that opens a scope per task force then lists the unit table once, not
// once per task force. A unit that went ashore since stays listed, which changes no
// answer (FindShipCargo tests every unit it is given).
class ShipCargoLookupReuse {
 public:
  ShipCargoLookupReuse();
  ~ShipCargoLookupReuse();
  ShipCargoLookupReuse(const ShipCargoLookupReuse&) = delete;
  ShipCargoLookupReuse& operator=(const ShipCargoLookupReuse&) = delete;
};

// Load units of an air group taken aboard: its planes × the weight of its aircraft
// kind.
int32_t GetAirGroupLoadCost(int16_t group);
// Gives the ship's first nine weapon slots that hold torpedoes or mines back the
// devices of its class (counts unchanged).
void ResetShipTorpedoMineSlots(int16_t ship);
