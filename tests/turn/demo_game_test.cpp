#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ai/operations/computer_air_mission.h"
#include "ai/operations/convoys.h"
#include "ai/operations/fleet_operations.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/naval_queries.h"
#include "shell/command_line.h"
#include "tests/support/demo_data_copy.h"
#include "tests/support/pulse_invariants.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "turn/calendar.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/new_game_build.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/save_registry.h"
#include "world/saved_game.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

namespace {

struct GameWatch {
  int turnsToRun = 0;
  int saves = 0;
  std::vector<std::pair<int, int>> dates;  // month, day before each change of date
};
GameWatch gWatch;

// Watches the unattended game and leaves it, as a player would, after the wanted
// number of turns.
void WatchGame(const char* step) {
  if (std::strcmp(step, "SaveGame") == 0) ++gWatch.saves;
  if (std::strcmp(step, "AdvanceDate") == 0) gWatch.dates.emplace_back(gCampaignState.month, gCampaignState.day);
  if (std::strcmp(step, "ExecuteDays") == 0 && --gWatch.turnsToRun <= 0) gLeaveGame = 1;
}

// A new game of the demo scenario, as the front end builds it, with the computer on
// both sides.
class DemoGameTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    std::string error;
    ASSERT_TRUE(WriteFreshDemoDataFolder(DataFolder(), &error)) << error;
  }

  static void BuildDemoWorld(uint32_t seed) {
    // The map is read as the game reads it at start-up.
    ASSERT_TRUE(ReadHexData());
    gCampaignState.scenario = DEMO_SCENARIO_SLOT;
    gRandom.SeedRandom(seed);
    gRandom2.SeedRandom(seed);
    BuildWorldFromDatabase();
    gCampaignState.gameSeed = static_cast<uint16_t>(seed);
    gComputerSide = AI_PLAYS_BOTH;
  }

  // What the front end resets before it builds a new game.
  static void ResetWorldForNewGame() {
    ZeroGameStateBlocks();
    ResetWorld();
    ResetAirWorld();
    AttachHeapSaveBlocks();
  }

  // Runs the unattended game for the turns, with an observer that watches its steps
  // (and leaves after the turns).
  static void RunTurns(int turns, void (*observer)(const char*) = WatchGame) {
    gWatch = GameWatch{};
    gWatch.turnsToRun = turns;
    gLeaveGame = 0;
    SetTurnStepObserver(observer);
    RunTurnLoop();
  }
};

TEST_F(DemoGameTest, TwentyOneUnattendedTurnsMoveTheCalendarDayByDayAndSaveThemselves) {
  BuildDemoWorld(11);
  ASSERT_EQ(gCampaignState.turn, 1);
  ASSERT_EQ(gCampaignState.month, 12);
  ASSERT_EQ(gCampaignState.year, 41);
  const int startDay = gCampaignState.day;
  gPreferences.turnCycle = 2;
  gAutosaveCadence = 7;
  gExtraAutosave = 1;
  RunTurns(21);

  // 42 days, each one calendar day after the one before.
  ASSERT_EQ(gWatch.dates.size(), 42u);
  std::pair<int, int> expected{12, startDay};
  for (const auto& date : gWatch.dates) {
    EXPECT_EQ(date, expected);
    expected.second = expected.second % GetMonthLength(static_cast<int16_t>(expected.first)) + 1;
    if (expected.second == 1) expected.first = expected.first % 12 + 1;
  }
  EXPECT_EQ((std::pair<int, int>{gCampaignState.month, gCampaignState.day}), expected);
  EXPECT_EQ(gCampaignState.turn, 43);
  EXPECT_EQ(gCampaignState.year, 42);

  // Slot 0 after every turn, and the weekly numbered saves of turns 7, 21 and 35.
  EXPECT_EQ(gWatch.saves, 21 + 3);
  for (const char* name : {"qvz000.sav", "qvz002.sav", "qvz004.sav", "qvz006.sav"}) {
    EXPECT_TRUE(SaveFolderHas(name)) << name;
  }
  for (const char* name : {"qvz001.sav", "qvz003.sav", "qvz005.sav"}) EXPECT_FALSE(SaveFolderHas(name)) << name;
  EXPECT_EQ(std::string(gSaveSlotDescriptions[0]).substr(0, 8), "Autosave");
}

// Every base, unit and task force on the map lies inside the scenario's map window.
TEST_F(DemoGameTest, EveryPlaceOfTheScenarioIsInPlay) {
  BuildDemoWorld(11);
  int placed = 0;
  for (int16_t id = 1; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.x < 1 || row.arrivalTurn != 0 || row.carryingShip > 0) continue;
    ++placed;
    EXPECT_TRUE(IsLocationValid(id)) << "location " << id << " at " << row.x << "," << row.y;
  }
  EXPECT_GE(placed, 20);
}

TEST_F(DemoGameTest, CadenceOneKeepsANumberedSaveOfEveryTurn) {
  BuildDemoWorld(11);
  gAutosaveCadence = 1;
  gExtraAutosave = 1;
  RunTurns(4);
  EXPECT_EQ(gWatch.saves, 8);
  for (const char* name : {"qvz000.sav", "qvz002.sav", "qvz003.sav", "qvz004.sav", "qvz005.sav"}) {
    EXPECT_TRUE(SaveFolderHas(name)) << name;
  }
}

TEST_F(DemoGameTest, AnEmailGameNeverSavesItself) {
  BuildDemoWorld(11);
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 3;
  gCampaignState.emailPreferences[2] = 1;
  gAutosaveCadence = 1;
  gExtraAutosave = 1;
  RunTurns(3);
  EXPECT_EQ(gCampaignState.turn, 4);
  EXPECT_EQ(gWatch.saves, 0);
  EXPECT_FALSE(SaveFolderHas("qvz000.sav"));
}

// Every registered block flagged for the game-state reset, as memory holds it.
std::vector<std::string> ResetBlockBytes() {
  std::vector<std::string> blocks;
  for (const SaveBlock& block : gSaveBlocks) {
    if (block.id == 0 || block.flag != 1 || block.data == nullptr) continue;
    blocks.emplace_back(static_cast<const char*>(block.data), static_cast<size_t>(block.maxSize));
  }
  return blocks;
}

TEST_F(DemoGameTest, ANewDemoGameSavesLoadsAndSavesAgainUnchanged) {
  BuildDemoWorld(5);
  ASSERT_TRUE(SaveGame(2));
  const std::string saved = SavedGameContent(2);
  ASSERT_FALSE(saved.empty());
  const std::vector<std::string> before = ResetBlockBytes();
  ASSERT_FALSE(before.empty());

  // Load into a world that was reset as for another game, then save once more.
  ResetWorldForNewGame();
  ASSERT_TRUE(LoadGame(2, false)) << GetLoadGameFault();
  const std::vector<std::string> after = ResetBlockBytes();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << "reset block " << i;

  ASSERT_TRUE(SaveGame(3));
  EXPECT_EQ(FirstDifference(SavedGameContent(3), saved), "");
}

TEST_F(DemoGameTest, TwoGamesFromTheSameSeedsSaveTheSameContentAfterTenTurns) {
  // Both games start from the reset the front end makes, so that neither inherits the
  // campaign-start tables of a game an earlier test played.
  ResetWorldForNewGame();
  BuildDemoWorld(23);
  RunTurns(10);
  const std::string first = SavedGameContent(0);
  ASSERT_FALSE(first.empty());

  ResetWorldForNewGame();
  BuildDemoWorld(23);
  RunTurns(10);
  EXPECT_EQ(FirstDifference(SavedGameContent(0), first), "");
}

}  // namespace

// Task forces sail by their movement slots: after the opening day a force at sea goes
// more than one hex in some pulse.
struct PulseMoves {
  int16_t x[MAX_LOCATIONS] = {};
  int16_t y[MAX_LOCATIONS] = {};
  int farthest = 0;
};
PulseMoves gPulseMoves;

void WatchPulseMoves(const char* step) {
  WatchGame(step);
  if (std::strcmp(step, "RunNavalBombardments") != 0) return;
  const bool openingDay = gCampaignState.year == 41 && gCampaignState.month == 12 && gCampaignState.day == 7;
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& row = gLocations[tf];
    if (row.type != LOC_TYPE_TASK_FORCE || row.x < 1) {
      gPulseMoves.x[tf] = 0;
      continue;
    }
    if (gPulseMoves.x[tf] > 0 && !openingDay) {
      gPulseMoves.farthest = std::max<int>(gPulseMoves.farthest,
                                           HexDistanceXY(gPulseMoves.x[tf], gPulseMoves.y[tf], row.x, row.y));
    }
    gPulseMoves.x[tf] = row.x;
    gPulseMoves.y[tf] = row.y;
  }
}

TEST_F(DemoGameTest, TaskForcesAtSeaSailSeveralHexesAPulse) {
  BuildDemoWorld(11);
  gPulseMoves = PulseMoves{};
  RunTurns(4, WatchPulseMoves);
  EXPECT_GT(gPulseMoves.farthest, 1) << "no force went more than one hex in a pulse";
}

namespace {

// The kinds of the combats whose summaries a watching player is shown.
class CombatWatch final : public PlayerNotices {
 public:
  CombatWatch() { InstallPlayerNotices(this); }
  ~CombatWatch() override { InstallPlayerNotices(nullptr); }
  void ShowCombatDisplay() override { kinds.insert(gCombatKind); }
  std::set<int32_t> kinds;
};

}  // namespace

// A new player sees the game fight at once: the opening day holds a carrier strike on
// Corran Atoll, a surface battle off it and the landing force's assault on it.
TEST_F(DemoGameTest, TheOpeningDayHoldsAnAirASeaAndALandCombat) {
  BuildDemoWorld(11);
  CombatWatch watch;
  RunTurns(1);
  SetTurnStepObserver(nullptr);
  EXPECT_TRUE(watch.kinds.count(1) + watch.kinds.count(2) > 0) << "no air strike";
  EXPECT_TRUE(watch.kinds.count(3) > 0) << "no surface battle";
  EXPECT_TRUE(watch.kinds.count(5) > 0) << "no ground combat";
}

namespace {

PulseInvariants gInvariants;

void CheckPulseInvariants(const char* step) {
  WatchGame(step);
  gInvariants.CheckAfter(step);
}

}  // namespace

TEST_F(DemoGameTest, EveryPulseOfAGameWithCombatKeepsShipsStocksAndCountsSound) {
  BuildDemoWorld(23);
  gInvariants = PulseInvariants{};
  RunTurns(6, CheckPulseInvariants);
  SetTurnStepObserver(nullptr);
  EXPECT_GT(gInvariants.pulses, 0);
  EXPECT_TRUE(gInvariants.faults.empty()) << gInvariants.faults.front();
}

namespace {

// The computer's own day is still to come; here both sides' air groups are given their
// missions where that day gives them, once a day before the pulses, the two fleets are
// sent to sea, and each turn's reports are kept as the turn after starts.
struct AirWatch {
  std::filesystem::path reports;
  std::string operations;
  int groupsInPlay = 0;
  int groupsWithMissions = 0;
  bool fleetsSent = false;
};
AirWatch gAirWatch;

std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void KeepReports() {
  gAirWatch.operations += ReadTextFile(gAirWatch.reports / "operationsreport.txt");
}

void GiveComputerAirMissions(const char* step) {
  if (std::strcmp(step, "ExecuteDays") == 0) KeepReports();
  WatchGame(step);
  if (std::strcmp(step, "RebuildAirPowerMap") != 0) return;
  if (!gAirWatch.fleetsSent) {
    // Both fleets make for the contested atoll, as the computer's plans would send them.
    const std::pair<int16_t, int16_t> orders[] = {{FIRST_TF_ID, demo::CORRAN_ATOLL}, {FIRST_ALLIED_TF_ID, demo::CORRAN_ATOLL}};
    for (const auto& [force, goal] : orders) {
      gLocations[force].destination = goal;
      SetLocationDestination(force, goal);
    }
    gAirWatch.fleetsSent = true;
  }
  SetupAirMissionsForHeadquarters(SIDE_JAPANESE);
  SetupAirMissionsForHeadquarters(SIDE_ALLIED);
  if (gAirWatch.groupsInPlay > 0) return;
  // On the first day: every group in play has a mission and an altitude.
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.aircraftType == 0 || group.arrivalTurn >= 1) continue;
    ++gAirWatch.groupsInPlay;
    if (group.mission != 0 && group.altitude > 0) ++gAirWatch.groupsWithMissions;
  }
}

}  // namespace

TEST_F(DemoGameTest, ComputerAirGroupsGivenTheirMissionsSearchAndTheReportsTellWhatTheySight) {
  BuildDemoWorld(23);
  gAirWatch = AirWatch{};
  gAirWatch.reports = SaveFolder();
  RunTurns(12, GiveComputerAirMissions);
  SetTurnStepObserver(nullptr);
  KeepReports();
  EXPECT_GT(gAirWatch.groupsInPlay, 0);
  EXPECT_EQ(gAirWatch.groupsWithMissions, gAirWatch.groupsInPlay);
  EXPECT_NE(gAirWatch.operations.find("Sighting report: "), std::string::npos) << gAirWatch.operations.substr(0, 2000);
}

namespace {

// The computer's naval day, as its theatre plans call it for each headquarters, run
// once a day before the pulses; the pulses check the invariants after each step and
// the watch records what the fleets did.
constexpr int16_t DEMO_HEADQUARTERS[] = {demo::ARMY_HQ_JAPANESE, demo::FLEET_HQ_JAPANESE, demo::FLEET_HQ_ALLIED,
                                         demo::ARMY_HQ_ALLIED};

struct FleetWatch {
  int days = 0;
  int sailed = 0;
  int returned = 0;
  uint8_t live[MAX_LOCATIONS] = {};
  int16_t x[MAX_LOCATIONS] = {};
  int16_t y[MAX_LOCATIONS] = {};
};
FleetWatch gFleetWatch;

bool IsLiveForce(int16_t tf) { return gLocations[tf].type == LOC_TYPE_TASK_FORCE && gLocations[tf].x > 0; }

void NoteTaskForces(bool countChanges) {
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const bool live = IsLiveForce(tf);
    const Location& row = gLocations[tf];
    if (countChanges) {
      if (!live && gFleetWatch.live[tf]) ++gFleetWatch.returned;
      if (live && gFleetWatch.live[tf] && (row.x != gFleetWatch.x[tf] || row.y != gFleetWatch.y[tf])) ++gFleetWatch.sailed;
    }
    gFleetWatch.live[tf] = live ? 1 : 0;
    gFleetWatch.x[tf] = row.x;
    gFleetWatch.y[tf] = row.y;
  }
}

void RunComputerNavalDay(const char* step) {
  CheckPulseInvariants(step);
  if (std::strcmp(step, "RunTaskForceReturnToPort") == 0) NoteTaskForces(true);
  if (std::strcmp(step, "RebuildAirPowerMap") != 0) return;
  ++gFleetWatch.days;
  for (int16_t hq : DEMO_HEADQUARTERS) {
    gAiActingSide = gLocations[hq].side;
    RunFleetOperations(hq);
    OrderMinelaying(hq);
    OrderEvacuation(hq);
    OrderEmergencySupply(hq);
    ReturnIdleTaskForcesToPort(hq);
    RunFinalNavalOperations(hq);
    RunMinelayingAndTransportReturns(hq);
  }
  NoteTaskForces(true);
}

}  // namespace

TEST_F(DemoGameTest, FiveComputerNavalDaysKeepTheWorldSoundAndTwoRunsFromOneSeedSaveAlike) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Both runs start from the front end's reset, so that neither inherits what an earlier
    // test's game left in the tables (its flights' map icons, now that the demo flies).
    ResetWorldForNewGame();
    BuildDemoWorld(31);
    gInvariants = PulseInvariants{};
    gFleetWatch = FleetWatch{};
    NoteTaskForces(false);
    RunTurns(5, RunComputerNavalDay);
    SetTurnStepObserver(nullptr);
    EXPECT_GE(gFleetWatch.days, 5);
    EXPECT_TRUE(gInvariants.faults.empty()) << gInvariants.faults.front();
    // The demo's ports hold three ships, too few for a new force: the forces at sea sail
    // their orders and come home to be dissolved.
    EXPECT_GT(gFleetWatch.sailed, 0);
    EXPECT_GT(gFleetWatch.returned, 0);
    if (run == 0) {
      first = SavedGameContent(0);
      ASSERT_FALSE(first.empty());
    } else {
      EXPECT_EQ(FirstDifference(SavedGameContent(0), first), "");
    }
  }
}
