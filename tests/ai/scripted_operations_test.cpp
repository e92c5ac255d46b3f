/*
 * Checks the scripted side of the computer's play: how far plans advance with the date and carrier
 * strength, the opening sealift, home convoys, support air groups and base garrisons. The tests
 * share one global world: a fixture resets it and places a small scene, the test changes a few
 * fields, calls one routine and reads the result back from the same arrays. Table-driven tests
 * call SetUp again for each row, so changes to the scene must come after that call or they are
 * wiped.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/operations/scripted_operations.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/fixed_bases.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Base fixture for the tests below; the derived ones call its SetUp first and then add their own
// bases and units to the emptied world. Active module 0 is the starting point from which plans may
// advance.
class ScriptedOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSovietEntryFlag = 0;
  }
  // Puts back the two globals that SetUp also clears, so a test that sets a module or wakes the
  // Soviet plan leaves nothing behind for tests outside this fixture.
  void TearDown() override {
    gActiveAiModule = 0;
    gSovietEntryFlag = 0;
  }

  // A date `months` after the calendar's month index 0.
  static void SetMonthIndex(int32_t months) {
    // Tries each month from January 41 to December 48 and stops at the first match, leaving the
    // campaign date on it. The search asks GetMonthIndex itself, so the tests need not know which
    // month counts as 0.
    for (int16_t year = 41; year <= 48; ++year) {
      for (int16_t month = 1; month <= 12; ++month) {
        SetCampaignDate(month, year);
        if (GetMonthIndex() == months) return;
      }
    }
    // FAIL returns from this helper only. The calling test is marked as failed but runs on, with
    // the date left at December 48.
    FAIL() << "no date has month index " << months;
  }
};

TEST_F(ScriptedOperationsTest, PlanStagesFollowTheDateWhenNoSideHasCarriers) {
  // Without carriers the ratio is 0: every stage that asks for carrier strength stays low.
  struct Case {
    int16_t hq;
    int32_t month;
    int16_t before;
    int16_t after;
  };
  // Rows read headquarters, month, stage before, stage after. Headquarters 12 shows the date at
  // work alone: from stage 1 it reaches 2 at month 23, 3 at month 30 and 4 at month 36.
  // Headquarters 1 and 8 keep the stage they had, whatever it was.
  const Case cases[] = {
      {3, 10, 1, 2},  {4, 12, 1, 3},  {5, 13, 1, 2},  {6, 30, 1, 3},  {6, 10, 1, 2},
      {9, 30, 1, 2},  {10, 30, 1, 2}, {11, 30, 1, 2}, {12, 23, 1, 2}, {12, 30, 1, 3},
      {12, 36, 1, 4}, {1, 30, 1, 1},  {8, 30, 3, 3},
  };
  for (const Case& c : cases) {
    // The test framework runs SetUp once per test, not per row, so the loop repeats it; otherwise
    // ships and plan stages of one row would count in the next.
    SetUp();
    gCampaignState.startRoll = 5;
    SetMonthIndex(c.month);
    gHqPlans[c.hq].state = c.before;

    ChooseScriptedOperationLevel(c.hq);

    EXPECT_EQ(gHqPlans[c.hq].state, c.after) << "hq " << c.hq << " month " << c.month;
  }
}

TEST_F(ScriptedOperationsTest, PlanStagesWeighEachSidesCarrierAirAgainstTheOthers) {
  struct Case {
    const char* what;
    int16_t hq;
    int32_t month;
    int16_t japaneseAir;
    int16_t alliedAir;
    int16_t after;
  };
  // The rows fit own air × 10 / (the other side's air + 1), rounded down: 100 against 100 gives
  // 1000 / 101 = 9, 50 against 100 gives 500 / 101 = 4, and for the Allied plan 60 against 99
  // gives 600 / 100 = 6. The last row gives 34000, above 32767, so a 16-bit result would turn
  // negative and read as no lead at all.
  const Case cases[] = {
      {"an early Japanese lead far above 12 tenths opens the widest plan", 3, 10, 100, 0, 4},
      {"an even balance of 9 tenths holds the middle plan", 3, 10, 100, 100, 3},
      {"4 tenths is too weak", 3, 10, 50, 100, 2},
      {"the Allied plan needs 6 tenths", 10, 10, 99, 60, 3},
      {"5 tenths falls short of it", 10, 10, 99, 58, 2},
      {"a ratio beyond the 16-bit range stays a lead", 9, 30, 0, 3400, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    gCampaignState.startRoll = 5;
    SetMonthIndex(c.month);
    DefineShipClass(1, SHIP_CV, 20, 30, 6000, 1000, c.japaneseAir);
    // The Allied total is split over two ships, so the strength must be summed over the fleet: 60
    // becomes 30 + 30, and one ship alone would give only 300 / 100 = 3 tenths. Allied totals in
    // the table must be even, or the halving loses one.
    DefineShipClass(2, SHIP_CV, 20, 30, 6000, 1000, static_cast<int16_t>(c.alliedAir / 2));
    AddShip(1, 1, 0);
    AddShip(FIRST_ALLIED_SHIP, 2, 0);
    AddShip(FIRST_ALLIED_SHIP + 1, 2, 0);
    gHqPlans[c.hq].state = 1;

    ChooseScriptedOperationLevel(c.hq);

    EXPECT_EQ(gHqPlans[c.hq].state, c.after) << c.what;
  }
}

TEST_F(ScriptedOperationsTest, TheSovietPlanWakesWhenNotDormantOrInAugust1945) {
  struct Case {
    int16_t before;
    int16_t month;
    int16_t year;
    uint8_t entry;
    int16_t after;
  };
  // The first two rows show that a dormant plan sleeps on in July 1945 while one in state 0 wakes
  // as early as 1943. The third shows August 1945 overriding dormancy and going straight to stage
  // 4. The entry flag starts at 0 in each row, so a 1 was set by the call.
  const Case cases[] = {
      {PLAN_DORMANT, 7, 45, 0, PLAN_DORMANT},
      {0, 1, 43, 1, PLAN_PREPARING},
      {PLAN_DORMANT, 8, 45, 1, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    SetCampaignDate(c.month, c.year);
    gHqPlans[14].state = c.before;

    ChooseScriptedOperationLevel(14);

    EXPECT_EQ(gSovietEntryFlag, c.entry) << c.month << "/" << c.year;
    EXPECT_EQ(gHqPlans[14].state, c.after) << c.month << "/" << c.year;
  }
}

// Headquarters 5 does advance from stage 1 to 2 at month 13 when the active module is 0, as the
// first table shows. Here module 4 is active, and the plan must keep its stage.
TEST_F(ScriptedOperationsTest, AnotherModulesPlanIsLeftAlone) {
  gActiveAiModule = 4;
  SetMonthIndex(30);
  gHqPlans[5].state = 1;
  ChooseScriptedOperationLevel(5);
  EXPECT_EQ(gHqPlans[5].state, 1);
}

// Scene for the first days of the war: a pickup force at (40, 40), away from the base 666 at (50,
// 50), where two Japanese units and one Allied unit share the hex. Base 674 is where the landing
// goes. The two Japanese units have different headquarters, 27 and 28, so a test can tell whose
// was copied.
class OpeningSealiftTest : public ScriptedOperationsTest {
 protected:
  static constexpr int16_t PICKUP = 7020;
  void SetUp() override {
    ScriptedOperationsTest::SetUp();
    gCampaignState.year = 41;
    gCampaignState.month = 12;
    gCampaignState.day = 8;
    PlaceBase(347, 30, 30, SIDE_JAPANESE);
    PlaceBase(666, 50, 50, SIDE_JAPANESE);
    PlaceBase(674, 70, 50, SIDE_JAPANESE);
    gLocations[PICKUP].type = LOC_TYPE_TASK_FORCE;
    gLocations[PICKUP].side = SIDE_JAPANESE;
    gLocations[PICKUP].x = 40;
    gLocations[PICKUP].y = 40;
    PlaceGroundUnit(1000, 50, 50, SIDE_JAPANESE).hq = 27;
    PlaceGroundUnit(1001, 50, 50, SIDE_JAPANESE).hq = 28;
    PlaceGroundUnit(1002, 50, 50, SIDE_ALLIED);
  }
};

// The force heads for 666 first and keeps 674 as its ordered destination for later. Both friendly
// units point to it as carrier, but the landing link and the headquarters come from the later one,
// 1001 under 28, and that link runs both ways between force and unit.
TEST_F(OpeningSealiftTest, ThePickupForceIsSentForTheUnitsOfTheBase) {
  ScriptedEarlyTransportMove();

  const Location& pickup = gLocations[PICKUP];
  EXPECT_EQ(gLocations[1000].carrier, PICKUP);
  EXPECT_EQ(gLocations[1001].carrier, PICKUP);
  EXPECT_EQ(gLocations[1002].carrier, 0) << "an enemy unit in the hex is not carried";
  EXPECT_EQ(pickup.destination, 666);
  EXPECT_EQ(pickup.destX, 50);
  EXPECT_EQ(pickup.landingOrdered, 1001);
  EXPECT_EQ(gLocations[1001].landingOrdered, PICKUP);
  EXPECT_EQ(pickup.orderedDestination, 674);
  EXPECT_EQ(pickup.hq, 28);
}

// With the force already in the base's hex the next leg begins: 674 becomes destination and home
// base. The carrier field holds a loading marker instead of a location id here, so using it as an
// index would announce a sea move for a unit that does not exist.
TEST_F(OpeningSealiftTest, AtTheBaseItSailsForTheLandingWithoutReadingAMarkerAsAUnit) {
  gLocations[PICKUP].x = 50;
  gLocations[PICKUP].y = 50;
  gLocations[PICKUP].carrier = LOAD_ORDER_SUPPLIES;
  gComputerSide = AI_PLAYS_BOTH;
  NoticeRecorder notices;

  ScriptedEarlyTransportMove();

  const Location& pickup = gLocations[PICKUP];
  EXPECT_EQ(pickup.destination, 674);
  EXPECT_EQ(pickup.homeBase, 674);
  EXPECT_EQ(pickup.retirement, 1);
  EXPECT_FALSE(notices.Has("will move by sea"));
}

// Only the day differs from the scene that sails on the 8th, so the date alone must stop both the
// loading and the move.
TEST_F(OpeningSealiftTest, NothingHappensAfterTheTenthDay) {
  gCampaignState.day = 11;
  ScriptedEarlyTransportMove();
  EXPECT_EQ(gLocations[1000].carrier, 0);
  EXPECT_EQ(gLocations[PICKUP].destination, 0);
}

// Both destination fields become 666, unlike the normal case where the ordered destination is
// already 674. Unit 1000 still stands in the hex, yet must not be loaded.
TEST_F(OpeningSealiftTest, ALostPickupBaseCallsThePickupForceThereWithoutLoading) {
  gLocations[666].side = SIDE_ALLIED;
  ScriptedEarlyTransportMove();
  EXPECT_EQ(gLocations[PICKUP].destination, 666);
  EXPECT_EQ(gLocations[PICKUP].orderedDestination, 666);
  EXPECT_EQ(gLocations[1000].carrier, 0);
}

TEST_F(ScriptedOperationsTest, HomeConvoysFormOnEvenTurnsWithASecondCargoConvoyAfterTheSixthMonth) {
  struct Case {
    const char* what;
    int32_t turn;
    int32_t month;
    int cargo;
    int tankers;
  };
  // Months 6 and 7 bracket the change: the second cargo convoy appears at 7, while the tankers
  // stay at one.
  const Case cases[] = {
      {"odd turn", 3, 10, 0, 0},
      {"even turn, early", 4, 6, 1, 1},
      {"even turn, later", 4, 7, 2, 1},
  };
  constexpr int16_t CARGO_CLASS = 60;
  constexpr int16_t TANKER_CLASS = 61;
  for (const Case& c : cases) {
    SetUp();
    SetMonthIndex(c.month);
    // Written after the date, so the row's turn stands whatever setting the date does to the
    // campaign state.
    gCampaignState.turn = c.turn;
    // The builders reckon a convoy's endurance by the route to the headquarters' target.
    PlaceHeadquarters(2, 40, 40, SIDE_JAPANESE, 1, 5).target = 342;
    PlaceBase(342, 40, 42, SIDE_JAPANESE);  // the home industry the runs return to
    PlaceBase(JAPANESE_FLEET_BASE, 40, 40, SIDE_JAPANESE);
    // Raw goods and oil to fetch, so the new convoys sail rather than idle in port.
    Location& source = PlaceBase(400, 50, 50, SIDE_JAPANESE);
    // Resources and oil lie at the same base, so both kinds of convoy head for 400 and one
    // destination test finds them all.
    source.resource = 90000;
    source.resourcesRequested = 100;
    source.oil = 90000;
    DefineShipClass(CARGO_CLASS, SHIP_AK, 10, 12, 6000, 1000, 8000);
    DefineShipClass(TANKER_CLASS, SHIP_TK, 10, 12, 6000, 1000, 13000);
    for (int16_t ship = 1; ship <= 6; ++ship) AddShip(ship, CARGO_CLASS, JAPANESE_FLEET_BASE);
    for (int16_t ship = 10; ship <= 11; ++ship) AddShip(ship, TANKER_CLASS, JAPANESE_FLEET_BASE);

    RunScriptedTankerConvoys();

    int cargo = 0;
    int tankers = 0;
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      const Location& row = gLocations[tf];
      if (row.type != LOC_TYPE_TASK_FORCE || row.destination != 400) continue;
      // Adding the run flags counts convoys as long as each flag is 0 or 1. Another value in
      // either field would upset the totals.
      cargo += row.resourceRun;
      tankers += row.oilRun;
    }
    EXPECT_EQ(cargo, c.cargo) << c.what;
    EXPECT_EQ(tankers, c.tankers) << c.what;
  }
}

// One air group at FIELD and bases at measured distances along row 40. The lift range is a third
// of the aircraft's range, 60 / 3 = 20 hexes, so NEAR at 10 can be reached with troops and FAR at
// 40 cannot.
class SupportGroupTest : public ScriptedOperationsTest {
 protected:
  static constexpr int16_t FIELD = 300;  // (40, 40)
  static constexpr int16_t NEAR = 301;   // 10 hexes away
  static constexpr int16_t FAR = 302;    // 40 hexes away
  static constexpr int16_t UNIT = 1000;
  static constexpr int16_t GROUP = 5;

  void SetUp() override {
    ScriptedOperationsTest::SetUp();
    PlaceBase(FIELD, 40, 40, SIDE_JAPANESE);
    PlaceBase(NEAR, 50, 40, SIDE_JAPANESE).supply = 100;
    PlaceBase(FAR, 80, 40, SIDE_JAPANESE).supply = 100;
  }
  // A group of the kind (range 60, lift range 20) at the field.
  static AirGroup& Group(uint8_t kind) {
    AircraftType& type = gAircraftTypes[10];
    type.kind = kind;
    type.range = 60;
    AirGroup& group = gAirGroups[GROUP];
    group.aircraftType = 10;
    group.locationId = FIELD;
    // A mission that the routine gives to none of the kinds tested, so a group left alone can be
    // told from one that was given orders.
    group.mission = AIR_MISSION_SWEEP;
    return group;
  }
};

TEST_F(SupportGroupTest, AGroupLiftsTheUnitOrTakesItsKindsMission) {
  struct Case {
    const char* what;
    uint8_t kind;
    int16_t unitX;
    int16_t dest1;
    int16_t target;
    int16_t mission;
    int16_t groupTarget;
  };
  // The unit can be lifted only from the group's own field: at x = 40 it is, at x = 60 it is not
  // and the transport turns to supplies. FAR lies beyond the 20 hexes for troops but still serves
  // as a supply target. Patrol and bomber groups get a mission but no target.
  const Case cases[] = {
      {"the unit at the field is lifted to the target", KIND_TRANSPORT, 40, NEAR, NEAR, AIR_MISSION_TROOP_TRANSPORT,
       NEAR},
      {"a transport with nothing to lift carries supplies", KIND_TRANSPORT, 60, FAR, 0, AIR_MISSION_SUPPLY_TRANSPORT,
       FAR},
      {"a patrol group searches", KIND_PATROL, 60, FAR, 0, AIR_MISSION_NAVAL_SEARCH, 0},
      {"a level bomber group attacks ships", KIND_LEVEL_BOMBER, 60, FAR, 0, AIR_MISSION_NAVAL_ATTACK, 0},
      {"a fighter group keeps its mission", KIND_FIGHTER, 60, FAR, 0, AIR_MISSION_SWEEP, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceGroundUnit(UNIT, c.unitX, 40, SIDE_JAPANESE);
    AirGroup& group = Group(c.kind);

    SetSupportGroupMissions(GROUP, UNIT, c.dest1, 0, c.target);

    EXPECT_EQ(group.mission, c.mission) << c.what;
    EXPECT_EQ(group.target, c.groupTarget) << c.what;
  }
}

// The whole unit stands at (70, 40), away from the field, and only a fragment of it is there. The
// group must find that fragment through its fragmentOf link and record it as the mission target.
TEST_F(SupportGroupTest, APartOfTheUnitAtTheFieldIsLiftedToASuppliedBaseOrTheSecondDestinationInRange) {
  constexpr int16_t EDGE = 303;     // 20 hexes away: the edge of the lift range
  constexpr int16_t BEYOND = 304;   // 21 hexes away
  constexpr int16_t PART = FIRST_FREE_UNIT_ID;
  struct Case {
    const char* what;
    int16_t dest1;
    int32_t dest1Need;
    int16_t dest2;
    int16_t mission;
    int16_t groupTarget;
    int16_t lifted;
  };
  // NEAR holds 100 supply: a need of 99 leaves some over and the lift goes there, a need of 100
  // leaves none and the second destination is tried. EDGE at 20 hexes is accepted, BEYOND at 21 is
  // not. When neither will do, the group carries supplies to the first destination, even past the
  // lift range.
  const Case cases[] = {
      {"a supplied first destination in range", NEAR, 99, 0, AIR_MISSION_TROOP_TRANSPORT, NEAR, PART},
      {"a first destination needing all its supply gives way to the second", NEAR, 100, EDGE,
       AIR_MISSION_TROOP_TRANSPORT, EDGE, PART},
      {"a second destination beyond a third of the range is not flown", NEAR, 100, BEYOND,
       AIR_MISSION_SUPPLY_TRANSPORT, NEAR, 0},
      {"a first destination beyond a third of the range is not flown", BEYOND, 0, 0, AIR_MISSION_SUPPLY_TRANSPORT,
       BEYOND, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(EDGE, 60, 40, SIDE_JAPANESE);
    PlaceBase(BEYOND, 61, 40, SIDE_JAPANESE).supply = 100;
    gLocations[NEAR].suppliesRequired = c.dest1Need;
    PlaceGroundUnit(UNIT, 70, 40, SIDE_JAPANESE);
    PlaceGroundUnit(PART, 40, 40, SIDE_JAPANESE).fragmentOf = UNIT;
    AirGroup& group = Group(KIND_TRANSPORT);

    SetSupportGroupMissions(GROUP, UNIT, c.dest1, c.dest2, 0);

    EXPECT_EQ(group.mission, c.mission) << c.what;
    EXPECT_EQ(group.target, c.groupTarget) << c.what;
    EXPECT_EQ(group.missionTarget, c.lifted) << c.what;
  }
}

// A well-stocked base with a garrison in its hex, and a template unit far off at (60, 60) from
// which detachments are drawn. Each test starts from this valid scene and breaks one condition at
// a time.
class GarrisonTest : public ScriptedOperationsTest {
 protected:
  static constexpr int16_t BASE = 300;
  static constexpr int16_t TEMPLATE = 1000;
  static constexpr int16_t OLD_GARRISON = 1001;
  void SetUp() override {
    ScriptedOperationsTest::SetUp();
    Location& base = PlaceBase(BASE, 40, 40, SIDE_JAPANESE);
    base.supply = 5000;
    base.suppliesRequired = 100;
    PlaceGroundUnit(TEMPLATE, 60, 60, SIDE_JAPANESE);
    PlaceGroundUnit(OLD_GARRISON, 40, 40, SIDE_JAPANESE);
    base.defenceUnit = OLD_GARRISON;
  }
};

TEST_F(GarrisonTest, AGarrisonStillInItsBaseKeepsItsPlaceAndOneThatLeftIsReplacedByADetachment) {
  const int16_t list[] = {BASE, 0, 301};
  CheckListedBaseGarrisons(list, TEMPLATE);
  EXPECT_EQ(gLocations[BASE].defenceUnit, OLD_GARRISON);

  // One hex away is enough for the garrison to count as gone. The base still names it as its
  // defence unit, so its position has to be compared with the base's, not just the field checked
  // for zero.
  gLocations[OLD_GARRISON].x = 41;
  GarrisonListedBase(BASE, TEMPLATE);
  const int16_t garrison = gLocations[BASE].defenceUnit;
  // An id in the free range proves that a new unit was made. The assertion is fatal because the id
  // indexes the location array next.
  ASSERT_GE(garrison, FIRST_FREE_UNIT_ID);
  EXPECT_EQ(gLocations[garrison].fragmentOf, TEMPLATE);
  EXPECT_EQ(gLocations[garrison].x, gLocations[BASE].x);
  EXPECT_EQ(gLocations[garrison].y, gLocations[BASE].y);
}

TEST_F(GarrisonTest, ADetachmentIsPlacedOnlyAtAStockedWeakFriendlyBaseTheUnitIsNotAlreadyIn) {
  struct Case {
    const char* what;
    int32_t supply;
    int16_t flak;
    int16_t guns;
    int16_t baseSide;
    int16_t port;
    int32_t templateArrival;
    int16_t partX;
    bool placed;
  };
  // The need is 100, so the supply bar is 2 × 100 + 1000 = 1200: 1200 passes and 1199 fails. Flak
  // and guns must both reach 24 before a base counts as strong, so 24 and 23 still gets a
  // detachment. The remaining rows each break one other condition.
  const Case cases[] = {
      {"supply of twice the need and 1000 more", 1200, 0, 0, SIDE_JAPANESE, 3, 0, 0, true},
      {"one supply short", 1199, 0, 0, SIDE_JAPANESE, 3, 0, 0, false},
      {"strong in flak alone", 5000, 24, 23, SIDE_JAPANESE, 3, 0, 0, true},
      {"strong in flak and guns", 5000, 24, 24, SIDE_JAPANESE, 3, 0, 0, false},
      {"an enemy base", 5000, 0, 0, SIDE_ALLIED, 3, 0, 0, false},
      {"no port, airfield or need", 5000, 0, 0, SIDE_JAPANESE, 0, 0, 0, false},
      {"a unit still to arrive", 5000, 0, 0, SIDE_JAPANESE, 3, 1, 0, false},
      {"a part of the unit already there", 5000, 0, 0, SIDE_JAPANESE, 3, 0, 40, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& base = gLocations[BASE];
    // Moves the old garrison out of the base, so in every row the place is vacant and a refusal
    // comes from the row's own condition.
    gLocations[OLD_GARRISON].x = 41;
    base.supply = c.supply;
    base.flak = c.flak;
    base.guns = c.guns;
    base.side = c.baseSide;
    base.port = c.port;
    base.airfield = c.port;
    // A need alone would make the base worth holding, so it is cleared with port and airfield. The
    // bar then falls to 1000, which 5000 clears, so the refusal cannot come from supply.
    if (c.port == 0) base.suppliesRequired = 0;
    Location& source = gLocations[TEMPLATE];
    source.arrivalTurn = c.templateArrival;
    source.hq = 7;
    SetUnitElements(TEMPLATE, 0, 252, 5);
    SetUnitElements(TEMPLATE, 1, 20, 5);
    if (c.partX > 0) PlaceGroundUnit(FIRST_FREE_UNIT_ID + 50, c.partX, 40, SIDE_JAPANESE).fragmentOf = TEMPLATE;

    GarrisonListedBase(BASE, TEMPLATE);

    const int16_t garrison = base.defenceUnit;
    // A refusal may leave the departed unit's id in the field or clear it to 0; both are accepted,
    // as long as no new unit appears.
    if (!c.placed) {
      EXPECT_TRUE(garrison == 0 || garrison == OLD_GARRISON) << c.what;
      continue;
    }
    ASSERT_GE(garrison, FIRST_FREE_UNIT_ID) << c.what;
    EXPECT_EQ(gLocations[garrison].hq, 7) << c.what;
    EXPECT_EQ(gLocations[garrison].devices[0], 252) << c.what;
    // The detachment keeps the template's first device but only a small share of it: 5 in the
    // template become 1 here.
    EXPECT_EQ(gLocations[garrison].deviceCounts[0], 1) << c.what;
  }
}

}  // namespace
