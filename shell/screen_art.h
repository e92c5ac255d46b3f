#pragma once
#include <cstdint>
#include <string>

#include "engine/map_grid.h"

// Full-screen background pictures, loaded into the image store on first use and drawn
// at the top-left corner of the work surface.

// The save screen's picture for the acting side and the screen width; a picture
// that cannot be loaded stops the program.
void DrawSaveScreenArt();

// The loading screens: 1 the program's start, 0 a game being built or loaded.
constexpr int32_t PROGRAM_START_SCREEN = 1;
constexpr int32_t GAME_START_SCREEN = 0;
// The picture file of a loading screen at the screen width.
std::string LoadScreenFile(int32_t kind, int32_t screenWidth);
// Where its progress bar runs, in screen pixels.
GridRect LoadScreenBar(int32_t kind, int32_t screenWidth);
// Shows the loading screen of a kind, presenting it when asked, and makes its bar the
// one that AdvanceProgressBar fills. A missing picture leaves the screen as it was.
void ShowLoadScreenArt(int32_t present, int32_t kind);
// The loading screen shown before a game is built or loaded.
void ShowLoadingScreen(bool present);

// Names the picture in the program's trace the first time it is found missing since
// start-up; the screens go on without it.
void NoteMissingArt(const char* fileName);
// Start-up forgets what was named, so each missing picture is named again.
void ForgetMissingArt();
// A button standing in for one whose picture is missing: a box at least the picture's
// size with the label centred, the hot key and callback kept.
void AddLabelledBox(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const char* label,
                    int32_t hotkey, void (*callback)(int32_t));
