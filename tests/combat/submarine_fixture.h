/*
 * Builds the small two-force world in which submarine attacks are tried, and clears what a test
 * leaves in the shared globals. SetUp runs before each test and can be called again inside one to
 * start the next case afresh: the base world comes first, then the device and class rows, then the
 * forces whose ships refer to those rows by id. Tests reach the forces through subForce_ and
 * targetForce_ and edit the global tables directly before calling the combat code.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/naval_world.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"

// An Allied submarine force (one boat with a torpedo slot and a bold, skilled captain)
// in the same open-sea hex as a Japanese transport force of one ship, by day; doctrine
// options off; the dice script is dropped after each test.
class SubmarineTest : public NavalTest {
 protected:
  static constexpr int16_t SUB_CLASS = 10;
  static constexpr int16_t TARGET_CLASS = 11;
  static constexpr int16_t ESCORT_CLASS = 12;
  static constexpr int16_t SUB = 3100;
  static constexpr int16_t TARGET = 100;
  static constexpr int16_t ESCORT = 101;
  static constexpr int16_t TORPEDO = 20;
  static constexpr int16_t DEPTH_CHARGE = 21;
  static constexpr int16_t SUB_CAPTAIN = 50;
  static constexpr int16_t TARGET_CAPTAIN = 51;

  void SetUp() override {
    NavalTest::SetUp();
    gCampaignState.hour = 12;
    gPreferences.alliedSubDoctrine = 0;
    gPreferences.japaneseSubDoctrine = 0;
    gPreferences.hideCombatSummaries = 1;
    gCampaignState.alliedSubDoctrine = 0;
    gCampaignState.japaneseSubDoctrine = 0;
    Named(DefineDevice(TORPEDO, DEVICE_TYPE_TORPEDO, 0), "Mk14 Torpedo").range = 4;
    Device& charge = Named(DefineDevice(DEPTH_CHARGE, DEVICE_TYPE_ASW, 0), "Depth Charge");
    charge.range = 300;
    charge.accuracy = 10;
    charge.penetration = 100;
    ShipClass& boat = DefineShipClass(SUB_CLASS, SHIP_SS, 10, 20);
    boat.durability = 30;
    boat.maneuver = 40;
    // Durability 10 makes the ship weak enough to be worth a gun action on the surface; tests that
    // want torpedoes fired raise it to 50.
    DefineShipClass(TARGET_CLASS, SHIP_AK, 10, 12, 6000, 1000, 500).durability = 10;
    DefineShipClass(ESCORT_CLASS, SHIP_DD, 18, 35).durability = 20;

    subForce_ = SeaTaskForce(1, 50, 50, SUB_CLASS, SUB, 1);
    gLocations[subForce_].mission = TF_MISSION_SUB_PATROL;
    gLocations[subForce_].flagship = SUB;
    Ship& sub = gShips[SUB];
    Named(sub, "Gudgeon");
    sub.devices[0] = TORPEDO;
    sub.deviceCounts[0] = 4;
    sub.ammo[0] = 6;
    sub.captain = SUB_CAPTAIN;
    sub.expDay = 60;
    sub.expNight = 60;
    PlaceLeader(SUB_CAPTAIN, {.name = "Grenfell"});
    gLeaders[SUB_CAPTAIN].naval = 60;
    // At 99 the captain presses on; a test that needs him to hold back sets this to 0.
    gLeaders[SUB_CAPTAIN].aggression = 99;

    targetForce_ = SeaTaskForce(0, 50, 50, TARGET_CLASS, TARGET, 1);
    gLocations[targetForce_].mission = TF_MISSION_TRANSPORT;
    gLocations[targetForce_].flagship = TARGET;
    Named(gShips[TARGET], "Kinryu Maru");
  }

  void TearDown() override {
    ClearScriptedDiceDraws();
    gRaidDistance = 0;
    gRaidHeading[0] = '\0';
  }

  template <typename Row>
  static Row& Named(Row& row, const char* name) {
    // Clearing the whole field and copying one byte less than its size keeps the name terminated:
    // a longer name is cut, and nothing of a former name remains behind a shorter one.
    std::memset(row.name, 0, sizeof(row.name));
    std::strncpy(row.name, name, sizeof(row.name) - 1);
    // Handing back the same row lets a caller name a device and set its range in one statement.
    return row;
  }

  // A destroyer with a depth-charge slot joins the target force.
  void AddEscort() {
    Ship& escort = AddShip(ESCORT, ESCORT_CLASS, targetForce_);
    Named(escort, "Amagiri");
    escort.devices[0] = DEPTH_CHARGE;
    escort.deviceCounts[0] = 2;
    escort.ammo[0] = 5;
    escort.expDay = 80;
    // The force was built with one ship, so its count is raised by hand to 2 to match the ship
    // just added.
    ++gLocations[targetForce_].shipCount;
  }

  // Both are indexes into gLocations, 0 until SetUp fills them and set anew on each call.
  int16_t subForce_ = 0;
  int16_t targetForce_ = 0;
};
