#include "shell/command_line.h"

#include "screens/map_view.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

char gFontName[FONT_NAME_SIZE] = "Times New Roman";
int32_t gFontSize = 14;
int32_t gColourDepth = 16;
uint8_t gMapEditorMode;

namespace {
constexpr int32_t RECORDER_ENTRIES = 100000;

void SetFontName(const char* name) {
  std::snprintf(gFontName, sizeof gFontName, "%s", name);
}
}  // namespace

void SetStartupDefaults() {
  SetFontName("Times New Roman");
  gFontSize = 14;
  gColourDepth = 16;
  gColourBlindMode = 0;
  gMapEditorMode = 0;
  gAutosaveCadence = 0;
  gExtraAutosave = 0;
  gHexCodeOverlay = 0;
  gLayout1024 = 1;
}

std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> arguments;
  std::istringstream words(commandLine ? commandLine : "");
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

StartupSwitches ApplyCommandLineSwitches(const std::vector<std::string>& arguments) {
  StartupSwitches out{true, false, 0};
  auto has = [&arguments](const char* sw) {
    return std::find(arguments.begin(), arguments.end(), sw) != arguments.end();
  };
  if (has("-colorBlind")) gColourBlindMode = 1;
  if (has("-deepColor")) gColourDepth = 32;
  if (has("-altFont")) {
    SetFontName("Lucida Sans Unicode");
    gFontSize = 15;
  }
  if (has("-mew")) {
    gMapEditorMode = 1;
    out.quitOnClose = true;
  }
  if (has("-w")) {
    out.fullScreen = false;
    out.quitOnClose = true;
  }
  if (has("-wd")) {
    gAutosaveCadence = 1;
    out.fullScreen = false;
    out.quitOnClose = true;
  }
  if (has("-ww")) {
    gAutosaveCadence = 7;
    out.fullScreen = false;
    out.quitOnClose = true;
  }
  if (has("-fd")) {
    gAutosaveCadence = 1;
    out.quitOnClose = true;
  }
  if (has("-fw")) {
    gAutosaveCadence = 7;
    out.quitOnClose = true;
  }
  if (has("-d")) out.quitOnClose = true;
  if (has("-r")) gHexCodeOverlay = 1;
  if (has("-1024")) gLayout1024 = 1;
  if (has("-rt")) out.recorderCapacity = RECORDER_ENTRIES;
  if (has("-autosave")) gExtraAutosave = 1;
  return out;
}
