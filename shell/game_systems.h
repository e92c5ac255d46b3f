#pragma once

#include <cstdint>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel.h"
#include "screens/screen_layout.h"

struct UiWindow;

// The engine tables, panels, fonts and shared art that every screen of the game uses,
// set up once at start-up while the loading screen is up.

constexpr int32_t GAME_PANEL_COUNT = 27;
constexpr int32_t FRONT_END_PANEL = 5;
constexpr int32_t GAME_SCROLL_LISTS = 5;
constexpr int32_t SCROLL_LIST_ROWS = 7000;
constexpr int32_t TEXT_WINDOW_TABLE_SIZE = 6;
constexpr int32_t ANIM_LAYER_ITEMS = 4000;
// The sheet of small buttons (button1.bmp) that also holds the scroll bars' pictures.
constexpr int32_t BUTTON_ART_SET = 200000;
// The scroll bars' frames of that sheet, in the order the lists take them: up arrow,
// down arrow, track top, track middle, track bottom, thumb.
constexpr int32_t SCROLL_BAR_FRAMES[6] = {10, 15, 80, 82, 81, 83};


extern PanelTable gGamePanels;
extern ButtonTable gGameButtons;
// What the engine answered for each registered panel, by panel id (1-27).
extern int32_t gPanelHandles[GAME_PANEL_COUNT + 1];
// The animation layer of the combat displays; null when it could not be made.
extern AnimLayer* gAnimLayer;
// The combat-summary list window, made with new by its screen; freed at exit.
extern UiWindow* gComSumList;

// Runs every start-up step in order; a step that fails ends the program.
void InitGameSystems();
// The engine's activate callback: on 1 (active again) rebuilds the four fonts, redraws
// the panels and raises the redraw flag; any other state does nothing.
void InitFonts(int32_t state);
// Hover routine of the list panels: throws pending input away.
int32_t FlushInputHover(int32_t panel, int32_t x, int32_t y, int32_t arg);
// Hover routine of panel 24.
int32_t NoHover(int32_t panel, int32_t x, int32_t y, int32_t arg);

// A picture of the interface art that every screen shares, loaded at start-up as
// frames of one cell size; a row without a file marks a step of the loading bar.
struct ArtRow {
  const char* file;
  int32_t id;  // of the first frame
  int32_t width;
  int32_t height;
  bool keyed;  // magenta is transparent
};
// The row whose first frame has the id, or null.
const ArtRow* FindSharedArt(int32_t id);
// The row whose sheet holds the image: the nearest first frame at or below it, within
// one sheet's reach; null when no row is that close.
const ArtRow* FindSharedArtHolding(int32_t imageId);
// Every row of the shared art, the progress steps (no file) included.
const ArtRow* SharedArtRows(int32_t* count);

// An image button, or, when its picture is missing, a box of the picture's cell size
// with the label that works the same (its hot key and callback too); the missing
// picture is named in the trace.
int32_t CreateArtButton(int32_t id, int32_t x, int32_t y, int32_t image, int32_t hotkey, const char* label,
                        ButtonCallback callback = nullptr);

// Gives back what start-up took outside the memory pool and forgets the tables inside
// it, so that the pool can go (the end of the program).
void ReleaseGameSystems();
