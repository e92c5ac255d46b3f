/*
 * Drives air strikes through flak, the bombing run, reconnaissance and strafing, and checks the
 * marks they leave in the global tables. A test places ships or ground units, launches a flight at
 * them, scripts the dice last where the outcome hangs on them, calls one stage or the whole
 * approach, then reads back flights, planes, pilots, locations and recorded notices. The target's
 * replenishTarget works as a counter of flak passes and bombing planes, which tells the tests
 * which stages ran. Table-driven tests rebuild the world inside the loop, so a case does not
 * depend on the tables the last one left.
 */
#include "combat/strike_attacks.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/flak.h"
#include "tests/combat/strike_attacks_fixture.h"
#include "world/air_missions.h"
#include "world/hex_grids.h"
#include "world/report_files.h"
#include "world/ship_chains.h"

namespace {

// Copies the report row into a string so that a test can search it and print it when a check
// fails.
std::string ReportLine(int32_t row) { return std::string(gOperationsReportLines[row]); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Flak

struct GunReachCase {
  const char* name;
  bool atBase;
  int16_t gun;
  uint16_t altitude;
  bool fires;
};

// The lower limit of a gun depends on where its ship lies: the heavy gun that cannot reach planes
// at 1000 feet from port does so in a task force, while the light gun's ceiling keeps it silent at
// 25000 feet even at sea.
TEST_F(StrikeAttackTest, ShipGunsFireOnlyWithinTheirReach) {
  const GunReachCase cases[] = {
      {"heavy gun at a base, low planes", true, HEAVY_AA_GUN, 1000, false},
      {"heavy gun in a task force, low planes", false, HEAVY_AA_GUN, 1000, true},
      {"light gun at a base, low planes", true, AA_GUN, 1000, true},
      {"light gun at sea, planes above its ceiling", false, AA_GUN, 25000, false},
  };
  for (const GunReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp before the body and runs TearDown once more after it, so
    // the fixture must stand two setups in a row and a second teardown.
    SetUp();
    PlaceShip(3001, 1, 6, 0, "Portland");
    ArmShip(3001, c.gun);
    int16_t place = BASE;
    if (c.atBase) {
      RemoveShipFromTaskForce(3001, BASE);
    } else {
      place = CreateTaskForce(BASE);
      // The second argument is the place the ship ends up in, so the same call serves for the port
      // and for the new task force. The force's ship count is then written directly.
      RemoveShipFromTaskForce(3001, place);
      gLocations[place].shipCount = 1;
    }
    // The ship under attack always has its guns manned.
    gCombatTargetShip = 3001;
    const int32_t flak = ShipFlak(place, c.altitude);
    // Flak and ammunition must agree: the value is above zero exactly when one of the ship's 50
    // rounds has gone.
    EXPECT_EQ(flak > 0, c.fires);
    EXPECT_EQ(gShips[3001].ammo[0], c.fires ? 49 : 50) << "a gun that fires spends a round";
    TearDown();
  }
}

TEST_F(StrikeAttackTest, APortAttackAlsoMeetsTheGunsOfTheShipsInPort) {
  PlaceShip(3001, 1, 6, 0, "Portland");
  ArmShip(3001, AA_GUN);
  RemoveShipFromTaskForce(3001, BASE);
  // TotalFlakAtTarget is given a hex and no location, so the hex has to lead to the base before
  // the ships in port can be found.
  gHexBaseId[HexGridIndex(20, 20)] = BASE;
  const int32_t flight = LaunchFlight(BASE, FLIGHT_KIND_STRIKE, 3000, 1);

  gAirGroups[GROUP].mission = AIR_MISSION_PORT_ATTACK;
  ScriptLowDice();
  EXPECT_GT(TotalFlakAtTarget(flight, 20, 20, 3000), 0);

  // Only the mission changes here. Ship, gun and flight stay as they were, so the drop to zero
  // comes from leaving out the ships in port.
  gAirGroups[GROUP].mission = AIR_MISSION_AIRFIELD_ATTACK;
  EXPECT_EQ(TotalFlakAtTarget(flight, 20, 20, 3000), 0) << "an airfield strike meets only the guns ashore";
  EXPECT_EQ(TotalFlakAtTarget(flight, 0, 20, 3000), 0) << "no hex, no flak";
}

TEST_F(StrikeAttackTest, TheRaidsFlakIsSharedAmongItsStrikeFlightsOnly) {
  const int16_t taskForce = TargetTaskForce({6});
  for (int n = 0; n < 3; ++n) LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 1);
  const int32_t escort = LaunchFlight(taskForce, FLIGHT_KIND_ESCORT, 3000, 1);
  const int32_t otherWave = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 1);
  // A raid is the set of flights with one target and one distance, so moving this flight to 5
  // takes it out of the first raid. The other three strikes stand at 3 and the escort is not
  // counted, hence 3 and 1 below.
  gFlights[otherWave].distance = 5;

  EXPECT_EQ(CountRaidStrikeFlights(taskForce, 3), 3);
  EXPECT_EQ(CountRaidStrikeFlights(taskForce, 5), 1);
  // A flight of a raid without strike flights still meets the flak undivided.
  ResolveFlak(escort, BASE);
  // No strike flight is bound for BASE, so the number to share the flak by is zero. The counter
  // reaching 1 shows that the pass was carried through all the same.
  EXPECT_EQ(gLocations[BASE].replenishTarget, 1);
}

struct FlakHitCase {
  const char* name;
  uint8_t durability;
  uint8_t damageBefore;
  bool lost;
  // Compared only when the plane survives; the row of the lost plane leaves it at 0.
  uint8_t damageAfter;
};

// With every die at its highest a slow plane is hit and takes the least damage, 6.
TEST_F(StrikeAttackTest, AFlakHitDamagesThePlaneAndDestroysItAtAQuarterOverItsDurability) {
  // The hit adds 6. For durability 10 the limit lies at 12.5, so the plane bears it; for
  // durability 4 it lies at 5, and 6 is too much. In the last row 250 + 6 = 256 would wrap to 0 in
  // a byte, so the damage must stop at 255, which is still below that plane's limit of 300.
  const FlakHitCase cases[] = {
      {"sturdy plane keeps flying", 10, 0, false, 6},
      {"fragile plane is lost", 4, 0, true, 0},
      {"worn plane's damage is held at the record's limit, not wrapped", 240, 250, false, 255},
  };
  for (const FlakHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetBomberKind(KIND_DIVE_BOMBER, c.durability);
    const int16_t taskForce = TargetTaskForce({6});
    const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 1);
    const int32_t plane = FirstPlaneOf(flight);
    gPlane[plane].damage = c.damageBefore;
    // The rosters are filled by hand with this one plane, so that a loss has something to take
    // away. The flight is a strike, so only the strike roster is checked.
    gStrikePlanesByType[BOMBER] = 1;
    gEscortPlanesByType[BOMBER] = 1;

    ScriptHighDice();
    ResolveFlak(flight, taskForce);

    EXPECT_EQ(FlyingPlanes(flight), c.lost ? 0 : 1);
    EXPECT_EQ(gFlights[flight].planeCount, c.lost ? 0 : 1);
    EXPECT_EQ(gStrikePlanesByType[BOMBER], c.lost ? 0 : 1) << "a loss leaves the raid's rosters";
    EXPECT_EQ(gAirGroups[GROUP].morale, c.lost ? 46 : 49) << "a hit costs morale, a loss more";
    if (!c.lost) {
      EXPECT_EQ(gPlane[plane].damage, c.damageAfter);
      EXPECT_EQ(gPlane[plane].lastAttacker, -2) << "marked as hit by flak";
    }
    EXPECT_EQ(gLocations[taskForce].replenishTarget, 1) << "the flak pass counts against the target";
    TearDown();
  }
}

struct FlakLinesCase {
  const char* name;
  int32_t phase;
  bool panelOpen;
  bool shown;
};

TEST_F(StrikeAttackTest, FlakLossesShowOnlyOnTheDayCombatPanelButAlwaysCount) {
  // A line needs both a daytime phase and an open panel. Each hidden case fails just one of the
  // two, so neither condition can stand in for the other.
  const FlakLinesCase cases[] = {
      {"morning, panel open", 1, true, true},
      {"night, panel open", AIR_PHASE_NIGHT, true, false},
      {"afternoon, panel closed", 2, false, false},
  };
  for (const FlakLinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gAirPhase = c.phase;
    Notices().panelOpen = c.panelOpen;
    // Emptied for each case, so that a line from the first one cannot pass for a line of a later,
    // silent case.
    Notices().lines.clear();
    const int16_t taskForce = TargetTaskForce({6});
    const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 2);

    ScriptHighDice();
    ResolveFlak(flight, taskForce);

    // Checked in each case, because hiding the lines must not change the losses.
    EXPECT_EQ(FlyingPlanes(flight), 0);
    EXPECT_EQ(Notices().Has("combat: : Val destroyed by flak"), c.shown);
    // The two planes go down one after the other: the first line carries one colon as its mark,
    // the second carries two.
    EXPECT_EQ(Notices().Has("combat: :: Val destroyed by flak"), c.shown) << "the marks grow with each hit";
    TearDown();
  }
}

TEST_F(StrikeAttackTest, ALevelBomberAtExactlyTorpedoHeightIsShotAtAsATorpedoBomber) {
  for (uint16_t altitude : {uint16_t{200}, uint16_t{300}}) {
    SCOPED_TRACE(altitude);
    SetUp();
    // Tough enough to outlast the hit, so that the tally and the morale below show the effect of
    // being hit and not of losing the plane.
    SetBomberKind(KIND_LEVEL_BOMBER, 100);
    const int16_t taskForce = TargetTaskForce({6});
    const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, altitude, 1);

    ScriptHighDice();
    ResolveFlak(flight, taskForce);

    // A level bomber hit low over ships breaks formation: more disorder, less morale.
    const bool levelRun = altitude != TORPEDO_HEIGHT;
    // A hit on the level run adds five more to the tally and takes two more from morale than one
    // on the torpedo run, so a wrong comparison at the exact height shows in both checks.
    EXPECT_EQ(gFlights[flight].lossTally, levelRun ? 7 : 2);
    EXPECT_EQ(gAirGroups[GROUP].morale, levelRun ? 47 : 49);
    TearDown();
  }
}

// ---------------------------------------------------------------------------------------
// The bombing run

struct RunCase {
  const char* name;
  uint8_t kind;
  int16_t flightKind;
  uint16_t altitude;
  // True sends the flight at a task force, false at the base. Over the base it is the mission that
  // decides whether there are ships to torpedo.
  bool taskForce;
  int16_t mission;
  uint16_t runAltitude;
};

TEST_F(StrikeAttackTest, EachAircraftKindFliesItsOwnRun) {
  // The rows sit on both sides of the limits: 499 feet turns a level bomber over ships into a
  // torpedo plane and 500 does not; a dive bomber at 6000 pulls down to 2000 but at 4999 keeps its
  // height. The flight kind outranks the aircraft kind, so the same dive bomber as a kamikaze ends
  // at 100. The last row sends a height beyond the accuracy table through the run, which must
  // still finish.
  const RunCase cases[] = {
      {"level bomber just under 500 feet over ships goes in with torpedoes", KIND_LEVEL_BOMBER, FLIGHT_KIND_STRIKE,
       499, true, AIR_MISSION_NAVAL_ATTACK, TORPEDO_HEIGHT},
      {"level bomber at 500 feet stays a level bomber", KIND_LEVEL_BOMBER, FLIGHT_KIND_STRIKE, 500, true,
       AIR_MISSION_NAVAL_ATTACK, 500},
      {"low level bomber on a port attack uses torpedoes", KIND_LEVEL_BOMBER, FLIGHT_KIND_STRIKE, 400, false,
       AIR_MISSION_PORT_ATTACK, TORPEDO_HEIGHT},
      {"low level bomber on an airfield attack bombs", KIND_LEVEL_BOMBER, FLIGHT_KIND_STRIKE, 400, false,
       AIR_MISSION_AIRFIELD_ATTACK, 400},
      {"torpedo bomber comes down to the water against ships", KIND_TORPEDO_BOMBER, FLIGHT_KIND_STRIKE, 1500, true,
       AIR_MISSION_NAVAL_ATTACK, TORPEDO_HEIGHT},
      {"torpedo bomber keeps its height over land", KIND_TORPEDO_BOMBER, FLIGHT_KIND_STRIKE, 1500, false,
       AIR_MISSION_AIRFIELD_ATTACK, 1500},
      {"dive bomber dives from height", KIND_DIVE_BOMBER, FLIGHT_KIND_STRIKE, 6000, true, AIR_MISSION_NAVAL_ATTACK,
       2000},
      {"dive bomber below 5,000 feet glides in", KIND_DIVE_BOMBER, FLIGHT_KIND_STRIKE, 4999, true,
       AIR_MISSION_NAVAL_ATTACK, 4999},
      {"kamikaze dives to the deck", KIND_DIVE_BOMBER, FLIGHT_KIND_KAMIKAZE, 6000, true, AIR_MISSION_NAVAL_ATTACK,
       100},
      {"level bomber above the accuracy table", KIND_LEVEL_BOMBER, FLIGHT_KIND_STRIKE, 60000, false,
       AIR_MISSION_AIRFIELD_ATTACK, 60000},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetBomberKind(c.kind, 200);
    gAirGroups[GROUP].mission = c.mission;
    const int16_t target = c.taskForce ? TargetTaskForce({6}) : BASE;
    const int32_t flight = LaunchFlight(target, c.flightKind, c.altitude, 2);

    ExecuteBombingRun(flight);

    // The run writes the height it settles on back into the flight, which makes the choice of run
    // visible without looking at the bombs.
    EXPECT_EQ(gFlights[flight].altitude, c.runAltitude);
    TearDown();
  }
}

TEST_F(StrikeAttackTest, AStrikeOnATaskForcePicksAShipAndBombsIt) {
  Notices().panelOpen = true;
  const int16_t taskForce = TargetTaskForce({1});
  gShips[3001].ammo[0] = 0;  // silent guns: every plane reaches its run
  // Read before the attack, since the test checks only that fuel was burnt and not how much.
  const int16_t enduranceBefore = gShips[3001].endurance;
  const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 2);

  AttackShipTarget(flight, taskForce);

  EXPECT_EQ(gCombatTargetShip, 3001);
  EXPECT_TRUE(Notices().Has("ship art 3001 12200"));
  EXPECT_TRUE(Notices().Has("combat: 2 x Val ~ attacking Lexington"));
  EXPECT_EQ(gFlights[flight].radarDetection, 2);
  EXPECT_EQ(gLocations[taskForce].replenishTarget, 4) << "two flak passes and the two planes of the run";
  EXPECT_LT(gShips[3001].endurance, enduranceBefore) << "manoeuvring under attack burns fuel";
}

TEST_F(StrikeAttackTest, KamikazesAreSpentInTheirDiveWhileOtherCrewsLearn) {
  for (int16_t kind : {FLIGHT_KIND_KAMIKAZE, FLIGHT_KIND_STRIKE}) {
    SCOPED_TRACE(kind);
    SetUp();
    SetBomberKind(KIND_DIVE_BOMBER, 200);
    const int16_t taskForce = TargetTaskForce({1});
    // With the ship's guns silent, planes missing afterwards were spent in the dive and not shot
    // down.
    gShips[3001].ammo[0] = 0;
    const int32_t flight = LaunchFlight(taskForce, kind, 3000, 2);
    // Taken before the run, because no plane of a kamikaze flight is left flying afterwards to
    // lead to its pilot.
    const int32_t pilot = gPlane[FirstPlaneOf(flight)].pilot;

    ExecuteBombingRun(flight);

    if (kind == FLIGHT_KIND_KAMIKAZE) {
      EXPECT_EQ(FlyingPlanes(flight), 0);
    } else {
      EXPECT_EQ(FlyingPlanes(flight), 2);
      EXPECT_GE(gPilot[pilot].experiencePoints, 10);
    }
    TearDown();
  }
}

TEST_F(StrikeAttackTest, TorpedoesThatMissTheShipAreCountedForTheDisplay) {
  for (int32_t accuracy : {0, 1000000}) {
    SCOPED_TRACE(accuracy);
    SetUp();
    // Zeroed for each accuracy, since the checks below compare the total itself and not a
    // difference.
    Notices().torpedoMisses = 0;
    SetBomberKind(KIND_TORPEDO_BOMBER, 200);
    const int16_t taskForce = TargetTaskForce({1});
    const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, TORPEDO_HEIGHT, 1, TORPEDO);
    // DeliverBombs is called directly here, without the step of AttackShipTarget that picks the
    // ship, so the target has to be set by hand.
    gCombatTargetShip = 3001;

    // Enough high draws to last through the hits the torpedoes resolve on the ship.
    ScriptHighDice(20000);
    // The ship aimed at is returned whether or not a torpedo hits it.
    EXPECT_EQ(DeliverBombs(FirstPlaneOf(flight), accuracy, taskForce), 3001);
    // A sure first torpedo hits and is not counted; the spread of the second one
    // depends on how well the ship evades.
    if (accuracy == 0) {
      // The single plane releases two torpedoes, so with no accuracy at all both are counted as
      // misses.
      EXPECT_EQ(Notices().torpedoMisses, 2);
    } else {
      EXPECT_LT(Notices().torpedoMisses, 2);
    }
    TearDown();
  }
}

struct NoShipCase {
  const char* name;
  uint8_t type;
  int16_t flooding;
  int16_t shipCount;
  bool reported;
};

TEST_F(StrikeAttackTest, AStrikeThatFindsNoShipToAttackDropsNothing) {
  // The first two forces hold a ship that may not be picked, and the section reports that it found
  // nothing. The empty force is passed over without a word.
  const NoShipCase cases[] = {
      {"only a ship of a type raids do not go for", 49, 0, 1, true},
      {"only a sinking ship", 1, 99, 1, true},
      {"a task force without ships", 1, 0, 0, false},
  };
  for (const NoShipCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Notices().lines.clear();
    const int16_t taskForce = TargetTaskForce({c.type});
    gShips[3001].flooding = c.flooding;
    // In the last case this hides the ship that TargetTaskForce placed, so the force counts as
    // empty although the ship's record is still there.
    gLocations[taskForce].shipCount = c.shipCount;
    const int32_t flight = LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 3000, 2);

    AttackShipTarget(flight, taskForce);

    EXPECT_EQ(Notices().Has("combat: Val section unable to locate target"), c.reported);
    EXPECT_EQ(gLocations[taskForce].replenishTarget, 0) << "no flak, no run";
    EXPECT_EQ(FlyingPlanes(flight), 2);
    TearDown();
  }
}

// No dice are scripted, because the answers do not hang on them: type 49 carries no weight. Alone
// in port it yields 0, which also covers a total weight of zero, and beside a ship of type 1 it
// can never be drawn.
TEST_F(StrikeAttackTest, PickShipTargetTakesShipsInPortAndNeverAnUnweightedType) {
  PlaceShip(3001, 1, 49, 0, "Ferry");
  RemoveShipFromTaskForce(3001, BASE);
  EXPECT_EQ(PickShipTarget(BASE), 0);
  PlaceShip(3002, 2, 1, 0, "Saratoga");
  RemoveShipFromTaskForce(3002, BASE);
  EXPECT_EQ(PickShipTarget(BASE), 3002);
  EXPECT_EQ(PickShipTarget(950), 0) << "a ground unit has no ships";
}

TEST_F(StrikeAttackTest, ALargeStrikeOnShipsIsSplitIntoSectionsThatAttackInTurn) {
  SetBomberKind(KIND_DIVE_BOMBER, 200);
  const int16_t taskForce = TargetTaskForce({1});
  gShips[3001].ammo[0] = 0;
  // Launched as one flight of twelve at distance 3, the distance passed to ShowStrikeApproach, so
  // it belongs to the raid being flown.
  LaunchFlight(taskForce, FLIGHT_KIND_STRIKE, 10000, 12);

  ShowStrikeApproach(taskForce, 3);

  int32_t sections = 0;
  int32_t planes = 0;
  // Sections keep the target of the flight they were split from, so they are gathered by target.
  // Their sum shows that the split neither loses nor doubles a plane.
  for (int32_t id = 1; id < gFlightSlotCount; ++id) {
    if (gFlights[id].inUse == 0 || gFlights[id].target != taskForce) continue;
    ++sections;
    planes += gFlights[id].planeCount;
    EXPECT_LE(gFlights[id].planeCount, 9);
  }
  // With at most nine planes to a section, twelve need at least two.
  EXPECT_GE(sections, 2);
  EXPECT_EQ(planes, 12);
  EXPECT_TRUE(Notices().Has("combat: Clear skies over target"));
  EXPECT_EQ(Notices().CountContaining("Kaga-1 approaching target area"), sections);
  EXPECT_EQ(gCombatTargetShip, 0) << "no ship stays aimed at once the raid is over";
}

// ---------------------------------------------------------------------------------------
// Reconnaissance

TEST_F(StrikeAttackTest, AReconFlightPhotographsTheTargetAndRaisesItsSidesDetection) {
  // The recon type is written over the row that the fixture's group flies, so the launched planes
  // become recon planes without a new group.
  PlaceAircraftType(BOMBER, {.name = "Dinah", .kind = KIND_RECON, .maxSpeed = 20, .cruiseSpeed = 10});
  gAircraftTypes[BOMBER].durability = 200;
  Location& ally = PlaceGroundUnit(950, 20, 20, 1);
  // Both units share the base's hex and differ only in side, so a difference in their detection
  // can come from nothing else.
  Location& own = PlaceGroundUnit(951, 20, 20, 0);
  const int32_t flight = LaunchFlight(BASE, FLIGHT_KIND_RECON, 8000, 1, BOMB, 11, 99);

  ScriptLowDice();
  ShowStrikeApproach(BASE, 3);

  // Seen at once among enemies, then four levels more from the photographs.
  EXPECT_EQ(gLocations[BASE].detectionLevel, 5);
  EXPECT_EQ(ally.detectionLevel, 5);
  EXPECT_EQ(own.detectionLevel, 0) << "the flight's own side is not spotted";
  EXPECT_EQ(gLocations[BASE].replenishTarget, 2) << "a flak pass on the way in and out, no bombing run";
  // An assertion and not an expectation, since the next check reads row 0 and makes sense only if
  // it was written.
  ASSERT_EQ(gOperationsReportLineCount, 1);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the line and leaves its ending free.
  EXPECT_EQ(ReportLine(0).rfind("Dinah takes recon photos of Base 300", 0), 0u) << ReportLine(0);
  EXPECT_EQ(Notices().CountContaining("flight " + std::to_string(flight) + " 9: Dinah takes recon photos"), 1)
      << "with the combat panel closed the photo goes on the map";
}

TEST_F(StrikeAttackTest, ABombingRunOnABaseReportsWhatItSawOfTheHex) {
  SetBomberKind(KIND_LEVEL_BOMBER, 200);
  gAirGroups[GROUP].mission = AIR_MISSION_AIRFIELD_ATTACK;
  const int32_t flight = LaunchFlight(BASE, FLIGHT_KIND_STRIKE, 12000, 2, BOMB, 11, 99);

  ScriptLowDice();
  // Same hex and low dice as for the recon flight, but the base gains one level here where the
  // photographs brought it to 5, and no line enters the report.
  AttackLocationTarget(flight, BASE);

  EXPECT_EQ(gFlights[flight].radarDetection, 2);
  EXPECT_EQ(gLocations[BASE].replenishTarget, 2);
  EXPECT_EQ(gLocations[BASE].detectionLevel, 1) << "a bomber's crews see less than a recon plane";
  EXPECT_EQ(gOperationsReportLineCount, 0) << "no photos";
}

TEST_F(StrikeAttackTest, EveryRowOfTheTargetsHexAndSideTakesADetectionDrawAlsoOneOutOfPlay) {
  Location& arriving = PlaceGroundUnit(950, 20, 20, 1);
  arriving.arrivalTurn = 3;  // still to arrive: no detection change, but its draw
  Location& ally = PlaceGroundUnit(951, 20, 20, 1);
  const int32_t flight = LaunchFlight(BASE, FLIGHT_KIND_STRIKE, 12000, 1);
  // The chance is half of the best pilot's skill, so 80 gives 40 and a draw of 0 succeeds.
  gFlights[flight].bestPilotSkill = 80;  // a bomber's crews: chance 40, one level

  // The base, the unit still to arrive, the ally, in row order.
  ScriptDiceDraws({0, 0, 0});
  ReconAndDetect(flight);

  EXPECT_EQ(gLocations[BASE].detectionLevel, 1);
  EXPECT_EQ(arriving.detectionLevel, 0);
  EXPECT_EQ(ally.detectionLevel, 1);
  // Exactly three draws must be used up. If the unit still to arrive were skipped before its draw,
  // one would be left over and later random results would shift.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

// ---------------------------------------------------------------------------------------
// Strafing

TEST_F(StrikeAttackTest, StrafingFightersWearDownAGroundUnitAndTheirPilots) {
  Location& unit = PlaceGroundUnit(950, 20, 20, 1);
  const int32_t flight = LaunchFlight(950, FLIGHT_KIND_STRIKE, 150, 2, CANNON, 0);
  // Set beforehand so that the check below can see the strafing run clear it.
  gFlights[flight].holdCourse = 1;

  ScriptLowDice();
  StrafeTarget(flight, 950);

  EXPECT_EQ(gFlights[flight].altitude, 100);
  EXPECT_EQ(gRaidDistance, 1);
  EXPECT_EQ(gFlights[flight].holdCourse, 0) << "the flight may be turned back again";
  EXPECT_EQ(unit.rDamage, 1);
  EXPECT_EQ(unit.replenishTarget, 2) << "flak on the way in and out";
  // Plane rows start at 1. The whole table is walked because the pilots of both planes must tire,
  // not just the first one's.
  for (int32_t plane = 1; plane < gPlaneCount; ++plane) {
    if (gPlane[plane].flight == flight) {
      EXPECT_EQ(gPilot[gPlane[plane].pilot].fatigue, 5);
    }
  }
}

TEST_F(StrikeAttackTest, AStrafersBombDropTakesItsSteadinessDrawWithoutAShipToo) {
  // A plane whose bomb stations are armed (facing 12, the racks emptied) strafes a
  // ground unit, then the same with the racks unarmed: the armed plane adds its bomb
  // delivery, the scaling of its aim and the steadiness draw, made whether or not a
  // ship was picked.
  auto strafeDraws = [this](uint8_t facing, bool deliverOnly) {
    // Each call builds a world of its own, so the three counts start from the same state and can
    // be subtracted from each other.
    SetUp();
    SetBomberKind(KIND_FIGHTER, 200);
    PlaceGroundUnit(950, 20, 20, 1);
    const int32_t flight = LaunchFlight(950, FLIGHT_KIND_STRIKE, 100, 1, BOMB, facing);
    // With nothing left on the racks no bomb falls, so the draws counted are those of the delivery
    // itself and not of hits.
    gPlane[FirstPlaneOf(flight)].loadoutCount[0] = 0;
    ScriptLowDice();
    const uint64_t before = gRandom2.GetDrawCount();
    // Measures the delivery alone, which gives the share that the armed strafing run is expected
    // to add.
    if (deliverOnly) DeliverBombs(FirstPlaneOf(flight), 1000, 950);
    else StrafeTarget(flight, 950);
    const uint64_t draws = gRandom2.GetDrawCount() - before;
    TearDown();
    return draws;
  };
  const uint64_t unarmed = strafeDraws(0, false);
  const uint64_t armed = strafeDraws(12, false);
  const uint64_t delivery = strafeDraws(12, true);
  // If the delivery alone takes n draws and the unarmed run u, the armed run must take u + n + 2.
  EXPECT_EQ(armed - unarmed, delivery + 2) << "the side's scaling of the aim and the steadiness draw";
}

struct ApproachCase {
  const char* name;
  int16_t kind;
  uint16_t altitude;
  // Goes into the flight's lossTally, the field that flak hits raise.
  int16_t disorder;
  bool strafes;
  bool attacks;
};

TEST_F(StrikeAttackTest, OnlyLowFlightsStrafeAndHighSweepsDoNotAttack) {
  // The two sweeps at 100 feet differ only in disorder: at 0 the flight strafes, at 20 it still
  // attacks but no longer strafes. Height alone keeps the last sweep from attacking.
  const ApproachCase cases[] = {
      {"low strike", FLIGHT_KIND_STRIKE, 150, 0, true, true},
      {"low sweep in good order", FLIGHT_KIND_SWEEP, 100, 0, true, true},
      {"low sweep in disorder bombs instead", FLIGHT_KIND_SWEEP, 100, 20, false, true},
      {"high sweep", FLIGHT_KIND_SWEEP, 3000, 0, false, false},
  };
  for (const ApproachCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetBomberKind(KIND_FIGHTER, 200);
    PlaceGroundUnit(950, 20, 20, 1);
    const int32_t flight = LaunchFlight(950, c.kind, c.altitude, 1, CANNON, 0);
    gFlights[flight].lossTally = c.disorder;
    const int32_t pilot = gPlane[FirstPlaneOf(flight)].pilot;

    ShowStrikeApproach(950, 3);

    // Strafing tires a pilot by 5, as in the ground unit test above, and the other attacks here
    // leave him at 0, so fatigue tells the two apart.
    EXPECT_EQ(gPilot[pilot].fatigue, c.strafes ? 5 : 0);
    EXPECT_EQ(gLocations[950].replenishTarget > 0, c.attacks);
    TearDown();
  }
}
