#pragma once
#include <cstdint>

// The air side of the test world builder: aircraft types, air groups with their
// planes and pilots, and leaders, placed directly in the tables. Planes and pilots
// go in through the world's own slot and chain services, so that chains, free lists
// and high-water marks stay as the game keeps them.

// Clears air groups, aircraft types, leaders, pilots and planes (with their counters,
// free lists and surname use) and the campaign's aircraft and pilot pools. The first
// call takes the pilot and plane tables from the memory pool.
void ResetAirWorld();
// True when the pilot and plane tables both lie in the live memory pool.
bool AirTablesInPool();

struct AircraftTypeFields {
  const char* name = "Wildcat";
  uint8_t kind = 0;  // AircraftKind
  int16_t endurance = 300;
  int16_t maxLoad = 1000;
  int16_t maxSpeed = 300;
  int16_t cruiseSpeed = 200;
  int16_t range = 12;
  int16_t upgrade = 0;
};
void PlaceAircraftType(int16_t id, const AircraftTypeFields& fields = {});

struct AirGroupFields {
  const char* name = "VF-2";
  int16_t side = 1;
  uint8_t type = 1;
  uint8_t aircraftType = 1;
  uint8_t nationality = 4;
  int16_t location = 0;      // base id or SHIP_ID_BASE + ship
  int16_t homeLocation = 0;  // the same coding; 0 takes the location
  uint8_t experience = 50;
  uint8_t morale = 50;
  int16_t parentGroup = 0;
  int16_t subGroupNumber = 0;
  uint8_t maxPlanesOverride = 0;
  uint8_t planesCreated = 1;  // planes and pilots come from the builder, not the counters
};
// Places the group; its plane counters start at 0 (AddGroupPlane and CountAirGroupPlanes
// fill them).
void PlaceAirGroup(int16_t id, const AirGroupFields& fields = {});

// A plane of the group's aircraft type in the state, pushed on the group's chain.
int32_t AddGroupPlane(int16_t group, uint8_t state = 6);

struct PilotFields {
  const char* name = "Thach J.";
  uint8_t experience = 50;
  uint8_t fatigue = 0;
  int16_t missions = 0;
  int16_t kills = 0;
  uint8_t rank = 0;
  uint8_t fate = 1;
  uint8_t wound = 0;
  int32_t availableTurn = 0;
  int32_t leader = 0;
  uint8_t nationality = 0;  // 0 takes the group's
};
// A pilot of the group (taken from the pilot slots and pushed on the group's chain).
int32_t AddGroupPilot(int16_t group, const PilotFields& fields = {});
// Seats the pilot in the plane (both links).
void SeatPilot(int32_t pilot, int32_t plane);

struct LeaderFields {
  const char* name = "Spruance R.";
  uint8_t rank = 20;
  uint8_t nationality = 4;
  uint8_t condition = 100;  // 100: from the leader database, 0: made in play
  uint8_t type = 0;
  int16_t locationId = 0;
  int16_t shipId = 0;
  int16_t airGroupId = 0;
  int32_t arrivalTurn = 0;
};
// Writes the leader record as given (links on the other side are the caller's).
void PlaceLeader(int32_t id, const LeaderFields& fields = {});
// Names every leader slot from 1 up so that no free slot is left (condition 100,
// linked to nothing unless the caller links them).
void FillLeaderTable();
