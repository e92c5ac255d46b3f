/*
 * Turns supplies, held by a base or carried by a task force's cargo ships, into new task forces of
 * barges or PT boats. An activation draws free ships from its side's part of the ship table and
 * moves them into a fresh CraftForce one at a time, paying for each before it joins. It stops when
 * the supplies, the pool or the force's limit runs out, then purges forces left empty. Two
 * separate passes over the task forces mark those made of a single kind of craft.
 */
#include "combat/barges_and_pt_boats.h"

#include "turn/location_totals.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t BASE_SUPPLY_RESERVE = 10000;  // a base keeps this much back
constexpr int32_t PT_BOAT_COST = 50;
constexpr int MAX_BARGES_PER_FORCE = 15;
constexpr int MAX_PT_BOATS_PER_FORCE = 12;
// The Allied pool's big landing craft, taken first by a large enough request.
constexpr int16_t FIRST_RESERVED_BARGE = 6370;
constexpr int16_t LAST_RESERVED_BARGE = 6498;
// The need must exceed this, so 20000 supplies is the smallest request that tries the reserved
// craft first.
constexpr int32_t RESERVED_BARGE_NEED = 19999;

// A half-open range: end is one past the last ship, and the searches stop before it.
struct PoolRange {
  int16_t first;
  int16_t end;
};

PoolRange PoolOfSide(int16_t side) {
  if (side == SIDE_ALLIED) return {FIRST_ALLIED_SHIP, static_cast<int16_t>(MAX_SHIPS)};
  return {1, FIRST_ALLIED_SHIP};
}

// Each search restarts at the beginning of the pool, so a craft that has just joined a force must
// fail this test or it would be drawn again.
bool IsFreeShip(int16_t ship) {
  const Ship& row = gShips[ship];
  return row.classId > 0 && row.arrivalTurn < 30 && row.baseId < 1 && row.taskForceId < 1;
}

// A cost of 0 marks a ship that is no barge. The upper bound keeps the caller's subtraction from
// going below zero: a need of 40 refuses an LCT at 60 but accepts an LCM at 25.
bool IsFreeBargeWithin(int16_t ship, int32_t need) {
  if (!IsFreeShip(ship)) return false;
  const int16_t cost = BargeShipCapacity(ship);
  return cost > 0 && cost <= need;
}

// The nation's craft stay out of play until the Soviet Union is at war.
bool IsNationalityHeldBack(int16_t location) {
  // The id is checked before the row is read, so a task force without a valid home base is not
  // held back.
  return IsLocationId(location) && gLocations[location].nationality == NATIONALITY_SOVIET &&
         gSovietEntryFlag == 0;
}

// A new task force at a place that takes craft drawn from the pool one by one.
class CraftForce {
 public:
  // Id() stays 0 when no force could be created. Callers must then return before Take, which
  // writes to the row of id_.
  CraftForce(int16_t place, bool barges) : barges_(barges) {
    id_ = CreateTaskForce(place);
    place_ = place;
    if (id_ == 0) return;
    Location& row = gLocations[id_];
    row.mission = barges ? TF_MISSION_TRANSPORT : TF_MISSION_SURFACE_COMBAT;
    row.missionKind = barges ? TF_KIND_BARGE : TF_KIND_PT_BOAT;
  }

  int16_t Id() const { return id_; }
  bool IsFull() const {
    return count_ >= (barges_ ? MAX_BARGES_PER_FORCE : MAX_PT_BOATS_PER_FORCE);
  }
  bool HasShips() const { return id_ > 0 && count_ > 0; }

  // Neither checks the limit nor charges supplies: callers test IsFull and subtract the cost
  // first.
  void Take(int16_t ship) {
    Location& row = gLocations[id_];
    RemoveShipFromTaskForce(ship, id_);
    ++row.shipCount;
    gShips[ship].dutyCode = 0;
    gShips[ship].arrivalTurn = 0;
    // The first craft becomes the flagship and raises the one message for the whole force.
    if (count_ == 0) {
      row.flagship = ship;
      if (gComputerSide == AI_PLAYS_BOTH) {
        ShowEventMessage(place_, 0, barges_ ? "BARGES ACTIVATED !!!" : "PT BOATS ACTIVATED !!!");
      }
    }
    if (barges_) {
      if (const ShipClass* shipClass = FindShipClass(ship)) {
        // A negative class capacity counts as 0, since the cast to unsigned would turn it into a
        // huge load.
        row.cargoCapacity += static_cast<uint32_t>(shipClass->capacity > 0 ? shipClass->capacity : 0);
      }
    }
    ++count_;
  }

  void TakeNationalityOfFlagship() {
    if (!HasShips()) return;
    Location& row = gLocations[id_];
    if (IsShipId(row.flagship)) row.nationality = gShips[row.flagship].nationality;
  }

 private:
  int16_t id_ = 0;
  int16_t place_ = 0;
  int count_ = 0;
  bool barges_;
};

// Cargo ships big enough to carry the supplies the craft are made from.
bool IsCargoShipWithSupplies(int16_t ship, int32_t above) {
  // Supplies must be strictly above the limit, so callers pass the lowest cost minus one: 49
  // admits a ship carrying 50.
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass && shipClass->capacity > 999 && gShips[ship].cargoSupplies > above;
}

}  // namespace

int16_t BargeShipCapacity(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (!shipClass) return 0;
  switch (shipClass->type) {
    case SHIP_LCT: return 60;
    case SHIP_LCM: return 25;
    case SHIP_LCVP: return 10;
    // An AG class with capacity 100 costs 35, one with 99 costs 20.
    case SHIP_AG: return shipClass->capacity > 99 ? 35 : 20;
    default: return 0;
  }
}

int16_t FindAvailableBargeShip(int32_t need, int16_t first, int16_t end) {
  if (first < 1) first = 1;
  if (end > MAX_SHIPS) end = MAX_SHIPS;
  // Only the Allied pool starts at FIRST_ALLIED_SHIP, so the start of the range tells the side.
  // This pass does not look at end.
  if (need > RESERVED_BARGE_NEED && first == FIRST_ALLIED_SHIP) {
    for (int16_t ship = FIRST_RESERVED_BARGE; ship <= LAST_RESERVED_BARGE; ++ship) {
      if (IsFreeBargeWithin(ship, need)) return ship;
    }
  }
  for (int32_t ship = first; ship < end; ++ship) {
    if (IsFreeBargeWithin(static_cast<int16_t>(ship), need)) return static_cast<int16_t>(ship);
  }
  return 0;
}

int16_t FindAvailablePtBoatShip(int16_t first, int16_t end) {
  if (first < 1) first = 1;
  if (end > MAX_SHIPS) end = MAX_SHIPS;
  for (int32_t ship = first; ship < end; ++ship) {
    const auto id = static_cast<int16_t>(ship);
    if (IsFreeShip(id) && ShipTypeOf(id) == SHIP_PT) return id;
  }
  return 0;
}

void ActivateBaseBarges(int16_t base) {
  if (!IsBaseId(base) || IsNationalityHeldBack(base)) return;
  Location& row = gLocations[base];
  if (row.supply <= BASE_SUPPLY_RESERVE || row.port < 1) return;
  const PoolRange pool = PoolOfSide(row.side);
  // A trial search, so that no task force is created when there is nothing to put in it.
  if (FindAvailableBargeShip(row.supply, pool.first, pool.end) == 0) return;
  CraftForce force(base, true);
  if (force.Id() == 0) return;
  // The reserve is tested before a purchase, not after, so the last one may dip into it: 10010
  // supplies buy an LCT at 60 and leave 9950.
  while (row.supply > BASE_SUPPLY_RESERVE && !force.IsFull()) {
    const int16_t barge = FindAvailableBargeShip(row.supply, pool.first, pool.end);
    if (barge == 0) break;
    row.supply -= BargeShipCapacity(barge);
    force.Take(barge);
  }
  if (force.HasShips()) gSelectedTaskForce = force.Id();
  force.TakeNationalityOfFlagship();
  PurgeEmptyTaskForces();
}

void ActivateBasePtBoats(int16_t base) {
  if (!IsBaseId(base)) return;
  Location& row = gLocations[base];
  const int16_t hq = row.hq;
  // The number of the base's headquarters decides: 103 and 108 pass, 105 does not.
  const bool pacificCommand = (hq >= 100 && hq <= 104) || hq == 108;
  if (row.supply <= BASE_SUPPLY_RESERVE || row.port < 1 || !pacificCommand) return;
  if (IsNationalityHeldBack(base)) return;
  const PoolRange pool = PoolOfSide(row.side);
  if (FindAvailablePtBoatShip(pool.first, pool.end) == 0) return;
  CraftForce force(base, false);
  if (force.Id() == 0) return;
  while (row.supply > BASE_SUPPLY_RESERVE && !force.IsFull()) {
    const int16_t boat = FindAvailablePtBoatShip(pool.first, pool.end);
    if (boat == 0) break;
    row.supply -= PT_BOAT_COST;
    force.Take(boat);
  }
  if (force.HasShips()) gSelectedTaskForce = force.Id();
  force.TakeNationalityOfFlagship();
  PurgeEmptyTaskForces();
}

void ActivateBargeTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce) || IsNationalityHeldBack(gLocations[taskForce].homeBase)) return;
  // Creating the force selects it; the player keeps the selection he had.
  const int16_t selected = gSelectedTaskForce;
  // There is no trial search here, so the force can stay empty and is then left to the purge
  // below.
  CraftForce force(taskForce, true);
  if (force.Id() == 0) return;
  const PoolRange pool = PoolOfSide(gLocations[taskForce].side);
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (force.IsFull() || gShips[ship].taskForceId != taskForce) return;
    if (!IsCargoShipWithSupplies(ship, 9)) return;
    // A reference into the ship's own record: each ship pays for its craft alone and loads are not
    // pooled. The cheapest barge costs 10, so 9 or less buys nothing; with 70 left, an LCT at 60
    // still leaves enough for one LCVP.
    uint16_t& supplies = gShips[ship].cargoSupplies;
    while (supplies > 9 && !force.IsFull()) {
      const int16_t barge = FindAvailableBargeShip(supplies, pool.first, pool.end);
      if (barge == 0) break;
      supplies = static_cast<uint16_t>(supplies - BargeShipCapacity(barge));
      force.Take(barge);
    }
  });
  const bool formed = force.HasShips();
  PurgeEmptyTaskForces();
  RefreshLocationDataAfterMoves();
  if (formed) force.TakeNationalityOfFlagship();
  gSelectedTaskForce = selected;
}

void ActivatePtBoatTaskForce(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  const Location& source = gLocations[taskForce];
  const uint8_t nation = source.nationality;
  const bool unitedStates = nation == NATIONALITY_US_NAVY || nation == NATIONALITY_US_ARMY ||
                            nation == NATIONALITY_US_MARINES;
  // Forces of the three US nationalities may always do this; others only when the computer plays
  // their side.
  if (!unitedStates && source.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH) return;
  if (IsNationalityHeldBack(source.homeBase)) return;
  CraftForce force(taskForce, false);
  if (force.Id() == 0) return;
  const PoolRange pool = PoolOfSide(source.side);
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (force.IsFull() || gShips[ship].taskForceId != taskForce) return;
    if (!IsCargoShipWithSupplies(ship, PT_BOAT_COST - 1)) return;
    uint16_t& supplies = gShips[ship].cargoSupplies;
    // A ship with 120 supplies pays for two boats and keeps 20.
    while (supplies > PT_BOAT_COST - 1 && !force.IsFull()) {
      const int16_t boat = FindAvailablePtBoatShip(pool.first, pool.end);
      if (boat == 0) break;
      supplies = static_cast<uint16_t>(supplies - PT_BOAT_COST);
      force.Take(boat);
    }
  });
  force.TakeNationalityOfFlagship();
  // Unlike the barge version, this leaves the new force selected.
  if (force.HasShips()) gSelectedTaskForce = force.Id();
  PurgeEmptyTaskForces();
}

namespace {

// Gives each task force made only of ships of the kind the formation code (and mission).
template <typename IsKind, typename Mark>
void MarkTaskForcesMadeOnly(IsKind isKind, Mark mark) {
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    if (!IsLocationValid(taskForce) || gLocations[taskForce].type != LOC_TYPE_TASK_FORCE) continue;
    int kind = 0;
    int other = 0;
    ForEachShipOf(taskForce, [&](int16_t ship) {
      if (gShips[ship].taskForceId != taskForce) return;
      if (isKind(GetShipType(ship))) {
        ++kind;
      } else {
        ++other;
      }
    });
    // A force without ships has a kind count of 0 and is passed over, and a single ship of another
    // type blocks the mark. Marks are only set here, not taken back when a force becomes mixed.
    if (kind > 0 && other == 0) mark(gLocations[taskForce]);
  }
}

}  // namespace

void SetBargeTaskForceMissions() {
  // The mission itself is left as it was; only the PT-boat pass below overwrites that too.
  MarkTaskForcesMadeOnly(IsBargeType, [](Location& row) { row.missionKind = TF_KIND_BARGE; });
}

void SetPtBoatTaskForceMissions() {
  MarkTaskForcesMadeOnly([](int16_t type) { return type == SHIP_PT; },
                         [](Location& row) {
                           row.missionKind = TF_KIND_PT_BOAT;
                           row.mission = TF_MISSION_SURFACE_COMBAT;
                         });
}
