#include <gtest/gtest.h>

#include "ai/planning/objective_land_forces.h"
#include "ai/planning/objective_land_steps.h"
#include "ai/planning/planning_services.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/world_builder.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

// The pressing steps on the block of land: the unit waits at FROM (10, 10), ten hexes
// west of the Allied TARGET; too green to march, it is left for a pick-up.
class PressObjectiveTest : public LandPlanningTest {
 protected:
  static constexpr int16_t UNIT = 900;
  static constexpr int16_t FALLBACK_A = 310;  // (12, 10), on the way
  static constexpr int16_t FALLBACK_B = 311;  // (10, 12)
  static constexpr int16_t CUT_OFF = 312;     // (100, 100), off the land

  void SetUp() override {
    LandPlanningTest::SetUp();
    Unit(UNIT, 10, 200).experience = 40;
    PlaceBase(FALLBACK_A, 12, 10, SIDE_JAPANESE);
    PlaceBase(FALLBACK_B, 10, 12, SIDE_JAPANESE);
    PlaceBase(CUT_OFF, 100, 100, SIDE_JAPANESE);
  }
  // Allied units in the target's hex; `landed` Japanese ones fighting them.
  static void Garrison(int allied, int landed) {
    int16_t id = 2000;
    for (int i = 0; i < allied; ++i) PlaceGroundUnit(id++, 20, 10, SIDE_ALLIED);
    for (int i = 0; i < landed; ++i) PlaceGroundUnit(id++, 20, 10, SIDE_JAPANESE);
  }
};

TEST_F(PressObjectiveTest, APieceLeftForLiftIsPickedUpForTheObjectiveOrAFallbackBase) {
  struct Case {
    const char* what;
    int allied;
    int landed;
    int16_t a;
    int16_t b;
    int16_t aBalance;
    int16_t bBalance;
    int16_t targetAir;
    int16_t result;
  };
  const Case cases[] = {
      {"a contested target with a light defence: to the target", 1, 1, FALLBACK_A, FALLBACK_B, 0, 0, 0,
       PRESS_PICKUP_TO_OBJECTIVE},
      {"a quiet target under the enemy's air: to the first fallback", 0, 0, FALLBACK_A, FALLBACK_B, 0, 0, 5,
       PRESS_PICKUP_TO_FALLBACK},
      {"a hot landing: to the first fallback", 4, 1, FALLBACK_A, 0, 0, 0, 0, PRESS_PICKUP_TO_FALLBACK},
      {"a fallback under enemy air: the second", 4, 1, FALLBACK_A, FALLBACK_B, -1, 0, 0, PRESS_PICKUP_TO_FALLBACK},
      {"both fallbacks under enemy air: nothing", 4, 1, FALLBACK_A, FALLBACK_B, -1, -1, 0, PRESS_NOTHING},
      {"a fallback the fill did not reach is dropped", 4, 1, CUT_OFF, 0, 0, 0, 0, PRESS_NOTHING},
  };
  for (const Case& c : cases) {
    SetUp();
    Garrison(c.allied, c.landed);
    gLocations[FALLBACK_A].airBalance = c.aBalance;
    gLocations[FALLBACK_B].airBalance = c.bBalance;
    gLocations[CUT_OFF].airBalance = c.aBalance;
    gLocations[TARGET].airBalance = c.targetAir;
    EXPECT_EQ(PressObjectiveWithUnit(HQ, UNIT, TARGET, c.a, c.b), c.result) << c.what;
    EXPECT_EQ(gLocations[UNIT].target, TARGET) << c.what;
    EXPECT_EQ(gLocations[UNIT].destination, 0) << c.what << ": no march";
  }
}

TEST_F(PressObjectiveTest, APieceTheCommitmentLeavesMarchesWhenItCanReachTheObjective) {
  // A sub-unit listed first but split from nothing: the commitment passes it back.
  constexpr int16_t PIECE = 3600;
  Location& piece = PlaceGroundUnit(PIECE, 16, 10, SIDE_JAPANESE);
  piece.experience = 60;
  piece.hq = HQ;
  gLocations[UNIT].subUnits[0] = PIECE;
  gLocations[UNIT].experience = 60;
  gLocations[UNIT].supply = 0;  // the unit itself is too short of supply to march

  EXPECT_EQ(PressObjectiveWithUnit(HQ, UNIT, TARGET, 0, 0), PRESS_MARCH);
  EXPECT_TRUE(IsOrderedTo(PIECE, TARGET));
  EXPECT_EQ(gLocations[PIECE].aiAssignment, HQ);
  EXPECT_EQ(gLocations[UNIT].destination, 0);
}

TEST_F(PressObjectiveTest, TheDirectStepMarchesOnNinetyPointsAndThePressingStepOnMoreThanItsThreshold) {
  struct Case {
    const char* what;
    bool direct;
    int16_t x;  // 100 − 2k points k hexes west of TARGET
    bool marches;
  };
  const Case cases[] = {
      {"direct, 90 points", true, 15, true},
      {"direct, 88 points", true, 14, false},
      {"pressing, 90 points against a threshold of 90", false, 15, false},
      {"pressing, 92 points", false, 16, true},
  };
  constexpr int16_t PIECE = 3600;  // listed first but split from nothing: passed back
  for (const Case& c : cases) {
    SetUp();
    gMarchThreshold = 90;
    Location& piece = PlaceGroundUnit(PIECE, c.x, 10, SIDE_JAPANESE);
    piece.experience = 50;
    piece.hq = HQ;
    gLocations[UNIT].subUnits[0] = PIECE;
    gLocations[UNIT].arrivalTurn = 5;  // not yet in play: the piece is the one pressed

    if (c.direct) {
      PressObjectiveWithUnitDirect(HQ, UNIT, TARGET, 0);
    } else {
      PressObjectiveWithUnit(HQ, UNIT, TARGET, 0, 0);
    }
    EXPECT_EQ(IsOrderedTo(PIECE, TARGET), c.marches) << c.what;
  }
}

TEST_F(PressObjectiveTest, APieceAlreadyHeadingForTheObjectiveGetsNoNewOrder) {
  constexpr int16_t PIECE = 3600;
  Location& piece = PlaceGroundUnit(PIECE, 16, 10, SIDE_JAPANESE);
  piece.experience = 60;
  piece.destX = 20;
  piece.destY = 10;
  gLocations[UNIT].subUnits[0] = PIECE;
  gLocations[UNIT].experience = 60;
  gLocations[UNIT].supply = 0;
  const Location before = piece;
  EXPECT_EQ(PressObjectiveWithUnit(HQ, UNIT, TARGET, FALLBACK_A, FALLBACK_B), PRESS_NOTHING);
  EXPECT_EQ(piece.destination, before.destination);
  EXPECT_EQ(piece.target, before.target);
}

TEST_F(PressObjectiveTest, APieceAboardShipIsLiftedToAContestedObjectiveWithoutResummingItsTaskForce) {
  constexpr int16_t PIECE = 3600;
  constexpr int16_t SHIP = 40;
  DefineShipClass(1, 20, 10, 20);
  AddShip(SHIP, 1, FROM);
  const int16_t taskForce = FormTaskForce(FROM, {SHIP});
  Location& piece = PlaceGroundUnit(PIECE, 10, 10, SIDE_JAPANESE);
  piece.hq = HQ;
  piece.assault = 300;
  piece.parentUnit = UNIT;
  piece.carryingShip = SHIP;
  gLocations[UNIT].subUnits[0] = PIECE;
  gLocations[UNIT].arrivalTurn = 5;  // not yet in play: the piece aboard is the one pressed
  gLocations[taskForce].garrisonValue = 7;
  Garrison(1, 1);  // contested: no strength is weighed

  EXPECT_EQ(PressObjectiveWithUnit(HQ, UNIT, TARGET, 0, 0), PRESS_PICKUP_TO_OBJECTIVE);
  EXPECT_EQ(gLocations[taskForce].garrisonValue, 7);
}

// A unit fourteen hexes west of TARGET, out of the commitment's own march range on a
// port objective, is marched by the step only while fit to march.
TEST_F(LandPlanningTest, AUnitIsMarchedOnTheObjectiveOnlyWhileSeasonedSuppliedAndRested) {
  struct Case {
    const char* what;
    uint8_t experience;
    int32_t supply;
    uint8_t fatigue;
    bool marches;
  };
  const Case cases[] = {
      {"seasoned, supplied and rested", 50, 100, 79, true},
      {"too green", 49, 100, 0, false},
      {"with half its supply", 60, 50, 0, false},
      {"too tired", 60, 100, 80, false},
  };
  constexpr int16_t UNIT = 900;
  constexpr int16_t JUMP_OFF = 310;
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(JUMP_OFF, 6, 10, SIDE_JAPANESE);  // the unit stands there: no pick-up to it
    Location& unit = Unit(UNIT, 6, 200);
    unit.experience = c.experience;
    unit.supply = c.supply;
    unit.fatigue = c.fatigue;
    unit.target = FROM;
    unit.readiness = 50;

    CommitUnitToObjectiveOrPickup(HQ, UNIT, TARGET, JUMP_OFF);

    EXPECT_EQ(gLocations[HQ].forwardAirBase, JUMP_OFF) << c.what;
    EXPECT_EQ(unit.target, TARGET) << c.what;
    EXPECT_EQ(unit.readiness, 0) << c.what << ": a new target starts readiness afresh";
    EXPECT_EQ(IsOrderedTo(UNIT, TARGET), c.marches) << c.what;
  }
}

// "Enemy in the objective's hex" is an enemy of the objective's own side: for an enemy
// base, our troops already fighting there.
TEST_F(LandPlanningTest, AUnitSentToAnObjectiveWhereNoFightGoesOnMarchesToTheStageBaseInstead) {
  constexpr int16_t UNIT = 900;
  constexpr int16_t STAGE = 310;
  for (const bool contested : {false, true}) {
    SetUp();
    PlaceBase(STAGE, 15, 10, SIDE_JAPANESE);
    gLocations[HQ].hqBase = STAGE;
    Unit(UNIT, 10, 200).experience = 40;  // too green for the commitment's own march
    PlaceGroundUnit(2000, 20, 10, SIDE_ALLIED);
    if (contested) PlaceGroundUnit(2001, 20, 10, SIDE_JAPANESE);

    SendUnitToObjective(UNIT, TARGET, HQ);

    EXPECT_EQ(gLocations[UNIT].target, TARGET) << contested;
    EXPECT_TRUE(IsOrderedTo(UNIT, contested ? TARGET : STAGE)) << contested;
    EXPECT_EQ(gLocations[UNIT].aiAssignment, HQ) << contested;
  }
}

}  // namespace
