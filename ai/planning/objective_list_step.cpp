#include "ai/planning/objective_list_step.h"

#include <vector>

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/air_group_shifts.h"
#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/air_power_map.h"
#include "ai/operations/airlift_support.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/convoy_helpers.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_tallies.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_reinforcement.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/invasion_preparation.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_forces.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "ai/planning/transport_routing.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

// The objective scan looks this far down a list for the current target.
constexpr int32_t TARGET_SEARCH_LIMIT = 100;
constexpr int16_t AIRBORNE_UNIT_KIND = 13;
constexpr int16_t ROLE_RAIDER = 1;
constexpr int16_t ROLE_SPLITS = 2;

// The first entries of the list up to the first below 1.
std::span<const int16_t> ListedBases(std::span<const int16_t> objectives) {
  size_t count = 0;
  while (count < objectives.size() && objectives[count] >= 1) ++count;
  return objectives.first(count);
}

struct AssaultPair {
  int16_t unit;
  int16_t role;
};

std::vector<AssaultPair> AssaultPairs(std::span<const int16_t> assaults) {
  std::vector<AssaultPair> pairs;
  for (size_t i = 0; i + 1 < assaults.size() && assaults[i] >= 1; i += 2) pairs.push_back({assaults[i], assaults[i + 1]});
  return pairs;
}

// The sums of listed strength count the assault units only, never their role codes.
std::vector<int16_t> AssaultUnits(const std::vector<AssaultPair>& pairs) {
  std::vector<int16_t> units;
  for (const AssaultPair& pair : pairs) units.push_back(pair.unit);
  units.push_back(0);
  return units;
}

// Everything the objective step works out before it orders the assault units.
struct Choice {
  int16_t target = 0;       // T
  int16_t followOn = 0;     // N: the entry two places after T
  int16_t sideTarget = 0;   // X: an empty enemy base near the old target for the raiders
  int16_t alternative = 0;  // Y
  int32_t alternativeListed = 0;
};

// A friendly entry worth defending: short of supply under threat near the front, or
// outnumbered close to it.
bool NeedsDefending(int16_t e) {
  const Location& row = gLocations[e];
  return (SumSupplyEnRoute(e) + row.supply < row.suppliesRequired && row.threat > row.garrisonValue &&
          row.airfield >= 2 && row.rearDepth < 15) ||
         (row.garrisonValue < row.threat / 2 && row.rearDepth < 10);
}

// Scans the list for the objective, the side target and the alternative.
Choice ChooseObjective(std::span<const int16_t> listed, const std::vector<int16_t>& units, int16_t hq,
                       int16_t oldTarget, int16_t stage, bool allOut) {
  Choice c;
  const int16_t turn = gCampaignState.turn;
  for (size_t i = 0; i < listed.size(); ++i) {
    const int16_t e = listed[i];
    if (!IsLocationId(e)) continue;
    const Location& row = gLocations[e];
    if (c.target == 0) {
      bool candidate = IsHostileTo(e, hq) || IsEnemyInHex(e);
      if (!candidate && !allOut) candidate = NeedsDefending(e);
      if (candidate && (row.type <= 1 || turn % 14 < 7 || row.airfield > 2)) {
        c.target = e;
        c.followOn = i + 2 < listed.size() ? listed[i + 2] : 0;
        continue;
      }
    }
    if (c.sideTarget == 0 && IsHostileTo(e, hq) && row.type <= 1 && row.garrisonValue < 1 && row.airBalance < -50 &&
        !IsEnemyConvoyBoundForBase(e) && stage >= 1 && LocationDistance(stage, e) < 12 &&
        LocationDistance(oldTarget, e) < 6) {
      c.sideTarget = e;
      continue;
    }
    if (c.alternative == 0 && c.target != 0 && IsHostileTo(e, hq) && row.type <= 1 && row.airBalance < 0 &&
        row.garrisonValue + 300 < LocationOrNone(stage).garrisonValue && row.airfield + row.airfieldTarget > 1 &&
        row.port > 0 && (LocationDistance(c.target, e) < 10 || LocationDistance(stage, e) < 20)) {
      c.alternative = e;
      c.alternativeListed = SumListedUnitStrengthAtHex(units, stage, static_cast<uint16_t>(e));
    }
  }
  return c;
}

// The current target stays while it is hostile, threatened and still on the list (the
// search ends at the first entry that is no base).
bool KeepsCurrentTarget(std::span<const int16_t> objectives, int16_t hq, int16_t oldTarget) {
  if (!IsLocationId(oldTarget) || !IsHostileTo(oldTarget, hq)) return false;
  const Location& t = gLocations[oldTarget];
  if (t.threat <= t.garrisonValue / 8) return false;
  for (size_t i = 0; i < objectives.size() && i < TARGET_SEARCH_LIMIT; ++i) {
    if (objectives[i] < FIRST_BASE_ID) break;
    if (objectives[i] == oldTarget) return true;
  }
  return false;
}

// A supply order for a friendly objective, by the first case that holds.
bool NeedsSupply(int16_t e) {
  const Location& row = gLocations[e];
  const int32_t stock = SumSupplyEnRoute(e) + row.supply;
  const uint16_t depth = static_cast<uint16_t>(row.rearDepth);
  // The base's own airfield target and capacity weigh the chance of a precautionary run.
  const int32_t weight = row.airfieldTarget + row.capacity;
  if (stock < 3 * row.suppliesRequired && depth < static_cast<uint32_t>(RollRandomOneTo(15)) && RollRandom(20) < weight) {
    return true;
  }
  if (stock < 2 * row.suppliesRequired && depth < static_cast<uint32_t>(RollRandomOneTo(30)) && RollRandom(10) < weight) {
    return true;
  }
  if (stock < 20000 && row.ptBoatCount > 0) return true;
  return stock < row.suppliesRequired;
}

// Supply, PT boats, command and the jump-off base of every listed objective.
void KeepObjectivesUp(std::span<const int16_t> listed, int16_t hq, int16_t oldTarget, int16_t target) {
  Location& h = gLocations[hq];
  int16_t bestFill = 0;
  for (const int16_t e : listed) {
    if (!IsLocationId(e)) continue;
    Location& row = gLocations[e];
    const bool own = !IsHostileTo(e, hq);
    if (own && NeedsSupply(e)) {
      OrderMajorSupplyConvoy(hq, e);
      FormSupplyTaskForceForHeadquarters(e, hq);
      // The full twice-the-need: a 16-bit amount would wrap for a large base.
      if (row.supply < row.suppliesRequired / 2) DivertCargoTaskForce(hq, e, 2 * row.suppliesRequired);
    }
    ActivatePtBoats(hq, e);
    if (!own) continue;
    row.hq = hq;
    if (row.port <= 0) continue;
    if (LocationOrNone(oldTarget).type == LOC_TYPE_BASE) RunAreaSupplyStep(hq, oldTarget);
    const int16_t fill = FillValueAtLocation(e);
    if (fill > bestFill) {
      bestFill = fill;
      h.forwardAirBase = e;
      gLocations[target].forwardAirBase = e;
    }
  }
}

// True when the headquarters' operation task force already sails for the target.
bool OperationBoundFor(int16_t taskForce, int16_t target) {
  return IsLocationId(taskForce) && IsLocationValid(taskForce) && gLocations[taskForce].orderedDestination == target;
}

struct AssaultContext {
  int16_t hq;
  int16_t target;
  int16_t alternative;
  int16_t jumpOff;
  int16_t stage;
  int16_t supplyBase;
  int16_t home;
  int32_t navalMargin;
  bool allOut;
};

// Puts the unit and its loading fragments under the headquarters; false when the unit
// stays under another.
bool TakeUnderCommand(int16_t hq, int16_t unit) {
  Location& u = gLocations[unit];
  if (u.hq != hq && u.port < 1) {
    u.hq = hq;
    for (int16_t f = FIRST_FREE_UNIT_ID; f < FIRST_TF_ID; ++f) {
      if (gLocations[f].fragmentOf == unit) gLocations[f].hq = hq;
    }
  }
  return u.hq == hq;
}

// The piece that acts for the unit: one of a split unit's pieces, drawn at random.
int16_t ActingUnit(int16_t unit, int16_t role) {
  Location& u = gLocations[unit];
  const int32_t r = RollRandom(3);
  if (role != ROLE_SPLITS || u.arrivalTurn <= 999) return unit;
  const int16_t piece = u.subUnits[r];
  if (piece < 1) return unit;
  // A piece that no longer belongs to the unit is struck off and the unit acts itself.
  if (!IsLocationId(piece) || gLocations[piece].parentUnit != unit) {
    u.subUnits[r] = 0;
    return unit;
  }
  return piece;
}

// The rules for one assault unit; each ends at the first that gives an order.
// The sea assault reads the operation task force again into operation.
void OrderAssaultUnit(const AssaultContext& c, int16_t unit, int16_t role, int16_t& operation) {
  const int16_t hq = c.hq;
  const int16_t t = c.target;
  const int16_t acting = ActingUnit(unit, role);
  const Location& u = gLocations[unit];
  const Location& a = gLocations[acting];
  const Location& target = gLocations[t];
  const Location& stage = LocationOrNone(c.stage);
  const int16_t p = BaseAtLocationHex(acting);
  const Location& port = LocationOrNone(p);

  AssignUnitToDriveObjective(hq, acting, t, c.jumpOff);
  if (a.target != t && c.alternative >= 1) AssignUnitToDriveObjective(hq, acting, c.alternative, c.jumpOff);

  const bool hostile = IsHostileTo(t, hq);
  if (!hostile) {
    if (a.target == t && c.navalMargin >= 0) {
      OrderReinforcementPickup(hq, acting, t);
      return;
    }
  } else if (p >= 1 && u.iconKind == AIRBORNE_UNIT_KIND && u.assault > 19 && target.airBalance < 0 &&
             LocationDistance(p, t) < 13 && target.planesByKind[0] + target.planesByKind[1] < 1 &&
             (target.garrisonValue < u.assault / 4 || IsEnemyInHex(t))) {
    MoveAirGroupsToHeadquartersBase(p, hq);
    AssignAirTransport(hq, unit, t);
    PlanAirSupportForOperation(t, hq);
    return;
  }

  if (FillValueAtLocation(unit) > gMarchThreshold && (c.allOut || target.threat > target.garrisonValue)) {
    PressObjectiveWithUnit(hq, unit, t, c.jumpOff, c.stage);
    return;
  }

  const bool atStage = IsSameHex(unit, c.stage);
  if (hostile && p >= 1 && port.port > 0 &&
      (c.allOut || (u.assault > 3 * target.garrisonValue && target.airBalance < -100 && atStage &&
                    LocationDistance(p, t) < 7))) {
    const bool worthIt =
        (target.garrisonValue > 0 && u.assault > target.garrisonValue) ||
        (target.garrisonValue > 0 && stage.garrisonValue > target.garrisonValue && atStage) ||
        (target.threat > target.garrisonValue && IsEnemyInHex(t)) ||
        (target.garrisonValue < 1 && target.airBalance < 0 && role == ROLE_RAIDER && !IsEnemyConvoyBoundForBase(t));
    if (worthIt) {
      // The operation's formations may take ships held back for relocations: this is the
      // flag the task-force builders read for it.
      gAllowReservedShips = 1;
      if (IsLocationId(c.stage)) gLocations[c.stage].hasOrderedDestination = 0;
      PressObjectiveWithUnit(hq, unit, t, c.jumpOff, c.stage);
      operation = gLocations[hq].operationTaskForce;
      if (operation >= FIRST_TF_ID) FormCombatTaskForceForOperation(hq, operation, t, c.stage, c.supplyBase);
      gAllowReservedShips = 0;
      return;
    }
  }

  if (gLocations[hq].side == SIDE_JAPANESE && hostile && c.navalMargin >= 0 && target.garrisonValue < 1 &&
      target.airBalance < -50 && role == ROLE_RAIDER && !IsEnemyConvoyBoundForBase(t)) {
    CommitUnitToEnemyObjective(hq, unit, t, 0);
    return;
  }

  const bool carried = a.carryingShip > 0;
  if (IsEnemyInHex(t) && carried && a.readiness > 75) {
    OrderReinforcementPickup(hq, acting, t);
    return;
  }

  if (!c.allOut && role > 1 &&
      ((p >= 1 && c.supplyBase >= 1 && port.port > 0 && !IsEnemyInHex(acting) &&
        LocationDistance(p, t) > LocationDistance(c.supplyBase, t)) ||
       carried)) {
    if (c.supplyBase != c.home && p >= 1 && !carried) {
      OrderReinforcementPickup(hq, acting, c.supplyBase);
    } else if (p >= 1 || carried) {
      OrderReinforcementPickup(hq, acting, c.stage);
    }
    return;
  }

  if (role > 1 && !carried && !IsEnemyInHex(acting) && a.destX < 1 && (p < 1 || port.port < 1)) {
    const int16_t left = CommitLandUnitsToObjective(unit, c.jumpOff >= 1 ? c.jumpOff : c.stage);
    if (left >= 1) RouteToNearestFriendlyBase(left);
    const int16_t ownPort = FindNearestOwnPort(unit);
    if (IsLocationId(ownPort) && IsLocationValid(ownPort)) CommitLandUnitsToObjective(unit, ownPort);
  }
}

}  // namespace

int16_t PursueObjectiveList(std::span<const int16_t> objectives, std::span<const int16_t> assaults, int16_t hq,
                            int16_t carrierPriority) {
  if (!IsHeadquartersId(hq)) return 0;
  Location& h = gLocations[hq];
  const int16_t oldTarget = static_cast<int16_t>(h.target);
  const int16_t turn = gCampaignState.turn;
  const int16_t month = GetMonthIndex();
  const bool allOut = (month < 6 && h.side == SIDE_JAPANESE) || (month > 43 && h.side == SIDE_ALLIED);
  const int16_t home = GetHomeBase(hq);
  const int16_t supplyBase = h.hqPlanBase;
  const std::vector<AssaultPair> pairs = AssaultPairs(assaults);
  const std::vector<int16_t> units = AssaultUnits(pairs);

  // The stage base is kept while it is the headquarters' own, near the target and under
  // friendly air; the die is drawn only when the earlier tests pass.
  int16_t stage = h.hqBase;
  if (stage < 1 || !IsOnSideOf(stage, hq) || LocationOrNone(stage).hq != hq ||
      LocationDistance(stage, oldTarget) > 15 + RollRandom(15) || LocationOrNone(stage).airBalance < 0) {
    stage = ChooseStageBase(hq, oldTarget);
    h.hqBase = stage;
  }
  int16_t operation = h.operationTaskForce;
  const int32_t listedAtTarget = SumListedUnitStrengthAtHex(units, stage, static_cast<uint16_t>(oldTarget));

  const std::span<const int16_t> listed = ListedBases(objectives);
  Choice c;
  if (KeepsCurrentTarget(objectives, hq, oldTarget)) {
    c.target = oldTarget;
    c.followOn = oldTarget;
  } else {
    if (listed.empty()) return 0;
    c = ChooseObjective(listed, units, hq, oldTarget, stage, allOut);
    if (c.target == 0) return 0;
  }
  int16_t t = c.target;
  const int16_t y = c.alternative;
  TickUserInterface();

  if (IsHostileTo(t, hq)) stage = gLocations[t].hqBase;
  FloodFillMoveCosts(gLocations[t].x, gLocations[t].y, 100, 0, h.side);
  KeepObjectivesUp(listed, hq, oldTarget, t);
  TickUserInterface();

  UpdateLocationAirBalance(t);
  if (t != h.target) h.target = static_cast<uint16_t>(t);

  if (!OperationBoundFor(operation, t)) {
    const Location& target = gLocations[t];
    if (y >= 1 && IsHostileTo(t, hq) && turn > 7 && gLocations[y].garrisonValue + 300 < c.alternativeListed &&
        listedAtTarget < target.garrisonValue) {
      gLocations[y].forwardAirBase = 0;
      t = y;
      h.forwardAirBase = 0;
    } else if (y == 0 && IsHostileTo(t, hq) && c.followOn < 1 && target.planeCount < 1 && target.shipCount < 1 &&
               turn > 7 && 2 * target.garrisonValue > listedAtTarget) {
      return 0;
    }
  }

  TallyAttackersOfBase(t);
  if (y >= 1 && y != t) TallyAttackersOfBase(y);

  if (t == oldTarget && stage >= 1 && stage != home && IsOnSideOf(stage, hq) && LocationOrNone(stage).hq == hq &&
      LocationDistance(stage, t) <= 15 + RollRandom(15)) {
    stage = h.hqBase;
  } else {
    stage = ChooseStageBase(hq, t);
    h.hqBase = stage;
  }

  int16_t jumpOff = gLocations[t].forwardAirBase;
  if (!IsOnSideOf(jumpOff, hq) || LocationOrNone(jumpOff).airBalance < 0) jumpOff = 0;

  if (IsOnSideOf(t, hq) && SumSupplyEnRoute(t) + gLocations[t].supply < 3 * gLocations[t].suppliesRequired) {
    OrderMajorSupplyConvoy(hq, t);
  }

  // Kept in 32 bits: a large air threat would wrap a 16-bit margin into a false surplus.
  const int32_t margin = CountTaskForcesNearObjective(hq, t) -
                         (IsOnSideOf(t, hq) ? gLocations[t].recentAttacks : gLocations[t].airBalance);

  const AssaultContext context{hq, t, y, jumpOff, stage, supplyBase, home, margin, allOut};
  for (const AssaultPair& pair : pairs) {
    const int16_t unit = pair.unit;
    if (!IsLocationId(unit) || !TakeUnderCommand(hq, unit)) continue;
    const Location& u = gLocations[unit];
    if (u.assignedBase >= 1 || (u.arrivalTurn >= 1 && u.subUnits[0] < 1)) continue;
    OrderAssaultUnit(context, unit, pair.role, operation);
    if (c.sideTarget >= 1 && pair.role == ROLE_RAIDER && !IsEnemyConvoyBoundForBase(c.sideTarget) && turn > 30) {
      CommitUnitToEnemyObjective(hq, unit, c.sideTarget, 0);
    }
    TickUserInterface();
  }

  if (gMarchThreshold < 2) return t;

  // Late switch to a weak alternative next to a target that is already ours or too strong.
  if (!OperationBoundFor(operation, t) && y >= 1) {
    const Location& alt = gLocations[y];
    const Location& target = gLocations[t];
    if (alt.airBalance < -50 && alt.airfield > 1 && LocationDistance(t, y) < 4 &&
        (IsOnSideOf(t, hq) || target.garrisonValue > 2 * alt.garrisonValue ||
         (target.garrisonValue > 0 && LocationOrNone(stage).garrisonValue > alt.garrisonValue))) {
      SetFieldForKey(t, y);
      h.landingTarget = t;
      h.target = static_cast<uint16_t>(y);
      gLocations[y].forwardAirBase = 0;
      t = y;
      jumpOff = 0;
      h.forwardAirBase = 0;
    }
  }

  bool coverNeeded = true;
  if (IsOnSideOf(static_cast<int16_t>(h.target), hq)) {
    h.target = static_cast<uint16_t>(t);
    // A friendly objective under our own air needs no naval cover.
    if (gLocations[t].airBalance > 49) coverNeeded = false;
  }
  if (coverNeeded) {
    const Location& target = gLocations[t];
    if (target.threat > target.garrisonValue && turn > 1) {
      AssignEscortCarrierCover(hq, t);
      FormCombatTaskForceForOperation(hq, h.operationTaskForce, t, stage, supplyBase);
      FormCarrierReplenishmentTaskForce(hq, t, stage, supplyBase);
    } else {
      AssignEscortCarrierCover(hq, stage);
      if (LocationOrNone(stage).fuel > 49999) {
        FormCarrierReplenishmentTaskForce(hq, stage, stage, supplyBase);
      } else {
        FormFuelTaskForcesAndBerth(hq);
      }
    }
    if (RollRandom(carrierPriority + 1) > 0 || (carrierPriority > 1 && turn < 30)) {
      PlanCarrierCover(hq, t);
    } else if (RollRandom(carrierPriority + 1) > 0) {
      AssignCarrierCover(hq, t);
    }
  }

  if (jumpOff >= 1 && (carrierPriority < 1 || RateBaseAsTarget(t) >= 50)) {
    PrepareInvasion(hq, jumpOff, carrierPriority);
  } else {
    PrepareInvasion(hq, t, carrierPriority);
  }
  PositionTaskForcesNear(hq, t);
  RelayHqUnitsToStageBases(hq);
  return t;
}
