/*
 * Runs the screens that move an air group, a ground unit or a base to another headquarters, and
 * checks the price in political points. Each test queues its clicks first, because a screen
 * function returns only after one of them closes it. Clicking a row marks a choice, Done applies
 * it and takes the points, and Back leaves everything as it was. The price comes from the size of
 * what moves or, for a base, from its present headquarters. A side that cannot pay gets no rows to
 * choose from.
 */
#include "screens/units/hq_choice_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/button.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"

namespace {

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

// The position in this list gives the row code: ROW + 1 is headquarters 3, ROW + 2 is 4 and ROW +
// 3 is 5.
constexpr int16_t JAPANESE_HQS[] = {2, 3, 4, 5, 7, 8, 20, 27};
constexpr int16_t GROUP = 5;
constexpr int16_t UNIT = 1000;
constexpr int16_t BASE = 300;
constexpr int32_t DONE = 1;
constexpr int32_t ROW = 100;

class HqChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    gCampaignState.mapBottomRight[0] = 149;  // the fixed headquarters lists
    for (int16_t hq : JAPANESE_HQS) PlaceHeadquarters(hq, 10, 10, 0, 2, 5);
    AirGroup& group = gAirGroups[GROUP];
    std::memcpy(group.name, "Sentai", 7);
    group.side = 0;
    group.aircraftType = 1;
    // The group has 12 + 3 + 1 = 16 planes, and at 4 points each it costs 64, the figure the tests
    // below rely on.
    group.readyCount = 12;
    group.reserveCount = 3;
    group.damagedCount = 1;
    group.hq = 3;
  }
  void TearDown() override { kit_.reset(); }

  // Returns a reference, so that tests can set the balance as well as read it.
  static int32_t& Points() { return gCampaignState.politicalPoints[0]; }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
};

TEST_F(HqChoiceTest, TheCostFollowsWhatChangesHands) {
  Points() = 1000;
  PlaceGroundUnit(UNIT, 40, 40, 0).guns = 2;
  SetUnitElements(UNIT, 0, 0, 31);
  // Set after the elements, so that the 7 in the expected sum is the value in the record. The unit
  // then costs 7 + 20 + 15 = 42, with 31 / 2 rounded down.
  gLocations[UNIT].assault = 7;
  Location& base = PlaceBase(BASE, 40, 40, 0, 2, 3);
  struct Case {
    const char* what;
    std::function<void()> open;
    int16_t baseHq;
    std::string cost;
  };
  const Case cases[] = {
      {"12 + 3 + 1 planes", [] { ChooseAirGroupHqScreen(GROUP); }, 0, "Costs 64 points to change"},
      {"unit: 7 + 10 x 2 + 31 / 2", [] { ChooseGroundUnitHqScreen(UNIT); }, 0, "Costs 42 points to change"},
      {"base under a top command", [] { ChooseBaseHqScreen(BASE); }, 107, "Costs 500 points to change"},
      {"base under another command", [] { ChooseBaseHqScreen(BASE); }, 4, "Costs 50 points to change"},
  };
  for (const Case& c : cases) {
    // Only the two base cases depend on this; for the others it is harmless.
    base.hq = c.baseHq;
    TextCapture capture;
    Driver().ThenClick(BACK_BUTTON);
    c.open();
    EXPECT_TRUE(capture.Contains(c.cost)) << c.what;
    EXPECT_EQ(Points(), 1000) << c.what << ": Exit changes nothing";
  }
}

TEST_F(HqChoiceTest, ANewHeadquartersIsPaidForOnDone) {
  struct Case {
    int32_t points;
    int32_t pointsAfter;
  };
  // The second case has exactly the price: 64 points are enough and leave 0.
  for (const Case c : {Case{100, 36}, Case{64, 0}}) {
    // The case before has moved the group to 4, so it goes back to 3; otherwise the same row would
    // be no change and cost nothing.
    gAirGroups[GROUP].hq = 3;
    Points() = c.points;
    TextCapture capture;
    Driver().ThenClick(ROW + 2);
    Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("hq_choice.png"))); });
    Driver().ThenClick(DONE);
    ChooseAirGroupHqScreen(GROUP);
    EXPECT_TRUE(capture.Contains("Choose New Headquarters for Sentai"));
    EXPECT_EQ(gAirGroups[GROUP].hq, 4);
    EXPECT_EQ(Points(), c.pointsAfter);
  }
}

TEST_F(HqChoiceTest, TooFewPointsOfferNoChoice) {
  // One point short of the 64 the group costs, and a side in debt.
  for (const int32_t points : {63, -5}) {
    Points() = points;
    TextCapture capture;
    Driver().Then([] { EXPECT_EQ(FindShownButton(ROW + 2), nullptr); });
    // Done still closes the screen, but with no choice made there is nothing to apply or charge.
    Driver().ThenClick(DONE);
    ChooseAirGroupHqScreen(GROUP);
    EXPECT_TRUE(capture.Contains("Cannot Choose New Headquarters for Sentai - Too Few Political Points")) << points;
    EXPECT_EQ(gAirGroups[GROUP].hq, 3);
    EXPECT_EQ(Points(), points);
  }
}

TEST_F(HqChoiceTest, AHugeUnitCostsTheLargestCostAndNeverPaysTheSide) {
  Points() = 40000;
  // At 10 points a gun this comes to 40000, above 32767, the largest 16-bit signed value. Wrapped
  // to 16 bits it would be -25536, and subtracting that would hand the side points. The cost stops
  // at 32767 instead, which leaves 7233.
  PlaceGroundUnit(UNIT, 40, 40, 0).guns = 4000;
  gLocations[UNIT].hq = 3;
  TextCapture capture;
  Driver().ThenClick(ROW + 2);
  Driver().ThenClick(DONE);
  ChooseGroundUnitHqScreen(UNIT);
  EXPECT_TRUE(capture.Contains("Costs 32767 points to change"));
  EXPECT_EQ(gLocations[UNIT].hq, 4);
  EXPECT_EQ(Points(), 40000 - 32767);
}

TEST_F(HqChoiceTest, DoneWithoutANewHeadquartersCostsNothing) {
  Points() = 100;
  // The present headquarters chosen again.
  Driver().ThenClick(ROW + 1);
  Driver().ThenClick(DONE);
  ChooseAirGroupHqScreen(GROUP);
  EXPECT_EQ(Points(), 100);
  // A headquarters outside the list: no choice at all.
  gAirGroups[GROUP].hq = 150;
  Driver().ThenClick(DONE);
  ChooseAirGroupHqScreen(GROUP);
  EXPECT_EQ(gAirGroups[GROUP].hq, 150);
  EXPECT_EQ(Points(), 100);
}

TEST_F(HqChoiceTest, OtherScenariosListEachTheatreHeadquartersOnce) {
  // Any value but the 149 of the fixture takes the list from the AI modules instead of the fixed
  // one.
  gCampaignState.mapBottomRight[0] = 100;
  gCampaignState.mapBottomRight[1] = 100;
  // The repeated 5 gets one row and the 0 none, which leaves 5 in row 0 and 8 in row 1. The 2 put
  // into module 4 below must not appear either, as it lies past the four modules used for this
  // side.
  const int16_t modules[] = {5, 5, 0, 8};
  for (int32_t m = 0; m < 4; ++m) gAiModules[m].primaryHq = modules[m];
  gAiModules[4].primaryHq = 2;
  Points() = 1000;
  Driver().Then([] {
    EXPECT_NE(FindShownButton(ROW + 0), nullptr);
    EXPECT_NE(FindShownButton(ROW + 1), nullptr);
    EXPECT_EQ(FindShownButton(ROW + 2), nullptr) << "only two distinct headquarters";
  });
  Driver().ThenClick(ROW + 1);
  Driver().ThenClick(DONE);
  ChooseAirGroupHqScreen(GROUP);
  EXPECT_EQ(gAirGroups[GROUP].hq, 8);
}

TEST_F(HqChoiceTest, ABaseMayOnlyJoinAHeadquartersWithCommandInItsHex) {
  Points() = 1000;
  Location& base = PlaceBase(BASE, 40, 40, 0, 2, 3);
  base.hq = 4;
  // This unit is what brings headquarters 5 into the base's hex and so makes ROW + 3 available.
  PlaceGroundUnit(UNIT, 40, 40, 0, LOC_TYPE_ARTILLERY).hq = 5;
  Driver().Then([] {
    EXPECT_EQ(FindShownButton(ROW + 2), nullptr) << "HQ 4 has no command in the hex";
    EXPECT_NE(FindShownButton(ROW + 3), nullptr);
  });
  Driver().ThenClick(ROW + 3);
  Driver().ThenClick(DONE);
  ChooseBaseHqScreen(BASE);
  EXPECT_EQ(base.hq, 5);
  // The base leaves headquarters 4, which is not a top command, so the price is 50.
  EXPECT_EQ(Points(), 950);
}

}  // namespace
