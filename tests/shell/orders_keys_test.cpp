/*
 * Drives the orders map's keyboard and side panel commands as a player would and checks what they
 * change. A test sets up world records and selection globals, calls Redraw when it needs fresh
 * buttons and hints, and hands key codes to DispatchOrdersKey; it then reads the globals, the
 * panel states, the shown buttons or the captured text. Commands that open a screen or ask a
 * question do not return until they are answered, so their clicks are scripted on the ScreenDriver
 * beforehand. Almost everything is shared global state, which is why the first fixture sets it up
 * afresh for each test and clears much of it afterwards. A second fixture draws the panel over the
 * demo scenario and saves the picture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/panel.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/units/industry_screen.h"
#include "shell/command_line.h"
#include "shell/game_systems.h"
#include "shell/hex_editor.h"
#include "shell/map_view_services.h"
#include "shell/orders_keys.h"
#include "shell/orders_side_panel.h"
#include "shell/program_startup.h"
#include "shell/prompts.h"
#include "shell/screen_notices.h"
#include "shell/user_interface_tick.h"
#include "tests/support/demo_map_view.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "turn/turn_loop.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/options.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/reserved_save_blocks.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/weather_state.h"
#include "world/world_constants.h"

namespace {

// The screens as the orders keys reach them: the panels open and close for real, the
// save screen and message boxes are only recorded.
class KeyNotices final : public ScreenPanelNotices {
 public:
  void CenterMapOnLocation(int16_t location, int32_t mode) override {
    GetScreenNotices().CenterMapOnLocation(location, mode);
  }
  // Passed on rather than answered here, so a question is settled by the YES_BUTTON or NO_BUTTON
  // click that the test has scripted on driver_.
  int32_t AskYesNo(const char* format, FormatArgs args) override { return GetScreenNotices().AskYesNo(format, args); }
  // Notes the map mode and acting side at the moment of the call, because the save key puts
  // gMapPickMode back before it returns and a later look would miss the value. No file is written,
  // and the caller gets 0 each time.
  int32_t RunLoadSaveScreen(bool loadAllowed, bool saveAllowed, bool emailMode) override {
    saves.push_back({loadAllowed, saveAllowed, emailMode, gMapPickMode, gAiActingSide});
    return 0;
  }

  // One call of the save screen: the three switches it was given and the globals as they stood
  // then.
  struct SaveRun {
    bool load, save, email;
    int32_t mode;
    int16_t side;
  };
  std::vector<SaveRun> saves;
};

// Both constants are indexes into gLocations, and the side's selection globals hold the same
// numbers.
constexpr int16_t ALLIED_BASE = 300;
constexpr int16_t JAPANESE_BASE = 310;
constexpr int16_t BASE_X = 60;
constexpr int16_t BASE_Y = 60;

// The orders map of the Allied side over a small world: one Allied base with its
// port, air groups, a task force and a ground unit in its hex.
class OrdersKeysTest : public ::testing::Test {
 protected:
  // The order matters: the display comes before the font and the panels, and the world is reset
  // before any base is placed in it. If an ASSERT fails here, GoogleTest skips the test body but
  // still runs TearDown.
  void SetUp() override {
    UseSilentSoundOutput();
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&gFont1);
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    // Each screen panel is registered under its own id, so the tests can ask GetPanelState for
    // panel 7 or 15 by number.
    for (int32_t id = FIRST_SCREEN_PANEL; id <= LAST_SCREEN_PANEL; ++id) {
      gPanelHandles[id] = AddPanel(id, nullptr, nullptr, nullptr, 0);
      SetPanelSize(id, 400, 300);
    }
    // Copied before the settings below overwrite it; TearDown writes the copy back.
    savedPreferences_ = gPreferences;
    ResetWorld();
    ResetAirWorld();
    ApplyScreenLayoutSize(true);
    gComputerSide = AI_PLAYS_JAPANESE;
    // Allied is both the acting and the viewing side at the start. Tests about the other side or a
    // neutral view change these two themselves.
    gAiActingSide = SIDE_ALLIED;
    gViewingSide = SIDE_ALLIED;
    gMapPickMode = 4;
    gCampaignState.month = 12;
    gCampaignState.day = 7;
    gCampaignState.year = 41;
    // The last two arguments are the port and airfield sizes 4 and 5. With the capacity of 12 and
    // the airfield target of 6 set below, the panel reads "Port: 4 (12)" and "Airfield: 5 (6)".
    Location& base = PlaceBase(ALLIED_BASE, BASE_X, BASE_Y, SIDE_ALLIED, 4, 5);
    std::strcpy(base.name, "Halyard");
    base.capacity = 12;
    base.airfieldTarget = 6;
    base.supply = 5000;
    // The need that the supply colour test measures against: its four supply figures run from 0.4
    // to 2 times this 1000.
    base.suppliesRequired = 1000;
    base.fuel = 800;
    PlaceBase(JAPANESE_BASE, 90, 90, SIDE_JAPANESE);
    // The map's selection and the record shown by the detail panel are separate globals. They
    // start out equal, and several tests set them apart to see which one a key moves.
    gSelectedBase = ALLIED_BASE;
    gPanelBase = ALLIED_BASE;
    gCursorHexX = BASE_X;
    gCursorHexY = BASE_Y;
    ResetOrdersSidePanelPages();
    gOrdersPhaseFinished = 0;
    gLeaveGame = 0;
    gBlock50 = 0;
    // The end and quit keys must ask first, or the scripted Yes and No clicks would have no
    // question to answer.
    gPreferences.askConfirmations = 1;
    gPreferences.hintsOn = 1;
  }
  // The globals outlive the fixture, so a switch left on here, such as gBlock50 or
  // gGameOverReview, would change how keys behave in the next test.
  void TearDown() override {
    CloseAllScreenPanels();
    gPreferences = savedPreferences_;
    gMapOverlay = gHexCodeOverlay = gZocOverlay = 0;
    gHexEditorActive = 0;
    gMapEditorMode = 0;
    gLastClickWasRight = 0;
    gLeaveGame = 0;
    gBlock50 = 0;
    gGameOverReview = 0;
    gCampaignState = CampaignState{};
    // The current font is unset before its surfaces are released, so nothing points at a released
    // font. The driver and then the display go last.
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    driver_.reset();
    display_.reset();
  }

  // Task forces 7001 upwards in the base's hex, each on a mission.
  static void PlaceTaskForces(int32_t count) {
    // Counting starts at 1, so PlaceTaskForces(3) fills FIRST_TF_ID + 1 to FIRST_TF_ID + 3. A
    // second call puts side and mission back to these values, so a test that varies them must do
    // so after the call. A smaller count does not take earlier forces away.
    for (int32_t n = 1; n <= count; ++n) {
      Location& force = gLocations[FIRST_TF_ID + n];
      force.type = LOC_TYPE_TASK_FORCE;
      force.side = SIDE_ALLIED;
      force.x = BASE_X;
      force.y = BASE_Y;
      force.mission = 5;
    }
  }

  // A new frame of the side panel, as the orders loop draws it on each rebuild.
  static void Redraw() {
    CreateTextButton(PARKED_BUTTON_X, 0, 1, "");
    // HintOf returns the first entry with a key, so hints kept from the last frame would hide the
    // new ones.
    ClearHints();
    DrawOrdersSidePanel();
  }

  // Gives an empty string when no hint has the key, so a missing hint shows up as a mismatch
  // against the expected text.
  static std::string HintOf(int32_t key) {
    for (int32_t i = 0; i < gHintCount; ++i)
      if (gHints[i].key == key) return gHints[i].text;
    return "";
  }
  static bool HasButton(int32_t id) {
    for (const ShownButton& b : ListButtons())
      if (b.id == id) return true;
    return false;
  }
  // A button without a label and a button that is not there both give an empty string; HasButton
  // tells them apart.
  static std::string LabelOf(int32_t id) {
    for (const ShownButton& b : ListButtons())
      if (b.id == id) return b.label;
    return "";
  }
  // Both ends are included: 1200 to 1212 spans the 13 rows of one list page. The comparison adds 1
  // for a button inside the range and 0 for one outside.
  static int32_t CountButtons(int32_t first, int32_t last) {
    int32_t n = 0;
    for (const ShownButton& b : ListButtons()) n += b.id >= first && b.id <= last;
    return n;
  }

  KeyNotices notices_;
  ScopedTestClock clock_;
  // Held by pointer so that SetUp chooses when they are built and TearDown can drop the driver
  // before the display.
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  Preferences savedPreferences_{};
};

TEST_F(OrdersKeysTest, TheStatusLineForecastsSnowAndBlizzardsOnlyInWinterWaters) {
  // The same weather code reads differently by month and place. Code 3 in month 12 is snow at
  // (100, 20) but rain at (100, 60), and code 4 at (100, 20) is a blizzard in month 12 but
  // thunderstorms in month 6. In the southern box it is month 6 that brings snow. Codes 0 and 7
  // both read as clear.
  struct Case {
    int16_t month;
    int32_t x, y;
    uint8_t weather;
    const char* forecast;
  };
  // (100, 20) lies in the northern cold box, (30, 145) in the southern one.
  const Case cases[] = {
      {12, 100, 20, 2, "Forecast: Overcast"},  {12, 100, 20, 3, "Forecast: Snow"},
      {12, 100, 20, 4, "Forecast: Blizzard"},  {12, 100, 60, 3, "Forecast: Rain"},
      {12, 100, 20, 7, "Forecast: Clear"},     {6, 100, 20, 4, "Forecast: Thunderstorms"},
      {6, 30, 145, 3, "Forecast: Snow"},       {12, 30, 145, 0, "Forecast: Clear"},
  };
  for (const Case& c : cases) {
    gCampaignState.month = c.month;
    gCursorHexX = c.x;
    gCursorHexY = c.y;
    // Weather is kept per zone and not per hex, so the code goes to the zone that the cursor's hex
    // belongs to. It has to be there before the redraw.
    gWeatherState[WeatherZoneOfHex(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y))] = c.weather;
    // A new capture for each case, so a forecast drawn for an earlier case cannot satisfy this
    // one.
    TextCapture texts;
    Redraw();
    EXPECT_TRUE(texts.Contains(c.forecast)) << c.forecast << " at " << c.x << "," << c.y;
  }
  TextCapture texts;
  // Month and cursor are set again because the loop leaves its last case in them. Day 7 and year
  // 41 still come from SetUp, which gives 12/7/41.
  gCampaignState.month = 12;
  gCursorHexX = 88;
  gCursorHexY = 41;
  Redraw();
  for (const char* text : {"ALLIED PLAYER", "Date:  12/7/41", "Hex: 88  41"}) EXPECT_TRUE(texts.Contains(text)) << text;
}

TEST_F(OrdersKeysTest, TheBaseRowShowsTheBaseAndItsAircraftAndHidesForTheOtherSide) {
  PlaceAircraftType(1, {.name = "Wildcat", .kind = KIND_FIGHTER});
  PlaceAircraftType(2, {.name = "Kingfisher", .kind = KIND_FLOAT_PLANE});
  PlaceAirGroup(1, {.name = "VF-2", .aircraftType = 1, .location = ALLIED_BASE});
  PlaceAirGroup(2, {.name = "VS-5", .aircraftType = 2, .location = ALLIED_BASE});
  // The aircraft total adds ready, reserve and damaged machines over both groups: 12 + 2 + 3 + 1 =
  // 18. The hints of the group rows give the ready count alone, so VF-2 shows 12 and not 14.
  gAirGroups[1].readyCount = 12;
  gAirGroups[1].reserveCount = 2;
  gAirGroups[2].readyCount = 3;
  gAirGroups[2].damagedCount = 1;
  gSelectedAirGroup = 1;
  // Ships in port: arrived and not held by a pending duty.
  DefineShipClass(1, 5, 20, 30);
  // Of the four ships, the second has an arrival turn still set and the third a duty code, so
  // ships 1 and 4 are left and the panel says 2.
  AddShip(1, 1, ALLIED_BASE);
  AddShip(2, 1, ALLIED_BASE).arrivalTurn = 3;
  AddShip(3, 1, ALLIED_BASE).dutyCode = 2;
  AddShip(4, 1, ALLIED_BASE);
  {
    TextCapture texts;
    Redraw();
    for (const char* text : {"Port: 4 (12)", "Airfield: 5 (6)", "Supply: ", "5000", "Fuel: 800", "Ships in Port: 2",
                             "Aircraft: 18"})
      EXPECT_TRUE(texts.Contains(text)) << text;
    EXPECT_FALSE(texts.Contains("Assault: 0:0")) << "only with the computer on both sides";
    char name[FORMAT_LIMIT] = "";
    FormatUnitName(ALLIED_BASE, name);
    EXPECT_EQ(LabelOf(OPEN_BASE_KEY), name);
    // rfind with position 0 matches at the start only, so this checks that the label begins with
    // the base's name.
    EXPECT_EQ(std::string(name).rfind("Halyard", 0), 0u);
    EXPECT_EQ(HintOf(1200), "VF-2:  12 x Wildcat (Fighter)");
    EXPECT_EQ(HintOf(1201), "VS-5:  3 x Kingfisher (Float Plane)");
    EXPECT_EQ(CountButtons(1200, 1212), 2);
    EXPECT_TRUE(HasButton(213));
    EXPECT_FALSE(HasButton(240)) << "one page of air groups";
  }
  // A base of the other side: neither the base row nor its air groups.
  gSelectedBase = JAPANESE_BASE;
  Redraw();
  // The acting side is still Allied, so selecting a Japanese base must take away its label, the
  // step and list buttons and the first air group row.
  for (int32_t id : {OPEN_BASE_KEY, 231, 232, 233, 213, 215, 1200}) EXPECT_FALSE(HasButton(id)) << id;
}

TEST_F(OrdersKeysTest, AShortSupplyIsColouredByHowFarItCoversTheNeed) {
  // The need is 1000 from SetUp. A supply of 400 or 900 falls short of it, and 1500 covers it but
  // is still coloured; 2000, twice the need, is drawn plain. The test asks only whether the colour
  // differs from the plain one, not which colour is used.
  struct Case {
    int32_t supply;
    bool coloured;
  };
  const uint32_t plain = TEXT_COLOURS[4];
  for (const Case& c : {Case{400, true}, Case{900, true}, Case{1500, true}, Case{2000, false}}) {
    gLocations[ALLIED_BASE].supply = c.supply;
    TextCapture texts;
    Redraw();
    const std::string shown = std::to_string(c.supply);
    // Without this flag the test would pass when the figure is not drawn at all, since the loop
    // would then compare nothing.
    bool found = false;
    for (const CapturedText& t : texts.Texts()) {
      if (t.text != shown) continue;
      found = true;
      EXPECT_EQ(t.colour != plain, c.coloured) << c.supply;
    }
    EXPECT_TRUE(found) << c.supply;
  }
}

TEST_F(OrdersKeysTest, TheTaskForceLabelSaysDockedOrAtSeaAndMarksComputerControl) {
  // All twelve forces stand in the base's hex throughout, so the position does not decide the
  // wording: a base id in replenishTarget reads as docked and 0 as at sea. The number shown is the
  // id less FIRST_TF_ID. Without computer control the label keeps its trailing space.
  struct Case {
    int16_t dockedAt;
    uint8_t computerControl;
    const char* label;
  };
  PlaceTaskForces(12);
  gSelectedTaskForce = FIRST_TF_ID + 12;
  for (const Case& c : {Case{ALLIED_BASE, 1, "TF 12 is docked -c"}, Case{0, 0, "TF 12 is at sea "},
                        Case{ALLIED_BASE, 0, "TF 12 is docked "}}) {
    gLocations[FIRST_TF_ID + 12].replenishTarget = c.dockedAt;
    gLocations[FIRST_TF_ID + 12].computerControl = c.computerControl;
    Redraw();
    EXPECT_EQ(LabelOf(205), c.label);
  }
  EXPECT_EQ(CountButtons(1400, 1412), 12);
}

TEST_F(OrdersKeysTest, FourteenTaskForcesMakeTwoPagesWithTheirHints) {
  // A page holds 13 rows, so 14 forces fill one page and leave a single row, FIRST_TF_ID + 14, on
  // the second. The row count gives the whole list and not the page.
  PlaceTaskForces(14);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  Redraw();
  EXPECT_EQ(GetOrdersSidePanelRowCount(TASK_FORCE_ROW_LIST), 14);
  EXPECT_EQ(CountButtons(1400, 1412), 13);
  EXPECT_EQ(HintOf(241), "Task Forces - Next Page");
  // The key changes the page, and the redraw after it brings the buttons, rows and hint into line.
  // With two pages the hint alternates between next and last, and the second press returns to page
  // 0.
  ASSERT_TRUE(DispatchOrdersKey(241));
  Redraw();
  EXPECT_EQ(CountButtons(1400, 1412), 1);
  EXPECT_EQ(GetOrdersSidePanelRowId(TASK_FORCE_ROW_LIST, 0), FIRST_TF_ID + 14);
  EXPECT_EQ(HintOf(241), "Task Forces - Last Page");
  ASSERT_TRUE(DispatchOrdersKey(241));
  Redraw();
  EXPECT_EQ(GetOrdersSidePanelPage(TASK_FORCE_ROW_LIST), 0);
  EXPECT_EQ(HintOf(241), "Task Forces - Next Page");
}

TEST_F(OrdersKeysTest, TwentySevenTaskForcesPageRoundThreePagesAndTheBaseLabelStartsAgain) {
  // 27 forces split into pages of 13, 13 and 1.
  PlaceTaskForces(27);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  Redraw();
  struct Step {
    int32_t page;
    int32_t rows;
  };
  // The fourth step leaves the panel on page 1 on purpose: the base label's return to page 0 can
  // be seen only from another page.
  for (const Step& step : {Step{1, 13}, Step{2, 1}, Step{0, 13}, Step{1, 13}}) {
    ASSERT_TRUE(DispatchOrdersKey(241));
    Redraw();
    EXPECT_EQ(GetOrdersSidePanelPage(TASK_FORCE_ROW_LIST), step.page);
    EXPECT_EQ(CountButtons(1400, 1412), step.rows) << step.page;
    EXPECT_EQ(HintOf(241), "Task Forces - Next Page") << "more than two pages always step on";
  }
  ASSERT_TRUE(DispatchOrdersKey(OPEN_BASE_KEY));
  EXPECT_EQ(GetOrdersSidePanelPage(TASK_FORCE_ROW_LIST), 0);
}

TEST_F(OrdersKeysTest, AGroundUnitRowNeedsAnArrivedUnitWithElements) {
  PlaceGroundUnit(1000, BASE_X, BASE_Y, SIDE_ALLIED);
  gSelectedUnit = 1000;
  Redraw();
  EXPECT_FALSE(HasButton(225)) << "all slots empty";
  // Slot 0 gets 10 of element 1. One filled slot is enough for the unit to get its label and its
  // row.
  SetUnitElements(1000, 0, 1, 10);
  Redraw();
  EXPECT_TRUE(HasButton(225));
  EXPECT_EQ(CountButtons(1500, 1512), 1);
  // An arrival turn that is still set hides the unit again although its elements are unchanged.
  gLocations[1000].arrivalTurn = 3;
  Redraw();
  EXPECT_FALSE(HasButton(225));
}

// Each task force and ground unit row shows the picture of its kind, the selected one its
// own marked picture; the Japanese sets lie 250 below (forces) or above (units).
TEST_F(OrdersKeysTest, EachRowIconShowsThePictureOfItsKindAndMarksTheSelection) {
  // The row's picture, when it is on screen as a picture.
  const auto imageOf = [](int32_t key) {
    const Button* button = FindShownButton(key);
    return button != nullptr ? button->imageId[0] : -1;
  };
  // Looks the row up by id, so the test does not depend on the order in which the panel lists the
  // hex's forces or units. Gives -1 when the page does not hold the id.
  const auto rowOf = [](int32_t list, int32_t id) {
    for (int32_t row = 0; row < ORDERS_SIDE_PANEL_ROWS; ++row)
      if (GetOrdersSidePanelRowId(list, row) == id) return row;
    return -1;
  };
  struct ForceCase {
    int16_t side;
    int16_t mission;
    uint8_t kind;
    int32_t selected, other;
  };
  // The marked picture is 80 above the plain one, as in 265390 and 265310. The exception is
  // mission 4 with kind 7, whose plain picture is 265326, the same as for mission 5 with kind 20.
  // The Japanese case has the first case's mission and kind with both numbers 250 lower.
  for (const ForceCase& c : {ForceCase{SIDE_ALLIED, 2, 16, 265390, 265310}, ForceCase{SIDE_ALLIED, 5, 20, 265406, 265326},
                             ForceCase{SIDE_ALLIED, 4, 7, 265342, 265326}, ForceCase{SIDE_ALLIED, 3, 0, 265338, 265258},
                             ForceCase{SIDE_ALLIED, 5, 6, 265350, 265270}, ForceCase{SIDE_JAPANESE, 2, 16, 265140, 265060}}) {
    // Both pictures are put in the image store before the redraw, so that the rows can be shown as
    // pictures.
    for (int32_t image : {c.selected, c.other}) ASSERT_TRUE(AddGreyTestImage(image, 32, 32));
    gAiActingSide = c.side;
    PlaceTaskForces(2);
    // Side and mission are written after PlaceTaskForces, which has just set them to Allied and 5.
    for (int16_t id : {FIRST_TF_ID + 1, FIRST_TF_ID + 2}) {
      gLocations[id].side = c.side;
      gLocations[id].mission = c.mission;
      gLocations[id].missionKind = c.kind;
    }
    gSelectedTaskForce = FIRST_TF_ID + 1;
    Redraw();
    EXPECT_EQ(imageOf(1400 + rowOf(TASK_FORCE_ROW_LIST, FIRST_TF_ID + 1)), c.selected) << c.mission << "/" << +c.kind;
    EXPECT_EQ(imageOf(1400 + rowOf(TASK_FORCE_ROW_LIST, FIRST_TF_ID + 2)), c.other) << c.mission << "/" << +c.kind;
  }
  gSelectedTaskForce = 0;

  struct UnitCase {
    int16_t side;
    int16_t type;
    int16_t iconKind;
    bool parentDrops;  // its parent is an air-droppable unit
    int32_t selected, other;
  };
  // The parent stands at (5, 5), away from the base's hex, so it takes no row of its own. A unit
  // of type 3 whose fragmentOf names it gets the same picture, 266314, as a unit that has icon
  // kind 13 itself.
  PlaceGroundUnit(1100, 5, 5, SIDE_ALLIED).iconKind = 13;
  // For units the marked picture is 48 above the plain one, as in 266314 and 266266. The Japanese
  // pair, 266548 and 266500, is the Allied pair for type 3 with icon kind 0 plus 250.
  for (const UnitCase& c : {UnitCase{SIDE_ALLIED, 3, 0, true, 266314, 266266}, UnitCase{SIDE_ALLIED, 4, 2, false, 266338, 266290},
                            UnitCase{SIDE_ALLIED, 3, 12, false, 266306, 266258}, UnitCase{SIDE_ALLIED, 3, 13, false, 266314, 266266},
                            UnitCase{SIDE_ALLIED, 7, 0, false, 266310, 266262}, UnitCase{SIDE_ALLIED, 3, 0, false, 266298, 266250},
                            UnitCase{SIDE_JAPANESE, 3, 0, false, 266548, 266500}}) {
    for (int32_t image : {c.selected, c.other}) ASSERT_TRUE(AddGreyTestImage(image, 32, 32));
    gAiActingSide = c.side;
    for (int16_t id : {1000, 1001}) {
      Location& unit = PlaceGroundUnit(id, BASE_X, BASE_Y, c.side);
      // The unit needs elements, or it would get no row and so no picture.
      SetUnitElements(id, 0, 1, 10);
      unit.type = c.type;
      unit.iconKind = c.iconKind;
      // Written in every case, with 0 for no parent, so the link from the first case does not
      // carry over to the later ones.
      unit.fragmentOf = c.parentDrops ? 1100 : 0;
    }
    gSelectedUnit = 1000;
    Redraw();
    EXPECT_EQ(imageOf(1500 + rowOf(GROUND_UNIT_ROW_LIST, 1000)), c.selected) << c.type << "/" << c.iconKind;
    EXPECT_EQ(imageOf(1500 + rowOf(GROUND_UNIT_ROW_LIST, 1001)), c.other) << c.type << "/" << c.iconKind;
  }
  gSelectedUnit = 0;
}

TEST_F(OrdersKeysTest, ARightClickOnATaskForceRowSelectsItAndClosesThePanels) {
  PlaceTaskForces(3);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  Redraw();
  // An open panel of another kind is needed to show that the right click closes panels and does
  // not merely keep the task force's own one shut.
  OpenScreenPanel(7);
  ASSERT_GT(GetPanelState(7), 0);
  gLastClickWasRight = 1;
  gRedrawScreen = 0;
  // Rows count from 1400, so 1402 is the third row and selects FIRST_TF_ID + 3.
  ASSERT_TRUE(DispatchOrdersKey(1402));
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 3);
  EXPECT_EQ(gPanelTaskForce, FIRST_TF_ID + 3);
  EXPECT_EQ(GetPanelState(15), 0);
  EXPECT_EQ(GetPanelState(7), 0);
  EXPECT_EQ(gRedrawScreen, 1);
  gLastClickWasRight = 0;
  ASSERT_TRUE(DispatchOrdersKey(1401));
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 2);
  EXPECT_GT(GetPanelState(15), 0) << "a left click opens the task force's panel";
  // A row the page does not hold changes nothing.
  ASSERT_TRUE(DispatchOrdersKey(1410));
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 2);
}

TEST_F(OrdersKeysTest, ListKeysOpenTheirPanelsWithTheirScope) {
  struct Case {
    int32_t key;
    int32_t panel;
  };
  // Some panels are reached by two keys that differ in scope: 100091 and 1223 both open panel 10,
  // and 100068 and 204 both open panel 16. The flags checked after the loop tell the two apart.
  const Case cases[] = {{100088, 8}, {100089, 12}, {100090, 13}, {100091, 10}, {100092, 17}, {100068, 16},
                        {204, 16},   {1223, 10},   {213, 14},    {233, 18},    {OPEN_BASE_KEY, 7}, {205, 15},
                        {225, 9},    {215, 11}};
  for (const Case& c : cases) {
    // Closed before each key, so an open panel can only come from the key under test and not from
    // an earlier one.
    CloseAllScreenPanels();
    ASSERT_TRUE(DispatchOrdersKey(c.key)) << c.key;
    EXPECT_GT(GetPanelState(c.panel), 0) << c.key;
  }
  // In each pair the key that sets the flag to 1 goes first, so the 0 after it shows a real change
  // and not a value that was there already.
  DispatchOrdersKey(100090);
  EXPECT_EQ(gAirListKind, 1);
  DispatchOrdersKey(100089);
  EXPECT_EQ(gAirListKind, 0);
  DispatchOrdersKey(100091);
  EXPECT_EQ(gUnitListAll, 1);
  DispatchOrdersKey(1223);
  EXPECT_EQ(gUnitListAll, 0);
  DispatchOrdersKey(100068);
  EXPECT_EQ(gTaskForceListAll, 1);
  DispatchOrdersKey(204);
  EXPECT_EQ(gTaskForceListAll, 0);
  // Cleared so that the key has to fill it again from gSelectedBase.
  gPanelBase = 0;
  DispatchOrdersKey(OPEN_BASE_KEY);
  EXPECT_EQ(gPanelBase, ALLIED_BASE);
  EXPECT_FALSE(DispatchOrdersKey(12345)) << "no command has the key";
}

TEST_F(OrdersKeysTest, AnIndustryButtonOfTheSidePanelOpensTheIndustryPanelOnItsKind) {
  SetUnitElements(ALLIED_BASE, 0, 520, 7);
  SetUnitElements(ALLIED_BASE, 1, 522, 2);
  // Four button states for each of eleven kinds, numbered without gaps: kind 5 takes 14016 to
  // 14019.
  for (int32_t kind = 1; kind <= 11; ++kind)
    for (int32_t state = 0; state < 4; ++state) AddGreyTestImage(14000 + 4 * (kind - 1) + state, 32, 32);
  for (int32_t state = 0; state < 4; ++state) AddGreyTestImage(262032 + state, 32, 32);
  Redraw();
  EXPECT_EQ(gHexIndustryBase, ALLIED_BASE);
  EXPECT_EQ(HintOf(4000), "Select 7 manpower");
  EXPECT_EQ(HintOf(3999), "See all industry in this hex");
  // The click goes through PollInput instead of straight to DispatchOrdersKey, so the test also
  // covers that the drawn button returns its own code.
  ASSERT_TRUE(ClickButton(4004));
  const int32_t code = PollInput(true, true, 1);
  ASSERT_EQ(code, 4004);
  ASSERT_TRUE(DispatchOrdersKey(code));
  EXPECT_GT(GetPanelState(INDUSTRY_PANEL), 0);
  // The view number is the button's code less 3999, so 4004 gives view 5.
  EXPECT_EQ(gIndustryView, 5);
  TextCapture texts;
  // Opening the panel does not put its text into this capture, so the screen is drawn once
  // directly to read the title.
  DrawIndustryScreen(FindPanelIndex(INDUSTRY_PANEL), 1);
  bool title = false;
  for (const CapturedText& t : texts.Texts()) title |= t.text.rfind("Naval Shipyards for Halyard", 0) == 0;
  EXPECT_TRUE(title);
  EXPECT_TRUE(HasButton(60001)) << "the yard's repair switch";
}

TEST_F(OrdersKeysTest, TheHomeKeySelectsTheHomeBaseAndWhatStandsInItsHex) {
  gCampaignState.mapBottomRight[0] = gCampaignState.mapBottomRight[1] = 100;
  // The second index is the side, and 0 stands for no home base, as the end of the test shows.
  gCampaignState.homeBase[0][SIDE_ALLIED] = ALLIED_BASE;
  PlaceTaskForces(2);
  PlaceGroundUnit(1000, BASE_X, BASE_Y, SIDE_ALLIED);
  SetUnitElements(1000, 0, 1, 10);
  PlaceAircraftType(1);
  PlaceAirGroup(5, {.aircraftType = 1, .location = ALLIED_BASE});
  // Starts from the other side's base, so that the move to the home base can be seen.
  gSelectedBase = JAPANESE_BASE;
  OpenScreenPanel(8);
  ASSERT_TRUE(DispatchOrdersKey(100107));
  EXPECT_EQ(gSelectedBase, ALLIED_BASE);
  EXPECT_EQ(gPanelBase, ALLIED_BASE);
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 1);
  EXPECT_EQ(gPanelTaskForce, FIRST_TF_ID + 1);
  EXPECT_EQ(gSelectedUnit, 1000);
  EXPECT_EQ(gSelectedAirGroup, 5);
  EXPECT_EQ(GetPanelState(8), 0) << "the panels close";
  EXPECT_EQ(gCursorHexX, BASE_X) << "the map went to the base";

  // Without a home base the selection stays.
  gCampaignState.homeBase[0][SIDE_ALLIED] = 0;
  gSelectedBase = JAPANESE_BASE;
  // The key still counts as handled without a home base, so the result is true although nothing is
  // selected.
  ASSERT_TRUE(DispatchOrdersKey(100107));
  EXPECT_EQ(gSelectedBase, JAPANESE_BASE);
}

TEST_F(OrdersKeysTest, TheStepKeysWalkTheHexsTaskForcesAndTheSidesBases) {
  PlaceTaskForces(3);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  gPanelTaskForce = FIRST_TF_ID + 1;
  ASSERT_TRUE(DispatchOrdersKey(202));
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 2);
  EXPECT_EQ(gPanelTaskForce, FIRST_TF_ID + 2);
  // From the second force the first press goes back to FIRST_TF_ID + 1, and the second wraps round
  // to the last, FIRST_TF_ID + 3.
  ASSERT_TRUE(DispatchOrdersKey(201));
  ASSERT_TRUE(DispatchOrdersKey(201));
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 3) << "the walk wraps";

  PlaceBase(320, 70, 70, SIDE_ALLIED);
  // Fourteen forces make a second page, so the test can see the base step put the list back to
  // page 0.
  PlaceTaskForces(14);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  Redraw();
  ASSERT_TRUE(DispatchOrdersKey(241));
  ASSERT_EQ(GetOrdersSidePanelPage(TASK_FORCE_ROW_LIST), 1);
  // The base steps move the selection only: the detail panels' records stay.
  gPanelTaskForce = FIRST_TF_ID + 5;
  gPanelUnit = 950;
  // Base 310 lies between the two in number but is Japanese, so the step from 300 lands on 320.
  // gPanelBase follows the step, while the task force and unit records set above keep their
  // values.
  ASSERT_TRUE(DispatchOrdersKey(232));
  EXPECT_EQ(gSelectedBase, 320);
  EXPECT_EQ(gPanelBase, 320);
  EXPECT_EQ(gSelectedTaskForce, 0) << "no task force at the next base";
  EXPECT_EQ(GetOrdersSidePanelPage(TASK_FORCE_ROW_LIST), 0);
  ASSERT_TRUE(DispatchOrdersKey(231));
  EXPECT_EQ(gSelectedBase, ALLIED_BASE);
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 1);
  EXPECT_EQ(gPanelTaskForce, FIRST_TF_ID + 5);
  EXPECT_EQ(gPanelUnit, 950);
}

TEST_F(OrdersKeysTest, TheMapCodeOverlaysShowOneAtATime) {
  // Keys 32000 to 32002 stand for overlays 1 to 3. The key of the overlay on show switches it off,
  // so 2 and then 32001 gives 0; any other key replaces it, so 1 and then 32001 gives 2.
  struct Case {
    int32_t shown;
    int32_t key;
    int32_t after;
  };
  for (const Case& c : {Case{2, 32001, 0}, Case{2, 32000, 1}, Case{0, 32002, 3}, Case{3, 32002, 0}, Case{1, 32001, 2}}) {
    gMapOverlay = c.shown;
    ASSERT_TRUE(DispatchOrdersKey(c.key));
    EXPECT_EQ(gMapOverlay, c.after) << c.shown << " then " << c.key;
  }
  // The keys reach the commands through their hot keys.
  Redraw();
  struct Typed {
    const char* text;
    int32_t key;
  };
  // The letters are typed in mixed case. The hint for 100097 shows a capital E, and a small e
  // reaches it as well.
  for (const Typed& t : {Typed{"2", 32001}, Typed{"R", 100244}, Typed{"w", 100245}, Typed{"/", 100107}, Typed{"e", 100097}}) {
    ScriptType(t.text);
    EXPECT_EQ(PollInput(true, true, 0), t.key) << t.text;
  }
  // Each key turns its own overlay on and then off. The two do not shut each other out, as both
  // are on after the first pass.
  for (int32_t expected : {1, 0}) {
    DispatchOrdersKey(100244);
    EXPECT_EQ(gHexCodeOverlay, expected);
    DispatchOrdersKey(100245);
    EXPECT_EQ(gZocOverlay, expected);
  }
}

TEST_F(OrdersKeysTest, EnterStartsTheHexEditorOnlyWithTheMapEditorSwitch) {
  // Without the map editor switch the result is false, the same as for a key that no command has.
  EXPECT_FALSE(DispatchOrdersKey(HEX_EDITOR_KEY));
  EXPECT_EQ(gHexEditorActive, 0);
  gMapEditorMode = 1;
  ASSERT_TRUE(DispatchOrdersKey(HEX_EDITOR_KEY));
  EXPECT_EQ(gHexEditorActive, 1);
  EXPECT_EQ(gMapPickMode, 10);
  EXPECT_EQ(gHexCodeOverlay, 1);
  Redraw();
  EXPECT_FALSE(HasButton(32000)) << "the editor has the number keys";
}

TEST_F(OrdersKeysTest, EndAndQuitUnderBlock50OnlyFinishThePhaseWithoutAsking) {
  // With this flag set the quit key ends the orders phase and leaves gLeaveGame alone, so both
  // keys do the same thing.
  gBlock50 = 1;
  // No answer is scripted: a question would fail the test.
  ASSERT_TRUE(DispatchOrdersKey(QUIT_GAME_KEY));
  EXPECT_EQ(gOrdersPhaseFinished, 1);
  EXPECT_EQ(gLeaveGame, 0) << "the game goes on";
  // Cleared between the two keys, so the second check cannot pass on the first key's result.
  gOrdersPhaseFinished = 0;
  ASSERT_TRUE(DispatchOrdersKey(END_ORDERS_KEY));
  EXPECT_EQ(gOrdersPhaseFinished, 1);

  gBlock50 = 0;
  gOrdersPhaseFinished = 0;
  // The answer is scripted before the key, because the call does not return until the question is
  // closed.
  driver_->ThenClick(NO_BUTTON);
  DispatchOrdersKey(END_ORDERS_KEY);
  EXPECT_EQ(gOrdersPhaseFinished, 0);
  driver_->ThenClick(YES_BUTTON);
  DispatchOrdersKey(END_ORDERS_KEY);
  EXPECT_EQ(gOrdersPhaseFinished, 1);
  driver_->ThenClick(YES_BUTTON);
  DispatchOrdersKey(QUIT_GAME_KEY);
  EXPECT_EQ(gLeaveGame, 1);
  EXPECT_TRUE(notices_.saves.empty());
}

TEST_F(OrdersKeysTest, EndInAnEmailGameHandsTheTurnOverThroughTheSaveScreen) {
  // Every phase opens the save screen and passes the turn to the other side, but only phases 1 and
  // 2 move the game on and leave it: 1 becomes 2 with orders step 2, and 2 becomes 3 with orders
  // step 0. In phase 0 both the phase and step 5 stay as they are.
  struct Case {
    uint8_t phase;
    uint8_t phaseAfter;
    int16_t ordersStepAfter;
    uint8_t leaves;
  };
  for (const Case& c : {Case{0, 0, 5, 0}, Case{1, 2, 2, 1}, Case{2, 3, 0, 1}}) {
    notices_.saves.clear();
    gCampaignState.emailGame = 1;
    gCampaignState.emailPhase = c.phase;
    gCampaignState.ordersStep = 5;
    // The settings copied in are 0 or 1, so a 9 afterwards means that the entry was not written.
    // Only phase 1 copies them, in the order summaries, animation, report, which gives 1, 0, 1.
    gCampaignState.emailPreferences[0] = gCampaignState.emailPreferences[1] = gCampaignState.emailPreferences[2] = 9;
    gPreferences.hideCombatSummaries = 1;
    gPreferences.combatAnimation = 0;
    gPreferences.combatReport = 1;
    gAiActingSide = SIDE_JAPANESE;
    gLeaveGame = 0;
    driver_->ThenClick(YES_BUTTON);
    DispatchOrdersKey(END_ORDERS_KEY);
    EXPECT_EQ(gOrdersPhaseFinished, 1);
    EXPECT_EQ(gCampaignState.emailPhase, c.phaseAfter) << int(c.phase);
    EXPECT_EQ(gCampaignState.ordersStep, c.ordersStepAfter) << int(c.phase);
    EXPECT_EQ(gLeaveGame, c.leaves) << int(c.phase);
    EXPECT_EQ(gAiActingSide, SIDE_ALLIED) << "the other side is next";
    ASSERT_EQ(notices_.saves.size(), 1u);
    EXPECT_TRUE(notices_.saves[0].save);
    EXPECT_FALSE(notices_.saves[0].load);
    EXPECT_EQ(notices_.saves[0].email, c.leaves == 1) << "a hand-over that leaves must be saved";
    // Mode 24 is in force while the save screen runs, whichever phase the game is in.
    EXPECT_EQ(notices_.saves[0].mode, 24);
    const bool copied = c.phase == 1;
    EXPECT_EQ(gCampaignState.emailPreferences[0], copied ? 1 : 9);
    EXPECT_EQ(gCampaignState.emailPreferences[1], copied ? 0 : 9);
    EXPECT_EQ(gCampaignState.emailPreferences[2], copied ? 1 : 9);
  }
  // Answered no: nothing is handed over.
  notices_.saves.clear();
  gCampaignState.emailPhase = 1;
  driver_->ThenClick(NO_BUTTON);
  DispatchOrdersKey(END_ORDERS_KEY);
  EXPECT_TRUE(notices_.saves.empty());
  EXPECT_EQ(gCampaignState.emailPhase, 1);
}

TEST_F(OrdersKeysTest, SaveRestoresTheMapsModeAndSelectionAndIsRefusedAfterTheGameEnded) {
  PlaceTaskForces(1);
  gSelectedTaskForce = FIRST_TF_ID + 1;
  gPanelTaskForce = FIRST_TF_ID + 1;
  // A mode other than the 4 from SetUp, so that putting back the caller's mode can be told from
  // setting a fixed one.
  gMapPickMode = 3;
  ASSERT_TRUE(DispatchOrdersKey(SAVE_GAME_KEY));
  ASSERT_EQ(notices_.saves.size(), 1u);
  EXPECT_EQ(notices_.saves[0].mode, 24);
  EXPECT_FALSE(notices_.saves[0].email);
  EXPECT_EQ(gMapPickMode, 3);
  EXPECT_EQ(gSelectedTaskForce, FIRST_TF_ID + 1);
  EXPECT_EQ(gPanelTaskForce, FIRST_TF_ID + 1);

  notices_.saves.clear();
  gGameOverReview = 1;
  OpenScreenPanel(7);
  ASSERT_TRUE(DispatchOrdersKey(SAVE_GAME_KEY));
  EXPECT_TRUE(notices_.saves.empty());
  // The refusal is a message box, recorded in the base class's list, and the save screen is not
  // called at all.
  ASSERT_EQ(notices_.boxes.size(), 1u);
  EXPECT_EQ(notices_.boxes[0], "Cannot save, game over!");
  EXPECT_EQ(gMapPickMode, 3);
  EXPECT_GT(GetPanelState(7), 0) << "nothing else changes";
}

TEST_F(OrdersKeysTest, TheDatabaseScreensBringTheOpenPanelsBack) {
  OpenScreenPanel(7);
  // Kept to compare with later, since the panel must come back in the same state and not merely be
  // open.
  const int32_t state = GetPanelState(7);
  // The scripted click needs an Exit button to land on, so the pictures for its faces are stored
  // first.
  for (int32_t face = 0; face < BUTTON_STATES; ++face) ASSERT_TRUE(AddGreyTestImage(200075 + face, 16, 14));
  for (int32_t key : {100102, 100103}) {
    driver_->ThenClick(100000000);  // each data screen runs until its Exit
    ASSERT_TRUE(DispatchOrdersKey(key));
    EXPECT_EQ(GetPanelState(7), state) << key;
    // No steps left proves that the screen really opened and used up the click.
    EXPECT_EQ(driver_->StepsLeft(), 0u) << key;
  }
  // The data screens leave the map in mode 27, unlike the save key, which puts the earlier mode
  // back.
  EXPECT_EQ(gMapPickMode, 27);
  // The intelligence hub takes the panels down; it runs until its Exit.
  for (int32_t face = 0; face < BUTTON_STATES; ++face) ASSERT_TRUE(AddGreyTestImage(200005 + face, 16, 14));
  driver_->ThenClick(100000000);
  ASSERT_TRUE(DispatchOrdersKey(100087));
  EXPECT_EQ(driver_->StepsLeft(), 0u);
  EXPECT_EQ(GetPanelState(7), 0);
}

TEST_F(OrdersKeysTest, TheGunsScreensPlanesTabLeadsIntoTheAircraftViewerAndItsExitDoesNot) {
  OpenScreenPanel(7);
  const int32_t state = GetPanelState(7);
  // Two picture sets are stored because the key passes through two screens, the guns screen and
  // the aircraft viewer.
  for (int32_t face = 0; face < BUTTON_STATES; ++face) {
    ASSERT_TRUE(AddGreyTestImage(200005 + face, 16, 14));
    ASSERT_TRUE(AddGreyTestImage(200075 + face, 16, 14));
  }
  driver_->ThenClick(22);  // PLANES
  // Runs as a step of the script while the viewer is up; once DispatchOrdersKey has returned, its
  // buttons are gone.
  driver_->Then([] { EXPECT_NE(FindShownButton(11), nullptr) << "the viewer's Allied aircraft tab"; });
  driver_->ThenClick(100000000);
  ASSERT_TRUE(DispatchOrdersKey(WEAPON_DATA_KEY));
  EXPECT_EQ(driver_->StepsLeft(), 0u);
  EXPECT_EQ(GetPanelState(7), state) << "the panels come back";
  // Exit leaves the guns screen alone: the viewer would wait for a click no one gives.
  driver_->ThenClick(100000000);
  ASSERT_TRUE(DispatchOrdersKey(WEAPON_DATA_KEY));
  EXPECT_EQ(driver_->StepsLeft(), 0u);
}

TEST_F(OrdersKeysTest, TheConvoyPoolKeyOpensThePoolOfTheSidesHomeHarbour) {
  for (int32_t face = 0; face < BUTTON_STATES; ++face) ASSERT_TRUE(AddGreyTestImage(200005 + face, 16, 14));
  PlaceBase(852, 20, 20, SIDE_ALLIED);
  PlaceBase(473, 30, 30, SIDE_ALLIED);
  DefineShipClass(5, SHIP_DD, 20, 35);
  // The ship lies at 852 while the selected base is still 300, so finding it in the list shows
  // that the key does not go by the selection.
  AddShip(3001, 5, 852);
  OpenScreenPanel(7);
  driver_->ThenClick(2000);  // the destroyer joins the pool
  driver_->ThenClick(100000000);
  ASSERT_TRUE(DispatchOrdersKey(100002));
  EXPECT_EQ(gShips[3001].convoyPool, 1);
  EXPECT_EQ(driver_->StepsLeft(), 0u);
  EXPECT_EQ(GetPanelState(7), 0) << "the panels were closed for it";
}

// Copy 1 belongs to the Allied side and copy 0 to the Japanese. A viewing side of 2 is neither, so
// the acting side decides: with Allied acting, copy 1 is written.
TEST_F(OrdersKeysTest, TheOptionsGoToTheCopyOfTheSideInView) {
  struct Case {
    int16_t viewing;
    int16_t acting;
    int16_t copy;
  };
  for (const Case& c : {Case{SIDE_ALLIED, SIDE_ALLIED, 1}, Case{SIDE_JAPANESE, SIDE_JAPANESE, 0}, Case{2, SIDE_ALLIED, 1}}) {
    // Both copies start at -1, so the 321 from the preferences shows which one was written and the
    // -1 that the other stayed untouched.
    gOptions[0].messageDelay = gOptions[1].messageDelay = -1;
    gPreferences.messageDelay = 321;
    gViewingSide = c.viewing;
    gAiActingSide = c.acting;
    SelectPanel(1);
    for (int32_t state = 0; state < BUTTON_STATES; ++state) ASSERT_TRUE(AddGreyTestImage(200005 + state, 16, 14));
    driver_->ThenClick(CLOSE_BUTTON_ID);  // the options screen's Done
    ASSERT_TRUE(DispatchOrdersKey(120000));
    EXPECT_EQ(gOptions[c.copy].messageDelay, 321) << c.viewing;
    EXPECT_EQ(gOptions[c.copy].recordTag, c.copy);
    EXPECT_EQ(gOptions[1 - c.copy].messageDelay, -1) << c.viewing;
    EXPECT_EQ(gMapPickMode, 0);
  }
}

TEST_F(OrdersKeysTest, TheCommandButtonsFollowTheGameAndTheReportSwitch) {
  gPreferences.combatReport = 0;
  gCampaignState.mapBottomRight[0] = 100;
  gCampaignState.mapBottomRight[1] = 100;
  Redraw();
  for (int32_t id : {100097, 100098, 120000, 100102, 100103, 100087, 100088, 100089, 100090, 100091, 100092, 100068,
                     100002, 100074, 100104, 100107, 100243, 100099, 100244, 100245, 32000, 32001, 32002})
    EXPECT_TRUE(HasButton(id)) << id;
  // These four are absent on a map 100 wide with reports off and no map editor. They appear once
  // the report switch, a width of 149 and the map editor are all set.
  for (int32_t id : {100001, 100073, 100105, 100106}) EXPECT_FALSE(HasButton(id)) << id;
  EXPECT_EQ(HintOf(100097), "End the orders phase. (E)");
  gPreferences.combatReport = 1;
  gCampaignState.mapBottomRight[0] = 149;
  gMapEditorMode = 1;
  Redraw();
  for (int32_t id : {100001, 100073, 100105, 100106}) EXPECT_TRUE(HasButton(id)) << id;
  // With the computer on both sides, 100001 goes away again although the other three settings
  // still hold.
  gComputerSide = AI_PLAYS_BOTH;
  Redraw();
  EXPECT_FALSE(HasButton(100001)) << "no control zones to hand over";
}

// The demo scenario's orders map with the side panel of an Allied base, for a person to
// look at.
class OrdersSidePanelPictureTest : public ::testing::Test {
 protected:
  // Unlike the first fixture, this one loads a whole scenario into folder_. The message from
  // OpenDemoMapView is printed if the load fails.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(OpenDemoMapView(folder_.Path(), &error)) << error;
    ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
    SetCurrentFont(&gFont1);
  }
  void TearDown() override {
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&gFont1);
    TearDownDemoMapView();
    gSelectedBase = gSelectedTaskForce = gSelectedUnit = gSelectedAirGroup = 0;
    gInterfacePhase = 0;
    // The folder settings are cleared here because folder_ is destroyed with the fixture soon
    // after.
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  TempFolder folder_;
  // A direct member, so the display exists before SetUp opens the map view and is still there when
  // TearDown closes it.
  HeadlessDisplay display_{1024, 768, 16, GAME_IMAGE_ENTRIES};
  ScreenDriver driver_;
};

TEST_F(OrdersSidePanelPictureTest, TheOrdersMapShowsTheSidePanelOfTheSelectedBase) {
  // The Allied base with the most air groups, and what stands in its hex.
  int16_t base = 0;
  // Starting at -1 lets a base without air groups still be chosen. On a tie the lowest id wins,
  // since only a larger count replaces the choice.
  int32_t best = -1;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& row = gLocations[id];
    // Skips rows of the other side, rows that are not on the map and those with neither a port nor
    // an airfield.
    if (row.side != SIDE_ALLIED || row.x < 1 || row.port + row.airfield <= 0) continue;
    int32_t groups = 0;
    for (int32_t g = 1; g < MAX_AIR_GROUPS; ++g) groups += gAirGroups[g].locationId == id;
    if (groups > best) {
      best = groups;
      base = id;
    }
  }
  ASSERT_GT(base, 0) << "the demo scenario has an Allied base";
  gSelectedBase = base;
  gPanelBase = base;
  gMapPickMode = 4;
  gSelectedTaskForce = NextActiveTaskForce(-1);
  gSelectedUnit = FindGroundUnitInHex(base);
  gSelectedAirGroup = NextAirGroupMatching(base, false);
  CenterMapOnLocation(base, 1);
  TextCapture texts;
  // The map is drawn before the copies are taken, so the comparison below covers the side panel
  // and its buttons alone.
  RedrawMapView(gViewingSide, false, 0);
  const std::vector<Location> before(gLocations, gLocations + MAX_LOCATIONS);
  const std::vector<AirGroup> groups(gAirGroups, gAirGroups + MAX_AIR_GROUPS);
  // Drawing must take no random number, or the number of redraws would change how the following
  // turn plays out.
  const RandomDrawCounter draws;
  DrawOrdersSidePanel();
  RedrawPanelButtons(0, false);
  EXPECT_EQ(draws.CombatDraws(), 0u);
  EXPECT_EQ(draws.DiceDraws(), 0u);
  // Compares the whole table byte for byte, so a change to any field of any location is caught,
  // not just to the selected base.
  EXPECT_EQ(std::memcmp(before.data(), gLocations, sizeof gLocations), 0) << "drawing writes no record";
  EXPECT_EQ(std::memcmp(groups.data(), gAirGroups, sizeof gAirGroups), 0);
  EXPECT_TRUE(texts.Contains("ALLIED PLAYER"));
  bool portLine = false;
  for (const CapturedText& t : texts.Texts()) portLine |= t.text.rfind("Port: ", 0) == 0;
  EXPECT_TRUE(portLine);
  // The picture is only written out and not compared, so a changed layout does not fail the test.
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("orders_side_panel.png")));
}

}  // namespace
