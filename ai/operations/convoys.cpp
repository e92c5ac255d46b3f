/*
 * Runs the computer's sea supply: fuel and supply convoys, emergency fast runs, evacuations, troop
 * moves and the shifting of invasion shipping. Most orders follow one path: test the base, compare
 * stock on hand and on its way with what it needs, pick a source port, break up idle task forces
 * there to free ships, form a new one and fill in its orders. Forming works through shared
 * globals: the minimum capacity and endurance go in beforehand, and the result comes back in
 * gSelectedTaskForce, so that is cleared before each attempt. A base's supplyOrderDelay grows with
 * many of these orders and holds back further ones.
 */
#include "ai/operations/convoys.h"

#include <algorithm>
#include <climits>

#include "ai/operations/airlift_support.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/operations/unit_embarkation.h"
#include "ai/planning/planning_services.h"
#include "combat/task_force_fuel.h"
#include "turn/aircraft_repair.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "world/fixed_bases.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/carried_air_groups.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/hq_route_distances.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_rearming.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t FORM_FAST_TRANSPORT = 4;
constexpr int16_t FORM_TRANSPORT = 5;
constexpr int16_t FORM_REPLENISHMENT = 6;
constexpr int16_t FORM_CARGO = 11;
constexpr int16_t FORM_AMPHIBIOUS = 15;
constexpr int16_t FORM_TANKER = 18;
// The Japanese headquarters ship their major convoys from the home islands' depot.
constexpr int16_t JAPANESE_CONVOY_DEPOT = JAPANESE_HOME_BASE;
// A port with this much fuel on hand and on its way counts as fuelled.
constexpr int32_t FUELLED_PORT = 50000;
// Major Supply convoys sail no nearer than this flood value from their source: nearer
// bases are served overland.
constexpr int16_t CONVOY_FLOOD_START = 100;
// The fill starts at 100 in the source's hex, and a base whose hex holds more than this is
// refused: 77 is too near, 76 is served by sea.
constexpr int16_t CONVOY_NEAREST_FLOOD = 76;
// The least lift a convoy is formed for, so a need of 1,200 still asks for 5,000; needs below
// MIN_CONVOY_NEED form none.
constexpr int32_t MIN_CONVOY_LIFT = 5000;
constexpr int32_t MIN_CONVOY_NEED = 1000;
// Emergency runs go only where the route is shorter than this; a length of exactly 10 is already
// too far.
constexpr int16_t EMERGENCY_ROUTE_LIMIT = 10;



// Checks only that the id is a location whose control tag belongs to the active module. It says
// nothing about the side, so callers that care also ask OnSide.
bool Owned(int16_t location) { return IsLocationId(location) && IsInActiveModule(gLocations[location].controlTag); }
// Any answer other than SIDE_DIFFERENT passes, which is wider than asking for SIDE_SAME.
bool OnSide(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }
bool Announce() { return gComputerSide == AI_PLAYS_BOTH; }
bool Formed(int16_t taskForce) { return IsTaskForceId(taskForce) && gLocations[taskForce].type == LOC_TYPE_TASK_FORCE; }

// A 16-bit delay or ship count fills up instead of wrapping round to a small or negative one.
int16_t Clamp16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }
// Adds to the delay already standing instead of replacing it. The emergency and area supply steps
// hold off while it is 1 or more.
void RaiseConvoyDelay(int16_t base, int32_t days) {
  gLocations[base].supplyOrderDelay = Clamp16(int64_t{gLocations[base].supplyOrderDelay} + days);
}

// A base off the map gets the largest value, so the callers' "> 1" test turns it away without
// reading outside the grid.
int32_t TerrainClassOf(int16_t base) {
  const int32_t cell = HexGridIndex(gLocations[base].x, gLocations[base].y);
  return cell >= 0 ? gHexMap[cell].sideSummary : INT32_MAX;
}

// Supplies on hand and on their way.
int64_t SupplyInSight(int16_t base) { return int64_t{SumSupplyEnRoute(base)} + gLocations[base].supply; }
int64_t FuelInSight(int16_t base) { return int64_t{SumFuelEnRoute(base)} + gLocations[base].fuel; }

// The base a convoy of the headquarters sails from by default.
int16_t ConvoyHomeBase(int16_t hq) {
  // The fallback indexes homeBase by side, so it is taken only for the two playing sides. The
  // result can still be no location, and callers must test it.
  const int16_t side = gLocations[hq].side;
  int16_t home = side == SIDE_JAPANESE ? JAPANESE_CONVOY_DEPOT : GetHomeBase(hq);
  if (!IsLocationValid(home) && (side == SIDE_JAPANESE || side == SIDE_ALLIED)) {
    home = gCampaignState.homeBase[0][side];
  }
  return home;
}

// A Fast Transport of the headquarters at the base, formed to serve the cover target.
int16_t FormFastTransport(int16_t hq, int16_t base, int16_t coverTarget) {
  // The formation code reads the cover target from a global, so it is set just for this call and
  // cleared afterwards. Clearing the selection first keeps an earlier task force from being taken
  // for a new one when forming fails.
  gCoverTarget = coverTarget;
  gSelectedTaskForce = 0;
  if (IsLocationId(base)) FormFastTransportTaskForce(hq, base);
  gCoverTarget = 0;
  return gSelectedTaskForce > FIRST_TF_ID && Formed(gSelectedTaskForce) ? gSelectedTaskForce : 0;
}

void SetHomeAndDisband(Location& force, int16_t base) {
  force.disbandBase = base;
  force.homeBase = base;
}

// A Fast Transport carries supplies to a base; a restocking run when `to` is its source.
void SendSupplyRun(int16_t taskForce, int16_t to, int16_t source) {
  Location& x = gLocations[taskForce];
  x.orderedDestination = to;
  x.destination = to;
  x.carrier = LOAD_ORDER_SUPPLIES;
  SetHomeAndDisband(x, source);
  x.aiAssignment = taskForce;
  x.retirement = 0;
  LoadTaskForceSupplies(taskForce);
}

// The two ways of running the emergency step: the per-area order sets both switches, the run
// through the objective list sets neither.
struct EmergencyPlan {
  bool majorSupplyStep;  // the per-area step also asks for a Major Supply convoy
  bool areaFallback;     // the fallback forms at the supply base near the base, else at home
};

// Tries the cheaper means first: barges and air support, then perhaps a major convoy, then a fast
// transport from the source. If none can be formed there, one is sought at another port to bring
// supplies to the source instead.
void EmergencySupplyForBase(int16_t hq, int16_t base, int16_t source, const EmergencyPlan& plan) {
  Location& b = gLocations[base];
  const Location& h = gLocations[hq];
  const int32_t need = b.suppliesRequired;
  if (SupplyInSight(base) < need && !HasBargeSupplyRunTo(base)) {
    PlanAirSupportForOperation(base, hq);
    OrderBargeSupply(base);
  }
  // The draw shifts the bar: a roll of 10 asks for an air balance above -15, a roll of 40 for one
  // above 15. The poorer the air balance, the less often a slow convoy is ordered.
  if (plan.majorSupplyStep && b.airBalance > RollRandom(50) - 25) OrderMajorSupplyConvoy(hq, base);
  // Supply is summed again because the orders above may have put more on the way. A fast transport
  // goes only to a base still short, within reach, with no delay running, and either attacked
  // lately or with a negative air balance.
  if (SupplyInSight(base) >= need || LocationRouteLength(base, source) >= EMERGENCY_ROUTE_LIMIT ||
      b.supplyOrderDelay >= 1 || (b.recentAttacks < 1 && b.airBalance >= 0)) {
    return;
  }
  DisbandIdleTaskForcesAtBase(hq, source);
  if (const int16_t x = FormFastTransport(hq, source, base)) {
    SendSupplyRun(x, base, source);
    RaiseConvoyDelay(base, 4);
    if (Announce()) {
      ShowEventMessage(x, 9, "EMERGENCY SUPPLY TF %d will MOVE to %.20s", TaskForceNumber(x), b.name);
    }
    gSelectedTaskForce = 0;
    return;
  }
  const int16_t p = h.hqPlanBase;
  int16_t at = 0;
  if (plan.areaFallback) {
    // If the supply base is also too far from the base, no port is chosen and the step ends
    // without a restocking run.
    if (LocationRouteLength(base, p) < EMERGENCY_ROUTE_LIMIT) {
      DisbandIdleTaskForcesAtBase(hq, p);
      at = p;
    }
  } else {
    // The draw is made only when the supply base differs from the source; otherwise the home base
    // is used at once.
    at = (p != source && RollRandom(10) > 4) ? p : GetHomeBase(hq);
  }
  if (!IsLocationId(at)) return;
  // A restocking run: the fast transport brings supplies from its port to the source.
  if (const int16_t x = FormFastTransport(hq, at, base)) SendSupplyRun(x, source, source);
}

// The source of an emergency run: the staging base, or the supply base when the better
// stocked on a draw (the staging base's draw first).
int16_t EmergencySource(int16_t hq) {
  const int16_t s = gLocations[hq].hqBase;
  const int16_t p = gLocations[hq].hqPlanBase;
  return RollBelow(LocationOrNone(s).supply, LocationOrNone(p).supply) ? p : s;
}

}  // namespace

// Fuel comes before supplies: a port with under 50,000 fuel in sight gets a fuel convoy, and its
// supplies wait for a later call. Enemy-held ports get neither. The first entry that is not a base
// ends the chain.
void RunAreaConvoys(int16_t hqNumber) {
  // Each theatre keeps the ports of its chain supplied.
  if (hqNumber < 1 || hqNumber >= HQ_ROUTE_ROWS || hqNumber >= HQ_PLAN_COUNT) return;
  const int16_t hq = IsLocationId(gHqPlans[hqNumber].location) ? gHqPlans[hqNumber].location : 0;
  for (const int16_t port : gTheatrePortChains[hqNumber]) {
    if (!IsBaseId(port)) break;
    const Location& a = gLocations[port];
    const bool enemyPort = hq > 0 && IsSameSide(port, hq) == SIDE_DIFFERENT;
    if (FuelInSight(port) >= FUELLED_PORT || enemyPort) {
      if (SupplyInSight(port) < int64_t{4} * a.suppliesRequired && !enemyPort) {
        OrderMajorSupplyConvoy(hq, port);
        TickUserInterface();
        // Measured again after the order, to see whether it was enough. A port requiring 8,000
        // gets a convoy order below 32,000 in sight, and a cargo task force is diverted to it if
        // it is still below 13,000.
        if (SupplyInSight(port) < int64_t{a.suppliesRequired} + 5000) {
          DivertCargoTaskForce(hq, port, 0);
          TickUserInterface();
        }
      }
    } else {
      OrderMajorFuelConvoy(hq, port);
      TickUserInterface();
      // The same second look for fuel: below 25,000 in sight even after the order, a replenishment
      // force is diverted here.
      if (FuelInSight(port) <= 24999) {
        DivertReplenishmentToBase(hq, port);
        TickUserInterface();
      }
    }
  }
}

// Returns true only when a new cargo task force has been formed at the source and sent to the
// base. False does not mean that nothing happened: cargo forces may have been diverted, or a fuel
// convoy or a supply run ordered instead.
bool OrderMajorSupplyConvoy(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base)) return false;
  Location& b = gLocations[base];
  if (!Owned(base) || TerrainClassOf(base) > 1 || b.port < 1) return false;
  const Location& h = gLocations[hq];
  const int16_t home = ConvoyHomeBase(hq);
  const int16_t p = h.hqPlanBase;
  const int16_t s = h.hqBase;
  // The forward air base counts only with an air balance of 25 or more; it matters below, when no
  // convoy could be formed.
  const int16_t f = OnSide(h.forwardAirBase, hq) && LocationOrNone(h.forwardAirBase).airBalance >= 25 ? h.forwardAirBase : 0;
  DisbandIdleTaskForcesAtBase(hq, p);

  int16_t source = home;
  // A candidate must beat the present source in cargo capacity and keep a large stock. With 10,000
  // required, the supply base needs at least 90,000 supplies and 20,000 fuel, the staging base
  // 240,000 and 30,000. The staging base is tried last and so must outdo whichever source stands
  // by then.
  auto betterSource = [&](int16_t c, int32_t fuelFloor, int64_t supplyMargin) {
    const Location& row = LocationOrNone(c);
    return IsLocationId(c) && row.fuel > fuelFloor && row.hasOrderedDestination == 0 &&
           row.cargoCapacity > LocationOrNone(source).cargoCapacity && row.supply > int64_t{4} * row.suppliesRequired + supplyMargin;
  };
  if (p != s && betterSource(p, 19999, 49999)) source = p;
  if (betterSource(s, 29999, 199999)) source = s;
  if (!IsLocationId(source)) return false;

  const Location& o = gLocations[source];
  // Fills the shared range grid from the source's hex, so the base's cell must be read before
  // anything else refills it.
  FloodFillHexRange(o.x, o.y, CONVOY_FLOOD_START, o.side);
  const int32_t cell = HexGridIndex(b.x, b.y);
  if (cell >= 0 && gHexRangeGrid[cell] > CONVOY_NEAREST_FLOOD) return false;

  // The goal is four times the requirement plus 5,000. With 3,000 required, 4,000 in stock and
  // 2,000 on the way, the shortfall is 17,000 - 6,000 = 11,000. It is a lambda because it is taken
  // again once ships have been diverted.
  auto shortfall = [&] { return int64_t{4} * b.suppliesRequired + 5000 - b.supply - SumSupplyEnRoute(base); };
  int64_t need = shortfall();
  if (need >= MIN_CONVOY_NEED) {
    // The minimum capacity is a global the formation code reads; the need is 64-bit and is cut to
    // what the field can hold.
    gFormationMinCapacity = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(need, MIN_CONVOY_LIFT), INT32_MAX));
    gSelectedTaskForce = 0;
    FormCargoTaskForceAndBerth(hq);
    if (Formed(gSelectedTaskForce)) gLocations[gSelectedTaskForce].orderedDestination = base;
    DivertCargoTaskForce(hq, base, gFormationMinCapacity);
    need = shortfall();
  }
  // Enough is now in sight. A staging base served from home gets a convoy with fuel instead, but
  // the answer stays false since no supply convoy sailed.
  if (need < MIN_CONVOY_NEED) {
    if (base == s && source == home) OrderFuelCargoConvoy(hq, base);
    return false;
  }

  gFormationMinCapacity = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(need, MIN_CONVOY_LIFT), INT32_MAX));
  // Breaks up idle forces and takes empty cargo ships out of others at the source, so that their
  // ships are there for the formation call that follows.
  DisbandIdleTaskForcesOfKinds(hq, source, {FORM_CARGO, FORM_AMPHIBIOUS, FORM_TRANSPORT});
  ReleaseEmptyCargoShips(source);
  const int16_t x = FormTaskForceAt(FORM_CARGO, source);
  if (x == 0) {
    // Without a new convoy, only the supply, staging or strong forward air base gets an idle
    // transport force redirected to it, and only while its air balance is not negative and its
    // stock in sight is below four times the requirement plus 50,000.
    const bool servedBase = base == p || base == s || (f > 0 && base == f);
    if (servedBase && OnSide(base, hq) && b.airBalance >= 0 &&
        SupplyInSight(base) < int64_t{4} * b.suppliesRequired + 50000) {
      OrderSupplyRunFromBase(hq, source, base);
    }
    return false;
  }

  Location& t = gLocations[x];
  t.carrier = LOAD_ORDER_SUPPLIES;
  int16_t stop = base;
  // Convoys from home may break the voyage at a port chosen on the way; those from a forward
  // source sail straight for the base.
  if (source == home) {
    stop = ChooseDestinationPort(home, base, hq);
    if (stop < 1) stop = base;
  }
  SetFormationRangeFromRoute(source, stop);
  // Half the endurance set for the route is enough. If that half is still above 2,000 and home has
  // tankers to spare, the demand drops to 1 and an oiler goes along: 5,000 becomes 2,500, then 1.
  gFormationMinEndurance /= 2;
  bool addOiler = false;
  if (o.portTankers > 1 && source == home && gFormationMinEndurance > 2000) {
    gFormationMinEndurance = 1;
    addOiler = true;
  }
  // A force with more endurance than asked skips the stop. With the demand lowered to 1 for an
  // oiler, nearly any force sails direct.
  if (CalcTaskForceEndurance(x) > gFormationMinEndurance) stop = base;
  t.destination = stop;
  t.refuelAt = stop;
  t.orderedDestination = base;
  t.hq = hq;
  // This mark also keeps OrderSupplyRunFromBase from taking the convoy for another base, since it
  // passes over forces that carry it.
  t.hasOrderedDestination = 1;
  t.computerControl = 1;

  if (addOiler) AddOilerToTaskForce(x);
  if (ComputeBaseFuelDemand(base) > int64_t{2} * b.fuel) AddTankerToTaskForce(x);
  SendMinesweepers(x);
  AddTransportShipsForSupply(x, source);
  LoadHqUnitsAsCargo(x, t.homeBase, base);
  // One tanker for any shortage of fuel, a second beyond 5,000, a third beyond 15,000. With 40,000
  // requested and 30,000 in sight, two are added.
  if (source == home && b.port > 2) {
    const int64_t fuel = FuelInSight(base);
    if (fuel < b.fuelRequested) AddTankerToTaskForce(x);
    if (fuel + 5000 < b.fuelRequested) AddTankerToTaskForce(x);
    if (fuel + 15000 < b.fuelRequested) AddTankerToTaskForce(x);
  }
  if (t.missionKind == TF_KIND_CARGO && t.portCargoCapacity > 2999 && source == home && (base == s || base == p)) {
    LoadHqAirGroupsAsCargo(hq, x, source);
  }
  RaiseConvoyDelay(base, 4);
  const Location& pRow = LocationOrNone(p);
  // The ships stay with the supply base after delivery if it lacks lift (under four times the
  // headquarters' supply capacity) and has the stocks to keep them working: 90,000 supplies and
  // 60,000 fuel. Otherwise they return to the source.
  if (IsLocationId(p) && pRow.cargoCapacity < int64_t{4} * h.supplyCapacity && pRow.supply >= 90000 &&
      pRow.fuel >= 60000) {
    t.aiAssignment = p;
    SetHomeAndDisband(t, p);
  } else {
    SetHomeAndDisband(t, source);
  }
  // Support ships travel only to the two main bases of the headquarters, and not from the staging
  // base back to the supply base. Seaplane and PT tenders go to the staging base alone, each if it
  // has something to tend.
  if ((base == p && source != s) || base == s) {
    AddDestroyerTendersToTaskForce(x);
    AddMleShipsToTaskForce(x);
    AddMinelayersToTaskForce(x);
    AddSubTendersToTaskForce(x);
    AddRepairShipsToTaskForce(x);
    if (base == s) {
      if (CountSeaplanesAtLocation(base) > 0) AddSeaplaneTendersToTaskForce(x);
      if (CountShipsAtLocation(base) > 0) AddPtTendersToTaskForce(x);
    }
  }
  t.retirement = 0;
  if (Announce()) ShowEventMessage(x, 9, "Major Supply TF %d will move to %.20s", TaskForceNumber(x), b.name);
  LoadTaskForceSupplies(x);
  t.carrier = LOAD_ORDER_SUPPLIES;
  // Leaves the new convoy selected for the caller, whatever the helper calls above selected in
  // between.
  gSelectedTaskForce = x;
  return true;
}

// Unlike the supply order it returns nothing and does not test the base's present fuel; callers
// decide whether fuel is wanted.
void OrderMajorFuelConvoy(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base) || !Owned(base) || TerrainClassOf(base) > 1) return;
  const Location& h = gLocations[hq];
  Location& b = gLocations[base];
  const int16_t p = h.hqPlanBase;
  const int16_t s = h.hqBase;
  int16_t source = GetHomeBase(hq);
  // The supply base takes over as source only with at least 300,000 fuel and a tanker in port, and
  // never for a convoy to itself.
  if (base != p && LocationOrNone(p).fuel > 299999 && LocationOrNone(p).tankerCount > 0) source = p;
  if (!IsLocationId(source)) return;
  DisbandIdleTaskForcesOfKinds(hq, source, {FORM_REPLENISHMENT, FORM_TANKER});
  gFormationMinEndurance = 1;
  const int16_t x = FormTaskForceAt(FORM_TANKER, source);
  if (x == 0) {
    // With no tankers to form, the supply or staging base may still draw a replenishment force,
    // unless its air balance is negative or it already has 50,000 more than requested in sight.
    if ((base == p || base == s) && OnSide(base, hq) && b.airBalance >= 0 &&
        FuelInSight(base) < int64_t{b.fuelRequested} + 50000) {
      DivertReplenishmentToBase(hq, base);
    }
    return;
  }
  Location& t = gLocations[x];
  t.carrier = LOAD_ORDER_SUPPLIES;
  t.destination = base;
  t.orderedDestination = base;
  t.hq = hq;
  SendMinesweepers(x);
  AddTransportShipsForSupply(x, base);
  RaiseConvoyDelay(base, 4);
  SetHomeAndDisband(t, source);
  t.retirement = 0;
  t.computerControl = 1;
  if (Announce()) ShowEventMessage(x, 9, "Major Fuel TF %d will move to %.20s", TaskForceNumber(x), b.name);
  LoadTaskForceFuel(x);
  gSelectedTaskForce = x;
}

// Sends fuel, and any waiting air groups of the headquarters, in a cargo task force from home.
// Capacity is a fixed 10,000, not worked out from the base's need.
bool OrderFuelCargoConvoy(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base)) return false;
  if (!Owned(base) || TerrainClassOf(base) > 1 || gLocations[base].port < 1) return false;
  const int16_t source = ConvoyHomeBase(hq);
  if (!IsLocationId(source)) return false;
  gFormationMinCapacity = 10000;
  DisbandIdleTaskForces(hq, source, FORM_CARGO);
  ReleaseEmptyCargoShips(source);
  const int16_t x = FormTaskForceAt(FORM_CARGO, source);
  if (x == 0) return false;
  LoadHqAirGroupsAsCargo(hq, x, source);
  if (gLocations[source].tankerCount > 0) AddTankerToTaskForce(x);
  LoadTaskForceFuel(x);
  Location& t = gLocations[x];
  t.destination = base;
  t.refuelAt = base;
  t.orderedDestination = base;
  // The destination becomes the home base as well, so these ships pass to the base they supply
  // instead of belonging to the source.
  t.homeBase = base;
  SetLocationDestination(x, base);
  t.hq = hq;
  t.hasOrderedDestination = 1;
  t.computerControl = 1;
  return true;
}

// Redirects a transport force already lying at the source instead of forming one. The first that
// fits, in id order, is used and the search ends; if none fits, nothing changes.
void OrderSupplyRunFromBase(int16_t hq, int16_t source, int16_t base) {
  if (!IsLocationId(hq) || !IsLocationId(source) || !IsBaseId(base)) return;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    // Forces with orders of their own, troops or aircraft aboard, a retirement order, or this base
    // already as their goal are left alone.
    const Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || !IsInActiveModule(t.controlTag) || !IsSameHex(tf, source) ||
        !OnSide(tf, hq) || t.hasOrderedDestination != 0 || t.orderedDestination == base || t.destination == base ||
        t.troopsAboard != 0 || t.aircraftAboard != 0 || t.retirement != 0 || t.mission != TF_MISSION_TRANSPORT) {
      continue;
    }
    Location& x = gLocations[tf];
    const Location& h = gLocations[hq];
    x.destination = base;
    x.orderedDestination = base;
    AddTransportShipsForSupply(tf, base);
    x.carrier = LOAD_ORDER_SUPPLIES;
    // A force with this set fails the search above, so the next call picks another one.
    x.retirement = 1;
    RaiseConvoyDelay(base, 2);
    x.destX = 0;
    x.destY = 0;
    // The run answers to the staging base while that one lacks the lift the headquarters
    // asks for, else to the home base.
    int16_t keeper = GetHomeBase(hq);
    if (LocationOrNone(h.hqBase).cargoCapacity < h.supplyCapacity && IsLocationId(h.hqBase)) keeper = h.hqBase;
    x.aiAssignment = keeper;
    SetHomeAndDisband(x, keeper);
    if (Announce()) ShowEventMessage(tf, 9, "Supply TF %d will move to %.20s", TaskForceNumber(tf), gLocations[base].name);
    return;
  }
}

// Two cases for one base. Where recent attacks stay below air balance plus garrison, it may get a
// unit pickup, barges and convoys; under heavier pressure only air transport and air support are
// arranged.
void RunAreaSupplyStep(int16_t hq, int16_t base) {
  if (!IsLocationId(hq) || !IsBaseId(base) || !Owned(base)) return;
  Location& b = gLocations[base];
  const int16_t p = gLocations[hq].hqPlanBase;
  // The raise is written to the base's row, so the convoy orders called below reckon with the
  // higher requirement too.
  if (base == gLocations[hq].forwardAirBase) {
    b.suppliesRequired = static_cast<int32_t>(std::min<int64_t>(int64_t{b.suppliesRequired} + 5000, INT32_MAX));
  }
  TallyCarrierAirForHq(hq);
  const int64_t need = b.suppliesRequired;
  if (OnSide(base, hq) && b.recentAttacks < int64_t{b.airBalance} + b.garrisonValue) {
    if (b.aviationSupportTotal < b.aviationSupportRequired || (b.aviationSupportTotal < 1 && b.airfield > 0)) {
      OrderPickupFor(hq, base);
    }
    const int64_t inSight = SupplyInSight(base);
    // The nearer the front, the larger the stock wanted. With 10,000 required, a base at rear
    // depth 15 is short below 5,000, at depth 8 below 10,000, and at depth 3 below 20,000.
    const bool shortOfSupply = inSight < need / 2 || (inSight < need && b.rearDepth < 11) ||
                               (inSight < 2 * need && b.rearDepth < 6);
    // The draw favours larger airfields, and the delay must have run out, so a base with a convoy
    // just ordered is not served again at once.
    if (shortOfSupply && b.airfield > RollRandomOneTo(3) && b.port > 0 && b.supplyOrderDelay < 1) {
      OrderBargeSupply(base);
      OrderMajorSupplyConvoy(hq, base);
      MoveTransportGroupToBase(p, hq);
      PlanAirSupportForOperation(base, hq);
    }
    if (b.fuel < b.fuelRequested && b.port > 2) OrderMajorFuelConvoy(hq, base);
  } else if (OnSide(base, hq)) {
    if (b.aviationSupportTotal < int64_t{b.aviationSupportRequired} + 1 || SupplyInSight(base) < need / 2) {
      MoveTransportGroupToBase(p, hq);
      PlanAirSupportForOperation(base, hq);
    }
  }
}

void OrderEmergencySupplyForArea(int16_t hq, int16_t base) {
  if (!IsLocationId(hq)) return;
  const int16_t source = EmergencySource(hq);
  if (!IsBaseId(base) || !Owned(base) || !OnSide(base, hq) || !IsLocationId(source)) return;
  const Location& b = gLocations[base];
  // A base well to the rear for its strength is skipped while it holds a quarter of its
  // requirement. With strength 4, that means rear depth 10 or more.
  if (b.rearDepth >= int64_t{b.strength()} + 6 && b.supply >= b.suppliesRequired / 4) return;
  EmergencySupplyForBase(hq, base, source, EmergencyPlan{true, true});
}

void OrderEmergencySupply(int16_t hq) {
  if (!IsLocationId(hq)) return;
  // The objective lists are kept by theatre number; the headquarters' target is a base id,
  // which as a list number would read past the table.
  const int16_t list = gLocations[hq].hqPlan;
  const int32_t length = GetObjectiveListLength(list);
  for (int32_t i = 0; i < length; ++i) {
    const int16_t base = GetObjectiveListEntry(list, i);
    // Chosen anew for each base, as earlier runs may have changed the stocks; this also means a
    // fresh draw for each entry.
    const int16_t source = EmergencySource(hq);
    if (!IsBaseId(base) || !Owned(base) || !OnSide(base, hq) || !IsLocationId(source)) continue;
    const Location& b = gLocations[base];
    if (b.rearDepth >= int64_t{b.strength()} + 6) continue;
    EmergencySupplyForBase(hq, base, source, EmergencyPlan{false, false});
  }
}

// Sends a fast transport from the staging base to take one unit off a threatened base. If none can
// be formed, one is moved empty to the staging base from another port, and no unit is assigned to
// it.
void OrderEvacuation(int16_t hq) {
  if (!IsLocationId(hq) || !Owned(hq)) return;
  const Location& h = gLocations[hq];
  const int16_t d = ChooseBaseToEvacuate(hq);
  // On every third turn the largest unit is taken without a draw; on other turns the draw decides
  // between the largest and the one the airlift rule picks.
  const bool largest = gCampaignState.turn % 3 == 1 || RollRandom(100) < 20;
  const int16_t unit = largest ? FindLargestUnitInHex(d, hq) : ChooseUnitForAirlift(d, hq);
  if (d < 1 || !IsLocationId(unit)) return;
  const int16_t s = h.hqBase;
  if (!IsLocationId(s)) return;
  DisbandIdleTaskForcesAtBase(hq, s);
  if (const int16_t x = FormFastTransport(hq, s, d)) {
    Location& t = gLocations[x];
    Location& u = gLocations[unit];
    // Task force and unit point at each other, so both records must be set or cleared together.
    t.landingOrdered = unit;
    u.landingOrdered = x;
    t.carrier = 0;
    t.hq = u.hq;
    // The pick-up base is the present destination, while the ordered one already names the
    // headquarters' objective.
    t.orderedDestination = h.hqObjective;
    t.destination = d;
    SetHomeAndDisband(t, s);
    t.aiAssignment = x;
    t.retirement = 0;
    u.movePoints = 0;
    if (Announce()) {
      ShowEventMessage(x, 9, "EVACUATION TF %d will move to %.20s to pick up %.20s %s", TaskForceNumber(x),
                       gLocations[d].name, u.name, UnitTypeNameOf(unit));
    }
    SetLocationDestination(x, d);
    return;
  }
  const int16_t p = h.hqPlanBase;
  const int16_t at = (p != s && RollRandom(10) > 4) ? p : GetHomeBase(hq);
  if (!IsLocationId(at)) return;
  if (const int16_t x = FormFastTransport(hq, at, s)) {
    Location& t = gLocations[x];
    t.carrier = 0;
    t.landingOrdered = 0;
    t.orderedDestination = s;
    t.destination = s;
    SetHomeAndDisband(t, s);
    t.aiAssignment = x;
    t.retirement = 0;
    SetLocationDestination(x, s);
  }
}

// Picks from the theatre's objective list the base with the highest garrison score among those
// judged lost, or 0. On equal scores the earlier entry stays.
int16_t ChooseBaseToEvacuate(int16_t hq) {
  if (!IsLocationId(hq)) return 0;
  const Location& h = gLocations[hq];
  const int16_t list = h.hqPlan;
  const int32_t length = GetObjectiveListLength(list);
  int16_t best = 0;
  int64_t bestScore = -1;
  for (int32_t i = 0; i < length; ++i) {
    const int16_t g = GetObjectiveListEntry(list, i);
    if (!IsBaseId(g)) continue;
    const Location& row = gLocations[g];
    // Only front-line ports with a garrison and an air balance of -100 or worse qualify; the
    // headquarters' target, objective and forward air base are never given up.
    if (row.rearDepth >= 3 || row.port < 1 || g == h.target || g == h.forwardAirBase || g == h.hqObjective ||
        row.airBalance >= -99 || row.garrisonValue < 1) {
      continue;
    }
    // The garrison counts fourfold against the threat: 50 holds against up to 200. On the
    // headquarters' side a threat of 201 marks the base as lost, and so does a stock below half
    // the requirement.
    const int64_t hold = int64_t{4} * row.garrisonValue;
    const bool lost = row.supply < row.suppliesRequired / 2 || (hold > row.threat && IsSameSide(g, hq) == SIDE_DIFFERENT) ||
                      (hold < row.threat && OnSide(g, hq));
    if (!lost) continue;
    // Scored on the whole assault value: cut to its low 16 bits, a base holding more than
    // 32,767 would wrap to a small or negative score and lose to a weaker one.
    int64_t score = row.garrisonValue;
    // Depth 2 halves the score, so a garrison of 300 there (150) loses to one of 200 at depth 1.
    if (row.rearDepth > 1) score /= row.rearDepth;
    if (score > bestScore) {
      bestScore = score;
      best = g;
    }
  }
  return best;
}

// Headquarters units come first: if one is in the hex, it is returned even when a ground unit
// there is larger. Returns 0 when nothing fits.
int16_t FindLargestUnitInHex(int16_t location, int16_t sideRef) {
  if (!IsLocationId(location)) return 0;
  // Only units of the asking side: an evacuation never fetches the enemy. A unit that is
  // not in play (still to arrive, or aboard a ship) may keep the hex in its record and is
  // passed over: a transport sent for it would find nothing to take off.
  auto largestIn = [&](int16_t first, int16_t last, bool needValid) {
    int16_t best = 0;
    int32_t size = INT32_MIN;
    for (int16_t id = first; id <= last; ++id) {
      const Location& row = gLocations[id];
      if (row.x < 1 || !IsSameHex(id, location) || IsSameSide(id, sideRef) != SIDE_SAME) continue;
      if (needValid && !IsLocationValid(id)) continue;
      // Strictly greater, so the lowest id wins among equals.
      if (row.strength() > size) {
        size = row.strength();
        best = id;
      }
    }
    return best;
  };
  if (const int16_t hq = largestIn(FIRST_HQ_ID, LAST_HQ_ID, false)) return hq;
  return largestIn(FIRST_UNIT_ID, FIRST_TF_ID - 1, true);
}

// Forms a fast transport at the starting base and loads one unit of the headquarters on it.
// Nothing is broken up or formed unless the value of its ground units there is at least 1.
void OrderFastTransportTroopMove(int16_t hq, int16_t fromBase, int16_t target) {
  if (!IsLocationId(hq) || !IsLocationId(fromBase) || !IsLocationId(target) || !Owned(target)) return;
  if (SumGroundUnitValueAtHex(hq, fromBase, target) < 1) return;
  for (const int16_t code : {FORM_FAST_TRANSPORT, FORM_CARGO, FORM_AMPHIBIOUS, FORM_TRANSPORT}) {
    DisbandIdleTaskForces(hq, fromBase, static_cast<uint8_t>(code));
  }
  const int16_t x = FormFastTransport(hq, fromBase, target);
  if (x == 0) return;
  Location& t = gLocations[x];
  const int16_t s = gLocations[hq].hqBase;
  t.orderedDestination = target;
  t.destination = target;
  t.aiAssignment = s;
  SetHomeAndDisband(t, s);
  t.retirement = 0;
  if (Announce()) {
    ShowEventMessage(x, 0, "Fast Transport TF %d will move TROOPS to %.20s", TaskForceNumber(x), gLocations[target].name);
  }
  // Keeps one candidate while walking the ids. Each later one replaces it on a draw, so higher ids
  // are favoured: at even odds, three candidates have chances of 1/4, 1/4 and 1/2.
  int16_t chosen = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (IsBaseId(id)) continue;
    Location& u = gLocations[id];
    if (!IsSameHex(id, fromBase) || u.carrier >= 1 || u.operationHq != hq) continue;
    if (chosen == 0) {
      chosen = id;
    } else if (RollRandom(10) < 5) {
      gLocations[chosen].carrier = 0;
      chosen = id;
    }
  }
  if (chosen == 0) return;
  // The unit and the task force name each other before the loading call is made.
  gLocations[chosen].carrier = x;
  t.carrier = chosen;
  if (Announce()) {
    ShowEventMessage(chosen, 0, "%.20s %s will move by SEA to %.20s", gLocations[chosen].name, UnitTypeNameOf(chosen),
                     gLocations[target].name);
  }
  LoadUnitOnTaskForce(x, chosen);
}

// First gives transports already bound for the staging base that base as home, then brings cargo
// shipping there from the nearest other base that answers to this headquarters. At most one new
// task force sails per call.
void TransferInvasionShips(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t s = gLocations[hq].hqBase;
  if (!IsLocationId(s)) return;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || !IsInActiveModule(t.controlTag) || t.mission != TF_MISSION_TRANSPORT ||
        (t.destination != s && t.orderedDestination != s) || !IsLocationValid(tf)) {
      continue;
    }
    SetHomeAndDisband(t, s);
  }
  int16_t from = 0;
  int32_t nearest = 9999;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    // Bases that are under orders of their own, hold no ships or have less than 1,000 cargo
    // capacity are passed over.
    if (base == s || !Owned(base) || !OnSide(base, hq) || b.hasOrderedDestination != 0 || b.shipCount < 1 ||
        b.cargoCapacity <= 999 || FindTopHeadquarters(base) != hq) {
      continue;
    }
    const int32_t distance = LocationDistance(base, s);
    if (distance < nearest) {
      nearest = distance;
      from = base;
    }
  }
  if (from == 0) return;
  // Asks for the whole cargo capacity of the port, and 65 endurance for each step of the route: a
  // length of 20 needs 1,300.
  gFormationMinCapacity = gLocations[from].cargoCapacity;
  gFormationMinEndurance = 65 * LocationRouteLength(from, s);
  const char* line = "Amphib TF %d transfers to %.20s";
  // Amphibious ships are preferred; a cargo force with the same demands is tried only if they
  // cannot form one.
  int16_t x = FormTaskForceAt(FORM_AMPHIBIOUS, from);
  if (x == 0) {
    line = "Cargo TF %d transfers to %.20s";
    x = FormTaskForceAt(FORM_CARGO, from);
  }
  if (x == 0) return;
  Location& t = gLocations[x];
  SetHomeAndDisband(t, s);
  t.aiAssignment = s;
  t.destination = s;
  t.hq = hq;
  SendMinesweepers(x);
  SetLocationDestination(x, s);
  t.computerControl = 1;
  if (Announce()) ShowEventMessage(x, 0, line, TaskForceNumber(x), gLocations[s].name);
}

// Puts AK ships with nothing aboard back into port from friendly transport forces in the base's
// hex, so they can join a new convoy. Automatic convoys keep theirs.
void ReleaseEmptyCargoShips(int16_t base) {
  if (!IsLocationId(base)) return;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || t.mission != TF_MISSION_TRANSPORT || t.autoConvoy == 1 ||
        !IsSameHex(tf, base) || IsSameSide(tf, base) == SIDE_DIFFERENT) {
      continue;
    }
    ForEachShipOf(tf, [&](int16_t ship) {
      const Ship& s = gShips[ship];
      if (s.taskForceId != tf || ShipTypeOf(ship) != SHIP_AK || s.cargoUnit != 0 || s.cargoSupplies != 0 ||
          s.cargoFuel != 0 || s.cargoResources != 0 || s.cargoOil != 0 || s.airGroupLoad != 0) {
        return;
      }
      RemoveShipFromTaskForce(ship, base);
      RearmShipAtBase(ship, base);
      // A count already off by one does not go below nothing.
      t.shipCount = static_cast<int16_t>(std::max(0, t.shipCount - 1));
      gLocations[base].shipCount = Clamp16(int64_t{gLocations[base].shipCount} + 1);
    });
  }
  // Runs after the walk, because some task forces may have lost their last ship above.
  PurgeEmptyTaskForces();
}

// Takes the groups at the base that belong to the headquarters or to none. The task force must lie
// in the same hex.
void LoadHqAirGroupsAsCargo(int16_t hq, int16_t taskForce, int16_t base) {
  if (!IsTaskForceId(taskForce) || !IsLocationId(base) || !IsSameHex(base, taskForce)) return;
  for (int16_t group = 1; group < 3000 && group < MAX_AIR_GROUPS; ++group) {
    AirGroup& g = gAirGroups[group];
    if (g.locationId != base || (g.hq != hq && g.hq != 0)) continue;
    g.loadTaskForce = taskForce;
    // The task force has room for one group id, overwritten on each pass, so every group is loaded
    // before the next is named.
    gLocations[taskForce].loadAirGroup = group;
    LoadTaskForceAirGroups(taskForce, group);
  }
}

// Lets the emergency step skip a second barge order while a friendly barge force with supplies
// aboard is bound for the base, or serves it as its automatic convoy station.
bool HasBargeSupplyRunTo(int16_t base) {
  if (!IsLocationId(base)) return false;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& t = gLocations[tf];
    if (t.type != LOC_TYPE_TASK_FORCE || t.missionKind != TF_KIND_BARGE || t.mission != TF_MISSION_TRANSPORT ||
        t.suppliesAboard < 1 || IsSameSide(tf, base) == SIDE_DIFFERENT) {
      continue;
    }
    if (t.destination == base || t.orderedDestination == base || (t.autoConvoy == 1 && t.convoyStation == base)) {
      return true;
    }
  }
  return false;
}

int32_t CountShipsAtLocation(int16_t location) {
  if (!IsLocationId(location)) return 0;
  // Every ship row counts: stopping at id 7000 would leave out the Allied ships numbered
  // above it, whose side runs to 9999.
  int32_t count = 0;
  for (int32_t ship = 1; ship < MAX_SHIPS; ++ship) {
    const Ship& s = gShips[ship];
    if (s.classId == 0) continue;
    // A ship in a task force is where that force is, so its base is read only when it has none.
    // Ships at sea in the same hex therefore count too.
    const int16_t place = s.taskForceId > 0 ? s.taskForceId : s.baseId;
    if (place == location || (IsLocationId(place) && IsSameHex(place, location))) ++count;
  }
  return count;
}

// Forms the force at the staging base with the minimum capacity the caller has set, and leaves it
// in gSelectedTaskForce, where OrderMajorSupplyConvoy looks for it.
void FormCargoTaskForceAndBerth(int16_t hq) {
  if (!IsLocationId(hq)) return;
  gSelectedTaskForce = 0;
  FormCargoTaskForce(hq, gLocations[hq].hqBase);
  if (Formed(gSelectedTaskForce)) SendCargoTaskForceToBestBase(gSelectedTaskForce);
}
