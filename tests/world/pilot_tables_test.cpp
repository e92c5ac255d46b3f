#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/index_checks.h"
#include "world/pilot_names.h"
#include "world/pilot_tables.h"
#include "world/roster_indexes.h"

namespace {

class PilotTables : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceAircraftType(1, {.endurance = 420});
    PlaceAirGroup(1, {.nationality = 4});
  }
};

TEST_F(PilotTables, DeletingTheTopSlotLowersTheMarkAndTheFreeListRaisesItAgain) {
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(CreatePilot(1, 1, 50), i);
  EXPECT_EQ(gPilotCount, 6);
  DeletePilot(4);
  EXPECT_EQ(gPilotCount, 6);  // pilot 5 still holds the top
  DeletePilot(5);
  EXPECT_EQ(gPilotCount, 4);  // past both empty slots, down to pilot 3
  EXPECT_EQ(CreatePilot(1, 1, 50), 5);  // the free list first, above the lowered mark
  EXPECT_EQ(gPilotCount, 6);
  EXPECT_EQ(CreatePilot(1, 1, 50), 4);
  EXPECT_EQ(CreatePilot(1, 1, 50), 6);  // then the mark

  for (int i = 1; i <= 3; ++i) ASSERT_EQ(CreatePlane(1, 6, 1), i);
  DeletePlane(3);
  EXPECT_EQ(gPlaneCount, 3);
  DeletePlane(2);
  EXPECT_EQ(gPlaneCount, 2);
  EXPECT_EQ(CreatePlane(1, 6, 1), 2);  // a deleted plane's id is the next one handed out
  EXPECT_EQ(CreatePlane(1, 6, 1), 3);
  EXPECT_EQ(gPlaneCount, 4);
}

TEST_F(PilotTables, DeleteLeavesAnEmptyPilotOfAGroupAndIgnoresIdsOutOfRange) {
  int32_t id = CreatePilot(1, 1, 50);
  gPilot[id].fate = FATE_EMPTY;
  DeletePilot(id);
  EXPECT_EQ(gPilot[id].airGroup, 1);
  EXPECT_EQ(gAirGroups[1].firstPilot, id);
  EXPECT_EQ(gPilotFreeHead, 0);

  DeletePilot(0);
  DeletePilot(MAX_PILOTS);
  DeletePilot(-3);
  DeletePlane(MAX_PLANES);
  EXPECT_EQ(gPilotFreeHead, 0);
  EXPECT_EQ(gPlaneFreeHead, 0);
}

TEST_F(PilotTables, DeletingAPilotClearsHisLeaderRecordAndTheGroupLinkToIt) {
  int32_t id = CreatePilot(1, 1, 50);
  PlaceLeader(77, {.name = "Thach J.", .airGroupId = 1});
  gPilot[id].leader = 77;
  gAirGroups[1].leader = 77;
  DeletePilot(id);
  EXPECT_EQ(gLeaders[77].name[0], '\0');
  EXPECT_EQ(gAirGroups[1].leader, 0);
  EXPECT_EQ(gAirGroups[1].firstPilot, 0);
}

// Empty records below the mark are deleted again by every recount; the free list
// must not take them twice, or one slot goes to two pilots.
TEST_F(PilotTables, RecountsAndPurgesNeverHandOneSlotOutTwice) {
  for (int i = 1; i <= 4; ++i) CreatePilot(1, 1, 50);
  DeletePilot(2);
  DeletePilot(3);
  RecountAirGroupPilots();
  RecountAirGroupPilots();
  std::set<int32_t> ids;
  for (int i = 0; i < 4; ++i) ids.insert(CreatePilot(1, 1, 50));
  EXPECT_EQ(ids, (std::set<int32_t>{2, 3, 5, 6}));
  EXPECT_EQ(gAirGroups[1].pilotCount, 6);
}

TEST_F(PilotTables, RecountsInAPilotCountPassSettleTheNotedPilotsAsAScanWould) {
  const bool checks = IndexChecksEnabled();
  SetIndexChecksEnabled(true);  // every recount from the memo is compared with a scan
  PlaceAirGroup(2, {.nationality = 4});
  for (int i = 1; i <= 6; ++i) ASSERT_EQ(CreatePilot(1, 1, 50), i);
  {
    const PilotCountPass pass;
    RecountAirGroupPilots();
    EXPECT_EQ(gAirGroups[1].pilotCount, 6);

    SetPilotAirGroup(4, 0);  // orphans are deleted, in the scan's order
    SetPilotAirGroup(2, 0);
    SetPilotAirGroup(5, 2);
    gPilot[3].fate = FATE_WOUNDED;
    NotePilotChanged(3);
    DeletePilot(6);  // lowers the mark
    gAirGroups[2].pilotCount = 9;
    RecountAirGroupPilots();
    EXPECT_EQ(gAirGroups[1].pilotCount, 1);
    EXPECT_EQ(gAirGroups[2].pilotCount, 1);
    EXPECT_EQ(gPilot[3].fate, FATE_WOUNDED);
    EXPECT_EQ(gPilot[2].fate, FATE_EMPTY);
    EXPECT_EQ(gPilotCount, 6);

    EXPECT_EQ(CreatePilot(1, 2, 50), 4);  // the free list as the scan left it
    EXPECT_EQ(CreatePilot(1, 2, 50), 2);
    RecountAirGroupPilots();
    EXPECT_EQ(gAirGroups[2].pilotCount, 3);
  }
  SetIndexChecksEnabled(checks);
}

TEST_F(PilotTables, CreatePilotNamesDrawsAndLinksTheNewPilot) {
  int32_t id = CreatePilot(1, 1, 0);
  const Pilot& p = gPilot[id];
  EXPECT_EQ(p.fate, FATE_ON_DUTY);
  EXPECT_EQ(p.airGroup, 1);
  EXPECT_EQ(gAirGroups[1].firstPilot, id);
  EXPECT_EQ(gAirGroups[1].pilotCount, 1);
  EXPECT_EQ(p.nationality, 4);
  EXPECT_EQ(p.serviceNationality, 4);
  EXPECT_EQ(p.side, 1);
  EXPECT_GE(p.experience, 36);  // base 0 counts as 45, spread by two draws below 10
  EXPECT_LE(p.experience, 54);
  EXPECT_GE(p.fatigue, 10);
  EXPECT_LE(p.fatigue, 19);
  // Surname of the US list, a blank, the initial of id 1 and a full stop.
  std::string name = PilotName(id);
  ASSERT_GE(name.size(), 4u);
  EXPECT_EQ(name.substr(name.size() - 3), " B.");

  // A low base cannot take the stored experience below 0, nor a high one above 99.
  for (int i = 0; i < 40; ++i) {
    EXPECT_LE(gPilot[CreatePilot(1, 1, 2)].experience, 11);
    EXPECT_GE(gPilot[CreatePilot(1, 1, 99)].experience, 90);
  }
}

TEST_F(PilotTables, AGroupOfANationalityWithoutSurnamesNamesItsPilotsFromTheFirstList) {
  PlaceAirGroup(2, {.nationality = 40});
  int32_t id = CreatePilot(1, 2, 50);
  EXPECT_EQ(gPilot[id].nationality, 0);
  EXPECT_EQ(gPilot[id].serviceNationality, 40);
  int given = 0;
  for (int k = 0; k < SURNAMES_PER_NATIONALITY; ++k) given += gPilotNameUse[k];
  EXPECT_EQ(given, 1);
  EXPECT_EQ(PilotName(id).substr(PilotName(id).size() - 3), " B.");
}

TEST_F(PilotTables, GeneratedInitialsRunAToWWithoutQ) {
  for (int id = 1; id <= 46; ++id) ASSERT_EQ(CreatePilot(1, 1, 50), id);
  EXPECT_EQ(PilotName(16).back(), '.');
  EXPECT_EQ(PilotName(16)[PilotName(16).size() - 2], 'R');  // 16 mod 23 would be Q
  EXPECT_EQ(PilotName(17)[PilotName(17).size() - 2], 'R');
  EXPECT_EQ(PilotName(23)[PilotName(23).size() - 2], 'A');
  EXPECT_EQ(PilotName(45)[PilotName(45).size() - 2], 'W');
  for (int id = 1; id <= 46; ++id) EXPECT_EQ(PilotName(id).find('Q'), std::string::npos) << PilotName(id);
}

TEST_F(PilotTables, NamingFavoursLittleUsedSurnamesAndKeepsTheirCounts) {
  for (int i = 0; i < 300; ++i) CreatePilot(1, 1, 50);
  int used = 0;
  int total = 0;
  int most = 0;
  for (int k = 0; k < SURNAMES_PER_NATIONALITY; ++k) {
    int16_t count = gPilotNameUse[4 * 100 + k];
    total += count;
    used += count > 0;
    most = std::max<int>(most, count);
  }
  EXPECT_EQ(total, 300);
  EXPECT_GT(used, 90);
  EXPECT_LE(most, 10);
}

TEST_F(PilotTables, AFullTableFailsAfterTheBoxAndWritesNothing) {
  gPilotCount = MAX_PILOTS;
  for (int id = 1; id < MAX_PILOTS; ++id) {
    gPilot[id].fate = FATE_ON_DUTY;
    gPilot[id].airGroup = 2;
  }
  EXPECT_EQ(CreatePilot(1, 1, 50), 0);
  EXPECT_EQ(gAirGroups[1].pilotCount, 0);
  EXPECT_EQ(gAirGroups[1].firstPilot, 0);
  EXPECT_EQ(gPilotCount, MAX_PILOTS);

  gPlaneCount = MAX_PLANES;
  EXPECT_EQ(CreatePlane(1, 6, 1), 0);
}

TEST_F(PilotTables, APurgeDropsTheDeadByKillsAndTheOrphansWhenTheTableIsFull) {
  // Every slot live except the pilots under test: nothing else can be purged.
  gPilotCount = MAX_PILOTS;
  for (int id = 1; id < MAX_PILOTS; ++id) {
    gPilot[id].fate = FATE_ON_DUTY;
    gPilot[id].airGroup = 2;
  }
  auto killed = [](int32_t id, int16_t kills) {
    gPilot[id].fate = FATE_KILLED;
    gPilot[id].kills = kills;
  };
  killed(10, 2);
  killed(11, 3);  // goes in the second pass, as the first frees fewer than 100
  killed(12, 4);  // survives both passes
  killed(13, 0);
  gPilot[14].airGroup = 0;  // on duty but in no group
  gPilot[15].fate = 7;      // no such fate
  gCampaignState.turn = 5;

  int32_t id = FindFreePilotSlot();
  std::set<int32_t> freed = {id};
  while (gPilotFreeHead != 0) freed.insert(FindFreePilotSlot());
  EXPECT_EQ(freed, (std::set<int32_t>{10, 11, 13, 14, 15}));
  EXPECT_EQ(gPilot[12].fate, FATE_KILLED);
  EXPECT_EQ(gPilotPurgeDay, 5);
}

TEST_F(PilotTables, APurgeWaitsForTheNextGameDayWhileTheTableIsOnlyCrowded) {
  gPilotCount = 15001;
  for (int id = 1; id < gPilotCount; ++id) gPilot[id].fate = FATE_KILLED;  // all purgeable
  gPilotPurgeDay = 9;
  gCampaignState.turn = 9;
  EXPECT_EQ(FindFreePilotSlot(), 15001);  // purged today already: the mark
  gCampaignState.turn = 10;
  int32_t id = FindFreePilotSlot();
  EXPECT_LT(id, 15001);  // a purged slot
  EXPECT_EQ(gPilotPurgeDay, 10);
}

TEST_F(PilotTables, RecountKeepsTheDeadWhileTheTableIsSmallAndCountsOnDutyPilots) {
  int32_t onDuty = CreatePilot(1, 1, 50);
  int32_t wounded = CreatePilot(1, 1, 50);
  int32_t captured = CreatePilot(1, 1, 50);
  int32_t killed = CreatePilot(1, 1, 50);
  int32_t orphan = CreatePilot(1, 1, 50);
  gPilot[wounded].fate = FATE_WOUNDED;
  gPilot[captured].fate = FATE_CAPTURED;
  gPilot[killed].fate = FATE_KILLED;
  SetPilotAirGroup(orphan, 0);
  gAirGroups[1].pilotCount = 40;
  RecountAirGroupPilots();
  EXPECT_EQ(gAirGroups[1].pilotCount, 1);
  EXPECT_EQ(gPilot[onDuty].fate, FATE_ON_DUTY);
  EXPECT_EQ(gPilot[wounded].fate, FATE_WOUNDED);
  EXPECT_EQ(gPilot[captured].fate, FATE_CAPTURED);
  EXPECT_EQ(gPilot[killed].fate, FATE_KILLED);
  EXPECT_EQ(gPilot[orphan].fate, FATE_EMPTY);

  // From 12,000 slots on, the dead need two kills to stay.
  gPilotCount = 12000;
  gPilot[11999].fate = FATE_ON_DUTY;
  gPilot[11999].airGroup = 1;
  gPilot[killed].kills = 1;
  gPilot[captured].kills = 2;
  RecountAirGroupPilots();
  EXPECT_EQ(gPilot[killed].fate, FATE_EMPTY);
  EXPECT_EQ(gPilot[captured].fate, FATE_CAPTURED);
  EXPECT_EQ(gAirGroups[1].pilotCount, 2);
}

TEST_F(PilotTables, CreatePlaneCarriesTheTypeEnduranceAndTheGroupLoad) {
  gAirGroups[1].weaponDevices[0] = 44;
  gAirGroups[1].weaponCounts[0] = 2;
  gAirGroups[1].weaponMounts[0] = 3;
  gAirGroups[1].weaponDevices[9] = 61;
  int32_t id = CreatePlane(1, 2, 1);
  const Plane& plane = gPlane[id];
  EXPECT_EQ(plane.aircraftType, 1);
  EXPECT_EQ(plane.state, 2);
  EXPECT_EQ(plane.endurance, 420);
  EXPECT_EQ(plane.loadout[0], 44);
  EXPECT_EQ(plane.loadoutCount[0], 2);
  EXPECT_EQ(plane.loadoutMount[0], 3);
  EXPECT_EQ(plane.loadout[9], 61);
  EXPECT_EQ(plane.airGroup, 0);  // the caller puts it into a group
}

TEST_F(PilotTables, FindUnassignedPlaneTakesTheLowestFreeAirframeOfTheType) {
  EXPECT_EQ(FindUnassignedPlane(1), -1);
  int32_t inGroup = AddGroupPlane(1, 6);
  int32_t loose = CreatePlane(1, 6, 1);
  int32_t looseOther = CreatePlane(2, 6, 1);
  EXPECT_EQ(FindUnassignedPlane(1), loose);
  EXPECT_EQ(FindUnassignedPlane(2), looseOther);
  EXPECT_EQ(FindUnassignedPlane(0), -1);  // never a free record, never plane 0
  EXPECT_NE(FindUnassignedPlane(1), inGroup);
  DeletePlane(loose);  // a free record of type 0 and no group now lies below the mark
  ASSERT_LT(loose, gPlaneCount);
  EXPECT_EQ(FindUnassignedPlane(0), -1);
  EXPECT_EQ(FindUnassignedPlane(1), -1);
}

TEST_F(PilotTables, InAPassTheFreeAirframesTakenOrDeletedAreNotHandedOutAgain) {
  const bool checksWere = IndexChecksEnabled();
  for (bool checks : {false, true}) {
    SetIndexChecksEnabled(checks);
    // Freed slots are handed out again newest first: name the planes by id.
    std::array<int32_t, 3> ids = {CreatePlane(1, 6, 1), CreatePlane(1, 6, 1), CreatePlane(1, 6, 1)};
    std::sort(ids.begin(), ids.end());
    const auto [first, second, third] = ids;
    int32_t other = CreatePlane(2, 6, 1);
    int32_t made = 0;
    {
      const UnassignedPlanePass pass;
      EXPECT_EQ(FindUnassignedPlane(1), first);
      SetPlaneAirGroup(first, 1);
      EXPECT_EQ(FindUnassignedPlane(1), second);
      DeletePlane(second);
      EXPECT_EQ(FindUnassignedPlane(1), third);
      // A plane made in the pass goes into its group before the next look-up.
      made = CreatePlane(1, 6, 1);
      SetPlaneAirGroup(made, 1);
      EXPECT_EQ(FindUnassignedPlane(1), third);
      EXPECT_EQ(FindUnassignedPlane(2), other);
      SetPlaneAirGroup(third, 1);
      EXPECT_EQ(FindUnassignedPlane(1), -1);
    }
    for (int32_t plane : {first, third, other, made}) DeletePlane(plane);
  }
  SetIndexChecksEnabled(checksWere);
}

TEST_F(PilotTables, ArrivalDatesBecomeDaysFromToday) {
  gCampaignState.year = 41;
  gCampaignState.month = 12;
  gCampaignState.day = 7;
  struct Case {
    int32_t stored;
    int32_t expected;
  };
  for (Case c : {Case{420315, 98}, Case{411207, 0}, Case{411101, 0}, Case{411208, 1}, Case{9999, 9999}, Case{0, 0},
                 Case{-4, -4}}) {
    int32_t id = CreatePilot(1, 1, 50);
    gPilot[id].availableTurn = c.stored;
    ConvertPilotArrival(id);
    EXPECT_EQ(gPilot[id].availableTurn, c.expected) << c.stored;
  }
}

TEST_F(PilotTables, PilotsWithALeaderRecordTakeItsRank) {
  int32_t led = CreatePilot(1, 1, 50);
  int32_t plain = CreatePilot(1, 1, 50);
  PlaceLeader(300, {.rank = 17});
  gPilot[led].leader = 300;
  gPilot[plain].rank = 3;
  SyncPilotRanks();
  EXPECT_EQ(gPilot[led].rank, 17);
  EXPECT_EQ(gPilot[plain].rank, 3);
  gPilot[led].kills = 5;
  gPilot[led].missions = 12;
  EXPECT_EQ(GetPilotKills(led), 5);
  EXPECT_EQ(GetPilotMissions(led), 12);
  EXPECT_EQ(GetPilotKills(MAX_PILOTS), 0);
}

}  // namespace
