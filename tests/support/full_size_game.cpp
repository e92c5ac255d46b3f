#include "tests/support/full_size_game.h"

#include <memory>
#include <string>

#include "engine/data_paths.h"
#include "shell/new_campaign.h"
#include "shell/program_startup.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "tools/full_size_scenario.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/new_game_build.h"
#include "world/save_registry.h"

namespace {

struct SharedFolder {
  TempFolder folder;
  std::filesystem::path path;
  SharedFolder() {
    std::string error;
    // A new game reads the slots and the hex map; the art is left out to keep it quick.
    if (WriteDemoGameFiles(folder.Path(), &error)) path = folder.Path();
  }
};

}  // namespace

const std::filesystem::path& FullSizeDataFolder() {
  // Kept for the whole program: writing the folder is the slow part of a start.
  static const std::unique_ptr<SharedFolder> shared = std::make_unique<SharedFolder>();
  return shared->path;
}

void UseFullSizeDataFolder() {
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(FullSizeDataFolder().string().c_str(), nullptr);
}

bool StartComputerGameOfSlot(int slot, uint32_t seed) {
  // As the front end resets before a new game, so that no earlier game's state leaks in.
  ZeroGameStateBlocks();
  ResetWorld();
  ResetAirWorld();
  // The pilot and plane tables live in the memory pool: attached, saves and copies hold them.
  AttachHeapSaveBlocks();
  if (!ReadHexData()) return false;
  gCampaignState.scenario = static_cast<int16_t>(slot);
  gRandom.SeedRandom(seed);
  gRandom2.SeedRandom(seed);
  BuildWorldFromDatabase();
  gCampaignState.gameSeed = static_cast<uint16_t>(seed);
  gComputerSide = AI_PLAYS_BOTH;
  InitNewCampaign();
  gTurnsRunning = 1;
  return true;
}

bool StartFullSizeGame(uint32_t seed) {
  if (FullSizeDataFolder().empty()) return false;
  UseFullSizeDataFolder();
  return StartComputerGameOfSlot(FULL_SIZE_SCENARIO_SLOT, seed);
}
