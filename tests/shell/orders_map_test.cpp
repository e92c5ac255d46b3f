/*
 * Plays one scripted session on the demo's orders map, first checking that the command bar is
 * drawn and then pressing keys and watching global state for their effect. The test body mostly
 * queues steps. Each key step is followed by a wait on the panel state, zoom index or preference
 * it should change, so the next key goes out only after the last one has worked. Values read
 * during the session pass between steps through shared pointers.
 */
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
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// The command bar's buttons as the orders map of the demo draws them.
constexpr int32_t COMMAND_BAR[] = {100097, 100098, 120000, 100102, 100103, 100087, 100088, 100089, 100090,
                                   100091, 100092, 100068, 100002, 100074, 100104, 100107, 100243, 100099};

TEST_F(OrdersMapTest, TheCommandBarIsDrawnAndItsKeysOpenTheirPanels) {
  ThenReachOrdersMap();
  Then([] {
    // EXPECT rather than ASSERT, so one run reports every missing button by id.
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
    // k is captured by value because the loop's temporary list is gone by the time the step runs.
    Then([k] { ScriptType(k.key); });
    ThenWaitFor(std::string("panel of key ") + k.key, [k] { return GetPanelState(k.panel) > 0; });
    Then([] { ScriptKey(VK_ESCAPE); });
    ThenWaitFor(std::string("the map after key ") + k.key, OnOrdersMap);
  }
  // Z and X zoom in and out.
  auto zoom = std::make_shared<int32_t>(0);
  Then([zoom] {
    *zoom = gMapZoomIndex;
    // The direction depends on the starting index: from 3 it types z and later x, from 4 it types
    // x and later z.
    ScriptType(*zoom < 4 ? "z" : "x");
  });
  // Waiting for gRedrawScreen to return to 0 keeps the opposite key from arriving while a redraw
  // is still pending.
  ThenWaitFor("a zoom step", [zoom] { return gMapZoomIndex != *zoom && gRedrawScreen == 0; });
  Then([zoom] { ScriptType(*zoom < 4 ? "x" : "z"); });
  ThenWaitFor("the zoom back", [zoom] { return gMapZoomIndex == *zoom && gRedrawScreen == 0; });
  // F3, F4 and F6 flip their map displays.
  auto before = std::make_shared<Preferences>();
  // The copy is taken inside the step, just before F3, so the three waits compare against the
  // values in force at that moment.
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
  // Ctrl-A arrives as character 1, and the same character closes panel 27, where the list panels
  // took Escape.
  Then([] { ScriptType("\x01"); });
  ThenWaitFor("the map after the strategic map", OnOrdersMap);
  // Must come last, as steps queued after it would miss the run.
  ThenLeaveGameAndRun();
}

}  // namespace
