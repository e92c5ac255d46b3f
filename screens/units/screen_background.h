#pragma once

#include <cstdint>

#include "engine/random.h"
#include "engine/surface.h"

// The background picture of the game's screens by screen id, the full-screen pictures
// of the modal screens, the ambient sounds, and the hint line and message panels.

constexpr int32_t SCREEN_BACKGROUND_IDS = 11;
// The screen id of the panels of the unit, base, naval and air screens.
constexpr int32_t PANEL_SCREEN_BACKGROUND = 5;

// The art set each side's background of each screen id was loaded with; -1 while none.
extern int32_t gBackgroundArtSet[2][SCREEN_BACKGROUND_IDS];
// The ambient sound played last (1025-1033).
extern int32_t gLastAmbientSound;
// The generator of looks and sounds: ambient and panel sounds, panel effects, shown
// loadouts, combat animations. Drawing never draws from the game's own generators, so
// a game runs the same with a window or without one.
extern RandomGen gLooksRandom;

// Draws the background picture of a screen id (0-9; 10 has none) for the acting side,
// the layout and the side's art set, at its place on the target (the work surface
// when none). A change of the art set loads the side's new picture.
void DrawScreenBackground(int32_t screenId, Surface* target = nullptr);

// A full-screen picture in the art folder, loaded under its image key on first use
// (hot spot at its top-left corner); its store index, or -1 when it cannot be had.
int32_t LoadScreenPicture(const char* file, int32_t key);
// Draws the picture of the current layout (the wide file in the 1024 x 768 layout) at
// the screen's origin; nothing when it cannot be had.
void DrawLayoutPicture(const char* wideFile, const char* narrowFile, int32_t key);

// Starts a new ambient sound on track 0 of the looping player while a game runs, the
// application is active, the main volume is up and nothing plays there: 1025.sfx to
// 1033.sfx, never the same one twice in a row.
void PlayAmbientSoundNow(bool gameRunning);

// The hint line near the cursor (panel 4): its text and where it stands.
constexpr int32_t HINT_LINE_TEXT_SIZE = 500;
extern char gHintLineText[HINT_LINE_TEXT_SIZE];
extern int32_t gHintLineX;
extern int32_t gHintLineY;
// Redraw 1 empties the hint line; otherwise a non-empty text is drawn on its box.
void DrawHintLine(int32_t panel, int32_t redraw);

// The small message panel (panel 6) and its Close Window button.
void DrawMessagePanel(int32_t panel, int32_t redraw);
void HandleMessagePanel(int32_t code);
