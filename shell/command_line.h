#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_layout.h"
#include "world/saved_game.h"

// Start-up settings: fixed before the display exists, from the command-line switches.

constexpr int32_t FONT_NAME_SIZE = 20;

// Face and base point size of the four bitmap fonts.
extern char gFontName[FONT_NAME_SIZE];
extern int32_t gFontSize;
// Colour depth of the display in bits.
extern int32_t gColourDepth;
// 1: the developer hex-map editor of the orders-phase map.
extern uint8_t gMapEditorMode;

// What the switches decide beyond the globals above.
struct StartupSwitches {
  bool fullScreen;
  // The window's close request and F12 end the program at once.
  bool quitOnClose;
  // Room asked for the engine's integer recorder, 0 none.
  int32_t recorderCapacity;
};

// Puts every setting above to its default.
void SetStartupDefaults();
// Applies the switches among the program's arguments. A switch counts only as a whole
// argument, so a folder name holding "-w" or "-mew" changes nothing; "-wd" is itself
// windowed with the quick close.
StartupSwitches ApplyCommandLineSwitches(const std::vector<std::string>& arguments);
// The arguments of a command line given as one text, split at blanks.
std::vector<std::string> SplitCommandLine(const char* commandLine);
