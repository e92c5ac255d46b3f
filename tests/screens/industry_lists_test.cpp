/*
 * Checks the industry availability list and the device pool list against a small hand-built world.
 * Each test queues steps for the screen driver, then calls the screen function, which runs those
 * steps and returns after the last one closes it. One step copies the rows as text with their
 * cells joined by bars, while a text capture collects the totals drawn beside them. The fixture's
 * three bases supply the numbers, so changing a slot or a stock there changes the rows and sums
 * expected in several tests.
 */
#include "screens/units/industry_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"

namespace {

// The unsorted availability list shows the bases in the order of these numbers.
constexpr int16_t KURE = 300, YOKOSUKA = 301, RABAUL = 302;

uint32_t Grey(int32_t, int32_t) { return 0x707070; }

// A rate above zero marks a device as being built, and a year keeps it out of the pool list until
// then. The defaults leave it neither built nor held back.
void NameDevice(int16_t id, const char* name, int16_t rate = 0, int16_t year = 0) {
  Device& d = DefineDevice(id, 30, 10);
  std::strncpy(d.name, name, sizeof d.name);
  d.productionRate = rate;
  d.availableYear = year;
}

// The year has two digits, so 41 is 1941. A type whose year has not come yet is listed with the
// research mark "-rd".
void DefineAircraft(int16_t id, const char* name, uint8_t year, uint8_t engine) {
  AircraftType& type = gAircraftTypes[id];
  std::strncpy(type.name, name, sizeof type.name);
  type.availableYear = year;
  type.availableMonth = 1;
  type.maxSpeed = 300;
  type.engineDevice() = engine;
  type.slotCounts[9] = 2;
}

// Two Japanese industry bases, and an Allied-held base whose aircraft factory still
// builds a Japanese type, on the Japanese player's map.
class IndustryListsTest : public ::testing::Test {
 protected:
  // Places Kure and Yokosuka on the Japanese side and Rabaul on the Allied side. Production is on
  // for Japan, which the industry totals depend on.
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    ResetWorld();
    ResetAirWorld();
    gAiActingSide = gViewingSide = SIDE_JAPANESE;
    gComputerSide = AI_PLAYS_ALLIED;
    gCampaignState.industryOn[SIDE_JAPANESE] = 1;
    NameDevice(237, "Kinsei");
    NameDevice(520, "Manpower", 0);
    NameDevice(521, "Heavy Industry", 0);
    NameDevice(522, "Naval Shipyard");
    NameDevice(524, "Repair Shipyard");
    DefineAircraft(10, "Zeke", 41, 237);
    DefineAircraft(11, "Jack", 44, 237);
    Location& kure = PlaceBase(KURE, 40, 40, SIDE_JAPANESE);
    std::strcpy(kure.name, "Kure");
    kure.shipRepairPoints = 55;
    kure.supply = 1000;
    kure.fuel = 300;
    // The arguments are base, slot, item, working count and disabled count, with the last one
    // optional. This yard has 4 working factories and 1 disabled.
    SetUnitElements(KURE, 0, 522, 4, 1);
    SetUnitElements(KURE, 1, 524, 2);
    SetUnitElements(KURE, 2, 1010, 12);
    Location& yokosuka = PlaceBase(YOKOSUKA, 42, 40, SIDE_JAPANESE);
    std::strcpy(yokosuka.name, "Yokosuka");
    yokosuka.supply = 500;
    SetUnitElements(YOKOSUKA, 0, 520, 9);
    Location& rabaul = PlaceBase(RABAUL, 60, 60, SIDE_ALLIED);
    std::strcpy(rabaul.name, "Rabaul");
    // Item 1011 is aircraft type 11, Jack, in a base the Allies hold. The yard in the next slot
    // belongs to the holder and must stay out of the Japanese list.
    SetUnitElements(RABAUL, 0, 1011, 8);
    SetUnitElements(RABAUL, 1, 522, 3);
    gCampaignState.devicePool[520][SIDE_JAPANESE] = 700;
  }
  // The sorting test leaves gExitAllWindows at 1, which would carry over into later tests if it
  // were not cleared here.
  void TearDown() override {
    gExitAllWindows = 0;
    gCampaignState = CampaignState{};
    kit_.reset();
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};

TEST_F(IndustryListsTest, AvailabilityListsTheSidesFactoriesAndItsAircraftWhereverTheyStand) {
  std::vector<std::string> rows;
  TextCapture texts;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(IndustryAvailabilityScreen(SIDE_JAPANESE), 0);
  // The last cell holds the working factories alone, so Kure's yard shows 4 although a fifth is
  // disabled.
  EXPECT_EQ(rows, (std::vector<std::string>{"Kure|Naval Shipyard|4", "Kure|Repair Shipyard    (55)|2",
                                            "Kure|Zeke    (Mitsubishi)|12", "Yokosuka|Manpower|9",
                                            "Rabaul|Jack    (Mitsubishi) -rd|8"}))
      << "the enemy-held base lists its Japanese aircraft factory but not its yard";
  // Supply is 1000 at Kure plus 500 at Yokosuka. The yards come to 4 and not 7 because Rabaul's 3
  // are left out, while its 8 research aircraft are counted apart from the 12 in production. The
  // bracketed 700 is the stock in the pool.
  for (const char* line : {"Industry and Resource Availability", "Totals:", "Supply: 1500", "Fuel: 300",
                           "Manpower: 9  ( 700 )", "Naval Shipyard: 4  ( 0 )", "Shipyard Repair: 2",
                           "Aircraft Assembly: 12  +  (8 -rd)", "Engine Production:"})
    EXPECT_TRUE(texts.Contains(line)) << line;
  EXPECT_TRUE(texts.Contains("Mitsubishi:    (0) x 0")) << "the engine lines name the engine's maker";
}

// Of Rabaul's three aircraft factories only the Wildcat's is listed for the Allies. The Japanese
// Jack and the Buffalo, type 76, are missing, and the total agrees: 6, not 11.
TEST_F(IndustryListsTest, TheAlliedAircraftRowsAreTheTypesItsAssemblyTotalCounts) {
  gAiActingSide = gViewingSide = SIDE_ALLIED;
  gCampaignState.industryOn[SIDE_ALLIED] = 1;
  DefineAircraft(76, "Buffalo", 41, 0);
  DefineAircraft(77, "Wildcat", 41, 0);
  SetUnitElements(RABAUL, 2, 1076, 5);
  SetUnitElements(RABAUL, 3, 1077, 6);
  std::vector<std::string> rows;
  TextCapture texts;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  IndustryAvailabilityScreen(SIDE_ALLIED);
  EXPECT_EQ(rows, (std::vector<std::string>{"Rabaul|Naval Shipyard|3", "Rabaul|Wildcat|6"}));
  EXPECT_TRUE(texts.Contains("Aircraft Assembly: 6  +  (0 -rd)"));
}

// Turning the option off removes the industry totals but keeps the supply sum and all five rows.
TEST_F(IndustryListsTest, WithoutTheProductionOptionOnlyTheStocksAreTotalled) {
  gCampaignState.industryOn[SIDE_JAPANESE] = 0;
  std::vector<std::string> rows;
  TextCapture texts;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().ThenClick(BACK_BUTTON);
  IndustryAvailabilityScreen(SIDE_JAPANESE);
  EXPECT_EQ(rows.size(), 5u) << "the rows are still listed";
  EXPECT_TRUE(texts.Contains("Supply: 1500"));
  EXPECT_FALSE(texts.Contains("Manpower: 9  ( 700 )"));
  EXPECT_FALSE(texts.Contains("Shipyard Repair: 2"));
}

// Code 52 sorts by amount. The first click gives 12, 9, 8, 4, 2 and the second turns that round.
// Leaving through the exit-all button returns 1 and sets gExitAllWindows, where Back returns 0.
TEST_F(IndustryListsTest, AmountSortsLargestFirstThenSmallestFirst) {
  std::vector<std::string> first, second;
  Driver().ThenClick(52);
  Driver().Then([&] { first = ScrollListRows(0); });
  Driver().ThenClick(52);
  Driver().Then([&] { second = ScrollListRows(0); });
  Driver().ThenClick(EXIT_ALL_BUTTON);
  EXPECT_EQ(IndustryAvailabilityScreen(SIDE_JAPANESE), 1);
  EXPECT_TRUE(gExitAllWindows == 1);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first.front(), "Kure|Zeke    (Mitsubishi)|12");
  EXPECT_EQ(first.back(), "Kure|Repair Shipyard    (55)|2");
  EXPECT_EQ(second.front(), first.back());
  EXPECT_EQ(second.back(), first.front());
}

// A device is listed when it is built, has been drawn from or lies in the side's pool, provided
// that its year has come and its rate is not negative. So Ha-43 and Bofors stay out despite 9 in
// stock, and Sherman gets in with 2 although it is in the Allied range. Heavy Industry and Naval
// Shipyard appear even with nothing to show, while Type 97, equally empty, does not.
TEST_F(IndustryListsTest, ThePoolListsOnlyAvailableDevicesTheSideCanUse) {
  NameDevice(240, "Ha-45", 5);        // own range, built
  NameDevice(241, "Ha-43", 4, 44);    // own range, not yet available
  NameDevice(300, "Type 97", 0);      // own range, neither built nor used
  NameDevice(301, "Type 1", 0);       // own range, drawn from
  NameDevice(400, "Sherman", 3);      // Allied range, in the Japanese pool
  NameDevice(401, "Bofors", -1);      // in the pool but never built
  gCampaignState.poolSpent[301][SIDE_JAPANESE] = 6;
  gCampaignState.devicePool[400][SIDE_JAPANESE] = 2;
  gCampaignState.devicePool[401][SIDE_JAPANESE] = 9;
  gCampaignState.devicePool[241][SIDE_JAPANESE] = 9;
  struct Case {
    uint8_t production;
    std::vector<std::string> rows;
  };
  // The cells are name, stock, spent and rate. Turning production on changes only the rate, which
  // then reads 0: Ha-45 goes from 5 to 0 and Sherman from 3 to 0.
  const Case cases[] = {
      {0, {"Ha-45|0|0|5", "Type 1|0|6|0", "Sherman|2|0|3", "Manpower|700|0|0", "Heavy Industry|0|0|0",
           "Naval Shipyard|0|0|0"}},
      {1, {"Ha-45|0|0|0", "Type 1|0|6|0", "Sherman|2|0|0", "Manpower|700|0|0", "Heavy Industry|0|0|0",
           "Naval Shipyard|0|0|0"}},
  };
  for (const Case& c : cases) {
    gCampaignState.industryOn[SIDE_JAPANESE] = c.production;
    std::vector<std::string> rows;
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().ThenClick(BACK_BUTTON);
    IndustryPoolScreen(SIDE_JAPANESE);
    EXPECT_EQ(rows, c.rows) << "production option " << int(c.production);
  }
}

// Setting the redraw flag makes each screen draw again before it closes, so the unchanged counts
// show that repeated drawing does not advance either random generator.
TEST_F(IndustryListsTest, DrawingTheListsTwiceDrawsNoNumberFromTheGame) {
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  Driver().Then([] { gRedrawScreen = 1; });
  Driver().ThenClick(BACK_BUTTON);
  IndustryPoolScreen(SIDE_JAPANESE);
  Driver().Then([] { gRedrawScreen = 1; });
  Driver().ThenClick(BACK_BUTTON);
  IndustryAvailabilityScreen(SIDE_ALLIED);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
}

}  // namespace
