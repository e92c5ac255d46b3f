/*
 * Checks whole surface battles and the helpers that set their range, strength, opponents and
 * withdrawal. A battle starts either from RunSurfaceCombatCheck, which finds the opposing forces
 * in the hex itself, or from ResolveSurfaceCombat, which is given the pair. A BattleWatcher must
 * be alive before that call, since it records the texts, panels and opening range only while
 * installed. Dice decide the course, so tests either try several seeds and check what holds for
 * each, or set the commanders' ratings to force an outcome. All state is in global tables, which
 * is why loops call SetUp again for each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "combat/naval_combat_phases.h"
#include "combat/surface_combat.h"
#include "tests/combat/surface_battle_fixture.h"
#include "world/combat_state.h"
#include "world/screen_panel_ids.h"
#include "world/ship_chains.h"

namespace {

// The range in a cycle heading ("... Range 7000 yards").
int RangeOfHeading(const std::string& heading) {
  // Searching from the end finds the last "Range ", and the 6 skips its letters and space. "Range
  // 7000 yards" gives 7000, then 7, the unit gRaidDistance uses; text without a range gives -1.
  const size_t at = heading.rfind("Range ");
  return at == std::string::npos ? -1 : std::atoi(heading.c_str() + at + 6) / 1000;
}

}  // namespace

TEST_F(SurfaceBattleTest, NightBattleOfCruisersAndDestroyersAgainstTransportsRunsItsCourse) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // Starts from fresh tables, since the battle before has moved the transports, used endurance
    // and raised the attack levels.
    SetUp();
    const int16_t japanese = SurfaceForce(0, 100, 1);
    const int16_t allied = TransportForce(1, 3100, 2);
    // Gives the transports somewhere to go: the check on their destination after the battle
    // expects this same id.
    gLocations[allied].homeBase = 218;
    const int16_t enduranceBefore = gShips[3100].endurance;
    // SetUp seeds the generator with 1234, so the case's own seed has to be set after it;
    // otherwise each pass would fight the same battle.
    gRandom2.SeedRandom(seed);
    BattleWatcher watch;

    RunSurfaceCombatCheck();

    ASSERT_FALSE(watch.events.empty());
    EXPECT_EQ(watch.events.front(), "SURFACE COMBAT CHECK");
    // A night battle opens at 4-9 thousand yards, within the guns' reach.
    ASSERT_EQ(watch.openingRanges.size(), 1u);
    EXPECT_GE(watch.openingRanges[0], 4);
    EXPECT_LE(watch.openingRanges[0], 9);
    EXPECT_TRUE(watch.Has("Surface combat at 50, 50"));
    // Every cycle heading after the first names a range of at least 1.
    for (const std::string& heading : watch.Starting("Night Time Surface Combat at hex 50, 50, Range ")) {
      EXPECT_GE(RangeOfHeading(heading), 1) << heading;
    }
    // No ship is hit without the weapon fire, so only the range or the commanders end it.
    EXPECT_FALSE(watch.Has("Combat ends with last Japanese ship sunk..."));
    EXPECT_FALSE(watch.Has("Combat ends with last Allied ship sunk..."));
    EXPECT_EQ(watch.panels, (std::vector<std::string>{"open 23", "close 23"}));
    EXPECT_EQ(watch.summariesShown, 1);
    EXPECT_STREQ(gRaidHeading, "Night Time Surface Combat at 50,50");
    // The heading of the cycle is wiped when the battle ends, while the heading of the battle as a
    // whole stays readable.
    EXPECT_EQ(gCombatCycleHeading[0], '\0');
    EXPECT_EQ(gCombatKind, 3);
    // Each side counts the enemy ships it met.
    EXPECT_EQ(AttackLevel(japanese), 4);
    // Six is the two cruisers and four destroyers of the surface force; the 4 above is the four
    // transports.
    EXPECT_EQ(AttackLevel(allied), 6);
    // The transports leave the hex and head home; the surface force holds it.
    EXPECT_TRUE(gLocations[allied].x != HEX_X || gLocations[allied].y != HEX_Y);
    EXPECT_EQ(gLocations[allied].destination, 218);
    EXPECT_EQ(gLocations[japanese].x, HEX_X);
    EXPECT_EQ(gLocations[japanese].y, HEX_Y);
    EXPECT_LT(gShips[3100].endurance, enduranceBefore);
  }
}

TEST_F(SurfaceBattleTest, ABattleEndsWithAnEndTextThatMatchesHowItEnded) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    const int16_t japanese = SurfaceForce(0, 100, 1);
    const int16_t allied = SurfaceForce(1, 3100, 2);
    gRandom2.SeedRandom(seed);
    BattleWatcher watch;
    ResolveSurfaceCombat(japanese, allied);
    const bool brokeOff = watch.Has("Task forces break off...");
    // Beyond the night cap of 10 the battle always reports the break-off.
    if (gRaidDistance > 10) {
      // The rule runs one way only: a battle may also break off within 10 when the commanders
      // choose to, so no opposite check is made.
      EXPECT_TRUE(brokeOff);
    }
    ASSERT_FALSE(watch.lines.empty());
  }
}

TEST_F(SurfaceBattleTest, APortOfSizeThreeInTheHexHoldsTheBattleOnUntilTheRangeEndsIt) {
  // Commanders eager to break off (attack levels near 50) do so without the port; with
  // it, only a range beyond the guns ends the battle.
  int endedWithinRange = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    for (bool port : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (port ? " port" : " open sea"));
      SetUp();
      // The base belongs to side 0 and has size 3; it is placed before the forces, and only in the
      // second pass of each seed.
      if (port) PlaceBase(300, HEX_X, HEX_Y, 0, 3);
      const int16_t japanese = SurfaceForce(0, 100, 1);
      const int16_t allied = SurfaceForce(1, 3100, 2);
      gLocations[japanese].tfCondition() = 49;
      gLocations[allied].tfCondition() = 49;
      gRandom2.SeedRandom(seed);
      BattleWatcher watch;
      ResolveSurfaceCombat(japanese, allied);
      const int16_t maxRange = 10;  // the guns reach 20; the night caps it
      if (port) {
        // The range has to pass 10 for each seed here, since with the port present the commanders'
        // wish to leave does not end the battle.
        EXPECT_GT(gRaidDistance, maxRange);
        EXPECT_TRUE(watch.Has("Task forces break off..."));
        EXPECT_NE(std::string(gRaidHeading).find(", near "), std::string::npos) << gRaidHeading;
      } else if (gRaidDistance <= maxRange) {
        // Counts the open-sea battles that ended while the guns could still reach, so something
        // other than range must have stopped them.
        ++endedWithinRange;
      }
    }
  }
  // At least one of the ten seeds has to end early without the port; otherwise the port would be
  // shown to make no difference.
  EXPECT_GT(endedWithinRange, 0);
}

TEST_F(SurfaceBattleTest, TheSameSeedFightsTheSameBattle) {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<uint8_t>> records;
  for (int run = 0; run < 2; ++run) {
    // Both runs must build the same world in the same order before seeding, or the comparison
    // would measure the setup and not the battle.
    SetUp();
    SurfaceForce(0, 100, 1);
    SurfaceForce(1, 3100, 2);
    gRandom2.SeedRandom(77);
    BattleWatcher watch;
    RunSurfaceCombatCheck();
    texts.push_back(watch.lines);
    // Copies the tables as raw bytes, so a difference in any field shows up, even one that no
    // message reports. The sizeof works because both tables are arrays; with a pointer it would
    // cover only a few bytes.
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(gLocations),
                               reinterpret_cast<const uint8_t*>(gLocations) + sizeof(gLocations));
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(gShips),
                 reinterpret_cast<const uint8_t*>(gShips) + sizeof(gShips));
    records.push_back(std::move(bytes));
  }
  EXPECT_FALSE(texts[0].empty());
  EXPECT_EQ(texts[0], texts[1]);
  // Comparing inside EXPECT_TRUE keeps a failure short: EXPECT_EQ would print the contents of both
  // byte vectors.
  EXPECT_TRUE(records[0] == records[1]);
}

// A cycle starts the exchange count afresh for the ships of the battle only: a
// submarine that fought elsewhere this turn keeps its count.
TEST_F(SurfaceBattleTest, ABattleCountsExchangesAfreshOnlyForItsOwnShips) {
  const int16_t japanese = SurfaceForce(0, 100, 1);
  const int16_t allied = SurfaceForce(1, 3100, 2);
  constexpr int16_t ELSEWHERE = 3500;
  // Both ships start at 11, one outside the battle and one in it, so a reset of the whole table
  // and a missing reset would each fail a check.
  gShipEngagementCount[ELSEWHERE] = 11;
  gShipEngagementCount[100] = 11;
  BattleWatcher watch;
  ResolveSurfaceCombat(japanese, allied);
  EXPECT_EQ(gShipEngagementCount[ELSEWHERE], 11);
  // Every ship of the battle fights at most one exchange as a pair and a few more as a
  // picked target in each cycle.
  EXPECT_LT(gShipEngagementCount[100], 11);
  // Set back by hand so that the 11 does not outlast this test in the global table.
  gShipEngagementCount[ELSEWHERE] = 0;
}

TEST_F(SurfaceBattleTest, AWatchfulCommanderSurprisesTheEnemy) {
  const int16_t japanese = SurfaceForce(0, 100, 1);
  const int16_t allied = SurfaceForce(1, 3100, 2);
  gLeaders[1].naval = 100;  // always spots
  gLeaders[2].naval = 0;    // never spots
  BattleWatcher watch;
  ResolveSurfaceCombat(japanese, allied);
  // An ASSERT stops the test when fewer lines came; the indexing below would otherwise read past
  // the end of the vector.
  ASSERT_GE(watch.lines.size(), 3u);
  EXPECT_EQ(watch.lines[0], "Japanese look outs spot Allied task force at hex 50 50");
  EXPECT_EQ(watch.lines[1], "Allied naval force is surprised");
  EXPECT_EQ(watch.lines[2], "Japanese ships open fire on surprised Allied ships!");
  // A surprise skips the manoeuvring for position.
  EXPECT_FALSE(watch.Has("Allied and Japanese task forces maneuver for position"));
}

TEST_F(SurfaceBattleTest, WithoutSurpriseBothSidesManoeuvreAndTheFirstCycleIsAnnounced) {
  const int16_t japanese = SurfaceForce(0, 100, 1);
  const int16_t allied = SurfaceForce(1, 3100, 2);
  // With both ratings at 0 neither side gains an advantage, and the battle reports this even
  // result as both look outs spotting the enemy.
  gLeaders[1].naval = 0;
  gLeaders[2].naval = 0;
  BattleWatcher watch;
  ResolveSurfaceCombat(japanese, allied);
  ASSERT_GE(watch.lines.size(), 4u);
  EXPECT_EQ(watch.lines[0], "Japanese and Allied look outs both spot enemy task force at hex 50 50");
  EXPECT_EQ(watch.lines[1], "Allied and Japanese task forces maneuver for position");
  EXPECT_EQ(watch.lines[2], "Allied and Japanese task forces maneuver");
  // Asking rfind to start at position 0 makes it a test for how the line begins; the range itself
  // varies and is checked next.
  EXPECT_EQ(watch.lines[3].rfind("Night Time Surface Combat at hex 50, 50, Range ", 0), 0u) << watch.lines[3];
  // Ties two sources together: the yards printed in the heading, divided by 1000, must equal the
  // raid distance recorded when the battle display opened.
  EXPECT_EQ(RangeOfHeading(watch.lines[3]), watch.openingRanges.at(0));
  EXPECT_EQ(watch.lines[4], "Surface combat at 50, 50");
}

TEST_F(SurfaceBattleTest, ABombardmentForceOutgunnedTurnsToSurfaceCombat) {
  struct Case {
    const char* name;
    bool bombardWithBattleships;
    uint8_t expected;
  };
  for (const Case& c : {Case{"two destroyers against cruisers", false, TF_MISSION_SURFACE_COMBAT},
                        Case{"four battleships against two destroyers", true, TF_MISSION_BOMBARDMENT}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    int16_t bombard = 0;
    int16_t defender = 0;
    if (c.bombardWithBattleships) {
      bombard = SeaTaskForce(0, HEX_X, HEX_Y, BATTLESHIP, 100, 4);
      for (int16_t s = 100; s < 104; ++s) Arm(s, 0, NAVAL_GUN, 9, 90);
      defender = SeaTaskForce(1, HEX_X, HEX_Y, DESTROYER, 3100, 2);
      // This force is built by hand and needs its mission and commander set here; SurfaceForce in
      // the other branch has already done that for its own.
      Ready(defender, TF_MISSION_SURFACE_COMBAT, 2);
    } else {
      bombard = SeaTaskForce(0, HEX_X, HEX_Y, DESTROYER, 100, 2);
      defender = SurfaceForce(1, 3100, 2);
    }
    Ready(bombard, TF_MISSION_BOMBARDMENT, 1);
    BattleWatcher watch;
    // The bombarding force goes in first. Two destroyers against two cruisers and four destroyers
    // give up the bombardment and change mission, while four battleships against two destroyers
    // keep theirs.
    ResolveSurfaceCombat(bombard, defender);
    EXPECT_EQ(gLocations[bombard].mission, c.expected);
  }
}

TEST_F(SurfaceBattleTest, PtBoatsAloneFightAtPointBlankRange) {
  const int16_t japanese = SurfaceForce(0, 100, 1);
  const int16_t boats = PtForce(1, 3100, 3, 2);
  for (int16_t hour : {0, 12}) {
    // The range is drawn at random, so one call would prove little; twenty calls for each hour
    // test the bounds, 1 to 3 at night and 1 to 6 by day. The cruisers' guns reach 20, but the
    // boats' presence as the sole opponent overrides that.
    for (int draw = 0; draw < 20; ++draw) {
      gCampaignState.hour = hour;
      const int16_t range = SurfaceCombatMaxRange(japanese, boats);
      EXPECT_GE(range, 1);
      EXPECT_LE(range, hour == 0 ? 3 : 6);
    }
  }
  // Against the cruisers' guns the reach is the longest loaded gun's.
  const int16_t allied = SurfaceForce(1, 3200, 3);
  // The loop leaves the hour at 12, so the checks from here on are by day and the night cap of 10
  // plays no part.
  EXPECT_EQ(SurfaceCombatMaxRange(japanese, allied), 20);
  // Slot 0 holds the cruisers' naval guns. Emptying it on one side alone changes nothing, because
  // the longest loaded gun of either force sets the range.
  gShips[100].ammo[0] = 0;
  gShips[101].ammo[0] = 0;
  EXPECT_EQ(SurfaceCombatMaxRange(japanese, allied), 20);  // the enemy's cruisers still reach
  gShips[3200].ammo[0] = 0;
  gShips[3201].ammo[0] = 0;
  EXPECT_EQ(SurfaceCombatMaxRange(japanese, allied), 12);  // only the destroyers' DP guns are loaded
}

TEST_F(SurfaceBattleTest, SurfaceStrengthCountsFitWarshipsOnly) {
  const int16_t force = SurfaceForce(0, 100, 1);
  // A cruiser weighs 3 and a destroyer 1, so two and four of them make 10.
  EXPECT_EQ(TaskForceSurfaceStrength(force), 2 * 3 + 4);
  gShips[100].fires = 20;
  gShips[100].damage = 20;
  gShips[100].flooding = 10;  // 50 in all: out of the fight
  // Losing one cruiser takes off its full 3, leaving 7: a ship past the limit counts for nothing,
  // not for less.
  EXPECT_EQ(TaskForceSurfaceStrength(force), 3 + 4);
  // Transports add no strength, however many there are.
  EXPECT_EQ(TaskForceSurfaceStrength(TransportForce(1, 3100, 2)), 0);
  const int16_t big = SeaTaskForce(0, HEX_X, HEX_Y, DESTROYER, 200, 20);
  EXPECT_EQ(TaskForceSurfaceStrength(big), 16);  // at most 16 ships count
}

TEST_F(SurfaceBattleTest, TheLargestFitSurfaceForceOfTheHexLeadsTheFight) {
  const int16_t transports = TransportForce(0, 100, 1);
  const int16_t small = SeaTaskForce(0, HEX_X, HEX_Y, DESTROYER, 200, 2);
  Ready(small, TF_MISSION_SURFACE_COMBAT, 3);
  const int16_t large = SurfaceForce(0, 300, 4);
  // The helper is given the transports but answers with another force of their side in the hex:
  // six ships win over two.
  EXPECT_EQ(PickEngagingTaskForce(transports), large);
  gLocations[large].tfCondition() = 60;  // fought too much this pulse
  EXPECT_EQ(PickEngagingTaskForce(transports), small);
  gLocations[small].tfCondition() = 60;
  // With both warship forces worn out, the answer falls back to the force that was passed in,
  // never to 0 in this case.
  EXPECT_EQ(PickEngagingTaskForce(transports), transports);
}

TEST_F(SurfaceBattleTest, NoBattleWithoutAFitFightingForce) {
  const int16_t japanese = TransportForce(0, 100, 1);
  TransportForce(1, 3100, 2);
  const int16_t tired = SurfaceForce(0, 200, 3);
  // The only warships in the hex have an attack level three times their strength, so neither side
  // has a force that can open a battle.
  gLocations[tired].tfCondition() = 30;  // beyond its strength of 10, and not ordered to fight on
  BattleWatcher watch;
  RunSurfaceCombatCheck();
  // The opening range is recorded when the battle display plays, so an empty list shows that no
  // battle was begun.
  EXPECT_TRUE(watch.openingRanges.empty());
  EXPECT_EQ(gLocations[japanese].x, HEX_X);
}

TEST_F(SurfaceBattleTest, PickOpponentShipChoosesAShipOfTheForceOrNone) {
  const int16_t japanese = SurfaceForce(0, 100, 1);
  const int16_t allied = SurfaceForce(1, 3100, 2);
  // The choice of target is random, so it is repeated; each pick has to belong to the enemy force,
  // which also rules out the answer 0 for a force with ships.
  for (int draw = 0; draw < 20; ++draw) {
    const int16_t target = PickOpponentShip(100, allied);
    EXPECT_EQ(gShips[target].taskForceId, allied);
  }
  const int16_t empty = SeaTaskForce(1, HEX_X, HEX_Y, DESTROYER, 3300, 0);
  EXPECT_EQ(PickOpponentShip(100, empty), 0);
  EXPECT_EQ(FirstGunAmmo(100), 60);
  // The force above was built with no ships, so this row has no gun and the answer is 0.
  EXPECT_EQ(FirstGunAmmo(3300), 0);
  EXPECT_TRUE(TaskForceHasTorpedoes(japanese));
  EXPECT_FALSE(TaskForceHasTorpedoes(TransportForce(1, 3400, 5)));
}

TEST_F(SurfaceBattleTest, AWithdrawingTaskForceMovesOneHexThroughOpenWater) {
  const int16_t tf = TransportForce(0, 100, 1);
  // Plants a link that the move has to clear: once the force has left the hex, the check below
  // expects 0.
  gLocations[tf].carrier = 9001;
  WithdrawTaskForceOneHex(tf);
  const Location& row = gLocations[tf];
  EXPECT_TRUE(row.x != HEX_X || row.y != HEX_Y);
  // A step to a neighbouring hex changes each coordinate by at most 1, and the check before this
  // one rules out standing still.
  EXPECT_LE(std::abs(row.x - HEX_X), 1);
  EXPECT_LE(std::abs(row.y - HEX_Y), 1);
  EXPECT_EQ(row.movesUsed, 1);
  EXPECT_EQ(row.carrier, 0);

  const int16_t boxed = TransportForce(0, 200, 2);
  // The hex is sealed only now, after the first force has left it; sealed earlier, it would have
  // held that force too.
  SealHex(HEX_X, HEX_Y);
  WithdrawTaskForceOneHex(boxed);
  EXPECT_EQ(gLocations[boxed].x, HEX_X);
  EXPECT_EQ(gLocations[boxed].y, HEX_Y);
  // A force with no open hex beside it stays where it is and is charged no move.
  EXPECT_EQ(gLocations[boxed].movesUsed, 0);
}
