// Every panel of the game and every modal screen the orders map and its panels open,
// drawn over the full-size game: drawing leaves every saved block and both game
// generators as the opening left them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/panel.h"
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/air_group_screen.h"
#include "screens/airnaval/aircraft_losses.h"
#include "screens/airnaval/aircraft_reinforcement_schedule.h"
#include "screens/airnaval/auto_convoy_pool.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/loading_screens.h"
#include "screens/airnaval/pilot_pools.h"
#include "screens/airnaval/ship_reinforcement_schedule.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/ship_weapon_data.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/airnaval/upgrade_path_screen.h"
#include "screens/combat/combat_screens.h"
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
#include "screens/units/forecast_screens.h"
#include "screens/units/ground_reinforcements.h"
#include "screens/units/ground_unit_display.h"
#include "screens/units/ground_unit_info.h"
#include "screens/units/industry_lists.h"
#include "screens/units/report_screens.h"
#include "screens/units/scoring_screen.h"
#include "screens/units/screen_background.h"
#include "screens/units/small_services.h"
#include "screens/units/ground_unit_detail.h"
#include "screens/units/ground_unit_list.h"
#include "screens/units/industry_screen.h"
#include "shell/in_game_options.h"
#include "shell/screen_notices.h"
#include "shell/strategic_map_screen.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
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

// The id is what the panel table, Open and FindPanelIndex work with, while the routine is called
// directly by the test.
struct PanelUnderTest {
  int32_t id;
  PanelDrawRoutine draw;
};

// Ids 12 and 13 share one routine. Both stay in the list because the routine is called with the
// index of its panel, so the same code is drawn for two different panels.
const PanelUnderTest PANELS[] = {
    {6, DrawMessagePanel},
    {7, DrawBaseDetailScreen},
    {8, DrawBaseListScreen},
    {9, DrawGroundUnitDetailScreen},
    {10, DrawGroundUnitListScreen},
    {11, DrawAirGroupDetailScreen},
    {12, DrawAirUnitListScreen},
    {13, DrawAirUnitListScreen},
    {14, DrawAirMissionListScreen},
    {15, DrawTaskForceDetailScreen},
    {16, DrawTaskForceListScreen},
    {17, DrawActiveShipsScreen},
    {18, DrawPortShipsScreen},
    {19, DrawShipDetailScreen},
    {20, DrawNavalAirCombatScreen},
    {21, DrawCombatTextPanel},
    {22, DrawNavalAirResultScreen},
    {23, DrawSurfaceCombatScreen},
    {24, DrawAirCombatSummaryScreen},
    {25, DrawGroundCombatResultScreen},
    {26, DrawIndustryScreen},
    {STRATEGIC_MAP_PANEL, DrawStrategicMapScreen},
};

class DrawingChangesNothingTest : public FullSizeScreenTest {
 protected:
  void SetUp() override {
    // StartGame adds four grey pictures for each id given, so 200050 covers 200050 to 200053 and
    // the next id, 200055, starts clear of them.
    StartGame(SIDE_ALLIED, {200050, 200055, 200065, 200070, 200075});
    gComputerSide = AI_PLAYS_JAPANESE;
    for (const PanelUnderTest& p : PANELS) {
      AddPanel(p.id, p.draw, nullptr, nullptr, 110);
      SetPanelPosition(p.id, 156, 184);
      SetPanelSize(p.id, 712, 348);
    }
    // Has to follow StartGame, because the subjects are looked up in the tables that the new game
    // fills.
    ChooseSubjects();
  }

  // An Allied base with a port and ships, a unit, an air group, a task force and a ship
  // of it: what the panels show.
  void ChooseSubjects() {
    // The search stops at the first match. Ids start at 1, so 0 in ship_ can mean that nothing has
    // been found yet; the loops below work the same way.
    for (int16_t id = 1; id < MAX_SHIPS && ship_ == 0; ++id) {
      const Ship& s = gShips[id];
      // IsTaskForceId is tested before taskForceId is used as an index into gLocations, so keep
      // this order: a ship outside a task force must not reach the side check.
      if (s.classId != 0 && s.arrivalTurn < 1 && IsTaskForceId(s.taskForceId) &&
          gLocations[s.taskForceId].side == SIDE_ALLIED) {
        // Ship and task force are taken from the same record, so the ship panel shows a member of
        // the very force the task force panels show.
        ship_ = id;
        taskForce_ = s.taskForceId;
      }
    }
    for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID && base_ == 0; ++id)
      if (gLocations[id].side == SIDE_ALLIED && gLocations[id].name[0] != '\0' && gLocations[id].x > 0) base_ = id;
    // An arrival turn below 1 leaves out units that are still to come, and x above 0 leaves out
    // records without a place on the map.
    for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID && unit_ == 0; ++id)
      if (gLocations[id].side == SIDE_ALLIED && gLocations[id].x > 0 && gLocations[id].arrivalTurn < 1) unit_ = id;
    for (int16_t id = 1; id < MAX_AIR_GROUPS && group_ == 0; ++id)
      if (gAirGroups[id].side == SIDE_ALLIED && gAirGroups[id].aircraftType != 0 && gAirGroups[id].arrivalTurn == 0)
        group_ = id;
    // Without a subject a panel would be drawn for record 0 and the comparison would prove little.
    // taskForce_ needs no check of its own, as it is set together with ship_.
    ASSERT_NE(ship_, 0);
    ASSERT_NE(base_, 0);
    ASSERT_NE(unit_, 0);
    ASSERT_NE(group_, 0);
  }

  // The panel opened as the map opens it, with every record repair of its opening.
  void Open(int32_t panel) {
    // The selection and the panel subjects are set again for each panel, so whatever an earlier
    // panel left in them does not decide what the next one shows.
    gPanelBase = gSelectedBase = base_;
    gPanelUnit = gSelectedUnit = unit_;
    gSelectedAirGroup = gPanelAirGroup = group_;
    gSelectedTaskForce = gPanelTaskForce = taskForce_;
    gSelectedShip = ship_;
    // Panel 19 is the ship detail panel. Its preparation belongs to the opening, so it has to run
    // before the digest is taken, or its writes would count as made by drawing.
    if (panel == 19) PrepareShipPanel(ship_);
    // The map has an opening routine of its own that takes the panel's index, not its id, so this
    // branch returns before the general opening below.
    if (panel == STRATEGIC_MAP_PANEL) {
      OpenStrategicMapScreen(FindPanelIndex(panel));
      SetPanelState(panel, 120);
      return;
    }
    GetScreenNotices().OpenScreenPanel(panel);
  }

  // Zero means not found; ChooseSubjects fills these in.
  int16_t base_ = 0, unit_ = 0, group_ = 0, taskForce_ = 0, ship_ = 0;
};

TEST_F(DrawingChangesNothingTest, DrawingEveryPanelLeavesEverySavedBlockAndBothGeneratorsAlone) {
  for (const PanelUnderTest& p : PANELS) {
    Open(p.id);
    // Taken after Open and before the first draw: what the opening changes is allowed, what
    // drawing changes is not.
    const std::vector<uint64_t> opened = DigestSavedBlocks();
    // Counting draws also catches a random number that was taken and thrown away, which no saved
    // block would show.
    const uint64_t combat = gRandom.GetDrawCount(), dice = gRandom2.GetDrawCount();
    // Covers both values of the redraw argument, and a full redraw that follows a partial one.
    for (int32_t redraw : {1, 0, 1}) {
      // The routine runs three times without the panel being closed, so the buttons of the
      // previous pass are taken away before the next pass adds its own.
      RemoveButtons(0, -1);
      p.draw(FindPanelIndex(p.id), redraw);
    }
    EXPECT_EQ(FirstDifferentDigest(opened, DigestSavedBlocks()), 0) << "panel " << p.id;
    EXPECT_EQ(gRandom.GetDrawCount(), combat) << "panel " << p.id;
    EXPECT_EQ(gRandom2.GetDrawCount(), dice) << "panel " << p.id;
    // Closes the panel before the next one opens, so each comparison concerns a single panel.
    CloseAllScreenPanels();
  }
}

// Each modal screen is drawn as it opens, then twice more on request; the blocks and
// the generators as the first drawing left them must be there after the others.
TEST_F(DrawingChangesNothingTest, RedrawingEveryModalScreenLeavesEverySavedBlockAndBothGeneratorsAlone) {
  struct ModalUnderTest {
    const char* name;
    std::function<void()> run;
  };
  const int16_t side = SIDE_ALLIED;
  const ModalUnderTest screens[] = {
      {"pilot list", [] { PilotListScreen(SIDE_ALLIED); }},
      {"pilot pool", [] { PilotPoolScreen(SIDE_ALLIED); }},
      {"aircraft replacement pool", [] { AircraftReplacementPoolScreen(SIDE_ALLIED); }},
      {"air group information", [this] { AirGroupInfoScreen(group_); }},
      {"air group screen", [this] { AirGroupScreen(group_); }},
      {"air group pilots", [this] { AirGroupPilotsScreen(group_); }},
      {"task force information", [this] { TaskForceInfoScreen(taskForce_, 0); }},
      {"load units", [this] { LoadUnitsScreen(taskForce_); }},
      {"ship transfer", [this] { ShipTransferScreen(base_); }},
      {"aircraft losses", [] { AircraftLossesScreen(); }},
      {"aircraft schedule", [side] { AircraftReinforcementScreen(side); }},
      {"ship schedule", [side] { ShipReinforcementScreen(side); }},
      {"sunk ships", [] { SunkShipsScreen(); }},
      {"ground schedule", [side] { GroundReinforcementScreen(side); }},
      {"ground unit information", [this] { GroundUnitInfoScreen(unit_); }},
      {"ground unit display", [] { DisplayGroundUnitsScreen(); }},
      {"industry availability", [side] { IndustryAvailabilityScreen(side); }},
      {"industry pool", [side] { IndustryPoolScreen(side); }},
      {"upgrade paths", [] { UpgradePathScreen(); }},
      {"automatic convoy pool", [] { AutoConvoyPoolScreen(); }},
      {"aircraft database", [] { DatabaseViewerScreen(); }},
      {"weapon data", [] { WeaponDataScreen(); }},
      {"ship and weapon data", [] { ShipWeaponDataScreen(); }},
      {"statistics", [] { ScoringScreen(); }},
      {"statistics of the Japanese side, with its garrison count",
       [] {
         // The screen reads the side from these globals, so they are switched before the call and
         // put back afterwards; the screens later in the list count on the Allied side that
         // StartGame set.
         gAiActingSide = gViewingSide = SIDE_JAPANESE;
         ScoringScreen();
         gAiActingSide = gViewingSide = SIDE_ALLIED;
       }},
      {"control zones", [] { ControlZoneScreen(); }},
      {"weather forecast", [] { WeatherForecastScreen(); }},
      {"combat report", [] { CombatReportScreen(); }},
      {"operations report", [] { OperationsReportScreen(); }},
      {"signals report", [] { SigintReportScreen(); }},
      {"options", [] { RealismOptionsScreen(); }},
      {"credits", [] { CreditsScreen(); }},
  };
  // The whole script is queued before run() is called, since that call returns only once a step
  // has closed the screen. The order is record, check, check, close.
  for (const ModalUnderTest& screen : screens) {
    SCOPED_TRACE(screen.name);
    std::vector<uint64_t> firstDraw;
    uint64_t combat = 0, dice = 0;
    // Runs when the screen first asks for input, after its first drawing, so changes made while
    // opening are part of the reference.
    Driver().Then([&] {
      firstDraw = DigestSavedBlocks();
      combat = gRandom.GetDrawCount();
      dice = gRandom2.GetDrawCount();
      // Asks the screen to draw itself again before the next step runs; without it the checks
      // would compare the same drawing with itself.
      gRedrawScreen = 1;
    });
    for (int32_t again = 0; again < 2; ++again) {
      // again is captured by value because the step runs after this loop has ended. The reference
      // values are captured by reference because the recording step fills them in later; they live
      // until run() has returned.
      Driver().Then([&, again] {
        EXPECT_EQ(FirstDifferentDigest(firstDraw, DigestSavedBlocks()), 0) << "after redraw " << again + 1;
        EXPECT_EQ(gRandom.GetDrawCount(), combat) << "after redraw " << again + 1;
        EXPECT_EQ(gRandom2.GetDrawCount(), dice) << "after redraw " << again + 1;
        gRedrawScreen = 1;
      });
    }
    Driver().Then([] {
      // Screens differ in how they are left: Back is tried first, then the button that closes all
      // windows, and Escape is sent only when neither click was taken.
      if (!ClickButton(BACK_BUTTON) && !ClickButton(EXIT_ALL_BUTTON)) ScriptKey(VK_ESCAPE);
    });
    screen.run();
    // A step left over would be run by the next screen in the list and spoil its script.
    EXPECT_EQ(Driver().StepsLeft(), 0u);
    // Leaving by the button that closes all windows sets this flag, and the next screen must not
    // start with it set.
    gExitAllWindows = 0;
  }
}

}  // namespace
