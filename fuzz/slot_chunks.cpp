#include "fuzz/slot_chunks.h"

#include <algorithm>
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

SlotPieceWriter::SlotPieceWriter(std::filesystem::path scenFolder, int slot, const ScenarioImages& base)
    : scenFolder_(std::move(scenFolder)), slot_(slot), base_(base) {
  std::filesystem::create_directories(scenFolder_);
  for (const DataFileInfo& info : DATA_FILES) {
    if (info.fallsBackToSlot0) WriteFuzzFile(SlotFilePath(scenFolder_, info.file, 0), base_.BytesOf(info.file));
  }
}

void SlotPieceWriter::Write(std::span<const DataFile> files, const std::vector<FuzzBytes>& pieces) {
  for (size_t i = 0; i < files.size(); ++i) {
    FileState wanted{NO_PIECE, {}};
    if (i < pieces.size()) {
      // An empty piece stands for a missing file.
      wanted.how = pieces[i].empty() ? MISSING : pieces[i][0];
      if (!pieces[i].empty()) wanted.rest.assign(pieces[i].begin() + 1, pieces[i].end());
    }
    Put(files[i], wanted);
  }
}

void SlotPieceWriter::Put(DataFile file, const FileState& wanted) {
  FileState& last = written_[static_cast<size_t>(file)];
  if (last == wanted) return;
  const std::string name = SlotFileName(file, slot_);
  std::error_code error;
  std::filesystem::remove(scenFolder_ / name, error);
  std::filesystem::remove(scenFolder_ / InCapitals(name), error);

  const std::span<const uint8_t> base = base_.BytesOf(file);
  const bool capitals = wanted.how != NO_PIECE && (wanted.how & CAPITALS_BIT) != 0;
  const std::filesystem::path path = scenFolder_ / (capitals ? InCapitals(name) : name);
  std::vector<uint8_t> bytes;
  switch (wanted.how == NO_PIECE ? OVER_BASE : wanted.how & 3) {
    case MISSING:
      break;
    case ALONE:
      WriteFuzzFile(path, wanted.rest);
      break;
    case OVER_BASE:
      bytes.assign(base.begin(), base.end());
      std::copy_n(wanted.rest.begin(), std::min(wanted.rest.size(), bytes.size()), bytes.begin());
      WriteFuzzFile(path, bytes);
      break;
    case AFTER_BASE:
      bytes.assign(base.begin(), base.end());
      bytes.insert(bytes.end(), wanted.rest.begin(), wanted.rest.end());
      WriteFuzzFile(path, bytes);
      break;
  }
  last = wanted;
}

DemoSlotFolder::DemoSlotFolder(const char* slotFolder)
    : slotFolder_(top_.Path() / slotFolder), writer_(slotFolder_, DEMO_SCENARIO_SLOT, DemoScenarioImages()) {}
