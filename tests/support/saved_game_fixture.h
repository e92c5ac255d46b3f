#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Saved-game tests run against a data folder of their own with a "save" folder, with
// the pilot and plane tables taken and every registered block zeroed before each test.
class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path SaveFolder() const { return folder_.Path() / "save"; }
  std::filesystem::path SlotFile(int slot) const;

  // A small world filled directly in the tables: a base and a task force with ship
  // chains, an air group with plane and pilot chains, a flight, free lists, minefields,
  // map cells and settings, dated 7 December 1941.
  static void FillSmallWorld();
  // Zeroes the memory of every registered block, flagged for the reset or not.
  static void ZeroAllBlocks();

  // Every registered block's bytes, in registry order.
  static std::vector<std::string> SnapshotBlocks();
  // A digest of every registered block's bytes, in registry order: cheap enough to take
  // around every refused load.
  static std::vector<size_t> DigestBlocks();
  // The uncompressed content of a gzip file.
  static std::string ReadDecompressed(const std::filesystem::path& file);
  // Writes a gzip file of block records, each {id, size} and the bytes.
  struct RawBlock {
    int32_t id;
    std::string bytes;
    std::optional<int32_t> declaredSize = std::nullopt;  // the size in the head, if not the bytes' size
  };
  static void WriteRawSave(const std::filesystem::path& file, const std::vector<RawBlock>& blocks);
  // Writes the live state as SaveGame would, but at the fastest compression level, for
  // tests that need many files of spoiled states.
  static void WriteLiveState(const std::filesystem::path& file);
  // The block records of an uncompressed save, in file order.
  static std::vector<RawBlock> SplitBlocks(const std::string& content);
  // The bytes of a registered block as memory holds them.
  static std::string BlockBytes(int32_t id);

 private:
  TempFolder folder_;
};
