// Screens the orders map opens, left again by each of their ways out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "platform/window.h"
#include "screens/map_navigation.h"
#include "screens/screen_layout.h"
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tools/demo_scenario.h"
#include "screens/airnaval/screen_conventions.h"
#include "world/air_group.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/location.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/map_view_state.h"
#include "world/strategic_map.h"

namespace {

constexpr int32_t BASE_AIR_LIST_PANEL = 14;
constexpr int32_t AIR_GROUP_PANEL = 11;
constexpr int32_t EXIT_ALL = 28;
constexpr int32_t FIRST_ROW_CODE = 100;

// The Allies' main base, with more than one air group.
int16_t HomeBase() { return demo::PORT_HALYARD; }

// Clicks a map pixel where the map view draws it.
void ClickMapPoint(int32_t mapX, int32_t mapY) {
  int32_t x = 0, y = 0;
  ASSERT_TRUE(MapPixelToView(gMapGrid, mapX, mapY, x, y));
  ScriptLeftClick(gMapViewport.left + x, gMapViewport.top + y);
}

// Clicks the base's air marker (the right-hand icon of its stack).
void ClickAirMarker(int16_t base) {
  const Location& place = gLocations[base];
  ASSERT_NE(place.airMarkerStyle[gViewingSide == 1 ? 1 : 0], 0) << "the base shows no air marker";
  ClickMapPoint(place.airMarkerX, place.airMarkerY);
}

// The button with the id on the panel of that index, where a person sees it.
const Button* ShownAtPanelIndex(int32_t id, int32_t index) {
  if (!gButtons || index < 0) return nullptr;
  for (int32_t i = 0; i < gButtons->used && i < gButtons->capacity; ++i) {
    const Button& b = gButtons->records[i];
    if (b.id != id || b.panelIndex != index) continue;
    const Rect part = VisibleButtonPart(b);
    if (part.right > part.left && part.bottom > part.top) return &b;
  }
  return nullptr;
}

// The same on a panel given by its number.
const Button* ShownOnPanel(int32_t id, int32_t panel) { return ShownAtPanelIndex(id, FindPanelIndex(panel)); }

void ClickShown(const Button* button) {
  ASSERT_NE(button, nullptr);
  const Rect part = VisibleButtonPart(*button);
  ScriptLeftClick((part.left + part.right) / 2, (part.top + part.bottom) / 2);
}

void ClickOnPanel(int32_t id, int32_t panel) { ClickShown(ShownOnPanel(id, panel)); }

class OrdersMapExitsTest : public OrdersMapTest {
 protected:
  // The home base's air list, opened from its air marker and drawn.
  void ThenOpenAirList() {
    Then([] {
      CenterMapOnLocation(HomeBase(), 1);
      gRedrawScreen = 1;
    });
    ThenWaitFor("the map on the home base", OnOrdersMap);
    Then([] { ClickAirMarker(HomeBase()); });
    ThenWaitFor("the base's air list, drawn", [] {
      return gRedrawScreen == 0 && ShownOnPanel(BACK_BUTTON, BASE_AIR_LIST_PANEL) &&
             ShownOnPanel(FIRST_ROW_CODE, BASE_AIR_LIST_PANEL);
    });
  }
};

TEST_F(OrdersMapExitsTest, TheAirListOfABaseIsDrawnAndEachWayOutLeadsBackToTheMap) {
  ThenReachOrdersMap();
  ThenOpenAirList();
  Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_map_base_air_list.png"))); });
  struct WayOut {
    const char* name;
    std::function<void()> press;
  };
  for (const WayOut& out : {WayOut{"Escape", [] { ScriptKey(VK_ESCAPE); }},
                            WayOut{"Back", [] { ClickOnPanel(BACK_BUTTON, BASE_AIR_LIST_PANEL); }},
                            WayOut{"Exit", [] { ClickOnPanel(EXIT_ALL, BASE_AIR_LIST_PANEL); }}}) {
    if (std::string(out.name) != "Escape") ThenOpenAirList();
    Then(out.press);
    ThenWaitFor(std::string("the map after ") + out.name, OnOrdersMap);
  }
  // A row's name opens its group; the map selects it.
  ThenOpenAirList();
  Then([] { ClickOnPanel(FIRST_ROW_CODE, BASE_AIR_LIST_PANEL); });
  ThenWaitFor("the chosen group's panel", [] { return GetPanelState(AIR_GROUP_PANEL) > 0; });
  Then([] {
    EXPECT_EQ(gAirGroups[gPanelAirGroup].locationId, HomeBase());
    EXPECT_EQ(gSelectedAirGroup, gPanelAirGroup);
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the map after the group's panel", OnOrdersMap);
  ThenLeaveGameAndRun();
}

}  // namespace
