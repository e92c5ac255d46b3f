/*
 * Prepares the globals for a turn test, records the steps it runs and reads its saved games back
 * for comparison. SetUp points the game at the fixture's folder, clears the world, sets fixed
 * preferences and installs RecordStep as observer; TearDown takes the observer and folders away
 * again. The observer is a plain function, so the steps are kept in gRecordedSteps, shared by all
 * tests in the process. SavedGameContent and FirstDifference both walk blocks of a 4-byte id, a
 * 4-byte size and the data.
 */
#include "tests/support/turn_fixture.h"

#include <zlib.h>

#include <cstring>

#include "engine/data_paths.h"
#include "shell/command_line.h"
#include "shell/program_startup.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "turn/turn_loop.h"
#include "turn/turn_steps.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

std::vector<std::string> gRecordedSteps;

void RecordStep(const char* step) { gRecordedSteps.emplace_back(step); }

}  // namespace

void TurnTest::SetUp() {
  std::filesystem::create_directories(SaveFolder());
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder_.Str().c_str(), nullptr);

  // What the program clears between games, so that nothing of the game the test
  // before this one played in the same process (its listening tables, counts, free
  // lists) reaches this one. The pilot and plane tables are taken from a live pool
  // first: a test before this one may have ended the pool (a fatal stop frees it).
  ResetAirWorld();
  // ResetAirWorld may have allocated the pilot and plane tables at new addresses, so an attach
  // follows each call of it.
  AttachHeapSaveBlocks();
  ZeroGameStateBlocks();
  ResetWorld();
  ResetAirWorld();
  AttachHeapSaveBlocks();
  // Must come after ResetWorld, which zeroes the whole of gCampaignState.
  gCampaignState.lastTurn = 1000;
  gCampaignState.gameSeed = 1234;

  gPreferences = Preferences{};
  gPreferences.recordTag = 2;
  gPreferences.fogOfWar = 1;
  gPreferences.turnCycle = 1;
  gPreferences.combatReport = 1;
  gPreferences.combatAnimation = 1;

  // ResetWorld sets this to AI_PLAYS_NONE, so the assignment has to follow it.
  gComputerSide = AI_PLAYS_BOTH;
  gAutosaveCadence = 0;
  gExtraAutosave = 0;
  gTurnsRunning = 1;
  gLeaveGame = 0;
  gGameRunning = 0;
  gGameOverReview = 0;
  std::memset(gSaveSlotDescriptions, 0, sizeof gSaveSlotDescriptions);

  gCombatReportLineCount = 0;
  gOperationsReportLineCount = 0;
  gCombatReportNewFile = 1;
  gOperationsReportNewFile = 1;

  // The list outlives each fixture; without this a test would see the steps of the one before.
  ClearSteps();
  SetTurnStepObserver(RecordStep);
}

void TurnTest::TearDown() {
  SetTurnStepObserver(nullptr);
  // The temporary folder is removed when the fixture is destroyed, after TearDown, so the game
  // must not keep pointing at it.
  SetBaseFolders(nullptr, nullptr);
  SetFolderTable(nullptr);
}

std::string TurnTest::ReadSaveFolderFile(const std::string& name) const { return folder_.ReadFile("save/" + name); }

bool TurnTest::SaveFolderHas(const std::string& name) const { return std::filesystem::exists(SaveFolder() / name); }

std::vector<std::string> TurnTest::Steps() {
  std::vector<std::string> steps;
  for (const std::string& step : gRecordedSteps) {
    if (step != "TickUserInterface") steps.push_back(step);
  }
  return steps;
}

std::vector<std::string> TurnTest::AllSteps() { return gRecordedSteps; }

void TurnTest::ClearSteps() { gRecordedSteps.clear(); }

std::string TurnTest::SavedGameContent(int slot) const {
  char name[32];
  // Slot 7 gives "qvz007.sav".
  std::snprintf(name, sizeof name, "qvz%03d.sav", slot);
  const std::string path = (SaveFolder() / name).string();
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string content;
  char buffer[1 << 16];
  // gzread returns 0 at the end and a negative number on an error; both end the loop with what was
  // read so far.
  for (int got; (got = gzread(file, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<size_t>(got));
  gzclose(file);
  // Drop the description block (id 38, first in the file).
  std::string blocks;
  // A block of 100 bytes at offset 0 puts the next header at 108. A negative size, or one running
  // past the end, gives an empty result just as a missing file does, so a test should check that
  // the content is not empty before comparing.
  for (size_t at = 0; at + 8 <= content.size();) {
    int32_t id = 0;
    int32_t size = 0;
    std::memcpy(&id, content.data() + at, 4);
    std::memcpy(&size, content.data() + at + 4, 4);
    if (size < 0 || at + 8 + static_cast<size_t>(size) > content.size()) return {};
    if (id != 38) blocks.append(content, at, 8 + static_cast<size_t>(size));
    at += 8 + static_cast<size_t>(size);
  }
  return blocks;
}

std::string TurnTest::FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  size_t at = 0;
  // Block limits are read from a, and b is compared over the same range. The reported byte counts
  // from the start of the block's data, after its header: a difference in the third data byte is
  // "byte 2". Equal blocks up to the end of one content lead to the message on lengths.
  while (at + 8 <= a.size() && at + 8 <= b.size()) {
    int32_t id = 0;
    int32_t size = 0;
    std::memcpy(&id, a.data() + at, 4);
    std::memcpy(&size, a.data() + at + 4, 4);
    const size_t end = at + 8 + static_cast<size_t>(size);
    if (a.compare(at, end - at, b, at, end - at) != 0) {
      size_t byte = 0;
      while (at + 8 + byte < end && a[at + 8 + byte] == b[at + 8 + byte]) ++byte;
      return "block " + std::to_string(id) + " at byte " + std::to_string(byte);
    }
    at = end;
  }
  return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

std::string DashLine() { return std::string(80, '-'); }
