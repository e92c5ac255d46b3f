#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/game_state_copy.h"
#include "tools/full_size_scenario.h"

// Worlds the benchmarks share, each built once per run of the benchmark program, so
// benchmarks can run in any order or interleaved without building or removing what
// another uses.

// The scenario slot of the full-size world in the benchmark data folder.
constexpr int FULL_SIZE_SLOT = FULL_SIZE_SCENARIO_SLOT;

// One data folder for the whole run: the demo data folder (hex map, art, demo slot)
// with the full-size scenario written beside it. Removed when the program exits.
const std::filesystem::path& BenchDataFolder();
// Points the game's folder table and base folders at the benchmark data folder. Every
// benchmark calls it on entry; nothing clears it before the program exits.
void UseBenchDataFolder();

// The full-size world a new game of the full-size slot builds, with the computer on
// both sides and the preferences of a normal game. Built on the first call; later calls
// put the same state back.
void RestoreFullSizeNewGame();
// The full-size world after its first game day: the state every later day starts from.
void RestoreFullSizeLaterDay();
