/*
 * Checks what bombs, shells and strafing do to a base, its parked planes, its industry, and nearby
 * units and ships. Most tests choose a mission with Raid, which also selects the attacking group;
 * BombLocationElement then reads that group to decide what a hit may reach. Results are read from
 * the location row, the plane records and the campaign and combat tallies. Where exact numbers
 * matter the dice are scripted; elsewhere a hit is repeated many times and limits are checked
 * along the way. City raids on the workforce only store pending damage, which
 * UpdateBaseElementSlots later turns into losses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "combat/bombing_effects.h"
#include "tests/support/air_world_fixture.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_tallies.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/selection.h"
#include "world/ship.h"

namespace {

constexpr int16_t BASE = 300;       // not a home industry base of either side
constexpr int16_t HOME_BASE = 220;  // a home industry base of side 0
constexpr int16_t BOMB = 10;        // GP bomb
constexpr int16_t ROCKET = 11;      // an air weapon that is no GP bomb
constexpr int16_t SHELL = 12;       // naval gun
constexpr int16_t RAIDERS = 1;      // the attacking group, side 1
constexpr int16_t PARKED = 2;       // a group of side 0 parked at the base

class BombingEffectsTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    memset(&gCombatSummary, 0, sizeof(gCombatSummary));
    // Zero means that no air group is attacking; tests that bomb call Raid to select one.
    gSelectedAirGroup = 0;
    gCombatTargetShip = 0;
    gKamikazeAttack = 0;
    gCoastalFire = 0;
    gRaidDistance = 0;
    gCombatEventCount = 0;
    Weapon(BOMB, DEVICE_TYPE_GP_BOMB, 500, 100, 5);
    Weapon(ROCKET, 1 /* GA rocket */, 400, 80, 20);
    Weapon(SHELL, DEVICE_TYPE_NAVAL_GUN, 300, 60, 30);
    Location& base = PlaceBase(BASE, 40, 40, 0, 3, 3);
    base.supply = 5000;
    base.fuel = 5000;
    PlaceAircraftType(1);
    gAircraftTypes[1].durability = 20;
    PlaceAirGroup(RAIDERS, {.name = "Raiders", .side = 1, .location = 0});
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // The effect carries straight into some results: the 500 given to BOMB is exactly what one hit
  // adds to the pending damage of a city's workforce.
  static void Weapon(int16_t id, int16_t type, int16_t effect, int16_t antiSoft, int16_t antiArmor) {
    Device& device = DefineDevice(id, type, 10);
    device.effect = effect;
    device.antiSoft = antiSoft;
    device.antiArmor = antiArmor;
  }

  // Changes only the missions and the selection. Targets and industry choices are left alone, so
  // tests set them separately on the group.
  static void Raid(int16_t mission, int16_t secondary = 0) {
    gAirGroups[RAIDERS].mission = mission;
    gAirGroups[RAIDERS].secondaryMission = secondary;
    gSelectedAirGroup = RAIDERS;
  }

  // A group of side 0 at the base with planes in the state, each with a pilot.
  static void ParkPlanes(int16_t location, int count, uint8_t state) {
    // Type 0 means the group has not been placed yet. Later calls add planes to the same group,
    // which is how one test mixes ready, reserve, repairing and flying planes; the location
    // matters to the group only on the first call.
    if (gAirGroups[PARKED].aircraftType == 0) {
      PlaceAirGroup(PARKED, {.name = "Parked", .side = 0, .location = location});
    }
    for (int i = 0; i < count; ++i) SeatPilot(AddGroupPilot(PARKED), AddGroupPlane(PARKED, state));
    // Planes were added one by one, so the group's own counts are refreshed here.
    CountAirGroupPlanes(PARKED);
    // The base keeps its own plane count apart from the plane records, so it is raised by hand.
    // Crowding tests use this separation and set the count without adding planes.
    gLocations[location].planeCount = static_cast<int16_t>(gLocations[location].planeCount + count);
  }

  // Destroyed planes drop out of the list, so its length is the number of survivors.
  static int32_t LivePlanes(int16_t group) {
    int32_t planes[AIR_GROUP_LIST_CAPACITY];
    return ListAirGroupPlanes(group, planes, AIR_GROUP_LIST_CAPACITY);
  }
};

TEST_F(BombingEffectsTest, ACityAttackOnTheWorkforceOnlyAddsToThePendingDamageUpToItsLimit) {
  Raid(13);
  gAirGroups[RAIDERS].target = BASE;
  // Names slot 2 directly, so no slot has to be picked.
  gAirGroups[RAIDERS].industrySlot = 2;
  SetUnitElements(BASE, 2, DEVICE_MANPOWER, 50, 4);

  EXPECT_EQ(BombLocationElement(BOMB, BASE), 1);
  EXPECT_EQ(gLocations[BASE].pendingElementUpdate, 500);
  EXPECT_EQ(gLocations[BASE].deviceCounts[2], 50);
  EXPECT_EQ(gLocations[BASE].disabledCounts[2], 4);
  EXPECT_EQ(gCombatSummary.deviceHits, 1);
  EXPECT_EQ(gCombatSummary.deviceHitLocation, BASE);
  EXPECT_EQ(gCombatSummary.deviceHitSlot, 2);

  // Already at the limit of 20,000,000, so the next bomb's 500 points must be dropped and not
  // added.
  gLocations[BASE].pendingElementUpdate = 20000000;
  BombLocationElement(BOMB, BASE);
  EXPECT_EQ(gLocations[BASE].pendingElementUpdate, 20000000);
}

TEST_F(BombingEffectsTest, ACityAttackOnOtherIndustryDisablesWorkingElementsAndCountsAtHome) {
  PlaceBase(HOME_BASE, 60, 60, 0);
  Raid(13);
  // Only the kind of industry is given. The armament in slot 0 is a decoy that must keep its 80
  // elements.
  gAirGroups[RAIDERS].industryTarget = 2;  // heavy industry, found by the slot pick
  SetUnitElements(HOME_BASE, 0, DEVICE_ARMAMENT, 80);
  SetUnitElements(HOME_BASE, 5, DEVICE_HEAVY_INDUSTRY, 30);
  int32_t disabledTotal = 0;
  for (int i = 0; i < 40; ++i) {
    BombLocationElement(BOMB, HOME_BASE);
    const Location& row = gLocations[HOME_BASE];
    // Checked after each bomb: hits move elements from working to disabled, so the two always add
    // up to the original 30.
    ASSERT_EQ(row.deviceCounts[5] + row.disabledCounts[5], 30);
    ASSERT_GE(row.deviceCounts[5], 0);
    disabledTotal = row.disabledCounts[5];
  }
  EXPECT_GT(disabledTotal, 0);
  EXPECT_EQ(gLocations[HOME_BASE].deviceCounts[0], 80);
  // Side 0 owns this home base, so its strategic losses must match the disabled elements exactly.
  EXPECT_EQ(gCampaignState.strategicLosses[0], disabledTotal);
  EXPECT_EQ(gLocations[HOME_BASE].pendingElementUpdate, 0);
}

TEST_F(BombingEffectsTest, PendingDamageTurnsIntoLostIndustryOverThePulses) {
  PlaceBase(HOME_BASE, 60, 60, 0);
  Location& row = gLocations[HOME_BASE];
  SetUnitElements(HOME_BASE, 0, DEVICE_MANPOWER, 1000);
  SetUnitElements(HOME_BASE, 1, DEVICE_HEAVY_INDUSTRY, 1000);
  row.pendingElementUpdate = 15000000;
  // Start at slot 0; the workforce takes the heavy blow; the heavy industry loses a
  // twentieth (its size draw is 100 or more).
  ScriptDiceDraws({0, 12000000, 0, 5, 200});
  UpdateBaseElementSlots(HOME_BASE);
  // The blow takes 200 of 1,000 workers, of which 90 come back as disabled and 110 are gone for
  // good. The heavy industry only moves 1,000 / 20 = 50 from working to disabled.
  EXPECT_EQ(row.deviceCounts[0], 800);
  EXPECT_EQ(row.disabledCounts[0], 90);
  EXPECT_EQ(row.deviceCounts[1], 950);
  EXPECT_EQ(row.disabledCounts[1], 50);
  // More than 50, because the workforce's loss counts on top of the industry's 50.
  EXPECT_GT(gCampaignState.strategicLosses[0], 50);
  // One call leaves a tenth of the pending value: 15,000,000 becomes 1,500,000.
  EXPECT_EQ(row.pendingElementUpdate, 1500000);

  // The pending value fades by a tenth each pulse until the pulse no longer calls.
  for (int pulse = 0; pulse < 7; ++pulse) UpdateBaseElementSlots(HOME_BASE);
  // Seven more integer divisions by ten run 150,000, 15,000, 1,500, 150, 15, 1 and 0, so seven is
  // the fewest pulses that empty it.
  EXPECT_EQ(row.pendingElementUpdate, 0);
  // These later pulses have no scripted draws and may disable more, so only an upper bound can be
  // checked.
  EXPECT_LE(row.deviceCounts[1], 950);
}

TEST_F(BombingEffectsTest, PendingDamageOfAWholeMultipleOf65536StillDisablesIndustry) {
  // 20 × 65,536 points: a 16-bit factor would wrap to nothing and spare the plant.
  Location& row = gLocations[BASE];
  SetUnitElements(BASE, 3, DEVICE_HEAVY_INDUSTRY, 1000);
  // 1,310,720 has its low 16 bits all zero.
  row.pendingElementUpdate = 20 * 65536;
  ScriptDiceDraws({3, 0, 5, 200});
  UpdateBaseElementSlots(BASE);
  EXPECT_EQ(row.deviceCounts[3], 950);
  EXPECT_EQ(row.disabledCounts[3], 50);
}

TEST_F(BombingEffectsTest, AWorkforceThatLosesNoSingleElementStillTakesTheGeneralTest) {
  Location& row = gLocations[BASE];
  SetUnitElements(BASE, 0, DEVICE_MANPOWER, 1000);
  row.pendingElementUpdate = 5000000;
  // Start at slot 0; no heavy blow; the single-element test fails (0 is not below 0);
  // the general test disables a twentieth.
  ScriptDiceDraws({0, 0, 0, 0, 0, 7, 200});
  UpdateBaseElementSlots(BASE);
  // An empty script proves the path: all seven draws were taken, so the general test ran after the
  // single-element test failed.
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(row.deviceCounts[0], 950);
  EXPECT_EQ(row.disabledCounts[0], 50);
}

TEST_F(BombingEffectsTest, PendingDamageAtABaseAwayFromHomeAddsNothingToTheSideLosses) {
  Location& row = gLocations[BASE];
  SetUnitElements(BASE, 0, DEVICE_MANPOWER, 1000);
  row.pendingElementUpdate = 15000000;
  // The same opening draws as in the home base test give the same loss of 200 workers, so the
  // tallies differ only because of where the base is.
  ScriptDiceDraws({0, 12000000});
  UpdateBaseElementSlots(BASE);
  EXPECT_EQ(row.deviceCounts[0], 800);
  EXPECT_EQ(gCampaignState.strategicLosses[0], 0);
  EXPECT_EQ(gCampaignState.strategicLosses[1], 0);
}

TEST_F(BombingEffectsTest, AirfieldHitsRaiseServiceOrRunwayDamageNeverBothAndStayWithinAHundred) {
  Raid(1);
  Location& row = gLocations[BASE];
  // Starts near the limits, with damage at 95 and little supply, so that 300 hits surely press
  // against both the cap of 100 and the floor of 0.
  row.rDamage = 95;
  row.sDamage = 95;
  row.supply = 30;
  ParkPlanes(BASE, 4, PLANE_RESERVE);
  for (int i = 0; i < 300; ++i) {
    const int16_t runway = row.rDamage;
    const int16_t service = row.sDamage;
    BombLocationElement(BOMB, BASE);
    ASSERT_FALSE(row.rDamage > runway && row.sDamage > service) << "hit " << i;
    ASSERT_LE(row.rDamage, 100);
    ASSERT_LE(row.sDamage, 100);
    ASSERT_GE(row.supply, 0);
    // An airfield raid must leave the port alone; the port test checks the reverse.
    ASSERT_EQ(row.pDamage, 0);
  }
  EXPECT_EQ(row.rDamage, 100);
  EXPECT_LT(LivePlanes(PARKED), 4);
  EXPECT_EQ(gCampaignState.groundLosses[0], 4 - LivePlanes(PARKED));
  EXPECT_GT(gCombatSummary.runwayHits, 0);
  EXPECT_GT(gCombatSummary.airbaseHits + gCombatSummary.airbaseSupplyHits, 0);
}

TEST_F(BombingEffectsTest, PortHitsRaisePortDamageAndStrikeAtMostOneOfPortFuelOrSupplies) {
  Raid(2);
  Location& row = gLocations[BASE];
  row.supply = 40;
  row.fuel = 900;
  for (int i = 0; i < 300; ++i) {
    // The three counters are summed before and after each hit, so a rise of more than one would
    // show a bomb striking two things at once.
    const int32_t before = gCombatSummary.portHits + gCombatSummary.portFuelHits + gCombatSummary.portSupplyHits;
    BombLocationElement(BOMB, BASE);
    const int32_t after = gCombatSummary.portHits + gCombatSummary.portFuelHits + gCombatSummary.portSupplyHits;
    ASSERT_LE(after - before, 1);
    ASSERT_LE(row.pDamage, 100);
    ASSERT_GE(row.supply, 0);
    ASSERT_GE(row.fuel, 0);
    ASSERT_EQ(row.rDamage, 0);
    ASSERT_EQ(row.sDamage, 0);
  }
  EXPECT_GT(row.pDamage, 0);
  // With only 40 to start with, the supply runs out well within 300 hits and must stop at zero.
  EXPECT_EQ(row.supply, 0);
  EXPECT_GT(gCombatSummary.portHits, 0);
}

TEST_F(BombingEffectsTest, AKamikazeGroupAimedAtAPortWithShipsGoesForTheShipsAndLeavesThePort) {
  Raid(2);
  gAirGroups[RAIDERS].kamikaze = 1;
  // A ship count is enough to draw the group away from the port; no ship records are placed here.
  gLocations[BASE].shipCount = 3;
  for (int i = 0; i < 50; ++i) {
    BombLocationElement(BOMB, BASE);
    ASSERT_EQ(gKamikazeAttack, 0);
  }
  EXPECT_EQ(gLocations[BASE].pDamage, 0);
  EXPECT_EQ(gLocations[BASE].supply, 5000);
  EXPECT_EQ(gCombatSummary.portHits + gCombatSummary.portFuelHits + gCombatSummary.portSupplyHits, 0);
}

TEST_F(BombingEffectsTest, OtherMissionsLeaveTheBaseAndItsUnitsUnchanged) {
  Location& aa = PlaceGroundUnit(950, 40, 40, 0, LOC_TYPE_AA_UNIT);
  // Makes the unit plainly visible, so that being hidden can't be why it escapes harm.
  aa.detectionLevel = 10;
  aa.peakDetectionLevel = 10;
  ParkPlanes(BASE, 3, PLANE_READY);
  // Copies, not references, so each comparison covers the whole record as it stood before any
  // bomb.
  const Location base = gLocations[BASE];
  const Location unit = gLocations[950];
  for (int16_t mission : {4, 5, 7, 8}) {
    Raid(mission);
    for (int i = 0; i < 30; ++i) BombLocationElement(BOMB, BASE);
    EXPECT_EQ(memcmp(&base, &gLocations[BASE], sizeof(Location)), 0) << "mission " << mission;
    EXPECT_EQ(memcmp(&unit, &gLocations[950], sizeof(Location)), 0) << "mission " << mission;
  }
  EXPECT_EQ(LivePlanes(PARKED), 3);
}

TEST_F(BombingEffectsTest, BombsOnTheFieldStrikeOnlyTheBasesOwnServiceUnits) {
  struct Case {
    int16_t id;
    int16_t side;
    int16_t type;
    bool struck;
  };
  const Case cases[] = {
      {950, 0, LOC_TYPE_AA_UNIT, true},
      {951, 0, LOC_TYPE_ENGINEER, true},
      {952, 0, LOC_TYPE_INFANTRY, false},
      {953, 1, LOC_TYPE_AA_UNIT, false},
  };
  for (const Case& c : cases) {
    Location& unit = PlaceGroundUnit(c.id, 40, 40, c.side, c.type);
    // All four units are equally visible, leaving side and type as the only differences between
    // them.
    unit.detectionLevel = 10;
    unit.peakDetectionLevel = 10;
  }
  // Each strike depends on dice, so it is repeated until both service units are sure to have been
  // hit.
  for (int i = 0; i < 20; ++i) BombUnitsAtBase(BASE, ROCKET);
  for (const Case& c : cases) {
    EXPECT_EQ(gLocations[c.id].rDamage > 0, c.struck) << "unit " << c.id;
    EXPECT_LE(gLocations[c.id].rDamage, 100);
  }
}

TEST_F(BombingEffectsTest, StrafingReachesTroopsInTheOpenOnlyWhileTheFieldIsNotCrowded) {
  for (int16_t planes : {0, 32000}) {
    // Placed anew in each round, because the second round expects no damage and the first has just
    // caused some.
    Location& unit = PlaceGroundUnit(960, 40, 40, 0, LOC_TYPE_INFANTRY);
    unit.detectionLevel = 10;
    unit.peakDetectionLevel = 10;
    unit.strength() = 5000;
    gLocations[BASE].planeCount = planes;
    for (int i = 0; i < 20; ++i) StrafeUnitsAtBase(BASE, 20, 5);
    EXPECT_EQ(gLocations[960].rDamage > 0, planes == 0) << planes << " planes";
  }
}

TEST_F(BombingEffectsTest, GunsAndBombsOnAGroundUnitDisruptItUpToAHundred) {
  Location& unit = PlaceGroundUnit(970, 44, 44, 0, LOC_TYPE_INFANTRY);
  unit.rDamage = 90;
  Raid(4);
  for (int i = 0; i < 200; ++i) {
    BombLocationElement(BOMB, 970);
    // A shell comes from a gun, not a plane, so no group may be selected while it lands; the
    // raiders are selected again for the next bomb.
    gSelectedAirGroup = 0;
    BombLocationElement(SHELL, 970);
    gSelectedAirGroup = RAIDERS;
    ASSERT_LE(unit.rDamage, 100);
  }
  EXPECT_GT(unit.rDamage, 90);
}

TEST_F(BombingEffectsTest, ParkedPlanesAreDamagedOrDestroyedAndCountedAsGroundLosses) {
  ParkPlanes(BASE, 12, PLANE_READY);
  const int16_t destroyed = DestroyAircraftOnGround(BASE, 400, 12, 2);
  EXPECT_GT(destroyed, 0);
  EXPECT_EQ(LivePlanes(PARKED), 12 - destroyed);
  EXPECT_EQ(gCampaignState.groundLosses[0], destroyed);
  EXPECT_EQ(gCampaignState.aircraftLosses[1], destroyed);
  EXPECT_EQ(gAircraftTypes[1].lossesCampaign[LOSS_GROUND], destroyed);
  // The base's plane count has to fall with the plane records, or later crowding checks would
  // count wrecks.
  EXPECT_EQ(gLocations[BASE].planeCount, 12 - destroyed);
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  const int32_t left = ListAirGroupPlanes(PARKED, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < left; ++i) {
    const Plane& plane = gPlane[planes[i]];
    if (plane.state == PLANE_REPAIRING) {
      // Damage is 4 plus two dice that roll at least 1 each, hence at least 6. At the type's
      // durability of 20 the plane is destroyed, so a survivor stays below that.
      EXPECT_GE(plane.damage, 6);
      EXPECT_LT(plane.damage, 20);
      // A damaged plane loses its pilot, so it can't be flown while under repair.
      EXPECT_EQ(plane.pilot, 0);
    } else {
      EXPECT_EQ(plane.state, PLANE_READY);
    }
  }
}

TEST_F(BombingEffectsTest, TheOpeningDayRaidOnTheFleetBaseCatchesItsReadyPlanesOnTheGround) {
  int32_t lost[2] = {};
  for (int opening = 0; opening < 2; ++opening) {
    ResetAirWorld();
    PlaceAircraftType(1);
    gAircraftTypes[1].durability = 20;
    PlaceAirGroup(RAIDERS, {.name = "Raiders", .side = 0, .location = 0});
    Location& field = PlaceBase(839, 70, 70, 1, 3, 3);
    ParkPlanes(839, 60, PLANE_READY);
    // ParkPlanes creates the group for side 0, but here the field belongs to side 1 and the
    // raiders to side 0.
    gAirGroups[PARKED].side = 1;
    gCampaignState.month = 12;
    gCampaignState.year = 41;
    // Only the day differs between the rounds. The seed is reset to the same value in each, so the
    // gap in losses comes from the opening-day rule and not from luck.
    gCampaignState.day = opening ? 7 : 8;
    gRandom2.SeedRandom(5);
    Raid(1);
    for (int i = 0; i < 6; ++i) BombLocationElement(BOMB, 839);
    lost[opening] = 60 - LivePlanes(PARKED);
    EXPECT_LE(field.rDamage, 100);
  }
  EXPECT_GT(lost[1], lost[0] + 10) << lost[0] << " lost on another day";
}

TEST_F(BombingEffectsTest, ACrowdedFieldDoublesTheHitsOnItsParkedPlanes) {
  ParkPlanes(BASE, 1, PLANE_RESERVE);
  gLocations[BASE].planeCount = 200;  // the other groups' planes crowd the field
  int32_t plane[1];
  ListAirGroupPlanes(PARKED, plane, 1);
  for (bool crowded : {false, true}) {
    // The second round reuses the same plane, which the first leaves damaged and under repair.
    gPlane[plane[0]].damage = 0;
    gPlane[plane[0]].state = PLANE_RESERVE;
    // Field draw below (or not below) the crowd draw; group, plane, hit; both damage
    // dice at their top; the attack ends.
    ScriptDiceDraws({crowded ? 0 : 9, 5, 0, 0, 0, 50, 99, 99, 9, 0});
    EXPECT_EQ(DestroyAircraftOnGround(BASE, 3, 1, 1), 0);
    // An effect of 3 caps each die at 3, giving 4 + 3 + 3 = 10. A crowded field doubles the effect
    // to 6, giving 4 + 6 + 6 = 16. Both stay below the durability of 20, so the plane survives.
    EXPECT_EQ(gPlane[plane[0]].damage, crowded ? 4 + 6 + 6 : 4 + 3 + 3) << (crowded ? "crowded" : "roomy");
    EXPECT_EQ(gPlane[plane[0]].state, PLANE_REPAIRING);
    EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  }
}

TEST_F(BombingEffectsTest, AParkedPlaneHitPastTheTopOfItsDamageByteIsDestroyed) {
  // With this durability a wrapped byte would show: 304 - 256 = 48 is below 200, so the plane
  // would wrongly survive.
  gAircraftTypes[1].durability = 200;
  ParkPlanes(BASE, 1, PLANE_RESERVE);
  // A roomy field; group, plane, hit; both damage dice at their top of 150, so 304
  // damage; the attack ends.
  ScriptDiceDraws({9, 0, 0, 0, 0, 149, 149, 9, 0});
  EXPECT_EQ(DestroyAircraftOnGround(BASE, 150, 1, 1), 1);
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
  EXPECT_EQ(LivePlanes(PARKED), 0);
  EXPECT_EQ(gCampaignState.groundLosses[0], 1);
}

TEST_F(BombingEffectsTest, AStrikeOnParkedPlanesFindsNothingWithoutPlanesOfTheClass) {
  EXPECT_EQ(DestroyAircraftOnGround(BASE, 400, 10, 2), 0);  // nothing parked
  ParkPlanes(BASE, 5, PLANE_RESERVE);
  EXPECT_EQ(DestroyAircraftOnGround(BASE, 400, 10, 2), 0);  // only reserve planes
  EXPECT_EQ(LivePlanes(PARKED), 5);
  EXPECT_EQ(gCampaignState.groundLosses[0], 0);
  // Stands in the same hex as the base, whose five reserve planes would match class 1. Finding
  // none shows that planes are looked up by location, not by hex.
  PlaceGroundUnit(980, 40, 40, 0);
  EXPECT_EQ(DestroyAircraftOnGround(980, 400, 5, 1), 0);  // no airfield of its own
  EXPECT_EQ(DestroyAircraftOnGround(-5, 400, 5, 1), 0);
}

TEST_F(BombingEffectsTest, ParkedPlaneCountsFollowTheirStates) {
  ParkPlanes(BASE, 2, PLANE_READY);
  ParkPlanes(BASE, 3, PLANE_RESERVE);
  ParkPlanes(BASE, 1, PLANE_REPAIRING);
  ParkPlanes(BASE, 1, PLANE_FLYING);
  // Class 1 covers the three reserve planes and the one under repair. Class 2 covers the two ready
  // ones, and the flying plane belongs to neither.
  EXPECT_EQ(CountBasePlanesByState(BASE, 1), 4);
  EXPECT_EQ(CountBasePlanesByState(BASE, 2), 2);
  EXPECT_EQ(PickAirGroupAtBase(BASE, 2, 2), PARKED);
  EXPECT_EQ(PickAirGroupAtBase(500, 2, 2), 0);
}

TEST_F(BombingEffectsTest, ShellsOnLandingTroopsFindThemWithoutCover) {
  Location& troops = PlaceGroundUnit(990, 41, 41, 1, LOC_TYPE_INFANTRY);
  // Still tied to a ship, which makes the troops a landing force; all six shells hit and their
  // forts are wiped out.
  troops.carryingShip = 5;
  troops.forts = 3;
  gRaidDistance = 4;
  EXPECT_EQ(ShellBaseFromSea(SHELL, 6, 990), 6);
  EXPECT_EQ(troops.forts, 0);
  EXPECT_EQ(troops.detectionLevel, 1);
  EXPECT_EQ(troops.peakDetectionLevel, 1);
  // Six shells make one event, because the call is recorded and not each hit.
  EXPECT_EQ(gCombatEventCount, 1);

  // Against a base far off and unseen only some shells land.
  Weapon(13, DEVICE_TYPE_NAVAL_GUN, 20, 10, 10);
  gRaidDistance = 20;
  const int32_t hits = ShellBaseFromSea(13, 200, BASE);
  EXPECT_GT(hits, 0);
  EXPECT_LT(hits, 200);
  // Device 0 is no weapon, so nothing is fired and no hits are returned.
  EXPECT_EQ(ShellBaseFromSea(0, 5, BASE), 0);
}

TEST_F(BombingEffectsTest, OnlyUnitsSeenByTheEnemyOrMarkedAsStrikeTargetsArePicked) {
  EXPECT_EQ(PickUnitAtBase(BASE), 0);  // no enemy in the hex
  PlaceGroundUnit(999, 40, 40, 1);     // the enemy ashore
  Location& hidden = PlaceGroundUnit(950, 40, 40, 0);
  SetUnitElements(950, 0, 500, 50);
  // With an enemy now ashore, only detection is missing, so the repeated picks must all come back
  // empty.
  gLocations[BASE].peakDetectionLevel = 0;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PickUnitAtBase(BASE), 0);
  hidden.pulseMarkA = 1;
  EXPECT_EQ(PickUnitAtBase(BASE), 950);
  // The mark is cleared before detection is raised, so each of the two conditions is shown to be
  // enough alone.
  hidden.pulseMarkA = 0;
  hidden.peakDetectionLevel = 3;
  EXPECT_EQ(PickUnitAtBase(BASE), 950);
}

TEST_F(BombingEffectsTest, StrafingFindsShipsOfATaskForceButNoneInPort) {
  DefineShipClass(20, 10, 15, 30);
  DefineShipClass(21, 7, 15, 30);
  AddShip(20, 20, BASE);
  AddShip(21, 21, BASE);
  gLocations[BASE].shipCount = 2;
  // The base has both ships in port, yet 0 comes back each time; the same two ships become targets
  // once they sail in a task force.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PickStrafeShip(BASE), 0);
  const int16_t tf = FormTaskForce(BASE, {20, 21});
  const int16_t ship = PickStrafeShip(tf);
  EXPECT_TRUE(ship == 20 || ship == 21) << ship;
}

// The ship the shore guns fire at is itself a candidate for their second target: a lone
// destroyer that closes the shore is picked.
TEST_F(BombingEffectsTest, TheShipUnderFireCanBeTheShoreGunsSecondTarget) {
  DefineShipClass(20, 10, 15, 30);
  AddShip(20, 20, BASE);
  FormTaskForce(BASE, {20});
  // Both values are raised, so the result doesn't depend on whether it is day or night.
  gShips[20].expNight = gShips[20].expDay = 90;
  ScriptDiceDraws({0, 0});  // the type weight's draw, then the crew's
  EXPECT_EQ(PickShipForShoreFire(20), 20);
}

TEST_F(BombingEffectsTest, AnIndustryKindPicksTheSlotWithMostOfIt) {
  SetUnitElements(BASE, 1, DEVICE_NAVAL_SHIPYARD, 10);
  SetUnitElements(BASE, 3, DEVICE_MERCHANT_SHIPYARD, 30);
  SetUnitElements(BASE, 4, DEVICE_NAVAL_SHIPYARD, 30);
  SetUnitElements(BASE, 6, 1042, 5);
  SetUnitElements(BASE, 7, 240, 7);
  const struct {
    int16_t kind;
    int16_t slot;
  } cases[] = {{9, 3}, {8, 6}, {7, 7}, {1, 0}, {0, 0}};
  // Slots 3 and 4 both hold 30, and kind 9 gives the lower of them. A kind with no match gives 0,
  // which is also the number of the first slot, so callers can't tell the two apart by the result
  // alone.
  for (const auto& c : cases) EXPECT_EQ(PickIndustrySlot(BASE, c.kind), c.slot) << "kind " << c.kind;
}

TEST_F(BombingEffectsTest, HomeIndustryBasesDependOnTheSide) {
  const struct {
    int16_t base;
    int16_t side;
    bool home;
  } cases[] = {{217, 0, true}, {354, 0, true}, {235, 0, false}, {314, 1, true},
               {857, 1, true}, {839, 0, false}, {400, 1, false}, {6000, 0, false}};
  for (const auto& c : cases) {
    // The function gets only the base id, so the side has to be in the location row first.
    gLocations[c.base].side = c.side;
    EXPECT_EQ(IsHomeIndustryBase(c.base), c.home) << "base " << c.base;
  }
}

TEST_F(BombingEffectsTest, AttacksRaiseTheThreatToTheFriendlyBaseConcerned) {
  PlaceGroundUnit(950, 40, 40, 0);
  RaiseBaseThreat(950, 12);
  EXPECT_EQ(gLocations[BASE].recentAttacks, 12);
  PlaceGroundUnit(951, 40, 40, 1);
  RaiseBaseThreat(951, 7);
  // The second unit is on the other side, so its threat is not added to this base even though it
  // stands in the same hex.
  EXPECT_EQ(gLocations[BASE].recentAttacks, 12);

  PlaceShip(20, 20, 10, 0);
  const int16_t tf = FormTaskForce(BASE, {20});
  PlaceBase(310, 45, 45, 0);
  gLocations[tf].homeBase = BASE;
  gLocations[tf].destination = 310;
  RaiseBaseThreat(tf, 5);
  // The threat goes to the base the force is heading for, not to its home base.
  EXPECT_EQ(gLocations[310].recentAttacks, 5);
  gLocations[tf].destination = BASE;
  RaiseBaseThreat(tf, 5);
  // Stays at 12 and doesn't become 17: a force bound for its own home base raises no threat there.
  EXPECT_EQ(gLocations[BASE].recentAttacks, 12);
}

TEST_F(BombingEffectsTest, BombardmentShipsAreCountedOnlyForEnemyForcesOnThoseMissions) {
  PlaceBase(700, 50, 50, 1);
  PlaceShip(20, 20, 4, 0);
  PlaceShip(21, 21, 10, 0);
  PlaceShip(22, 22, 10, 0);
  const int16_t bombard = FormTaskForce(700, {20, 21});
  const int16_t escort = FormTaskForce(700, {22});
  gLocations[bombard].mission = 3;
  gLocations[escort].mission = 1;
  for (int16_t tf : {bombard, escort}) {
    // Both forces were formed at the enemy base, so they are moved into the hex of BASE to be
    // counted there.
    gLocations[tf].x = 40;
    gLocations[tf].y = 40;
  }
  // Three enemy ships lie in the hex, but the one in the force on mission 1 is left out.
  EXPECT_EQ(CountEnemyBombardmentShips(BASE), 2);
  EXPECT_EQ(CountEnemyBombardmentShips(700), 0);
}

}  // namespace
