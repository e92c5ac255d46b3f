#pragma once
// Pieces of a fuzz input written as the files of a scenario slot, so that a loader
// meets missing, short, oversized and oddly named files.
#include <array>
#include <filesystem>
#include <span>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"

// The first byte of a piece says how its file appears (the low two bits: missing, the
// rest of the piece alone, the base file with the rest written over its start, or the
// base file with the rest after its end) and bit 2 puts its name in capitals. A file
// without a piece is the base file; an empty piece is a missing file.
class SlotPieceWriter {
 public:
  // Makes the folder and writes the base's files of slot 000, where a slot's missing
  // campaign, ship-class, aircraft and device files are taken from.
  SlotPieceWriter(std::filesystem::path scenFolder, int slot, const ScenarioImages& base);

  // Piece i becomes file files[i]; a file is written only when it differs from what
  // the last call left.
  void Write(std::span<const DataFile> files, const std::vector<FuzzBytes>& pieces);
  // The piece becomes file files[chosen] and the other files are the base's.
  void WriteOne(std::span<const DataFile> files, size_t chosen, FuzzBytes piece);
  // The piece becomes the file; the other files stay as the last call left them, for a
  // reader that reads this file alone.
  void WriteOnly(DataFile file, FuzzBytes piece) { Put(file, StateOf(piece)); }

 private:
  // What a file was made of: its piece's first byte (NO_PIECE for the base file alone)
  // and the rest of the piece.
  struct FileState {
    int how = UNKNOWN;
    std::vector<uint8_t> rest;
    bool operator==(const FileState&) const = default;
  };
  static constexpr int UNKNOWN = -2;
  static constexpr int NO_PIECE = -1;
  static FileState StateOf(FuzzBytes piece);
  void Put(DataFile file, const FileState& wanted);
  // Rewrites a file that holds the base file changed at its start or lengthened so
  // that it holds the wanted one, writing only what differs; false when the file is
  // not such a file.
  bool PatchInPlace(const std::filesystem::path& path, std::span<const uint8_t> base, const FileState& last,
                    const FileState& wanted);

  std::filesystem::path scenFolder_;
  int slot_;
  const ScenarioImages& base_;
  std::array<FileState, DATA_FILE_COUNT> written_;
};

// Records [first, end) of a database file.
struct RecordRange {
  int first = 0;
  int end = 0;
};
// The records whose values lie in bytes [begin, end) of a database file: one range for
// each column the bytes reach (the files are stored column by column). None for the
// campaign file, which is one record.
std::vector<RecordRange> RecordsInBytes(DataFile file, size_t begin, size_t end);

// A temporary folder holding the demo scenario's slot, whose files each input replaces
// through a SlotPieceWriter; removed with the process.
class DemoSlotFolder {
 public:
  // The slot's files go to the named folder below the top one ("" for the top itself).
  explicit DemoSlotFolder(const char* slotFolder);

  const std::filesystem::path& Top() const { return top_.Path(); }
  const std::filesystem::path& SlotFolder() const { return slotFolder_; }
  void Write(std::span<const DataFile> files, const std::vector<FuzzBytes>& pieces) { writer_.Write(files, pieces); }
  void WriteOne(std::span<const DataFile> files, size_t chosen, FuzzBytes piece) {
    writer_.WriteOne(files, chosen, piece);
  }
  void WriteOnly(DataFile file, FuzzBytes piece) { writer_.WriteOnly(file, piece); }

 private:
  TempFolder top_;
  std::filesystem::path slotFolder_;
  SlotPieceWriter writer_;
};
