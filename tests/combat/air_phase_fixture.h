/*
 * Turns what the air phases show a player into text lines that tests can search, and builds the
 * world those phases run in. The recorder installs itself as the notice receiver when constructed,
 * so calls made by the phases reach its line list in call order. The fixture owns one recorder,
 * resets the flight table, hour and display options on top of the raid world, and has helpers that
 * write flight rows straight into the global tables. A test places its flights, runs a phase, then
 * reads the lines or the flight rows.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/formatter.h"
#include "tests/support/air_raid_fixture.h"
#include "world/air_group.h"
#include "world/combat_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"

// What the air phases show and play, as text lines: "event 342 9: ...", "level 0: ...",
// "sound 50 1087", "open 20", "close 20", "summary", "sight 3 1 60 60", "line".
class AirPhaseNotices final : public PlayerNotices {
 public:
  AirPhaseNotices() { InstallPlayerNotices(this); }
  ~AirPhaseNotices() override { InstallPlayerNotices(nullptr); }
  // Copying is barred because the installed receiver is this object's own address, and destroying
  // a copy would uninstall it.
  AirPhaseNotices(const AirPhaseNotices&) = delete;
  AirPhaseNotices& operator=(const AirPhaseNotices&) = delete;

  std::vector<std::string> lines;

  bool Has(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The lines that start with the prefix, in order.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      // Searching backwards from position 0 can only match at the start, so this is a prefix test
      // that stops at once.
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }

  void ShowEventMessage(int16_t location, int32_t level, const char* format, FormatArgs args) override {
    lines.push_back("event " + std::to_string(location) + " " + std::to_string(level) + ": " + Format(format, args));
  }
  void ShowEventMessageAtLevel(int32_t level, const char* format, FormatArgs args) override {
    lines.push_back("level " + std::to_string(level) + ": " + Format(format, args));
  }
  void PlaySoundEffect(int32_t channel, int32_t sound, int32_t) override {
    lines.push_back("sound " + std::to_string(channel) + " " + std::to_string(sound));
  }
  void OpenScreenPanel(int32_t panel) override {
    lines.push_back("open " + std::to_string(panel));
    // Panel numbers outside 0 to 31 are still logged but keep no state, so IsScreenPanelShowing
    // answers false for them.
    if (panel >= 0 && panel < 32) open_[panel] = true;
  }
  void CloseScreenPanel(int32_t panel) override {
    lines.push_back("close " + std::to_string(panel));
    if (panel >= 0 && panel < 32) open_[panel] = false;
  }
  bool IsScreenPanelShowing(int32_t panel) override { return panel >= 0 && panel < 32 && open_[panel]; }
  void ShowCombatDisplay() override { lines.push_back("summary"); }
  void DrawTargetSight(int32_t kind, int32_t side, int32_t x, int32_t y) override {
    lines.push_back("sight " + std::to_string(kind) + " " + std::to_string(side) + " " + std::to_string(x) + " " +
                    std::to_string(y));
  }
  void DrawMapLine(int32_t, int32_t, int32_t, int32_t, int32_t) override { lines.push_back("line"); }

 private:
  static std::string Format(const char* format, FormatArgs args) {
    char text[FORMAT_LIMIT] = {};
    FormatStringV(text, format, args);
    return text;
  }
  bool open_[32] = {};
};

// The acceptance raid's world with an empty flight table, the options of a watched game
// and a recorder of what the phases show.
class AirPhaseTest : public AirRaidTest {
 protected:
  void SetUp() override {
    AirRaidTest::SetUp();
    std::memset(gFlightIcons, 0, sizeof(gFlightIcons));
    // Row 0 stays unused: the first PlaceFlight takes row 1 and raises the count to 2.
    gFlightSlotCount = 1;
    gFlightFreeHead = 0;
    gAirPhase = 1;
    gCampaignState.hour = 12;
    gPreferences.autoFirstTurn = 0;
    gPreferences.hideCombatSummaries = 0;
    gCombatAnimationsOff = 0;
    gRaidHeading[0] = '\0';
  }
  void TearDown() override { ClearScriptedDiceDraws(); }

  // A flight row of the group, over the hex (x, y), at the distance from its launch.
  static int32_t PlaceFlight(int16_t group, int16_t kind, int16_t planes, int16_t target, int16_t distance, int32_t x,
                             int32_t y) {
    // Takes the row at the end of the table and raises the count, so loops up to gFlightSlotCount
    // reach the new flight. Setting the count back to 1 makes the next call reuse row 1, which is
    // wiped before it is filled.
    const int32_t id = gFlightSlotCount++;
    Flight& flight = gFlights[id];
    flight = Flight{};
    flight.inUse = 1;
    flight.airGroup = group;
    flight.aircraftType = gAirGroups[group].aircraftType;
    flight.planeCount = planes;
    flight.mission = kind;
    flight.target = target;
    flight.distance = distance;
    flight.destX = x;
    flight.destY = y;
    gFlightIcons[id] = MapIcon{};
    gFlightIcons[id].side = gAirGroups[group].side;
    return id;
  }
  // A flight bound for a location, over its hex.
  static int32_t PlaceFlightAt(int16_t group, int16_t kind, int16_t planes, int16_t target, int16_t distance) {
    // The hex is read now, so moving the location afterwards leaves the flight's destination where
    // it was.
    return PlaceFlight(group, kind, planes, target, distance, gLocations[target].x, gLocations[target].y);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it also records whatever
  // the set-up shows.
  AirPhaseNotices notices_;
};
