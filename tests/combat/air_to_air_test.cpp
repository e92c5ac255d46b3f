/*
 * Tests air combat at two scales: single exchanges with every important die scripted, and whole
 * raids run from a seeded generator. Scripted draws are taken in the order they were queued, so a
 * script mirrors the order in which the combat code rolls, and a check for zero draws left
 * confirms that the expected path was followed. Seeded tests rebuild the world with SetUp and
 * reseed gRandom2 before each run, then compare records or look for outcomes that must hold for
 * each seed. AirToAirRaidTest adds a second group per side and an escorted raid.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/air_to_air.h"
#include "tests/combat/air_to_air_fixture.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/pilot_plane.h"

namespace {

class AirToAirRaidTest : public AirToAirTest {
 protected:
  void SetUp() override {
    AirToAirTest::SetUp();
    // The bombers get a group of their own beside the escort's. VF-3 is based at 301 and not at
    // the target, so its patrol over the target counts as an area patrol, unlike that of VF-2.
    PlaceAirGroup(21, {.name = "Kanoya AG", .side = 0, .aircraftType = 2, .nationality = 1, .location = 301});
    PlaceAirGroup(11, {.name = "VF-3", .side = 1, .aircraftType = 80, .location = 301});
  }

  // Escorted strike of side 0 at distance 1 and a patrol of side 1 over the target.
  void BuildRaid() {
    escort_ = AddFlight(20, FLIGHT_KIND_ESCORT, 1, 15000);
    strike_ = AddFlight(21, FLIGHT_KIND_STRIKE, 2, 12000);
    patrol_ = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
    for (int i = 0; i < 4; ++i) AddFlyingPlane(escort_, 70);
    // Each bomber has a single cannon on facing 4, which bears at aspect 6 but not at aspect 2.
    for (int i = 0; i < 6; ++i) AddFlyingPlane(strike_, 50, 1, 4);
    for (int i = 0; i < 6; ++i) AddFlyingPlane(patrol_, 70);
    // These tables must agree with the planes just added: 4 Zeros and 6 Wildcats as fighters, the
    // patrol being counted among the escorts, and 6 Bettys as strike planes.
    gEscortPlanesByType[1] = 4;
    gEscortPlanesByType[80] = 6;
    gStrikePlanesByType[2] = 6;
    gFlights[strike_].radarDetection = 100;  // long seen by the target's radar
  }

  // The records the air combat may change, as bytes.
  static std::vector<uint8_t> Records() {
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const void* data, size_t size) {
      const auto* first = static_cast<const uint8_t*>(data);
      bytes.insert(bytes.end(), first, first + size);
    };
    add(gFlights, sizeof(gFlights));
    add(gPlane, sizeof(Plane) * 200);
    add(gPilot, sizeof(Pilot) * 200);
    add(gAirGroups, sizeof(AirGroup) * 30);
    add(gEscortPlanesByType, sizeof(gEscortPlanesByType));
    add(gStrikePlanesByType, sizeof(gStrikePlanesByType));
    return bytes;
  }

  // Interception comes first and deals with the escort, and only the second call takes the patrol
  // to the bombers. Both are given distance 1, where BuildRaid puts its flights.
  void FlyRaid() {
    ResolveInterception(TARGET, 1);
    ResolveAirToAirCombat(TARGET, 1);
  }

  // Flight slots, valid only after BuildRaid. Another SetUp wipes the flights behind them, so
  // BuildRaid has to follow before they are used again.
  int32_t escort_ = 0;
  int32_t strike_ = 0;
  int32_t patrol_ = 0;
};

// One burst of a forward cannon at range 1, every draw scripted: it hits, deals
// count x effect + 1 once, and does not repeat.
TEST_F(AirToAirTest, APlaneIsLostOnlyAtOneAndAQuarterTimesItsDurability) {
  struct Case {
    uint8_t durability;
    uint8_t damageBefore;
    int16_t effect;  // one gun: the burst deals effect + 1
    bool lost;
    uint8_t damageAfter;
  } cases[] = {
      {20, 0, 24, true, 0},      // 25 = 1.25 x 20
      {20, 0, 23, false, 24},    // 24: damaged only
      {240, 250, 49, true, 0},   // 300 reached through the stored 255
      {240, 250, 48, false, 255} // 299: stored at most 255
  };
  int32_t attackers = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 10000);
  int32_t defenders = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "durability " << int{c.durability} << " effect " << c.effect);
    gAircraftTypes[80].durability = c.durability;
    gDevices[CANNON].effect = c.effect;
    // Each case needs a fresh pair, since the last target is either gone or already damaged.
    int32_t p = AddFlyingPlane(attackers, 60, 1);
    int32_t q = AddFlyingPlane(defenders);
    gPlane[q].damage = c.damageBefore;
    // hit: 0 below 99; damage: 999 above 0, no triple: 999 not below 0; no repeat.
    ScriptDiceDraws({0, 999, 999, 0, 999, 0, 999, 0});
    FireWeaponsAtPlane(p, q, 0, 1);
    // Nothing left over means the burst took all eight draws, so it hit once and stopped as
    // scripted.
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gPlane[q].state == PLANE_FREE, c.lost);
    // A lost plane's record has been freed, so damage and attacker are read for survivors only;
    // the zero in the table for lost planes is never compared.
    if (!c.lost) {
      EXPECT_EQ(gPlane[q].damage, c.damageAfter);
      EXPECT_EQ(gPlane[q].lastAttacker, p);
    }
  }
}

TEST_F(AirToAirTest, WeaponsFireOnlyAtTheAspectsTheirFacingBears) {
  int32_t attackers = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 10000);
  int32_t defenders = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
  // Keeps the target flying: the burst deals 1 x 4 + 1 = 5, far below the 250 needed to lose a
  // plane of durability 200.
  gAircraftTypes[80].durability = 200;
  struct Case {
    uint8_t facing;
    int16_t aspect;
    bool fires;
  } cases[] = {{0, 0, true}, {0, 3, true}, {0, 2, false}, {4, 6, true}, {4, 2, false}, {5, 2, true}, {9, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << int{c.facing} << " aspect " << c.aspect);
    int32_t p = AddFlyingPlane(attackers, 60, 1, c.facing);
    int32_t q = AddFlyingPlane(defenders);
    // The script would give a hit, so only the bearing of the gun decides whether there is damage.
    // Draws left over are not checked, because a weapon that does not bear leaves the script
    // unused.
    ScriptDiceDraws({0, 999, 999, 0, 999, 0, 999, 0});
    FireWeaponsAtPlane(p, q, c.aspect, 1);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gPlane[q].damage > 0, c.fires);
  }
}

TEST_F(AirToAirTest, RocketsFireOnceFromAheadAtALevelBomberAndAreSpent) {
  int32_t fighters = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 10000);
  int32_t bombers = AddFlight(10, FLIGHT_KIND_STRIKE, 2, 10000);
  struct Case {
    int16_t aspect;
    int16_t range;
    bool fires;
  } cases[] = {{0, 5, true}, {0, 4, false}, {2, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << " range " << c.range);
    // No cannon, so any damage to the bomber comes from the rockets.
    int32_t p = AddFlyingPlane(fighters, 60, 0);
    Arm(p, 2, ROCKET, 4, 0);
    int32_t q = AddFlyingPlane(bombers);
    ScriptDiceDraws({0, 999, 999, 0, 999, 0, 999, 0});
    FireWeaponsAtPlane(p, q, c.aspect, c.range);
    ClearScriptedDiceDraws();
    // 10 x 3 + 1 = 31, whatever the number of rockets carried. A Betty of durability 40 is lost
    // only at 50, so it survives and its damage can be read.
    EXPECT_EQ(gPlane[q].damage, c.fires ? 31 : 0) << "penetration x effect + 1";
    // Firing empties the whole slot from 4 to 0; a refused shot leaves all four for a later
    // chance.
    EXPECT_EQ(gPlane[p].loadoutCount[2], c.fires ? 0 : 4);
  }
}

// A fighter against a Level Bomber by day, every draw up to the defensive fire
// scripted: aspect 2 (from a forward cannon facing 3), no formation bonus, the
// difficulty leaving both skills, and the gunners driving the fighter away.
TEST_F(AirToAirTest, DefensiveFireDrivesAFighterOffOrKeepsItOutOfCloseRange) {
  int32_t fighters = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 10000);
  int32_t bombers = AddFlight(10, FLIGHT_KIND_STRIKE, 2, 10000);
  // Both rounds begin with these thirteen draws. The fighter's earlier damage, 0 or 12, then
  // decides how the sequence goes on.
  const std::initializer_list<int32_t> drivenAway = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (uint8_t damage : {0, 12}) {
    SCOPED_TRACE(testing::Message() << "fighter damage " << int{damage});
    notices_.lines.clear();
    int32_t p = AddFlyingPlane(fighters, 60, 2, 3);
    int32_t q = AddFlyingPlane(bombers, 50, 0);
    gPlane[p].damage = damage;
    gPilot[gPlane[p].pilot].fatigue = 20;
    ScriptDiceDraws(drivenAway);
    // Appends to the draws already queued rather than replacing them, so the check for none left
    // covers both parts of the script.
    if (damage < 10) ScriptDiceDraws({0, 7});  // hit back for 7 and gone
    else ScriptDiceDraws({2});                 // closes in, but no nearer than range 2
    ResolveAttackOnBomber(p, q);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    ClearScriptedDiceDraws();
    // Both outcomes print this line, so it cannot tell them apart. Whether a firing line follows
    // shows if the fighter left or pressed on.
    EXPECT_TRUE(notices_.Has("Zero driven away by defensive fire"));
    if (damage < 10) {
      EXPECT_EQ(gPlane[p].damage, 7);
      EXPECT_FALSE(notices_.Has("firing at"));
    } else {
      EXPECT_TRUE(notices_.Has("firing at")) << "the fighter went on closing";
      EXPECT_FALSE(notices_.Has("range 2"));
      EXPECT_FALSE(notices_.Has("range 1"));
    }
  }
}

// At night a fighter finds a bomber only on its sighting roll against its radar contact,
// then on a roll against its endurance; a fighter that finds nothing makes no attack.
TEST_F(AirToAirTest, AtNightAFighterFindsABomberOnlyThroughItsRadarAndEndurance) {
  gAirPhase = AIR_PHASE_NIGHT;
  gCampaignState.pulseMark = 0;
  gAircraftTypes[80].endurance = 100;
  const int32_t fighters = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
  const int32_t bombers = AddFlight(20, FLIGHT_KIND_STRIKE, 2, 10000);
  struct Case {
    const char* what;
    bool radar;
    std::initializer_list<int32_t> dice;  // sighting, radar contact, endurance pair
    bool attacks;
  };
  // Without radar the contact is worth 10: a sighting of 11 fails and one of 10 passes. A sighting
  // of 39 lies above that, so those cases depend on the radar: the contact draw 0 lets the fighter
  // go on to the endurance roll, while 99 leaves it with nothing. The last case makes contact and
  // still fails on the endurance pair 0 and 79.
  const Case cases[] = {
      {"no radar, sighting above the bare contact of 10", false, {11}, false},
      {"no radar, sighting at 10", false, {10, 50, 10}, true},
      {"radar contact made", true, {39, 0, 50, 10}, true},
      {"radar contact missed", true, {39, 99}, false},
      {"contact, but short of endurance", true, {39, 0, 0, 79}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    notices_.lines.clear();
    const int32_t p = AddFlyingPlane(fighters, 60);
    const int32_t q = AddFlyingPlane(bombers, 50, 0);
    if (test.radar) Arm(p, 1, RADAR, 1, 0);
    Pilot& pilot = gPilot[gPlane[p].pilot];
    // Read before the attack, because the single point of fatigue it costs is what shows that an
    // attack took place.
    const uint8_t fatigue = pilot.fatigue;
    ScriptDiceDraws(test.dice);

    ResolveAttackOnBomber(p, q);

    // The script covers only the finding of the bomber. An attack goes on beyond it, so unused
    // draws and silence are checked only where the fighter gives up.
    if (test.attacks) {
      EXPECT_EQ(pilot.fatigue, fatigue + 1) << "the attack tires the fighter's pilot";
    } else {
      EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
      EXPECT_EQ(pilot.fatigue, fatigue);
      EXPECT_TRUE(notices_.lines.empty());
    }
    ClearScriptedDiceDraws();
  }
}

// Over many seeds: while the attacker keeps the initiative, only an attack from
// behind draws fire from the plane it closes on.
TEST_F(AirToAirTest, InADuelOnlyAnAttackFromBehindDrawsReturnFire) {
  int32_t returnFire = 0;
  for (uint32_t n = 0; n < 200; ++n) {
    // Rewinds planes, pilots and flights, so each seed starts from the same duel.
    SetUp();
    // Raises the loss threshold of both planes to 250 damage, which makes an early kill unlikely
    // to cut the exchange short.
    gAircraftTypes[1].durability = 200;
    gAircraftTypes[80].durability = 200;
    int32_t zeros = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 12000);
    int32_t wildcats = AddFlight(10, FLIGHT_KIND_PATROL, 80, 12000);
    int32_t p = AddFlyingPlane(zeros, 80);
    int32_t q = AddFlyingPlane(wildcats, 60);
    // Twice a number plus one is odd for each n, as the generator requires.
    gRandom2.SeedRandom(2 * 104729 * n + 1);
    notices_.lines.clear();
    ResolveFighterDuel(p, q);
    EXPECT_EQ(gDuelCounterAttack, 0);
    // Keeps only the duels the Zero opens and in which the Wildcat never takes over the attack. In
    // the others a shot by the Wildcat could be an attack of its own rather than return fire. The
    // test for an empty list has to come first, since lines[0] is read next.
    if (notices_.lines.empty() || notices_.lines[0] != "Zero engaging Wildcat" || notices_.Has("Wildcat engaging")) {
      continue;
    }
    // The two wordings do not contain each other, so a shot from behind is never counted as one
    // from elsewhere.
    const bool fromBehind = notices_.Has("Zero firing from behind at Wildcat");
    const bool fromElsewhere = notices_.Has("Zero firing at Wildcat");
    const bool answered = notices_.Has("Wildcat firing at Zero");
    EXPECT_FALSE(answered && fromElsewhere) << "seed step " << n;
    EXPECT_FALSE(fromBehind && fromElsewhere) << "one aspect for the whole duel";
    if (answered && fromBehind) ++returnFire;
  }
  // Without this the test would pass even if no seed ever produced an answered attack.
  EXPECT_GT(returnFire, 0);
}

TEST_F(AirToAirTest, ExperienceFromCombatStopsTwentyBelowTheCap) {
  struct Case {
    uint8_t experience;
    int16_t cap;
    int32_t draw;  // the draw below 25, when one is made
    uint8_t expected;
  } cases[] = {
      {60, 80, -1, 60},  // at cap - 20: nothing, no draw
      {50, 80, 0, 55},   // 51, then 0 + 55 > 51: + (100 - 51) / 10
      {30, 55, 0, 31},   // 31, 0 + 30 is not above it
      {30, 55, 24, 37},  // 31 + 69 / 10
      {40, 55, -1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "experience " << int{c.experience} << " cap " << c.cap);
    int32_t pilot = AddGroupPilot(10, {.experience = c.experience});
    if (c.draw >= 0) ScriptDiceDraws({c.draw});
    GainCombatExperience(pilot, c.cap);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    ClearScriptedDiceDraws();
    EXPECT_EQ(gPilot[pilot].experience, c.expected);
  }
  GainCombatExperience(0, 80);  // no pilot: nothing
}

TEST_F(AirToAirTest, EscortsFlyWithTheirSidesHighestStrike) {
  // The lower strike is there to show that the highest one counts: following it would give 8,000
  // instead of 12,000.
  AddFlight(20, FLIGHT_KIND_STRIKE, 2, 8000);
  AddFlight(20, FLIGHT_KIND_STRIKE, 2, 12000);
  AddFlight(10, FLIGHT_KIND_STRIKE, 80, 20000);  // the other side's strike does not count
  int32_t escort = AddFlight(20, FLIGHT_KIND_ESCORT, 1, 0);
  struct Case {
    uint16_t altitude;
    uint16_t expected;
  } cases[] = {{5000, 12000}, {14000, 14000}, {15000, 15000}, {16000, 15000}};
  // An escort below the strike climbs to its 12,000, and one above may stay up to 3,000 higher. So
  // 14,000 and 15,000 are kept, and 16,000 comes down to 15,000.
  for (const Case& c : cases) {
    gFlights[escort].altitude = c.altitude;
    SetEscortAltitude(escort);
    EXPECT_EQ(gFlights[escort].altitude, c.expected) << "from " << c.altitude;
  }
  int32_t lone = AddFlight(10, FLIGHT_KIND_ESCORT, 80, 50);  // side 1's only strike flies at 20,000
  SetEscortAltitude(lone);
  EXPECT_EQ(gFlights[lone].altitude, 20000);
}

TEST_F(AirToAirTest, AttackAspectFollowsHeightAndUpwardGuns) {
  int32_t high = AddFlight(20, FLIGHT_KIND_SWEEP, 1, 12000);
  int32_t low = AddFlight(10, FLIGHT_KIND_PATROL, 80, 11000);
  int32_t bombers = AddFlight(20, FLIGHT_KIND_STRIKE, 2, 8000);
  int32_t fighter = AddFlyingPlane(high);
  int32_t defender = AddFlyingPlane(low);
  int32_t bomber = AddFlyingPlane(bombers);
  int32_t nightFighter = AddFlyingPlane(high);
  // The upward cannon goes into slot 1, so the plane still has its forward pair in slot 0 and
  // could attack either way.
  Arm(nightFighter, 1, CANNON, 2, 7);

  struct Case {
    const char* what;
    int32_t attacker;
    int32_t target;
    int16_t pulseMark;
    std::vector<int32_t> draws;
    int16_t aspect;
    // The last two cases differ only in pulseMark: at night the upward guns give aspect 6 with
    // surprise, by day the same plane and draw give aspect 0 without it.
    uint8_t bounce;
  } cases[] = {
      {"from above, surprising", fighter, defender, 100, {0, 10}, 2, 1},
      {"from above, seen", fighter, defender, 100, {1499, 45, 10}, 1, 0},
      {"from below", defender, fighter, 100, {60, 60}, 3, 0},
      {"upward guns at night on a bomber", nightFighter, bomber, 0, {50}, 6, 1},
      {"upward guns by day on a bomber below", nightFighter, bomber, 100, {50}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lowered for each case, since a surprise attack raises the flag and it would stay up for the
    // next one.
    gBounceFlag = 0;
    gCampaignState.pulseMark = c.pulseMark;
    // The queue is filled one value at a time, because the draws are held in a vector and each
    // call adds to the end.
    for (int32_t draw : c.draws) ScriptDiceDraws({draw});
    EXPECT_EQ(ChooseAttackAspect(c.attacker, c.target), c.aspect);
    EXPECT_EQ(gBounceFlag, c.bounce);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
    ClearScriptedDiceDraws();
  }
}

TEST_F(AirToAirRaidTest, InterceptionMeetsTheEscortsAndLeavesTheStrikeAlone) {
  BuildRaid();
  // Two hexes out while the raid is resolved at distance 1: a patrol from another distance still
  // joins the interception.
  int32_t farPatrol = AddFlight(11, FLIGHT_KIND_PATROL, 80, 10000, 2);
  for (int i = 0; i < 2; ++i) AddFlyingPlane(farPatrol, 70);
  ResolveInterception(TARGET, 1);
  EXPECT_TRUE(notices_.Has("Clear skies over target area"));
  // No seed is set here, so either wording may appear, depending on the dice.
  EXPECT_TRUE(notices_.Has("VF-2 intercepting") || notices_.Has("VF-2 climbing to intercept"));
  EXPECT_TRUE(notices_.Has("VF-3 area CAP intercepting"));
  EXPECT_FALSE(notices_.Has("VF-2 area CAP"));  // over its own base
  EXPECT_GT(gFlights[escort_].radarDetection, 0) << "the escort was engaged";
  // Plane 0 is skipped, as the records in use start at 1. Neither an engagement nor damage may
  // show on a bomber, because interception is the escort's fight.
  for (int32_t plane = 1; plane < gPlaneCount; ++plane) {
    if (gPlane[plane].flight != strike_) continue;
    EXPECT_EQ(gPlane[plane].engagements, 0);
    EXPECT_EQ(gPlane[plane].damage, 0);
  }
  EXPECT_EQ(gFlights[strike_].planeCount, 6);
  // The interception may raise the flag in its exchanges but has to leave it down for the combat
  // that follows.
  EXPECT_EQ(gBounceFlag, 0);
}

TEST_F(AirToAirRaidTest, APatrolBelowTheBombersOnlyReportsThem) {
  BuildRaid();
  gFlights[strike_].altitude = 31000;  // above the patrol's 30,000 ceiling
  gLocations[TARGET].localWeather = 9;
  ResolveAirToAirCombat(TARGET, 1);
  EXPECT_TRUE(notices_.Has("Bombers too high for VF-2"));
  // The search is case-sensitive, so the message above with its capital letter does not match.
  // What must be absent is a line about an attack on the bombers.
  EXPECT_FALSE(notices_.Has("bombers"));
  EXPECT_EQ(gFlights[strike_].planeCount, 6);
  EXPECT_EQ(gFlights[patrol_].radarDetection, 0) << "no engagement";
}

TEST_F(AirToAirRaidTest, TheStrikeIsAttackedAndResultsShowOnlyOnTheOpenPanel) {
  std::vector<uint8_t> shut;
  std::vector<std::string> shutLines;
  // The shut panel runs first and its records and lines are saved. After the loop the world and
  // notices_ hold the run with the panel open, which the checks below compare with the saved one.
  for (bool open : {false, true}) {
    SetUp();
    BuildRaid();
    // Has to follow SetUp, which sets this flag to 0.
    gRaidAirCombat = 1;
    notices_.lines.clear();
    notices_.panelOpen = open;
    // The same seed in both rounds makes the panel the only difference between them.
    gRandom2.SeedRandom(4242);
    FlyRaid();
    if (!open) {
      shut = Records();
      shutLines = notices_.lines;
    }
  }
  EXPECT_EQ(Records(), shut) << "what the panel shows changes no record";
  EXPECT_TRUE(notices_.Has("Air to air combat done..."));
  bool results = false;
  for (const std::string& line : notices_.lines) {
    // rfind with position 0 matches only at the start of the line, so a star further along does
    // not count as a result.
    if (line.rfind("* ", 0) == 0) results = true;
  }
  EXPECT_TRUE(results) << "losses and damage are listed with their stars";
  for (const std::string& line : shutLines) {
    EXPECT_EQ(line.find(" destroyed"), std::string::npos) << line;
  }
  int32_t attacked = 0;
  for (int32_t plane = 1; plane < gPlaneCount; ++plane) {
    if (gPlane[plane].flight == strike_ && gPlane[plane].engagements > 0) ++attacked;
  }
  // A bomber shot down is no longer found through its flight, so losses are recognised by the
  // smaller plane count and survivors by their engagements.
  EXPECT_TRUE(attacked > 0 || gFlights[strike_].planeCount < 6) << "the patrol reached the bombers";
}

TEST_F(AirToAirRaidTest, TheSameSeedGivesTheSameRecords) {
  BuildRaid();
  // Seeded after the raid is built, so draws made while placing planes and pilots cannot shift the
  // sequence.
  gRandom2.SeedRandom(77);
  FlyRaid();
  std::vector<uint8_t> first = Records();
  std::vector<std::string> lines = notices_.lines;
  // The second run starts in a world the first has already changed. Equal records therefore also
  // show that SetUp restores what the combat reads.
  SetUp();
  BuildRaid();
  notices_.lines.clear();
  gRandom2.SeedRandom(77);
  FlyRaid();
  EXPECT_EQ(Records(), first);
  EXPECT_EQ(notices_.lines, lines);
}

// A bounce flag left standing by an earlier exchange gives the patrol no surprise on a
// reconnaissance flight: the fight goes as it would with the flag down.
TEST_F(AirToAirRaidTest, AStaleBounceGivesNoSurpriseOnAReconFlight) {
  for (uint32_t n = 0; n < 300; ++n) {
    const uint32_t seed = 2 * 7919 * n + 1;
    uint32_t after[2] = {};
    int32_t planes[2] = {};
    for (uint8_t flag : {0, 1}) {
      SetUp();
      // Loss comes at one and a quarter times durability, so a burst that hits, with at least
      // effect 4 + 1, brings the plane down. A change in the fight is then likely to show in the
      // plane count.
      gAircraftTypes[3].durability = 1;
      int32_t recon = AddFlight(20, FLIGHT_KIND_RECON, 3, 20000);
      int32_t patrol = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
      AddFlyingPlane(recon, 50, 0);
      AddFlyingPlane(recon, 50, 0);
      for (int i = 0; i < 4; ++i) AddFlyingPlane(patrol, 90, 4);
      gRandom2.SeedRandom(seed);
      // Set after SetUp, which would lower it again.
      gBounceFlag = flag;
      ResolveAirToAirCombat(TARGET, 1);
      // The next value from the generator serves as a fingerprint: had the two fights taken a
      // different number of draws, the values would almost surely differ.
      after[flag] = gRandom2.GetRandomBelow(1u << 30);
      planes[flag] = gFlights[recon].planeCount;
    }
    ASSERT_EQ(after[0], after[1]) << "seed " << seed;
    ASSERT_EQ(planes[0], planes[1]) << "seed " << seed;
  }
}

// Over many seeds: a reconnaissance flight either keeps both planes and its mission,
// or loses one plane and with it the whole mission, its other plane going back to its
// group ready (never left flying under the freed flight).
TEST_F(AirToAirRaidTest, AReconFlightShotAtIsDrivenOff) {
  int32_t drivenOff = 0;
  for (uint32_t n = 0; n < 300; ++n) {
    const uint32_t seed = 2 * 7919 * n + 1;  // the generator takes odd seeds only
    SetUp();
    gAircraftTypes[3].durability = 1;
    int32_t recon = AddFlight(20, FLIGHT_KIND_RECON, 3, 20000);
    int32_t patrol = AddFlight(10, FLIGHT_KIND_PATROL, 80, 10000);
    AddFlyingPlane(recon, 50, 0);
    AddFlyingPlane(recon, 50, 0);
    for (int i = 0; i < 4; ++i) AddFlyingPlane(patrol, 90, 4);
    // Group and ready count are taken before the combat, since the flight's record may be freed by
    // the time they are needed.
    const int16_t group = gFlights[recon].airGroup;
    const uint8_t readyBefore = gAirGroups[group].readyCount;
    gRandom2.SeedRandom(seed);
    ResolveAirToAirCombat(TARGET, 1);
    int32_t flying = 0;
    int32_t ready = 0;
    // A plane that was shot down falls under neither count. That leaves two flying for an
    // untouched flight, or one ready for a flight that was driven off.
    for (int32_t plane = 1; plane < gPlaneCount; ++plane) {
      if (gPlane[plane].airGroup != group) continue;
      if (gPlane[plane].state == PLANE_FLYING && gPlane[plane].flight == recon) ++flying;
      if (gPlane[plane].state == PLANE_READY && gPlane[plane].flight == 0) ++ready;
    }
    if (gFlights[recon].inUse == 0) {
      ++drivenOff;
      EXPECT_EQ(flying, 0) << "seed " << seed;
      EXPECT_EQ(ready, 1) << "seed " << seed;
      // The group's stored count must rise with the returned plane; the loop above looks only at
      // the plane records and would miss a mismatch.
      EXPECT_EQ(gAirGroups[group].readyCount, readyBefore + 1) << "seed " << seed;
      EXPECT_EQ(gFlights[recon].planeCount, 0);
    } else {
      EXPECT_EQ(flying, 2) << "seed " << seed;
      EXPECT_EQ(gFlights[recon].mission, FLIGHT_KIND_RECON);
    }
  }
  // Makes sure that at least one seed really drove the flight off, so the checks in that branch
  // were run.
  EXPECT_GT(drivenOff, 0);
}

}  // namespace
