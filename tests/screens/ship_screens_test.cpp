/*
 * Runs the list of sunk ships, the sheets of sunk and coming ships and the search for the nearest
 * location over a small world built by the fixture. A test first sets up its ships, then queues
 * clicks and checks on Driver(), and calls the screen last; the queued steps run inside that call,
 * and a Back or Exit click ends it. What was shown is read back from the scroll list's rows or
 * from captured texts. Filters, fog of war, turn and screen mode are globals shared with the
 * screens, so the fixture sets the ones the tests depend on before each test.
 */
#include "screens/airnaval/ship_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/platform_sinks.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/list_filters.h"
#include "world/options.h"
#include "world/preferences.h"
#include "world/reserved_save_blocks.h"

namespace {

constexpr int32_t SUNK = 19999;
// One device serves both as the weapon that sank a ship and as a gun in a ship's own slots.
constexpr int16_t GUN = 60;

class ShipScreensTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    // The filters are globals, and a group switched off by an earlier test would hide ships here.
    ResetListFilters();
    DefineDevice(GUN, 18, 1);
    std::strcpy(gDevices[GUN].name, "Mark 7 Rifle");
    gPreferences.fogOfWar = 0;
    gCampaignState.lastTurn = 1000;
    // Turn 100 of 1000 keeps the war running, which the fog of war test needs for its first two
    // cases.
    gCampaignState.turn = 100;
  }
  void TearDown() override {
    gPreferences.fogOfWar = 0;
    NavalScreenTest::TearDown();
  }
  // A ship of the class sunk by the weapon near a base (0: at the hex only).
  static Ship& Sink(int16_t id, int16_t classId, int16_t weapon, int16_t x, int16_t y, int16_t near) {
    // The ship is added first and then turned into a loss by the fields below. The reference goes
    // back to the caller, who can set more, such as lossReportTurn.
    Ship& ship = AddShip(id, classId, 0);
    ship.baseId = 0;
    ship.arrivalTurn = SUNK;
    ship.heaviestHit = weapon;
    ship.sunkX = x;
    ship.sunkY = y;
    ship.sunkNear = near;
    return ship;
  }
  // The list row that shows the ship's name, its cells joined by "|"; "" when none.
  static std::string RowOf(const std::string& name) {
    // The name is matched anywhere in the row and the first match wins. Ids within one test must
    // therefore not begin with one another: "Ship 12" would also find "Ship 120".
    for (const std::string& row : ScrollListRows())
      if (row.find(name) != std::string::npos) return row;
    return "";
  }
  // The result keeps the order of the candidates, not of the rows, so a comparison does not depend
  // on how the list is sorted.
  static std::vector<std::string> Names(const std::vector<std::string>& candidates) {
    std::vector<std::string> shown;
    for (const std::string& name : candidates)
      if (!RowOf(name).empty()) shown.push_back(name);
    return shown;
  }
};

// The place column has three forms. Ship 3001 has a hex and a base and reads "Near Base 700: 41,
// 42"; ship 3002 has the hex 0, 0 and reads "At Base 700"; ship 12 has no base and shows its hex
// alone.
TEST_F(ShipScreensTest, EachSunkShipShowsItsSideTheWeaponAndWhereItSank) {
  Sink(3001, DD, GUN, 41, 42, PORT);      // at sea near the port
  Sink(3002, AK, 0, 0, 0, PORT);          // scuttled in the port, no weapon known
  Sink(12, CA, GUN, 77, 78, 0);           // far from any place
  // An id outside the location table must not be looked up; the row falls back to the hex, as it
  // does for id 0.
  Sink(13, CA, GUN, 5, 6, 9500);          // a place id beyond the table
  // Five ships exist but four rows are expected, since this one has not sunk.
  AddShips(3003, 1, CV);                  // afloat
  Driver().Then([] {
    EXPECT_EQ(ScrollListRows().size(), 4u);
    const std::string near = RowOf("Ship 3001");
    EXPECT_NE(near.find("Allied"), std::string::npos) << near;
    EXPECT_NE(near.find("Mark 7 Rifle"), std::string::npos) << near;
    EXPECT_NE(near.find("Near Base 700: 41, 42"), std::string::npos) << near;
    const std::string scuttled = RowOf("Ship 3002");
    EXPECT_NE(scuttled.find("unknown"), std::string::npos) << scuttled;
    EXPECT_NE(scuttled.find("At Base 700"), std::string::npos) << scuttled;
    const std::string far = RowOf("Ship 12");
    EXPECT_NE(far.find("Japanese"), std::string::npos) << far;
    EXPECT_NE(far.find("77, 78"), std::string::npos) << far;
    EXPECT_NE(RowOf("Ship 13").find("5, 6"), std::string::npos);
    // Code 100 must still pick ship 12, the lowest id among the losses, although sorting has moved
    // the rows.
    EXPECT_EQ(ScreenTestKit::HintText(100), "Pick Ship 12") << "sorted by navy, the rows keep their codes";
  });
  Driver().ThenClick(BACK_BUTTON);
  // Back returns 0. Leaving through Exit returns 1, as the test of the sheet's Exit button shows.
  EXPECT_EQ(SunkShipsScreen(), 0);
  EXPECT_EQ(gScreenMode, 0);
}

TEST_F(ShipScreensTest, WithFogOfWarALossNotYetReportedShowsOnlyToItsOwnSide) {
  gPreferences.fogOfWar = 1;
  // The other side learns of a loss on the turn after its report turn. On turn 100 a report turn
  // of 99 is known to both sides, while 100 is still hidden from the Japanese and 120 from the
  // Allies. Each side sees its own losses at once.
  Sink(3001, DD, GUN, 41, 42, PORT).lossReportTurn = 100;  // reported this turn
  Sink(12, DD, GUN, 41, 42, PORT).lossReportTurn = 120;    // reported later
  Sink(13, DD, GUN, 41, 42, PORT).lossReportTurn = 99;     // known since yesterday
  struct Case {
    int16_t viewing;
    int16_t turn;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {SIDE_ALLIED, 100, {"Ship 3001", "Ship 13"}},
      {SIDE_JAPANESE, 100, {"Ship 12", "Ship 13"}},
      {SIDE_ALLIED, 1000, {"Ship 3001", "Ship 12", "Ship 13"}},  // the war is over
  };
  for (const Case& c : cases) {
    gViewingSide = c.viewing;
    gCampaignState.turn = c.turn;
    // The step may hold a reference to c because it runs within SunkShipsScreen() in the same pass
    // of the loop.
    Driver().Then([&c] { EXPECT_EQ(Names({"Ship 3001", "Ship 12", "Ship 13"}), c.shown) << c.viewing << c.turn; });
    Driver().ThenClick(BACK_BUTTON);
    SunkShipsScreen();
  }
}

TEST_F(ShipScreensTest, TheGroupFiltersEmptyTheListAndFillItAgain) {
  Sink(3001, DD, GUN, 41, 42, PORT);
  Sink(3002, CV, GUN, 41, 42, PORT);
  // The All Ships button works as a switch for the whole row of groups, and gSunkShipFilter[0]
  // holds its own state.
  Driver().ThenClick(ALL_SHIP_GROUPS_CODE);  // all on: every group goes off
  Driver().Then([] {
    EXPECT_TRUE(ScrollListRows().empty());
    EXPECT_EQ(gSunkShipFilter[0], 0);
  });
  Driver().ThenClickLabel("DD/TB");
  Driver().Then([] { EXPECT_EQ(Names({"Ship 3001", "Ship 3002"}), std::vector<std::string>{"Ship 3001"}); });
  // Clicks the remaining groups one by one. The fourth is left out because the "DD/TB" click above
  // already turned it on, and a second click would turn it off again.
  for (int32_t code = ALL_SHIP_GROUPS_CODE + 1; code <= ALL_SHIP_GROUPS_CODE + SHIP_GROUP_FILTERS; ++code)
    if (code != ALL_SHIP_GROUPS_CODE + 4) Driver().ThenClick(code);
  Driver().Then([] {
    EXPECT_EQ(gSunkShipFilter[0], 1) << "every group on again turns All Ships on";
    EXPECT_EQ(ScrollListRows().size(), 2u);
  });
  Driver().ThenClick(BACK_BUTTON);
  SunkShipsScreen();
}

TEST_F(ShipScreensTest, ExitInASheetClosesTheListTooAndBackReturnsToIt) {
  Sink(3001, DD, GUN, 41, 42, PORT);
  Driver().Then([] {  // the list in the second layout
    // The mode is changed from inside a step because the list must already be open; the redraw
    // flag makes it take up the new layout.
    gScreenMode = 2;
    gRedrawScreen = 1;
  });
  Driver().ThenClickLabel("Ship 3001");
  Driver().ThenClick(BACK_BUTTON);  // the sheet
  Driver().Then([] {
    EXPECT_EQ(ScrollListRows().size(), 1u) << "the list again";
    EXPECT_EQ(gScreenMode, 1) << "the sheet's full-screen layout comes back as the first";
  });
  Driver().ThenClickLabel("Ship 3001");
  Driver().ThenClick(EXIT_ALL_BUTTON);
  // A single Exit click has to close both the sheet and the list. The list reports it by returning
  // 1, and no queued step is left over.
  EXPECT_EQ(SunkShipsScreen(), 1);
  EXPECT_EQ(gExitAllWindows, 1);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

TEST_F(ShipScreensTest, ASheetWaitingForBackOrExitLeavesTheMapRegionAlone) {
  Sink(3001, DD, GUN, 41, 42, PORT);
  ScopedTestClock clock(900000000);
  gBlock41 = 3;  // a region from an older saved game, not yet polled
  // The two empty steps keep the sheet waiting for a while before Back arrives, so that a change
  // to the region during the wait would be noticed.
  Driver().Then([] {});
  Driver().Then([] {});
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_FALSE(SunkShipScreen(3001));
  EXPECT_EQ(gBlock41, 3);
  // The block is a global and would carry its value into later tests.
  gBlock41 = 0;
}

// A sunk ship's slot counts working and damaged weapons together: slot 0 gives 2 + 3, shown as "x
// 5", and slot 1 gives 0 + 4, shown as "x 4". Slot 2 has a device but neither count, so it gets no
// line.
TEST_F(ShipScreensTest, ASunkShipsSheetCountsItsSilencedWeaponsAndForgetsItsCrew) {
  Ship& ship = Sink(3001, CA, GUN, 41, 42, PORT);
  // Set so that the missing "70" below proves that the crew's experience is left out.
  ship.expDay = 70;
  ship.devices[0] = GUN;
  ship.deviceCounts[0] = 2;
  ship.slotDamaged[0] = 3;
  ship.slotFacing[0] = 3;
  ship.devices[1] = DEPTH_CHARGE;  // all of them lost: still listed
  ship.deviceCounts[1] = 0;
  ship.slotDamaged[1] = 4;
  ship.devices[2] = GUN;           // an empty slot
  // The capture must exist before the screen is called, or the texts it draws would be missed.
  TextCapture texts;
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_FALSE(SunkShipScreen(3001));
  EXPECT_TRUE(texts.Contains("CA Ship 3001"));
  EXPECT_TRUE(texts.Contains("x 5"));
  EXPECT_TRUE(texts.Contains("RS"));
  EXPECT_TRUE(texts.Contains("x 4"));
  EXPECT_TRUE(texts.Contains("None"));
  EXPECT_FALSE(texts.Contains("70"));
  int32_t slots = 0;
  // rfind with position 0 tests whether the text begins with "x ", which marks the count of a
  // slot.
  for (const CapturedText& t : texts.Texts()) slots += t.text.rfind("x ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(slots, 2);
}

// Unlike the sheet of a sunk ship, this one shows the crew and leaves out a slot whose weapons are
// all damaged, so "x 2" must not appear.
TEST_F(ShipScreensTest, AReinforcementSheetShowsCrewCaptainAndTheGroupsAboard) {
  Ship& ship = AddShip(3001, CVE, 0);
  ship.arrivalTurn = 12;
  ship.expDay = 55;
  ship.expNight = 40;
  ship.devices[0] = GUN;
  ship.deviceCounts[0] = 0;  // none in action: left out here
  ship.slotDamaged[0] = 2;
  ship.cargoFuel = 300;
  gAircraftTypes[9].maxSpeed = 300;
  std::strcpy(gAircraftTypes[9].name, "Kestrel");
  AirGroup& group = gAirGroups[4];
  std::strcpy(group.name, "Group Four");
  group.aircraftType = 9;
  // A group is aboard when its location is the ship's id plus SHIP_ID_BASE. Its size is ready plus
  // damaged aircraft, 9 + 3, shown as "12 x Kestrel".
  group.locationId = SHIP_ID_BASE + 3001;
  group.readyCount = 9;
  group.damagedCount = 3;
  struct Case {
    int16_t captain;
    std::vector<std::string> shown;
  };
  std::strcpy(gLeaders[7].name, "Halloran");
  gLeaders[7].rank = 3;
  gLeaders[7].skill = 61;
  gLeaders[7].inspiration = 48;
  // Captain 0 means that none is assigned: the sheet names a staff officer and shows "?". Captain
  // 7 brings his own skill and inspiration.
  const Case cases[] = {
      {0, {"Captain:  Staff Officer", "?", "55  /  40", "Group Four", "12 x Kestrel", "Fuel Load:"}},
      {7, {"61", "48"}},
  };
  for (const Case& c : cases) {
    ship.captain = c.captain;
    // A fresh capture for each case, so that texts of the first sheet cannot satisfy the second.
    TextCapture texts;
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_FALSE(ReinforcementShipScreen(3001));
    for (const std::string& text : c.shown) EXPECT_TRUE(texts.Contains(text)) << text;
    EXPECT_FALSE(texts.Contains("x 2"));
    bool named = false;
    // Searches inside each text, so the name counts even when other words stand beside it.
    for (const CapturedText& t : texts.Texts()) named = named || t.text.find("Halloran") != std::string::npos;
    EXPECT_EQ(named, c.captain != 0);
  }
}

TEST_F(ShipScreensTest, TheNearestLocationToAHexIsTheFirstOfTheClosest) {
  PlaceBase(701, 50, 40, SIDE_ALLIED);
  PlaceBase(702, 30, 40, SIDE_JAPANESE);
  struct Case {
    int32_t x, y;
    int16_t nearest;
  };
  // Hex 45, 40 is the tie: base 701 lies five columns away at 50, 40, yet the answer is PORT,
  // which has the lower id.
  for (const Case& c : {Case{41, 40, PORT}, Case{49, 41, 701}, Case{20, 40, 702}, Case{45, 40, PORT}}) {
    EXPECT_EQ(FindNearestLocation(c.x, c.y), c.nearest) << c.x;
  }
  ResetWorld();
  EXPECT_EQ(FindNearestLocation(40, 40), 0) << "nothing on the map";
}

TEST_F(ShipScreensTest, DrawingTheListAndASheetDrawsNothingFromTheGameGenerators) {
  Sink(3001, DD, GUN, 41, 42, PORT);
  Sink(12, CA, GUN, 77, 78, 0);
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  // Sorting makes the list draw again, so the unchanged counts cover a redraw as well as the first
  // drawing.
  Driver().ThenClick(FIRST_SORT_CODE + 1);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("sunk_ships_list.png"))); });
  Driver().ThenClickLabel("Ship 3001");
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("sunk_ship_sheet.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  Driver().ThenClick(BACK_BUTTON);
  SunkShipsScreen();
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
