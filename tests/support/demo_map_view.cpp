/*
 * Brings the game's globals to a repeatable new game of the demo scenario and lays out the map
 * view over it. OpenDemoMapView writes the folder and makes it the base folder first, because
 * SetUpDemoMapView reads the hex map and builds the world from the folder in use.
 * TearDownDemoMapView gives back the picture, the grid and the notices.
 */
#include "tests/support/demo_map_view.h"
#include "tests/support/demo_data_copy.h"

#include "engine/data_paths.h"
#include "engine/map_grid.h"
#include "screens/map_art.h"
#include "screens/map_units.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "shell/map_art.h"
#include "shell/program_startup.h"
#include "shell/screen_notices.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/map_icon_index.h"
#include "world/map_view_state.h"
#include "world/new_game_build.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/save_registry.h"
#include "world/selection.h"
#include "world/strategic_map.h"

void SetUpDemoMapView() {
  SetDefaultPreferences();
  gPreferences.showClouds = 1;
  gPreferences.mapScrollDelay = 0;
  InstallPlayerNotices(&GetScreenNotices());
  ResetWorld();
  ResetAirWorld();
  AttachHeapSaveBlocks();
  // The game's grid as start-up makes it, with the sprite list its cell routines need.
  InitMapGrid(gMapGrid, nullptr, 150, 150, 42, 38, GRID_HEX_ROWS);
  gMapGrid.originX = 21;
  gMapGrid.originY = 32;
  ReadHexData();
  gCampaignState.scenario = DEMO_SCENARIO_SLOT;
  // Both generators are seeded before the world is built, so that whatever the build draws from
  // them is the same in each run.
  gRandom.SeedRandom(3);
  gRandom2.SeedRandom(3);
  BuildWorldFromDatabase();
  gComputerSide = AI_PLAYS_JAPANESE;
  gViewingSide = SIDE_ALLIED;
  gAiActingSide = SIDE_ALLIED;
  gCampaignState.pulseMark = 100;
  gCampaignState.hour = 12;
  LoadGameArt();
  ApplyScreenLayoutSize(true);
  gLayoutMode = 0;
  // Layout mode and viewport are kept as a pair: mode 0 goes with entry 0 of the viewport table.
  gMapViewport = gLayoutViewports[0];
  gMapKind = GAME_MAP_KIND;
  gMapZoomIndex = 0;
  SetMapZoomFactor();
  // Where a game an earlier test played left the view, and its clouds, belong to that game.
  gMapViewX = 0;
  gMapViewY = 0;
  ForgetMapClouds();
  ForgetMapIconLayout();
  LayOutMapIcons(true);
  RebuildMapIconIndex();
  gInterfacePhase = 1;
  InvalidateMapPicture();
}

void TearDownDemoMapView() {
  ReleaseMapViewPicture();
  ReleaseMapGrid(gMapGrid);
  // Undoes the installation made by the set-up, so the screen notices do not stay in force for the
  // next test.
  InstallPlayerNotices(nullptr);
}

bool OpenDemoMapView(const std::filesystem::path& folder, std::string* error) {
  // Nothing is pointed at the folder until it is filled; a failure leaves the folder settings as
  // they were.
  if (!WriteFreshDemoDataFolder(folder, error)) return false;
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder.string().c_str(), nullptr);
  SetUpDemoMapView();
  return true;
}
