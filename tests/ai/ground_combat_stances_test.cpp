/*
 * Checks how the computer's land units choose a stance, go on with or break off an advance and
 * receive assault orders, and how a strong base takes an empty enemy base beside it. A test places
 * units with Own() and Enemy(), sets the plan of their theatre, calls one planning function on the
 * global world tables and reads the result back from them. Table-driven tests run SetUp() again
 * for each case, because those tables are shared. Where chance decides, the dice are scripted and
 * the draws made are counted too, so the order of the draws is part of what is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "ai/planning/ground_combat_stances.h"
#include "combat/ground_combat.h"
#include "tests/ai/land_planning_world.h"
#include "tests/support/game_folders.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hq_plan.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/report_files.h"

namespace {

constexpr int16_t ENEMY = 950;
constexpr int16_t ENEMY_BASE = 410;
constexpr int16_t STEADY_LEADER = 7;  // land rating 80: no defence estimate halves for it
constexpr int16_t SHREWD_LEADER = 8;  // land rating 99: no attack estimate halves for it

// The computer's ground steps on the land block of the land-planning world, away from the
// headquarters' command range. Odds are made exact: the side's units are tired enough not
// to count double, and the enemy's are fit, steady and without a headquarters, so the
// estimates come to their strength whatever the dice.
class GroundCombatStancesTest : public LandPlanningTest {
 protected:
  void SetUp() override {
    LandPlanningTest::SetUp();
    gLeaders[STEADY_LEADER].land = 80;
    gLeaders[SHREWD_LEADER].land = 99;
  }
  // Scripted draws and headquarters plans are globals. Left as they are, a state entered by
  // SetPlanStateAt() or an unused draw would reach the next test.
  void TearDown() override {
    ClearScriptedDiceDraws();
    for (HqPlan& plan : gHqPlans) plan = HqPlan{};
    LandPlanningTest::TearDown();
  }

  // Fatigue 40 keeps the strength of a stack equal to the sum of its assault values, which the
  // exact odds below rely on. Tests that need a fresh unit set the fatigue back to 0 afterwards.
  static Location& Own(int16_t id, int16_t x, int16_t y, int16_t assault, int16_t type = LOC_TYPE_INFANTRY) {
    Location& u = Unit(id, x, assault);
    u.y = y;
    u.type = type;
    u.fatigue = 40;
    return u;
  }
  // Each field that could weaken the defence starts at a high value, so a test can lower a single
  // one and see its effect alone.
  static Location& Enemy(int16_t id, int16_t x, int16_t y, int16_t assault) {
    Location& e = PlaceGroundUnit(id, x, y, SIDE_ALLIED);
    e.assault = assault;
    e.readiness = 100;
    e.morale = 99;
    e.experience = 99;
    e.supply = 100;
    e.suppliesRequired = 100;
    return e;
  }
  // The state belongs to the theatre and not to the unit, so all units of that theatre share it.
  // The unit has to be placed first, since its theatre is looked up from it.
  static void SetPlanStateAt(int16_t unit, int16_t state) { gHqPlans[GetLocationTheatre(unit)].state = state; }
};

// The odds are the stack's strength plus 2, divided by the defence, with the fraction dropped.
// Strength 28 against 10 gives 30 / 10 = 3, strength 98 gives 100 / 10 = 10, and 8 against 20
// gives 10 / 20 = 0, which is the "below 1" of the case names.
TEST_F(GroundCombatStancesTest, TheOddsOfTheStackAgainstTheDefenceChooseItsStance) {
  struct Case {
    const char* what;
    int16_t own;
    int16_t enemy;
    std::function<void()> change;
    int16_t stance;
  };
  // Puts an enemy base under the fight. It writes the leader into the enemy unit, so it has to run
  // after Enemy() has placed that unit; the leader keeps the defence from being halved, which
  // leaves the odds exact.
  const auto enemyBase = [](int16_t forts) {
    Location& b = PlaceBase(ENEMY_BASE, 30, 30, SIDE_ALLIED);
    b.forts = forts;
    gLocations[ENEMY].leader = STEADY_LEADER;
  };
  const Case cases[] = {
      {"odds of 3 give a deliberate attack", 28, 10, [] {}, STANCE_DELIBERATE},
      {"odds of 10 give a shock attack", 98, 10, [] {}, STANCE_SHOCK},
      {"odds below 1 give a bombardment while supplied", 8, 20, [] {}, STANCE_BOMBARDMENT},
      {"odds below 1 out of supply keep the defence", 8, 20, [] { gLocations[900].supply = 10; }, STANCE_DEFEND},
      {"own strength below a quarter of the odds keeps the defence", 2, 20, [] {}, STANCE_DEFEND},
      {"cover terrain triples the defence: odds of 1 away from a base bombard", 30, 10,
       [] { gHexMap[HexGridIndex(30, 30)].terrain = 3; }, STANCE_BOMBARDMENT},
      {"odds of 1 at an enemy base without forts give a shock attack", 8, 10, [=] { enemyBase(0); }, STANCE_SHOCK},
      {"odds of 1 at a fortified enemy base give a bombardment", 8, 10, [=] { enemyBase(1); }, STANCE_BOMBARDMENT},
      {"odds below 1 at an ungarrisoned enemy base the unit's load outweighs: deliberate", 28, 100,
       [=] {
         enemyBase(0);
         // The odds are 30 / 100 = 0 and would not carry an attack by themselves; the load of 500
         // against a base without a garrison does.
         gLocations[900].strength() = 500;
       },
       STANCE_DELIBERATE},
      {"supplied artillery facing the enemy bombards", 0, 20,
       [] {
         gLocations[900].type = LOC_TYPE_ARTILLERY;
         gLocations[900].guns = 10;
       },
       STANCE_BOMBARDMENT},
      {"artillery out of supply keeps the defence", 0, 20,
       [] {
         gLocations[900].type = LOC_TYPE_ARTILLERY;
         gLocations[900].guns = 10;
         gLocations[900].supply = 10;
       },
       STANCE_DEFEND},
  };
  for (const Case& c : cases) {
    SetUp();
    // Starting from shock makes the cases that end in defence meaningful: the call has to write
    // that stance, as it cannot be left over from the placing.
    Own(900, 30, 30, c.own).stance = STANCE_SHOCK;
    Enemy(ENEMY, 30, 30, c.enemy);
    // Runs after both units are placed, because the changes edit their fields directly.
    c.change();

    SetGroundCombatStances(HQ);

    EXPECT_EQ(gLocations[900].stance, c.stance) << c.what;
  }
}

// Strength is summed over the whole stack, but the decision is made once, at its first unit. The
// second half checks that a unit under the player's orders is passed over even though it still
// shares a hex with the enemy.
TEST_F(GroundCombatStancesTest, TheFirstUnitOfAStackDecidesForItAndHumanUnitsKeepTheirOrders) {
  Own(900, 30, 30, 50);
  Own(901, 30, 30, 48);
  Own(902, 30, 30, 20, LOC_TYPE_ARMORED);
  Enemy(ENEMY, 30, 30, 10);
  SetPlanStateAt(900, 4);

  SetGroundCombatStances(HQ);

  // Odds of (50 + 48 + 20 + 2) / 10: the stack attacks at once and its first unit follows
  // up; the others take the stance with it and are not weighed again.
  for (int16_t id : {900, 901, 902}) EXPECT_EQ(gLocations[id].stance, STANCE_SHOCK) << id;
  EXPECT_EQ(gLocations[900].pursuit, 1);
  EXPECT_EQ(gLocations[901].pursuit, 0);

  // With the player on this side only the units handed to the computer are touched.
  gComputerSide = SIDE_ALLIED;
  // The odds in this hex are still 12, so weighing the unit again would turn the bombardment back
  // into a shock attack.
  gLocations[900].stance = STANCE_BOMBARDMENT;
  // The control tag marks the unit as handed to the computer. Its odds are 52 / 10 = 5, enough for
  // a deliberate attack but not for a shock attack.
  Own(903, 40, 40, 50).controlTag = THEATRE;
  Enemy(951, 40, 40, 10);
  SetGroundCombatStances(HQ);
  EXPECT_EQ(gLocations[900].stance, STANCE_BOMBARDMENT);
  EXPECT_EQ(gLocations[903].stance, STANCE_DELIBERATE);
}

// The unit stands at (30, 10) and its way to (35, 10) leads through the enemy's hex (31, 10), held
// with strength 30. Alone, 30 is enough and 20 is not; with 20 more from the unit advancing beside
// it the attack comes to 40 and is pushed.
TEST_F(GroundCombatStancesTest, AnAdvanceIntoAnEnemyHexGoesOnHaltsOrIsPushed) {
  struct Case {
    const char* what;
    int16_t own;
    std::function<void()> change;
    int16_t destX;
    int16_t movePoints;
    uint8_t pursuit;
  };
  const Case cases[] = {
      {"strong enough alone: the move goes on untouched", 30, [] {}, 35, 7, 0},
      {"too weak and no help: halted", 20, [] {}, 0, 0, 0},
      {"too weak with a friendly unit in the hex ahead: goes on", 20, [] { Own(902, 31, 10, 5); }, 35, 7, 0},
      {"helped by the stack advancing with it: pushed and following up", 20,
       [] {
         Location& u = Own(901, 30, 10, 20);
         u.destX = 35;
         u.destY = 10;
         u.movePoints = 7;
         u.leader = SHREWD_LEADER;
         u.fatigue = 0;
       },
       35, 59, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& u = Own(900, 30, 10, c.own);
    u.destX = 35;
    u.destY = 10;
    u.movePoints = 7;
    u.moveGroup = 901;
    u.leader = SHREWD_LEADER;
    u.fatigue = 0;
    Enemy(ENEMY, 31, 10, 30);
    // Set before the case's change, and needed for the follow-up that the last case expects.
    SetPlanStateAt(900, 4);
    c.change();

    CheckAdvancesIntoEnemyHexes(SIDE_JAPANESE);

    EXPECT_EQ(gLocations[900].destX, c.destX) << c.what;
    EXPECT_EQ(gLocations[900].movePoints, c.movePoints) << c.what;
    // A halt has to clear the group along with the destination and the move points; in the other
    // cases the unit stays in its group.
    EXPECT_EQ(gLocations[900].moveGroup, c.destX == 0 ? 0 : 901) << c.what;
    EXPECT_EQ(gLocations[900].pursuit, c.pursuit) << c.what;
    EXPECT_EQ(gLocations[900].heading, 0) << c.what << ": faces its destination";
  }
}

// An ordered assault shows as a destination in the enemy's hex with 300 move points. Heading 0
// points from (30, 10) at the enemy in (31, 10), while heading 3 points the other way, so the
// enemy is then merely beside the unit and has to be weak: 10 against 40 is attacked, 30 against
// 40 is not.
TEST_F(GroundCombatStancesTest, AFreshSuppliedUnitAssaultsTheEnemyItFacesOrAWeakOneBesideIt) {
  struct Case {
    const char* what;
    uint8_t heading;
    int16_t enemy;
    std::function<void()> change;
    bool ordered;
  };
  const Case cases[] = {
      {"the enemy it faces, however strong", 0, 30, [] {}, true},
      {"a weak enemy beside it", 3, 10, [] {}, true},
      {"a strong enemy beside it", 3, 30, [] {}, false},
      {"the plan is still preparing", 0, 30, [] { SetPlanStateAt(900, PLAN_PREPARING); }, false},
      {"an executing plan off the good roads", 0, 30,
       [] {
         // Differs from the executing case after it in the hexside alone, so the road is what
         // decides.
         SetPlanStateAt(900, PLAN_EXECUTING);
         SetHexsideType(30, 10, 1);
       },
       false},
      {"an executing plan on the good roads", 0, 30, [] { SetPlanStateAt(900, PLAN_EXECUTING); }, true},
      {"armour", 0, 30, [] { gLocations[900].type = LOC_TYPE_ARMORED; }, false},
      {"a tired unit", 0, 30, [] { gLocations[900].fatigue = 75; }, false},
      {"half supplied", 0, 30, [] { gLocations[900].supply = 50; }, false},
      {"an enemy in its own hex", 0, 30, [] { Enemy(951, 30, 10, 1); }, false},
      {"already bound for the next hex", 0, 30,
       [] {
         // The neighbouring hex (30, 11) is not the enemy's; the move already under way is not
         // replaced by an assault.
         gLocations[900].destX = 30;
         gLocations[900].destY = 11;
       },
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    Location& u = Own(900, 30, 10, 40);
    u.fatigue = 0;
    u.heading = c.heading;
    Enemy(ENEMY, 31, 10, c.enemy);
    // Comes before the change, so that a case can put another plan state in its place.
    SetPlanStateAt(900, 4);
    c.change();

    OrderGroundAssaults(SIDE_JAPANESE);

    const Location& after = gLocations[900];
    EXPECT_EQ(after.movePoints == 300, c.ordered) << c.what;
    // A refused unit may still carry a destination of its own, as in the last case, so the order's
    // other fields are not compared.
    if (!c.ordered) continue;
    EXPECT_EQ(after.destination, 0) << c.what;
    EXPECT_EQ(after.destX, 31) << c.what;
    EXPECT_EQ(after.destY, 10) << c.what;
    // The unit that started with heading 3 has to be turned towards the hex it attacks.
    EXPECT_EQ(after.heading, 0) << c.what;
    EXPECT_EQ(after.pursuit == 1, gHqPlans[GetLocationTheatre(900)].state == 4) << c.what;
  }
}

// A unit counts when it belongs to the side, has a destination, and either stands on the hex or is
// next to it and facing it. Each mover fails at most one of these conditions, so a wrong sum
// points to the rule that broke.
TEST_F(GroundCombatStancesTest, TheAttackOnAHexCountsTheSidesMovesFacingItOrStandingOnIt) {
  struct Mover {
    int16_t id;
    int16_t x;
    uint8_t heading;
    bool destination;
    int16_t side;
  };
  // Strengths 1, 2, 4 ... tell in the sum which of them counted.
  const Mover movers[] = {
      {900, 30, 0, true, SIDE_JAPANESE},   // beside it, facing it: counts
      {901, 31, 0, true, SIDE_JAPANESE},   // on it: counts
      {902, 32, 3, true, SIDE_JAPANESE},   // beside it from the east, facing it: counts
      {903, 32, 0, true, SIDE_JAPANESE},   // beside it, facing away
      {904, 30, 0, false, SIDE_JAPANESE},  // facing it, but not moving
      {905, 29, 0, true, SIDE_JAPANESE},   // two hexes off
      {906, 30, 0, true, SIDE_ALLIED},     // the other side
  };
  int16_t assault = 1;
  for (const Mover& m : movers) {
    // The strengths double from 1 to 64 in table order, so a total names its parts: 15 instead of
    // 7 would mean that unit 903, facing away, had been counted.
    Location& u = Own(m.id, m.x, 10, assault);
    assault = static_cast<int16_t>(assault * 2);
    u.side = m.side;
    u.heading = m.heading;
    u.fatigue = 0;
    u.leader = SHREWD_LEADER;
    if (m.destination) {
      u.destX = 40;
      u.destY = 10;
    }
  }

  EXPECT_EQ(EstimateAttackOnHex(900, 31, 10), 1 + 2 + 4);
}

// The defender's own supply is looked at first, and the base's stock can make up for a shortage.
// With strength 48 a full base restores all of it even for an empty unit, a base at 40 of 100
// leaves half, 24, and one at 10 of 100 leaves 4 for an empty unit.
TEST_F(GroundCombatStancesTest, EstimatesOverAnEmptyHexAreNothingAndABaseSuppliesItsDefenders) {
  EXPECT_EQ(EstimateDefenceInHex(HQ, 40, 40), 0);
  EXPECT_EQ(EstimateAttackOnHex(HQ, 40, 40), 0);
  // Location 0 as the asking side gives nothing instead of failing.
  EXPECT_EQ(EstimateDefenceInHex(0, 40, 40), 0);

  struct Case {
    const char* what;
    int32_t unitSupply;
    int32_t baseSupply;
    int32_t defence;
  };
  for (const Case& c : {Case{"supplied", 100, 0, 48}, Case{"short, the base full", 40, 100, 48},
                        Case{"short, the base short too", 40, 40, 24}, Case{"empty, the base full", 0, 100, 48},
                        Case{"empty, the base short", 0, 40, 24}, Case{"empty, the base nearly empty", 0, 10, 4}}) {
    SetUp();
    PlaceBase(ENEMY_BASE, 40, 40, SIDE_ALLIED).suppliesRequired = 100;
    gLocations[ENEMY_BASE].supply = c.baseSupply;
    gHexBaseId[HexGridIndex(40, 40)] = ENEMY_BASE;
    Enemy(ENEMY, 40, 40, 48).supply = c.unitSupply;
    EXPECT_EQ(EstimateDefenceInHex(HQ, 40, 40), c.defence) << c.what;
  }
}

// Two draws go to the headquarters and one or two to the forts, then seven more follow, the last
// three for experience. That makes 2 + 1 + 7 = 10 draws, or 11 when forts above 2 miss the
// twelve-draw and take the ten-draw as well. A failed experience draw ends the run early, after 8
// or 9 draws.
TEST_F(GroundCombatStancesTest, TheDefenceOfAHexDrawsForItsFortsAndItsDefendersExperienceInTurn) {
  // One defender of strength 100, out of command range and without a leader: the
  // headquarters pair of draws, the forts, then its readiness, fatigue, morale and
  // experience; only the forts and the experience can change the value here.
  struct Case {
    const char* what;
    int16_t forts;
    uint8_t experience;
    // Entries a case leaves out are zero, so the draws it does not mention come up as 0.
    std::array<int32_t, 12> draws;
    int32_t defence;
    int drawsMade;
  };
  // A fort draw succeeds when it is below the forts: with forts of 3, a draw of 2 triples the
  // defence and a draw of 3 misses. The green cases divide 100 by 25, 8 and 2, giving 4, 12 and
  // 50.
  const Case cases[] = {
      {"forts above 2, the twelve-draw below them: tripled", 3, 99, {50, 0, 2}, 300, 10},
      {"forts above 2, the ten-draw below them: doubled", 3, 99, {50, 0, 3, 2}, 200, 11},
      {"forts above 2, both draws missed", 3, 99, {50, 0, 5, 5}, 100, 11},
      {"forts of 2 take the ten-draw only", 2, 99, {50, 0, 1}, 200, 10},
      {"very green: a twenty-fifth", 0, 25, {50, 0, 0, 0, 0, 0, 0, 9}, 4, 8},
      {"green: an eighth", 0, 45, {50, 0, 0, 0, 0, 0, 0, 0, 19}, 12, 9},
      {"fairly green: a half", 0, 45, {50, 0, 0, 0, 0, 0, 0, 0, 0, 10}, 50, 10},
      {"seasoned enough: whole", 0, 45, {50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100, 10},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceBase(ENEMY_BASE, 40, 40, SIDE_ALLIED).forts = c.forts;
    gHexBaseId[HexGridIndex(40, 40)] = ENEMY_BASE;
    Location& enemy = Enemy(ENEMY, 40, 40, 100);
    // Without a headquarters or a leader the number of draws before the experience ones stays
    // fixed, and the scripted positions depend on that.
    enemy.hq = 0;
    enemy.leader = 0;
    enemy.fatigue = 0;
    enemy.experience = c.experience;
    const auto& d = c.draws;
    ClearScriptedDiceDraws();
    ScriptDiceDraws({d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11]});

    EXPECT_EQ(EstimateDefenceInHex(HQ, 40, 40), c.defence) << c.what;
    // Twelve draws are scripted for each case, so those no longer left are the ones made.
    EXPECT_EQ(12 - ScriptedDiceDrawsLeft(), c.drawsMade) << c.what;
  }
}

// Sets up an occupation that succeeds unless a test spoils one condition: a well supplied base
// with the air in its favour next to an enemy base that nobody holds.
class BaseOccupationTest : public GroundCombatStancesTest {
 protected:
  void SetUp() override {
    GroundCombatStancesTest::SetUp();
    // The occupation is written to a report in this folder, so the folder has to exist before the
    // call. Creating it again for the next case does no harm.
    std::filesystem::create_directories(folder_.Path() / "save");
    Location& from = gLocations[FROM];  // (10, 10), strongly held
    from.airBalance = 5;
    from.supply = 200;
    // The stock has to be above the requirement: 200 against 100 passes, while a case below shows
    // that 100 against 100 counts as short.
    from.suppliesRequired = 100;
    Location& open = PlaceBase(ENEMY_BASE, 11, 10, SIDE_ALLIED);
    open.airBalance = -5;
    gHexGridC[HexGridIndex(11, 10)][SIDE_ALLIED] = 1;
  }
  // Declared before the folders object, which takes its path when it is constructed; swapping the
  // two would read a folder that does not exist yet.
  TempFolder folder_;
  ScopedGameFolders folders_{folder_.Path()};
};

TEST_F(BaseOccupationTest, AStrongBaseTakesOverTheEmptyEnemyBaseNextToItOnAOneInSix) {
  PlaceBase(ENEMY_BASE + 1, 9, 10, SIDE_ALLIED).airBalance = -5;  // also open, but later in id order
  // Both draws would succeed, so the one left over at the end shows that the second base was never
  // drawn for.
  ScriptDiceDraws({1, 1});
  NoticeRecorder notices;

  ReportBaseOccupations(SIDE_JAPANESE);

  const Location& taken = gLocations[ENEMY_BASE];
  const std::string line = std::string(taken.name) + " is occupied by the Japanese";
  EXPECT_EQ(taken.side, SIDE_JAPANESE);
  EXPECT_EQ(gMapIcons[ENEMY_BASE].side, SIDE_JAPANESE);
  EXPECT_EQ(gHexGridC[HexGridIndex(11, 10)][SIDE_ALLIED], 0);
  // The hex has to change hands in the grid as well as in the base record and on the map icon: the
  // old owner's entry is cleared and the new owner's becomes 2.
  EXPECT_EQ(gHexGridC[HexGridIndex(11, 10)][SIDE_JAPANESE], 2);
  EXPECT_TRUE(notices.Has("event 342 9: " + line));
  EXPECT_NE(folder_.ReadFile("save/operationsreport.txt").find(line), std::string::npos);
  // The occupier pays for it in port and service damage.
  EXPECT_EQ(gLocations[FROM].pDamage, 2);
  EXPECT_EQ(gLocations[FROM].sDamage, 2);
  // One base a call.
  EXPECT_EQ(gLocations[ENEMY_BASE + 1].side, SIDE_ALLIED);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 1);
}

// The conditions are tested before the dice, so a case that breaks one of them makes no draw. A
// draw of 1 succeeds and a draw of 2 fails.
TEST_F(BaseOccupationTest, AnOccupationNeedsAnEmptyHexAndTheDraw) {
  struct Case {
    const char* what;
    int32_t draw;
    std::function<void()> change;
    bool occupied;
    int drawsMade;
  };
  const Case cases[] = {
      {"the draw fails", 2, [] {}, false, 1},
      {"an enemy unit holds the hex", 1, [] { Enemy(ENEMY, 11, 10, 0); }, false, 0},
      {"a friendly unit stands in the hex", 1, [] { Own(900, 11, 10, 5); }, false, 0},
      {"a headquarters stands in the hex", 1, [] { PlaceHeadquarters(30, 11, 10, SIDE_ALLIED, 1, 1); }, false, 0},
      {"a task force lies in the hex",
       1,
       [] {
         Location& tf = gLocations[FIRST_TF_ID];
         tf.type = LOC_TYPE_TASK_FORCE;
         tf.side = SIDE_ALLIED;
         tf.x = 11;
         tf.y = 10;
       },
       false, 0},
      {"another base of the hex does not block", 1, [] { PlaceBase(ENEMY_BASE + 5, 11, 10, SIDE_ALLIED); }, true, 1},
      {"the enemy base is garrisoned", 1, [] { gLocations[ENEMY_BASE].garrisonValue = 1; }, false, 0},
      {"ships lie at the enemy base", 1, [] { gLocations[ENEMY_BASE].shipCount = 1; }, false, 0},
      {"the enemy rules the air over it", 1, [] { gLocations[ENEMY_BASE].airBalance = 0; }, false, 0},
      {"the strong base is threatened", 1, [] { gLocations[FROM].threat = 100; }, false, 0},
      {"the strong base is damaged", 1, [] { gLocations[FROM].rDamage = 1; }, false, 0},
      {"the strong base is short of supply", 1, [] { gLocations[FROM].supply = 100; }, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    c.change();
    ClearScriptedDiceDraws();
    // The two spare draws would both succeed, so a second attempt after a failed draw would show
    // up as an occupation. Clearing first matters because cases without a draw leave all three
    // behind.
    ScriptDiceDraws({c.draw, 1, 1});
    NoticeRecorder notices;

    ReportBaseOccupations(SIDE_JAPANESE);

    EXPECT_EQ(gLocations[ENEMY_BASE].side == SIDE_JAPANESE, c.occupied) << c.what;
    EXPECT_EQ(3 - ScriptedDiceDrawsLeft(), c.drawsMade) << c.what;
  }
}

}  // namespace
