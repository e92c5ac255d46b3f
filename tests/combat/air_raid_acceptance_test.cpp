// The whole air war of an afternoon pulse over the acceptance raid: the planners, the
// raid driver, air combat, flak, the attacks and the landing working together.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "combat/air_phases.h"
#include "engine/formatter.h"
#include "tests/combat/air_phase_fixture.h"
#include "tests/support/air_raid_fixture.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/preferences.h"

namespace {

using namespace air_raid;

// The records an air phase changes, as bytes, so two runs can be compared whole.
std::vector<unsigned char> Snapshot() {
  std::vector<unsigned char> bytes;
  auto add = [&bytes](const void* data, size_t size) {
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
  };
  add(gLocations, sizeof gLocations);
  add(gAirGroups, sizeof gAirGroups);
  add(gPlane, sizeof(Plane) * static_cast<size_t>(gPlaneCount));
  add(gPilot, sizeof gPilot);
  add(&gCombatSummary, sizeof gCombatSummary);
  return bytes;
}

class AirRaidAcceptanceTest : public AirRaidTest {
 protected:
  void SetUp() override {
    AirRaidTest::SetUp();
    gCampaignState.hour = 12;
    ClearCombatSummary();
    // The summaries are built, not waited on: no one is there to close the panel.
    gPreferences.hideCombatSummaries = 1;
  }
  void TearDown() override {
    ClearScriptedDiceDraws();
    AirRaidTest::TearDown();
  }

  // What must hold after every air block: nothing left in the air, the group counters
  // matching the planes, no damage points kept, no stock below zero.
  static void ExpectTidyAfterLanding() {
    for (int32_t f = 1; f < MAX_FLIGHTS; ++f) EXPECT_EQ(gFlights[f].inUse, 0) << "flight " << f;
    for (int16_t group : {CAP_GROUP, DIVE_GROUP, LEVEL_GROUP, ESCORT_GROUP}) {
      int32_t byState[11] = {};
      for (int32_t p = 1; p < gPlaneCount; ++p) {
        const Plane& plane = gPlane[p];
        if (plane.state == 0 || plane.airGroup != group) continue;
        if (plane.state < 11) ++byState[plane.state];
        EXPECT_NE(plane.state, 9) << "plane " << p << " still flying";
        if (plane.state >= 5 && plane.state != 9) { EXPECT_EQ(plane.damage, 0) << "plane " << p; }
      }
      const AirGroup& g = gAirGroups[group];
      EXPECT_EQ(g.flyingCount, byState[9]) << "group " << group;
      EXPECT_EQ(g.readyCount, byState[5] + byState[6] + byState[7] + byState[8] + byState[10]) << "group " << group;
      EXPECT_EQ(g.reserveCount, byState[2]) << "group " << group;
      EXPECT_EQ(g.damagedCount, byState[1] + byState[4]) << "group " << group;
    }
    for (int16_t base : {TARGET_BASE, STRIKE_BASE}) {
      EXPECT_GE(gLocations[base].supply, 0);
      EXPECT_GE(gLocations[base].fuel, 0);
      EXPECT_GE(gLocations[base].rDamage, 0);
      EXPECT_LE(gLocations[base].rDamage, 100);
    }
  }
};

// What the summaries of the raids would show: the heading and the tallies at the moment
// each summary is opened.
class SummaryWatcher final : public PlayerNotices {
 public:
  SummaryWatcher() { InstallPlayerNotices(this); }
  ~SummaryWatcher() override { InstallPlayerNotices(nullptr); }
  SummaryWatcher(const SummaryWatcher&) = delete;
  SummaryWatcher& operator=(const SummaryWatcher&) = delete;

  struct Summary {
    std::string heading;
    int32_t inAction[2] = {};
    int32_t destroyed[2] = {};
  };
  std::vector<Summary> summaries;
  std::vector<std::string> levelLines;

  void ShowEventMessageAtLevel(int32_t, const char* format, FormatArgs args) override {
    char text[FORMAT_LIMIT] = {};
    FormatStringV(text, format, args);
    levelLines.push_back(text);
  }
  void ShowCombatDisplay() override {
    Summary summary;
    summary.heading = gRaidHeading;
    for (int side = 0; side < 2; ++side) {
      for (int32_t i = 0; i < gCombatSummary.aircraftTypeCount[side]; ++i) {
        summary.inAction[side] += gCombatSummary.aircraftInAction[side][i];
        summary.destroyed[side] += gCombatSummary.aircraftDestroyed[side][i];
      }
    }
    summaries.push_back(summary);
  }
};

TEST_F(AirRaidAcceptanceTest, TheAfternoonStrikeIsFlownFoughtAndLandedAndEveryBlockEndsTidy) {
  gPreferences.hideCombatSummaries = 0;
  SummaryWatcher watcher;
  RunAirOperationsPhase();

  // The raid was announced and summarised under its heading, with the attackers and
  // the defending patrol both listed as taking part.
  bool announced = false;
  for (const std::string& line : watcher.levelLines) announced |= line.find("air strike approaching") != std::string::npos;
  EXPECT_TRUE(announced);
  ASSERT_FALSE(watcher.summaries.empty());
  const auto& first = watcher.summaries.front();
  EXPECT_EQ(first.heading.rfind("Day Air attack on", 0), 0u) << first.heading;
  EXPECT_GT(first.inAction[0], 0);
  EXPECT_GT(first.inAction[1], 0);
  ExpectTidyAfterLanding();
}

TEST_F(AirRaidAcceptanceTest, TheSameSeedFliesTheSameAirWarTwice) {
  std::vector<unsigned char> first;
  {
    AirPhaseNotices notices;
    gRandom2.SeedRandom(4321);
    RunAirOperationsPhase();
    first = Snapshot();
  }
  TearDown();
  SetUp();
  AirPhaseNotices notices;
  gRandom2.SeedRandom(4321);
  RunAirOperationsPhase();
  EXPECT_TRUE(first == Snapshot());
}

TEST_F(AirRaidAcceptanceTest, ANightPulseLeavesTheFlightTableEmptyAndTheGroupsCounted) {
  AirPhaseNotices notices;
  gCampaignState.hour = 0;
  RunAirOperationsPhase();
  ExpectTidyAfterLanding();
}

}  // namespace
