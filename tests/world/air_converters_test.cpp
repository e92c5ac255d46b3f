#include <gtest/gtest.h>

#include "tests/world/new_game_fixture.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/leader.h"
#include "world/pilot_plane.h"

namespace {

using S = SampleScenario;
using AC = AircraftColumn;
using GC = AirGroupColumn;

TEST_F(NewGameTest, PilotOfExperience98StartsWithin95To99) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SetUp();
    PresetPilot(images(), 2, {.name = "Nishizawa H.", .group = S::LAND_GROUP, .experience = 98});
    PresetPilot(images(), 3, {.name = "Sakai S.", .group = S::LAND_GROUP, .experience = 90});
    Build(seed);
    EXPECT_GE(gPilot[2].experience, 95) << seed;
    EXPECT_LE(gPilot[2].experience, 99) << seed;
    EXPECT_EQ(gPilot[3].experience, 90);
  }
}

TEST_F(NewGameTest, PilotsJoinTheirGroups) {
  // An army group: the navy's carrier group, short of pilots, draws only navy pilots.
  constexpr int ARMY_GROUP = 7;
  PresetAirGroup(images(), ARMY_GROUP, {.name = "64th Sentai", .aircraftType = S::FIGHTER, .nationality = 1,
                                        .location = S::JAPANESE_BASE});
  PresetLeader(images(), 60, {.name = "Kato T.", .rank = 4, .nationality = 1});
  PresetPilot(images(), 2, {.name = "Kato T.", .group = ARMY_GROUP, .rank = 3, .leader = 60});
  PresetPilot(images(), 3, {.name = "Late J.", .group = ARMY_GROUP, .delay = 420601});
  // Groups that name nothing drop the pilot.
  PresetPilot(images(), 4, {.name = "Nobody", .group = 0});
  PresetPilot(images(), 5, {.name = "Astray", .group = 3500});
  PresetPilot(images(), 6, {.name = "Negative", .group = -7});
  Build();
  const Pilot& kato = gPilot[2];
  EXPECT_EQ(Name(kato.name), "Kato T.");
  EXPECT_EQ(kato.airGroup, ARMY_GROUP);
  EXPECT_EQ(kato.fate, 1);
  EXPECT_EQ(kato.missions, 1);
  EXPECT_EQ(kato.nationality, 1);
  // A pilot who commands takes his leader's rank.
  EXPECT_EQ(kato.rank, 4);
  // Present pilots wait in the group's reserve (available turn 1).
  EXPECT_EQ(kato.availableTurn, 1);
  EXPECT_GT(gPilot[3].availableTurn, 1);
  for (int dropped : {4, 5, 6}) {
    EXPECT_EQ(gPilot[dropped].fate, 0) << dropped;
    EXPECT_EQ(gPilot[dropped].airGroup, 0) << dropped;
  }
  // The group's chain holds its pilots.
  bool found = false;
  for (uint16_t p = gAirGroups[ARMY_GROUP].firstPilot; p != 0; p = gPilot[p].nextPilot) found = found || p == 2;
  EXPECT_TRUE(found);
  // The carrier group's own pilot flies one of its planes.
  EXPECT_EQ(gPilot[S::PILOT].airGroup, S::CARRIER_GROUP);
  EXPECT_GT(gPilot[S::PILOT].plane, 0);
}

TEST_F(NewGameTest, AircraftTypesArtPoolsAndRange) {
  PresetDevice(images(), 30, {.name = "Drop Tank", .type = 5, .effect = 360});
  PresetAircraft(images(), 2, {.name = "Long Legs", .cruiseSpeed = 200, .endurance = 900, .bitmap = 90, .pool = 40});
  images().aircraft.SetSlot(AC::w_DC, 2, 3, 30);
  images().aircraft.SetSlot(AC::w_NW, 2, 3, 2);
  PresetAircraft(images(), 80, {.name = "Wildcat", .bitmap = 30, .pool = 60});
  PresetAircraft(images(), 81, {.name = "Hellcat", .bitmap = 200});
  PresetAircraft(images(), 75, {.name = "Last Japanese", .pool = 5});
  PresetAircraft(images(), 76, {.name = "First Allied", .pool = 6});
  Build();
  // Side 0's art runs 0-76: a larger index falls back to 0.
  EXPECT_EQ(gAircraftTypes[2].artIndex, 0);
  EXPECT_EQ(gAircraftTypes[S::FIGHTER].artIndex, 4);
  // Side 1's runs 76-244.
  EXPECT_EQ(gAircraftTypes[80].artIndex, 76);
  EXPECT_EQ(gAircraftTypes[81].artIndex, 199);
  EXPECT_EQ(gCampaignState.aircraftPool[2][0], 40);
  EXPECT_EQ(gCampaignState.aircraftPool[75][0], 5);
  EXPECT_EQ(gCampaignState.aircraftPool[76][1], 6);
  EXPECT_EQ(gCampaignState.aircraftPool[80][1], 60);
  // (2 x 360 + 900) x 200 / 3600.
  EXPECT_EQ(gAircraftTypes[2].range, 90);
  // A group's strike radius is a third of its type's range.
  EXPECT_EQ(gAirGroups[S::LAND_GROUP].strikeRange, gAircraftTypes[S::FIGHTER].range / 3);
}

TEST_F(NewGameTest, MissionDefaultsByAircraftKind) {
  struct Case {
    uint8_t kind;
    int16_t mission;
    int16_t secondary;
  };
  const Case cases[] = {{4, 3, 1},  {12, 3, 1}, {0, 6, 0}, {6, 6, 0}, {8, 10, 0},
                        {2, 1, 0},  {5, 7, 0},  {9, 8, 0}, {10, 8, 0}};
  int group = 100;
  for (const Case& c : cases) {
    PresetAircraft(images(), group, {.name = "Type", .kind = c.kind});
    PresetAirGroup(images(), group, {.name = "Group", .aircraftType = static_cast<uint8_t>(group),
                                     .nationality = 2, .location = S::JAPANESE_BASE});
    ++group;
  }
  Build();
  group = 100;
  for (const Case& c : cases) {
    EXPECT_EQ(gAirGroups[group].mission, c.mission) << int(c.kind);
    EXPECT_EQ(gAirGroups[group].secondaryMission, c.secondary) << int(c.kind);
    ++group;
  }
  // A night fighter flies at night with half its planes searching.
  EXPECT_EQ(gAirGroups[105].nightCapable, 1);
  EXPECT_EQ(gAirGroups[105].searchPercent, 50);
  // Level bombers fly at 15,000 feet by default.
  EXPECT_EQ(gAirGroups[100].altitude, 15000);
}

TEST_F(NewGameTest, ShipboardGroupsStartAboardTheirShipWithHalfTheirSearch) {
  // The side is set after the search and mission defaults, so at a new game both sides'
  // shipboard groups halve their search and every float-plane group searches.
  PresetAircraft(images(), 90, {.name = "Kingfisher", .kind = 10});
  PresetAirGroup(images(), 30, {.name = "VCS-6", .aircraftType = 90, .nationality = 6,
                                .location = 4000 + S::ALLIED_DESTROYER});
  PresetAirGroup(images(), 31, {.name = "VS-1", .aircraftType = 90, .nationality = 6,
                                .location = S::ALLIED_BASE});
  Build();
  const AirGroup& carrierGroup = gAirGroups[S::CARRIER_GROUP];
  EXPECT_EQ(carrierGroup.locationId, SHIP_ID_BASE + S::CARRIER);
  EXPECT_EQ(carrierGroup.homeLocation, SHIP_ID_BASE + S::CARRIER);
  EXPECT_EQ(carrierGroup.searchPercent, 60 / 2);
  EXPECT_EQ(gAirGroups[S::LAND_GROUP].searchPercent, 60);
  const AirGroup& aboard = gAirGroups[30];
  EXPECT_EQ(aboard.side, SIDE_ALLIED);
  EXPECT_EQ(aboard.locationId, SHIP_ID_BASE + S::ALLIED_DESTROYER);
  EXPECT_EQ(aboard.searchPercent, 100 / 2);
  EXPECT_EQ(aboard.mission, 8);
  EXPECT_EQ(gAirGroups[31].searchPercent, 100);
  EXPECT_EQ(gAirGroups[31].mission, 8);
}

TEST_F(NewGameTest, GroupWithoutCountsStartsAtItsSize) {
  PresetAirGroup(images(), 20, {.name = "Twelve", .aircraftType = S::FIGHTER, .nationality = 2,
                                .location = S::JAPANESE_BASE});
  images().airGroups.Set(GC::gMax, 20, 12);
  PresetAirGroup(images(), 21, {.name = "Later", .aircraftType = S::FIGHTER, .nationality = 2,
                                .location = S::JAPANESE_BASE, .delay = 420601});
  images().airGroups.Set(GC::gMax, 21, 12);
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SetUp();
    PresetAirGroup(images(), 20, {.name = "Twelve", .aircraftType = S::FIGHTER, .nationality = 2,
                                  .location = S::JAPANESE_BASE});
    images().airGroups.Set(GC::gMax, 20, 12);
    PresetAirGroup(images(), 21, {.name = "Later", .aircraftType = S::FIGHTER, .nationality = 2,
                                  .location = S::JAPANESE_BASE, .delay = 420601});
    images().airGroups.Set(GC::gMax, 21, 12);
    Build(seed);
    // 12 / 4 + 0..3 damaged, the rest ready.
    EXPECT_GE(gAirGroups[20].damagedCount, 3);
    EXPECT_LE(gAirGroups[20].damagedCount, 6);
    EXPECT_EQ(gAirGroups[20].damagedCount + gAirGroups[20].readyCount, 12);
    // A group that arrives later has no place yet and all its planes ready.
    EXPECT_EQ(gAirGroups[21].locationId, 0);
    EXPECT_EQ(gAirGroups[21].homeLocation, S::JAPANESE_BASE);
    EXPECT_EQ(gAirGroups[21].readyCount, 12);
    EXPECT_EQ(gAirGroups[21].damagedCount, 0);
  }
}

TEST_F(NewGameTest, AirGroupSideHeadquartersAndOptions) {
  PresetAirGroup(images(), 30, {.name = "VMF-211", .aircraftType = S::FIGHTER, .nationality = 6,
                                .location = S::ALLIED_BASE, .experience = 0});
  gPreferences.autoUpgrade = 0;
  Build();
  const AirGroup& marines = gAirGroups[30];
  EXPECT_EQ(marines.side, SIDE_ALLIED);
  // Without headquarters a group at a base serves the base's.
  EXPECT_EQ(marines.hq, S::ALLIED_HQ);
  EXPECT_EQ(marines.noUpgrade, 1);
  EXPECT_EQ(marines.noReplacements, 0);
  // Experience 0 is drawn from the nationality's table for the start year.
  EXPECT_GE(marines.experience, 25 - 5);
  EXPECT_LE(marines.experience, 25 + 5);
  EXPECT_EQ(marines.morale, marines.experience);
  EXPECT_EQ(gAirGroups[S::LAND_GROUP].side, SIDE_JAPANESE);
}

TEST_F(NewGameTest, AirGroupIdsThatNameNothingAreNone) {
  PresetAirGroup(images(), 40, {.name = "Astray", .aircraftType = S::FIGHTER, .nationality = 2,
                                .location = 20000, .hq = 9500, .leader = 30000});
  images().airGroups.Set(GC::g_Target, 40, 12000);
  images().airGroups.Set(GC::gUpgrade, 40, 252);
  // An aircraft type past the table leaves the row empty.
  PresetAirGroup(images(), 41, {.name = "Phantom", .aircraftType = 250, .nationality = 2,
                                .location = S::JAPANESE_BASE});
  Build();
  const AirGroup& astray = gAirGroups[40];
  EXPECT_EQ(astray.locationId, 0);
  EXPECT_EQ(astray.hq, 0);
  EXPECT_EQ(astray.target, 0);
  EXPECT_EQ(astray.upgradeType, 0);
  EXPECT_NE(astray.leader, 30000);
  EXPECT_EQ(gAirGroups[41].aircraftType, 0);
  EXPECT_EQ(gAirGroups[41].name[0], '\0');
}

}  // namespace
