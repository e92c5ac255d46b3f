/*
 * Fills an empty world with the two sides of one air raid: bases first, then their headquarters
 * and leaders, the aircraft types, and last the groups that refer to them. AddGroup gives each of
 * the four groups its orders, planes and pilots. No flight is created here, so a test has to run
 * the phases itself.
 */
#include "tests/support/air_raid_fixture.h"

#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_missions.h"
#include "world/hq_codes.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace air_raid {
namespace {

void AddGroup(int16_t id, const char* name, int16_t side, int16_t type, int16_t base, int16_t mission,
              int16_t target) {
  AirGroupFields fields;
  fields.name = name;
  fields.side = side;
  fields.aircraftType = static_cast<uint8_t>(type);
  fields.nationality = side == SIDE_JAPANESE ? 1 : 4;
  fields.location = base;
  PlaceAirGroup(id, fields);
  // The orders go straight into the row that PlaceAirGroup has just filled, so they have to come
  // after that call.
  AirGroup& group = gAirGroups[id];
  group.mission = mission;
  group.target = target;
  group.altitude = 10000;
  group.strikeRange = 20;
  group.morale = 90;
  group.experience = 90;
  for (int32_t i = 0; i < PLANES_PER_GROUP; ++i) {
    // Each pilot is seated in the plane added in the same round, so all nine planes have one. The
    // count has to wait until the loop is done.
    const int32_t plane = AddGroupPlane(id, PLANE_READY);
    SeatPilot(AddGroupPilot(id), plane);
  }
  CountAirGroupPlanes(id);
}

}  // namespace

void BuildAirRaidWorld() {
  PlaceBase(TARGET_BASE, TARGET_X, ROW_Y, SIDE_ALLIED, 3, 5);
  PlaceBase(STRIKE_BASE, STRIKE_X, ROW_Y, SIDE_JAPANESE, 3, 5);
  // Stocked fields under an air headquarters whose commander knows his business, so
  // that the groups fly what they are ordered to.
  for (int16_t base : {TARGET_BASE, STRIKE_BASE}) {
    gLocations[base].supply = 50000;
    gLocations[base].fuel = 50000;
  }
  for (int16_t side : {SIDE_JAPANESE, SIDE_ALLIED}) {
    const int16_t hq = side == SIDE_JAPANESE ? STRIKE_HQ : TARGET_HQ;
    const int32_t leader = side == SIDE_JAPANESE ? STRIKE_HQ_LEADER : TARGET_HQ_LEADER;
    PlaceHeadquarters(hq, side == SIDE_JAPANESE ? STRIKE_X : TARGET_X, ROW_Y, side, HQ_KIND_AIR, 10);
    PlaceLeader(leader, {.nationality = static_cast<uint8_t>(side == SIDE_JAPANESE ? 2 : 4), .locationId = hq});
    gLeaders[leader].air = 99;
    // Leader and headquarters refer to each other: PlaceLeader stored the location in the leader,
    // and this stores the leader in the location. Change both together.
    gLocations[hq].leader = static_cast<int16_t>(leader);
  }

  PlaceAircraftType(DIVE_TYPE, {.name = "Val", .kind = 3, .maxLoad = 800, .cruiseSpeed = 180, .range = 30});
  PlaceAircraftType(LEVEL_TYPE, {.name = "Betty", .kind = 4, .maxLoad = 2000, .cruiseSpeed = 200, .range = 60});
  PlaceAircraftType(ESCORT_TYPE, {.name = "Zero", .kind = 0, .maxLoad = 250, .cruiseSpeed = 210, .range = 36});
  PlaceAircraftType(CAP_TYPE, {.name = "Wildcat", .kind = 0, .maxLoad = 200, .cruiseSpeed = 200, .range = 12});

  AddGroup(DIVE_GROUP, "K-1 Dive", SIDE_JAPANESE, DIVE_TYPE, STRIKE_BASE, AIR_MISSION_AIRFIELD_ATTACK, TARGET_BASE);
  AddGroup(LEVEL_GROUP, "K-2 Level", SIDE_JAPANESE, LEVEL_TYPE, STRIKE_BASE, AIR_MISSION_AIRFIELD_ATTACK, TARGET_BASE);
  AddGroup(ESCORT_GROUP, "K-3 Escort", SIDE_JAPANESE, ESCORT_TYPE, STRIKE_BASE, AIR_MISSION_ESCORT, TARGET_BASE);
  // Mission 0 and target 0 leave this group without a strike order, so its patrol comes from
  // searchPercent alone.
  AddGroup(CAP_GROUP, "VMF-1", SIDE_ALLIED, CAP_TYPE, TARGET_BASE, 0, 0);
  // Half the fighters fly combat air patrol over their own field.
  gAirGroups[CAP_GROUP].searchPercent = 50;
}

}  // namespace air_raid
