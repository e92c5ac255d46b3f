#pragma once

#include <filesystem>

#include "engine/data_paths.h"
#include "shell/program_startup.h"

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
