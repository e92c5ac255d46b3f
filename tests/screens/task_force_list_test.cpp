/*
 * Checks the task force list panel by drawing it and feeding it button codes. Tests place task
 * forces in gLocations, draw, and read back the rows as strings, the shown buttons, the captured
 * text, or the panel and map requests recorded by PanelNotices. The handler changes global state
 * such as the filters, the sort order and the cargo mode, and the next draw builds the rows from
 * it, so a check on rows must follow a draw. These globals outlive a test, which is why SetUp puts
 * them back to known values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/screen_layout.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/text_layout_check.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/task_force_missions.h"

namespace {

// Numbers seen in the recorded requests: a row click asks for panel 15 to open, and Back asks for
// panel 16 to close.
constexpr int32_t LIST_PANEL = 16;
constexpr int32_t DETAIL_PANEL = 15;
constexpr uint8_t CARGO_MISSION = 11;

uint32_t GreyButton(int32_t, int32_t) { return 0x808080; }

// What the panel asks of the map and the panel system.
class PanelNotices final : public PlayerNotices {
 public:
  // Installed for as long as the object lives; the destructor clears the global so that it never
  // points at a recorder that is gone.
  PanelNotices() { InstallPlayerNotices(this); }
  ~PanelNotices() override { InstallPlayerNotices(nullptr); }
  void OpenScreenPanel(int32_t panel) override { opened.push_back(panel); }
  void CloseScreenPanel(int32_t panel) override { closed.push_back(panel); }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }
  void WaitForInput(int32_t) override { ++waits; }
  std::vector<int32_t> opened;
  std::vector<int32_t> closed;
  std::vector<int16_t> centred;
  int32_t waits = 0;
};

class TaskForceListTest : public NavalTest {
 protected:
  void SetUp() override {
    NavalTest::SetUp();
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    AddPanel(LIST_PANEL, DrawTaskForceListScreen, nullptr, nullptr, 110);
    SetPanelPosition(LIST_PANEL, DesignX(44), DesignY(100));
    SetPanelSize(LIST_PANEL, 712, 348);
    ShowPanel(LIST_PANEL);
    // The list shows the forces of this side; the Allied test switches it after SetUp has run.
    gAiActingSide = SIDE_JAPANESE;
    gTaskForceListAll = 1;
    gTaskForcePickMode = 0;
    gTaskForceShowCargo = 1;
    gTaskForceSortColumn = 0;
    gTaskForceSortDescending = 0;
    gPanelTaskForce = 0;
    gMessageBoxUp = 0;
    ResetListFilters();
  }
  void TearDown() override {
    // The scroll lists are closed while the kit still exists.
    CloseScrollLists();
    kit_.reset();
  }

  // The ships are all of the DESTROYER class and take consecutive slots from firstShip, so forces
  // in one test need separate ranges: firstShip 10 with 2 ships uses 10 and 11.
  static int16_t Force(int16_t side, int16_t x, int16_t y, uint8_t mission, int16_t firstShip, int ships) {
    int16_t tf = SeaTaskForce(side, x, y, DESTROYER, firstShip, ships);
    gLocations[tf].mission = mission;
    return tf;
  }
  static void Draw() { DrawTaskForceListScreen(FindPanelIndex(LIST_PANEL), 1); }
  // Calls the handler directly, whether or not a button with this code is shown, which lets a test
  // send a code beyond the last row. The redraw then brings the rows up to date.
  static void Click(int32_t code) {
    HandleTaskForceListScreen(code);
    Draw();
  }

  static std::vector<std::string> Rows() { return ScrollListRows(); }
  // The first cell (ID#) of each row.
  static std::vector<std::string> Ids() {
    // The number shown is the slot modulo 7000: slot 7001 reads 1 and slot 8001 reads 1001.
    std::vector<std::string> ids;
    for (const std::string& row : Rows()) ids.push_back(row.substr(0, row.find('|')));
    return ids;
  }

  std::unique_ptr<ScreenTestKit> kit_;
  PanelNotices notices_;
};

TEST_F(TaskForceListTest, RowsShowTheTaskForcesFiguresInCargoAndAmmunitionMode) {
  DefineDevice(40, DEVICE_TYPE_DP_GUN, 10).effect = 8;
  gShipClasses[DESTROYER].devices[0] = 40;
  gShipClasses[DESTROYER].ammo[0] = 100;
  int16_t surface = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 2);
  gShips[10].devices[0] = 40;  // only the first ship mounts its guns
  gShips[10].deviceCounts[0] = 4;
  gShips[10].ammo[0] = 60;
  // The row shows the mean endurance of the ships: (600 + 400) / 2 = 500.
  gShips[10].endurance = 600;
  gShips[11].endurance = 400;
  Location& row = gLocations[surface];
  row.aircraftAboard = 12;
  row.suppliesAboard = 300;
  row.oilAboard = 40;
  // Fuel has no cell in the list: 900 appears in none of the expected rows.
  row.fuelAboard = 900;
  int16_t asw = Force(0, 52, 50, TF_MISSION_SURFACE_COMBAT, 20, 0);
  gLocations[asw].missionKind = TF_KIND_ASW_COMBAT;
  gLocations[asw].troopsAboard = 7;
  Draw();
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "1|Surface Combat|500|0|35|18|12|300|40|-|2|At sea",
                        "2|ASW Combat|0|0|-|-|0|  -|  -|7|0|At sea",
                    }));

  // Code 75 swaps the four cells for supplies, oil, troops and ship count for ammunition. Ship 10
  // holds 60 of 100 rounds, and ship 11, which has no guns, does not pull that down to 30. The one
  // DP gun fills two of the cells.
  Click(75);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "1|Surface Combat|500|0|35|18|12|60|60|-|-|At sea",
                        "2|ASW Combat|0|0|-|-|0|-|-|-|-|At sea",
                    }));
  // The button names the mode it leads to, so it offers cargo while ammunition is shown.
  EXPECT_NE(FindShownButtonByLabel("Show Cargo"), nullptr);
}


TEST_F(TaskForceListTest, MissionFiltersAndTheAllButtonPickTheRows) {
  Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  Force(0, 51, 50, TF_MISSION_SUB_MINELAYING, 11, 1);
  Force(0, 52, 50, CARGO_MISSION, 12, 1);  // shown under All TF only
  struct Step {
    int32_t code;
    std::vector<std::string> ids;
    uint8_t allFlag;
  };
  // Each step starts from the flags the one before left, so their order matters. Code 66 turns
  // everything off or on. Switching one filter off also clears the All flag, which hides force 3;
  // switching it on again completes the set and brings the flag back.
  const Step steps[] = {
      {0, {"1", "2", "3"}, 1},
      {66, {}, 0},                // every flag off
      {66, {"1", "2", "3"}, 1},   // every flag on
      {74, {"1"}, 0},             // Sub Ops off: all off, Cargo hidden with it
      {74, {"1", "2", "3"}, 1},   // every filter on again
      {66, {}, 0},
      {74, {"2"}, 0},             // Sub Ops shows the minelayers
      {68, {"1", "2"}, 0},        // and Surface the surface force
  };
  for (const Step& step : steps) {
    if (step.code != 0) HandleTaskForceListScreen(step.code);
    Draw();
    EXPECT_EQ(Ids(), step.ids) << "after code " << step.code;
    EXPECT_EQ(gTaskForceFilterAll[0], step.allFlag) << "after code " << step.code;
  }
  // These flags sit in an array of their own, read here at the even indexes 0 to 16; clicks made
  // in the list of all forces must leave them at 1.
  for (int32_t k = 0; k <= 8; ++k) EXPECT_EQ(gTaskForceFilterHex[2 * k], 1) << "the hex list keeps its own flags";
}

TEST_F(TaskForceListTest, TheAlliedListNumbersItsTaskForcesFrom8000) {
  Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  for (int16_t n = 0; n < 5; ++n) Force(1, 60, 60, TF_MISSION_TRANSPORT, static_cast<int16_t>(3000 + n), 1);
  gAiActingSide = SIDE_ALLIED;
  gTaskForceSortColumn = 0;
  gTaskForceSortDescending = 1;
  Draw();
  // Force 1 belongs to the other side and is missing; descending order puts slot 8005, shown as
  // 1005, first.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1005", "1004", "1003", "1002", "1001"}));
}

TEST_F(TaskForceListTest, HexModeListsTheSelectedTaskForcesHexWithoutTheLocationColumn) {
  int16_t here = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  Force(0, 51, 50, TF_MISSION_SURFACE_COMBAT, 11, 1);
  Force(0, 50, 50, TF_MISSION_TRANSPORT, 12, 1);
  gTaskForceListAll = 0;
  gSelectedTaskForce = here;
  TextCapture texts;
  Draw();
  // Force 2 at 51, 50 drops out. Without the Location cell the rows end with the ship count.
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "1|Surface Combat|6000|0|35|18|0|  -|  -|-|1",
                        "3|Transport|6000|0|35|18|0|  -|  -|-|1",
                    }));
  EXPECT_TRUE(texts.Contains("Task Forces"));
  EXPECT_TRUE(texts.Contains("in this Hex"));
  EXPECT_EQ(FindShownButton(ROW_ON_MAP_CODE), nullptr);
  EXPECT_EQ(FindShownButtonByLabel("Location"), nullptr);

  gTaskForceListAll = 1;
  Draw();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(texts.Contains("Active Task Forces"));
  EXPECT_NE(FindShownButton(ROW_ON_MAP_CODE), nullptr);
}

TEST_F(TaskForceListTest, TheLocationColumnSaysWhereTheTaskForceIsBound) {
  Location& port = PlaceBase(300, 70, 70, 0);
  std::snprintf(port.name, sizeof(port.name), "Truk");
  struct Case {
    const char* what;
    int16_t destination, destX, destY, docked;
    const char* shown;
  };
  // A destination hex comes before the port where the force is docked, so the second case does not
  // mention Truk. A hex counts as set when both coordinates are non-zero, so 60 with 0 reads as at
  // sea.
  const Case cases[] = {
      {"a destination base", 300, 0, 0, 0, "Truk, move to"},
      {"a destination hex", 0, 60, 61, 300, "move to 60 , 61"},
      {"a hex with one coordinate unset", 0, 60, 0, 0, "At sea"},
      {"docked", 0, 0, 0, 300, "Truk"},
      {"at sea", 0, 0, 0, 0, "At sea"},
  };
  int16_t tf = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  for (const Case& c : cases) {
    Location& row = gLocations[tf];
    // All four fields are written on every pass, so nothing left from the previous case can decide
    // the text.
    row.destination = c.destination;
    row.destX = c.destX;
    row.destY = c.destY;
    row.linkedLocation = c.docked;
    Draw();
    const std::string shown = Rows().at(0);
    EXPECT_EQ(shown.substr(shown.rfind('|') + 1), c.shown) << c.what;
  }
}

TEST_F(TaskForceListTest, NoPassageIsNeededWithoutADestinationOrForTheBaseAtHand) {
  PlaceBase(300, 50, 50, 0);
  int16_t tf = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  for (int16_t destination : {int16_t{0}, int16_t{300}}) {
    gLocations[tf].destination = destination;
    gLocations[tf].linkedLocation = destination == 0 ? 0 : 300;
    Draw();
    // The first 24 characters end just after the Needed cell. Base 300 lies in the force's own
    // hex, so the trip there costs 0, just as having no destination does.
    EXPECT_EQ(Rows().at(0).substr(0, 24), "1|Surface Combat|6000|0|") << destination;
  }
}

// The ink of the first row's Needed cell (the fourth from the left).
uint32_t NeededCellInk() {
  const ScrollList& list = gScrollLists[0];
  std::vector<std::pair<int32_t, uint32_t>> cells;
  for (int32_t i = 0; i < list.cellCount; ++i)
    if (list.cells[i].kind == CELL_TEXT && list.cells[i].rowY == 0)
      cells.emplace_back(list.cells[i].x, list.cells[i].colour);
  // Sorting by x gives the order on screen, whatever order the cells were stored in. With fewer
  // than three text cells the result is 0.
  std::sort(cells.begin(), cells.end());
  return cells.size() > 2 ? cells[2].second : 0;  // ID#, Endure, Needed (Mission is a button)
}

// The way out and back costs 60 per hex; it shows in the warning ink once 80 per hex
// reaches the endurance, and a force with nowhere to go shows 0 in the plain ink.
TEST_F(TaskForceListTest, NeededShowsTheRoundTripInTheInkOfItsFuel) {
  PlaceBase(300, 50, 50, 0);
  PlaceBase(301, 54, 50, 0);
  const int16_t tf = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  Location& force = gLocations[tf];
  force.homeBase = 300;
  // The game's text font, whose ink the cells take.
  ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
  SetCurrentFont(&gFont1);
  struct Case {
    int16_t destination;
    int16_t endurance;
    const char* needed;
    uint32_t ink;
  };
  // From 50 to 54 is 4 hexes, so out and back costs 8 * 60 = 480. The warning limit is 8 * 80 =
  // 640: an endurance of 6000 keeps the plain ink, and exactly 640 already changes it.
  for (const Case& c : {Case{0, 6000, "0", TEXT_COLOURS[2]}, Case{301, 6000, "480", TEXT_COLOURS[2]},
                        Case{301, 640, "480", TEXT_COLOURS[1]}}) {
    force.destination = c.destination;
    force.startX = c.destination == 0 ? 0 : 54;
    force.startY = c.destination == 0 ? 0 : 50;
    gShips[10].endurance = c.endurance;
    Draw();
    EXPECT_EQ(RowCell(Rows().at(0), 3), c.needed) << c.destination << " " << c.endurance;
    EXPECT_EQ(NeededCellInk(), c.ink) << c.destination << " " << c.endurance;
  }
  // The lists are closed and the current font unset before the surfaces are released, so nothing
  // can go on drawing with a released font.
  CloseScrollLists();
  SetCurrentFont(nullptr);
  ReleaseFontSurfaces(&gFont1);
}

TEST_F(TaskForceListTest, ARowClickOpensTheDetailPanelOrOnlyHandsTheTaskForceBack) {
  int16_t first = Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  int16_t second = Force(0, 51, 50, TF_MISSION_TRANSPORT, 11, 1);
  Draw();
  // Row codes are a base plus the row index counted from 0, so + 1 means the second row.
  for (int32_t code : {ROW_ACTION_CODE + 1, ROW_ON_MAP_CODE + 1, 50, 66, 74, 75, BACK_BUTTON, EXIT_ALL_BUTTON}) {
    const Button* button = FindShownButton(code);
    ASSERT_NE(button, nullptr) << code;
    EXPECT_EQ(button->callback, HandleTaskForceListScreen) << code;
  }
  EXPECT_EQ(kit_->HintText(ROW_ACTION_CODE + 1), "Pick TF 2");
  EXPECT_EQ(kit_->HintText(ROW_ON_MAP_CODE + 1), "Go to TF 2");

  Click(ROW_ACTION_CODE + 1);
  EXPECT_EQ(gPanelTaskForce, second);
  EXPECT_EQ(notices_.opened, std::vector<int32_t>{DETAIL_PANEL});

  gTaskForcePickMode = 1;
  Click(ROW_ACTION_CODE + 0);
  EXPECT_EQ(gPanelTaskForce, first);
  EXPECT_EQ(notices_.opened.size(), 1u) << "picking for the map opens nothing";

  // Starts at 0 so that a click accepted by mistake would show. Index 2 lies past the two rows,
  // and a raised message box blocks both the row click and filter code 66.
  gPanelTaskForce = 0;
  Click(ROW_ACTION_CODE + 2);  // beyond the rows
  gMessageBoxUp = 1;
  Click(ROW_ACTION_CODE + 0);
  Click(66);
  gMessageBoxUp = 0;
  EXPECT_EQ(gPanelTaskForce, 0);
  EXPECT_EQ(gTaskForceFilterAll[0], 1);

  HandleTaskForceListScreen(BACK_BUTTON);
  EXPECT_EQ(notices_.closed, std::vector<int32_t>{LIST_PANEL});
}

TEST_F(TaskForceListTest, TheLocationButtonShowsTheTaskForceOnTheMap) {
  Force(0, 50, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  int16_t second = Force(0, 51, 50, TF_MISSION_TRANSPORT, 11, 1);
  // A non-zero base beforehand makes the change visible: going to a task force deselects the base.
  gSelectedBase = 217;
  Draw();
  Click(ROW_ON_MAP_CODE + 1);
  EXPECT_EQ(gSelectedTaskForce, second);
  EXPECT_EQ(gPanelTaskForce, second);
  EXPECT_EQ(gSelectedBase, 0);
  EXPECT_EQ(notices_.centred, std::vector<int16_t>{second});
  EXPECT_EQ(notices_.waits, 1);
}

TEST_F(TaskForceListTest, HeadersSortLargestFirstThenFlip) {
  Force(0, 50, 50, TF_MISSION_TRANSPORT, 10, 1);
  Force(0, 51, 50, TF_MISSION_SURFACE_COMBAT, 11, 1);
  Force(0, 52, 50, TF_MISSION_BOMBARDMENT, 12, 1);
  gShips[10].endurance = 300;
  gShips[11].endurance = 900;
  gShips[12].endurance = 600;
  Draw();
  EXPECT_EQ(kit_->HintText(52), "Sort by endurance");
  Click(52);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "3", "1"}));
  Click(52);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "3", "2"}));
  // A new column starts largest first again, although the last click left the order ascending.
  // Code 51 is column 1, and descending names give Transport, Surface Combat, Bombardment.
  Click(51);  // mission names, largest first
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(gTaskForceSortColumn, 1);
  EXPECT_EQ(gTaskForceSortDescending, 1);
}

// The longest names the list can show: a column moves past the widest text of the one
// before, and a Location too long for the room left is cut at the list's edge.
TEST_F(TaskForceListTest, LongNamesReadClearlyInBothModesAndTheLocationEndsInsideTheList) {
  Location& port = PlaceBase(300, 70, 70, 0);
  std::snprintf(port.name, sizeof(port.name), "%s", "Wmmmmmmmmmmmmmmmmmmm");
  const std::string full = std::string(port.name, 20) + ", move to";
  const int16_t minelayer = Force(0, 50, 50, 9, 10, 2);  // Sub Minelaying
  gLocations[minelayer].destination = 300;
  gLocations[minelayer].suppliesAboard = 123456;
  gShips[10].endurance = 30000;
  Force(0, 52, 50, TF_MISSION_SURFACE_COMBAT, 20, 1);
  for (uint8_t cargo : {1, 0}) {
    gTaskForceShowCargo = cargo;
    TextCapture texts;
    Draw();
    // The unary plus in the message prints the flag as a number; a plain uint8_t would come out as
    // a character.
    for (const std::string& fault : TextLayoutFaults(texts.Texts()))
      ADD_FAILURE() << fault << " (cargo " << +cargo << ")";
  }
  // The loop ended in ammunition mode, so cargo mode is set again before the Location text is
  // measured.
  gTaskForceShowCargo = 1;
  Draw();
  const Button* location = FindShownButton(ROW_ON_MAP_CODE);
  ASSERT_NE(location, nullptr);
  const std::string shown = location->text;
  // Being shorter than the full text proves it was cut, and rfind from position 0 can match at the
  // start alone, so what remains must be a prefix.
  EXPECT_LT(shown.size(), full.size());
  EXPECT_EQ(full.rfind(shown, 0), 0U) << shown;
  EXPECT_LE(location->x + GetTextWidth(shown.c_str()), gScrollLists[0].rect.right - SCROLL_BAR_WIDTH);
}

TEST_F(TaskForceListTest, ATaskForceWhoseIconIsNotLaidOutIsListedAndLeftAsItIs) {
  const int16_t tf = Force(0, 40, 50, TF_MISSION_SURFACE_COMBAT, 10, 1);
  gLocations[tf].slotX = gLocations[tf].slotY = 0;
  gMapIcons[tf].slotX = gMapIcons[tf].slotY = 0;
  // Copied before the draw; comparing the whole structs byte by byte also catches a change to a
  // field the test does not name.
  const Location row = gLocations[tf];
  const MapIcon icon = gMapIcons[tf];
  Draw();
  EXPECT_EQ(Ids(), std::vector<std::string>{std::to_string(tf % 7000)});
  EXPECT_EQ(std::memcmp(&row, &gLocations[tf], sizeof row), 0) << "drawing lays out no icon";
  EXPECT_EQ(std::memcmp(&icon, &gMapIcons[tf], sizeof icon), 0);
}

TEST_F(TaskForceListTest, DrawingTheListDrawsNoGameNumbersAndWritesAPictureForAReviewer) {
  DefineDevice(40, DEVICE_TYPE_NAVAL_GUN, 10).effect = 8;
  gShipClasses[DESTROYER].devices[0] = 40;
  gShipClasses[DESTROYER].ammo[0] = 100;
  const uint8_t missions[] = {TF_MISSION_SURFACE_COMBAT, TF_MISSION_TRANSPORT, TF_MISSION_AIR_COMBAT,
                              TF_MISSION_SUB_PATROL,     TF_MISSION_REPLENISHMENT, TF_MISSION_BOMBARDMENT};
  // With two ships per force this runs 10, 12 and so on to 20, which puts the forces at x = 43,
  // 45, 40, 42, 44 and 46, with supplies from 1000 to 2000.
  int16_t ship = 10;
  for (uint8_t mission : missions) {
    int16_t tf = Force(0, static_cast<int16_t>(40 + ship % 7), 50, mission, ship, 2);
    for (int16_t s = ship; s < ship + 2; ++s) {
      gShips[s].devices[0] = 40;
      gShips[s].deviceCounts[0] = 4;
      gShips[s].ammo[0] = static_cast<uint8_t>(50 + s);
    }
    gLocations[tf].suppliesAboard = 100 * ship;
    ship = static_cast<int16_t>(ship + 2);
  }
  // Counting starts after the world is built, so the draw alone is measured. If drawing used
  // random numbers, looking at the list could change later results in the game.
  RandomDrawCounter draws;
  Draw();
  EXPECT_EQ(draws.CombatDraws(), 0u);
  EXPECT_EQ(draws.DiceDraws(), 0u);
  EXPECT_TRUE(WriteShownFrame(ArtifactPath("task_force_list.png")));
}
}  // namespace
