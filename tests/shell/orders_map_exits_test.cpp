// Screens the orders map opens, left again by each of their ways out.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "platform/window.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "engine/input_poll.h"
#include "shell/orders_map_picks.h"
#include "screens/map_hit_tests.h"
#include "screens/screen_layout.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "platform/clock.h"
#include "screens/hover_hints.h"
#include "screens/map_units.h"
#include "shell/end_game_pictures.h"
#include "shell/event_messages.h"
#include "tests/shell/orders_map_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/text_layout_check.h"
#include "tools/demo_scenario.h"
#include "tools/full_size_scenario.h"
#include "screens/airnaval/screen_conventions.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "turn/turn_loop.h"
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
constexpr int32_t TASK_FORCE_PANEL = 15;
constexpr int32_t MAP_PANEL = 1;
// The hex panel's rows that open the selected task force and air group.
constexpr int32_t TASK_FORCE_ROW = 205;
constexpr int32_t AIR_GROUP_ROW = 215;
constexpr int32_t SET_MISSION = 17;
constexpr int32_t INFO_BACK = 6;
constexpr int32_t INFO_EXIT = 7;
constexpr int32_t ESCORT_MISSION = 22;
constexpr int32_t FIRST_SORT_HEADING = 50;
constexpr int32_t FIRST_MISSION_ROW = 100;
constexpr int32_t VIEW_END_STATUS = 1;
constexpr int32_t BASE_LIST_PANEL = 8;
constexpr int32_t PILOTS = 23;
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

// The first air group of the side at the place.
int16_t AirGroupAt(int16_t place) {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id)
    if (gAirGroups[id].locationId == place && gAirGroups[id].aircraftType != 0) return id;
  return 0;
}

// The carrier force of the side whose orders the map shows.
int16_t OwnTaskForce() {
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id)
    if (gLocations[id].shipCount > 0 && gLocations[id].side == gViewingSide) return id;
  return 0;
}


class DeadEndsTest : public OrdersMapExitsTest {
 protected:
  // The Japanese Striking Force's panel, from the hex panel's row, then its Set Mission screen.
  void ThenOpenSetMission() {
    Then([] {
      gSelectedTaskForce = OwnTaskForce();
      CenterMapOnLocation(gSelectedTaskForce, 1);
      gRedrawScreen = 1;
    });
    ThenWaitFor("the map on the task force", OnOrdersMap);
    Then([] { ClickOnPanel(TASK_FORCE_ROW, MAP_PANEL); });
    ThenWaitFor("the task force's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(SET_MISSION, TASK_FORCE_PANEL); });
    Then([] { ClickOnPanel(SET_MISSION, TASK_FORCE_PANEL); });
    ThenWaitFor("Set Mission, drawn", [] {
      if (gRedrawScreen != 0) return false;
      return ShownOnPanel(CLOSE_BUTTON_ID, MAP_PANEL) && ShownOnPanel(INFO_BACK, MAP_PANEL) &&
             ShownOnPanel(INFO_EXIT, MAP_PANEL) && ShownOnPanel(ESCORT_MISSION, MAP_PANEL);
    });
  }
};

// Set Mission is left by Done, Escape and Back to the task force's panel, and by Exit to
// the map; Escort Mission is taken.
TEST_F(DeadEndsTest, SetMissionIsLeftByEachWayOutAndTakesTheEscortMission) {
  ThenReachOrdersMap();
  struct WayOut {
    const char* name;
    std::function<void()> press;
    bool toMap;
  };
  for (const WayOut& out : {WayOut{"Done", [] { ClickOnPanel(CLOSE_BUTTON_ID, MAP_PANEL); }, false},
                            WayOut{"Escape", [] { ScriptKey(VK_ESCAPE); }, false},
                            WayOut{"Back", [] { ClickOnPanel(INFO_BACK, MAP_PANEL); }, false},
                            WayOut{"Exit", [] { ClickOnPanel(INFO_EXIT, MAP_PANEL); }, true}}) {
    ThenOpenSetMission();
    Then(out.press);
    if (out.toMap) {
      ThenWaitFor(std::string("the map after ") + out.name, OnOrdersMap);
    } else {
      ThenWaitFor(std::string("the task force's panel after ") + out.name,
                  [] { return gRedrawScreen == 0 && ShownOnPanel(SET_MISSION, TASK_FORCE_PANEL); });
      Then([] { ScriptKey(VK_ESCAPE); });
      ThenWaitFor(std::string("the map after the panel"), OnOrdersMap);
    }
  }
  ThenOpenSetMission();
  Then([] { ClickOnPanel(ESCORT_MISSION, MAP_PANEL); });
  ThenWaitFor("Escort Mission chosen", [] { return gRedrawScreen == 0 && gLocations[OwnTaskForce()].missionKind == TF_KIND_ESCORT; });
  Then([] { ClickOnPanel(CLOSE_BUTTON_ID, MAP_PANEL); });
  ThenWaitFor("the task force's panel after Done", [] { return gRedrawScreen == 0 && ShownOnPanel(SET_MISSION, TASK_FORCE_PANEL); });
  Then([] {
    EXPECT_EQ(gLocations[OwnTaskForce()].mission, TF_MISSION_TRANSPORT);
    EXPECT_EQ(gLocations[OwnTaskForce()].missionKind, TF_KIND_ESCORT);
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the map", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// The pilot roster of an air group's panel shows its headings and Done, and Done and
// Escape both lead back to the group's panel.
TEST_F(DeadEndsTest, ThePilotsPageIsDrawnAndLeadsBackToTheGroupsPanel) {
  ThenReachOrdersMap();
  for (const char* way : {"Done", "Escape"}) {
    Then([] {
      gSelectedAirGroup = AirGroupAt(HomeBase());
      gRedrawScreen = 1;
    });
    ThenWaitFor("the map", OnOrdersMap);
    Then([] { ClickOnPanel(AIR_GROUP_ROW, MAP_PANEL); });
    ThenWaitFor("the group's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
    Then([] { ClickOnPanel(PILOTS, AIR_GROUP_PANEL); });
    ThenWaitFor("the pilots page, drawn", [] {
      if (gRedrawScreen != 0 || !ShownOnPanel(CLOSE_BUTTON_ID, MAP_PANEL)) return false;
      for (int32_t heading = FIRST_SORT_HEADING; heading < FIRST_SORT_HEADING + 7; ++heading)
        if (!ShownOnPanel(heading, MAP_PANEL)) return false;
      return true;
    });
    Then([way] {
      if (std::string(way) == "Done") {
        ClickOnPanel(CLOSE_BUTTON_ID, MAP_PANEL);
      } else {
        ScriptKey(VK_ESCAPE);
      }
    });
    ThenWaitFor(std::string("the group's panel after ") + way,
                [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
    Then([] { ScriptKey(VK_ESCAPE); });
    ThenWaitFor("the map after the group's panel", OnOrdersMap);
  }
  ThenLeaveGameAndRun();
}

// A point of the map view over a hex that holds no location; false when none is in view.
bool EmptyHexPoint(int32_t& screenX, int32_t& screenY) {
  for (int32_t y = gMapViewport.top + 20; y < gMapViewport.bottom - 20; y += 7)
    for (int32_t x = gMapViewport.left + 20; x < gMapViewport.right - 20; x += 7) {
      int32_t hits = 0;
      if (HitTestMapLocations(gAiActingSide, x, y, hits) >= 0) continue;
      int32_t cellX = 0, cellY = 0, offsetX = 0, offsetY = 0, mapX = 0, mapY = 0;
      if (!ScreenToCell(gMapGrid, x - gMapViewport.left, y - gMapViewport.top, cellX, cellY, offsetX, offsetY, mapX,
                        mapY))
        continue;
      bool empty = true;
      for (int16_t id = 1; id < MAX_LOCATIONS && empty; ++id)
        empty = !(gLocations[id].x == cellX && gLocations[id].y == cellY && gLocations[id].type != 0);
      if (!empty) continue;
      screenX = x;
      screenY = y;
      return true;
    }
  return false;
}

// The air group's target pick shows the whole map with the group's panel out of sight,
// as the task force's picks do; a click on a hex with nothing to strike says so and
// the pick stays open; one Escape leaves it for the group's panel, a second the panel.
TEST_F(DeadEndsTest, TheAirTargetPickShowsTheMapAloneAndOneEscapeLeavesIt) {
  constexpr int32_t SELECT_TARGET = 6;
  constexpr int16_t NAVAL_ATTACK = 1;
  auto texts = std::make_shared<std::unique_ptr<TextCapture>>();
  ThenReachOrdersMap();
  Then([] {
    gSelectedAirGroup = AirGroupAt(HomeBase());
    ASSERT_GT(gSelectedAirGroup, 0);
    gAirGroups[gSelectedAirGroup].mission = NAVAL_ATTACK;
    gAirGroups[gSelectedAirGroup].secondaryMission = 0;
    gRedrawScreen = 1;
  });
  ThenWaitFor("the map", OnOrdersMap);
  Then([] { ClickOnPanel(AIR_GROUP_ROW, MAP_PANEL); });
  ThenWaitFor("the group's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(SELECT_TARGET, AIR_GROUP_PANEL); });
  Then([] { ClickOnPanel(SELECT_TARGET, AIR_GROUP_PANEL); });
  ThenWaitFor("the target pick, drawn", [] { return gMapPickMode == PICK_AIR_TARGET && gRedrawScreen == 0; });
  Then([texts] {
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_map_air_target_pick.png")));
    EXPECT_LT(GetPanelState(AIR_GROUP_PANEL), 1) << "the group's panel is out of sight";
    EXPECT_EQ(ShownOnPanel(SELECT_TARGET, AIR_GROUP_PANEL), nullptr);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(EmptyHexPoint(x, y)) << "an empty hex in view";
    *texts = std::make_unique<TextCapture>();
    ScriptLeftClick(x, y);
  });
  ThenWaitFor("the pick again after the empty hex", [texts] {
    return *texts && (*texts)->Contains("NO TARGET AT SELECTED HEX !!!") && gMapPickMode == PICK_AIR_TARGET &&
           gRedrawScreen == 0 && gMessageBoxUp == 0;
  });
  Then([texts] {
    texts->reset();
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the group's panel after one Escape",
              [] { return gRedrawScreen == 0 && ShownOnPanel(SELECT_TARGET, AIR_GROUP_PANEL); });
  Then([] {
    EXPECT_EQ(gAirGroups[gPanelAirGroup].target, 0);
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the map after the group's panel", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// What a modal screen with a frame but no map drew, checked against its dialog art: the
// middle round the art is cleared (no map left under the texts above it), and every
// text and button not wholly above the art lies on it.
void ExpectDrawnOnTheDialogArt(const std::vector<CapturedText>& texts, const char* screen) {
  SCOPED_TRACE(screen);
  const int32_t index = gPanelArtImage[5];
  ASSERT_GT(index, 0) << "no dialog art drawn";
  const FrameArtPoint at = FrameArtPosition(5);
  const Rect art{at.x, at.y, at.x + gImage[index].width, at.y + gImage[index].height};
  const int32_t bottomPanel = FrameArtPosition(4).y;
  EXPECT_EQ(ReadRgb(gWorkSurface, 4, at.y - 30), 0u) << "the map shows above the dialog art";
  EXPECT_EQ(ReadRgb(gWorkSurface, gScreenWidth - 4, at.y + 30), 0u) << "the map shows beside the dialog art";
  auto expectOnArt = [&](const std::string& what, const Rect& box) {
    EXPECT_GE(box.top, 20) << what << " under the top bar";
    EXPECT_LE(box.bottom, bottomPanel) << what << " on the bottom panel";
    // Above the art, or on it: not across its edge.
    if (box.bottom <= art.top) return;
    EXPECT_GE(box.top, art.top) << what << " across the art's top edge";
    EXPECT_GE(box.left, art.left) << what;
    EXPECT_LE(box.right, art.right) << what;
    EXPECT_LE(box.bottom, art.bottom) << what << " below the dialog art";
  };
  int32_t onArt = 0;
  for (const CapturedText& text : texts) {
    if (text.text.empty() || text.x < 0) continue;
    SetCurrentFont(const_cast<BitmapFont*>(text.font));
    const int32_t width = GetTextWidth(text.text.c_str());
    RestoreFont();
    expectOnArt("\"" + text.text + "\"", Rect{text.x, text.y, text.x + width, text.y + text.font->height});
    if (text.y >= art.top) ++onArt;
  }
  EXPECT_GT(onArt, 0) << "nothing drawn on the art";
  for (const ShownButton& button : ListButtons())
    if (button.panel == MAP_PANEL && button.rect.left >= 0) expectOnArt("button " + std::to_string(button.id), button.rect);
}

// Set Mission and the pilot roster draw their layout's frame, and their texts and
// buttons stand on its dialog art or on the cleared ground above it, not on the map.
TEST_F(DeadEndsTest, SetMissionAndThePilotsPageStandOnTheirDialogArt) {
  auto texts = std::make_shared<std::unique_ptr<TextCapture>>();
  // Redraws the open screen with a fresh capture, then checks that draw.
  auto checkRedraw = [this, texts](const char* screen, std::function<bool()> drawn) {
    Then([texts] {
      *texts = std::make_unique<TextCapture>();
      gRedrawScreen = 1;
    });
    ThenWaitFor(std::string(screen) + ", redrawn", [drawn] { return gRedrawScreen == 0 && drawn(); });
    Then([texts, screen] {
      ExpectDrawnOnTheDialogArt((*texts)->Texts(), screen);
      EXPECT_TRUE(WriteShownFrame(ArtifactPath(std::string(screen) + ".png")));
      texts->reset();
      ScriptKey(VK_ESCAPE);
    });
  };
  ThenReachOrdersMap();
  ThenOpenSetMission();
  checkRedraw("set_mission", [] { return ShownOnPanel(INFO_EXIT, MAP_PANEL); });
  ThenWaitFor("the task force's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(SET_MISSION, TASK_FORCE_PANEL); });
  Then([] { ScriptKey(VK_ESCAPE); });
  ThenWaitFor("the map", OnOrdersMap);
  Then([] {
    gSelectedAirGroup = AirGroupAt(HomeBase());
    gRedrawScreen = 1;
  });
  ThenWaitFor("the map on the group", OnOrdersMap);
  Then([] { ClickOnPanel(AIR_GROUP_ROW, MAP_PANEL); });
  ThenWaitFor("the group's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
  Then([] { ClickOnPanel(PILOTS, AIR_GROUP_PANEL); });
  checkRedraw("pilots_page", [] { return ShownOnPanel(FIRST_SORT_HEADING, MAP_PANEL); });
  ThenWaitFor("the group's panel after the roster", [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
  Then([] { ScriptKey(VK_ESCAPE); });
  ThenWaitFor("the map after the group's panel", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// A mission picked on an air group's panel is the group's, and the click stays on the
// panel: the panel stays open and the map keeps its selection.
TEST_F(DeadEndsTest, AMissionPickedOnTheGroupsPanelStaysOnThePanel) {
  ThenReachOrdersMap();
  Then([] {
    gSelectedAirGroup = AirGroupAt(HomeBase());
    gRedrawScreen = 1;
  });
  ThenWaitFor("the map", OnOrdersMap);
  Then([] { ClickOnPanel(AIR_GROUP_ROW, MAP_PANEL); });
  ThenWaitFor("the group's panel", [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
  auto picked = std::make_shared<int32_t>(-1);
  auto selected = std::make_shared<int32_t>(0);
  Then([picked, selected] {
    const AirGroup& group = gAirGroups[gPanelAirGroup];
    for (int32_t m = 0; m < 16 && *picked < 0; ++m)
      if (m != group.mission && ShownOnPanel(FIRST_MISSION_ROW + m, AIR_GROUP_PANEL)) *picked = m;
    ASSERT_GE(*picked, 0) << "no other mission offered";
    *selected = gSelectedBase;
    ClickOnPanel(FIRST_MISSION_ROW + *picked, AIR_GROUP_PANEL);
  });
  ThenWaitFor("the group's panel after the pick",
              [] { return gRedrawScreen == 0 && ShownOnPanel(PILOTS, AIR_GROUP_PANEL); });
  Then([picked, selected] {
    EXPECT_EQ(gAirGroups[gPanelAirGroup].mission, *picked);
    EXPECT_EQ(gSelectedBase, *selected);
    EXPECT_GT(GetPanelState(AIR_GROUP_PANEL), 0);
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the map after the group's panel", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// A click on the inset, pressed and let go at once as a quick click arrives, centres the
// map on the point clicked as a held button does.
TEST_F(DeadEndsTest, AQuickClickOnTheInsetMovesTheView) {
  auto viewX = std::make_shared<std::array<int32_t, 2>>();
  ThenReachOrdersMap();
  for (int32_t k = 0; k < 2; ++k) {
    Then([k] {
      const MapPointArea& inset = gStrategicInset.area;
      const int32_t w = inset.size.right - inset.size.left, h = inset.size.bottom - inset.size.top;
      ASSERT_GT(w, 8);
      ScriptMouseMove(inset.x + (k == 0 ? w / 4 : 3 * w / 4), inset.y + (k == 0 ? h / 4 : 3 * h / 4));
      ScriptLeftClick(inset.x + (k == 0 ? w / 4 : 3 * w / 4), inset.y + (k == 0 ? h / 4 : 3 * h / 4));
    });
    ThenWaitFor("the map after the click", OnOrdersMap);
    Then([viewX, k] { (*viewX)[k] = gMapViewX; });
  }
  Then([viewX] { EXPECT_GT((*viewX)[1], (*viewX)[0]) << "the view follows the inset's clicks"; });
  ThenLeaveGameAndRun();
}

// The end of the game: the last turn resolved, the end screen shows its picture behind
// its title and scores, and its buttons lead on: to the final map, or to the menu.
TEST_F(DeadEndsTest, TheEndScreenShowsItsPictureAndButtonsAndEachLeadsOn) {
  for (const char* way : {"View End Game Status", "Escape"}) {
    ThenReachOrdersMap();
    Then([] {
      gCampaignState.lastTurn = gCampaignState.turn;
      gPreferences.askConfirmations = 0;
      // The last day's combats are written to the report rather than shown.
      gPreferences.hideCombatSummaries = 1;
      ScriptType("e");
    });
    ThenWaitFor("the end screen", [] {
      return ShownOnPanel(VIEW_END_STATUS, MAP_PANEL) && ShownOnPanel(CLOSE_BUTTON_ID, MAP_PANEL);
    });
    Then([way] {
      EXPECT_GE(FindImage(ALLIED_VICTORY_PICTURE.imageKey), 0) << "the picture of an Allied victory is not shown";
      EXPECT_TRUE(WriteShownFrame(ArtifactPath("end_screen.png")));
      if (std::string(way) == "Escape") {
        ScriptKey(VK_ESCAPE);
      } else {
        ClickOnPanel(VIEW_END_STATUS, MAP_PANEL);
      }
    });
    if (std::string(way) == "Escape") {
      ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    } else {
      ThenWaitFor("the final map", [] { return gGameOverReview != 0 && OnOrdersMap(); });
      Then([] { gLeaveGame = 1; });
      ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    }
  }
  ThenClick(CLOSE_BUTTON_ID);
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
}

// A hover text composed over the map just before a panel opens is not drawn over the
// panel once its delay has passed.
TEST_F(DeadEndsTest, AHoverTextDueAsAPanelOpensIsNotDrawnOverIt) {
  ThenReachOrdersMap();
  Then([] {
    CenterMapOnLocation(HomeBase(), 1);
    gRedrawScreen = 1;
  });
  ThenWaitFor("the map on the home base", OnOrdersMap);
  Then([] {
    // The mouse comes to rest on the base and B is pressed in the same moment.
    const Location& place = gLocations[HomeBase()];
    int32_t x = 0, y = 0;
    ASSERT_TRUE(MapPixelToView(gMapGrid, place.airMarkerX, place.airMarkerY, x, y));
    ScriptMouseMove(gMapViewport.left + x, gMapViewport.top + y);
    ScriptType("b");
  });
  ThenWaitFor("the bases list", [] { return gRedrawScreen == 0 && GetPanelState(BASE_LIST_PANEL) > 0; });
  Then([] { AdvanceTestClock(2000); });
  auto polls = std::make_shared<int>(0);
  ThenWaitFor("a few polls after the delay", [polls] { return ++*polls > 5; });
  Then([] {
    const int32_t layer = FindOverlayLayer(HINT_BOX_LAYER);
    EXPECT_FALSE(layer >= 0 && gOverlayLayers[layer].visible) << "the map's hover text is drawn over the list";
    ScriptKey(VK_ESCAPE);
  });
  ThenWaitFor("the map", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// The hover boxes of the map's command buttons hold their whole text, the last of them
// near the window's right edge too.
TEST_F(DeadEndsTest, TheCommandButtonsHoverBoxesHoldTheirWholeText) {
  ThenReachOrdersMap();
  auto texts = std::make_shared<std::unique_ptr<TextCapture>>();
  auto boxes = std::make_shared<int>(0);
  // The command bar's first and last buttons.
  auto ends = std::make_shared<std::array<int32_t, 2>>();
  Then([ends] {
    int32_t left = INT32_MAX, right = INT32_MIN;
    for (const ShownButton& b : ListButtons()) {
      if (!IsDrawn(b.id) || b.rect.top >= 20 || b.rect.left < 0) continue;
      if (b.rect.left < left) left = b.rect.left, (*ends)[0] = b.id;
      if (b.rect.right > right) right = b.rect.right, (*ends)[1] = b.id;
    }
    ASSERT_NE((*ends)[1], 0) << "no command bar";
  });
  for (int32_t end = 0; end < 2; ++end) {
    Then([texts, ends, end] {
      const int32_t id = (*ends)[static_cast<size_t>(end)];
      const Button* button = FindShownButton(id);
      ASSERT_NE(button, nullptr) << "no command button " << id;
      *texts = std::make_unique<TextCapture>();
      ScriptMouseMove((button->x + button->right) / 2, (button->y + button->bottom) / 2);
    });
    Then([] { AdvanceTestClock(2000); });
    auto polls = std::make_shared<int>(0);
    ThenWaitFor("the hover box", [polls] {
      const int32_t layer = FindOverlayLayer(HINT_BOX_LAYER);
      return (layer >= 0 && gOverlayLayers[layer].visible) || ++*polls > 20;
    });
    Then([texts, boxes, end] {
      const int32_t layer = FindOverlayLayer(HINT_BOX_LAYER);
      if (layer >= 0 && gOverlayLayers[layer].visible) ++*boxes;
      EXPECT_TRUE(WriteShownFrame(ArtifactPath("hover_box_" + std::to_string(end) + ".png")));
      for (const std::string& fault : TextLayoutFaults((*texts)->Texts())) ADD_FAILURE() << fault;
      texts->reset();
      ScriptMouseMove(gScreenWidth / 2, gScreenHeight / 2);
    });
  }
  Then([boxes] { EXPECT_EQ(*boxes, 2) << "a hover box did not come"; });
  ThenLeaveGameAndRun();
}

// Without the side's box art a question stands in a solid box with room round its text:
// the map does not show through beside it.
TEST_F(DeadEndsTest, AQuestionWithoutItsArtStandsInASolidBoxWithRoomRoundItsText) {
  ThenReachOrdersMap();
  auto texts = std::make_shared<std::unique_ptr<TextCapture>>();
  Then([texts] {
    *texts = std::make_unique<TextCapture>();
    ScriptType("q");
  });
  ThenWaitFor("the question", [] { return IsDrawn(YES_BUTTON); });
  Then([texts] {
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("question_box.png")));
    int32_t found = 0;
    for (const CapturedText& t : (*texts)->Texts()) {
      if (t.text.find("Quit") == std::string::npos) continue;
      ++found;
      for (int32_t dx : {4, 12})
        EXPECT_EQ(ReadRgb(gWorkSurface, t.x - dx, t.y + t.font->height / 2), ShownRgb(QUESTION_BOX_COLOUR))
            << dx << " pixels left of the question";
    }
    EXPECT_EQ(found, 1);
    for (const std::string& fault : TextLayoutFaults((*texts)->Texts())) ADD_FAILURE() << fault;
    texts->reset();
    ScriptType("n");
  });
  ThenWaitFor("the map", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// The orders map opens on the side's home base, clear of the top bar and the bottom
// panel, whether or not the first day was played by itself.
TEST_F(DeadEndsTest, TheMapOpensWithTheHomeBaseInView) {
  for (uint8_t automatic : {uint8_t{0}, uint8_t{1}}) {
    ThenReachOrdersMap(automatic);
    Then([automatic] {
      const Location& place = gLocations[gSelectedBase];
      int32_t x = 0, y = 0;
      ASSERT_TRUE(MapPixelToView(gMapGrid, place.airMarkerX, place.airMarkerY, x, y)) << "the home base is off the map";
      const int32_t height = gMapViewport.bottom - gMapViewport.top;
      EXPECT_GT(y, height / 4) << "automatic first day " << int{automatic};
      EXPECT_LT(y, height * 3 / 4) << "automatic first day " << int{automatic};
      gLeaveGame = 1;
    });
    ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
  }
  ThenClick(CLOSE_BUTTON_ID);
  const auto stop = RunProgram();
  EXPECT_FALSE(stop.has_value()) << stop->text;
}

// I opens the intelligence screen, drawn with its Exit in place of the command bar; its
// entry sound ticks the interface, which must not take the screen's first drawing. Once
// left, the map's keys answer again.
TEST_F(DeadEndsTest, TheIntelligenceScreenIsDrawnAndTheMapsKeysAnswerAfterIt) {
  ThenReachOrdersMap();
  Then([] {
    ASSERT_NE(gPreferences.mainVolume, 0) << "the entry sound is part of the case";
    ScriptType("i");
  });
  ThenWaitFor("the intelligence screen, drawn", [] {
    return gRedrawScreen == 0 && ShownOnPanel(BACK_BUTTON, MAP_PANEL) && !ShownOnPanel(END_ORDERS_KEY, MAP_PANEL);
  });
  Then([] { ClickOnPanel(BACK_BUTTON, MAP_PANEL); });
  ThenWaitFor("the map after the intelligence screen", OnOrdersMap);
  Then([] { ScriptType("b"); });
  ThenWaitFor("the bases list", [] { return GetPanelState(BASE_LIST_PANEL) > 0; });
  Then([] { ScriptKey(VK_ESCAPE); });
  ThenWaitFor("the map after the bases list", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// The intelligence screen's entries, as it draws them (its Exit is the close code).
bool OnIntelligenceScreen() {
  constexpr int32_t AIRCRAFT_LOSSES = 3;
  return gRedrawScreen == 0 && ShownOnPanel(AIRCRAFT_LOSSES, MAP_PANEL) && ShownOnPanel(BACK_BUTTON, MAP_PANEL) &&
         !ShownOnPanel(END_ORDERS_KEY, MAP_PANEL);
}

// Each statistics screen the intelligence screen opens is left by Back and by Escape to
// the intelligence screen, and by Exit all windows to the map; after an Exit all
// windows the next screen opened stays open until it is left.
TEST_F(DeadEndsTest, EachStatisticsScreenOfTheIntelligenceScreenIsLeftByEachWayOut) {
  struct Entry {
    int32_t code;
    const char* name;
  };
  static const Entry ENTRIES[] = {{3, "aircraft losses"},  {4, "aircraft pool"},  {5, "aircraft schedule"},
                                  {6, "top pilots"},       {7, "ships sunk"},     {8, "ship schedule"},
                                  {10, "ground schedule"}, {12, "industry availability"},
                                  {13, "industry pool"},   {14, "pilot pool"}};
  struct WayOut {
    const char* name;
    bool toMap;
    std::function<void()> press;
  };
  static const WayOut WAYS_OUT[] = {{"Back", false, [] { ClickOnPanel(BACK_BUTTON, MAP_PANEL); }},
                                    {"Escape", false, [] { ScriptKey(VK_ESCAPE); }},
                                    {"Exit all windows", true, [] { ClickOnPanel(EXIT_ALL, MAP_PANEL); }}};
  ThenReachOrdersMap();
  for (const Entry& entry : ENTRIES) {
    for (const WayOut& out : WAYS_OUT) {
      const std::string what = std::string(entry.name) + " left by " + out.name;
      Then([] {
        if (!OnIntelligenceScreen()) ScriptType("i");
      });
      ThenWaitFor("the intelligence screen for " + what, OnIntelligenceScreen);
      Then([entry] { ClickOnPanel(entry.code, MAP_PANEL); });
      ThenWaitFor(what + ": the screen, with its ways out", [] {
        return gRedrawScreen == 0 && ShownOnPanel(BACK_BUTTON, MAP_PANEL) && ShownOnPanel(EXIT_ALL, MAP_PANEL);
      });
      Then(out.press);
      ThenWaitFor(what, out.toMap ? std::function<bool()>(OnOrdersMap) : std::function<bool()>(OnIntelligenceScreen));
    }
  }
  ThenLeaveGameAndRun();
}

// The function keys on the map: each does its one thing (F1 nothing: it belongs to the
// hex editor), any message it raises goes, and the map's keys answer after it.
TEST_F(DeadEndsTest, EachFunctionKeyLeavesTheMapAnsweringItsKeys) {
  struct FunctionKey {
    int32_t n;
    bool (*done)(const Preferences& before);
  };
  static const FunctionKey KEYS[] = {
      {1, [](const Preferences&) { return true; }},
      {2, [](const Preferences&) { return gTaskForceFilter == 1; }},
      {3, [](const Preferences& p) { return gPreferences.airGroupMoveRadius != p.airGroupMoveRadius; }},
      {4, [](const Preferences& p) { return gPreferences.taskForceMoveRadius != p.taskForceMoveRadius; }},
      {5, [](const Preferences& p) { return gPreferences.combatAnimation != p.combatAnimation; }},
      {6, [](const Preferences& p) { return gPreferences.hexsideDetails != p.hexsideDetails; }},
      {7, [](const Preferences& p) { return gPreferences.showClouds != p.showClouds; }},
      {8, [](const Preferences& p) { return gPreferences.hideCombatSummaries != p.hideCombatSummaries; }},
  };
  ThenReachOrdersMap();
  auto before = std::make_shared<Preferences>();
  auto first = std::make_shared<Preferences>();
  Then([first] { *first = gPreferences; });
  for (const FunctionKey& key : KEYS) {
    const std::string name = "F" + std::to_string(key.n);
    Then([before, key] {
      *before = gPreferences;
      ScriptKey(VK_F1 + key.n - 1);
    });
    ThenWaitFor("the map after " + name, [before, key] { return OnOrdersMap() && key.done(*before); });
    Then([name] {
      const int32_t layer = FindOverlayLayer(MESSAGE_BOX_LAYER);
      EXPECT_FALSE(layer >= 0 && gOverlayLayers[layer].visible) << name << "'s message stays on the map";
      ScriptType("b");
    });
    ThenWaitFor("the bases list after " + name, [] { return GetPanelState(BASE_LIST_PANEL) > 0; });
    Then([] { ScriptKey(VK_ESCAPE); });
    ThenWaitFor("the map", OnOrdersMap);
  }
  // The display switches outlive the game in this process.
  Then([first] {
    gPreferences = *first;
    gTaskForceFilter = 0;
    gHexsideDisplay = static_cast<uint8_t>(first->hexsideDetails);
    gCombatAnimationsOff = first->combatAnimation == 1 ? 0 : 1;
  });
  ThenLeaveGameAndRun();
}

// Every screen and panel the orders map opens, and how a person opens it: a command key
// typed, or a row of the hex panel clicked.
struct Opener {
  const char* name;
  const char* typed;     // text typed on the map
  int32_t buttonId = 0;  // or a button of the map clicked
  // A yes/no question answers only YES or NO: its NO is its way out.
  bool escapes = true;
  // Ways out that the walk cannot tell by their labels: an image button with its word
  // printed beside it, a picture that closes the screen when clicked.
  std::array<int32_t, 2> namedExits{};
  // Typing the opening key again leaves (a panel the key toggles).
  bool retypeLeaves = false;
  // Runs on the map before each opening (a selection a person makes on the map).
  void (*prepare)() = nullptr;
};

// The task force in the hex panel, as a click on it on the map selects it.
void SelectOwnTaskForce() {
  gSelectedTaskForce = OwnTaskForce();
  CenterMapOnLocation(gSelectedTaskForce, 1);
  gRedrawScreen = 1;
}

constexpr int32_t STRATEGIC_MAP_EXIT = 9999;
// The strategic map's picture: a click centres the map there and closes the panel.
constexpr int32_t STRATEGIC_MAP_PICTURE = 1;

const Opener REACHABLE_SCREENS[] = {
    {"end of orders (E)", "e", 0, false},
    {"save screen (F)", "f"},
    {"options (P)", "p"},
    {"aircraft database (D)", "d"},
    {"ship database (V)", "v"},
    {"intelligence (I)", "i"},
    {"land air units (A)", "a"},
    {"naval air units (N)", "n"},
    {"ground units (G)", "g"},
    {"active ships (S)", "s"},
    {"task forces (T)", "t"},
    {"bases (B)", "b"},
    {"auto-convoys (H)", "h"},
    {"strategic map (Ctrl-A)", "\x01", 0, true, {STRATEGIC_MAP_EXIT, STRATEGIC_MAP_PICTURE}, true},
    {"weather (K)", "k"},
    {"combat reports (C)", "c"},
    {"operations reports (O)", "o"},
    {"sigint reports (L)", "l"},
    {"credits (M)", "m"},
    {"quit (Q)", "q", 0, false},
    {"the base from its row", nullptr, 235},
    {"the air group from its row", nullptr, AIR_GROUP_ROW},
    {"the ground unit from its row", nullptr, 225},
    {"the task force from its row", nullptr, TASK_FORCE_ROW, true, {}, false, SelectOwnTaskForce},
};

// A button that only leaves its screen: Back or Done (the Escape code), Exit all, or a
// text button whose whole label says so ("Return to <base>" is an order, not a way out).
bool IsExit(const ShownButton& b) {
  if (b.id == CLOSE_BUTTON_ID || b.id == EXIT_ALL) return true;
  const size_t first = b.label.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  std::string label = b.label.substr(first, b.label.find_last_not_of(' ') + 1 - first);
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* word : {"DONE", "EXIT", "BACK", "CLOSE", "CLOSE WINDOW", "RETURN", "NO"})
    if (label == word) return true;
  return false;
}

// Whether a person could see the button: on a shown panel, on screen.
bool IsVisible(const ShownButton& b) { return ShownAtPanelIndex(b.id, b.panel) != nullptr; }

// How far a walk goes: every way out, or only the first opening with the layout check
// and one way out.
enum class WalkDepth { EveryExit, LayoutOnly };

// Walks one screen: opens it, checks the texts of its first drawing, notes its exits,
// then leaves it by each exit in turn and by Escape, opening it afresh before each.
// Each step runs at an idle poll.
class ExitWalk {
 public:
  explicit ExitWalk(const Opener& opener, std::string picturePrefix = "layout_",
                    WalkDepth depth = WalkDepth::EveryExit)
      : opener_(opener), picturePrefix_(std::move(picturePrefix)), depth_(depth) {}

  // True once the walk is over (passed or failed).
  bool Step() {
    if (++polls_ > MAX_WAIT_POLLS) {
      ADD_FAILURE() << opener_.name << ": " << waitingFor_ << " never came";
      return true;
    }
    switch (phase_) {
      case Phase::OPEN:
        if (!OnOrdersMap()) return false;
        if (opener_.prepare != nullptr && !prepared_) {
          opener_.prepare();
          prepared_ = true;
          return false;
        }
        prepared_ = false;
        // On the map only the map's own buttons are live.
        for (const ShownButton& b : ListButtons())
          if (IsVisible(b) && b.panel > 2) ADD_FAILURE() << "button " << b.id << " of panel index " << b.panel << " is live on the map";
        // The first opening's drawing is what the layout check reads.
        if (!exitsNoted_) texts_ = std::make_unique<TextCapture>();
        if (opener_.typed) ScriptType(opener_.typed);
        if (opener_.buttonId != 0) {
          if (!ShownOnPanel(opener_.buttonId, MAP_PANEL)) {
            ADD_FAILURE() << opener_.name << ": no button " << opener_.buttonId << " on the map";
            return true;
          }
          ClickOnPanel(opener_.buttonId, MAP_PANEL);
        }
        Wait(Phase::OPENED, "the screen");
        return false;
      case Phase::OPENED:
        if (gMessageBoxUp != 0) {
          ScriptKey(VK_RETURN);
          return false;
        }
        if (OnOrdersMap()) return false;
        if (!exitsNoted_) {
          // A question drawn over the map leaves the map's redraw for after it.
          if (gRedrawScreen != 0 && ++redrawWaits_ < MAX_REDRAW_WAITS) return false;
          CheckLayout();
          exitsNoted_ = true;
          for (const ShownButton& b : ListButtons()) {
            if (!IsVisible(b) || !IsExit(b) || (b.panel >= 0 && b.panel <= 2 && b.id > 100000000)) continue;
            exits_.push_back(b.id);
          }
          for (int32_t id : opener_.namedExits) {
            if (id == 0) continue;
            if (FindShownButton(id) == nullptr) ADD_FAILURE() << opener_.name << ": no button " << id;
            exits_.push_back(id);
          }
          if (exits_.empty()) ADD_FAILURE() << opener_.name << ": no button leads out";
          if (opener_.retypeLeaves) exits_.push_back(RETYPE);
          // One way out: Escape, or the first exit of a screen Escape does not leave.
          if (depth_ == WalkDepth::LayoutOnly && opener_.escapes) next_ = exits_.size();
          if (depth_ == WalkDepth::LayoutOnly && !opener_.escapes && exits_.size() > 1) exits_.resize(1);
        }
        Leave();
        return false;
      case Phase::LEFT:
        if (gMessageBoxUp != 0) {
          ScriptKey(VK_RETURN);
          return false;
        }
        if (!OnOrdersMap()) {
          // Back from a screen over a panel leads to the panel; Escape leaves it.
          if (!IsAnyScreenPanelOpen() || escapesLeft_-- <= 0) return false;
          ScriptKey(VK_ESCAPE);
          return false;
        }
        if (depth_ == WalkDepth::LayoutOnly) return true;
        if (next_ > exits_.size() || (!opener_.escapes && next_ == exits_.size())) return true;
        Wait(Phase::OPEN, "the map");
        return Step();
    }
    return true;
  }

 private:
  enum class Phase { OPEN, OPENED, LEFT };
  // In the exits: the opening key typed again.
  static constexpr int32_t RETYPE = -1;

  void Wait(Phase phase, std::string what) {
    phase_ = phase;
    polls_ = 0;
    escapesLeft_ = 3;
    waitingFor_ = std::move(what);
  }

  // No two texts of the screen as first drawn run into each other, and each lies in its
  // panel and in the window; a person can look at the picture.
  void CheckLayout() {
    if (!texts_) return;
    EXPECT_TRUE(WriteShownFrame(ArtifactPath(PictureName(picturePrefix_, opener_.name))));
    for (const std::string& fault : NewLayoutFaults(opener_.name, texts_->Texts()))
      ADD_FAILURE() << opener_.name << ": " << fault;
    texts_.reset();
  }

  // Takes the next way out: the screen's exits, then Escape.
  void Leave() {
    std::string how = "Escape";
    if (next_ < exits_.size() && exits_[next_] == RETYPE) {
      how = std::string("its key again");
      ScriptType(opener_.typed);
    } else if (next_ < exits_.size()) {
      how = "button " + std::to_string(exits_[next_]);
      const Button* button = FindShownButton(exits_[next_]);
      if (button == nullptr) {
        ADD_FAILURE() << opener_.name << ": " << how << " went away";
      } else {
        ClickShown(button);
      }
    } else {
      ScriptKey(VK_ESCAPE);
    }
    ++next_;
    Wait(Phase::LEFT, "the map after leaving by " + how);
  }

  const Opener& opener_;
  std::string picturePrefix_;
  WalkDepth depth_;
  std::unique_ptr<TextCapture> texts_;
  static constexpr int MAX_REDRAW_WAITS = 5;
  int redrawWaits_ = 0;
  Phase phase_ = Phase::OPEN;
  std::vector<int32_t> exits_;
  bool exitsNoted_ = false;
  bool prepared_ = false;
  size_t next_ = 0;
  int polls_ = 0;
  int escapesLeft_ = 3;
  std::string waitingFor_ = "the map";
};

// A person can leave every screen the map opens, by each of its exits and by Escape, and
// is back on the map with its keys answering each time; each screen's texts read clearly. The yes/no questions of E and Q
// answer only YES or NO: their NO is their way out. A modal screen that leaves the map's
// command bar live under it is not seen as opened, and fails.
TEST_F(DeadEndsTest, EveryScreenTheMapOpensIsLeftByEachOfItsExitsAndByEscape) {
  ThenReachOrdersMap();
  for (const Opener& opener : REACHABLE_SCREENS) {
    auto walk = std::make_shared<ExitWalk>(opener);
    ThenUntil([walk] { return walk->Step(); }, [] {});
  }
  // Back from the last, the map's keys still answer.
  Then([] { ScriptType("b"); });
  ThenWaitFor("the bases list after the walk", [] { return GetPanelState(BASE_LIST_PANEL) > 0; });
  Then([] { ScriptKey(VK_ESCAPE); });
  ThenWaitFor("the map", OnOrdersMap);
  ThenLeaveGameAndRun();
}

// Every screen the map opens on the full-size campaign reads clearly too: its long
// lists and names are where texts run into each other or past their panels.
TEST_F(DeadEndsTest, EveryScreenTheMapOpensOnTheFullSizeCampaignReadsClearly) {
  ThenReachOrdersMap(0, FULL_SIZE_SCENARIO_SLOT);
  for (const Opener& opener : REACHABLE_SCREENS) {
    auto walk = std::make_shared<ExitWalk>(opener, "layout_full_size_", WalkDepth::LayoutOnly);
    ThenUntil([walk] { return walk->Step(); }, [] {});
  }
  ThenLeaveGameAndRun();
}

}  // namespace
