#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/scenario_presets.h"
#include "tests/support/scenario_writer.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/new_game_build.h"
#include "world/preferences.h"

// A new game built from a slot the test writes: the game state reset as the front end
// resets it, fixed seeds, the options at their defaults and the sample scenario in the
// images unless the test clears them.
class NewGameTest : public ::testing::Test {
 protected:
  static constexpr int SLOT = 7;

  void SetUp() override {
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(writer.DataFolder().string().c_str(), nullptr);
    ResetWorld();
    ResetAirWorld();
    gPreferences = Preferences{};
    gPreferences.acceptReplacements = 1;
    gPreferences.autoUpgrade = 1;
    gPreferences.fogOfWar = 1;
    PresetSampleScenario(images());
  }
  void TearDown() override {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }

  ScenarioImages& images() { return writer.Images(); }

  // Writes the slot and builds the world from it with the dice seeded as given.
  void Build(uint32_t seed = 1) {
    writer.Write(SLOT);
    gCampaignState.scenario = SLOT;
    gRandom.SeedRandom(seed);
    gRandom2.SeedRandom(seed);
    BuildWorldFromDatabase();
  }

  template <size_t N>
  static std::string Name(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
  }

  ScenarioWriter writer;
  ScopedTestClock clock{1000};
};
