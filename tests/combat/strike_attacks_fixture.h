/*
 * Builds an air strike in the global world tables and records, as text, what the attacks announce.
 * Setup defines guns, weapons, two opposing bases, an aircraft type and an air group. A test then
 * usually needs a target, either the enemy base or a task force made here, before it launches a
 * flight, because the flight copies its destination from the target's row. Dice can be scripted to
 * one extreme, and the surviving planes are counted from the plane table.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "combat/flak.h"
#include "engine/formatter.h"
#include "tests/support/air_world_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/combat_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/report_files.h"
#include "world/ship_chains.h"
#include "world/strike_rosters.h"
#include "world/task_forces.h"

// What the attacks show on the naval-air combat panel (whose state a test sets) and
// on the map, as text lines.
class AttackNotices final : public PlayerNotices {
 public:
  AttackNotices() { InstallPlayerNotices(this); }
  // Leaves no listener installed, so the object has to live as long as the code under test may
  // send notices.
  ~AttackNotices() override { InstallPlayerNotices(nullptr); }
  AttackNotices(const AttackNotices&) = delete;
  AttackNotices& operator=(const AttackNotices&) = delete;

  void ShowCombatMessage(const char* format, FormatArgs args) override { Add("combat: ", format, args); }
  void ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, FormatArgs args) override {
    Add("flight " + std::to_string(flight) + " " + std::to_string(level) + ": ", format, args);
  }
  // Only the naval-air panel can count as open, and only after a test sets panelOpen; other panels
  // are reported closed.
  bool IsScreenPanelShowing(int32_t panel) override { return panel == NAVAL_AIR_COMBAT_PANEL && panelOpen; }
  // Misses are counted without adding a line, so tests read the counter instead of searching the
  // text.
  void CountTorpedoMiss(int16_t /*ship*/) override { ++torpedoMisses; }
  void ShowAttackedShipArt(int16_t ship, int32_t imageSet) override {
    lines.push_back("ship art " + std::to_string(ship) + " " + std::to_string(imageSet));
  }

  // Matches a whole line including its prefix, such as "combat: " or "flight 3 0: ", while
  // CountContaining accepts any part of a line.
  bool Has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  int32_t CountContaining(const std::string& text) const {
    return static_cast<int32_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; }));
  }

  bool panelOpen = false;
  int32_t torpedoMisses = 0;
  std::vector<std::string> lines;

 private:
  void Add(const std::string& prefix, const char* format, FormatArgs args) {
    char text[FORMAT_LIMIT];
    FormatStringV(text, format, args);
    // The formatted text is copied into a string, since the buffer ends with this call while the
    // lines are read after the attack.
    lines.push_back(prefix + text);
  }
};

// A Japanese air group over an Allied task force and base at hex (20, 20), with the
// devices the attacks use: an AA gun, a heavy AA gun, a bomb, a torpedo and a cannon.
class StrikeAttackTest : public AirWorldTest {
 protected:
  // Device ids used in ship slots or plane loadouts must stay at or below 255, because ArmShip and
  // LaunchFlight narrow them to one byte; 300 would turn into 44.
  static constexpr int16_t AA_GUN = 10;
  static constexpr int16_t HEAVY_AA_GUN = 11;
  static constexpr int16_t BOMB = 20;
  static constexpr int16_t TORPEDO = 21;
  static constexpr int16_t CANNON = 22;
  static constexpr int16_t BOMBER = 1;
  static constexpr int16_t GROUP = 1;
  static constexpr int16_t BASE = 300;
  static constexpr int16_t HOME = 301;

  void SetUp() override {
    AirWorldTest::SetUp();
    gAirPhase = 1;
    gFlakPassCount = 0;
    gCombatTargetShip = 0;
    gOperationsReportLineCount = 0;
    // Both tallies are global and would otherwise carry planes over from an earlier test.
    std::fill(std::begin(gStrikePlanesByType), std::end(gStrikePlanesByType), 0);
    std::fill(std::begin(gEscortPlanesByType), std::end(gEscortPlanesByType), 0);
    DefineGun(AA_GUN, DEVICE_TYPE_AA_GUN, 20000);
    DefineGun(HEAVY_AA_GUN, DEVICE_TYPE_AA_GUN, 30000);
    DefineDevice(BOMB, DEVICE_TYPE_GP_BOMB, 100).accuracy = 50;
    DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 100).accuracy = 50;
    Device& cannon = DefineDevice(CANNON, DEVICE_TYPE_AIRCRAFT_CANNON, 10);
    cannon.range = 3;
    cannon.effect = 5;
    cannon.antiArmor = 2;
    // The group's home belongs to side 0 and the target base to side 1, which puts the two on
    // opposite sides.
    PlaceBase(HOME, 10, 10, 0);
    PlaceBase(BASE, 20, 20, 1);
    // Fills the aircraft type's row before the group refers to it. A test can call this again with
    // another kind, durability or engine count.
    SetBomberKind(KIND_DIVE_BOMBER);
    PlaceAirGroup(GROUP, {.name = "Kaga-1", .side = 0, .aircraftType = BOMBER, .nationality = 2, .location = HOME});
  }

  // The high and low dice helpers queue 2000 draws by default, far more than a short attack may
  // use, so the rest are dropped here.
  void TearDown() override { ClearScriptedDiceDraws(); }

  static void DefineGun(int16_t id, int16_t type, int16_t ceiling) {
    Device& gun = DefineDevice(id, type, 10);
    // The ceiling is the only value that differs between the two guns: 20000 for the ordinary one
    // and 30000 for the heavy one.
    gun.ceiling = ceiling;
    gun.effect = 10;
  }

  // The group's aircraft type: slow, so that flak finds it, and fragile unless said.
  static void SetBomberKind(uint8_t kind, uint8_t durability = 4, uint8_t engines = 1) {
    PlaceAircraftType(BOMBER, {.name = "Val", .kind = kind, .maxSpeed = 20, .cruiseSpeed = 10, .range = 20});
    gAircraftTypes[BOMBER].durability = durability;
    // The accessor returns a reference, so this assignment writes into the aircraft type's row.
    gAircraftTypes[BOMBER].enginesPerPlane() = engines;
  }

  // A flight of the group in the air against the target, its planes with pilots of the
  // experience and the weapon in their first loadout slot.
  int32_t LaunchFlight(int16_t target, int16_t kind, uint16_t altitude, int32_t planes, int16_t weapon = BOMB,
                       uint8_t facing = 11, uint8_t experience = 60) {
    const int32_t id = TakeFlightSlot();
    EXPECT_NE(id, 0);
    Flight& flight = gFlights[id];
    flight.inUse = 1;
    flight.airGroup = GROUP;
    flight.aircraftType = BOMBER;
    flight.target = target;
    flight.mission = kind;
    flight.distance = 3;
    flight.altitude = altitude;
    // The destination is copied once, so the target must already be placed, and moving it later
    // does not redirect the flight.
    flight.destX = gLocations[target].x;
    flight.destY = gLocations[target].y;
    flight.planeCount = static_cast<int16_t>(planes);
    for (int32_t n = 0; n < planes; ++n) {
      const int32_t plane = AddGroupPlane(GROUP, PLANE_FLYING);
      const int32_t pilot = AddGroupPilot(GROUP, {.experience = experience});
      SeatPilot(pilot, plane);
      Plane& row = gPlane[plane];
      // This link is what FirstPlaneOf and FlyingPlanes search by; without it the plane would
      // exist but belong to no counted flight.
      row.flight = static_cast<int16_t>(id);
      row.lastAttacker = -1;
      // The three loadout arrays are cleared in full before slot 0 is filled, so the given weapon,
      // with a count of 2, is the plane's whole load.
      std::fill(std::begin(row.loadout), std::end(row.loadout), 0);
      std::fill(std::begin(row.loadoutCount), std::end(row.loadoutCount), 0);
      std::fill(std::begin(row.loadoutMount), std::end(row.loadoutMount), 0);
      row.loadout[0] = static_cast<uint8_t>(weapon);
      row.loadoutCount[0] = 2;
      row.loadoutMount[0] = facing;
    }
    // Runs after the loop, when each plane is linked to the flight and has its pilot; the return
    // value is not needed here.
    GetFlightBestPilotSkill(id);
    return id;
  }

  // An Allied task force in the target hex of ships of the types, each with four AA
  // guns (ship ids from 3001, class ids from 1).
  int16_t TargetTaskForce(std::initializer_list<uint8_t> types, int16_t gun = AA_GUN) {
    // Ship and class ids rise together: two types give ships 3001 and 3002 with classes 1 and 2.
    // Numbering restarts on each call, so a second call in one test writes to the same ships
    // again.
    std::vector<int16_t> ships;
    int16_t ship = 3001;
    for (uint8_t type : types) {
      PlaceShip(ship, static_cast<int16_t>(ship - 3000), type, 0, "Lexington");
      ArmShip(ship, gun);
      ships.push_back(ship++);
    }
    const int16_t taskForce = CreateTaskForce(BASE);
    EXPECT_NE(taskForce, 0);
    for (int16_t id : ships) RemoveShipFromTaskForce(id, taskForce);
    Location& row = gLocations[taskForce];
    // Set by hand after the loop, so the count equals the number of types passed in, whatever the
    // calls above left there.
    row.shipCount = static_cast<int16_t>(ships.size());
    row.linkedLocation = 0;
    return taskForce;
  }

  static void ArmShip(int16_t ship, int16_t gun) {
    Ship& row = gShips[ship];
    row.devices[0] = static_cast<uint8_t>(gun);
    row.deviceCounts[0] = 4;
    row.ammo[0] = 50;
    // Day and night experience are equal, so the gunners' values do not depend on the time of day.
    row.expDay = row.expNight = 100;
  }

  // Every following draw of the dice gives its highest (or lowest) result.
  static void ScriptHighDice(int32_t draws = 2000) { ScriptFor(draws, INT32_MAX); }
  static void ScriptLowDice(int32_t draws = 2000) { ScriptFor(draws, 0); }

  static int32_t FirstPlaneOf(int32_t flight) {
    // Searches from id 1, which leaves 0 free to mean that no plane of the flight is still flying.
    // The lowest matching id wins.
    for (int32_t id = 1; id < gPlaneCount; ++id) {
      if (gPlane[id].flight == flight && gPlane[id].state == PLANE_FLYING) return id;
    }
    return 0;
  }

  static int32_t FlyingPlanes(int32_t flight) {
    int32_t count = 0;
    for (int32_t id = 1; id < gPlaneCount; ++id) {
      // Checks the state as well as the flight, so a plane that keeps its flight number but is no
      // longer flying is left out.
      if (gPlane[id].flight == flight && gPlane[id].state == PLANE_FLYING) ++count;
    }
    return count;
  }

 private:
  static void ScriptFor(int32_t draws, int32_t value) {
    // Draws are added behind those already queued, so a test can script a few exact rolls first
    // and then fill the rest with one extreme. Once the given number is used up, the dice are no
    // longer scripted.
    for (int32_t n = 0; n < draws; ++n) ScriptDiceDraws({value});
  }

  // As a member it is installed before SetUp runs and stays until after TearDown. The test
  // framework makes a new fixture for each test, so the lines and the miss count start empty.
  AttackNotices notices_;

 protected:
  // Returns a reference, so tests can open the panel through it as well as read the lines.
  AttackNotices& Notices() { return notices_; }
};
