/*
 * Checks the ground unit list in its two modes: the units of one hex, given by the shown base or
 * by the hex picked on the map, and the units of the whole map when gUnitListAll is set. The tests
 * set globals, draw the panel and read back its rows, texts and buttons; Click handles a code and
 * draws again, so that what is read matches the new state. Four units of known strength, three at
 * the base and one in another hex, make the expected rows and totals easy to work out. Filters,
 * sorting, replacement switches and name cutting are each tried on them.
 */
#include "screens/units/ground_unit_list.h"

#include <set>
#include <string>
#include <vector>

#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/list_panel_state.h"
#include "screens/units/base_tallies.h"
#include "tests/screens/base_panel_kit.h"
#include "tests/support/text_layout_check.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/ship.h"
#include "world/world_upkeep.h"

namespace {

constexpr int32_t LIST_PANEL = 10;
// BASE numbers a location and RIFLES a device. They share the value 300 but index different
// tables.
constexpr int16_t BASE = 300;
constexpr int16_t RIFLES = 300;

class GroundUnitListTest : public BasePanelTest {
 protected:
  void SetUp() override {
    BasePanelTest::SetUp();
    // Mode, sorting and pick state are globals that an earlier test may have changed.
    gUnitListAll = 0;
    gUnitListSameHq = 0;
    gUnitListSortColumn = 1;
    gUnitListSortDescending = 0;
    gTaskForcePickMode = 0;
    PlaceBase(BASE, 40, 40, 0);
    DefineDevice(RIFLES, 23, 3).antiSoft = 20;
    // Each unit holds rifles alone, in different numbers, so a total or a sort order shows which
    // units were counted.
    Unit(900, "Alpha", 40, 40, LOC_TYPE_INFANTRY, 3);
    Unit(901, "Bravo", 40, 40, LOC_TYPE_ENGINEER, 8);
    Unit(902, "Charlie", 40, 40, LOC_TYPE_HQ, 5);
    Unit(903, "Delta", 50, 50, LOC_TYPE_INFANTRY, 1);  // another hex
    gPanelBase = BASE;
  }
  static void Unit(int16_t id, const char* name, int16_t x, int16_t y, int16_t type, int16_t rifles) {
    Location& unit = PlaceGroundUnit(id, x, y, 0, type);
    // Zeroing the whole field first leaves no letters of a former name behind a shorter new one.
    std::memset(unit.name, 0, sizeof unit.name);
    std::strncpy(unit.name, name, sizeof unit.name);
    SetUnitElements(id, 0, RIFLES, rifles);
  }
  static void Show() { Draw(LIST_PANEL, DrawGroundUnitListScreen); }
  static void Click(int32_t code) {
    HandleGroundUnitListScreen(code);
    Show();
  }
  static std::vector<std::string> Listed() {
    std::vector<std::string> names;
    // Cuts each label at its first space, so it suits the one-word names of this fixture. A label
    // with no space is kept whole.
    for (const std::string& label : RowNames()) names.push_back(label.substr(0, label.find(' ')));
    return names;
  }
};

TEST_F(GroundUnitListTest, TheHexModeListsTheUnitsAtTheBaseAndTalliesThem) {
  gLocations[901].arrivalTurn = 3;  // not yet arrived
  TextCapture capture;
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Charlie"}));
  const HexForces forces = TallyHexForcesAround(BASE);
  EXPECT_TRUE(capture.Contains("Infantry: " + std::to_string(forces.infantry)));
  // Each rifle weighs 3, so the sum is 3 x 16 = 48. Bravo's 8 are in it although Bravo has not
  // arrived and is not listed.
  EXPECT_EQ(forces.infantry, 3 * (3 + 8 + 5));
  // Bravo is an engineer unit by type but holds only rifles: the tally goes by the devices, not by
  // the unit's type.
  EXPECT_EQ(forces.engineers, 0);
  EXPECT_EQ(TallyHexForcesAt(900).infantry, forces.infantry) << "the same hex counted from one of its units";
  char name[FORMAT_LIMIT];
  FormatUnitName(BASE, name);
  EXPECT_TRUE(capture.Contains(std::string("Japanese Ground Units at ") + name));
  EXPECT_TRUE(HasButton(56, "Supplies"));
  EXPECT_EQ(FindShownButton(55), nullptr);
}

// With no base shown the list and its box stand for the hex picked on the map: the box
// names it, its first unit gives the fortifications (building whenever its progress is
// set), the tallies count that unit too, and the replacement buttons cover that hex.
TEST_F(GroundUnitListTest, WithNoBaseShownTheListStandsForThePickedHex) {
  gPanelBase = 0;
  gSelectedHexX = 40;
  gSelectedHexY = 40;
  gLocations[900].forts = 2;
  gLocations[BASE].forts = 3;
  struct Case {
    int16_t base;
    int16_t progress;
    const char* line;
    const char* notLine;
  };
  // A negative progress is where the two sources differ: for the picked hex, -1 still reads as
  // building, while for a base it does not. The level shows which record was read, 2 for unit 900
  // and 3 for the base. The notLine entries are needed because the shorter text is also the
  // beginning of the longer one.
  const Case cases[] = {
      {0, 0, "Fortifications (2)", "Fortifications (2) Building"},
      {0, 5, "Fortifications (2) Building", nullptr},
      {0, -1, "Fortifications (2) Building", nullptr},
      {BASE, 5, "Fortifications (3) Building", nullptr},
      {BASE, -1, "Fortifications (3)", "Fortifications (3) Building"},
  };
  for (const Case& c : cases) {
    gPanelBase = c.base;
    gLocations[c.base == 0 ? 900 : BASE].fortProgress = c.progress;
    TextCapture capture;
    Show();
    EXPECT_TRUE(capture.Contains(c.line)) << c.line << " " << c.progress;
    if (c.notLine != nullptr) EXPECT_FALSE(capture.Contains(c.notLine)) << c.progress;
    if (c.base == 0) {
      EXPECT_TRUE(capture.Contains("Japanese Ground Units at Hex 40, 40"));
      EXPECT_TRUE(capture.Contains("Infantry: " + std::to_string(3 * (3 + 8 + 5))));
    }
  }
  gPanelBase = 0;
  // The pick moves to Delta's hex, so the switch must reach 903 and leave the units at 40, 40
  // alone.
  gSelectedHexX = 50;
  gSelectedHexY = 50;
  Click(72);
  EXPECT_EQ(gLocations[903].noReplacements, 1);
  EXPECT_EQ(gLocations[900].noReplacements, 0);
}

TEST_F(GroundUnitListTest, KindFiltersAdmitOnlyTheirTypesAndAllAloneAdmitsNothing) {
  Show();
  Click(64);  // HQs off
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Bravo"}));
  // Switching the headquarters off also cleared the "all" flag, so this click turns it on again,
  // and every kind with it. The next click finds it on and turns everything off.
  Click(63);  // "all" was off: every kind on
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
  Click(63);
  EXPECT_TRUE(Listed().empty());
  FilterFlag(gUnitListFilterHex, 0, 0) = 1;
  Show();
  EXPECT_TRUE(Listed().empty()) << "the 'all' flag alone admits nothing";
  // Admits the engineers, with every other kind still off.
  Click(68);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bravo"}));
  EXPECT_EQ(gUnitListFilterAll[0], 1) << "the all-units mode keeps its own filters";
}

TEST_F(GroundUnitListTest, SortingKeepsEachRowBoundToItsUnit) {
  gUnitListAll = 1;
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
  // Assault follows the rifles here, so Bravo with 8 leads.
  Click(54);  // assault, largest first
  EXPECT_EQ(Listed().front(), "Bravo");
  HandleGroundUnitListScreen(56);  // the supplies column is not shown in this mode
  EXPECT_EQ(gUnitListSortColumn, 4);
  // Bravo now stands in the first row, yet code 100 still opens Alpha, unit 900. The codes number
  // the units as they were gathered, not as they are sorted.
  HandleGroundUnitListScreen(100 + 0);
  EXPECT_EQ(gPanelUnit, 900);
  EXPECT_EQ(notices_.opened.back(), 9);
}

TEST_F(GroundUnitListTest, ReplacementsSwitchForEveryCoveredUnitArrivedOrNot) {
  // Keeps Charlie out of the rows while it still stands in the hex.
  gLocations[902].arrivalTurn = 5;
  Show();
  Click(72);
  EXPECT_EQ(notices_.boxes.back(), "All units on list have had replacements turned off");
  EXPECT_EQ(gLocations[900].noReplacements, 1);
  EXPECT_EQ(gLocations[902].noReplacements, 1) << "not listed, but in the covered set";
  EXPECT_EQ(gLocations[903].noReplacements, 0) << "another hex";
  Click(71);
  EXPECT_EQ(notices_.boxes.back(), "All units on list have had replacements turned on");
  EXPECT_EQ(gLocations[900].noReplacements, 0);
}

TEST_F(GroundUnitListTest, TheLocationColumnNamesTheBaseTheTaskForceOrTheHex) {
  gUnitListAll = 1;
  DefineShipClass(1, 12, 10, 14);
  AddShip(10, 1, BASE);
  // The ship must be in the force before the list is drawn, because the place of a carried unit is
  // found from the unit to its ship and on to the ship's force.
  const int16_t tf = FormTaskForce(BASE, {10});
  gLocations[903].carryingShip = 10;
  Show();
  EXPECT_TRUE(HasButton(10000 + 0, NameOf(BASE)));
  EXPECT_TRUE(HasButton(10000 + 3, "TF " + std::to_string(tf % 7000)));
  EXPECT_EQ(ScreenTestKit::HintText(10000 + 3), "Go to TF " + std::to_string(tf % 7000));
  // Off the ship, Delta stands in a hex with no base, so the column falls back to the coordinates.
  gLocations[903].carryingShip = 0;
  Show();
  EXPECT_TRUE(HasButton(10000 + 3, "at 50 , 50"));
  HandleGroundUnitListScreen(10000 + 0);
  EXPECT_EQ(gSelectedUnit, 900);
  EXPECT_EQ(gSelectedBase, BASE);
  EXPECT_EQ(notices_.centred.back(), BASE);
}

// Names longer than their room in this font are cut to it, so that none runs into the
// next column, past the list or into the filters; the row still opens its unit.
TEST_F(GroundUnitListTest, LongNamesAreCutToTheirColumnsAndRunIntoNothing) {
  gUnitListAll = 1;
  const std::string wide(20, 'W');
  // All 20 bytes are letters, so these names have no terminator, and drawing must stop at the
  // field's end by itself.
  for (int16_t id : {int16_t{900}, int16_t{902}, BASE}) std::memcpy(gLocations[id].name, wide.data(), wide.size());
  // Gives Alpha a headquarters with a wide name, so that this column has something to cut too.
  gLocations[900].hq = 902;
  TextCapture capture;
  Show();
  EXPECT_EQ(TextLayoutFaults(capture.Texts()), std::vector<std::string>{});
  // The name, headquarters and base cells hold beginnings of their names, cut short.
  std::set<int32_t> cut;
  // Keeps each text that is a beginning of the wide name, longer than 3 letters but short of the
  // full 20, and notes its distance from the list's left edge. The set folds the rows together,
  // which leaves one entry for each column that was cut.
  for (const CapturedText& t : capture.Texts())
    if (t.text.size() < wide.size() && t.text.size() > 3 && wide.compare(0, t.text.size(), t.text) == 0)
      cut.insert(t.x - gScrollLists[0].rect.left);
  EXPECT_EQ(cut, (std::set<int32_t>{60, 195, 445}));

  // In the hex mode a long base name is cut from the title short of the filters; the
  // side box names it in full.
  gUnitListAll = 0;
  const std::string place = "Port Haltenash Field";
  std::memcpy(gLocations[BASE].name, place.data(), place.size());
  TextCapture hexTexts;
  Show();
  EXPECT_EQ(TextLayoutFaults(hexTexts.Texts()), std::vector<std::string>{});
  bool whole = false;
  // True if some text starts with the uncut name; the title begins with other words and so cannot
  // satisfy this.
  for (const CapturedText& t : hexTexts.Texts()) whole = whole || t.text.rfind(place, 0) == 0;
  EXPECT_TRUE(whole);
  HandleGroundUnitListScreen(100 + 0);
  EXPECT_EQ(gPanelUnit, 900);
}

TEST_F(GroundUnitListTest, DrawingTwiceDrawsNoNumberAndWritesNoRecord) {
  // A planted value that does not match the unit's 3 rifles: if drawing worked out the assault and
  // stored it, the comparison below would show it.
  gLocations[900].assault = 99;
  const std::vector<uint64_t> draws = GameDraws();
  std::vector<Location> locations(gLocations, gLocations + MAX_LOCATIONS);
  Show();
  Show();
  EXPECT_EQ(GameDraws(), draws);
  EXPECT_EQ(std::memcmp(locations.data(), gLocations, sizeof(Location) * MAX_LOCATIONS), 0);
}

}  // namespace
