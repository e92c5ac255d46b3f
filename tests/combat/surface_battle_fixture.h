#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/formatter.h"
#include "tests/support/naval_world.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

// Watches a surface battle: the lines of the combat panel and the combat messages in
// order, the panels opened and closed, and the range at which the battle opened.
class BattleWatcher final : public PlayerNotices {
 public:
  BattleWatcher() { InstallPlayerNotices(this); }
  ~BattleWatcher() override { InstallPlayerNotices(nullptr); }
  BattleWatcher(const BattleWatcher&) = delete;
  BattleWatcher& operator=(const BattleWatcher&) = delete;

  void ShowDelayedMessage(int32_t /*kind*/, const char* text) override { lines.emplace_back(text); }
  void ShowCombatMessage(const char* format, FormatArgs args) override { lines.push_back(Format(format, args)); }
  void ShowEventMessage(int16_t /*location*/, int32_t /*level*/, const char* format, FormatArgs args) override {
    events.push_back(Format(format, args));
  }
  void OpenScreenPanel(int32_t panel) override { panels.push_back("open " + std::to_string(panel)); }
  void CloseScreenPanel(int32_t panel) override { panels.push_back("close " + std::to_string(panel)); }
  void PlayCombatAnimation(int32_t /*panel*/, int32_t /*seconds*/, int16_t /*viewerSide*/) override {
    openingRanges.push_back(gRaidDistance);
  }
  void ShowCombatDisplay() override { ++summariesShown; }

  bool Has(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line == text) return true;
    }
    return false;
  }
  // The lines that begin with the text.
  std::vector<std::string> Starting(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.rfind(text, 0) == 0) found.push_back(line);
    }
    return found;
  }

  std::vector<std::string> lines;
  std::vector<std::string> events;
  std::vector<std::string> panels;
  std::vector<int16_t> openingRanges;
  int summariesShown = 0;

 private:
  static std::string Format(const char* format, FormatArgs args) {
    char text[FORMAT_LIMIT] = {};
    FormatStringV(text, format, args);
    return text;
  }
};

// Two fleets at sea in one hex: surface combat forces of cruisers and destroyers with
// guns, torpedoes and radar, transports and PT boats, each force under a commander
// whose ratings a test may set. The weapon fire and damage services are what the
// build links; scripted dice are dropped after each test.
class SurfaceBattleTest : public NavalTest {
 protected:
  static constexpr int16_t CRUISER = 5;       // CA
  static constexpr int16_t PT_BOAT = 6;       // PT
  static constexpr int16_t BATTLESHIP = 7;    // BB
  static constexpr int16_t NAVAL_GUN = 20;    // range 20
  static constexpr int16_t DP_GUN = 21;       // range 12
  static constexpr int16_t TORPEDO = 22;
  static constexpr int16_t RADAR = 23;
  static constexpr int16_t HEX_X = 50;
  static constexpr int16_t HEX_Y = 50;

  void SetUp() override {
    NavalTest::SetUp();
    DefineShipClass(CRUISER, SHIP_CA, 18, 33).maneuver = 30;
    DefineShipClass(PT_BOAT, SHIP_PT, 25, 40).maneuver = 80;
    DefineShipClass(BATTLESHIP, SHIP_BB, 16, 27).maneuver = 10;
    Weapon(NAVAL_GUN, DEVICE_TYPE_NAVAL_GUN, 20, 100);
    Weapon(DP_GUN, DEVICE_TYPE_DP_GUN, 12, 60);
    Weapon(TORPEDO, DEVICE_TYPE_TORPEDO, 10, 300);
    Weapon(RADAR, DEVICE_TYPE_SEARCH_RADAR, 20, 60);
    gCampaignState.hour = 0;
    gPreferences.hideCombatSummaries = 0;
    gViewingSide = 0;
    gRandom2.SeedRandom(1234);
  }

  void TearDown() override {
    ClearScriptedDiceDraws();
    gRaidDistance = 0;
    gCombatKind = 0;
    gRaidHeading[0] = '\0';
  }

  static void Weapon(int16_t id, int16_t type, int16_t range, int16_t effect) {
    Device& device = DefineDevice(id, type, 1);
    device.range = range;
    device.effect = effect;
  }

  static void Arm(int16_t ship, int slot, int16_t device, uint8_t count, uint8_t ammo) {
    gShips[ship].devices[slot] = static_cast<uint8_t>(device);
    gShips[ship].deviceCounts[slot] = count;
    gShips[ship].ammo[slot] = ammo;
  }

  // A commander for the task force with the ratings given.
  static void Command(int16_t taskForce, int32_t leader, uint8_t naval, uint8_t aggression) {
    PlaceLeader(leader, {.name = taskForce < FIRST_ALLIED_TF_ID ? "Mikawa G." : "Crutchley V."});
    gLeaders[leader].naval = naval;
    gLeaders[leader].aggression = aggression;
    gLocations[taskForce].leader = static_cast<int16_t>(leader);
  }

  static void Ready(int16_t taskForce, uint8_t mission, int16_t leader) {
    Location& row = gLocations[taskForce];
    row.mission = mission;
    row.missionKind = mission;
    row.retirement = 0;
    Command(taskForce, leader, 50, 50);
  }

  // Two cruisers (guns and radar) and four destroyers (DP guns and torpedoes), ships
  // from firstShip on, on a Surface Combat mission.
  static int16_t SurfaceForce(int16_t side, int16_t firstShip, int16_t leader) {
    const int16_t tf = SeaTaskForce(side, HEX_X, HEX_Y, CRUISER, firstShip, 2);
    for (int i = 0; i < 4; ++i) {
      const int16_t ship = static_cast<int16_t>(firstShip + 2 + i);
      AddShip(ship, DESTROYER, tf);
      Arm(ship, 0, DP_GUN, 4, 60);
      Arm(ship, 1, TORPEDO, 8, 8);
    }
    for (int i = 0; i < 2; ++i) {
      Arm(static_cast<int16_t>(firstShip + i), 0, NAVAL_GUN, 8, 60);
      Arm(static_cast<int16_t>(firstShip + i), 1, RADAR, 1, 0);
    }
    gLocations[tf].shipCount = 6;
    Ready(tf, TF_MISSION_SURFACE_COMBAT, leader);
    return tf;
  }

  // Four unarmed transports on a Transport mission.
  static int16_t TransportForce(int16_t side, int16_t firstShip, int16_t leader) {
    const int16_t tf = SeaTaskForce(side, HEX_X, HEX_Y, TRANSPORT, firstShip, 4);
    Ready(tf, TF_MISSION_TRANSPORT, leader);
    return tf;
  }

  // PT boats with torpedoes only.
  static int16_t PtForce(int16_t side, int16_t firstShip, int count, int16_t leader) {
    const int16_t tf = SeaTaskForce(side, HEX_X, HEX_Y, PT_BOAT, firstShip, count);
    for (int i = 0; i < count; ++i) Arm(static_cast<int16_t>(firstShip + i), 0, TORPEDO, 2, 2);
    Ready(tf, TF_MISSION_SURFACE_COMBAT, leader);
    gLocations[tf].missionKind = TF_KIND_PT_BOAT;
    return tf;
  }

  static int16_t AttackLevel(int16_t taskForce) { return gLocations[taskForce].tfCondition(); }
};
