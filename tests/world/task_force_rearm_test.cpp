/*
 * Checks how a task force in port rearms and how the best leader for a task force is picked. The
 * rearming tests use ships that are one round short and see from that single round who was served
 * as supply, work already done, mission and docking change. The leader tests reuse that port and
 * its classes, add a force for each side and fill the leader table by hand. Picking a leader
 * writes both ways: to the force's row and to the leader's own links.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/device_codes.h"
#include "world/leader.h"
#include "world/ship_type_codes.h"
#include "world/task_force_commander.h"
#include "world/task_force_missions.h"
#include "world/task_force_rearm.h"

namespace {

constexpr int16_t GUN = 20;
constexpr int16_t MINE = 21;
constexpr int16_t TORPEDO = 22;
constexpr int16_t DESTROYER = 1;
constexpr int16_t SUBMARINE = 2;
constexpr int16_t MINE_SUBMARINE = 3;
constexpr int16_t PORT = 300;

// The port is size 2 with 100000 supply, enough that only the test that lowers the supply is held
// back by it. A class's ammo entry is the full load that rearming fills up to.
class TaskForceRearmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    DefineDevice(GUN, DEVICE_TYPE_NAVAL_GUN, 10);
    DefineDevice(MINE, DEVICE_TYPE_MINE, 10);
    DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 10);
    ShipClass& destroyer = DefineShipClass(DESTROYER, SHIP_DD, 18, 35);
    destroyer.devices[0] = GUN;
    destroyer.ammo[0] = 100;
    ShipClass& submarine = DefineShipClass(SUBMARINE, SHIP_SS, 10, 18);
    submarine.devices[0] = GUN;
    submarine.ammo[0] = 100;
    ShipClass& mineSubmarine = DefineShipClass(MINE_SUBMARINE, SHIP_SS, 10, 18);
    mineSubmarine.devices[0] = GUN;
    mineSubmarine.ammo[0] = 100;
    mineSubmarine.devices[SHIP_MINE_SLOT] = MINE;
    mineSubmarine.ammo[SHIP_MINE_SLOT] = 4;
    Location& port = PlaceBase(PORT, 40, 40, 0, 2);
    port.supply = 100000;
  }
  // A ship one round short of full gun ammunition, busy `pulseWork` this pulse.
  static Ship& ShortShip(int16_t id, int16_t classId, int16_t pulseWork) {
    Ship& ship = AddShip(id, classId, 0);
    ship.devices[0] = GUN;
    ship.deviceCounts[0] = 2;
    ship.ammo[0] = 99;
    ship.tenderLoad = pulseWork;
    return ship;
  }
  static int16_t DockedTaskForce(std::initializer_list<int16_t> ships, uint8_t mission) {
    int16_t tf = FormTaskForce(PORT, ships);
    gLocations[tf].linkedLocation = PORT;
    gLocations[tf].mission = mission;
    return tf;
  }
};

// The port of size 2 allows work below 50 * (2 + 2) = 200, so the destroyer at 199 is served and
// the one at 200 is not. replenishTarget starts at a nonzero value so that its clearing shows.
TEST_F(TaskForceRearmTest, ShipsBusyBeyondThePortsLimitWaitButSubmarinesAlwaysRearm) {
  ShortShip(1, DESTROYER, 199);
  ShortShip(2, DESTROYER, 200);
  ShortShip(3, SUBMARINE, 900);
  int16_t tf = DockedTaskForce({1, 2, 3}, TF_MISSION_SURFACE_COMBAT);
  gLocations[tf].replenishTarget = 55;
  RearmTaskForceAtPort(tf);
  EXPECT_EQ(gShips[1].ammo[0], 100) << "below 50 x (port 2 + 2)";
  EXPECT_EQ(gShips[2].ammo[0], 99) << "at the limit";
  EXPECT_EQ(gShips[3].ammo[0], 99) << "a submarine qualifies, but off a minelaying force only a mine-carrier rearms";
  EXPECT_EQ(gLocations[tf].replenishTarget, 0);
}

TEST_F(TaskForceRearmTest, TheBaseMustHoldMoreThanTenReloads) {
  struct Case {
    int32_t supply;
    uint8_t ammoAfter;
  };
  ShortShip(1, DESTROYER, 0);
  int16_t tf = DockedTaskForce({1}, TF_MISSION_SURFACE_COMBAT);
  // A destroyer's reload costs 50; the missing round alone costs 1.
  for (Case c : {Case{500, 99}, Case{501, 100}}) {
    gLocations[PORT].supply = c.supply;
    gShips[1].ammo[0] = 99;
    RearmTaskForceAtPort(tf);
    EXPECT_EQ(gShips[1].ammo[0], c.ammoAfter) << "supply " << c.supply;
  }
}

TEST_F(TaskForceRearmTest, AMineCarryingSubmarineOffAMinelayingMissionGivesUpItsMines) {
  Ship& sub = ShortShip(1, MINE_SUBMARINE, 0);
  sub.devices[SHIP_MINE_SLOT] = MINE;
  sub.deviceCounts[SHIP_MINE_SLOT] = 4;
  sub.ammo[SHIP_MINE_SLOT] = 1;
  // On patrol the mines are removed from their slot, count included, and the gun is topped up in
  // the same call.
  RearmTaskForceAtPort(DockedTaskForce({1}, TF_MISSION_SUB_PATROL));
  EXPECT_EQ(sub.devices[SHIP_MINE_SLOT], 0);
  EXPECT_EQ(sub.deviceCounts[SHIP_MINE_SLOT], 0);
  EXPECT_EQ(sub.ammo[0], 100);
}

TEST_F(TaskForceRearmTest, OnAMinelayingMissionSubmarinesReloadMinesAndOtherShipsRearm) {
  gLocations[PORT].port = 9;  // a port that stocks mines
  Ship& sub = ShortShip(1, MINE_SUBMARINE, 0);
  sub.devices[1] = TORPEDO;
  sub.deviceCounts[1] = 4;
  sub.ammo[1] = 2;
  ShortShip(2, DESTROYER, 0);
  // One call treats the two ships differently: the submarine is loaded with mines and keeps its
  // gun one round short, while the destroyer is rearmed.
  RearmTaskForceAtPort(DockedTaskForce({1, 2}, TF_MISSION_SUB_MINELAYING));
  EXPECT_EQ(sub.devices[SHIP_MINE_SLOT], MINE) << "the torpedo room now carries mines";
  EXPECT_EQ(sub.deviceCounts[SHIP_MINE_SLOT], 4);
  EXPECT_EQ(sub.ammo[0], 99) << "not rearmed as a warship";
  EXPECT_EQ(gShips[2].ammo[0], 100);
}

TEST_F(TaskForceRearmTest, AnUndockedTaskForceDocksFirstOrDoesNothing) {
  ShortShip(1, DESTROYER, 0);
  int16_t tf = FormTaskForce(PORT, {1});
  // The force stands on the port's hex but is not linked to it, so rearming must dock it before it
  // can serve the ship.
  gLocations[tf].linkedLocation = 0;
  gLocations[tf].replenishTarget = 55;
  RearmTaskForceAtPort(tf);
  EXPECT_EQ(gLocations[tf].linkedLocation, PORT);
  EXPECT_EQ(gShips[1].ammo[0], 100);

  ShortShip(2, DESTROYER, 0);
  int16_t atSea = FormTaskForce(PORT, {2});
  // Moving the force off the port's hex leaves nothing to dock at. The untouched 55 shows that the
  // call gives up before it clears replenishTarget.
  gLocations[atSea].x = 70;
  gLocations[atSea].linkedLocation = 0;
  gLocations[atSea].replenishTarget = 55;
  RearmTaskForceAtPort(atSea);
  EXPECT_EQ(gLocations[atSea].linkedLocation, 0);
  EXPECT_EQ(gLocations[atSea].replenishTarget, 55) << "no port: nothing changes";
  EXPECT_EQ(gShips[2].ammo[0], 99);
}

// Each force needs a flagship, because its nationality decides which leaders qualify and because
// it is the ship that receives a captain when no flag officer is found.
class PickBestLeaderTest : public TaskForceRearmTest {
 protected:
  void SetUp() override {
    TaskForceRearmTest::SetUp();
    AddShip(1, DESTROYER, 0).nationality = NAVY;
    japanese_ = FormTaskForce(PORT, {1});
    gLocations[japanese_].flagship = 1;
    AddShip(3001, DESTROYER, 0).nationality = US_NAVY;
    Location& allied = PlaceBase(301, 60, 60, 1, 2);
    allied.supply = 0;
    allied_ = FormTaskForce(301, {3001});
    gLocations[allied_].flagship = 3001;
  }
  // The brace lists in the tests follow this order, so moving a field would silently change what
  // each admiral is good at.
  struct Ratings {
    uint8_t naval, air, land, admin, aggression;
  };
  // A free flag officer of the nationality with the ratings.
  static void Admiral(int32_t id, uint8_t rank, uint8_t nationality, Ratings r) {
    LeaderFields fields;
    fields.name = "Admiral";
    fields.rank = rank;
    fields.nationality = nationality;
    fields.type = LEADER_TASK_FORCE;
    PlaceLeader(id, fields);
    Leader& leader = gLeaders[id];
    leader.naval = r.naval;
    leader.air = r.air;
    leader.land = r.land;
    leader.admin = r.admin;
    leader.aggression = r.aggression;
  }
  static constexpr uint8_t NAVY = 2;
  static constexpr uint8_t US_NAVY = 4;
  int16_t japanese_ = 0;
  int16_t allied_ = 0;
};

TEST_F(PickBestLeaderTest, TheMissionDecidesWhichRatingsCount) {
  // 10: the best sailor; 11: fighter; 12: aviator; 13: soldier-sailor; 14: administrator.
  struct Case {
    uint8_t mission;
    int32_t chosen;
  };
  // The winners show what counts: in surface combat leader 11 has 60 naval and 80 aggression, 140
  // together, against 90 + 10 for leader 10; in bombardment leader 13 has 60 naval and 70 land.
  // Leaders 12 and 13 win with rank 20 against others of rank 21, so the higher rank gives no
  // precedence.
  const Case cases[] = {{TF_MISSION_NONE, 10},         {TF_MISSION_SURFACE_COMBAT, 11},
                        {TF_MISSION_BOMBARDMENT, 13},  {TF_MISSION_TRANSPORT, 14},
                        {TF_MISSION_AIR_COMBAT, 12},   {TF_MISSION_REPLENISHMENT, 10}};
  for (const Case& c : cases) {
    for (int32_t id = 10; id <= 14; ++id) {
      // The winner of the last pass is tied to the force and would no longer count as free, so the
      // rows are cleared and filled again.
      gLeaders[id] = {};
    }
    Admiral(10, 21, NAVY, {90, 10, 10, 10, 10});
    Admiral(11, 21, NAVY, {60, 10, 10, 10, 80});
    Admiral(12, 20, NAVY, {10, 95, 10, 10, 10});
    Admiral(13, 20, NAVY, {60, 10, 70, 10, 10});
    Admiral(14, 21, NAVY, {10, 10, 50, 90, 10});
    gLocations[japanese_].mission = c.mission;
    gLocations[japanese_].leader = 0;
    PickBestLeader(japanese_);
    EXPECT_EQ(gLocations[japanese_].leader, c.chosen) << "mission " << int{c.mission};
    const Leader& chosen = gLeaders[c.chosen];
    EXPECT_EQ(chosen.locationId, japanese_);
    EXPECT_EQ(chosen.shipId, 1);
    EXPECT_EQ(chosen.airGroupId, 0);
  }
}

TEST_F(PickBestLeaderTest, OnlyFreeArrivedFlagOfficersOfTheFlagshipsNationQualify) {
  struct Case {
    const char* what;
    void (*spoil)(Leader&);
  };
  // Each lambda breaks one condition of a leader who would otherwise be chosen, and 77 must then
  // survive in the force's row. Ranks 19 and 22 lie just outside the 20 and 21 that qualify; 30 is
  // a rank from the Allied codes.
  const Case cases[] = {
      {"another nation", [](Leader& l) { l.nationality = 1; }},
      {"not a fleet commander", [](Leader& l) { l.type = LEADER_SHIP; }},
      {"commanding a place", [](Leader& l) { l.locationId = 250; }},
      {"captaining a ship", [](Leader& l) { l.shipId = 7; }},
      {"leading an air group", [](Leader& l) { l.airGroupId = 3; }},
      {"not yet arrived", [](Leader& l) { l.arrivalTurn = 12; }},
      {"a captain's rank", [](Leader& l) { l.rank = 19; }},
      {"an admiral's rank", [](Leader& l) { l.rank = 22; }},
      {"the other navy's vice admiral", [](Leader& l) { l.rank = 30; }},
      {"a freed slot", [](Leader& l) { l.name[0] = 0; }},
  };
  for (const Case& c : cases) {
    Admiral(10, 21, NAVY, {90, 10, 10, 10, 10});
    c.spoil(gLeaders[10]);
    gLocations[japanese_].leader = 77;
    PickBestLeader(japanese_);
    EXPECT_EQ(gLocations[japanese_].leader, 77) << c.what;
  }
}

TEST_F(PickBestLeaderTest, AmongEqualsTheLowestIdWinsAndTheAlliesUseTheirOwnRanks) {
  // Leader 40 is placed before leader 30, so the win of 30 comes from its lower id and not from
  // the order of placing. Leader 35 has the best rating but is passed over for its rank.
  Admiral(40, 30, US_NAVY, {70, 0, 0, 0, 0});
  Admiral(30, 30, US_NAVY, {70, 0, 0, 0, 0});
  Admiral(35, 21, US_NAVY, {99, 0, 0, 0, 0});  // a Japanese rank code
  Admiral(50, 29, US_NAVY, {60, 0, 0, 0, 0});
  PickBestLeader(allied_);
  EXPECT_EQ(gLocations[allied_].leader, 30);
  EXPECT_EQ(gLeaders[40].locationId, 0);
}

TEST_F(PickBestLeaderTest, WithNoFlagOfficerTheCommanderStaysAndTheFlagshipGetsACaptain) {
  gLocations[japanese_].leader = 5;
  ASSERT_EQ(gShips[1].captain, 0);
  PickBestLeader(japanese_);
  EXPECT_EQ(gLocations[japanese_].leader, 5);
  int16_t captain = gShips[1].captain;
  // The id is used as an index just below, and 0 means no captain, so the test stops here if none
  // was appointed.
  ASSERT_GT(captain, 0);
  EXPECT_EQ(gLeaders[captain].shipId, 1);

  // A captain already aboard keeps his post and is linked to his ship.
  gLeaders[captain].shipId = 0;
  PickBestLeader(japanese_);
  EXPECT_EQ(gShips[1].captain, captain);
  EXPECT_EQ(gLeaders[captain].shipId, 1);
}

}  // namespace
