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

void CopyName(char* field, size_t size, const char* name) {
  memset(field, 0, size);
  if (name != nullptr) memcpy(field, name, strnlen(name, size));
}

// True when both tables lie in the live pool (another test may have released it).
bool TablesInPool() {
  if (gPilot == nullptr || gPlane == nullptr || !gMemoryPool.initialised) return false;
  auto inPool = [](const void* table, size_t bytes) {
    const auto* start = static_cast<const uint8_t*>(table);
    return start >= gMemoryPool.base && start + bytes <= gMemoryPool.base + gMemoryPool.size;
  };
  return inPool(gPilot, sizeof(Pilot) * MAX_PILOTS) && inPool(gPlane, sizeof(Plane) * MAX_PLANES);
}

}  // namespace

void ResetAirWorld() {
  if (!TablesInPool()) {
    InitHeap(TEST_POOL_BYTES);
    ASSERT_TRUE(AllocatePilotTable() && AllocatePlaneTable()) << "pilot and plane tables do not fit the memory pool";
  }
  memset(gPilot, 0, sizeof(Pilot) * MAX_PILOTS);
  memset(gPlane, 0, sizeof(Plane) * MAX_PLANES);
  gPilotCount = 0;
  gPilotFreeHead = 0;
  gPlaneCount = 0;
  gPlaneFreeHead = 0;
  memset(gPilotNameUse, 0, sizeof(gPilotNameUse));
  gPilotPurgeTime = 0;
  memset(gAirGroups, 0, sizeof(gAirGroups));
  memset(gAircraftTypes, 0, sizeof(gAircraftTypes));
  memset(gLeaders, 0, sizeof(gLeaders));
  memset(gCampaignState.aircraftPool, 0, sizeof(gCampaignState.aircraftPool));
  memset(gCampaignState.aircraftPoolSpent, 0, sizeof(gCampaignState.aircraftPoolSpent));
  memset(gCampaignState.pilotPool, 0, sizeof(gCampaignState.pilotPool));
  memset(gCampaignState.pilotStartExperience, 0, sizeof(gCampaignState.pilotStartExperience));
}

void PlaceAircraftType(int16_t id, const AircraftTypeSpec& spec) {
  AircraftType& type = gAircraftTypes[id];
  memset(&type, 0, sizeof(type));
  CopyName(type.name, sizeof(type.name), spec.name);
  type.kind = spec.kind;
  type.endurance = spec.endurance;
  type.maxLoad = spec.maxLoad;
  type.maxSpeed = spec.maxSpeed;
  type.cruiseSpeed = spec.cruiseSpeed;
  type.range = spec.range;
  type.upgrade = spec.upgrade;
}

void PlaceAirGroup(int16_t id, const AirGroupSpec& spec) {
  AirGroup& group = gAirGroups[id];
  memset(&group, 0, sizeof(group));
  CopyName(group.name, sizeof(group.name), spec.name);
  group.side = spec.side;
  group.type = spec.type;
  group.aircraftType = spec.aircraftType;
  group.nationality = spec.nationality;
  group.locationId = spec.location;
  group.homeLocation = spec.homeLocation != 0 ? spec.homeLocation : spec.location;
  group.experience = spec.experience;
  group.morale = spec.morale;
  group.parentGroup = spec.parentGroup;
  group.subGroupNumber = spec.subGroupNumber;
  group.maxPlanesOverride = spec.maxPlanesOverride;
  group.planesCreated = spec.planesCreated;
}

int32_t AddGroupPlane(int16_t group, uint8_t state) {
  int32_t plane = CreatePlane(gAirGroups[group].aircraftType, state, group);
  EXPECT_NE(plane, 0) << "out of plane slots";
  SetPlaneAirGroup(plane, group);
  return plane;
}

int32_t AddGroupPilot(int16_t group, const PilotSpec& spec) {
  int32_t id = FindFreePilotSlot();
  EXPECT_NE(id, 0) << "out of pilot slots";
  if (id == 0) return 0;
  Pilot& pilot = gPilot[id];
  memset(&pilot, 0, sizeof(pilot));
  CopyName(pilot.name, sizeof(pilot.name), spec.name);
  pilot.nationality = spec.nationality != 0 ? spec.nationality : gAirGroups[group].nationality;
  pilot.serviceNationality = gAirGroups[group].nationality;
  pilot.side = static_cast<uint8_t>(gAirGroups[group].side);
  pilot.experience = spec.experience;
  pilot.fatigue = spec.fatigue;
  pilot.missions = spec.missions;
  pilot.kills = spec.kills;
  pilot.rank = spec.rank;
  pilot.fate = spec.fate;
  pilot.wound = spec.wound;
  pilot.availableTurn = spec.availableTurn;
  pilot.leader = spec.leader;
  SetPilotAirGroup(id, group);
  if (spec.fate == 1) ++gAirGroups[group].pilotCount;
  return id;
}

void SeatPilot(int32_t pilot, int32_t plane) {
  gPilot[pilot].plane = plane;
  gPlane[plane].pilot = pilot;
}

void PlaceLeader(int32_t id, const LeaderSpec& spec) {
  Leader& leader = gLeaders[id];
  memset(&leader, 0, sizeof(leader));
  CopyName(leader.name, sizeof(leader.name), spec.name);
  leader.rank = spec.rank;
  leader.nationality = spec.nationality;
  leader.condition = spec.condition;
  leader.type = spec.type;
  leader.locationId = spec.locationId;
  leader.shipId = spec.shipId;
  leader.airGroupId = spec.airGroupId;
  leader.arrivalTurn = spec.arrivalTurn;
  leader.skill = 50;
}

void FillLeaderTable() {
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    Leader& leader = gLeaders[id];
    if (leader.name[0] >= 'A') continue;
    PlaceLeader(id, {.name = "Filler L."});
  }
}
