/*
 * Checks which task forces merge, which ships change hands, and how carrier forces are given
 * stations and air missions. Each test builds a small world, writes the conditions of a rule
 * straight into the gLocations rows, calls the function under test and reads the global tables
 * back. Force makes the task forces with zeroed tallies and ShipsIn counts their members from the
 * ship table, so a merge is judged by where the ships really are. Two tests also script the dice
 * draws and check that all of them were used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "ai/operations/task_force_merges.h"
#include "ai/planning/planning_services.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

namespace {

constexpr int16_t PORT = 300;        // Japanese port at (40, 40)
constexpr int16_t ALLIED_PORT = 400;  // at (44, 40)

class TaskForceMergesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    ResetAirWorld();
    // Japan is the computer's side here and the Allies count as human, which the last part of the
    // errand test relies on.
    gComputerSide = AI_PLAYS_JAPANESE;
    gActiveAiModule = 0;
    gSelectedTaskForce = 0;
    PlaceBase(PORT, 40, 40, SIDE_JAPANESE);
    PlaceBase(ALLIED_PORT, 44, 40, SIDE_ALLIED);
    // The last figure is ten times the type code and so differs by type; a tally then shows which
    // ship it came from, such as 10 * SHIP_CV for the fleet carrier.
    for (int16_t type : {SHIP_CV, SHIP_CVL, SHIP_CVE, SHIP_BB, SHIP_CL, SHIP_DD, SHIP_PC, SHIP_AK, SHIP_AP, SHIP_AO}) {
      DefineShipClass(ClassOf(type), type, 20, 30, 6000, 1000, static_cast<int16_t>(10 * type));
    }
  }
  // Scripted draws are global, so any left by a failed test would otherwise feed the next one.
  void TearDown() override { ClearScriptedDiceDraws(); }

  static int16_t ClassOf(int16_t type) { return static_cast<int16_t>(100 + type); }

  // A task force of the side at (x, y) made of one ship per type, numbered from `first`.
  int16_t Force(int16_t side, int16_t x, int16_t y, uint8_t mission, int16_t first,
                std::initializer_list<int16_t> types) {
    const int16_t base = side == SIDE_JAPANESE ? PORT : ALLIED_PORT;
    int16_t ship = first;
    for (int16_t type : types) AddShip(ship++, ClassOf(type), base);
    int16_t tf = 0;
    // The first ship forms the force at the base; each later one is placed again, with the same
    // number and class, directly in it. ShipTypeOf reads the type stored by the loop above, so
    // that loop must run first. With no types both loops are skipped and tf stays 0, so callers
    // name at least one ship.
    for (int16_t s = first; s < ship; ++s) {
      if (tf == 0) {
        tf = FormTaskForce(base, {s});
      } else {
        AddShip(s, ClassOf(ShipTypeOf(s)), tf);
      }
    }
    Location& row = gLocations[tf];
    row.x = x;
    row.y = y;
    row.mission = mission;
    row.shipCount = static_cast<int16_t>(types.size());
    // The tallies start at zero whatever ships are aboard. A test then sets just those its rule
    // should see, and a screen or a heavy group can be imitated without matching ships.
    row.carrierAircraft = row.heavyShips = row.destroyers = row.escortShips = 0;
    row.portCargoCapacity = 0;
    return tf;
  }
  // Counts by each ship's own taskForceId, independently of the row's shipCount, so it shows
  // whether a merge really moved the ships.
  static int ShipsIn(int16_t tf) {
    int n = 0;
    for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) n += gShips[ship].taskForceId == tf ? 1 : 0;
    return n;
  }
};

// The merge adds the absorbed ships to the tallies of the force that stays. The destroyer already
// in keep is missing from them because Force zeroed the row: Japan's 2 destroyers are the absorbed
// light cruiser and destroyer, while the Allies count 1 destroyer and 2 heavy ships, battleship
// and cruiser. shipCount does include keep's own ship, 1 + 7 = 8.
TEST_F(TaskForceMergesTest, AMergeMovesEveryShipAndTalliesItByCategory) {
  struct Case {
    int16_t side;
    int16_t destroyers;
    int16_t heavy;
  };
  // A light cruiser leads destroyers in the Japanese fleet and counts as heavy elsewhere.
  for (const Case c : {Case{SIDE_JAPANESE, 2, 1}, Case{SIDE_ALLIED, 1, 2}}) {
    SCOPED_TRACE(c.side);
    // Both cases reuse ships 1 and 10 to 16, so each needs a fresh world.
    SetUp();
    const int16_t keep = Force(c.side, 50, 50, TF_MISSION_SURFACE_COMBAT, 1, {SHIP_DD});
    const int16_t gone =
        Force(c.side, 50, 50, TF_MISSION_TRANSPORT, 10, {SHIP_CV, SHIP_BB, SHIP_CL, SHIP_DD, SHIP_PC, SHIP_AK, SHIP_AO});
    MergeTaskForceInto(keep, gone);

    const Location& k = gLocations[keep];
    EXPECT_EQ(ShipsIn(keep), 8);
    EXPECT_EQ(ShipsIn(gone), 0);
    EXPECT_EQ(k.shipCount, 8);
    EXPECT_EQ(k.carrierAircraft, 10 * SHIP_CV);
    EXPECT_EQ(k.heavyShips, c.heavy);
    EXPECT_EQ(k.destroyers, c.destroyers);
    EXPECT_EQ(k.escortShips, 1);
    EXPECT_EQ(k.portCargoCapacity, 10 * SHIP_AK);
    EXPECT_EQ(gLocations[gone].type, 0) << "the emptied task force leaves the map";
    EXPECT_EQ(gLocations[gone].x, 0);
  }
}

// Forces a and b agree in hex, destinations and cargoRun. The other two differ from them in one
// respect each, the row y = 51 or the tankerRun mark, so each shows that this alone prevents the
// merge.
TEST_F(TaskForceMergesTest, LoadedTransportsSharingAHexAndAnErrandMerge) {
  auto transport = [this](int16_t first, int16_t y) {
    const int16_t tf = Force(SIDE_JAPANESE, 50, y, TF_MISSION_TRANSPORT, first, {SHIP_AP, SHIP_AP});
    gLocations[tf].destination = PORT;
    gLocations[tf].orderedDestination = PORT;
    gLocations[tf].cargoRun = 1;
    return tf;
  };
  const int16_t a = transport(1, 50);
  const int16_t elsewhere = transport(3, 51);
  const int16_t fuelled = transport(5, 50);
  gLocations[fuelled].tankerRun = 1;
  const int16_t b = transport(7, 50);

  ReviewTaskForceTargets(SIDE_JAPANESE);

  EXPECT_EQ(ShipsIn(a), 4) << "only the partner in the hex with the same orders joins";
  EXPECT_EQ(ShipsIn(b), 0);
  EXPECT_EQ(ShipsIn(elsewhere), 2);
  EXPECT_EQ(ShipsIn(fuelled), 2) << "a load-fuel order keeps a transport apart";

  // A barge force is never absorbed by a transport; it takes the transport in instead.
  const int16_t first = transport(21, 55);
  const int16_t barge = transport(23, 55);
  gLocations[barge].missionKind = TF_KIND_BARGE;
  ReviewTaskForceTargets(SIDE_JAPANESE);
  EXPECT_EQ(ShipsIn(barge), 4);
  EXPECT_EQ(ShipsIn(first), 0);

  // A human side's task forces are left alone unless the computer runs them.
  const int16_t c = transport(11, 60);
  const int16_t d = transport(13, 60);
  gLocations[c].side = gLocations[d].side = SIDE_ALLIED;
  ReviewTaskForceTargets(SIDE_ALLIED);
  EXPECT_EQ(ShipsIn(c), 2);
  // The tag goes on c alone: a tagged force takes in a partner that has none.
  gLocations[c].controlTag = 3;
  ReviewTaskForceTargets(SIDE_ALLIED);
  EXPECT_EQ(ShipsIn(c), 4);
  EXPECT_EQ(ShipsIn(d), 0);
}

// With 250 planes the large group is over the limit for joining whole, so a single carrier changes
// force: the small group grows from 2 ships to 3 and the large one shrinks from 4 to 3.
TEST_F(TaskForceMergesTest, ASmallCarrierGroupTakesOneFleetCarrierFromALargeOne) {
  const int16_t small = Force(SIDE_JAPANESE, 50, 50, TF_MISSION_AIR_COMBAT, 1, {SHIP_CVL, SHIP_DD});
  gLocations[small].carrierAircraft = 20;
  gLocations[small].destroyers = 1;
  gLocations[small].planeCount = 90;
  gLocations[small].missionKind = 1;
  // Ships are numbered in list order, so the carriers are 11, 12 and 13. The fit one lies between
  // the two unfit ones, and a plain choice of the first or last carrier would fail.
  const int16_t large = Force(SIDE_JAPANESE, 50, 50, TF_MISSION_AIR_COMBAT, 10, {SHIP_DD, SHIP_CV, SHIP_CV, SHIP_CV});
  gLocations[large].planeCount = 250;
  gLocations[large].destroyers = 1;
  gShips[11].damage = 20;  // too damaged to move
  gShips[13].fuel = 0;     // no fuel to move

  ReviewTaskForceThreats(SIDE_JAPANESE);

  EXPECT_EQ(ShipsIn(small), 3);
  EXPECT_EQ(gShips[12].taskForceId, small) << "the fit carrier, not the damaged or dry one";
  EXPECT_EQ(ShipsIn(large), 3);
}

// Troops decide whether a convoy earns an escort: 1000 aboard is enough, 999 is not. The heavy
// group also has an escort vessel and lies in the same neighbouring hex as the escorts, but its
// heavyShips tally rules it out.
TEST_F(TaskForceMergesTest, AnUnescortedTroopConvoyAbsorbsASmallSurfaceGroupFromTheNextHex) {
  const int16_t convoy = Force(SIDE_JAPANESE, 50, 50, TF_MISSION_TRANSPORT, 1, {SHIP_AP, SHIP_AP});
  gLocations[convoy].troopsAboard = 1000;
  const int16_t heavy = Force(SIDE_JAPANESE, 50, 51, TF_MISSION_SURFACE_COMBAT, 5, {SHIP_BB, SHIP_PC});
  gLocations[heavy].heavyShips = 1;
  gLocations[heavy].escortShips = 1;
  const int16_t escorts = Force(SIDE_JAPANESE, 50, 51, TF_MISSION_SURFACE_COMBAT, 8, {SHIP_PC, SHIP_PC});
  gLocations[escorts].escortShips = 2;

  ReviewTaskForceThreats(SIDE_JAPANESE);

  EXPECT_EQ(ShipsIn(convoy), 4);
  EXPECT_EQ(ShipsIn(heavy), 2) << "a group with heavy ships stays apart";
  EXPECT_EQ(gLocations[convoy].escortShips, 3) << "two escorts joined, and the review counts one more";

  gLocations[convoy].troopsAboard = 999;
  // The first review left 3 escorts here. They are cleared so that the convoy counts as unescorted
  // again and the troop figure alone explains the refusal.
  gLocations[convoy].escortShips = 0;
  const int16_t more = Force(SIDE_JAPANESE, 50, 51, TF_MISSION_SURFACE_COMBAT, 12, {SHIP_PC});
  gLocations[more].escortShips = 1;
  ReviewTaskForceThreats(SIDE_JAPANESE);
  EXPECT_EQ(ShipsIn(more), 1) << "999 troops are not worth an escort";
}

// Each merge rule of both reviews, met and missed by one condition of the partner. The
// lower id is reviewed first; where only the partner's own rule fits, it absorbs the other.
TEST_F(TaskForceMergesTest, EachReviewRuleMergesOnlyAPartnerThatMeetsIt) {
  using Shape = std::function<void(Location&)>;
  // Either force may be the absorber, so the result names who keeps the ships. With two ships
  // each, the absorber ends with 4 and the other with 0; NONE leaves 2 and 2.
  enum class Merge { NONE, INTO_OWN, INTO_PARTNER };
  constexpr Merge NONE = Merge::NONE, INTO_OWN = Merge::INTO_OWN, INTO_PARTNER = Merge::INTO_PARTNER;
  struct Case {
    const char* what;
    bool threats;  // ReviewTaskForceThreats, else ReviewTaskForceTargets
    Shape own;
    Shape partner;
    int16_t partnerY;
    Merge merged;
  };
  // A screened carrier group of the formation code with that many planes.
  const auto carriers = [](uint8_t formed, int16_t planes) -> Shape {
    // Captured by value because formed and planes are gone once carriers returns, while the shape
    // is called later.
    return [=](Location& r) {
      r.mission = TF_MISSION_AIR_COMBAT;
      r.carrierAircraft = 20;
      r.destroyers = 1;
      r.missionKind = formed;
      r.planeCount = planes;
    };
  };
  const Shape carrierGroup = carriers(1, 150);
  const Shape escortCarriers = carriers(14, 50);
  const Shape screen = [](Location& r) {
    r.mission = TF_MISSION_SURFACE_COMBAT;
    r.destroyers = 2;
  };
  // Capturing by reference is fine here: screen is a local of the test and outlives the loop that
  // calls the shapes.
  const Shape withEscorts = [&](Location& r) {
    screen(r);
    r.escortShips = 1;
  };
  const Shape heldTransport = [](Location& r) {
    r.mission = TF_MISSION_TRANSPORT;
    // One above the limit of 900. The cases below set exactly 900 to show on which side of the
    // limit a rule falls.
    r.tfCondition() = 901;
  };
  const Shape heldScreen = [&](Location& r) {
    screen(r);
    r.tfCondition() = 901;
  };
  const Shape oiler = [](Location& r) {
    r.mission = TF_MISSION_REPLENISHMENT;
    r.moveGroup = 7500;
  };
  const Shape spentOiler = [](Location& r) {
    r.mission = TF_MISSION_REPLENISHMENT;
    r.tfCondition() = 950;
  };
  // The limit of 900 differs by role. In the row where a transport held at 901 meets one held at
  // 900, the first is reviewed first and refuses the partner, since a partner must be above 900.
  // The partner's own review then runs, for which 900 is enough, and it takes in the force at 901,
  // hence INTO_PARTNER. The home base rule, by contrast, accepts two warships both at 900.
  const Case cases[] = {
      {"carriers without destroyers take a screen", true,
       [](Location& r) { r.mission = TF_MISSION_AIR_COMBAT; r.carrierAircraft = 20; }, screen, 50, INTO_OWN},
      {"…but not one with escort vessels", true,
       [](Location& r) { r.mission = TF_MISSION_AIR_COMBAT; r.carrierAircraft = 20; }, withEscorts, 50, NONE},
      {"carrier groups under 180 planes join", true, carrierGroup, carrierGroup, 50, INTO_OWN},
      {"…but not with one of 180 planes", true, carrierGroup,
       [&](Location& r) { carrierGroup(r); r.carrierAircraft = 0; r.planeCount = 180; }, 50, NONE},
      {"escort-carrier groups join", true, escortCarriers, escortCarriers, 50, INTO_OWN},
      {"…but not with a fleet carrier group", true, escortCarriers,
       [&](Location& r) { carrierGroup(r); r.carrierAircraft = 0; r.planeCount = 50; }, 50, NONE},
      {"heavy ships without destroyers take a screen", true,
       [](Location& r) { r.mission = TF_MISSION_SURFACE_COMBAT; r.heavyShips = 1; }, screen, 50, INTO_OWN},
      {"…but not a held one", true, [](Location& r) { r.mission = TF_MISSION_SURFACE_COMBAT; r.heavyShips = 1; },
       [&](Location& r) { screen(r); r.tfCondition() = 900; }, 50, NONE},
      {"a held transport takes a held screen from the next hex", true, heldTransport, heldScreen, 51, INTO_OWN},
      {"…but not one held at exactly 900", true, heldTransport,
       [&](Location& r) { screen(r); r.tfCondition() = 900; }, 51, NONE},
      {"held warships with one home base join", true,
       [](Location& r) { r.mission = TF_MISSION_SURFACE_COMBAT; r.tfCondition() = 900; r.homeBase = PORT; },
       [](Location& r) { r.mission = TF_MISSION_FAST_TRANSPORT; r.tfCondition() = 900; r.homeBase = PORT; }, 50, INTO_OWN},
      {"…but not with another home base", true,
       [](Location& r) { r.mission = TF_MISSION_SURFACE_COMBAT; r.tfCondition() = 900; r.homeBase = PORT; },
       [](Location& r) { r.mission = TF_MISSION_FAST_TRANSPORT; r.tfCondition() = 900; r.homeBase = ALLIED_PORT; },
       50, NONE},
      {"oilers serving one force join", false, oiler, oiler, 50, INTO_OWN},
      {"…but not oilers serving another", false, oiler, [&](Location& r) { oiler(r); r.moveGroup = 7501; }, 50, NONE},
      {"held transports join one held above 900", false, heldTransport, heldTransport, 50, INTO_OWN},
      {"one held at exactly 900 is no partner, but takes one held above", false, heldTransport,
       [&](Location& r) { heldTransport(r); r.tfCondition() = 900; }, 50, INTO_PARTNER},
      {"spent oilers join", false, spentOiler, spentOiler, 50, INTO_OWN},
      {"an oiler held at exactly 900 is no partner, but takes one held above", false, spentOiler,
       [&](Location& r) { spentOiler(r); r.tfCondition() = 900; }, 50, INTO_PARTNER},
  };
  for (const Case& c : cases) {
    SetUp();
    // Both forces start with mission 0 and zero tallies, and all their ships are destroyers. What
    // the review sees as carriers, oilers or transports comes from the shapes, which must
    // therefore be applied before it runs.
    const int16_t own = Force(SIDE_JAPANESE, 50, 50, 0, 1, {SHIP_DD, SHIP_DD});
    const int16_t partner = Force(SIDE_JAPANESE, 50, c.partnerY, 0, 3, {SHIP_DD, SHIP_DD});
    c.own(gLocations[own]);
    c.partner(gLocations[partner]);

    if (c.threats) {
      ReviewTaskForceThreats(SIDE_JAPANESE);
    } else {
      ReviewTaskForceTargets(SIDE_JAPANESE);
    }

    EXPECT_EQ(ShipsIn(own), c.merged == INTO_OWN ? 4 : c.merged == NONE ? 2 : 0) << c.what;
    EXPECT_EQ(ShipsIn(partner), c.merged == INTO_PARTNER ? 4 : c.merged == NONE ? 2 : 0) << c.what;
  }
}

// An endurance of 500 covers a trip need of 400, so the first mark is cleared; 100 does not, so
// the second stays. The carrier force already stands on the hex of its ordered destination, so its
// old station and route target are wiped and startX keeps its 47.
TEST_F(TaskForceMergesTest, FuelMarksClearAndACarrierForceAtItsOwnObjectiveGetsNoStation) {
  const int16_t carriers = Force(SIDE_JAPANESE, 40, 40, TF_MISSION_AIR_COMBAT, 1, {SHIP_CV});
  Location& c = gLocations[carriers];
  c.homeBase = PORT;
  c.orderedDestination = PORT;
  c.homeX = 45;
  c.homeY = 46;
  c.routeTarget = 3;
  c.startX = 47;
  c.needsFuel = 1;
  c.tfEndurance = 500;
  c.tripFuelNeed = 400;
  const int16_t thirsty = Force(SIDE_ALLIED, 60, 60, TF_MISSION_TRANSPORT, 5, {SHIP_AP});
  gLocations[thirsty].needsFuel = 1;
  gLocations[thirsty].tfEndurance = 100;
  gLocations[thirsty].tripFuelNeed = 400;

  ClearFuelMarksAndStationCarriers(SIDE_JAPANESE);

  EXPECT_EQ(c.needsFuel, 0);
  EXPECT_EQ(gLocations[thirsty].needsFuel, 1) << "endurance short of the trip keeps the mark";
  EXPECT_EQ(c.homeX, 0);
  EXPECT_EQ(c.homeY, 0);
  EXPECT_EQ(c.routeTarget, 0);
  EXPECT_EQ(c.startX, 47) << "no station is picked";

  // A carrier force still marked for fuel only drops the force it follows.
  c.tfEndurance = 0;
  // With endurance 0 against a need of 400 the mark survives the call, which puts the force on the
  // path for marked carriers.
  c.needsFuel = 1;
  c.moveGroup = 7777;
  ClearFuelMarksAndStationCarriers(SIDE_JAPANESE);
  EXPECT_EQ(c.moveGroup, 0);
}

TEST_F(TaskForceMergesTest, AStationHexIsOpenSeaAtExactlyTheRadiusOrNothingChanges) {
  const int16_t tf = Force(SIDE_JAPANESE, 40, 40, TF_MISSION_AIR_COMBAT, 1, {SHIP_CV});
  Location& row = gLocations[tf];
  row.startX = 7;
  row.startY = 8;
  for (int32_t cell = 0; cell < MAP_CELL_COUNT; ++cell) gHexMap[cell].sideSummary = 2;
  // No cell qualifies while sideSummary is 2 everywhere. The search must give up by itself and
  // leave the row as it was, including the start hex of 7, 8.
  PickStationHex(tf, PORT, 2);
  EXPECT_EQ(row.startX, 7);
  EXPECT_EQ(row.startY, 8);
  EXPECT_EQ(row.homeX, 0);

  for (int32_t cell = 0; cell < MAP_CELL_COUNT; ++cell) gHexMap[cell].sideSummary = 0;
  // First try: 0 hexes away; second: two columns east.
  ScriptDiceDraws({1, 1, 0, 0, 0, 2, 0, 0});
  // The port lies at (40, 40) and the radius is 2. The first try lands on the port's own hex and
  // is refused for its distance, though the cell is open; the second gives 40 + 2 = 42 and is
  // taken. No draws left over means that the search stopped there.
  PickStationHex(tf, PORT, 2);
  EXPECT_EQ(row.startX, 42);
  EXPECT_EQ(row.startY, 40);
  EXPECT_EQ(row.homeX, 42);
  EXPECT_EQ(row.homeY, 40);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

// The mission depends on the aircraft and on the carrier: a fighter group escorts from the fleet
// carrier but attacks ships from the escort carrier. Three draws serve four groups, because the
// fleet carrier's fighters and the patrol planes use none.
TEST_F(TaskForceMergesTest, CarrierAirGroupsAreSetForAStrikeWithASecondMissionAgainstTheBase) {
  const int16_t tf = Force(SIDE_JAPANESE, 40, 40, TF_MISSION_AIR_COMBAT, 1, {SHIP_CV, SHIP_CVE});
  gLocations[tf].planeCount = 100;
  PlaceAircraftType(1, {.name = "Zero", .kind = KIND_FIGHTER});
  PlaceAircraftType(2, {.name = "Val", .kind = KIND_DIVE_BOMBER});
  PlaceAircraftType(3, {.name = "Mavis", .kind = KIND_PATROL});
  auto group = [](int16_t id, uint8_t type, int16_t ship) {
    PlaceAirGroup(id, {.name = "Air", .side = SIDE_JAPANESE, .aircraftType = type,
                       .location = static_cast<int16_t>(SHIP_ID_BASE + ship)});
    // Training is a mission the function does not hand out here, so a group that still has it was
    // passed over.
    gAirGroups[id].mission = AIR_MISSION_TRAINING;
  };
  group(1, 1, 1);
  group(2, 2, 1);
  group(3, 3, 1);
  group(4, 1, 2);  // a fighter aboard the escort carrier
  Location& target = gLocations[ALLIED_PORT];
  target.planeCount = 50;
  target.shipCount = 15;

  // Dive bombers: 20-draw 8 (8 + 10 < 15 fails), 55-draw 0 (5 < 50): airfield attack.
  // Escort carrier fighters: 20-draw 0 (10 < 15): port attack.
  ScriptDiceDraws({8, 0, 0});
  SetCarrierAirMissions(tf, ALLIED_PORT);

  EXPECT_EQ(gAirGroups[1].mission, AIR_MISSION_ESCORT);
  EXPECT_EQ(gAirGroups[1].searchPercent, 60);
  EXPECT_EQ(gAirGroups[2].mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(gAirGroups[2].secondaryMission, AIR_MISSION_AIRFIELD_ATTACK);
  EXPECT_EQ(gAirGroups[3].mission, AIR_MISSION_TRAINING) << "patrol planes keep their mission";
  EXPECT_EQ(gAirGroups[4].mission, AIR_MISSION_NAVAL_ATTACK);
  EXPECT_EQ(gAirGroups[4].searchPercent, 60);
  EXPECT_EQ(gAirGroups[4].secondaryMission, AIR_MISSION_PORT_ATTACK);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);

  // Against a friendly base nothing is drawn: ground attack from the escort carrier.
  SetCarrierAirMissions(tf, PORT);
  // The second call must also overwrite the earlier choice: the dive bombers lose their airfield
  // attack instead of keeping it.
  EXPECT_EQ(gAirGroups[2].secondaryMission, 0);
  EXPECT_EQ(gAirGroups[4].secondaryMission, AIR_MISSION_GROUND_ATTACK);
}

}  // namespace
