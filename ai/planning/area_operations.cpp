#include "ai/planning/area_operations.h"

#include "ai/operations/carrier_cover.h"
#include "ai/operations/convoys.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/pt_boats_and_barges.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/supply_sums.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/base_development.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_land_steps.h"
#include "world/base_queries.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/hex_grids.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_missions.h"

namespace {

// Headquarters whose area operations also raise PT boats at their friendly objectives.
bool RaisesPtBoats(int16_t hq) { return hq >= 102 && hq <= 104; }

// A threatened objective's threat must pass its defence by this much before the plain
// area operation asks for reinforcement.
constexpr int32_t THREAT_MARGIN = 100;
// Supply stock (en route included) below which a PT-boat port is sent a convoy.
constexpr int64_t PT_PORT_SUPPLY_FLOOR = 20000;
// Remoteness of a base is compared with a draw of 1 … this.
constexpr int32_t REMOTENESS_DIE = 50;

// Both records carry a nation and stand on one side (or either id is missing).
bool AreFriendly(int32_t a, int32_t b) {
  if (!IsLocationRow(a) || !IsLocationRow(b)) return false;
  return IsSameSide(static_cast<int16_t>(a), static_cast<int16_t>(b)) != SIDE_DIFFERENT &&
         gLocations[a].nationality != 0 && gLocations[b].nationality != 0;
}

// Both records exist, carry a nation and stand on different sides.
bool AreHostile(int32_t a, int32_t b) {
  if (!IsLocationId(a) || !IsLocationId(b)) return false;
  return gLocations[a].side != gLocations[b].side && gLocations[a].nationality != 0 &&
         gLocations[b].nationality != 0;
}

// The most recent movement-cost fill reached the location's hex.
bool IsHexReached(int16_t location) {
  const Location& row = gLocations[location];
  if (row.x < 1 || row.y < 1) return false;
  const int32_t cell = HexGridIndex(row.x, row.y);
  return cell >= 0 && gHexRangeGrid[cell] > 0;
}

// A base's remoteness (hexes to the nearest enemy base) against a die; a negative
// remoteness reads as a huge distance and never passes.
bool IsWithinRemotenessRoll(const Location& base) {
  return static_cast<uint16_t>(base.rearDepth) < static_cast<uint32_t>(RollRandomOneTo(REMOTENESS_DIE));
}

int64_t SupplyInSight(int16_t base) { return int64_t{SumSupplyEnRoute(base)} + gLocations[base].supply; }

// The headquarters takes the objective as its target unless it already aims at a
// place that is not friendly to it (an enemy target it keeps).
void AimHeadquartersAt(int16_t hq, int16_t objective) {
  Location& command = gLocations[hq];
  if (command.target < 1 || AreFriendly(hq, command.target)) command.target = static_cast<uint16_t>(objective);
}

// The last resort for a unit: toward a friendly objective under enemy air power it goes
// by the headquarters' stage base, toward a hostile one by that objective's own stage
// base (chosen afresh when it has none or the other side holds it).
void SendUnitTowardObjective(int16_t unit, int16_t objective, int16_t hq, int16_t hqStage) {
  Location& base = gLocations[objective];
  if (AreFriendly(objective, unit)) {
    AimHeadquartersAt(hq, objective);
    gLocations[unit].target = static_cast<uint16_t>(objective);
    SendUnitToObjective(unit, hqStage, hq);
    TickUserInterface();
    return;
  }
  if (!AreHostile(objective, unit)) return;
  if (base.hqBase < 1 || AreHostile(base.hqBase, hq)) base.hqBase = ChooseStageBase(hq, objective);
  AimHeadquartersAt(hq, objective);
  gLocations[unit].target = static_cast<uint16_t>(objective);
  SendUnitToObjective(unit, base.hqBase, hq);
  TickUserInterface();
}

// The unit entries of a row: up to the first entry of 0 or less.
int32_t RowUnitCount(const AreaObjectiveRow& row) {
  int32_t count = 0;
  while (count + 1 < AREA_ROW_LENGTH && row[count + 1] > 0) ++count;
  return count;
}

// The headquarters' stage base for the whole call, chosen for the first objective when
// it has none.
int16_t SettleHqStageBase(std::span<const AreaObjectiveRow> table, int16_t hq) {
  Location& command = gLocations[hq];
  if (command.hqBase < 1) {
    const int16_t first = table.empty() || table[0][0] < 1 ? 0 : table[0][0];
    command.hqBase = ChooseStageBase(hq, first);
  }
  return command.hqBase;
}

}  // namespace

void MarchUnitOntoObjective(int16_t unit, int16_t objective, int16_t hq) {
  if (!IsLocationId(unit) || !IsLocationId(objective)) return;
  SetHeadingFromSearchGrid(unit);
  Location& row = gLocations[unit];
  row.aiAssignment = hq;
  row.destination = objective;
  row.destX = gLocations[objective].x;
  row.destY = gLocations[objective].y;
  row.target = static_cast<uint16_t>(objective);
}

void SupplyAreaObjective(int16_t objective, int16_t hq, int32_t majorConvoyChance, bool carrierCoverAfterEmergency) {
  if (!IsLocationId(objective)) return;
  const Location& base = gLocations[objective];
  if (base.port > 0 && RollRandom(100) < majorConvoyChance && IsWithinRemotenessRoll(base) &&
      base.airBalance >= 0 && SupplyInSight(objective) < int64_t{3} * base.suppliesRequired) {
    OrderMajorSupplyConvoy(hq, objective);
    return;
  }
  if (base.ptBoatCount > 0 && IsWithinRemotenessRoll(base) && base.port > 2 && base.airBalance >= 0 &&
      SupplyInSight(objective) < PT_PORT_SUPPLY_FLOOR) {
    OrderMajorSupplyConvoy(hq, objective);
    return;
  }
  if (base.port > 0 && SupplyInSight(objective) < base.suppliesRequired / 2) {
    OrderEmergencySupplyForArea(hq, objective);
    if (carrierCoverAfterEmergency) PlanCarrierCover(hq, objective);
  }
}

int16_t RunAreaOperation(std::span<const AreaObjectiveRow> table, int16_t hq) {
  TickUserInterface();
  if (!IsLocationId(hq)) return 0;
  const int16_t hqStage = SettleHqStageBase(table, hq);
  int16_t count = 0;
  for (const AreaObjectiveRow& row : table) {
    const int16_t objective = row[0];
    if (objective < 1) break;
    // Objectives are ids written into the plans; one beyond the table is passed over.
    if (!IsLocationId(objective)) continue;
    Location& base = gLocations[objective];
    const bool friendlyToHq = AreFriendly(objective, hq);
    if (friendlyToHq) {
      base.hq = hq;
      if (RaisesPtBoats(hq)) ActivatePtBoats(hq, objective);
    }
    const int32_t units = RowUnitCount(row);
    for (int32_t i = 1; i <= units; ++i) {
      const int16_t unit = row[i];
      if (!IsLocationId(unit)) continue;
      Location& u = gLocations[unit];
      if (IsSameHex(unit, objective)) {
        u.target = static_cast<uint16_t>(objective);
        continue;
      }
      if (friendlyToHq && int64_t{base.threat} > int64_t{base.garrisonValue} + THREAT_MARGIN &&
          base.airBalance >= 0) {
        base.hq = hq;
        TickUserInterface();
        ReinforceThreatenedBase(hq, objective);
        TickUserInterface();
        ++count;
        if (u.assault > 0) SendUnitToObjective(unit, objective, hq);
        continue;
      }
      const bool friendlyToUnit = AreFriendly(objective, unit);
      const bool hostileToUnit = AreHostile(objective, unit);
      if (friendlyToUnit && IsHexReached(unit) && u.carryingShip < 1 && !IsEnemyInHex(unit)) {
        MarchUnitOntoObjective(unit, objective, hq);
        continue;
      }
      if (hostileToUnit && IsHexReached(unit) && u.carryingShip < 1 && base.threat > base.garrisonValue / 2 &&
          !IsEnemyInHex(unit)) {
        MarchUnitOntoObjective(unit, objective, hq);
        continue;
      }
      if (friendlyToUnit && base.airBalance >= 0) {
        base.hq = hq;
        TickUserInterface();
        SendUnitToObjective(unit, objective, hq);
        TickUserInterface();
        continue;
      }
      SendUnitTowardObjective(unit, objective, hq, hqStage);
    }
    if (friendlyToHq) SupplyAreaObjective(objective, hq, 50, false);
    TickUserInterface();
  }
  return count;
}

int16_t RunAreaOperationWithFallback(std::span<const AreaObjectiveRow> table,
                                     std::span<const AreaObjectiveRow> fallback, int16_t hq) {
  if (!IsLocationId(hq)) return 0;
  const int16_t hqStage = SettleHqStageBase(table, hq);
  int16_t count = 0;
  for (size_t r = 0; r < table.size(); ++r) {
    const AreaObjectiveRow& mainRow = table[r];
    if (mainRow[0] < 1) break;
    if (!IsLocationId(mainRow[0])) continue;
    const int32_t units = RowUnitCount(mainRow);
    const bool fallbackRow = AreHostile(mainRow[0], hq);
    // A lost objective without a replacement row (or with an empty one) is passed over.
    if (fallbackRow && (r >= fallback.size() || !IsLocationId(fallback[r][0]))) continue;
    const AreaObjectiveRow& row = fallbackRow ? fallback[r] : mainRow;
    const int16_t objective = row[0];
    Location& base = gLocations[objective];
    if (!fallbackRow) base.hq = hq;
    for (int32_t i = 1; i <= units; ++i) {
      const int16_t unit = row[i];
      if (!IsLocationId(unit)) continue;
      if (IsSameHex(unit, objective)) {
        gLocations[unit].target = static_cast<uint16_t>(objective);
        continue;
      }
      // Unlike the plain operation, this test asks nothing of the objective's side.
      if (base.threat > base.garrisonValue && base.airBalance >= 0) {
        TickUserInterface();
        ReinforceThreatenedBase(hq, objective);
        TickUserInterface();
        if (fallbackRow) {
          ++count;
          gLocations[hq].target = static_cast<uint16_t>(objective);
        }
        continue;
      }
      if (AreFriendly(objective, unit) && base.airBalance >= 0) {
        TickUserInterface();
        SendUnitToObjective(unit, objective, hq);
        TickUserInterface();
        continue;
      }
      SendUnitTowardObjective(unit, objective, hq, hqStage);
    }
    if (AreFriendly(objective, hq)) SupplyAreaObjective(objective, hq, 10, true);
  }
  return count;
}

namespace {

// Supplies (en route counted or not) below the base's need plus a margin.
bool IsShortOfSupply(int16_t base, int32_t margin, bool countEnRoute) {
  const Location& row = gLocations[base];
  const int64_t stock = countEnRoute ? SupplyInSight(base) : int64_t{row.supply};
  return stock < int64_t{row.suppliesRequired} + margin;
}

bool IsJapaneseBase(int16_t base) { return gLocations[base].side == SIDE_JAPANESE; }

// The fixed ports the theatre headquarters top up.
constexpr int16_t HQ7_PORT = 356;
constexpr int16_t HQ6_PORT = 421;
constexpr int16_t HQ6_SECOND_PORT = 384;
constexpr int16_t HQ3_PORT = 674;
constexpr int32_t TOP_UP_MARGIN = 50000;
constexpr int32_t HQ6_SECOND_MARGIN = 100000;
constexpr int16_t HQ3_AIR_BALANCE_FLOOR = 50;
constexpr int32_t HQ3_FUEL_FLOOR = 75000;

}  // namespace

void RunHqSupplyTopUp(int16_t theatreHq) {
  if (theatreHq < 1 || theatreHq >= HQ_PLAN_COUNT) return;
  const int16_t hq = gHqPlans[theatreHq].location;
  if (!IsLocationId(hq)) return;
  switch (theatreHq) {
    case 7:
      // This port's stock alone counts: what is en route does not hold the convoy back.
      if (IsJapaneseBase(HQ7_PORT) && IsShortOfSupply(HQ7_PORT, TOP_UP_MARGIN, false)) {
        OrderMajorSupplyConvoy(hq, HQ7_PORT);
      }
      break;
    case 6:
      // The second port is topped up only when the first one asked for nothing.
      if (IsJapaneseBase(HQ6_PORT) && IsShortOfSupply(HQ6_PORT, TOP_UP_MARGIN, true)) {
        OrderMajorSupplyConvoy(hq, HQ6_PORT);
      } else if (IsJapaneseBase(HQ6_SECOND_PORT) && IsShortOfSupply(HQ6_SECOND_PORT, HQ6_SECOND_MARGIN, true)) {
        OrderMajorSupplyConvoy(hq, HQ6_SECOND_PORT);
      }
      break;
    case 3:
      if (IsJapaneseBase(HQ3_PORT) && gLocations[HQ3_PORT].airBalance > HQ3_AIR_BALANCE_FLOOR &&
          IsShortOfSupply(HQ3_PORT, TOP_UP_MARGIN, true)) {
        OrderMajorSupplyConvoy(hq, HQ3_PORT);
        if (gLocations[HQ3_PORT].fuel < HQ3_FUEL_FLOOR) OrderMajorFuelConvoy(hq, HQ3_PORT);
      }
      break;
    default:
      break;
  }
}

namespace {

// The fleet move of headquarters 107.
constexpr int16_t FLEET_HQ = 107;
constexpr int16_t FLEET_OLD_BASE = 614;
constexpr int16_t FLEET_NEW_BASE = 756;
constexpr int16_t FLEET_REAR_BASE = 767;
constexpr int16_t SUB_PATROL_AREA = 432;
constexpr int16_t SURFACE_HOME_BASE = 532;
constexpr int16_t TENDER_CODE = 6;
constexpr int32_t SUB_TENDERS_PER_GROUP = 3;

// Runs the builder while it forms a new task force, handing each to `orders`. A builder
// that gives back the same task force again has formed nothing more.
template <typename Build, typename Orders>
void FormEachTaskForce(Build build, Orders orders) {
  int16_t previous = 0;
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    const int16_t tf = build();
    if (!IsTaskForceId(tf) || tf == previous) return;
    orders(tf);
    previous = tf;
  }
}

// Tenders leave in replenishment groups, each with the minesweepers, submarine and
// destroyer tenders and the other service ships the base can spare.
void RelocateTenders() {
  int16_t previous = 0;
  for (int32_t round = 0; round < MAX_LOCATIONS - FIRST_TF_ID; ++round) {
    gSelectedTaskForce = 0;
    DisbandIdleTaskForces(FLEET_HQ, FLEET_OLD_BASE, TENDER_CODE);
    gFormationMinEndurance = 1;
    if (!FormTaskForceForMission(TENDER_CODE, FLEET_OLD_BASE)) {
      gSelectedTaskForce = 0;
      return;
    }
    const int16_t tf = gSelectedTaskForce;
    if (!IsTaskForceId(tf) || tf == previous) return;
    Location& force = gLocations[tf];
    force.aiAssignment = FLEET_HQ;
    force.hq = FLEET_HQ;
    force.computerControl = 1;
    SendMinesweepers(tf);
    for (int32_t i = 0; i < SUB_TENDERS_PER_GROUP; ++i) AddSubTendersToTaskForce(tf);
    AddDestroyerTendersToTaskForce(tf);
    AddMleShipsToTaskForce(tf);
    force.destination = FLEET_NEW_BASE;
    force.missionKind = TF_MISSION_TRANSPORT;
    force.mission = TF_MISSION_TRANSPORT;
    force.disbandBase = FLEET_REAR_BASE;
    force.homeBase = FLEET_REAR_BASE;
    previous = tf;
  }
}

// The convergence of headquarters 103 on base 750.
constexpr int16_t CONVERGE_HQ = 103;
constexpr int16_t CONVERGE_BASE = 750;
constexpr int32_t CONVERGE_FILL_START = 100;
constexpr int64_t CONVERGE_SUPPLY_FLOOR = 50000;

}  // namespace

void RelocateFleetToForwardBase() {
  gLocations[FLEET_HQ].target = FLEET_NEW_BASE;
  FormEachTaskForce([] { return FormSubPatrolTaskForce(FLEET_HQ, FLEET_OLD_BASE, FLEET_OLD_BASE); },
                    [](int16_t tf) {
                      gLocations[tf].destination = SUB_PATROL_AREA;
                      gLocations[tf].homeBase = FLEET_REAR_BASE;
                    });
  RelocateTenders();
  FormEachTaskForce([] { return FormCargoTaskForce(FLEET_HQ, FLEET_OLD_BASE); },
                    [](int16_t tf) {
                      SendMinesweepers(tf);
                      gLocations[tf].destination = FLEET_NEW_BASE;
                      gLocations[tf].disbandBase = FLEET_REAR_BASE;
                      gLocations[tf].homeBase = FLEET_REAR_BASE;
                    });
  FormEachTaskForce([] { return FormSurfaceCombatTaskForce(FLEET_HQ, FLEET_OLD_BASE, FLEET_OLD_BASE); },
                    [](int16_t tf) {
                      SendMinesweepers(tf);
                      gLocations[tf].destination = FLEET_NEW_BASE;
                      gLocations[tf].homeBase = SURFACE_HOME_BASE;
                    });
}

void ConvergeAlliedUnitsOnBase() {
  const Location& base = gLocations[CONVERGE_BASE];
  // A scenario without the base has nothing to converge on.
  if (base.x < 1 || base.y < 1) return;
  FloodFillMoveCosts(base.x, base.y, CONVERGE_FILL_START, 0, gLocations[CONVERGE_HQ].side);
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].side != SIDE_ALLIED || !IsHexReached(id) || IsSameHex(id, CONVERGE_BASE)) continue;
    MarchUnitOntoObjective(id, CONVERGE_BASE, CONVERGE_HQ);
  }
  if (SupplyInSight(CONVERGE_BASE) < CONVERGE_SUPPLY_FLOOR) OrderMajorSupplyConvoy(CONVERGE_HQ, CONVERGE_BASE);
}
