/*
 * Drives the screens that replace the leader of a ground unit, an air group, a ship or a task
 * force, and checks who is offered, what the exchange costs and how the links between leader and
 * command change. A test sets up leaders and commands, queues its clicks and checks on the driver,
 * and then calls the screen, which runs through the queued steps before it returns. Steps must
 * therefore be queued before the call and must end by leaving the screen. The final checks look at
 * both ends of the link, the command's leader field and the leader's own assignment field, and at
 * the side's political points.
 */
#include "screens/units/leader_exchange_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/button.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/world_builder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/leader_choice.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

uint32_t GreyButton(int32_t, int32_t) { return 0x707070; }

constexpr int32_t DONE = 1;
constexpr int32_t ROW = 100;
constexpr int16_t UNIT = 1000;
constexpr int16_t GROUP = 5;
constexpr int16_t PORT = 300;
constexpr int16_t DESTROYER_CLASS = 1;
constexpr int16_t CARRIER_CLASS = 2;

class LeaderExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(GreyButton);
    ResetWorld();
    gAiActingSide = 0;
    gViewingSide = 0;
    // Both sides start with 50 points, so an exchange between leaders of equal value leaves 40.
    gCampaignState.politicalPoints[0] = 50;
    gCampaignState.politicalPoints[1] = 50;
  }
  void TearDown() override { kit_.reset(); }

  // Fills one slot of the leader table and returns it, so that a test can chain the one field that
  // matters to it, such as locationId or shipId. The slot is zeroed first, which leaves the leader
  // unassigned and already arrived unless the caller says otherwise.
  static Leader& MakeLeader(int32_t id, const char* name, uint8_t nationality, uint8_t type, uint8_t value,
                            uint8_t rank = 5) {
    Leader& l = gLeaders[id];
    std::memset(&l, 0, sizeof(l));
    // Copies at most the size of the name field, so a longer name is cut rather than running into
    // the fields behind it.
    std::memcpy(l.name, name, strnlen(name, sizeof(l.name)));
    l.nationality = nationality;
    l.type = type;
    l.politicalValue = value;
    l.rank = rank;
    l.skill = 60;
    l.inspiration = 50;
    return l;
  }
  // A Japanese carrier (ship 10) at a port of side 0.
  static Ship& JapaneseCarrier() {
    PlaceBase(PORT, 40, 40, 0);
    DefineShipClass(CARRIER_CLASS, 1, 18, 35);
    Ship& ship = AddShip(10, CARRIER_CLASS, PORT);
    ship.nationality = 2;
    return ship;
  }
  // The leaders the list offers: their row buttons' labels.
  static bool Lists(const char* name) { return FindShownButtonByLabel(name) != nullptr; }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
};

// The costs here fit 10 plus the present leader's value minus the candidate's: 10 + 20 - 35 = -5
// for the cheaper one and 10 + 20 - 0 = 30 for the costly one. A negative cost pays points back to
// the side.
TEST_F(LeaderExchangeTest, AUnitsLeaderIsExchangedForPointsWithBothLinksKept) {
  PlaceGroundUnit(UNIT, 40, 40, 0).nationality = 1;
  MakeLeader(100, "Present", 1, LEADER_SMALL_GROUND_UNIT, 20).locationId = UNIT;
  gLocations[UNIT].leader = 100;
  MakeLeader(101, "Cheaper", 1, LEADER_SMALL_GROUND_UNIT, 35);   // costs -5
  MakeLeader(102, "Costly", 1, LEADER_SMALL_GROUND_UNIT, 0);     // costs 30
  MakeLeader(103, "Busy", 1, LEADER_SMALL_GROUND_UNIT, 30).shipId = 4;
  MakeLeader(104, "Foreign", 5, LEADER_SMALL_GROUND_UNIT, 30);
  MakeLeader(105, "Late", 1, LEADER_SMALL_GROUND_UNIT, 30).arrivalTurn = 3;
  // 25 lies below the costly candidate's 30, so that leader is left out for price alone, while the
  // next three fail on assignment, nationality and arrival.
  gCampaignState.politicalPoints[0] = 25;
  // The queued steps hold a reference to the capture, so it has to live until the screen has
  // returned.
  TextCapture capture;
  Driver().Then([] {
    EXPECT_TRUE(Lists("Present"));
    EXPECT_TRUE(Lists("Cheaper"));
    EXPECT_FALSE(Lists("Costly")) << "more than the side has";
    EXPECT_FALSE(Lists("Busy"));
    EXPECT_FALSE(Lists("Foreign"));
    EXPECT_FALSE(Lists("Late"));
  });
  Driver().ThenClickLabel("Cheaper");
  Driver().Then([&capture] {
    EXPECT_TRUE(capture.Contains("Exchange will cost -5 political points"));
    EXPECT_TRUE(capture.Contains("Evaluation of Cheaper:"));
  });
  Driver().ThenClick(DONE);
  ExchangeUnitLeaderScreen(UNIT);
  EXPECT_TRUE(capture.Contains("Choose Commander"));
  EXPECT_EQ(gLocations[UNIT].leader, 101);
  EXPECT_EQ(gLeaders[101].locationId, UNIT);
  // The old leader's link must be cleared too, or he would still count as assigned and could not
  // be offered elsewhere.
  EXPECT_EQ(gLeaders[100].locationId, 0);
  EXPECT_EQ(gCampaignState.politicalPoints[0], 30) << "a candidate worth 15 more adds 5 points";
}

// Picking another name first shows that a selection by itself charges nothing: the points are
// settled on Done, against the leader chosen last.
TEST_F(LeaderExchangeTest, ChoosingThePresentLeaderAgainCostsNothing) {
  PlaceGroundUnit(UNIT, 40, 40, 0).nationality = 1;
  MakeLeader(100, "Present", 1, LEADER_SMALL_GROUND_UNIT, 20).locationId = UNIT;
  gLocations[UNIT].leader = 100;
  MakeLeader(101, "Other", 1, LEADER_SMALL_GROUND_UNIT, 20);
  Driver().ThenClickLabel("Other");
  Driver().ThenClickLabel("Present");
  Driver().ThenClick(DONE);
  ExchangeUnitLeaderScreen(UNIT);
  EXPECT_EQ(gLocations[UNIT].leader, 100);
  EXPECT_EQ(gCampaignState.politicalPoints[0], 50);
}

// Nationality need not match exactly: a unit of 14 accepts a leader of 9 but not one of 11. All
// three leaders have the same value, so price plays no part in who is listed.
TEST_F(LeaderExchangeTest, AnIndianUnitMayTakeABritishLeader) {
  gAiActingSide = 1;
  PlaceGroundUnit(UNIT, 40, 40, 1).nationality = 14;
  MakeLeader(100, "Present", 14, LEADER_SMALL_GROUND_UNIT, 20).locationId = UNIT;
  gLocations[UNIT].leader = 100;
  MakeLeader(101, "Briton", 9, LEADER_SMALL_GROUND_UNIT, 20);
  MakeLeader(102, "Dutchman", 11, LEADER_SMALL_GROUND_UNIT, 20);
  Driver().Then([] {
    EXPECT_TRUE(Lists("Briton"));
    EXPECT_FALSE(Lists("Dutchman"));
  });
  Driver().ThenClick(BACK_BUTTON);
  ExchangeUnitLeaderScreen(UNIT);
}

// The same exchange for an air group, whose leader is linked through airGroupId instead of
// locationId. Both leaders are worth 10, so the change costs 10 of the 50 points.
TEST_F(LeaderExchangeTest, AnAirGroupsLeaderIsExchanged) {
  AirGroup& group = gAirGroups[GROUP];
  group.side = 0;
  group.nationality = 1;
  group.aircraftType = 1;
  MakeLeader(100, "Present", 1, LEADER_AIR_UNIT, 10).airGroupId = GROUP;
  group.leader = 100;
  MakeLeader(101, "Flyer", 1, LEADER_AIR_UNIT, 10);
  Driver().ThenClickLabel("Flyer");
  Driver().ThenClick(DONE);
  ExchangeAirLeaderScreen(GROUP);
  EXPECT_EQ(group.leader, 101);
  EXPECT_EQ(gLeaders[101].airGroupId, GROUP);
  EXPECT_EQ(gLeaders[100].airGroupId, 0);
  EXPECT_EQ(gCampaignState.politicalPoints[0], 40);
}

// Ranks 26 and 27 are accepted for this ship class, while 25 and 28 fall just outside on either
// side. The last candidate has a fitting rank but the wrong leader type, which shows that the two
// conditions are tested separately.
TEST_F(LeaderExchangeTest, ADestroyersCaptainComesFromTheRanksItCallsFor) {
  gAiActingSide = 1;
  PlaceBase(PORT, 40, 40, 1);
  DefineShipClass(DESTROYER_CLASS, 10, 18, 35);
  Ship& ship = AddShip(3000, DESTROYER_CLASS, PORT);
  ship.nationality = 4;
  MakeLeader(100, "Present", 4, LEADER_SHIP, 20, 27).shipId = 3000;
  ship.captain = 100;
  MakeLeader(101, "Commander", 4, LEADER_SHIP, 20, 27);
  MakeLeader(102, "Lieutenant Commander", 4, LEADER_SHIP, 20, 26);
  MakeLeader(103, "Lieutenant", 4, LEADER_SHIP, 20, 25);
  MakeLeader(104, "Captain", 4, LEADER_SHIP, 20, 28);
  MakeLeader(105, "Commodore", 4, LEADER_TASK_FORCE, 20, 27);
  Driver().Then([] {
    EXPECT_TRUE(Lists("Commander"));
    EXPECT_TRUE(Lists("Lieutenant Commander"));
    EXPECT_FALSE(Lists("Lieutenant"));
    EXPECT_FALSE(Lists("Captain"));
    EXPECT_FALSE(Lists("Commodore")) << "only ship captains";
  });
  Driver().ThenClickLabel("Commander");
  Driver().ThenClick(DONE);
  ExchangeCaptainScreen(3000);
  EXPECT_EQ(ship.captain, 101);
  EXPECT_EQ(gLeaders[101].shipId, 3000);
  EXPECT_EQ(gLeaders[100].shipId, 0);
  EXPECT_EQ(gCampaignState.politicalPoints[1], 40);
}

// By the arithmetic of the other tests the waiting captain would cost 10 + 20 - 30 = 0, yet with
// no points left he is not listed. The present captain still fills the first row, so Done has a
// valid choice and changes nothing.
TEST_F(LeaderExchangeTest, WithoutPointsTheCaptainScreenListsOnlyThePresentCaptain) {
  Ship& ship = JapaneseCarrier();
  MakeLeader(100, "Present", 2, LEADER_SHIP, 20, 19).shipId = 10;
  ship.captain = 100;
  MakeLeader(101, "Waiting", 2, LEADER_SHIP, 30, 19);
  gCampaignState.politicalPoints[0] = 0;
  Driver().Then([] {
    EXPECT_NE(FindShownButton(ROW), nullptr);
    EXPECT_EQ(FindShownButton(ROW + 1), nullptr);
  });
  Driver().ThenClick(DONE);
  ExchangeCaptainScreen(10);
  EXPECT_EQ(ship.captain, 100);
  EXPECT_EQ(gCampaignState.politicalPoints[0], 0);
}

// A new commander is tied both to the task force and to its flagship, so two leaders share ship 10
// afterwards. An exchange that treated shipId as the captain's alone would wrongly put the captain
// ashore.
TEST_F(LeaderExchangeTest, AFleetCommanderTakesOverTheTaskForceAndTheCaptainStaysAboard) {
  Ship& ship = JapaneseCarrier();
  MakeLeader(100, "Captain", 2, LEADER_SHIP, 20, 19).shipId = 10;
  ship.captain = 100;
  const int16_t tf = FormTaskForce(PORT, {10});
  gLocations[tf].flagship = 10;
  // The task force starts without a leader of its own, so the captain is the one whose value of 20
  // the Admiral's is set against: 10 + 20 - 20 = 10 points.
  gLocations[tf].leader = 0;
  MakeLeader(101, "Admiral", 2, LEADER_TASK_FORCE, 20, 20);
  Driver().ThenClickLabel("Admiral");
  Driver().ThenClick(DONE);
  ExchangeTaskForceCommanderScreen(tf);
  EXPECT_EQ(gLocations[tf].leader, 101);
  EXPECT_EQ(gLeaders[101].locationId, tf);
  EXPECT_EQ(gLeaders[101].shipId, 10);
  EXPECT_EQ(gLeaders[100].shipId, 10) << "the captain keeps his ship";
  EXPECT_EQ(gLeaders[100].locationId, 0) << "but no longer commands the task force";
  EXPECT_EQ(gCampaignState.politicalPoints[0], 40);
}

TEST_F(LeaderExchangeTest, ACaptainsEvaluationNamesTheShipsHeSuits) {
  Ship& ship = JapaneseCarrier();
  MakeLeader(100, "Present", 2, LEADER_SHIP, 20, 19).shipId = 10;
  ship.captain = 100;
  Leader& airman = MakeLeader(101, "Airman", 2, LEADER_SHIP, 20, 19);
  // Air at 60 beats naval at 55, which puts the carrier first and the surface ship second. Land at
  // 40 is lowest and is not expected in the text.
  airman.air = 60;
  airman.naval = 55;
  airman.land = 40;
  airman.skill = 95;
  airman.aggression = 70;
  TextCapture capture;
  Driver().ThenClickLabel("Airman");
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("leader_exchange.png"))); });
  // Leaving by Back after a candidate has been selected must drop the selection, and the last
  // check confirms it.
  Driver().ThenClick(BACK_BUTTON);
  ExchangeCaptainScreen(10);
  EXPECT_TRUE(capture.Contains("He is best qualified to command a carrier."));
  EXPECT_TRUE(capture.Contains("He is also well suited to command a surface combat ship."));
  EXPECT_TRUE(capture.Contains("CPT Airman is known to be a brilliant"));
  EXPECT_TRUE(capture.Contains("and aggressive officer."));
  EXPECT_EQ(ship.captain, 100) << "Exit changes nothing";
}

// Ratings from 100 upwards give an empty word instead of reading past the table, up to 255, the
// largest value a byte can hold. A rank without a name gives a question mark.
TEST_F(LeaderExchangeTest, EvaluationWordsStopAtTheirTable) {
  struct Case {
    int32_t rating;
    const char* ability;
    const char* temperament;
  };
  const Case cases[] = {{0, "an inexperienced", "very cautious"},
                        {95, "a brilliant", "very aggressive"},
                        {100, "", ""},
                        {255, "", ""}};
  for (const Case& c : cases) {
    EXPECT_STREQ(LeaderAbilityWord(c.rating), c.ability) << c.rating;
    EXPECT_STREQ(LeaderTemperamentWord(c.rating), c.temperament) << c.rating;
  }
  EXPECT_STREQ(LeaderRankName(53), "?");
}

// With one leader in the table the screen makes up further ones until five rows are filled, so the
// fifth row, ROW + 4, has to exist.
TEST_F(LeaderExchangeTest, SpareLeadersFillTheListWhenFewQualify) {
  PlaceGroundUnit(UNIT, 40, 40, 0).nationality = 1;
  MakeLeader(100, "Present", 1, LEADER_SMALL_GROUND_UNIT, 0).locationId = UNIT;
  gLocations[UNIT].leader = 100;
  gCampaignState.politicalPoints[0] = 1000;
  Driver().Then([] {
    EXPECT_NE(FindShownButton(ROW + 4), nullptr) << "five names to choose from";
  });
  Driver().ThenClick(BACK_BUTTON);
  ExchangeUnitLeaderScreen(UNIT);
  int32_t spare = 0;
  // Five rows less the present leader leave at least four made-up ones. An unused slot has an
  // empty name, whose first character is below 'A', so it is not counted.
  for (int32_t id = 1; id < MAX_LEADERS; ++id)
    if (id != 100 && gLeaders[id].name[0] >= 'A' && gLeaders[id].locationId == 0) ++spare;
  EXPECT_GE(spare, 4) << "spare leaders stay free in the table";
  EXPECT_EQ(gLocations[UNIT].leader, 100);
}

}  // namespace
