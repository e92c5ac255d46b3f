/*
 * Checks how a headquarters chooses its supply, stage, link, jump-off and barge bases from its
 * theatre's list of ports. The fixture sets up one headquarters with three well-supplied ports,
 * and each test adds ports or spoils a single condition, then calls one planning function and
 * reads the chosen base from the headquarters' own record. The choices build on each other: the
 * link base can become the supply base, and the stage base is the fallback for the barge base.
 * Event lines are checked through a recorder and appear only when the computer plays both sides.
 */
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
// Used both as the index into gHqPlans and as the plan number stored in the headquarters.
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
    // The event lines some tests look for are written only in this mode; with a single computer
    // side the recorder stays empty.
    gComputerSide = AI_PLAYS_BOTH;
    gActiveAiModule = 0;
    gHqPlans[THEATRE].state = PLAN_PREPARING;
    Location& hq = PlaceHeadquarters(HQ, 50, 50, SIDE_JAPANESE, HQ_KIND_COMMAND, 10);
    hq.hqPlan = THEATRE;
    hq.controlTag = THEATRE;
    hq.hqPlanBase = SUPPLY;
    hq.hqBase = STAGE;
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    // The supply base shares the hex of the headquarters at (50, 50). Stage and home lie 5 hexes
    // from it, which is inside the 12-hex limit, so tests move the stage base out when they need
    // the list to be scanned.
    Supplied(PlaceBase(SUPPLY, 50, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(STAGE, 55, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(HOME, 50, 55, SIDE_JAPANESE, 4, 5));
  }
  // One test leaves another theatre's module active in this global, which would otherwise carry
  // over into whatever runs next.
  void TearDown() override { gActiveAiModule = 0; }

  // A port that keeps itself supplied, safe from the air and deep behind the front.
  static Location& Supplied(Location& base) {
    // Five times the need. The margin matters: a port whose stock only equals its need of 1000 is
    // refused as a stage base further down.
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
    // Only the stage base moves. At x 70 it is 20 hexes from the supply base at x 50, which can
    // then no longer serve as link base.
    gLocations[STAGE].x = c.stageX;
    // Both fit ports qualify as link bases; the later one in the list wins.
    Supplied(PlaceBase(PORT_A, 58, 50, SIDE_JAPANESE, 4, 5));
    Supplied(PlaceBase(PORT_B, 60, 52, SIDE_JAPANESE, 4, 5));
    NoticeRecorder notices;

    SetHqBases(HQ);

    EXPECT_EQ(gLocations[HQ].linkBase, c.link) << c.name;
    EXPECT_TRUE(notices.Has("event 20 9: SET HQ BASES")) << c.name;
    // Settling on the supply base as link base reports no move; only a port found by scanning the
    // list does.
    EXPECT_EQ(notices.Has("moves link base to"), c.link != SUPPLY) << c.name;
  }
}

// The supply base moves to port B only when it is not busy and no other theatre's module is
// active. Module 5 is not theatre 2 and blocks the move, while 0 lets it through.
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
    // The cases share one world, so the three fields that decide the outcome are written afresh
    // before each call. Without this line the first case's move to port B would carry over into
    // the next two.
    gLocations[HQ].hqPlanBase = SUPPLY;
    gLocations[SUPPLY].hasOrderedDestination = c.busy;
    gActiveAiModule = c.module;

    UpdateSupplyBase(HQ);

    EXPECT_EQ(gLocations[HQ].hqPlanBase, c.supply) << c.name;
  }
}

TEST_F(HqBasesTest, ALinkBaseNearHomeAndStageBecomesTheSupplyBaseAndComesUnderTheHeadquarters) {
  // Lies between the stage base at (55, 50) and the home base at (50, 55), so it is near both.
  Supplied(PlaceBase(PORT_A, 54, 53, SIDE_JAPANESE, 4, 5));
  gLocations[HQ].linkBase = PORT_A;
  // Starting with no supply base shows that the choice comes from the link base set just above.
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

TEST_F(HqBasesTest, TheJumpOffBaseIsTheBestScoredNeighbourOfTheTargetTheFirstOfEqualOnes) {
  struct Case {
    const char* what;
    int16_t portASide;
    int32_t portASupply;
    int32_t portAGarrison;
    int16_t jumpOff;
  };
  // The stage base (list entry 1) and port A (entry 3) both stand next to the hostile
  // target; the stage base scores 4000 + 5000 + 10.
  const Case cases[] = {
      {"equal scores keep the earlier entry", SIDE_JAPANESE, 5000, 0, STAGE},
      {"a large stock wins though its score passes the 16-bit range", SIDE_JAPANESE, 30000, 0, PORT_A},
      {"a weak enemy neighbour is only a stepping stone while a friendly port scores more", SIDE_ALLIED, 5000, 10,
       STAGE},
  };
  for (const Case& c : cases) {
    SetUp();
    HexMapBuilder().LandRect(55, 45, 70, 55).BuildInto(gHexMap);
    Location& target = PlaceBase(PORT_B, 62, 50, SIDE_ALLIED, 2, 2);
    target.garrisonValue = 400;
    // Puts the stage base on the far side of the target from port A, so both are one hex from it
    // and compete on score alone.
    gLocations[STAGE].x = 63;
    Location& portA = Supplied(PlaceBase(PORT_A, 61, 50, c.portASide, 4, 5));
    // With 30000 in stock port A scores 4000 + 30000 + 10 = 34010, above the 16-bit maximum of
    // 32767. Held in an int16_t the sum would turn negative and the port would lose to the stage
    // base's 9010.
    portA.supply = c.portASupply;
    portA.garrisonValue = c.portAGarrison;
    gLocations[HQ].target = PORT_B;

    SetInvasionJumpOffBase(HQ);

    EXPECT_EQ(gLocations[HQ].forwardAirBase, c.jumpOff) << c.what;
  }
}

// The stage base stays 7 hexes from the target, so no friendly port competes. Against a target of
// 400 a garrison of 49 still makes the enemy port a jump-off base and 50 no longer does, which
// leaves the headquarters with none.
TEST_F(HqBasesTest, AWeakEnemyNeighbourWeakerThanTheTargetIsTheJumpOffBaseWhenNoFriendlyPortIsNear) {
  struct Case {
    int32_t garrison;
    int16_t jumpOff;
  };
  const Case cases[] = {{49, PORT_A}, {50, 0}};
  for (const Case& c : cases) {
    SetUp();
    HexMapBuilder().LandRect(55, 45, 70, 55).BuildInto(gHexMap);
    Location& target = PlaceBase(PORT_B, 62, 50, SIDE_ALLIED, 2, 2);
    target.garrisonValue = 400;
    PlaceBase(PORT_A, 61, 50, SIDE_ALLIED, 4, 5).garrisonValue = c.garrison;
    gLocations[HQ].target = PORT_B;

    SetInvasionJumpOffBase(HQ);

    EXPECT_EQ(gLocations[HQ].forwardAirBase, c.jumpOff) << "garrison " << c.garrison;
  }
}

TEST_F(HqBasesTest, TheBargeBaseMovesToASafeSuppliedPortNearTheForwardBase) {
  // The forward base is the list's friendly base nearest the front that needs supply:
  // port A; port B, two hexes from it and further back, is the barge base.
  gLocations[HQ].hqObjective = HOME;
  Location& portA = Supplied(PlaceBase(PORT_A, 70, 50, SIDE_JAPANESE, 4, 5));
  // The lowest rear depth of the placed ports, against 5 for port B and 10 for the others, which
  // makes port A the one nearest the front.
  portA.rearDepth = 3;
  Location& portB = Supplied(PlaceBase(PORT_B, 72, 50, SIDE_JAPANESE, 4, 5));
  portB.rearDepth = 5;
  gLocations[HQ].bargeBase = 0;
  NoticeRecorder notices;

  EXPECT_EQ(MoveBargeBase(HQ), PORT_B);

  EXPECT_EQ(gLocations[HQ].bargeBase, PORT_B);
  EXPECT_TRUE(notices.Has("moves barge base to"));

  // Under more enemy air than its own it is left for the stage base.
  portB.recentAttacks = 1;
  // Cleared so that the second call has to choose again. The stage base is 15 hexes from port A
  // and is taken as the fallback, not for being near.
  gLocations[HQ].bargeBase = 0;
  EXPECT_EQ(MoveBargeBase(HQ), STAGE);
}

TEST_F(HqBasesTest, AHeadquartersWhoseTargetIsTakenTurnsOnTheFirstEnemyBaseOfItsListWhenFarStronger) {
  constexpr int16_t TARGET = 400;
  struct Case {
    int32_t enemyGarrison;
    int16_t target;
  };
  // The new stage base has a garrison value of 100: more than four times 24, not 25.
  const Case cases[] = {{24, PORT_B}, {25, TARGET}};
  for (const Case& c : cases) {
    SetUp();
    gLocations[HQ].target = TARGET;
    // The target now belongs to the headquarters' own side, which is what sends it looking for a
    // new one.
    Supplied(PlaceBase(TARGET, 80, 50, SIDE_JAPANESE));
    Location& portA = Supplied(PlaceBase(PORT_A, 70, 50, SIDE_JAPANESE, 4, 5));
    portA.garrisonValue = 100;
    // The unit's assault of 600 lets port A become the stage base. The comparison with the enemy
    // uses the garrison value of 100 instead: 4 × 24 = 96 is below it, while 4 × 25 = 100 only
    // equals it, so the old target stays.
    PlaceGroundUnit(1000, 70, 50, SIDE_JAPANESE).assault = 600;
    PlaceBase(PORT_B, 90, 60, SIDE_ALLIED).garrisonValue = c.enemyGarrison;

    MoveStagingBase(HQ);

    EXPECT_EQ(gLocations[HQ].hqBase, PORT_A) << c.enemyGarrison;
    EXPECT_EQ(gLocations[HQ].target, c.target) << c.enemyGarrison;
  }
}

TEST_F(HqBasesTest, TheFarTheatresMountNoInvasionsAndTheirBargeBaseFallsBackToTheStageBase) {
  for (const int16_t theatre : {6, 7, 13, 14}) {
    SetUp();
    gLocations[HQ].hqPlan = theatre;
    gLocations[HQ].target = PORT_B;
    gLocations[HQ].bargeBase = 0;
    // A hostile target one hex from the stage base, and still these theatres set no jump-off base.
    PlaceBase(PORT_B, 56, 50, SIDE_ALLIED, 2, 2);

    EXPECT_EQ(SetInvasionJumpOffBase(HQ), 0) << theatre;
    EXPECT_EQ(gLocations[HQ].forwardAirBase, 0) << theatre;
    EXPECT_EQ(MoveBargeBase(HQ), STAGE) << theatre;
    EXPECT_EQ(gLocations[HQ].bargeBase, STAGE) << theatre;
  }
}

TEST_F(HqBasesTest, WithOneSideComputerPlayedTheBasesMoveWithoutEventLines) {
  gComputerSide = AI_PLAYS_JAPANESE;
  // The same layout as the 20-hex case of the link base test, so the base must move just as it
  // does there; only the reporting differs.
  gLocations[STAGE].x = 70;
  Supplied(PlaceBase(PORT_B, 60, 52, SIDE_JAPANESE, 4, 5));
  NoticeRecorder notices;

  SetHqBases(HQ);

  EXPECT_EQ(gLocations[HQ].linkBase, PORT_B);
  EXPECT_TRUE(notices.Notices().empty());
}

// The first case meets each condition with port A 20 hexes from the supply base and 10 from the
// target, while the old stage base is 25 from it. The later cases alter the port, its garrison or
// the stage base, and the stage base must then stay.
TEST_F(HqBasesTest, TheStageBaseMovesToAStrongSuppliedPortNearerTheTarget) {
  constexpr int16_t TARGET = 400;  // 30 hexes east of the supply base
  struct Case {
    const char* what;
    // Works on the global world after the case's bases and unit are placed. Run any earlier, its
    // edits would be overwritten by the placing.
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
    // The new stage base comes under the headquarters and is reported exactly when the move
    // happens, so a refused port must show neither.
    const bool moved = c.stage == PORT_A;
    EXPECT_EQ(gLocations[PORT_A].hq == HQ, moved) << c.what;
    EXPECT_EQ(notices.Has("moves staging base to"), moved) << c.what;
  }
}

}  // namespace
