#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data_paths.h"

// The game's entry: reads the switches, sets up the engine, the window and the data
// folder, runs the game shell and tears everything down again.

constexpr int32_t GAME_POOL_BYTES = 34000000;
constexpr int32_t GAME_IMAGE_ENTRIES = 25000;
constexpr int32_t CURSOR_IMAGE_ID = 1000000;
constexpr const char* DATA_FOLDER_MARKER = "qvzfind.txt";
// The game's data sub-folders by kind; the data folder itself is kind 0.
extern const FolderTable GAME_FOLDERS;

// Returns 0, also after a display that could not be set up (its box has been shown);
// every other start-up failure ends the program through FatalError.
// The switches are the program's arguments, each taken whole.
int32_t WinMain(const std::vector<std::string>& arguments);
// The same with the arguments given as one line, split at blanks.
int32_t WinMain(const char* commandLine);
// Initialises the game systems, plays the intro movies and runs the front end until
// the player leaves it.
int32_t RunGameShell();
// The close handler of the developer switches: ends the program at once.
[[noreturn]] void QuitProgram();
// The memory pool's exhaustion hook: counts the call and declines a retry.
bool DeclineHeapRetry(int16_t* counter);
