#include "ai/operations/idle_task_forces.h"

#include <cstdlib>
#include <initializer_list>

#include "ai/operations/carrier_cover.h"
#include "ai/operations/transport_diversions.h"
#include "ai/planning/planning_services.h"
#include "turn/location_totals.h"
#include "world/fixed_bases.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/ship_rearming.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t HEADING_MESSAGE = 9;
constexpr int32_t TRACE_IDLE_RELOCATION = 6001;
constexpr int16_t LAST_TF_ID = MAX_LOCATIONS - 1;
constexpr int16_t LAST_JAPANESE_TF_ID = FIRST_ALLIED_TF_ID - 1;
// A force this engaged (Location.replenishTarget) is left to its operation.
constexpr int16_t HEAVILY_ENGAGED = 900;
// The nationality whose ports no other nation uses.
constexpr uint8_t SOVIET_NATIONALITY = 13;
// Map terrain classes above this are land.
constexpr int32_t LAST_SEA_CLASS = 1;
// A unit of this type is never picked up from aboard another force.
constexpr uint16_t UNPICKABLE_UNIT_TYPE = 114;

// The fixed home ports of each theatre.
constexpr int16_t JAPANESE_HOME = JAPANESE_HOME_BASE;
constexpr int16_t JAPANESE_OIL_PORT = JAPANESE_FLEET_BASE;
constexpr int16_t JAPANESE_CARGO_PORTS[] = {384, 421};
constexpr int16_t ALLIED_WESTERN_HOME = ALLIED_WESTERN_HOME_BASE;
constexpr int16_t ALLIED_EASTERN_HOME = ALLIED_EASTERN_HOME_BASE;
constexpr int16_t ALLIED_CENTRAL_HOME = 767;
constexpr int16_t ALLIED_CENTRAL_RECALL_HOME = 766;
constexpr int16_t ALLIED_WESTERN_HQ = 105;
constexpr int16_t ALLIED_EASTERN_HQ = 102;
constexpr int16_t ALLIED_CENTRAL_HQ = 103;

// A route longer than this between theatres is turned back.
constexpr int32_t CROSS_THEATRE_LENGTH = 60;

// Fuel a port needs to be a refuel stop at any reach, and at a short one.
constexpr int32_t REFUEL_PORT_FUEL = 9999;
constexpr int32_t SMALL_PORT_FUEL = 999;
constexpr int32_t LOW_PORT_FUEL = 5000;
constexpr int32_t SHORT_REACH = 6;
// Ports this far west are a long haul to reach when low on fuel.
constexpr int16_t FAR_WEST_X = 16;
// Routes at least this long are worth a refuel stop.
constexpr int16_t LONG_ROUTE = 15;
constexpr int32_t LOW_REACH = 7;
// Barges and PT boats only detour this far for fuel.
constexpr int16_t SMALL_CRAFT_DETOUR = 6;

bool IsComputerSide(int16_t side) { return gComputerSide == side || gComputerSide == AI_PLAYS_BOTH; }

bool IsFriendly(int16_t a, int16_t b) { return IsSameSide(a, b) != SIDE_DIFFERENT; }

bool HasNothingAboard(const Location& r) {
  return r.troopsAboard == 0 && r.aircraftAboard == 0 && r.suppliesAboard == 0 && r.fuelAboard == 0 &&
         r.oilAboard == 0 && r.resourcesAboard == 0;
}

bool HasLoadOrders(const Location& r) {
  return r.tankerRun != 0 || r.cargoRun != 0 || r.resourceRun != 0 || r.oilRun != 0;
}

void ClearLoadOrders(Location& r) {
  r.tankerRun = 0;
  r.cargoRun = 0;
  r.resourceRun = 0;
  r.oilRun = 0;
}

bool HasTroopsOrUnits(const Location& r) { return r.troopsAboard != 0 || r.aircraftAboard != 0; }

bool IsSmallCraftForce(const Location& r) {
  return r.missionKind == TF_KIND_BARGE || r.missionKind == TF_KIND_PT_BOAT;
}

// Terrain class of a hex; 0 (sea) off the map.
int32_t TerrainClassAt(int32_t x, int32_t y) {
  const int32_t cell = HexGridIndex(x, y);
  return cell >= 0 ? gHexMap[cell].sideSummary : 0;
}

bool RouteEndsAtHexOf(const Location& r, int16_t place) {
  return IsLocationId(place) && r.startX == gLocations[place].x && r.startY == gLocations[place].y;
}

// Where a task force with no usable home of its own goes: the side's first home base,
// else the fixed home port of the theatre it lies in.
int16_t DefaultHome(const Location& r) {
  if (r.side == SIDE_JAPANESE || r.side == SIDE_ALLIED) {
    const int16_t home = gCampaignState.homeBase[0][r.side];
    if (home >= 1) return home;
  }
  if (r.side != SIDE_ALLIED) return JAPANESE_HOME;
  if (r.x < 31 && r.y < 51) return ALLIED_WESTERN_HOME;
  if (r.x > 100) return ALLIED_EASTERN_HOME;
  return ALLIED_CENTRAL_HOME;
}

void Route(int16_t tf, int16_t place) { SetLocationDestination(tf, place); }

// Makes the task force's ids usable: a home, a destination and a final destination.
void TidyOrders(int16_t tf, int16_t u) {
  Location& r = gLocations[tf];
  if (r.landingOrdered >= 1) r.moveGroup = 0;
  if (!IsLocationValid(r.homeBase)) r.homeBase = u;
  const bool destinationValid = IsLocationValid(r.destination);
  const bool finalValid = IsLocationValid(r.orderedDestination);
  if (destinationValid && !finalValid) {
    r.orderedDestination = r.destination;
  } else if (!destinationValid && finalValid) {
    r.destination = r.orderedDestination;
  } else if (!destinationValid && !finalValid) {
    r.destination = u;
    r.orderedDestination = u;
  }
  if (r.destination == r.orderedDestination) ClearLoadOrders(r);
}

bool IsAnyOf(int16_t id, std::initializer_list<int16_t> ids) {
  for (int16_t other : ids) {
    if (id == other) return true;
  }
  return false;
}

// The pick-up rule: the unit is dropped when it cannot be fetched where it lies, else
// the force sails for the base where the unit waits.
void FollowPickup(int16_t tf, int16_t pickup) {
  Location& r = gLocations[tf];
  const Location& p = gLocations[pickup];
  const bool aboardOther = IsTaskForceId(p.carrier) && (p.carrier != tf || !IsSameHex(p.carrier, tf));
  if (p.carryingShip >= 1 || p.unitType == UNPICKABLE_UNIT_TYPE || aboardOther) {
    r.orderedDestination = 0;
    r.refuelAt = 0;
    r.landingOrdered = 0;
    r.destination = r.homeBase;
    Route(tf, r.homeBase);
    r.hasOrderedDestination = 0;
  } else if (IsFriendly(pickup, tf) && IsLocationValid(pickup)) {
    // With the unit away from any base the force is left without a destination, and the
    // next review gives it its final destination or its home.
    const int16_t base = BaseAtLocationHex(pickup);
    r.hasOrderedDestination = 1;
    r.destination = base;
    if (base >= 1) Route(tf, base);
  }
}

// The orders of one task force of the reviewing side: the first rule that applies
// decides. Returns false when the task force was disbanded.
bool ReviewTaskForce(int16_t tf, int16_t hq, int16_t u) {
  Location& r = gLocations[tf];
  const int16_t hqSide = gLocations[hq].side;
  const int16_t D = r.destination;
  const int16_t F = r.orderedDestination;
  const int16_t H = r.homeBase;
  const int16_t R = r.refuelAt;
  // An air group's pick-up (9000 + its id) names no location: the unit rules below pass it
  // by, and the transport step loads the group where it stands.
  const int16_t P = IsLocationId(r.landingOrdered) ? r.landingOrdered : 0;
  const bool hasPickup = r.landingOrdered >= 1;

  if (D < 1 || !IsLocationValid(D)) {
    const int16_t home = IsBaseId(H) && IsFriendly(H, tf) ? H : u;
    r.homeBase = home;
    r.orderedDestination = home;
    r.destination = home;
    Route(tf, home);
    TickUserInterface();
    ClearTaskForceOrders(tf);
    return true;
  }
  const bool oilOrResources = r.oilAboard != 0 || r.resourcesAboard != 0;
  if (r.side == SIDE_JAPANESE && !IsAnyOf(F, {JAPANESE_OIL_PORT, JAPANESE_CARGO_PORTS[0], JAPANESE_CARGO_PORTS[1]}) &&
      IsLocationValid(JAPANESE_OIL_PORT) && oilOrResources) {
    r.orderedDestination = JAPANESE_OIL_PORT;
    if (r.carrier < 1) Route(tf, JAPANESE_OIL_PORT);
    return true;
  }
  if (r.side == SIDE_JAPANESE && (r.oilRun != 0 || r.resourceRun != 0) && D != u && IsFriendly(D, tf) &&
      HasNothingAboard(r)) {
    return true;  // waits in port for its cargo
  }
  const bool routeOnLand = r.startX >= 1 && TerrainClassAt(r.startX, r.startY) > LAST_SEA_CLASS;
  const bool finalOnLand = IsLocationId(F) && TerrainClassAt(gLocations[F].startX, gLocations[F].startY) > LAST_SEA_CLASS;
  if (routeOnLand || finalOnLand || (F >= 1 && !IsLocationValid(F))) {
    r.orderedDestination = H;
    r.destination = H;
    Route(tf, H);
    TickUserInterface();
    ClearTaskForceOrders(tf);
    return true;
  }
  if (F >= 1 && F != D && D != R && !hasPickup && r.mission >= TF_MISSION_SURFACE_COMBAT &&
      r.mission <= TF_MISSION_MINE_WARFARE && r.replenishTarget < HEAVILY_ENGAGED && !HasLoadOrders(r)) {
    if (r.needsFuel != 0) {
      int16_t stop = ChooseReplenishBase(tf);
      if (stop == 0) stop = H;
      r.refuelAt = stop;
      r.destination = stop;
      Route(tf, stop);
    } else {
      r.destination = F;
      Route(tf, F);
    }
    return true;
  }
  if (r.troopsAboard != 0 && !IsFriendly(F, tf) && IsEnemyInHex(F)) {
    r.destination = F;
    Route(tf, F);
    TickUserInterface();
    r.retirement = 1;
    return true;
  }
  if (!IsFriendly(H, tf)) {
    r.homeBase = u;
    if (IsSameHex(tf, H) && H == D) {
      r.orderedDestination = u;
      r.destination = u;
    }
    Route(tf, u);
    ClearTaskForceOrders(tf);
    return true;
  }
  if (r.troopsAboard != 0 && (hasPickup || HasLoadOrders(r))) {
    r.destination = F;
    Route(tf, F);
    TickUserInterface();
    ClearTaskForceOrders(tf);
    return true;
  }
  if (oilOrResources && !IsAnyOf(F, {u, JAPANESE_CARGO_PORTS[0], JAPANESE_CARGO_PORTS[1]})) {
    r.orderedDestination = u;
    r.homeBase = u;
    r.destination = u;
    TickUserInterface();
    if (r.carrier != LOAD_ORDER_OIL && r.carrier != LOAD_ORDER_RESOURCES) Route(tf, u);
    return true;
  }
  if (r.type == LOC_TYPE_TASK_FORCE && r.side == hqSide && r.convoyStation > 0 &&
      IsAnyOf(r.mission, {TF_MISSION_FAST_TRANSPORT, TF_MISSION_TRANSPORT, TF_MISSION_SUB_TRANSPORT}) &&
      D != r.convoyStation && D != H) {
    r.destination = H;
    Route(tf, H);
    TickUserInterface();
    return true;
  }
  if (r.replenishTarget > HEAVILY_ENGAGED && D != H) {
    // Without a staging base the force falls back on the default home: left with no home
    // and no destination, each review would clear them again and it would never be routed
    // back from the fight.
    const int16_t staging = IsLocationId(r.hq) ? gLocations[r.hq].hqBase : 0;
    const int16_t stage = staging >= 1 ? staging : u;
    r.hasOrderedDestination = 0;
    r.homeBase = stage;
    r.disbandBase = stage;
    r.destination = stage;
    Route(tf, stage);
    TickUserInterface();
    return true;
  }
  if (r.mission == TF_MISSION_TRANSPORT && !HasTroopsOrUnits(r) && r.carrier < 1 && !IsEnemyInHex(D) &&
      (!IsFriendly(D, tf) || (!IsFriendly(F, tf) && !hasPickup))) {
    r.orderedDestination = H;
    r.destination = H;
    r.refuelAt = 0;
    r.landingOrdered = 0;
    Route(tf, H);
    TickUserInterface();
    r.hasOrderedDestination = 0;
    return true;
  }
  const bool finalCloserThanStop =
      IsFriendly(F, tf) && r.tankerRun == 0 && LocationDistance(tf, F) < LocationDistance(tf, R);
  if ((R >= 1 && !IsFriendly(R, tf)) ||
      (F >= 1 && R >= 1 && !hasPickup && F != D && (R != D || finalCloserThanStop))) {
    r.destination = F;
    r.refuelAt = 0;
    Route(tf, F);
    r.hasOrderedDestination = 0;
    TickUserInterface();
    return true;
  }
  if (F >= FIRST_BASE_ID && F != D && !HasLoadOrders(r) && D != R && !hasPickup &&
      r.mission == TF_MISSION_TRANSPORT) {
    r.destination = F;
    Route(tf, F);
    TickUserInterface();
    return true;
  }
  if (IsSameHex(tf, D) && IsSameHex(tf, H) && IsFriendly(H, tf) && !HasTroopsOrUnits(r) && !IsEnemyInHex(D) &&
      (F < 1 || IsSameHex(tf, F) || (r.suppliesAboard == 0 && r.fuelAboard == 0))) {
    DisbandTaskForce(tf);
    TickUserInterface();
    return false;
  }
  if (r.cargoLoad > 0 && r.carrier < 1 && !hasPickup && IsBaseId(D) && !IsSameHex(tf, D) &&
      !RouteEndsAtHexOf(r, D)) {
    Route(tf, D);
    TickUserInterface();
    return true;
  }
  if (IsLocationId(R) && r.startX >= 1 && LocationDistance(tf, R) < 50 && !RouteEndsAtHexOf(r, R)) {
    const int16_t toHome = LocationDistance(tf, H);
    if (gLocations[R].fuel > REFUEL_PORT_FUEL && LocationDistance(tf, R) < toHome &&
        LocationDistance(R, H) < toHome) {
      r.destination = R;
      Route(tf, R);
      TickUserInterface();
    }
    // A stop off the way home, or one short of fuel, is left as it is.
    return true;
  }
  if (P >= 1 && !KeepPickupLink(tf)) {
    r.orderedDestination = H;
    Route(tf, H);
    TickUserInterface();
    return true;
  }
  if (P >= 1 && r.startX >= 1) {
    const Location& p = gLocations[P];
    const bool aboardElsewhere =
        IsTaskForceId(p.carrier) && !IsSameHex(p.carrier, tf) && p.unitType == UNPICKABLE_UNIT_TYPE;
    if (!RouteEndsAtHexOf(r, P) || aboardElsewhere) {
      FollowPickup(tf, P);
      return true;
    }
  }
  if (P >= 1 && r.cargoLoad >= r.cargoCapacity) {
    r.destination = F;
    Route(tf, F);
    ClearTaskForceOrders(tf);
    r.refuelAt = 0;
    r.orderedDestination = 0;
    r.landingOrdered = 0;
    return true;
  }
  if (r.side == hqSide && D == u && r.missionKind == TF_KIND_BARGE && gLocations[hq].hqBase >= 1) {
    const int16_t bargeBase = gLocations[hq].bargeBase;
    r.hq = hq;
    r.orderedDestination = bargeBase;
    r.disbandBase = bargeBase;
    r.homeBase = bargeBase;
    r.aiAssignment = bargeBase;
    return true;
  }
  // A fast transport makes for the base where its unit waits; with the unit away from any
  // base it is left without a destination, and the next review sends it home.
  if (r.side == hqSide && P >= 1 && r.mission == TF_MISSION_FAST_TRANSPORT && !IsSameHex(P, D)) {
    r.destination = BaseAtLocationHex(P);
    r.hasOrderedDestination = 0;
    return true;
  }
  if (r.mission == TF_MISSION_SURFACE_COMBAT && r.needsFuel != 0 && r.side == hqSide && r.routeTarget > 0 &&
      r.retirement != 0 && r.missionKind != TF_KIND_PT_BOAT) {
    r.routeTarget = 0;
    r.retirement = 0;
    if (r.homeBase < 1) r.homeBase = u;
    r.destination = r.homeBase;
    Route(tf, r.homeBase);
    return true;
  }
  if (r.mission == TF_MISSION_BOMBARDMENT && r.needsFuel != 0 && r.side == hqSide && r.moveGroup > 0) {
    r.moveGroup = 0;
    r.routeTarget = 0;
    if (r.homeBase < 1) r.homeBase = u;
    r.destination = r.homeBase;
    Route(tf, r.homeBase);
    return true;
  }
  if (r.missionKind == TF_KIND_TANKER && r.tankerCount < 1) {
    r.hasOrderedDestination = 0;
    r.retirement = 0;
    RecomputeFormedMission(tf);
    return true;
  }
  if (r.troopsAboard != 0 && !IsFriendly(F, tf) && IsLocationId(F) && gLocations[F].garrisonValue < 1 &&
      r.carrier == LOAD_ORDER_SUPPLIES) {
    r.carrier = 0;
    Route(tf, D);
  }
  return true;
}

// The last look at a task force: an empty transport standing at its journey's end goes
// home; a force at home meets its replenishment.
void CloseOut(int16_t tf, int16_t hq) {
  Location& r = gLocations[tf];
  const int16_t D = r.destination;
  const int16_t F = r.orderedDestination;
  const int16_t H = r.homeBase;
  if (r.side == gLocations[hq].side && r.mission == TF_MISSION_TRANSPORT && IsSameHex(tf, D) && IsSameHex(tf, F) &&
      !IsSameHex(tf, H) && r.landingOrdered < 1 && r.carrier < 1 && !HasLoadOrders(r) && HasNothingAboard(r)) {
    r.orderedDestination = H;
    r.destination = H;
    Route(tf, H);
    return;
  }
  if (D == H) MeetReplenishmentAtTarget(tf);
}

bool InTheatreCrossing(int32_t x, int32_t y, int32_t aimX, int32_t aimY) {
  return (x < 31 && y < 51 && aimX > 35) || (aimX > 0 && aimX < 31 && aimY < 61 && x > 35);
}

// Sends the task force back to the home and headquarters given, dropping its errands.
void TurnBack(int16_t tf, int16_t home, int16_t newHq, bool setHq) {
  Location& r = gLocations[tf];
  r.moveGroup = 0;
  r.landingOrdered = 0;
  r.retirement = 0;
  r.refuelAt = home;
  r.orderedDestination = home;
  r.disbandBase = home;
  r.homeBase = home;
  r.destination = home;
  if (setHq) r.hq = newHq;
  Route(tf, home);
}

void RecallJapaneseTaskForces() {
  const int16_t home = IsLocationValid(JAPANESE_HOME) ? JAPANESE_HOME : gCampaignState.homeBase[0][SIDE_JAPANESE];
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_JAPANESE_TF_ID; ++tf) {
    const Location& r = gLocations[tf];
    if (r.type != LOC_TYPE_TASK_FORCE || r.side != SIDE_JAPANESE || r.mission >= TF_MISSION_SUB_PATROL) continue;
    if (!IsInActiveModule(r.controlTag) || !IsLocationValid(tf)) continue;
    const bool crosses = (r.x < 45 && r.y < 85 && r.startX > 50) ||
                         (r.startX > 0 && r.startX < 45 && r.startY > 65 && r.x > 50);
    if (crosses && HexDistanceXY(r.x, r.y, r.startX, r.startY) > CROSS_THEATRE_LENGTH) {
      TurnBack(tf, home, 0, false);
    }
  }
}

// The Allied theatre a position lies in: its home port and headquarters.
void AlliedTheatreHome(const Location& r, int16_t& home, int16_t& hq) {
  if (r.x < 31 && r.y < 51) {
    home = ALLIED_WESTERN_HOME;
    hq = ALLIED_WESTERN_HQ;
  } else if (r.x > 100) {
    home = ALLIED_EASTERN_HOME;
    hq = ALLIED_EASTERN_HQ;
  } else {
    home = ALLIED_CENTRAL_RECALL_HOME;
    hq = ALLIED_CENTRAL_HQ;
  }
  if (!IsLocationValid(home) && (r.side == SIDE_JAPANESE || r.side == SIDE_ALLIED)) {
    home = gCampaignState.homeBase[0][r.side];
  }
}

// The base in the task force's hex when it is a friendly one, with its headquarters;
// else the theatre's home and headquarters.
void ChooseNewHome(int16_t tf, int16_t theatreHome, int16_t theatreHq, int16_t& home, int16_t& hq) {
  const int16_t base = BaseAtLocationHex(tf);
  if (IsBaseId(base) && IsFriendly(base, tf)) {
    home = base;
    hq = gLocations[base].hq;
  } else {
    home = theatreHome;
    hq = theatreHq;
  }
}

void RecallAlliedTaskForce(int16_t tf) {
  Location& r = gLocations[tf];
  int16_t theatreHome = 0;
  int16_t theatreHq = 0;
  AlliedTheatreHome(r, theatreHome, theatreHq);
  int32_t aimX = r.startX;
  int32_t aimY = r.startY;
  if (r.moveGroup >= FIRST_TF_ID) {
    if (IsTaskForceId(r.moveGroup) && IsLocationValid(r.moveGroup)) {
      aimX = gLocations[r.moveGroup].startX;
      aimY = gLocations[r.moveGroup].startY;
    } else {
      const int16_t place = r.orderedDestination >= 1 ? r.orderedDestination : r.homeBase;
      if (IsLocationId(place)) {
        r.startX = gLocations[place].x;
        r.startY = gLocations[place].y;
      }
      aimX = r.startX;
      aimY = r.startY;
    }
  }
  int16_t home = 0;
  int16_t hq = 0;
  const int16_t hqNationality = IsLocationId(r.hq) ? gLocations[r.hq].nationality : 0;
  if (IsLocationId(r.destination) && gLocations[r.destination].nationality == SOVIET_NATIONALITY &&
      hqNationality != SOVIET_NATIONALITY) {
    ChooseNewHome(tf, theatreHome, theatreHq, home, hq);
    TurnBack(tf, home, hq, true);
    return;
  }
  if (!IsLocationValid(tf) || r.side != SIDE_ALLIED || r.mission >= TF_MISSION_SUB_PATROL) return;
  if (InTheatreCrossing(r.x, r.y, aimX, aimY)) {
    gRouteTaskForce = tf;
    if (RouteLengthBetweenHexes(r.x, r.y, aimX, aimY) > CROSS_THEATRE_LENGTH) {
      ChooseNewHome(tf, theatreHome, theatreHq, home, hq);
      TurnBack(tf, home, hq, true);
    }
    return;
  }
  if (IsLocationId(r.homeBase) &&
      InTheatreCrossing(r.x, r.y, gLocations[r.homeBase].x, gLocations[r.homeBase].y)) {
    ChooseNewHome(tf, theatreHome, theatreHq, home, hq);
    r.retirement = 0;
    r.disbandBase = home;
    r.homeBase = home;
    r.hq = hq;
  }
}

bool IsRefuelCandidate(const Location& port, const Location& destination, const Location& force, int32_t c,
                       int32_t reach) {
  if (port.type > LOC_TYPE_BASE || port.nationality == SOVIET_NATIONALITY) return false;
  if (port.fuel > REFUEL_PORT_FUEL && port.airBalance >= 0) return true;
  return reach < SHORT_REACH && port.fuel > SMALL_PORT_FUEL && std::abs(port.x - destination.x) < c &&
         std::abs(port.y - destination.y) < c && std::abs(port.x - force.x) < reach &&
         std::abs(port.y - force.y) < reach;
}

}  // namespace

void ClearTaskForceOrders(int16_t location) {
  if (!IsLocationId(location)) return;
  Location& r = gLocations[location];
  const int16_t linked = r.landingOrdered;
  r.landingOrdered = 0;
  ClearLoadOrders(r);
  if (IsLocationId(linked) && gLocations[linked].landingOrdered == location) gLocations[linked].landingOrdered = 0;
}

void RelocateIdleTaskForces(int16_t hq) {
  if (!IsLocationId(hq)) return;
  const int16_t staging = gLocations[hq].hqBase;
  ShowEventMessage(IsLocationId(staging) ? staging : hq, HEADING_MESSAGE, "IDLE TF'S RELOCATE");
  RefreshLocationDataAfterMoves();
  SetTraceCode(TRACE_IDLE_RELOCATION);
  TickUserInterface();
  const int16_t hqSide = gLocations[hq].side;
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& r = gLocations[tf];
    if (r.type != LOC_TYPE_TASK_FORCE || !IsLocationValid(tf)) continue;
    if (!IsComputerSide(r.side) && r.controlTag <= 0) continue;
    const int16_t u = DefaultHome(r);
    TidyOrders(tf, u);
    if (IsInActiveModule(r.controlTag) && r.side == hqSide && !ReviewTaskForce(tf, hq, u)) continue;
    CloseOut(tf, hq);
  }
  TickUserInterface();
}

void MeetReplenishmentAtTarget(int16_t taskForce) {
  if (!IsTaskForceId(taskForce) || !IsLocationValid(taskForce)) return;
  Location& force = gLocations[taskForce];
  if (force.replenishTarget > HEAVILY_ENGAGED && force.mission != TF_MISSION_FAST_TRANSPORT &&
      force.mission != TF_MISSION_TRANSPORT) {
    return;
  }
  const int16_t target = static_cast<int16_t>(force.target);
  if (target < 1) return;
  const int32_t need = CalcTaskForceRearmNeed(taskForce);
  if (need > 99) {
    const int16_t rearming = FindNearestReplenishTaskForce(taskForce, need);
    if (rearming >= FIRST_TF_ID) {
      force.moveGroup = rearming;
      return;
    }
  }
  int16_t nearest = 0;
  int16_t best = 12;
  for (int16_t j = FIRST_TF_ID; j <= LAST_TF_ID; ++j) {
    const Location& other = gLocations[j];
    if (other.type != LOC_TYPE_TASK_FORCE || other.mission != TF_MISSION_REPLENISHMENT) continue;
    if (other.destination != target || other.target != static_cast<uint16_t>(target) || other.moveGroup >= 1 ||
        other.replenishTarget >= HEAVILY_ENGAGED) {
      continue;
    }
    const int16_t distance = LocationDistance(j, taskForce);
    if (distance < best && IsLocationValid(j)) {
      best = distance;
      nearest = j;
    }
  }
  if (nearest == 0) return;
  if (best == 0) {
    RefuelWithinTaskForce(taskForce);
    force.moveGroup = 0;
    force.destination = target;
  } else {
    force.moveGroup = nearest;
  }
}

void RecallCrossTheatreTaskForces() {
  if (gAiActingSide != SIDE_ALLIED) {
    RecallJapaneseTaskForces();
    return;
  }
  for (int16_t tf = FIRST_ALLIED_TF_ID; tf <= LAST_TF_ID; ++tf) {
    const Location& r = gLocations[tf];
    if (r.type != LOC_TYPE_TASK_FORCE || !IsInActiveModule(r.controlTag)) continue;
    RecallAlliedTaskForce(tf);
  }
}

void RetargetCombatTaskForces(int16_t side) {
  for (int16_t tf = FIRST_TF_ID; tf <= LAST_TF_ID; ++tf) {
    Location& r = gLocations[tf];
    if (r.type != LOC_TYPE_TASK_FORCE || r.side != side) continue;
    if (r.controlTag <= 0 && !IsComputerSide(side)) continue;
    if (r.mission != TF_MISSION_SURFACE_COMBAT && r.mission != TF_MISSION_BOMBARDMENT) continue;
    if (r.retirement != 1) continue;
    const int16_t hqTarget = IsLocationId(r.hq) ? static_cast<int16_t>(gLocations[r.hq].target) : 0;
    const bool offEnemyBase = r.routeTarget > 0 && IsLocationId(r.destination) &&
                              gLocations[r.destination].side != r.side && r.destination != hqTarget;
    if (r.needsFuel == 0 && !offEnemyBase) continue;
    // Without a home base the force stops and the next review gives it one.
    if (r.homeBase >= 1) Route(tf, r.homeBase);
    r.destination = r.homeBase;
    r.routeTarget = 0;
    r.hasOrderedDestination = 0;
    r.retirement = 0;
  }
}

bool RouteTaskForceForFuel(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return false;
  Location& force = gLocations[taskForce];
  if (!IsInActiveModule(force.controlTag) || force.missionKind == TF_KIND_PT_BOAT || force.hq < 1) return false;
  const int16_t followed = force.moveGroup;
  const int16_t destination = force.destination;
  if (!IsLocationId(destination)) return false;
  const int32_t reach = CalcTaskForceEndurance(taskForce) / MOVE_UNITS_PER_HEX;
  const int16_t stop = ChooseRefuelStop(destination, taskForce, reach);
  if (stop < FIRST_BASE_ID) return false;
  const int32_t direct = LocationRouteLength(taskForce, destination);
  const int32_t viaStop = LocationRouteLength(stop, destination);
  const int32_t detour = LocationRouteLength(taskForce, stop);
  const bool smallCraft = IsSmallCraftForce(force);
  if (smallCraft && detour > SMALL_CRAFT_DETOUR) return false;
  const bool worthIt = (direct >= LONG_ROUTE || smallCraft || reach <= LOW_REACH) && 3 * direct >= 4 * viaStop;
  if (force.needsFuel == 0 && !worthIt) return false;
  if (IsTaskForceId(followed) && force.needsFuel == 1) {
    const Location& leader = gLocations[followed];
    if (leader.refuelAt < 1) {
      force.moveGroup = 0;
    } else if (force.shipCount > 2) {
      // A sizeable force keeps with the force it follows and refuels where that one does.
      TickUserInterface();
      if (force.orderedDestination < 1) force.orderedDestination = destination;
      force.refuelAt = leader.refuelAt;
      force.destination = leader.destination;
      Route(taskForce, leader.refuelAt);
      TickUserInterface();
      return true;
    }
  }
  TickUserInterface();
  if (force.orderedDestination < 1) force.orderedDestination = destination;
  force.refuelAt = stop;
  force.destination = stop;
  Route(taskForce, stop);
  TickUserInterface();
  return true;
}

int16_t ChooseRefuelStop(int16_t destination, int16_t taskForce, int32_t reach) {
  if (!IsLocationId(destination) || !IsTaskForceId(taskForce)) return 0;
  const Location& force = gLocations[taskForce];
  const Location& goal = gLocations[destination];
  const int16_t hq = force.hq;
  const int16_t supplyBase = IsLocationId(hq) ? gLocations[hq].hqPlanBase : 0;
  const int16_t stagingBase = IsLocationId(hq) ? gLocations[hq].hqBase : 0;
  int32_t bound = LocationRouteLength(taskForce, destination);
  int16_t best = 0;
  bool routedFromBase = false;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& port = gLocations[base];
    if (port.side != force.side || !IsRefuelCandidate(port, goal, force, bound, reach)) continue;
    // A port short of fuel costs the force a hex more, two when it lies far west too.
    int32_t detour = 0;
    if (!IsSmallCraftForce(force) && port.fuel < LOW_PORT_FUEL) {
      if (base != supplyBase && base != stagingBase) ++detour;
      if (port.x < FAR_WEST_X) ++detour;
    }
    // A port that cannot beat the bound, or lies out of reach, even by the hex distance
    // needs no route search.
    if (LocationRouteLengthAtLeast(base, destination) >= bound ||
        LocationRouteLengthAtLeast(base, taskForce) + detour > reach) {
      routedFromBase = routedFromBase || RouteSearchClearsRoutedForce(base, destination) ||
                       RouteSearchClearsRoutedForce(base, taskForce);
      continue;
    }
    const int32_t toGoal = LocationRouteLength(base, destination);
    // Only a port nearer the goal than the best so far is measured from the force.
    if (toGoal >= bound) {
      routedFromBase = routedFromBase || RouteSearchClearsRoutedForce(base, taskForce);
      continue;
    }
    const int32_t toForce = LocationRouteLength(base, taskForce) + detour;
    if (toGoal < bound && toForce <= reach) {
      bound = toGoal;
      best = base;
    }
  }
  if (routedFromBase) gRouteTaskForce = 0;
  return best;
}
