/*
 * Exercises the control zone screen, the hand-over of records behind it, the closed-side check of
 * a hex and the weather forecast screen. BuildZoneWorld lays out records that differ in place,
 * home base, side and task force kind; two case tables say which of them the Allied north-west
 * zone takes, and ExpectZone compares the global tables with them. Screen tests queue their steps
 * on the driver first and then call the screen, which runs the steps and returns once one of them
 * closes it. The world tables are global, so they are rebuilt or reset around the tests that
 * change them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "screens/screen_layout.h"
#include "screens/units/forecast_screens.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/task_force_missions.h"
#include "world/weather_state.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t EXIT = CLOSE_BUTTON_ID;
constexpr int32_t NW_BUTTON = 7;
// Zones 1 to 7 belong to the Japanese side and 8 to 14 to the Allied side, while the buttons are
// numbered 1 to 7 for both. Button 7 on the Allied screen is therefore zone 7 + 7 = 14, whose flag
// sits at index 13.
constexpr int32_t ALLIED_NW_ZONE = 14;

// The map art: land in green, sea in blue, with a grid a reviewer can place labels by.
uint32_t MapPixels(int32_t x, int32_t y) {
  // Lines every 128 pixels cut the 1024 by 768 picture into 8 columns and 6 rows.
  if (x % 128 == 0 || y % 128 == 0) return 0x305030;
  // Diagonal bands: (100, 50) sums to 150, below 380, and is land; (400, 100) sums to 500 and is
  // sea.
  return (x + y) % 700 < 380 ? 0x3A6B2E : 0x8C4E1F;  // Windows colours: 0xBBGGRR
}

// Hexes of the zones: (60, 20) lies in the north-west box, (80, 20) in the north-east.
constexpr int16_t NW_X = 60, NW_Y = 20;
constexpr int16_t NE_X = 80, NE_Y = 20;

// A small Allied world around the north-west zone.
enum : int16_t {
  // Bases, ground units and task forces are all rows of gLocations, so these ids must not overlap.
  NW_BASE = 300,
  NE_BASE = 301,
  ENEMY_BASE = 302,
  NW_UNIT = 1000,
  TF_HOME_NW_AT_SEA_NE = 7001,
  TF_HOME_NE_AT_SEA_NW = 7002,
  SUB_TF_HOME_NW = 7003,
  POOLED_TF_HOME_NW = 7004,
  CONVOY_SYSTEM_TF_HOME_NW = 7005,
  // Indexes into gAirGroups, a table of its own, which is why they can be this small.
  GROUP_AT_NW_BASE = 1,
  GROUP_AT_NE_BASE = 2,
  GROUP_IN_NW_TF = 3,
  GROUP_ON_SHIP_AT_NW_BASE = 4,
  JAPANESE_GROUP_AT_NW_BASE = 5,
  // Indexes into gShips. An air group aboard refers to one as SHIP_ID_BASE plus this number.
  SHIP_IN_TF = 3001,
  SHIP_AT_BASE = 3002,
};

// Sets just these fields and relies on ResetWorld having emptied the row. The reference returned
// lets a caller add a flag, such as inConvoyPool, in the same statement.
Location& PlaceTaskForce(int16_t id, int16_t x, int16_t y, int16_t homeBase, uint8_t mission = 1) {
  Location& force = gLocations[id];
  force.type = LOC_TYPE_TASK_FORCE;
  force.side = SIDE_ALLIED;
  force.x = x;
  force.y = y;
  force.homeBase = homeBase;
  force.mission = mission;
  return force;
}

// location is a gLocations id for a group ashore, or SHIP_ID_BASE plus a ship index for one
// aboard.
void PlaceGroup(int16_t id, int16_t side, int16_t location) {
  gAirGroups[id].side = side;
  gAirGroups[id].locationId = location;
}

void BuildZoneWorld() {
  // Starts from an empty world, so the function can be called again for each case without earlier
  // hand-overs showing through.
  ResetWorld();
  // noRefuel is set so that a test can see the hand-over clear it.
  PlaceBase(NW_BASE, NW_X, NW_Y, SIDE_ALLIED).noRefuel = 1;
  PlaceBase(NE_BASE, NE_X, NE_Y, SIDE_ALLIED);
  // Shares the hex of NW_BASE, so side is the only thing that can keep it out of the Allied zone.
  PlaceBase(ENEMY_BASE, NW_X, NW_Y, SIDE_JAPANESE);
  PlaceGroundUnit(NW_UNIT, NW_X, NW_Y, SIDE_ALLIED);
  // This force and the next have home and position in opposite zones, which shows that the home
  // base decides.
  PlaceTaskForce(TF_HOME_NW_AT_SEA_NE, NE_X, NE_Y, NW_BASE);
  PlaceTaskForce(TF_HOME_NE_AT_SEA_NW, NW_X, NW_Y, NE_BASE);
  PlaceTaskForce(SUB_TF_HOME_NW, NW_X, NW_Y, NW_BASE, TF_MISSION_SUB_PATROL);
  PlaceTaskForce(POOLED_TF_HOME_NW, NW_X, NW_Y, NW_BASE).inConvoyPool = 1;
  PlaceTaskForce(CONVOY_SYSTEM_TF_HOME_NW, NW_X, NW_Y, NW_BASE).autoConvoy = 1;
  // Gives the group aboard a chain to follow: group 3, ship 3001, task force 7001, home base 300
  // in the north-west, although the force itself is at sea in the north-east.
  gShips[SHIP_IN_TF].taskForceId = TF_HOME_NW_AT_SEA_NE;
  gShips[SHIP_AT_BASE].baseId = NW_BASE;
  PlaceGroup(GROUP_AT_NW_BASE, SIDE_ALLIED, NW_BASE);
  PlaceGroup(GROUP_AT_NE_BASE, SIDE_ALLIED, NE_BASE);
  PlaceGroup(GROUP_IN_NW_TF, SIDE_ALLIED, SHIP_ID_BASE + SHIP_IN_TF);
  PlaceGroup(GROUP_ON_SHIP_AT_NW_BASE, SIDE_ALLIED, SHIP_ID_BASE + SHIP_AT_BASE);
  PlaceGroup(JAPANESE_GROUP_AT_NW_BASE, SIDE_JAPANESE, NW_BASE);
}

// What the hand-over is expected to leave in each record while the zone is the computer's.
struct RecordCase {
  int16_t id;
  // Holds for the Allied north-west zone alone; the test of other zones takes just the ids from
  // these tables.
  bool handed;
  const char* why;
};
const std::vector<RecordCase> LOCATION_CASES = {
    {NW_BASE, true, "a base in the zone"},
    {NW_UNIT, true, "a ground unit in the zone"},
    {NE_BASE, false, "a base of another zone"},
    {ENEMY_BASE, false, "the other side's base"},
    {TF_HOME_NW_AT_SEA_NE, true, "a task force counts where its home base is"},
    {TF_HOME_NE_AT_SEA_NW, false, "a task force in the zone but based elsewhere"},
    {SUB_TF_HOME_NW, false, "submarines stay with the player"},
    {POOLED_TF_HOME_NW, false, "an automatic convoy stays with the player"},
    {CONVOY_SYSTEM_TF_HOME_NW, false, "a convoy of the convoy system stays with the player"},
};
const std::vector<RecordCase> GROUP_CASES = {
    {GROUP_AT_NW_BASE, true, "based in the zone"},
    {GROUP_AT_NE_BASE, false, "based in another zone"},
    {GROUP_IN_NW_TF, true, "aboard a ship of a task force based in the zone"},
    {GROUP_ON_SHIP_AT_NW_BASE, true, "aboard a ship lying at a base of the zone"},
    {JAPANESE_GROUP_AT_NW_BASE, false, "the other side's group"},
};

// Zone 0 means that nothing is handed over, and then every record in both tables is expected to
// hold zeros.
void ExpectZone(int32_t zone, const char* step) {
  for (const RecordCase& c : LOCATION_CASES) {
    const Location& row = gLocations[c.id];
    const bool handed = zone != 0 && c.handed;
    // A location keeps the zone number in controlTag and a plain 1 in computerControl. An air
    // group keeps the zone number itself in computerControl, so for zone 14 a base holds 14 and 1,
    // and a group holds 14.
    EXPECT_EQ(row.controlTag, handed ? zone : 0) << step << ": " << c.why;
    EXPECT_EQ(row.computerControl, handed ? 1 : 0) << step << ": " << c.why;
  }
  for (const RecordCase& c : GROUP_CASES)
    EXPECT_EQ(gAirGroups[c.id].computerControl, zone != 0 && c.handed ? zone : 0) << step << ": " << c.why;
}

class ControlZoneScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildZoneWorld();
    // The acting side decides which seven zones the screen shows, so it must be set before the
    // screen is called.
    gAiActingSide = SIDE_ALLIED;
    kit_.WriteArt("maprev1024.bmp", 1024, 768, MapPixels);
  }
  void TearDown() override {
    ResetWorld();
    gAiActingSide = 0;
  }
  ScreenDriver& Driver() { return kit_.Driver(); }

  ScreenTestKit kit_{MapPixels};
};

TEST_F(ControlZoneScreenTest, ClickingAZoneHandsItToTheComputerAndClickingAgainTakesItBack) {
  Driver().Then([] {
    const Button* nw = FindShownButton(NW_BUTTON);
    // A failed ASSERT leaves just this step, which is enough to keep the null pointer from being
    // used below.
    ASSERT_NE(nw, nullptr);
    EXPECT_EQ(std::string(nw->text), "Human Control");
    EXPECT_EQ(ScreenTestKit::HintText(NW_BUTTON), "Toggle north west control zone.");
  });
  Driver().ThenClick(NW_BUTTON);
  Driver().Then([] {
    EXPECT_EQ(gCampaignState.zoneComputerControl[ALLIED_NW_ZONE - 1], 1);
    ExpectZone(ALLIED_NW_ZONE, "handed over");
    EXPECT_EQ(gLocations[NW_BASE].noRefuel, 0) << "the computer refuels what it runs";
    EXPECT_EQ(std::string(FindShownButton(NW_BUTTON)->text), "Computer Control");
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("control_zones.png")));
  });
  // The same button takes the zone back, and the step after it expects every tag and control value
  // to be zero again.
  Driver().ThenClick(NW_BUTTON);
  Driver().Then([] {
    EXPECT_EQ(gCampaignState.zoneComputerControl[ALLIED_NW_ZONE - 1], 0);
    ExpectZone(0, "taken back");
    EXPECT_EQ(std::string(FindShownButton(NW_BUTTON)->text), "Human Control");
  });
  Driver().ThenClick(EXIT);
  // Leaving by the Exit button makes the screen return 1.
  EXPECT_EQ(ControlZoneScreen(), 1);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
}

TEST_F(ControlZoneScreenTest, EachSideSeesItsOwnSevenZonesWithTheirNamesAndFlags) {
  // Indexes 1 and 8 are zones 2 and 9, the second zone of each side, so button 2 must read as
  // computer controlled for both sides.
  gCampaignState.zoneComputerControl[1] = 1;   // Japanese E
  gCampaignState.zoneComputerControl[8] = 1;   // Allied E
  for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    gAiActingSide = side;
    // Made anew for each side, so the names found were drawn by this call and not by the previous
    // one.
    TextCapture texts;
    Driver().Then([&] {
      for (const char* name : {"North East (NE)", "East (E)", "South East (SE)", "South (S)", "South West (SW)",
                               "West (W)", "North West (NW)", "Exit"})
        EXPECT_TRUE(texts.Contains(name)) << name;
      EXPECT_EQ(std::string(FindShownButton(2)->text), "Computer Control");
      EXPECT_EQ(std::string(FindShownButton(1)->text), "Human Control");
      const Button* ne = FindShownButton(1);
      // Positions are shifted by half the extra layout size: with an extra width of 200 the button
      // would stand at 495 + 100 = 595.
      EXPECT_EQ(ne->x, 495 + gLayoutExtraWidth / 2);
      EXPECT_EQ(ne->y, 65 + gLayoutExtraHeight / 2);
      EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Exit the control zone assignment screen.");
    });
    Driver().ThenClick(EXIT);
    ControlZoneScreen();
  }
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  // Only the zone flags were set here, by hand. Showing them must not hand over any record.
  ExpectZone(0, "opening and leaving the screen");
}

TEST_F(ControlZoneScreenTest, AHandOverTakesOnlyTheZonesOwnSideAndAnUnknownZoneTakesNothing) {
  struct Case {
    int32_t zone;
    int16_t side;
    std::vector<int16_t> locations;  // handed over; every other record stays the player's
    std::vector<int16_t> groups;
  };
  // Zone 7 covers the same hexes as zone 14 but for the Japanese side. Zone 8 takes force 7002,
  // which is based in the north-east though at sea in the north-west. The last three numbers lie
  // outside 1 to 14.
  const std::vector<Case> cases = {
      {7, SIDE_JAPANESE, {ENEMY_BASE}, {JAPANESE_GROUP_AT_NW_BASE}},
      {8, SIDE_ALLIED, {NE_BASE, TF_HOME_NE_AT_SEA_NW}, {GROUP_AT_NE_BASE}},
      {0, SIDE_ALLIED, {}, {}},
      {15, SIDE_ALLIED, {}, {}},
      {-3, SIDE_ALLIED, {}, {}},
  };
  auto contains = [](const std::vector<int16_t>& ids, int16_t id) {
    for (int16_t i : ids)
      if (i == id) return true;
    return false;
  };
  for (const Case& c : cases) {
    // Each case needs an untouched world, or records handed over by the case before would still be
    // marked.
    BuildZoneWorld();
    SetZoneComputerControl(c.zone, c.side);
    for (const RecordCase& l : LOCATION_CASES)
      EXPECT_EQ(gLocations[l.id].controlTag, contains(c.locations, l.id) ? c.zone : 0)
          << "zone " << c.zone << ", location " << l.id;
    for (const RecordCase& g : GROUP_CASES)
      EXPECT_EQ(gAirGroups[g.id].computerControl, contains(c.groups, g.id) ? c.zone : 0)
          << "zone " << c.zone << ", group " << g.id;
  }
}

TEST_F(ControlZoneScreenTest, EmptyRowsAreNotHandedOver) {
  SetZoneComputerControl(5, SIDE_JAPANESE);  // zone 5 holds the hex (0, 0) of empty rows
  // BuildZoneWorld leaves these rows empty, so a match on the hex alone would wrongly hand them
  // over.
  EXPECT_EQ(gLocations[900].computerControl, 0);
  EXPECT_EQ(gLocations[7500].computerControl, 0);
  EXPECT_EQ(gAirGroups[100].computerControl, 0);
}

TEST(HexSideTest, AHexWithAnyClosedSideIsFoundAndOffMapHexesAreNot) {
  ResetWorld();
  // The first coordinate is the one multiplied by MAP_SIZE, so this is the cell that
  // HexHasZeroSide(10, 12) looks at.
  HexCell& cell = gHexMap[10 * MAP_SIZE + 12];
  for (int32_t& side : cell.hexside) side = 2;
  EXPECT_FALSE(HexHasZeroSide(10, 12));
  // A single zero among the six sides is enough; the sixth is used, so a search that stopped early
  // would miss it.
  cell.hexside[5] = 0;
  EXPECT_TRUE(HexHasZeroSide(10, 12));
  EXPECT_TRUE(HexHasZeroSide(3, 3)) << "an empty hex";
  // Valid coordinates run from 0 to MAP_SIZE - 1. These two calls step just outside at either end
  // and must answer false, not read beyond the map.
  EXPECT_FALSE(HexHasZeroSide(-1, 3));
  EXPECT_FALSE(HexHasZeroSide(3, MAP_SIZE));
  ResetWorld();
}

// ---- weather forecast ----

uint32_t WeatherMapPixels(int32_t x, int32_t y) {
  // The lines fall at 1024 / 3 = 341 and 768 / 3 = 256, the edges of the nine regions.
  if (x % 341 == 0 || y % 256 == 0) return 0xC0C0C0;
  return (x * 3 + y) % 500 < 260 ? 0x4A7A3A : 0x8F5624;  // 0xBBGGRR
}

class WeatherForecastTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The weather table is global, so it is put back to one plain value for the tests that follow.
    for (uint8_t& w : gWeatherState) w = 1;
  }
  ScreenTestKit kit_{WeatherMapPixels};
};

TEST_F(WeatherForecastTest, EachRegionShowsItsWeatherInItsThirdOfTheScreen) {
  kit_.WriteArt("weathermap1024.bmp", 1024, 768, WeatherMapPixels);
  // Repeats some values so that kind and region cannot be confused, and gives region 7 the value
  // 9, for which no text is expected.
  const uint8_t weather[WEATHER_ZONE_COUNT] = {0, 1, 2, 3, 4, 4, 3, 9, 0};
  for (int32_t r = 0; r < WEATHER_ZONE_COUNT; ++r) gWeatherState[r] = weather[r];
  TextCapture texts;
  kit_.Driver().Then([&] {
    struct Shown {
      int32_t region;
      const char* text;  // nullptr: nothing at the region's place
    };
    const std::vector<Shown> expected = {{0, "Clear"},         {1, "Partly Cloudy"},        {2, "Overcast"},
                                         {3, "Precipitation"}, {4, "Heavy Precipitation"}, {5, "Heavy Precipitation"},
                                         {6, "Precipitation"}, {7, nullptr},               {8, "Clear"}};
    for (const Shown& s : expected) {
      // Regions run row by row, three to a row. Region 5 is column 2, row 1, so its text belongs
      // at x = 3 * 341 - 110 = 913 and y = 2 * 256 - 110 = 402.
      const int32_t x = (s.region % 3 + 1) * (1024 / 3) - 110;
      const int32_t y = (s.region / 3 + 1) * (768 / 3) - 110;
      std::string found;
      for (const CapturedText& t : texts.Texts())
        if (t.x == x && t.y == y) found = t.text;
      // found stays empty when nothing was drawn at exactly that place, which is what a null text
      // expects.
      EXPECT_EQ(found, s.text ? s.text : "") << "region " << s.region;
    }
    EXPECT_EQ(FindShownButton(EXIT)->y, 60);
    EXPECT_EQ(ScreenTestKit::HintText(EXIT), "Exit the weather forecast screen.");
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("weather_forecast.png")));
  });
  kit_.Driver().ThenClick(EXIT);
  EXPECT_EQ(WeatherForecastScreen(), 1);
  EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
}

TEST_F(WeatherForecastTest, WithoutItsArtTheScreenIsClearedAndStillCloses) {
  // No art was written for this test, so a pixel in the middle must have the cleared colour
  // instead of map or leftover picture.
  kit_.Driver().Then([] { EXPECT_EQ(ReadRgb(gWorkSurface, 500, 500), ShownRgb(0)); });
  // 0x1B is the Escape key, so this also covers leaving without the Exit button.
  kit_.Driver().ThenKey(0x1B);
  EXPECT_EQ(WeatherForecastScreen(), 1);
  EXPECT_EQ(kit_.Driver().StepsLeft(), 0u);
}
}  // namespace
