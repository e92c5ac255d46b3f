/*
 * Plays scripted clicks through the air group screens and checks what they write to the group
 * records, from missions, city targets and transfers to disbanding, model changes and orders
 * copied to other groups. Steps are queued on the driver first; the screen call then runs them in
 * order and returns once the screen has closed. Checks inside a queued step therefore see the
 * screen while it is up, and checks after the call see the result. Records, selection and the
 * panel's group are global, so the fixture resets the world around each test and some tests put
 * the selection back by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/air_group_disband.h"
#include "screens/airnaval/air_group_missions.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/air_group_screen.h"
#include "screens/airnaval/air_group_transfer_screen.h"
#include "screens/airnaval/upgrade_path_screen.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/screens/ship_panel_notices.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_order_copy.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/display_names.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// The button that leaves whichever screen is up. Its code lies far above the row codes used here,
// the highest of which is 10003.
constexpr int32_t EXIT = 100000000;

// A one-pixel checkerboard of two greys, handed to the screen kit.
uint32_t Pixels(int32_t x, int32_t y) { return (x + y) % 2 == 0 ? 0x404040 : 0x808080; }

// rfind with position 0 can match only at the very beginning, so this is a prefix test. It serves
// texts that end in a value the test does not want to fix.
bool HasTextStarting(const TextCapture& texts, const std::string& start) {
  for (const CapturedText& t : texts.Texts())
    if (t.text.rfind(start, 0) == 0) return true;
  return false;
}

// Three sets of ids share this list: locations, aircraft types and air groups. They index
// different tables, which is why WILDCAT and FIGHTERS can both be 1.
enum : int16_t {
  HOME = 300,       // Allied airfield at (50, 50)
  NEAR_BASE = 301,  // Allied, 5 hexes east
  FAR_BASE = 302,   // Allied, 40 hexes east
  ENEMY_CITY = 400, // Japanese city with a factory, 3 hexes west
  ENEMY_PORT = 401, // Japanese port without industry, 2 hexes south
  WILDCAT = 1,      // fighter, range 12
  HELLCAT = 2,      // fighter
  AVENGER = 3,      // torpedo bomber
  LIBERATOR = 4,    // level bomber, range 30
  SKYTRAIN = 5,     // transport
  FIGHTERS = 1,
  MORE_FIGHTERS = 2,
  BOMBERS = 3,
};

class AirGroupScreensTest : public ::testing::Test {
 protected:
  // Tests with a table of cases call this again inside their loops, so it has to build the whole
  // world from nothing each time.
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = SIDE_ALLIED;
    gViewingSide = SIDE_ALLIED;
    gExitAllWindows = 0;
    PlaceBase(HOME, 50, 50, SIDE_ALLIED, 3, 6).hq = 20;
    PlaceBase(NEAR_BASE, 55, 50, SIDE_ALLIED).hq = 20;
    PlaceBase(FAR_BASE, 90, 50, SIDE_ALLIED).hq = 20;
    Location& city = PlaceBase(ENEMY_CITY, 47, 50, SIDE_JAPANESE, 0, 2);
    // Slot 2 is the installation the tests pick, listed as "Armaments    (1) x 4" from one
    // disabled and four counted. Its button is 100 + 2, and the 2 is what ends up in industrySlot.
    city.devices[0] = 5;
    city.devices[2] = 6;
    city.deviceCounts[2] = 4;
    city.disabledCounts[2] = 1;
    PlaceBase(ENEMY_PORT, 50, 52, SIDE_JAPANESE, 4, 0);
    DefineDevice(5, 0, 0);
    DefineDevice(6, 0, 0);
    std::snprintf(gDevices[6].name, sizeof(gDevices[6].name), "Armaments");
    // The city targets depend on this switch; one test turns it off to leave only the port.
    gCampaignState.industryOn[SIDE_JAPANESE] = 1;
    PlaceAircraftType(WILDCAT, {.name = "Wildcat", .kind = KIND_FIGHTER, .range = 12});
    PlaceAircraftType(HELLCAT, {.name = "Hellcat", .kind = KIND_FIGHTER, .range = 14});
    PlaceAircraftType(AVENGER, {.name = "Avenger", .kind = KIND_TORPEDO_BOMBER, .range = 15});
    PlaceAircraftType(LIBERATOR, {.name = "Liberator", .kind = KIND_LEVEL_BOMBER, .range = 30});
    PlaceAircraftType(SKYTRAIN, {.name = "Skytrain", .kind = KIND_TRANSPORT, .range = 30});
    // The ceiling is deliberately no multiple of 1000, so a test can tell a height cut to the
    // ceiling from one that was rounded.
    for (int16_t t = 1; t <= 5; ++t) gAircraftTypes[t].maxAltitude = 21500;
    AddGroup(FIGHTERS, "VF-3", WILDCAT, HOME, 4);
  }
  void TearDown() override {
    ResetAirWorld();
    ResetWorld();
    gExitAllWindows = 0;
    gAiActingSide = 0;
  }

  // Gives the group as many ready planes as asked, each with its own pilot, the first called Thach
  // J. and the others O'Hare E. With 0 the group exists but has nothing ready to fly. Counting
  // comes last because it fills the record's totals from the planes added.
  static void AddGroup(int16_t id, const char* name, uint8_t type, int16_t location, int32_t ready) {
    PlaceAirGroup(id, {.name = name, .side = SIDE_ALLIED, .aircraftType = type, .location = location});
    for (int32_t i = 0; i < ready; ++i) {
      const int32_t plane = AddGroupPlane(id, PLANE_READY);
      SeatPilot(AddGroupPilot(id, {.name = i == 0 ? "Thach J." : "O'Hare E."}), plane);
    }
    CountAirGroupPlanes(id);
  }

  ScreenDriver& Driver() { return kit_.Driver(); }
  // Held by value, so the kit exists before SetUp first runs and stays the same when a test calls
  // SetUp again.
  ScreenTestKit kit_{Pixels};
};

// ---- missions

TEST_F(AirGroupScreensTest, MissionScreenWritesMissionSecondaryPatrolAndAltitudeAtOnce) {
  gAirGroups[FIGHTERS].altitude = 18000;
  Driver().Then([] {
    EXPECT_NE(FindShownButton(103), nullptr) << "a fighter may attack ships";
    EXPECT_EQ(FindShownButton(107), nullptr) << "but not fly recon";
    EXPECT_EQ(ScreenTestKit::HintText(103), "Pick Naval Attack");
  });
  // Missions are picked with 100 plus the mission's number and secondary missions with 200 plus
  // it.
  Driver().ThenClick(103);
  Driver().Then([] {
    EXPECT_EQ(gAirGroups[FIGHTERS].mission, AIR_MISSION_NAVAL_ATTACK);
    EXPECT_NE(FindShownButton(201), nullptr) << "the secondary rows show under Naval Attack";
    EXPECT_EQ(FindShownButton(203), nullptr) << "Naval Attack is never its own secondary mission";
  });
  // The next three clicks choose Sweep as secondary, raise the patrol from 0 to 10 and add 5000
  // feet. 18000 + 5000 would be 23000, so the altitude stops at 21500.
  Driver().ThenClick(205);
  Driver().ThenClick(72);
  Driver().ThenClick(32);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_set_mission.png"))); });
  Driver().ThenClick(EXIT);
  SetMissionScreen(FIGHTERS);
  // A step left over would mean the screen closed early and the checks queued for it never ran.
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  const AirGroup& g = gAirGroups[FIGHTERS];
  EXPECT_EQ(g.secondaryMission, AIR_MISSION_SWEEP);
  EXPECT_EQ(g.searchPercent, 10);
  EXPECT_EQ(g.altitude, 21500) << "raised to the ceiling, which is not rounded";
}

TEST_F(AirGroupScreensTest, OrderKeysKeepPatrolAndAltitudeInsideTheirLimits) {
  struct Case {
    int32_t key;
    int16_t altitude;
    uint8_t patrol;
    int16_t wantAltitude;
    uint8_t wantPatrol;
    const char* why;
  };
  // The key is applied first and the rounding second: 1500 + 1000 = 2500 becomes 2000, and with no
  // key 1500 becomes 1000. The values 100 and 21500 pass through the rounding unchanged although
  // neither is a multiple of 1000.
  const std::vector<Case> cases = {
      {71, 5000, 5, 5000, 0, "lowering the patrol from 5 stops at 0"},
      {72, 5000, 95, 5000, 100, "raising it from 95 stops at 100"},
      {32, 18000, 0, 21500, 0, "5000 up from 18000 meets the ceiling"},
      {32, 16000, 0, 21000, 0, "5000 up from 16000"},
      {21, 9000, 0, 100, 0, "down to 100 feet, kept by the rounding"},
      {22, 5500, 0, 1000, 0, "5000 down below 6000 gives 1000"},
      {23, 1500, 0, 1000, 0, "1000 down below 2000 gives 1000"},
      {33, 1500, 0, 2000, 0, "1500 + 1000 rounds to 2000"},
      {31, 3000, 0, 20000, 0, "to 20000 under a higher ceiling"},
      {0, 1500, 0, 1000, 0, "no key: 1500 is rounded down"},
  };
  for (const Case& c : cases) {
    AirGroup& g = gAirGroups[FIGHTERS];
    g.altitude = c.altitude;
    g.searchPercent = c.patrol;
    // Key and rounding are separate calls, so code that applies a key must also round, or heights
    // such as 2500 stay in the record.
    HandleAirOrderKey(FIGHTERS, c.key);
    RoundAirGroupAltitude(FIGHTERS);
    EXPECT_EQ(g.altitude, c.wantAltitude) << c.why;
    EXPECT_EQ(g.searchPercent, c.wantPatrol) << c.why;
  }
  gAircraftTypes[WILDCAT].maxAltitude = 0;  // no ceiling recorded
  gAirGroups[FIGHTERS].altitude = 18000;
  // 18000 + 5000 = 23000 is above the 20000 used when no ceiling is recorded.
  HandleAirOrderKey(FIGHTERS, 32);
  RoundAirGroupAltitude(FIGHTERS);
  EXPECT_EQ(gAirGroups[FIGHTERS].altitude, 20000) << "20000 feet stands in for the missing ceiling";
}

TEST_F(AirGroupScreensTest, TroopTransportTakesTheUnitLastPickedAndTrainingClearsTheTarget) {
  AirGroup& g = gAirGroups[FIGHTERS];
  // The mission takes its cargo from the selection at the moment the key is handled, so the unit
  // has to be selected first.
  gSelectedUnit = 1200;
  HandleAirOrderKey(FIGHTERS, 100 + AIR_MISSION_TROOP_TRANSPORT);
  EXPECT_EQ(g.missionTarget, 1200);
  g.target = NEAR_BASE;
  // Training clears both the target base and the unit to be carried.
  HandleAirOrderKey(FIGHTERS, 100 + AIR_MISSION_TRAINING);
  EXPECT_EQ(g.target, 0);
  EXPECT_EQ(g.missionTarget, 0);
  gSelectedUnit = 0;
}

TEST_F(AirGroupScreensTest, PatrolLevelScreenSetsTheLevelOfTheButton) {
  // On this screen 105 sets a level of 50, while on the mission screen the same code picks Sweep.
  // Codes have a meaning only within their screen.
  Driver().Then([] { EXPECT_EQ(ScreenTestKit::HintText(105), "Set patrol level to 50"); });
  Driver().ThenClick(105);
  Driver().ThenClick(EXIT);
  PatrolLevelScreen(FIGHTERS);
  EXPECT_EQ(gAirGroups[FIGHTERS].searchPercent, 50);
}

// ---- city attack target

TEST_F(AirGroupScreensTest, TargetScreenStoresTheCityAndInstallationOnDone) {
  AddGroup(BOMBERS, "5th BG", LIBERATOR, HOME, 2);
  gAirGroups[BOMBERS].mission = AIR_MISSION_NAVAL_ATTACK;
  // A secondary mission is set so that the test can see City Attack clear it.
  gAirGroups[BOMBERS].secondaryMission = AIR_MISSION_RECON;
  TextCapture texts;
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("Select City and Target for 5th BG, flying 2 x Liberator"));
    EXPECT_EQ(FindShownButton(33), nullptr) << "no port mining before 1943";
    ASSERT_NE(FindShownButton(102), nullptr);
    EXPECT_EQ(std::string(FindShownButton(102)->text), "Armaments    (1) x 4");
  });
  // The first click picks the installation in slot 2, and 34 is Done. Leaving another way after a
  // pick stores nothing, as a later test shows.
  Driver().ThenClick(102);
  Driver().ThenClick(34);
  EXPECT_TRUE(AirTargetScreen(BOMBERS));
  const AirGroup& g = gAirGroups[BOMBERS];
  EXPECT_EQ(g.target, ENEMY_CITY);
  EXPECT_EQ(g.mission, AIR_MISSION_CITY_ATTACK);
  EXPECT_EQ(g.secondaryMission, 0);
  EXPECT_EQ(g.industrySlot, 2);
}

TEST_F(AirGroupScreensTest, TargetScreenPagesFollowKindYearAndIndustry) {
  AddGroup(BOMBERS, "5th BG", LIBERATOR, HOME, 2);
  AddGroup(MORE_FIGHTERS, "VR-1", SKYTRAIN, HOME, 2);
  {
    TextCapture texts;
    Driver().Then([&] {
      EXPECT_TRUE(texts.Contains("No Targets in Range for VR-1, flying 2 x Skytrain")) << "transports target nothing";
      EXPECT_EQ(FindShownButton(34), nullptr) << "no Done without a list";
    });
    // Without a list there is no Done, so the screen can only be left, and it then returns false.
    Driver().ThenClick(EXIT);
    EXPECT_FALSE(AirTargetScreen(MORE_FIGHTERS));
  }
  // From 1943 a level bomber with only a port in reach opens on the port page.
  gCampaignState.year = 43;
  // With the industry off, the city no longer counts as a target, and the port is all that remains
  // in reach.
  gCampaignState.industryOn[SIDE_JAPANESE] = 0;
  {
    TextCapture texts;
    Driver().Then([&] {
      EXPECT_TRUE(texts.Contains("Select Port to Mine for 5th BG, flying 2 x Liberator"));
      EXPECT_NE(FindShownButton(33), nullptr) << "the home airfield is large enough";
      EXPECT_EQ(FindShownButton(32), nullptr) << "city targets vanish with the enemy's industry off";
    });
    // Done is pressed without picking a row, so the target stored is the one the page had chosen
    // on opening.
    Driver().ThenClick(34);
    EXPECT_TRUE(AirTargetScreen(BOMBERS));
    EXPECT_EQ(gAirGroups[BOMBERS].target, ENEMY_PORT);
    // A port target carries 20 in this field, where a city target carries the number of its
    // installation slot.
    EXPECT_EQ(gAirGroups[BOMBERS].industrySlot, 20);
  }
  // The commander's choice stores no city and the industry kind.
  gCampaignState.industryOn[SIDE_JAPANESE] = 1;
  // This goes to the page of industry kinds. Button 10003 is 10000 plus kind 3, which is stored in
  // industryTarget while the target itself stays 0.
  Driver().ThenClick(31);
  Driver().ThenClick(10003);
  Driver().ThenClick(34);
  EXPECT_TRUE(AirTargetScreen(BOMBERS));
  EXPECT_EQ(gAirGroups[BOMBERS].target, 0);
  EXPECT_EQ(gAirGroups[BOMBERS].industryTarget, 3);
  EXPECT_EQ(gAirGroups[BOMBERS].mission, AIR_MISSION_CITY_ATTACK);
}

TEST_F(AirGroupScreensTest, TargetListSortsLargestFirstOnANewColumnAndScrollsAboveTheButtons) {
  AddGroup(BOMBERS, "5th BG", LIBERATOR, HOME, 2);
  gAircraftTypes[LIBERATOR].range = 90;  // 30 hexes out
  gLocations[ENEMY_CITY].devices[0] = 0;
  constexpr int16_t FIRST = 500, COUNT = 40;
  for (int16_t i = 0; i < COUNT; ++i) {
    // The forty cities stand in two rows of twenty, with x from 49 down to 30 and y at 40 or 41,
    // so their distances from HOME differ enough to sort by.
    Location& city = PlaceBase(static_cast<int16_t>(FIRST + i), 49 - i % 20, 40 + i / 20, SIDE_JAPANESE);
    city.devices[0] = 5;
    std::snprintf(city.name, sizeof(city.name), "City %02d", i);
  }
  // Row codes begin at 1000 and follow the current order, so 1000 is whatever city is on top. The
  // lambdas below refer to local variables, which works because the screen runs them before this
  // test returns.
  auto firstRow = [] { return std::string(FindShownButton(1000)->text); };
  Driver().Then([=] {
    const Button* done = FindShownButton(34);
    ASSERT_NE(done, nullptr);
    int32_t shown = 0;
    for (int32_t row = 0; row < COUNT + 1; ++row) {
      const Button* b = FindShownButton(1000 + row);
      // A row beyond the list's edge has no shown button and is skipped. The two counts after the
      // loop make sure that some rows were seen, but not all.
      if (b == nullptr) continue;
      ++shown;
      EXPECT_LE(b->bottom, done->y) << "row " << row << " runs over the buttons";
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, COUNT + 1) << "the later rows wait below the list's edge";
  });
  // Column 50 sorts by name and 51 by distance. Turning to a column starts with its largest value,
  // which for names means "City 39" comes before "City 00".
  Driver().ThenClick(50);
  Driver().Then([&] { EXPECT_EQ(firstRow(), "City 39") << "a new column sorts largest first"; });
  Driver().ThenClick(50);
  Driver().Then([&] { EXPECT_EQ(firstRow(), "City 00") << "the same column again flips"; });
  Driver().ThenClick(51);
  Driver().Then([&] {
    int32_t farthest = 0;
    for (int16_t i = 0; i < COUNT; ++i) farthest = std::max<int32_t>(farthest, LocationDistance(static_cast<int16_t>(FIRST + i), HOME));
    // From "City 07", substr(5) leaves "07", so the id is 500 + 7. Distances are compared and not
    // ids, because cities equally far away may come in either order.
    const int16_t first = static_cast<int16_t>(FIRST + std::stoi(firstRow().substr(5)));
    EXPECT_EQ(LocationDistance(first, HOME), farthest) << "the farthest first";
  });
  Driver().ThenClick(EXIT);
  EXPECT_FALSE(AirTargetScreen(BOMBERS));
}

TEST_F(AirGroupScreensTest, TargetScreenLeftForAllWindowsClearsTheLayoutModeAndWritesNothing) {
  AddGroup(BOMBERS, "5th BG", LIBERATOR, HOME, 2);
  gAirGroups[BOMBERS].mission = AIR_MISSION_NAVAL_ATTACK;
  // Set to something other than 0 so that the screen's clearing of it can be seen.
  gScreenMode = 2;
  // An installation is picked first, so there is a choice that leaving must throw away.
  Driver().ThenClick(102);
  // The button is made by a queued step, while the screen is up, so that the click after it finds
  // it among the shown buttons.
  Driver().Then([] { CreateLabelButton(98765, 5, 5, 0, "START"); });  // the top bar's START
  Driver().ThenClick(98765);
  EXPECT_FALSE(AirTargetScreen(BOMBERS));
  EXPECT_EQ(gScreenMode, 0);
  EXPECT_EQ(gAirGroups[BOMBERS].mission, AIR_MISSION_NAVAL_ATTACK);
  gExitAllWindows = 0;
}

// ---- transfer

TEST_F(AirGroupScreensTest, TransferMovesTheGroupInRangeAndRefusesBeyondIt) {
  // TransferAirGroup takes no arguments: it moves the panel's group to the transferTarget in that
  // group's record, so both have to be set before the call.
  gPanelAirGroup = FIGHTERS;
  AirGroup& g = gAirGroups[FIGHTERS];
  g.transferTarget = FAR_BASE;
  EXPECT_FALSE(TransferAirGroup()) << "40 hexes is beyond a range of 12";
  EXPECT_EQ(g.locationId, HOME);
  g.transferTarget = NEAR_BASE;
  EXPECT_TRUE(TransferAirGroup());
  EXPECT_EQ(g.locationId, NEAR_BASE);
  EXPECT_EQ(g.transferTarget, 0);
  // The move from x 50 to x 55 is five hexes, and that distance is added to the group's load.
  EXPECT_EQ(g.distanceLoad, 5);
  // A group whose planes are all being repaired reports success and stays.
  AddGroup(MORE_FIGHTERS, "VF-5", WILDCAT, HOME, 0);
  gPanelAirGroup = MORE_FIGHTERS;
  gAirGroups[MORE_FIGHTERS].transferTarget = NEAR_BASE;
  // A true result does not prove that the group moved; a caller that needs to know must look at
  // its location.
  EXPECT_TRUE(TransferAirGroup());
  EXPECT_EQ(gAirGroups[MORE_FIGHTERS].locationId, HOME);
  gPanelAirGroup = 0;
}

TEST_F(AirGroupScreensTest, BaseListShowsBasesInReachNearestFirstAndAPickTransfers) {
  PlaceBase(303, 53, 50, SIDE_ALLIED).hq = 20;
  Driver().Then([] {
    ASSERT_NE(FindShownButton(100), nullptr);
    // Rows start at code 100 and follow the list's order, nearest base first.
    EXPECT_EQ(std::string(FindShownButton(100)->text), gLocations[303].name) << "3 hexes before 5";
    EXPECT_EQ(std::string(FindShownButton(101)->text), gLocations[NEAR_BASE].name);
    EXPECT_EQ(FindShownButton(102), nullptr) << "the far base and the enemy's are not listed";
  });
  Driver().ThenClick(101);
  PickDestinationBaseScreen(FIGHTERS);
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, NEAR_BASE);
}

TEST_F(AirGroupScreensTest, BaseListSortsLargestFirstOnANewColumnAndItsSelectionKeyHandsBackTheUnit) {
  PlaceBase(303, 53, 50, SIDE_ALLIED).hq = 20;
  auto firstRow = [] { return std::string(FindShownButton(100)->text); };
  // The list opens with the nearest base on top, yet the first click on Range still counts as a
  // new column and puts the farthest first.
  Driver().ThenClick(52);  // Range
  Driver().Then([&] { EXPECT_EQ(firstRow(), gLocations[NEAR_BASE].name) << "a new column sorts farthest first"; });
  Driver().ThenClick(52);
  Driver().Then([&] {
    EXPECT_EQ(firstRow(), gLocations[303].name) << "the same column again flips";
    // The top bar's selection key (23) closes the list and hands the unit back.
    CreateLabelButton(23, 5, 5, 0, "Select");
  });
  Driver().ThenClick(23);
  // Written after the steps are queued but before the screen runs them. The selection key gives
  // the unit back as its id plus 10000, so 905 becomes 10905.
  gSelectedUnit = 905;
  PickDestinationBaseScreen(FIGHTERS);
  EXPECT_EQ(gSelectedUnit, 10905);
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, HOME);
  gSelectedUnit = 0;
}

TEST_F(AirGroupScreensTest, AMapPickThatWouldLeavePlanesBehindWithoutASubGroupRowIsRefused) {
  // Fills every row from the first free group id to the end of the table, so that no row is left
  // for a sub-group.
  for (int16_t slot = FIRST_FREE_GROUP_ID; slot < MAX_AIR_GROUPS; ++slot)
    PlaceAirGroup(slot, {.name = "Other", .location = FAR_BASE, .parentGroup = 5});
  AirGroup& g = gAirGroups[FIGHTERS];
  g.hq = 107;  // a home-bound command, moving within it
  gLocations[NEAR_BASE].hq = 107;
  // A plane under repair cannot fly along and would need a sub-group to stay behind in. With no
  // row for one, the whole transfer is refused.
  AddGroupPlane(FIGHTERS, PLANE_REPAIRING);
  CountAirGroupPlanes(FIGHTERS);
  gPanelAirGroup = FIGHTERS;
  g.transferTarget = NEAR_BASE;
  EXPECT_FALSE(TransferAirGroup());
  EXPECT_EQ(g.locationId, HOME);
  gPanelAirGroup = 0;
}

TEST_F(AirGroupScreensTest, ShipListOffersOnlyDecksTheGroupCanUseAndAPickTakesItAboard) {
  DefineShipClass(1, 1, 20, 30, 6000, 1000, 40);  // a carrier
  DefineShipClass(2, 4, 20, 30, 6000, 1000, 4);   // a battleship with float planes
  AddShip(3001, 1, HOME);
  AddShip(3002, 1, HOME).damage = 60;             // too wrecked to take planes
  AddShip(3003, 2, HOME);                         // no deck for fighters
  gAirGroups[FIGHTERS].hq = 6;  // a command whose groups may still go aboard any ship
  NoticeRecorder notices;
  Driver().Then([] {
    ASSERT_NE(FindShownButton(100), nullptr);
    // Three ships lie in port but only one is listed: the second is too damaged, and the third has
    // no deck for fighters.
    EXPECT_EQ(std::string(FindShownButton(100)->text), gShips[3001].name);
    EXPECT_EQ(FindShownButton(101), nullptr);
  });
  Driver().ThenClick(100);
  EXPECT_TRUE(PickDestinationShipScreen(FIGHTERS));
  // Aboard ship, the location is SHIP_ID_BASE plus the ship's number, not the port the ship lies
  // in.
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, SHIP_ID_BASE + 3001);
  EXPECT_TRUE(notices.Has(std::string("VF-3 transfers to ") + gShips[3001].name));
}

TEST_F(AirGroupScreensTest, SubGroupAtSeaIsFoundOnlyForItsParent) {
  PlaceAirGroup(2400, {.name = "VF-3", .location = 9001, .parentGroup = FIGHTERS});
  gAirGroups[2400].parentGroup = FIGHTERS;
  // The sub-group counts while it is aboard a ship. Once it stands at its parent's own base, the
  // answer turns to false.
  EXPECT_TRUE(HasAirSubGroupAt(FIGHTERS));
  gAirGroups[2400].locationId = HOME;
  EXPECT_FALSE(HasAirSubGroupAt(FIGHTERS));
}

// ---- disband and withdraw

TEST_F(AirGroupScreensTest, DisbandHandsPlanesAndPilotsOverAndReformsOrDeletes) {
  // With a single receiver there is no list to choose from, so no steps are queued for the driver.
  AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 2);
  gAirGroups[FIGHTERS].leader = 0;
  NoticeRecorder notices;
  DisbandAirGroupScreen(FIGHTERS);  // the recorder answers yes: reform
  const AirGroup& g = gAirGroups[FIGHTERS];
  EXPECT_TRUE(notices.Has("Transfering Planes and Pilots to VF-6"));
  EXPECT_TRUE(notices.Has("Reform Group in 90 Days?"));
  // Four planes join the two already there, and all six are ready.
  EXPECT_EQ(gAirGroups[MORE_FIGHTERS].readyCount, 6);
  EXPECT_EQ(g.locationId, 0);
  EXPECT_EQ(g.arrivalTurn, 90);
  EXPECT_EQ(g.totalCount, 0);
  EXPECT_EQ(std::string(g.name), "VF-3") << "a reforming group keeps its name";
  // The group that was shown has left play, so the selection moves to the one that took its
  // planes.
  EXPECT_EQ(gSelectedAirGroup, MORE_FIGHTERS);
  int32_t pilots[8];
  EXPECT_EQ(ListAirGroupPilots(FIGHTERS, pilots, 8), 0);
}

TEST_F(AirGroupScreensTest, SubGroupIsFoldedBackIntoItsParentWithoutTheQuestion) {
  AddGroup(2400, "VF-3", WILDCAT, HOME, 2);
  gAirGroups[2400].parentGroup = FIGHTERS;
  NoticeRecorder notices;
  // The screen is called for the parent, yet it is the sub-group that disappears. The parent's
  // four planes and the sub-group's two make the six checked below.
  DisbandAirGroupScreen(FIGHTERS);
  EXPECT_FALSE(notices.Has("Reform Group in 90 Days?"));
  EXPECT_EQ(gAirGroups[FIGHTERS].readyCount, 6);
  EXPECT_EQ(gAirGroups[2400].aircraftType, 0) << "the sub-group's row is free again";
  // A free row holds NO_ARRIVAL and not 0, which is the arrival turn of groups already in play.
  EXPECT_EQ(gAirGroups[2400].arrivalTurn, NO_ARRIVAL);
}

// A carrier's group that has arrived stays with its carrier; with many receivers the
// choice lists the first twenty and a row hands the planes to that group.
TEST_F(AirGroupScreensTest, ACarrierGroupIsNotDisbandedAndTheChoiceListsTwentyReceivers) {
  NoticeRecorder notices;
  gAirGroups[FIGHTERS].homeLocation = 9001;  // its carrier, ship 1, has arrived
  DisbandAirGroupScreen(FIGHTERS);
  EXPECT_TRUE(notices.Has("NOT ALLOWED ~ may not disband ~ carrier air units"));
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, HOME);

  // With its home back on land, the same group may be disbanded, so the rest of the test concerns
  // only the choice of receiver.
  gAirGroups[FIGHTERS].homeLocation = HOME;
  constexpr int16_t FIRST = 10;
  // Twenty-five receivers are more than the twenty rows offered, and each has one plane so that
  // the gain is easy to see.
  for (int16_t i = 0; i < 25; ++i) AddGroup(static_cast<int16_t>(FIRST + i), "VF-X", WILDCAT, HOME, 1);
  Driver().Then([] {
    // Rows are numbered from 100, so 119 is the twentieth and 120 would be the twenty-first.
    EXPECT_NE(FindShownButton(100 + 19), nullptr);
    EXPECT_EQ(FindShownButton(100 + 20), nullptr) << "only the first twenty are offered";
    EXPECT_EQ(ScreenTestKit::HintText(100 + 3), "Transfer aircraft and pilots to VF-X");
  });
  Driver().ThenClick(100 + 3);
  DisbandAirGroupScreen(FIGHTERS);
  EXPECT_EQ(gSelectedAirGroup, FIRST + 3);
  // The fourth row is group 10 + 3; its one plane and the four handed over make five.
  EXPECT_EQ(gAirGroups[FIRST + 3].readyCount, 5);
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, 0);
}

TEST_F(AirGroupScreensTest, WithdrawKeepsPilotsAndRefusalsChangeNothing) {
  NoticeRecorder notices;
  // The group is alone at its base, and with nobody to take its planes the withdrawal is refused.
  WithdrawAirGroupScreen(FIGHTERS);
  EXPECT_TRUE(notices.Has("must have another unit"));
  EXPECT_EQ(gAirGroups[FIGHTERS].locationId, HOME);

  AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 1);
  WithdrawAirGroupScreen(FIGHTERS);
  const AirGroup& g = gAirGroups[FIGHTERS];
  EXPECT_EQ(g.arrivalTurn, 60);
  EXPECT_EQ(g.locationId, 0);
  int32_t pilots[8];
  // This is the difference from disbanding, where the pilots go to the receiver along with the
  // planes.
  EXPECT_EQ(ListAirGroupPilots(FIGHTERS, pilots, 8), 4) << "the pilots go home with the group";
  // Recounted first so that the total comes from the planes themselves: one of its own and four
  // received.
  CountAirGroupPlanes(MORE_FIGHTERS);
  EXPECT_EQ(gAirGroups[MORE_FIGHTERS].totalCount, 5);

  // Placed aboard a ship, which is enough for the withdrawal to be refused.
  gAirGroups[MORE_FIGHTERS].locationId = 9001;
  WithdrawAirGroupScreen(MORE_FIGHTERS);
  EXPECT_TRUE(notices.Has("may not withdraw"));
}

// Refusing to reform deletes the group: every order field is cleared and its commander
// is free for another post.
TEST_F(AirGroupScreensTest, DisbandAnsweredNoDeletesTheGroupAndFreesItsCommander) {
  AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 2);
  PlaceLeader(7, {.airGroupId = FIGHTERS});
  // Every field from here on gets a value other than 0, so that one the deletion leaves alone
  // would show. A new order field on the record should be added both here and to the list below.
  AirGroup& g = gAirGroups[FIGHTERS];
  g.leader = 7;
  g.homeLocation = HOME;
  g.mission = 3;
  g.secondaryMission = 4;
  g.kamikaze = 1;
  g.strikeRange = 9;
  g.noUpgrade = 1;
  g.noReplacements = 1;
  g.target = ENEMY_CITY;
  g.missionTarget = 950;
  g.nightCapable = 1;
  g.altitude = 12000;
  g.searchPercent = 30;
  g.upgradeType = HELLCAT;
  g.computerControl = 5;
  // This recorder keeps the questions and can answer no, where NoticeRecorder answers yes.
  ShipPanelNotices notices;
  notices.answer = 0;
  DisbandAirGroupScreen(FIGHTERS);
  ASSERT_EQ(notices.questions, std::vector<std::string>{"Reform Group in 90 Days?"});
  EXPECT_EQ(g.arrivalTurn, NO_ARRIVAL);
  // The fields have different integer types, and a braced list in a loop needs a single one, hence
  // the int32_t casts. arrivalTurn is checked apart because a deleted group holds NO_ARRIVAL
  // there.
  for (const int32_t field : {int32_t{g.parentGroup}, int32_t{g.homeLocation}, int32_t{g.aircraftType},
                              int32_t{g.locationId}, int32_t{g.mission}, int32_t{g.secondaryMission},
                              int32_t{g.kamikaze}, int32_t{g.strikeRange}, int32_t{g.noUpgrade},
                              int32_t{g.noReplacements}, int32_t{g.target}, int32_t{g.missionTarget},
                              int32_t{g.nightCapable}, int32_t{g.altitude}, int32_t{g.searchPercent},
                              int32_t{g.upgradeType}, int32_t{g.computerControl}, g.leader})
    EXPECT_EQ(field, 0);
  // The commander's own record points back at the group. Both ends must be cleared, or he would
  // still count as posted.
  EXPECT_EQ(gLeaders[7].airGroupId, 0);
  EXPECT_EQ(gAirGroups[MORE_FIGHTERS].readyCount, 6);
}

// A group leaving play goes to its nationality's rear base on the full map, else to the
// main base of the side giving orders; home-defence headquarters give it up.
TEST_F(AirGroupScreensTest, AGroupLeavingPlayGoesToItsRearBaseAndLeavesHomeDefence) {
  struct Case {
    const char* why;
    bool withdraw;
    int16_t mapEdge;
    uint8_t nationality;
    int16_t hq, receiverHq;
    int16_t home, hqAfter;
  };
  // On the full map the home follows nationality: 7 gives 766, 9 gives 473 and 12 gives 413. On
  // the smaller one it is 555. A reforming group gives up its own headquarters 107 or 108 for 104.
  // A withdrawing one gives up 108, or takes 104 because its receiver has 107, but keeps a 107 of
  // its own.
  const Case cases[] = {
      {"reform, full map, US", false, 149, 7, 108, 0, 766, 104},
      {"reform, full map, Dutch", false, 149, 9, 107, 0, 473, 104},
      {"reform, smaller map", false, 120, 7, 20, 107, 555, 20},
      {"withdraw, own hq 108", true, 149, 12, 108, 0, 413, 104},
      {"withdraw, receiver's hq 107", true, 120, 7, 20, 107, 555, 104},
      {"withdraw, own hq 107 stays", true, 120, 7, 107, 20, 555, 107},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.mapBottomRight[0] = 149;
    gCampaignState.mapBottomRight[1] = c.mapEdge;
    // The two sides get different bases, so a lookup for the wrong side would give 444 and fail.
    gCampaignState.homeBase[0][SIDE_ALLIED] = 555;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = 444;
    AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 1);
    for (const int16_t id : {FIGHTERS, MORE_FIGHTERS}) gAirGroups[id].nationality = c.nationality;
    gAirGroups[FIGHTERS].hq = c.hq;
    gAirGroups[MORE_FIGHTERS].hq = c.receiverHq;
    // Set to 1 so that its clearing can be seen.
    gAirGroups[FIGHTERS].planesCreated = 1;
    // Read before the group leaves play, because the screen changes the record this maximum comes
    // from.
    const int16_t maximum = GetAirGroupMaxPlanes(FIGHTERS);
    NoticeRecorder notices;
    if (c.withdraw) {
      WithdrawAirGroupScreen(FIGHTERS);
    } else {
      DisbandAirGroupScreen(FIGHTERS);
    }
    const AirGroup& g = gAirGroups[FIGHTERS];
    EXPECT_EQ(g.homeLocation, c.home) << c.why;
    EXPECT_EQ(g.hq, c.hqAfter) << c.why;
    EXPECT_EQ(g.arrivalTurn, c.withdraw ? 60 : 90) << c.why;
    // A withdrawn group comes back at full strength although its planes were handed over, while a
    // reforming one starts with none.
    EXPECT_EQ(g.readyCount, c.withdraw ? maximum : 0) << c.why;
    EXPECT_EQ(g.planesCreated, 0) << c.why;
  }
}

// ---- air group screen, pilots, model, upgrade path

TEST_F(AirGroupScreensTest, AirGroupScreenShowsTheGroupAndOpensItsPilotRoster) {
  TextCapture texts;
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("Commander:  Staff Officer"));
    EXPECT_TRUE(texts.Contains("Wildcat - Fighter"));
    // The Wildcat's 12 hexes at 60 miles each make 720.
    EXPECT_TRUE(texts.Contains("12 / 720"));
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_screen.png")));
  });
  Driver().ThenClick(19);
  Driver().Then([&] {
    // Only the beginning is compared, which leaves the average itself out of the check.
    EXPECT_TRUE(HasTextStarting(texts, "VF-3 is flying the Wildcat and has 4 pilots,   Average Experience: "));
    EXPECT_TRUE(texts.Contains("Thach J."));
    EXPECT_TRUE(texts.Contains("O'Hare E."));
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_pilots.png")));
  });
  // The roster lies on top of the group's screen, so two exits are needed: the first closes the
  // roster, the second the screen.
  Driver().ThenClick(EXIT);
  Driver().ThenClick(EXIT);
  AirGroupScreen(FIGHTERS);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

// Each action button answers to the letter its hint names, and the screen keeps to its
// own group: the panel's group is the same after the screen as before it.
TEST_F(AirGroupScreensTest, TheActionLettersWorkTheirButtonsAndThePanelGroupStays) {
  struct Case {
    int32_t letter;
    bool closes;
    int32_t pickMode;
    int32_t arrival;
  };
  // T and V start a pick on the map and leave the screen up; D and W close it and set the arrival
  // turn. A pick mode of 0 means that the case does not check it.
  const Case cases[] = {{'t', false, 5, 0}, {'v', false, 7, 0}, {'d', true, 0, 90}, {'w', true, 0, 60}};
  for (const Case& c : cases) {
    SetUp();
    AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 1);
    gSelectedBase = HOME;
    gMapPickMode = 0;
    // The panel is put on a group other than the one shown, so a screen that touched the panel's
    // group would be caught.
    gPanelAirGroup = BOMBERS;
    NoticeRecorder notices;
    Driver().Then([&c] { ScriptType(std::string(1, static_cast<char>(c.letter))); });
    // Queued only for letters that leave the screen open. After D or W this click would never be
    // played, and the check on leftover steps would fail.
    if (!c.closes) Driver().ThenClick(EXIT);
    AirGroupScreen(FIGHTERS);
    EXPECT_EQ(Driver().StepsLeft(), 0u) << char(c.letter);
    if (c.pickMode != 0) EXPECT_EQ(gMapPickMode, c.pickMode) << char(c.letter);
    EXPECT_EQ(gAirGroups[FIGHTERS].arrivalTurn, c.arrival) << char(c.letter);
    EXPECT_EQ(gPanelAirGroup, BOMBERS) << char(c.letter);
  }
  // The group keys show another group and hand it to the selection only.
  Driver().ThenClick(42);
  // This part runs in the world left by the last case, where FIGHTERS has been withdrawn and VF-6
  // is the group to step to.
  Driver().ThenClick(EXIT);
  AirGroupScreen(FIGHTERS);
  EXPECT_EQ(gSelectedAirGroup, MORE_FIGHTERS);
  EXPECT_EQ(gPanelAirGroup, BOMBERS);
}

// The target reads as the other screens print a place: a part of a unit with its
// number, the unit type's name after the name.
TEST_F(AirGroupScreensTest, TheAirGroupScreenNamesItsTargetWithNumberAndType) {
  Location& city = gLocations[ENEMY_CITY];
  // The search takes the first unit type that has a short name instead of relying on a fixed
  // number.
  city.unitType = 1;
  while (city.unitType < UNIT_TYPE_NAME_COUNT && gUnitTypeShortNames[city.unitType][0] == '\0') ++city.unitType;
  // Has to stop the test, since the index is used on the name table in the next statement.
  ASSERT_LT(city.unitType, UNIT_TYPE_NAME_COUNT);
  const std::string type = gUnitTypeShortNames[city.unitType];
  const std::string name = city.name;
  struct Case {
    int16_t parent;
    std::string shown;
  };
  // The fragment number is 3 in both cases, but it is printed only when the unit has a parent.
  for (const Case& c : {Case{0, name + " " + type}, Case{ENEMY_PORT, "3/" + name + " " + type}}) {
    city.parentUnit = c.parent;
    city.fragmentNumber = 3;
    gAirGroups[FIGHTERS].target = ENEMY_CITY;
    TextCapture texts;
    Driver().Then([&] { EXPECT_TRUE(texts.Contains(c.shown)) << c.shown; });
    Driver().ThenClick(EXIT);
    AirGroupScreen(FIGHTERS);
  }
}

// A squadron's whole roster is in the list, however long.
TEST_F(AirGroupScreensTest, APilotRosterLongerThanThePageScrollsInAList) {
  for (int32_t i = 0; i < 60; ++i) AddGroupPilot(FIGHTERS, {.name = "Wingman"});
  TextCapture texts;
  Driver().Then([&] {
    int32_t names = 0;
    // Counts the cells of the list and not the drawn texts, because rows beyond the visible part
    // are still cells.
    for (int32_t c = 0; c < gScrollLists[0].cellCount; ++c) {
      const ScrollListCell& cell = gScrollLists[0].cells[c];
      if (cell.kind == CELL_TEXT && cell.text != nullptr && std::string(cell.text) == "Wingman") ++names;
    }
    EXPECT_EQ(names, 60);
    for (const CapturedText& t : texts.Texts())
      EXPECT_EQ(t.text.find("not shown"), std::string::npos) << t.text;
  });
  Driver().ThenClick(EXIT);
  AirGroupPilotsScreen(FIGHTERS);
}

TEST_F(AirGroupScreensTest, ModelChangeOffersPooledTypesOfTheKindAndSwapsTheType) {
  gCampaignState.year = 43;  // from 1943 every side sees types 1-49
  gCampaignState.aircraftPool[HELLCAT][SIDE_ALLIED] = 10;
  gCampaignState.aircraftPool[AVENGER][SIDE_ALLIED] = 10;
  // This type is a fighter too, but no planes of it were put in the pool, so its button 100 + 25
  // must be missing.
  PlaceAircraftType(25, {.name = "Corsair", .kind = KIND_FIGHTER});
  TextCapture texts;
  Driver().Then([&] {
    EXPECT_EQ(FindShownButton(100 + AVENGER), nullptr) << "another kind";
    EXPECT_EQ(FindShownButton(125), nullptr) << "an empty pool";
    int32_t headings = 0;
    // The comparison adds 1 for a heading and 0 for any other text.
    for (const CapturedText& t : texts.Texts()) headings += t.text == "Aircraft";
    EXPECT_EQ(headings, 2) << "the range reaches past type 20, so both columns are headed";
  });
  Driver().ThenClick(100 + HELLCAT);
  // Made before the screen runs because it supplies the yes to the question whether to change.
  NoticeRecorder notices;
  ChangeAircraftModelScreen(FIGHTERS);
  EXPECT_TRUE(notices.Has("Change to Hellcat"));
  EXPECT_EQ(gAirGroups[FIGHTERS].aircraftType, HELLCAT);
  EXPECT_EQ(gAirGroups[FIGHTERS].modelChanged, 1);
}

TEST_F(AirGroupScreensTest, UpgradePathStoresTheChoiceAndTheToggle) {
  AddGroup(MORE_FIGHTERS, "VF-6", HELLCAT, HOME, 1);
  AddGroup(BOMBERS, "VT-8", AVENGER, HOME, 1);
  // The only group flying type 25 is aboard a ship, which keeps that type off the list although it
  // is a fighter.
  AddGroup(4, "VF-9", 25, 9001, 1);
  PlaceAircraftType(25, {.name = "Corsair", .kind = KIND_FIGHTER});
  // An upgrade to the type the group already flies counts as having none scheduled.
  gAirGroups[FIGHTERS].upgradeType = WILDCAT;
  gPanelAirGroup = FIGHTERS;
  TextCapture texts;
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("No upgrade is scheduled at this time for VF-3."));
    EXPECT_NE(FindShownButton(1000 + HELLCAT), nullptr) << "flown by a land-based fighter group";
    EXPECT_EQ(FindShownButton(1000 + AVENGER), nullptr) << "another kind";
    EXPECT_EQ(FindShownButton(1025), nullptr) << "flown only aboard ship";
  });
  Driver().ThenClick(1000 + HELLCAT);
  // Button 1 switches the "Do Not Upgrade" option. Picking a type does not close the screen, so
  // both changes are made in one visit.
  Driver().ThenClick(1);
  Driver().Then([&] {
    EXPECT_TRUE(texts.Contains("VF-3 is scheduled to upgrade to Hellcat, but 'Do Not Upgrade' option is in effect."));
  });
  Driver().ThenClick(EXIT);
  // Takes no argument and works on gPanelAirGroup, which therefore has to be set beforehand.
  UpgradePathScreen();
  EXPECT_EQ(gAirGroups[FIGHTERS].upgradeType, HELLCAT);
  EXPECT_EQ(gAirGroups[FIGHTERS].noUpgrade, 1);
  gPanelAirGroup = 0;
}

// Many fighters of the nation: the rows scroll in a list above the buttons instead of
// running down over them.
TEST_F(AirGroupScreensTest, UpgradePathListsManyTypesInAScrollListAboveItsButtons) {
  constexpr int16_t FIRST = 100, COUNT = 50;
  for (int16_t i = 0; i < COUNT; ++i) {
    const std::string name = "Fighter " + std::to_string(10 + i);
    PlaceAircraftType(static_cast<int16_t>(FIRST + i), {.name = name.c_str(), .kind = KIND_FIGHTER});
    // Every type needs a land-based group flying it, or it would not be offered. The numbers run
    // from 100 to 149 and so fit the uint8_t of the record.
    AddGroup(static_cast<int16_t>(10 + i), "VF-X", static_cast<uint8_t>(FIRST + i), HOME, 1);
  }
  gAirGroups[FIGHTERS].upgradeType = WILDCAT;
  gPanelAirGroup = FIGHTERS;
  Driver().Then([=] {
    const Button* toggle = FindShownButton(1);
    ASSERT_NE(toggle, nullptr);
    int32_t shown = 0;
    for (int16_t i = 0; i < COUNT; ++i) {
      // As in the target list, a row without a shown button lies beyond the list's edge. The cells
      // counted further down still include it.
      const Button* row = FindShownButton(1000 + FIRST + i);
      if (row == nullptr) continue;
      ++shown;
      EXPECT_LE(row->bottom, toggle->y) << "row " << i << " runs over the buttons";
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, COUNT) << "the later rows wait below the list's edge";
    int32_t listed = 0;
    for (int32_t c = 0; c < gScrollLists[0].cellCount; ++c)
      if (gScrollLists[0].cells[c].kind == CELL_BUTTON) ++listed;
    EXPECT_EQ(listed, COUNT + 1) << "every candidate, the group's own type too, is in the list";
  });
  Driver().ThenClick(EXIT);
  UpgradePathScreen();
  gPanelAirGroup = 0;
}

// ---- orders for all

TEST_F(AirGroupScreensTest, SetOrdersForAllCopiesToTheRightGroupsOnly) {
  AddGroup(MORE_FIGHTERS, "VF-6", WILDCAT, HOME, 1);    // same type, same base
  AddGroup(3, "VF-7", HELLCAT, HOME, 1);                // same kind
  AddGroup(4, "VT-8", AVENGER, HOME, 1);                // other kind
  AddGroup(5, "VF-9", WILDCAT, NEAR_BASE, 1);           // elsewhere
  AddGroup(6, "VF-10", WILDCAT, HOME, 1);               // the other side's
  gAirGroups[6].side = SIDE_JAPANESE;
  // It matches the source in type, base and side, yet no case lists it as changed: the last row of
  // the table is not given orders.
  AddGroup(MAX_AIR_GROUPS - 1, "VF-11", WILDCAT, HOME, 1);  // the last row
  gAircraftTypes[HELLCAT].maxAltitude = 15000;
  struct Case {
    bool byKind;
    std::vector<int16_t> changed;
  };
  // Copying by type reaches only the other Wildcats at the base; copying by kind adds the
  // Hellcats. The bombers, the group elsewhere and the other side's group stay untouched both
  // times.
  for (const Case& c : {Case{false, {MORE_FIGHTERS}}, Case{true, {MORE_FIGHTERS, 3}}}) {
    // Cleared on each round, so that a mission copied by the first case cannot pass for a result
    // of the second.
    for (int16_t id : {2, 3, 4, 5, 6, MAX_AIR_GROUPS - 1}) gAirGroups[id].mission = 0;
    AirGroup& source = gAirGroups[FIGHTERS];
    source.mission = AIR_MISSION_SWEEP;
    source.target = NEAR_BASE;
    source.searchPercent = 30;
    source.altitude = 20000;
    source.strikeRange = 10;
    if (c.byKind) {
      SetOrdersForAllOfKind(FIGHTERS, 1);
    } else {
      SetOrdersForAllOfType(FIGHTERS, 2);
    }
    for (int16_t id : {2, 3, 4, 5, 6, MAX_AIR_GROUPS - 1}) {
      const bool want = std::find(c.changed.begin(), c.changed.end(), id) != c.changed.end();
      EXPECT_EQ(gAirGroups[id].mission, want ? AIR_MISSION_SWEEP : 0) << "group " << id << " by kind " << c.byKind;
    }
    // The source orders a range of 10, but 12 / 3 = 4 is the most a Wildcat may have.
    EXPECT_EQ(gAirGroups[MORE_FIGHTERS].strikeRange, 4) << "capped at a third of the range of 12";
    EXPECT_EQ(gAirGroups[MORE_FIGHTERS].searchPercent, 30);
    // Only the copy by kind reaches the Hellcats, whose ceiling cuts the source's 20000 down to
    // 15000.
    if (c.byKind) {
      EXPECT_EQ(gAirGroups[3].altitude, 15000) << "no higher than the Hellcat's ceiling";
    }
  }
}

}  // namespace
