/*
 * Checks the weapon tables, the aircraft database viewer and the data sheet of one air group's
 * aircraft. A screen function returns only when a click ends it, so a test first queues its checks
 * and clicks with the driver and then calls the screen, which plays them in order; the last queued
 * click has to leave the screen. The checks read the scroll list's rows or the captured texts with
 * their positions. All tests share the devices and three aircraft types that SetUp defines, and a
 * second fixture adds an Allied base with a group for the data sheet.
 */
#include "screens/airnaval/database_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/units/screen_background.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/text_layout_check.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/pilot_plane.h"
#include "world/selection.h"

namespace {

// The click code of an aircraft's name is this plus its type id, so the bomber's is 1100.
constexpr int32_t TYPE_CODE = 1000;
constexpr int16_t CANNON = 10, TWIN_CANNON = 11, LIGHT_GUN = 12, GIANT_GUN = 13, DUD_ROCKET = 14, ROCKET = 15;
constexpr int16_t FLAK_GUN = 16, BALLOON = 17, RADAR = 18, DROP_TANK = 19;
constexpr int16_t SHORE_GUN = 150, FIELD_GUN = 250, HOWITZER = 20, TANK = 21, TRUCK = 22, RIFLES = 23, SAPPERS = 24;
constexpr int16_t BOMB = 200;
// No side is given with these types; the tests expect 5 among the Japanese aircraft and 90 and 100
// among the Allied.
constexpr int16_t JAPANESE_DIVER = 5, ALLIED_BOMBER = 100, ALLIED_FIGHTER = 90;
constexpr int16_t BASE = 300;

class AircraftDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>([](int32_t, int32_t) -> uint32_t { return 0x707070; });
    // Each id needs four images in a row, such as 200065 to 200068.
    for (int32_t id : {200065, 200070, 200075})
      for (int32_t state = 0; state < 4; ++state) ASSERT_TRUE(AddGreyTestImage(id + state, 16, 14));
    ResetWorld();
    ResetAirWorld();
    // The viewer opens on the other side's aircraft, so with this setting a test can click
    // "Longreach" at once, but has to change lists before "Diver".
    gViewingSide = SIDE_JAPANESE;
    gAiActingSide = SIDE_JAPANESE;
    // The effects are chosen around the limits of the guns screen: 0 and 100 fall just outside,
    // and the two of 5 test how equal values are ordered.
    Weapon(CANNON, DEVICE_TYPE_AIRCRAFT_CANNON, "Cannon", 5);
    Weapon(TWIN_CANNON, DEVICE_TYPE_AIRCRAFT_CANNON, "Twin Cannon", 5);
    Weapon(LIGHT_GUN, DEVICE_TYPE_AIRCRAFT_CANNON, "Light Gun", 2);
    Weapon(GIANT_GUN, DEVICE_TYPE_AIRCRAFT_CANNON, "Giant Gun", 100);
    Weapon(DUD_ROCKET, DEVICE_TYPE_AA_ROCKET, "Dud Rocket", 0);
    Weapon(ROCKET, DEVICE_TYPE_AA_ROCKET, "Rocket", 7);
    Weapon(FLAK_GUN, DEVICE_TYPE_AA_GUN, "Flak Gun", 9);
    Weapon(BALLOON, 13, "Barrage Balloon", 1).loadCost = 9999;
    Weapon(RADAR, DEVICE_TYPE_AIR_RADAR, "Air Radar", 1);
    Weapon(DROP_TANK, DEVICE_TYPE_DROP_TANK, "Tank 75", 40);
    Weapon(SHORE_GUN, DEVICE_TYPE_NAVAL_GUN, "Shore Gun", 1);
    Weapon(FIELD_GUN, DEVICE_TYPE_NAVAL_GUN, "Field Naval Gun", 1);
    Weapon(HOWITZER, DEVICE_TYPE_ARMY_WEAPON, "Howitzer", 1);
    Weapon(TANK, DEVICE_TYPE_AFV, "Light Tank", 1).armor = 12;
    Weapon(TRUCK, DEVICE_TYPE_VEHICLE, "Truck", 1);
    Weapon(RIFLES, DEVICE_TYPE_SQUAD, "Rifle Squad", 1);
    Weapon(SAPPERS, DEVICE_TYPE_ENGINEER, "Sappers", 1);
    Weapon(BOMB, DEVICE_TYPE_GP_BOMB, "500 lb GP", 1);
    PlaceAircraftType(JAPANESE_DIVER, {.name = "Diver", .kind = KIND_DIVE_BOMBER, .range = 12});
    Arm(JAPANESE_DIVER, 0, BOMB, 2);
    PlaceAircraftType(ALLIED_BOMBER, {.name = "Longreach", .kind = KIND_LEVEL_BOMBER, .range = 10});
    Arm(ALLIED_BOMBER, 0, CANNON, 2);
    Arm(ALLIED_BOMBER, 1, BOMB, 4);
    Arm(ALLIED_BOMBER, 2, RADAR, 1);
    PlaceAircraftType(ALLIED_FIGHTER, {.name = "Arrow", .kind = KIND_FIGHTER, .maxSpeed = 400, .range = 20});
    Arm(ALLIED_FIGHTER, 0, TWIN_CANNON, 4);
    Arm(ALLIED_FIGHTER, 1, DROP_TANK, 1);
  }
  void TearDown() override {
    // Globals that would otherwise carry over into the next test.
    gExitAllWindows = 0;
    gPanelAirGroup = 0;
    kit_.reset();
  }
  // Defines a device and returns its record, so that a caller can set one more field, such as
  // armor or loadCost. The name is copied without a length check and must fit the record.
  static Device& Weapon(int16_t id, int16_t type, const char* name, int16_t effect) {
    Device& device = DefineDevice(id, type, 10);
    std::strcpy(device.name, name);
    device.effect = effect;
    // Aircraft guns show this as 1500 yards, 500 for each unit; the army tabs show the plain 3.
    device.range = 3;
    return device;
  }
  // Slots hold device ids as bytes, so a device used here needs an id of at most 255.
  static void Arm(int16_t type, int32_t slot, int16_t device, uint8_t count) {
    gAircraftTypes[type].slotDevices[slot] = static_cast<uint8_t>(device);
    gAircraftTypes[type].slotCounts[slot] = count;
  }
  // Looks for a piece of a row, so a test can name just the cells it cares about, joined by '|'.
  static bool ListShows(const std::string& text) {
    for (const std::string& row : ScrollListRows())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // The first cell of each row, top to bottom.
  static std::vector<std::string> FirstCells() {
    std::vector<std::string> names;
    for (const std::string& row : ScrollListRows()) names.push_back(row.substr(0, row.find('|')));
    return names;
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

TEST_F(AircraftDataTest, TheGunsScreenListsEffectsOneToNinetyNineWeakestFirstAndTheFlakBeside) {
  TextCapture texts;
  Driver().Then([&texts] {
    EXPECT_EQ(FirstCells(), (std::vector<std::string>{"Light Gun", "Cannon", "Twin Cannon", "Rocket"}))
        << "equal effects keep their id order; no effect of 0 or of 100";
    EXPECT_TRUE(ListShows("Cannon|5|0|1500|0")) << "the range in yards";
    // The flak stands beside the list and not in its rows, so it is looked for among the captured
    // texts.
    EXPECT_TRUE(texts.Contains("Flak Gun"));
    EXPECT_FALSE(texts.Contains("Barrage Balloon"));
  });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(WeaponDataScreen(), 0);
  // The first call used up its steps and returned; this click belongs to the second call.
  Driver().ThenClick(22);  // PLANES
  EXPECT_EQ(WeaponDataScreen(), 2) << "the caller opens the viewer";
  EXPECT_EQ(gScreenMode, 0);
}

TEST_F(AircraftDataTest, TheViewerOpensOnTheAircraftOfTheSideNotInView) {
  struct Case {
    int16_t viewing;
    const char* shown;
    const char* hidden;
  };
  for (const Case& c : {Case{SIDE_JAPANESE, "Longreach", "Diver"}, Case{SIDE_ALLIED, "Diver", "Longreach"}}) {
    gViewingSide = c.viewing;
    // The step holds a reference to the case, which is sound because the screen below runs it
    // within the same pass of the loop.
    Driver().Then([&c] {
      EXPECT_TRUE(ListShows(c.shown)) << c.viewing;
      EXPECT_FALSE(ListShows(c.hidden)) << c.viewing;
    });
    Driver().ThenClick(BACK_BUTTON);
    DatabaseViewerScreen();
  }
}

TEST_F(AircraftDataTest, ANameOpensItsSheetAndTheNameOrAHeaderLeadsBackToTheSortedList) {
  Driver().ThenClickLabel("Longreach");
  Driver().Then([] {
    // This word stands on the sheet but not in the list, so it tells which of the two is open.
    EXPECT_TRUE(ListShows("radius")) << "the sheet";
    EXPECT_EQ(ScreenTestKit::HintText(TYPE_CODE + ALLIED_BOMBER), "Return to the aircraft list");
  });
  // The same label does two things: in the list the name opens the sheet, on the sheet it goes
  // back.
  Driver().ThenClickLabel("Longreach");
  Driver().Then([] { EXPECT_EQ(FirstCells().size(), 2u) << "back to the list"; });
  Driver().ThenClickLabel("Longreach");
  // The added 2 is the column's sort key, speed. A new column starts with the largest, so Arrow
  // with 400 leads until the second click turns the order round.
  Driver().ThenClick(FIRST_SORT_CODE + 2);  // speed, from the sheet: the list, fastest first
  Driver().Then([] { EXPECT_EQ(FirstCells(), (std::vector<std::string>{"Arrow", "Longreach"})); });
  Driver().ThenClick(FIRST_SORT_CODE + 2);
  Driver().Then([] { EXPECT_EQ(FirstCells(), (std::vector<std::string>{"Longreach", "Arrow"})); });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

TEST_F(AircraftDataTest, ANameAndAKindWiderThanTheDataHoldsKeepToTheirColumnsInsideTheList) {
  // Twenty of the widest letter and the longest kind: the figures move right as far as
  // the list lets them, the name gives up the rest of its room, and the kind is cut at
  // the scroll bar. Sorting still finds every column where its cells stand.
  PlaceAircraftType(ALLIED_FIGHTER, {.name = "WWWWWWWWWWWWWWWWWWWW", .kind = KIND_ELECTRONIC_WARFARE, .maxSpeed = 400});
  TextCapture texts;
  Driver().Then([&texts] {
    EXPECT_EQ(TextLayoutFaults(texts.Texts()), std::vector<std::string>{});
    const ScrollList& list = gScrollLists[0];
    for (const CapturedText& t : texts.Texts()) {
      if (t.y >= list.rect.top && t.y < list.rect.bottom) {
        EXPECT_LE(t.x + GetTextWidth(t.text.c_str()), list.track.left) << t.text;
      }
    }
    // The two checks together show that the name is cut short and not dropped.
    EXPECT_FALSE(ListShows("WWWWWWWWWWWWWWWWWWWW"));
    EXPECT_TRUE(ListShows("WWWWWW"));
    EXPECT_FALSE(ListShows("Electronic Warfare"));
  });
  // Both orders differ from the rows' own (the wide name first).
  Driver().ThenClick(FIRST_SORT_CODE + 2);
  Driver().ThenClick(FIRST_SORT_CODE + 2);  // speed, slowest first
  Driver().Then([] { EXPECT_EQ(FirstCells().front(), "Longreach"); });
  // "Level Bomber" comes after "Electronic Warfare", so going from Z to A puts Longreach first.
  Driver().ThenClick(FIRST_SORT_CODE + 0);  // the kind, Z to A
  Driver().Then([] { EXPECT_EQ(FirstCells().front(), "Longreach"); });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

TEST_F(AircraftDataTest, ABombersSheetShowsItsLoadsReducedForAThirdOfItsRangeAndItsRadii) {
  Driver().ThenClickLabel("Longreach");
  Driver().Then([] {
    EXPECT_TRUE(ListShows("Aircraft Guns|Effect|Penetration|Range|Accuracy"));
    // The cells are the name, count, facing, type, effect, penetration, range and accuracy. A
    // mount of 0 shows as F.
    EXPECT_TRUE(ListShows("Cannon|x 2|F|Aircraft Cannon|5|0|1500|0"));
    EXPECT_TRUE(ListShows("Maximum Load|Reduced Load"));
    // The left half of the row is the full load and the right half the reduced one: 4 bombs become
    // 2.
    EXPECT_TRUE(ListShows("500 lb GP|x 4|F|GP Bomb|500 lb GP|x 2|F|GP Bomb")) << "half the bombs far out";
    EXPECT_TRUE(ListShows("Electronics"));
    EXPECT_TRUE(ListShows("Air Radar|x 1|F|Aircraft Radar"));
    // A range of 10 hexes is 600 miles; the radius shown is a quarter of that and the extended
    // radius a third.
    EXPECT_TRUE(ListShows("radius|150 miles|extended radius|200 miles"));
  });
  // Changes to the other side's list without leaving the viewer, which opened on the Allied
  // aircraft.
  Driver().ThenClick(12);  // the Japanese aircraft
  Driver().ThenClickLabel("Diver");
  Driver().Then([] {
    EXPECT_TRUE(ListShows("500 lb GP|x 2|F|GP Bomb|500 lb GP|x 1|F|GP Bomb")) << "a dive bomber's reduced load";
    EXPECT_FALSE(ListShows("Reduced Load")) << "without the title";
  });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

// An Allied type's slot of device 208 counts one in the reduced load, under the name
// and type of the device the slot holds.
TEST_F(AircraftDataTest, AnAlliedSlotOfDevice208ShowsOneOfItInTheReducedLoad) {
  // Defined only so that the test would notice if its name appeared in place of device 208's.
  Weapon(203, DEVICE_TYPE_GP_BOMB, "250 lb GP", 1);
  Weapon(208, DEVICE_TYPE_GP_BOMB, "1000 lb GP", 1);
  PlaceAircraftType(101, {.name = "Heavyweight", .kind = KIND_LEVEL_BOMBER, .range = 10});
  Arm(101, 0, 208, 4);
  Driver().ThenClickLabel("Heavyweight");
  Driver().Then([] {
    // Halving, as for device 200, would give 2 here; device 208 drops from 4 to 1.
    EXPECT_TRUE(ListShows("1000 lb GP|x 4|F|GP Bomb|1000 lb GP|x 1|F|GP Bomb"));
    EXPECT_FALSE(ListShows("250 lb GP"));
  });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

TEST_F(AircraftDataTest, TheWeaponTabsListTheirKindsOfDevice) {
  struct Case {
    int32_t tab;
    std::vector<std::string> rows;
  };
  // Whole lists are compared, so a missing or extra row fails. The Shore Gun, id 150, has the same
  // type as the Field Naval Gun, id 250, but is absent from tab 14. A load cost of 9999 shows as
  // NA.
  const std::vector<Case> cases = {
      {13, {"Flak Gun|9|0|10", "Barrage Balloon|1|0|NA"}},
      {14, {"Howitzer|0|0|3|10", "Field Naval Gun|0|0|3|10"}},
      {15, {"Light Tank|0|0|3|12|10", "Truck|0|0|3|0|10"}},
      {16, {"Rifle Squad|0|0|10", "Sappers|0|0|10"}},
  };
  for (const Case& c : cases) {
    Driver().ThenClick(c.tab);
    // These steps run only after the loop, in the single viewer call below, so the cases they
    // refer to must live outside it.
    Driver().Then([&c] { EXPECT_EQ(ScrollListRows(), c.rows) << c.tab; });
  }
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

TEST_F(AircraftDataTest, TheDataScreensDrawNothingFromTheGameGeneratorsAndLeaveTheScratchPlane) {
  // Marks the scratch plane with values that are easy to recognise, so that a screen writing to it
  // would show in the comparison at the end.
  gPlane[0].aircraftType = 77;
  gPlane[0].loadout[3] = 42;
  const Plane kept = gPlane[0];
  PlaceBase(BASE, 40, 40, SIDE_ALLIED);
  PlaceAirGroup(40, {.name = "VB-11", .aircraftType = ALLIED_BOMBER, .location = BASE});
  // Gives the group its type's own weapons, so that the data sheet has guns and bombs to work
  // through.
  std::memcpy(gAirGroups[40].weaponDevices, gAircraftTypes[ALLIED_BOMBER].slotDevices, AIRCRAFT_SLOTS);
  std::memcpy(gAirGroups[40].weaponCounts, gAircraftTypes[ALLIED_BOMBER].slotCounts, AIRCRAFT_SLOTS);
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  // The steps are queued in three batches, each used up by the screen call that follows it.
  Driver().ThenClickLabel("Longreach");
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("aircraft_type_sheet.png"))); });
  // The first click goes back to the list and the next opens the sheet again, so the count also
  // covers a second drawing.
  Driver().ThenClickLabel("Longreach");
  Driver().ThenClickLabel("Longreach");
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("aircraft_guns.png"))); });
  Driver().ThenClick(21);
  Driver().ThenClick(BACK_BUTTON);
  WeaponDataScreen();
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("aircraft_data.png"))); });
  Driver().ThenClick(212);  // the only group at the base: drawn again
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, 40);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
  EXPECT_EQ(std::memcmp(&gPlane[0], &kept, sizeof(Plane)), 0);
}

}  // namespace

namespace {

// Adds the group whose sheet is shown. Its weapon slots are left for each test to fill, since the
// sheet goes by the group's weapons and not the type's for its load.
class AircraftDataScreenTest : public AircraftDataTest {
 protected:
  static constexpr int16_t GROUP = 40, OTHER = 41;
  void SetUp() override {
    AircraftDataTest::SetUp();
    PlaceBase(BASE, 40, 40, SIDE_ALLIED);
    PlaceAirGroup(GROUP, {.name = "VS-41", .aircraftType = ALLIED_BOMBER, .location = BASE});
    gPanelAirGroup = GROUP;
  }
  // Takes only texts equal to the whole string and returns them with their positions, so tests can
  // count them and measure the lines between them.
  static std::vector<CapturedText> Find(const TextCapture& texts, const std::string& text) {
    std::vector<CapturedText> found;
    for (const CapturedText& t : texts.Texts())
      if (t.text == text) found.push_back(t);
    return found;
  }
};

TEST_F(AircraftDataScreenTest, AnUnarmedGroupShowsDefaultLoadWithUnarmedBelowAnEmptyLinePerElectronicsSlot) {
  AirGroup& g = gAirGroups[GROUP];
  g.weaponDevices[0] = RADAR;
  g.weaponCounts[0] = 1;
  g.weaponDevices[3] = RADAR;
  // The count in a slot makes no difference to the space: two radars in one slot still take one
  // line.
  g.weaponCounts[3] = 2;
  g.weaponDevices[5] = CANNON;  // no count: skipped
  TextCapture texts;
  Driver().Then([&] {
    const auto title = Find(texts, "DEFAULT LOAD:");
    const auto unarmed = Find(texts, "Unarmed");
    // A failure leaves only this step, before the index 0 below is read; the queued Back click
    // still ends the screen.
    ASSERT_EQ(title.size(), 1u);
    ASSERT_EQ(unarmed.size(), 1u);
    // The first line stands 15 below the title and each electronics slot adds 14, which gives 15 +
    // 28 = 43.
    EXPECT_EQ(unarmed[0].y - title[0].y, 15 + 2 * 14) << "two electronics lines left empty";
    EXPECT_TRUE(Find(texts, "Air Radar").empty());
    EXPECT_TRUE(Find(texts, "GUNS:").empty());
  });
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, GROUP);
  EXPECT_EQ(gScreenMode, 2);
}

TEST_F(AircraftDataScreenTest, AnArmedGroupListsItsGunsAndItsLoadUnderItsTitles) {
  AirGroup& g = gAirGroups[GROUP];
  g.weaponDevices[0] = CANNON;
  g.weaponCounts[0] = 2;
  // Mount 3 is what shows as TT in the facing column.
  g.weaponMounts[0] = 3;
  g.weaponDevices[1] = BOMB;
  g.weaponCounts[1] = 4;
  TextCapture texts;
  Driver().Then([&] {
    ASSERT_EQ(Find(texts, "GUNS:").size(), 1u);
    ASSERT_EQ(Find(texts, "DEFAULT LOAD:").size(), 1u);
    const int32_t gunY = Find(texts, "Cannon").at(0).y;
    EXPECT_EQ(Find(texts, "TT").at(0).y, gunY) << "the facing code";
    EXPECT_EQ(Find(texts, "Range 1500").at(0).y, gunY);
    // Lines are 14 apart: the gun, an empty line, the title at 28 and the bomb at 42.
    EXPECT_EQ(Find(texts, "DEFAULT LOAD:").at(0).y, gunY + 2 * 14) << "a line left before the load's title";
    EXPECT_EQ(Find(texts, "500 lb GP").at(0).y, gunY + 3 * 14);
    EXPECT_EQ(Find(texts, "GP Bomb").at(0).y, gunY + 3 * 14);
    EXPECT_TRUE(Find(texts, "Unarmed").empty());
  });
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, GROUP);
}

TEST_F(AircraftDataScreenTest, TheRangeFiguresFollowTheTypesRangeInHexes) {
  TextCapture texts;
  Driver().Then([&] {
    // Hexes drop their fraction while miles are worked out from the full 600: a third is 3 hexes
    // and 200 miles, a quarter 2 hexes and 150 miles, not 2 * 60 = 120.
    for (const char* figure : {"10 / 600", "3 / 200", "2 / 150", "VS-41 is flying the Longreach", "Longreach - Level Bomber"})
      EXPECT_EQ(Find(texts, figure).size(), 1u) << figure;
  });
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, GROUP);
}

// Two guns of 20000 beside the type's two cannon of 5 sum to 40010, past 16 bits: the
// data screen keeps the low 16 bits, as the aircraft list does.
TEST_F(AircraftDataScreenTest, TheGunValueKeepsItsLow16BitsAsOnTheList) {
  Weapon(30, DEVICE_TYPE_AIRCRAFT_CANNON, "Big Gun", 20000);
  Arm(ALLIED_BOMBER, 3, 30, 1);
  Arm(ALLIED_BOMBER, 4, 30, 1);
  TextCapture texts;
  Driver().Then([&] {
    // 2 * 5 + 2 * 20000 = 40010, which as a signed 16-bit number is 40010 - 65536 = -25526.
    EXPECT_EQ(Find(texts, "-25526").size(), 1u);
    EXPECT_TRUE(Find(texts, "40010").empty());
  });
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, GROUP);
  // The bars on both sides make sure that the number fills its whole cell.
  Driver().Then([] { EXPECT_TRUE(ListShows("|-25526|")); });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();
}

TEST_F(AircraftDataScreenTest, PreviousAndNextStepThroughTheGroupsAtThePlace) {
  TextCapture texts;
  // Code 212 steps to the next group and 211 to the previous one; with one group at the base, next
  // comes round to the same one.
  Driver().ThenClick(212);
  Driver().Then([&] { EXPECT_FALSE(Find(texts, "VS-41 is flying the Longreach").empty()) << "the lone group kept"; });
  // Placed while the screen is open, so the step after it has to find groups anew and can't use a
  // list made at the start.
  Driver().Then([] { PlaceAirGroup(OTHER, {.name = "VF-9", .aircraftType = ALLIED_FIGHTER, .location = BASE}); });
  Driver().ThenClick(212);
  Driver().Then([&] {
    EXPECT_FALSE(Find(texts, "VF-9 is flying the Arrow").empty());
    // The selected group follows the sheet, so other screens then work on the group last shown.
    EXPECT_EQ(gPanelAirGroup, OTHER);
  });
  Driver().ThenClick(211);
  Driver().Then([&] { EXPECT_EQ(gPanelAirGroup, GROUP); });
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(ALLIED_BOMBER, GROUP);
}

}  // namespace

namespace {

TEST_F(AircraftDataTest, TheListSortsKeepEqualKeysInSourceOrder) {
  PlaceAircraftType(30, {.name = "Swift", .maxSpeed = 400});
  // The order here matters: equal keys must come out in it, whether the sort runs up or down.
  const int16_t source[] = {ALLIED_BOMBER, JAPANESE_DIVER, ALLIED_FIGHTER, 30};
  struct Case {
    int32_t key;
    int32_t direction;
    std::vector<int16_t> order;
  };
  // By speed, key 2, Arrow and Swift tie at 400 and the other two below them. Both pairs keep
  // their source order in either direction, so the upward result is not the downward one reversed.
  // Key 1 is the name. Key 11 is the gun value: 4 * 5 = 20 for Arrow, 2 * 5 = 10 for Longreach.
  for (const Case& c : {Case{2, 1, {ALLIED_FIGHTER, 30, ALLIED_BOMBER, JAPANESE_DIVER}},
                        Case{2, 0, {ALLIED_BOMBER, JAPANESE_DIVER, ALLIED_FIGHTER, 30}},
                        Case{1, 0, {ALLIED_FIGHTER, JAPANESE_DIVER, ALLIED_BOMBER, 30}},
                        Case{11, 1, {ALLIED_FIGHTER, ALLIED_BOMBER, JAPANESE_DIVER, 30}}}) {
    int16_t target[4] = {};
    SortAircraftTypeIds(4, source, target, c.key, c.direction);
    EXPECT_EQ(std::vector<int16_t>(target, target + 4), c.order) << c.key << " " << c.direction;
  }
  PlaceBase(BASE, 40, 40, SIDE_ALLIED);
  for (int16_t id : {40, 41, 42}) PlaceAirGroup(id, {.aircraftType = ALLIED_FIGHTER, .location = BASE});
  gAirGroups[41].readyCount = 3;
  // Group 42 counts 2 + 2 = 4 and passes group 41 with 3; on its ready planes alone it would come
  // second.
  gAirGroups[42].flyingCount = 2;  // flying planes count with the ready
  gAirGroups[42].readyCount = 2;
  gAirGroups[40].damagedCount = 6;
  const int16_t groups[] = {40, 41, 42};
  int16_t byReady[3] = {}, byReserve[3] = {};
  SortAirGroupIds(3, groups, byReady, 2, 1);
  SortAirGroupIds(3, groups, byReserve, 3, 1);
  EXPECT_EQ(std::vector<int16_t>(byReady, byReady + 3), (std::vector<int16_t>{42, 41, 40}));
  EXPECT_EQ(std::vector<int16_t>(byReserve, byReserve + 3), (std::vector<int16_t>{40, 41, 42}));
}

TEST_F(AircraftDataTest, TheBombLoadTextListsTheGroupsBombsWithTheirFacings) {
  PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
  PlaceAirGroup(40, {.side = SIDE_JAPANESE, .aircraftType = JAPANESE_DIVER, .location = BASE});
  AirGroup& g = gAirGroups[40];
  // A gun among the weapons, which the expected text leaves out because it lists bombs only.
  g.weaponDevices[0] = CANNON;
  g.weaponCounts[0] = 2;
  g.weaponDevices[2] = BOMB;
  g.weaponCounts[2] = 2;
  // Mount 7 shows as SM after the bomb's name.
  g.weaponMounts[2] = 7;
  EXPECT_EQ(FormatBombLoadText(40, 200, 10000), "Diver Bomb Load: ~ at 100 mile radius ~  2 x 500 lb GP - SM ~");
  // Group 0 stands for no group and gives an empty text, without a heading.
  EXPECT_EQ(FormatBombLoadText(0, 200, 10000), "");
}

}  // namespace
