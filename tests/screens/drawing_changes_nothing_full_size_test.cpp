// Every list and detail panel, and the modal screens that put records right, drawn over
// the full-size game: drawing leaves every saved block and both game generators as the
// opening left them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/panel.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/pilot_lists.h"
#include "screens/airnaval/ship_detail.h"
#include "screens/airnaval/ship_lists.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/airnaval/task_force_list.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/units/air_group_detail.h"
#include "screens/units/air_unit_lists.h"
#include "screens/units/base_detail.h"
#include "screens/units/base_list.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_list.h"
#include "screens/units/industry_screen.h"
#include "shell/screen_notices.h"
#include "tests/screens/full_size_screen_test.h"
#include "tests/support/game_state_copy.h"
#include "world/air_group.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

struct PanelUnderTest {
  int32_t id;
  PanelDrawRoutine draw;
};

const PanelUnderTest PANELS[] = {
    {7, DrawBaseDetailScreen},          {8, DrawBaseListScreen},        {9, DrawGroundUnitDetailScreen},
    {10, DrawGroundUnitListScreen},     {11, DrawAirGroupDetailScreen}, {12, DrawAirUnitListScreen},
    {13, DrawAirUnitListScreen},        {14, DrawAirMissionListScreen}, {15, DrawTaskForceDetailScreen},
    {16, DrawTaskForceListScreen},      {17, DrawActiveShipsScreen},    {18, DrawPortShipsScreen},
    {19, DrawShipDetailScreen},         {26, DrawIndustryScreen},
};

class DrawingChangesNothingTest : public FullSizeScreenTest {
 protected:
  void SetUp() override {
    StartGame(SIDE_ALLIED, {200050, 200055, 200065, 200070, 200075});
    gComputerSide = AI_PLAYS_JAPANESE;
    for (const PanelUnderTest& p : PANELS) {
      AddPanel(p.id, p.draw, nullptr, nullptr, 110);
      SetPanelPosition(p.id, 156, 184);
      SetPanelSize(p.id, 712, 348);
    }
    ChooseSubjects();
  }

  // An Allied base with a port and ships, a unit, an air group, a task force and a ship
  // of it: what the panels show.
  void ChooseSubjects() {
    for (int16_t id = 1; id < MAX_SHIPS && ship_ == 0; ++id) {
      const Ship& s = gShips[id];
      if (s.classId != 0 && s.arrivalTurn < 1 && IsTaskForceId(s.taskForceId) &&
          gLocations[s.taskForceId].side == SIDE_ALLIED) {
        ship_ = id;
        taskForce_ = s.taskForceId;
      }
    }
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && base_ == 0; ++id)
      if (gLocations[id].side == SIDE_ALLIED && gLocations[id].name[0] != '\0' && gLocations[id].x > 0) base_ = id;
    for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID && unit_ == 0; ++id)
      if (gLocations[id].side == SIDE_ALLIED && gLocations[id].x > 0 && gLocations[id].arrivalTurn < 1) unit_ = id;
    for (int16_t id = 1; id < MAX_AIR_GROUPS && group_ == 0; ++id)
      if (gAirGroups[id].side == SIDE_ALLIED && gAirGroups[id].aircraftType != 0 && gAirGroups[id].arrivalTurn == 0)
        group_ = id;
    ASSERT_NE(ship_, 0);
    ASSERT_NE(base_, 0);
    ASSERT_NE(unit_, 0);
    ASSERT_NE(group_, 0);
  }

  // The panel opened as the map opens it, with every record repair of its opening.
  void Open(int32_t panel) {
    gPanelBase = gSelectedBase = base_;
    gPanelUnit = gSelectedUnit = unit_;
    gSelectedAirGroup = gPanelAirGroup = group_;
    gSelectedTaskForce = gPanelTaskForce = taskForce_;
    gSelectedShip = ship_;
    if (panel == 19) PrepareShipPanel(ship_);
    GetScreenNotices().OpenScreenPanel(panel);
  }

  int16_t base_ = 0, unit_ = 0, group_ = 0, taskForce_ = 0, ship_ = 0;
};

TEST_F(DrawingChangesNothingTest, DrawingEveryPanelLeavesEverySavedBlockAndBothGeneratorsAlone) {
  for (const PanelUnderTest& p : PANELS) {
    Open(p.id);
    const std::vector<uint64_t> opened = DigestSavedBlocks();
    const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
    for (int32_t redraw : {1, 0, 1}) {
      RemoveButtons(0, -1);
      p.draw(FindPanelIndex(p.id), redraw);
    }
    EXPECT_EQ(FirstDifferentDigest(opened, DigestSavedBlocks()), 0) << "panel " << p.id;
    EXPECT_EQ(gRandom.GetDrawCount(), combat) << "panel " << p.id;
    EXPECT_EQ(gRandom2.GetDrawCount(), dice) << "panel " << p.id;
    CloseAllScreenPanels();
  }
}

TEST_F(DrawingChangesNothingTest, TheModalScreensThatMendPilotsDoSoOnlyAsTheyOpen) {
  std::vector<uint64_t> firstDraw;
  auto redrawAndCompare = [&] {
    Driver().Then([&] {
      firstDraw = DigestSavedBlocks();
      gRedrawScreen = 1;
    });
    Driver().Then([&] {
      EXPECT_EQ(FirstDifferentDigest(firstDraw, DigestSavedBlocks()), 0);
      gRedrawScreen = 1;
    });
    Driver().ThenClick(BACK_BUTTON);
  };
  redrawAndCompare();
  PilotListScreen(SIDE_ALLIED);
  redrawAndCompare();
  AirGroupInfoScreen(group_);
}

}  // namespace
