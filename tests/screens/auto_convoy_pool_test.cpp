/*
 * Tests the screen that enters ships and bases in the automatic convoy pool, together with the
 * rules for which ship types and bases may take part. The fixture sets up ships and bases that
 * each meet or fail one condition. Clicks and checks are queued on the driver and run inside
 * AutoConvoyPoolScreen, which returns once Back is clicked. The choices are kept in flags on the
 * ships and bases themselves, so the tests read those flags as well as the listed rows.
 */
#include "screens/airnaval/auto_convoy_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/headless_display.h"
#include "world/dice.h"
#include "world/hex_map.h"
#include "world/ship_chains.h"

namespace {

constexpr int16_t HOME = 852, ORIGIN = 473, NEAR_BASE = 480, INLAND = 481, FAR_BASE = 482, EAST_BASE = 483;
constexpr int16_t PC = 8;

class AutoConvoyPoolTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    DefineShipClass(PC, SHIP_PC, 12, 18);
    Coastal(PlaceBase(HOME, 20, 20, SIDE_ALLIED));
    Coastal(PlaceBase(ORIGIN, 60, 60, SIDE_ALLIED));
    // Stands on the same hex as ORIGIN, so distance cannot rule it out.
    Coastal(PlaceBase(NEAR_BASE, 60, 60, SIDE_ALLIED));
    PlaceBase(INLAND, 62, 62, SIDE_ALLIED);                // no shore
    Coastal(PlaceBase(FAR_BASE, 60, 140, SIDE_ALLIED));    // 80 hexes off
    Coastal(PlaceBase(EAST_BASE, 130, 60, SIDE_ALLIED));   // too far east
    gLocations[PORT].x = 0;                                // the fixture's port is not in play here
    const int16_t classes[] = {AK, DD, CA, PC, DD};
    // Gives ships 3001 to 3005 in the order of classes: a cargo ship and a destroyer that may
    // join, a cruiser and a patrol craft that may not, and a destroyer that is made late below.
    for (int16_t k = 0; k < 5; ++k) AddShip(static_cast<int16_t>(3001 + k), classes[k], HOME);
    gShips[3005].arrivalTurn = 3;  // not yet arrived
  }
  // Marks the hex under the base, so the base must have its coordinates first; that is why the
  // calls wrap PlaceBase.
  static void Coastal(Location& base) { gHexMap[base.x * MAP_SIZE + base.y].sideSummary = 1; }
  static std::vector<std::string> Rows() { return ScrollListRows(); }
  // Looks anywhere in the row because the name stands in a different cell in the ship view and the
  // base view.
  static bool Listed(const std::string& name) {
    for (const std::string& row : ScrollListRows())
      if (row.find(name) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AutoConvoyPoolTest, PatrolCraftPoolOnlyForTheJapaneseSide) {
  EXPECT_TRUE(IsPoolableShipType(SHIP_PC, SIDE_JAPANESE));
  EXPECT_FALSE(IsPoolableShipType(SHIP_PC, SIDE_ALLIED));
  for (int16_t type : {SHIP_DD, SHIP_AK, SHIP_TK, SHIP_SC}) EXPECT_TRUE(IsPoolableShipType(type, SIDE_ALLIED)) << type;
  for (int16_t type : {SHIP_CA, SHIP_CV, SHIP_AP, SHIP_SS}) EXPECT_FALSE(IsPoolableShipType(type, SIDE_JAPANESE)) << type;
}

TEST_F(AutoConvoyPoolTest, TheHarboursPoolableShipsAreSwitchedOneByOneOrByGroup) {
  Driver().Then([] {
    EXPECT_TRUE(Listed("Ship 3001"));
    EXPECT_TRUE(Listed("Ship 3002"));
    EXPECT_FALSE(Listed("Ship 3003")) << "a cruiser";
    EXPECT_FALSE(Listed("Ship 3004")) << "an Allied patrol craft";
    EXPECT_FALSE(Listed("Ship 3005")) << "still to come";
  });
  // Ship rows answer to 2000 plus their place counted from 0, so 2001 is the second row.
  Driver().ThenClick(2001);  // the destroyer, listed second
  Driver().Then([] { EXPECT_EQ(gShips[3002].convoyPool, 1); });
  Driver().ThenClickLabel("Select All Cargo");
  Driver().Then([] { EXPECT_EQ(gShips[3001].convoyPool, 1); });
  // Must clear the destroyer and leave the cargo ship, which shows that the groups are kept apart.
  Driver().ThenClickLabel("Remove All Escort");
  Driver().Then([] {
    EXPECT_EQ(gShips[3002].convoyPool, 0);
    EXPECT_EQ(gShips[3001].convoyPool, 1);
  });
  Driver().ThenClick(5);  // the other harbour: nothing there
  Driver().Then([] { EXPECT_TRUE(Rows().empty()); });
  // Clicked while the empty harbour is shown. Ship 3002 was just removed, so it would be back at 1
  // if the button reached beyond the harbour on view.
  Driver().ThenClickLabel("Select All Ships");
  Driver().ThenClick(4);
  Driver().Then([] {
    EXPECT_EQ(gShips[3001].convoyPool, 1) << "the flags stay when the harbour changes";
    EXPECT_EQ(gShips[3002].convoyPool, 0) << "selecting in an empty harbour changes nothing";
  });
  Driver().ThenClick(BACK_BUTTON);
  AutoConvoyPoolScreen();
  // The cruiser was never listed, and the group buttons must not have touched it either.
  EXPECT_EQ(gShips[3003].convoyPool, 0);
}

TEST_F(AutoConvoyPoolTest, OnlyNearCoastalBasesCanBeSwitchedOnButAnyCanBeSwitchedOff) {
  gLocations[FAR_BASE].inConvoyPool = 1;  // took part before it became out of reach
  Driver().ThenClickLabel("List Bases");
  Driver().Then([] {
    EXPECT_TRUE(Listed("Base 480"));
    EXPECT_TRUE(Listed("Base 482")) << "it takes part, so it stays listed";
    EXPECT_FALSE(Listed("Base 481"));
    EXPECT_FALSE(Listed("Base 483"));
  });
  Driver().ThenClickLabel("Remove All Bases");
  Driver().Then([] {
    EXPECT_EQ(gLocations[FAR_BASE].inConvoyPool, 0);
    EXPECT_FALSE(Listed("Base 482")) << "out of reach and no longer taking part";
  });
  Driver().ThenClickLabel("Select All Bases");
  // Base rows are numbered by place in the table, whether listed or not: 473, 480, 481 and 482
  // make the far base number 3, counted from 0. Select All Bases has just switched it on, so this
  // click switches it off.
  Driver().ThenClick(1000 + 3);  // the far base, row 3 of the table: switched off
  Driver().Then([] {
    EXPECT_EQ(gLocations[FAR_BASE].inConvoyPool, 0);
    EXPECT_EQ(FindShownButton(1000 + 3), nullptr) << "gone from the list: it cannot be switched on again";
  });
  Driver().ThenClick(BACK_BUTTON);
  AutoConvoyPoolScreen();
  // The flag and the rule are separate: the inland base carries the flag here, yet
  // IsConvoyEligibleBase refuses it below.
  EXPECT_EQ(gLocations[INLAND].inConvoyPool, 1) << "Select All Bases reaches every base of the table";
  for (int16_t base : {ORIGIN, NEAR_BASE}) EXPECT_TRUE(IsConvoyEligibleBase(base)) << base;
  for (int16_t base : {INLAND, FAR_BASE, EAST_BASE}) EXPECT_FALSE(IsConvoyEligibleBase(base)) << base;
}

// The names of the listed rows, top to bottom, from the name cell of each view.
std::vector<std::string> ListedNames(size_t nameCell) {
  std::vector<std::string> names;
  for (const std::string& row : ScrollListRows()) names.push_back(RowCell(row, nameCell));
  return names;
}

TEST_F(AutoConvoyPoolTest, AHeaderSortsItsViewAndASecondClickReversesIt) {
  struct Case {
    bool baseView;
    int32_t header;
    size_t nameCell;
  };
  // Headers 51, 52 and 57 belong to the ship view, where the name is cell 7; header 61 belongs to
  // the base view, where it is cell 1.
  for (const Case& c : {Case{false, 51, 7}, Case{false, 52, 7}, Case{false, 57, 7}, Case{true, 61, 1}}) {
    // Carries the order seen after the first click over to the step that runs after the second.
    auto first = std::make_shared<std::vector<std::string>>();
    if (c.baseView) Driver().ThenClickLabel("List Bases");
    Driver().ThenClick(c.header);
    Driver().Then([first, c] {
      *first = ListedNames(c.nameCell);
      // With fewer than two rows, a reversed list would look the same and prove nothing.
      ASSERT_EQ(first->size(), 2u) << c.header;
    });
    Driver().ThenClick(c.header);
    Driver().Then([first, c] {
      const std::vector<std::string> reversed(first->rbegin(), first->rend());
      EXPECT_EQ(ListedNames(c.nameCell), reversed) << c.header;
    });
    Driver().ThenClick(BACK_BUTTON);
    // Back returns 1 from this screen, unlike the aircraft losses screen, where it returns 0.
    EXPECT_EQ(AutoConvoyPoolScreen(), 1);
  }
}

TEST_F(AutoConvoyPoolTest, DrawingThePoolDrawsNothingFromTheGameGenerators) {
  // Both views are opened between the two readings, so a draw made by either one would show.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("auto_convoy_pool_ships.png"))); });
  Driver().ThenClickLabel("List Bases");
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("auto_convoy_pool_bases.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  AutoConvoyPoolScreen();
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
