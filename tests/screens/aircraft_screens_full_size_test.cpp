// The aircraft data and losses screens over the full-size scenario: what they show, and
// pictures for a reviewer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data_paths.h"
#include "engine/engine_startup.h"
#include "screens/airnaval/aircraft_losses.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/screen_conventions.h"
#include "tests/screens/full_size_screen_test.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/full_size_game.h"
#include "tests/support/notice_recorder.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/pilot_experience.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

class AircraftScreensFullSizeTest : public FullSizeScreenTest {
 protected:
  void SetUp() override {
    StartGame(SIDE_ALLIED, {200065, 200070, 200075});
    // The game is started anew for each test, which matters because the test below writes losses
    // into the global tables.
    gComputerSide = AI_PLAYS_JAPANESE;
  }
};

TEST_F(AircraftScreensFullSizeTest, PicturesOfTheAircraftScreensWhichDrawNothingFromTheGameGenerators) {
  // Searches the scenario instead of relying on a fixed id. A type counts as present once it has a
  // speed, and 0 remaining at the end means none was found.
  int32_t japaneseType = 0;
  for (int32_t id = 1; id < FIRST_ALLIED_AIRCRAFT_TYPE && japaneseType == 0; ++id)
    if (gAircraftTypes[id].maxSpeed > 0) japaneseType = id;
  ASSERT_GT(japaneseType, 0) << "the scenario has Japanese aircraft";
  int16_t alliedGroup = 0;
  // Asks for a group at a land base: a location of 0 or less is no base and SHIP_ID_BASE or more
  // is a ship. The type check matters because aircraftType later indexes the loss tables.
  for (int16_t id = 1; id < MAX_AIR_GROUPS && alliedGroup == 0; ++id) {
    const AirGroup& g = gAirGroups[id];
    if (g.side == SIDE_ALLIED && IsAircraftTypeId(g.aircraftType) && g.locationId > 0 && g.locationId < SHIP_ID_BASE)
      alliedGroup = id;
  }
  ASSERT_GT(alliedGroup, 0) << "the scenario has Allied land-based groups";
  // A few losses so that the losses list shows rows.
  gCampaignState.aircraftLosses[japaneseType] = 12;
  gCampaignState.turnTallies[japaneseType] = 3;
  gAircraftTypes[japaneseType].lossesCampaign[LOSS_AIR_COMBAT] = 12;
  const int32_t alliedType = gAirGroups[alliedGroup].aircraftType;
  gCampaignState.aircraftLosses[alliedType] = 5;
  gAircraftTypes[alliedType].lossesCampaign[LOSS_FLAK] = 5;

  // Taken once and compared after the last screen, so a draw in any of the four screens would
  // show.
  const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount(), third = gRandom3.GetDrawCount();
  Driver().Then([] {
    EXPECT_FALSE(ScrollListRows().empty()) << "the Japanese aircraft";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_aircraft_list.png")));
  });
  // Rows of the aircraft list answer to 1000 plus the type id. The sheet and the two pages after
  // it belong to the same visit, which a single Back ends.
  Driver().ThenClick(1000 + japaneseType);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_aircraft_sheet.png"))); });
  Driver().ThenClick(13);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_anti_aircraft.png"))); });
  Driver().ThenClick(14);
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_artillery.png"))); });
  Driver().ThenClick(BACK_BUTTON);
  DatabaseViewerScreen();

  // Each screen call uses up its script as far as Back, so the next screen gets a new one.
  Driver().Then([] {
    EXPECT_FALSE(ScrollListRows().empty()) << "the scenario's aircraft guns";
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_aircraft_guns.png")));
  });
  Driver().ThenClick(BACK_BUTTON);
  WeaponDataScreen();

  gPanelAirGroup = alliedGroup;
  // Taken before the click on 212, so the picture shows the screen as it opens.
  Driver().Then([] { EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_aircraft_data.png"))); });
  Driver().ThenClick(212);
  Driver().ThenClick(BACK_BUTTON);
  AircraftDataScreen(alliedType, alliedGroup);

  Driver().Then([] {
    // Two rows for the two types given losses above. This relies on the scenario bringing no
    // losses of its own and on the Allied group flying a different type.
    EXPECT_EQ(ScrollListRows().size(), 2u);
    EXPECT_TRUE(WriteShownFrame(ArtifactPath("full_size_aircraft_losses.png")));
  });
  Driver().ThenClick(BACK_BUTTON);
  AircraftLossesScreen();

  EXPECT_EQ(gRandom.GetDrawCount(), combat);
  EXPECT_EQ(gRandom2.GetDrawCount(), dice);
  EXPECT_EQ(gRandom3.GetDrawCount(), third);
}

}  // namespace
