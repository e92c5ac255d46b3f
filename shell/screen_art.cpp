/*
 * Loads full-screen pictures by file name, draws them on the work surface and copes with missing
 * ones. The save picture is required and its absence is fatal, while a missing loading picture is
 * only noted in the trace, once per name. The loading screen also places the progress bar, from
 * the same table that names its file. AddLabelledBox builds a plain button where a button picture
 * is missing.
 */
#include "shell/screen_art.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "engine/sprite.h"
#include "screens/background_pictures.h"
#include "screens/screen_layout.h"
#include "shell/loading_progress.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t JAPANESE_SAVE_ART = 215000;
constexpr int32_t ALLIED_SAVE_ART = 215500;
constexpr int32_t LOAD_SCREEN_ART = 213000;
constexpr int32_t WIDE_SCREEN = 1024;

// One loading screen: its file name pattern and the place of the progress bar in each of the two
// picture sizes.
struct LoadScreen {
  const char* file;  // %d: the screen width
  GridRect narrowBar;
  GridRect wideBar;
};
// The order matters: LoadScreenOfKind takes entry 1 for PROGRAM_START_SCREEN and entry 0 for any
// other kind.
constexpr LoadScreen LOAD_SCREENS[2] = {
    {"startgame_%d.bmp", {253, 480, 550, 498}, {364, 600, 662, 618}},
    {"openloadscreen_%d.bmp", {251, 502, 549, 520}, {363, 626, 660, 644}},
};

// The pictures already named as missing.
std::set<std::string> gMissingArtNoted;
constexpr uint32_t MISSING_BUTTON_BOX = 0x403828;
constexpr uint32_t MISSING_BUTTON_HOVER_BOX = 0x605040;

const LoadScreen& LoadScreenOfKind(int32_t kind) {
  return LOAD_SCREENS[kind == PROGRAM_START_SCREEN ? 1 : 0];
}
}  // namespace

void DrawSaveScreenArt() {
  const bool allied = gAiActingSide == SIDE_ALLIED;
  // The layout picks the picture, not the window: a resized window keeps its layout.
  const bool wide = gLayout1024 != 0;
  const char* file = allied ? (wide ? "lasave.bmp" : "asave.bmp") : (wide ? "ljsave.bmp" : "jsave.bmp");
  const int32_t index = LoadBackgroundPicture(file, allied ? ALLIED_SAVE_ART : JAPANESE_SAVE_ART);
  // A negative index must not get past this line, because the draw below uses it in gImage.
  if (index < 0) FatalError("Error: save.bmp art load failed");
  DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

// GAME_START_SCREEN at width 1024 gives "startgame_1024.bmp".
std::string LoadScreenFile(int32_t kind, int32_t screenWidth) {
  char file[64];
  std::snprintf(file, sizeof file, LoadScreenOfKind(kind).file, screenWidth);
  return file;
}

GridRect LoadScreenBar(int32_t kind, int32_t screenWidth) {
  const LoadScreen& screen = LoadScreenOfKind(kind);
  // Every width other than 1024 gets the narrow bar.
  return screenWidth == WIDE_SCREEN ? screen.wideBar : screen.narrowBar;
}

void ShowLoadScreenArt(int32_t present, int32_t kind) {
  // Set before the picture is loaded, so the bar has its place even when the picture is missing.
  gProgressBarRect = LoadScreenBar(kind, gScreenWidth);
  const std::string file = LoadScreenFile(kind, gScreenWidth);
  const int32_t index = LoadBackgroundPicture(file.c_str(), LOAD_SCREEN_ART);
  if (index < 0) {
    NoteMissingArt(file.c_str());
    return;
  }
  ReleaseLayerSurfaces();
  DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
  // The picture is already on the work surface, so the image can go. Both kinds share this one id.
  FreeImage(LOAD_SCREEN_ART, false);
  if (present) PresentWorkSurface();
}

void ShowLoadingScreen(bool present) { ShowLoadScreenArt(present ? 1 : 0, GAME_START_SCREEN); }

void NoteMissingArt(const char* fileName) {
  // A null name is recorded as an empty one.
  const std::string name = fileName ? fileName : "";
  if (!gMissingArtNoted.insert(name).second) return;
  const std::string line = "missing picture: art\\" + name;
  WriteTraceLine(line.c_str());
}

void ForgetMissingArt() { gMissingArtNoted.clear(); }

void AddLabelledBox(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const char* label,
                    int32_t hotkey, void (*callback)(int32_t)) {
  Button record;
  // The minimum width is dropped to 0 so that the record is sized without it, then restored for
  // the text buttons made later.
  const int32_t minimumWidth = gMinTextButtonWidth;
  gMinTextButtonWidth = 0;
  InitButtonRecord(id, x, y, 0, label ? label : "", &record);
  gMinTextButtonWidth = minimumWidth;
  // The box only grows: with x 10 and width 80, a label ending at 60 is widened to 90, but one
  // ending at 120 stays.
  record.right = std::max(record.right, x + width);
  record.bottom = std::max(record.bottom, y + height);
  record.centreText = true;
  record.hotkey = hotkey;
  record.callback = callback;
  for (uint32_t& box : record.boxColours) box = MISSING_BUTTON_BOX;
  // Has to follow the loop, which gives every state the plain colour.
  record.boxColours[BUTTON_HOVER] = record.boxColours[BUTTON_HOVER | BUTTON_SELECTED] = MISSING_BUTTON_HOVER_BOX;
  AddButtonRecord(&record, true);
}
