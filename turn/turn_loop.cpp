#include "turn/turn_loop.h"

#include <cstring>

#include "ai/operations/air_power_map.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/objective_land_forces.h"
#include "combat/event_time_trace.h"
#include "engine/button.h"
#include "engine/clock.h"
#include "engine/data_paths.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "turn/bookkeeping_steps.h"
#include "turn/game_day.h"
#include "turn/location_totals.h"
#include "turn/sub_unit_merging.h"
#include "turn/turn_bookkeeping.h"
#include "turn/turn_codes.h"
#include "turn/turn_steps.h"
#include "turn/victory.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/detection.h"
#include "world/dice.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_data.h"
#include "world/hex_route_search.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/saved_game.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_force_route_cache.h"
#include "world/world_upkeep.h"

uint8_t gTurnsRunning;
uint8_t gLeaveGame;
int32_t gGameRunning;
uint8_t gGameOverReview;
int16_t gCurrentHq;

namespace {

constexpr int16_t JAPANESE_ORDERS_HQ = 16;
constexpr int16_t ALLIED_ORDERS_HQ = 103;
constexpr int32_t ACTIVE_SHIPS_PANEL = 17;
constexpr int16_t JAPANESE_FALLBACK_BASE = 344;
constexpr int16_t ALLIED_FALLBACK_BASE = 852;
constexpr int32_t FAR_ARRIVAL = 1800;
constexpr int32_t CROWDED_PILOT_TABLE = 24999;

bool IsSovietEntryDate() { return gCampaignState.year > 44 && gCampaignState.month > 7; }

int32_t ArrivalOfLocation(int32_t id) { return IsLocationRow(id) ? gLocations[id].arrivalTurn : 0; }
int32_t ArrivalOfShip(int32_t id) { return IsShipId(id) ? gShips[id].arrivalTurn : 0; }
int32_t ArrivalOfAirGroup(int32_t id) { return IsAirGroupId(id) ? gAirGroups[id].arrivalTurn : 0; }

// The leader table must never run full: far-future and orphaned leaders go first.
void PurgeLeaders() {
  int32_t inUse = 0;
  for (const Leader& leader : gLeaders) inUse += leader.skill > 0 ? 1 : 0;

  if (inUse > 20000) {
    for (int32_t id = 0; id < MAX_LEADERS; ++id) {
      const Leader& leader = gLeaders[id];
      if (leader.skill == 0) continue;
      const bool far = leader.arrivalTurn > FAR_ARRIVAL ||
                       (leader.shipId > 0 && ArrivalOfShip(leader.shipId) > FAR_ARRIVAL) ||
                       (leader.locationId > 0 && ArrivalOfLocation(leader.locationId) > FAR_ARRIVAL) ||
                       (leader.airGroupId > 0 && ArrivalOfAirGroup(leader.airGroupId) > FAR_ARRIVAL);
      if (far) {
        ClearLeaderRecord(id);
        --inUse;
      }
    }
  }
  for (const auto& [limit, arrivalAbove] : {std::pair{24900, 1}, std::pair{24950, 0}}) {
    if (inUse <= limit) continue;
    for (int32_t id = 0; id < MAX_LEADERS; ++id) {
      const Leader& leader = gLeaders[id];
      if (leader.skill > 0 && leader.arrivalTurn > arrivalAbove && leader.locationId <= 0 && leader.shipId <= 0 &&
          leader.airGroupId <= 0) {
        ClearLeaderRecord(id);
        --inUse;
      }
    }
  }
}

int32_t CountPilotsInUse() {
  int32_t inUse = 0;
  for (int32_t id = 1; id < MAX_PILOTS; ++id) inUse += gPilot[id].fate != 0 ? 1 : 0;
  return inUse;
}

void DeletePilotRecord(int32_t id) {
  gPilot[id].fate = FATE_KILLED;
  DeletePilot(id);
}

// Deletes the pilots in use who are due too far ahead without a victory to their
// name, and (when groupLimit is given) those of groups due beyond it.
void DeleteFarPilots(uint32_t threshold, int32_t groupLimit, bool byGroup) {
  for (int32_t id = 1; id < MAX_PILOTS; ++id) {
    const Pilot& pilot = gPilot[id];
    if (pilot.fate == 0) continue;
    const bool far = static_cast<uint32_t>(pilot.availableTurn) > threshold && pilot.kills < 1;
    const bool farGroup = byGroup && pilot.airGroup > 0 && ArrivalOfAirGroup(pilot.airGroup) > groupLimit;
    if (far || farGroup) DeletePilotRecord(id);
  }
}

bool IsSideZeroAircraft(const AirGroup& group) { return group.aircraftType <= LAST_JAPANESE_AIRCRAFT_TYPE; }

int16_t BaseSide(int16_t location) {
  return location >= 1 && location < MAX_LOCATIONS ? gLocations[location].side : -1;
}

// Puts a group of the side's aircraft at one of the side's home bases, else at its
// fallback base, else withdraws it; then makes its command and nationality fit.
void RehomeAirGroup(AirGroup& group, int16_t side) {
  const CampaignState& cs = gCampaignState;
  int16_t home = 0;
  for (int slot = 0; slot < 4 && home == 0; ++slot) {
    const int16_t base = cs.homeBase[slot][side];
    if (base > 0 && BaseSide(base) == side) home = base;
  }
  if (home == 0) {
    const int16_t fallback = side == SIDE_JAPANESE ? JAPANESE_FALLBACK_BASE : ALLIED_FALLBACK_BASE;
    if (gLocations[fallback].arrivalTurn < 1 && gLocations[fallback].side == side) home = fallback;
  }
  if (home != 0) {
    group.locationId = home;
  } else {
    group.locationId = 0;
    group.arrivalTurn = NO_ARRIVAL;
  }
  if (side == SIDE_JAPANESE) {
    if (group.hq > 99) group.hq = 4;
    group.side = SIDE_JAPANESE;
    if (group.nationality > 2) group.nationality = 2;
  } else {
    if (group.hq < 99) group.hq = 102;
    group.side = SIDE_ALLIED;
    if (group.nationality < 4) group.nationality = 4;
  }
}

// Groups created in play follow their aircraft's side and never stay at a base the
// other side holds.
void RepairCreatedAirGroups() {
  for (int32_t id = FIRST_FREE_GROUP_ID; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    // A row without an aircraft type is free; values above the base range are aboard ship.
    if (group.aircraftType == 0 || group.arrivalTurn != 0 || group.locationId > SHIP_ID_BASE) continue;
    const int16_t ownSide = IsSideZeroAircraft(group) ? SIDE_JAPANESE : SIDE_ALLIED;
    if (group.side == 1 - ownSide) RehomeAirGroup(group, ownSide);
    const int16_t baseSide = group.locationId < SHIP_ID_BASE ? BaseSide(group.locationId) : -1;
    if (baseSide >= 0 && baseSide != ownSide && group.locationId > 0) RehomeAirGroup(group, ownSide);
  }
}

// Keeps the pilot table from running full; the air-group repair runs between the
// second and third pass.
void PurgePilots() {
  if (gPilot == nullptr) {
    RepairCreatedAirGroups();
    return;
  }
  uint32_t threshold = CountPilotsInUse() > CROWDED_PILOT_TABLE ? 1 : FAR_ARRIVAL;
  DeleteFarPilots(threshold, FAR_ARRIVAL, true);

  threshold = CountPilotsInUse() > CROWDED_PILOT_TABLE ? 1 : FAR_ARRIVAL;
  DeleteFarPilots(threshold, static_cast<int32_t>(threshold), true);

  RepairCreatedAirGroups();

  if (CountPilotsInUse() > CROWDED_PILOT_TABLE) threshold = 0;
  DeleteFarPilots(threshold, FAR_ARRIVAL, true);
  DeleteFarPilots(threshold, 0, false);
}

// A game on its first turn gives every ready plane of an arrived group a pilot.
void SeatFirstTurnPilots() { AssignPilotsToReadyPlanes(); }

void PrepareGame() {
  if (IsSovietEntryDate()) gSovietEntryFlag = 1;
  BuildHexData();
  gInterfacePhase = 0;
  gGameRunning = 1;
  CheckShipLinks();
  AdvanceProgressBar(3, true);
  if (gComputerSide == AI_PLAYS_BOTH) gCampaignState.ordersStep = 0;
  RefreshLocationData();
  SetTraceCode(5503);
  ReorganizeGroundUnits();
  AdvanceProgressBar(2, true);
  gTurnsRunning = 0;
  RebuildAirPowerMap();
  SetMissingTaskForceFlagships();
  for (Location& location : gLocations) location.iconShown = 0;
  NoteEveryMapIconChanged();
  RebuildMapIconIndex();
  AdvanceProgressBar(50, true);
  RedrawPanelsUnder(0, true, 1);
  PurgeLeaders();
  PurgePilots();
  if (gCampaignState.turn == 1) SeatFirstTurnPilots();
  MarkAdjacentEnemyUnits();
}

// The first turn of an e-mail game with the historical opening: each side's orders
// go to the other player on their own, before the turn is resolved.
void HandOverEmailTurn(int16_t side) {
  CampaignState& cs = gCampaignState;
  gMapPickMode = 24;
  SelectFrameArtByDate();
  if (side == SIDE_JAPANESE) {
    cs.emailPhase = 2;
    cs.ordersStep = 2;
  } else {
    cs.emailPhase = 3;
    cs.ordersStep = 0;
  }
  RunLoadSaveScreen(false, true, true);
  gLeaveGame = 1;
  gRedrawScreen = 1;
}

bool IsFirstTurnHandover(uint8_t phase, int16_t side) {
  const CampaignState& cs = gCampaignState;
  return gPreferences.autoFirstTurn == 1 && cs.turn == 1 && cs.emailPhase == phase && gAiActingSide == side &&
         cs.emailGame == 1 && cs.combatReplay == 0;
}

// The orders phase of the side in turn. With no screens to take a person's orders,
// every phase ends the way a side the computer plays ends it.
void TakeOrders() {
  if (!RunOrdersPhase()) LeaveOrdersPhase();
}

void StartOrders(int16_t side) {
  gAiActingSide = side;
  gCurrentHq = side == SIDE_JAPANESE ? JAPANESE_ORDERS_HQ : ALLIED_ORDERS_HQ;
  gSelectedTaskForce = 0;
}

// The orders phases of the turn; false when the game is to be left.
bool RunOrdersPhases() {
  CampaignState& cs = gCampaignState;
  if (cs.ordersStep == 0) {
    SetTraceCode(27033);
    StartOrders(SIDE_JAPANESE);
    TakeOrders();
    if (IsFirstTurnHandover(1, SIDE_JAPANESE)) HandOverEmailTurn(SIDE_JAPANESE);
    if (gLeaveGame) return false;
    if (cs.emailPhase < 3) cs.ordersStep = 2;
  }
  if (cs.emailPhase == 3) {
    StartOrders(SIDE_JAPANESE);
    gTurnsRunning = 1;
    if (gLeaveGame) return false;
  }
  if (cs.ordersStep == 2) {
    StartOrders(SIDE_ALLIED);
    TakeOrders();
    if (IsFirstTurnHandover(2, SIDE_ALLIED)) HandOverEmailTurn(SIDE_ALLIED);
    if (gLeaveGame) return false;
  }
  return true;
}

void ResetTurnCounters() {
  CampaignState& cs = gCampaignState;
  RemoveButtons(0, ACTIVE_SHIPS_PANEL);
  gEventTraceStartTime = GetClockTime();
  std::memset(cs.turnTallies, 0, sizeof cs.turnTallies);
  std::memset(&cs.turnCounters, 0, sizeof cs.turnCounters);
  gSelectedAirGroup = 0;
  for (AircraftType& type : gAircraftTypes) std::memset(type.turnCounts, 0, sizeof type.turnCounts);
  SetTraceCode(1001);
}

// The operations and combat buffers and the report files start anew every turn; the
// scripted opening keeps its operations lines for the first two turns.
void StartTurnReports() {
  const bool keepOpening =
      gPreferences.autoFirstTurn == 1 && gPreferences.autoFirstTurnSecond == 1 && gCampaignState.turn <= 2;
  if (!keepOpening) gOperationsReportLineCount = 0;
  gCombatReportLineCount = 0;
  gCombatReportNewFile = 1;
  gOperationsReportNewFile = 1;
  StartSigintReports();
}

struct DisplayPreferences {
  int32_t combatMessages;
  int32_t combatAnimation;
  int32_t combatReport;
};

DisplayPreferences TakeDisplayPreferences() {
  return {gPreferences.hideCombatSummaries, gPreferences.combatAnimation, gPreferences.combatReport};
}

void PutDisplayPreferences(const DisplayPreferences& values) {
  gPreferences.hideCombatSummaries = values.combatMessages;
  gPreferences.combatAnimation = values.combatAnimation;
  gPreferences.combatReport = values.combatReport;
}

// Set once a failed automatic save has been told; a save that works again clears it,
// so a folder that stays unwritable is told once, not every turn.
bool gAutosaveFailureTold = false;

// A failed automatic save leaves the previous file whole; the player is told once and
// the game goes on.
void TellAutosaveOutcome(bool written) {
  if (written) {
    gAutosaveFailureTold = false;
    return;
  }
  if (gAutosaveFailureTold) return;
  gAutosaveFailureTold = true;
  // A box breaks its lines at '~'.
  ShowMessageBoxUntilClosed(
      "The game could not be saved automatically.~%s~The game goes on; the last save that was written is whole.",
      GetSaveGameFault().c_str());
}

// Set while an automatic save of this loop is written in the background and its end
// has not been told.
bool gAutosavePending = false;

// Tells the end of the pending automatic save; without `wait` only once it has come.
void TakeAutosaveOutcome(bool wait) {
  if (!gAutosavePending || (!wait && !IsBackgroundSaveDone())) return;
  gAutosavePending = false;
  TellAutosaveOutcome(WaitForBackgroundSave());
}

// The file is compressed and written while the next turn runs.
void SaveToSlot(int16_t slot) {
  FormatEmailDateStamp(gSaveSlotDescriptions[slot]);
  TakeAutosaveOutcome(true);
  if (TURN_STEP(SaveGame(slot, SaveWrite::IN_BACKGROUND))) {
    gAutosavePending = true;
  } else {
    TellAutosaveOutcome(false);
  }
}

void SaveAfterTurn() {
  CampaignState& cs = gCampaignState;
  cs.ordersStep = 0;
  SaveToSlot(0);
  if (gComputerSide != AI_PLAYS_BOTH) return;
  const int16_t slot = GetNumberedAutosaveSlot(cs.turn, gAutosaveCadence);
  if (slot > 0 && gExtraAutosave) SaveToSlot(slot);
}

// Both sides look at the final map through an orders phase each, with nothing to
// resolve afterwards.
void ReviewGameOver() {
  CampaignState& cs = gCampaignState;
  const uint8_t emailGame = cs.emailGame;
  const uint8_t turnsRunning = gTurnsRunning;
  const uint8_t emailPhase = cs.emailPhase;
  const int16_t viewingSide = gViewingSide;
  const int16_t actingSide = gAiActingSide;
  const int16_t turn = cs.turn;
  cs.turn = cs.lastTurn;
  cs.emailPhase = 0;
  cs.emailGame = 0;
  gTurnsRunning = 0;
  gLeaveGame = 0;
  for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    gViewingSide = side;
    cs.ordersStep = side == SIDE_JAPANESE ? 0 : 2;
    StartOrders(side);
    TakeOrders();
  }
  cs.emailGame = emailGame;
  gTurnsRunning = turnsRunning;
  cs.emailPhase = emailPhase;
  gViewingSide = viewingSide;
  gAiActingSide = actingSide;
  cs.turn = turn;
  gGameOverReview = 0;
  gLeaveGame = 1;
  HideOverlayLayer(2);
}

// The elapsed time of the turn goes to the save folder; nothing reads it and a
// failed write is ignored.
void WriteTurnTiming(uint32_t startTime) {
  char path[1024] = "";
  BuildDataPath(path, static_cast<int32_t>(sizeof path), SAVE_FOLDER_KIND, true, "turna%3.3d.txt",
                gCampaignState.turn);
  char text[FORMAT_LIMIT];
  FormatString(text, "%d", static_cast<int32_t>(GetClockTime() - startTime));
  if (path[0] != '\0') WriteWholeFile(path, text, static_cast<int32_t>(std::strlen(text) + 1));
}

}  // namespace

bool IsOrdersPhaseTakenByComputer() {
  const CampaignState& cs = gCampaignState;
  const bool both = gComputerSide == AI_PLAYS_BOTH;
  // Both sides of a finished game are shown to the players, whoever played them. With
  // the computer on both sides the watcher gets the map whenever the days are stopped
  // (at the start, or by the stop key at the end of a turn).
  if (gGameOverReview == 0 && ((both && gTurnsRunning == 1) || gComputerSide == gAiActingSide)) return true;
  return gPreferences.autoFirstTurn == 1 && cs.turn == 1 && cs.emailPhase < 3 && !both;
}

void LeaveOrdersPhase() {
  gViewingSide = GetResolutionViewSide();
  if (gAiActingSide != SIDE_ALLIED || gCampaignState.emailGame != 0) return;
  gInterfacePhase = 0;
  gMapPickMode = 0;
  SelectFrameArtByDate();
  gSelectedTaskForce = 0;
  gTurnsRunning = 1;
}

int16_t GetResolutionViewSide() {
  if (gComputerSide == AI_PLAYS_BOTH || gComputerSide == AI_PLAYS_NONE) return 2;
  return static_cast<int16_t>(1 - gComputerSide);
}

int16_t GetNumberedAutosaveSlot(int16_t turn, int32_t cadence) {
  int32_t slot = 0;
  if (cadence == 7 && turn % 7 == 0) slot = turn / 7 + 1;
  if (cadence == 1) slot = turn;
  if (slot < 2) return 0;
  if (slot > 180) slot = slot - 179 - 179 * ((slot - 181) / 179);
  return static_cast<int16_t>(slot);
}

namespace {

// What the last turn's actions and searches left in memory, none of which a save
// keeps, is forgotten: a turn plays alike whether the game was loaded just before it or
// ran into it.
void StartTurnAfresh() {
  ResetCombatCarryOver();
  ClearFormationSettings();
  ClearTaskForceRoutes();
  ResetRouteSearches();
  ClearFloodFills();
  gMarchThreshold = DEFAULT_MARCH_THRESHOLD;
}

// The turn's autosave comes before its victory test, so a game loaded from it can be
// over already: it opens on its end screen rather than on another turn. False when
// the game goes on (not over, or the players chose to play on).
bool EndFinishedGame() {
  if (!IsGameOver()) return false;
  const uint8_t ended = CheckVictory();
  if (gGameOverReview == 1) {
    ReviewGameOver();
    return true;
  }
  if (!ended) return false;
  gGameRunning = 0;
  return true;
}

// The turns until the game is left or ends.
void PlayTurns() {
  CampaignState& cs = gCampaignState;

  for (;;) {
    // The turn's dice come from the game alone, from its orders phase on, so a turn
    // plays alike whether the game was just loaded or has been running.
    gRandom2.SeedRandom(static_cast<uint32_t>(cs.gameSeed + cs.turn));
    StartTurnAfresh();
    if (IsSovietEntryDate()) gSovietEntryFlag = 1;
    if (CheckShipLinks() == 1) RebuildMapIconIndex();
    for (int16_t id = 1; id < FIRST_TF_ID; ++id) CalcUnitAssaultValue(id);
    for (int16_t id = 1; id < MAX_LOCATIONS; ++id) gLocations[id].localWeather = 0;
    const uint32_t startTime = GetClockTime();
    // Every estimate is refreshed without changing a level.
    if (gPreferences.fogOfWar == 1) {
      for (int16_t id = 1; id < MAX_LOCATIONS; ++id) ChangeDetectionLevel(id, 0);
    }

    TakeAutosaveOutcome(false);
    if (!RunOrdersPhases()) return;

    ResetTurnCounters();
    gViewingSide = GetResolutionViewSide();
    cs.daysPerTurn = static_cast<int16_t>(gPreferences.turnCycle <= 3 ? gPreferences.turnCycle : 9999);
    gRandom2.SeedRandom(static_cast<uint32_t>(cs.gameSeed + cs.turn));
    StartTurnReports();

    // An e-mail game's days show what its first player chose; the player's own choices
    // come back after them, or they would stay in force for every later game.
    const DisplayPreferences ownPreferences = TakeDisplayPreferences();
    if (cs.emailGame) PutDisplayPreferences({cs.emailPreferences[0], cs.emailPreferences[1], cs.emailPreferences[2]});
    uint8_t ended = TURN_STEP(ExecuteDays(static_cast<uint16_t>(cs.daysPerTurn)));
    if (cs.emailGame) PutDisplayPreferences(ownPreferences);

    if (!ended) {
      SetTraceCode(1015);
      TURN_STEP(ComputeVictoryScores());
      TURN_STEP(ReturnSubmarinePatrols());
      TURN_STEP(DisbandHumanControlledTaskForces(0));
      TURN_STEP(DisbandHumanControlledTaskForces(1));
      SetTraceCode(1018);
      CloseScrollList(3);
      if (cs.combatReplay == 0 && !cs.emailGame) {
        SaveAfterTurn();
        ended = TURN_STEP(CheckVictory());
      }
    }

    if (gGameOverReview == 1) {
      ReviewGameOver();
      return;
    }
    TickUserInterface();
    if (cs.emailPhase == 3) cs.emailPhase = 1;
    if (cs.combatReplay != 0) {
      gLeaveGame = 1;
      HideOverlayLayer(2);
    }
    WriteTurnTiming(startTime);

    if (ended) {
      gGameRunning = 0;
      return;
    }
    // A replayed resolution is left once its turn is done.
    if (gLeaveGame) return;
  }
}

}  // namespace

void RunTurnLoop() {
  gAutosaveFailureTold = false;
  gAutosavePending = false;
  PrepareGame();
  if (!EndFinishedGame()) PlayTurns();
  // A game that is left has its last autosave whole on disk.
  TakeAutosaveOutcome(true);
  WaitForBackgroundSave();
}
