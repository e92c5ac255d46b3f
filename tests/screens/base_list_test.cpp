/*
 * Draws the list of a side's bases and checks its rows, sorting, filters, construction orders and
 * count columns. Clicks go straight to the list's handler, which changes global list settings or
 * base records, and the redraw that follows turns those into new rows. Tests read the rows back
 * from the scroll list's cells, by label or by column. Row numbers are part of the button codes,
 * so a click on a row depends on which bases the last drawing listed.
 */
#include "screens/units/base_list.h"

#include <string>
#include <vector>

#include "engine/font.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "tests/screens/base_panel_kit.h"
#include "world/air_group.h"
#include "world/campaign_state.h"

namespace {

constexpr int32_t LIST_PANEL = 8;

class BaseListTest : public BasePanelTest {
 protected:
  void SetUp() override {
    BasePanelTest::SetUp();
    gBaseListSameHq = 0;
    gBaseListShowResources = 0;
    // Column 1 ascending is the order by name that the first test expects. Clicks change these
    // globals, so they are set anew for each test.
    gBaseListSortColumn = 1;
    gBaseListSortDescending = 0;
    // The four bases of side 0 get different supplies, so sorting by supply has a single right
    // order. Base 700 belongs to side 1 and must stay off the list.
    Named(PlaceBase(300, 40, 40, 0), "Rabaul").supply = 900;
    Named(PlaceBase(301, 42, 40, 0), "Buin").supply = 100;
    Named(PlaceBase(302, 44, 40, 0), "Kavieng").type = 0;  // a beach
    Named(PlaceBase(303, 46, 40, 0), "Lae").type = 5;      // an airfield
    gLocations[302].supply = 500;
    gLocations[303].supply = 600;
    Named(PlaceBase(700, 60, 60, 1), "Noumea");
  }
  // Hands back the same record, so that a further field can be set in one statement.
  static Location& Named(Location& place, const char* name) {
    std::memset(place.name, 0, sizeof place.name);
    std::strncpy(place.name, name, sizeof place.name);
    return place;
  }
  static void Show() { Draw(LIST_PANEL, DrawBaseListScreen); }
  static void Click(int32_t code) {
    HandleBaseListScreen(code);
    Show();
  }
  // The names of the listed bases in the order shown (each row's label begins with it).
  static std::vector<std::string> Listed() {
    // A label is cut at its first space, so the bases here need one-word names; a label without a
    // space is kept whole.
    std::vector<std::string> names;
    for (const std::string& label : RowNames()) names.push_back(label.substr(0, label.find(' ')));
    return names;
  }
};

TEST_F(BaseListTest, TheListShowsTheSidesBasesAndSortsByAnyColumn) {
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Buin", "Kavieng", "Lae", "Rabaul"}));
  Click(53);  // supplies, largest first
  EXPECT_EQ(Listed().front(), "Rabaul");
  Click(53);
  EXPECT_EQ(Listed().front(), "Buin") << "the same column again flips the direction";
  // Rows are numbered 0 to 3 for bases 300 to 303 and keep their number when sorted. By rising
  // supply Rabaul, with 900, now stands last, yet code 103 still opens base 303, Lae.
  Click(100 + 3);
  EXPECT_EQ(notices_.opened.back(), 7);
  EXPECT_EQ(gPanelBase, 303) << "row 3 stays bound to the base it was added for";
}

TEST_F(BaseListTest, KindFiltersAndTheAllSwitch) {
  Show();
  Click(64);  // beaches off: "all" goes off too
  EXPECT_EQ(gBaseListFilter[0 + 2 * 0], 0);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Buin", "Lae", "Rabaul"}));
  Click(64);
  EXPECT_EQ(gBaseListFilter[0], 1) << "the three kinds on turn 'all' on again";
  // With "all" on, 63 switches the three kinds off together. The click on 66 then turns airfields
  // on alone; from the full list it would have removed Lae instead.
  Click(63);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(FindShownButton(67), nullptr) << "no construction buttons for an empty list";
  Click(66);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Lae"}));
}

TEST_F(BaseListTest, ConstructionStartsAndStopsForEveryListedBase) {
  gLocations[301].capacity = 3;
  gLocations[301].airfieldTarget = 3;
  gLocations[303].airfieldTarget = 3;
  // A start resumes from the kept figure or, where there is none, from 1. Buin's port goes to 40
  // and its airfield to 30, while its fortifications and Lae's airfield begin at 1.
  gLocations[301].portBuildStart = 40;
  gLocations[301].airfieldBuildStart = 30;
  gLocations[300].port = 9;  // at its limit: the port keeps still
  Click(64);                // the beach is left out
  Click(67);
  EXPECT_EQ(notices_.boxes.back(), "All bases on this list have started construction");
  EXPECT_EQ(gLocations[301].portBuild, 40);
  EXPECT_EQ(gLocations[301].airfieldBuild, 30);
  EXPECT_EQ(gLocations[301].fortProgress, 1);
  EXPECT_EQ(gLocations[300].portBuild, 0);
  EXPECT_EQ(gLocations[303].portBuild, 0) << "an airfield never starts a port";
  EXPECT_EQ(gLocations[303].airfieldBuild, 1);
  EXPECT_EQ(gLocations[302].fortProgress, 0) << "the beach is not on the list";
  EXPECT_EQ(gLocations[700].fortProgress, 0);
  // Stopping clears the running work but leaves the kept 40 in place, so that a later start can
  // resume from it.
  Click(68);
  EXPECT_EQ(notices_.boxes.back(), "All bases on this list have stoped construction");
  EXPECT_EQ(gLocations[301].portBuild, 0);
  EXPECT_EQ(gLocations[301].portBuildStart, 40);
  EXPECT_EQ(gLocations[303].airfieldBuild, 0);
}

TEST_F(BaseListTest, SameHeadquartersModeAndTheResourceColumns) {
  gLocations[300].hq = 5;
  gLocations[303].hq = 5;
  // In this mode the list depends on gPanelBase: the headquarters of base 300, number 5, selects
  // bases 300 and 303 and supplies the title.
  gPanelBase = 300;
  gBaseListSameHq = 1;
  Named(PlaceHeadquarters(5, 40, 40, 0, 0, 5), "8th Area");
  gLocations[303].resource = 4321;
  {
    TextCapture capture;
    Show();
    EXPECT_TRUE(capture.Contains("Bases of 8th Area"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Lae", "Rabaul"}));
    EXPECT_EQ(FindShownButton(62), nullptr) << "no toggle while the side's industry is off";
  }
  // Industry has to be on for the side before the button that swaps aviation data for resources is
  // offered.
  gCampaignState.industryOn[0] = 1;
  Click(62);
  EXPECT_TRUE(HasButton(62, "Show Aviation Data"));
  EXPECT_TRUE(HasButton(55, "Resources"));
  Click(100000000);
  EXPECT_EQ(gBaseListSameHq, 0);
  gCampaignState.industryOn[0] = 0;
}

TEST_F(BaseListTest, GoingToABaseSelectsItAndCentresTheMap) {
  Show();
  // 10003 is the go-to button of row 3, base 303. Four bases fill rows 0 to 3, so 10004 below has
  // no row.
  HandleBaseListScreen(10000 + 3);
  EXPECT_EQ(gPanelBase, 303);
  EXPECT_EQ(gSelectedBase, 303);
  EXPECT_EQ(notices_.centred, std::vector<int16_t>{303});
  HandleBaseListScreen(10000 + 4);
  EXPECT_EQ(notices_.centred.size(), 1u) << "a row beyond the list is ignored";
}

// Aviation support counts the side's support elements in the base's hex; it warns when
// it falls short of the planes there, unless it reaches the 250 the column stops at.
// Ships count while ready at the base.
TEST_F(BaseListTest, SupportShipAndAircraftColumnsCountWhatStandsAtTheBase) {
  // Rabaul has 4 + 5 = 9 support elements for 10 planes and warns. Buin has 150 + 100 + 50 = 300
  // planes but shows 250 required, so its 260 elements are enough although they are fewer than the
  // planes.
  SetUnitElements(300, 0, 254, 4);
  PlaceGroundUnit(1000, 40, 40, 0);
  SetUnitElements(1000, 0, 254, 5);
  PlaceGroundUnit(1001, 40, 40, 1);
  SetUnitElements(1001, 0, 254, 50);  // the enemy's elements help nobody here
  SetUnitElements(301, 0, 254, 260);
  PlaceAirGroup(10, {.side = 0, .location = 300});
  gAirGroups[10].readyCount = 10;
  PlaceAirGroup(11, {.side = 0, .location = 301});
  gAirGroups[11].readyCount = 150;
  PlaceAirGroup(12, {.side = 0, .location = 301});
  gAirGroups[12].reserveCount = 100;
  gAirGroups[12].damagedCount = 50;
  DefineShipClass(1, 1, 10, 20);
  AddShip(1, 1, 300);
  AddShip(2, 1, 300).dutyCode = 1;  // not ready yet
  // The list's cells take their colour from the game's text font.
  ASSERT_TRUE(BuildBitmapFont(&gFont1, "MS Sans Serif", 13, 400, 0));
  // The previous font is kept and put back after the drawing, since gFont1 has to be current just
  // while the cells take their colours.
  BitmapFont* const testFont = SetCurrentFont(&gFont1);
  Show();
  SetCurrentFont(testFont);
  struct Case {
    const char* base;
    const char* support;
    const char* required;
    const char* ships;
    const char* total;
    bool warns;
  };
  for (const Case& c : {Case{"Rabaul", "9", "10", "1", "10", true}, Case{"Buin", "260", "250", "0", "300", false}}) {
    std::string row;
    for (const std::string& r : ScrollListRows(0))
      if (RowCell(r, 1).rfind(c.base, 0) == 0) row = r;
    ASSERT_FALSE(row.empty()) << c.base;
    EXPECT_EQ(RowCell(row, 5), c.support) << c.base;
    EXPECT_EQ(RowCell(row, 6), c.required) << c.base;
    EXPECT_EQ(RowCell(row, 9), c.ships) << c.base;
    EXPECT_EQ(RowCell(row, 10), c.total) << c.base;
    // The support cell's colour against the plain fuel cell of the same row.
    uint32_t fuel = 0, support = 0;
    // Finds the row's y from the button that carries the base's name, then compares two text cells
    // at that y: fuel at 170 gives the plain colour, and support at 320 is the one that may warn.
    const ScrollList& list = gScrollLists[0];
    int32_t y = -1;
    for (int32_t i = 0; i < list.cellCount; ++i)
      if (list.cells[i].kind == CELL_BUTTON && std::string(gButtons->records[list.cells[i].buttonIndex].text).rfind(c.base, 0) == 0)
        y = list.cells[i].y;
    for (int32_t i = 0; i < list.cellCount; ++i) {
      const ScrollListCell& cell = list.cells[i];
      if (cell.kind != CELL_TEXT || cell.y != y) continue;
      if (cell.x == DesignX(50 + 170)) fuel = cell.colour;
      if (cell.x == DesignX(50 + 320)) support = cell.colour;
    }
    EXPECT_EQ(support != fuel, c.warns) << c.base;
  }
  CloseScrollLists();
  ReleaseFontSurfaces(&gFont1);
}

TEST_F(BaseListTest, DrawingTwiceDrawsNoNumber) {
  // Counted before the first Show, so a random draw made while the panel opens would be noticed
  // too.
  const std::vector<uint64_t> draws = GameDraws();
  Show();
  Show();
  EXPECT_EQ(GameDraws(), draws);
}

}  // namespace
