#include "bench/bench_worlds.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "shell/new_campaign.h"
#include "tests/support/full_size_game.h"
#include "tests/support/scenario_writer.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "tools/demo_data_folder.h"
#include "turn/game_day.h"
#include "turn/turn_loop.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/new_game_build.h"
#include "world/preferences.h"
#include "world/save_registry.h"

namespace {

ScenarioWriter& Writer() {
  static ScenarioWriter* writer = [] {
    auto* made = new ScenarioWriter();
    std::string error;
    if (!WriteDemoDataFolder(made->DataFolder(), &error)) throw std::runtime_error(error);
    // The demo data folder holds the full-size scenario in its own slot.
    return made;
  }();
  return *writer;
}

// Removes the folder at exit, after every benchmark has run.
struct FolderRemover {
  ~FolderRemover() {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
};

void SetGamePreferences() {
  gPreferences = Preferences{};
  gPreferences.fogOfWar = 1;
  gPreferences.turnCycle = 1;
  gPreferences.combatReport = 1;
}

struct FullSizeStates {
  SavedStateCopy newGame;
  SavedStateCopy laterDay;
};

FullSizeStates& FullSize() {
  static FullSizeStates* states = [] {
    auto* made = new FullSizeStates();
    SetGamePreferences();
    if (!StartFullSizeGame(4357)) throw std::runtime_error("cannot start the full-size game");
    UseBenchDataFolder();
    made->newGame.Take();
    ExecuteDays(1);
    made->laterDay.Take();
    return made;
  }();
  return *states;
}

}  // namespace

const std::filesystem::path& BenchDataFolder() { return Writer().DataFolder(); }

void UseBenchDataFolder() {
  static FolderRemover remover;
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(BenchDataFolder().string().c_str(), nullptr);
}

void SavedStateCopy::Take() {
  // Buffers are kept between copies, so a repeated copy measures the copying alone.
  blocks_.resize(SAVE_BLOCK_SLOTS);
  counts_.resize(SAVE_BLOCK_SLOTS);
  for (int32_t i = 0; i < SAVE_BLOCK_SLOTS; ++i) {
    const SaveBlock& block = gSaveBlocks[i];
    const int32_t size = GetSaveBlockSize(block);
    const auto* bytes = static_cast<const uint8_t*>(block.data);
    if (block.id == 0 || bytes == nullptr || size < 1) {
      blocks_[i].clear();
    } else {
      blocks_[i].assign(bytes, bytes + size);
    }
    counts_[i] = block.count != nullptr ? *block.count : 0;
  }
}

void SavedStateCopy::Restore() const {
  for (size_t i = 0; i < blocks_.size(); ++i) {
    SaveBlock& block = gSaveBlocks[i];
    if (block.count != nullptr) *block.count = counts_[i];
    if (!blocks_[i].empty()) std::memcpy(block.data, blocks_[i].data(), blocks_[i].size());
  }
}

int64_t SavedStateCopy::Bytes() const {
  int64_t total = 0;
  for (const auto& block : blocks_) total += static_cast<int64_t>(block.size());
  return total;
}

void RestoreFullSizeNewGame() {
  FullSizeStates& states = FullSize();
  UseBenchDataFolder();
  SetGamePreferences();
  states.newGame.Restore();
  gComputerSide = AI_PLAYS_BOTH;
  gTurnsRunning = 1;
}

void RestoreFullSizeLaterDay() {
  FullSizeStates& states = FullSize();
  UseBenchDataFolder();
  SetGamePreferences();
  states.laterDay.Restore();
  gComputerSide = AI_PLAYS_BOTH;
  gTurnsRunning = 1;
}
