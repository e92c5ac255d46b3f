/*
 * Drives the modal list of things under a map click and reads the choice back from the MapClick it
 * is given. SetUp loads the global hit lists with three flights and two locations; a test then
 * queues steps on the screen driver and calls ShowMapPickList, which runs them before it returns,
 * so the steps must be queued first. Steps see the open list, while the lines after the call see
 * the result and the restored layout mode.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/button.h"
#include "screens/map_pick_list.h"
#include "screens/screen_layout.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

uint32_t Grey(int32_t, int32_t) { return 0x404040; }

// The list over a small world: two bases and a unit in one hex, and three flights under
// the click, one of them a raid without planes.
class MapPickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    std::strcpy(gAircraftTypes[3].name, "Wildcat");
    Flight& allied = gFlights[4];
    allied.aircraftType = 3;
    allied.planeCount = 8;
    allied.altitude = 12000;
    allied.speed = 240;
    gFlightIcons[4].side = 1;
    gFlightIcons[6].side = 0;
    // Stays in the hit list but has no planes, so it is counted yet gets no row.
    gFlights[6].planeCount = 0;
    gFlights[9].planeCount = 12;
    gFlights[9].altitude = 15000;
    gFlights[9].speed = 200;
    gFlightIcons[9].side = 0;
    // A flight row's button id is 100 plus its index here, gaps included: flight 9 at index 2
    // answers to 102 though it is shown second.
    gFlightPickList[0] = 4;
    gFlightPickList[1] = 6;
    gFlightPickList[2] = 9;
    gFlightCount = 3;

    PlaceBase(300, 10, 10, 0);
    std::strcpy(gLocations[300].name, "Rabaul");
    PlaceGroundUnit(950, 10, 10, 0);
    std::strcpy(gLocations[950].name, "17th");
    // Location rows are numbered from 100000 the same way, so 100001 is unit 950.
    gMapPickList[0] = 300;
    gMapPickList[1] = 950;
    gMapPickCount = 2;
    gExitAllWindows = 0;
  }
  void TearDown() override {
    gFlights[4] = gFlights[6] = gFlights[9] = Flight{};
    gFlightIcons[4] = gFlightIcons[6] = gFlightIcons[9] = MapIcon{};
    gFlightCount = 0;
    gMapPickCount = 0;
    gExitAllWindows = 0;
    gLayoutMode = 0;
    kit_.reset();
  }
  static std::string HintText(int32_t key) { return ScreenTestKit::HintText(key); }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
};

TEST_F(MapPickListTest, EachShownFlightRowPicksTheFlightItShows) {
  TextCapture texts;
  MapClick click{};
  Driver().Then([&] {
    EXPECT_EQ(gLayoutMode, 1);
    EXPECT_TRUE(texts.Contains("Pick Unit:"));
    EXPECT_TRUE(texts.Contains("Wildcat x 8 --- alt 12000  spd 240"));
    // The totals count hits rather than rows: three units, though only two have a row.
    EXPECT_TRUE(texts.Contains("units: 3     locations: 2"));
    EXPECT_EQ(HintText(100), "Pick Wildcat x 8 --- alt 12000  spd 240");
    EXPECT_EQ(HintText(101), "(none)") << "the raid without planes has no row";
    EXPECT_EQ(HintText(102), "Pick Raid x 12 --- alt 15000  spd 200");
    EXPECT_EQ(HintText(100000), "Pick Rabaul  : Base");
    EXPECT_EQ(HintText(CLOSE_BUTTON_ID), "Exit this menu.");
  });
  Driver().ThenClick(102);
  ShowMapPickList(click, true, true);
  EXPECT_EQ(Driver().StepsLeft(), 0u);
  EXPECT_EQ(click.flight, 9) << "the third hit, though only the second row";
  EXPECT_EQ(click.location, -1);
  EXPECT_EQ(gLayoutMode, 0);
}

TEST_F(MapPickListTest, ALocationRowPicksItsLocationAndWithoutFlightsOnlyLocationsShow) {
  // The array entries stay; with a count of 0 they must be ignored.
  gFlightCount = 0;
  TextCapture texts;
  MapClick click{};
  Driver().Then([&] {
    EXPECT_FALSE(texts.Contains("Pick Unit:"));
    EXPECT_TRUE(texts.Contains("Pick Locations:"));
  });
  Driver().ThenClick(100001);
  ShowMapPickList(click, true, false);
  EXPECT_EQ(click.location, 950) << "with no flight hit the locations show whatever was asked";
  EXPECT_EQ(click.flight, -1);
}

TEST_F(MapPickListTest, LeavingPicksNothing) {
  MapClick click{};
  // Preset to a real location so that the -1 below proves the call overwrote it.
  click.location = 300;
  Driver().ThenClick(CLOSE_BUTTON_ID);
  ShowMapPickList(click, true, true);
  EXPECT_EQ(click.flight, -1);
  EXPECT_EQ(click.location, -1);
  EXPECT_EQ(gExitAllWindows, 0);
  EXPECT_EQ(gLayoutMode, 0);
}

}  // namespace
