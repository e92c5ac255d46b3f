/*
 * Checks the two ship lists, one of a side's active ships and one of the ships anchored in a port:
 * which ships they hold, how they sort and filter, and what clicks on them do. Tests open a list
 * with Show, pass codes to its handler and call Draw again, since rows are read back from the
 * buttons of the last drawing. Each list has its own sort and filter globals, and the port list
 * also needs gPanelBase set before it is drawn.
 */
#include "screens/airnaval/ship_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/panel.h"
#include "engine/surface.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/screens/ship_panel_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

constexpr int32_t ACTIVE_PANEL = 17;
constexpr int32_t PORT_PANEL = 18;

// Sets up five ships of side 0 and one of the other side, so that each reason for leaving a ship
// out has an example. The expected rows depend on these ships, and changing them affects most
// tests below.
class ShipListsTest : public ::testing::Test {
 protected:
  static constexpr int16_t CARRIER = 1;
  static constexpr int16_t DESTROYER = 2;
  static constexpr int16_t FREIGHTER = 3;
  static constexpr int16_t SUBMARINE = 4;
  static constexpr int16_t PORT = 300;
  static constexpr int16_t OTHER_PORT = 310;

  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    // Filters are globals that a test may leave switched off, so they are reset with the world.
    ResetListFilters();
    gAiActingSide = 0;
    gViewingSide = 0;
    DefineShipClass(CARRIER, 1, 20, 30);
    DefineShipClass(DESTROYER, 10, 18, 35);
    DefineShipClass(FREIGHTER, 25, 8, 10, 6000, 1000, 6000);
    DefineShipClass(SUBMARINE, 13, 8, 17);
    PlaceBase(PORT, 40, 40, 0);
    PlaceBase(OTHER_PORT, 50, 50, 0);
    // Both panels take the same place on the screen, so tests that use the two close one before
    // showing the other.
    for (int32_t panel : {ACTIVE_PANEL, PORT_PANEL}) {
      AddPanel(panel, panel == ACTIVE_PANEL ? DrawActiveShipsScreen : DrawPortShipsScreen, nullptr, nullptr, 110);
      SetPanelPosition(panel, 112 + 44, 84 + 100);
      SetPanelSize(panel, 712, 348);
    }
    AddPanel(19, nullptr, nullptr, nullptr, 110);
    // Column 3 in direction 0 is speed, slowest first; the first expected row order relies on it.
    gActiveShipsSortColumn = gPortShipsSortColumn = 3;
    gActiveShipsSortDirection = gPortShipsSortDirection = 0;
    // Side 0's ships: a carrier and a destroyer in port, a freighter in a task force,
    // a submarine still to arrive; an Allied ship never shows.
    AddShip(10, CARRIER, PORT);
    AddShip(11, DESTROYER, PORT);
    AddShip(12, FREIGHTER, OTHER_PORT);
    taskForce_ = FormTaskForce(OTHER_PORT, {12});
    AddShip(13, SUBMARINE, PORT).arrivalTurn = 5;
    // Duty code 1 makes the ship not ready, which keeps it off both lists although it lies in
    // port.
    AddShip(14, DESTROYER, PORT).dutyCode = 1;
    AddShip(3001, DESTROYER, PORT);
  }
  void TearDown() override {
    gPanelBase = 0;
    gSelectedShip = 0;
    kit_.reset();
  }

  static void Draw(int32_t panel) {
    RemoveButtons(0, -1);
    if (panel == ACTIVE_PANEL) {
      DrawActiveShipsScreen(FindPanelIndex(panel), 1);
    } else {
      DrawPortShipsScreen(FindPanelIndex(panel), 1);
    }
  }
  static void Show(int32_t panel) {
    OpenScreenPanel(panel);
    Draw(panel);
  }
  // The ship names of the rows, top to bottom.
  static std::vector<std::string> Rows() {
    std::vector<std::pair<int32_t, std::string>> rows;
    // Codes from 100 to 9999 are ship rows; location cells start at 10000. Rows are sorted by
    // their top edge, because the button list need not be in screen order.
    for (const ShownButton& b : ListButtons())
      if (b.id >= 100 && b.id < 10000) rows.emplace_back(b.rect.top, b.label);
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.second);
    return names;
  }

  std::unique_ptr<ScreenTestKit> kit_;
  ShipPanelNotices notices_;
  int16_t taskForce_ = 0;
};

TEST_F(ShipListsTest, TheActiveListHoldsTheSidesReadyShipsAndSortsByAnyColumn) {
  Show(ACTIVE_PANEL);
  // The order follows the last speed given to DefineShipClass: 10 for the freighter, 30 for the
  // carrier, 35 for the destroyer. By the cruising figures 8, 20 and 18 the last two would change
  // places.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ship 12", "Ship 10", "Ship 11"})) << "speed, slowest first";
  // The column is the code less 50, so 51 is column 1. A first click on a new column sorts largest
  // first, and a second click on it turns the order round.
  HandleActiveShipsScreen(51);
  Draw(ACTIVE_PANEL);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ship 12", "Ship 11", "Ship 10"})) << "name, largest first";
  HandleActiveShipsScreen(51);
  Draw(ACTIVE_PANEL);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Ship 10", "Ship 11", "Ship 12"}));
  // Codes beyond the columns are not sorts.
  HandleActiveShipsScreen(62);
  EXPECT_EQ(gActiveShipsSortColumn, 12);
  HandlePortShipsScreen(62);
  EXPECT_EQ(gPortShipsSortColumn, 3) << "the port list has no location column";
}

TEST_F(ShipListsTest, TheGroupFiltersAndAllShipsFollowEachOther) {
  Show(ACTIVE_PANEL);
  HandleActiveShipsScreen(63);  // all set: everything off
  Draw(ACTIVE_PANEL);
  EXPECT_TRUE(Rows().empty());
  struct Step {
    int32_t code;
    std::vector<std::string> rows;
    uint8_t all;
  };
  // The steps build on one another from an empty list, so their order matters. Codes 64, 67 and 68
  // bring in the carrier, the destroyer and the freighter. Code 71 switches on the last missing
  // group, which sets the all-ships flag by itself; taking the carrier out again clears it.
  const Step steps[] = {
      {64, {"Ship 10"}, 0},           {67, {"Ship 10", "Ship 11"}, 0}, {68, {"Ship 10", "Ship 11", "Ship 12"}, 0},
      {65, {"Ship 10", "Ship 11", "Ship 12"}, 0}, {66, {"Ship 10", "Ship 11", "Ship 12"}, 0},
      {69, {"Ship 10", "Ship 11", "Ship 12"}, 0}, {70, {"Ship 10", "Ship 11", "Ship 12"}, 0},
      {71, {"Ship 10", "Ship 11", "Ship 12"}, 1}, {64, {"Ship 11", "Ship 12"}, 0},
  };
  for (const Step& s : steps) {
    HandleActiveShipsScreen(s.code);
    Draw(ACTIVE_PANEL);
    std::vector<std::string> rows = Rows();
    // Sorted by name, so that the table above does not depend on the list's current sort column.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, s.rows) << s.code;
    EXPECT_EQ(gActiveShipFilter[0], s.all) << s.code;
  }
  EXPECT_EQ(gPortShipFilter[0], 1) << "each list has its own filters";
}

TEST_F(ShipListsTest, TheUpgradeButtonsReachOnlyTheShipsOfTheListAndAlwaysSaySo) {
  gPanelBase = PORT;
  Show(PORT_PANEL);
  HandlePortShipsScreen(67);  // DD/TB off: only the carrier remains
  // Code 30 turns upgrades off and code 29 turns them on, for the ships the list holds at that
  // moment.
  HandlePortShipsScreen(30);
  EXPECT_EQ(gShips[10].noUpgrade, 1);
  EXPECT_EQ(gShips[11].noUpgrade, 0) << "filtered out";
  EXPECT_EQ(gShips[12].noUpgrade, 0) << "elsewhere";
  EXPECT_EQ(gShips[13].noUpgrade, 0) << "not arrived";
  EXPECT_EQ(gShips[14].noUpgrade, 0) << "not ready";
  EXPECT_EQ(gShips[3001].noUpgrade, 0) << "the other side's";
  CloseScreenPanel(PORT_PANEL);
  Show(ACTIVE_PANEL);
  HandleActiveShipsScreen(30);
  // The destroyer is reached now, because the filter switched off before belonged to the port
  // list.
  EXPECT_EQ(gShips[11].noUpgrade, 1);
  EXPECT_EQ(gShips[12].noUpgrade, 1);
  EXPECT_EQ(gShips[13].noUpgrade, 0);
  HandleActiveShipsScreen(29);
  EXPECT_EQ(gShips[10].noUpgrade, 0);
  EXPECT_EQ(gShips[12].noUpgrade, 0);
  // Nothing to change still gets its message.
  HandleActiveShipsScreen(63);
  HandleActiveShipsScreen(29);
  // Four clicks, four messages: off for the port list, off and on for the active list, and on once
  // more for the list that code 63 had emptied.
  EXPECT_EQ(notices_.boxes, (std::vector<std::string>{"All ships on this list now have upgrades turned off",
                                                      "All ships on this list now have upgrades turned off",
                                                      "All ships on this list now have upgrades turned on",
                                                      "All ships on this list now have upgrades turned on"}));
}

TEST_F(ShipListsTest, CargoTroopsAndPlacesShowAsTheListsRead) {
  // The same cargo value reads "group" in the active list and "none" in the port list. Drawing
  // either one must leave the 9500 in the record.
  gShips[11].cargoUnit = 9500;
  gShips[10].cargoOil = 70;
  {
    TextCapture capture;
    Show(ACTIVE_PANEL);
    EXPECT_TRUE(capture.Contains("group"));
    EXPECT_TRUE(capture.Contains("70"));
    EXPECT_TRUE(capture.Contains("TF " + std::to_string(taskForce_ - 7000)));
    EXPECT_EQ(ScreenTestKit::HintText(10002), "Go to TF " + std::to_string(taskForce_ - 7000));
  }
  CloseScreenPanel(ACTIVE_PANEL);
  gPanelBase = PORT;
  {
    TextCapture capture;
    Show(PORT_PANEL);
    EXPECT_TRUE(capture.Contains("none"));
    EXPECT_FALSE(capture.Contains("group"));
    EXPECT_TRUE(capture.Contains("Ships Anchored:"));
  }
  EXPECT_EQ(gShips[11].cargoUnit, 9500) << "drawing a list writes no record";
  EXPECT_EQ(gPortShipCount, 2);
}

TEST_F(ShipListsTest, ARowOpensTheShipPanelAndTheLocationGoesToTheMap) {
  Show(ACTIVE_PANEL);
  // Row codes are 100 plus the place in the list's table, not on the screen. Ship 12 has place 2
  // and answers to 102, although the sort by speed shows it at the top. Location cells use 10000
  // plus the same place.
  HandleActiveShipsScreen(102);
  EXPECT_EQ(gSelectedShip, 12);
  EXPECT_EQ(gShipNavFromList, 0);
  EXPECT_GT(GetPanelState(19), 0);
  EXPECT_GT(gShips[12].captain, 0) << "the panel opens on a ship with its captain";
  CloseScreenPanel(19);
  HandleActiveShipsScreen(10002);
  EXPECT_EQ(gSelectedTaskForce, taskForce_);
  EXPECT_EQ(notices_.centred, (std::vector<int16_t>{taskForce_}));
  // Ship 10 lies in port, so its location cell selects the base, where the previous click selected
  // a task force.
  HandleActiveShipsScreen(10000);
  EXPECT_EQ(gSelectedBase, PORT);
  CloseScreenPanel(ACTIVE_PANEL);
  gPanelBase = PORT;
  Show(PORT_PANEL);
  HandlePortShipsScreen(101);
  // Opening from the port list sets this to 1 and the cursor to the clicked row, which lets the
  // ship panel step through the list. Opening from the active list leaves it 0.
  EXPECT_EQ(gShipNavFromList, 1);
  EXPECT_EQ(gPortShipCursor, 1);
  EXPECT_EQ(gSelectedShip, gPortShipIds[1]);
  HandlePortShipsScreen(10000);  // the port list has no map cells
  EXPECT_EQ(notices_.centred.size(), 2u);
}

TEST_F(ShipListsTest, BothListsForAReviewer) {
  // The background is painted again before each list, so that the second picture does not contain
  // the first list.
  FillRectangle(nullptr, 0x202830);
  Show(ACTIVE_PANEL);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_list_active.png")));
  CloseScreenPanel(ACTIVE_PANEL);
  gPanelBase = PORT;
  FillRectangle(nullptr, 0x202830);
  Show(PORT_PANEL);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_list_port.png")));
}

}  // namespace
