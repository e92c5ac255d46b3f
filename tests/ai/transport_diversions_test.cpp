/*
 * Checks how transport task forces already at sea are given new orders: to lift troops for a
 * landing base or an objective, or to fetch an air group. It also covers the bookkeeping around
 * this, namely the formation code worked out from the ships aboard, the earmarks on ground units,
 * the link between a force and the unit it picks up, and the escort carrier added as a ferry. The
 * tests set the fields of global rows and read them back after the call. A force whose
 * orderedDestination is still HOME was not diverted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/operations/task_force_formation.h"
#include "ai/operations/transport_diversions.h"
#include "ai/planning/planning_services.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t HQ = 20;
constexpr int16_t HOME = 300;     // Japanese port at (40, 40), the side's home base
constexpr int16_t LANDING = 301;  // Japanese base at (40, 60)
constexpr int16_t FIELD = 302;    // Japanese airfield port at (50, 40)

class TransportDiversionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    PlaceHeadquarters(HQ, 40, 40, SIDE_JAPANESE, 1, 5);
    PlaceBase(HOME, 40, 40, SIDE_JAPANESE);
    PlaceBase(LANDING, 40, 60, SIDE_JAPANESE);
    PlaceBase(FIELD, 50, 40, SIDE_JAPANESE);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    for (int16_t type : {SHIP_AP, SHIP_AK, SHIP_AO, SHIP_TK, SHIP_LST, SHIP_DD, SHIP_CVE}) {
      DefineShipClass(ClassOf(type), type, 12, 20, 6000, 500, 1000);
    }
  }
  // The module number is global and would otherwise carry over into the next test.
  void TearDown() override { gActiveAiModule = 0; }

  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }
  // An empty amphibious transport force of the HQ at (x, y) with the lift.
  static int16_t Transport(int16_t firstShip, int16_t x, int16_t y, int32_t lift) {
    // The ship is put in port first and the force formed there, then moved to its place at sea.
    // The lift is written directly, so it does not depend on the ship class. The supply order and
    // cargoRun give a diversion something to cancel.
    AddShip(firstShip, ClassOf(SHIP_AP), HOME);
    const int16_t tf = FormTaskForce(HOME, {firstShip});
    Location& force = gLocations[tf];
    force.x = x;
    force.y = y;
    force.mission = TF_MISSION_TRANSPORT;
    force.hq = HQ;
    force.portTroopLift = lift;
    force.orderedDestination = HOME;
    force.cargoRun = 1;
    force.carrier = LOAD_ORDER_SUPPLIES;
    return tf;
  }
};

// The landing base is at (40, 60), so the distances are 1, 3, 10 and 15 rows. The nearest force is
// passed over in both calls because its lift of 999 is too small. The second call asks for more
// than there is and returns what it found, 2000 + 3000 = 5000.
TEST_F(TransportDiversionsTest, NearestEmptyTransportsAreDivertedUntilTheLiftIsGathered) {
  const int16_t far = Transport(10, 40, 75, 3000);
  const int16_t near = Transport(11, 40, 63, 1500);
  const int16_t middle = Transport(12, 40, 70, 2000);
  const int16_t tooSmall = Transport(13, 40, 61, 999);
  NoticeRecorder notices;

  EXPECT_EQ(DivertAmphibiousTaskForce(HQ, LANDING, 1500), 1500);
  EXPECT_EQ(gLocations[near].orderedDestination, LANDING);
  EXPECT_EQ(gLocations[middle].orderedDestination, HOME) << "one force covered the lift";
  EXPECT_EQ(gLocations[tooSmall].orderedDestination, HOME);
  const Location& n = gLocations[near];
  EXPECT_EQ(n.destination, LANDING);
  EXPECT_EQ(n.homeBase, LANDING);
  EXPECT_EQ(n.disbandBase, LANDING);
  EXPECT_EQ(n.hasOrderedDestination, 1);
  EXPECT_EQ(n.cargoRun, 0);
  EXPECT_EQ(n.carrier, 0);
  EXPECT_EQ(gSelectedTaskForce, near);
  EXPECT_TRUE(notices.Notices().empty()) << "the event line is only for a computer playing both sides";

  gComputerSide = AI_PLAYS_BOTH;
  EXPECT_EQ(DivertAmphibiousTaskForce(HQ, LANDING, 99999), 5000) << "the already diverted force is not counted";
  EXPECT_EQ(gLocations[far].orderedDestination, LANDING);
  EXPECT_EQ(gSelectedTaskForce, far) << "the largest diverted force";
  // Task force ids are shown to the player modulo 7000, so the expected text must be built in the
  // same way.
  EXPECT_TRUE(notices.Has("Amphib TF " + std::to_string(middle % 7000) + " is diverted to Base 301"));
}

TEST_F(TransportDiversionsTest, TheGatheredLiftIsCountedPastTheSixteenBitRange) {
  // 20000 + 20000 reaches 30000; in 16 bits the sum would wrap negative and the third
  // force would be diverted as well.
  const int16_t first = Transport(10, 40, 61, 20000);
  const int16_t second = Transport(11, 40, 62, 20000);
  const int16_t third = Transport(12, 40, 63, 20000);

  // The sum is checked after each force, nearest first: 20000 is short of 30000, 40000 is not.
  // Held in 16 bits, 40000 would read as -25536 and the search would go on.
  EXPECT_EQ(DivertAmphibiousTaskForce(HQ, LANDING, 30000), 40000);
  EXPECT_EQ(gLocations[first].orderedDestination, LANDING);
  EXPECT_EQ(gLocations[second].orderedDestination, LANDING);
  EXPECT_EQ(gLocations[third].orderedDestination, HOME);
}

// Each of the five forces has ample lift and one thing that rules it out. The request is for a
// lift of just 1, so a result of 0 cannot come from a shortage.
TEST_F(TransportDiversionsTest, TransportsThatAreBusyOrCarryTroopsForTheirOwnTargetStay) {
  const int16_t carrying = Transport(10, 40, 62, 3000);
  PlaceGroundUnit(1000, 0, 0, SIDE_JAPANESE).target = HOME;
  // The ship carries a unit whose target is HOME, the same as the force's own destination, so
  // diverting the force would take the unit away from its goal.
  gShips[10].cargoUnit = 1000;
  const int16_t active = Transport(11, 40, 62, 3000);
  gLocations[active].hasOrderedDestination = 1;
  const int16_t otherHq = Transport(12, 40, 62, 3000);
  gLocations[otherHq].hq = HQ + 1;
  const int16_t outOfRange = Transport(13, 40, 120, 3000);
  const int16_t oily = Transport(14, 40, 62, 3000);
  gLocations[oily].oilAboard = 5;
  EXPECT_EQ(DivertAmphibiousTaskForce(HQ, LANDING, 1), 0);
  EXPECT_EQ(gSelectedTaskForce, 0);
  for (int16_t tf : {carrying, active, otherHq, outOfRange, oily}) EXPECT_EQ(gLocations[tf].orderedDestination, HOME);

  // An objective diversion wants nothing aboard and no load order, and twice the lift.
  const int16_t ready = Transport(15, 40, 62, 1999);
  gLocations[ready].carrier = 0;
  const int16_t big = Transport(16, 40, 62, 2001);
  gLocations[big].carrier = 0;
  // The five earlier forces are still on the map with their load orders and are passed over again.
  // Of the two without one, a lift of 1999 is refused and 2001 accepted.
  EXPECT_EQ(DivertAmphibiousToObjective(HQ, LANDING, 1), 2001);
  EXPECT_EQ(gLocations[big].orderedDestination, LANDING);
  EXPECT_EQ(gLocations[ready].orderedDestination, HOME);
  EXPECT_EQ(DivertAmphibiousTaskForce(-5, LANDING, 1), 0);
  EXPECT_EQ(DivertAmphibiousTaskForce(HQ, 9999, 1), 0);
}

TEST_F(TransportDiversionsTest, TheFormationCodeFollowsTheShipsAboard) {
  struct Case {
    std::vector<int16_t> types;
    uint8_t code;
  };
  // Three AK to one AP make a cargo force, but two to one give code 5. An empty force and a lone
  // destroyer both end as TF_KIND_TANKER, the result when no cargo or troop ship is aboard.
  const Case cases[] = {
      {{}, TF_KIND_TANKER},
      {{SHIP_AO, SHIP_AK}, TF_KIND_TANKER},
      {{SHIP_AK, SHIP_AK, SHIP_AK, SHIP_AP, SHIP_TK}, TF_KIND_CARGO},
      {{SHIP_AK, SHIP_AK, SHIP_AP}, 5},
      {{SHIP_AP, SHIP_LST}, 5},  // troop ships alone are a transport
      {{SHIP_DD}, TF_KIND_TANKER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.types));
    SetUp();
    AddShip(1, ClassOf(SHIP_DD), HOME);
    const int16_t tf = FormTaskForce(HOME, {1});
    // Taking the destroyer out again leaves an empty force in its row, so the code depends on the
    // listed ships alone.
    RemoveShipFromTaskForce(1, HOME);
    int16_t ship = 2;
    for (int16_t type : c.types) AddShip(ship++, ClassOf(type), tf);
    RecomputeFormedMission(tf);
    EXPECT_EQ(gLocations[tf].missionKind, c.code);
  }
}

TEST_F(TransportDiversionsTest, AnEmptyCargoForceIsSentToFetchAnAirGroupAsATransport) {
  AirGroupFields fields;
  fields.side = SIDE_JAPANESE;
  fields.location = FIELD;
  fields.name = "Ku-1";
  PlaceAirGroup(5, fields);
  gAirGroups[5].readyCount = 10;
  const int32_t cost = GetAirGroupLoadCost(5);
  ASSERT_GT(cost, 0);

  // An empty transport-mission force of two ships of the type, east of the home port.
  auto emptyForce = [cost](int16_t type, int16_t firstShip, int16_t x) -> Location& {
    // Both capacities equal the load cost, which shows that an exact fit is enough. The explicit
    // Location& return type hands back the table row itself, which the subtraction from gLocations
    // below needs to find the force's id.
    AddShip(firstShip, ClassOf(type), HOME);
    AddShip(static_cast<int16_t>(firstShip + 1), ClassOf(type), HOME);
    Location& force = gLocations[FormTaskForce(HOME, {firstShip, static_cast<int16_t>(firstShip + 1)})];
    force.x = x;
    force.mission = TF_MISSION_TRANSPORT;
    force.portCargoCapacity = cost;
    force.cargoCapacity = cost;
    force.tfEndurance = 30000;
    force.cargoRun = 1;
    return force;
  };
  Location& c = emptyForce(SHIP_AK, 10, 45);
  const int16_t cargo = static_cast<int16_t>(&c - gLocations);
  // Nearer, but its troop ships make it a transport, not a cargo force.
  emptyForce(SHIP_AP, 20, 49);

  gComputerSide = AI_PLAYS_BOTH;
  NoticeRecorder notices;
  EXPECT_EQ(DivertTransportForAirGroup(HQ, 5, LANDING), cargo);
  EXPECT_EQ(c.missionKind, 5);
  EXPECT_EQ(c.mission, TF_MISSION_TRANSPORT);
  EXPECT_EQ(c.orderedDestination, LANDING);
  // The force calls at the airfield first and then goes on to the landing base, so destination and
  // orderedDestination differ.
  EXPECT_EQ(c.destination, FIELD);
  EXPECT_EQ(c.homeBase, HOME);
  // An air group is stored as SHIP_ID_BASE plus its number, whereas a ground unit in the same
  // field is stored by its plain id.
  EXPECT_EQ(c.landingOrdered, SHIP_ID_BASE + 5);
  EXPECT_EQ(c.hasOrderedDestination, 1);
  EXPECT_EQ(c.retirement, 1);
  EXPECT_EQ(c.cargoRun, 0);
  EXPECT_TRUE(notices.Has("TF " + std::to_string(cargo % 7000) + " is diverted to Base 302 to pick up Ku-1"));

  EXPECT_EQ(DivertTransportForAirGroup(HQ, 5, LANDING), 0) << "a force sent to fetch is busy";
  gAirGroups[5].locationId = 9000 + 10;
  EXPECT_EQ(DivertTransportForAirGroup(HQ, 5, LANDING), 0) << "a group aboard a ship is not fetched";
  EXPECT_EQ(DivertTransportForAirGroup(HQ, 0, LANDING), 0);
}

// The call first clears every operationHq, even that of an Allied unit, and then marks the units
// it counts. Units 1000 and 1003 qualify at 300 each, giving 600, which is below the capacity of
// 1000.
TEST_F(TransportDiversionsTest, EarmarksAreClearedForAllAndSetForUnitsThatFitTheLift) {
  AddShip(10, ClassOf(SHIP_AP), HOME);
  const int16_t tf = FormTaskForce(HOME, {10});
  gLocations[tf].cargoCapacity = 1000;
  PlaceHeadquarters(1, 10, 10, SIDE_JAPANESE, 1, 5).hq = 1;
  gLocations[HQ].hq = 1;
  Location& stranger = PlaceGroundUnit(950, 70, 70, SIDE_ALLIED);
  stranger.operationHq = 77;
  int16_t id = 1000;
  for (int i = 0; i < 4; ++i) {
    Location& unit = PlaceGroundUnit(id++, 40, 40, SIDE_JAPANESE);
    unit.hq = HQ;
    unit.target = LANDING;
    unit.strength() = 300;  // its load cost
  }
  gLocations[1001].assignedBase = HOME;  // held for the base
  gLocations[1002].target = FIELD;       // bound elsewhere
  const int32_t cost = CalcUnitLoadCost(1000);
  ASSERT_EQ(cost, 300);
  const int32_t sum = SumGroundUnitValueAtHex(HQ, tf, LANDING);
  EXPECT_EQ(sum, 2 * cost);
  EXPECT_EQ(gLocations[1000].operationHq, HQ);
  EXPECT_EQ(gLocations[1003].operationHq, HQ);
  EXPECT_EQ(gLocations[1001].operationHq, 0);
  EXPECT_EQ(stranger.operationHq, 0);

  // A single unit of 300 no longer fits a capacity of 300. The mark from the first call must go as
  // well.
  gLocations[tf].cargoCapacity = cost;  // the sum must stay below the capacity
  EXPECT_EQ(SumGroundUnitValueAtHex(HQ, tf, LANDING), 0);
  EXPECT_EQ(gLocations[1000].operationHq, 0);
}

// The link is held on both sides, force to unit and unit to force. It stands while both ends agree
// and the unit is away from the final destination; otherwise what is left of it is cleared.
TEST_F(TransportDiversionsTest, APickupLinkStandsUntilTheUnitReachesTheFinalDestination) {
  AddShip(10, ClassOf(SHIP_AP), HOME);
  const int16_t tf = FormTaskForce(HOME, {10});
  Location& force = gLocations[tf];
  Location& unit = PlaceGroundUnit(1000, 40, 50, SIDE_JAPANESE);
  force.landingOrdered = 1000;
  force.orderedDestination = LANDING;
  unit.landingOrdered = tf;
  EXPECT_TRUE(KeepPickupLink(tf));
  EXPECT_EQ(force.destX, 40);
  EXPECT_EQ(force.destY, 50) << "pointed at the unit";

  unit.x = 40;
  unit.y = 60;  // at the landing base already
  EXPECT_FALSE(KeepPickupLink(tf));
  EXPECT_EQ(force.landingOrdered, 0);
  EXPECT_EQ(unit.landingOrdered, 0);

  force.landingOrdered = 1000;  // the unit no longer waits for it
  EXPECT_FALSE(KeepPickupLink(tf));
  EXPECT_EQ(force.landingOrdered, 0);
  // A negative id must be cleared without being used as a row number.
  force.landingOrdered = -3;
  EXPECT_FALSE(KeepPickupLink(tf));
  EXPECT_EQ(force.landingOrdered, 0);
}

TEST_F(TransportDiversionsTest, AnEscortCarrierWithItsGroupJoinsAsAFerry) {
  AddShip(10, ClassOf(SHIP_DD), HOME);
  const int16_t tf = FormTaskForce(HOME, {10});
  AddShip(20, ClassOf(SHIP_CVE), HOME);  // no group aboard or at the base
  AddShip(21, ClassOf(SHIP_CVE), HOME);
  AddShip(22, ClassOf(SHIP_CVE), HOME);
  AirGroupFields fields;
  fields.side = SIDE_JAPANESE;
  fields.type = 5;
  fields.location = static_cast<int16_t>(SHIP_ID_BASE + 21);
  PlaceAirGroup(5, fields);
  // Ships 20 and 21 each carry a group, of type 1 and type 5. Only 21 joins, although 20 has the
  // lower number.
  fields.location = static_cast<int16_t>(SHIP_ID_BASE + 20);
  fields.type = 1;
  PlaceAirGroup(6, fields);
  AddAircraftFerryToTaskForce(tf);
  EXPECT_EQ(gShips[21].taskForceId, tf);
  EXPECT_EQ(gShips[20].baseId, HOME);
  EXPECT_EQ(gShips[22].baseId, HOME) << "only one";
}

}  // namespace
