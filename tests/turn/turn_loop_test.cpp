#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ai/planning/objective_land_forces.h"
#include "shell/orders_phase.h"
#include "shell/command_line.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tests/turn/end_screen_kit.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

int gTurnsToRun = 0;

// Plays the player who leaves the game once the wanted number of turns is resolved.
void LeaveAfterTurns(const char* step) {
  if (std::strcmp(step, "ExecuteDays") == 0 && --gTurnsToRun <= 0) gLeaveGame = 1;
}

class TurnLoopTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    PlaceBase(300, 30, 30, 0);
    PlaceBase(344, 34, 34, 0);
    PlaceBase(852, 85, 85, 1);
    PlaceGroundUnit(900, 30, 30, 0);
    DefineShipClass(20, SHIP_DD, 30, 35);
    AddShip(10, 20, 300);
    AddShip(3010, 20, 852);
  }

  // Runs the loop for that many turns (or until the game ends before).
  static void RunTurns(int turns) {
    gTurnsToRun = turns;
    gLeaveGame = 0;
    SetTurnStepObserver(LeaveAfterTurns);
    RunTurnLoop();
  }
  static void RunOneTurn() { RunTurns(1); }

  static std::string Date() {
    return std::to_string(gCampaignState.month) + "/" + std::to_string(gCampaignState.day) + "/" +
           std::to_string(gCampaignState.year);
  }
};

TEST_F(TurnLoopTest, AOneDayTurnStartsEveryReportWithItsHeader) {
  RunOneTurn();
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"), "AFTER ACTION REPORTS FOR 12/07/41\n\n");
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 12/07/41\n\n");
  EXPECT_EQ(ReadSaveFolderFile("jsigint.txt"), "SIG INT REPORT FOR 12/07/41\n\n");
  EXPECT_EQ(ReadSaveFolderFile("asigint.txt"), "SIG INT REPORT FOR 12/07/41\n\n");
  EXPECT_EQ(gCombatReportLineCount, 0);
}

TEST_F(TurnLoopTest, AThreeDayTurnSeparatesItsLaterDays) {
  gPreferences.turnCycle = 3;
  RunOneTurn();
  EXPECT_EQ(Date(), "12/10/41");
  const std::string dash = DashLine();
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"),
            "OPERATIONAL REPORT FOR 12/07/41\n\n"
            " \n" + dash + "\nOPERATIONAL REPORT FOR 12/08/41\n\n\n"
            " \n" + dash + "\nOPERATIONAL REPORT FOR 12/09/41\n\n\n");
  const std::string sigint = "SIG INT REPORT FOR 12/07/41\n\n"
                             " \n" + dash + "\nSIG INT REPORT FOR 12/08/41\n\n\n"
                             " \n" + dash + "\nSIG INT REPORT FOR 12/09/41\n\n\n";
  EXPECT_EQ(ReadSaveFolderFile("jsigint.txt"), sigint);
  EXPECT_EQ(ReadSaveFolderFile("asigint.txt"), sigint);

  // The combat separators wait in the buffer for the next combat to write them out.
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"), "AFTER ACTION REPORTS FOR 12/07/41\n\n");
  FlushCombatReport();
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"),
            "AFTER ACTION REPORTS FOR 12/07/41\n\n" + dash + "\nAFTER ACTION REPORTS FOR 12/08/41\n\n\n" + dash +
                "\nAFTER ACTION REPORTS FOR 12/09/41\n\n\n");
}

TEST_F(TurnLoopTest, WithTheCombatReportOffItsFileIsLeftAlone) {
  gPreferences.combatReport = 0;
  std::string old = "AFTER ACTION REPORTS FOR 12/06/41\n\nold line\n";
  std::FILE* file = std::fopen((SaveFolder() / "combatreport.txt").string().c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs(old.c_str(), file);
  std::fclose(file);
  RunOneTurn();
  EXPECT_EQ(ReadSaveFolderFile("combatreport.txt"), old);
  EXPECT_EQ(ReadSaveFolderFile("operationsreport.txt"), "OPERATIONAL REPORT FOR 12/07/41\n\n");
}

TEST_F(TurnLoopTest, TheTurnsTimeGoesToANumberedTextFile) {
  RunOneTurn();
  EXPECT_EQ(ReadSaveFolderFile("turna002.txt"), std::string("0", 2));
}

TEST_F(TurnLoopTest, NumberedAutosaveSlotsFoldInto2To180) {
  struct Case {
    int16_t turn;
    int32_t cadence;
    int16_t slot;
  };
  const Case cases[] = {{7, 7, 2},    {14, 7, 3},   {21, 7, 4},   {8, 7, 0},    {2, 1, 2},    {180, 1, 180},
                        {181, 1, 2},  {359, 1, 180}, {360, 1, 2}, {1, 1, 0},    {5, 0, 0},    {1260, 7, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetNumberedAutosaveSlot(c.turn, c.cadence), c.slot) << "turn " << c.turn << " cadence " << c.cadence;
  }
}

TEST_F(TurnLoopTest, CadenceOneSavesEveryTurnAndOnlyWithBothSidesComputerRun) {
  gAutosaveCadence = 1;
  gExtraAutosave = 1;
  RunTurns(3);
  for (const char* name : {"qvz000.sav", "qvz002.sav", "qvz003.sav", "qvz004.sav"}) {
    EXPECT_TRUE(SaveFolderHas(name)) << name;
  }
  EXPECT_FALSE(SaveFolderHas("qvz001.sav"));
}

TEST_F(TurnLoopTest, NoNumberedSavesWithoutTheSwitchOrWithAHumanSide) {
  gAutosaveCadence = 1;
  RunTurns(1);
  EXPECT_TRUE(SaveFolderHas("qvz000.sav"));
  EXPECT_FALSE(SaveFolderHas("qvz002.sav"));

  std::filesystem::remove(SaveFolder() / "qvz000.sav");
  gExtraAutosave = 1;
  gComputerSide = AI_PLAYS_JAPANESE;
  gCampaignState.turn = 1;
  RunTurns(1);
  EXPECT_TRUE(SaveFolderHas("qvz000.sav"));
  EXPECT_FALSE(SaveFolderHas("qvz002.sav"));
}

// A folder that takes no file (a full disk) fails every automatic save: the player is
// told once, with the file and the system's reason, and the turns go on.
TEST_F(TurnLoopTest, AnAutosaveThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
  gAutosaveCadence = 1;
  gExtraAutosave = 1;
  {
    NoticeRecorder notices;
    ScopedFileSizeLimit limit(4096);
    RunTurns(3);
    std::vector<std::string> told;
    for (const std::string& line : notices.Notices()) {
      if (line.starts_with("box stays: ")) told.push_back(line);
    }
    ASSERT_EQ(told.size(), 1u) << "six saves failed: " << ::testing::PrintToString(told);
    // In a box that stays until the player closes it: a timed one went before it was read.
    EXPECT_TRUE(told[0].starts_with("box stays: The game could not be saved automatically.")) << told[0];
    EXPECT_NE(told[0].find("qvz000.sav: File too large"), std::string::npos) << told[0];
  }
  EXPECT_EQ(gCampaignState.turn, 4);
  EXPECT_FALSE(SaveFolderHas("qvz000.sav"));

  NoticeRecorder notices;
  RunTurns(1);
  EXPECT_TRUE(SaveFolderHas("qvz000.sav"));
  for (const std::string& line : notices.Notices()) EXPECT_FALSE(line.starts_with("box stays: ")) << line;
}

TEST_F(TurnLoopTest, AnEmailGameNeverSavesItself) {
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 3;
  gCampaignState.emailPreferences[2] = 1;
  gExtraAutosave = 1;
  gAutosaveCadence = 1;
  RunTurns(2);
  EXPECT_EQ(gCampaignState.turn, 3);
  EXPECT_FALSE(SaveFolderHas("qvz000.sav"));
  EXPECT_FALSE(SaveFolderHas("qvz002.sav"));
}

// The first player's display choices hold for the days only: the switch a player set
// is his again after them, whether the game goes on or is replayed.
TEST_F(TurnLoopTest, AnEmailGamesDisplayChoicesDoNotOutliveItsDays) {
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 3;
  gCampaignState.emailPreferences[0] = 1;
  gCampaignState.emailPreferences[1] = 0;
  gCampaignState.emailPreferences[2] = 0;
  gPreferences.hideCombatSummaries = 0;
  gPreferences.combatAnimation = 1;
  gPreferences.combatReport = 1;
  RunTurns(1);
  EXPECT_EQ(gPreferences.hideCombatSummaries, 0);
  EXPECT_EQ(gPreferences.combatAnimation, 1);
  EXPECT_EQ(gPreferences.combatReport, 1);
}

TEST_F(TurnLoopTest, ACombatReplayResolvesOneTurnWithTheFirstPlayersSettingsAndLeaves) {
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 3;
  gCampaignState.combatReplay = 1;
  gCampaignState.emailPreferences[2] = 0;  // the first player had the combat report off
  RunTurnLoop();
  EXPECT_EQ(gCampaignState.turn, 2);
  EXPECT_EQ(gLeaveGame, 1);
  EXPECT_EQ(gCampaignState.emailPhase, 1);
  EXPECT_FALSE(SaveFolderHas("qvz000.sav"));
  EXPECT_FALSE(SaveFolderHas("combatreport.txt"));
  EXPECT_EQ(gPreferences.combatReport, 1);
}

TEST_F(TurnLoopTest, AVictoryDuringADayEndsTheGameWithoutMovingTheDate) {
  EndScreenKit screen;
  screen.Choose("Quit Game");
  gCampaignState.turn = 400;
  gCampaignState.year = 43;
  gCampaignState.strategicLosses[1] = 100;
  RunTurnLoop();
  EXPECT_EQ(gCampaignState.turn, 400);
  EXPECT_EQ(Date(), "12/7/43");
  EXPECT_EQ(gGameRunning, 0);
  EXPECT_FALSE(SaveFolderHas("qvz000.sav"));
}

// With the computer on both sides the watcher has the map of a game just begun; once he
// has ended both phases the days run by themselves to the end.
void WatchTheFirstTurnBegin(EndScreenKit& screen) {
  for (int phase = 0; phase < 2; ++phase) screen.Driver().Then(FinishOrdersPhase);
}

TEST_F(TurnLoopTest, TheGameEndsOnceItsLastTurnIsResolvedAndSaved) {
  EndScreenKit screen;
  WatchTheFirstTurnBegin(screen);
  screen.Choose("Quit Game");
  gCampaignState.lastTurn = 2;
  RunTurnLoop();
  EXPECT_EQ(gCampaignState.turn, 3);
  EXPECT_EQ(gGameRunning, 0);
  EXPECT_TRUE(SaveFolderHas("qvz000.sav"));
  EXPECT_TRUE(SaveFolderHas("turna003.txt"));
}

// The turn's autosave is written before the victory test, so the autosave of a finished
// game holds a game already over: loaded, it opens on the end screen, not on a new turn.
TEST_F(TurnLoopTest, TheAutosaveOfAFinishedGameOpensOnItsEndScreen) {
  {
    EndScreenKit screen;
    WatchTheFirstTurnBegin(screen);
    screen.Choose("Quit Game");
    gCampaignState.lastTurn = 2;
    RunTurnLoop();
    ASSERT_EQ(gGameRunning, 0);
  }
  // The pilot and plane tables a load fills live in the memory pool.
  ResetAirWorld();
  AttachHeapSaveBlocks();
  ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  ASSERT_EQ(gCampaignState.turn, 3);
  EndScreenKit screen;
  screen.Choose("Quit Game");
  gTurnsToRun = 99;
  SetTurnStepObserver(LeaveAfterTurns);
  RunTurnLoop();
  EXPECT_TRUE(screen.Texts().Contains("FINAL SCORE"));
  EXPECT_EQ(gTurnsToRun, 99) << "a day was resolved";
  EXPECT_EQ(gCampaignState.turn, 3);
  EXPECT_EQ(gGameRunning, 0);
}

TEST_F(TurnLoopTest, ViewingTheEndGameStatusShowsBothSidesTheMapThenLeaves) {
  EndScreenKit screen;
  WatchTheFirstTurnBegin(screen);
  screen.Choose("View End Game Status");
  // Each side looks at the final map in an orders phase of its own and ends it.
  std::vector<int16_t> reviewed;
  for (int i = 0; i < 2; ++i)
    screen.Driver().Then([&reviewed] {
      reviewed.push_back(gAiActingSide);
      FinishOrdersPhase();
    });
  gCampaignState.lastTurn = 1;
  RunTurnLoop();
  EXPECT_EQ(reviewed, (std::vector<int16_t>{SIDE_JAPANESE, SIDE_ALLIED}));
  EXPECT_EQ(gGameOverReview, 0);
  EXPECT_EQ(gLeaveGame, 1);
  EXPECT_EQ(gCampaignState.turn, 2);
  EXPECT_EQ(gTurnsRunning, 1);
}

TEST_F(TurnLoopTest, TheSovietEntryFlagIsRaisedFromAugust1945) {
  gCampaignState.year = 45;
  gCampaignState.month = 7;
  gCampaignState.day = 1;
  RunOneTurn();
  EXPECT_EQ(gSovietEntryFlag, 0);
  gCampaignState.month = 8;
  RunOneTurn();
  EXPECT_EQ(gSovietEntryFlag, 1);
}

TEST_F(TurnLoopTest, AModulesMarchThresholdDoesNotOutliveTheTurnNoSaveKeepsItIn) {
  gMarchThreshold = 40;  // as the last module of the turn before left it
  RunOneTurn();
  EXPECT_EQ(gMarchThreshold, DEFAULT_MARCH_THRESHOLD);
}

// The flak of a force a patrol attacks reads which ship was last aimed at; no save keeps
// it, so a new turn starts with none, as a game loaded there would.
TEST_F(TurnLoopTest, TheShipTheLastCombatAimedAtDoesNotOutliveTheTurn) {
  gCombatTargetShip = 10;
  RunOneTurn();
  EXPECT_EQ(gCombatTargetShip, 0);
}

// Ships, minefields at friendly ports and pilot pools all draw from the turn's dice.
void FillDiceWorld(uint16_t seed) {
  ResetWorld();
  ResetAirWorld();
  gComputerSide = AI_PLAYS_BOTH;
  gCampaignState.gameSeed = seed;
  gCampaignState.lastTurn = 1000;
  PlaceBase(300, 30, 30, 0, 4);
  PlaceBase(852, 85, 85, 1, 4);
  gHexMap[30 * MAP_SIZE + 30].sideSummary = 1;
  gMinefields[1] = Minefield{30, 30, 0, 0, 1, 400, {}};
  gMinefieldCount = 2;
  DefineShipClass(20, SHIP_DD, 30, 35);
  DefineShipClass(21, SHIP_CV, 25, 30, 6000, 1000, 40);
  AddShip(10, 20, 300);
  AddShip(11, 21, 300);
  AddShip(3010, 20, 852);
  for (int nationality = 1; nationality < 19; ++nationality) gCampaignState.pilotReplacementRate[nationality] = 15;
  gTurnsRunning = 1;
  gLeaveGame = 0;
}

TEST_F(TurnLoopTest, MinefieldsAndCrewsFollowTheTurnsDiceAlone) {
  FillDiceWorld(77);
  RunTurns(5);
  const std::string first = SavedGameContent(0);
  ASSERT_FALSE(first.empty());

  const int16_t strength = gMinefields[1].strength;
  EXPECT_LT(strength, 400);  // the dice did decide something

  FillDiceWorld(77);
  RunTurns(5);
  EXPECT_EQ(gMinefields[1].strength, strength);
  EXPECT_EQ(FirstDifference(SavedGameContent(0), first), "");
}

TEST_F(TurnLoopTest, AirGroupsCreatedInPlayFollowTheirAircraftsSide) {
  PlaceBase(500, 50, 50, 0);  // captured from side 1
  PlaceBase(501, 51, 51, 0);
  PlaceBase(502, 52, 52, 1);
  PlaceBase(600, 60, 60, 1);
  gLocations[344].side = 1;  // side 0 has lost its fallback base too
  gCampaignState.homeBase[0][1] = 501;
  gCampaignState.homeBase[1][1] = 502;
  PlaceAircraftType(100);
  PlaceAircraftType(20);
  PlaceAirGroup(2400, {.side = 1, .aircraftType = 100, .location = 500});
  PlaceAirGroup(2401, {.side = 0, .aircraftType = 20, .nationality = 4, .location = 600});
  gAirGroups[2401].hq = 120;
  PlaceAirGroup(2402, {.side = 1, .aircraftType = 100, .location = 500});
  gAirGroups[2402].arrivalTurn = 5;  // not arrived yet: left alone
  PlaceAirGroup(1000, {.side = 1, .aircraftType = 100, .location = 500});  // a scenario group
  // Groups without planes are disbanded by the day's upkeep: give each one.
  for (int16_t group : {2400, 2401, 2402, 1000}) AddGroupPlane(group);
  RunOneTurn();
  EXPECT_EQ(gAirGroups[2400].locationId, 502);
  EXPECT_EQ(gAirGroups[2401].locationId, 0);
  EXPECT_EQ(gAirGroups[2401].arrivalTurn, NO_ARRIVAL);
  // Withdrawn, the group's row is released by the day's air-group refresh.
  EXPECT_EQ(gAirGroups[2401].aircraftType, 0);
  EXPECT_EQ(gAirGroups[2402].locationId, 500);
  EXPECT_EQ(gAirGroups[1000].locationId, 500);

  // Without a home base of its side, an Allied group goes to base 852.
  gCampaignState.homeBase[1][1] = 0;
  gAirGroups[2400].locationId = 500;
  RunOneTurn();
  EXPECT_EQ(gAirGroups[2400].locationId, 852);
}

TEST_F(TurnLoopTest, FarFuturePilotsAndLeadersArePurgedFromCrowdedTables) {
  for (int32_t id = 1; id <= 20001; ++id) gLeaders[id].skill = 50;
  gLeaders[5].arrivalTurn = 2000;
  gLeaders[6].shipId = 10;
  gShips[10].arrivalTurn = 1900;
  gLeaders[7].arrivalTurn = 1800;
  PlaceAircraftType(100);
  PlaceAirGroup(1, {.side = 1, .aircraftType = 100, .location = 852});
  PlaceAirGroup(2, {.side = 1, .aircraftType = 100, .location = 852});
  gAirGroups[2].arrivalTurn = 1900;
  const int32_t far = AddGroupPilot(1, {.availableTurn = 2000});
  const int32_t ace = AddGroupPilot(1, {.kills = 3, .availableTurn = 2000});
  const int32_t late = AddGroupPilot(2);
  const int32_t ready = AddGroupPilot(1);
  RunOneTurn();
  EXPECT_EQ(gLeaders[5].skill, 0);
  EXPECT_EQ(gLeaders[6].skill, 0);
  EXPECT_EQ(gLeaders[7].skill, 50);
  EXPECT_EQ(gLeaders[8].skill, 50);
  EXPECT_NE(gPilot[far].fate, 1);
  EXPECT_NE(gPilot[late].fate, 1);
  EXPECT_EQ(gPilot[ace].fate, 1);
  EXPECT_EQ(gPilot[ready].fate, 1);
}


// Watches the moment the days of the first turn begin, and lets no day run.
int32_t gWatchedPlanes[2] = {};
int32_t gPilotsWhenTheDaysBegin[2] = {};
uint8_t gPilotFatesWhenTheDaysBegin[4] = {};
int32_t gWatchedPilots[4] = {};

void LookWhenTheDaysBeginThenLeave(const char* step) {
  if (std::strcmp(step, "ExecuteDays") != 0) return;
  for (int i = 0; i < 2; ++i) gPilotsWhenTheDaysBegin[i] = gWatchedPlanes[i] > 0 ? gPlane[gWatchedPlanes[i]].pilot : 0;
  for (int i = 0; i < 4; ++i) gPilotFatesWhenTheDaysBegin[i] = gWatchedPilots[i] > 0 ? gPilot[gWatchedPilots[i]].fate : 0;
  gTurnsRunning = 0;
  gLeaveGame = 1;
}

// Before the first orders of a game on its first turn, every ready plane of a group
// that has arrived gets a pilot; a game on a later turn, or a group still to come,
// is left as it is.
TEST_F(TurnLoopTest, OnlyAGameOnItsFirstTurnSeatsPilotsInTheReadyPlanesOfArrivedGroups) {
  for (const int16_t turn : {1, 2}) {
    ResetAirWorld();
    PlaceAircraftType(100);
    PlaceAirGroup(10, {.side = 1, .aircraftType = 100, .location = 852});
    PlaceAirGroup(11, {.side = 1, .aircraftType = 100, .location = 852});
    gAirGroups[11].arrivalTurn = 30;
    for (int16_t group : {10, 11}) AddGroupPilot(group);
    gWatchedPlanes[0] = AddGroupPlane(10);
    gWatchedPlanes[1] = AddGroupPlane(11);
    gCampaignState.turn = turn;
    gLeaveGame = 0;
    SetTurnStepObserver(LookWhenTheDaysBeginThenLeave);
    RunTurnLoop();
    EXPECT_EQ(gPilotsWhenTheDaysBegin[0] > 0, turn == 1) << "turn " << turn;
    EXPECT_EQ(gPilotsWhenTheDaysBegin[1], 0) << "turn " << turn;
  }
}

// Tables near full lose first the leaders due in the far future, then those due later
// with nothing to lead, and the pilots due at all who have no victory, in that order
// until the table has room.
TEST_F(TurnLoopTest, CrowdedLeaderAndPilotTablesShedTheirOrphansAndSoonestDuePilotsStepByStep) {
  for (int32_t id = 1; id <= 24953; ++id) gLeaders[id].skill = 50;
  gLeaders[100].arrivalTurn = 2;  // gone once more than 24,900 are in use
  gLeaders[101].arrivalTurn = 1;  // gone once more than 24,950 remain
  gLeaders[102].arrivalTurn = 1;  // kept: it stands at a location
  gLeaders[102].locationId = 300;

  PlaceAircraftType(100);
  PlaceAirGroup(1, {.side = 1, .aircraftType = 100, .location = 852});
  gWatchedPilots[0] = AddGroupPilot(1, {.availableTurn = 2});               // first pass
  gWatchedPilots[1] = AddGroupPilot(1, {.availableTurn = 1});               // third pass
  gWatchedPilots[2] = AddGroupPilot(1, {.kills = 1, .availableTurn = 2});   // a victory: kept
  gWatchedPilots[3] = AddGroupPilot(1);                                     // ready now: kept
  int32_t inUse = 4;
  for (int32_t id = 1; id < MAX_PILOTS && inUse < 25001; ++id) {
    if (gPilot[id].fate != 0) continue;
    gPilot[id].fate = 1;
    ++inUse;
    gPilotCount = std::max(gPilotCount, id + 1);
  }
  gLeaveGame = 0;
  SetTurnStepObserver(LookWhenTheDaysBeginThenLeave);
  RunTurnLoop();

  EXPECT_EQ(gLeaders[100].skill, 0);
  EXPECT_EQ(gLeaders[101].skill, 0);
  EXPECT_EQ(gLeaders[102].skill, 50);
  EXPECT_EQ(gLeaders[99].skill, 50);
  EXPECT_NE(gPilotFatesWhenTheDaysBegin[0], 1);
  EXPECT_NE(gPilotFatesWhenTheDaysBegin[1], 1);
  EXPECT_EQ(gPilotFatesWhenTheDaysBegin[2], 1);
  EXPECT_EQ(gPilotFatesWhenTheDaysBegin[3], 1);
}

// The days a turn resolves follow the setting; the fourth runs them until the players
// stop them, the day under way always finished.
int gDaysResolved = 0;
int gStopAfterDays = 0;
void CountDaysUntilStopped(const char* step) {
  if (std::strcmp(step, "ExecuteDays") == 0) gLeaveGame = 1;
  if (std::strcmp(step, "AdvanceDate") == 0 && ++gDaysResolved == gStopAfterDays) gTurnsRunning = 0;
}

TEST_F(TurnLoopTest, ATurnResolvesTheDaysTheSettingAsksAndTheLastSettingRunsUntilStopped) {
  struct Case {
    int32_t setting;
    int stopAfter;
    int16_t daysPerTurn;
    int days;
  };
  const Case cases[] = {{1, 0, 1, 1}, {2, 0, 2, 2}, {3, 0, 3, 3}, {4, 5, 9999, 5}};
  for (const Case& c : cases) {
    gCampaignState.turn = 2;
    gPreferences.turnCycle = c.setting;
    gDaysResolved = 0;
    gStopAfterDays = c.stopAfter;
    gTurnsRunning = 1;
    gLeaveGame = 0;
    SetTurnStepObserver(CountDaysUntilStopped);
    RunTurnLoop();
    EXPECT_EQ(gCampaignState.daysPerTurn, c.daysPerTurn) << "setting " << c.setting;
    EXPECT_EQ(gDaysResolved, c.days) << "setting " << c.setting;
    EXPECT_EQ(gCampaignState.turn, 2 + c.days) << "setting " << c.setting;
  }
}

}  // namespace
