/*
 * Checks how ships are tallied and reserved for a port, and how those ships and the bases' stocks
 * decide which supply or resource runs are made. The fixture resets the global world and places
 * one base for each side; tests then add ships, form task forces and edit their location rows
 * before calling the function under test. Results come back as return values, as tallies on the
 * base and force rows, as reservedFlag on ships, or in gFormationMinCapacity. Table-driven tests
 * call SetUp again for each case because tallies and forces would otherwise build up.
 */
#include <gtest/gtest.h>

#include "ai/operations/fleet_tallies.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 300;  // a Japanese port at (40, 40)
constexpr int16_t ENEMY = 301;  // an Allied base at (80, 40)

class FleetTalliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    gActiveAiModule = 0;
    PlaceBase(PORT, 40, 40, SIDE_JAPANESE);
    PlaceBase(ENEMY, 80, 40, SIDE_ALLIED);
    // Each class id equals its ship type, so tests can pass a type such as SHIP_DD straight to
    // AddShip as the class. All types share the same figures, and the tallies expected below work
    // out at 100 of cargo capacity for each cargo ship.
    for (int16_t type = SHIP_CV; type <= SHIP_LCT; ++type) DefineShipClass(type, type, 12, 20, 6000, 500, 100);
  }
  // A task force of new ships of the type based at the port and bound for it, moved
  // to (x, 40).
  static int16_t BasedForce(int16_t firstShip, int16_t type, uint8_t mission, int16_t x) {
    // The ship must be in port before FormTaskForce can draw it from there into the new force.
    AddShip(firstShip, type, PORT);
    const int16_t tf = FormTaskForce(PORT, {firstShip});
    Location& force = gLocations[tf];
    force.mission = mission;
    force.homeBase = PORT;
    force.orderedDestination = PORT;
    // Only x changes, because the port is also on row 40. A case's distance from the port is
    // therefore its x minus 40, for example 10 for x = 50.
    force.x = x;
    force.linkedLocation = 0;
    return tf;
  }
};

TEST_F(FleetTalliesTest, DestroyersCountAtTheBaseAndAwayByTheirTaskForcesMission) {
  struct Case {
    uint8_t mission;
    int16_t x;
    int16_t atBase;
    int16_t away;
  };
  // The two tallies are independent. A carrier force's destroyer counts in neither, wherever the
  // force is, while a bombardment force's destroyer still belongs to the base without being
  // counted as away.
  const Case cases[] = {
      {TF_MISSION_AIR_COMBAT, 40, 0, 0},      // with the carriers, in port: neither
      {TF_MISSION_AIR_COMBAT, 50, 0, 0},      // with the carriers, at sea: neither
      {TF_MISSION_SURFACE_COMBAT, 50, 1, 1},  // a surface force at sea: both
      {TF_MISSION_BOMBARDMENT, 50, 1, 0},     // a bombardment force at sea: at the base only
  };
  for (const Case& c : cases) {
    SetUp();
    const int16_t tf = BasedForce(10, SHIP_DD, c.mission, c.x);
    ReserveShipsForQuotas(PORT);
    EXPECT_EQ(gLocations[PORT].destroyers, c.atBase) << int(c.mission) << " at " << c.x;
    EXPECT_EQ(gLocations[PORT].destroyersAway, c.away) << int(c.mission) << " at " << c.x;
    // The force's own tally is 1 in every case, including those where the base is credited with
    // nothing.
    EXPECT_EQ(gLocations[tf].destroyers, 1);
  }
}

TEST_F(FleetTalliesTest, ShipsInPortAreHeldWhileTheQuotaCoversTheirCount) {
  // Six destroyers are in port. A quota of 4 holds exactly four of them and a quota of 0 holds
  // none, yet the base's count stays at 6 both times because reserving a ship does not remove it
  // from the tally.
  for (int16_t quota : {4, 0}) {
    SetUp();
    for (int16_t s = 10; s < 16; ++s) AddShip(s, SHIP_DD, PORT);
    gLocations[PORT].destroyerQuota = quota;
    ReserveShipsForQuotas(PORT);
    int held = 0;
    // reservedFlag is 0 or 1, so adding the flags up gives the number of ships held.
    for (int16_t s = 10; s < 16; ++s) held += gShips[s].reservedFlag;
    EXPECT_EQ(held, quota);
    EXPECT_EQ(gLocations[PORT].destroyers, 6);
  }
}

TEST_F(FleetTalliesTest, TankersCountAwayWhenFarOrShortOfFuelAndOnlyOilersInPortAreHeld) {
  struct Case {
    int16_t x;
    int32_t fuel;
    int16_t away;
  };
  // The cases straddle both limits. At x = 53, 13 columns out, the tanker is away even with 9000
  // fuel; at 52 it is away with 4999 but not with 5000. In port, at 40, even an empty one is not
  // away.
  for (const Case& c : {Case{53, 9000, 1}, Case{52, 5000, 0}, Case{52, 4999, 1}, Case{40, 0, 0}}) {
    SetUp();
    const int16_t tf = BasedForce(10, SHIP_TK, TF_MISSION_REPLENISHMENT, c.x);
    gLocations[tf].fuelAboard = c.fuel;
    // The flag starts set, so the check below proves that the call clears it rather than merely
    // leaving it alone.
    gShips[10].reservedFlag = 1;
    ReserveShipsForQuotas(PORT);
    EXPECT_EQ(gLocations[PORT].portTankers, 1);
    EXPECT_EQ(gLocations[PORT].tankersAway, c.away) << c.x << " " << c.fuel;
    EXPECT_EQ(gShips[10].reservedFlag, 0);
  }
  SetUp();
  // No quota is set here, yet the oiler in port is held while the tanker beside it loses the flag
  // it was given.
  AddShip(20, SHIP_AO, PORT);
  AddShip(21, SHIP_TK, PORT);
  gShips[21].reservedFlag = 1;
  ReserveShipsForQuotas(PORT);
  EXPECT_EQ(gShips[20].reservedFlag, 1);
  EXPECT_EQ(gShips[21].reservedFlag, 0);
}

TEST_F(FleetTalliesTest, OnlyTaskForcesServingTheBaseAddTheirCargoShipsToItsTally) {
  struct Case {
    const char* what;
    int16_t homeBase;
    int16_t bound;
    int32_t troops;
    int32_t atBase;
    int32_t away;
  };
  // To count, a force must be based at the port, carry no troops and be bound either for the port
  // or for an enemy base. The last four cases each break one of these conditions and add nothing.
  const Case cases[] = {
      {"bound home", PORT, PORT, 0, 100, 100},
      {"bound for the enemy", PORT, ENEMY, 0, 100, 100},
      {"bound for another port of its side", PORT, 302, 0, 0, 0},
      {"bound nowhere", PORT, 0, 0, 0, 0},
      {"carrying troops", PORT, PORT, 500, 0, 0},
      {"based elsewhere", 302, PORT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(302, 60, 40, SIDE_JAPANESE);  // another Japanese port
    AddShip(5, SHIP_AK, PORT);  // one cargo ship in port counts whatever the others do
    const int16_t tf = BasedForce(10, SHIP_AK, TF_MISSION_TRANSPORT, 50);
    Location& force = gLocations[tf];
    force.homeBase = c.homeBase;
    force.orderedDestination = c.bound;
    force.troopsAboard = c.troops;
    ReserveShipsForQuotas(PORT);
    // The ship in port always gives 100, so a force that serves the base brings the total to 200
    // and any other leaves it at 100.
    EXPECT_EQ(gLocations[PORT].portCargoCapacity, 100 + c.atBase) << c.what;
    EXPECT_EQ(gLocations[PORT].cargoAway, c.away) << c.what;
    // The force's own capacity tally follows the same rule, so it stays at 0 for a force that does
    // not serve this base.
    EXPECT_EQ(force.portCargoCapacity, c.atBase) << c.what;
  }
}

TEST_F(FleetTalliesTest, TheNearestLoadedSupplyForceWhoseLoadCoversItsDestinationIsFound) {
  // Forces of two cargo ships under computer control bound for the enemy base, which
  // needs 25 x 4 + 900 - 0 = 1000 supplies.
  gLocations[ENEMY].planeCount = 4;
  gLocations[ENEMY].suppliesRequired = 900;
  const auto force = [](int16_t firstShip, int16_t x, int32_t load) {
    AddShip(firstShip, SHIP_AK, PORT);
    AddShip(static_cast<int16_t>(firstShip + 1), SHIP_AK, PORT);
    const int16_t tf = FormTaskForce(PORT, {firstShip, static_cast<int16_t>(firstShip + 1)});
    Location& row = gLocations[tf];
    row.missionKind = TF_KIND_CARGO;
    row.computerControl = 1;
    row.orderedDestination = ENEMY;
    row.suppliesAboard = load;
    row.x = x;
    row.linkedLocation = 0;
    return tf;
  };
  const int16_t far = force(10, 60, 1000);
  // This is the closest force, 2 columns from the port, but its load is one short of the 1000
  // needed, so it must be passed over. The force at 60 carries exactly 1000 and qualifies.
  const int16_t shortLoaded = force(20, 42, 999);
  const int16_t near = force(30, 45, 5000);
  EXPECT_EQ(FindSupplyTaskForceFor(PORT), near);
  // From here each change removes or restores one candidate and the effects add up, so the order
  // of these steps matters: near drops out, then far, and finally the short-loaded force becomes
  // eligible.
  gLocations[near].computerControl = 0;
  EXPECT_EQ(FindSupplyTaskForceFor(PORT), far);
  gLocations[far].orderedDestination = PORT;  // bound for the base itself
  EXPECT_EQ(FindSupplyTaskForceFor(PORT), 0);
  gLocations[shortLoaded].suppliesAboard = 1000;
  EXPECT_EQ(FindSupplyTaskForceFor(PORT), shortLoaded);
}

TEST_F(FleetTalliesTest, ResourceSourceIsChosenByTheDaysStock) {
  // Base 310 has the larger resource surplus, base 311 the larger oil surplus.
  struct Case {
    int32_t turn;
    int16_t source;
  };
  // The even turn picks the base rich in resources and the odd turns on either side pick the one
  // rich in oil.
  for (const Case& c : {Case{3, 311}, Case{4, 310}, Case{5, 311}}) {
    SetUp();
    Location& a = PlaceBase(310, 20, 20, SIDE_JAPANESE);
    Location& b = PlaceBase(311, 25, 20, SIDE_JAPANESE);
    a.inConvoyPool = b.inConvoyPool = 1;
    a.resource = 6000;
    a.oil = 1000;
    b.resource = 1000;
    b.oil = 8000;
    gCampaignState.turn = c.turn;
    EXPECT_EQ(ChooseResourceSourceBase(SIDE_JAPANESE, 0), c.source) << c.turn;
    // The capacity follows the chosen base's resource stock even when oil decided the choice: 1000
    // + 1000 = 2000 for base 311 and 6000 + 1000 = 7000 for base 310. It is checked before the
    // next call, which makes a choice of its own.
    EXPECT_EQ(gFormationMinCapacity, gLocations[c.source].resource + 1000);
    // Passing the first choice as the second argument rules it out, so the other base is returned.
    EXPECT_EQ(ChooseResourceSourceBase(SIDE_JAPANESE, c.source), c.source == 310 ? 311 : 310);
  }
}

TEST_F(FleetTalliesTest, AlliedSupplyConvoysCrossBetweenTheWesternBoxAndTheRest) {
  Location& westSource = PlaceBase(500, 20, 20, SIDE_ALLIED);
  Location& westNeedy = PlaceBase(501, 30, 30, SIDE_ALLIED);
  Location& eastNeedy = PlaceBase(502, 100, 30, SIDE_ALLIED);
  // Only these three join the convoy pool. The fixture's Allied base at (80, 40) is left out of
  // it.
  for (Location* b : {&westSource, &westNeedy, &eastNeedy}) b->inConvoyPool = 1;
  westNeedy.suppliesRequired = 9000;
  eastNeedy.suppliesRequired = 3000;
  // With no source given, the greater need wins: 9000 against 3000.
  EXPECT_EQ(ChooseSupplyDestinationBase(SIDE_ALLIED, 0), 501);
  // A source in the west turns the choice to the eastern base although its need is smaller, since
  // a convoy has to cross between the two areas.
  EXPECT_EQ(ChooseSupplyDestinationBase(SIDE_ALLIED, 500), 502);
  EXPECT_EQ(gFormationMinCapacity, 2 * 3000);
  EXPECT_EQ(ChooseSupplyDestinationBase(SIDE_ALLIED, 502), 501);
  eastNeedy.suppliesRequired = 0;
  // The western base still needs 9000, but it lies on the source's own side, so no destination is
  // left and the result is 0.
  EXPECT_EQ(ChooseSupplyDestinationBase(SIDE_ALLIED, 500), 0);
}

TEST_F(FleetTalliesTest, AHeadquartersShortBaseGetsSuppliesFromTheStagingBaseElseTheSupplyBase) {
  constexpr int16_t HQ = 9;
  constexpr int16_t STAGING = 320;
  constexpr int16_t SUPPLY = 321;
  constexpr int16_t SHORT = 322;
  struct Case {
    int32_t stagingSupply;
    int32_t supplyBaseSupply;
    int16_t from;  // 0: no task force
  };
  // The staging base is tried first. At 99999 it no longer supplies the run, and the supply base
  // takes over with 20000 but not with 9999, in which case no task force is formed.
  for (const Case& c : {Case{200000, 0, STAGING}, Case{99999, 20000, SUPPLY}, Case{99999, 9999, 0}}) {
    SetUp();
    PlaceHeadquarters(HQ, 60, 60, SIDE_ALLIED, 1, 5);
    gLocations[HQ].hqBase = STAGING;
    gLocations[HQ].hqPlanBase = SUPPLY;
    int16_t ship = 3000;
    for (int16_t id : {STAGING, SUPPLY}) {
      Location& port = PlaceBase(id, id == STAGING ? 60 : 70, 60, SIDE_ALLIED);
      port.hq = HQ;
      port.supply = id == STAGING ? c.stagingSupply : c.supplyBaseSupply;
      // The capacity tally is written directly because this test never calls ReserveShipsForQuotas
      // to work it out from the ships in port.
      port.portCargoCapacity = 60000;
      for (int n = 0; n < 3; ++n) AddShip(ship++, SHIP_AK, id);
    }
    Location& needy = PlaceBase(SHORT, 80, 60, SIDE_ALLIED);
    needy.hq = HQ;
    needy.suppliesRequired = 10000;
    needy.supply = 4000;  // 4100 with the margin: short of half its need
    FormHeadquartersSupplyTaskForces(HQ);
    int16_t formed = 0;
    // The world was reset for this case, so a task force found here was formed by the call above.
    // formed stays 0 if there is none.
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      if (gLocations[tf].type == LOC_TYPE_TASK_FORCE) formed = tf;
    }
    if (c.from == 0) {
      EXPECT_EQ(formed, 0);
      continue;
    }
    // Stops the test before 0 is used as a task force's index in the checks below.
    ASSERT_NE(formed, 0) << c.from;
    EXPECT_EQ(gLocations[formed].homeBase, c.from);
    EXPECT_EQ(gLocations[formed].orderedDestination, SHORT);
  }
}

}  // namespace
