#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "platform/window.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "turn/turn_loop.h"
#include "screens/screen_layout.h"
#include "shell/front_end.h"
#include "shell/orders_keys.h"
#include "shell/orders_phase.h"
#include "shell/user_interface_tick.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// Polls a step may wait for the screen it expects before the test gives up.
constexpr int MAX_WAIT_POLLS = 400;

bool IsAnyScreenPanelOpen() {
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    if (GetPanelState(panel) > 0) return true;
  return false;
}

// A button a person can see and press: shown, with a size.
bool IsDrawn(int32_t id) {
  const Button* button = FindShownButton(id);
  return button != nullptr && button->right > button->x && button->bottom > button->y;
}

// The orders map with nothing over it and its command bar drawn.
bool OnOrdersMap() {
  return gInterfacePhase == 1 && gRedrawScreen == 0 && !IsAnyScreenPanelOpen() && IsDrawn(END_ORDERS_KEY);
}

// A new hot-seat game of the demo scenario, started from the main menu as a person
// starts it, up to its first orders map.
class OrdersMapTest : public ProgramTest {
 protected:
  // Runs the check at every idle poll until it holds; fails the test (and leaves the
  // game) when it never does.
  void ThenWaitFor(std::string what, std::function<bool()> condition) {
    auto polls = std::make_shared<int>(0);
    ThenUntil([condition, polls, what] {
      if (condition()) return true;
      if (++*polls < MAX_WAIT_POLLS) return false;
      ADD_FAILURE() << "never came: " << what;
      gLeaveGame = 1;
      return true;
    }, [] {});
  }

  void ThenReachOrdersMap() {
    ThenReachMainMenu();
    ThenClick(7);
    Then([] {
      ScrollListToButton(0, 100 + DEMO_SCENARIO_SLOT);
      DrawScrollList(0, false);
      ASSERT_TRUE(ClickButton(100 + DEMO_SCENARIO_SLOT));
    });
    ThenClick(9);
    Then([] {
      // The first turn is the person's, not played by itself.
      gPreferences.autoFirstTurn = 0;
      ASSERT_TRUE(ClickButton(3));
    });
    ThenWaitFor("the orders map", OnOrdersMap);
  }

  // Leaves the game from the map as a person does (Q, then yes), back to the menu,
  // and quits the program.
  void ThenLeaveGameAndRun() {
    Then([] { gLeaveGame = 1; });
    ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    ThenClick(CLOSE_BUTTON_ID);
    const auto stop = RunProgram();
    EXPECT_FALSE(stop.has_value()) << stop->text;
    EXPECT_EQ(StepsLeft(), 0u);
  }
};

// The command bar's buttons as the orders map of the demo draws them.
constexpr int32_t COMMAND_BAR[] = {100097, 100098, 120000, 100102, 100103, 100087, 100088, 100089, 100090,
                                   100091, 100092, 100068, 100002, 100074, 100104, 100107, 100243, 100099};

TEST_F(OrdersMapTest, TheCommandBarIsDrawnAndItsKeysOpenTheirPanels) {
  ThenReachOrdersMap();
  Then([] {
    for (int32_t id : COMMAND_BAR) EXPECT_TRUE(IsDrawn(id)) << "command button " << id;
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_map_command_bar.png")));
  });
  // The list keys open their panels; Escape closes them again.
  struct ListKey {
    const char* key;
    int32_t panel;
  };
  for (const ListKey& k : {ListKey{"t", 16}, ListKey{"s", 17}, ListKey{"g", 10}, ListKey{"a", 12},
                           ListKey{"n", 13}, ListKey{"b", 8}}) {
    Then([k] { ScriptType(k.key); });
    ThenWaitFor(std::string("panel of key ") + k.key, [k] { return GetPanelState(k.panel) > 0; });
    Then([] { ScriptKey(VK_ESCAPE); });
    ThenWaitFor(std::string("the map after key ") + k.key, OnOrdersMap);
  }
  // Z and X zoom in and out.
  auto zoom = std::make_shared<int32_t>(0);
  Then([zoom] {
    *zoom = gMapZoomIndex;
    ScriptType(*zoom < 4 ? "z" : "x");
  });
  ThenWaitFor("a zoom step", [zoom] { return gMapZoomIndex != *zoom && gRedrawScreen == 0; });
  Then([zoom] { ScriptType(*zoom < 4 ? "x" : "z"); });
  ThenWaitFor("the zoom back", [zoom] { return gMapZoomIndex == *zoom && gRedrawScreen == 0; });
  // F3, F4 and F6 flip their map displays.
  auto before = std::make_shared<Preferences>();
  Then([before] {
    *before = gPreferences;
    ScriptKey(VK_F1 + 2);
  });
  ThenWaitFor("F3", [before] { return gPreferences.airGroupMoveRadius != before->airGroupMoveRadius; });
  Then([] { ScriptKey(VK_F1 + 3); });
  ThenWaitFor("F4", [before] { return gPreferences.taskForceMoveRadius != before->taskForceMoveRadius; });
  Then([] { ScriptKey(VK_F1 + 5); });
  ThenWaitFor("F6", [before] { return gPreferences.hexsideDetails != before->hexsideDetails; });
  Then([before] {
    gPreferences.airGroupMoveRadius = before->airGroupMoveRadius;
    gPreferences.taskForceMoveRadius = before->taskForceMoveRadius;
  });
  // Ctrl-A shows the large strategic map and hides it again.
  Then([] { ScriptType("\x01"); });
  ThenWaitFor("the strategic map", [] { return GetPanelState(27) > 0; });
  Then([] { ScriptType("\x01"); });
  ThenWaitFor("the map after the strategic map", OnOrdersMap);
  ThenLeaveGameAndRun();
}

}  // namespace
