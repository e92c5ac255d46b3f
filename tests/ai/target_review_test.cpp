#include <gtest/gtest.h>

#include "ai/planning/target_review.h"
#include "tests/ai/theatre_hq_world.h"
#include "tests/support/notice_recorder.h"
#include "world/campaign_state.h"
#include "world/location.h"

namespace {

constexpr int16_t OPERATION = 7001;

// The reviews run in 1942, outside the later war's quiet months; the list's bases lie
// out of the headquarters' command radius.
class TargetReviewTest : public TheatreHqTest {
 protected:
  void SetUp() override {
    TheatreHqTest::SetUp();
    SetCampaignDate(3, 42);
    gLocations[HQ].target = SUPPLY;
  }
  static void OperationBoundFor(int16_t destination) {
    Location& row = gLocations[OPERATION];
    row.type = LOC_TYPE_TASK_FORCE;
    row.side = SIDE_JAPANESE;
    row.x = 70;
    row.y = 70;
    row.destination = destination;
    gLocations[TheatreHqTest::HQ].operationTaskForce = OPERATION;
  }
};

TEST_F(TargetReviewTest, TheFirstEnemyEntryBecomesTheTargetOnceTheOpeningDaysAndAnyOperationAreOver) {
  struct Case {
    const char* what;
    int16_t turn;
    int16_t operationBoundFor;  // 0: none
    int16_t target;
  };
  const Case cases[] = {
      {"turn 6: the target stands", 6, 0, SUPPLY},
      {"turn 7: the first enemy entry", 7, 0, FIRST},
      {"an operation bound for the target", 12, SUPPLY, SUPPLY},
      {"an operation bound elsewhere", 12, STAGE, FIRST},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    PlaceBase(FIRST, 80, 50, SIDE_ALLIED);
    PlaceBase(SECOND, 81, 50, SIDE_ALLIED);
    if (c.operationBoundFor > 0) OperationBoundFor(c.operationBoundFor);
    NoticeRecorder notices;

    ReportHqObjectives(HQ);

    const Location& hq = gLocations[HQ];
    EXPECT_EQ(hq.target, c.target) << c.what;
    const bool chosen = c.target == FIRST;
    EXPECT_EQ(hq.landingTarget, chosen ? SECOND : 0) << c.what << ": the next entry is the next objective";
    EXPECT_EQ(notices.Has("Objectives: ~ target:  Base 224"), chosen) << c.what;
    if (chosen) {
      EXPECT_EQ(hq.operationTaskForce, 0) << c.what;
    }
  }
}

TEST_F(TargetReviewTest, AFriendlyBaseIsInDangerOnlyWhenTheEnemyHasMoreThanAQuarterOfItsStrength) {
  for (const int16_t enemy : {10, 11}) {
    SetUp();
    Base(FIRST, 80, 50);
    Troops(1000, FIRST, SIDE_JAPANESE, 40);
    Troops(1001, FIRST, SIDE_ALLIED, enemy);

    ReportHqObjectives(HQ);

    EXPECT_EQ(gLocations[HQ].target, enemy > 10 ? FIRST : SUPPLY) << "enemy " << enemy;
  }
}

TEST_F(TargetReviewTest, AnEmptyEnemyBaseUnderModestEnemyAirIsPassedOver) {
  struct Case {
    int16_t airBalance;
    bool taken;
  };
  // The margin is 99 plus a draw below 1900.
  const Case cases[] = {{-1, false}, {-50, false}, {0, true}, {-2100, true}};
  for (const Case& c : cases) {
    SetUp();
    Location& empty = PlaceBase(FIRST, 80, 50, SIDE_ALLIED);
    empty.airfield = 0;
    empty.airBalance = c.airBalance;

    ReportHqObjectives(HQ);

    EXPECT_EQ(gLocations[HQ].target, c.taken ? FIRST : SUPPLY) << "air balance " << c.airBalance;
  }
}

// A weak friendly target is shored up (air support, a supply convoy, the bases freed for
// new orders); from turn 16 it is then held while it lies forward of the stage base, and
// before that the review goes on down the list, here to a base in danger.
TEST_F(TargetReviewTest, AWeakFriendlyTargetIsShoredUpAndLaterInTheCampaignHeld) {
  struct Case {
    const char* what;
    int16_t turn;
    int16_t target;
  };
  const Case cases[] = {
      {"turn 16: the target is held", 16, FIRST},
      {"turn 15: the review goes on", 15, STAGE},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.turn = c.turn;
    Location& weak = Base(FIRST, 80, 50);
    weak.rearDepth = 2;
    weak.airBalance = 10;
    weak.airfield = 1;
    weak.airfieldTarget = 1;
    gLocations[STAGE].rearDepth = 4;
    Location& hq = gLocations[HQ];
    hq.target = FIRST;
    hq.landingTarget = SECOND;
    for (const int16_t busy : {SUPPLY, STAGE, HQ}) gLocations[busy].hasOrderedDestination = 1;
    Troops(1001, STAGE, SIDE_ALLIED, 11);

    ReportHqObjectives(HQ);

    EXPECT_EQ(hq.target, c.target) << c.what;
    EXPECT_EQ(hq.landingTarget, 0) << c.what;
    for (const int16_t busy : {SUPPLY, STAGE, HQ}) {
      EXPECT_EQ(gLocations[busy].hasOrderedDestination, 0) << c.what << ": " << busy;
    }
  }
}

// The enemy strength at an enemy base counts the units not of its side: the
// headquarters' own attackers.
TEST_F(TargetReviewTest, AnEnemyTargetStandsWhileTheHeadquartersTroopsFightAtIt) {
  for (const bool held : {true, false}) {
    SetUp();
    gLocations[HQ].target = ENEMY;
    if (held) Troops(1000, ENEMY, SIDE_JAPANESE, 5);
    PlaceBase(SECOND, 84, 50, SIDE_ALLIED);

    ReportHqObjectives(HQ);

    EXPECT_EQ(gLocations[HQ].target, held ? ENEMY : SECOND) << "held " << held;
  }
}

}  // namespace
