#include <gtest/gtest.h>

#include <functional>

#include "ai/planning/hq_bases.h"
#include "ai/planning/invasion_staging.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tools/hex_map_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_codes.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

// Command location 20 plans theatre 2, whose open list starts 342, 217, 223, 224, 226.
constexpr int16_t HQ = 20;
constexpr int16_t THEATRE = 2;
constexpr int16_t SUPPLY = 342;
constexpr int16_t STAGE = 217;
constexpr int16_t HOME = 223;
constexpr int16_t PORT_A = 224;
constexpr int16_t PORT_B = 226;

class HqBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gHqPlans[THEATRE].state = PLAN_PREPARING;
    Location& hq = PlaceHeadquarters(HQ, 50, 50, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    hq.hqPlan = THEATRE;
    hq.controlTag = THEATRE;
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGE;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    Supplied(PlaceBase(SUPPLY, 50, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(STAGE, 55, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(HOME, 50, 55, SIDE_JAPANESE, 4, 5));
  }
  void TearDown() override { gActiveAiModule = 0; }

  // A port that keeps itself supplied, safe from the air and deep behind the front.
  static Location& Supplied(Location& base) {
    base.supply = 5000;
    base.suppliesRequired = 1000;
    base.capacity = 10;
    base.rearDepth = 10;
    base.planesByKind[0] = 5;
    return base;
  }
};

TEST_F(HqBasesTest, TheLinkBaseIsTheSupplyBaseWhenStageAndHomeLieNearItElseTheLastFitPortOfTheList) {
  struct Case {
    const char* name;
    int16_t stageX;
    int16_t link;
  };
  const Case cases[] = {
      {"stage and home within 12 hexes", 55, SUPPLY},
      {"stage 20 hexes out", 70, PORT_B},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[STAGE].x = c.stageX;
    // Both fit ports qualify as link bases; the later one in the list wins.
    Supplied(PlaceBase(PORT_A, 58, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(PORT_B, 60, 52, SIDE_JAPANESE, 4, 5));
    NoticeRecorder notices;

    SetHqBases(HQ);

    EXPECT_EQ(gLocations[HQ].linkBase, c.link) << c.name;
    EXPECT_TRUE(notices.Has("event 20 9: SET HQ BASES")) << c.name;
    EXPECT_EQ(notices.Has("moves link base to"), c.link != SUPPLY) << c.name;
  }
}

TEST_F(HqBasesTest, ABusySupplyBaseAndAnotherTheatresHeadquartersKeepTheirSupplyBase) {
  // Stage 20 hexes out: the link base is far from home, so the list is scanned.
  gLocations[STAGE].x = 70;
  Supplied(PlaceBase(PORT_B, 60, 50, SIDE_JAPANESE, 4, 5));
  struct Case {
    const char* name;
    uint8_t busy;
    int16_t module;
    int16_t supply;
  };
  const Case cases[] = {
      {"free to move", 0, 0, PORT_B},
      {"supply base busy", 1, 0, SUPPLY},
      {"another theatre's module runs", 0, 5, SUPPLY},
  };
  for (const Case& c : cases) {
    gLocations[HQ].hqPlanBase = SUPPLY;
    gLocations[SUPPLY].hasOrderedDestination = c.busy;
    gActiveAiModule = c.module;

    UpdateSupplyBase(HQ);

    EXPECT_EQ(gLocations[HQ].hqPlanBase, c.supply) << c.name;
  }
}

TEST_F(HqBasesTest, ALinkBaseNearHomeAndStageBecomesTheSupplyBaseAndComesUnderTheHeadquarters) {
  Supplied(PlaceBase(PORT_A, 54, 53, SIDE_JAPANESE, 4, 5));
  gLocations[HQ].linkBase = PORT_A;
  gLocations[HQ].hqPlanBase = 0;

  UpdateSupplyBase(HQ);

  EXPECT_EQ(gLocations[HQ].hqPlanBase, PORT_A);
  EXPECT_EQ(gLocations[PORT_A].hq, HQ);
}

TEST_F(HqBasesTest, AFriendlyPortNextToAHostileTargetBecomesTheJumpOffBase) {
  // Land around the target, so that the movement fill from it reaches its neighbours.
  HexMapBuilder().LandRect(55, 45, 70, 55).BuildInto(gHexMap);
  Location& target = PlaceBase(PORT_B, 62, 50, SIDE_ALLIED, 2, 2);
  target.garrisonValue = 400;
  Supplied(PlaceBase(PORT_A, 61, 50, SIDE_JAPANESE, 4, 5));
  gLocations[HQ].target = PORT_B;
  NoticeRecorder notices;

  SetInvasionJumpOffBase(HQ);

  EXPECT_EQ(gLocations[HQ].forwardAirBase, PORT_A);
  EXPECT_TRUE(notices.Has("invasion will jump off from"));
}

TEST_F(HqBasesTest, TheFarTheatresMountNoInvasionsAndTheirBargeBaseFallsBackToTheStageBase) {
  for (const int16_t theatre : {6, 7, 13, 14}) {
    SetUp();
    gLocations[HQ].hqPlan = theatre;
    gLocations[HQ].target = PORT_B;
    gLocations[HQ].bargeBase = 0;
    PlaceBase(PORT_B, 56, 50, SIDE_ALLIED, 2, 2);

    EXPECT_EQ(SetInvasionJumpOffBase(HQ), 0) << theatre;
    EXPECT_EQ(gLocations[HQ].forwardAirBase, 0) << theatre;
    EXPECT_EQ(MoveBargeBase(HQ), STAGE) << theatre;
    EXPECT_EQ(gLocations[HQ].bargeBase, STAGE) << theatre;
  }
}

TEST_F(HqBasesTest, WithOneSideComputerPlayedTheBasesMoveWithoutEventLines) {
  gComputerSide = AI_PLAYS_JAPANESE;
  gLocations[STAGE].x = 70;
  Supplied(PlaceBase(PORT_B, 60, 52, SIDE_JAPANESE, 4, 5));
  NoticeRecorder notices;

  SetHqBases(HQ);

  EXPECT_EQ(gLocations[HQ].linkBase, PORT_B);
  EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(HqBasesTest, TheStageBaseMovesToAStrongSuppliedPortNearerTheTarget) {
  constexpr int16_t TARGET = 400;  // 30 hexes east of the supply base
  struct Case {
    const char* what;
    std::function<void()> change;
    int16_t stage;
  };
  const Case cases[] = {
      {"the port qualifies", [] {}, PORT_A},
      {"its garrison is too weak", [] { gLocations[1000].assault = 100; }, STAGE},
      {"it lies 26 hexes from the supply base", [] { gLocations[PORT_A].x = 76; gLocations[1000].x = 76; }, STAGE},
      {"its facilities are damaged", [] { gLocations[PORT_A].rDamage = 10; }, STAGE},
      {"its port is small", [] { gLocations[PORT_A].port = 2; }, STAGE},
      {"it is short of supply and air", [] { gLocations[PORT_A].supply = 1000; }, STAGE},
      {"the busy stage base lies within its reach of the target",
       [] {
         gLocations[STAGE].hasOrderedDestination = 1;
         gLocations[STAGE].airfieldTarget = 13;
       },
       STAGE},
  };
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].target = TARGET;
    PlaceBase(TARGET, 80, 50, SIDE_ALLIED);
    Supplied(PlaceBase(PORT_A, 70, 50, SIDE_JAPANESE, 4, 5));
    PlaceGroundUnit(1000, 70, 50, SIDE_JAPANESE).assault = 600;
    c.change();
    NoticeRecorder notices;

    MoveStagingBase(HQ);

    EXPECT_EQ(gLocations[HQ].hqBase, c.stage) << c.what;
    const bool moved = c.stage == PORT_A;
    EXPECT_EQ(gLocations[PORT_A].hq == HQ, moved) << c.what;
    EXPECT_EQ(notices.Has("moves staging base to"), moved) << c.what;
  }
}

}  // namespace
