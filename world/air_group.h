/*
 * Defines the fixed-layout records for air groups and aircraft models and declares the two global
 * tables that hold them. A group names its model by aircraftType, an index into gAircraftTypes,
 * and its leader, headquarters and location by id, so a record holds no pointers and can be copied
 * byte for byte. Static assertions pin the sizes and the offsets of the named fields, and reserved
 * bytes fill the gaps. A new field therefore has to take its bytes from a reserved run.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Row 0 stands for no group, so usable ids run from 1 to 2999.
constexpr int MAX_AIR_GROUPS = 3000;
// Ids from here up to FIRST_FREE_GROUP_ID make a range of 200 rows.
constexpr int FIRST_SPLIT_GROUP_ID = 2200;
constexpr int FIRST_FREE_GROUP_ID = 2400;
// Must not exceed 256, because a group keeps aircraftType and upgradeType in single bytes.
constexpr int MAX_AIRCRAFT_TYPES = 250;
// Aircraft types below this belong to the Japanese side, the rest to the Allies.
constexpr int FIRST_ALLIED_AIRCRAFT_TYPE = 76;
// The slot arrays of both structs are written with a literal 10 and looped over with this
// constant, so the two must stay equal.
constexpr int AIRCRAFT_SLOTS = 10;

// AircraftType.kind values.
enum AircraftKind : uint8_t {
  // These numbers come from the scenario database and index the default search and altitude
  // tables, so their order cannot change freely.
  KIND_FIGHTER = 0,
  KIND_FIGHTER_BOMBER = 1,
  KIND_NIGHT_FIGHTER = 2,
  KIND_DIVE_BOMBER = 3,
  KIND_LEVEL_BOMBER = 4,
  KIND_RECON = 5,
  KIND_JET_FIGHTER = 6,
  KIND_ELECTRONIC_WARFARE = 7,
  KIND_TRANSPORT = 8,
  KIND_PATROL = 9,
  KIND_FLOAT_PLANE = 10,
  KIND_FLOAT_FIGHTER = 11,
  KIND_TORPEDO_BOMBER = 12,
  // Sizes the tables indexed by kind and must stay one above the highest value.
  AIRCRAFT_KIND_COUNT = 13,
};

// One air group of gAirGroups.
struct AirGroup {
  char name[20];
  uint8_t reserved20[6];
  int16_t side;
  uint8_t type;                              // group type / echelon
  uint8_t aircraftType;                      // 0 marks an empty row
  // Fills bytes 30 and 31 so that the 32-bit leader starts at 32, a multiple of four.
  uint8_t reserved30[2];
  int32_t leader;
  int16_t hq;
  int16_t dataByte;
  // 0 when the group is nowhere on the map, as while it is still to arrive.
  int16_t locationId;                        // base, or SHIP_ID_BASE + ship
  // Keeps the place named by the database while locationId is 0.
  int16_t homeLocation;
  // Below 1 means none; the scenario build then picks one from the aircraft kind.
  int16_t mission;
  int16_t secondaryMission;
  int16_t target;
  int16_t missionTarget;
  int16_t transferTarget;
  int16_t distanceLoad;                      // +4 x distance of each strike today
  int16_t parentGroup;
  int16_t subGroupNumber;
  uint8_t reserved60[2];
  // Left at 0 by the database, it takes the default of the aircraft kind.
  uint8_t searchPercent;
  // The three weapon arrays run in parallel: entry k of each describes the same slot.
  uint8_t weaponDevices[10];
  uint8_t weaponCounts[10];
  uint8_t weaponMounts[10];
  // Set to the same number as experience when the scenario build has to draw one.
  uint8_t morale;
  uint8_t experience;
  uint8_t reserved95[14];
  uint8_t flyingCount;                       // planes in state 9
  uint8_t reserved110[2];
  uint8_t readyCount;                        // states 5-8 and 10
  uint8_t reserved113[2];
  uint8_t reserveCount;                      // state 2
  uint8_t reserved116[1];
  uint8_t damagedCount;                      // states 1 and 4
  uint8_t totalCount;
  uint8_t reserved119[1];
  // In feet; the build replaces 0 with the default of the aircraft kind.
  int16_t altitude;
  uint8_t reserved122[4];
  // Decides the side at set-up: codes above 3 are Allied.
  uint8_t nationality;
  uint8_t reserved127[1];
  // Above 0 the group is still to come and the build clears its locationId.
  int32_t arrivalTurn;
  int16_t replacementDelay;
  int16_t industrySlot;
  int16_t industryTarget;
  int16_t unitSize;
  int16_t kills;
  uint8_t reserved142[2];
  int16_t pilotCount;
  // Forced to 1 at set-up for a night fighter type, whatever the database says.
  uint8_t nightCapable;
  uint8_t planesCreated;
  int16_t loadTaskForce;
  uint8_t maxPlanesOverride;
  uint8_t reserved151[1];
  uint8_t committed;
  uint8_t shipCapacity;
  int16_t computerControl;                   // 0 human; else the theatre running it
  uint16_t firstPlane;
  uint16_t firstPilot;
  int16_t splitParent;
  int16_t splitGroups[3];
  uint8_t kamikaze;
  uint8_t reserved169[1];
  // A third of the aircraft type's range, set when the group is built.
  int16_t strikeRange;                       // hexes
  // Inverted from the player's preference, so 0 permits upgrades.
  uint8_t noUpgrade;
  uint8_t noReplacements;
  // 0 means none; otherwise taken from the group's own entry or, failing that, from its aircraft
  // type.
  uint8_t upgradeType;
  uint8_t paradrop;
  uint8_t reserved176[64];
  uint8_t pickupMode;
  uint8_t modelChanged;
  uint8_t markCode;
  // Runs from byte 243 to the end: 243 + 97 = 340.
  uint8_t reserved243[97];
};
static_assert(sizeof(AirGroup) == 340);
// Bytewise copying and offsetof depend on this; a virtual function or a member with its own copy
// constructor would break it.
static_assert(std::is_trivially_copyable_v<AirGroup> && std::is_standard_layout_v<AirGroup>);
static_assert(offsetof(AirGroup, name) == 0);
static_assert(offsetof(AirGroup, side) == 26);
static_assert(offsetof(AirGroup, type) == 28);
static_assert(offsetof(AirGroup, aircraftType) == 29);
static_assert(offsetof(AirGroup, leader) == 32);
static_assert(offsetof(AirGroup, hq) == 36);
static_assert(offsetof(AirGroup, dataByte) == 38);
static_assert(offsetof(AirGroup, locationId) == 40);
static_assert(offsetof(AirGroup, homeLocation) == 42);
static_assert(offsetof(AirGroup, mission) == 44);
static_assert(offsetof(AirGroup, secondaryMission) == 46);
static_assert(offsetof(AirGroup, target) == 48);
static_assert(offsetof(AirGroup, missionTarget) == 50);
static_assert(offsetof(AirGroup, transferTarget) == 52);
static_assert(offsetof(AirGroup, distanceLoad) == 54);
static_assert(offsetof(AirGroup, parentGroup) == 56);
static_assert(offsetof(AirGroup, subGroupNumber) == 58);
static_assert(offsetof(AirGroup, searchPercent) == 62);
static_assert(offsetof(AirGroup, weaponDevices) == 63);
static_assert(offsetof(AirGroup, weaponCounts) == 73);
static_assert(offsetof(AirGroup, weaponMounts) == 83);
static_assert(offsetof(AirGroup, morale) == 93);
static_assert(offsetof(AirGroup, experience) == 94);
static_assert(offsetof(AirGroup, flyingCount) == 109);
static_assert(offsetof(AirGroup, readyCount) == 112);
static_assert(offsetof(AirGroup, reserveCount) == 115);
static_assert(offsetof(AirGroup, damagedCount) == 117);
static_assert(offsetof(AirGroup, totalCount) == 118);
static_assert(offsetof(AirGroup, altitude) == 120);
static_assert(offsetof(AirGroup, nationality) == 126);
static_assert(offsetof(AirGroup, arrivalTurn) == 128);
static_assert(offsetof(AirGroup, replacementDelay) == 132);
static_assert(offsetof(AirGroup, industrySlot) == 134);
static_assert(offsetof(AirGroup, industryTarget) == 136);
static_assert(offsetof(AirGroup, unitSize) == 138);
static_assert(offsetof(AirGroup, kills) == 140);
static_assert(offsetof(AirGroup, pilotCount) == 144);
static_assert(offsetof(AirGroup, nightCapable) == 146);
static_assert(offsetof(AirGroup, planesCreated) == 147);
static_assert(offsetof(AirGroup, loadTaskForce) == 148);
static_assert(offsetof(AirGroup, maxPlanesOverride) == 150);
static_assert(offsetof(AirGroup, committed) == 152);
static_assert(offsetof(AirGroup, shipCapacity) == 153);
static_assert(offsetof(AirGroup, computerControl) == 154);
static_assert(offsetof(AirGroup, firstPlane) == 156);
static_assert(offsetof(AirGroup, firstPilot) == 158);
static_assert(offsetof(AirGroup, splitParent) == 160);
static_assert(offsetof(AirGroup, splitGroups) == 162);
static_assert(offsetof(AirGroup, kamikaze) == 168);
static_assert(offsetof(AirGroup, strikeRange) == 170);
static_assert(offsetof(AirGroup, noUpgrade) == 172);
static_assert(offsetof(AirGroup, noReplacements) == 173);
static_assert(offsetof(AirGroup, upgradeType) == 174);
static_assert(offsetof(AirGroup, paradrop) == 175);
static_assert(offsetof(AirGroup, pickupMode) == 240);
static_assert(offsetof(AirGroup, modelChanged) == 241);
static_assert(offsetof(AirGroup, markCode) == 242);

// One aircraft model of gAircraftTypes.
struct AircraftType {
  char name[20];
  uint8_t reserved20[5];
  uint8_t kind;                              // AircraftKind
  // Numbered from 1; artIndex is derived from it by subtracting 1 and limiting the result to the
  // side's art.
  int16_t bitmap;
  int16_t maxAltitude;
  int16_t maxSpeed;                          // 0: not in service
  int16_t cruiseSpeed;
  int16_t climbRate;
  uint8_t maneuver;
  uint8_t reserved37[1];
  // Combined with drop tank fuel and cruise speed to work out range.
  int16_t endurance;
  uint8_t armor;
  uint8_t durability;
  // Entry k goes with entry k of slotCounts and slotMounts.
  uint8_t slotDevices[10];                   // [9] engine device
  uint8_t slotCounts[10];                    // [9] engines per plane
  uint8_t slotMounts[10];
  int16_t maxLoad;
  uint8_t availableMonth;
  uint8_t availableYear;
  // Calculated when the type is built, not read from the database, so a change of endurance,
  // cruise speed or drop tanks leaves it outdated until it is worked out again.
  int16_t range;                             // hexes
  uint8_t productionRate;
  uint8_t reserved79[1];
  int16_t artIndex;
  // Serves as the upgrade of groups that name none of their own.
  int16_t upgrade;
  uint8_t researchProgress;
  uint8_t reserved85[1];
  int16_t turnCounts[4];                     // zeroed every turn
  uint16_t lossesCampaign[4];
  uint8_t specialWeapon;
  uint8_t reserved103[113];

  // Returns a reference into the slot array, so assigning to it changes slot 9 itself and no
  // separate field is needed in the record.
  uint8_t& engineDevice() { return slotDevices[9]; }
  // On a const record the value comes back as a copy, so it cannot be used to write.
  uint8_t engineDevice() const { return slotDevices[9]; }
  uint8_t& enginesPerPlane() { return slotCounts[9]; }
  uint8_t enginesPerPlane() const { return slotCounts[9]; }
};
// The accessors above add nothing to the size, since functions that are not virtual take no space
// in a record.
static_assert(sizeof(AircraftType) == 216);
static_assert(std::is_trivially_copyable_v<AircraftType> && std::is_standard_layout_v<AircraftType>);
static_assert(offsetof(AircraftType, name) == 0);
static_assert(offsetof(AircraftType, kind) == 25);
static_assert(offsetof(AircraftType, bitmap) == 26);
static_assert(offsetof(AircraftType, maxAltitude) == 28);
static_assert(offsetof(AircraftType, maxSpeed) == 30);
static_assert(offsetof(AircraftType, cruiseSpeed) == 32);
static_assert(offsetof(AircraftType, climbRate) == 34);
static_assert(offsetof(AircraftType, maneuver) == 36);
static_assert(offsetof(AircraftType, endurance) == 38);
static_assert(offsetof(AircraftType, armor) == 40);
static_assert(offsetof(AircraftType, durability) == 41);
static_assert(offsetof(AircraftType, slotDevices) == 42);
static_assert(offsetof(AircraftType, slotCounts) == 52);
static_assert(offsetof(AircraftType, slotMounts) == 62);
static_assert(offsetof(AircraftType, maxLoad) == 72);
static_assert(offsetof(AircraftType, availableMonth) == 74);
static_assert(offsetof(AircraftType, availableYear) == 75);
static_assert(offsetof(AircraftType, range) == 76);
static_assert(offsetof(AircraftType, productionRate) == 78);
static_assert(offsetof(AircraftType, artIndex) == 80);
static_assert(offsetof(AircraftType, upgrade) == 82);
static_assert(offsetof(AircraftType, researchProgress) == 84);
static_assert(offsetof(AircraftType, turnCounts) == 86);
static_assert(offsetof(AircraftType, lossesCampaign) == 94);
static_assert(offsetof(AircraftType, specialWeapon) == 102);

extern AirGroup gAirGroups[MAX_AIR_GROUPS];
extern AircraftType gAircraftTypes[MAX_AIRCRAFT_TYPES];
