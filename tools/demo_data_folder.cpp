/*
 * Builds a demo data folder in two stages. WriteDemoGameFiles makes the folders, the marker, two
 * scenario slots and the hex map; WriteDemoDataFolder calls it first and then adds the cursor and
 * the pictures. Work stops at the first step that reports failure, and files written before that
 * stay on disk. Saving the map borrows the global folder table and base folders, which are put
 * back before the result is looked at, while gHexMap keeps the new map for the drawing code.
 */
#include "tools/demo_data_folder.h"

#include <cstdint>
#include <iterator>
#include <string_view>
#include <memory>
#include <system_error>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "engine/data_paths.h"
#include "platform/bitmap_file.h"
#include "shell/program_startup.h"
#include "tools/combat_art.h"
#include "tools/demo_scenario.h"
#include "tools/demo_scenario_pages.h"
#include "tools/end_game_art.h"
#include "tools/front_end_art.h"
#include "tools/game_button_art.h"
#include "tools/full_size_scenario.h"
#include "tools/map_art.h"
#include "world/hex_map.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view MARKER_TEXT = "Quorvane data folder\n";
constexpr const char* SUB_FOLDERS[] = {"art", "video", "sound", "save", "scen"};

constexpr int CURSOR_SIZE = 32;

bool Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

// The arrow, tip at the top left: 'X' black outline, '.' white, anything else the key.
constexpr const char* ARROW[] = {
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.........X",
    "X......XXXXX",
    "X...X..X",
    "X..XX..X",
    "X.X  X..X",
    "XX   X..X",
    "X     X..X",
    "      X..X",
    "       XX",
};

// The rows of ARROW differ in length and cover less than the 32 x 32 image, so a position past the
// end of a row or below the last row reads as a blank. For example, x = 5 in row 0 gives ' ',
// which becomes the key colour.
char ArrowPixel(int x, int y) {
  if (y >= static_cast<int>(std::size(ARROW))) return ' ';
  const std::string_view row = ARROW[y];
  return x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : ' ';
}

}  // namespace

// Success means the count written equals the size asked for, so a short write is a failure too.
// The size is passed on as 32 bits, which limits how much one call can write.
bool WriteDataFile(const fs::path& path, std::string_view bytes, std::string* error) {
  const auto size = static_cast<int32_t>(bytes.size());
  if (WriteWholeFile(path.string().c_str(), bytes.data(), size) == size) return true;
  return Fail(error, "cannot write " + path.string());
}

std::string MakeCursorBitmap() {
  return EncodeBitmapFile(CURSOR_SIZE, CURSOR_SIZE, [](int32_t x, int32_t y) -> uint32_t {
    switch (ArrowPixel(x, y)) {
      case 'X':
        return 0x000000;
      case '.':
        return 0xFFFFFF;
      default:
        return 0xFF00FF;  // the magenta key: transparent
    }
  });
}

bool WriteDemoGameFiles(const fs::path& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const char* sub : SUB_FOLDERS) {
    fs::create_directories(folder / sub, ec);
    // The outcome is judged by whether the folder exists now, not by the error code, so a folder
    // that was already there is accepted.
    if (!fs::is_directory(folder / sub)) return Fail(error, "cannot make the folder " + (folder / sub).string());
  }
  if (!WriteDataFile(folder / DATA_FOLDER_MARKER, MARKER_TEXT, error)) return false;

  auto images = std::make_unique<ScenarioImages>();
  FillDemoScenario(*images);
  if (!WriteScenarioImages(folder / "scen", DEMO_SCENARIO_SLOT, *images, DEMO_SCENARIO_COMMENT)) {
    return Fail(error, "cannot write the demo scenario into " + (folder / "scen").string());
  }
  auto fullSize = std::make_unique<ScenarioImages>();
  FillFullSizeScenario(*fullSize);
  if (!WriteScenarioImages(folder / "scen", FULL_SIZE_SCENARIO_SLOT, *fullSize, FULL_SIZE_SCENARIO_COMMENT)) {
    return Fail(error, "cannot write the full-size scenario into " + (folder / "scen").string());
  }

  // The map goes through the game's own hex-map writer, from the data folder.
  const FolderTable* previousTable = gFolderTable;
  const std::string previousBase = gBaseFolder;
  const std::string previousSecond = gSecondBaseFolder;
  SetFolderTable(&GAME_FOLDERS);
  SetBaseFolders(folder.string().c_str(), nullptr);
  // One map serves both slots: the demo's islands and the full-size scenario's land.
  BuildFullSizeHexMap(gHexMap);
  // The result is held back until the globals are restored, so a failed save also leaves the
  // caller's folders in force.
  const bool mapWritten = SaveHexData();
  SetFolderTable(previousTable);
  SetBaseFolders(previousBase.c_str(), previousSecond.c_str());
  if (!mapWritten) return Fail(error, "cannot write " + (folder / "qvzhex.dat").string());
  return true;
}

bool WriteDemoDataFolder(const fs::path& folder, std::string* error) {
  if (!WriteDemoGameFiles(folder, error)) return false;
  if (!WriteDataFile(folder / "art" / "mouse.bmp", MakeCursorBitmap(), error)) return false;
  // The map art is drawn from the hex map just written, still in gHexMap.
  return WriteMapArt(folder / "art", error) && WriteFrontEndArt(folder / "art", error) &&
         WriteGameButtonArt(folder / "art", error) && WriteEndGameArt(folder / "art", error) &&
         WriteCombatArt(folder / "art", error) &&
         WriteDemoScenarioPages(folder, error);
}
