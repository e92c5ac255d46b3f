#pragma once

#include "engine/data_paths.h"

// The game's folder kinds: kind 0 is the data folder itself.
inline const FolderTable GAME_FOLDERS = {
    6, {{"", 0}, {"art", 1}, {"video", 2}, {"sound", 3}, {"vcr", 4}, {"save", 5}}};
