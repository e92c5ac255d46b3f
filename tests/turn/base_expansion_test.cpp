/*
 * Checks how engineers repair and enlarge bases and dig in for ground units.
 * ComputeEngineeringPoints turns the engineers in a hex into points; ExpandBases spends a base's
 * points on damage, airfield, port and forts, and BuildUnitFortifications does the digging for
 * units. Most tests use WorkingBase, run one or more days, and work out the expected progress and
 * supply by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/turn_fixture.h"
#include "tests/support/world_builder.h"
#include "turn/base_expansion.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/report_files.h"

namespace {

// Device rows that SetUp defines with kinds 24 and 25. In the points sum an engineer is worth 1
// and a vehicle 4.
constexpr int16_t ENGINEERS = 40;
constexpr int16_t TRUCKS = 41;

class BaseExpansionTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    DefineDevice(ENGINEERS, 24, 3);
    DefineDevice(TRUCKS, 25, 3);
    gComputerSide = AI_PLAYS_NONE;
  }
  // A base at a temperate hex with an engineer unit of `points` points beside it.
  static Location& WorkingBase(int16_t airfield, int32_t target, int32_t points) {
    // The base and its engineer unit share hex and side, as they must for the unit's points to
    // count. The tests reckon with 5 points more than the unit has, so 60 engineers make 65.
    Location& base = PlaceBase(300, 20, 60, 1, 3, airfield);
    base.airfieldTarget = target;
    base.capacity = 3;
    base.supply = 100000;
    Location& unit = PlaceGroundUnit(900, 20, 60, 1);
    unit.engineers = 1;
    SetUnitElements(900, 0, ENGINEERS, static_cast<int16_t>(points));
    return base;
  }
  // Gives an empty string when nothing was reported, which also keeps the index from going below
  // 0.
  static std::string LastOperationsLine() {
    return gOperationsReportLineCount > 0 ? gOperationsReportLines[gOperationsReportLineCount - 1] : "";
  }
};

TEST_F(BaseExpansionTest, EngineeringPointsCountEngineersAndVehiclesOfTheSideInTheHex) {
  PlaceBase(300, 20, 60, 1).capacity = 0;
  Location& unit = PlaceGroundUnit(900, 20, 60, 1);
  unit.engineers = 1;
  // Disruption of 20 cuts the 10 engineers to 8. The vehicles are not cut and give 5 * 4 = 20, so
  // the total is 28.
  unit.disruption() = 20;
  SetUnitElements(900, 0, ENGINEERS, 10);
  SetUnitElements(900, 1, TRUCKS, 5);
  // The 50 engineers of the other side stand in the same hex and must add nothing to either sum.
  Location& enemy = PlaceGroundUnit(901, 20, 60, 0);
  enemy.engineers = 1;
  SetUnitElements(901, 0, ENGINEERS, 50);

  EXPECT_EQ(ComputeEngineeringPoints(900), 8 + 5 * 4);
  EXPECT_EQ(ComputeEngineeringPoints(300), 28);
  gLocations[300].airfieldTarget = -2;  // a base that may not grow can use nothing
  EXPECT_EQ(ComputeEngineeringPoints(300), 0);
  gLocations[300].airfieldTarget = -5;  // nor take points away
  EXPECT_EQ(ComputeEngineeringPoints(300), 0);
  gLocations[300].airfieldTarget = 400;  // 40,008 points stop at the top, not wrap
  SetUnitElements(900, 1, TRUCKS, 10000);
  EXPECT_EQ(ComputeEngineeringPoints(300), INT16_MAX);
}

TEST_F(BaseExpansionTest, RepairsComeBeforeBuilding) {
  Location& base = WorkingBase(4, 6, 20);  // 20 + 5 points
  base.rDamage = 10;
  base.airfieldBuild = 50;

  ExpandBases();

  // The 25 points remove 25 / 4 = 6 damage, rounded down. With damage to repair, no build points
  // are added and no supply is used.
  EXPECT_EQ(base.rDamage, 4);
  EXPECT_EQ(base.airfieldBuild, 50);
  EXPECT_EQ(base.supply, 100000);
}

TEST_F(BaseExpansionTest, AnAirfieldGrowsOnceItsBuildPointsPassTheCost) {
  Location& base = WorkingBase(3, 3, 60);  // 65 points: 32 a day
  base.airfieldBuild = 1;
  base.airfieldBuildStart = 1;
  // After 31 days the progress is 1 + 31 * 32 = 993, just under the cost of 1000. One more day
  // makes it 1025; the airfield grows and the 25 points left over are kept. Each build point costs
  // one supply.
  for (int day = 0; day < 31; ++day) ExpandBases();
  EXPECT_EQ(base.airfield, 3);
  EXPECT_EQ(base.airfieldBuild, 1 + 31 * 32);
  EXPECT_EQ(base.supply, 100000 - 31 * 32);

  ExpandBases();

  EXPECT_EQ(base.airfield, 4);
  EXPECT_EQ(base.airfieldBuild, 1 + 32 * 32 - 1000);
  EXPECT_EQ(LastOperationsLine(), "Base 300 expands airfield to size 4");
}

TEST_F(BaseExpansionTest, CostDependsOnTheTargetSize) {
  struct Case {
    // The starting points put the total one above or one below a cost: 369 + 32 = 401 passes 400,
    // while 367 + 32 = 399 does not. WorkingBase sets the base up again for each row.
    int32_t target;
    int16_t startPoints;  // 32 more are added
    bool grows;
  };
  // Airfield 2: cost 400 below target, 800 at it, 1600 above, 16000 with no target.
  for (const Case& c : {Case{3, 369, true}, Case{3, 367, false}, Case{2, 769, true}, Case{1, 1569, true},
                        Case{1, 1567, false}, Case{0, 15969, true}, Case{0, 1569, false}}) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.startPoints);
    Location& base = WorkingBase(2, c.target, 60);
    base.airfieldBuild = c.startPoints;
    ExpandBases();
    EXPECT_EQ(base.airfield, c.grows ? 3 : 2);
  }
}

TEST_F(BaseExpansionTest, AnAirfieldKeepsNoPort) {
  Location& field = WorkingBase(2, 4, 60);  // 65 points: 32 a day
  // The type is what rules out the port here; its size and the 300 points already built are both
  // dropped.
  field.type = LOC_TYPE_PRIMARY_AIRFIELD;
  field.port = 2;
  field.portBuild = 300;
  field.portBuildStart = 300;
  field.airfieldBuild = 1;

  ExpandBases();

  EXPECT_EQ(field.port, 0);
  EXPECT_EQ(field.portBuild, 0);
  EXPECT_EQ(field.portBuildStart, 0);
  // The dropped port order takes no share: the airfield gets the whole day's work.
  EXPECT_EQ(field.airfieldBuild, 1 + 32);
  EXPECT_EQ(field.supply, 100000 - 32);
}

TEST_F(BaseExpansionTest, FortificationsAreAlwaysReported) {
  Location& base = WorkingBase(2, 0, 60);
  base.capacity = 0;
  base.fortProgress = 9;  // cost 10 at forts 0
  base.fortBuildStart = 9;
  base.side = 0;
  // The unit has to change sides with the base, or its engineers would no longer work for it.
  gLocations[900].side = 0;
  // The base now belongs to the side the computer plays, and its fortification line must still
  // appear in the report.
  gComputerSide = AI_PLAYS_JAPANESE;

  ExpandBases();

  EXPECT_EQ(base.forts, 1);
  EXPECT_EQ(LastOperationsLine(), "Base 300 expands fortifications to size 1");
}

TEST_F(BaseExpansionTest, UnitsShareAFriendlyBasesFortsAndDigInElsewhere) {
  PlaceBase(300, 20, 60, 1).forts = 4;
  Location& atBase = PlaceGroundUnit(900, 20, 60, 1);
  atBase.forts = 1;
  Location& inField = PlaceGroundUnit(901, 30, 60, 1);
  inField.engineers = 1;
  inField.strength() = 500;
  inField.supply = 1000;
  inField.fortProgress = 4;
  SetUnitElements(901, 0, ENGINEERS, 30);

  BuildUnitFortifications();

  EXPECT_EQ(atBase.forts, 4);
  // Cost (500 + 5000) / 1000 = 5; 30 points, at most 5 a day.
  EXPECT_EQ(inField.forts, 1);
  // Progress goes from 4 to 4 + 5 = 9, pays the cost of 5 and keeps 4. Supply is charged on all 30
  // points, 30 / 5 = 6, and not on the capped 5.
  EXPECT_EQ(inField.fortProgress, 4);
  EXPECT_EQ(inField.supply, 1000 - 30 / 5);

  atBase.x = 40;  // marched off: keeps its forts until it builds or joins a base
  BuildUnitFortifications();
  EXPECT_EQ(atBase.forts, 4);
}

}  // namespace
