/*
 * Keeps one data folder and two saved game states for the whole run, each made on first use and
 * then reused. A restore call first makes sure both states exist, then points the game at the
 * folder, resets the preferences and puts its own copy back. Changes one benchmark makes to the
 * saved state thus do not carry over into the next.
 */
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
  // If the lambda throws, the static stays unset and the next call tries again.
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
  // Starting from a fresh object drops whatever another benchmark left in the fields not set
  // below.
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
    // This copy has to be taken before the day is run, since ExecuteDays moves the same live world
    // on.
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

void RestoreFullSizeNewGame() {
  FullSizeStates& states = FullSize();
  UseBenchDataFolder();
  SetGamePreferences();
  states.newGame.Restore();
  // Set after the restore, so the computer plays both sides whatever the copy held.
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
