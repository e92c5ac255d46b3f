/*
 * Checks which air groups the land, naval and base lists hold, and how filters, sorting, row
 * clicks and whole-list orders act on them. The fixture fills the shared world records with two
 * bases, two headquarters and four aircraft types; each test adds groups, draws a panel and reads
 * the rows back as text with cells parted by '|'. Draw makes a panel topmost, and Click sends its
 * code to the handler of that panel and draws again, so a click acts on the panel drawn last.
 * ListNotices records what the lists ask of the rest of the game.
 */
#include "screens/units/air_unit_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/formatter.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/list_panel_state.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/text_layout_check.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/record_ids.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/player_notices.h"
#include "world/selection.h"

namespace {

constexpr int32_t LAND_PANEL = 12;
constexpr int32_t NAVAL_PANEL = 13;
constexpr int32_t BASE_PANEL = 14;
constexpr int32_t DETAIL_PANEL = 11;
constexpr int16_t BASE = 300;
constexpr int16_t OTHER_BASE = 301;
constexpr int16_t HQ_A = 20;
constexpr int16_t HQ_B = 21;

uint32_t GreyButton(int32_t, int32_t) { return 0x808080; }

// The panel stack as the lists see it: one panel on top, and what they ask of the map.
class ListNotices final : public PlayerNotices {
 public:
  // Installed for the object's whole life: as a fixture member it is in place before SetUp runs
  // and is removed only after TearDown.
  ListNotices() { InstallPlayerNotices(this); }
  ~ListNotices() override { InstallPlayerNotices(nullptr); }
  bool IsTopScreenPanel(int32_t panel) override { return panel == top; }
  void OpenScreenPanel(int32_t panel) override { opened.push_back(panel); }
  void CloseScreenPanel(int32_t panel) override { closed.push_back(panel); }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }
  // Keeps the finished text, so a test can compare whole messages in the order they came up.
  void ShowMessageBox(bool, const char* format, FormatArgs args) override {
    char text[FORMAT_LIMIT];
    FormatStringV(text, format, args);
    boxes.emplace_back(text);
  }
  int32_t top = LAND_PANEL;
  std::vector<int32_t> opened;
  std::vector<int32_t> closed;
  std::vector<int16_t> centred;
  std::vector<std::string> boxes;
};

class AirUnitListsTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    for (int32_t panel : {LAND_PANEL, NAVAL_PANEL, BASE_PANEL}) {
      AddPanel(panel, panel == BASE_PANEL ? DrawBaseAirUnitsScreen : DrawAirUnitListScreen, nullptr, nullptr, 110);
      SetPanelPosition(panel, DesignX(44), DesignY(100));
      SetPanelSize(panel, 712, 348);
      ShowPanel(panel);
    }
    // These globals outlive a test, so the side, the filters, the sorting and the pick mode are
    // put to known values here, whatever ran before.
    gAiActingSide = SIDE_ALLIED;
    gViewingSide = SIDE_ALLIED;
    gMessageBoxUp = 0;
    gListSameHqFilter[AIR_LIST_SAME_HQ] = 0;
    gAirListSortColumn = 0;
    gAirListSortDescending = 0;
    gTaskForcePickMode = 0;
    ResetListFilters();
    PlaceBase(BASE, 50, 50, 1);
    PlaceBase(OTHER_BASE, 60, 60, 1);
    PlaceHeadquarters(HQ_A, 50, 50, 1, 1, 5);
    PlaceHeadquarters(HQ_B, 60, 60, 1, 1, 5);
    Type(1, "Wildcat", KIND_FIGHTER);
    Type(2, "Catalina", KIND_PATROL);
    Type(3, "Dauntless", KIND_DIVE_BOMBER);
    Type(4, "Kingfisher", KIND_FLOAT_PLANE);
  }
  void TearDown() override {
    // The lists are closed while the kit still exists; the kit goes next, and the notices last of
    // all.
    CloseScrollLists();
    kit_.reset();
  }

  static void Type(int16_t id, const char* name, uint8_t kind) {
    AircraftTypeFields fields;
    fields.name = name;
    fields.kind = kind;
    PlaceAircraftType(id, fields);
  }
  // Places a group and returns its record in the world table, so a caller can go on to change a
  // field such as arrivalTurn or side. The location is a base's id, or SHIP_ID_BASE plus a ship's
  // number for a group aboard.
  static AirGroup& Group(int16_t id, const char* name, uint8_t type, int16_t location, uint8_t ready,
                         int16_t hq = HQ_A) {
    AirGroupFields fields;
    fields.name = name;
    fields.aircraftType = type;
    fields.location = location;
    fields.maxPlanesOverride = 12;
    PlaceAirGroup(id, fields);
    AirGroup& group = gAirGroups[id];
    group.readyCount = ready;
    group.hq = hq;
    group.strikeRange = 99;
    return group;
  }
  // A carrier in a task force with a group aboard.
  int16_t CarrierForce(int16_t ship) {
    PlaceShip(ship, 5, 1, 40, "Yorktown");
    // The force starts at BASE, and its id is what the map and selection checks compare with, not
    // the ship's.
    return FormTaskForce(BASE, {ship});
  }

  // The land and naval lists share one draw function, which tells them apart by the panel index;
  // the base list has its own. The topmost panel is set first, so the notices already name the
  // right one while it draws.
  void Draw(int32_t panel) {
    notices_.top = panel;
    const int32_t index = FindPanelIndex(panel);
    if (panel == BASE_PANEL) {
      DrawBaseAirUnitsScreen(index, 1);
    } else {
      DrawAirUnitListScreen(index, 1);
    }
  }
  // Calls the handler directly with the button's code, with no mouse involved. The draw afterwards
  // makes Rows and Names show the state after the click.
  void Click(int32_t code) {
    if (notices_.top == BASE_PANEL) {
      HandleBaseAirUnitsScreen(code);
    } else {
      HandleAirUnitListScreen(code);
    }
    Draw(notices_.top);
  }

  static std::vector<std::string> Rows() { return ScrollListRows(); }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The name is the first cell; a row without '|' comes back whole, since find then gives npos.
    for (const std::string& row : Rows()) names.push_back(row.substr(0, row.find('|')));
    return names;
  }
  // Matches any part of a name, so "VF-1" is also found in "VF-1a".
  static bool Lists(const std::string& name) {
    const std::vector<std::string> names = Names();
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(name) != std::string::npos; });
  }

  // A pointer, so that the kit can be made after the base class's SetUp and dropped inside
  // TearDown.
  std::unique_ptr<ScreenTestKit> kit_;
  ListNotices notices_;
};

TEST_F(AirUnitListsTest, ListsHoldTheArrivedGroupsOfTheViewingSideByWhereTheyAre) {
  Group(1, "VF-1", 1, BASE, 10);
  Group(2, "VP-2", 2, OTHER_BASE, 6);
  Group(3, "VF-3", 1, BASE, 8).arrivalTurn = 3;          // not arrived
  Group(4, "Sentai", 1, BASE, 9).side = 0;               // the other side
  const int16_t tf = CarrierForce(40);
  Group(5, "VB-5", 3, SHIP_ID_BASE + 40, 12);
  PlaceShip(41, 6, 1, 40, "Hornet");
  gShips[41].arrivalTurn = 9;                            // a ship still to come
  // Expected to be missing below: its ship is due on turn 9 and, unlike the Yorktown, is put in no
  // task force here.
  Group(6, "VB-6", 3, SHIP_ID_BASE + 41, 12);
  ASSERT_TRUE(IsTaskForceId(tf));

  Draw(LAND_PANEL);
  EXPECT_EQ(gAirListKind, 0);
  EXPECT_TRUE(Lists("VF-1"));
  EXPECT_TRUE(Lists("VP-2"));
  EXPECT_FALSE(Lists("VF-3"));
  EXPECT_FALSE(Lists("Sentai"));
  EXPECT_FALSE(Lists("VB-5"));
  // Of six groups one has not arrived, one is the other side's and two are aboard ships, which
  // leaves VF-1 and VP-2.
  EXPECT_EQ(AirUnitListRowCount(), 2);

  Draw(NAVAL_PANEL);
  EXPECT_EQ(gAirListKind, 1);
  EXPECT_TRUE(Lists("VB-5"));
  EXPECT_FALSE(Lists("VB-6"));
  EXPECT_FALSE(Lists("VF-1"));
  EXPECT_NE(Rows()[0].find("Yorktown"), std::string::npos);

  // The base list shows the place held in gPanelBase, so this must be set before the draw.
  gPanelBase = BASE;
  Draw(BASE_PANEL);
  EXPECT_TRUE(Lists("VF-1"));
  EXPECT_FALSE(Lists("VP-2"));
  EXPECT_FALSE(Lists("VB-5"));
}

TEST_F(AirUnitListsTest, KindFiltersFollowTheAllTypesFlag) {
  Group(1, "VF-1", 1, BASE, 10);
  Group(2, "VP-2", 2, BASE, 6);
  Draw(LAND_PANEL);
  Click(64);  // fighters off
  // The first index is the list, 0 for land and 1 for naval. The flags sit at every second place
  // from 1: "All Types" at 1 + 2 * 0 = 1 and the fighters at 1 + 2 * 1 = 3. Switching one kind off
  // also clears "All Types".
  EXPECT_EQ(gAirListFilter[0][1 + 2 * 0], 0);
  EXPECT_EQ(gAirListFilter[0][1 + 2 * 1], 0);
  EXPECT_FALSE(Lists("VF-1"));
  EXPECT_TRUE(Lists("VP-2"));
  EXPECT_FALSE(IsAirKindShownOnUnitList(KIND_JET_FIGHTER));  // jets go with the fighters
  Click(64);  // every kind on again: "All Types" follows
  EXPECT_EQ(gAirListFilter[0][1], 1);
  EXPECT_TRUE(Lists("VF-1"));
  Click(63);  // "All Types" while set clears everything
  EXPECT_TRUE(Names().empty());
  // "All Types" is clear after the last click, so this one sets every kind again and both groups
  // return.
  Click(63);
  EXPECT_EQ(Names().size(), 2u);
  // The naval list and the base list keep their own flags.
  EXPECT_EQ(gAirListFilter[1][1 + 2 * 1], 1);
  EXPECT_EQ(gAirBaseListFilter[1 + 2 * 1], 1);
}

TEST_F(AirUnitListsTest, ShowGroupsOfOneHeadquartersTakesSplitGroupsByTheirParent) {
  Group(1, "VF-1", 1, BASE, 10, HQ_A);
  Group(2, "VF-2", 1, BASE, 10, HQ_B);
  // The split group's own headquarters is HQ_B, but its parent, group 1, belongs to HQ_A, and the
  // parent's is the one that counts.
  Group(2500, "VF-1a", 1, OTHER_BASE, 4, HQ_B).parentGroup = 1;
  // The view takes its headquarters from this group: HQ_A, which leaves out VF-2.
  gPanelAirGroup = 1;
  gListSameHqFilter[AIR_LIST_SAME_HQ] = 1;
  Draw(LAND_PANEL);
  EXPECT_TRUE(Lists("VF-1"));
  EXPECT_TRUE(Lists("VF-1a"));
  EXPECT_FALSE(Lists("VF-2"));
  // Back on the land list ends the headquarters view.
  notices_.top = LAND_PANEL;
  SetPanelState(NAVAL_PANEL, 0);
  // Called without Click, which would draw the list again before the closed panel and the flag are
  // checked.
  HandleAirUnitListScreen(BACK_BUTTON);
  EXPECT_EQ(notices_.closed, std::vector<int32_t>{LAND_PANEL});
  EXPECT_EQ(gListSameHqFilter[AIR_LIST_SAME_HQ], 0);
}

TEST_F(AirUnitListsTest, HeadersSortNewColumnsLargestFirstAndFlipOnASecondClick) {
  Group(1, "Alpha", 1, BASE, 4);
  Group(2, "Bravo", 1, BASE, 9);
  Group(3, "Charlie", 1, BASE, 6);
  Draw(LAND_PANEL);
  // Code 52 sorts on column 2. The ready counts 4, 9 and 6 come out as 9, 6, 4, and the second
  // click turns them into 4, 6, 9.
  Click(52);  // Ready
  EXPECT_EQ(gAirListSortColumn, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bravo", "Charlie", "Alpha"}));
  Click(52);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Charlie", "Bravo"}));
  // An unknown header code must leave the direction alone too, so the rows stay smallest first.
  Click(61);  // no column answers to it
  EXPECT_EQ(gAirListSortColumn, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Charlie", "Bravo"}));
}

TEST_F(AirUnitListsTest, ModelNamesWiderThanTheDataHoldsMoveTheFiguresRightInsideTheList) {
  // Twenty of the widest letter: the figure columns, headings and all, move right past
  // the model names, as far as the list lets them, and sorting finds them there.
  Type(5, "WWWWWWWWWWWWWWWWWWWW", KIND_FIGHTER);
  Group(1, "Alpha", 5, BASE, 4);
  Group(2, "Bravo", 1, BASE, 9);
  // Must exist before the draw, or it would miss the texts.
  TextCapture texts;
  Draw(LAND_PANEL);
  // The headings (16 pixels above the list) and the rows.
  const ScrollList& list = gScrollLists[0];
  std::vector<CapturedText> table;
  for (const CapturedText& t : texts.Texts())
    if (t.y >= list.rect.top - 16 && t.y < list.rect.bottom) table.push_back(t);
  // Compared with an empty list rather than by size, so that a failure prints the faults
  // themselves.
  EXPECT_EQ(TextLayoutFaults(table), std::vector<std::string>{});
  // If neither text were found, both would stay -1 and pass as equal; the position check after
  // that would then fail.
  int32_t readyHeader = -1, readyCell = -1;
  for (const CapturedText& t : table) {
    // The right edge of each text, its x plus its width, may not reach past the left edge of the
    // scroll bar's track.
    EXPECT_LE(t.x + GetTextWidth(t.text.c_str()), list.track.left) << t.text;
    if (t.text == "Ready") readyHeader = t.x;
    if (t.text == "4") readyCell = t.x;
  }
  EXPECT_EQ(readyHeader, readyCell) << "the heading stands over its figures";
  EXPECT_GT(readyCell, list.rect.left + 245);
  Click(52);  // Ready, most first
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bravo", "Alpha"}));
  Click(52);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Bravo"}));
}

TEST_F(AirUnitListsTest, RowsShowFiguresAndTheLongRangePatrolName) {
  AirGroup& group = Group(1, "VF-1", 1, BASE, 10);
  group.damagedCount = 2;
  group.reserveCount = 3;
  group.mission = AIR_MISSION_SWEEP;
  group.searchPercent = 99;
  Draw(LAND_PANEL);
  const std::string row = Rows()[0];
  // After the model come the ready, damaged and reserve counts, in that order.
  EXPECT_NE(row.find("Wildcat|10|2|3"), std::string::npos) << row;
  EXPECT_NE(row.find("Sweep|99"), std::string::npos) << row;
  // A sweep takes the long-range patrol name at 100 percent only; at 99 it still read "Sweep".
  group.searchPercent = 100;
  Draw(LAND_PANEL);
  EXPECT_NE(Rows()[0].find("LR CAP|100"), std::string::npos);
}

TEST_F(AirUnitListsTest, ARowOpensTheGroupPanelAndItsPlaceShowsTheGroupOnTheMap) {
  Group(1, "VF-1", 1, BASE, 10);
  const int16_t tf = CarrierForce(40);
  Group(2, "VS-2", 4, SHIP_ID_BASE + 40, 3);
  Draw(NAVAL_PANEL);
  // A row's code is the base code plus its place in the list, not the group's id: row 0 here is
  // group 2, the one group afloat.
  Click(ROW_ACTION_CODE + 0);
  EXPECT_EQ(gPanelAirGroup, 2);
  EXPECT_EQ(gShipAirGroupBrowse, 0);  // a float plane steps through the float planes
  EXPECT_EQ(notices_.opened, std::vector<int32_t>{DETAIL_PANEL});
  // Set beforehand so that the check for 0 proves the click cleared it: choosing a task force
  // drops the chosen base.
  gSelectedBase = BASE;
  Click(ROW_ON_MAP_CODE + 0);
  EXPECT_EQ(gSelectedBase, 0);
  EXPECT_EQ(gSelectedTaskForce, tf);
  EXPECT_EQ(gPanelTaskForce, tf);
  EXPECT_EQ(notices_.centred, std::vector<int16_t>{tf});
  // A row code past the list, and one with the map offset added twice, do nothing.
  notices_.opened.clear();
  Click(ROW_ACTION_CODE + 5);
  Click(ROW_ON_MAP_CODE + ROW_ON_MAP_CODE + 1);
  EXPECT_TRUE(notices_.opened.empty());
}

TEST_F(AirUnitListsTest, WholeListOrdersReachOnlyTheGroupsOfTheList) {
  AirGroup& land = Group(1, "VF-1", 1, BASE, 10);
  land.mission = AIR_MISSION_SWEEP;
  CarrierForce(40);
  AirGroup& naval = Group(2, "VF-2", 1, SHIP_ID_BASE + 40, 10);
  // Both groups start on the same mission, so an order that reached the wrong list would show at
  // once.
  naval.mission = AIR_MISSION_SWEEP;
  naval.target = BASE;
  Draw(NAVAL_PANEL);
  // Standing down sets the training mission and also clears the target.
  Click(79);
  EXPECT_EQ(naval.mission, AIR_MISSION_TRAINING);
  EXPECT_EQ(naval.target, 0);
  EXPECT_EQ(land.mission, AIR_MISSION_SWEEP);
  Click(78);
  EXPECT_EQ(naval.noUpgrade, 1);
  EXPECT_EQ(land.noUpgrade, 0);
  Click(76);
  EXPECT_EQ(naval.noReplacements, 1);
  // From here the orders go to the land list, and the naval group must keep its training mission.
  Draw(LAND_PANEL);
  Click(80);
  EXPECT_EQ(land.mission, AIR_MISSION_ESCORT);  // the commander's choice for a fighter
  EXPECT_EQ(naval.mission, AIR_MISSION_TRAINING);
  // One box for each order, in the order of the clicks: 79, 78, 76, 80.
  EXPECT_EQ(notices_.boxes,
            (std::vector<std::string>{"All groups on this list have stood down",
                                      "All groups on this list have had upgrades turn off",
                                      "All groups on this list have had replacements turn off",
                                      "All groups on this list have been reactivated"}));
}

TEST_F(AirUnitListsTest, TheBaseListNamesHeadquartersIgnoresTheMapCodeAndOrdersOnlyItsGroups) {
  Group(1, "VF-1", 1, BASE, 10, HQ_A);
  Group(2, "VF-2", 1, BASE, 10, 0);
  gPanelBase = BASE;
  Draw(BASE_PANEL);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find(gLocations[HQ_A].name), std::string::npos);
  // Group 2 has headquarters 0 and shows this word instead of a name, matched exactly as the
  // screen spells it.
  EXPECT_NE(rows[1].find("Independant"), std::string::npos);
  Click(ROW_ON_MAP_CODE + 0);
  EXPECT_TRUE(notices_.centred.empty());
  Click(ROW_ACTION_CODE + 1);
  EXPECT_EQ(gPanelAirGroup, 2);
  // Its whole-list orders stop at the base.
  Group(3, "VF-3", 1, OTHER_BASE, 10, HQ_A);
  Click(78);
  EXPECT_EQ(gAirGroups[1].noUpgrade, 1);
  EXPECT_EQ(gAirGroups[2].noUpgrade, 1);
  EXPECT_EQ(gAirGroups[3].noUpgrade, 0);
}

TEST_F(AirUnitListsTest, DrawingTheListsDrawsNothingFromTheGameGeneratorsAndWritesNoRecord) {
  Group(1, "VF-1", 1, BASE, 10);
  CarrierForce(40);
  Group(2, "VF-2", 1, SHIP_ID_BASE + 40, 10);
  gPanelBase = BASE;
  gLocations[BASE].unitType = 150;  // beyond the type names: the title shows it, the record keeps it
  // Using up a random number while drawing would make later results of the game depend on how
  // often a list was looked at.
  const uint64_t before[3] = {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  // Each panel is drawn twice, so that drawing an open list again is covered as well as the first
  // time.
  for (int32_t panel : {LAND_PANEL, LAND_PANEL, NAVAL_PANEL, NAVAL_PANEL, BASE_PANEL, BASE_PANEL}) Draw(panel);
  EXPECT_EQ(gRandom.GetDrawCount(), before[0]);
  EXPECT_EQ(gRandom2.GetDrawCount(), before[1]);
  EXPECT_EQ(gRandom3.GetDrawCount(), before[2]);
  EXPECT_EQ(gLocations[BASE].unitType, 150);
}

}  // namespace
