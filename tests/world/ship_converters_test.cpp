/*
 * Turns records of a scenario database into the running game's tables and checks the results for
 * ships, ship classes, captains, leaders and devices. A test overwrites sample records in the
 * images with the Preset calls, has them converted, and reads the globals back. Presets must come
 * before Build, and a test that builds again calls SetUp and presets its records anew. Bad
 * references and missing values matter as much as good ones: the expectations state whether a
 * record is emptied, given a default or drawn from dice.
 */
#include <gtest/gtest.h>

#include "tests/world/new_game_fixture.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/leader.h"
#include "world/scenario_database.h"
#include "world/ship.h"

namespace {

using S = SampleScenario;
using SC = ShipClassColumn;

TEST_F(NewGameTest, DestroyerCrewWithoutExperienceDrawsFromItsClass) {
  PresetShip(images(), 30, {.name = "Yudachi", .classId = S::DESTROYER_CLASS, .nationality = 2,
                            .base = S::JAPANESE_BASE});
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SetUp();
    PresetShip(images(), 30, {.name = "Yudachi", .classId = S::DESTROYER_CLASS, .nationality = 2,
                              .base = S::JAPANESE_BASE});
    Build(seed);
    // Day: 65 + 0..9; night: truncate(0..9 + 32.5).
    EXPECT_GE(gShips[30].expDay, 65);
    EXPECT_LE(gShips[30].expDay, 74);
    EXPECT_GE(gShips[30].expNight, 32);
    EXPECT_LE(gShips[30].expNight, 41);
  }
  // Experience from the database is kept.
  EXPECT_EQ(gShips[S::CARRIER].expDay, 70);
  EXPECT_EQ(gShips[S::CARRIER].expNight, 60);
}

TEST_F(NewGameTest, ShipsJoinTheirTaskForceUnlessTheyArriveLater) {
  PresetLocation(images(), 3502, {.name = "Convoy", .type = 12, .x = 70, .y = 70, .nationality = 2});
  PresetShip(images(), 40, {.name = "Maru 1", .classId = S::DESTROYER_CLASS, .nationality = 2,
                            .base = S::JAPANESE_BASE, .taskForce = 3502});
  PresetShip(images(), 41, {.name = "Maru 2", .classId = S::DESTROYER_CLASS, .nationality = 2,
                            .base = S::JAPANESE_BASE, .taskForce = 3502, .delay = 420601});
  Build();
  // Database record 3502 ends up as location 7002, so the id to expect is not the one preset. The
  // task force also wins over the ship's base, which becomes 0.
  EXPECT_EQ(gShips[40].taskForceId, 7002);
  EXPECT_EQ(gShips[40].baseId, 0);
  EXPECT_EQ(gShips[40].arrivalTurn, 0);
  // A later arrival is placed nowhere and remembers where it will come in.
  EXPECT_EQ(gShips[41].taskForceId, 0);
  EXPECT_EQ(gShips[41].baseId, 0);
  EXPECT_GT(gShips[41].arrivalTurn, 0);
  EXPECT_EQ(gShips[41].arrivalBase, S::JAPANESE_BASE);
  // Ships take their class's endurance and fuel, and start repairing at the normal rate.
  EXPECT_EQ(gShips[40].endurance, 5000);
  EXPECT_EQ(gShips[40].fuel, 500);
  EXPECT_EQ(gShips[40].repairRate, 1);
}

TEST_F(NewGameTest, ShipPlacesThatNameNothingAreNone) {
  // Record 1200 is a ground unit, 4100 lies past the task forces, 3700 holds no task
  // force: none of them is a task force to sail in.
  PresetLocation(images(), 1200, {.name = "Not a TF", .type = 7, .x = 70, .y = 70, .nationality = 1});
  struct Case {
    int ship;
    int16_t taskForce;
    int16_t base;
  };
  // Ship 50 has a usable base to fall back on and keeps it. Ships 51 and 52 have none, and 53 and
  // 54 name 9500 and 7100, which are not taken as bases, so these four end up nowhere.
  const Case cases[] = {{50, 1200, S::JAPANESE_BASE}, {51, 4100, 0}, {52, 3700, 0}, {53, 0, 9500}, {54, 0, 7100}};
  for (const Case& c : cases) {
    PresetShip(images(), c.ship, {.name = "Stray", .classId = S::DESTROYER_CLASS, .nationality = 2,
                                  .base = c.base, .taskForce = c.taskForce});
  }
  // A class beyond the table empties the record.
  PresetShip(images(), 55, {.name = "Phantom", .classId = 2500, .nationality = 2, .base = S::JAPANESE_BASE});
  Build();
  EXPECT_EQ(gShips[50].baseId, S::JAPANESE_BASE);
  EXPECT_EQ(gShips[50].taskForceId, 0);
  for (int ship : {51, 52, 53, 54}) {
    EXPECT_EQ(gShips[ship].taskForceId, 0) << ship;
    EXPECT_EQ(gShips[ship].baseId, 0) << ship;
    EXPECT_EQ(gShips[ship].arrivalBase, 0) << ship;
  }
  EXPECT_EQ(gShips[55].classId, 0);
  EXPECT_EQ(gShips[55].name[0], '\0');
  EXPECT_EQ(gShips[55].arrivalTurn, NO_ARRIVAL);
}

TEST_F(NewGameTest, ShipSunkBeforeTheStartNeverComes) {
  PresetShip(images(), 60, {.name = "Lost", .classId = S::DESTROYER_CLASS, .nationality = 4,
                            .base = S::ALLIED_BASE, .delay = 420101, .sunk = 411115});
  PresetShip(images(), 61, {.name = "Later", .classId = S::DESTROYER_CLASS, .nationality = 4,
                            .base = S::ALLIED_BASE, .delay = 420101, .sunk = 420601});
  Build();
  // Both ships carry the same delay, so the sunk value decides. 411115 comes before 420101: the
  // ship never arrives and sunk goes back to 0. 420601 comes after it and is kept, and the ship
  // still gets an arrival turn.
  EXPECT_EQ(gShips[60].arrivalTurn, NO_ARRIVAL);
  EXPECT_EQ(gShips[60].sunk, 0);
  EXPECT_EQ(gShips[60].baseId, 0);
  EXPECT_EQ(gShips[61].sunk, 420601);
  EXPECT_GT(gShips[61].arrivalTurn, 0);
}

TEST_F(NewGameTest, CaptainsFromTheDatabaseOrGenerated) {
  PresetLeader(images(), 70, {.name = "Tanaka R.", .rank = 18, .nationality = 2, .type = 5});
  PresetShip(images(), 70, {.name = "Naganami", .classId = S::DESTROYER_CLASS, .nationality = 2,
                            .base = S::JAPANESE_BASE, .captain = 70});
  // Leader 71 has no nationality, so the database drops it and the ship gets a new one.
  PresetShip(images(), 71, {.name = "Makinami", .classId = S::DESTROYER_CLASS, .nationality = 2,
                            .base = S::JAPANESE_BASE, .captain = 71});
  Build();
  EXPECT_EQ(gShips[70].captain, 70);
  EXPECT_EQ(gLeaders[70].shipId, 70);
  // The new leader's number is not fixed in advance, so it is read from the ship and then followed
  // back. Ship and leader point at each other, and both links must agree.
  const int16_t generated = gShips[71].captain;
  EXPECT_GT(generated, 0);
  EXPECT_NE(generated, 71);
  EXPECT_EQ(gLeaders[generated].shipId, 71);
  EXPECT_EQ(gLeaders[generated].type, LEADER_SHIP);
}

TEST_F(NewGameTest, ShipOneTakesItsRealCaptain) {
  PresetLeader(images(), 19999, {.name = "Placeholder", .rank = 19, .nationality = 2});
  PresetLeader(images(), 1614, {.name = "Yamamoto I.", .rank = 19, .nationality = 2});
  PresetShip(images(), 1, {.name = "Yamato", .classId = S::DESTROYER_CLASS, .nationality = 2,
                           .base = S::JAPANESE_BASE, .captain = 19999});
  Build();
  EXPECT_EQ(gShips[1].captain, 1614);
  EXPECT_EQ(gLeaders[1614].shipId, 1);
  EXPECT_EQ(gLeaders[19999].shipId, 0);
}

TEST_F(NewGameTest, ShipClassFuelUpgradeAndAntiAircraftAmmunition) {
  PresetShipClass(images(), 10, {.name = "Short Legs", .type = 21, .endurance = 1500, .fuel = 20});
  PresetShipClass(images(), 11, {.name = "Planned", .type = 10, .maxSpeed = 0});
  PresetShipClass(images(), 12, {.name = "Upgrades", .type = 10, .upgrade = 11});
  PresetShipClass(images(), 13, {.name = "Upgrades Too", .type = 10, .upgrade = S::DESTROYER_CLASS});
  PresetShipClass(images(), 14, {.name = "Upgrades Off", .type = 10, .upgrade = 3000});
  // Slot 0 holds a gun whose ammunition is scaled and slot 1 a squad whose ammunition is not. Both
  // start at 100, so the difference in the results comes from the device: 140 against 100.
  images().shipClasses.SetSlot(SC::w_DC, 10, 0, S::AA_GUN);
  images().shipClasses.SetSlot(SC::w_Ammo, 10, 0, 100);
  images().shipClasses.SetSlot(SC::w_DC, 10, 1, S::SQUAD);
  images().shipClasses.SetSlot(SC::w_Ammo, 10, 1, 100);
  // The upgrade column lies where the file's layout puts it.
  EXPECT_EQ(ShipClassData::Offset(SC::c_Upgrade, 0), 412000u);
  Build();
  // Endurance 1500 needs at least 1500 / 30 fuel.
  EXPECT_EQ(gShipClasses[10].fuel, 50);
  EXPECT_EQ(gShipClasses[10].ammo[0], 140);
  EXPECT_EQ(gShipClasses[10].ammo[1], 100);
  // A class that has nothing to upgrade to names itself. That covers class 11 with no upgrade
  // preset, 12 whose target has speed 0, and 14 whose target 3000 lies past the table; 13 names a
  // usable class and keeps it.
  EXPECT_EQ(gShipClasses[11].upgrade, 11);
  EXPECT_EQ(gShipClasses[12].upgrade, 12);  // names a class with no speed
  EXPECT_EQ(gShipClasses[13].upgrade, S::DESTROYER_CLASS);
  EXPECT_EQ(gShipClasses[14].upgrade, 14);
  // Ships scale their anti-aircraft ammunition the same way.
  EXPECT_EQ(gShips[S::ESCORT].ammo[0], 140);
}

TEST_F(NewGameTest, FuelledShipsStartWithAFullLoad) {
  PresetShipClass(images(), 20, {.name = "Tanker", .type = 19, .capacity = 900});
  PresetShip(images(), 913, {.name = "Kenyo Maru", .classId = 20, .nationality = 2, .base = S::JAPANESE_BASE});
  PresetShip(images(), 914, {.name = "Toho Maru", .classId = 20, .nationality = 2, .base = S::JAPANESE_BASE});
  Build();
  // The two ships share class, base and nationality, so the choice goes by the single ship and not
  // by its class. The load is the class's whole capacity, 900.
  EXPECT_EQ(gShips[913].cargoFuel, 900);
  EXPECT_EQ(gShips[914].cargoFuel, 0);
}

TEST_F(NewGameTest, LeadersFromTheDatabase) {
  PresetLeader(images(), 100, {.name = "Halsey W.", .rank = 28, .nationality = 4, .rating = 150});
  PresetLeader(images(), 101, {.name = "Nobody", .rank = 28, .nationality = 0});
  PresetLeader(images(), 102, {.name = "Never", .rank = 28, .nationality = 4, .delay = 9999});
  PresetLeader(images(), 103, {.name = "Weak W.", .rank = 28, .nationality = 4, .rating = 3});
  PresetLeader(images(), 104, {.name = "Unranked", .rank = 0, .nationality = 4, .rating = 3});
  PresetLeader(images(), 105, {.name = "1st Officer", .rank = 20, .nationality = 4});
  Build();
  const Leader& halsey = gLeaders[100];
  EXPECT_EQ(Name(halsey.name), "Halsey W.");
  EXPECT_EQ(halsey.skill, 99);
  EXPECT_EQ(halsey.aggression, 99);
  EXPECT_EQ(halsey.condition, 100);
  // No nationality, or a delay of 9999, empties the record: no name, no rank, and an arrival turn
  // that never comes.
  for (int cleared : {101, 102}) {
    EXPECT_EQ(gLeaders[cleared].name[0], '\0') << cleared;
    EXPECT_EQ(gLeaders[cleared].arrivalTurn, NO_ARRIVAL) << cleared;
    EXPECT_EQ(gLeaders[cleared].rank, 0) << cleared;
  }
  // A ranked leader with a skill below 5 is given ratings of 26-35.
  for (uint8_t rating : {gLeaders[103].skill, gLeaders[103].inspiration, gLeaders[103].aggression}) {
    EXPECT_GE(rating, 26);
    EXPECT_LE(rating, 35);
  }
  // Leader 104 has the same rating of 3 but rank 0, so nothing is drawn and the 3 stays.
  EXPECT_EQ(gLeaders[104].skill, 3);
  // Only names from the capital A up mark a database leader.
  EXPECT_EQ(gLeaders[105].condition, 0);
  EXPECT_EQ(gLeaders[S::ADMIRAL].condition, 100);
}

TEST_F(NewGameTest, AWeakLeadersSevenRatingsAreDrawnAgainFromSkillToAggression) {
  PresetLeader(images(), 103, {.name = "Weak W.", .rank = 28, .nationality = 4, .rating = 3});
  // This test goes through the steps by hand instead of calling Build, so that the scripted draws
  // go to one leader only. The images must be written and loaded first, because BuildLeader takes
  // its record from the loaded database.
  writer.Write(SLOT);
  gCampaignState.scenario = SLOT;
  LoadScenarioDatabase();
  ScriptDiceDraws({1, 2, 3, 4, 5, 6, 7});

  BuildLeader(103);

  const Leader& weak = gLeaders[103];
  // The array lists the ratings in the order they are drawn. Each is 25 plus its draw, so draws 1
  // to 7 give 26 to 32, and two ratings drawn in the wrong order would show up swapped.
  const uint8_t drawn[] = {weak.skill, weak.inspiration, weak.naval, weak.air,
                           weak.land,  weak.admin,       weak.aggression};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(drawn[k], 26 + k) << k;
  EXPECT_EQ(ScriptedDiceDrawsLeft(), 0);
}

TEST_F(NewGameTest, DevicesAndTheirPools) {
  PresetDevice(images(), 10, {.name = "20mm Cannon", .type = 0, .effect = 12, .penetration = 3});
  PresetDevice(images(), 11, {.name = "250kg Bomb", .type = 3, .effect = 250, .penetration = 40});
  PresetDevice(images(), 12, {.name = "Type 93 Mine", .type = 21, .effect = 300, .penetration = 0});
  PresetDevice(images(), 260, {.name = "Japanese Rifle", .type = 19, .pool = 500});
  PresetDevice(images(), 320, {.name = "Allied Rifle", .type = 19, .pool = 700});
  PresetDevice(images(), 251, {.name = "Engineers", .type = 24, .pool = 90});
  PresetDevice(images(), 240, {.name = "Factory", .type = 14, .pool = 40});
  images().devices.Set(DeviceColumn::d_Available, 10, 4206);
  Build();
  // The cannon keeps its effect as antiSoft and takes ten times its penetration as antiArmor, 3 to
  // 30. The bomb goes the other way: effect 250 is divided down to 25 and penetration 40 stays.
  // The mine, preset with penetration 0, takes its effect of 300 as penetration.
  EXPECT_EQ(gDevices[10].antiSoft, 12);
  EXPECT_EQ(gDevices[10].antiArmor, 30);
  // The one value 4206 splits at the hundreds: 4206 / 100 is 42 and the rest is 6.
  EXPECT_EQ(gDevices[10].availableYear, 42);
  EXPECT_EQ(gDevices[10].availableMonth, 6);
  EXPECT_EQ(gDevices[11].antiSoft, 25);
  EXPECT_EQ(gDevices[11].antiArmor, 40);
  EXPECT_EQ(gDevices[12].penetration, 300);
  // The second index is the side. Device 260 fills side 0's pool and 320 fills side 1's, though
  // both have type 19, so the type does not decide the side.
  EXPECT_EQ(gCampaignState.devicePool[260][0], 500);
  EXPECT_EQ(gCampaignState.devicePool[260][1], 0);
  EXPECT_EQ(gCampaignState.devicePool[320][1], 700);
  // With side 0's industry off, the shared devices fill both pools and factory devices none.
  EXPECT_EQ(gCampaignState.devicePool[251][0], 90);
  EXPECT_EQ(gCampaignState.devicePool[251][1], 90);
  EXPECT_EQ(gCampaignState.devicePool[240][0], 0);

  SetUp();
  PresetDevice(images(), 251, {.name = "Engineers", .type = 24, .pool = 90});
  PresetDevice(images(), 240, {.name = "Factory", .type = 14, .pool = 40});
  images().campaign.Set(CampaignField::cIJProduction, 1);
  Build();
  // With production switched on, side 0 gets no engineers but does get the 40 factory devices,
  // while side 1 keeps its 90 engineers.
  EXPECT_EQ(gCampaignState.devicePool[251][0], 0);
  EXPECT_EQ(gCampaignState.devicePool[251][1], 90);
  EXPECT_EQ(gCampaignState.devicePool[240][0], 40);
}

}  // namespace
