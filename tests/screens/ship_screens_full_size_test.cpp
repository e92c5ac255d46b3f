// The ship screens over the full-size scenario: what they list, and pictures for a
// reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/engine_startup.h"
#include "screens/airnaval/auto_convoy_pool.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_reinforcement_schedule.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/airnaval/ship_weapon_data.h"
#include "tests/screens/full_size_screen_test.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/full_size_game.h"
#include "tests/support/notice_recorder.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/selection.h"
#include "world/world_constants.h"
#include "world/ship.h"

namespace {

// Each test queues its clicks and checks on Driver() first and calls the screen last. The queue
// runs inside that call, so a queue without a closing Back click would leave the screen open.
class ShipScreensFullSizeTest : public FullSizeScreenTest {
 protected:
  void SetUp() override {
    StartGame(SIDE_ALLIED, {200075});
    gComputerSide = AI_PLAYS_JAPANESE;
  }
  // The days of the listed ships, top to bottom.
  static std::vector<int32_t> ShownDays() {
    // Pairs of height and day count. The cells need not be stored from top to bottom, so the pairs
    // are sorted by y before the days are taken out.
    std::vector<std::pair<int32_t, int32_t>> days;
    const ScrollList& list = gScrollLists[0];
    for (int32_t i = 0; i < list.cellCount; ++i) {
      const ScrollListCell& c = list.cells[i];
      // The null check must come before the std::string below, which cannot be built from a null
      // pointer.
      if (c.kind != CELL_TEXT || c.text == nullptr) continue;
      const std::string text = c.text;
      // atoi stops at the first character that is no digit, so "12 days" gives 12.
      if (text.find(" day") != std::string::npos) days.emplace_back(c.y, std::atoi(text.c_str()));
    }
    std::sort(days.begin(), days.end());
    std::vector<int32_t> order;
    for (const auto& d : days) order.push_back(d.second);
    return order;
  }
};

TEST_F(ShipScreensFullSizeTest, TheScheduleListsTheComingShipsInDateOrder) {
  int32_t coming = 0;
  // Counts the ships that may be listed: a class is set, no task force holds the ship, and the
  // arrival turn lies from 1 to 4998.
  for (int32_t id = FIRST_ALLIED_SHIP; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.classId != 0 && ship.taskForceId == 0 && ship.arrivalTurn > 0 && ship.arrivalTurn < 4999) ++coming;
  }
  ASSERT_GT(coming, 0) << "the scenario brings Allied ships later";
  // Both counts are read before the screen opens and compared after it closes. A draw made while
  // showing the schedule would shift every later random result of the game.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  Driver().ThenClick(FIRST_SORT_CODE + 2);
  // The second click on the same column turns the order round; the ascending check below relies on
  // it.
  Driver().ThenClick(FIRST_SORT_CODE + 2);  // ETA, soonest first
  Driver().Then([coming] {
    const std::vector<int32_t> days = ShownDays();
    EXPECT_FALSE(days.empty());
    // The count from gShips is an upper bound: fewer rows pass, more do not.
    EXPECT_LE(static_cast<int32_t>(days.size()), coming);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_ship_schedule.png")));
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_ALLIED);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
}

TEST_F(ShipScreensFullSizeTest, PicturesOfTheOtherShipScreens) {
  // One loss of each side, so that the list shows rows.
  for (int32_t id : {FIRST_ALLIED_SHIP + 1, 1}) {
    // The turn that marks a ship as sunk. Task force and base are cleared with it, so that the
    // ship no longer belongs to any place.
    gShips[id].arrivalTurn = 19999;
    gShips[id].taskForceId = 0;
    gShips[id].baseId = 0;
  }
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_sunk_ships.png"))); });
  Driver().ThenClick(ROW_ACTION_CODE);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_sunk_ship_sheet.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  // Two Back clicks are needed: the first closes the sheet, the second the list under it.
  Driver().ThenClick(BACK_BUTTON);
  SunkShipsScreen();

  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_ship_classes.png"))); });
  Driver().ThenClick(14);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_dp_guns.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  ShipWeaponDataScreen();

  Driver().Then([] {
    EXPECT_FALSE(ScrollListRows().empty()) << "the home harbour holds ships that may be pooled";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_convoy_pool_ships.png")));
  });
  // The same screen now lists bases instead of ships, so its rows are checked a second time.
  Driver().ThenClickLabel("List Bases");
  Driver().Then([] {
    EXPECT_FALSE(ScrollListRows().empty());
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_convoy_pool_bases.png")));
  });
  Driver().ThenClick(BACK_BUTTON);
  AutoConvoyPoolScreen();
}

}  // namespace
