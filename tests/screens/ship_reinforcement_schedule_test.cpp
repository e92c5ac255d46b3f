/*
 * Opens the ship reinforcement schedule over a table of ships still to come and checks its rows,
 * sorting, build rates, totals and ways out. ShipReinforcementScreen returns only when the screen
 * closes, so a test first queues driver steps that look at the open list or click in it, ends them
 * with a closing button, and then calls the screen. Records and captured text are checked after it
 * returns, rows while it is open. The helpers turn the scroll list's cells into rows and ship
 * names that can be compared.
 */
#include "screens/airnaval/ship_reinforcement_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_startup.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/naval_screen_fixture.h"
#include "tests/support/headless_display.h"
#include "turn/base_industry.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/list_filters.h"

namespace {

constexpr int16_t ENEMY_PORT = 710;
constexpr int16_t PT = 20, LCT = 21, BARGE = 22;

// Adds three small-craft classes and an enemy port to the naval fixture's world, from which PORT
// and the larger classes come. The base set-up has to run first, because these additions are made
// to the world it leaves.
class ShipScheduleTest : public NavalScreenTest {
 protected:
  void SetUp() override {
    NavalScreenTest::SetUp();
    ResetListFilters();
    PlaceBase(ENEMY_PORT, 60, 60, SIDE_JAPANESE);
    DefineShipClass(PT, SHIP_PT, 30, 40);
    DefineShipClass(LCT, SHIP_LCT, 8, 10);
    DefineShipClass(BARGE, SHIP_AG, 8, 10);
    // The base that stands in when a ship's own arrival base cannot be used.
    gCampaignState.homeBase[0][SIDE_ALLIED] = PORT;
  }
  // A ship of the class still to come in the days, bound for the base.
  static Ship& Schedule(int16_t id, int16_t classId, int32_t days, int16_t arrivalBase = PORT) {
    // The ship is created without a place, and the fields that make it a coming arrival are filled
    // in afterwards. The record is returned so that a test can add a build rate. Scheduling the
    // same id again sets it up anew.
    Ship& ship = AddShip(id, classId, 0);
    ship.baseId = 0;
    ship.arrivalTurn = days;
    ship.arrivalBase = arrivalBase;
    // The nationality follows the id range, 4 for Allied ids and 2 for those below, so that the
    // ship has a nation whose home base can be looked up.
    ship.nationality = id >= FIRST_ALLIED_SHIP ? 4 : 2;
    return ship;
  }
  // A row is its cells joined by "|", and the name must touch a cell border to match. With no such
  // row the result is empty, so a following Has check for some text fails.
  static std::string RowOf(const std::string& name) {
    for (const std::string& row : ScrollListRows())
      if (row.find(name + "|") != std::string::npos || row.find("|" + name) != std::string::npos) return row;
    return "";
  }
  static bool Has(const std::string& row, const std::string& text) { return row.find(text) != std::string::npos; }
  // The ships' names in the order the list shows them.
  static std::vector<std::string> ShownOrder() {
    // Reads the live scroll list, so it has to be called from a driver step while the screen is
    // open. Sort headings and rate buttons are passed over, because their text does not start with
    // "Ship ".
    std::vector<std::pair<int32_t, std::string>> names;
    const ScrollList& list = gScrollLists[0];
    for (int32_t i = 0; i < list.cellCount; ++i) {
      const ScrollListCell& c = list.cells[i];
      if (c.kind != CELL_BUTTON) continue;
      const std::string text = gButtons->records[c.buttonIndex].text;
      if (text.rfind("Ship ", 0) == 0) names.emplace_back(c.y, text);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> order;
    for (const auto& n : names) order.push_back(n.second);
    return order;
  }
};

TEST_F(ShipScheduleTest, EachComingShipShowsItsDaysAndWhereItArrives) {
  // Of these nine ships three make rows. Ships with 0 or 5000 days, or already at a port, do not
  // count as coming, and the PT boat, landing craft and barge go into the totals below the list.
  Schedule(3001, DD, 1);
  Schedule(3002, CA, 2, ENEMY_PORT);  // the port fell: the nation's own port instead
  Schedule(3003, CV, 5, 0);            // no arrival base of its own
  Schedule(3005, DD, 0);              // arrived
  Schedule(3006, DD, 5000);           // not scheduled
  Schedule(3007, PT, 3);
  Schedule(3008, LCT, 3);
  Schedule(3009, BARGE, 40);          // too far off to count
  AddShip(3010, DD, PORT);            // at the port already
  TextCapture texts;
  Driver().Then([] {
    EXPECT_EQ(ScrollListRows().size(), 3u);
    EXPECT_TRUE(Has(RowOf("Ship 3001"), "|1 day|")) << RowOf("Ship 3001");
    EXPECT_TRUE(Has(RowOf("Ship 3002"), "|2 days|"));
    EXPECT_TRUE(Has(RowOf("Ship 3001"), "Base 700"));
    EXPECT_TRUE(Has(RowOf("Ship 3002"), "Base 700")) << RowOf("Ship 3002");
    EXPECT_TRUE(Has(RowOf("Ship 3003"), "Base 700")) << RowOf("Ship 3003");
    EXPECT_TRUE(Has(RowOf("Ship 3001"), "---")) << "the Allied side sets no build rates";
    // Sort column 3 is the build rate. It is left out for a side that sets none, while column 4
    // keeps its number.
    EXPECT_EQ(FindShownButton(FIRST_SORT_CODE + 3), nullptr);
    EXPECT_NE(FindShownButton(FIRST_SORT_CODE + 4), nullptr);
  });
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(ShipReinforcementScreen(SIDE_ALLIED), 0);
  EXPECT_TRUE(texts.Contains("PT Boats Available:"));
  EXPECT_EQ(CountArrivingPtBoats(FIRST_ALLIED_SHIP, MAX_SHIPS), 1);
  EXPECT_EQ(CountArrivingLandingCraft(FIRST_ALLIED_SHIP, MAX_SHIPS), 1);
  // A range whose end lies before its start counts nothing.
  EXPECT_EQ(CountArrivingLandingCraft(3009, 3008), 0);
}

TEST_F(ShipScheduleTest, AnArrivalBaseThatIsNoBaseShowsUnknown) {
  // With neither an arrival base nor a home base, no port is left to name.
  gCampaignState.homeBase[0][SIDE_ALLIED] = 0;
  Schedule(3001, DD, 3, 0);
  Driver().Then([] { EXPECT_TRUE(Has(RowOf("Ship 3001"), "Unknown")) << RowOf("Ship 3001"); });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_ALLIED);
}

TEST_F(ShipScheduleTest, AShipArrivesAtItsOwnPlaceWhileItsSideHoldsItAndOnlyABaseIsAPort) {
  constexpr int16_t OWN_HQ = 150, OWN_UNIT = 900;
  // Both places get the right side without being made bases, which separates the question of who
  // holds a place from whether it is a port.
  gLocations[OWN_HQ].side = SIDE_ALLIED;
  gLocations[OWN_UNIT].side = SIDE_ALLIED;
  struct Case {
    int16_t ship;
    int16_t arrivalBase;
    const char* port;
  };
  // Holding comes before being a base. Ship 3002's port is the enemy's, so the home base replaces
  // it; ship 3004's place is held by its own side, so it is kept and then reads "Unknown", not
  // "Base 700".
  const Case cases[] = {
      {3001, PORT, "Base 700"},        // its own base
      {3002, ENEMY_PORT, "Base 700"},  // fallen: the nation's base
      {3003, 0, "Base 700"},           // none: the nation's base
      {3004, OWN_HQ, "Unknown"},       // its own place, but no base
      {3005, OWN_UNIT, "Unknown"},     // a ground unit is no port either
      {3006, 9500, "Base 700"},        // beyond the table: held by nobody
  };
  for (const Case& c : cases) Schedule(c.ship, DD, 3, c.arrivalBase);
  TextCapture texts;
  int32_t hiddenCloseY = 0;
  // The captured locals outlive the step, because it runs inside the screen call below.
  Driver().Then([&cases, &hiddenCloseY] {
    for (const Case& c : cases) {
      const std::string row = RowOf("Ship " + std::to_string(c.ship));
      EXPECT_TRUE(Has(row, std::string("|") + c.port)) << row;
    }
    ASSERT_NE(FindShownButton(HIDDEN_CLOSE_BUTTON), nullptr);
    hiddenCloseY = FindShownButton(HIDDEN_CLOSE_BUTTON)->y;
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_ALLIED);
  // The title, "Show" and the hidden close button hang from one reference line.
  int32_t titleY = 0, showY = 0;
  for (const CapturedText& t : texts.Texts()) {
    if (t.text == "Ship Reinforcement Availability and Arrival Schedule") titleY = t.y;
    if (t.text == "Show") showY = t.y;
  }
  // With the title at y 100, "Show" stands at 114 and the hidden close button at 114 - 35 = 79.
  EXPECT_EQ(showY - titleY, 14);
  EXPECT_EQ(hiddenCloseY, showY - 35);
}

TEST_F(ShipScheduleTest, AClickOnTheBuildRateStepsItAsFarAsTheDaysLeftAllow) {
  struct Case {
    uint8_t rate;
    int32_t days;
    uint8_t next;
  };
  // Durability 3: accelerated only in the last 90 days, halted only in the last 30.
  const Case cases[] = {{1, 100, 1}, {1, 90, 2}, {2, 40, 1}, {2, 30, 0}, {0, 400, 1}, {0, 5, 1}};
  gShipClasses[DD].durability = 3;
  // Rate 1 stays at 1 with 100 days left but becomes 2 at 90. Rate 2 falls back to 1 at 40 days
  // and goes on to 0 at 30. A halted ship returns to 1 at 400 days as well as at 5.
  for (const Case& c : cases) {
    Schedule(12, DD, c.days).repairRate = c.rate;
    EXPECT_EQ(NextShipBuildRate(12), c.next) << int{c.rate} << " at " << c.days;
  }
}

TEST_F(ShipScheduleTest, TheJapaneseBuilderChangesRatesAndSortsByThem) {
  gAiActingSide = SIDE_JAPANESE;
  gViewingSide = SIDE_JAPANESE;
  // Rates can be changed only while the side's industry is switched on; the second half of the
  // test switches it off and expects dashes and no buttons.
  gCampaignState.industryOn[SIDE_JAPANESE] = 1;
  gShipClasses[DD].durability = 3;
  Schedule(12, DD, 60).repairRate = 1;
  Schedule(13, DD, 200).repairRate = 0;
  Schedule(14, DD, 20).repairRate = 2;
  Driver().Then([] {
    EXPECT_TRUE(Has(RowOf("Ship 12"), "Normal 3")) << RowOf("Ship 12");
    EXPECT_NE(FindShownButton(FIRST_SORT_CODE + 3), nullptr);
  });
  Driver().ThenClickLabel("Normal 3");
  Driver().Then([] { EXPECT_EQ(gShips[12].repairRate, 2); });
  // After the click the rates of ships 12, 13 and 14 are 2, 0 and 2. Halted, stored as 0, still
  // comes first, so the order is not that of the stored numbers.
  Driver().ThenClick(FIRST_SORT_CODE + 3);  // largest first: Halted, then the two Accelerated
  Driver().Then([] { EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Ship 13", "Ship 14", "Ship 12"})); });
  // The days are 200, 60 and 20 for ships 13, 12 and 14.
  Driver().ThenClick(FIRST_SORT_CODE + 2);  // ETA, largest first
  Driver().Then([] { EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Ship 13", "Ship 12", "Ship 14"})); });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_JAPANESE);
  EXPECT_EQ(gShips[13].repairRate, 0) << "only the clicked ship changed";

  gCampaignState.industryOn[SIDE_JAPANESE] = 0;
  Driver().Then([] {
    EXPECT_TRUE(Has(RowOf("Ship 12"), "---"));
    EXPECT_EQ(FindShownButton(FIRST_SORT_CODE + 3), nullptr);
    EXPECT_EQ(FindShownButton(6000), nullptr);
  });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_JAPANESE);
}

TEST_F(ShipScheduleTest, BargesAndPtBoatsAreCountedBelowAndNeverListed) {
  gAiActingSide = SIDE_JAPANESE;
  Schedule(12, BARGE, 10);
  Schedule(13, LCT, 29);
  Schedule(14, PT, 2);
  Schedule(15, LCT, 30);
  Schedule(16, DD, 30);
  TextCapture texts;
  Driver().Then([] { EXPECT_EQ(ShownOrder(), std::vector<std::string>{"Ship 16"}); });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_JAPANESE);
  // The barge at 10 days and the landing craft at 29 make two. The landing craft at 30 is already
  // outside the count, although a destroyer at 30 days is listed.
  EXPECT_EQ(CountArrivingLandingCraft(1, FIRST_ALLIED_SHIP), 2);
  EXPECT_FALSE(texts.Contains("PT Boats Available:")) << "the Japanese side counts barges only";
  EXPECT_TRUE(texts.Contains("Barges Available:"));
}

TEST_F(ShipScheduleTest, TheTotalsCountTheSideInViewsStocksAndFactories) {
  Location& port = gLocations[PORT];
  port.supply = 1200;
  port.fuel = 300;
  port.resource = 70;
  SetUnitElements(PORT, 0, DEVICE_MANPOWER, 4, 1);
  SetUnitElements(PORT, 1, DEVICE_RESOURCE_CENTRE, 6);
  // A large enemy stock, which would swamp the expected "Supply: 1200" if the other side's bases
  // were added in.
  gLocations[ENEMY_PORT].supply = 99999;
  TextCapture texts;
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_ALLIED);
  // Stocks and factories are separate figures: "Resources: 70  (6)" is the port's stock of 70
  // followed by its 6 resource centres.
  for (const char* text : {"Supply: 1200", "Fuel: 300", "Manpower: 4", "Resources: 70  (6)", "Oil: 0  (0)"})
    EXPECT_TRUE(texts.Contains(text)) << text;
  EXPECT_FALSE(texts.Contains("Naval Shipyard: 0")) << "the Allied side builds no shipyards of its own";
}

TEST_F(ShipScheduleTest, ExitInASheetClosesTheScheduleAndAnEmailGamesFirstTurnHidesIt) {
  Schedule(3001, DD, 4);
  Driver().ThenClickLabel("Ship 3001");
  // The click on the ship's name opens its sheet, and this button is pressed there. The result 1
  // tells the caller to close as well, where a plain Back gives 0.
  Driver().ThenClick(EXIT_ALL_BUTTON);
  EXPECT_EQ(ShipReinforcementScreen(SIDE_ALLIED), 1);
  // The exit leaves this global set, so it is cleared before the next call; the 0 expected there
  // must come from the hidden first turn alone.
  gExitAllWindows = 0;
  gCampaignState.emailGame = 1;
  gCampaignState.turn = 1;
  // No driver step is queued for this call, so it has to return without waiting for input.
  EXPECT_EQ(ShipReinforcementScreen(SIDE_ALLIED), 0) << "nothing is shown: no input is asked for";
}

TEST_F(ShipScheduleTest, DrawingTheScheduleDrawsNothingFromTheGameGenerators) {
  // Ships 3001 to 3029 arrive in 1 to 29 days, odd numbers as destroyers and even ones as
  // cruisers, which gives the list plenty of rows to draw and sort.
  for (int16_t id = 3001; id < 3030; ++id) Schedule(id, id % 2 ? DD : CA, id - 3000);
  // The counts are taken before the screen opens and compared after it closes, so they cover the
  // first drawing, the sort and the redrawing.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  Driver().ThenClick(FIRST_SORT_CODE + 2);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("ship_reinforcement_schedule.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  ShipReinforcementScreen(SIDE_ALLIED);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
