#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/world/new_game_fixture.h"
#include "world/air_group.h"
#include "world/arrival_dates.h"
#include "world/campaign_state.h"
#include "world/hex_center.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/preferences.h"
#include "world/ship.h"

namespace {

using S = SampleScenario;
using LC = LocationColumn;

constexpr int16_t JAPANESE_TF = 7100;
constexpr int16_t ALLIED_TF = 8050;

TEST_F(NewGameTest, SampleSlotBuildsItsTaskForcesShipsAndAirGroups) {
  Build();
  // Task-force records move into the task-force ids; their database rows stay empty.
  const Location& japaneseTf = gLocations[JAPANESE_TF];
  EXPECT_EQ(Name(japaneseTf.name), "Kido Butai");
  EXPECT_EQ(japaneseTf.type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(japaneseTf.side, SIDE_JAPANESE);
  EXPECT_EQ(gLocations[ALLIED_TF].type, LOC_TYPE_TASK_FORCE);
  EXPECT_EQ(gLocations[ALLIED_TF].side, SIDE_ALLIED);
  EXPECT_EQ(gLocations[S::JAPANESE_TASK_FORCE_RECORD].name[0], '\0');
  EXPECT_EQ(gLocations[S::ALLIED_TASK_FORCE_RECORD].name[0], '\0');

  // Its commander from the database points back at the game id.
  EXPECT_EQ(japaneseTf.leader, S::ADMIRAL);
  EXPECT_EQ(gLeaders[S::ADMIRAL].locationId, JAPANESE_TF);
  // Every task force reacts within six hexes, unloads at its destination and bombards
  // with its escorts.
  EXPECT_EQ(japaneseTf.maxReactRange, 6);
  EXPECT_EQ(japaneseTf.unloadAtDestination, 1);
  EXPECT_EQ(japaneseTf.escortsBombard, 1);

  // The unit loaded for the task force names it by its game id.
  EXPECT_EQ(gLocations[S::EMBARKED_UNIT].carrier, JAPANESE_TF);

  EXPECT_EQ(gShips[S::CARRIER].taskForceId, JAPANESE_TF);
  EXPECT_EQ(gShips[S::CARRIER].baseId, 0);
  EXPECT_EQ(gShips[S::ESCORT].taskForceId, JAPANESE_TF);
  EXPECT_EQ(gShips[S::ALLIED_DESTROYER].baseId, S::ALLIED_BASE);
  EXPECT_EQ(gShips[S::ALLIED_DESTROYER].taskForceId, 0);

  // The carrier group at database location 4012 is aboard ship 12, with its planes made.
  const AirGroup& carrierGroup = gAirGroups[S::CARRIER_GROUP];
  EXPECT_EQ(carrierGroup.locationId, SHIP_ID_BASE + S::CARRIER);
  EXPECT_EQ(carrierGroup.homeLocation, SHIP_ID_BASE + S::CARRIER);
  EXPECT_EQ(carrierGroup.planesCreated, 1);
  EXPECT_EQ(carrierGroup.totalCount, 18);
  // A fighter's search share of 60 is halved aboard ship.
  EXPECT_EQ(carrierGroup.searchPercent, 30);
  EXPECT_EQ(gAirGroups[S::LAND_GROUP].searchPercent, 60);
  EXPECT_EQ(gAirGroups[S::LAND_GROUP].locationId, S::JAPANESE_BASE);
}

TEST_F(NewGameTest, TaskForceRecordsMapToTheirSidesTaskForceIds) {
  struct Case {
    int record;
    int16_t taskForce;
  };
  for (Case c : {Case{3500, 7000}, Case{3899, 7399}, Case{3900, 8000}, Case{3999, 8099}}) {
    PresetLocation(images(), c.record, {.name = "TF", .type = 12, .x = 50, .y = 50, .nationality = 2});
  }
  // Units loaded for the side-1 task-force record 3950 board task force 8050.
  PresetLocation(images(), 2001, {.name = "2nd Raiders", .type = 7, .x = 130, .y = 40, .nationality = 6,
                                  .load = S::ALLIED_TASK_FORCE_RECORD});
  Build();
  for (Case c : {Case{3500, 7000}, Case{3899, 7399}, Case{3900, 8000}, Case{3999, 8099}}) {
    EXPECT_EQ(gLocations[c.taskForce].type, LOC_TYPE_TASK_FORCE) << c.record;
    EXPECT_EQ(gLocations[c.record].type, 0) << c.record;
  }
  EXPECT_EQ(gLocations[2001].carrier, ALLIED_TF);
}

TEST_F(NewGameTest, AswAndEscortMissionsBecomeKindsOfSurfaceCombatAndTransport) {
  struct Case {
    int record;
    int16_t taskForce;
    uint8_t databaseMission, mission, kind;
    bool ordered;  // a transport sails for its database destination
  };
  const Case cases[] = {
      {3501, 7001, 11, 2, 16, false},
      {3502, 7002, 12, 5, 20, true},
      {3503, 7003, 5, 5, 0, true},
      {3504, 7004, 3, 3, 0, false},
  };
  for (const Case& c : cases) {
    PresetLocation(images(), c.record,
                   {.name = "TF", .type = 12, .x = 50, .y = 50, .nationality = 2, .mission = c.databaseMission});
    images().locations.Set(LC::l_dest, c.record, S::JAPANESE_BASE);
  }
  Build();
  for (const Case& c : cases) {
    const Location& force = gLocations[c.taskForce];
    EXPECT_EQ(force.mission, c.mission) << int{c.databaseMission};
    EXPECT_EQ(force.missionKind, c.kind) << int{c.databaseMission};
    EXPECT_EQ(force.orderedDestination, c.ordered ? S::JAPANESE_BASE : 0) << int{c.databaseMission};
  }
}

TEST_F(NewGameTest, BaseWithoutPortOrAirfieldStartsAsBeach) {
  Build();
  const Location& beach = gLocations[S::BEACH];
  EXPECT_EQ(beach.type, LOC_TYPE_BEACH);
  EXPECT_EQ(beach.iconKind, 10);
  EXPECT_EQ(gMapIcons[S::BEACH].symbol, 10);
  // Its build limits become its build targets.
  EXPECT_EQ(beach.airfieldTarget, 4);
  EXPECT_EQ(beach.capacity, 2);

  // A real base keeps its type; its limits move to the targets and the limits empty.
  const Location& base = gLocations[S::ALLIED_BASE];
  EXPECT_EQ(base.type, LOC_TYPE_BASE);
  EXPECT_EQ(base.airfieldTarget, 6);
  EXPECT_EQ(base.capacity, 5);
  EXPECT_EQ(base.portBuild, 0);
  EXPECT_EQ(base.airfieldBuild, 0);
  EXPECT_GE(base.detectionLevel, 1);
}

TEST_F(NewGameTest, DelayFromTheStartDateBecomesDaysToArrival) {
  PresetLocation(images(), 2100, {.name = "Late Division", .type = 7, .x = 100, .y = 100, .nationality = 5,
                                  .delay = 420315});
  PresetLocation(images(), 2101, {.name = "Early Division", .type = 7, .x = 100, .y = 100, .nationality = 5,
                                  .delay = 411201});
  Build();
  // (3 x 30.5 + 42 x 365 + 15) - (12 x 30.5 + 41 x 365 + 7) = 15436 - 15338.
  EXPECT_EQ(gLocations[2100].arrivalTurn, 98);
  // A date before the start means present.
  EXPECT_EQ(gLocations[2101].arrivalTurn, 0);
}

TEST_F(NewGameTest, ArrivalVariationSpreadsOnlyTheSidesItIsSetFor) {
  gPreferences.alliedArrivalVariation = 2;
  PresetLocation(images(), 1100, {.name = "Japanese Div", .type = 7, .x = 60, .y = 60, .nationality = 1,
                                  .delay = 420315});
  Build();
  EXPECT_EQ(gLocations[1100].arrivalTurn, 98);

  // Setting 2: the difference of two draws below 30.
  bool moved = false;
  for (int k = 0; k < 20; ++k) {
    const int32_t days = SpreadArrival(98, 5);
    EXPECT_GE(days, 98 - 29);
    EXPECT_LE(days, 98 + 29);
    moved = moved || days != 98;
    EXPECT_EQ(SpreadArrival(98, 2), 98);
  }
  EXPECT_TRUE(moved);
  // Never below 0, and nothing to spread for a record present at start.
  EXPECT_GE(SpreadArrival(1, 4), 0);
  EXPECT_EQ(SpreadArrival(0, 4), 0);
}

TEST_F(NewGameTest, LocationOffTheMapAndUnitDefaults) {
  struct Where {
    int record;
    int16_t x, y;
  };
  // On the edge row, and past the far edge of the 151-hex map.
  const Where offMapCases[] = {{1200, 1, 50}, {1205, 50, 1}, {1206, 151, 50}, {1207, 50, 400}};
  for (const Where& w : offMapCases) {
    PresetLocation(images(), w.record, {.name = "Reserve", .type = 7, .x = w.x, .y = w.y, .nationality = 1});
  }
  PresetLocation(images(), 1201, {.name = "Green Det", .type = 7, .x = 70, .y = 70, .nationality = 1,
                                  .experience = 0});
  Build();
  for (const Where& w : offMapCases) {
    const Location& offMap = gLocations[w.record];
    EXPECT_EQ(offMap.x, -1) << w.record;
    EXPECT_EQ(offMap.y, -1) << w.record;
    EXPECT_EQ(offMap.slotX, -1) << w.record;
    EXPECT_EQ(gMapIcons[w.record].slotX, -1) << w.record;
    EXPECT_EQ(gMapIcons[w.record].hidden, 1) << w.record;
  }
  // Without headquarters a nationality-1 unit serves under headquarters 4; experience 0
  // starts at 50 with morale 50; the infantry symbol is 14.
  const Location& green = gLocations[1201];
  EXPECT_EQ(green.hq, 4);
  EXPECT_EQ(green.experience, 50);
  EXPECT_EQ(green.morale, 50);
  EXPECT_EQ(green.iconKind, 14);
  // A unit without target holds the base it stands at.
  EXPECT_EQ(green.target, S::JAPANESE_BASE);
  // Units present at start get a commander.
  EXPECT_GT(green.leader, 0);
  EXPECT_EQ(gLeaders[green.leader].locationId, 1201);
}

TEST_F(NewGameTest, ALocationWithoutASymbolTakesItsTypesDefault) {
  struct Case {
    uint8_t type;
    int16_t symbol;
  };
  // Bases and primary airfields keep the database's symbol, even 0; a base without port
  // or airfield becomes a beach.
  constexpr Case CASES[] = {{0, 10}, {1, 0}, {2, 2}, {3, 3},   {4, 4},   {5, 0},
                            {6, 6},  {7, 14}, {8, 11}, {9, 15}, {10, 17}, {11, 3}};
  constexpr int FIRST = 1210;
  for (int k = 0; k < static_cast<int>(std::size(CASES)); ++k) {
    PresetLocation(images(), FIRST + k, {.name = "Site", .type = CASES[k].type, .x = 70, .y = 72, .nationality = 1});
  }
  Build();
  for (int k = 0; k < static_cast<int>(std::size(CASES)); ++k) {
    EXPECT_EQ(gLocations[FIRST + k].iconKind, CASES[k].symbol) << "type " << int{CASES[k].type};
    EXPECT_EQ(gMapIcons[FIRST + k].symbol, CASES[k].symbol) << "type " << int{CASES[k].type};
  }
}

TEST_F(NewGameTest, AUnitsTargetIsItsOwnElseItsLinkedLocationElseItsBase) {
  struct Case {
    int record;
    int16_t target, linked, expected;
  };
  const Case cases[] = {
      {1202, S::ALLIED_BASE, S::BEACH, S::ALLIED_BASE},
      {1203, 0, S::BEACH, S::BEACH},  // linked wins over the base it stands at
      {1204, 0, 0, S::JAPANESE_BASE},
  };
  for (const Case& c : cases) {
    PresetLocation(images(), c.record, {.name = "Guard Det", .type = 7, .x = 70, .y = 70, .nationality = 1,
                                        .target = c.target});
    images().locations.Set(LC::l_Reserved3, c.record, c.linked);
  }
  Build();
  for (const Case& c : cases) EXPECT_EQ(gLocations[c.record].target, c.expected) << c.record;
}

TEST_F(NewGameTest, DisabledPercentAndTheToeTemplate) {
  PresetLocation(images(), 1300, {.name = "Worn Rgt", .type = 7, .x = 70, .y = 70, .nationality = 1});
  images().locations.Set(LC::l_Disabled, 1300, 25);
  PresetLocationSlot(images(), 1300, 0, S::SQUAD, 40);
  PresetLocationSlot(images(), 1300, 1, S::AA_GUN, 8, 2);  // already has disabled: untouched
  PresetLocation(images(), 1301, {.name = "Copy Rgt", .type = 7, .x = 70, .y = 70, .nationality = 1,
                                  .formation = 1300});
  Build();
  const Location& worn = gLocations[1300];
  EXPECT_EQ(worn.deviceCounts[0], 30);
  EXPECT_EQ(worn.disabledCounts[0], 10);
  EXPECT_EQ(worn.deviceCounts[1], 8);
  EXPECT_EQ(worn.disabledCounts[1], 2);
  EXPECT_EQ(worn.toeCounts[0], 40);
  EXPECT_EQ(worn.toeDevices[1], S::AA_GUN);
  // A unit of a formation takes the formation's counts as its template.
  EXPECT_EQ(gLocations[1301].toeCounts[0], 30);
  EXPECT_EQ(gLocations[1301].toeDevices[0], S::SQUAD);
}

TEST_F(NewGameTest, CommandEntriesTakeKindAndRadiusFromCapacity) {
  Build();
  // Capacity 21: kind table entry 2 (5), radius 1; capacity 52: entry 5 (4), radius 2.
  EXPECT_EQ(gLocations[S::JAPANESE_HQ].hqKind, 5);
  EXPECT_EQ(gLocations[S::JAPANESE_HQ].hqLevel, 1);
  EXPECT_EQ(gLocations[S::ALLIED_HQ].hqKind, 4);
  EXPECT_EQ(gLocations[S::ALLIED_HQ].hqLevel, 2);
}

TEST_F(NewGameTest, IdsNamingNothingBecomeNone) {
  // A unit whose headquarters, leader, formation, target and load name nothing.
  PresetLocation(images(), 1400, {.name = "Lost Bn", .type = 7, .x = 70, .y = 70, .nationality = 1, .hq = 20000,
                                  .leader = 30000, .load = 1500, .target = 12000, .formation = 9500});
  PresetLocation(images(), 1401, {.name = "Odd Nation", .type = 7, .x = 70, .y = 70, .nationality = 40,
                                  .hq = S::JAPANESE_HQ});
  // A task-force record outside the task-force records stays out of the game.
  PresetLocation(images(), 1500, {.name = "Stray TF", .type = 12, .x = 70, .y = 70, .nationality = 2});
  Build();
  const Location& lost = gLocations[1400];
  EXPECT_EQ(lost.hq, 4);  // the default headquarters of nationality 1
  EXPECT_NE(lost.leader, 30000);
  EXPECT_EQ(lost.formation, 0);
  EXPECT_EQ(lost.carrier, 0);
  EXPECT_EQ(lost.target, S::JAPANESE_BASE);
  // An unknown nationality is none, so the unit takes its headquarters'.
  EXPECT_EQ(gLocations[1401].nationality, 2);
  EXPECT_EQ(gLocations[1500].type, 0);
  EXPECT_EQ(gLocations[1500].name[0], '\0');
  EXPECT_EQ(gLocations[1500 + 3500].type, 0);
}

TEST_F(NewGameTest, MapBoundsFollowTheCampaignWindow) {
  images().campaign.Set(CampaignField::tTopX, 10);
  images().campaign.Set(CampaignField::tTopY, 20);
  images().campaign.Set(CampaignField::tBottomX, 100);
  images().campaign.Set(CampaignField::tBottomY, 110);
  Build();
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  HexCenterToScreen(10, 20, left, top);
  HexCenterToScreen(100, 110, right, bottom);
  EXPECT_EQ(gMapBounds.left, left);
  EXPECT_EQ(gMapBounds.top, top);
  EXPECT_EQ(gMapBounds.right, right);
  EXPECT_EQ(gMapBounds.bottom, bottom);
  EXPECT_GT(right, left);

  SetUp();
  images().campaign.Set(CampaignField::tBottomX, 0);
  images().campaign.Set(CampaignField::tBottomY, 0);
  Build();
  EXPECT_EQ(gMapBounds.right, 0);
  EXPECT_EQ(gMapBounds.bottom, 0);
}

TEST_F(NewGameTest, SameSeedBuildsTheSameWorld) {
  Build(42);
  std::vector<uint8_t> first(reinterpret_cast<const uint8_t*>(gLocations),
                             reinterpret_cast<const uint8_t*>(gLocations) + sizeof(gLocations));
  std::vector<uint8_t> ships(reinterpret_cast<const uint8_t*>(gShips),
                             reinterpret_cast<const uint8_t*>(gShips) + sizeof(gShips));
  SetUp();
  Build(42);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), reinterpret_cast<const uint8_t*>(gLocations)));
  EXPECT_TRUE(std::equal(ships.begin(), ships.end(), reinterpret_cast<const uint8_t*>(gShips)));
}

}  // namespace
