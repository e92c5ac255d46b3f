// The pilot lists, the pools and the aircraft schedule on the full-size scenario, with
// pictures for a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/aircraft_reinforcement_schedule.h"
#include "screens/airnaval/pilot_lists.h"
#include "screens/airnaval/pilot_pools.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/full_size_screen_test.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/full_size_game.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/selection.h"

namespace {

// No screen art is loaded here: the picture of a screen is cleared before it is drawn
// again, or the screen beneath shows through.
void ClearAndRedraw() {
  FillRectangle(nullptr, 0x202830);
  gRedrawScreen = 1;
}

class AirListsFullSizeTest : public FullSizeScreenTest {
 protected:
  void SetUp() override { StartGame(SIDE_ALLIED); }
  // Runs the screen drawn twice, with a picture of it, and checks that no game number
  // was drawn.
  template <typename Screen>
  std::vector<std::string> RowsOf(const char* picture, Screen screen) {
    const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
    std::vector<std::string> rows;
    Driver().Then(ClearAndRedraw);
    Driver().Then([&] { rows = ScrollListRows(0); });
    Driver().Then([picture] { EXPECT_TRUE(WriteShownFrame(ArtifactPath(picture))); });
    Driver().ThenClick(BACK_BUTTON);
    EXPECT_EQ(screen(), 0);
    EXPECT_EQ(gRandom.GetDrawCount(), combat) << picture;
    EXPECT_EQ(gRandom2.GetDrawCount(), dice) << picture;
    return rows;
  }
};

TEST_F(AirListsFullSizeTest, TheLeadingPilotsAreTheSidesPilotsWithKills) {
  // A new game has no kills yet: give the first Allied pilots a few.
  int32_t given = 0;
  for (int32_t id = 1; id < gPilotCount && given < 12; ++id) {
    Pilot& pilot = gPilot[id];
    if (pilot.fate == FATE_ON_DUTY && IsAirGroupId(pilot.airGroup) && IsPilotOfSide(id, SIDE_ALLIED) &&
        gAirGroups[pilot.airGroup].side == SIDE_ALLIED && pilot.name[0] >= 'A' && pilot.name[0] <= 'Z') {
      pilot.kills = static_cast<int16_t>(1 + given++ % 5);
    }
  }
  ASSERT_EQ(given, 12);
  const std::vector<std::string> rows = RowsOf("pilot_list_full_size.png", [] { return PilotListScreen(SIDE_ALLIED); });
  EXPECT_EQ(rows.size(), 12u);
}

TEST_F(AirListsFullSizeTest, ThePoolsShowTheScenariosNationalitiesAndTypes) {
  EXPECT_EQ(RowsOf("pilot_pool_full_size.png", [] { return PilotPoolScreen(SIDE_ALLIED); }).size(), 15u);
  size_t types = 0;
  for (int16_t t = 77; t < MAX_AIRCRAFT_TYPES; ++t) types += gAircraftTypes[t].maxSpeed > 0;
  EXPECT_EQ(RowsOf("aircraft_pool_full_size.png", [] { return AircraftReplacementPoolScreen(SIDE_ALLIED); }).size(),
            types)
      << "the whole map: every Allied type in service";
  gAiActingSide = gViewingSide = SIDE_JAPANESE;
  EXPECT_FALSE(RowsOf("aircraft_pool_japanese_full_size.png", [] {
                 return AircraftReplacementPoolScreen(SIDE_JAPANESE);
               }).empty());
}

TEST_F(AirListsFullSizeTest, TheAircraftScheduleListsTheScenariosArrivalsInDateOrder) {
  // Every group of the scenario is there from the start: a few land groups are made to
  // come later, two of them still organizing.
  int32_t delayed = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS && delayed < 12; ++id) {
    AirGroup& g = gAirGroups[id];
    if (g.side != SIDE_ALLIED || g.aircraftType == 0 || !IsBaseId(g.homeLocation)) continue;
    g.arrivalTurn = delayed < 2 ? 0 : 40 - 3 * delayed;
    g.locationId = 0;
    ++delayed;
  }
  ASSERT_EQ(delayed, 12);
  size_t expected = 0;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& g = gAirGroups[id];
    const bool organizing = g.arrivalTurn == 0 && g.locationId == 0 && g.nationality > 0;
    expected += g.side == SIDE_ALLIED && g.aircraftType != 0 && g.homeLocation <= 900 && g.arrivalTurn < 4999 &&
                (g.arrivalTurn > 0 || organizing);
  }
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
  std::vector<std::string> rows;
  Driver().Then([&] { rows = ScrollListRows(0); });
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("aircraft_reinforcements_full_size.png"))); });
  Driver().ThenClick(ROW_ACTION_CODE);
  Driver().Then(ClearAndRedraw);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("air_group_info_full_size.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  Driver().ThenClick(BACK_BUTTON);
  EXPECT_EQ(AircraftReinforcementScreen(SIDE_ALLIED), 0);
  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  ASSERT_EQ(rows.size(), expected);
  const std::vector<int32_t> days = ArrivalDays(rows);
  EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
}

}  // namespace
