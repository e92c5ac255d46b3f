/*
 * Prepares the world that ship-hit tests fire into and lets them read what the rules report.
 * Before a test the fixture fills global tables with a base, a cruiser and its weapons; the test
 * then adjusts rows, queues dice draws and resolves hits. A separate listener can be stacked on a
 * recorder for one scope when a test needs a combat screen to be open.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/air_world_fixture.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/combat_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/player_notices.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/ship.h"

// While alive, the naval-air and surface combat screens count as showing; what the
// rules say goes on to the recorder.
class WatchedCombatScreens final : public PlayerNotices {
 public:
  explicit WatchedCombatScreens(NoticeRecorder& log) : log_(log) { InstallPlayerNotices(this); }
  // Hands notices back to the recorder rather than to nothing, so the recorder must outlive this
  // object; declaring it first in the test ensures that.
  ~WatchedCombatScreens() override { InstallPlayerNotices(&log_); }
  WatchedCombatScreens(const WatchedCombatScreens&) = delete;
  WatchedCombatScreens& operator=(const WatchedCombatScreens&) = delete;

  bool IsScreenPanelShowing(int32_t panel) override {
    return panel == NAVAL_AIR_COMBAT_PANEL || panel == SURFACE_COMBAT_PANEL;
  }
  void ShowCombatMessage(const char* format, FormatArgs args) override { log_.ShowCombatMessage(format, args); }
  void ShowEventMessage(int16_t location, int32_t level, const char* format, FormatArgs args) override {
    log_.ShowEventMessage(location, level, format, args);
  }
  void QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit) override {
    log_.QueueSoundEffect(channel, sound, limit);
  }

 private:
  NoticeRecorder& log_;
};

// A heavy cruiser lying at a base, weapons of each kind and a unit of troops that can
// be put aboard; the combat globals start clear and scripted dice are dropped after
// each test.
class CombatHitsTest : public AirWorldTest {
 protected:
  // These ids index separate tables, so a ship and a bomb can both be 10, and a base and a squad
  // both 300.
  static constexpr int16_t BASE = 300;
  static constexpr int16_t UNIT = 1200;
  static constexpr int16_t CRUISER = 10;
  static constexpr int16_t CRUISER_CLASS = 5;
  static constexpr int16_t BOMB = 10;
  static constexpr int16_t TORPEDO = 11;
  static constexpr int16_t NAVAL_GUN = 12;
  static constexpr int16_t MINE = 13;
  static constexpr int16_t SQUAD = 300;
  static constexpr int16_t TANK = 301;

  void SetUp() override {
    AirWorldTest::SetUp();
    PlaceBase(BASE, 40, 40, 0);
    Weapon(BOMB, DEVICE_TYPE_GP_BOMB, 500, 100, 1, "500 kg Bomb");
    Weapon(TORPEDO, DEVICE_TYPE_TORPEDO, 100, 60, 10, "Type 93 Torpedo");
    Weapon(NAVAL_GUN, DEVICE_TYPE_NAVAL_GUN, 200, 300, 20, "8in Gun");
    Weapon(MINE, DEVICE_TYPE_MINE, 400, 50, 1, "Moored Mine");
    ShipClass& cruiser = DefineShipClass(CRUISER_CLASS, 6, 18, 33);
    // The gun's penetration of 300 and the bomb's 100 exceed this armour, so tests that want a hit
    // stopped raise the belt or deck to 1000.
    cruiser.durability = 20;
    cruiser.beltArmor = 50;
    cruiser.deckArmor = 40;
    cruiser.towerArmor = 60;
    Ship& ship = AddShip(CRUISER, CRUISER_CLASS, BASE);
    std::memset(ship.name, 0, sizeof(ship.name));
    std::strcpy(ship.name, "Haguro");
    Device& squad = DefineDevice(SQUAD, DEVICE_TYPE_SQUAD, 10);
    squad.antiSoft = 20;
    Device& tank = DefineDevice(TANK, DEVICE_TYPE_AFV, 40);
    tank.armor = 5;
    tank.range = 2;
    ClearCombatGlobals();
  }

  void TearDown() override {
    // Draws queue globally, so leftovers would feed the next test's rolls.
    ClearScriptedDiceDraws();
    ClearCombatGlobals();
  }

  static void ClearCombatGlobals() {
    gRaidDistance = 0;
    gKamikazeAttack = 0;
    gCoastalFire = 0;
    gCombatViewSide = 0;
    gFiringDevice = 0;
    gAssaultingUnit = 0;
    gGroundCombatActive = 0;
    gBombardment = 0;
    gSelectedAirGroup = 0;
    std::memset(gDeviceFireTally, 0, sizeof(gDeviceFireTally));
  }

  static Device& Weapon(int16_t id, int16_t type, int16_t effect, int16_t penetration, int16_t range,
                        const char* name) {
    Device& device = DefineDevice(id, type, 0);
    device.effect = effect;
    device.penetration = penetration;
    device.range = range;
    std::memset(device.name, 0, sizeof(device.name));
    // Copying one byte less than the field holds keeps the last zero from the memset, so a name
    // that is too long is cut but still terminated.
    std::strncpy(device.name, name, sizeof(device.name) - 1);
    return device;
  }
};
