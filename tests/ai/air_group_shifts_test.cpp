/*
 * Checks the routines that move air groups between bases: fighters and bombers drawn to a front
 * base, transports gathered at a headquarters' base, naval groups redeployed by quota, and groups
 * following an invasion along a chain of bases. The fixture sets out four airfields at chosen
 * distances and gives each plane type a range, since distance measured against range decides many
 * of the moves. A group moves only if its old place can spare it and the new one can take it, so
 * tests stock both ends before the call. A move also shifts the plane, escort and supply tallies
 * of the bases, and these are checked along with the group's location.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ai/operations/air_group_shifts.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/planning/planning_services.h"
#include "tests/ai/computer_air_world.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/location.h"

namespace {

constexpr int16_t HOME = 300;   // the side's home base, far in the rear
constexpr int16_t FRONT = 301;  // the base planes are drawn to, at (50, 50)
constexpr int16_t REAR = 302;   // a base three hexes behind it
constexpr int16_t FAR = 303;    // a base twenty hexes away
constexpr int16_t FIGHTER = 10;
constexpr int16_t DIVE_BOMBER = 11;
constexpr int16_t TRANSPORT = 12;
constexpr int16_t RECON = 13;
constexpr int16_t LONG_FIGHTER = 14;

class AirGroupShiftsTest : public ComputerAirWorldTest {
 protected:
  void SetUp() override {
    SetUpHeadquarters(50, 50);
    Field(HOME, 10, 10);
    Field(FRONT, 50, 50);
    Field(REAR, 50, 53);
    Field(FAR, 50, 70);
    gCampaignState.homeBase[0][SIDE_JAPANESE] = HOME;
    // The last argument is the range in hexes. A third of it is the reach for cover moves: 10 for
    // the dive bomber, so REAR at 3 hexes is inside and FAR at 20 is outside.
    Type(FIGHTER, KIND_FIGHTER, 20);
    Type(LONG_FIGHTER, KIND_FIGHTER, 40);
    Type(DIVE_BOMBER, KIND_DIVE_BOMBER, 30);
    Type(TRANSPORT, KIND_TRANSPORT, 30);
    Type(RECON, KIND_RECON, 30);
  }

  static Location& Field(int16_t id, int16_t x, int16_t y) { return PlaceAirfield(id, x, y, 3); }
  // Groups are army air by default. The quota test has to change the nationality, because that
  // routine takes naval groups.
  static AirGroup& Group(int16_t id, int16_t type, int16_t place, int planes) {
    return PlaceHqGroup(id, type, place, planes, NATIONALITY_IJ_ARMY);
  }
};

TEST_F(AirGroupShiftsTest, FightersMoveForwardOnlyToAFieldFitToTakeThem) {
  struct Case {
    const char* what;
    int16_t airfield;
    int16_t damage;
    int32_t supply;
    bool moves;
  };
  // Every row but the first spoils one condition. A third of the 3000 supplies required is 1000,
  // so 999 falls just short.
  const Case cases[] = {
      {"a sound front field", 3, 0, 50000, true},
      {"an airfield of 1", 1, 0, 50000, false},
      {"a wrecked runway", 3, 61, 50000, false},
      {"supplies below a third of the need", 3, 0, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAirWorld();
    Type(FIGHTER, KIND_FIGHTER, 20);
    Location& front = Field(FRONT, 50, 50);
    Field(REAR, 50, 53);
    front.airfield = c.airfield;
    front.rDamage = c.damage;
    front.supply = c.supply;
    front.suppliesRequired = 3000;
    // Bombers without fighters give the front a reason to call for an escort.
    front.planesByKind[KIND_DIVE_BOMBER] = 40;
    AirGroup& group = Group(1, FIGHTER, REAR, 10);
    // Added to the tally instead of set, because placing the group has already counted its own 10
    // planes. The base holds 30, and 20 remain when the group leaves.
    gLocations[REAR].planesByKind[KIND_FIGHTER] += 20;  // groups that stay
    // Keep factor 1 at the rear field: the harbour is empty, so the first die settles it.
    ScriptDiceDraws({5});
    ShiftAirGroupsToFrontBase(FRONT, HQ);
    ClearScriptedDiceDraws();
    EXPECT_EQ(group.locationId, c.moves ? FRONT : REAR);
    if (c.moves) {
      EXPECT_EQ(front.planesByKind[KIND_FIGHTER], group.readyCount) << "the planes that landed";
      EXPECT_EQ(front.planeCount, 10);
      EXPECT_EQ(front.escortFighters, 10);
      // This shift adds one point of supply need for each plane, 3000 + 10, where the cover and
      // quota moves add seven.
      EXPECT_EQ(front.suppliesRequired, 3010);
      EXPECT_EQ(gLocations[REAR].planesByKind[KIND_FIGHTER], 20);
      EXPECT_EQ(gLocations[REAR].escortFighters, 0) << "a tally never falls below 0";
    }
  }
}

TEST_F(AirGroupShiftsTest, AFighterGroupStaysWhereItsPlaceKeepsTooFewOfItsKind) {
  AirGroup& alone = Group(1, FIGHTER, REAR, 10);
  gLocations[REAR].planesByKind[KIND_FIGHTER] += 20;  // 30 would let it go at factor 1
  // A third of the fighter's range of 20 is 6 in whole hexes. A depth of 6 is not beyond that, so
  // the keep factor is still left to the dice.
  gLocations[REAR].rearDepth = 6;
  gLocations[FRONT].planesByKind[KIND_DIVE_BOMBER] = 40;
  // The harbour is empty but the die is 0: the keep factor becomes the airfield (5)
  // plus the busy-harbour steps, and 10 planes are not more than 5 x 10.
  ScriptDiceDraws({0, 14, 9, 4});
  ShiftAirGroupsToFrontBase(FRONT, HQ);
  EXPECT_EQ(alone.locationId, REAR);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0) << "the keep factor draws one die, then one per busy-harbour step";
}

TEST_F(AirGroupShiftsTest, ShortRangeFightersAreNotSentToALongRangeBomberBase) {
  Location& front = gLocations[FRONT];
  // Long-range bombers at the front are what rule out the group with a range of 20. The one with a
  // range of 40 starts from the same base with as many planes, so range alone separates them.
  front.longRangeBombers = 12;
  front.planesByKind[KIND_LEVEL_BOMBER] = 12;
  AirGroup& shortRange = Group(1, FIGHTER, REAR, 10);
  AirGroup& longRange = Group(2, LONG_FIGHTER, REAR, 10);
  gLocations[REAR].longRangeBombers = 10;
  ScriptDiceDraws({5, 5});
  ShiftAirGroupsToFrontBase(FRONT, HQ);
  EXPECT_EQ(shortRange.locationId, REAR);
  EXPECT_EQ(longRange.locationId, FRONT);
  EXPECT_EQ(front.longRangeEscorts, 10);
  // The ten planes are tallied twice over, as long-range escorts and in this separate slot of
  // planesByKind.
  EXPECT_EQ(front.planesByKind[13], 10);
}

TEST_F(AirGroupShiftsTest, CoverDrawsBombersAndReconButNeverFightersOrTransports) {
  Location& front = gLocations[FRONT];
  front.planesByKind[KIND_FIGHTER] = 20;
  AirGroup& fighters = Group(1, FIGHTER, REAR, 10);
  AirGroup& transports = Group(2, TRANSPORT, REAR, 10);
  AirGroup& bombers = Group(3, DIVE_BOMBER, REAR, 12);
  AirGroup& recon = Group(4, RECON, REAR, 12);
  AirGroup& farBombers = Group(5, DIVE_BOMBER, FAR, 12);
  gLocations[REAR].rearDepth = 11;  // beyond a third of the range: keep factor 1
  // Each kind at REAR gets the same surplus, so a group that stays does so because of its kind and
  // not because the base cannot spare it.
  gLocations[REAR].planesByKind[KIND_DIVE_BOMBER] += 20;
  gLocations[REAR].planesByKind[KIND_RECON] += 20;
  gLocations[REAR].planesByKind[KIND_FIGHTER] += 20;
  gLocations[REAR].planesByKind[KIND_TRANSPORT] += 20;
  gLocations[FAR].planesByKind[KIND_DIVE_BOMBER] += 20;
  bombers.target = 999;
  ShiftAirGroupsForCover(FRONT, HQ);
  EXPECT_EQ(fighters.locationId, REAR);
  EXPECT_EQ(transports.locationId, REAR);
  EXPECT_EQ(bombers.locationId, FRONT);
  EXPECT_EQ(bombers.target, 0) << "a bomber group's old target is dropped";
  EXPECT_EQ(recon.locationId, FRONT);
  EXPECT_EQ(farBombers.locationId, FAR) << "beyond a third of its range";
  // Two groups of 12 arrived, at seven points of supply need for each plane, which makes 168.
  EXPECT_EQ(front.suppliesRequired, 7 * 24);
  EXPECT_EQ(front.planesByKind[KIND_DIVE_BOMBER], bombers.readyCount);
}

TEST_F(AirGroupShiftsTest, CoverNeedsNineFightersAtTheBaseAndStopsWhenTheStoresRunShort) {
  gLocations[REAR].rearDepth = 11;
  AirGroup& first = Group(1, DIVE_BOMBER, REAR, 12);
  AirGroup& second = Group(2, RECON, REAR, 12);
  gLocations[REAR].planesByKind[KIND_DIVE_BOMBER] += 20;
  gLocations[REAR].planesByKind[KIND_RECON] += 20;
  Location& front = gLocations[FRONT];
  front.planesByKind[KIND_FIGHTER] = 8;
  ShiftAirGroupsForCover(FRONT, HQ);
  EXPECT_EQ(first.locationId, REAR) << "no fighter screen";

  // Eight fighters were too few and nine are enough. The same two groups are tried again, as the
  // first call moved neither.
  front.planesByKind[KIND_FIGHTER] = 9;
  // With 10 of the 20 in use there is room for 10 planes, yet a group of 12 is let in. What counts
  // is that some support is left when a group's turn comes, not that the whole group fits.
  front.aviationSupportTotal = 20;  // one group of 12 uses most of it
  front.aviationSupportRequired = 10;
  ShiftAirGroupsForCover(FRONT, HQ);
  EXPECT_EQ(first.locationId, FRONT);
  EXPECT_EQ(second.locationId, REAR) << "the support is spent after the first group";
}

// The ratio check sends fighters to a base short of them (or holding unescorted long-range
// bombers) and bombers to one with fighters to spare; REAR's own mix asks for neither.
TEST_F(AirGroupShiftsTest, TheAircraftRatioCheckSendsFightersOrBombersByTheBasesMix) {
  constexpr int16_t TORPEDO_BOMBER = 15;
  constexpr int16_t LEVEL_BOMBER = 16;
  constexpr int16_t LONG_BOMBER = 17;
  enum Shift { NONE, FIGHTERS, BOMBERS };
  struct Case {
    const char* what;
    int fighters, dive, torpedo, level, transports, longRange;  // at FRONT
    Shift shift;
  };
  // The second and third rows differ by one level bomber. With the 20 transports the other planes
  // number 33 and then 32, against 16 fighters, whose double is 32; at 33 fighters are sent, at 32
  // bombers. The later rows mark the other limits: 16 fighters draw bombers where 15 do not, 20
  // bombers already there stop them, and ten long-range bombers call for escorts where nine do
  // not.
  const Case cases[] = {
      {"bombers and no fighters", 0, 12, 0, 0, 0, 0, FIGHTERS},
      {"two fighters for each other plane but one", 16, 0, 6, 7, 20, 0, FIGHTERS},
      {"two fighters for each other plane", 16, 0, 6, 6, 20, 0, BOMBERS},
      {"more than 15 fighters and few bombers", 16, 0, 0, 0, 0, 0, BOMBERS},
      {"15 fighters", 15, 0, 0, 0, 0, 0, NONE},
      {"20 bombers", 16, 20, 0, 0, 0, 0, NONE},
      {"ten unescorted long-range bombers", 16, 0, 0, 0, 0, 10, FIGHTERS},
      {"nine long-range bombers", 16, 0, 0, 0, 0, 9, BOMBERS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAirWorld();
    // Called by hand because the reset clears what the fixture had placed. The extra types must
    // follow it, or they would be lost as well.
    SetUp();
    Type(TORPEDO_BOMBER, KIND_TORPEDO_BOMBER, 30);
    Type(LEVEL_BOMBER, KIND_LEVEL_BOMBER, 30);
    Type(LONG_BOMBER, KIND_LEVEL_BOMBER, 40);
    gLocations[REAR].rearDepth = 11;  // keep factor 1
    // Movers first, then the groups that keep REAR stocked.
    AirGroup& fighters = Group(1, FIGHTER, REAR, 10);
    AirGroup& longFighters = Group(2, LONG_FIGHTER, REAR, 10);
    AirGroup& bombers = Group(3, DIVE_BOMBER, REAR, 12);
    Group(4, FIGHTER, REAR, 20);
    Group(5, DIVE_BOMBER, REAR, 20);
    int16_t id = 10;
    for (const auto& [type, planes] : {std::pair{FIGHTER, c.fighters}, std::pair{DIVE_BOMBER, c.dive},
                                       std::pair{TORPEDO_BOMBER, c.torpedo}, std::pair{LEVEL_BOMBER, c.level},
                                       std::pair{TRANSPORT, c.transports}, std::pair{LONG_BOMBER, c.longRange}}) {
      if (planes > 0) Group(id++, type, FRONT, planes);
    }

    CheckBaseAircraftRatios(HQ);
    // Either fighter group will do. At a base with long-range bombers the short-range group may be
    // held back while the long-range one goes.
    const bool fightersMoved = fighters.locationId == FRONT || longFighters.locationId == FRONT;
    EXPECT_EQ(fightersMoved, c.shift == FIGHTERS);
    EXPECT_EQ(bombers.locationId == FRONT, c.shift == BOMBERS);
  }
}

TEST_F(AirGroupShiftsTest, QuotaRedeploymentTakesOnlyNavalGroupsAtLeastTheirRangeAway) {
  // Shortens the range from 40 to 30, so that moving FAR by ten hexes is enough to reach it.
  Type(LONG_FIGHTER, KIND_FIGHTER, 30);
  gLocations[HQ].target = 400;
  PlaceBase(400, 50, 45, SIDE_ALLIED);
  Location& front = gLocations[FRONT];
  front.planesByKind[KIND_FIGHTER] = 20;
  AirGroup& far = Group(1, LONG_FIGHTER, FAR, 12);
  AirGroup& near = Group(2, LONG_FIGHTER, REAR, 12);
  AirGroup& army = Group(3, LONG_FIGHTER, FAR, 12);
  far.nationality = NATIONALITY_IJ_NAVY;
  near.nationality = NATIONALITY_IJ_NAVY;
  gLocations[REAR].supply = 0;  // short of supplies: a candidate whatever its distance
  RedeployAirGroupsByQuota(FRONT, HQ);
  EXPECT_EQ(far.locationId, FAR) << "20 hexes is less than its range of 30";

  // FAR is now exactly 30 hexes from FRONT. A distance equal to the range is enough, and the army
  // group at the same field shows that nationality still bars a move.
  gLocations[FAR].y = 80;
  RedeployAirGroupsByQuota(FRONT, HQ);
  EXPECT_EQ(far.locationId, FRONT);
  EXPECT_EQ(near.locationId, REAR) << "only 3 hexes away";
  EXPECT_EQ(army.locationId, FAR) << "army air stays";
  EXPECT_EQ(front.escortFighters, 12);
  EXPECT_EQ(front.longRangeEscorts, 12);
  EXPECT_EQ(front.suppliesRequired, 7 * 12);

  gLocations[HQ].side = SIDE_ALLIED;
  front.side = SIDE_ALLIED;
  near.side = SIDE_ALLIED;
  gLocations[REAR].side = SIDE_ALLIED;
  // At 40 hexes the group is now well beyond its range, so distance no longer holds it back and
  // only the side can.
  gLocations[REAR].y = 90;
  RedeployAirGroupsByQuota(FRONT, HQ);
  EXPECT_EQ(near.locationId, REAR) << "only side 0's headquarters redeploy by quota";
}

TEST_F(AirGroupShiftsTest, HeadquartersTransportsGatherAtTheBase) {
  AirGroup& own = Group(1, TRANSPORT, REAR, 5);
  // Two planes are too few to be worth gathering, while the groups of five and, further down, four
  // do go.
  AirGroup& few = Group(2, TRANSPORT, REAR, 2);
  AirGroup& other = Group(3, TRANSPORT, FAR, 5);
  gLocations[FAR].hq = 21;
  own.target = REAR;
  own.missionTarget = 950;
  MoveAirGroupsToHeadquartersBase(FRONT, HQ);
  EXPECT_EQ(own.locationId, FRONT);
  EXPECT_EQ(own.target, 0);
  EXPECT_EQ(own.missionTarget, 0);
  EXPECT_EQ(few.locationId, REAR);
  EXPECT_EQ(other.locationId, FAR);
  EXPECT_EQ(gLocations[FRONT].planesByKind[KIND_TRANSPORT], 5);
  EXPECT_EQ(gLocations[FRONT].aviationSupportRequired, 5);

  // A group run by another theatre goes too: its place's headquarters picks it.
  AirGroup& otherTheatre = Group(5, TRANSPORT, REAR, 4);
  // The group's control number differs from the active module's, which must not stop the move. The
  // active module is set back to 0 afterwards so that the last call runs as the first did.
  otherTheatre.computerControl = 7;
  gActiveAiModule = 3;
  MoveAirGroupsToHeadquartersBase(FRONT, HQ);
  gActiveAiModule = 0;
  EXPECT_EQ(otherTheatre.locationId, FRONT);

  gLocations[FRONT].airfield = 1;
  AirGroup& late = Group(4, TRANSPORT, REAR, 5);
  MoveAirGroupsToHeadquartersBase(FRONT, HQ);
  EXPECT_EQ(late.locationId, REAR) << "an airfield of 1 takes no transports";
}

TEST_F(AirGroupShiftsTest, AnInvasionGroupAlreadyWellPlacedEndsThePassForTheGroupsAfterIt) {
  // The chain runs from the rear to the front. The call takes its length, the array and then the
  // index of the drive's base, here 3, the chain and 2 for FRONT.
  const int16_t chain[] = {FAR, REAR, FRONT};
  AirGroup& parent = Group(1, DIVE_BOMBER, FRONT, 10);
  gLocations[FRONT].planesByKind[KIND_DIVE_BOMBER] = 40;
  AirGroup& placed = Group(2400, DIVE_BOMBER, REAR, 6);
  AirGroup& behind = Group(2401, DIVE_BOMBER, FAR, 6);
  // The groups are tied to the drive by their parentGroup, and 2400 is looked at before 2401. That
  // order is why the well-placed group can end the pass before the other is reached.
  placed.parentGroup = 1;
  behind.parentGroup = 1;
  PlanAirGroupMoveForInvasion(1, 0, 3, chain, 2);
  EXPECT_EQ(placed.committed, 1);
  EXPECT_EQ(placed.locationId, REAR);
  EXPECT_EQ(behind.committed, 0) << "never reached";
  EXPECT_EQ(behind.locationId, FAR);

  // Without the well-placed group the one behind flies up to the drive's base and
  // joins its parent there.
  placed.parentGroup = 0;
  // A base deeper than 9 takes any group, so 10 ensures that FRONT accepts this one.
  gLocations[FRONT].rearDepth = 10;
  const int32_t supplyNeed = gLocations[FRONT].suppliesRequired;
  PlanAirGroupMoveForInvasion(1, 0, 3, chain, 2);
  EXPECT_EQ(behind.aircraftType, 0) << "merged into the parent";
  EXPECT_EQ(parent.locationId, FRONT);
  // The six planes add 42 to the need at seven each, even though their group ceases to exist on
  // joining its parent.
  EXPECT_EQ(gLocations[FRONT].suppliesRequired, supplyNeed + 7 * 6);
}

TEST_F(AirGroupShiftsTest, AnInvasionGroupFallsBackAlongTheChainWhenTheDrivesBaseCannotTakeIt) {
  // The drive's base is wrecked: the group at the chain's rear tries the bases between.
  // When none takes it, the last one tried, a port under friendly air, is to get it by sea.
  struct Case {
    const char* what;
    int16_t rearDepth;   // of the base between; beyond 9 it takes any group
    int16_t airBalance;  // of the base between
    int16_t expected;
    bool sealift;        // the headquarters asks for shipping
  };
  for (const Case& c : {Case{"the base between takes it", 10, 0, REAR, false},
                        Case{"no base on the way takes it", 3, 0, FAR, false},
                        Case{"none takes it, the last one tried has friendly air", 3, 10, FAR, true}}) {
    // Lays the world out afresh for each case, so that a move or a shipping request from one case
    // cannot carry over into the next.
    SetUp();
    const int16_t chain[] = {HOME, FAR, REAR, FRONT};
    Group(1, DIVE_BOMBER, FRONT, 10);
    // Closes the drive's base to the group, which leaves REAR as the base between to be tried.
    gLocations[FRONT].rDamage = 60;
    gLocations[REAR].rearDepth = c.rearDepth;
    gLocations[REAR].airBalance = c.airBalance;
    AirGroup& behind = Group(2400, DIVE_BOMBER, FAR, 6);
    behind.parentGroup = 1;
    PlanAirGroupMoveForInvasion(1, 0, 4, chain, 3);
    EXPECT_EQ(behind.locationId, c.expected) << c.what;
    // The group counts as dealt with in all three cases, even where it has not left FAR.
    EXPECT_EQ(behind.committed, 1) << c.what;
    // The request for shipping shows in the headquarters' supplyCapacity. The last two cases
    // differ only in the air balance at REAR, 0 against 10, and only the friendly one leads to a
    // request.
    EXPECT_EQ(gLocations[HQ].supplyCapacity > 0, c.sealift) << c.what;
  }
}

}  // namespace
