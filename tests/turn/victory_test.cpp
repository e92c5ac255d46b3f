/*
 * Checks the scoring of ships and bases, the sums of both sides, the victory level and the
 * end-of-game screen. Scores come from losses, bases held and ships; VictoryLevel reads their
 * ratio together with the date, and CheckVictory decides whether the game stops. The screen tests
 * queue their answers before calling CheckVictory, since the screen is answered during that call.
 * They set strategic losses rather than scores, and one lost point there is worth two to the
 * opponent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/window.h"
#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tests/turn/end_screen_kit.h"
#include "turn/turn_loop.h"
#include "turn/victory.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

namespace {

using VictoryTest = TurnTest;

TEST_F(VictoryTest, ShipPointsFollowCarrierCapacityCostAndType) {
  DefineShipClass(10, SHIP_CV, 20, 30, 6000, 1000, 60).durability = 20;
  DefineShipClass(11, SHIP_BB, 20, 30).durability = 35;
  DefineShipClass(12, SHIP_SS, 10, 15).durability = 4;
  AddShip(1, 10, 0);
  AddShip(2, 10, 0).scuttled = 1;
  AddShip(3, 11, 0);
  AddShip(4, 12, 0);
  EXPECT_EQ(ShipVictoryPoints(1), 200);
  // Scuttling makes the same carrier worth 20 less than the 200 of ship 1.
  EXPECT_EQ(ShipVictoryPoints(2), 180);
  EXPECT_EQ(ShipVictoryPoints(3), 50);
  EXPECT_EQ(ShipVictoryPoints(4), 1);
  EXPECT_EQ(ShipVictoryPoints(5), 0);  // no class
}

TEST_F(VictoryTest, BasePointsShrinkWithTheSupplyShortfall) {
  Location& base = PlaceBase(300, 30, 30, 0, 2, 3);
  base.vpJapanese = 10;
  base.suppliesRequired = 1000;
  base.supply = 500;
  // The full value is 80 and an empty base keeps a quarter, 20. Half the required supply gives 49,
  // just under the midpoint of those two.
  EXPECT_EQ(BaseVictoryPoints(300), 49);
  base.supply = 0;
  EXPECT_EQ(BaseVictoryPoints(300), 20);
  base.supply = 1000;
  EXPECT_EQ(BaseVictoryPoints(300), 80);
  // No Allied value was set for this base, so in side 1's hands it is worth nothing, fully
  // supplied or not.
  base.side = 1;  // worth what the new owner's value says
  EXPECT_EQ(BaseVictoryPoints(300), 0);
}

TEST_F(VictoryTest, ABaseWithoutAPositiveNeedKeepsItsFullValueWhateverItsSupply) {
  Location& base = PlaceBase(300, 30, 30, 0, 2, 3);
  base.vpJapanese = 10;
  // With a need of zero or less there is no shortfall to measure, so even a supply debt must not
  // reduce the 80 points.
  const struct {
    int32_t supply;
    int32_t required;
  } cases[] = {{-50, 0}, {-1, 0}, {0, 0}, {-50, -10}};
  for (const auto& c : cases) {
    base.supply = c.supply;
    base.suppliesRequired = c.required;
    EXPECT_EQ(BaseVictoryPoints(300), 80) << "supply " << c.supply << ", need " << c.required;
  }
}

TEST_F(VictoryTest, ScoresAddLossesBasesAndLostShips) {
  gCampaignState.armyLossPoints[1] = 120;  // side 1's losses score for side 0
  gCampaignState.strategicLosses[1] = 5;
  gCampaignState.armyLossPoints[0] = 24;
  PlaceAircraftType(3, {.maxSpeed = 300});
  PlaceAircraftType(90, {.maxSpeed = 300});
  // A type with a maximum speed of 0 is left out of the score, so its 100 losses below must not
  // appear in either sum.
  PlaceAircraftType(91, {.maxSpeed = 0});
  gCampaignState.aircraftLosses[3] = 7;
  gCampaignState.aircraftLosses[90] = 4;
  gCampaignState.aircraftLosses[91] = 100;
  Location& base = PlaceBase(300, 30, 30, 1, 1, 1);
  base.vpAllied = 2;
  DefineShipClass(10, SHIP_DD, 30, 35).durability = 10;
  AddShip(5, 10, 0).arrivalTurn = 19999;     // side-0 ship lost: 10 for side 1
  Ship& damaged = AddShip(3005, 10, 0);       // side-1 ship afloat and damaged
  damaged.damage = 40;
  ComputeVictoryScores();
  // 120 army points give 10 at twelve to the point, 5 strategic losses give 10, and the 4 lost
  // aircraft of type 90 count singly.
  EXPECT_EQ(gCampaignState.score[0], 10 + 10 + 4);
  // In order: 24 / 12 army points, 7 aircraft of type 3, the base, and the lost destroyer.
  EXPECT_EQ(gCampaignState.score[1], 2 + 7 + 6 + 10);
  gCampaignState.scoreDamagedShips = 1;
  ComputeVictoryScores();
  // The second call starts the sums afresh, or the 24 would be counted twice. With the option on,
  // the damaged ship adds 10 * 40 / 200 = 2, making 26.
  EXPECT_EQ(gCampaignState.score[0], 24 + 10 * 40 / 200);
}

TEST_F(VictoryTest, LevelsFromTheScoreRatioAndDate) {
  struct Case {
    int32_t japanese, allied;
    int16_t year, turn, lastTurn;
    int32_t bombs;
    int16_t level;
  };
  // 0 : 0 counts as a decisive Japanese victory. The later rows show what holds the Allies back:
  // 250 : 100 is just marginal in 1945, 180 : 100 is a draw at the end of 1946, and three bombs
  // turn a decisive win into a marginal one. The last row shows that neither the date nor the
  // bombs lower a Japanese result.
  const Case cases[] = {
      {0, 0, 42, 10, 100, 0, DECISIVE_JAPANESE_VICTORY},
      {175, 100, 42, 10, 100, 0, DECISIVE_JAPANESE_VICTORY},
      {130, 100, 42, 10, 100, 0, MARGINAL_JAPANESE_VICTORY},
      {100, 110, 42, 10, 100, 0, VICTORY_DRAW},
      {100, 130, 42, 10, 100, 0, MARGINAL_ALLIED_VICTORY},
      {100, 180, 42, 10, 100, 0, DECISIVE_ALLIED_VICTORY},
      {100, 250, 45, 10, 100, 0, MARGINAL_ALLIED_VICTORY},
      {100, 180, 46, 100, 100, 0, VICTORY_DRAW},
      {100, 180, 42, 10, 100, 3, MARGINAL_ALLIED_VICTORY},
      {175, 100, 46, 100, 100, 3, DECISIVE_JAPANESE_VICTORY},
  };
  for (const Case& c : cases) {
    gCampaignState.score[0] = c.japanese;
    gCampaignState.score[1] = c.allied;
    gCampaignState.year = c.year;
    gCampaignState.turn = c.turn;
    gCampaignState.lastTurn = c.lastTurn;
    gCampaignState.poolSpent[213][1] = c.bombs;
    EXPECT_EQ(VictoryLevel(), c.level) << c.japanese << ":" << c.allied << " year " << c.year;
  }
}

TEST_F(VictoryTest, EarlyVictoryNeedsTurn365AndTheRatioOfTheYear) {
  EndScreenKit screen;
  gCampaignState.year = 43;
  gCampaignState.lastTurn = 1000;
  gCampaignState.strategicLosses[1] = 100;  // 200 : 0
  gCampaignState.turn = 364;
  // The score of 200 : 0 would suffice, but one turn too early it is ignored and no screen is
  // scripted.
  EXPECT_EQ(CheckVictory(), 0);
  gCampaignState.turn = 365;
  screen.Choose("Quit Game");
  EXPECT_EQ(CheckVictory(), 1);
  EXPECT_TRUE(screen.Texts().Contains("DECISIVE JAPANESE VICTORY"));
  EXPECT_TRUE(screen.Texts().Contains("FINAL SCORE"));
  EXPECT_TRUE(screen.Texts().Contains("JAPANESE:  200"));
  EXPECT_TRUE(screen.Texts().Contains("ALLIED:  0"));
  // Quitting leaves the review flag clear; choosing to view the final status is what sets it.
  EXPECT_EQ(gGameOverReview, 0);

  // 3 : 1 is not enough in 1943, but more than that is in 1944.
  gCampaignState.strategicLosses[1] = 30;
  gCampaignState.strategicLosses[0] = 10;
  EXPECT_EQ(CheckVictory(), 0);
  gCampaignState.year = 44;
  EXPECT_EQ(CheckVictory(), 0);
  // 31 and 10 give 62 : 20, just over the 3 : 1 that was refused at 60 : 20.
  gCampaignState.strategicLosses[1] = 31;
  // Escape closes the screen without pressing a button, and the game still counts as over.
  screen.Driver().ThenKey(VK_ESCAPE);
  screen.Driver().Then([] {});
  EXPECT_EQ(CheckVictory(), 1);
}

TEST_F(VictoryTest, ContinuingIgnoresEarlyVictoriesUntilTheLastTurn) {
  EndScreenKit screen;
  gCampaignState.year = 45;
  gCampaignState.lastTurn = 1000;
  gCampaignState.turn = 900;
  gCampaignState.strategicLosses[0] = 100;  // 0 : 200
  screen.Choose("Continue Playing Game");
  EXPECT_EQ(CheckVictory(), 0);
  EXPECT_TRUE(screen.Texts().Contains("MARGINAL ALLIED VICTORY"));  // from 1945 at most marginal
  EXPECT_EQ(gCampaignState.ignoreVictory, 1);
  // No screen now: with nothing scripted, one would fail the test.
  EXPECT_EQ(CheckVictory(), 0);
  // ignoreVictory silences early victories but not the end of the campaign, so the screen must
  // come up again once the last turn has passed.
  gCampaignState.turn = 1001;
  screen.Choose("Quit Game");
  EXPECT_EQ(CheckVictory(), 1);
}

TEST_F(VictoryTest, PastTheLastTurnTheScreenOffersNoWayOnAndViewingTheMapIsNoted) {
  EndScreenKit screen;
  gCampaignState.lastTurn = 50;
  // The last turn itself is still played; the game ends when the turn number exceeds lastTurn.
  gCampaignState.turn = 50;
  EXPECT_EQ(CheckVictory(), 0);
  gCampaignState.turn = 51;
  // The labels are collected while the screen is up, because its buttons can be listed only then.
  // The step holds a reference to this vector, so it must outlive the CheckVictory call.
  std::vector<std::string> labels;
  screen.Driver().Then([&labels] {
    for (const ShownButton& button : ListButtons()) labels.push_back(button.label);
    ClickButtonLabel("View End Game Status");
  });
  screen.Driver().Then([] {});
  EXPECT_EQ(CheckVictory(), 1);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Quit Game"), labels.end());
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "Continue Playing Game"), labels.end());
  EXPECT_EQ(gGameOverReview, 1);
  EXPECT_TRUE(screen.Texts().Contains("DECISIVE JAPANESE VICTORY"));  // 0 : 0
}

}  // namespace
