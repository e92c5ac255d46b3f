/*
 * Gives the air combat tests a small two-sided world and a recorder for the messages and sounds
 * the combat produces. SetUp wipes the flight tables, lowers the combat flags and defines weapons,
 * aircraft types and one group per side. A test then calls AddFlight and passes the returned slot
 * to AddFlyingPlane, which takes group and type from that flight. The recorder is the installed
 * notice receiver for as long as the test object lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/air_to_air.h"
#include "engine/formatter.h"
#include "tests/support/air_world_fixture.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/strike_rosters.h"

// What the air combat shows and plays, with the naval-air combat panel open or shut.
class AirCombatNotices final : public PlayerNotices {
 public:
  // Installs itself on construction and installs null on destruction, without restoring an earlier
  // receiver, so one should live at a time. Copying is deleted because a copy's destructor would
  // unhook the original.
  AirCombatNotices() { InstallPlayerNotices(this); }
  ~AirCombatNotices() override { InstallPlayerNotices(nullptr); }
  AirCombatNotices(const AirCombatNotices&) = delete;
  AirCombatNotices& operator=(const AirCombatNotices&) = delete;

  void ShowCombatMessage(const char* format, FormatArgs args) override {
    // The text is formatted at once and stored as a string, so nothing in the record depends on
    // the arguments after the call returns.
    char line[FORMAT_LIMIT];
    FormatStringNV(FORMAT_LIMIT, line, format, args);
    lines.emplace_back(line);
  }
  // Both kinds of sound request go into one list: a test can see the order of sounds, but not
  // which call asked for them.
  void QueueSoundEffect(int32_t, int32_t sound, int32_t) override { sounds.push_back(sound); }
  void PlaySoundEffectIfQuiet(int32_t, int32_t sound) override { sounds.push_back(sound); }
  bool IsScreenPanelShowing(int32_t panel) override { return panel == NAVAL_AIR_COMBAT_PANEL && panelOpen; }

  // Looks for a case-sensitive part of a line, not a whole line; "bombers" does not match "Bombers
  // too high".
  bool Has(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;
  std::vector<int32_t> sounds;
  bool panelOpen = false;
};

// Two sides' air groups over one target base: side 0 flies the raid (group 20, types
// 1-3), side 1 defends (group 10, type 80). Flights and planes are placed by hand.
class AirToAirTest : public AirWorldTest {
 protected:
  static constexpr int16_t TARGET = 300;
  static constexpr int16_t CANNON = 5;
  static constexpr int16_t RADAR = 6;
  static constexpr int16_t ROCKET = 7;

  // Some tests call this again inside a loop to rewind the world, so whatever a raid changes and a
  // later run depends on must be reset here. The recorded notices are not cleared; those tests
  // empty notices_.lines themselves.
  void SetUp() override {
    AirWorldTest::SetUp();
    memset(gFlights, 0, sizeof(gFlights));
    memset(gFlightIcons, 0, sizeof(gFlightIcons));
    memset(gStrikePlanesByType, 0, sizeof(gStrikePlanesByType));
    memset(gEscortPlanesByType, 0, sizeof(gEscortPlanesByType));
    // Slots are handed out from 1, because a plane whose flight is 0 belongs to no flight.
    gFlightSlotCount = 1;
    gFlightFreeHead = 0;
    gAirPhase = 2;
    // A daytime value: the tests set pulseMark to 0 when they want night.
    gCampaignState.pulseMark = 100;
    gBounceFlag = 0;
    gDuelCounterAttack = 0;
    gRaidAirCombat = 0;
    PlaceBase(TARGET, 40, 50, 1);
    // Home of the raiding side, four hexes along the same row from the target.
    PlaceBase(301, 44, 50, 0);
    Weapon(CANNON, 0, {.range = 6, .effect = 4, .penetration = 5, .accuracy = 20});
    Weapon(RADAR, 9, {.range = 10, .effect = 30});
    Weapon(ROCKET, 11, {.range = 6, .effect = 3, .penetration = 10, .accuracy = 10});
    Type(1, {.name = "Zero", .kind = 0, .maxAltitude = 30000, .maxSpeed = 330, .climbRate = 3000, .maneuver = 40,
             .durability = 20});
    Type(2, {.name = "Betty", .kind = 4, .maxAltitude = 25000, .maxSpeed = 270, .climbRate = 1200, .maneuver = 10,
             .durability = 40});
    Type(3, {.name = "Dinah", .kind = 5, .maxAltitude = 32000, .maxSpeed = 380, .climbRate = 2000, .maneuver = 20,
             .durability = 10});
    Type(80, {.name = "Wildcat", .kind = 0, .maxAltitude = 30000, .maxSpeed = 318, .climbRate = 2500, .maneuver = 35,
              .durability = 25});
    PlaceAirGroup(20, {.name = "Tainan AG", .side = 0, .aircraftType = 1, .nationality = 1, .location = 301});
    PlaceAirGroup(10, {.name = "VF-2", .side = 1, .aircraftType = 80, .location = TARGET});
  }

  void TearDown() override {
    // Scripted draws and combat flags are global, so anything left by a failed test would
    // otherwise decide the dice of the next one.
    ClearScriptedDiceDraws();
    gBounceFlag = 0;
    gDuelCounterAttack = 0;
    gRaidAirCombat = 0;
    AirWorldTest::TearDown();
  }

  // Fields left out are zero, as with the radar's penetration and accuracy.
  struct WeaponFields {
    int16_t range = 0;
    int16_t effect = 0;
    int16_t penetration = 0;
    int16_t accuracy = 0;
  };
  static void Weapon(int16_t id, int16_t type, const WeaponFields& fields) {
    Device& device = DefineDevice(id, type, 10);
    device.range = fields.range;
    device.effect = fields.effect;
    device.penetration = fields.penetration;
    device.accuracy = fields.accuracy;
  }

  struct TypeFields {
    const char* name = "";
    uint8_t kind = 0;
    int16_t maxAltitude = 0;
    int16_t maxSpeed = 0;
    int16_t climbRate = 0;
    uint8_t maneuver = 0;
    uint8_t armor = 0;
    uint8_t durability = 0;
    int16_t range = 12;
  };
  // The helper stores the fields it knows; the others are written straight into the table
  // afterwards, so they hold whatever the helper puts there.
  static void Type(int16_t id, const TypeFields& fields) {
    PlaceAircraftType(id, {.name = fields.name, .kind = fields.kind, .maxSpeed = fields.maxSpeed, .range = fields.range});
    AircraftType& type = gAircraftTypes[id];
    type.maxAltitude = fields.maxAltitude;
    type.climbRate = fields.climbRate;
    type.maneuver = fields.maneuver;
    type.armor = fields.armor;
    type.durability = fields.durability;
  }

  // A flight of the group's side, of the kind and type, bound for the hex of target.
  static int32_t AddFlight(int16_t group, int16_t kind, int16_t type, uint16_t altitude, int16_t distance = 1,
                           int16_t target = TARGET) {
    int32_t id = TakeFlightSlot();
    Flight& flight = gFlights[id];
    flight.inUse = 1;
    flight.airGroup = group;
    flight.mission = kind;
    flight.aircraftType = type;
    flight.altitude = altitude;
    flight.distance = distance;
    flight.target = target;
    flight.destX = gLocations[target].x;
    flight.destY = gLocations[target].y;
    gFlightIcons[id].side = gAirGroups[group].side;
    return id;
  }

  // A flying plane of the flight with a pilot and, by default, two forward cannon.
  int32_t AddFlyingPlane(int32_t flight, uint8_t experience = 60, uint8_t cannon = 2, uint8_t facing = 0) {
    Flight& row = gFlights[flight];
    int32_t plane = AddGroupPlane(row.airGroup, PLANE_FLYING);
    gPlane[plane].aircraftType = static_cast<uint16_t>(row.aircraftType);
    gPlane[plane].flight = static_cast<int16_t>(flight);
    // Empties the weapon slots first, so the plane carries only what the test gives it. With
    // cannon at 0 it stays unarmed, and damage can then come only from weapons added through Arm.
    memset(gPlane[plane].loadout, 0, sizeof(gPlane[plane].loadout));
    memset(gPlane[plane].loadoutCount, 0, sizeof(gPlane[plane].loadoutCount));
    memset(gPlane[plane].loadoutMount, 0, sizeof(gPlane[plane].loadoutMount));
    if (cannon > 0) Arm(plane, 0, CANNON, cannon, facing);
    SeatPilot(AddGroupPilot(row.airGroup, {.experience = experience}), plane);
    // Keeps the flight's count in step with the planes tied to it; the tests compare this count to
    // find losses.
    ++row.planeCount;
    return plane;
  }

  // Overwrites the slot. The device id is stored in one byte, so it must stay below 256. Slot 0
  // holds the default cannon, and extra weapons go into later slots to leave it in place.
  static void Arm(int32_t plane, int slot, int16_t device, uint8_t count, uint8_t facing) {
    gPlane[plane].loadout[slot] = static_cast<uint8_t>(device);
    gPlane[plane].loadoutCount[slot] = count;
    gPlane[plane].loadoutMount[slot] = facing;
  }

  AirCombatNotices notices_;
};
