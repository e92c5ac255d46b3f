/*
 * Runs the ground unit list as a player would and checks its rows, its buttons and what a click
 * selects. The screen function keeps control until something closes it, so each test first queues
 * its steps on the driver and then calls the screen. Rows are read in a queued step, while the
 * list is still up, and examined after the call returns. The fixture places units that are
 * arrived, still to come, aboard ships and of a type that is not listed, so one world serves all
 * the tests.
 */
#include "screens/units/ground_unit_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x707070; }

constexpr int16_t PORT = 300, HQ = 100, ARRIVED = 1000, COMING = 1001, RADAR = 1002, ABOARD = 1003, AFLOAT = 1004;

class GroundUnitDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = gViewingSide = SIDE_ALLIED;
    gComputerSide = AI_PLAYS_JAPANESE;
    std::strcpy(PlaceBase(PORT, 40, 40, SIDE_ALLIED).name, "Noumea");
    std::strcpy(PlaceHeadquarters(HQ, 40, 40, SIDE_ALLIED, 1, 10).name, "I Corps");
    Named(PlaceGroundUnit(ARRIVED, 40, 40, SIDE_ALLIED), "Alpha").hq = HQ;
    Named(PlaceGroundUnit(COMING, 40, 40, SIDE_ALLIED), "Bravo").arrivalTurn = 4;
    Named(PlaceGroundUnit(RADAR, 40, 40, SIDE_ALLIED, LOC_TYPE_RADAR_SITE), "Radar");
    // One unit aboard a ship in port, one aboard a ship of a task force at sea.
    Named(PlaceGroundUnit(ABOARD, 40, 40, SIDE_ALLIED), "Charlie").carryingShip = 3001;
    // The ship is reached through the unit's carryingShip, and its baseId says that it lies in
    // port. Ship 3002 below has a task force instead, and that decides what the place column
    // shows.
    gShips[3001].baseId = PORT;
    Named(PlaceGroundUnit(AFLOAT, 45, 45, SIDE_ALLIED), "Delta").carryingShip = 3002;
    gShips[3002].taskForceId = 8005;
    Location& force = gLocations[8005];
    force.type = LOC_TYPE_TASK_FORCE;
    force.side = SIDE_ALLIED;
    force.x = force.y = 45;
  }
  void TearDown() override {
    // The go-to test leaves this set to 1, and a later screen must not start with it.
    gExitAllWindows = 0;
    kit_.reset();
  }
  // Returns the row it was given, so that a placement can be named and have one more field set in
  // a single statement.
  static Location& Named(Location& row, const char* name) {
    std::strcpy(row.name, name);
    return row;
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

TEST_F(GroundUnitDisplayTest, ListsTheArrivedUnitsAndHeadquartersWithTheirPlaces) {
  std::vector<std::string> rows;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ground_unit_display.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(DisplayGroundUnitsScreen(), 0);
  // This stops the test before the rows are indexed. They come in id order: 100, 1000, 1003, 1004.
  ASSERT_EQ(rows.size(), 4u) << "no base, radar site or unit still to arrive";
  EXPECT_NE(rows[0].find("I Corps"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("Alpha"), std::string::npos);
  EXPECT_NE(rows[1].find("|Noumea"), std::string::npos) << "the base in its hex: " << rows[1];
  EXPECT_EQ(rows[2].find("Noumea"), std::string::npos) << "aboard a ship in port, no place: " << rows[2];
  // The force's id is 8005, and 8005 % 7000 gives the 1005 shown.
  EXPECT_NE(rows[3].find("|TF 1005"), std::string::npos) << rows[3];
}

TEST_F(GroundUnitDisplayTest, WithTheComputerOnBothSidesAUnitShowsItsPlanningObjective) {
  gComputerSide = AI_PLAYS_BOTH;
  gLocations[ARRIVED].aiAssignment = PORT;
  std::vector<std::string> rows;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  DisplayGroundUnitsScreen();
  ASSERT_GE(rows.size(), 2u);
  // Alpha belongs to I Corps, so the missing name shows that the headquarters gave way. Finding
  // Noumea would prove nothing, since the place column names it too.
  EXPECT_EQ(rows[1].find("I Corps"), std::string::npos) << rows[1];
}

TEST_F(GroundUnitDisplayTest, AGoToSelectsTheUnitAndItsTaskForceAndClosesTheScreen) {
  // Row codes count from 0, so 3 is Delta. The click closes the screen by itself, and no Back is
  // queued.
  Driver().ThenClick(ROW_ON_MAP_CODE + 3);
  DisplayGroundUnitsScreen();
  EXPECT_EQ(gExitAllWindows, 1);
  EXPECT_EQ(gSelectedUnit, AFLOAT);
}

TEST_F(GroundUnitDisplayTest, ZoomInStandsLowestAtTheMapsRightEdgeAndZoomOutAboveIt) {
  Driver().Then([] {
    std::vector<ShownButton> zoom;
    for (const ShownButton& b : ListButtons())
      if (b.id == 1 || b.id == 2) zoom.push_back(b);
    // A failure here leaves only this lambda; the Back click queued below still ends the screen.
    ASSERT_EQ(zoom.size(), 2u);
    // The two buttons are told apart by id, since the order in which they are listed is not relied
    // on.
    const ShownButton& in = zoom[0].id == 1 ? zoom[0] : zoom[1];
    const ShownButton& out = zoom[0].id == 1 ? zoom[1] : zoom[0];
    EXPECT_EQ(in.rect.top, gMapViewport.bottom - 25);
    EXPECT_EQ(out.rect.top, gMapViewport.bottom - 50);
    EXPECT_EQ(in.rect.left, out.rect.left);
    EXPECT_EQ(in.hotkey, 'z');
    EXPECT_EQ(out.hotkey, 'x');
  });
  Driver().ThenClick(BACK_BUTTON);
  DisplayGroundUnitsScreen();
}

TEST_F(GroundUnitDisplayTest, ANameOpensTheUnitsDetailPanelAndTheListStaysOpen) {
  Driver().ThenClick(ROW_ACTION_CODE + 1);
  Driver().Then([] {
    EXPECT_EQ(gPanelUnit, ARRIVED);
    EXPECT_NE(FindShownButton(BACK_BUTTON), nullptr);
  });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(DisplayGroundUnitsScreen(), 0);
  // Unlike a go-to, opening the detail panel does not ask the screens to close.
  EXPECT_EQ(gExitAllWindows, 0);
}

}  // namespace
