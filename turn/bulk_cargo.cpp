#include "turn/bulk_cargo.h"

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "turn/troop_loading.h"
#include "turn/troop_unloading.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/combat_summary.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/index_checks.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t FAST_TRANSPORT_FUEL_LIMIT = 100;
constexpr int32_t FAST_TRANSPORT_SUPPLY_LIMIT = 400;

bool IsOpeningDays() { return gCampaignState.turn < 2; }

Location* TaskForceOf(const Ship& ship) {
  return IsTaskForceId(ship.taskForceId) ? &gLocations[ship.taskForceId] : nullptr;
}

uint8_t MissionOf(const Ship& ship) {
  const Location* force = TaskForceOf(ship);
  return force ? force->mission : 0;
}

// Port damage is stored back as at most 100 before it is used.
int32_t ClampedPortDamage(int16_t base) {
  Location& row = gLocations[base];
  if (row.pDamage > 100) row.pDamage = 100;
  return row.pDamage;
}

// True when the unloads of a delivery (below) would change nothing for the ship lying
// at a port of that size: no unit is aboard, its load is as CalcShipLoad counts it, and
// every cargo it still holds waits for a pulse its handling has used up. A ship of a
// fast run is never such a ship: its unloads roll for what is lost even when there is
// nothing to lose.
bool HasNothingToDeliver(int16_t shipId, int32_t port) {
  const Ship& ship = gShips[shipId];
  if (ship.cargoUnit != 0 || MayHaveUnitAboard(shipId)) return false;
  const uint8_t mission = MissionOf(ship);
  if (mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_SUB_TRANSPORT) return false;
  // Nothing aboard: the recount below gives 0 or nothing.
  const bool empty = ship.cargoSupplies == 0 && ship.cargoResources == 0 && ship.cargoFuel == 0 &&
                     ship.cargoOil == 0;
  if (empty && ship.cargoLoad == 0) return true;
  const int32_t used = ship.tenderLoad;
  const int32_t dryLimit = (port + 4) * 50;
  if ((ship.cargoSupplies != 0 || ship.cargoResources != 0) && used < dryLimit) return false;
  if (ship.cargoFuel != 0 && used < FULL_PULSE) return false;
  if (ship.cargoOil != 0 && used < 500 * port + 200) return false;
  const int32_t bulkLoad = GetShipBulkLoad(shipId);
  return bulkLoad < 0 || ship.cargoLoad == bulkLoad;
}


// Handling capacity of a port: scale × size × the undamaged share.
int32_t PortThroughput(int16_t base, int32_t scale) {
  int32_t damage = ClampedPortDamage(base);
  return scale * gLocations[base].port * (100 - damage) / 100;
}

int32_t LiquidLimit(int16_t base) { return std::max(100, PortThroughput(base, 500)); }
int32_t ResourceLimit(int16_t base) { return std::max(100, PortThroughput(base, 200)); }
int32_t SupplyUnloadLimit(int16_t base) { return PortThroughput(base, 50) + 200; }

// The base a task force works at: its docking base, docking it first when needed.
int16_t DockTaskForce(int16_t taskForce) {
  Location& force = gLocations[taskForce];
  if (!IsBaseId(force.linkedLocation) && !SetTaskForceDockingBase(taskForce)) return 0;
  return IsBaseId(force.linkedLocation) ? force.linkedLocation : 0;
}

// Where a ship puts its cargo: the base it lies at, else its task force's docking base.
int16_t UnloadDestination(const Ship& ship) {
  if (IsBaseId(ship.baseId)) return ship.baseId;
  const Location* force = TaskForceOf(ship);
  return (force && IsBaseId(force->linkedLocation)) ? force->linkedLocation : 0;
}

void ClearLoadOrder(int16_t taskForce, int16_t order) {
  if (gLocations[taskForce].carrier == order) gLocations[taskForce].carrier = 0;
}

// Cargo and pulse counts stop at their field's ends instead of wrapping: a load that
// ran past a stale recount must not turn into a huge one.
uint16_t AddCargo(uint16_t cargo, int32_t amount) {
  return static_cast<uint16_t>(std::clamp<int32_t>(cargo + amount, 0, UINT16_MAX));
}

int16_t AddPulse(int16_t used, int32_t amount) {
  return static_cast<int16_t>(std::clamp<int32_t>(used + amount, INT16_MIN, INT16_MAX));
}

// What a bulk cargo is held in, and the rules of loading it that differ by cargo.
struct BulkKind {
  int32_t item;  // for the ship's cargo factor
  uint16_t Ship::*cargo;
  int32_t Location::*stock;   // the base's
  int32_t Location::*aboard;  // the task force's total
  // The base's own need of it: a base short of the cargo hands out a tenth of its
  // stock at a time. Without one, a ship takes what stock there is.
  int32_t Location::*need;
  int16_t order;  // the task force's load order
  const char* loadingMessage;
  bool quietOnFirstTurn;
  // The task force loader's rules (supplies have their own): the port's handling
  // limit per pulse (none: the ship loader finds its own); the highest transport
  // code of the ships that always load, those above loading only on a fast run;
  // the cargo a tanker of the task force takes instead (none: the same).
  int32_t (*portLimit)(int16_t base) = nullptr;
  int32_t bulkCode = 0;
  const BulkKind* tankerCargo = nullptr;
  bool (*loadShip)(int16_t ship, int32_t limit) = nullptr;
  // The run flag dropped when the task force takes its load home (none: the order
  // only lapses when the base runs dry), and whether the order is closed after a
  // pulse of a task force not on a fast run.
  uint8_t Location::*run = nullptr;
  bool closesAfterSlowRun = false;
};

// Fuel's port limit is the ship loader's own.
bool LoadShipFuelAtAnyLimit(int16_t ship, int32_t /*limit*/) { return LoadShipFuel(ship); }

constexpr BulkKind OIL = {.item = CARGO_ITEM_LIQUID,
                          .cargo = &Ship::cargoOil,
                          .stock = &Location::oil,
                          .aboard = &Location::oilAboard,
                          .need = nullptr,
                          .order = LOAD_ORDER_OIL,
                          .loadingMessage = "TF %d loading oil",
                          .quietOnFirstTurn = false,
                          .portLimit = LiquidLimit,
                          .bulkCode = 1,
                          .tankerCargo = nullptr,
                          .loadShip = LoadShipOil,
                          .run = &Location::oilRun,
                          .closesAfterSlowRun = false};
// Oilers and tankers of a resource convoy bring oil.
constexpr BulkKind RESOURCES = {.item = CARGO_ITEM_DRY,
                                .cargo = &Ship::cargoResources,
                                .stock = &Location::resource,
                                .aboard = &Location::resourcesAboard,
                                .need = nullptr,
                                .order = LOAD_ORDER_RESOURCES,
                                .loadingMessage = "TF %d loading resources",
                                .quietOnFirstTurn = false,
                                .portLimit = ResourceLimit,
                                .bulkCode = 1,
                                .tankerCargo = &OIL,
                                .loadShip = LoadShipResources,
                                .run = &Location::resourceRun,
                                .closesAfterSlowRun = true};
constexpr BulkKind FUEL = {.item = CARGO_ITEM_LIQUID,
                           .cargo = &Ship::cargoFuel,
                           .stock = &Location::fuel,
                           .aboard = &Location::fuelAboard,
                           .need = &Location::fuelRequested,
                           .order = LOAD_ORDER_FUEL,
                           .loadingMessage = "TF %d loading fuel",
                           .quietOnFirstTurn = true,
                           .portLimit = nullptr,
                           .bulkCode = 2,
                           .tankerCargo = nullptr,
                           .loadShip = LoadShipFuelAtAnyLimit,
                           .run = nullptr,
                           .closesAfterSlowRun = false};
// Supplies have a task force loader of their own.
constexpr BulkKind SUPPLIES = {.item = CARGO_ITEM_DRY,
                               .cargo = &Ship::cargoSupplies,
                               .stock = &Location::supply,
                               .aboard = &Location::suppliesAboard,
                               .need = &Location::suppliesRequired,
                               .order = LOAD_ORDER_SUPPLIES,
                               .loadingMessage = "TF %d loading supplies",
                               .quietOnFirstTurn = true};

// The ship's task force when the ship has pulse left and the force has a docking
// base; the ship's load is recounted first.
Location* LoadingForceOf(int16_t shipId) {
  Ship& ship = gShips[shipId];
  if (ship.tenderLoad >= FULL_PULSE) return nullptr;
  CalcShipLoad(shipId);
  Location* force = TaskForceOf(ship);
  return (force && IsBaseId(force->linkedLocation)) ? force : nullptr;
}

// One pulse of the cargo from the base's stock into the ship: `perPulse` at most, or
// the `room` left when that is no more, which fills the ship. True when it is full.
bool StowCargo(int16_t shipId, Location& force, Location& base, const BulkKind& kind, int32_t factor,
               int32_t perPulse, int32_t room) {
  Ship& ship = gShips[shipId];
  bool full = room <= perPulse;
  int32_t amount = full ? room : perPulse;
  int32_t stock = base.*kind.stock;
  if (kind.need == nullptr) {
    amount = std::min(amount, stock);
  } else {
    bool plenty = stock >= 30000 && stock >= 4 * base.*kind.need;
    // A stock already below zero hands out nothing: a negative amount would take
    // cargo off the ship and create it in the base.
    if (amount > stock / 10 && !plenty) amount = std::max(stock / 10, 0);
  }

  ship.*kind.cargo = AddCargo(ship.*kind.cargo, amount);
  ship.cargoLoad = AddCargo(ship.cargoLoad, amount * factor);
  base.*kind.stock -= amount;
  force.*kind.aboard += amount;
  force.cargoLoad += amount * factor;
  ship.tenderLoad = static_cast<int16_t>(std::min(ship.tenderLoad + amount * 1000 / perPulse, 1000));
  CalcShipLoad(shipId);
  return full;
}

bool LoadShipBulk(int16_t shipId, int32_t limit, const BulkKind& kind) {
  Location* force = LoadingForceOf(shipId);
  if (!force) return false;
  Location& base = gLocations[force->linkedLocation];
  if (base.*kind.stock < 1) return false;
  int32_t factor = GetShipCargoFactor(shipId, kind.item);
  int32_t perPulse = limit / factor;
  int32_t capacity = GetShipTransportCode(shipId) / factor;
  if (capacity == 1 || capacity == 2) capacity = FindShipClass(shipId)->capacity;
  if (perPulse < 1) return false;
  int32_t room = capacity - gShips[shipId].cargoLoad;
  if (room < 0) return false;
  return StowCargo(shipId, *force, base, kind, factor, perPulse, room);
}

void UnloadShipBulk(int16_t shipId, int32_t limit, const BulkKind& kind) {
  Ship& ship = gShips[shipId];
  if (ship.tenderLoad >= limit) return;
  int16_t destination = UnloadDestination(ship);
  if (destination == 0) return;
  int32_t factor = GetShipCargoFactor(shipId, kind.item);
  int32_t amount = limit / factor;
  if (amount < 1) return;
  amount = std::min<int32_t>(amount, ship.*kind.cargo);
  ship.tenderLoad = AddPulse(ship.tenderLoad, amount);
  ship.cargoLoad = AddCargo(ship.cargoLoad, -amount * factor);
  ship.*kind.cargo = AddCargo(ship.*kind.cargo, -amount);
  gLocations[destination].*kind.stock += amount;
  if (Location* force = TaskForceOf(ship)) force->*kind.aboard -= amount;
  CalcShipLoad(shipId);
}

// Oil or resources unloaded by every ship that carries some at the docking base.
void UnloadTaskForceBulk(int16_t taskForce, const BulkKind& kind, const char* message) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  if (force.*kind.aboard < 1 || !TestHexRecordFlag(force.x, force.y)) return;
  int16_t base = DockTaskForce(taskForce);
  if (base == 0) return;
  int32_t limit = kind.item == CARGO_ITEM_LIQUID ? LiquidLimit(base) : ResourceLimit(base);
  ShowEventMessage(taskForce, 9, message, TaskForceNumber(taskForce), gLocations[base].name);
  bool unloaded = false;
  ForEachShipOf(taskForce, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.*kind.cargo == 0 || ship.tenderLoad >= limit) return;
    UnloadShipBulk(shipId, limit, kind);
    unloaded = true;
  });
  if (!unloaded) force.hasOrderedDestination = 0;
}

// Oil and resources: the order is given up when the base runs low, and a task force
// that already holds more than the base has left takes it home.
void CloseBulkLoading(int16_t taskForce, int16_t base, const BulkKind& kind) {
  Location& force = gLocations[taskForce];
  const Location& port = gLocations[base];
  if (port.*kind.stock >= 200 * force.shipCount || force.carrier != kind.order) return;
  force.carrier = 0;
  if (force.*kind.aboard > port.*kind.stock) {
    force.destination = force.homeBase;
    force.*kind.run = 0;
  }
}

bool IsTanker(int16_t shipId) {
  int16_t type = ShipTypeOf(shipId);
  return type == SHIP_AO || type == SHIP_TK;
}

bool IsComputerTaskForce(const Location& force) {
  return force.side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
}

// Opens a task force's loading pulse: docks it, lets its order lapse when the base has
// none of the cargo, and tells the player. The base, or 0 when nothing loads.
int16_t OpenLoading(int16_t taskForce, const BulkKind& kind) {
  int16_t base = DockTaskForce(taskForce);
  if (base == 0) return 0;
  if (gLocations[base].*kind.stock < 1) {
    ClearLoadOrder(taskForce, kind.order);
    return 0;
  }
  if (gCampaignState.turn > 0 || !kind.quietOnFirstTurn) {
    ShowEventMessage(taskForce, 9, kind.loadingMessage, TaskForceNumber(taskForce));
  }
  return base;
}

// A look-up of what each ship carries (ship_cargo.h) opened only when first needed. The
// task force loaders take only bulk cargo aboard, so one answers the load recounts of
// all their ships; it is opened at the first ship that loads.
class CargoLookupOnDemand {
 public:
  void Open() {
    if (!scope_) scope_.emplace();
  }

 private:
  std::optional<ShipCargoLookupScope> scope_;
};

void LoadTaskForceBulk(int16_t taskForce, const BulkKind& kind) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int16_t base = OpenLoading(taskForce, kind);
  if (base == 0) return;
  int32_t limit = kind.portLimit ? kind.portLimit(base) : 0;
  CargoLookupOnDemand lookup;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].tenderLoad >= FULL_PULSE) return;
    int32_t code = GetShipTransportCode(ship);
    if (kind.tankerCargo && IsTanker(ship)) {
      lookup.Open();
      kind.tankerCargo->loadShip(ship, limit);
    } else if (code >= 1 && code <= kind.bulkCode) {
      lookup.Open();
      kind.loadShip(ship, limit);
    }
  });
  bool fastRun = force.mission == TF_MISSION_FAST_TRANSPORT;
  if (fastRun) {
    ForEachShipOf(taskForce, [&](int16_t ship) {
      if (gShips[ship].tenderLoad < FULL_PULSE && GetShipTransportCode(ship) > kind.bulkCode) {
        lookup.Open();
        kind.loadShip(ship, limit);
      }
    });
  }
  if (!fastRun && !kind.closesAfterSlowRun) return;
  if (kind.run) {
    CloseBulkLoading(taskForce, base, kind);
  } else if (gLocations[base].*kind.stock < 1) {
    ClearLoadOrder(taskForce, kind.order);
  }
}

// The ships lying at the base unload, as UnloadShipsLyingAt says.
void UnloadShipsLyingAtBase(int16_t base, bool keepReserved) {
  if (!IsBaseId(base)) return;
  int32_t limit = SupplyUnloadLimit(base);
  ForEachShipOf(base, [&](int16_t ship) {
    if (gShips[ship].baseId != base) return;
    if (keepReserved && gShips[ship].reservedFlag != 0) return;
    if (gShips[ship].tenderLoad < FULL_PULSE) UnloadShipFuel(ship);
    if (gShips[ship].tenderLoad < FULL_PULSE) UnloadShipSupplies(ship, limit);
    if (gShips[ship].tenderLoad < FULL_PULSE) UnloadShipOil(ship, limit);
    if (gShips[ship].tenderLoad < FULL_PULSE) UnloadShipResources(ship, limit);
  });
}

// Ships from `from` on, ascending, among them every one that lies in a port of the
// side up to the id returned, which is where the next gathering goes on. The ship
// place index lists the side's ports at once; without it, a tight scan of the table
// gathers the ships lying at any base a batch at a time.
int32_t GatherShipsInPort(int16_t side, int32_t from, std::vector<int16_t>& ships) {
  if (ListShipsInPortsOfSide(side, static_cast<int16_t>(from), ships)) return MAX_SHIPS;
  constexpr size_t BATCH = 256;
  ships.resize(BATCH);
  size_t count = 0;
  int32_t next = from;
  for (; next < MAX_SHIPS && count < BATCH; ++next) {
    ships[count] = static_cast<int16_t>(next);
    count += IsBaseId(gShips[next].baseId) ? 1 : 0;
  }
  ships.resize(count);
  return next;
}

// What a delivery's unloads do to a ship lying in port that has nothing to deliver:
// the supplies unload ticks, the fuel unload reads (and clamps) the port's damage.
struct IdleVisit {
  bool tick = false;
  bool clamp = false;
};

// True when the unloads would not run for the ship lying at the base (a row without a
// class is passed over), with what they do to it instead.
bool IsIdleInPort(int16_t shipId, int16_t base, IdleVisit& visit) {
  visit = {};
  if (!FindShipClass(shipId)) return true;
  const int32_t port = gLocations[base].port;
  if (!HasNothingToDeliver(shipId, port)) return false;
  const int16_t used = gShips[shipId].tenderLoad;
  visit.tick = used < (port + 4) * 50;
  visit.clamp = used < FULL_PULSE;
  return true;
}

void VisitIdleShip(const IdleVisit& visit, int16_t base, CargoDelivery& delivery) {
  if (visit.tick) {
    TickUserInterface();
    ++delivery.ticks;
  }
  if (visit.clamp) ClampedPortDamage(base);
}

// The fields of a ship in port that IsIdleInPort reads (MayHaveUnitAboard aside), as
// three words of the row: the class and place, the cargo counts and the unit carried,
// and the pulse used. The row's other bytes among them are masked off. Comparing words
// costs a few instructions per ship, which matters for the hundreds of ships a
// delivery looks at.
constexpr size_t PLACE_WORD = offsetof(Ship, classId);
constexpr size_t CARGO_WORD = offsetof(Ship, cargoLoad);
constexpr size_t UNIT_WORD = offsetof(Ship, cargoOil);
static_assert(offsetof(Ship, baseId) == PLACE_WORD + 4 && offsetof(Ship, taskForceId) == PLACE_WORD + 6);
static_assert(offsetof(Ship, cargoSupplies) == CARGO_WORD + 2 && offsetof(Ship, cargoFuel) == CARGO_WORD + 4 &&
              offsetof(Ship, cargoResources) == CARGO_WORD + 6 && UNIT_WORD == CARGO_WORD + 8);
static_assert(offsetof(Ship, cargoUnit) == UNIT_WORD + 4);
// Little-endian words: the classId, baseId and taskForceId of the first; cargoOil and
// cargoUnit of the last.
constexpr uint64_t PLACE_MASK = 0xFFFF'FFFF'0000'FFFFull;
constexpr uint64_t UNIT_MASK = 0x0000'FFFF'0000'FFFFull;

uint64_t RowWord(const Ship& ship, size_t offset) {
  uint64_t word;
  std::memcpy(&word, reinterpret_cast<const char*>(&ship) + offset, sizeof(word));
  return word;
}

struct PortShipInputs {
  uint64_t place;
  uint64_t cargo;
  uint64_t unit;
  int16_t tenderLoad;
  bool operator==(const PortShipInputs&) const = default;
};

PortShipInputs InputsOf(const Ship& ship) {
  return {RowWord(ship, PLACE_WORD) & PLACE_MASK, RowWord(ship, CARGO_WORD), RowWord(ship, UNIT_WORD) & UNIT_MASK,
          ship.tenderLoad};
}

struct IdlePortShip {
  int16_t ship;
  int16_t base;
  // A ship in a task force reads the force's mission: judged again every time.
  bool inTaskForce;
  IdleVisit visit;
  PortShipInputs inputs;
};

IdlePortShip KeptShip(int16_t shipId, const IdleVisit& visit) {
  const Ship& row = gShips[shipId];
  return {shipId, row.baseId, row.taskForceId != 0, visit, InputsOf(row)};
}

struct PortBaseInputs {
  int16_t base;
  int16_t side;
  int16_t port;
};

// Within a ship place pass, the ships lying at the ports of one side as the last
// delivery that met no cargo found them, every one idle, kept current since: a ship
// whose fields differ from those kept is judged again, and so is every ship the pass
// has noted placed or boarded since. A delivery that finds them all still idle only
// makes their visits, in any order, as the ship-by-ship walk would have. The side and
// port size of every base where a ship may lie are kept too: any change to them sends
// the delivery back to the walk.
struct IdlePorts {
  uint32_t pass = 0;  // 0: nothing kept
  size_t notedRead = 0;
  std::vector<IdlePortShip> ships;
  std::vector<int32_t> slotOf;  // per ship id, its index in `ships` + 1, or 0
  std::vector<PortBaseInputs> bases;
  std::vector<bool> baseKept;  // per location id
  // What a delivery that finds them all still idle does: the ticks, and the ports whose
  // damage it clamps (each once). Worked out again after `ships` changes.
  bool visitsStale = true;
  int32_t ticks = 0;
  std::vector<int16_t> clampBases;
};

IdlePorts gIdlePorts[2];

IdlePorts* IdlePortsOf(int16_t side) {
  return side == SIDE_JAPANESE || side == SIDE_ALLIED ? &gIdlePorts[side] : nullptr;
}

void KeepBase(IdlePorts& kept, int16_t base) {
  if (kept.baseKept[base]) return;
  kept.baseKept[base] = true;
  kept.bases.push_back({base, gLocations[base].side, gLocations[base].port});
}

void DropKeptShip(IdlePorts& kept, size_t index) {
  kept.visitsStale = true;
  kept.slotOf[kept.ships[index].ship] = 0;
  if (index + 1 != kept.ships.size()) {
    kept.ships[index] = kept.ships.back();
    kept.slotOf[kept.ships[index].ship] = static_cast<int32_t>(index) + 1;
  }
  kept.ships.pop_back();
}

// Judges the ship again where it lies now. False when it lies at a port of the side
// and has something to deliver.
bool RejudgeShip(IdlePorts& kept, int16_t side, int16_t shipId) {
  const Ship& row = gShips[shipId];
  const int16_t base = row.baseId;
  if (IsBaseId(base)) KeepBase(kept, base);
  const int32_t slot = kept.slotOf[shipId];
  if (!IsBaseId(base) || gLocations[base].side != side) {
    if (slot != 0) DropKeptShip(kept, static_cast<size_t>(slot - 1));
    return true;
  }
  IdleVisit visit;
  if (!IsIdleInPort(shipId, base, visit)) return false;
  kept.visitsStale = true;
  if (slot == 0) {
    kept.ships.push_back(KeptShip(shipId, visit));
    kept.slotOf[shipId] = static_cast<int32_t>(kept.ships.size());
  } else {
    kept.ships[static_cast<size_t>(slot - 1)] = KeptShip(shipId, visit);
  }
  return true;
}

// Brings what is kept for the side up to date. False when a delivery must walk the
// ships: nothing is kept, a base changed, or a ship has something to deliver.
bool RefreshIdlePorts(IdlePorts& kept, int16_t side, CargoLookupOnDemand& lookup) {
  if (kept.pass == 0 || kept.pass != CurrentShipPlacePass()) return false;
  for (const PortBaseInputs& base : kept.bases) {
    const Location& row = gLocations[base.base];
    if (row.side != base.side || row.port != base.port) return false;
  }
  // The rows are far apart: those of ships a few entries on are fetched while the
  // ones at hand are compared.
  constexpr size_t FETCH_AHEAD = 8;
  for (size_t i = 0; i < kept.ships.size();) {
    if (i + FETCH_AHEAD < kept.ships.size()) {
      const Ship& ahead = gShips[kept.ships[i + FETCH_AHEAD].ship];
      __builtin_prefetch(&ahead.classId);
      __builtin_prefetch(&ahead.tenderLoad);
      __builtin_prefetch(&ahead.cargoUnit);
    }
    const IdlePortShip& ship = kept.ships[i];
    if (!ship.inTaskForce && InputsOf(gShips[ship.ship]) == ship.inputs) {
      ++i;
      continue;
    }
    const size_t count = kept.ships.size();
    lookup.Open();
    if (!RejudgeShip(kept, side, ship.ship)) return false;
    // A dropped ship's place is taken by the last one, which is looked at next.
    if (kept.ships.size() == count) ++i;
  }
  const std::vector<int16_t>& noted = ShipsNotedInPass();
  for (; kept.notedRead < noted.size(); ++kept.notedRead) {
    lookup.Open();
    if (!RejudgeShip(kept, side, noted[kept.notedRead])) return false;
  }
  return true;
}

// After a walk that met no cargo: the ships it visited, every one idle.
void KeepIdlePorts(int16_t side, std::vector<IdlePortShip>& visited) {
  IdlePorts* kept = IdlePortsOf(side);
  if (!kept) return;
  kept->pass = 0;
  std::vector<int16_t> bases;
  if (!ListBasesWithShips(bases)) return;
  kept->slotOf.assign(MAX_SHIPS, 0);
  kept->baseKept.assign(MAX_LOCATIONS, false);
  kept->bases.clear();
  for (const int16_t base : bases) KeepBase(*kept, base);
  kept->ships.swap(visited);
  for (size_t i = 0; i < kept->ships.size(); ++i) kept->slotOf[kept->ships[i].ship] = static_cast<int32_t>(i) + 1;
  kept->notedRead = ShipsNotedInPass().size();
  kept->visitsStale = true;
  kept->pass = CurrentShipPlacePass();
}

void WorkOutVisits(IdlePorts& kept) {
  if (!kept.visitsStale) return;
  kept.visitsStale = false;
  kept.ticks = 0;
  kept.clampBases.clear();
  std::bitset<FIRST_UNIT_ID> clamped;
  for (const IdlePortShip& ship : kept.ships) {
    kept.ticks += ship.visit.tick ? 1 : 0;
    if (!ship.visit.clamp || clamped.test(static_cast<size_t>(ship.base))) continue;
    clamped.set(static_cast<size_t>(ship.base));
    kept.clampBases.push_back(ship.base);
  }
}

// A delivery's work for one ship, if it lies at a port of the side: its five unloads,
// or what they would do when it has nothing to deliver, noted in `visited`. True when
// the unloads ran.
bool DeliverFromShip(int16_t shipId, int16_t side, CargoDelivery& delivery, std::vector<IdlePortShip>& visited) {
  int16_t base = gShips[shipId].baseId;
  if (!IsBaseId(base) || gLocations[base].side != side) return false;
  IdleVisit visit;
  if (IsIdleInPort(shipId, base, visit)) {
    VisitIdleShip(visit, base, delivery);
    visited.push_back(KeptShip(shipId, visit));
    return false;
  }
  delivery.metCargo = true;
  const int32_t port = gLocations[base].port;
  UnloadShipSupplies(shipId, (port + 4) * 50);
  UnloadShipFuel(shipId);
  UnloadShipResources(shipId, (port + 4) * 50);
  UnloadShipOil(shipId, 500 * port + 200);
  UnloadShipTroops(shipId, (port + 4) * 50);
  return true;
}

}  // namespace

bool LoadShipOil(int16_t ship, int32_t limit) {
  if (!FindShipClass(ship)) return false;
  return LoadShipBulk(ship, limit, OIL);
}

bool LoadShipResources(int16_t ship, int32_t limit) {
  if (!FindShipClass(ship)) return false;
  return LoadShipBulk(ship, limit, RESOURCES);
}

void LoadTaskForceOil(int16_t taskForce) { LoadTaskForceBulk(taskForce, OIL); }

void LoadTaskForceResources(int16_t taskForce) { LoadTaskForceBulk(taskForce, RESOURCES); }

bool LoadShipFuel(int16_t shipId) {
  if (!FindShipClass(shipId)) return false;
  Location* force = LoadingForceOf(shipId);
  if (!force) return false;
  Location& base = gLocations[force->linkedLocation];
  int32_t limit = PortThroughput(force->linkedLocation, 500);
  if (limit < 100 || force->mission == TF_MISSION_FAST_TRANSPORT) limit = FAST_TRANSPORT_FUEL_LIMIT;
  if (IsOpeningDays()) limit = OPENING_DAYS_LIMIT;
  int32_t factor = GetShipCargoFactor(shipId, CARGO_ITEM_LIQUID);
  int32_t perPulse = limit / factor;
  if (perPulse < 1) return false;
  int32_t room = (GetShipTransportCapacity(shipId) - gShips[shipId].cargoLoad) / factor;
  if (room < 0) return false;
  return StowCargo(shipId, *force, base, FUEL, factor, perPulse, room);
}

void LoadTaskForceFuel(int16_t taskForce) { LoadTaskForceBulk(taskForce, FUEL); }

int32_t GetShipFreeTroopCapacity(int16_t shipId) {
  if (!FindShipClass(shipId)) return 0;
  const Ship& ship = gShips[shipId];
  int32_t free = GetShipTransportCapacity(shipId) - ship.cargoLoad;
  if (free < 1) return 0;
  int16_t taskForce = ship.taskForceId;
  if (!IsTaskForceId(taskForce)) return free;
  int16_t parent = 0;
  if (ship.cargoUnit >= 1 && ship.cargoUnit < FIRST_TF_ID) {
    parent = gLocations[ship.cargoUnit].fragmentOf;
  }
  if (parent < 0 || parent >= FIRST_TF_ID) return free;
  // What still waits ashore for this task force needs room aboard.
  int16_t waiting = FindFragmentBoundForTaskForce(parent, taskForce);
  if (waiting > 0 && !IsSameHex(parent, taskForce)) {
    free -= CalcUnitLoadForShip(shipId, waiting);
  } else if (parent > 0 && gLocations[parent].carrier == taskForce &&
             IsSameHex(parent, taskForce)) {
    free -= CalcUnitLoadForShip(shipId, parent);
  }
  return free;
}

bool LoadShipSupplies(int16_t shipId, int32_t limit) {
  if (!FindShipClass(shipId)) return false;
  Ship& ship = gShips[shipId];
  Location* force = TaskForceOf(ship);
  if (!force) return false;
  if (IsOpeningDays()) limit = OPENING_DAYS_LIMIT;
  if (ship.tenderLoad >= FULL_PULSE || force->noLoading) return false;
  int32_t reserve = 29999;
  if (ship.cargoUnit > 0 && force->carrier != LOAD_ORDER_SUPPLIES) {
    reserve = GetShipFreeTroopCapacity(shipId);
  }
  if (reserve < 1) return false;
  TickUserInterface();
  CalcShipLoad(shipId);
  int16_t base = BaseAtLocationHex(ship.taskForceId);
  if (base == 0) return false;
  if (IsTanker(shipId)) return LoadShipFuel(shipId);
  int32_t capacity =
      ShipTypeOf(shipId) == SHIP_SS ? GetShipCapacity(shipId) : GetShipTransportCapacity(shipId);
  int32_t room = std::min(capacity - ship.cargoLoad, reserve);
  if (room < 1) return false;
  TickUserInterface();
  int32_t factor = GetShipCargoFactor(shipId, CARGO_ITEM_DRY);
  int32_t perPulse = limit / factor;
  room /= factor;
  if (perPulse < 1) return false;
  force->loadedSupplies = 1;
  ship.cargoOrigin = base;
  bool full = StowCargo(shipId, *force, gLocations[base], SUPPLIES, factor, perPulse, room);
  if (IsOpeningDays()) ship.tenderLoad = 0;
  TickUserInterface();
  return full;
}

void LoadSubmarineSupplies(int16_t shipId, int16_t base) {
  const ShipClass* shipClass = FindShipClass(shipId);
  if (!shipClass || !IsBaseId(base)) return;
  Ship& ship = gShips[shipId];
  int32_t room = 10 * shipClass->capacity;
  // Spare torpedo reloads make room; one stays in each tube slot.
  for (int slot = 0; slot < 3; ++slot) {
    if (!IsDeviceId(ship.devices[slot])) continue;
    if (gDevices[ship.devices[slot]].type != DEVICE_TYPE_TORPEDO || ship.ammo[slot] <= 1) continue;
    room += ship.deviceCounts[slot] * (ship.ammo[slot] - 1);
    ship.ammo[slot] = 1;
  }
  Location* force = TaskForceOf(ship);
  int32_t amount = room - ship.cargoLoad;
  if (amount < 1) {
    if (force) force->carrier = 0;
    return;
  }
  Location& port = gLocations[base];
  if (port.supply < amount) return;
  ShowMessageBox(true, "%.20s loading %d supplies", ship.name, amount);
  // Supplies already aboard stay: the room was counted after them.
  ship.cargoSupplies = AddCargo(ship.cargoSupplies, amount);
  port.supply -= amount;
  ship.tenderLoad = FULL_PULSE;
  ship.cargoOrigin = base;
  if (force) {
    force->suppliesAboard += amount;
    force->cargoLoad += amount;
    force->carrier = 0;
  }
  CalcShipLoad(shipId);
}

void LoadTaskForceSupplies(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  force.loadedSupplies = 0;
  int16_t base = OpenLoading(taskForce, SUPPLIES);
  if (base == 0) return;
  Location& port = gLocations[base];
  int16_t destination = force.destination;
  int16_t hqBase = IsLocationRow(force.hq) && force.hq > 0 ? gLocations[force.hq].hqBase : 0;
  int32_t limit = PortThroughput(base, 100);
  int16_t navalHq = FindNearestNavalHq(base);
  if (navalHq > 0 && IsLocationRow(navalHq)) {
    limit += gLocations[navalHq].deviceCounts[0] / (LocationDistance(navalHq, base) + 1);
  }
  limit = std::max(limit, 50);

  bool fastRun = force.mission == TF_MISSION_FAST_TRANSPORT || force.mission == TF_MISSION_SUB_TRANSPORT;
  if (!fastRun) {
    bool bargeAtFuelledBase = force.missionKind == TF_KIND_BARGE && port.fuel > 999;
    // A convoy of the computer's to a fuel-poor port of its own brings fuel in a ship
    // or two.
    bool fuelRun = false;
    if (IsComputerTaskForce(force) && IsBaseId(destination) && port.fuel >= 49999) {
      const Location& target = gLocations[destination];
      fuelRun = target.port >= 3 && target.side == force.side &&
                (target.fuel <= 4999 || destination == hqBase);
    }
    bool hqShort = destination == hqBase && IsLocationRow(hqBase) && hqBase > 0 &&
                   gLocations[hqBase].fuel <= 9999;
    int32_t index = 0;
    CargoLookupOnDemand lookup;
    ForEachShipOf(taskForce, [&](int16_t shipId) {
      Ship& ship = gShips[shipId];
      int16_t type = ShipTypeOf(shipId);
      int32_t code = (type == SHIP_AO || type == SHIP_TK) ? 1
                     : type == SHIP_AGC                   ? 0
                                                          : GetShipTransportCode(shipId);
      if (code != 1 || ship.tenderLoad >= FULL_PULSE) return;
      lookup.Open();
      int32_t i = index++;
      if (bargeAtFuelledBase) {
        if (i % 5 < 4) {
          LoadShipSupplies(shipId, limit);
        } else {
          LoadShipFuel(shipId);
        }
        return;
      }
      bool pick = i == 1 || (hqShort && (i == 3 || i == 5));
      if (pick && fuelRun && ship.cargoUnit <= 0) {
        LoadShipFuel(shipId);
      } else {
        LoadShipSupplies(shipId, limit);
      }
    });
  } else {
    CargoLookupOnDemand lookup;
    ForEachShipOf(taskForce, [&](int16_t shipId) {
      if (gShips[shipId].tenderLoad >= FULL_PULSE) return;
      if (GetShipTransportCode(shipId) <= 1 && ShipTypeOf(shipId) != SHIP_APD) return;
      lookup.Open();
      if (ShipTypeOf(shipId) == SHIP_SS) {
        LoadSubmarineSupplies(shipId, base);
      } else {
        LoadShipSupplies(shipId, FAST_TRANSPORT_SUPPLY_LIMIT);
      }
    });
  }
  if (port.supply < port.suppliesRequired && port.supply < 1000) {
    ClearLoadOrder(taskForce, LOAD_ORDER_SUPPLIES);
  }
}

void UnloadShipOil(int16_t ship, int32_t limit) {
  if (!FindShipClass(ship)) return;
  UnloadShipBulk(ship, limit, OIL);
}

void UnloadShipResources(int16_t ship, int32_t limit) {
  if (!FindShipClass(ship)) return;
  UnloadShipBulk(ship, limit, RESOURCES);
}

void UnloadTaskForceOil(int16_t taskForce) {
  UnloadTaskForceBulk(taskForce, OIL, "TF %d unloading oil at %.20s...");
}

void UnloadTaskForceResources(int16_t taskForce) {
  UnloadTaskForceBulk(taskForce, RESOURCES, "TF %d unloading resource at %.20s...");
}

void UnloadShipSupplies(int16_t shipId, int32_t limit) {
  if (!FindShipClass(shipId)) return;
  Ship& ship = gShips[shipId];
  if (ship.tenderLoad >= limit) return;
  Location* force = TaskForceOf(ship);
  int16_t destination = IsBaseId(ship.baseId) ? ship.baseId : 0;
  if (destination == 0 && force) {
    destination = BaseAtLocationHex(ship.taskForceId);
    // Without a friendly base the supplies go to a friendly unit on the beach.
    if (destination == 0 || IsSameSide(destination, ship.taskForceId) == SIDE_DIFFERENT) {
      destination = PickUnitInHexByLoadCost(ship.taskForceId);
    }
  }
  if (destination <= 0 || destination >= FIRST_TF_ID) return;
  TickUserInterface();
  int32_t factor = GetShipCargoFactor(shipId, CARGO_ITEM_DRY);
  int32_t amount = limit / factor;
  if (force && force->side == gComputerSide) {
    if (gDifficulty == 2) amount = amount * 3 / 2;
    if (gDifficulty == 3) amount *= 2;
  }
  if (amount < 1) return;
  uint8_t mission = MissionOf(ship);
  bool fastRun = mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_SUB_TRANSPORT;
  if (amount > ship.cargoSupplies || fastRun) amount = ship.cargoSupplies;
  Location& target = gLocations[destination];
  ship.cargoLoad = AddCargo(ship.cargoLoad, -amount * factor);
  target.supply += amount;
  ship.cargoSupplies = AddCargo(ship.cargoSupplies, -amount);
  if (force) force->suppliesAboard -= amount;
  if (mission == TF_MISSION_FAST_TRANSPORT) {
    // Dropped over the side in a hurry: some never reach the shore.
    target.supply -= RollRandom(amount / 5);
    ship.tenderLoad = 0;
  } else {
    ship.tenderLoad = AddPulse(ship.tenderLoad, amount);
  }
  CalcShipLoad(shipId);
}

void UnloadTaskForceSupplies(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  int32_t cell = HexGridIndex(force.x, force.y);
  bool coast = cell >= 0 && gHexMap[cell].sideSummary > 0;
  if (!coast && BaseAtLocationHex(taskForce) == 0) return;
  if (force.suppliesAboard < 1) return;
  // Submarines run supplies in only under cover of the night.
  if (force.mission == TF_MISSION_SUB_TRANSPORT && gCampaignState.hour > 11) return;
  bool docked = SetTaskForceDockingBase(taskForce);
  if (!docked && PickUnitInHexByLoadCost(taskForce) == 0) return;
  int32_t limit = 200;
  if (docked) {
    int16_t base = force.linkedLocation;
    limit = SupplyUnloadLimit(base);
    const char* name = gLocations[base].name;
    if (force.mission == TF_MISSION_FAST_TRANSPORT) {
      ShowEventMessage(taskForce, 0, "FAST TF %d unloading supplies at %.20s...",
                       TaskForceNumber(taskForce), name);
    } else if (force.mission == TF_MISSION_SUB_TRANSPORT) {
      ShowEventMessage(taskForce, 0, "Submarine unloading supplies at %.20s...", name);
    } else {
      ShowEventMessage(taskForce, 9, "TF %d unloading supplies at %.20s...",
                       TaskForceNumber(taskForce), name);
    }
  }
  bool unloaded = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].cargoSupplies == 0 || gShips[ship].tenderLoad >= FULL_PULSE) return;
    UnloadShipSupplies(ship, limit);
    unloaded = true;
  });
  if (!unloaded) force.hasOrderedDestination = 0;
}

void UnloadShipFuel(int16_t shipId) {
  if (!FindShipClass(shipId)) return;
  Ship& ship = gShips[shipId];
  if (ship.tenderLoad >= FULL_PULSE) return;
  int16_t destination = UnloadDestination(ship);
  if (destination == 0) return;
  int32_t factor = GetShipCargoFactor(shipId, CARGO_ITEM_LIQUID);
  int32_t perPulse = LiquidLimit(destination) / factor;
  if (perPulse < 1) return;
  int32_t amount = std::min<int32_t>(perPulse, ship.cargoFuel);
  ship.cargoFuel = AddCargo(ship.cargoFuel, -amount);
  ship.cargoLoad = AddCargo(ship.cargoLoad, -amount * factor);
  ship.tenderLoad = AddPulse(ship.tenderLoad, amount * factor);
  Location& target = gLocations[destination];
  target.fuel += amount;
  Location* force = TaskForceOf(ship);
  if (force) force->fuelAboard -= amount;
  uint8_t mission = MissionOf(ship);
  if (mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_SUB_TRANSPORT) {
    target.fuel -= RollRandom(amount / 5);
    ship.tenderLoad = 0;
  }
  CalcShipLoad(shipId);
}

void UnloadTaskForceFuel(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  if (force.fuelAboard < 1 || !TestHexRecordFlag(force.x, force.y)) return;
  int16_t base = DockTaskForce(taskForce);
  if (base == 0) return;
  ShowEventMessage(taskForce, 9, "TF %d unloading fuel at %.20s...", TaskForceNumber(taskForce),
                   gLocations[base].name);
  bool unloaded = false;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].cargoFuel == 0 || gShips[ship].tenderLoad >= FULL_PULSE) return;
    UnloadShipFuel(ship);
    unloaded = true;
  });
  if (!unloaded) force.hasOrderedDestination = 0;
}

// Both only unload: indexes built once answer what each ship carries.
void UnloadShipsLyingAt(int16_t base, bool keepReserved) {
  const ShipCargoLookupScope lookup;
  UnloadShipsLyingAtBase(base, keepReserved);
}

void UnloadDockedShipCargo(int16_t side) {
  const ShipCargoLookupScope lookup;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& port = gLocations[base];
    if (port.side != side || port.port <= 2) continue;
    UnloadShipsLyingAtBase(base, false);
  }
}

namespace {

// The ships that may lie in port are gathered first, the bulk of the work. What is
// gathered holds until unloads run, which may move ships: the gathering then starts
// again after the unloading ship.
CargoDelivery DeliverShipCargoWalk(int16_t side) {
  // Cargo only goes ashore here, so indexes built once answer what every ship carries.
  const ShipCargoLookupScope lookup;
  CargoDelivery delivery;
  std::vector<int16_t> ships;
  std::vector<IdlePortShip> visited;
  int32_t next = 1;
  while (next < MAX_SHIPS) {
    next = GatherShipsInPort(side, next, ships);
    for (const int16_t ship : ships) {
      if (DeliverFromShip(ship, side, delivery, visited)) {
        next = ship + 1;
        break;
      }
    }
  }
  if (IsShipPlacePassOpen()) {
    if (delivery.metCargo) {
      if (IdlePorts* kept = IdlePortsOf(side)) kept->pass = 0;
    } else {
      KeepIdlePorts(side, visited);
    }
  }
  return delivery;
}

}  // namespace

void DeliverShipCargo(int16_t location) { DeliverShipCargoAndReport(location); }

CargoDelivery DeliverShipCargoAndReport(int16_t location) {
  CargoDelivery delivery;
  if (!IsLocationRow(location) || location < 1) return delivery;
  int16_t side = gLocations[location].side;
  // Judging a ship again asks what it carries.
  CargoLookupOnDemand lookup;
  IdlePorts* kept = IsShipPlacePassOpen() ? IdlePortsOf(side) : nullptr;
  if (kept && RefreshIdlePorts(*kept, side, lookup)) {
    WorkOutVisits(*kept);
    CargoDelivery expected;
    expected.ticks = kept->ticks;
    if (!IndexChecksEnabled()) {
      // The visits only tick and clamp: the order they come in changes nothing, and a
      // port's damage is clamped once.
      TickUserInterface(expected.ticks);
      delivery.ticks = expected.ticks;
      for (const int16_t base : kept->clampBases) ClampedPortDamage(base);
      return delivery;
    }
    // With the checks on the ships are walked, and must show what was kept.
    delivery = DeliverShipCargoWalk(side);
    if (delivery.metCargo || delivery.ticks != expected.ticks) {
      FailIndexCheck("DeliverShipCargoAndReport", "idle ships in port", side);
    }
    return delivery;
  }
  return DeliverShipCargoWalk(side);
}
