#pragma once
#include <cstdint>

#include "dbfiles/scenario_images.h"

// Records of a scenario slot written by column name, for the new-game tests, the
// build_world fuzz corpus and the benchmark. Each preset fills one database record with
// sensible values; a test changes the fields it is about afterwards.

// Campaign: start date, last turn and the full map as its window.
void PresetCampaign(ScenarioImages& images, int day = 7, int month = 12, int year = 41);

struct LeaderRecord {
  const char* name = "Nagumo C.";
  uint8_t rank = 20;
  uint8_t nationality = 2;
  uint8_t rating = 60;  // every one of the seven ratings
  int32_t delay = 0;    // YYMMDD
  uint8_t type = 4;
};
void PresetLeader(ScenarioImages& images, int record, const LeaderRecord& leader = {});

struct DeviceRecord {
  const char* name = "25mm AA";
  int16_t type = 12;
  int16_t effect = 10;
  int16_t penetration = 5;
  int16_t loadCost = 3;
  int32_t pool = 0;
};
void PresetDevice(ScenarioImages& images, int record, const DeviceRecord& device = {});

struct LocationRecord {
  const char* name = "Rabaul";
  uint8_t type = 1;  // Location.type
  int16_t x = 60;
  int16_t y = 80;
  uint8_t nationality = 2;
  int16_t hq = 0;
  int16_t leader = 0;
  uint8_t port = 3;
  uint8_t airfield = 3;
  uint8_t portBuild = 5;
  uint8_t airfieldBuild = 6;
  uint8_t capacity = 0;
  uint8_t mission = 0;
  uint8_t experience = 60;
  int16_t load = 0;     // task-force record a unit boards
  int16_t target = 0;
  int16_t formation = 0;
  int32_t delay = 0;    // YYMMDD
  int32_t supply = 1000;
};
void PresetLocation(ScenarioImages& images, int record, const LocationRecord& location = {});
// A TOE slot of a location record: device, ready and disabled counts.
void PresetLocationSlot(ScenarioImages& images, int record, int slot, int16_t device, int16_t count,
                        int16_t disabled = 0);

struct ShipClassRecord {
  const char* name = "Fubuki";
  uint8_t type = 10;  // ShipClass.type
  int16_t maxSpeed = 38;
  int16_t cruiseSpeed = 18;
  int16_t endurance = 5000;
  int16_t fuel = 500;
  int16_t capacity = 0;
  int16_t upgrade = 0;
};
void PresetShipClass(ScenarioImages& images, int record, const ShipClassRecord& shipClass = {});

struct ShipRecord {
  const char* name = "Fubuki";
  int16_t classId = 1;
  uint8_t nationality = 2;
  int16_t base = 0;       // location id where it lies
  int16_t taskForce = 0;  // task-force record it sails in
  int16_t captain = 0;
  uint8_t expDay = 0;
  uint8_t expNight = 0;
  int32_t delay = 0;      // YYMMDD
  int32_t sunk = 0;       // YYMMDD
};
void PresetShip(ScenarioImages& images, int record, const ShipRecord& ship = {});
// A weapon slot of a ship record: device, mounts and ammunition.
void PresetShipSlot(ScenarioImages& images, int record, int slot, uint8_t device, uint8_t count, uint8_t ammo);

struct AircraftRecord {
  const char* name = "A6M2 Zero";
  uint8_t kind = 0;  // AircraftType.kind
  int16_t maxSpeed = 330;
  int16_t cruiseSpeed = 200;
  int16_t endurance = 540;
  int16_t maxAltitude = 32000;
  int16_t maxLoad = 250;
  int16_t bitmap = 5;
  int16_t upgrade = 0;
  int16_t pool = 0;
};
void PresetAircraft(ScenarioImages& images, int record, const AircraftRecord& aircraft = {});

struct AirGroupRecord {
  const char* name = "Tainan Ku";
  uint8_t aircraftType = 1;
  uint8_t type = 1;  // AirGroup.type
  uint8_t nationality = 2;
  int16_t location = 0;  // base id, or 4000 + ship
  int16_t hq = 0;
  uint16_t leader = 0;
  uint8_t experience = 70;
  uint8_t ready = 0;
  uint8_t damaged = 0;
  uint8_t mission = 0;
  int32_t delay = 0;     // YYMMDD
};
void PresetAirGroup(ScenarioImages& images, int record, const AirGroupRecord& group = {});

struct PilotRecord {
  const char* name = "Sakai S.";
  int32_t group = 1;
  int32_t experience = 70;
  int32_t rank = 3;
  int32_t leader = 0;
  int32_t delay = 0;  // YYMMDD
};
void PresetPilot(ScenarioImages& images, int record, const PilotRecord& pilot = {});

// Record numbers of the sample scenario below.
struct SampleScenario {
  static constexpr int JAPANESE_HQ = 4;
  static constexpr int ALLIED_HQ = 102;
  static constexpr int JAPANESE_BASE = 342;
  static constexpr int ALLIED_BASE = 852;
  static constexpr int BEACH = 400;  // a Base record with neither port nor airfield
  static constexpr int JAPANESE_UNIT = 1000;
  static constexpr int ALLIED_UNIT = 2000;
  static constexpr int EMBARKED_UNIT = 1001;  // boards the Japanese task force
  static constexpr int JAPANESE_TASK_FORCE_RECORD = 3600;  // becomes task force 7100
  static constexpr int ALLIED_TASK_FORCE_RECORD = 3950;    // becomes task force 8050
  static constexpr int AA_GUN = 1;
  static constexpr int SQUAD = 2;
  static constexpr int DESTROYER_CLASS = 1;
  static constexpr int CARRIER_CLASS = 2;
  static constexpr int CARRIER = 12;  // in the Japanese task force
  static constexpr int ESCORT = 13;   // in the Japanese task force
  static constexpr int ALLIED_DESTROYER = 20;  // at the Allied base
  static constexpr int FIGHTER = 1;
  static constexpr int CARRIER_GROUP = 5;  // aboard the carrier
  static constexpr int LAND_GROUP = 6;     // at the Japanese base
  static constexpr int PILOT = 1;          // of the carrier group
  static constexpr int ADMIRAL = 50;       // commands the Japanese task force
};
// A small two-sided slot with headquarters, bases, units, task forces with ships, ship
// classes, devices, aircraft types, air groups, pilots and leaders.
void PresetSampleScenario(ScenarioImages& images);

// Every table of the slot filled to its last record: a full-size scenario.
void PresetFullSizeScenario(ScenarioImages& images);
