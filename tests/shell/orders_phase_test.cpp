#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/map_grid.h"
#include "engine/data_paths.h"
#include "engine/panel.h"
#include "platform/window.h"
#include "screens/map_hit_tests.h"
#include "screens/map_navigation.h"
#include "world/strategic_map.h"
#include "screens/map_units.h"
#include "screens/screen_layout.h"
#include "shell/game_systems.h"
#include "shell/new_campaign.h"
#include "shell/command_line.h"
#include "shell/orders_map_picks.h"
#include "shell/orders_phase.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "shell/user_interface_tick.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_data_folder.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_route_search.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t AIR_GROUP_PANEL = 11;
constexpr int32_t GROUND_UNIT_PANEL = 9;

// The demo scenario's new game on the orders map, both sides played by people (hot
// seat), the Japanese side giving its orders.
class OrdersPhaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
    gComputerSide = AI_PLAYS_NONE;
    gAiActingSide = SIDE_JAPANESE;
    gViewingSide = SIDE_JAPANESE;
    gMapPickMode = 0;
    gPreferences.messageDelay = 0;
    // The historical first turn would play itself.
    gPreferences.autoFirstTurn = 0;
    gTurnsRunning = 0;
    gLeaveGame = 0;
  }
  void TearDown() override {
    TearDownDemoMapView();
    gMapPickMode = 0;
    gSelectedTaskForce = 0;
    gInterfacePhase = 0;
    gRightButtonDown = 0;
    gTurnsRunning = 0;
    gLeaveGame = 0;
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  // The first point of the map view where the game's own hit test finds only the
  // location (a location; on the icon part given unless that is 0) or nothing in the
  // hex (0); false when there is none.
  static bool PointWhere(int16_t location, int32_t part, int32_t hexX, int32_t hexY, int32_t& pointX,
                         int32_t& pointY) {
    for (int32_t y = gMapViewport.top + 2; y < gMapViewport.bottom - 2; y += 3)
      for (int32_t x = gMapViewport.left + 2; x < gMapViewport.right - 2; x += 3) {
        int32_t hits = 0;
        const int16_t hit = HitTestMapLocations(gAiActingSide, x, y, hits);
        int32_t cellX = 0, cellY = 0, offsetX = 0, offsetY = 0, mapX = 0, mapY = 0;
        if (!ScreenToCell(gMapGrid, x - gMapViewport.left, y - gMapViewport.top, cellX, cellY, offsetX, offsetY, mapX,
                          mapY))
          continue;
        const bool wanted = location > 0 ? hit == location && hits == 1 && (part == 0 || GetClickedIconPart() == part)
                                         : hit < 0 && cellX == hexX && cellY == hexY;
        if (!wanted) continue;
        pointX = x;
        pointY = y;
        return true;
      }
    return false;
  }
  // Clicks such a point (any part of a location's icon).
  static bool ClickWhere(int16_t location, int32_t hexX, int32_t hexY) {
    int32_t x = 0, y = 0;
    if (!PointWhere(location, 0, hexX, hexY, x, y)) return false;
    ScriptLeftClick(x, y);
    return true;
  }
  // Brings the hex into the middle of the view.
  static void CentreOnHex(int32_t x, int32_t y) {
    int32_t mapX = 0;
    int32_t mapY = 0;
    HexCenterToScreen(x, y, mapX, mapY);
    CentreMapOn(gViewingSide, false, mapX, mapY, 0);
  }

  // True when no other location on the map stands in the location's hex.
  static bool IsAloneInHex(int16_t location) {
    const Location& place = gLocations[location];
    for (int16_t id = 1; id < MAX_LOCATIONS; ++id)
      if (id != location && gLocations[id].x == place.x && gLocations[id].y == place.y && gLocations[id].arrivalTurn == 0)
        return false;
    return true;
  }

  // A script of stages for screens whose passes take more than one poll: each stage
  // runs at the first idle poll where it is ready. The pump stays queued while it runs,
  // so a nested loop that a stage starts finds the next stage.
  struct Stage {
    std::function<bool()> ready;
    std::function<void()> action;
  };
  void RunStages(std::vector<Stage> stages) {
    stages_ = std::move(stages);
    stage_ = 0;
    driver_.Then([this] { Pump(); });
  }
  void Pump() {
    if (stage_ >= stages_.size()) return;
    driver_.Then([this] { Pump(); });
    Stage& next = stages_[stage_];
    if (!next.ready()) {
      // A stage that never comes ends the game instead of spinning for ever.
      if (++waits_ > 5000) {
        ADD_FAILURE() << "stage " << stage_ << " never became ready";
        stage_ = stages_.size();
        gLeaveGame = 1;
      }
      return;
    }
    waits_ = 0;
    ++stage_;
    next.action();
  }
  bool StagesDone() const { return stage_ == stages_.size(); }

  // A task force of the side alone in its hex at sea, with an empty sea hex a few hexes
  // off that a route reaches; false when the demo has none.
  static bool FindTaskForceAndGoal(int16_t side, int16_t& taskForce, int32_t& goalX, int32_t& goalY) {
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
      const Location& row = gLocations[id];
      if (row.side != side || row.type != LOC_TYPE_TASK_FORCE || row.x < 1 || row.arrivalTurn != 0) continue;
      if (!IsAloneInHex(id)) continue;
      for (int dx : {6, -6, 4, -4}) {
        const int32_t x = row.x + dx;
        const int32_t y = row.y + 2;
        const int32_t cell = HexGridIndex(x, y);
        if (cell < 0 || gHexMap[cell].sideSummary != 0 || gHexBaseId[cell] != 0) continue;
        gRouteSide = side;
        if (FindHexRoute(row.x, row.y, x, y, 0, 0, 0) > 2) {
          taskForce = id;
          goalX = x;
          goalY = y;
          return true;
        }
      }
    }
    return false;
  }

  // The screen panels in the panel table, so that a test sees which the phase opens.
  static void AddScreenPanels() {
    for (int32_t id = FIRST_SCREEN_PANEL; id <= LAST_SCREEN_PANEL; ++id) {
      gPanelHandles[id] = AddPanel(id, nullptr, nullptr, nullptr, 0);
      SetPanelSize(id, 400, 300);
    }
  }
  // A Japanese base on the map, given the one air group of its hex (returned in group).
  static int16_t BaseWithOneAirGroup(int16_t& group) {
    int16_t base = 0;
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && base == 0; ++id) {
      const Location& row = gLocations[id];
      if (row.side == SIDE_JAPANESE && row.x > 0 && row.arrivalTurn == 0 && gMapIcons[id].slotX > 0) base = id;
    }
    if (base == 0) return 0;
    for (AirGroup& g : gAirGroups)
      if (g.locationId > 0 && g.locationId < MAX_LOCATIONS && gLocations[g.locationId].x == gLocations[base].x &&
          gLocations[g.locationId].y == gLocations[base].y)
        g.locationId = 0;
    int16_t type = 1;
    while (type < FIRST_ALLIED_AIRCRAFT_TYPE && gAircraftTypes[type].maxSpeed <= 0) ++type;
    if (type == FIRST_ALLIED_AIRCRAFT_TYPE) {
      type = 1;
      gAircraftTypes[type].maxSpeed = 300;
    }
    group = 1;
    while (group < MAX_AIR_GROUPS - 1 && gAirGroups[group].aircraftType != 0) ++group;
    AirGroup& air = gAirGroups[group];
    air.aircraftType = static_cast<uint8_t>(type);
    air.side = SIDE_JAPANESE;
    air.locationId = base;
    air.readyCount = 6;
    air.arrivalTurn = 0;
    return base;
  }

  TempFolder folder_;
  ScopedTestClock clock_;
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  ScreenDriver driver_;
  std::vector<Stage> stages_;
  size_t stage_ = 0;
  int waits_ = 0;
};

TEST_F(OrdersPhaseTest, AFreshPhaseStartsOnTheSidesHomeBaseOrTheStockOne) {
  const struct {
    int16_t side;
    int16_t homeBase;
    int16_t selected;
  } cases[] = {{SIDE_JAPANESE, 0, 342}, {SIDE_ALLIED, 0, 850}, {SIDE_JAPANESE, 344, 344}, {SIDE_ALLIED, 9999, 850}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    gAiActingSide = c.side;
    gCampaignState.homeBase[0][c.side] = c.homeBase;
    gMapPickMode = 0;
    gSelectedBase = 0;
    int32_t modeShown = -1;
    driver_.Then([&modeShown] {
      modeShown = gMapPickMode;
      FinishOrdersPhase();
    });
    ASSERT_TRUE(GetScreenNotices().RunOrdersPhase());
    EXPECT_EQ(driver_.StepsLeft(), 0u);
    EXPECT_EQ(gSelectedBase, c.selected);
    EXPECT_EQ(gPanelBase, c.selected);
    EXPECT_EQ(modeShown, MAP_MODE_BASE);
    EXPECT_EQ(gViewingSide, 2) << "the resolution of a game of two people is seen by both";
  }
  EXPECT_EQ(gTurnsRunning, 1) << "the Allied phase lets the days run";
  EXPECT_EQ(gMapPickMode, MAP_MODE_NEUTRAL);
  EXPECT_EQ(gInterfacePhase, 0);
}

// A fresh phase takes the animation switch from the preference the player set; a pick
// that runs the phase again keeps what F5 made of it.
TEST_F(OrdersPhaseTest, AFreshPhaseTakesTheCombatAnimationSwitchFromThePreferences) {
  const struct {
    int32_t preference;
    int32_t pickMode;
    uint8_t offBefore;
    uint8_t offInForce;
  } cases[] = {{0, 0, 0, 1}, {1, 0, 1, 0}, {0, PICK_AIR_TARGET, 0, 0}};
  const int32_t saved = gPreferences.combatAnimation;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preference * 10 + c.pickMode);
    gPreferences.combatAnimation = c.preference;
    gCombatAnimationsOff = c.offBefore;
    gMapPickMode = c.pickMode;
    uint8_t inForce = 9;
    driver_.Then([&inForce] {
      inForce = gCombatAnimationsOff;
      FinishOrdersPhase();
    });
    ASSERT_TRUE(GetScreenNotices().RunOrdersPhase());
    EXPECT_EQ(inForce, c.offInForce);
  }
  gPreferences.combatAnimation = saved;
  gCombatAnimationsOff = 0;
}

// With the computer on both sides the phase ends at once while the days run; once
// they are stopped (the stop key, or a game just begun) the watcher has the map.
TEST_F(OrdersPhaseTest, WithTheComputerOnBothSidesThePhaseEndsAtOnceWhileTheDaysRun) {
  gComputerSide = AI_PLAYS_BOTH;
  gTurnsRunning = 1;
  bool watched = false;
  driver_.Then([&watched] {
    watched = true;
    FinishOrdersPhase();
  });
  for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    SCOPED_TRACE(side);
    gAiActingSide = side;
    gInterfacePhase = 4;
    gMapPickMode = 3;
    EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
    EXPECT_FALSE(watched) << "the phase waited for a person";
    EXPECT_EQ(gViewingSide, 2);
  }
  EXPECT_EQ(gTurnsRunning, 1);
  EXPECT_EQ(gMapPickMode, MAP_MODE_NEUTRAL);
  EXPECT_EQ(gInterfacePhase, 0);

  gTurnsRunning = 0;
  gAiActingSide = SIDE_JAPANESE;
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_TRUE(watched) << "the stopped days show the map";
  EXPECT_EQ(gTurnsRunning, 0) << "the Japanese phase does not start the days";
}

// On the first day played for a person the phase ends at once, and the day is watched
// from his home base, not from the map's corner (the enemy's home on the demo map); the
// computer's own phase leaves the map where it stands.
TEST_F(OrdersPhaseTest, AFirstDayPlayedForAPersonIsWatchedFromHisHomeBase) {
  gPreferences.autoFirstTurn = 1;
  gCampaignState.turn = 1;
  gCampaignState.emailPhase = 0;
  gCampaignState.homeBase[0][SIDE_JAPANESE] = 220;
  gCampaignState.homeBase[0][SIDE_ALLIED] = 300;
  driver_.Then([] {
    ADD_FAILURE() << "the phase waited for a person";
    FinishOrdersPhase();
  });
  const struct {
    int16_t computer;
    int16_t acting;
    int16_t inView;  // 0: the map stays in its corner
  } cases[] = {{AI_PLAYS_JAPANESE, SIDE_ALLIED, 300},
               {AI_PLAYS_ALLIED, SIDE_JAPANESE, 220},
               {AI_PLAYS_JAPANESE, SIDE_JAPANESE, 0},
               {AI_PLAYS_NONE, SIDE_ALLIED, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "computer " << c.computer << ", acting " << c.acting);
    gComputerSide = c.computer;
    gAiActingSide = c.acting;
    gMapViewX = gMapViewY = 0;
    EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
    EXPECT_EQ(driver_.StepsLeft(), 1u);
    if (c.inView == 0) {
      EXPECT_EQ(gMapViewX + gMapViewY, 0);
      continue;
    }
    const Location& place = gLocations[c.inView];
    int32_t x = 0, y = 0;
    ASSERT_TRUE(MapPixelToView(gMapGrid, place.airMarkerX, place.airMarkerY, x, y)) << "the home base is off the map";
    EXPECT_GT(x, 0);
    EXPECT_LT(x, gMapViewport.right - gMapViewport.left);
    EXPECT_GT(y, 0);
    EXPECT_LT(y, gMapViewport.bottom - gMapViewport.top);
  }
}

TEST_F(OrdersPhaseTest, EscOrTheRightButtonCancelsAPickAndClearsItsHalfMadeOrder) {
  int16_t taskForce = 0;
  int32_t goalX = 0;
  int32_t goalY = 0;
  ASSERT_TRUE(FindTaskForceAndGoal(SIDE_JAPANESE, taskForce, goalX, goalY));
  int16_t unit = 0;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID && unit == 0; ++id)
    if (gLocations[id].side == SIDE_JAPANESE && gLocations[id].x > 0) unit = id;
  ASSERT_GT(unit, 0);
  int16_t group = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS && group == 0; ++id)
    if (gAirGroups[id].aircraftType != 0 && gAirGroups[id].side == SIDE_JAPANESE) group = id;
  ASSERT_GT(group, 0);
  const struct {
    int32_t mode;
    bool rightButton;
  } cases[] = {{PICK_AIR_TARGET, false}, {PICK_MARCH_DESTINATION, true}, {PICK_TASK_FORCE_DESTINATION, false},
               {PICK_HOME_BASE, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    gSelectedTaskForce = taskForce;
    gPanelUnit = unit;
    gPanelAirGroup = group;
    gAirGroups[group].target = 400;
    gLocations[unit].destX = 7;
    gLocations[unit].destY = 9;
    gLocations[taskForce].destX = 0;
    gMapPickMode = c.mode;
    int32_t layout = -1;
    driver_.Then([&layout, &c] {
      layout = gLayoutMode;
      if (c.rightButton)
        gRightButtonDown = 1;
      else
        ScriptKey(VK_ESCAPE);
    });
    EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
    gRightButtonDown = 0;
    EXPECT_EQ(driver_.StepsLeft(), 0u);
    EXPECT_EQ(layout, 3) << "a pick shows the map alone";
    EXPECT_EQ(gMapPickMode, MAP_MODE_BASE);
    EXPECT_EQ(gAirGroups[group].target, c.mode == PICK_AIR_TARGET ? 0 : 400);
    EXPECT_EQ(gLocations[unit].destX, c.mode == PICK_MARCH_DESTINATION ? 0 : 7);
    EXPECT_EQ(gLocations[taskForce].destX, 0);
    EXPECT_EQ(gTurnsRunning, 0) << "a pick's end is not the phase's";
  }
}

TEST_F(OrdersPhaseTest, EscWhileBrowsingKeepsTheMode) {
  driver_.ThenKey(VK_ESCAPE);
  driver_.Then([] {
    EXPECT_EQ(gMapPickMode, MAP_MODE_BASE);
    FinishOrdersPhase();
  });
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_EQ(driver_.StepsLeft(), 0u);
}

TEST_F(OrdersPhaseTest, EscDoesNotCancelAnOffensivePick) {
  // The offensive pick of a unit ends only with a click on a location.
  int16_t unit = 0;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID && unit == 0; ++id)
    if (gLocations[id].side == SIDE_JAPANESE && gLocations[id].x > 0 && gLocations[id].arrivalTurn == 0) unit = id;
  ASSERT_GT(unit, 0);
  int16_t base = 0;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && base == 0; ++id)
    if (gLocations[id].x > 0 && gLocations[id].arrivalTurn == 0 && gMapIcons[id].slotX > 0 && IsAloneInHex(id)) base = id;
  ASSERT_GT(base, 0) << "the demo has a base standing alone";
  gPanelUnit = unit;
  gLocations[unit].target = 0;
  gMapPickMode = PICK_OFFENSIVE_TARGET;
  RunStages({{[] { return true; },
              [] {
                // The mouse away from the edges, where it would scroll the map.
                ScriptMouseMove(512, 384);
                ScriptKey(VK_ESCAPE);
              }},
             {[] { return true; },
              [base] {
                EXPECT_EQ(gMapPickMode, PICK_OFFENSIVE_TARGET);
                CentreOnHex(gLocations[base].x, gLocations[base].y);
                gRedrawScreen = 1;
              }},
             // The click once the map has been drawn where the view now stands.
             {[] { return gRedrawScreen == 0; },
              [base] { ASSERT_TRUE(ClickWhere(base, 0, 0)) << "the base is in view"; }}});
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_TRUE(StagesDone());
  EXPECT_EQ(gLocations[unit].target, base);
}

// A right click on the air part of an own base only selects its air group, and the
// click waits while the button is held over a pass of the loop.
TEST_F(OrdersPhaseTest, ARightClickHeldOverAPassOnABasesAirPartOnlySelectsItsGroup) {
  AddScreenPanels();
  int16_t group = 0;
  const int16_t base = BaseWithOneAirGroup(group);
  ASSERT_GT(base, 0) << "the demo has a Japanese base";
  int32_t x = 0, y = 0;
  int32_t modeAfter = -1;
  bool panelOpen = true;
  int16_t selected = -1;
  RunStages({{[] { return true; },
              [&] {
                ScriptMouseMove(512, 384);
                CentreOnHex(gLocations[base].x, gLocations[base].y);
                gSelectedAirGroup = gPanelAirGroup = 0;
                gRedrawScreen = 1;
              }},
             {[] { return gRedrawScreen == 0; },
              [&] {
                ASSERT_TRUE(PointWhere(base, ICON_PART_AIR, 0, 0, x, y)) << "the base's air part is in view";
                ScriptRightPress(x, y);
              }},
             // A pass with the button still down.
             {[] { return true; }, [] {}},
             {[] { return true; }, [&] { ScriptRightRelease(x, y); }},
             {[] { return gRedrawScreen == 0; },
              [&] {
                modeAfter = gMapPickMode;
                panelOpen = GetPanelState(AIR_GROUP_PANEL) > 0;
                selected = gSelectedAirGroup;
                FinishOrdersPhase();
              }}});
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_TRUE(StagesDone());
  EXPECT_EQ(selected, group);
  EXPECT_FALSE(panelOpen);
  EXPECT_EQ(modeAfter, MAP_MODE_BASE);
}

// A left click on the air part of an own base opens its group's panel and brings the
// map round to the group.
TEST_F(OrdersPhaseTest, ALeftClickOnABasesAirPartOpensItsGroupAndCentresTheMapOnIt) {
  AddScreenPanels();
  int16_t group = 0;
  const int16_t base = BaseWithOneAirGroup(group);
  ASSERT_GT(base, 0) << "the demo has a Japanese base";
  CentreOnHex(gLocations[base].x, gLocations[base].y);
  const int32_t centredX = gMapViewX, centredY = gMapViewY;
  int32_t x = 0, y = 0;
  bool panelOpen = false;
  int16_t selected = -1;
  int32_t viewX = -1, viewY = -1;
  RunStages({{[] { return true; },
              [&] {
                ScriptMouseMove(512, 384);
                // The base in view but off the middle.
                CentreOnHex(gLocations[base].x + 2, gLocations[base].y + 1);
                gSelectedAirGroup = gPanelAirGroup = 0;
                gRedrawScreen = 1;
              }},
             {[] { return gRedrawScreen == 0; },
              [&] {
                ASSERT_TRUE(PointWhere(base, ICON_PART_AIR, 0, 0, x, y)) << "the base's air part is in view";
                ScriptLeftClick(x, y);
              }},
             // The pass that takes the click rebuilds the screen; the next one acts on it.
             {[] { return gRedrawScreen == 0; }, [] {}},
             {[] { return gRedrawScreen == 0; },
              [&] {
                panelOpen = GetPanelState(AIR_GROUP_PANEL) > 0;
                selected = gSelectedAirGroup;
                viewX = gMapViewX;
                viewY = gMapViewY;
                FinishOrdersPhase();
              }}});
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_TRUE(StagesDone());
  EXPECT_EQ(selected, group);
  EXPECT_TRUE(panelOpen);
  EXPECT_EQ(viewX, centredX);
  EXPECT_EQ(viewY, centredY);
}

// A click on an own ground unit that has not yet arrived selects it as any other click
// does: the unit's panel stays shut, which it opens for a unit on the map.
TEST_F(OrdersPhaseTest, AClickOnAnOwnUnitNotYetArrivedRunsTheGeneralSelection) {
  AddScreenPanels();
  // A Japanese unit on the map whose icon a click finds alone.
  gMapHitTestsOn = 1;
  int16_t unit = 0;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID && unit == 0; ++id) {
    const Location& row = gLocations[id];
    if (row.side != SIDE_JAPANESE || row.x < 1 || row.arrivalTurn != 0 || gMapIcons[id].slotX < 1 ||
        !HasActiveDevices(id))
      continue;
    CentreOnHex(row.x, row.y);
    int32_t x = 0, y = 0;
    if (PointWhere(id, 0, 0, 0, x, y)) unit = id;
  }
  ASSERT_GT(unit, 0) << "the demo has a Japanese ground unit a click finds";
  struct Case {
    int16_t arrivalTurn;
    bool panelOpen;
    int32_t mode;
  };
  for (const Case& c : {Case{0, true, MAP_MODE_BASE}, Case{3, false, MAP_MODE_GROUND_UNIT}}) {
    int32_t x = 0, y = 0;
    bool panelOpen = !c.panelOpen;
    int32_t mode = -1;
    int16_t selected = -1;
    RunStages({{[] { return true; },
                [&] {
                  ScriptMouseMove(512, 384);
                  CentreOnHex(gLocations[unit].x, gLocations[unit].y);
                  gLocations[unit].arrivalTurn = c.arrivalTurn;
                  gSelectedUnit = 0;
                  gRedrawScreen = 1;
                }},
               {[] { return gRedrawScreen == 0; },
                [&] {
                  ASSERT_TRUE(PointWhere(unit, 0, 0, 0, x, y)) << "the unit's place is in view";
                  ScriptLeftClick(x, y);
                }},
               {[] { return gRedrawScreen == 0; }, [] {}},
               {[] { return gRedrawScreen == 0; },
                [&] {
                  panelOpen = GetPanelState(GROUND_UNIT_PANEL) > 0;
                  mode = gMapPickMode;
                  selected = gSelectedUnit;
                  FinishOrdersPhase();
                }}});
    gMapPickMode = 0;
    EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
    EXPECT_TRUE(StagesDone());
    EXPECT_EQ(selected, unit) << c.arrivalTurn;
    EXPECT_EQ(panelOpen, c.panelOpen) << c.arrivalTurn;
    EXPECT_EQ(mode, c.mode) << c.arrivalTurn;
    CloseAllScreenPanels();
  }
}

// The fresh entry forms no task forces: it asks nothing of the computer's formation
// rules, which tick the interface when the computer plays the side.
TEST_F(OrdersPhaseTest, AFreshPhaseAsksNothingOfTheComputersTaskForceFormation) {
  gComputerSide = AI_PLAYS_JAPANESE;
  gAiActingSide = SIDE_ALLIED;
  NoticeRecorder notices;
  driver_.Then([] { FinishOrdersPhase(); });
  EXPECT_TRUE(GetScreenNotices().RunOrdersPhase());
  EXPECT_EQ(driver_.StepsLeft(), 0u);
  EXPECT_FALSE(notices.Has("tick"));
}

// With the map-editor switch the map binds Enter to the hex editor also where it draws
// no side panel (an e-mail side that has handed over), and never on the full-screen map.
TEST_F(OrdersPhaseTest, EnterIsBoundToTheHexEditorWithOrWithoutTheSidePanel) {
  auto enterBound = [] {
    for (const ShownButton& b : ListButtons())
      if (b.id == 1999 && b.hotkey == 13) return true;
    return false;
  };
  gMapEditorMode = 1;
  const struct {
    int32_t emailPhase;
    int32_t mode;
    bool bound;
  } cases[] = {{0, MAP_MODE_BASE, true}, {3, MAP_MODE_BASE, true}, {0, PICK_TASK_FORCE_DESTINATION, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "e-mail phase " << c.emailPhase << ", mode " << c.mode);
    gCampaignState.emailPhase = static_cast<uint8_t>(c.emailPhase);
    gMapPickMode = c.mode;
    RebuildOrdersScreen();
    EXPECT_EQ(enterBound(), c.bound);
  }
  gMapEditorMode = 0;
  gCampaignState.emailPhase = 0;
}

// The whole turn of a game of two people: the Japanese player picks a task force on
// the map, gives it a destination through the task force panel's map pick, ends the
// phase; the Allied player gets a phase; the day runs and the task force sails.
TEST_F(OrdersPhaseTest, AHotSeatTurnOrdersATaskForceOnTheMapAndTheDaySailsIt) {
  InitNewCampaign();
  gComputerSide = AI_PLAYS_NONE;
  gPreferences.turnCycle = 1;
  gPreferences.autoFirstTurn = 0;
  int16_t taskForce = 0;
  int32_t goalX = 0;
  int32_t goalY = 0;
  ASSERT_TRUE(FindTaskForceAndGoal(SIDE_JAPANESE, taskForce, goalX, goalY));
  const int32_t startX = gLocations[taskForce].x;
  const int32_t startY = gLocations[taskForce].y;
  const int32_t startDistance = HexDistanceXY(startX, startY, goalX, goalY);

  std::vector<int16_t> phases;
  RunStages({
      {[] { return gInterfacePhase == 1; },
       [&] {
         phases.push_back(gAiActingSide);
         gSelectedTaskForce = 0;
         // The mouse away from the edges, where it would scroll the map.
         ScriptMouseMove(512, 384);
         CentreOnHex(gLocations[taskForce].x, gLocations[taskForce].y);
         gRedrawScreen = 1;
       }},
      // The click once the map has been drawn where the view now stands.
      {[] { return gRedrawScreen == 0; },
       [&] {
         EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_map.png")));
         ASSERT_TRUE(ClickWhere(taskForce, 0, 0)) << "the task force is in view";
       }},
      {[&] { return gSelectedTaskForce == taskForce; },
       [&] {
         // The task force panel's destination pick.
         ParkOpenPanels();
         gMapPickMode = PICK_TASK_FORCE_DESTINATION;
         RunOrdersPhase();
         gMapPickMode = MAP_MODE_BROWSE;
         RestoreParkedPanels();
       }},
      {[] { return gLayoutMode == 3 && gRedrawScreen == 0; },
       [&] {
         EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_map_pick.png")));
         ASSERT_TRUE(ClickWhere(0, goalX, goalY)) << "the goal is in view";
       }},
      {[&] { return gMapPickMode == MAP_MODE_BROWSE; },
       [&] {
         EXPECT_EQ(gLocations[taskForce].destX, goalX);
         EXPECT_EQ(gLocations[taskForce].destY, goalY);
         // As the End command answered yes.
         FinishOrdersPhase();
       }},
      {[] { return gAiActingSide == SIDE_ALLIED && gInterfacePhase == 1; },
       [&] {
         phases.push_back(gAiActingSide);
         EXPECT_EQ(gViewingSide, SIDE_ALLIED);
         FinishOrdersPhase();
       }},
  });
  SetTurnStepObserver([](const char* step) {
    if (std::string(step) == "ExecuteDays") gLeaveGame = 1;
  });
  RunTurnLoop();
  SetTurnStepObserver(nullptr);

  EXPECT_TRUE(StagesDone());
  EXPECT_EQ(phases, (std::vector<int16_t>{SIDE_JAPANESE, SIDE_ALLIED}));
  const Location& tf = gLocations[taskForce];
  EXPECT_LT(HexDistanceXY(tf.x, tf.y, goalX, goalY), startDistance)
      << "from " << startX << "," << startY << " to " << tf.x << "," << tf.y << " for " << goalX << "," << goalY;
}

}  // namespace
