// Arbitrary bytes as the text files the front end reads for a scenario: the title
// from its comment file "scnNNN.cmt", and the brief, details and history pages. Every
// row the pages hold must end within its buffer, since the page draws it as a string.
//
// The first byte chooses the side the computer plays, which picks the details and
// history files; the rest is cut into up to four pieces (see SplitFuzzInput): the
// comment file, the brief, the details and the history. A file without a piece is
// missing. The other slots are listed once, empty; each input lists its own slot and
// reads its pages, the way the front end does when the slot is chosen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data_paths.h"
#include "fuzz/fuzz_input.h"
#include "shell/front_end.h"
#include "shell/front_end_lists.h"
#include "tests/support/game_folders.h"
#include "tests/support/temp_folder.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"

namespace {

constexpr int SLOT = 26;
constexpr int32_t TEXT_WIDTH = 60;  // the front end's page width
constexpr const char* SIDE_LETTERS = "ajn";

struct Fixture {
  Fixture() {
    folder.WriteFile("qvzfind.txt", "");
    std::filesystem::create_directories(folder.Path() / "scen");
    std::filesystem::create_directories(folder.Path() / "save");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder.Str().c_str(), nullptr);
    ListScenariosAndSaves();
  }
  TempFolder folder;
  // The files the last input wrote, removed before the next one writes its own.
  std::vector<std::filesystem::path> written;
};

void CheckRowsEnd(const ScenarioText& text) {
  if (text.count < 0 || text.count > SCENARIO_TEXT_ROWS) std::abort();
  for (int32_t row = 0; row < text.count; ++row) {
    if (std::memchr(text.rows[row], 0, SCENARIO_TEXT_WIDTH) == nullptr) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static Fixture fixture;
  if (size == 0) return 0;
  const int side = data[0] % 3;
  const std::vector<FuzzBytes> pieces = SplitFuzzInput(FuzzBytes(data + 1, size - 1), 4);

  char names[4][32];
  std::snprintf(names[0], sizeof names[0], "scn%.3d.cmt", SLOT);
  std::snprintf(names[1], sizeof names[1], "scen%.3d.txt", SLOT);
  std::snprintf(names[2], sizeof names[2], "%cdetail%.3d.txt", SIDE_LETTERS[side], SLOT);
  std::snprintf(names[3], sizeof names[3], "%chistory%.3d.txt", SIDE_LETTERS[side], SLOT);
  const std::filesystem::path scen = fixture.folder.Path() / "scen";
  std::error_code error;
  for (const std::filesystem::path& path : fixture.written) std::filesystem::remove(path, error);
  fixture.written.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    fixture.written.push_back(scen / names[i]);
    WriteFuzzFile(fixture.written.back(), pieces[i]);
  }

  gComputerSide = static_cast<int16_t>(side);
  gCampaignState.scenario = SLOT;
  ListScenarioTitle(SLOT);
  if (std::memchr(gScenarioTitles[SLOT], 0, SLOT_TITLE_SIZE) == nullptr) std::abort();
  ReadScenarioTexts(0, TEXT_WIDTH);
  for (const ScenarioText* text : {&gScenarioBrief, &gScenarioDetails, &gScenarioHistory}) CheckRowsEnd(*text);
  return 0;
}
