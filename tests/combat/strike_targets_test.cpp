/*
 * Checks how targets are valued and chosen for air groups, and who then flies in the strike. The
 * first tests place bases, task forces and groups on a small map and ask the choosers for a
 * location, with 0 meaning that none is worth attacking. The later ones hand a lead group and a
 * target to LaunchStrikeWithJoiners and look at which groups got flights. Groups in one hex can
 * join each other's strikes, so tests that send several leads in turn put the others on night
 * readiness to keep them at home.
 */
#include <gtest/gtest.h>

#include "combat/strike_targets.h"
#include "tests/combat/air_planning_fixture.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/hq_plan.h"
#include "world/selection.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

namespace {

class StrikeTargetsTest : public AirPlanningTest {
 protected:
  // A task force of the base's side at (x, y) holding one ship of the type, sighted.
  static int16_t TaskForceAt(int16_t base, int16_t x, int16_t y, int16_t ship, uint8_t type) {
    // The ship number also serves as its class number, so each ship has a class row of its own and
    // a test can change the type of one ship alone.
    PlaceShip(ship, ship, type, 60);
    int16_t tf = FormTaskForce(base, {ship});
    Location& row = gLocations[tf];
    row.x = x;
    row.y = y;
    row.linkedLocation = 0;
    // A force with detection level 0 is passed over by the naval chooser, so it has to be sighted
    // to count as a target.
    row.detectionLevel = 5;
    row.mission = TF_MISSION_SURFACE_COMBAT;
    return tf;
  }
};

// A carrier afloat is worth 1500 and each plane 1, so 40 planes give 1540. At a flooding of 95 the
// ship drops out and 40 remain. For a force already struck at, 1500 + 29 = 1529 shrinks to a
// hundredth, 15, while with 30 planes the full 1530 stands.
TEST_F(StrikeTargetsTest, ATaskForceIsWorthItsShipsAfloatAndItsPlanes) {
  Base(300, 20, 20, 0);
  int16_t tf = TaskForceAt(300, 30, 20, 5, SHIP_CV);
  struct Case {
    int16_t flooding;
    int16_t planes;
    uint8_t struck;
    int32_t value;
  } cases[] = {
      {94, 40, 0, 1540},
      {95, 40, 0, 40},    // a sinking carrier is no target
      {0, 29, 1, 15},     // already struck at and few planes: a hundredth
      {0, 30, 1, 1530},   // enough planes to be worth a second strike
  };
  for (const Case& c : cases) {
    gShips[5].flooding = c.flooding;
    gLocations[tf].planeCount = c.planes;
    gLocations[tf].pulseMarkA = c.struck;
    EXPECT_EQ(ShipTargetValueAtLocation(tf), c.value) << c.flooding << " " << c.planes << " " << int(c.struck);
  }
  gShipClasses[5].type = 200;  // a type beyond the table adds nothing
  gLocations[tf].pulseMarkA = 0;
  // The last case left 30 planes and no flooding, so the 30 here are the planes alone.
  EXPECT_EQ(ShipTargetValueAtLocation(tf), 30);
}

TEST_F(StrikeTargetsTest, EscortsAreReadyFightersOfTheHexThatReachTheDistance) {
  Base(300, 20, 20, 1);
  Base(301, 20, 20, 1);  // a second base of the same hex
  Base(302, 40, 20, 0);
  // Stands at the other base of the hex: escorts are gathered by hex and not by base. Its own
  // limit of 8 undercuts the 10 hexes its aircraft could escort.
  PlaceGroup(10, 301, 6, AIR_MISSION_ESCORT, FIGHTER).strikeRange = 8;
  PlaceGroup(11, 300, 4, AIR_MISSION_ESCORT, FIGHTER);
  PlaceGroup(12, 300, 3, AIR_MISSION_ESCORT, FIGHTER);               // too few ready
  PlaceGroup(13, 300, 9, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER);      // not escorting
  PlaceGroup(14, 300, 9, AIR_MISSION_ESCORT, DIVE_BOMBER);           // no fighter
  PlaceGroup(15, 302, 9, AIR_MISSION_ESCORT, FIGHTER, 0);            // elsewhere, the enemy
  // Group 10 gives 6 and group 11 gives 4. Group 12 shows that three ready fighters are too few to
  // count, and the others fail on mission, aircraft or place.
  EXPECT_EQ(CountEscortFighters(300, 8), 10);
  EXPECT_EQ(CountEscortFighters(300, 9), 4) << "group 10 reaches 8 hexes only";
  EXPECT_EQ(CountEscortFighters(300, 11), 0) << "a fighter of range 30 escorts 10 hexes";

  // The longest reach of any fighter group of the hex with more than five ready,
  // whatever its mission.
  EXPECT_EQ(MaxEscortFighterRange(14), 10);
  // More than five must be ready, so group 13 now drops out. Group 10 with its six is the only one
  // left, and its own limit of 8 becomes the answer.
  gAirGroups[13].readyCount = 5;
  EXPECT_EQ(MaxEscortFighterRange(14), 8);
  EXPECT_EQ(MaxEscortFighterRange(15), 10) << "a fighter group counts itself";
  EXPECT_TRUE(AirGroupsShareHex(10, 11));
  EXPECT_FALSE(AirGroupsShareHex(10, 15));
}

TEST_F(StrikeTargetsTest, GroupsAboardOneCarrierShareItsHexAlsoWhileThePlayerPicksOnTheMap) {
  Base(300, 20, 20, 1);
  PlaceShip(2, 2, SHIP_CV, 60);
  gLocations[FormTaskForce(300, {2})].linkedLocation = 0;
  // A group's home may be a ship, written as SHIP_ID_BASE plus the ship number. Its hex then has
  // to be found through the ship and the force that carries it.
  PlaceGroup(10, SHIP_ID_BASE + 2, 6, AIR_MISSION_ESCORT, FIGHTER);
  PlaceGroup(11, SHIP_ID_BASE + 2, 6, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
  struct Case {
    int32_t phase;
    int32_t pickMode;
  } cases[] = {{0, 0}, {1, 3}, {1, 4}};
  for (const Case& c : cases) {
    gInterfacePhase = c.phase;
    gMapPickMode = c.pickMode;
    EXPECT_TRUE(AirGroupsShareHex(10, 11)) << "pick mode " << c.pickMode;
    EXPECT_EQ(MaxEscortFighterRange(11), 10) << "pick mode " << c.pickMode;
  }
  // These globals outlive the test, so both are put back to 0.
  gInterfacePhase = 0;
  gMapPickMode = 0;
}

TEST_F(StrikeTargetsTest, ACarrierGroupOfSideOneLooksNoFartherThanFourHexes) {
  Base(300, 20, 20, 1);
  Base(310, 10, 10, 0);
  PlaceShip(2, 2, SHIP_CV, 60);
  int16_t carrierTf = FormTaskForce(300, {2});
  gLocations[carrierTf].linkedLocation = 0;
  AirGroup& group = PlaceGroup(10, SHIP_ID_BASE + 2, 6, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
  // A long range keeps the aircraft itself from being the limit, so that the four hexes allowed to
  // the carrier group show.
  gAircraftTypes[DIVE_BOMBER].range = 90;
  int16_t far = TaskForceAt(310, 25, 20, 5, SHIP_CV);
  EXPECT_EQ(ChooseNavalStrikeTarget(10), 0) << "5 hexes away";
  // Moves the force from 5 hexes away to exactly 4, the last distance allowed.
  gLocations[far].x = 24;
  EXPECT_EQ(ChooseNavalStrikeTarget(10), far);
  // The smaller of the two limits wins: the force at 4 hexes is within the carrier limit but
  // beyond the group's own 3.
  group.strikeRange = 3;
  EXPECT_EQ(ChooseNavalStrikeTarget(10), 0) << "the group's own range limit holds too";
}

TEST_F(StrikeTargetsTest, TheNavalChooserTakesTheMostValuableForceAndShunsStrongPatrols) {
  Base(300, 20, 20, 1);
  Base(310, 10, 10, 0);
  PlaceGroup(10, 300, 6, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
  int16_t destroyers = TaskForceAt(310, 24, 20, 5, SHIP_DD);
  int16_t carriers = TaskForceAt(310, 25, 20, 6, SHIP_CV);
  // The nearest of the three forces, left undetected below, so that a chooser ignoring detection
  // would have a battleship to fall for.
  int16_t hidden = TaskForceAt(310, 23, 20, 7, SHIP_BB);
  gLocations[hidden].detectionLevel = 0;
  EXPECT_EQ(ChooseNavalStrikeTarget(10), carriers);
  // The patrol does not make the force worthless in itself; it is weighed against the escorts at
  // hand. With none, ten patrol planes turn the strike to the destroyers, and four escorts counted
  // three times make 12, enough to bring it back.
  gLocations[carriers].capPlanes = 10;  // ten patrol planes, no escort
  EXPECT_EQ(ChooseNavalStrikeTarget(10), destroyers);
  PlaceGroup(11, 300, 4, AIR_MISSION_ESCORT, FIGHTER);  // 3 x 4 escorts outnumber them
  EXPECT_EQ(ChooseNavalStrikeTarget(10), carriers);
}

// Two ways lead to a target: a fighter group in the same hex, or a bomber rugged enough to go
// alone. Going alone also needs the base to be marked by pulseMarkA, so durability 56 by itself
// still yields 0.
TEST_F(StrikeTargetsTest, TheBaseChooserNeedsEscortsUnlessItFliesAlone) {
  Base(300, 20, 20, 1);
  Base(301, 25, 20, 0).planeCount = 20;
  PlaceGroup(10, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 0) << "no fighter shares the hex";
  gAircraftTypes[DIVE_BOMBER].durability = 56;
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 0) << "alone, it goes only where a strike is aimed";
  gLocations[301].pulseMarkA = 1;
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 301) << "a rugged bomber flies unescorted";
  gLocations[301].pulseMarkA = 0;
  gAircraftTypes[DIVE_BOMBER].durability = 30;
  // The fighters are on an airfield attack and not on escort duty, which is enough here: what
  // counts is that they share the hex.
  PlaceGroup(11, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER);
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 301);
  gAirGroups[10].readyCount = 3;
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 0) << "fewer ready than half the group";
}

TEST_F(StrikeTargetsTest, StrongPatrolsTakeNearlyAllOfABasesValue) {
  Base(300, 20, 20, 1);
  Location& rich = Base(301, 25, 20, 0);
  Location& poor = Base(302, 20, 25, 0);
  // Both bases hold 20 planes, so the supply, 20000 against 2000, decides between them until the
  // patrol is added.
  rich.planeCount = 20;
  rich.supply = 20000;
  poor.planeCount = 20;
  poor.supply = 2000;
  PlaceGroup(10, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  PlaceGroup(11, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, FIGHTER);
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 301);
  // A patrol this large must outweigh ten times the supply.
  rich.capPlanes = 500;
  EXPECT_EQ(ChooseAirBaseAttackTarget(10), 302);
}

TEST_F(StrikeTargetsTest, GroundAndReconChoosersLookAtTheSetTargetsHex) {
  Base(300, 20, 20, 1);
  Base(301, 25, 20, 0);
  Location& infantry = PlaceGroundUnit(901, 25, 20, 0);
  Location& artillery = PlaceGroundUnit(902, 25, 20, 0);
  // Bait in the neighbouring hex: its assault of 500 would win if the chooser looked beyond the
  // hex of the set target.
  PlaceGroundUnit(903, 26, 20, 0).assault = 500;  // another hex
  infantry.assault = 20;
  artillery.guns = 30;
  AirGroup& group = PlaceGroup(10, 300, 6, 4, DIVE_BOMBER);
  gAircraftTypes[DIVE_BOMBER].durability = 56;
  EXPECT_EQ(ChooseGroundAttackTarget(10), 0) << "no set target, nothing to look at";
  group.target = 301;
  ScriptDiceDraws({0, 0, 3000});  // flak tests, then the tie-break of two units at one distance
  EXPECT_EQ(ChooseGroundAttackTarget(10), 902);
  // The chooser does not give up when the group is too weak for the units; it falls back on the
  // base the group was sent to.
  group.readyCount = 1;
  EXPECT_EQ(ChooseGroundAttackTarget(10), 301) << "too few planes: the base of the set target";

  group.mission = AIR_MISSION_RECON;
  group.readyCount = 1;
  // The artillery is already well known, which leaves the infantry of the same hex as the unit
  // worth a flight.
  artillery.detectionLevel = 9;
  // Draws are used up in the order the rows are examined, so this script holds only while the base
  // comes before its units.
  ScriptDiceDraws({0, 0, 23000, 0, 0});  // the base, then the units of its hex
  EXPECT_EQ(ChooseReconTarget(10), 901) << "the little-known unit is worth a look";
  group.target = 0;
  EXPECT_EQ(ChooseReconTarget(10), 903) << "without a set target every hex in reach";
}

TEST_F(StrikeTargetsTest, CityAttacksCountTheIndustryOfTheKindAndAtomicAttacksTheHomeIslands) {
  DefineDevice(520, 0, 1);
  Base(300, 20, 20, 1);
  Base(340, 25, 20, 0);
  Base(400, 24, 20, 0);
  // Base 400 holds ten times the industry of base 340, so a choice by numbers alone goes to 400.
  // When the mission changes below, 340 must win in spite of that.
  SetUnitElements(340, 0, 520, 5);
  SetUnitElements(400, 0, 520, 50);
  SetUnitElements(400, 1, 237, 9);
  EXPECT_EQ(CountDevicesOfKind(400, 1), 50);
  EXPECT_EQ(CountDevicesOfKind(400, 7), 9);
  EXPECT_EQ(CountDevicesOfKind(400, 12), 0);
  AirGroup& group = PlaceGroup(10, 300, 6, 13, LEVEL_BOMBER);
  gAircraftTypes[LEVEL_BOMBER].durability = 60;
  // Picks the kind of device that is counted, here the kind given to device 520 above.
  group.industryTarget = 1;
  EXPECT_EQ(ChooseAirStrikeTarget(10), 400);
  group.mission = 15;
  EXPECT_EQ(ChooseAirStrikeTarget(10), 340) << "only the home islands";
}

class LaunchStrikeTest : public StrikeTargetsTest {
 protected:
  // The parent's SetUp has to run first, since it prepares the tables in which the two bases and
  // the lead are then placed.
  void SetUp() override {
    StrikeTargetsTest::SetUp();
    Base(300, 20, 20, 1);
    Base(301, 25, 20, 0);
    lead_ = &PlaceGroup(10, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  }
  // Points at row 10 of the group table, which the fixture does not own. It is set anew for each
  // test.
  AirGroup* lead_ = nullptr;
};

TEST_F(LaunchStrikeTest, TheFirstPassIsCalledOffAgainstMoreFightersThanEscorts) {
  // Groups at night readiness never join a day strike: each case has a lead of its own
  // and the escorts stay at home.
  PlaceGroup(11, 300, 9, AIR_MISSION_ESCORT, FIGHTER).nightCapable = 1;
  lead_->nightCapable = 1;
  // The nine fighters of group 11 set the boundary even though they stay at home. Of 20 fighters
  // 10 rise, more than nine, and the first pass is called off; of 18 only 9 rise and it flies. The
  // second pass goes ahead at 20 as well.
  struct Case {
    int16_t lead;
    int16_t fighters;  // present at the base; half of them rise
    int16_t pass;
    bool flies;
  } cases[] = {{20, 20, 1, false}, {21, 18, 1, true}, {22, 20, 2, true}};
  // All leads are placed before the first launch, and night readiness keeps them from joining each
  // other. It does not hold back a group that is itself passed in as the lead.
  for (const Case& c : cases) PlaceGroup(c.lead, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER).nightCapable = 1;
  for (const Case& c : cases) {
    gLocations[301].planesByKind[KIND_FIGHTER] = c.fighters;
    LaunchStrikeWithJoiners(c.lead, 5, 301, 1, c.pass);
    EXPECT_EQ(FlightsOf(c.lead).size(), c.flies ? 1u : 0u) << c.fighters << " fighters, pass " << c.pass;
  }
  lead_->target = 301;  // sent there: it goes whatever the odds
  gLocations[301].planesByKind[KIND_FIGHTER] = 100;
  LaunchStrikeWithJoiners(10, 5, 301, 1, 1);
  EXPECT_EQ(FlightsOf(10).size(), 1u);
}

// Escorts are taken in group order, and the number already aloft is tested before each one joins.
// The limit is 2 x 2 + 1 = 5: groups 11, 12 and 13 find 0, 2 and 4 aloft and join, while group 14
// finds 6 and stays. The bombers of group 15 are not held back by this limit.
TEST_F(LaunchStrikeTest, JoiningEscortsStopOnceTheyOutnumberTwiceTheBasePatrolsPlusOne) {
  for (int16_t id = 11; id <= 14; ++id) PlaceGroup(id, 300, 2, AIR_MISSION_ESCORT, FIGHTER);
  PlaceGroup(15, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  PlaceGroup(16, 300, 4, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);  // no land strikes for it
  gLocations[301].capPlanes = 2;
  LaunchStrikeWithJoiners(10, 5, 301, 1, 1);
  EXPECT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_EQ(FlightsOf(11).size(), 1u);
  EXPECT_EQ(FlightsOf(12).size(), 1u);
  EXPECT_EQ(FlightsOf(13).size(), 1u) << "4 escorts are not above 2 x 2 + 1";
  EXPECT_TRUE(FlightsOf(14).empty()) << "6 escorts are";
  EXPECT_EQ(FlightsOf(15).size(), 1u);
  EXPECT_TRUE(FlightsOf(16).empty());
  EXPECT_EQ(gFlights[FlightsOf(11)[0]].mission, FLIGHT_KIND_ESCORT);
  EXPECT_EQ(gFlights[FlightsOf(15)[0]].target, 301);
}

// Each case: a fresh lead sent at a one-ship force and one candidate of the hex; groups
// of earlier cases are put to night readiness, which keeps them out of day strikes.
TEST_F(LaunchStrikeTest, WhoJoinsAStrikeOnATaskForce) {
  int16_t tf = TaskForceAt(301, 24, 20, 5, SHIP_CV);
  lead_->nightCapable = 1;
  struct Case {
    const char* name;
    int16_t phase;
    // Handed to the launch as it stands and not measured on the map, so a case can ask for 8 or 9
    // hexes while the force lies 4 away.
    int16_t distance;
    int16_t mission;
    int16_t distanceLoad;
    bool joins;
  } cases[] = {
      {"naval group within its radius", 1, 4, AIR_MISSION_NAVAL_ATTACK, 0, true},
      {"naval group past its second-wave limit", 1, 4, AIR_MISSION_NAVAL_ATTACK, 6, false},
      {"airfield group in the morning", 1, 4, AIR_MISSION_AIRFIELD_ATTACK, 0, false},
      {"airfield group in the afternoon within two thirds of its radius", 2, 8, AIR_MISSION_AIRFIELD_ATTACK, 0, true},
      {"airfield group in the afternoon beyond two thirds of its radius", 2, 9, AIR_MISSION_AIRFIELD_ATTACK, 0, false},
      {"naval group in the afternoon", 2, 9, AIR_MISSION_NAVAL_ATTACK, 0, true},
      {"recon group", 2, 4, AIR_MISSION_RECON, 0, false},
      {"escort within its radius", 1, 10, AIR_MISSION_ESCORT, 0, true},
  };
  int16_t id = 20;
  for (const Case& c : cases) {
    AirGroup& lead = PlaceGroup(id, 300, 2, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
    // A set target together with the second pass makes sure that the lead itself flies, so a
    // missing joiner is due to the joiner's own conditions.
    lead.target = tf;
    AirGroup& joiner = PlaceGroup(static_cast<int16_t>(id + 1), 300, 4, c.mission,
                                  c.mission == AIR_MISSION_ESCORT ? FIGHTER : DIVE_BOMBER);
    joiner.distanceLoad = c.distanceLoad;
    LaunchStrikeWithJoiners(id, c.distance, tf, c.phase, 2);
    EXPECT_EQ(!FlightsOf(id + 1).empty(), c.joins) << c.name;
    // Both groups of the case are retired, or they could join the strike of the next lead.
    lead.nightCapable = 1;
    joiner.nightCapable = 1;
    id = static_cast<int16_t>(id + 2);
  }

  // Once the strike holds more than nine planes a ship, no more bombers join; escorts do.
  PlaceGroup(id, 300, 2, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER).target = tf;
  // With one ship in the force the limit is nine planes. The lead's 2 and the first group's 5 make
  // 7, so the second still joins; that makes 12, and the third stays at home.
  for (int16_t j = 1; j <= 3; ++j) PlaceGroup(static_cast<int16_t>(id + j), 300, 5, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
  PlaceGroup(static_cast<int16_t>(id + 4), 300, 5, AIR_MISSION_ESCORT, FIGHTER);
  LaunchStrikeWithJoiners(id, 4, tf, 1, 1);
  EXPECT_FALSE(FlightsOf(id + 1).empty());
  EXPECT_FALSE(FlightsOf(id + 2).empty());
  EXPECT_TRUE(FlightsOf(id + 3).empty()) << "at most 2 + 5 + 5 planes are already aloft";
  EXPECT_FALSE(FlightsOf(id + 4).empty());
}

// In the afternoon only naval groups and escorts join a strike on a base; a naval group
// over a crowded harbour attacks it as a port, and a computer-run group at a field climbs
// out of reach of strong flak.
TEST_F(LaunchStrikeTest, AnAfternoonStrikeOnABaseTakesNavalGroupsOverACrowdedHarbour) {
  // Kept so that the side can be put back at the end, since the global outlives the test.
  const int16_t computerSide = gComputerSide;
  gComputerSide = 1;
  Location& target = gLocations[301];
  target.flak = 25;
  struct Case {
    int16_t ships;
    bool joins;
  } cases[] = {{7, true}, {0, false}};
  int16_t id = 20;
  for (const Case& c : cases) {
    target.shipCount = c.ships;
    PlaceGroup(id, 300, 2, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
    AirGroup& naval = PlaceGroup(static_cast<int16_t>(id + 1), 300, 4, AIR_MISSION_NAVAL_ATTACK, DIVE_BOMBER);
    // Low enough for the climb to show: 100 feet becomes 6000 under the strong flak if the group
    // flies, and stays as it is if the group does not join.
    naval.altitude = 100;
    PlaceGroup(static_cast<int16_t>(id + 2), 300, 4, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
    PlaceGroup(static_cast<int16_t>(id + 3), 300, 4, AIR_MISSION_ESCORT, FIGHTER);
    LaunchStrikeWithJoiners(id, 5, 301, 2, 1);
    EXPECT_FALSE(FlightsOf(id).empty()) << c.ships << " ships";
    EXPECT_EQ(!FlightsOf(id + 1).empty(), c.joins) << c.ships << " ships";
    EXPECT_EQ(naval.altitude, c.joins ? 6000 : 100) << c.ships << " ships";
    EXPECT_TRUE(FlightsOf(id + 2).empty()) << c.ships << " ships";
    EXPECT_FALSE(FlightsOf(id + 3).empty()) << c.ships << " ships";
    // All four groups of the case are put to night readiness, or they could join the lead of the
    // next one.
    for (int16_t g = id; g < id + 4; ++g) gAirGroups[g].nightCapable = 1;
    id = static_cast<int16_t>(id + 4);
  }
  gComputerSide = computerSide;
}

TEST_F(LaunchStrikeTest, AStrikeOnAForceAtSeaWithoutASetTargetIsCalledOffToo) {
  int16_t tf = TaskForceAt(301, 24, 20, 5, SHIP_CV);
  // Patrols over a task force weigh on the decision just as the fighters of a base do.
  gLocations[tf].capPlanes = 20;
  LaunchStrikeWithJoiners(10, 4, tf, 1, 1);
  EXPECT_TRUE(FlightsOf(10).empty()) << "20 patrol planes, no escort";
  // The only change between the two calls. The first launched nothing, so the same group is still
  // on the ground and can be sent again.
  lead_->target = tf;
  LaunchStrikeWithJoiners(10, 4, tf, 1, 1);
  EXPECT_EQ(FlightsOf(10).size(), 1u) << "sent there";
}

TEST_F(LaunchStrikeTest, ReconAndSweepsTakeNoJoinersAndSovietTargetsWaitForTheEntry) {
  PlaceGroup(11, 300, 4, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  // Group 11 could join a morning strike on a base, as a bomber group like it does in the escort
  // test above. It is the lead's mission that keeps it at home.
  lead_->mission = 5;
  LaunchStrikeWithJoiners(10, 5, 301, 1, 1);
  EXPECT_EQ(FlightsOf(10).size(), 1u);
  EXPECT_TRUE(FlightsOf(11).empty());

  gLocations[301].nationality = NATIONALITY_SOVIET;
  gHqPlans[14].state = 1;
  // A fresh lead, because group 10 already has a flight from the first half of the test.
  PlaceGroup(12, 300, 6, AIR_MISSION_AIRFIELD_ATTACK, DIVE_BOMBER);
  LaunchStrikeWithJoiners(12, 5, 301, 1, 1);
  EXPECT_TRUE(FlightsOf(12).empty());
  EXPECT_TRUE(FlightsOf(11).empty());
  // A strike that is refused must not use up planes: all six are still ready.
  EXPECT_EQ(gAirGroups[12].readyCount, 6);
}

}  // namespace
