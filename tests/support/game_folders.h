#pragma once

#include <filesystem>

#include "engine/data_paths.h"

// The game's folder kinds: kind 0 is the data folder itself.
inline const FolderTable GAME_FOLDERS = {
    6, {{"", 0}, {"art", 1}, {"video", 2}, {"sound", 3}, {"vcr", 4}, {"save", 5}}};

// The game's folder kinds below a data folder, in force while the object lives.
class ScopedGameFolders {
 public:
  explicit ScopedGameFolders(const std::filesystem::path& dataFolder) {
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(dataFolder.string().c_str(), nullptr);
  }
  ~ScopedGameFolders() {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  ScopedGameFolders(const ScopedGameFolders&) = delete;
  ScopedGameFolders& operator=(const ScopedGameFolders&) = delete;
};
