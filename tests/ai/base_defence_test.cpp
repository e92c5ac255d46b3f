#include <gtest/gtest.h>

#include "ai/planning/base_defence.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_codes.h"
#include "world/location.h"
#include "world/ship.h"

namespace {

constexpr int16_t BASE = 300;  // Japanese, at (50, 50)

// Opens every hexside of the land around (50, 50), so a march costs 50 points a hex.
void OpenLandAround() {
  for (int x = 40; x <= 60; ++x) {
    for (int y = 40; y <= 60; ++y) {
      for (int d = 0; d < 6; ++d) gHexMap[HexGridIndex(x, y)].hexside[d] = HEXSIDE_LAND;
    }
  }
}

class BaseDefenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    SetCampaignDate(6, 42);
    gCampaignState.turn = 5;
    gComputerSide = AI_PLAYS_JAPANESE;
    OpenLandAround();
    Base(BASE, 50, 50, 0);
  }
  void TearDown() override { gComputerSide = AI_PLAYS_NONE; }

  // A base in use near the front (depth 0) with a port and an airfield.
  static Location& Base(int16_t id, int16_t x, int16_t y, int16_t side, int16_t port = 2, int16_t airfield = 3) {
    Location& base = PlaceBase(id, x, y, side, port, airfield);
    base.suppliesRequired = 100;
    return base;
  }
  static Location& Unit(int16_t id, int16_t x, int16_t y, int16_t side, int16_t assault,
                        int16_t type = LOC_TYPE_INFANTRY) {
    Location& unit = PlaceGroundUnit(id, x, y, side, type);
    unit.assault = assault;
    unit.experience = 70;
    return unit;
  }
  // A task force of side 1 bound for the place, carrying the unit.
  static void AtSeaBoundFor(Location& unit, int16_t ship, int16_t place, bool finalOnly = false) {
    PlaceBase(700, 80, 80, 1);
    DefineShipClass(1, 20, 10, 20);
    AddShip(ship, 1, 700);
    const int16_t taskForce = FormTaskForce(700, {ship});
    ASSERT_GT(taskForce, 0);
    (finalOnly ? gLocations[taskForce].orderedDestination : gLocations[taskForce].destination) = place;
    unit.x = 0;
    unit.y = 0;
    unit.carryingShip = ship;
  }
};

TEST_F(BaseDefenceTest, TheThreatCountsEnemiesInTheHexNextToItMarchingOnItOrShippedToIt) {
  Unit(900, 50, 50, 1, 100);                  // in the hex: in full
  Unit(901, 51, 50, 1, 40);                   // next to it, 50 points left: half
  Unit(902, 53, 50, 1, 30).destX = 50;        // marching on it from afar: half
  gLocations[902].destY = 50;
  Unit(903, 53, 50, 1, 1000);                 // three hexes off, other plans: nothing
  Unit(904, 51, 51, 0, 500);                  // own side: nothing
  AtSeaBoundFor(Unit(905, 0, 0, 1, 70), 10, BASE);

  EXPECT_EQ(EstimateEnemyThreatToBase(BASE), 100 + 20 + 15 + 70);
  EXPECT_EQ(EstimateEnemyThreatToBase(0), 0);
}

TEST_F(BaseDefenceTest, TheDailyAssessmentGivesEachOfItsSidesBasesTheThreatOfTheOneBaseEstimate) {
  Base(310, 60, 50, 0);
  Base(320, 50, 53, 1);                       // the other side's: not assessed
  gLocations[320].threat = 9;
  Unit(900, 50, 50, 1, 100);
  Unit(901, 51, 50, 1, 40);
  Unit(902, 60, 50, 1, 30);                   // in the second base's hex
  Unit(903, 59, 50, 1, 60).destX = 50;        // beside the second base, marching on the first
  gLocations[903].destY = 50;
  AtSeaBoundFor(Unit(905, 0, 0, 1, 70), 10, 310);
  const int32_t first = EstimateEnemyThreatToBase(BASE);
  const int32_t second = EstimateEnemyThreatToBase(310);
  ASSERT_EQ(first, 100 + 20 + 30);
  ASSERT_EQ(second, 30 + 30 + 70);

  AssessBaseDefences();

  EXPECT_EQ(gLocations[BASE].threat, first);
  EXPECT_EQ(gLocations[310].threat, second);
  EXPECT_EQ(gLocations[320].threat, 9);
}

TEST_F(BaseDefenceTest, OnRoadsTheAssessmentCountsEnemiesTwoStepsOffInAnyDirectionAsTheEstimateDoes) {
  // Roads leave 95 points one hex off and 90 two off: every enemy closer than three steps
  // counts by the points left in its hex.
  for (int x = 40; x <= 60; ++x) {
    for (int y = 40; y <= 60; ++y) SetHexsideType(x, y, 2);
  }
  struct Case {
    int16_t x;
    int16_t y;
    int32_t points;  // 0: three steps off or more
  };
  const Case cases[] = {{48, 50, 90}, {52, 50, 90}, {51, 52, 90}, {49, 48, 90}, {49, 49, 95},
                        {53, 50, 0},  {52, 51, 0},  {47, 50, 0},  {50, 53, 0}};
  int16_t id = 900;
  for (const Case& c : cases) Unit(id++, c.x, c.y, 1, 100);
  Unit(id, 70, 70, 1, 40).destX = 50;  // marching on it from afar: a fifth
  gLocations[id].destY = 50;
  const int32_t estimate = EstimateEnemyThreatToBase(BASE);
  int32_t expected = 40 / 2;
  for (const Case& c : cases) expected += c.points;  // assault 100 each
  ASSERT_EQ(estimate, expected);

  AssessBaseDefences();
  EXPECT_EQ(gLocations[BASE].threat, estimate);
}

TEST_F(BaseDefenceTest, AnEnemyUnitAlreadyEngagedInItsOwnHexOrShippedOnlyOnwardAddsNoThreatFromNearby) {
  Unit(901, 51, 50, 1, 40);
  Unit(910, 51, 50, 0, 5);  // our unit holds the enemy's hex
  AtSeaBoundFor(Unit(905, 0, 0, 1, 70), 10, BASE, true);

  // The ship bound finally for the base counts; the engaged neighbour does not.
  EXPECT_EQ(EstimateEnemyThreatToBase(BASE), 70);
}

TEST_F(BaseDefenceTest, TheDefenceEstimateWeighsNeighboursByTheTurnAndHeadquartersInTheHex) {
  Location& hq = PlaceHeadquarters(20, 50, 50, 0, HQ_KIND_ARMY, 0);
  hq.capacity = 5;
  Unit(900, 50, 50, 0, 100).hq = 20;  // with its headquarters: a fifth more
  Unit(901, 51, 50, 0, 80);           // next to it with 50 points
  Unit(902, 50, 50, 1, 900);          // the enemy counts nothing here

  gCampaignState.turn = 4;
  EXPECT_EQ(EstimateDefenceAtBase(BASE), 120 + 8);
  gCampaignState.turn = 5;
  EXPECT_EQ(EstimateDefenceAtBase(BASE), 120 + 80 * 50 / 400);
}

TEST_F(BaseDefenceTest, AttackTalliesCountEnemyUnitsByKindAndTheOneBaseTallyAlsoCountsHeadquarters) {
  Location& art = Unit(900, 70, 70, 1, 10, LOC_TYPE_ARTILLERY);
  art.guns = 7;
  art.target = BASE;
  Location& eng = Unit(901, 70, 70, 1, 0, LOC_TYPE_ENGINEER);
  eng.aviationSupport = 3;
  eng.engineers = 4;
  eng.target = BASE;
  Unit(902, 70, 70, 1, 20).target = BASE;
  gLocations[902].arrivalTurn = 3;  // not yet in play
  Unit(903, 50, 50, 0, 50).target = BASE;  // own side
  PlaceHeadquarters(30, 70, 70, 1, 1, 3).target = BASE;
  gLocations[BASE].attackEngineering = 9;

  TallyAttackersOfAllBases();
  const Location& base = gLocations[BASE];
  EXPECT_EQ(base.attackerCount, 2);
  EXPECT_EQ(base.attackStrength, 10 + 7 + 20);
  EXPECT_EQ(base.attackArtillery, 7);
  EXPECT_EQ(base.attackSupport, 3 + 4);
  EXPECT_EQ(base.attackHqCount, 0);
  EXPECT_EQ(base.attackEngineering, 0);

  gLocations[30].assault = 5;
  TallyAttackersOfBase(BASE);
  EXPECT_EQ(base.attackerCount, 2);  // the headquarters, not the late unit
  EXPECT_EQ(base.attackHqCount, 1);
  EXPECT_EQ(base.attackStrength, 10 + 7 + 5);
}

TEST_F(BaseDefenceTest, ABaseWithoutPortOrAirfieldGetsNoGarrisonButKeepsItsOtherRoles) {
  struct Case {
    int16_t port;
    int16_t airfield;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    SetUp();
    Location& base = Base(BASE, 50, 50, 0, c.port, c.airfield);
    Location& worn = Unit(900, 50, 50, 0, 10);
    worn.fatigue = 60;
    Unit(901, 50, 50, 0, 5, LOC_TYPE_AA_UNIT);
    AssessBaseDefences();
    const bool holds = c.port + c.airfield > 0;
    EXPECT_EQ(base.garrisonUnit, holds ? 900 : 0) << c.port << "/" << c.airfield;
    EXPECT_EQ(worn.assignedBase, holds ? BASE : 0);
    EXPECT_EQ(base.aaUnit, 901);
  }
}

TEST_F(BaseDefenceTest, InfantryGarrisonsABaseWhenWornGreenOutmatchedOrTheBaseIsBelowItsLevelsStrength) {
  struct Case {
    const char* what;
    int16_t depth;     // the base's rear depth
    int16_t airfield;
    uint8_t fatigue;
    uint8_t experience;
    int16_t assault;
    int16_t enemy;     // strength of an enemy next to the base: a threat of half of it
    bool garrison;
  };
  const Case cases[] = {
      {"fresh, below the front line's 300", 0, 3, 0, 70, 299, 0, true},
      {"fresh, the front line's 300 reached", 0, 3, 0, 70, 300, 0, false},
      {"one level back, below 250", 6, 3, 0, 70, 249, 0, true},
      {"one level back, 250 reached", 6, 3, 0, 70, 250, 0, false},
      {"a small airfield is one level further back", 0, 1, 0, 70, 250, 0, false},
      {"worn", 0, 3, 51, 70, 300, 0, true},
      {"not yet worn", 0, 3, 50, 70, 300, 0, false},
      {"green", 0, 3, 0, 54, 300, 0, true},
      {"not green", 0, 3, 0, 55, 300, 0, false},
      {"far behind and unthreatened, however worn", 9, 3, 60, 40, 10, 0, false},
      {"far behind, the threat above its strength", 48, 3, 0, 70, 99, 200, true},
      {"far behind, the threat matched", 48, 3, 0, 70, 100, 200, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& base = Base(BASE, 50, 50, 0, 2, c.airfield);
    base.rearDepth = c.depth;
    Location& unit = Unit(900, 50, 50, 0, c.assault);
    unit.fatigue = c.fatigue;
    unit.experience = c.experience;
    if (c.enemy > 0) Unit(930, 51, 50, 1, c.enemy);
    AssessBaseDefences();
    EXPECT_EQ(base.garrisonUnit, c.garrison ? 900 : 0) << c.what;
    EXPECT_EQ(unit.assignedBase, c.garrison ? BASE : 0) << c.what;
  }
}

TEST_F(BaseDefenceTest, TheFixedHomeBasesGetNoRolesAndNoDefenceSum) {
  for (int16_t home : {342, 473, 852}) {
    SetUp();
    Location& base = Base(home, 60, 60, 0);
    base.garrisonValue = 44;
    base.aaUnit = 5;
    Unit(900, 60, 60, 0, 10).fatigue = 60;
    Unit(901, 60, 60, 0, 5, LOC_TYPE_AA_UNIT);
    AssessBaseDefences();
    EXPECT_EQ(base.garrisonValue, 0) << home;
    EXPECT_EQ(base.garrisonUnit, 0);
    EXPECT_EQ(base.aaUnit, 0);
    EXPECT_EQ(gLocations[900].assignedBase, 0);
  }
}

TEST_F(BaseDefenceTest, UnitsRaisedInPlayCountTwiceInTheDefenceSum) {
  Location& old = Unit(900, 50, 50, 0, 10, LOC_TYPE_ARMORED);
  old.guns = 2;
  Location& raised = Unit(4000, 50, 50, 0, 20, LOC_TYPE_ARMORED);
  raised.guns = 3;
  Unit(901, 50, 50, 1, 500, LOC_TYPE_ARMORED);  // the enemy in the hex adds nothing

  AssessBaseDefences();
  EXPECT_EQ(gLocations[BASE].garrisonValue, 10 + 2 + 2 * (20 + 3));
}

TEST_F(BaseDefenceTest, EngineersCoastalGunsAndFlakTakeTheFreeRoles) {
  gLocations[BASE].airfieldTarget = 5;  // the airfield may grow
  Location& few = Unit(900, 50, 50, 0, 0, LOC_TYPE_ENGINEER);
  few.aviationSupport = 2;
  Location& many = Unit(901, 50, 50, 0, 0, LOC_TYPE_ENGINEER);
  many.aviationSupport = 5;
  Location& gunners = Unit(902, 50, 50, 0, 0, LOC_TYPE_ENGINEER);
  gunners.guns = 6;
  gunners.engineers = 10;  // construction too, as the slot is empty
  Location& builders = Unit(903, 50, 50, 0, 0, LOC_TYPE_ENGINEER);
  builders.engineers = 30;  // more engineering takes construction over
  Unit(904, 50, 50, 0, 5, LOC_TYPE_COASTAL_DEFENSE);  // defence is taken already
  Unit(4001, 50, 50, 0, 5, LOC_TYPE_AA_UNIT);         // raised in play: no role
  Unit(905, 50, 50, 0, 5, LOC_TYPE_AA_UNIT);

  AssessBaseDefences();
  const Location& base = gLocations[BASE];
  EXPECT_EQ(base.baseForceUnit, 901);
  EXPECT_EQ(few.assignedBase, 0);
  EXPECT_EQ(base.defenceUnit, 902);
  EXPECT_EQ(base.engineerUnit, 903);
  EXPECT_EQ(gunners.assignedBase, 0);  // released from construction, though it holds defence
  EXPECT_EQ(base.aaUnit, 905);
  EXPECT_EQ(gLocations[904].assignedBase, 0);
  EXPECT_EQ(gLocations[4001].assignedBase, 0);
}

TEST_F(BaseDefenceTest, ALaterGarrisonReleasesTheEarlierOneOnlyOnceTheDefenceExceedsTheThreat) {
  Location& first = Unit(900, 50, 50, 0, 30);
  first.experience = 40;
  Location& second = Unit(901, 50, 50, 0, 30);
  second.experience = 40;
  Unit(930, 51, 50, 1, 200);  // a threat of 100

  AssessBaseDefences();
  EXPECT_EQ(gLocations[BASE].threat, 100);
  EXPECT_EQ(gLocations[BASE].garrisonUnit, 901);
  EXPECT_EQ(first.assignedBase, BASE);  // 60 was not above the threat

  second.assault = 80;
  AssessBaseDefences();
  EXPECT_EQ(first.assignedBase, 0);  // 110 is
  EXPECT_EQ(second.assignedBase, BASE);
}

TEST_F(BaseDefenceTest, AHumanSideBaseKeepsYesterdaysFiguresUnlessTheComputerPlaysBoth) {
  Location& allied = Base(310, 60, 60, 1);
  allied.threat = 7;
  allied.garrisonValue = 77;
  allied.garrisonUnit = 950;
  Unit(950, 60, 60, 1, 10).fatigue = 60;

  AssessBaseDefences();
  EXPECT_EQ(allied.threat, 7);
  EXPECT_EQ(allied.garrisonValue, 77);
  EXPECT_EQ(gLocations[950].assignedBase, 0);  // every unit's duty is cleared

  gComputerSide = AI_PLAYS_BOTH;
  AssessBaseDefences();
  EXPECT_EQ(allied.threat, 0);
  EXPECT_EQ(allied.garrisonValue, 10);
  EXPECT_EQ(allied.garrisonUnit, 950);
}

}  // namespace
