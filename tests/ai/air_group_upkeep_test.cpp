/*
 * Checks the upkeep work of the computer player on air groups, ships, ground units and
 * headquarters, together with small queries about them. Each test writes its bases, units, ships
 * or groups straight into the global world tables, calls the function under test and reads the
 * same tables back, often through references taken before the call. The fixture supplies two bases
 * on side 0, cleared AI modules and no active module. Several tests call a function again after
 * changing one condition, so their later checks depend on the state the earlier calls left.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ai/operations/air_group_upkeep.h"
#include "ai/planning/planning_services.h"
#include "tests/support/air_world_fixture.h"
#include "world/ai_module.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/carrier_aircraft_release.h"
#include "world/flood_fills.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/ship.h"

namespace {

constexpr int16_t BASE = 300;  // a Japanese base at (50, 50)
constexpr int16_t OTHER_BASE = 301;

class AirGroupUpkeepTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(BASE, 50, 50, 0);
    PlaceBase(OTHER_BASE, 55, 50, 0);
    // The borrowing test expects no module to have a headquarters at first, so entries left by
    // another test would change its answer.
    std::memset(gAiModules, 0, sizeof(gAiModules));
    gActiveAiModule = 0;
  }
  void TearDown() override { gActiveAiModule = 0; }

  // Every group made here flies aircraft type 10, and each call places that type again with the
  // given kind, so the kind passed last holds for all groups made so far. The returned reference
  // points into gAirGroups and shows later changes.
  static AirGroup& Group(int16_t id, uint8_t kind, int16_t location, int16_t side = 0) {
    AircraftTypeFields type;
    type.kind = kind;
    PlaceAircraftType(10, type);
    AirGroupFields fields;
    fields.side = side;
    fields.location = location;
    fields.aircraftType = 10;
    PlaceAirGroup(id, fields);
    return gAirGroups[id];
  }
};

TEST_F(AirGroupUpkeepTest, SmallQueriesOnGroupsUnitsAndBases) {
  AirGroup& bombers = Group(1, KIND_LEVEL_BOMBER, BASE);
  bombers.readyCount = 12;
  gLocations[BASE].aviationSupport = 12;
  EXPECT_EQ(SupportedReadyPlanes(BASE, 1), 12);
  // One support point short gives 0, not 11: the ready planes count in full or not at all.
  gLocations[BASE].aviationSupport = 11;
  EXPECT_EQ(SupportedReadyPlanes(BASE, 1), 0);
  Group(2, KIND_DIVE_BOMBER, BASE).readyCount = 1;
  // Group 2 has a single ready plane against 11 support and still gets 0, so the answer is not
  // simply its own ready count held against the support.
  EXPECT_EQ(SupportedReadyPlanes(BASE, 2), 0);

  // Runs through every kind, so a newly added kind is expected not to be a fighter until it is
  // named in the condition below.
  for (uint8_t kind = 0; kind < AIRCRAFT_KIND_COUNT; ++kind) {
    Group(3, kind, BASE);
    const bool fighter = kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_JET_FIGHTER ||
                         kind == KIND_FLOAT_FIGHTER;
    EXPECT_EQ(IsFighterKind(3), fighter) << int(kind);
  }
  EXPECT_TRUE(AnyAirGroupHasKey(BASE));
  EXPECT_FALSE(AnyAirGroupHasKey(OTHER_BASE));

  Location& unit = PlaceGroundUnit(900, 50, 50, 0);
  unit.elementTotal = 41;
  unit.disabledTotal = 10;
  unit.fatigue = 39;
  EXPECT_TRUE(IsUnitFit(900));
  // Only the element total changes. With 10 disabled, 41 elements pass, but at 40 the disabled are
  // exactly a quarter and the unit fails.
  unit.elementTotal = 40;
  EXPECT_FALSE(IsUnitFit(900));

  gLocations[BASE].hq = 20;
  gLocations[BASE].suppliesRequired = 300;
  gLocations[OTHER_BASE].hq = 20;
  gLocations[OTHER_BASE].suppliesRequired = -50;  // a surplus is no need
  PlaceBase(302, 60, 50, 0).suppliesRequired = 1000;
  // Only the 300 counts, doubled. Netting the surplus would give 500, and taking in base 302,
  // which was not put under headquarters 20, would give 2600.
  EXPECT_EQ(SumDoubledValueForKey(20), 600);
}

// The side that must hold the base depends on the region: region 1 answers while side 0 holds 350,
// region 8 while side 1 holds 856. A result of 0 means no base.
TEST_F(AirGroupUpkeepTest, ScriptedRegionsNameTheirBaseWhileTheRightSideHoldsIt) {
  PlaceBase(350, 10, 10, 0);
  PlaceBase(856, 20, 20, 1);
  PlaceBase(674, 30, 30, 1);
  EXPECT_EQ(ScriptRegionBase(1), 350);
  EXPECT_EQ(ScriptRegionBase(8), 856);
  EXPECT_EQ(ScriptRegionBase(2), 0);  // held by the wrong side
  EXPECT_EQ(ScriptRegionBase(0), 0);
  EXPECT_EQ(ScriptRegionBase(15), 0);
}

TEST_F(AirGroupUpkeepTest, RotationsStartAtTheTurnsIndexAndSkipWhatCannotAct) {
  PlaceBase(302, 60, 50, 0);
  const int16_t bases[] = {BASE, OTHER_BASE, 302};
  gCampaignState.turn = 7;
  // 7 modulo 3 is 1, so the search starts at the second entry.
  EXPECT_EQ(NextRotatingLocation(bases, 3), OTHER_BASE);
  // An arrival turn of 2 still bars the base on turn 7, so a nonzero value marks it as not
  // arrived, whatever the current turn is.
  gLocations[OTHER_BASE].arrivalTurn = 2;
  EXPECT_EQ(NextRotatingLocation(bases, 3), 302);
  gActiveAiModule = 2;
  gLocations[302].controlTag = 1;
  gLocations[BASE].controlTag = 2;
  // From index 1 the search passes the base that has not arrived, then 302 with the tag of another
  // module, and wraps round to index 0.
  EXPECT_EQ(NextRotatingLocation(bases, 3), BASE);
  EXPECT_EQ(NextRotatingLocation(bases, 0), 0);
  // In C++ -1 % 3 is -1, which would index before the list. The search must still end on BASE, the
  // one entry that can act.
  gCampaignState.turn = -1;
  EXPECT_EQ(NextRotatingLocation(bases, 3), BASE);

  gActiveAiModule = 0;
  gCampaignState.turn = 4;
  Group(1, KIND_FIGHTER, BASE);
  Group(2, KIND_FIGHTER, BASE).arrivalTurn = 1;
  Group(3, KIND_FIGHTER, 0);
  const int16_t groups[] = {1, 2, 3};
  EXPECT_EQ(NextRotatingAirGroup(groups, 3), 1);  // from index 1: not arrived, no place, then 1
}

TEST_F(AirGroupUpkeepTest, AModuleWithoutAFleetBorrowsTheBestFleetedNearestStagingBase) {
  // The asking headquarters stages at BASE; module m's headquarters is 20 + m.
  PlaceHeadquarters(10, 50, 50, 0, 1, 3).hqBase = BASE;
  PlaceBase(310, 50, 50, 0);  // in the asking staging base's hex: no way to go
  PlaceBase(311, 80, 80, 0);
  // Gives module m a headquarters with a staging base and a carrier level. Calling it again for
  // the same m moves that module, which the later steps use.
  auto module = [](int m, int16_t staging, uint8_t level) {
    PlaceHeadquarters(static_cast<int16_t>(20 + m), 40, 40, 0, 1, 3).hqBase = staging;
    gAiModules[m].primaryHq = static_cast<int16_t>(20 + m);
    gAiModules[m].carrierPriority = level;
  };
  // Base 399 is never placed; its number is the fallback handed back while no module offers a
  // staging base.
  gAiModules[0].mainBase = 399;
  EXPECT_EQ(ChooseNearestPlanTarget(10, 0), 399);  // no module has a headquarters

  module(1, 310, 0);
  module(2, 311, 1);
  EXPECT_EQ(ChooseNearestPlanTarget(10, 0), 311);  // the fleet wins over the short way
  module(3, 310, 1);
  EXPECT_EQ(ChooseNearestPlanTarget(10, 0), 310);  // equal fleets: the shorter way
  PlaceBase(312, 50, 50, 0);
  // Modules 2 and 3 now stage in the same hex with the same level, so only their order can decide.
  module(2, 310, 1);
  module(3, 312, 1);
  EXPECT_EQ(ChooseNearestPlanTarget(10, 1), 310);  // equal ways: the earlier module
  // The modules still offer fleets here, yet 8 as the second argument gives 0.
  EXPECT_EQ(ChooseNearestPlanTarget(10, 8), 0);
}

TEST_F(AirGroupUpkeepTest, DockedShipsPoolTheirFuelUntilTheBaseIsFull) {
  DefineShipClass(5, 19, 15, 30);
  for (int16_t ship : {11, 12, 13, 14}) AddShip(ship, 5, BASE).fuel = 1000;
  gShips[12].reservedFlag = 1;
  gLocations[BASE].fuel = 29500;

  // 29500 is below the limit, so one ship hands over its whole 1000 and the base ends at 30500.
  // The load is not cut to fit, and the next free ship finds the base full.
  PoolDockedShipFuelAtBase(BASE);

  int32_t given = 0;
  int32_t kept = 0;
  // Picks the counter to raise by whether the tank is empty. Counting instead of naming the ship
  // keeps the test independent of the order in which the ships are visited.
  for (int16_t ship : {11, 13, 14}) (gShips[ship].fuel == 0 ? given : kept) += 1;
  EXPECT_EQ(given, 1);  // the first free ship carries the base past 29999
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(gShips[12].fuel, 1000);
  EXPECT_EQ(gLocations[BASE].fuel, 30500);
}

TEST_F(AirGroupUpkeepTest, CarrierGroupsAshoreReturnAboardWhenTheirCarrierCanTakeThem) {
  PlaceShip(5, 5, 1, 60);
  PlaceShip(6, 6, 1, 60);
  // Carrier 5 sails in a task force away from its group, while carrier 6 lies in the port where
  // its group already is.
  const int16_t taskForce = FormTaskForce(OTHER_BASE, {5});
  ASSERT_GT(taskForce, 0);
  gShips[6].baseId = BASE;  // docked where its group is
  AirGroup& away = Group(1, KIND_FIGHTER, BASE);
  away.homeLocation = SHIP_ID_BASE + 5;
  AirGroup& docked = Group(2, KIND_FIGHTER, BASE);
  docked.homeLocation = SHIP_ID_BASE + 6;

  TransferCarrierGroups(0);
  EXPECT_EQ(away.locationId, SHIP_ID_BASE + 5);
  EXPECT_EQ(docked.locationId, BASE);

  // Puts the group ashore again, since the first call took it aboard. Only the damage differs now.
  away.locationId = BASE;
  gShips[5].fires = 20;
  gShips[5].flooding = 30;
  TransferCarrierGroups(0);
  EXPECT_EQ(away.locationId, BASE);  // too damaged to take them
}

TEST_F(AirGroupUpkeepTest, EngineerFragmentsMergeBackUnlessTheUnitHasNoRoom) {
  DefineDevice(30, 24, 2);
  DefineDevice(31, 24, 2);
  Location& unit = PlaceGroundUnit(900, 50, 50, 0, LOC_TYPE_ENGINEER);
  unit.engineers = 5;
  SetUnitElements(900, 0, 30, 40);
  // 95 ready and 5 disabled make 100, so disabled elements take up room in a slot as well.
  SetUnitElements(900, 1, 31, 95, 5);
  PlaceGroundUnit(901, 40, 40, 0, LOC_TYPE_ENGINEER);
  auto fragment = [](int16_t id) -> Location& {
    Location& row = PlaceGroundUnit(id, 50, 50, 0, LOC_TYPE_ENGINEER);
    row.fragmentOf = 901;  // its parent stands elsewhere
    return row;
  };
  fragment(4000);
  SetUnitElements(4000, 0, 30, 10, 2);
  fragment(4001);
  SetUnitElements(4001, 0, 30, 5);
  SetUnitElements(4001, 1, 31, 3);  // the unit's slot holds 100 already

  CheckHqBaseUnits(0);

  // 40 + 10 + 5 from the two fragments. The 2 disabled elements travel along in their own count.
  EXPECT_EQ(unit.deviceCounts[0], 55);
  EXPECT_EQ(unit.disabledCounts[0], 2);
  EXPECT_EQ(gLocations[4000].type, 0);
  EXPECT_EQ(gLocations[4000].x, 0);
  EXPECT_EQ(gLocations[4001].type, LOC_TYPE_ENGINEER);
  // The slot that found room was emptied although the fragment stays in play for the other one.
  EXPECT_EQ(gLocations[4001].deviceCounts[0], 0);
  EXPECT_EQ(gLocations[4001].deviceCounts[1], 3);
}

TEST_F(AirGroupUpkeepTest, AFragmentSlotMergesOnceIntoTheFirstRoomySlotOfARepeatedDevice) {
  DefineDevice(30, 24, 2);
  DefineDevice(31, 24, 2);
  Location& unit = PlaceGroundUnit(900, 50, 50, 0, LOC_TYPE_ENGINEER);
  unit.engineers = 5;
  // The unit holds device 30 in two slots with room, device 31 in a full one.
  SetUnitElements(900, 0, 30, 50);
  SetUnitElements(900, 1, 30, 50);
  SetUnitElements(900, 2, 31, 100);
  PlaceGroundUnit(901, 40, 40, 0, LOC_TYPE_ENGINEER);
  for (int16_t id : {4000, 4001}) PlaceGroundUnit(id, 50, 50, 0, LOC_TYPE_ENGINEER).fragmentOf = 901;
  SetUnitElements(4000, 0, 30, 10);
  SetUnitElements(4001, 0, 30, 5);
  SetUnitElements(4001, 1, 31, 3);

  CheckHqBaseUnits(0);

  // 50 + 10 + 5 all land in the first slot. Merging into each slot with the same device would
  // raise the second one too and create elements from nothing.
  EXPECT_EQ(unit.deviceCounts[0], 65);
  EXPECT_EQ(unit.deviceCounts[1], 50);
  // Emptied, the first fragment leaves play; the second keeps what found no room.
  EXPECT_EQ(gLocations[4000].type, 0);
  EXPECT_EQ(gLocations[4001].type, LOC_TYPE_ENGINEER);
  EXPECT_EQ(gLocations[4001].deviceCounts[1], 3);
}

TEST_F(AirGroupUpkeepTest, FragmentsTakeTheirUnitsOrdersWhereTheFillReachedThem) {
  std::memset(gHexRangeGrid, 0, sizeof(gHexRangeGrid));
  Location& unit = PlaceGroundUnit(900, 50, 50, 0);
  unit.aiAssignment = 17;
  unit.destination = OTHER_BASE;
  unit.destX = 55;
  unit.destY = 50;
  PlaceGroundUnit(4000, 52, 50, 0).fragmentOf = 900;
  // This parent is itself a fragment, so the orders reach 4001 only if the chain is followed up to
  // unit 900.
  PlaceGroundUnit(4001, 52, 50, 0).fragmentOf = 4000;
  PlaceGroundUnit(4002, 58, 50, 0).fragmentOf = 900;  // the fill did not reach it
  PlaceGroundUnit(4003, 53, 50, 0).fragmentOf = 900;
  PlaceGroundUnit(950, 53, 50, 1);                     // an enemy in its hex
  PlaceGroundUnit(4004, 54, 50, 0).fragmentOf = 4004;  // a chain that loops
  // Stands in for a fill: x 52 to 54 count as reached, and x 58 keeps the 0 from the memset.
  for (int16_t x : {52, 53, 54}) gHexRangeGrid[x * MAP_SIZE + 50] = 3;
  NoteHexRangeGridWritten();

  PropagateOrdersToFragments(900);
  // Has no check of its own: the call has to return. Following parents without a stop would hang
  // here.
  PropagateOrdersToFragments(4004);

  for (int16_t id : {4000, 4001}) {
    EXPECT_EQ(gLocations[id].aiAssignment, 17) << id;
    EXPECT_EQ(gLocations[id].destination, OTHER_BASE) << id;
    EXPECT_EQ(gLocations[id].destX, 55) << id;
  }
  for (int16_t id : {4002, 4003}) EXPECT_EQ(gLocations[id].destination, 0) << id;
}

TEST_F(AirGroupUpkeepTest, AFinishedOperationFreesWhatWasEarmarkedAndSendsItsTaskForcesHome) {
  Location& hq = PlaceHeadquarters(30, 50, 50, 0, 1, 3);
  hq.operationTaskForce = 7005;
  hq.hasOrderedDestination = 1;
  Location& ashore = PlaceGroundUnit(900, 50, 50, 0);
  ashore.operationHq = 30;
  ashore.landingTarget = 310;
  Location& aboard = PlaceGroundUnit(901, 50, 50, 0);
  aboard.aiAssignment = 30;
  aboard.carrier = 7001;

  // This first call frees the headquarters and the unit ashore but leaves alone the unit that has
  // a carrier set.
  ClearLinksToBase(30);
  EXPECT_EQ(hq.operationTaskForce, 0);
  EXPECT_EQ(ashore.operationHq, 0);
  EXPECT_EQ(ashore.landingTarget, 0);
  EXPECT_EQ(aboard.aiAssignment, 30);  // still on its way

  PlaceShip(5, 5, 20, 0);
  const int16_t taskForce = FormTaskForce(OTHER_BASE, {5});
  ASSERT_GT(taskForce, 0);
  Location& tf = gLocations[taskForce];
  // Differs from OTHER_BASE, where the force was formed, so the checks below show that it is sent
  // to its home base and not kept where it lies.
  tf.homeBase = BASE;
  tf.destination = 310;
  tf.aiAssignment = 30;
  tf.hasOrderedDestination = 1;
  hq.operationTaskForce = taskForce;

  ClearTargetReferences(30);
  EXPECT_EQ(hq.operationTaskForce, 0);
  EXPECT_EQ(hq.hasOrderedDestination, 0);
  // The unit still names carrier 7001, but this call clears its assignment all the same.
  EXPECT_EQ(aboard.aiAssignment, 0);
  EXPECT_EQ(tf.aiAssignment, 0);
  EXPECT_EQ(tf.destination, BASE);
  EXPECT_EQ(tf.disbandBase, BASE);
  EXPECT_EQ(tf.hasOrderedDestination, 0);
}

TEST_F(AirGroupUpkeepTest, UnitsOfAHeadquartersComeUnderItsTopHeadquarters) {
  // Headquarters 4 names itself as its superior, which ends the chain that starts at 30.
  PlaceHeadquarters(4, 40, 40, 0, 1, 5).hq = 4;
  PlaceHeadquarters(30, 50, 50, 0, 1, 3).hq = 4;
  PlaceGroundUnit(900, 50, 50, 0).hq = 30;
  PlaceGroundUnit(901, 50, 50, 0).hq = 31;
  PlaceBase(669, 45, 45, 1);

  AttachUnitsToTopHeadquarters(30);
  EXPECT_EQ(gLocations[900].hq, 4);
  EXPECT_EQ(gLocations[901].hq, 31);
  EXPECT_EQ(gLocations[4].hqBase, 0);  // the northern base is the enemy's

  gLocations[669].side = 0;
  // The first call moved the unit under headquarters 4, so it is put back before the second.
  gLocations[900].hq = 30;
  AttachUnitsToTopHeadquarters(30);
  EXPECT_EQ(gLocations[4].hqBase, 669);
  EXPECT_EQ(gLocations[4].hqPlanBase, 669);
}

TEST_F(AirGroupUpkeepTest, NavalSubGroupsAtAPoorBaseReadyOneReservePlaneAndGiveUpAnother) {
  AirGroup& group = Group(2400, KIND_PATROL, BASE);
  for (int i = 0; i < 3; ++i) AddGroupPlane(2400, 1);
  CountAirGroupPlanes(2400);
  ASSERT_EQ(group.damagedCount, 3);
  ASSERT_EQ(group.readyCount, 0);
  gLocations[BASE].aviationSupportRequired = 40;
  gLocations[BASE].aviationSupportTotal = 19;  // below 40 / 4 + 10

  // The limit is 40 / 4 + 10 = 20 and the base has 19. Of three damaged planes one becomes ready,
  // one leaves and one stays damaged.
  RestNavalAirGroups(0);

  EXPECT_EQ(group.readyCount, 1);
  EXPECT_EQ(group.damagedCount, 1);
  // Counts again from the planes themselves. Equal numbers show that the planes changed and not
  // just the group's counters.
  CountAirGroupPlanes(2400);
  EXPECT_EQ(group.readyCount, 1);
  EXPECT_EQ(group.damagedCount, 1);
  EXPECT_EQ(group.totalCount, 2);
}

TEST_F(AirGroupUpkeepTest, ACarrierGivesItsPlanesToThePoolOfItsGroupsModel) {
  PlaceShip(5, 5, 1, 60);
  AirGroup& group = Group(1, KIND_FIGHTER, SHIP_ID_BASE + 5, 1);
  const int32_t plane = AddGroupPlane(1, 6);
  const int32_t pilot = AddGroupPilot(1);
  SeatPilot(pilot, plane);
  AddGroupPlane(1, 2);
  gPlane[plane].aircraftType = 11;  // an older model still flown
  CountAirGroupPlanes(1);

  ReleaseCarrierAircraft(5);

  // Both planes are credited to type 10, the group's own, including the one whose record says 11.
  // The second index is the group's side.
  EXPECT_EQ(gCampaignState.aircraftPool[10][1], 2);
  EXPECT_EQ(gCampaignState.aircraftPool[11][1], 0);
  EXPECT_EQ(group.readyCount, 0);
  EXPECT_EQ(gPilot[pilot].plane, 0);
}

}  // namespace
