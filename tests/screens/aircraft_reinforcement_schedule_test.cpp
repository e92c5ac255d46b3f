/*
 * Tests the schedule of arriving air groups and the information screen that opens from one of its
 * rows. The first fixture builds a small world in which each group is listed or left out for a
 * reason of its own; the second derives from it and adds devices, a headquarters name and aircraft
 * data. Clicks and checks are queued before a screen function is called and run inside that call,
 * ending with Back or Exit so that it returns. The world tables and the kind filters are globals,
 * which is why the fixture resets them.
 */
#include "screens/airnaval/aircraft_reinforcement_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/selection.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x707070; }

// Allied groups still to come on a map whose window ends short of the map's edge: one
// of each arrival kind, beside groups that have arrived, come aboard ship, never come,
// or belong to the other side.
class AircraftReinforcementsTest : public ::testing::Test {
 protected:
  static constexpr int16_t WILDCAT = 80, P38 = 81, B17 = 82, RECON = 83, EW = 84, ZERO = 5;
  static constexpr int16_t HQ = 100, BRISBANE = 852, NOUMEA = 310, RABAUL = 400, OUTSIDE = 320;
  static constexpr int16_t COMING = 1, TOMORROW = 2, ORGANIZING = 3, BOMBERS = 4, ARRIVED = 5, SHIPBORNE = 7,
                           NEVER = 8, ENEMY = 9, FAR = 10, LOOKOUT = 11, JAMMERS = 12;

  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    ResetWorld();
    ResetAirWorld();
    ResetListFilters();
    gAiActingSide = gViewingSide = SIDE_ALLIED;
    gCampaignState.turn = 5;
    // The window runs from 10 to 120 on both axes: the bases between 50 and 90 lie inside it and
    // OUTSIDE, at 130, 130, does not.
    gCampaignState.mapTopLeft[0] = gCampaignState.mapTopLeft[1] = 10;
    gCampaignState.mapBottomRight[0] = gCampaignState.mapBottomRight[1] = 120;
    std::strcpy(PlaceBase(BRISBANE, 70, 90, SIDE_ALLIED).name, "Brisbane");
    gCampaignState.homeBase[0][SIDE_ALLIED] = BRISBANE;
    std::strcpy(PlaceBase(NOUMEA, 80, 80, SIDE_ALLIED).name, "Noumea");
    std::strcpy(PlaceBase(RABAUL, 50, 50, SIDE_JAPANESE).name, "Rabaul");
    PlaceBase(OUTSIDE, 130, 130, SIDE_ALLIED);
    PlaceHeadquarters(HQ, 70, 90, SIDE_ALLIED, 1, 10).nationality = 5;
    PlaceAircraftType(WILDCAT, {.name = "F4F-4 Wildcat", .kind = 0});
    PlaceAircraftType(P38, {.name = "P-38 Lightning", .kind = 6});
    PlaceAircraftType(B17, {.name = "B-17E Fortress", .kind = 4});
    PlaceAircraftType(RECON, {.name = "F-5A Lightning", .kind = 5});
    PlaceAircraftType(EW, {.name = "Ferret", .kind = 7});
    PlaceAircraftType(ZERO, {.name = "A6M2 Zero"});
    Group(COMING, "VF-3", WILDCAT, 5, NOUMEA);
    Group(TOMORROW, "39th FS", P38, 1, RABAUL);  // its own base is the enemy's: Brisbane instead
    Group(ORGANIZING, "VF-5", WILDCAT, 0, NOUMEA);
    Group(BOMBERS, "19th BG", B17, 12, BRISBANE);
    // Has the same arrival turn of 0 as ORGANIZING; the location is what marks this group as
    // already in play.
    Group(ARRIVED, "VF-2", WILDCAT, 0, NOUMEA).locationId = NOUMEA;
    // Numbers from SHIP_ID_BASE up stand for ships, so this group has no land base to arrive at.
    Group(SHIPBORNE, "VF-8", WILDCAT, 3, static_cast<int16_t>(SHIP_ID_BASE + 30));
    // Differs from COMING in its arrival turn: 4999 keeps it off the schedule although its base is
    // in the window.
    Group(NEVER, "VF-9", WILDCAT, 4999, NOUMEA);
    Group(ENEMY, "Tainan Ku", ZERO, 3, RABAUL).side = SIDE_JAPANESE;
    // Its turn and side would put it on the schedule; the base beyond the window is what keeps it
    // off.
    Group(FAR, "VF-10", WILDCAT, 3, OUTSIDE);
    Group(LOOKOUT, "8th PRS", RECON, 6, BRISBANE);
    Group(JAMMERS, "Ferrets", EW, 7, BRISBANE);
  }
  void TearDown() override {
    gExitAllWindows = 0;
    ResetListFilters();
    kit_.reset();
  }
  // A US Army group to come, attached to the headquarters, with its arrival base.
  static AirGroup& Group(int16_t id, const char* name, uint8_t type, int32_t arrival, int16_t home) {
    PlaceAirGroup(id, {.name = name, .aircraftType = type, .nationality = 5, .homeLocation = home});
    // Returned by reference so that a caller can alter a single field of the standard group, as
    // SetUp does with locationId and side.
    AirGroup& group = gAirGroups[id];
    group.arrivalTurn = arrival;
    group.hq = HQ;
    group.maxPlanesOverride = 25;
    return group;
  }
  // Opens the schedule once, plays the clicks in order, reads the rows and leaves with Back. The
  // rows are read last, so they show the result of all the clicks. Filter flags carry over to the
  // next call within a test.
  std::vector<std::string> ScheduleRows(std::vector<int32_t> clicks = {}) {
    std::vector<std::string> rows;
    for (int32_t code : clicks) Driver().ThenClick(code);
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(AircraftReinforcementScreen(SIDE_ALLIED), 0);
    return rows;
  }
  static std::vector<std::string> Names(const std::vector<std::string>& rows) {
    std::vector<std::string> names;
    for (const std::string& row : rows) names.push_back(RowCell(row, 0));
    return names;
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

TEST_F(AircraftReinforcementsTest, TheScheduleListsTheGroupsToComeSoonestFirst) {
  const std::vector<std::string> rows = ScheduleRows();
  // Takes the strength from GetAirGroupMaxPlanes, so the expected text follows the same rule as
  // the game and not a copied number.
  auto row = [](int16_t id, const char* type, const char* days, const char* base) {
    return std::string(gAirGroups[id].name) + "|" + type + "|" + std::to_string(GetAirGroupMaxPlanes(id)) + "|" + days +
           "|" + base;
  };
  // The days cell shows arrivalTurn itself and not its distance from the current turn: VF-3 has 5
  // on turn 5 and reads "5 days". A 0 reads "Organizing" and a 1 takes the singular. The 39th FS
  // gets Brisbane because its own base, Rabaul, is in enemy hands.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      row(ORGANIZING, "F4F-4 Wildcat", "Organizing", "Noumea"),
                      row(TOMORROW, "P-38 Lightning", "1 day", "Brisbane"),
                      row(COMING, "F4F-4 Wildcat", "5 days", "Noumea"),
                      row(LOOKOUT, "F-5A Lightning", "6 days", "Brisbane"),
                      row(JAMMERS, "Ferret", "7 days", "Brisbane"),
                      row(BOMBERS, "B-17E Fortress", "12 days", "Brisbane"),
                  }))
      << "arrived, shipborne, never-coming, enemy and out-of-window groups are left out";
  // The list opens soonest first, so a single click on this header already reverses it and brings
  // up the group with 12 days.
  EXPECT_EQ(ScheduleRows({53})[0].find("19th BG"), 0u) << "a click on the days puts the latest first";
}

TEST_F(AircraftReinforcementsTest, KindFiltersNarrowTheListAndAllTypesTurnsThemAllOnOrOff) {
  // The flags outlive the screen: each opening goes on from the last.
  EXPECT_TRUE(ScheduleRows({63}).empty()) << "All Types off empties the list";
  // Starts from the emptied list, so this click turns on the one filter. It covers kind 0, the
  // Wildcats, and kind 6, the P-38, which stay in order of arrival: 0, 1, 5.
  EXPECT_EQ(Names(ScheduleRows({64})), (std::vector<std::string>{"VF-5", "39th FS", "VF-3"}))
      << "F shows fighters and jet fighters";
  // The filter behind 64 is still on from the last opening, so clicking it again turns it off
  // before 69 turns on kinds 5 and 7.
  EXPECT_EQ(Names(ScheduleRows({64, 69})), (std::vector<std::string>{"8th PRS", "Ferrets"}))
      << "RC shows recon and electronic warfare aircraft";
  // Asked with no screen open: the flag for fighters stays off after the schedule has closed.
  EXPECT_FALSE(PassesAircraftKindFilter(0));
  std::vector<int32_t> others;
  // Leaves out 69, which is on already; a click would turn it off. The other ten, 64 to 74, are
  // off and each click turns one on.
  for (int32_t code = 64; code <= 74; ++code)
    if (code != 69) others.push_back(code);
  EXPECT_EQ(ScheduleRows(others).size(), 6u) << "every filter on again";
  // Index 0 is the All Types flag. It was not clicked again, so the screen must have set it once
  // the last single filter came on.
  EXPECT_EQ(FilterFlag(gAircraftKindFilters, SIDE_ALLIED, 0), 1) << "sets All Types again";
}

TEST_F(AircraftReinforcementsTest, TheMapWindowDecidesUnlessTheScenarioHasTheWholeMap) {
  EXPECT_FALSE(AirGroupInMapWindow(FAR));
  EXPECT_TRUE(AirGroupInMapWindow(COMING));
  gAirGroups[COMING].homeLocation = 0;
  EXPECT_FALSE(AirGroupInMapWindow(COMING)) << "a group without an arrival base is in no window";
  // Only the first coordinate moves to 149; the second stays 120. The base at 130, 130 passes all
  // the same, and so does the group without a base, so reaching the map's edge switches the window
  // test off and does not merely widen it.
  gCampaignState.mapBottomRight[0] = 149;
  EXPECT_TRUE(AirGroupInMapWindow(FAR));
  EXPECT_TRUE(AirGroupInMapWindow(COMING));
}

TEST_F(AircraftReinforcementsTest, AUsArmyGroupUnderChineseCommandArrivesInIndia) {
  gCampaignState.mapBottomRight[0] = 149;  // the whole map: each nationality has its bases
  std::strcpy(PlaceBase(473, 20, 60, SIDE_ALLIED).name, "Calcutta");
  std::strcpy(PlaceBase(413, 30, 60, SIDE_ALLIED).name, "Kunming");
  // Only the headquarters changes to nationality 12. The groups attached to it keep nationality 5,
  // so the result depends on the command and not on the group's own nationality.
  gLocations[HQ].nationality = 12;
  std::vector<std::string> rows = ScheduleRows();
  // This group is the one to look at because its home is an enemy base and an arrival base has to
  // be chosen for it. Kunming is friendly too, so the choice of Calcutta is a real one.
  const auto tomorrow = std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.find("39th FS") == 0; });
  // Stops the test here if the row is missing, since the iterator is dereferenced next.
  ASSERT_NE(tomorrow, rows.end());
  EXPECT_EQ(RowCell(*tomorrow, 4), "Calcutta");
}

TEST_F(AircraftReinforcementsTest, TheScheduleIsHiddenOnTheFirstTurnOfAnEmailGame) {
  gCampaignState.emailGame = 1;
  gCampaignState.turn = 1;
  // No click is queued, so the screen has to return by itself.
  EXPECT_EQ(AircraftReinforcementScreen(SIDE_ALLIED), 0);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  // emailGame stays set; moving on to turn 2 is enough to bring back the full list.
  gCampaignState.turn = 2;
  EXPECT_EQ(ScheduleRows().size(), 6u);
}

// ---- the information screen

class AirGroupInfoTest : public AircraftReinforcementsTest {
 protected:
  static constexpr int16_t CANNON = 10, BOMB = 11, TANK = 12, RADAR = 13;
  void SetUp() override {
    AircraftReinforcementsTest::SetUp();
    // The second argument is the kind of device, which decides where the information screen puts
    // it: 0 goes under the guns and 3 under the load, while 9 belongs to neither.
    std::strcpy(DefineDevice(CANNON, 0, 1).name, ".50 cal MG");
    Device& cannon = gDevices[CANNON];
    cannon.effect = 6;
    cannon.penetration = 3;
    cannon.range = 2;
    cannon.accuracy = 30;
    std::strcpy(DefineDevice(BOMB, 3, 1).name, "500 lb GP Bomb");
    std::strcpy(DefineDevice(TANK, 5, 1).name, "Drop Tank");
    std::strcpy(DefineDevice(RADAR, 9, 1).name, "ASV Radar");
    std::strcpy(gLocations[HQ].name, "Fifth Air Force");
    gAircraftTypes[B17].range = 22;
    gAircraftTypes[B17].maxAltitude = 30000;
    gAircraftTypes[B17].durability = 40;
    gAircraftTypes[B17].maneuver = 12;
  }
  static void Slot(int16_t group, int slot, uint8_t device, uint8_t count, uint8_t mount) {
    gAirGroups[group].weaponDevices[slot] = device;
    gAirGroups[group].weaponCounts[slot] = count;
    gAirGroups[group].weaponMounts[slot] = mount;
  }
  // Where each text stood, by text, for the group's screen left with Back.
  std::vector<CapturedText> ShownTexts(int16_t group) {
    // Must exist before the screen opens, since it collects the texts as they are drawn. The
    // result is returned by value and outlives the capture.
    TextCapture texts;
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(AirGroupInfoScreen(group), 0);
    return texts.Texts();
  }
  // Needs the whole text to be equal and returns the first match, or null. The pointer leads into
  // the caller's vector, so it is good only until that vector is reassigned.
  static const CapturedText* Find(const std::vector<CapturedText>& texts, const std::string& text) {
    for (const CapturedText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
};

TEST_F(AirGroupInfoTest, GunsComeFirstThenAnEmptyRowAndTheDefaultLoad) {
  Slot(BOMBERS, 0, CANNON, 10, 3);
  Slot(BOMBERS, 1, BOMB, 4, 0);
  Slot(BOMBERS, 2, RADAR, 1, 0);  // neither gun nor load: an empty row
  Slot(BOMBERS, 3, TANK, 0, 0);   // an empty slot takes no row
  const std::vector<CapturedText> texts = ShownTexts(BOMBERS);
  const CapturedText* guns = Find(texts, "GUNS:");
  const CapturedText* heading = Find(texts, "DEFAULT LOAD:");
  const CapturedText* bomb = Find(texts, "500 lb GP Bomb");
  const CapturedText* cannon = Find(texts, ".50 cal MG");
  // The positions below are read through these pointers, so a missing text has to end the test
  // here.
  ASSERT_TRUE(guns && heading && bomb && cannon);
  EXPECT_EQ(cannon->y - guns->y, 15);
  // 28 is two rows of 14: the radar's row, which stays blank, and the step to the heading. If the
  // tank with count 0 took a row as well, the gap would be wider.
  EXPECT_EQ(heading->y - cannon->y, 28) << "an empty row between the guns and the load";
  EXPECT_EQ(bomb->y - heading->y, 14);
  EXPECT_EQ(Find(texts, "ASV Radar"), nullptr);
  // The gun's figures come from the values set in SetUp; its device range of 2 is drawn as 1000.
  for (const char* line : {"x 4", "GP Bomb", "x 10", "TT", "Effect 6", "Pen 3", "Range 1000", "Acc 30", "F"})
    EXPECT_NE(Find(texts, line), nullptr) << line;
}

TEST_F(AirGroupInfoTest, OnlyBombsShowNoGunsAndNothingShowsUnarmed) {
  Slot(BOMBERS, 0, BOMB, 4, 0);
  std::vector<CapturedText> texts = ShownTexts(BOMBERS);
  EXPECT_EQ(Find(texts, "GUNS:"), nullptr);
  EXPECT_NE(Find(texts, "DEFAULT LOAD:"), nullptr);
  EXPECT_EQ(Find(texts, "Unarmed"), nullptr);
  // Empties the only slot in use. The load heading must remain, now with "Unarmed" below it.
  Slot(BOMBERS, 0, 0, 0, 0);
  texts = ShownTexts(BOMBERS);
  ASSERT_NE(Find(texts, "DEFAULT LOAD:"), nullptr);
  ASSERT_NE(Find(texts, "Unarmed"), nullptr);
  EXPECT_EQ(Find(texts, "Unarmed")->y - Find(texts, "DEFAULT LOAD:")->y, 15);
}

TEST_F(AirGroupInfoTest, TheScreenShowsTheGroupItsPilotsCommanderAndType) {
  AirGroup& g = gAirGroups[BOMBERS];
  // The numbers set here differ from one another, because the texts are looked up by content and
  // not by position.
  g.readyCount = 9;
  g.damagedCount = 2;
  g.reserveCount = 1;
  g.kills = 14;
  g.experience = 61;
  // The expected 3 ready pilots are these three. The wounded Baker and the absent Carr do not
  // count, even though Carr's availableTurn of 3 is below the current turn of 5.
  for (int i = 0; i < 3; ++i) AddGroupPilot(BOMBERS, {.name = "Able"});
  AddGroupPilot(BOMBERS, {.name = "Baker", .fate = 2});          // wounded
  AddGroupPilot(BOMBERS, {.name = "Carr", .availableTurn = 3});  // away
  // Begins with a lower-case letter, unlike the others. The index is kept to check that opening
  // the screen changed the record itself.
  const int32_t nameless = AddGroupPilot(BOMBERS, {.name = "dolan"});
  PlaceLeader(7, {.name = "Kenney G.", .rank = 8});
  gLeaders[7].skill = 75;
  gLeaders[7].inspiration = 64;
  g.leader = 7;
  const std::vector<CapturedText> texts = ShownTexts(BOMBERS);
  EXPECT_EQ(gPilot[nameless].fate, 0) << "a pilot record without a proper name is put right by freeing it";
  // The three range lines come from the type's range of 22. The second number is 22 * 60 = 1320,
  // then a third and a quarter of it, 440 and 330. The first is divided in whole numbers: 22 / 3 =
  // 7 and 22 / 4 = 5. So 440 is taken from 1320 and not from 7 * 60 = 420.
  for (const char* line : {"19th BG", "Attached to:", "Fifth Air Force", "B-17E Fortress - Level Bomber",
                           "Aircraft Ready:", "9", "Aircraft being Repaired:", "2", "Aircraft in Reserve:", "1",
                           "Ready Pilots:", "3", "Average Experience", "61", "Kills:", "14", "Leadership:", "75",
                           "Inspiration:", "64", "22 / 1320", "7 / 440", "5 / 330", "30000", "40", "12"})
    EXPECT_NE(Find(texts, line), nullptr) << line;
  EXPECT_NE(Find(texts, std::string("Commander:  ") + gRankNames[8] + " Kenney G."), nullptr);
}

TEST_F(AirGroupInfoTest, AGroupWithoutPilotsOrCommanderShowsNeitherAndAnIndependentOne) {
  // With no headquarters the group reads "Independent". This test adds no pilots and no leader, so
  // their lines must be left out altogether.
  gAirGroups[BOMBERS].hq = 0;
  const std::vector<CapturedText> texts = ShownTexts(BOMBERS);
  EXPECT_NE(Find(texts, "Independent"), nullptr);
  for (const char* line : {"Ready Pilots:", "Average Experience", "Leadership:", "Inspiration:"})
    EXPECT_EQ(Find(texts, line), nullptr) << line;
}

TEST_F(AirGroupInfoTest, ExitInTheInformationScreenClosesTheScheduleWithResultOne) {
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  // 42 is none of the fixture's groups, so finding it again at the end shows that the old value
  // was restored.
  gSelectedAirGroup = 42;
  // This opens VF-3, although VF-5 stands at the top of the schedule: the row codes do not follow
  // the sorted order.
  Driver().ThenClick(100);  // the row of the first group in id order
  Driver().Then([] {
    FillRectangle(nullptr, 0x202830);  // no art here: the schedule beneath would show through
    // Asks for a new drawing after the fill, so that the picture in the next step shows the
    // information screen on the plain ground.
    gRedrawScreen = 1;
  });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_info.png"))); });
  Driver().ThenClick(EXIT_ALL_BUTTON);
  // One exit click has to end both screens, as no further step is queued for the schedule beneath.
  EXPECT_EQ(AircraftReinforcementScreen(SIDE_ALLIED), 1);
  EXPECT_EQ(gExitAllWindows, 1);
  EXPECT_EQ(gSelectedAirGroup, 42) << "the selection comes back";
  EXPECT_EQ(gScreenMode, 0);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
}

}  // namespace
