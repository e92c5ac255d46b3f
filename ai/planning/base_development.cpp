/*
 * Picks which friendly bases a headquarters should build up and issues the orders that do it.
 * UpdateExpandBase walks the plan's objective list, sends cover where the enemy is stronger,
 * records a base that falls short in hqObjective and hands it to DevelopBase. DevelopBase sets the
 * construction flags, calls ReinforceThreatenedBase for ground strength, then orders a pickup for
 * each remaining shortage. The steps share the live location records, so a stage base or target
 * changed by one call is seen by the tests that follow. Developing a base also overwrites the
 * shared flood-fill grid through the threat estimate.
 */
#include "ai/planning/base_development.h"

#include <cstdint>

#include "ai/operations/airlift_support.h"
#include "ai/operations/carrier_cover.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/reinforcement_pickups.h"
#include "ai/operations/ship_relocation.h"
#include "ai/planning/base_defence.h"
#include "ai/planning/land_base_helpers.h"
#include "ai/planning/land_commitment.h"
#include "ai/planning/planning_services.h"
#include "world/campaign_state.h"
#include "world/command_range.h"
#include "world/flight.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship_movement.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The expand base stands through the first days once chosen.
constexpr int16_t EXPAND_BASE_SETTLE_TURN = 10;
// The stage base is developed once a week, on this weekday.
constexpr int16_t DEVELOPMENT_WEEKDAY = 6;
// A Japanese headquarters wants this much more strength at its bases.
constexpr int64_t JAPANESE_STRENGTH_EXTRA = 20;
// The supply and stage bases far behind the front are held at this level.
constexpr int64_t REAR_ROLE_BASE_LEVEL = 20;
constexpr int16_t REAR_ROLE_DEPTH = 5;
constexpr int16_t REMOTE_DEPTH = 5;
constexpr int32_t SMALL_LOAD = 3;
constexpr int16_t FRONT_DEPTH = 7;

// Build-up limits of ports, airfields and forts.
constexpr int16_t MAX_FACILITY = 8;
constexpr int16_t FULL_FORTS = 9;
constexpr int32_t NO_AIRFIELD_NATIONALITY = 12;
constexpr int16_t NO_AIRFIELD_HQS[] = {107, 108};
constexpr int16_t NO_AIRFIELD_BASE = 502;
constexpr int16_t LOC_TYPE_NO_PORT = LOC_TYPE_PRIMARY_AIRFIELD;
constexpr int32_t BUSY_BASE_TRAFFIC = 99;
constexpr int16_t HQ_RANGE_DEPTH = 13;
constexpr int16_t STRONG_THREAT_LEVEL = 3;
constexpr int64_t STRENGTH_PER_LEVEL = 300;
constexpr int16_t FAR_STAGE_DISTANCE = 12;

// Trace codes of the development steps.
constexpr int32_t TRACE_DEVELOP = 8301;
constexpr int32_t TRACE_ORDERS = 8303;
constexpr int32_t TRACE_FIRST_ENGINEERS = 8304;
constexpr int32_t TRACE_ENGINEERS = 8306;
constexpr int32_t TRACE_SUPPORT = 8307;
constexpr int32_t TRACE_AIR_SUPPORT = 8308;
constexpr int32_t TRACE_AA = 8309;
constexpr int32_t TRACE_COASTAL = 8310;
constexpr int32_t TRACE_AIR_HQ = 8311;
constexpr int32_t TRACE_THREAT = 8313;
constexpr int32_t TRACE_MAIN_ENEMY = 8314;

// With gActiveAiModule at 0 or below no row is filtered out; above that, only rows whose
// controlTag matches are worked on.
bool IsOutsideActiveModule(const Location& row) { return gActiveAiModule > 0 && row.controlTag != gActiveAiModule; }

bool IsHostileBase(int16_t base, int16_t hq) { return IsSameSide(base, hq) == SIDE_DIFFERENT; }

// The cover the headquarters sends when the enemy outguns it at one of its bases.
void CoverOutgunnedBase(int16_t hq, int16_t e) {
  Location& h = gLocations[hq];
  const int16_t home = GetHomeBase(hq);
  // This also takes the base out of the caller's running, since its loop passes over the
  // headquarters' current target.
  h.target = static_cast<uint16_t>(e);
  AssignCarrierCover(hq, e);
  // The target reaches the forming call through a global, which is cleared straight afterwards so
  // that it does not linger for later calls.
  gCoverTarget = e;
  FormSurfaceCombatTaskForce(hq, h.hqPlanBase, home);
  gCoverTarget = 0;
  // The new task force is picked up from the shared selection; when that holds no task force id,
  // no orders are written.
  const int16_t tf = gSelectedTaskForce;
  if (IsTaskForceId(tf)) {
    Location& row = gLocations[tf];
    row.destination = e;
    row.homeBase = home;
    SetLocationDestination(tf, e);
    row.moveGroup = 0;
    row.routeTarget = static_cast<int16_t>(GetTaskForceSpeedClass(tf) - 2);
    row.retirement = 1;
  }
  gSelectedTaskForce = 0;
}

// Whether the base lacks strength, supplies, support, engineers or a role unit.
bool NeedsBuildingUp(const Location& e, int64_t friendly, int64_t level, int64_t sideExtra) {
  const int64_t load = e.airfieldTarget;
  // The first strength test applies only at depths 0-6, the second at any depth. For level 3 they
  // ask for 600 and 90, the latter 110 for a Japanese headquarters. Aviation support must exceed
  // the requirement: 40 held against 40 required still counts as short.
  return (friendly < level * 200 && e.rearDepth < FRONT_DEPTH) || friendly < level * 30 + sideExtra ||
         (e.supply < e.suppliesRequired && e.airfield > 4 && e.port > 2) ||
         int64_t{e.aviationSupportTotal} < int64_t{e.aviationSupportRequired} + 1 ||
         e.aviationSupportTotal < load * 30 || (e.engineerUnit < 1 && e.airfield < load + 3) ||
         (e.engineers < load * 50 && e.airfield <= load) || e.garrisonUnit < 1 || e.aaUnit < 1 || e.defenceUnit < 1;
}

bool IsAirfieldExempt(int16_t hq, int16_t base) {
  const Location& b = gLocations[base];
  return b.nationality == NO_AIRFIELD_NATIONALITY || hq == NO_AIRFIELD_HQS[0] || hq == NO_AIRFIELD_HQS[1] ||
         base == NO_AIRFIELD_BASE;
}

// Starting and stopping use neighbouring limits: with an airfieldTarget of 2, work may start up to
// size 4 and is cleared from size 5. An exemption only prevents a new start; work already under
// way is ended by the size tests alone.
void SetBuildFlags(int16_t hq, int16_t base) {
  Location& b = gLocations[base];
  const int64_t load = b.airfieldTarget;
  const bool exempt = IsAirfieldExempt(hq, base);
  if (b.airfieldBuild < 1 && b.port > 0 && b.airfield < load + 3 && !exempt) {
    b.airfieldBuild = 1;
    b.airfieldBuildStart = 1;
  } else if (b.airfield > MAX_FACILITY || b.airfield > load + 2) {
    b.airfieldBuild = 0;
    b.airfieldBuildStart = 0;
  }
  // Ports are measured against capacity, not airfieldTarget, and a Japanese base may start port
  // work even when its airfield is exempt.
  if (b.portBuild < 1 && b.port < b.capacity + 3 && b.type != LOC_TYPE_NO_PORT &&
      (!exempt || b.side == SIDE_JAPANESE)) {
    b.portBuild = 1;
    b.portBuildStart = 1;
  } else if (b.port > MAX_FACILITY || b.port > b.capacity + 2) {
    b.portBuild = 0;
    b.portBuildStart = 0;
  }
  // A new fort works starts without touching its copy; a finished one clears both.
  if (b.fortProgress < 1 && b.port > 0 && b.forts < FULL_FORTS) {
    b.fortProgress = 1;
  } else if (b.forts > MAX_FACILITY) {
    b.fortProgress = 0;
    b.fortBuildStart = 0;
  }
}

}  // namespace

void UpdateExpandBase(int16_t hq) {
  if (!IsHeadquartersId(hq)) return;
  Location& h = gLocations[hq];
  const int16_t turn = gCampaignState.turn;
  // This skips the whole pass, including cover and the weekly stage-base work, while an early
  // choice stands.
  if (turn < EXPAND_BASE_SETTLE_TURN && h.hqObjective >= 1) return;
  const int64_t sideExtra = h.side == SIDE_JAPANESE ? JAPANESE_STRENGTH_EXTRA : 0;
  // An expand base lost to the enemy falls back to the stage base until the loop finds another.
  if (h.hqObjective >= 1 && IsHostileBase(h.hqObjective, hq)) h.hqObjective = h.hqBase;
  if (turn % 7 == DEVELOPMENT_WEEKDAY) DevelopBase(hq, h.hqBase);

  const int16_t number = h.hqPlan;
  const int32_t length = GetObjectiveListLength(number);
  // Entry 0 of the list is not considered.
  for (int32_t i = 1; i < length; ++i) {
    const int16_t e = GetObjectiveListEntry(number, i);
    if (!IsBaseId(e)) continue;
    const Location& row = gLocations[e];
    if (IsOutsideActiveModule(row) || IsHostileBase(e, hq)) continue;
    const int64_t friendly = OwnGroundStrengthBoundForHex(e);
    const int64_t enemy = SumEnemyGroundStrengthAt(e);
    const bool rearRole = (e == h.hqPlanBase || e == h.hqBase) && row.rearDepth > REAR_ROLE_DEPTH;
    // The level reads only the load's low 16 bits.
    const int64_t level = rearRole ? REAR_ROLE_BASE_LEVEL : int64_t{static_cast<int16_t>(row.airfieldTarget)};
    if (enemy > friendly && h.operationTaskForce < 1) CoverOutgunnedBase(hq, e);
    // These bases already have a role, so the loop does not pick them; the stage base gets its
    // weekly call above.
    if (e == h.target || e == h.forwardAirBase || e == h.hqBase || e == h.hqPlanBase) continue;
    if (row.rearDepth >= REMOTE_DEPTH && row.airfieldTarget <= SMALL_LOAD) continue;
    if (!NeedsBuildingUp(row, friendly, level, sideExtra)) continue;
    // Every base that gets this far is handed on for development, but each overwrites the last, so
    // the final one in list order remains the expand base.
    h.hqObjective = e;
    DevelopBase(hq, e);
  }
}

void DevelopBase(int16_t hq, int16_t base) {
  if (!IsHeadquartersId(hq) || !IsBaseId(base)) return;
  const Location& b = gLocations[base];
  if (IsOutsideActiveModule(b) || b.hq != hq || IsSameSide(hq, base) == SIDE_DIFFERENT) return;
  SetTraceCode(TRACE_DEVELOP);
  SetBuildFlags(hq, base);
  SetTraceCode(TRACE_ORDERS);
  // Engineers for a base with no airfield yet, asked for even when airfieldTarget is 0, a case the
  // later engineer test excludes.
  if (b.engineers < 20 && b.airfield < 1) {
    OrderUnitPickupKind10(hq, base);
    SetTraceCode(TRACE_FIRST_ENGINEERS);
  }
  // This may replace the headquarters' stage base, so it must precede the uncovered-ships test,
  // which compares against hqBase.
  ReinforceThreatenedBase(hq, base);
  const int64_t load = b.airfieldTarget;
  // An airfieldTarget of 2 asks for engineers below 60, as long as the airfield is under 5.
  if (b.engineers < load * 20 + 20 && load + b.airfield > 0 && b.airfield < load + 3 && b.airfield < 9) {
    OrderUnitPickupKind10(hq, base);
    SetTraceCode(TRACE_ENGINEERS);
  }
  if ((b.aviationSupportTotal < load * 30 && b.airfield > 1) || (b.aviationSupportTotal < 1 && load > 0)) {
    OrderPickupFor(hq, base);
    SetTraceCode(TRACE_SUPPORT);
  }
  if (b.aviationSupportTotal < b.aviationSupportRequired && b.airfield > 1) {
    PlanAirSupportForOperation(base, hq);
    SetTraceCode(TRACE_AIR_SUPPORT);
  }
  const Location& h = gLocations[hq];
  // Ships outnumbering the flak at the plan or stage base call for another unit even if an AA unit
  // is already there.
  const bool shipsUncovered = b.flak < b.shipCount && (base == h.hqPlanBase || base == h.hqBase);
  if ((b.aaUnit < 1 && b.airfield > 1 && b.port > 0) || shipsUncovered) {
    OrderUnitPickupKind3(hq, base);
    SetTraceCode(TRACE_AA);
  }
  // Heavy traffic overrides an existing defence unit: 60 planes and 40 ships make 100, which is
  // enough.
  if ((b.defenceUnit < 1 || int32_t{b.planeCount} + b.shipCount > BUSY_BASE_TRAFFIC) && b.airfield > 1 &&
      b.port > 0) {
    OrderUnitPickupKind11(hq, base);
    SetTraceCode(TRACE_COASTAL);
  }
  if (load > 0) {
    if (b.threat > b.garrisonValue && !IsInCommandOrCorpsHqRange(base)) OrderCommandPickupA(hq, base);
    if (b.airfield > 3 && b.planeCount > BUSY_BASE_TRAFFIC && b.rearDepth < HQ_RANGE_DEPTH &&
        !IsInHeadquartersRange(base)) {
      OrderCommandPickupB(hq, base);
      SetTraceCode(TRACE_AIR_HQ);
    }
  }
  // Reckoned afresh and not stored, whereas the tests above read the threat saved in the record.
  // With a garrison value of 500, a threat of 251 triggers the search and 250 does not.
  const int32_t threat = EstimateEnemyThreatToBase(base);
  SetTraceCode(TRACE_THREAT);
  if (threat > b.garrisonValue / 2) {
    FindMainEnemyUnitAt(base, hq);
    SetTraceCode(TRACE_MAIN_ENEMY);
  }
}

void ReinforceThreatenedBase(int16_t hq, int16_t base) {
  if (!IsHeadquartersId(hq) || !IsLocationId(base)) return;
  Location& b = gLocations[base];
  if (IsOutsideActiveModule(b) || base == GetHomeBase(hq)) return;
  Location& h = gLocations[hq];
  int64_t level = b.airfieldTarget;
  const int16_t target = static_cast<int16_t>(h.target);
  // A missing or hostile stage base is replaced, as is one more than 12 from the current target;
  // the target then moves to this base too.
  if (h.hqBase < 1 || IsSameSide(hq, h.hqBase) == SIDE_DIFFERENT ||
      (IsLocationId(target) && LocationDistance(target, h.hqBase) > FAR_STAGE_DISTANCE)) {
    h.hqBase = ChooseStageBase(hq, base);
    h.target = static_cast<uint16_t>(base);
  }
  // The plan and stage bases use a fixed level of 3, so they want more than 900 whatever their
  // airfieldTarget.
  if (base == h.hqPlanBase || base == h.hqBase) level = STRONG_THREAT_LEVEL;
  const int64_t enough = level * STRENGTH_PER_LEVEL;
  int64_t strength = OwnGroundStrengthBoundForHex(base);
  // Both tests must hold: strength at least equal to the threat and strictly above the level's
  // amount, so exactly 900 at level 3 still calls for units.
  if (strength >= b.threat && strength > enough) return;
  // Each unit chosen marches at once and is not offered again; the bound only guards
  // against a choice that keeps coming back.
  int16_t previous = 0;
  for (int32_t round = 0; round < FIRST_TF_ID; ++round) {
    const int16_t u = SelectReinforcementUnit(hq, base);
    if (u <= 0 || u == previous || !IsLocationId(u)) break;
    previous = u;
    // A chosen unit counts in full at once, before it arrives, so the loop stops when the promised
    // strength suffices.
    strength += int64_t{gLocations[u].assault} + gLocations[u].guns;
    if (strength >= b.threat && strength > enough) break;
  }
  // One further unit is sought for pickup even if the loop has met the need; only the early return
  // above avoids it.
  if (b.type > LOC_TYPE_BASE) return;
  const int16_t u = SelectLandUnitForTarget(hq, base);
  if (u > 0) OrderReinforcementPickup(hq, u, base);
}
