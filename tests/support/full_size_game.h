#pragma once
#include <cstdint>
#include <filesystem>

// A new game of the full-size scenario for tests and benchmarks, as the front end
// starts one: the computer on both sides, from a given seed.

// The game files of the demo data folder (both slots and the hex map, no art) written
// once per program into a temporary folder that goes when the program ends; empty when
// they could not be written.
const std::filesystem::path& FullSizeDataFolder();

// Points the game's folder table and base folders at FullSizeDataFolder().
void UseFullSizeDataFolder();

// Resets the game state and builds a new game of the slot of the data folder in use,
// with the computer on both sides, up to the first turn, as the front end starts one.
// False when the hex map cannot be read.
bool StartComputerGameOfSlot(int slot, uint32_t seed);

// Resets the game state and builds a new game of the full-size slot with the computer
// on both sides, up to the first turn. False when the data folder or its hex map
// cannot be read.
bool StartFullSizeGame(uint32_t seed);
