/*
 * Checks which task forces the disbanding walks dissolve at a base, which they must spare, and how
 * cargo goes ashore. The fixture builds one force that qualifies, and most tests change a single
 * condition in it, run a walk and ask Disbanded(). The walks differ in scope: by formation code,
 * by several codes in one go, by base, or on behalf of an operation's headquarters. World, notices
 * and settings are global, so SetUp is run again before each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ai/operations/task_force_disbanding.h"
#include "ai/planning/planning_services.h"
#include "tests/support/game_state_copy.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/index_checks.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

// A change to the task force, and whether the walk then dissolves it.
struct DisbandCase {
  const char* what;
  // Runs after SetUp on the fresh row. It may also change globals, as the cases that set
  // gActiveAiModule or gComputerSide do.
  std::function<void(Location&)> change;
  bool disbanded;
};

// An Allied port with one idle destroyer force of formation code 2 at it, under an
// Allied computer.
class TaskForceDisbandingTest : public ::testing::Test {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t ELSEWHERE = 301;
  static constexpr int16_t HOME = 852;
  static constexpr uint8_t CODE = 2;

  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gComputerSide = AI_PLAYS_ALLIED;
    gActiveAiModule = 0;
    PlaceBase(BASE, 40, 40, SIDE_ALLIED);
    PlaceBase(ELSEWHERE, 60, 60, SIDE_ALLIED);
    PlaceBase(HOME, 90, 90, SIDE_ALLIED);
    // HOME is also entered as the Allied home base of the campaign, which makes a force bound
    // there a homeward one in the staging base test.
    gCampaignState.homeBase[0][SIDE_ALLIED] = HOME;
    DefineShipClass(1, SHIP_DD, 20, 35);
    AddShip(10, 1, BASE);
    tf = FormTaskForce(BASE, {10});
    Force().missionKind = CODE;
    // Destination equal to the base means the force has arrived; without this it would count as
    // still under way and be kept.
    Force().destination = BASE;
  }
  // One case sets the active module to 3, and this keeps it from leaking into later tests.
  void TearDown() override { gActiveAiModule = 0; }

  Location& Force() const { return gLocations[tf]; }
  // Asks for both halves of a dissolution: the row is freed and ship 10 is back in port. A freed
  // row whose ship was left behind would not pass.
  bool Disbanded() const { return Force().type == 0 && gShips[10].baseId == BASE; }

  int16_t tf = 0;
};

TEST_F(TaskForceDisbandingTest, AnIdleForceOfTheCodeIsDissolvedAndBusyOnesAreKept) {
  // Several rows mark a border. A load of 49 in 100 is light enough to dissolve, while 50 is half
  // and keeps the force. Troops keep it even at a load of 1. Order 9009 does not protect a force,
  // but 9001 or a unit's id in carrier does.
  const DisbandCase cases[] = {
      {"idle", [](Location&) {}, true},
      {"kept to hand on cargo", [](Location& f) { f.carrier = 9009; }, true},
      {"light load", [](Location& f) { f.cargoLoad = 49; f.cargoCapacity = 100; }, true},
      {"sealift ordered", [](Location& f) { f.carrier = 9001; }, false},
      {"unit assigned", [](Location& f) { f.carrier = 1000; }, false},
      {"another code", [](Location& f) { f.missionKind = CODE + 1; }, false},
      {"not arrived", [](Location& f) { f.destination = ELSEWHERE; }, false},
      {"mission bound home elsewhere", [](Location& f) { f.hasOrderedDestination = 1; f.homeBase = ELSEWHERE; }, false},
      {"shuttle run", [](Location& f) { f.convoyStation = ELSEWHERE; }, false},
      {"half loaded", [](Location& f) { f.cargoLoad = 50; f.cargoCapacity = 100; }, false},
      {"troops aboard", [](Location& f) { f.cargoLoad = 1; f.cargoCapacity = 100; f.troopsAboard = 200; }, false},
      {"pick-up elsewhere", [](Location& f) { f.landingOrdered = ELSEWHERE; }, false},
      {"other side", [](Location& f) { f.side = SIDE_JAPANESE; }, false},
      {"other module", [](Location& f) { f.controlTag = 4; gActiveAiModule = 3; }, false},
  };
  for (const DisbandCase& c : cases) {
    SetUp();
    c.change(Force());
    DisbandIdleTaskForces(BASE, BASE, CODE);
    EXPECT_EQ(Disbanded(), c.disbanded) << c.what;
    TearDown();
  }
}

TEST_F(TaskForceDisbandingTest, KindsDisbandedInOneGoTickAndEndAsOneWalkEachDoes) {
  // Empty ships in port tick as the delivery after each walk passes them; a freighter
  // with supplies unloads a pulse at a time.
  DefineShipClass(2, SHIP_AK, 10, 12, 6000, 1000, 3000);
  AddShip(20, 1, BASE);
  AddShip(21, 1, ELSEWHERE);
  AddShip(22, 2, BASE).cargoSupplies = 900;
  gShips[22].cargoLoad = 900;
  // The codes run 3, 4, 2, 5, 6, so walks that find no force come both before and after the one
  // that dissolves it.
  const std::vector<int16_t> kinds = {CODE + 1, CODE + 2, CODE, CODE + 3, CODE + 4};
  // The switch is global, so its value is remembered here and put back at the end.
  const bool checks = IndexChecksEnabled();
  const auto run = [&](bool oneGo, bool withCargo) {
    SetUp();
    if (!withCargo) gShips[22].baseId = 0;
    NoticeRecorder notices;
    if (oneGo) {
      DisbandIdleTaskForcesOfKinds(BASE, BASE, kinds);
    } else {
      for (const int16_t kind : kinds) DisbandIdleTaskForces(BASE, BASE, static_cast<uint8_t>(kind));
    }
    EXPECT_TRUE(Disbanded());
    // Returns the notices in order together with a digest of the saved data, so two runs match
    // only if both the visible ticks and the resulting world agree.
    return std::make_pair(notices.Lines(), DigestSavedBlocks());
  };
  // Without the checks the deliveries that would change nothing are left out; with
  // them they are made and compared.
  for (const bool withChecks : {false, true}) {
    SetIndexChecksEnabled(withChecks);
    for (const bool withCargo : {false, true}) {
      const auto oneGo = run(true, withCargo);
      const auto apart = run(false, withCargo);
      EXPECT_EQ(oneGo.first, apart.first) << withChecks << withCargo;
      EXPECT_EQ(FirstDifferentDigest(oneGo.second, apart.second), 0) << withChecks << withCargo;
    }
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(TaskForceDisbandingTest, TheBaseWalkSparesPtBoatsPatrolsAndForcesTheComputerDoesNotRun) {
  // This walk takes no code, so 9 is dissolved as readily as 2, and only 17 is spared for its
  // kind. With the computer on the Japanese side the Allied force is the human's, and aiOrdered
  // alone decides whether it may be ended.
  const DisbandCase cases[] = {
      {"any code", [](Location& f) { f.missionKind = 9; }, true},
      {"shuttle run does not count here", [](Location& f) { f.convoyStation = ELSEWHERE; }, true},
      {"human side under computer orders", [](Location& f) { gComputerSide = AI_PLAYS_JAPANESE; f.aiOrdered = 1; }, true},
      {"human side", [](Location&) { gComputerSide = AI_PLAYS_JAPANESE; }, false},
      {"PT boats", [](Location& f) { f.missionKind = 17; }, false},
      {"submarine patrol", [](Location& f) { f.mission = TF_MISSION_SUB_PATROL; }, false},
      {"following another force", [](Location& f) { f.moveGroup = 7100; }, false},
  };
  for (const DisbandCase& c : cases) {
    SetUp();
    c.change(Force());
    // Created after the setup, so the first and last lines belong to the walk.
    NoticeRecorder notices;
    DisbandIdleTaskForcesAtBase(BASE, BASE);
    EXPECT_EQ(Disbanded(), c.disbanded) << c.what;
    // The window is kept alive before, during and after the walk.
    EXPECT_EQ(notices.Lines().front(), "tick") << c.what;
    EXPECT_EQ(notices.Lines().back(), "tick") << c.what;
  }
}

TEST_F(TaskForceDisbandingTest, AnOperationEndsItsHomewardForcesAtTheStagingBase) {
  // The headquarters is based at BASE, the staging base passed to the walk. The next test bases it
  // elsewhere, and there a load of 1 is enough to save a force.
  PlaceHeadquarters(5, 40, 40, SIDE_ALLIED, 1, 5).hqBase = BASE;
  Force().destination = HOME;
  Force().homeBase = HOME;
  Force().mission = TF_MISSION_TRANSPORT;
  Force().cargoLoad = 500;  // a loaded force going home is ended too
  DisbandTaskForcesForOperation(5, BASE);
  EXPECT_TRUE(Disbanded());
  // Dissolving sets the row's type to 0 but leaves these fields, so the redirection from HOME to
  // BASE can still be read.
  EXPECT_EQ(Force().destination, BASE);
  EXPECT_EQ(Force().homeBase, BASE);
  EXPECT_EQ(Force().orderedDestination, BASE);
}

TEST_F(TaskForceDisbandingTest, AnOperationDissolvesOnlyEmptyForcesThatTakeNoPartInIt) {
  // The lambda naming the operation's force reads tf when it runs, after SetUp has formed the
  // force for that case.
  const DisbandCase cases[] = {
      {"empty", [](Location&) {}, true},
      {"air combat", [](Location& f) { f.mission = TF_MISSION_AIR_COMBAT; }, false},
      {"bombardment", [](Location& f) { f.mission = TF_MISSION_BOMBARDMENT; }, false},
      {"loaded", [](Location& f) { f.cargoLoad = 1; }, false},
      {"sealift ordered", [](Location& f) { f.carrier = 9001; }, false},
      {"the operation's force", [&](Location&) { gLocations[6].operationTaskForce = tf; }, false},
      {"covering an operation", [](Location& f) { f.coveredOperationTf = 7500; }, false},
      {"PT boats", [](Location& f) { f.missionKind = 17; }, false},
  };
  for (const DisbandCase& c : cases) {
    SetUp();
    PlaceHeadquarters(5, 40, 40, SIDE_ALLIED, 1, 5).hqBase = ELSEWHERE;
    // Headquarters 6 may claim the force while the walk runs for 5, which shows that a claim by
    // another operation protects it too.
    PlaceHeadquarters(6, 40, 40, SIDE_ALLIED, 1, 5);
    c.change(Force());
    DisbandTaskForcesForOperation(5, BASE);
    EXPECT_EQ(Disbanded(), c.disbanded) << c.what;
  }
}

TEST_F(TaskForceDisbandingTest, CargoGoesAshoreUnlessALargeUnitStillHasALoadToGoWith) {
  AddShip(11, 1, BASE);
  AddShip(12, 1, BASE);
  // Replaces the one-ship force from SetUp, so that Force() now means this one, with a separate
  // kind of cargo on each of its three ships.
  tf = FormTaskForce(BASE, {10, 11, 12});
  Force().cargoLoad = 50;
  Location& small = PlaceGroundUnit(1000, 10, 10, SIDE_ALLIED);
  small.strength() = 100;
  small.carryingShip = 10;
  small.carrier = tf;
  // The small unit is a fragment of 1002, which is tied to the same force. Landing the fragment
  // has to release 1002 as well.
  small.fragmentOf = 1002;
  PlaceGroundUnit(1002, 10, 10, SIDE_ALLIED).carrier = tf;
  Location& large = PlaceGroundUnit(1001, 10, 10, SIDE_ALLIED);
  large.strength() = 500;
  large.carryingShip = 11;
  gShips[10].cargoUnit = 1000;
  gShips[11].cargoUnit = 1001;
  PlaceAirGroup(5, {.location = static_cast<int16_t>(SHIP_ID_BASE + 12)});
  gAirGroups[5].loadTaskForce = tf;
  // cargoUnit holds a ground unit by its plain id but an air group as SHIP_ID_BASE plus its
  // number, here group 5.
  gShips[12].cargoUnit = SHIP_ID_BASE + 5;

  // With 50 still loaded, the unit of strength 100 and the air group land, but the unit of 500
  // stays aboard ship 11.
  UnloadTaskForceCargoAtBase(tf, BASE);
  EXPECT_EQ(gShips[10].cargoUnit, 0);
  EXPECT_EQ(small.carryingShip, 0);
  EXPECT_EQ(small.carrier, 0);
  // The unit was placed at x 10 and now has the x of BASE, so landing moves it to the base's hex.
  EXPECT_EQ(small.x, 40);
  EXPECT_EQ(gLocations[1002].carrier, 0);
  EXPECT_EQ(gShips[11].cargoUnit, 1001);
  EXPECT_EQ(large.carryingShip, 11);
  EXPECT_EQ(gShips[12].cargoUnit, 0);
  EXPECT_EQ(gAirGroups[5].locationId, BASE);
  EXPECT_EQ(gAirGroups[5].loadTaskForce, 0);

  // With the load gone, the large unit goes ashore too.
  Force().cargoLoad = 0;
  UnloadTaskForceCargoAtBase(tf, BASE);
  EXPECT_EQ(gShips[11].cargoUnit, 0);
  EXPECT_EQ(large.carryingShip, 0);
}

}  // namespace
