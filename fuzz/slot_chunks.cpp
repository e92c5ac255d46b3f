/*
 * Keeps the files of one scenario slot on disk in step with a wanted state for each, touching the
 * disk only where a state changed. A piece is split into its leading byte and the rest; Put
 * compares that with the state remembered for the file, then patches the file where it stands or
 * removes it and writes it anew. The remembered states hold only while nothing else changes these
 * files. RecordsInBytes works the other way, from byte positions in a file to record numbers.
 */
#include "fuzz/slot_chunks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "dbfiles/scenario_slot.h"
#include "tools/demo_scenario.h"

namespace {

// How a piece's file appears, in the low two bits of its first byte.
constexpr int MISSING = 0, ALONE = 1, OVER_BASE = 2, AFTER_BASE = 3;
constexpr uint8_t CAPITALS_BIT = 4;

// The demo scenario's files as the demo-data tool writes them.
const ScenarioImages& DemoScenarioImages() {
  static const std::unique_ptr<ScenarioImages> images = [] {
    auto made = std::make_unique<ScenarioImages>();
    FillDemoScenario(*made);
    return made;
  }();
  return *images;
}

}  // namespace

// Only a reference to the base is kept, so the images must outlive the writer. The remembered
// states start as UNKNOWN, which equals no wanted state, so the first Put of a file always goes
// through to the disk.
SlotPieceWriter::SlotPieceWriter(std::filesystem::path scenFolder, int slot, const ScenarioImages& base)
    : scenFolder_(std::move(scenFolder)), slot_(slot), base_(base) {
  std::filesystem::create_directories(scenFolder_);
  for (const DataFileInfo& info : DATA_FILES) {
    if (info.fallsBackToSlot0) WriteFuzzFile(SlotFilePath(scenFolder_, info.file, 0), base_.BytesOf(info.file));
  }
}

SlotPieceWriter::FileState SlotPieceWriter::StateOf(FuzzBytes piece) {
  // An empty piece stands for a missing file.
  FileState state{piece.empty() ? MISSING : piece[0], {}};
  if (!piece.empty()) state.rest.assign(piece.begin() + 1, piece.end());
  return state;
}

void SlotPieceWriter::Write(std::span<const DataFile> files, const std::vector<FuzzBytes>& pieces) {
  for (size_t i = 0; i < files.size(); ++i) Put(files[i], i < pieces.size() ? StateOf(pieces[i]) : FileState{NO_PIECE, {}});
}

void SlotPieceWriter::WriteOne(std::span<const DataFile> files, size_t chosen, FuzzBytes piece) {
  for (size_t i = 0; i < files.size(); ++i) Put(files[i], i == chosen ? StateOf(piece) : FileState{NO_PIECE, {}});
}

namespace {

// The form of a file state; the base file alone is the base with nothing over it.
int FormOf(int how) { return how < 0 ? OVER_BASE : how & 3; }
bool NamedInCapitals(int how) { return how >= 0 && (how & CAPITALS_BIT) != 0; }

bool WriteAt(int fd, std::span<const uint8_t> bytes, size_t offset) {
  return bytes.empty() ||
         ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

bool SlotPieceWriter::PatchInPlace(const std::filesystem::path& path, std::span<const uint8_t> base,
                                   const FileState& last, const FileState& wanted) {
  const int lastForm = FormOf(last.how), wantedForm = FormOf(wanted.how);
  // FormOf turns UNKNOWN into OVER_BASE, so it must be refused by itself: there may be no file to
  // open yet.
  if (last.how == UNKNOWN || NamedInCapitals(last.how) != NamedInCapitals(wanted.how)) return false;
  if (lastForm != OVER_BASE && lastForm != AFTER_BASE) return false;
  if (wantedForm != OVER_BASE && wantedForm != AFTER_BASE) return false;
  auto head = [&](const FileState& state) {
    const size_t length = FormOf(state.how) == OVER_BASE ? std::min(state.rest.size(), base.size()) : 0;
    return std::span<const uint8_t>(state.rest.data(), length);
  };
  auto tail = [&](const FileState& state) {
    return FormOf(state.how) == AFTER_BASE ? std::span<const uint8_t>(state.rest) : std::span<const uint8_t>();
  };
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) std::abort();
  // The base's bytes must go back over the last head before the wanted head is written. With 10
  // bytes changed last time and 4 wanted now, bytes 0 to 9 are restored, then 0 to 3 overwritten.
  // An old tail needs no restoring, since the length is set and the wanted tail written whole.
  const bool written = WriteAt(fd, base.first(head(last).size()), 0) && WriteAt(fd, head(wanted), 0) &&
                       ::ftruncate(fd, static_cast<off_t>(base.size() + tail(wanted).size())) == 0 &&
                       WriteAt(fd, tail(wanted), base.size());
  if (!written || ::close(fd) != 0) std::abort();
  return true;
}

void SlotPieceWriter::Put(DataFile file, const FileState& wanted) {
  FileState& last = written_[static_cast<size_t>(file)];
  if (last == wanted) return;
  const std::string name = SlotFileName(file, slot_);
  const std::span<const uint8_t> base = base_.BytesOf(file);
  const std::filesystem::path path = scenFolder_ / (NamedInCapitals(wanted.how) ? InCapitals(name) : name);
  if (PatchInPlace(path, base, last, wanted)) {
    last = wanted;
    return;
  }
  // The last file may stand under either spelling, and a missing one is no error here.
  std::error_code error;
  std::filesystem::remove(scenFolder_ / name, error);
  std::filesystem::remove(scenFolder_ / InCapitals(name), error);

  const std::span<const uint8_t> rest(wanted.rest);
  // Bytes of the piece past the base's end are dropped, so the OVER_BASE form keeps the base's
  // length.
  const size_t over = std::min(rest.size(), base.size());
  switch (FormOf(wanted.how)) {
    case MISSING:
      break;
    case ALONE:
      WriteFuzzFile(path, rest);
      break;
    case OVER_BASE:
      WriteFuzzFile(path, rest.first(over), base.subspan(over));
      break;
    case AFTER_BASE:
      WriteFuzzFile(path, base, rest);
      break;
  }
  last = wanted;
}

std::vector<RecordRange> RecordsInBytes(DataFile file, size_t begin, size_t end) {
  std::vector<RecordRange> ranges;
  for (const Column& column : ColumnsOf(file)) {
    const size_t perRecord = column.BytesPerRecord();
    const size_t columnEnd = column.start + perRecord * InfoOf(file).records;
    const size_t from = std::max<size_t>(begin, column.start), to = std::min(end, columnEnd);
    if (from >= to) continue;
    // Rounds outward to whole records: for a column at byte 100 with 2 bytes a record, bytes [103,
    // 106) give first 3 / 2 = 1 and end 5 / 2 + 1 = 3, so records 1 and 2.
    ranges.push_back({static_cast<int>((from - column.start) / perRecord),
                      static_cast<int>((to - 1 - column.start) / perRecord) + 1});
  }
  return ranges;
}

// Members are built in the order of their declaration: the temporary folder, the path inside it,
// then the writer, which creates that path.
DemoSlotFolder::DemoSlotFolder(const char* slotFolder)
    : slotFolder_(top_.Path() / slotFolder), writer_(slotFolder_, DEMO_SCENARIO_SLOT, DemoScenarioImages()) {}
