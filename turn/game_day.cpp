#include "turn/game_day.h"

#include "ai/operations/air_power_map.h"
#include "ai/planning/ai_day.h"
#include "ai/planning/base_defence.h"
#include "combat/air_phases.h"
#include "combat/barges_and_pt_boats.h"
#include "combat/base_support.h"
#include "combat/ground_combat.h"
#include "turn/bookkeeping_steps.h"
#include "turn/calendar.h"
#include "turn/carrier_upkeep.h"
#include "turn/ground_movement.h"
#include "turn/ground_replacements.h"
#include "turn/location_totals.h"
#include "turn/reinforcement_arrivals.h"
#include "turn/scripted_events.h"
#include "turn/ship_repair.h"
#include "turn/signals_intelligence.h"
#include "turn/sub_unit_merging.h"
#include "turn/supply_phase.h"
#include "turn/task_force_division.h"
#include "turn/turn_codes.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "turn/twelve_hour_pulse.h"
#include "turn/victory.h"
#include "turn/weather.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/pilot_tables.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/base_rearming.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/headquarters.h"
#include "world/hex_route_search.h"
#include "world/leader_rank_index.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/task_forces.h"
#include "world/unit_group_index.h"
#include "world/world_constants.h"

namespace {

void Tick() { TURN_STEP(TickUserInterface()); }

bool IsComputerSide(int16_t side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// Orders the players refused stand only for their own records.
void ClearComputerRefusals() {
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (IsComputerSide(gLocations[id].side)) gLocations[id].noReplacements = 0;
  }
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (!IsComputerSide(group.side)) continue;
    group.noUpgrade = 0;
    group.noReplacements = 0;
  }
}

void WriteDayHeaders() {
  char header[128];
  FormatReportHeader(header, static_cast<int32_t>(sizeof header), COMBAT_REPORT_HEADER);
  AddCombatReportLine(REPORT_DASH_LINE);
  AddCombatReportLine(header);

  FormatReportHeader(header, static_cast<int32_t>(sizeof header), OPERATIONS_REPORT_HEADER);
  AddOperationsReportLine(REPORT_BLANK_LINE);
  AddOperationsReportLine(REPORT_DASH_LINE);
  AddOperationsReportLine(header);

  FormatReportHeader(header, static_cast<int32_t>(sizeof header), SIGINT_REPORT_HEADER);
  for (int16_t report : {SIGINT_JAPANESE_REPORT, SIGINT_ALLIED_REPORT}) {
    AddSigintReportLine(REPORT_BLANK_LINE, report);
    AddSigintReportLine(REPORT_DASH_LINE, report);
    AddSigintReportLine(header, report);
  }
}

void RunEndOfDaySteps() {
  TURN_STEP(TrainShipCrews());
  Tick();
  TURN_STEP(ReinforceAiBaseForces());
  Tick();
  TURN_STEP(DistributeBaseSupply());
  Tick();
  TURN_STEP(RunAirReplacementPhase());
  Tick();
  TURN_STEP(ReorganizeGroundUnits());
  Tick();
  TURN_STEP(PurgeEmptyTaskForces());
  Tick();
  TURN_STEP(MergeAllSubUnits());
  Tick();
  TURN_STEP(RunSigintReports());
  TURN_STEP(DivideCrippledTaskForces());
  TURN_STEP(RefreshLocationData());
  TURN_STEP(CheckOccupiedBaseGarrisons());
  TURN_STEP(CheckSovietEntryByGarrison());
  TURN_STEP(FlushOperationsReport());
  TURN_STEP(CheckScriptedObjectiveHex());
  TURN_STEP(AccelerateAlliedReinforcements());
  TURN_STEP(RunLeaderReassignment());
  TURN_STEP(ArriveShipReinforcements());
  TURN_STEP(ArriveAirGroupReinforcements());
  TURN_STEP(ArriveGroundUnitReinforcements());
}

// Troop transports whose load cannot go, or that already stand over their target,
// fly supplies instead.
void ReassignTransportGroups() {
  ShowEventMessage(BANNER_LOCATION, 9, "REASSIGNING TRANSPORT GROUPS");
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.mission != AIR_MISSION_TROOP_TRANSPORT || group.distanceLoad >= 1) continue;
    if (group.paradrop == 0) {
      if (IsAirliftTargetUnusable(id, group.missionTarget) || IsSameHex(GetAirGroupLocation(id), group.target)) {
        group.missionTarget = 0;
        group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      }
    } else if (group.paradrop == 1) {
      if (ComputeGroundUnitStrength(group.missionTarget) < 1 || IsSameHex(GetAirGroupLocation(id), group.target)) {
        group.target = 0;
        group.missionTarget = 0;
        group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      }
    }
  }
}

}  // namespace

uint8_t ExecuteDays(uint16_t days) {
  // The days ask many routes again and again; the map itself stays as it is meanwhile.
  RouteSearchMemoScope rememberRoutes;
  // The same for which rows stand in which hex: every mover notes what it moves.
  const LocationPlacesPass keepPlaces;
  // And which rows are pieces of which unit's group: fragments and sub-units note their links.
  const UnitGroupPass keepGroups;
  // And which leaders hold which rank: the writers of a rank note it.
  const LeaderRankPass keepRanks;
  // And what each plane adds to its group's counters: plane state and group changes are noted.
  const PlaneCountPass keepPlaneCounts;
  // And which pilots each group counts: pilot fate and group changes are noted.
  const PilotCountPass keepPilotCounts;
  CampaignState& cs = gCampaignState;
  ClearComputerRefusals();
  if (gPreferences.autoFirstTurn == 1 && gPreferences.autoFirstTurnSecond == 1 && cs.turn == 1 &&
      (cs.emailGame == 0 || cs.emailPhase == 3)) {
    TURN_STEP(ShowOpeningScenarioEvent());
  }
  TURN_STEP(FlushCombatReport());
  TURN_STEP(FlushOperationsReport());

  for (uint32_t day = 0; day < days;) {
    if (gTurnsRunning != 1) break;
    if (cs.year > 44 && cs.month > 7) gSovietEntryFlag = 1;
    // The first day's headers come from the files' own start.
    if (day > 0) WriteDayHeaders();
    DrawDayScreen();

    TURN_STEP(TrainGroundUnits());
    Tick();
    TURN_STEP(SetBargeTaskForceMissions());
    TURN_STEP(SetPtBoatTaskForceMissions());
    TURN_STEP(RefreshLocationData());
    SetTraceCode(5505);
    TURN_STEP(ComputeNearestEnemyBases());
    TURN_STEP(RebuildAirPowerMap());

    if (cs.turn > 1 || cs.year > 43) {
      Tick();
      TURN_STEP(AssessBaseDefences());
      Tick();
      TURN_STEP(RunJapaneseAiDay());
      TURN_STEP(RunAlliedAiDay());
    }
    Tick();
    gViewingSide = GetResolutionViewSide();
    Tick();

    // The morning (night) pulse; the opening day has only the afternoon.
    cs.pulseMark = 0;
    if (cs.turn > 1) TURN_STEP(RunTwelveHourPulse());
    cs.hour = 12;
    cs.pulseMark = 100;
    TURN_STEP(RunTwelveHourPulse());

    SetTraceCode(975);
    TURN_STEP(RunGroundMovementPhase());
    Tick();
    TURN_STEP(ResolveGroundCombat());
    Tick();
    TURN_STEP(RecalculateZonesOfControl());
    TURN_STEP(RunSupplyPhase());
    Tick();
    TURN_STEP(RearmShipsAtBases());
    cs.hour = 0;
    SetTraceCode(976);

    if (TURN_STEP(CheckVictory()) == 1) return 1;

    TURN_STEP(AdvanceDate());
    ++day;
    if (cs.turn >= cs.lastTurn) day = days;

    RunEndOfDaySteps();
    TURN_STEP(UpdateWeather());
    ShowEventMessage(BANNER_LOCATION, 9, "SEARCHING FOR ADJACENT ENEMY UNITS");
    TURN_STEP(MarkAdjacentEnemyUnits());
    ReassignTransportGroups();
  }

  TURN_STEP(UpdateOverloadedCarrierAirGroups());
  SetTraceCode(5504);
  return 0;
}
