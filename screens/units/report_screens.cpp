#include "screens/units/report_screens.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/overlay.h"
#include "engine/scroll_list.h"
#include "engine/track_player.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t REPORT_LIST = 0;
constexpr int32_t REPORT_ROW_HEIGHT = 14;
constexpr int32_t REPORT_ROW_X = 30;
constexpr int32_t REPORT_LINE_LIMIT = 512;
constexpr int32_t EXIT_BUTTON = 100000000;
constexpr int32_t EXIT_PICTURE = 200005;
constexpr int32_t SCREEN_SOUND_SLOT = 105;
constexpr int32_t SCREEN_SOUND = 1045;
// A signals-intelligence file starts with its header and an empty line; a file with no
// line after them holds no report. Counting fewer than four rows as empty would print
// "No reports" under a file's one report line, so a single line still counts as a report.
constexpr int32_t SIGINT_HEADER_ROWS = 2;

struct ReportScreen {
  const char* file;
  void (*art)();
  const char* exitHint;
  bool sigint;
};

// Adds every line of the file to the list; the number of rows added (none when the
// file is missing: the report is then just empty).
int32_t ListReportFile(const char* file) {
  std::FILE* in = std::fopen(ReportPath(file).c_str(), "rb");
  if (!in) return 0;
  int32_t rows = 0;
  char line[REPORT_LINE_LIMIT];
  while (std::fgets(line, sizeof line, in)) {
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
    AddScrollListText(REPORT_LIST, REPORT_ROW_X, rows * REPORT_ROW_HEIGHT, "%s", line);
    ++rows;
  }
  std::fclose(in);
  return rows;
}

void DrawReportScreen(const ReportScreen& screen) {
  HideAllTextWindows();
  // The screen that opened this one (the orders map or the intelligence screen) leaves
  // its buttons behind: under the report's art they would light up under the mouse and
  // take clicks that the report ignores.
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  screen.art();
  DrawFormattedText(65, 90, "Exit");
  CreateButton(EXIT_BUTTON, 45, 90, EXIT_PICTURE);
  AddHint(EXIT_BUTTON, "%s", screen.exitHint);
  CloseScrollList(REPORT_LIST);
  OpenScrollList(REPORT_LIST, Rect{30, 135, 430, 570}, -1);
  int32_t rows = ListReportFile(screen.file);
  if (screen.sigint && rows <= SIGINT_HEADER_ROWS) {
    AddScrollListText(REPORT_LIST, REPORT_ROW_X, rows * REPORT_ROW_HEIGHT, "%s",
                      "No reports on enemy activity available.");
  }
  DrawScrollList(REPORT_LIST, false);
  PresentScreen();
}

void RunReportScreen(const ReportScreen& screen) {
  gRedrawScreen = 1;
  int32_t sound = -1;
  if (gPreferences.mainVolume != 0 && gSoundTrackPlayer.CountPlayingTracks(0) == 0)
    sound = gSoundTrackPlayer.PlayTrackFile("1045.sfx", 1, SCREEN_SOUND, false, 0);
  ResetScrollListView(REPORT_LIST);
  SelectTextColor(0);
  while (gMainWindow) {
    if (gRedrawScreen) {
      DrawReportScreen(screen);
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == EXIT_BUTTON) break;
  }
  HideAllTextWindows();
  CloseScrollList(REPORT_LIST);
  SelectTextColor(4);
  if (sound >= 0) gSoundTrackPlayer.StopTrack(sound);
  StopSound(SCREEN_SOUND_SLOT);
}

}  // namespace

void CombatReportScreen() {
  RunReportScreen({COMBAT_REPORT_FILE, DrawCombatReportArt, "Exit the combat report screen.", false});
}

void OperationsReportScreen() {
  RunReportScreen({OPERATIONS_REPORT_FILE, DrawOperationsReportArt, "Exit the operations report screen.", false});
}

// Only the viewing side's own signals intelligence is shown.
void SigintReportScreen() {
  const char* file = gAiActingSide == SIDE_ALLIED ? ALLIED_SIGINT_FILE : JAPANESE_SIGINT_FILE;
  RunReportScreen({file, DrawSigintReportArt, "Exit the signals intelligence screen.", true});
}
