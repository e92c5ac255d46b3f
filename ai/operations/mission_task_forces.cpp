/*
 * Builds the computer's task forces for one kind of mission or another and gives the new force its
 * commander, bases, destination and flags. A builder puts its minimum endurance, and sometimes
 * capacity, in shared globals, dissolves idle forces of related kinds, and tries one base and then
 * perhaps a second. The force formed comes back through gSelectedTaskForce, so it must be read
 * before the next formation. The rest applies these builders to barge moves and damaged ships, and
 * picks repair yards, bases short of supplies and minelaying spots.
 */
#include "ai/operations/mission_task_forces.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/submarine_operations.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "combat/barges_and_pt_boats.h"
#include "turn/bulk_cargo.h"
#include "turn/troop_loading.h"
#include "world/fixed_bases.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_refit.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Formation codes (the mission codes a task force is formed with).
constexpr int16_t CODE_REPAIR = 0;
// These numbers are also written to and compared with missionKind in the location rows, so
// changing one changes which existing forces are recognised, not just how new ones are formed.
constexpr int16_t CODE_CARRIER = 1;
constexpr int16_t CODE_SURFACE = 2;
constexpr int16_t CODE_BOMBARDMENT = 3;
constexpr int16_t CODE_FAST_TRANSPORT = 4;
constexpr int16_t CODE_TRANSPORT = 5;
constexpr int16_t CODE_REPLENISHMENT = 6;
constexpr int16_t CODE_MINE_WARFARE = 7;
constexpr int16_t CODE_SUB_PATROL = 8;
constexpr int16_t CODE_SUB_MINELAYING = 9;
constexpr int16_t CODE_CARGO = 11;
constexpr int16_t CODE_BARGE = 12;
constexpr int16_t CODE_ESCORT_CARRIER = 14;
constexpr int16_t CODE_AMPHIBIOUS = 15;
constexpr int16_t CODE_ASW = 16;
constexpr int16_t CODE_PT_BOAT = 17;
constexpr int16_t CODE_TANKER = 18;
constexpr int16_t CODE_MINESWEEPER = 19;

constexpr int32_t ORDER_MESSAGE = 9;
// Task forces fill the tail of gLocations, so a scan from FIRST_TF_ID up to and including this row
// sees them all.
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
// Endurance in movement units: 60 for every hex of a route.
constexpr int32_t UNITS_PER_HEX = 60;
// A route there and a margin, as the approach of a combat force is measured.
constexpr int32_t APPROACH_MARGIN_HEXES = 50;
// Per hex of a route when the force must also come back.
constexpr int32_t ROUND_TRIP_UNITS_PER_HEX = 65;
// Used by the surface builder in place of a measured route while gIdleShipFormationMode is set; at
// 60 units a hex it is worth about 33 hexes.
constexpr int32_t IDLE_SURFACE_ENDURANCE = 2000;
constexpr int32_t CARRIER_ENDURANCE = 3000;
constexpr int32_t ESCORT_CARRIER_ENDURANCE = 2000;
constexpr int32_t FAST_TRANSPORT_FUEL_FLOOR = 1000;
// Tested with "more than", so a base needs at least 10000 fuel to become a gathering point for
// carriers.
constexpr int32_t CARRIER_STAGING_FUEL = 9999;
constexpr int32_t TANKER_CAPACITY = 12000;
constexpr int32_t STAGED_TRANSPORT_CAPACITY = 25000;
constexpr int32_t CARGO_CAPACITY = 10000;
// The side keeps this many task-force rows free before it forms surface forces at will.
constexpr int32_t SPARE_TASK_FORCE_ROWS = 100;
constexpr int16_t COVER_REACH = 9;
constexpr int16_t BARGE_REACH = 4;
// Tested with "at least": a base with 11001 supplies passes, one with 11000 does not.
constexpr int32_t BARGE_SUPPLY_FLOOR = 11001;
constexpr int32_t LOADED_BARGE_SUPPLIES = 3000;
constexpr int16_t FIRST_REPAIR_TURN = 4;
// Despite its name this is a limit on distance: a yard is taken only when its distance plus a
// small random draw comes out below 90.
constexpr int16_t REPAIR_YARD_LIMIT = 90;
constexpr int16_t REPAIR_ATTACK_LEVEL = 19999;
constexpr int16_t JAPANESE_REPAIR_BASE = JAPANESE_HOME_BASE;
constexpr int16_t BRITISH_REPAIR_BASE = ALLIED_WESTERN_HOME_BASE;
constexpr int16_t ALLIED_REPAIR_BASE = ALLIED_EASTERN_HOME_BASE;
constexpr int16_t DEVICE_REPAIR_YARD = 524;
constexpr int16_t LAST_SHIP = MAX_SHIPS - 1;
constexpr int32_t MAX_PATROL_DISTANCE = 6;

// Values kept to 16 bits saturate: a long route wrapped to a negative endurance floor
// would let any ship sail it, and a large yard wrapped negative would look like none.
int32_t ClampToInt16(int32_t value) { return std::clamp<int32_t>(value, INT16_MIN, INT16_MAX); }

bool IsLocation(int32_t id) { return IsLocationId(id); }

// The place a builder measures its routes to.
int16_t BuilderTarget(int16_t hq) {
  // A cover target set by the caller goes before the headquarters' own target. With neither a
  // cover target nor a valid headquarters the result is 0.
  if (gCoverTarget > 0) return gCoverTarget;
  return IsLocation(hq) ? static_cast<int16_t>(gLocations[hq].target) : int16_t{0};
}

// A route of 20 hexes at 65 a hex asks for 1300. At that rate the result saturates at 32767 from
// 505 hexes on.
int32_t RouteEndurance(int16_t from, int16_t to, int32_t perHex) {
  return ClampToInt16(int32_t{LocationRouteLength(from, to)} * perHex);
}

// The margin is added before the multiplication, so it counts in hexes: a route of 20 gives (20 +
// 50) * 60 = 4200, and even a route of 0 asks for 3000.
int32_t ApproachEndurance(int16_t from, int16_t to) {
  return ClampToInt16((int32_t{LocationRouteLength(from, to)} + APPROACH_MARGIN_HEXES) * UNITS_PER_HEX);
}

void DisbandKinds(int16_t hq, int16_t base, const std::vector<int16_t>& codes) {
  DisbandIdleTaskForcesOfKinds(hq, base, codes);
}

// One try at a base; a base held for an operation lets this formation through when
// `lift` is set.
bool FormAt(int16_t code, int16_t base, bool lift) {
  if (!IsLocation(base)) return false;
  // On a base this field acts as the hold. It is held by reference because the formation has to
  // see the change in the row itself, not in a copy.
  uint8_t& restriction = gLocations[base].hasOrderedDestination;
  const uint8_t saved = restriction;
  if (lift) restriction = 0;
  const bool formed = FormTaskForceForMission(code, base);
  // Put back whether or not a force was formed, so the hold is lifted for this one try and later
  // formations still meet it.
  if (lift) restriction = saved;
  // Success also needs a valid task force in the selection, because callers read
  // gSelectedTaskForce straight after a true result and index gLocations with it.
  return formed && IsTaskForceId(gSelectedTaskForce);
}

// Keeps the return value and the global selection the same, so a caller may use either. Finish(0)
// also clears a selection left over from an earlier formation.
int16_t Finish(int16_t taskForce) {
  gSelectedTaskForce = taskForce;
  return taskForce;
}

// What a builder does at each base it tries.
struct Build {
  int16_t hq = 0;
  int16_t code = 0;
  bool lift = false;
  // Kinds of idle force to dissolve before forming, so that their ships can be used again; an
  // empty list dissolves nothing.
  std::vector<int16_t> disband;
  // When false, idle forces at the second base are left alone even if the first base fails.
  bool disbandAtSecond = true;
  // Sets the formation minima for the base about to be tried. It runs anew for the second base,
  // because the route and so the endurance needed differ with the starting point. The default
  // leaves the globals as the caller set them.
  std::function<void(int16_t base)> inputs = [](int16_t) {};
};

// Forms at the base, else at a different second base; 0 when neither forms.
int16_t FormBaseElseSecond(const Build& build, int16_t base, int16_t second, bool& secondPrepared) {
  // The caller must already have run the inputs for the first base and dissolved what it wants
  // dissolved there; this function does both for the second base alone.
  if (FormAt(build.code, base, build.lift)) return gSelectedTaskForce;
  // A builder that wants a single base passes it twice and ends here after one failure.
  if (second == base || !IsLocation(second)) return 0;
  // The flag belongs to the caller, so over a repeated run the second base is cleared at most
  // once, and not before the first base has failed. Clearing it on a later pass would take apart
  // forces just formed there.
  if (!secondPrepared) {
    if (build.disbandAtSecond) DisbandKinds(build.hq, second, build.disband);
    secondPrepared = true;
  }
  build.inputs(second);
  if (FormAt(build.code, second, build.lift)) return gSelectedTaskForce;
  return 0;
}

// Dissolves first, then sets the minima, then tries the bases, so the ships released are there for
// the formation. Returns the new force, or 0 when neither base could form one.
int16_t FormOnce(const Build& build, int16_t base, int16_t second) {
  gSelectedTaskForce = 0;
  DisbandKinds(build.hq, base, build.disband);
  build.inputs(base);
  bool secondPrepared = false;
  return FormBaseElseSecond(build, base, second, secondPrepared);
}

// Forms task forces until neither base forms one more, ordering each; the last formed.
// Idle forces are dissolved once before, so the new ones are not taken apart again.
template <typename Orders>
int16_t FormRepeatedly(const Build& build, int16_t base, int16_t second, Orders orders) {
  gSelectedTaskForce = 0;
  DisbandKinds(build.hq, base, build.disband);
  bool secondPrepared = false;
  int16_t last = 0;
  // Each formation takes ships out of port; the rows of one side bound the loop.
  for (int guard = 0; guard < MAX_LOCATIONS - FIRST_TF_ID; ++guard) {
    // Needed on every pass, since the pass before may have ended at the second base and left that
    // base's minima in the globals.
    build.inputs(base);
    const int16_t taskForce = FormBaseElseSecond(build, base, second, secondPrepared);
    if (taskForce == 0) break;
    // Orders have to be given here, inside the loop, because the caller gets back just the last
    // force and would miss the earlier ones.
    orders(taskForce);
    last = taskForce;
  }
  return Finish(last);
}

// Sets the commander and the computer's own assignment together. Some builders set them apart
// instead, such as mine warfare, where the force is assigned to itself.
void SetCommand(Location& force, int16_t hq) {
  force.aiAssignment = hq;
  force.hq = hq;
}

// Gives an empty text rather than a null pointer for a bad id, because the result goes straight
// into a "%.20s" format.
const char* NameOf(int32_t location) { return IsLocation(location) ? gLocations[location].name : ""; }

const char* UnitTypeName(const Location& unit) {
  return unit.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[unit.unitType] : "";
}

// Fallback when the base has no ships for a fast transport: the force forms at the headquarters'
// home base, with endurance for the route between the two plus the margin. The base in need then
// becomes both its home and its destination, so the force moves there for good rather than
// returning.
int16_t FormFastTransportAtHome(int16_t hq, int16_t base) {
  const int16_t home = GetHomeBase(hq);
  gFormationMinEndurance = ApproachEndurance(base, home);
  if (!FormAt(CODE_FAST_TRANSPORT, home, false)) return 0;
  const int16_t tf = gSelectedTaskForce;
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.carrier = LOAD_ORDER_SUPPLIES;
  force.homeBase = base;
  force.destination = base;
  force.computerControl = 1;
  return tf;
}

// The covered task force still counts when it is near the second base and not on its
// way there.
int16_t CoveredTaskForce(int16_t covered, int16_t second) {
  if (!IsTaskForceId(covered)) return 0;
  // With the limit of 9: a force 5 hexes away and bound elsewhere counts, one 5 hexes away and
  // bound for the second base does not, and one already in that base's hex counts again whatever
  // its destination. A dropped force becomes 0, which the caller stores as no group to cover.
  if (LocationDistance(covered, second) > COVER_REACH) return 0;
  if (gLocations[covered].destination == second && !IsSameHex(covered, second)) return 0;
  return covered;
}

// Writes the three target fields together so they cannot disagree. It does not call
// SetLocationDestination; a builder that wants that must do so itself.
void SendAgainst(Location& force, int16_t target) {
  force.orderedDestination = target;
  force.destination = target;
  force.target = static_cast<uint16_t>(target);
}

// The fixed yard for the ship's side, used when ChooseRepairBase finds nothing. Allied ships of
// British or Indian nationality go to the western one, other Allied ships to the eastern one. If
// that base is not valid, the side's home base from the campaign state takes its place.
int16_t RepairBaseOf(int16_t ship, int16_t side) {
  int16_t base = JAPANESE_REPAIR_BASE;
  if (side == SIDE_ALLIED) {
    const uint8_t nation = gShips[ship].nationality;
    base = nation == NATIONALITY_BRITISH || nation == NATIONALITY_INDIAN ? BRITISH_REPAIR_BASE : ALLIED_REPAIR_BASE;
  }
  return IsLocationValid(base) ? base : gCampaignState.homeBase[0][side];
}

bool IsUndamagedByFireOrFlood(const Ship& ship) { return ship.fires == 0 && ship.flooding == 0; }

// The draw is made only for a ship free of fires and flooding.
bool NeedsYardWork(const Ship& ship) {
  // Damage must be greater than 14 plus the draw, so 14 or less never qualifies and damage a
  // little above it qualifies by luck.
  return IsUndamagedByFireOrFlood(ship) && ship.damage > RollRandom(6) + 14;
}

// Repairs the ship on paper at once: damage is zeroed, the devices are copied anew from its class
// and the slot damage marks are cleared. Fires and flooding are not touched, because NeedsYardWork
// has already required both to be zero.
void SendIntoRefit(int16_t ship, int16_t base) {
  Ship& row = gShips[ship];
  row.refitBase = base;
  row.arrivalTurn = GetShipUpgradeClass(ship);
  row.maxSpeedCache = 0;
  row.cruiseSpeedCache = 0;
  row.otherDamage = 0;
  row.damage = 0;
  // Without a class record the ship keeps its present devices, while the rest of the refit goes
  // ahead.
  if (const ShipClass* shipClass = FindShipClass(ship)) {
    for (int slot = 0; slot < SHIP_SLOTS; ++slot) row.devices[slot] = shipClass->devices[slot];
  }
  std::fill(std::begin(row.slotDamaged), std::end(row.slotDamaged), uint8_t{0});
  RemoveShipFromTaskForce(ship, 0);
}

// Damaged ships of the ship's base sail for a yard; true when a task force left.
bool SendToRepairYard(int16_t ship, int16_t base, int16_t side) {
  // The nearest suitable yard is tried first and the fixed yard of the ship's side second. A
  // result equal to the present base means there is nowhere to go, and no force is formed.
  int16_t yard = ChooseRepairBase(ship);
  if (yard < FIRST_BASE_ID) yard = RepairBaseOf(ship, side);
  if (yard < FIRST_BASE_ID || !IsLocation(yard) || yard == base) return false;
  SetFormationRangeFromRoute(yard, base);
  // Half the floor taken from the route is enough here, so ships that could not meet the full
  // figure may still sail for repair.
  gFormationMinEndurance /= 2;
  // The formation is given just the code and the base. The ship passed in serves to choose the
  // yard and is not named to the formation.
  if (!FormAt(CODE_REPAIR, base, false)) return false;
  const int16_t tf = gSelectedTaskForce;
  Location& force = gLocations[tf];
  force.computerControl = 1;
  force.aiAssignment = 0;
  // The force comes under the headquarters of the yard it sails to, not that of the base it
  // leaves, and aiAssignment stays 0 so it serves no headquarters' plan.
  force.hq = gLocations[yard].hq;
  force.homeBase = yard;
  force.destination = yard;
  force.orderedDestination = yard;
  force.disbandBase = yard;
  force.replenishTarget = REPAIR_ATTACK_LEVEL;
  force.hasOrderedDestination = 1;
  AddEscortToTaskForce(tf);
  SetLocationDestination(tf, yard);
  return true;
}

// Ships the computer may send to repair: at a base, and at a base of a side the
// computer plays unless the ship already serves a theatre.
bool IsRepairCandidate(const Ship& ship) {
  if (ship.baseId < FIRST_BASE_ID || !IsLocation(ship.baseId)) return false;
  if (ship.aiHq >= 1) return true;
  const int16_t baseSide = gLocations[ship.baseId].side;
  return baseSide == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
}

// Returns true when the run is over (one repair task force per call).
bool ReviewDamagedShip(int16_t ship, int16_t side) {
  // False does not mean that nothing happened: a ship put into refit at the home base also returns
  // false, so the caller goes on. One pass can therefore refit several ships but sends out at most
  // one repair force.
  Ship& row = gShips[ship];
  if (!IsRepairCandidate(row)) return false;
  const int16_t base = row.baseId;
  if (base == gCampaignState.homeBase[0][side]) {
    if (NeedsYardWork(row)) SendIntoRefit(ship, base);
    return false;
  }
  // Skips ships whose location is not a base row or is held by another side, and ships already
  // lying at their assigned repair yard, which would otherwise be sent away again.
  if (base >= FIRST_UNIT_ID || gLocations[base].side != side || row.repairYard == base) return false;
  if (!NeedsYardWork(row)) return false;
  return SendToRepairYard(ship, base, side);
}

int32_t RepairYardElements(const Location& base) {
  int32_t count = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (base.devices[slot] == DEVICE_REPAIR_YARD) count += base.deviceCounts[slot];
  }
  return count;
}

// The route from the origin to the target; the first coastal hex on it after the start.
bool FindCoastalRouteHex(int16_t origin, int16_t target, RoutePoint& hex) {
  const Location& from = gLocations[origin];
  const Location& to = gLocations[target];
  // The search leaves its points in gHexRoute. The caller must set gRouteSide beforehand, as
  // ChooseMinelayingDestination does.
  const int32_t points = FindHexRoute(from.x, from.y, to.x, to.y, 0, 0, 0);
  if (points <= 1) return false;
  // Point 0 is the goal and the last point the start.
  for (int32_t i = points - 2; i >= 1; --i) {
    const RoutePoint& point = gHexRoute[i];
    // The bounds test has to come before the lookup, because x and y are folded into one index and
    // a bad y would land in another column's hex.
    if (point.x < 0 || point.x >= MAP_SIZE || point.y < 0 || point.y >= MAP_SIZE) continue;
    if (gHexMap[point.x * MAP_SIZE + point.y].sideSummary >= 1) {
      hex = point;
      return true;
    }
  }
  return false;
}

int16_t BargeMove(int16_t hq, int16_t base, int16_t target, int16_t unit, bool pickUnit);

}  // namespace

int16_t FormFastTransportTaskForce(int16_t hq, int16_t base) {
  gSelectedTaskForce = 0;
  if (!IsLocation(hq) || !IsLocation(base)) return 0;
  // With 600 fuel in store and 300 on the way the total of 900 is too little, so a replenishment
  // force is diverted to the base instead of forming a transport that would draw on it. At exactly
  // 1000 the formation goes ahead. While forces are formed from idle ships the test is skipped.
  if (gIdleShipFormationMode == 0 && gLocations[base].fuel + SumFuelEnRoute(base) < FAST_TRANSPORT_FUEL_FLOOR) {
    return DivertReplenishmentToBase(hq, base);
  }
  DisbandKinds(hq, base, {CODE_CARGO, CODE_SURFACE});
  gFormationMinEndurance = ApproachEndurance(base, BuilderTarget(hq));
  if (FormAt(CODE_FAST_TRANSPORT, base, false)) {
    const int16_t tf = gSelectedTaskForce;
    SetCommand(gLocations[tf], hq);
    gLocations[tf].carrier = LOAD_ORDER_SUPPLIES;
    return Finish(tf);
  }
  // Just the Japanese side falls back on its home base; for the other side a failure at the base
  // is final.
  if (gLocations[hq].side != SIDE_JAPANESE) return Finish(0);
  return Finish(FormFastTransportAtHome(hq, base));
}

// Tries the one base with an endurance floor of 1, which in effect sets no demand on range.
// BargeMove calls this and then replaces several of the orders given here.
int16_t FormBargeTaskForce(int16_t hq, int16_t base) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_BARGE, .disband = {CODE_BARGE},
                               .inputs = [](int16_t) { gFormationMinEndurance = 1; }},
                              base, base);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.carrier = LOAD_ORDER_SUPPLIES;
  // Set outright so that searches by mission kind, such as the dissolving of idle barge forces in
  // BargeMove, will recognise the force.
  force.missionKind = static_cast<uint8_t>(CODE_BARGE);
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormSurfaceCombatTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = BuilderTarget(hq);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_SURFACE, .disband = {CODE_SURFACE, CODE_BOMBARDMENT},
                               .inputs =
                                   [target](int16_t at) {
                                     // Forces made from idle ships have no operation to measure a
                                     // route to, so a fixed endurance stands in for it.
                                     gFormationMinEndurance = gIdleShipFormationMode != 0
                                                                  ? IDLE_SURFACE_ENDURANCE
                                                                  : ApproachEndurance(at, target);
                                   }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  // The first base is where the force will dissolve, even when its ships came from the second.
  force.disbandBase = base;
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormCarrierReplenishmentTaskForce(int16_t hq, int16_t target, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t tf = FormOnce(
      {.hq = hq, .code = CODE_REPLENISHMENT, .lift = true, .disband = {CODE_REPLENISHMENT, CODE_TANKER},
       .inputs = [target](int16_t at) { gFormationMinEndurance = RouteEndurance(at, target, ROUND_TRIP_UNITS_PER_HEX); }},
      base, second);
  if (tf == 0) return Finish(0);
  // Measured from where the force really formed, which may be either base; the result is used for
  // the standoff below.
  const int32_t distance = LocationDistance(tf, target);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.disbandBase = base;
  SendAgainst(force, target);
  force.moveGroup = 0;
  // The ammunition ship and the aircraft ferries join before the loading, so that
  // LoadTaskForceSupplies works on the complete force. The ferry call is made three times, each
  // asking for one more.
  AddAmmunitionShipToTaskForce(tf);
  for (int i = 0; i < 3; ++i) AddAircraftFerryToTaskForce(tf);
  force.carrier = LOAD_ORDER_SUPPLIES;
  LoadTaskForceSupplies(tf);
  force.hasOrderedDestination = 1;
  force.computerControl = 1;
  SetLocationDestination(tf, target);
  // Keeps a short trip one hex less than its length and caps a longer one: a distance of 5 gives
  // 4, while 6 and 20 both give 6.
  force.routeTarget = static_cast<int16_t>(distance < MAX_PATROL_DISTANCE ? distance - 1 : MAX_PATROL_DISTANCE);
  return Finish(tf);
}

// Tries for two forces against the same target: a bombardment force, then a surface force that is
// also given the bombardment mission. Either may fail without stopping the other. The result is
// the second force if there is one, else the first, else 0, so a caller never learns from it that
// both were formed.
int16_t FormCombatTaskForceForOperation(int16_t hq, int16_t covered, int16_t target, int16_t base, int16_t second) {
  gSelectedTaskForce = 0;
  if (!IsLocation(hq)) return 0;
  covered = CoveredTaskForce(covered, second);
  const auto inputs = [target](int16_t at) {
    // The floor covers the way out and back, with 5 units a hex to spare if 60 is the cost of one
    // hex.
    gFormationMinEndurance = RouteEndurance(at, target, ROUND_TRIP_UNITS_PER_HEX);
  };
  int16_t last = FormOnce({.hq = hq, .code = CODE_BOMBARDMENT, .lift = true,
                           .disband = {CODE_BOMBARDMENT, CODE_SURFACE}, .inputs = inputs},
                          base, second);
  if (last != 0) {
    Location& force = gLocations[last];
    SetCommand(force, hq);
    force.disbandBase = base;
    // The force to cover goes in as the move group; it is 0 if CoveredTaskForce turned it down.
    force.moveGroup = covered;
    SendAgainst(force, target);
    force.retirement = 1;
    force.computerControl = 1;
  }

  bool secondPrepared = true;  // nothing more is dissolved for the surface force
  const Build surface{.hq = hq, .code = CODE_SURFACE, .lift = true, .disband = {}, .inputs = inputs};
  // The bombardment try may have left the second base's endurance in the global, so it is set
  // again for the first base.
  inputs(base);
  int16_t tf = FormBaseElseSecond(surface, base, second, secondPrepared);
  if (tf == 0) {
    if (gLocations[hq].side != SIDE_JAPANESE) return Finish(last);
    // For the Japanese side fast transports stand in when no surface force can be made. Idle ones
    // are dissolved at the first base only, then both bases are tried with the hold lifted.
    DisbandKinds(hq, base, {CODE_FAST_TRANSPORT});
    inputs(base);
    if (FormAt(CODE_FAST_TRANSPORT, base, true)) {
      tf = gSelectedTaskForce;
    } else if (second != base && IsLocation(second)) {
      SetFormationRangeFromRoute(second, target);
      if (FormAt(CODE_FAST_TRANSPORT, second, true)) tf = gSelectedTaskForce;
    }
    if (tf == 0) return Finish(last);
  }
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.disbandBase = base;
  force.moveGroup = covered;
  // The ships were gathered under the surface or fast transport code, so both mission fields are
  // overwritten to make the force act as a bombardment force from here on.
  force.missionKind = static_cast<uint8_t>(CODE_BOMBARDMENT);
  force.mission = static_cast<uint8_t>(CODE_BOMBARDMENT);
  SendAgainst(force, target);
  force.retirement = 1;
  force.computerControl = 1;
  force.hasOrderedDestination = 1;
  return Finish(tf);
}

int16_t FormTransportTaskForceAtBase(int16_t hq, int16_t base, int16_t destination) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_TRANSPORT, .disband = {CODE_AMPHIBIOUS, CODE_CARGO, CODE_TRANSPORT},
                               .inputs = [](int16_t) { gFormationMinEndurance = 1; }},
                              base, base);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  // The home is the headquarters' plan base, not the base where the transports were gathered, so
  // the two can differ.
  force.homeBase = gLocations[hq].hqPlanBase;
  force.destination = destination;
  force.orderedDestination = destination;
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormCarrierTaskForce(int16_t hq, int16_t base, int16_t second) {
  gSelectedTaskForce = 0;
  if (!IsLocation(hq)) return 0;
  // Idle carrier forces are also dissolved at the headquarters' home base, which need not be one
  // of the two bases tried below.
  DisbandKinds(hq, GetHomeBase(hq), {CODE_CARRIER});
  // The carriers gather where there is fuel for them.
  const auto fuelled = [](int16_t place) { return IsLocation(place) && gLocations[place].fuel > CARRIER_STAGING_FUEL; };
  int16_t gathering = gLocations[hq].hqBase;
  // The first place with more than 9999 fuel wins, in the order headquarters' base, first base,
  // second base. With 8000, 9999 and 10000 the second base is chosen. If none has enough, the
  // headquarters' base stays the choice.
  if (!fuelled(gathering)) {
    if (fuelled(base)) {
      gathering = base;
    } else if (fuelled(second)) {
      gathering = second;
    }
  }
  const Build build{.hq = hq, .code = CODE_CARRIER, .disband = {CODE_CARRIER},
                    .inputs = [](int16_t) { gFormationMinEndurance = CARRIER_ENDURANCE; }};
  // Every carrier force formed in this run gets the same gathering place, so they meet there even
  // if some came from the first base and some from the second.
  return FormRepeatedly(build, base, second, [hq, gathering](int16_t tf) {
    Location& force = gLocations[tf];
    force.computerControl = 1;
    SetCommand(force, hq);
    force.disbandBase = gathering;
    force.homeBase = gathering;
    force.destination = gathering;
    force.orderedDestination = gathering;
    SetLocationDestination(tf, gathering);
    force.hasOrderedDestination = 1;
    force.refuelAt = 0;
    force.landingOrdered = 0;
  });
}

int16_t FormEscortCarrierTaskForce(int16_t hq, int16_t base, int16_t second) {
  gSelectedTaskForce = 0;
  if (!IsLocation(hq)) return 0;
  const Build build{.hq = hq, .code = CODE_ESCORT_CARRIER, .disband = {CODE_ESCORT_CARRIER},
                    .inputs = [](int16_t) { gFormationMinEndurance = ESCORT_CARRIER_ENDURANCE; }};
  const int16_t home = GetHomeBase(hq);
  return FormRepeatedly(build, base, second, [hq, home](int16_t tf) {
    Location& force = gLocations[tf];
    force.computerControl = 1;
    SetCommand(force, hq);
    force.disbandBase = home;
    force.homeBase = home;
    // Unlike the fleet carriers, these are sent nowhere yet: they are tied to the home base and
    // left without an ordered destination.
    force.orderedDestination = 0;
    force.refuelAt = 0;
    force.landingOrdered = 0;
  });
}

int16_t FormMineWarfareTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = BuilderTarget(hq);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_MINE_WARFARE, .disband = {CODE_MINE_WARFARE},
                               .inputs = [target](int16_t at) { gFormationMinEndurance = ApproachEndurance(at, target); }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  // The force is assigned to itself rather than to the headquarters, so a search by aiAssignment
  // for the headquarters' forces will not find it; hq still names its commander.
  force.aiAssignment = tf;
  force.hq = hq;
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormSubMinelayingTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_SUB_MINELAYING, .disband = {},
                               .inputs = [](int16_t) { gFormationMinEndurance = 0; }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  const int16_t target = static_cast<int16_t>(gLocations[hq].target);
  // Set to the headquarters' target first, with matching coordinates, because
  // ChooseMinelayingDestination may give up without changing anything. The force then still has a
  // place to go.
  force.destination = target;
  if (IsLocation(target)) {
    force.destX = gLocations[target].x;
    force.destY = gLocations[target].y;
  }
  ChooseMinelayingDestination(tf, target, hq);
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormSubPatrolTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  // About one call in ten becomes a minelaying trip, for a headquarters whose side differs from
  // that of location 1. For the same side no draw is made, so the dice sequence differs between
  // the two.
  if (gLocations[hq].side != gLocations[1].side && RollRandom(100) < 10) {
    return FormSubMinelayingTaskForce(hq, base, second);
  }
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_SUB_PATROL, .disband = {},
                               .inputs = [](int16_t) { gFormationMinEndurance = 0; }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  const int16_t target = static_cast<int16_t>(gLocations[hq].target);
  force.destination = target;
  SetLocationDestination(tf, target);
  force.computerControl = 1;
  return Finish(tf);
}

void FormHqSurfaceCombatForces(int16_t hq, int16_t home, int16_t supplyBase, int16_t stagingBase) {
  gSelectedTaskForce = 0;
  // Stops when fewer than 100 rows are free for the side, so these optional forces cannot use up
  // the rows that other formations need.
  if (!IsLocation(hq) || CountFreeTaskForceSlots(gLocations[hq].side) < SPARE_TASK_FORCE_ROWS) return;
  int16_t last = 0;
  // Each place gets one try and at most one force, staging base first. Nothing is dissolved
  // beforehand, so ships already in idle forces stay there. The last force formed ends up as the
  // selection.
  for (int16_t base : {stagingBase, supplyBase, home}) {
    // Set again in each round, so that a base does not depend on what an earlier formation left in
    // the global.
    gFormationMinEndurance = 1;
    if (!FormAt(CODE_SURFACE, base, false)) continue;
    const int16_t tf = gSelectedTaskForce;
    Location& force = gLocations[tf];
    force.retirement = 1;
    SetCommand(force, hq);
    force.homeBase = base;
    force.destination = base;
    force.computerControl = 1;
    last = tf;
  }
  Finish(last);
}

int16_t FormBombardmentTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = BuilderTarget(hq);
  // Differs from the bombardment force of an operation in that no target is ordered: the target
  // serves to work out the endurance, and the caller must send the force on.
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_BOMBARDMENT, .lift = true,
                               .disband = {CODE_BOMBARDMENT, CODE_SURFACE},
                               .inputs = [target](int16_t at) { gFormationMinEndurance = ApproachEndurance(at, target); }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.disbandBase = base;
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormTankerTaskForce(int16_t hq, int16_t base) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = static_cast<int16_t>(gLocations[hq].target);
  // Must be cleared again before any return, or later formations of other kinds would run under
  // the same mode; that is why the reset stands ahead of the test for failure.
  gExactCompositionMode = 1;
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_TANKER, .disband = {CODE_TANKER, CODE_CARGO},
                               .inputs =
                                   [target](int16_t at) {
                                     gFormationMinCapacity = TANKER_CAPACITY;
                                     // Half of the round trip figure: 40 hexes give 2600 and so a
                                     // floor of 1300. The clamp comes before the halving, so the
                                     // floor cannot exceed 16383.
                                     gFormationMinEndurance = RouteEndurance(at, target, ROUND_TRIP_UNITS_PER_HEX) / 2;
                                   }},
                              base, base);
  gExactCompositionMode = 0;
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormStagedTransportTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = static_cast<int16_t>(gLocations[hq].target);
  const int16_t staging = gLocations[hq].hqBase;
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_TRANSPORT, .disband = {CODE_AMPHIBIOUS, CODE_CARGO, CODE_TRANSPORT},
                               .inputs =
                                   [target, staging](int16_t at) {
                                     // At the headquarters' own base the lift asked for follows
                                     // that base's cargo capacity; at another base it is the fixed
                                     // 25000.
                                     gFormationMinCapacity = at == staging ? gLocations[at].cargoCapacity
                                                                           : STAGED_TRANSPORT_CAPACITY;
                                     gFormationMinEndurance = RouteEndurance(at, target, ROUND_TRIP_UNITS_PER_HEX);
                                   }},
                              base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  // The second base becomes the home wherever the ships were found, so transports gathered at the
  // first base do not belong to it afterwards.
  force.homeBase = second;
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormAswTaskForce(int16_t hq, int16_t base, int16_t destination) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t tf = FormOnce(
      {.hq = hq, .code = CODE_ASW, .disband = {},
       .inputs = [destination](int16_t at) { gFormationMinEndurance = RouteEndurance(at, destination, ROUND_TRIP_UNITS_PER_HEX); }},
      base, base);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  // The destination also becomes the home, so the force is based where it is sent rather than
  // where it was formed.
  force.homeBase = destination;
  force.destination = destination;
  SetLocationDestination(tf, destination);
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormCargoTaskForce(int16_t hq, int16_t base) {
  if (!IsLocation(hq)) return Finish(0);
  const int16_t target = static_cast<int16_t>(gLocations[hq].target);
  const int16_t tf = FormOnce({.hq = hq, .code = CODE_CARGO, .disband = {CODE_CARGO},
                               .inputs =
                                   [target](int16_t at) {
                                     // Raises the caller's capacity but never lowers it: 15000
                                     // stays, 4000 becomes 10000. The caller's value must
                                     // therefore be set on purpose, since one left from an earlier
                                     // formation would carry over.
                                     gFormationMinCapacity = std::max(gFormationMinCapacity, CARGO_CAPACITY);
                                     gFormationMinEndurance = RouteEndurance(at, target, ROUND_TRIP_UNITS_PER_HEX);
                                   }},
                              base, base);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  SetCommand(force, hq);
  force.computerControl = 1;
  return Finish(tf);
}

int16_t FormMinesweeperTaskForce(int16_t hq, int16_t base, int16_t second) {
  if (!IsLocation(hq)) return Finish(0);
  // No inputs are given, so the endurance and capacity minima are those the caller left in the
  // globals. Idle minesweepers at the second base are not dissolved.
  const int16_t tf =
      FormOnce({.hq = hq, .code = CODE_MINESWEEPER, .disband = {CODE_MINESWEEPER}, .disbandAtSecond = false}, base, second);
  if (tf == 0) return Finish(0);
  Location& force = gLocations[tf];
  force.retirement = 1;
  force.computerControl = 1;
  force.hq = hq;
  // The force belongs to the first base even when it formed at the second, in which case the order
  // below sends it over to the first.
  force.homeBase = base;
  force.destination = base;
  SetLocationDestination(tf, base);
  return Finish(tf);
}

void FormPtBoatTaskForce(int16_t headquarters, int16_t base) {
  gSelectedTaskForce = 0;
  if (!IsLocation(base)) return;
  const int16_t side = gLocations[base].side;
  const bool computersBase = side == gComputerSide || gComputerSide == AI_PLAYS_BOTH;
  // Cleared first so that a convoy mode left by an earlier caller does not shape the PT boat
  // forces.
  gConvoyFormationMode = 0;
  const Build build{.hq = headquarters, .code = CODE_PT_BOAT, .disband = {},
                    .inputs = [](int16_t) { gFormationMinEndurance = 1; }};
  // Idle PT boat forces are dissolved just at bases of a side the computer plays, so a human
  // player's forces are not taken apart. The list in the build stays empty because FormRepeatedly
  // would dissolve without that test.
  if (computersBase) DisbandKinds(headquarters, base, {CODE_PT_BOAT});
  FormRepeatedly(build, base, base, [base](int16_t tf) {
    Location& force = gLocations[tf];
    force.aiAssignment = tf;
    force.retirement = 1;
    force.computerControl = 1;
    // The commander is that of the base, not the headquarters passed in, which serves the
    // dissolving and may differ.
    force.hq = gLocations[base].hq;
    force.homeBase = base;
    force.destination = base;
  });
}

void FormReplenishmentTaskForce(int16_t headquarters, int16_t base) {
  if (!IsLocation(headquarters)) {
    Finish(0);
    return;
  }
  // Returns nothing, so the caller finds the new force, or 0, in gSelectedTaskForce.
  const int16_t tf = FormOnce({.hq = headquarters, .code = CODE_REPLENISHMENT, .disband = {CODE_REPLENISHMENT},
                               .inputs = [](int16_t) { gFormationMinEndurance = 1; }},
                              base, base);
  if (tf == 0) {
    Finish(0);
    return;
  }
  SetCommand(gLocations[tf], headquarters);
  gLocations[tf].computerControl = 1;
  Finish(tf);
}

namespace {

// The first unit of the headquarters' operation waiting in the base's hex, each later
// one taking its place on an even draw; the chosen one is bound to the task force.
int16_t PickBargeUnit(int16_t hq, int16_t base, int16_t taskForce) {
  int16_t chosen = 0;
  const auto consider = [&](int16_t unit) {
    Location& row = gLocations[unit];
    // Passes over units already bound to a carrier, those of another headquarters' operation and
    // those in another hex. The first test also keeps a unit from being promised to two barge
    // forces.
    if (row.carrier >= 1 || row.operationHq != hq || !IsSameHex(unit, base)) return;
    // Later units are favoured: with three candidates the chances are a quarter, a quarter and a
    // half.
    if (chosen != 0 && RollRandom(10) >= 5) return;
    // The unit given up must be released, or it would stay bound to a force that does not carry
    // it.
    if (chosen != 0) gLocations[chosen].carrier = 0;
    chosen = unit;
    row.carrier = taskForce;
  };
  // Headquarters rows are looked at before the other units, so a headquarters is kept only if it
  // wins the draw against each later candidate.
  for (int16_t unit = FIRST_HQ_ID; unit <= LAST_HQ_ID; ++unit) consider(unit);
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) consider(unit);
  return chosen;
}

int16_t BargeMove(int16_t hq, int16_t base, int16_t target, int16_t unit, bool pickUnit) {
  // Barges are made ready and idle barge forces dissolved before the formation, so both sources
  // can supply it.
  PrepareBargesAtBase(hq, base);
  DisbandIdleTaskForces(hq, base, static_cast<uint8_t>(CODE_BARGE));
  // Set for this one formation and cleared straight after, whether it worked or not. Left
  // standing, it would replace the headquarters' target in every later builder that uses
  // BuilderTarget.
  gCoverTarget = target;
  const int16_t tf = FormBargeTaskForce(hq, base);
  gCoverTarget = 0;
  if (tf != 0) {
    Location& force = gLocations[tf];
    // Replaces the headquarters that FormBargeTaskForce had just put here, so the force is
    // assigned to its base, while hq still names the commander.
    force.aiAssignment = base;
    force.disbandBase = base;
    force.homeBase = base;
    force.orderedDestination = target;
    force.destination = target;
    force.retirement = 1;
    if (gComputerSide == AI_PLAYS_BOTH) {
      ShowEventMessage(tf, ORDER_MESSAGE, "Barge Transport TF %d will move TROOPS to %.20s", TaskForceNumber(tf),
                       NameOf(target));
    }
    // Done after the formation because the pick writes the force's number into the unit's row.
    // Without a force, no unit is bound.
    if (pickUnit) unit = PickBargeUnit(hq, base, tf);
    // Overwrites the supply order given by the builder: the force now carries the unit, or 0 when
    // none was found, in which case it still gets its destination.
    force.carrier = unit;
    if (IsLocation(unit)) {
      if (gComputerSide == AI_PLAYS_BOTH) {
        ShowEventMessage(unit, ORDER_MESSAGE, "%.20s %s will move by BARGE to %.20s", gLocations[unit].name,
                         UnitTypeName(gLocations[unit]), NameOf(target));
      }
      LoadUnitOnTaskForce(tf, unit);
    }
  }
  // The selection is cleared even on success, so callers must use the return value to reach the
  // force.
  gSelectedTaskForce = 0;
  return tf;
}

}  // namespace

int16_t OrderBargeMove(int16_t hq, int16_t base, int16_t target, int16_t unit) {
  // A route of 4 hexes is still within reach and 5 is not. The reach is counted along the route,
  // not in a straight line.
  if (!IsLocation(hq) || !IsLocation(base) || LocationRouteLength(base, target) > BARGE_REACH) return 0;
  return BargeMove(hq, base, target, unit, false);
}

int16_t OrderBargeTroopMove(int16_t hq, int16_t base, int16_t target) {
  if (!IsLocation(hq) || !IsLocation(base)) return 0;
  // Stops before barges are activated or idle forces dissolved if there are no troops worth
  // moving.
  if (SumGroundUnitValueAtHex(hq, base, target) < 1) return 0;
  if (LocationRouteLength(base, target) > BARGE_REACH) return 0;
  return BargeMove(hq, base, target, 0, true);
}

void PrepareBargesAtBase(int16_t hq, int16_t base) {
  if (!IsLocation(hq) || !IsLocation(base)) return;
  // A well stocked base activates its own barges and the search for ships is skipped. Otherwise
  // the barges come from the side's cargo forces in the same hex with at least 3000 supplies
  // aboard, and more than one force may be used.
  if (gLocations[base].supply >= BARGE_SUPPLY_FLOOR) {
    ActivateBaseBarges(base);
    return;
  }
  const int16_t side = gLocations[hq].side;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& force = gLocations[tf];
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != side || force.missionKind != CODE_CARGO) continue;
    if (force.suppliesAboard < LOADED_BARGE_SUPPLIES || !IsSameHex(tf, base) || !IsLocationValid(tf)) continue;
    ActivateBargeTaskForce(tf);
  }
}

void FormTaskForcesFromIdleShips(int16_t side) {
  // Does nothing before turn 4 or for a value that is neither side, since the ship range and the
  // home base below depend on a valid side.
  if (gCampaignState.turn < FIRST_REPAIR_TURN || (side != SIDE_JAPANESE && side != SIDE_ALLIED)) return;
  // Other builders read this flag to drop their tests on fuel and route, so it must be cleared
  // once the loop ends. The loop leaves by break and not by return for that reason.
  gIdleShipFormationMode = 1;
  // Ship ids are split by side: Japanese ships run from 1 to just below FIRST_ALLIED_SHIP, Allied
  // ships from there to the last row.
  const int16_t first = side == SIDE_JAPANESE ? int16_t{1} : FIRST_ALLIED_SHIP;
  const int16_t last = side == SIDE_JAPANESE ? static_cast<int16_t>(FIRST_ALLIED_SHIP - 1) : LAST_SHIP;
  for (int16_t ship = first; ship <= last; ++ship) {
    TickUserInterface();
    if (ReviewDamagedShip(ship, side)) break;
  }
  gIdleShipFormationMode = 0;
}

int16_t ChooseRepairBase(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const ShipClass* shipClass = FindShipClass(ship);
  const int16_t home = gShips[ship].baseId;
  if (!shipClass || !IsLocation(home)) return 0;
  const Location& here = gLocations[home];
  // Strength of the present yard: twice its repair points plus its repair yard devices. With 10
  // points and 3 devices it is 23.
  const int32_t yard = 2 * ClampToInt16(here.shipRepairPoints) + RepairYardElements(here);
  int16_t best = 0;
  int32_t bestScore = REPAIR_YARD_LIMIT;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& place = gLocations[base];
    if (base == home || place.side != here.side) continue;
    // Another base must have twice that strength in plain repair points, 46 in the example, so a
    // ship does not leave for a yard that is hardly better. It must also match the durability of
    // the ship's class. If the present base has no yard at all, durability alone decides.
    if (place.shipRepairPoints < 2 * yard || place.shipRepairPoints < shipClass->durability) continue;
    if (!IsLocationValid(base)) continue;
    // The draw lets yards at nearly the same distance take turns. Bases that fail the tests above
    // make no draw.
    const int32_t score = LocationDistance(base, home) + RollRandom(6);
    if (score < bestScore) {
      bestScore = score;
      best = base;
    }
  }
  return best;
}

int16_t PickSupplyShortBase(int16_t location) {
  if (!IsLocation(location)) return 0;
  const int16_t side = gLocations[location].side;
  int16_t best = 0;
  int32_t bestDraw = 0;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& place = gLocations[base];
    if (base == location || place.side != side || place.type != LOC_TYPE_BASE) continue;
    // Every base draws, so the dice run the same whoever is short. A base holding more
    // than twice its need is never the one short of supplies: its draw counts as 0.
    const int64_t bound = 2 * int64_t{place.suppliesRequired} - place.supply + 1;
    // The further short, the wider the draw: a need of 5000 with 4000 in stock draws under 6001,
    // with 10000 under 1, and with 12000 the bound of -1999 is raised to 0. The 64-bit sum keeps
    // large needs from overflowing before the clamp.
    const int32_t draw = RollRandom(static_cast<int32_t>(std::clamp<int64_t>(bound, 0, INT32_MAX)));
    // A draw has to beat 0, so if no base draws more the result is 0. A badly short base is
    // likely, but not certain, to be picked.
    if (draw > bestDraw) {
      bestDraw = draw;
      best = base;
    }
  }
  return best;
}

void ChooseMinelayingDestination(int16_t taskForce, int16_t target, int16_t hq) {
  if (!IsTaskForceId(taskForce) || !IsLocation(hq)) return;
  // The Allied side draws plan 1 to 7, the other side 8 to 12. The main base of that plan is where
  // the route is measured from, which need not be where the submarine lies.
  const int32_t record = gLocations[hq].side == SIDE_ALLIED ? RollRandomOneTo(7) : RollRandomOneTo(5) + 7;
  const int16_t origin = record >= 1 && record < HQ_PLAN_COUNT ? gHqPlans[record].mainBase : int16_t{0};
  // A third of the time, or whenever the given target is no base, the target is drawn from the
  // bases of the origin's side. The draw is skipped if the target is no base.
  if (!IsBaseId(target) || RollRandom(99) < 33) target = PickSupplyShortBase(origin);
  if (!IsLocation(origin) || !IsLocation(target)) return;
  // Has to be set before the route search in FindCoastalRouteHex, which would otherwise run for
  // whichever side was searched last.
  gRouteSide = gLocations[taskForce].side;
  RoutePoint hex{};
  if (!FindCoastalRouteHex(origin, target, hex)) return;
  Location& force = gLocations[taskForce];
  // The coordinates point to the coastal hex on the way, while destination names the base at the
  // end of the route, so the two do not match on purpose. On the early returns above the force
  // keeps its former orders.
  force.destX = static_cast<int16_t>(hex.x);
  force.destY = static_cast<int16_t>(hex.y);
  force.destination = target;
}

void TallyCarrierAirForHq(int16_t hq) {
  if (!IsLocation(hq)) return;
  RecountBaseAircraft();
  const int16_t side = gLocations[hq].side;
  int32_t aircraft = 0;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& force = gLocations[tf];
    // Forces marked as needing fuel are left out of the count and also keep their former
    // assignment.
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != side || force.needsFuel != 0) continue;
    if (force.missionKind != CODE_CARRIER && force.missionKind != CODE_ESCORT_CARRIER) continue;
    aircraft += force.planeCount;
    // The tally also takes over the carriers: each force counted is assigned to this headquarters,
    // so a later call for another headquarters of the same side moves them again.
    force.aiAssignment = hq;
  }
  // The sum is kept in 32 bits and saturated on storing, so a very large total cannot turn
  // negative in the 16-bit field.
  gLocations[hq].carrierAirAvailable = static_cast<int16_t>(ClampToInt16(aircraft));
}
