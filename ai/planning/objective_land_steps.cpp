/*
 * Turns a headquarters' choice of objective into orders for its units: march overland, embark for
 * the objective, or embark for a fallback base. Most steps pass the unit to
 * CommitLandUnitsToObjective and then handle the piece it returns, weighing the points of the last
 * flood fill, the garrison figure and the strength carried. Location rows are the shared state:
 * target, hqBase and forwardAirBase written by one step are read by others, and the march tests
 * depend on whichever fill ran last. Supply, fleet staging and airlift for the same headquarters
 * are ordered here too, from its plan base, stage base and target.
 */
#include "ai/planning/objective_land_steps.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/airlift_support.h"
#include "ai/operations/combat_task_force_orders.h"
#include "ai/operations/convoys.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/base_development.h"
#include "ai/planning/enemy_ground_units.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/task_force_housekeeping.h"
#include "ai/planning/transport_routing.h"
#include "world/air_power_map.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// Bases whose units always serve the theatre being planned, and the headquarters whose
// bases count the same way.
constexpr int16_t SHARED_BASES[] = {342, 473, 852};
constexpr int16_t SHARED_BASE_HQS[] = {100, 2};
// Matched against a unit's unitClass; RefusesQuietObjective is the one place that gives it a
// meaning.
constexpr uint8_t AI_ROLE_ENEMY_HELD_ONLY = 3;
constexpr int16_t UNIT_KIND_AIRBORNE = 13;
// The highest experience that still may not march: both tests demand more, so 49 stays put and 50
// goes.
constexpr uint8_t LEAST_MARCH_EXPERIENCE = 49;
constexpr int16_t LANDING_RATE_LIMIT = 50;
// Fatigue must stay below this, so 79 marches and 80 does not.
constexpr uint8_t MOST_MARCH_FATIGUE = 80;
// The plan state that lets a base short of fuel draw replenishment ships even without carrier
// aircraft. As the state also multiplies the fuel wanted, it asks for four times the requested
// amount.
constexpr int16_t PLAN_ALL_OUT = 4;
// The Allied carrier route through base 839 from the main base 852.
constexpr int16_t ALLIED_MAIN_BASE = 852;
constexpr int16_t ALLIED_FORWARD_BASE = 839;
constexpr int16_t ROUTE_HQ_LATE = 102;
constexpr int16_t ROUTE_HQ_EARLY = 103;
// From this year on headquarters 102 uses the route, before it headquarters 103, so the two never
// use it in the same year.
constexpr int16_t ROUTE_SWITCH_YEAR = 44;
// Lift and cargo staged beyond the shortfall.
constexpr int32_t STAGING_MARGIN = 3000;
constexpr int32_t MOST_COMBAT_SHIPS = 10;

// Unchecked indexing: the id has to be proved in range before the row is touched, which is why the
// entry points test their ids first.
Location& Row(int16_t id) { return gLocations[id]; }

// Every answer but SIDE_DIFFERENT counts as friendly here. Where a base must really be the side's
// own, the code compares with SIDE_SAME instead, which is the stricter test.
bool IsOfSide(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }
bool IsOtherSide(int16_t a, int16_t b) { return IsSameSide(a, b) == SIDE_DIFFERENT; }
bool IsAshore(int16_t unit) { return Row(unit).carryingShip < 1; }
// Bad ids give false before IsSameHex sees them, so callers may pass 0 for "no base".
bool InHex(int16_t a, int16_t b) { return IsLocationId(a) && IsLocationId(b) && IsSameHex(a, b); }
// Compares coordinates and not ids: a unit bound for another location in the same hex also counts
// as heading for the place.
bool HeadsFor(int16_t unit, int16_t place) {
  return Row(unit).destX == Row(place).x && Row(unit).destY == Row(place).y;
}

// Movement points the last flood fill left at the location's hex.
int32_t PointsAt(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const int32_t cell = HexGridIndex(Row(location).x, Row(location).y);
  return cell >= 0 ? gHexRangeGrid[cell] : 0;
}

// A plan number outside 1 to HQ_PLAN_COUNT - 1 yields state 0, which makes the fuel multiple in
// SupplyHqBases zero as well.
int16_t PlanStateOf(int16_t hq) {
  const int16_t plan = Row(hq).hqPlan;
  return plan >= 1 && plan < HQ_PLAN_COUNT ? gHqPlans[plan].state : 0;
}

// The task force whose ship carries the unit; 0 ashore.
int16_t TaskForceAboard(int16_t unit) {
  const int16_t ship = Row(unit).carryingShip;
  if (!IsShipId(ship)) return 0;
  const int16_t tf = gShips[ship].taskForceId;
  return IsTaskForceId(tf) ? tf : 0;
}

// Units at the shared bases, or at a base of the shared headquarters, join the theatre
// being planned; any other unit of another theatre is left alone (false).
bool ApplyTheatreRule(int16_t unit) {
  Location& row = Row(unit);
  bool shared = std::any_of(std::begin(SHARED_BASES), std::end(SHARED_BASES),
                            [&](int16_t base) { return InHex(unit, base); });
  // The second way to be shared: the base in the unit's hex belongs to one of the listed
  // headquarters. It is looked up only if the unit stands at none of the listed bases.
  const int16_t base = BaseAtLocationHex(unit);
  if (!shared && IsLocationId(base)) {
    shared = std::find(std::begin(SHARED_BASE_HQS), std::end(SHARED_BASE_HQS), Row(base).hq) !=
             std::end(SHARED_BASE_HQS);
  }
  if (shared) {
    row.controlTag = gActiveAiModule;
    return true;
  }
  // With no active module (0 or less) there is no theatre to keep apart, and every unit passes.
  return gActiveAiModule <= 0 || row.controlTag == gActiveAiModule;
}

// Relies on the search grid still describing the way to `place`, so no other fill may run between
// the caller's points test and this call. The orders go to the fragments last, once the unit's own
// fields are complete.
void MarchOn(int16_t unit, int16_t place, int16_t hq) {
  Location& row = Row(unit);
  SetHeadingFromSearchGrid(unit);
  row.aiAssignment = hq;
  row.destination = place;
  row.destX = Row(place).x;
  row.destY = Row(place).y;
  PropagateOrdersToFragments(unit);
}

// The target changes; a unit given a new target starts its readiness afresh.
void RetargetResettingReadiness(int16_t unit, int16_t objective) {
  // The comparison comes before the write; a repeated order for the same target therefore keeps
  // the readiness gained so far.
  Location& row = Row(unit);
  if (row.target != static_cast<uint16_t>(objective)) row.readiness = 0;
  row.target = static_cast<uint16_t>(objective);
}

// A unit of the enemy-held-only role attacks no objective of the other side that is
// quiet.
bool RefusesQuietObjective(int16_t unit, int16_t objective) {
  return Row(unit).unitClass == AI_ROLE_ENEMY_HELD_ONLY && IsOtherSide(unit, objective) &&
         !IsEnemyInHex(objective);
}

// The attack tallies on an objective are 16-bit fields: they stop at the limit instead
// of wrapping, which would make a massed attack read as a weak one.
int16_t ClampToInt16(int64_t value) {
  return static_cast<int16_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
// The sum is formed in 64 bits and then clamped: 32700 plus 500 is stored as 32767, where plain
// 16-bit storage would turn negative.
void AddTo(int16_t& tally, int64_t amount) { tally = ClampToInt16(tally + amount); }

// The piece-by-piece pressing shared by the objective steps. `portRouting`: a piece at
// no port is routed to one; `marchPoints`: the points a piece needs to march on a port
// objective (it needs more than that when `strictlyMore`).
struct PressRules {
  // Also switches PressPieces to its stricter pickup rules, which weigh the landing rating, the
  // air balance and both fallback bases.
  bool portRouting;
  // Lets a piece within two hexes march on any points above zero, even when the objective has a
  // port and the threshold is not met.
  bool nearMarch;
  int32_t marchPoints;
  bool strictlyMore;
};

// An objective without a port takes any reachable piece, since it cannot be supplied with a
// landing instead; one with a port demands marchPoints. With marchPoints 74 and strictlyMore, 74
// points fail and 75 pass; with 90 and not strictlyMore, 90 already passes. Green troops, troops
// aboard ship and troops in contact with an enemy never march.
bool MayMarch(int16_t piece, int16_t objective, const PressRules& rules) {
  const Location& r = Row(piece);
  if (r.experience <= LEAST_MARCH_EXPERIENCE || !IsAshore(piece) || IsEnemyInHex(piece)) return false;
  const int32_t points = PointsAt(piece);
  const bool hasPort = Row(objective).port > 0;
  if (hasPort && (rules.strictlyMore ? points > rules.marchPoints : points >= rules.marchPoints)) return true;
  if (rules.nearMarch && points > 0 && LocationDistance(piece, objective) <= 2) return true;
  return !hasPort && points > 0;
}

// An air balance of exactly 0 is good enough. The base is tested before its row is read, so 0 for
// "no fallback" is fine.
bool MayPickUpToFallback(int16_t piece, int16_t base) {
  return base > 0 && IsLocationId(base) && Row(base).airBalance >= 0 && !IsGroundUnitCommitted(piece) &&
         !IsEnemyInHex(piece);
}

// Handles up to three pieces of one unit, each being whatever CommitLandUnitsToObjective returns
// next. For each piece the choices are tried in order: march, route to a port, lift to the
// objective, lift to a fallback. The result is that of the last order given, and PRESS_NOTHING if
// none was; routing to a port does not change it.
int16_t PressPieces(int16_t h, int16_t u, int16_t o, int16_t a, int16_t b, const PressRules& rules) {
  int16_t result = PRESS_NOTHING;
  for (int pass = 0; pass < 3; ++pass) {
    const int16_t r = CommitLandUnitsToObjective(u, o);
    if (!IsLocationId(r) || IsTaskForceId(r) || HeadsFor(r, o)) break;
    if (!ApplyTheatreRule(r)) break;
    Location& target = Row(o);
    // Refreshed before any rule weighs it, because both lift tests compare the attackers with this
    // figure.
    target.garrisonValue = EnemyDefenceStrengthInHex(o, h);
    // Troops afloat at the second fallback count in full and its garrison by half: 40 aboard and a
    // garrison of 30 add 55 to the piece's own strength.
    const int32_t aboardNearB =
        IsLocationId(b) ? int32_t{SumTroopsAboardInHex(h, b)} + Row(b).garrisonValue / 2 : 0;
    // A forward base the fill did not reach is dropped, for this pass and the ones after it.
    if (a > 0 && PointsAt(a) <= 0) a = 0;
    // A committed piece keeps the orders it has; only the loop's closing test still looks at it.
    const bool settled = (HeadsFor(r, o) && PointsAt(r) >= 50) || IsGroundUnitCommitted(r);
    if (!settled) {
      // The target is recorded even when the next test refuses the attack, so the unit stays
      // assigned to the objective and can act once an enemy stands there.
      Row(r).target = static_cast<uint16_t>(o);
      if (!RefusesQuietObjective(r, o)) {
        if (MayMarch(r, o, rules)) {
          MarchOn(r, o, h);
          result = PRESS_MARCH;
        } else {
          const int16_t base = BaseAtLocationHex(r);
          const bool contact = IsEnemyInHex(r);
          const bool landable = target.type <= LOC_TYPE_BASE && !contact && RateBaseAsTarget(o) < LANDING_RATE_LIMIT;
          // Summed only where a rule weighs it: the sum also stores the carrying task
          // force's troop strength.
          const auto carried = [r] { return SumCarriedStrength(r); };
          // This comes before the lift rules since a piece with no port under it has nowhere to
          // embark. An enemy in the objective's hex is then enough for a landing; otherwise the
          // strength must exceed the air balance plus twice the garrison. With a balance of -10
          // and a garrison of 30 that means more than 50.
          if (rules.portRouting && (!IsLocationId(base) || Row(base).port <= 0)) {
            RouteToNearestFriendlyBase(r);
          } else if (rules.portRouting
                         ? landable && (IsEnemyInHex(o) ||
                                        (target.airBalance < 1 && carried() + aboardNearB >
                                                                      target.airBalance + int64_t{2} * target.garrisonValue))
                         : (IsEnemyInHex(o) && target.type <= LOC_TYPE_BASE && !contact) ||
                               target.garrisonValue < carried()) {
            OrderReinforcementPickup(h, r, o);
            result = PRESS_PICKUP_TO_OBJECTIVE;
          } else if (rules.portRouting ? MayPickUpToFallback(r, a)
                                       : a > 0 && FindTaskForceCarrying(r) == 0 && !contact) {
            OrderReinforcementPickup(h, r, a);
            result = PRESS_PICKUP_TO_FALLBACK;
          } else if (rules.portRouting && MayPickUpToFallback(r, b)) {
            OrderReinforcementPickup(h, r, b);
            result = PRESS_PICKUP_TO_FALLBACK;
          }
        }
      }
    }
    // Another pass only while the piece is bound to a task force: the next piece may
    // still be left for lift.
    if (!IsTaskForceId(Row(r).carrier) && TaskForceAboard(r) == 0) break;
  }
  return result;
}

// The guards of the pressing steps: a real objective, not a quiet friendly one under
// own air cover, and a unit of the headquarters.
bool MayPress(int16_t h, int16_t u, int16_t o) {
  if (!IsLocationId(o) || !IsLocationId(u) || IsTaskForceId(u)) return false;
  const Location& target = Row(o);
  if ((h < 1 || IsOfSide(o, h)) && target.airBalance >= 1 && !IsEnemyInHex(o)) return false;
  return h >= 1 && Row(u).hq == h;
}

// Runs before the pieces are pressed. A friendly objective comes under this headquarters, and a
// unit tied to a task force that is already unloading is cut loose, or it would still look bound
// to that force. The carrier field of a task force holds its load order, that of a unit holds a
// task force id.
void PrepareToPress(int16_t h, int16_t u, int16_t o) {
  if (IsSameSide(o, h) == SIDE_SAME) Row(o).hq = h;
  Location& unit = Row(u);
  if (IsTaskForceId(unit.carrier) && Row(unit.carrier).carrier == LOAD_ORDER_UNLOAD) unit.carrier = 0;
}

}  // namespace

// Visits the plan base and then the stage base. Supplies on hand and under way are measured
// against three times the requirement: with 1000 required, a total of 2999 orders a convoy and
// 3000 does not.
void SupplyHqBases(int16_t h) {
  if (!IsHeadquartersId(h)) return;
  const int16_t state = PlanStateOf(h);
  for (int16_t x : {Row(h).hqPlanBase, Row(h).hqBase}) {
    if (!IsBaseId(x)) continue;
    const Location& base = Row(x);
    ComputeBaseShippingCapacity(x);
    // Kept as a function and called before each decision, so that fuel put under way by one order
    // is counted before the next is considered.
    const auto fuelHeld = [&] { return int64_t{SumFuelEnRoute(x)} + base.fuel; };
    if (int64_t{SumSupplyEnRoute(x)} + base.supply < int64_t{3} * base.suppliesRequired ||
        fuelHeld() < base.fuelRequested) {
      OrderMajorSupplyConvoy(h, x);
    }
    if (fuelHeld() < base.fuelRequested && (base.carrierAircraft > 0 || state == PLAN_ALL_OUT)) {
      DivertReplenishmentToBase(h, x);
    }
    // The plan state scales the goal: at state 2 a base requesting 500 is filled up to 1000, and
    // at state 0 no fuel convoy is called for.
    if (fuelHeld() < int64_t{state} * base.fuelRequested) OrderMajorFuelConvoy(h, x);
  }
  DevelopBase(h, Row(h).hqPlanBase);
}

// Searches within 10, then 20, then 30 hexes and stops at the first radius that yields a base.
// Dice enter the choice, so two calls for the same origin may give different bases. Returns 0 when
// nothing qualifies.
int16_t ChooseTheatreAttackTarget(int16_t origin, int16_t theatre) {
  if (!IsLocationId(origin)) return 0;
  const int16_t aboard = TaskForceAboard(origin);
  // A unit at sea measures distance and side from its task force.
  const int16_t from = aboard > 0 ? aboard : origin;
  for (int32_t radius = 10; radius < 40; radius += 10) {
    int32_t reach = radius;
    int16_t best = 0;
    for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
      const Location& b = Row(base);
      if (!IsLocationValid(base) || !IsOtherSide(base, from) || b.airBalance >= -100) continue;
      if (b.type == LOC_TYPE_PRIMARY_AIRFIELD || IsEnemyConvoyBoundForBase(base)) continue;
      if (GetLocationTheatre(base) != theatre) continue;
      // The unsigned comparison also rules out a negative garrison, which becomes a huge number. A
      // weakly held base passes more often than a strong one, since a new number is rolled for
      // each.
      if (static_cast<uint32_t>(b.garrisonValue) >= static_cast<uint32_t>(RollRandomOneTo(30))) continue;
      int32_t d = LocationDistance(from, base);
      if (RollRandomOneTo(100) < std::abs(int32_t{b.airBalance})) {
        // A more valuable base counts as nearer: 14 hexes away with values adding up to 12, it
        // competes as if at 2. The result may fall below zero, and it is this adjusted distance
        // that is held against the radius.
        d -= int32_t{b.airfield} + b.port + b.capacity + b.airfieldTarget;
      }
      // Strictly less, so of two equal bases the one with the lower id is kept.
      if (d < reach) {
        reach = d;
        best = base;
      }
    }
    if (best > 0) return best;
  }
  return 0;
}

// Gives the unit a target of its own choosing, then does the same for the piece left over by
// CommitLandUnitsToObjective. The headquarters' plan number serves as the theatre number in both
// searches.
void AttackTheatreTargetWithUnit(int16_t h, int16_t u) {
  if (!IsHeadquartersId(h) || !IsLocationId(u) || IsTaskForceId(u)) return;
  if (!ApplyTheatreRule(u)) return;
  const int16_t t = ChooseTheatreAttackTarget(u, Row(h).hqPlan);
  // No target found: there is nothing to march on or lift to.
  if (t < 1) return;
  const Location& target = Row(t);
  const Location& unit = Row(u);
  if (unit.experience > 54 && PointsAt(u) > 89 && IsAshore(u) && !IsEnemyInHex(u)) {
    MarchOn(u, t, h);
  } else {
    // Ashore the unit's own assault counts, aboard ship the strength of the whole task force. It
    // must beat the garrison by 10 or more: against 20 defenders 29 is too little and 30 will do.
    // An ungarrisoned target needs only a carried strength of 4.
    const int32_t s = IsAshore(u) ? int32_t{unit.assault} : SumTaskForceTroopStrength(TaskForceAboard(u));
    if (target.type <= LOC_TYPE_BASE && !IsEnemyInHex(u) &&
        (s > int64_t{target.garrisonValue} + 9 || (target.garrisonValue == 0 && SumCarriedStrength(u) > 3) ||
         IsEnemyInHex(t))) {
      OrderReinforcementPickup(h, u, t);
    }
  }
  const int16_t r = CommitLandUnitsToObjective(u, t);
  if (!IsLocationId(r) || IsTaskForceId(r)) return;
  // Searched again from the piece's own position, so the piece may be sent somewhere other than
  // the unit.
  const int16_t next = ChooseTheatreAttackTarget(r, Row(h).hqPlan);
  if (next < 1) return;  // no second target either: nothing to lift to
  const Location& t2 = Row(next);
  if (t2.type <= LOC_TYPE_BASE && (IsEnemyInHex(next) || SumCarriedStrength(r) > int64_t{t2.garrisonValue} + 3)) {
    OrderReinforcementPickup(h, r, next);
  }
}

int16_t PressObjectiveWithUnit(int16_t h, int16_t u, int16_t o, int16_t a, int16_t b) {
  if (!MayPress(h, u, o)) return PRESS_NOTHING;
  PrepareToPress(h, u, o);
  // The threshold is read at the time of the call, so a changed gMarchThreshold takes effect at
  // once.
  return PressPieces(h, u, o, a, b, PressRules{true, true, gMarchThreshold, true});
}

// The simpler variant: a port objective needs 90 points with no exception for nearby pieces, a
// piece away from a port is not routed to one, and there is no second fallback base.
void PressObjectiveWithUnitDirect(int16_t h, int16_t u, int16_t o, int16_t a) {
  if (!MayPress(h, u, o)) return;
  PrepareToPress(h, u, o);
  PressPieces(h, u, o, a, 0, PressRules{false, false, 90, false});
}

// Has no march of its own beyond what CommitLandUnitsToObjective orders; what it adds is lift, by
// barge, to the objective, or to the fallback b.
void CommitUnitToEnemyObjective(int16_t h, int16_t u, int16_t o, int16_t b) {
  if (!IsLocationId(o) || !IsLocationId(u) || h < 1 || Row(u).hq != h) return;
  const int16_t r = CommitLandUnitsToObjective(u, o);
  if (!IsLocationId(r) || IsTaskForceId(r)) return;
  Location& target = Row(o);
  const int16_t from = BaseAtLocationHex(r);
  // Barges serve an undefended enemy place with next to no facilities, at most six hexes from the
  // piece's base. The garrison figure used here is the stored one; it is recomputed further down
  // for the pickup test.
  if (IsOtherSide(o, h) && target.garrisonValue < 1 && target.airfield + target.port < 2 && IsLocationId(from) &&
      LocationDistance(from, o) <= 6) {
    OrderBargeMove(h, from, o, r);
  }
  if (!ApplyTheatreRule(r)) return;
  target.garrisonValue = EnemyDefenceStrengthInHex(o, h);
  if (HeadsFor(r, o) || IsGroundUnitCommitted(r)) return;
  RetargetResettingReadiness(r, o);
  if (RefusesQuietObjective(r, o)) return;
  const bool contact = IsEnemyInHex(r);
  if (target.type <= LOC_TYPE_BASE && !contact &&
      (IsEnemyInHex(o) || target.garrisonValue < SumCarriedStrength(r))) {
    OrderReinforcementPickup(h, r, o);
  } else if (b > 0 && FindTaskForceCarrying(r) == 0 && !contact) {
    OrderReinforcementPickup(h, r, b);
  }
}

// Prefers a march, then a lift to the forward base a, and only then a lift to the objective
// itself.
void CommitUnitToObjectiveOrPickup(int16_t h, int16_t u, int16_t o, int16_t a) {
  if (!IsHeadquartersId(h) || !IsLocationId(u) || IsTaskForceId(u) || !IsLocationId(o) || Row(u).hq != h) return;
  // Stored for later steps: AirliftForHqOperation flies units to this base when the target is too
  // strong for a direct drop.
  Row(h).forwardAirBase = a;
  const int16_t piece = CommitLandUnitsToObjective(u, o);
  // The returned piece replaces the unit only if its assault value is higher; with no piece
  // returned, the unit itself is ordered.
  const int16_t r = IsLocationId(piece) && !IsTaskForceId(piece) && Row(piece).assault > Row(u).assault ? piece : u;
  if (!ApplyTheatreRule(r)) return;
  if ((HeadsFor(r, o) && PointsAt(r) > 49) || IsGroundUnitCommitted(r)) return;
  RetargetResettingReadiness(r, o);
  if (RefusesQuietObjective(r, o)) return;
  const Location& unit = Row(r);
  const Location& target = Row(o);
  const bool contact = IsEnemyInHex(r);
  // Supplies must exceed half the requirement: of 100 required, 51 lets the unit march and 50 does
  // not.
  if (unit.experience > LEAST_MARCH_EXPERIENCE && PointsAt(r) > 0 && int64_t{unit.supply} * 2 > unit.suppliesRequired &&
      unit.fatigue < MOST_MARCH_FATIGUE && IsAshore(r) && !contact) {
    MarchOn(r, o, h);
    return;
  }
  if (a > 0 && IsLocationId(a) && !IsGroundUnitCommitted(r) && !InHex(r, a) && !contact) {
    OrderReinforcementPickup(h, r, a);
    return;
  }
  // Having no port, or being in contact, makes both flags true and so forbids the lift. Otherwise
  // either an enemy in the objective's hex or a garrison below the carried strength is enough to
  // order it.
  const bool noPort = target.port <= 0;
  const bool holdsOff = !IsEnemyInHex(o) || noPort || contact;
  const bool tooStrong = target.garrisonValue >= SumCarriedStrength(r) || noPort || contact;
  if (!(holdsOff && tooStrong)) OrderReinforcementPickup(h, r, o);
}

// Unlike the pressing steps, this one makes its own flood fill, so it does not depend on what the
// grid held before; afterwards the grid describes the way to this goal.
void SendUnitToObjective(int16_t u, int16_t o, int16_t h) {
  if (!IsLocationId(u) || IsTaskForceId(u) || !IsLocationId(o)) return;
  Location& unit = Row(u);
  if ((unit.hq != h && unit.airfield > 0) || InHex(u, o)) return;
  unit.target = static_cast<uint16_t>(o);
  const int16_t r = CommitLandUnitsToObjective(u, o);
  if (!IsLocationId(r) || IsTaskForceId(r)) return;
  Row(r).target = static_cast<uint16_t>(o);
  if (!ApplyTheatreRule(r)) return;
  int16_t goal = o;
  // The objective stays the goal only while it is hostile and an enemy stands in it. Otherwise the
  // piece goes to the headquarters' stage base, or nowhere if the headquarters id is invalid.
  if (IsOfSide(o, r) || !IsEnemyInHex(o)) goal = IsHeadquartersId(h) ? Row(h).hqBase : 0;
  if (!IsLocationId(goal)) return;
  if (InHex(r, goal) || (IsAshore(r) && !IsLocationValid(r))) return;
  const int16_t side = IsLocationId(h) ? Row(h).side : Row(r).side;
  // The fill starts at the goal, so one point or more at the piece's hex means the two are joined
  // by land.
  FloodFillMoveCosts(Row(goal).x, Row(goal).y, 200, 0, side);
  const bool contact = IsEnemyInHex(r);
  if (PointsAt(r) >= 1 && IsAshore(r) && !contact) {
    MarchOn(r, goal, h);
    return;
  }
  const int16_t base = BaseAtLocationHex(r);
  if (IsAshore(r) && (!IsLocationId(base) || Row(base).port <= 0)) {
    // A piece ashore without a port goes to one first; the lift can be ordered on a later call,
    // once it is there.
    RouteToNearestFriendlyBase(r);
  } else if (Row(goal).port > 0 && !contact && IsHeadquartersId(h)) {
    OrderReinforcementPickup(h, r, goal);
  }
}

// Moves units that still have an enemy target nearer to it, to the target's forward base if the
// air situation allows and otherwise to a stage base. Units in contact, aboard ship or already
// heading for the target are left alone.
void RelayHqUnitsToStageBases(int16_t h) {
  if (!IsHeadquartersId(h)) return;
  DivertAmphibiousTaskForce(h, Row(h).hqBase, 10000);
  const int16_t side = Row(h).side;
  for (int16_t i = FIRST_HQ_ID; i < FIRST_TF_ID; ++i) {
    // Headquarters ids come first, then bases, then units: the jump leaves out the bases, while
    // subordinate headquarters are relayed like units.
    if (i == FIRST_BASE_ID) i = FIRST_UNIT_ID;
    const Location& unit = Row(i);
    if (i == h || unit.hq != h || unit.fragmentOf == h) continue;
    const int16_t t = static_cast<int16_t>(unit.target);
    if (!IsLocationId(t) || HeadsFor(i, t)) continue;
    if (!IsLocationValid(i) || !IsAshore(i) || IsEnemyInHex(i) || !IsOtherSide(t, i)) continue;
    Location& target = Row(t);
    int16_t j = target.forwardAirBase;
    // A forward base lost to the enemy or no longer valid is cleared on the target itself, so that
    // later readers do not use it either.
    if (j != 0 && !(IsBaseId(j) && IsLocationValid(j) && IsSameSide(j, h) == SIDE_SAME)) {
      target.forwardAirBase = 0;
      j = 0;
    }
    const int16_t st =
        target.hqBase > 0 && IsSameSide(target.hqBase, h) == SIDE_SAME ? target.hqBase : ChooseStageBase(h, t);
    const int32_t cell = j > 0 ? HexGridIndex(Row(j).x, Row(j).y) : -1;
    // The map holds two values for each cell, one per side: for cell 100, side 1 is at 201 and its
    // opponent at 200. The cell test comes first, as a negative index would read outside the map.
    if (j > 0 && !InHex(i, j) && !InHex(i, t) && Row(j).airBalance > 50 && IsOtherSide(t, h) && cell >= 0 &&
        gAirPowerMap[cell * 2 + side] > gAirPowerMap[cell * 2 + (1 - side)]) {
      OrderReinforcementPickup(h, i, j);
    } else if (IsLocationId(st) && !InHex(i, st) && !InHex(i, t) && !(j > 0 && InHex(i, j))) {
      // The staging base takes the unit even while it is busy, and so does the unit choice.
      uint8_t& busy = Row(st).hasOrderedDestination;
      // Both values are saved and put back around this single order; left changed, they would
      // affect every later pickup.
      const uint8_t wasBusy = busy;
      const uint8_t wasMode = gObjectivePickupMode;
      busy = 0;
      gObjectivePickupMode = 1;
      OrderReinforcementPickup(h, i, st);
      gObjectivePickupMode = wasMode;
      Row(st).hasOrderedDestination = wasBusy;
    }
  }
}

// Works through the unit and then its two sub-units. A piece is added to the attack only while the
// tallies on the objective still have room for its kind, and a piece that has the objective as its
// target is then pressed towards it.
void AssignUnitToDriveObjective(int16_t h, int16_t u, int16_t o, int16_t b) {
  if (!IsHeadquartersId(h) || !IsLocationId(u) || IsTaskForceId(u) || !IsLocationId(o)) return;
  if (u == h || Row(u).fragmentOf == h) return;
  Location& target = Row(o);
  Location& command = Row(h);
  for (int k = -1; k < 2; ++k) {
    int16_t c = u;
    if (k >= 0) {
      int16_t& entry = Row(u).subUnits[k];
      // An empty slot ends the walk. An entry whose sub-unit has since gone to another parent is
      // erased and ends it too, so that a unit under someone else is not ordered from here.
      if (entry < FIRST_SUBUNIT_ID || entry >= FIRST_TF_ID) break;
      if (Row(entry).parentUnit != u) {
        entry = 0;
        break;
      }
      c = entry;
    }
    Location& piece = Row(c);
    if (piece.arrivalTurn >= 1) continue;
    const int16_t was = static_cast<int16_t>(piece.target);
    // Left on the objective for RelayHqUnitsToStageBases, which reads it as the jump-off base.
    target.forwardAirBase = b;
    const int16_t stage = target.hqBase;
    const int16_t w = IsBaseId(stage) && IsOfSide(stage, c) && Row(stage).hq == h ? stage : ChooseStageBase(h, o);
    const bool wasFriendly = was < 1 || IsOfSide(was, h);
    // The defensive case: a friendly objective whose garrison is below its threat. It ends with
    // continue, so defenders never enter the attack tallies.
    if (piece.assault > 0 && was != o && wasFriendly && target.garrisonValue < target.threat && IsOfSide(c, o)) {
      if (IsBaseShortOfSupply(c) && (IsLocationValid(c) || piece.carryingShip > 0)) piece.target = static_cast<uint16_t>(o);
      RepointStarvedUnits(c);
      continue;
    }
    if (IsOtherSide(c, o)) {
      // With a garrison of 60 the attack is overwhelming above 5 x 160 = 800. A unit already aimed
      // at another enemy base then keeps that target, provided headquarters and artillery suffice
      // too: 12 attackers need at least 4 headquarters.
      const int64_t overwhelming = int64_t{5} * (int64_t{target.garrisonValue} + 100);
      if (IsBaseId(was) && IsOtherSide(was, h) && (target.attackStrength > overwhelming || target.attackStrength > 2000) &&
          target.attackerCount / 4 < target.attackHqCount && target.attackArtillery >= 50) {
        return;
      }
      const bool inStage = InHex(c, w);
      bool joined = false;
      // Pieces with no enemy target join freely. One taken from another enemy target must be near
      // the stage base or the attack still below 500, and it may not add to an overwhelming attack
      // unless it is at the stage base and this is the headquarters' own target. Testing was != o
      // keeps an attacker from being counted again.
      if (piece.assault > 0 && was != o &&
          (wasFriendly || inStage || target.attackStrength < 500 || LocationDistance(c, w) <= 2) &&
          (wasFriendly || target.attackStrength <= overwhelming || (inStage && o == command.target))) {
        target.attackerCount = ClampToInt16(int64_t{target.attackerCount} + 1);
        AddTo(target.attackStrength, piece.assault);
        AddTo(target.attackArtillery, piece.guns);
        AddTo(target.attackEngineering, piece.engineers);
        piece.target = static_cast<uint16_t>(o);
        RepointStarvedUnits(c);
        joined = true;
      }
      if (!joined) {
        // Guns and engineers are wanted at 40 per attacker, so 5 attackers make room until 200 is
        // reached. The limit is checked before adding, and the last piece may overshoot it.
        const int64_t share = int64_t{40} * target.attackerCount;
        if (c < FIRST_BASE_ID) {
          // One headquarters for two attackers: with 6 attackers a fourth is still accepted, a
          // fifth is not.
          if (target.attackerCount / 2 >= target.attackHqCount) {
            AddTo(target.attackHqCount, 1);
            piece.target = static_cast<uint16_t>(o);
          }
        } else if (piece.type == LOC_TYPE_ARTILLERY && target.attackArtillery < share) {
          AddTo(target.attackArtillery, piece.guns);
          piece.target = static_cast<uint16_t>(o);
        } else if (piece.aviationSupport > 0 && target.attackSupport < 100) {
          AddTo(target.attackSupport, piece.aviationSupport);
          piece.target = static_cast<uint16_t>(o);
        } else if (piece.type == LOC_TYPE_ENGINEER && piece.engineers > 0 && target.attackEngineering < share) {
          AddTo(target.attackEngineering, piece.engineers);
          piece.target = static_cast<uint16_t>(o);
        }
      }
    }
    if (piece.target == static_cast<uint16_t>(o)) {
      RepointStarvedUnits(c);
      // The forward base goes in as first fallback and the stage base as second, the order in
      // which PressPieces tries them.
      if (HasSideGroundUnitAtLocation(h, o)) PressObjectiveWithUnit(h, c, o, b, w);
    }
  }
}

// Sets the shipping needs for the objective on its stage base, gathers what is lacking, and
// returns 1 only when every kind of ship is present in full. Ships under way do not count as
// present, so 0 can simply mean that they have not arrived yet.
int16_t PrepareObjectiveLandForces(int16_t h, int16_t o) {
  if (!IsHeadquartersId(h) || !IsLocationId(o)) return 0;
  Location& command = Row(h);
  int16_t s = Row(o).hqBase;
  if (!IsBaseId(s) || IsSameSide(s, h) != SIDE_SAME) {
    s = ChooseStageBase(h, o);
    command.hqBase = s;
  }
  if (!IsBaseId(s)) return 0;
  Location& stage = Row(s);
  // The needs. The staged troop figure is the headquarters' own tally of it, so that a
  // need stored on the base is not counted again the next day.
  const int64_t defence = std::max<int32_t>(Row(o).garrisonValue, 0);
  // With a defence of 200 and a supply capacity of 3000 the lift is 8000. The second term holds
  // back a large headquarters facing little: no defence and a capacity of 12000 give 5000, not
  // 12000.
  const int64_t lift = std::min(25 * defence + std::max<int32_t>(command.supplyCapacity, 0), 1000 * (defence + 5));
  int64_t cargo = lift / 2;
  if (command.side == SIDE_JAPANESE) cargo /= 4;
  // A defence of 200 calls for 6 warships, and from 600 on the limit of 10 applies. A weak defence
  // may lose them altogether on the roll below.
  int64_t combat = std::min<int64_t>(defence / 100 + 4, MOST_COMBAT_SHIPS);
  if (defence < RollRandomOneTo(90)) combat = 0;
  const int64_t escorts = AmphibiousShipsForLift(static_cast<int32_t>(lift)) / 4 + 2;
  // Written before the disbanding and fleet planning calls, which receive ids alone, and read
  // again by the comparisons further down.
  stage.sealiftQuota = static_cast<int32_t>(lift);
  stage.cargoQuota = static_cast<int32_t>(cargo);
  stage.destroyerQuota = ClampToInt16(combat);
  stage.escortQuota = ClampToInt16(escorts);

  DisbandTaskForcesForOperation(h, s);
  DisbandTaskForcesAtBase(s, o);
  PlanInvasionFleetComposition(s);

  const int16_t year = gCampaignState.year;
  const bool routeHq = (h == ROUTE_HQ_LATE && year >= ROUTE_SWITCH_YEAR) || (h == ROUTE_HQ_EARLY && year < ROUTE_SWITCH_YEAR);
  // The carriers and ships move in two legs, main base to forward base and forward base to stage
  // base. A stage base that is itself the forward base is excluded, since the second leg would
  // lead nowhere.
  if (routeHq && s != ALLIED_FORWARD_BASE && IsSameSide(ALLIED_FORWARD_BASE, h) == SIDE_SAME &&
      Row(ALLIED_FORWARD_BASE).airBalance > 0) {
    RelocateCarriers(h, ALLIED_MAIN_BASE, ALLIED_FORWARD_BASE);
    MoveShipsBetweenBases(h, ALLIED_MAIN_BASE, ALLIED_FORWARD_BASE);
    RelocateCarriers(h, ALLIED_FORWARD_BASE, s);
    MoveShipsBetweenBases(h, ALLIED_FORWARD_BASE, s);
  }

  // Ships present at the base against the need: short with enough under way only asks
  // for diversions; short otherwise stages more as well.
  int16_t ready = 1;
  // Take a need of 8000. A total of 9000 with 4000 away leaves 5000 here, so only 3000 is
  // diverted. A total of 6000 with 1000 away also has 5000 here, but stages the missing 2000 as
  // well. Either way the result is not ready.
  const auto compare = [&](int64_t total, int64_t away, int64_t need, auto stageMore, auto divert) {
    const int64_t here = total - away;
    if (here >= need) return;
    ready = 0;
    if (total < need) stageMore(need - total);
    divert(need - here);
  };
  const auto none = [](int64_t) {};
  compare(stage.portTroopLift, stage.transportAway, stage.sealiftQuota,
          [&](int64_t shortfall) { StageAmphibiousShips(h, s, static_cast<int32_t>(shortfall + STAGING_MARGIN)); },
          [&](int64_t shortfall) { DivertAmphibiousTaskForce(h, s, static_cast<int32_t>(shortfall)); });
  compare(stage.destroyers, stage.destroyersAway, stage.destroyerQuota,
          [&](int64_t) {
            StageCombatShips(h, s);
            DetachCombatShipsFor(h, s);
          },
          [&](int64_t) { DivertSurfaceCombatTaskForce(h, s); });
  compare(stage.escortShips, stage.escortsAway, stage.escortQuota,
          [&](int64_t) {
            StageEscortShips(h, s);
            DetachCombatShipsFor(h, s);
            DetachEscortShipsFor(h, s);
          },
          none);
  // Staging heavy ships and diverting surface forces fall on different turns of a cycle of three:
  // turn 7 may divert, turn 8 may stage. Detaching is tried on every turn the total is short.
  const int32_t turnOfThree = gCampaignState.turn % 3;
  compare(stage.heavyShips, stage.heavyShipsAway, stage.heavyShipQuota,
          [&](int64_t) {
            if (turnOfThree == 2) StageHeavyCombatShips(h, s);
            DetachHeavyShipsFor(h, s);
          },
          [&](int64_t) {
            if (turnOfThree == 1) DivertSurfaceCombatTaskForce(h, s);
          });
  compare(stage.portTankers, stage.tankersAway, stage.tankerQuota, [&](int64_t) { StageReplenishmentShips(h, s); },
          [&](int64_t) { DivertReplenishmentTF(h, s); });
  compare(stage.portCargoCapacity, stage.cargoAway, stage.cargoQuota,
          [&](int64_t shortfall) { StageCargoShips(h, s, static_cast<int32_t>(shortfall + STAGING_MARGIN)); }, none);

  // Cargo ships pile up at the stage base; once more than four times the quota is present, one
  // cargo force is sent home. The new force is found through gSelectedTaskForce, so the id check
  // must follow the forming.
  if (int64_t{stage.portCargoCapacity} - stage.cargoAway > int64_t{4} * stage.cargoQuota &&
      FormTaskForceForMission(TF_KIND_CARGO, s) && IsTaskForceId(gSelectedTaskForce)) {
    const int16_t home = GetHomeBase(h);
    if (IsLocationId(home)) {
      Location& force = Row(gSelectedTaskForce);
      force.destination = home;
      force.orderedDestination = home;
      SetLocationDestination(gSelectedTaskForce, home);
    }
  }
  // Task forces of this side already bound for the objective are told to disband at the stage
  // base.
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    Location& force = Row(tf);
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != command.side) continue;
    if (force.destination == o || force.orderedDestination == o) force.disbandBase = s;
  }
  return ready;
}

// Flies one unit per call out of the stage base. An airborne unit is preferred; any other is
// considered only when the target is not an enemy base, since otherwise the step ends after
// ordering reinforcements.
void AirliftForHqOperation(int16_t h) {
  if (!IsHeadquartersId(h)) return;
  const Location& command = Row(h);
  const int16_t t = static_cast<int16_t>(command.target);
  const int16_t st = command.hqBase;
  const int16_t j = command.forwardAirBase;
  if (!IsBaseId(st)) return;
  const bool enemyTarget = IsBaseId(t) && IsOtherSide(t, h);
  int16_t e = ChooseAirborneUnit(st, h);
  if (e < 1) {
    OrderReinforcementFromBases(h, st);
    if (enemyTarget) return;
    e = ChooseUnitForAirlift(st, h);
    if (e < 1) return;
  }
  for (int i = 0; i < 5; ++i) MoveTransportGroupToBase(st, h);
  if (enemyTarget) {
    const Location& unit = Row(e);
    // A direct drop needs more than twice the garrison: against 30 defenders 61 is enough and 60
    // is not. Short of that the unit goes to the forward base, if that is still the side's own,
    // and air support is planned for wherever it is sent.
    if (unit.iconKind == UNIT_KIND_AIRBORNE && unit.assault > int64_t{2} * Row(t).garrisonValue) {
      AssignAirTransport(h, e, t);
      PlanAirSupportForOperation(t, h);
    } else if (IsBaseId(j) && IsSameSide(j, h) == SIDE_SAME) {
      AssignAirTransport(h, e, j);
      PlanAirSupportForOperation(j, h);
    }
  } else if (IsLocationId(t)) {
    AssignAirTransport(h, e, t);
  }
}
