/*
 * Drives the task force settings screen as a player would and checks what it leaves in the world.
 * A screen test first queues clicks and checks with Driver(), then calls TaskForceInfoScreen,
 * which works through the queue and returns when the last click closes it, so a queue must end
 * with a closing button. Results are read from gLocations, gShips and the recorded notices, while
 * checks on visible buttons run as queued steps with the screen still up. The last test opens no
 * screen and asks CanShipJoinTaskForce directly about single ships.
 */
#include "screens/airnaval/task_force_info_screen.h"

#include <gtest/gtest.h>

#include <map>

#include "ai/operations/task_force_formation.h"
#include "engine/image_store.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/headless_display.h"
#include "world/display_names.h"
#include "world/ship_chains.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

namespace {

class TaskForceInfoTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    // The mission pictures of both sides, four states each.
    auto load = [](int32_t id) {
      for (int32_t state = 0; state < 4; ++state) LoadImageFile("button.bmp", id + state, -1);
    };
    // Four consecutive numbers per mission: m = 1 fills 260000 to 260003 and 261000 to 261003, and
    // m = 20 ends at 260079 and 261079, so the two ranges never meet.
    for (int32_t m = 1; m <= 20; ++m) {
      load(259996 + 4 * m);
      load(260996 + 4 * m);
    }
  }
  // An empty task force formed at the port, as the panels make one.
  static int16_t EmptyTaskForceAtPort() {
    const int16_t tf = CreateTaskForce(PORT);
    gLocations[tf].linkedLocation = PORT;
    // Both globals name the new force; a test that needs them to disagree clears one afterwards.
    gSelectedTaskForce = tf;
    gPanelTaskForce = tf;
    return tf;
  }
  // The ships of each type in the task force.
  static std::map<int16_t, int> TypesIn(int16_t tf) {
    // A type without ships gets no entry, so comparing the whole map also fails on a ship of an
    // unexpected type.
    std::map<int16_t, int> counts;
    for (int16_t s = 1; s < MAX_SHIPS; ++s)
      if (gShips[s].classId != 0 && gShips[s].taskForceId == tf) ++counts[GetShipType(s)];
    return counts;
  }
};

TEST_F(TaskForceInfoTest, SettingsChosenOnTheScreenLandInTheTaskForce) {
  AddShips(3001, 2, DD);
  const int16_t tf = FormTaskForce(PORT, {3001, 3002});
  gLocations[tf].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[tf].escortsBombard = 0;
  Driver().ThenClick(19);                   // patrol, do not retire
  Driver().ThenClick(100 + TF_MISSION_BOMBARDMENT);
  Driver().ThenClick(23);                   // escorts may bombard
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("task_force_info_screen.png"))); });
  Driver().ThenClick(BACK_BUTTON);          // Done
  EXPECT_EQ(TaskForceInfoScreen(tf, 1), 0);
  const Location& force = gLocations[tf];
  EXPECT_EQ(force.mission, TF_MISSION_BOMBARDMENT);
  EXPECT_EQ(force.retirement, 1);
  EXPECT_EQ(force.escortsBombard, 1);
  EXPECT_EQ(force.iconKind, TASK_FORCE_SYMBOL);
}

TEST_F(TaskForceInfoTest, RolesRunUnderTheirMissionClassAndComputerControlIsDroppedOnDone) {
  struct Case {
    int32_t code;
    uint8_t mission;
    uint8_t role;
    bool mapSelectsAnother = false;  // as when a panel opens the screen on a new task force
  };
  // A role is stored in two fields: mission gets the class it runs under and missionKind the role
  // itself. Code 22, for example, leaves TF_MISSION_TRANSPORT with TF_KIND_ESCORT.
  for (const Case c : {Case{100 + TF_KIND_CARGO, TF_MISSION_TRANSPORT, TF_KIND_CARGO},
                       Case{100 + TF_KIND_CARGO, TF_MISSION_TRANSPORT, TF_KIND_CARGO, true},
                       Case{22, TF_MISSION_TRANSPORT, TF_KIND_ESCORT},
                       Case{21, TF_MISSION_SURFACE_COMBAT, TF_KIND_ASW_COMBAT},
                       Case{21, TF_MISSION_SURFACE_COMBAT, TF_KIND_ASW_COMBAT, true},
                       Case{100 + 19, TF_MISSION_MINE_WARFARE, 19}}) {
    const int16_t tf = EmptyTaskForceAtPort();
    // gPanelTaskForce still names tf, so the choice has to reach the force the screen was opened
    // on even while gSelectedTaskForce is 0.
    if (c.mapSelectsAnother) gSelectedTaskForce = 0;
    Driver().ThenClick(c.code);
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(TaskForceInfoScreen(tf, 0), 0);
    EXPECT_EQ(gLocations[tf].mission, c.mission) << c.code;
    EXPECT_EQ(gLocations[tf].missionKind, c.role) << c.code;
  }
  // Computer control set on this visit does not outlive it.
  const int16_t tf = EmptyTaskForceAtPort();
  Driver().ThenClick(100 + TF_MISSION_FAST_TRANSPORT);
  Driver().ThenClick(18);
  // Checked while the screen is up: without this step the final 0 would also pass if code 18 had
  // done nothing.
  Driver().Then([tf] { EXPECT_EQ(gLocations[tf].autoConvoy, 1); });
  Driver().ThenClick(BACK_BUTTON);
  TaskForceInfoScreen(tf, 0);
  EXPECT_EQ(gLocations[tf].autoConvoy, 0);
}

TEST_F(TaskForceInfoTest, BackAndExitDissolveAnEmptyTaskForce) {
  for (const int32_t code : {6, 7}) {
    const int16_t tf = EmptyTaskForceAtPort();
    gPanelTaskForce = 0;
    Driver().ThenClick(code);
    // Code 6 returns 1 and code 7 returns 2, so a caller can tell the two ways out from each other
    // and from Done, which returns 0.
    EXPECT_EQ(TaskForceInfoScreen(tf, 0), code == 6 ? 1 : 2);
    EXPECT_NE(gLocations[tf].type, LOC_TYPE_TASK_FORCE) << "an empty task force is purged";
  }
}

TEST_F(TaskForceInfoTest, OnlyMissionsTheShipsAllowAreOffered) {
  AddShips(3001, 1, SS);
  const int16_t subs = FormTaskForce(PORT, {3001});
  gLocations[subs].mission = TF_MISSION_SUB_PATROL;
  Driver().Then([] {
    EXPECT_NE(FindShownButton(100 + TF_MISSION_SUB_PATROL), nullptr);
    EXPECT_EQ(FindShownButton(100 + TF_MISSION_AIR_COMBAT), nullptr);
    EXPECT_EQ(FindShownButton(22), nullptr) << "no escort mission for a submarine";
    EXPECT_EQ(FindShownButton(21), nullptr) << "no ASW combat without anti-submarine escorts";
    EXPECT_EQ(FindShownButton(11), nullptr) << "no automatic selection for a force with ships";
  });
  Driver().ThenClick(BACK_BUTTON);
  TaskForceInfoScreen(subs, 1);
  // Past 25 ships only Transport stays, and only where the ships allow it.
  AddShips(3002, 25, SS);
  const int16_t many = FormTaskForce(PORT, {3002});
  for (int16_t s = 3003; s <= 3026; ++s) RemoveShipFromTaskForce(s, many);
  RemoveShipFromTaskForce(3001, many);
  // Written directly, and after the removals so that they cannot alter it: 26 is the first count
  // past 25, though the force was formed from 3002 alone.
  gLocations[many].shipCount = 26;
  gLocations[many].mission = TF_MISSION_SUB_PATROL;
  Driver().Then([] {
    EXPECT_EQ(FindShownButton(100 + TF_MISSION_SUB_PATROL), nullptr);
    EXPECT_EQ(FindShownButton(100 + TF_MISSION_TRANSPORT), nullptr) << "submarines are no transports";
  });
  Driver().ThenClick(BACK_BUTTON);
  TaskForceInfoScreen(many, 1);
}

// A cruiser force has no transport, yet Transport stays listed beside the Escort Mission
// placed before it.
TEST_F(TaskForceInfoTest, TheMissionARoleRunsAsStaysOnTheList) {
  AddShips(3001, 2, CA);
  const int16_t cruisers = FormTaskForce(PORT, {3001, 3002});
  gLocations[cruisers].mission = TF_MISSION_SURFACE_COMBAT;
  // Code 22 is saved as TF_MISSION_TRANSPORT with the escort role, so dropping Transport from the
  // list would leave the chosen escort mission without its entry.
  Driver().Then([] {
    EXPECT_NE(FindShownButton(22), nullptr) << "Escort Mission";
    EXPECT_NE(FindShownButton(100 + TF_MISSION_TRANSPORT), nullptr);
    EXPECT_EQ(FindShownButton(21), nullptr) << "no anti-submarine escorts";
    EXPECT_EQ(FindShownButton(100 + TF_MISSION_AIR_COMBAT), nullptr) << "no carrier";
  });
  Driver().ThenClick(BACK_BUTTON);
  TaskForceInfoScreen(cruisers, 1);
}

// Automatic selection fills the new task force by the mission's numbers and leaves the
// rest at the port.
TEST_F(TaskForceInfoTest, AutomaticSelectionTakesTheMissionsShips) {
  struct Case {
    uint8_t mission;
    std::map<int16_t, int> taken;
  };
  // The port offers 2 CV, 12 DD, 2 CA and 1 AP. Air Combat takes 2 + 8 + 2 = 12 ships and leaves 4
  // DD and the AP; Surface Combat takes 2 + 10 and leaves both CV, 2 DD and the AP.
  const Case cases[] = {
      {TF_MISSION_AIR_COMBAT, {{SHIP_CV, 2}, {SHIP_DD, 8}, {SHIP_CA, 2}}},
      {TF_MISSION_SURFACE_COMBAT, {{SHIP_CA, 2}, {SHIP_DD, 10}}},
      {TF_MISSION_TRANSPORT, {{SHIP_AP, 1}}},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, because the one before moved ships into its task force.
    BuildPort();
    AddShips(3001, 2, CV);
    AddShips(3003, 12, DD);
    AddShips(3015, 2, CA);
    AddShips(3017, 1, AP);
    gFormationMinCapacity = 0;
    const int16_t tf = EmptyTaskForceAtPort();
    Driver().ThenClick(11);
    Driver().ThenClick(100 + c.mission);
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(TaskForceInfoScreen(tf, 0), 0);
    EXPECT_EQ(TypesIn(tf), c.taken) << int(c.mission);
    int total = 0;
    for (const auto& [type, n] : c.taken) total += n;
    EXPECT_EQ(gLocations[tf].shipCount, total);
    EXPECT_EQ(gLocations[tf].mission, c.mission);
  }
}

TEST_F(TaskForceInfoTest, AutomaticSelectionWithoutTheShipsSaysSoAndLeavesTheTaskForceEmpty) {
  AddShips(3001, 3, DD);
  const int16_t tf = EmptyTaskForceAtPort();
  Driver().ThenClick(11);
  Driver().ThenClick(100 + 14);  // CV Escort: no escort carrier here
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(TaskForceInfoScreen(tf, 0), 0);
  EXPECT_TRUE(notices_.Has("Not enough ships of proper type available"));
  EXPECT_EQ(gLocations[tf].shipCount, 0);
  // A selection that fails must not take some of the ships along, so all three still belong to the
  // port.
  for (int16_t s = 3001; s <= 3003; ++s) EXPECT_EQ(gShips[s].baseId, PORT);
}

TEST(CanShipJoinTaskForceTest, AnAntiSubmarineGroupTakesOnlyArmedSmallEscorts) {
  // No fixture prepares this test, so it empties the world and builds its own base, devices and
  // classes.
  ResetWorld();
  PlaceBase(700, 40, 40, SIDE_ALLIED);
  DefineDevice(50, 20, 1);
  DefineDevice(51, 18, 1);
  DefineShipClass(1, SHIP_DD, 20, 35);
  DefineShipClass(2, SHIP_CA, 20, 33);
  DefineShipClass(3, SHIP_PC, 10, 18);
  AddShip(3001, 1, 700).devices[0] = 50;  // destroyer with depth charges
  AddShip(3002, 1, 700).devices[3] = 51;  // destroyer with guns only
  AddShip(3003, 2, 700).devices[0] = 50;  // cruiser with depth charges
  AddShip(3004, 3, 700).devices[19] = 50; // patrol craft, last slot
  AddShip(3005, 3, 700);
  // 3005 joins before the ASW role is set below; it gives the group a member and is not one of the
  // cases.
  const int16_t asw = FormTaskForce(700, {3005});
  gLocations[asw].mission = TF_MISSION_SURFACE_COMBAT;
  gLocations[asw].missionKind = TF_KIND_ASW_COMBAT;
  const int16_t surface = CreateTaskForce(700);
  gLocations[surface].mission = TF_MISSION_SURFACE_COMBAT;
  struct Case {
    int16_t ship;
    bool asw;
    bool other;
  };
  // Each refusal misses one condition: 3002 is a destroyer without device 50, and 3003 carries it
  // but is a cruiser. 3004 has it in slot 19, so the search must reach the last slot. The surface
  // force takes all four.
  for (const Case c : {Case{3001, true, true}, Case{3002, false, true}, Case{3003, false, true},
                       Case{3004, true, true}}) {
    EXPECT_EQ(CanShipJoinTaskForce(asw, c.ship), c.asw) << c.ship;
    EXPECT_EQ(CanShipJoinTaskForce(surface, c.ship), c.other) << c.ship;
  }
}

}  // namespace
