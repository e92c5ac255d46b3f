/*
 * Exercises the leader table: finding a slot, giving commanders to locations, ships and air
 * groups, repairing them at turn end, and releasing empty air group rows. Links run both ways: a
 * leader record holds the id of what it commands, and the location, ship, air group or pilot holds
 * the leader's slot number. Slot 0 means no leader, and a record with an empty name is a free
 * slot. Tests set up one or both ends of a link, make the call and check the ends it should have
 * changed.
 */
#include <gtest/gtest.h>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/leaders.h"
#include "world/pilot_tables.h"

namespace {

class Leaders : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1);
  }

  static void PlaceUnit(int16_t id, int16_t type, uint8_t nationality, int16_t side, uint16_t unitType = 0) {
    Location& unit = gLocations[id];
    // Copies the ten letters without a terminating zero; the rest of the name field stays as it
    // was.
    memcpy(unit.name, "1st Marine", 10);
    unit.type = type;
    unit.nationality = nationality;
    unit.side = side;
    unit.unitType = unitType;
  }
};

TEST_F(Leaders, FreeSlotsComeFirstAndDropTheLinksThatStillNameThem) {
  FillLeaderTable();
  gLeaders[5].name[0] = '\0';  // a free slot with a stale group link
  gLeaders[5].airGroupId = 3;
  // If this link survived, the next leader put in slot 5 would also appear as the commander of
  // group 3.
  gAirGroups[3].leader = 5;
  gLeaders[6].name[0] = '\0';
  EXPECT_EQ(FindFreeLeaderSlot(), 5);
  EXPECT_EQ(gAirGroups[3].leader, 0);
  EXPECT_EQ(gLeaders[5].airGroupId, 0);
  EXPECT_EQ(FindFreeLeaderSlot(), 5);  // still unnamed: taken again until named
}

// A condition of 0 marks a generated leader. The lowest weight goes first and a tie goes to the
// lower slot, giving 601 (5), 603 (5), 600 (6), 602 (10). Each reused slot is then named again
// without condition 0, which takes it out of the running for the next call.
TEST_F(Leaders, IdleGeneratedLeadersAreReusedByRankWeightAndDatabaseLeadersNever) {
  FillLeaderTable();  // database leaders, unlinked: never reused
  PlaceLeader(600, {.rank = 5, .condition = 0});   // weight 6
  PlaceLeader(601, {.rank = 4, .condition = 0});   // weight 5
  PlaceLeader(602, {.rank = 19, .condition = 0});  // weight 10
  PlaceLeader(603, {.rank = 4, .condition = 0});   // weight 5, after 601
  PlaceLeader(604, {.rank = 9, .condition = 0, .locationId = -1});  // in reserve: linked
  EXPECT_EQ(FindFreeLeaderSlot(), 601);
  EXPECT_EQ(gLeaders[601].name[0], '\0');
  PlaceLeader(601, {.rank = 22});  // named again, from the database
  EXPECT_EQ(FindFreeLeaderSlot(), 603);
  PlaceLeader(603, {.rank = 22});
  EXPECT_EQ(FindFreeLeaderSlot(), 600);
  PlaceLeader(600, {.rank = 22});
  EXPECT_EQ(FindFreeLeaderSlot(), 602);
  PlaceLeader(602, {.rank = 22});
  // Only the reserve leader 604 is still a generated one, and his location of -1 counts as a link,
  // so the search gives up with 0.
  EXPECT_EQ(FindFreeLeaderSlot(), 0);
}

// All three generated leaders hold a link, so none is idle at first. The tidy compares both ends
// of each link: 900 and 901 fail and become free, while 902 and base 218 name each other and stay.
TEST_F(Leaders, AFullTableIsTidiedOnceBeforeGivingUp) {
  FillLeaderTable();
  PlaceBase(217, 10, 10, 1).nationality = 4;
  PlaceBase(218, 10, 10, 1).nationality = 4;
  PlaceAirGroup(5);  // no location
  PlaceLeader(900, {.condition = 0, .locationId = 217});  // the base names another commander
  gLocations[217].leader = 33;
  PlaceLeader(901, {.condition = 0, .airGroupId = 5});  // its group is not on the map
  gAirGroups[5].leader = 901;
  PlaceLeader(902, {.condition = 0, .locationId = 218});  // valid
  gLocations[218].leader = 902;

  EXPECT_EQ(FindFreeLeaderSlot(), 900);
  // The base named 33 and not 900, so freeing 900 must leave its commander alone.
  EXPECT_EQ(gLocations[217].leader, 33);
  EXPECT_EQ(gAirGroups[5].leader, 0);  // the freed leader's group no longer names him
  PlaceLeader(900);
  EXPECT_EQ(FindFreeLeaderSlot(), 901);  // freed by the same tidy
  PlaceLeader(901);
  EXPECT_EQ(FindFreeLeaderSlot(), 0);
  EXPECT_EQ(gLocations[218].leader, 902);
  // The name is still there, so the slot was not blanked by the failed search.
  EXPECT_EQ(LeaderName(902), "Spruance R.");
}

TEST_F(Leaders, CommandersTakeTheRankOfTheirCommand) {
  PlaceBase(217, 10, 10, 1).nationality = 4;
  PlaceUnit(10, LOC_TYPE_HQ, 2, 0);
  // 950 and 951 differ only in unit type, and so only in the leader type expected: 75 gives the
  // small ground unit leader, 71 the large one.
  PlaceUnit(950, LOC_TYPE_INFANTRY, 5, 1, 75);
  PlaceUnit(951, LOC_TYPE_INFANTRY, 5, 1, 71);
  // Its own nationality is 0, so the 5 expected below can only come from the parent 950.
  PlaceUnit(4100, LOC_TYPE_INFANTRY, 0, 1);
  gLocations[4100].fragmentOf = 950;  // a fragment made in play: the parent's nationality, one rank less
  struct Case {
    int16_t location;
    uint8_t rank;
    uint8_t type;
    uint8_t nationality;
  };
  for (Case c : {Case{217, 8, LEADER_NONE, 4}, Case{10, 20, LEADER_HEADQUARTERS, 2},
                 Case{950, 37, LEADER_SMALL_GROUND_UNIT, 5}, Case{951, 37, LEADER_LARGE_GROUND_UNIT, 5},
                 Case{4100, 36, LEADER_SMALL_GROUND_UNIT, 5}}) {
    AssignLeader(c.location, 0, 0);
    int32_t id = gLocations[c.location].leader;
    // Stops here on 0, since reading gLeaders[0] would check a record that stands for nobody.
    ASSERT_GT(id, 0) << c.location;
    const Leader& leader = gLeaders[id];
    EXPECT_EQ(leader.rank, c.rank) << c.location;
    EXPECT_EQ(leader.type, c.type) << c.location;
    EXPECT_EQ(leader.nationality, c.nationality) << c.location;
    EXPECT_EQ(leader.locationId, c.location);
    // This marks the leader as generated, which lets FindFreeLeaderSlot take his slot again once
    // he is idle.
    EXPECT_EQ(leader.condition, 0);
    // Ratings are checked as ranges: the one that suits the command is at least 35 and an
    // unrelated one stays below. For task forces the high one is naval.
    EXPECT_GE(leader.land, 35);
    EXPECT_LT(leader.naval, 35);
    EXPECT_GE(leader.politicalValue, 3);
    EXPECT_LE(leader.politicalValue, 6);
  }
}

TEST_F(Leaders, AReserveLeaderIsReusedUnlessASourceGivesTheRank) {
  PlaceUnit(950, LOC_TYPE_INFANTRY, 5, 1);
  PlaceUnit(952, LOC_TYPE_INFANTRY, 5, 1);
  PlaceLeader(40, {.name = "Reserve A.", .rank = 37, .nationality = 5, .locationId = -1});
  PlaceLeader(41, {.name = "Later B.", .rank = 37, .nationality = 5, .locationId = -1, .arrivalTurn = 20});
  // With no source and no nationality given, both come from the unit itself: rank 37 and
  // nationality 5, which leader 40 in reserve matches.
  AssignLeader(950, 0, 0);
  EXPECT_EQ(gLocations[950].leader, 40);
  EXPECT_EQ(gLeaders[40].locationId, 950);

  // Matches the next request exactly in rank and nationality, so passing him over shows that a
  // given source rules out the reserve.
  PlaceLeader(42, {.name = "Reserve C.", .rank = 37, .nationality = 6, .locationId = -1});
  AssignLeader(952, 950, 6);  // rank of 950's commander, nationality as given, never a reserve leader
  int32_t id = gLocations[952].leader;
  EXPECT_NE(id, 42);
  EXPECT_EQ(gLeaders[id].rank, 37);
  EXPECT_EQ(gLeaders[id].nationality, 6);

  gLocations[950].leader = 0;
  // The copy brings 952's commander along, so the link has to be cleared before the call or the
  // check for 0 would fail.
  gLocations[953] = gLocations[952];
  gLocations[953].leader = 0;
  AssignLeader(953, 950, 6);  // a source without commander: nothing
  EXPECT_EQ(gLocations[953].leader, 0);
}

TEST_F(Leaders, TaskForcesAndShipsGetCommandersOfTheirSide) {
  gLocations[7001].side = 0;
  gLocations[8001].side = 1;
  CreateTaskForceLeader(7001);
  CreateTaskForceLeader(8001);
  const Leader& japanese = gLeaders[gLocations[7001].leader];
  const Leader& allied = gLeaders[gLocations[8001].leader];
  EXPECT_EQ(japanese.rank, 19);
  EXPECT_EQ(allied.rank, 28);
  EXPECT_EQ(allied.type, LEADER_TASK_FORCE);
  EXPECT_EQ(allied.nationality, 5);  // a task force without nationality: side 1 takes 5
  EXPECT_EQ(japanese.nationality, 1);
  EXPECT_EQ(allied.locationId, 8001);
  EXPECT_GE(allied.naval, 35);
  EXPECT_LT(allied.air, 35);

  PlaceShip(12, 3, 10, 0, "Fletcher");  // DD
  gShips[12].nationality = 4;
  PlaceShip(13, 4, 1, 72, "Akagi");  // CV
  gShips[13].nationality = 2;
  int32_t dd = AssignShipCaptain(12, 0, 0);
  int32_t cv = AssignShipCaptain(13, 0, 0);
  EXPECT_EQ(gLeaders[dd].rank, 27);
  EXPECT_EQ(gLeaders[cv].rank, 19);
  EXPECT_EQ(gLeaders[dd].type, LEADER_SHIP);
  EXPECT_EQ(gShips[12].captain, dd);
  EXPECT_EQ(gLeaders[dd].shipId, 12);

  // Rank 27 and nationality 4 are what the captain of ship 12 was given, so this reserve leader
  // fits ship 14 and is taken instead of a new one.
  PlaceLeader(70, {.name = "Burke A.", .rank = 27, .nationality = 4, .locationId = -1});
  PlaceShip(14, 3, 10, 0, "Radford");
  gShips[14].nationality = 4;
  EXPECT_EQ(AssignShipCaptain(14, 0, 0), 70);
  EXPECT_EQ(gShips[14].captain, 70);
}

TEST_F(Leaders, TurnEndChecksBoundRanksAndDropInvalidCommanders) {
  gLocations[8005].side = 1;
  PlaceLeader(50, {.rank = 40});
  gLocations[8005].leader = 50;
  RepairTaskForceLeader(8005);
  EXPECT_EQ(gLeaders[50].rank, 27);

  gLocations[7005].side = 0;
  PlaceLeader(51, {.name = "nameless", .rank = 20});
  gLocations[7005].leader = 51;
  RepairTaskForceLeader(7005);
  EXPECT_EQ(gLocations[7005].leader, 0);

  PlaceUnit(950, LOC_TYPE_INFANTRY, 2, 0);
  gLocations[950].port = 2;  // service code: IJ Navy, ranks 17-22
  // A rank outside the range falls to its lowest value, not to the nearest: 30 becomes 17, not 22.
  // Likewise 12 becomes 4 below, not 9.
  PlaceLeader(52, {.rank = 30, .locationId = 950});
  gLocations[950].leader = 52;
  RepairUnitLeader(950);
  EXPECT_EQ(gLeaders[52].rank, 17);

  PlaceUnit(951, LOC_TYPE_INFANTRY, 1, 0);  // no service code: side 0 takes 1, ranks 4-9
  PlaceLeader(53, {.rank = 12, .locationId = 951});
  gLocations[951].leader = 53;
  RepairUnitLeader(951);
  EXPECT_EQ(gLeaders[53].rank, 4);

  gLocations[951].port = 40;  // no such service code: the side's
  gLeaders[53].rank = 30;
  RepairUnitLeader(951);
  EXPECT_EQ(gLeaders[53].rank, 4);

  PlaceBase(217, 10, 10, 1).nationality = 4;
  PlaceLeader(54, {.rank = 50, .locationId = 217});
  gLocations[217].leader = 54;
  RepairUnitLeader(217);
  EXPECT_EQ(gLeaders[54].rank, 50);  // bases keep their rank

  // Rank 5 would fit the range 4 to 9 of unit 951, so it is the location 217 in his record that
  // costs him the post.
  PlaceLeader(55, {.rank = 5, .locationId = 217});  // commands another location
  gLocations[951].leader = 55;
  RepairUnitLeader(951);
  EXPECT_EQ(gLocations[951].leader, 0);
}

TEST_F(Leaders, AnAirGroupCommanderTakesThePilotsNameAndABoundedRank) {
  PlaceAirGroup(1, {.type = 1, .nationality = 4, .location = 300, .experience = 60});
  int32_t pilot = AddGroupPilot(1, {.name = "O'Hare E.", .experience = 70, .rank = 25});
  AssignAirGroupLeader(pilot, 1);
  int32_t id = gAirGroups[1].leader;
  ASSERT_GT(id, 0);
  const Leader& leader = gLeaders[id];
  EXPECT_EQ(LeaderName(id), "O'Hare E.");
  EXPECT_EQ(leader.rank, 28);  // US Navy 24 + 4 for group type 1
  // The bounded rank is written back to the pilot too, so that his record and the leader's agree.
  EXPECT_EQ(gPilot[pilot].rank, 28);
  EXPECT_EQ(gPilot[pilot].leader, id);
  EXPECT_EQ(leader.airGroupId, 1);
  EXPECT_EQ(leader.type, LEADER_AIR_UNIT);
  // Halfway between the group's experience of 60 and the pilot's 70.
  EXPECT_EQ(leader.skill, 65);
  EXPECT_EQ(leader.inspiration, 60);

  // A detached sub-group only has a floor.
  PlaceAirGroup(2400, {.nationality = 4, .location = 300, .parentGroup = 1});
  int32_t low = AddGroupPilot(2400, {.rank = 20});
  int32_t high = AddGroupPilot(2400, {.rank = 40});
  AssignAirGroupLeader(low, 2400);
  // 20 is raised to the floor of 23, while 40 below stays because nothing limits it from above.
  EXPECT_EQ(gPilot[low].rank, 23);
  AssignAirGroupLeader(high, 2400);
  EXPECT_EQ(gPilot[high].rank, 40);
}

// Able is outranked, and Baker and Charlie tie at rank 28, so experience decides: 60 beats 40. The
// pilots with higher ranks are passed over, Dog because he is not available yet and Easy because
// of his nationality.
TEST_F(Leaders, TheGroupsCommanderIsItsSeniorServingPilot) {
  PlaceAirGroup(1, {.type = 1, .nationality = 4, .location = 300});
  AddGroupPilot(1, {.name = "Able A.", .experience = 50, .rank = 25});
  AddGroupPilot(1, {.name = "Baker B.", .experience = 40, .rank = 28});
  int32_t senior = AddGroupPilot(1, {.name = "Charlie C.", .experience = 60, .rank = 28});
  AddGroupPilot(1, {.name = "Dog D.", .rank = 30, .availableTurn = 1});
  int32_t foreign = AddGroupPilot(1, {.name = "Easy E.", .rank = 40, .nationality = 9});
  // His leader record carries another name, so the link is taken as false: it is cut and the
  // record's slot is freed.
  int32_t renamed = AddGroupPilot(1, {.name = "Fox F.", .rank = 26, .leader = 80});
  PlaceLeader(80, {.name = "Someone S.", .nationality = 4, .airGroupId = 1});
  // Here the names agree, but he is wounded and so cannot stay in command.
  int32_t former = AddGroupPilot(1, {.name = "George G.", .rank = 27, .fate = FATE_WOUNDED, .leader = 81});
  PlaceLeader(81, {.name = "George G.", .nationality = 4, .airGroupId = 1});
  gAirGroups[1].leader = 81;

  SelectAirGroupCommander(1);
  int32_t id = gAirGroups[1].leader;
  EXPECT_EQ(gPilot[senior].leader, id);
  EXPECT_EQ(LeaderName(id), "Charlie C.");
  EXPECT_EQ(gPilot[foreign].fate, FATE_EMPTY);  // serving a group of another nation: dropped
  EXPECT_EQ(gPilot[renamed].leader, 0);
  EXPECT_EQ(gLeaders[80].name[0], '\0');
  EXPECT_EQ(gPilot[former].leader, 0);  // the old commander's record goes
  EXPECT_EQ(gLeaders[81].name[0], '\0');
}

TEST_F(Leaders, AGroupWhoseCommanderDiedHasNoneUntilANewOneIsChosen) {
  PlaceAirGroup(1, {.type = 1, .nationality = 4, .location = 300});
  int32_t commander = AddGroupPilot(1, {.name = "Able A.", .rank = 29});
  int32_t wingman = AddGroupPilot(1, {.name = "Baker B.", .rank = 28});
  SelectAirGroupCommander(1);
  ASSERT_EQ(gPilot[commander].leader, gAirGroups[1].leader);
  // Deleting the pilot clears the group's link but picks no successor; that takes another call to
  // SelectAirGroupCommander.
  DeletePilot(commander);
  EXPECT_EQ(gAirGroups[1].leader, 0);
  SelectAirGroupCommander(1);
  EXPECT_EQ(gAirGroups[1].leader, gPilot[wingman].leader);
  // Compares the name because the slot number alone would not tell whose record it holds.
  EXPECT_EQ(LeaderName(gAirGroups[1].leader), "Baker B.");
}

TEST_F(Leaders, EmptyOrPlacelessNewGroupRowsAreReleased) {
  PlaceAirGroup(1, {.nationality = 4, .location = 300, .maxPlanesOverride = 2});
  // One pilot against a maximum of 2 leaves room for exactly one from the released row.
  AddGroupPilot(1);
  PlaceAirGroup(2400, {.name = "VF-2 det", .location = 300, .parentGroup = 1});
  gAirGroups[2400].readyCount = 2;
  PlaceAirGroup(2401, {.name = "VF-2 det", .location = 0, .parentGroup = 1});
  int32_t flying = AddGroupPlane(2401, 9);
  // These three go back to the pool; the plane in state 9 above does not.
  for (int i = 0; i < 3; ++i) AddGroupPlane(2401, 6);
  int32_t movesUp = AddGroupPilot(2401);
  int32_t left1 = AddGroupPilot(2401);
  int32_t left2 = AddGroupPilot(2401);
  // Seated in a plane that is about to leave the group, so the release must also clear his seat to
  // -1.
  SeatPilot(left1, gAirGroups[2401].firstPlane);
  PlaceLeader(60, {.airGroupId = 2401});
  gAirGroups[2401].leader = 60;
  PlaceAirGroup(2402, {.location = 300});  // on the map with no planes

  ReleaseEmptyAirGroupSlots();
  EXPECT_EQ(gAirGroups[2400].aircraftType, 1);  // placed with planes: stays
  // Three ways to be released: no location, no planes, and a row this test never filled. All must
  // end up equally blank.
  for (int16_t row : {2401, 2402, 2500}) {
    EXPECT_EQ(gAirGroups[row].aircraftType, 0) << row;
    EXPECT_EQ(gAirGroups[row].arrivalTurn, NO_ARRIVAL) << row;
    EXPECT_EQ(gAirGroups[row].leader, 0) << row;
    EXPECT_EQ(gAirGroups[row].name[0], '\0') << row;
  }
  EXPECT_EQ(gCampaignState.aircraftPool[1][1], 3);  // the flying plane stays with its flight
  // The returned planes are also taken off the spent tally, hence a negative count here.
  EXPECT_EQ(gCampaignState.aircraftPoolSpent[1][1], -3);
  EXPECT_EQ(gPlane[flying].state, 9);
  EXPECT_EQ(gPilot[left1].plane, -1);
  EXPECT_EQ(gLeaders[60].airGroupId, 0);
  // The first pilot listed (the newest) fills the parent to its maximum of 2.
  EXPECT_EQ(gPilot[left2].airGroup, 1);
  EXPECT_EQ(gPilot[left1].airGroup, 0);
  EXPECT_EQ(gPilot[movesUp].airGroup, 0);
  EXPECT_EQ(gAirGroups[1].pilotCount, 2);
}

}  // namespace
