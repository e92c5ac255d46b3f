#include "ai/planning/objective_table_step.h"

#include "ai/operations/carrier_cover.h"
#include "ai/planning/base_development.h"
#include "ai/planning/invasion_preparation.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/objective_chain_rules.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

// A friendly objective asks for reinforcement once its threat passes its defence by
// this much.
constexpr int64_t THREAT_MARGIN = 100;
// An enemy objective's own stage base is chosen afresh beyond this distance.
constexpr int16_t STAGE_REACH = 15;
// Chance in 100 of a precautionary major convoy for a friendly objective.
constexpr int32_t MAJOR_CONVOY_CHANCE = 10;
// Command location 20 also brings these units onto its focus objective.
constexpr int16_t HQ20 = 20;
constexpr int16_t HQ20_FOCUS_UNITS[] = {1247, 1264, 1277};

void Aim(int16_t unit, int16_t objective) { gLocations[unit].target = static_cast<uint16_t>(objective); }

// The headquarters takes the objective as target unless it already presses an enemy.
void AimHeadquartersAt(int16_t hq, int16_t objective) {
  const int16_t current = static_cast<int16_t>(gLocations[hq].target);
  if (!(IsLocationId(current) && IsHostileTo(current, hq))) Aim(hq, objective);
}

void SendAndTick(int16_t unit, int16_t objective, int16_t hq) {
  SendUnitToObjective(unit, objective, hq);
  TickUserInterface();
}

// The orders of one listed unit of a row. Returns true when a threatened objective was
// reinforced for it.
bool OrderRowUnit(int16_t unit, int16_t objective, int16_t hq, int16_t stage, bool pastFocus) {
  Location& u = gLocations[unit];
  Location& b = gLocations[objective];
  if (IsSameHex(unit, objective) || u.arrivalTurn >= 1) {
    Aim(unit, objective);
    return false;
  }
  if (IsOnSideOf(objective, hq) && int64_t{b.threat} > int64_t{b.garrisonValue} + THREAT_MARGIN && b.airBalance >= 0) {
    b.hq = hq;
    TickUserInterface();
    ReinforceThreatenedBase(hq, objective);
    TickUserInterface();
    if (u.assault >= 1) SendAndTick(unit, objective, hq);
    return true;
  }
  const bool ownToUnit = IsOnSideOf(objective, unit);
  const bool hostileToUnit = IsHostileTo(objective, unit);
  if (FillValueAtLocation(unit) > 0 && u.carryingShip < 1 && !IsEnemyInHex(unit) &&
      (ownToUnit || (hostileToUnit && b.threat > b.garrisonValue / 2))) {
    MarchUnitOntoObjective(unit, objective, hq);
    return false;
  }
  if (ownToUnit && b.airBalance >= 0) {
    b.hq = hq;
    SendAndTick(unit, objective, hq);
    return false;
  }
  if (ownToUnit) {
    AimHeadquartersAt(hq, objective);
    Aim(unit, objective);
    SendAndTick(unit, stage, hq);
    return false;
  }
  if (!hostileToUnit) return false;
  int16_t launch = b.hqBase;
  if (launch < 1 || IsHostileTo(launch, hq) ||
      (pastFocus && gLocations[hq].target >= 1 && LocationDistance(launch, objective) > STAGE_REACH)) {
    launch = ChooseStageBase(hq, objective);
    b.hqBase = launch;
  }
  AimHeadquartersAt(hq, objective);
  Aim(unit, objective);
  SendAndTick(unit, launch, hq);
  return false;
}

// The row's objective becomes the headquarters' focus: an enemy base from the focus
// row on, or one of its own bases under threat.
bool IsFocusObjective(int16_t objective, int16_t hq, bool pastFocus) {
  const Location& b = gLocations[objective];
  return (pastFocus && IsHostileTo(objective, hq)) || (IsOnSideOf(objective, hq) && b.threat > b.garrisonValue / 2);
}

void FocusOn(int16_t objective, int16_t hq) {
  Location& h = gLocations[hq];
  Aim(hq, objective);
  h.hqBase = ChooseStageBase(hq, objective);
  if (hq != HQ20) return;
  for (const int16_t unit : HQ20_FOCUS_UNITS) {
    if (!IsLocationId(unit)) continue;
    gLocations[unit].hq = HQ20;
    Aim(unit, objective);
  }
}

}  // namespace

int16_t RunObjectiveTableStep(std::span<const int16_t> unitPairs, std::span<const AreaObjectiveRow> table,
                              int16_t hq, int16_t focusRow, int16_t carrierPriority) {
  TickUserInterface();
  if (!IsLocationId(hq)) return 0;
  Location& h = gLocations[hq];
  int16_t stage = h.hqBase;
  if (stage < 1) {
    const bool hasFocusRow = focusRow >= 0 && static_cast<size_t>(focusRow) < table.size();
    stage = ChooseStageBase(hq, hasFocusRow ? table[focusRow][0] : 0);
    h.hqBase = stage;
  }
  int16_t count = 0;
  int16_t focus = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const AreaObjectiveRow& row = table[i];
    const int16_t objective = row[0];
    if (objective < 1) break;
    // Objectives are ids written into the plans; one beyond the table is passed over.
    if (!IsLocationId(objective)) continue;
    const bool pastFocus = static_cast<int32_t>(i) >= focusRow;
    FillAroundBase(hq, objective);
    if (IsOnSideOf(objective, hq)) gLocations[objective].hq = hq;
    for (int r = 1; r < AREA_ROW_LENGTH && row[r] >= 1; ++r) {
      if (!IsLocationId(row[r])) continue;
      if (OrderRowUnit(row[r], objective, hq, stage, pastFocus)) ++count;
    }
    if (IsFocusObjective(objective, hq, pastFocus)) {
      focus = objective;
      FocusOn(objective, hq);
    }
    if (IsOnSideOf(objective, hq)) SupplyAreaObjective(objective, hq, MAJOR_CONVOY_CHANCE, false);
    TickUserInterface();
  }
  for (size_t p = 0; p + 1 < unitPairs.size() && unitPairs[p] >= 1; p += 2) {
    const int16_t unit = unitPairs[p];
    const int16_t base = unitPairs[p + 1];
    if (!IsLocationId(unit)) continue;
    if (focus >= 1) {
      Aim(unit, focus);
    } else if (IsOnSideOf(base, hq)) {
      SendUnitToObjective(unit, base, hq);
    } else {
      Aim(unit, 0);
    }
  }
  if (focus >= 1) {
    PlanCarrierCover(hq, focus);
    PrepareInvasion(hq, focus, carrierPriority);
    PositionTaskForcesNear(hq, focus);
    RelayHqUnitsToStageBases(hq);
  }
  return count;
}
