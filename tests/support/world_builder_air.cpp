/*
 * Fills the tables of aircraft types, air groups, planes, pilots and leaders. ResetAirWorld comes
 * first: it makes sure the pilot and plane tables lie in the memory pool and empties all the
 * tables used here. A group must be placed before its planes and pilots, since these copy its
 * aircraft type, nationality and side. Types, groups and leaders go to ids the caller chooses,
 * while planes and pilots get a slot from the game's own functions, where 0 means that none is
 * free.
 */
#include "tests/support/world_builder_air.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory_pool.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/leader.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"

namespace {

// Enough pool for the two tables with room to spare for other users of the pool.
constexpr int32_t TEST_POOL_BYTES = 24'000'000;

// A null name leaves the field blank. strnlen stops at the field's size, so a longer name is cut
// and a name that fills the field has no terminator.
void CopyName(char* field, size_t size, const char* name) {
  memset(field, 0, size);
  if (name != nullptr) memcpy(field, name, strnlen(name, size));
}

}  // namespace

// True when both tables lie in the live pool (another test may have released it).
bool AirTablesInPool() {
  if (gPilot == nullptr || gPlane == nullptr || !gMemoryPool.initialised) return false;
  // Tests both ends of the table, so one that only begins inside the pool does not pass.
  auto inPool = [](const void* table, size_t bytes) {
    const auto* start = static_cast<const uint8_t*>(table);
    return start >= gMemoryPool.base && start + bytes <= gMemoryPool.base + gMemoryPool.size;
  };
  return inPool(gPilot, sizeof(Pilot) * MAX_PILOTS) && inPool(gPlane, sizeof(Plane) * MAX_PLANES);
}

void ResetAirWorld() {
  // The pool is set up again only when the tables are not in it; otherwise the same memory is
  // reused and other users of the pool keep theirs.
  if (!AirTablesInPool()) {
    InitHeap(TEST_POOL_BYTES);
    // ASSERT_TRUE returns from this function, which is why it must stay void. That keeps the
    // clearing below off missing tables, but the calling test runs on.
    ASSERT_TRUE(AllocatePilotTable() && AllocatePlaneTable()) << "pilot and plane tables do not fit the memory pool";
  }
  // gPilot and gPlane are pointers, so the size is worked out from the row count; the tables
  // cleared with a bare sizeof are arrays.
  memset(gPilot, 0, sizeof(Pilot) * MAX_PILOTS);
  memset(gPlane, 0, sizeof(Plane) * MAX_PLANES);
  // Counts and free-list heads must be cleared along with the rows, or they would still describe
  // the old contents.
  gPilotCount = 0;
  gPilotFreeHead = 0;
  gPlaneCount = 0;
  gPlaneFreeHead = 0;
  memset(gPilotNameUse, 0, sizeof(gPilotNameUse));
  gPilotPurgeDay = 0;
  // Groups, types and leaders go as well, so this has to run before a test places them.
  memset(gAirGroups, 0, sizeof(gAirGroups));
  memset(gAircraftTypes, 0, sizeof(gAircraftTypes));
  memset(gLeaders, 0, sizeof(gLeaders));
  // Just these pools are cleared, so the date and the other campaign values stay as they were.
  memset(gCampaignState.aircraftPool, 0, sizeof(gCampaignState.aircraftPool));
  memset(gCampaignState.aircraftPoolSpent, 0, sizeof(gCampaignState.aircraftPoolSpent));
  memset(gCampaignState.pilotPool, 0, sizeof(gCampaignState.pilotPool));
  memset(gCampaignState.pilotStartExperience, 0, sizeof(gCampaignState.pilotStartExperience));
}

void PlaceAircraftType(int16_t id, const AircraftTypeFields& fields) {
  AircraftType& type = gAircraftTypes[id];
  memset(&type, 0, sizeof(type));
  CopyName(type.name, sizeof(type.name), fields.name);
  type.kind = fields.kind;
  type.endurance = fields.endurance;
  type.maxLoad = fields.maxLoad;
  type.maxSpeed = fields.maxSpeed;
  type.cruiseSpeed = fields.cruiseSpeed;
  type.range = fields.range;
  type.upgrade = fields.upgrade;
}

void PlaceAirGroup(int16_t id, const AirGroupFields& fields) {
  AirGroup& group = gAirGroups[id];
  memset(&group, 0, sizeof(group));
  CopyName(group.name, sizeof(group.name), fields.name);
  group.side = fields.side;
  group.type = fields.type;
  group.aircraftType = fields.aircraftType;
  group.nationality = fields.nationality;
  group.locationId = fields.location;
  // A home of 0 means the group's present location: location 12 with home 0 gives home 12.
  group.homeLocation = fields.homeLocation != 0 ? fields.homeLocation : fields.location;
  group.experience = fields.experience;
  group.morale = fields.morale;
  group.parentGroup = fields.parentGroup;
  group.subGroupNumber = fields.subGroupNumber;
  group.maxPlanesOverride = fields.maxPlanesOverride;
  group.planesCreated = fields.planesCreated;
}

int32_t AddGroupPlane(int16_t group, uint8_t state) {
  // The aircraft type comes from the group's row, so a group not yet placed would give type 0.
  int32_t plane = CreatePlane(gAirGroups[group].aircraftType, state, group);
  EXPECT_NE(plane, 0) << "out of plane slots";
  SetPlaneAirGroup(plane, group);
  return plane;
}

int32_t AddGroupPilot(int16_t group, const PilotFields& fields) {
  int32_t id = FindFreePilotSlot();
  EXPECT_NE(id, 0) << "out of pilot slots";
  // Stops here when no slot is free, so row 0 of the pilot table is not written.
  if (id == 0) return 0;
  Pilot& pilot = gPilot[id];
  memset(&pilot, 0, sizeof(pilot));
  CopyName(pilot.name, sizeof(pilot.name), fields.name);
  // A pilot may differ in nationality from his group: with 5 in the fields and a group of 2,
  // nationality is 5 and serviceNationality 2.
  pilot.nationality = fields.nationality != 0 ? fields.nationality : gAirGroups[group].nationality;
  pilot.serviceNationality = gAirGroups[group].nationality;
  pilot.side = static_cast<uint8_t>(gAirGroups[group].side);
  pilot.experience = fields.experience;
  pilot.fatigue = fields.fatigue;
  pilot.missions = fields.missions;
  pilot.kills = fields.kills;
  pilot.rank = fields.rank;
  pilot.fate = fields.fate;
  pilot.wound = fields.wound;
  pilot.availableTurn = fields.availableTurn;
  pilot.leader = fields.leader;
  // Must follow the memset above, which would wipe whatever the call stores in the pilot's row.
  SetPilotAirGroup(id, group);
  // Pilots with another fate belong to the group but are not counted in pilotCount.
  if (fields.fate == 1) ++gAirGroups[group].pilotCount;
  return id;
}

// Links both rows to each other. Earlier partners are not released, so neither the pilot nor the
// plane should be seated already.
void SeatPilot(int32_t pilot, int32_t plane) {
  gPilot[pilot].plane = plane;
  gPlane[plane].pilot = pilot;
}

void PlaceLeader(int32_t id, const LeaderFields& fields) {
  Leader& leader = gLeaders[id];
  memset(&leader, 0, sizeof(leader));
  CopyName(leader.name, sizeof(leader.name), fields.name);
  leader.rank = fields.rank;
  leader.nationality = fields.nationality;
  leader.condition = fields.condition;
  leader.type = fields.type;
  leader.locationId = fields.locationId;
  leader.shipId = fields.shipId;
  leader.airGroupId = fields.airGroupId;
  leader.arrivalTurn = fields.arrivalTurn;
  // The skill is the same for each leader; a test that needs another must set it in gLeaders
  // afterwards.
  leader.skill = 50;
}

// Fills the empty rows from 1 on and leaves row 0 alone.
void FillLeaderTable() {
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    Leader& leader = gLeaders[id];
    // A first character of 'A' or above marks a row in use, while a cleared row starts with 0 and
    // is filled. Leaders a test has placed are kept if their names begin with a letter.
    if (leader.name[0] >= 'A') continue;
    PlaceLeader(id, {.name = "Filler L."});
  }
}
