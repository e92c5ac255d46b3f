#pragma once

#include <cstdint>

#include "engine/font.h"

struct ImageEntry;

// Screen layouts of the game: the frame art and the viewport of each layout mode, the
// presenting of the finished frame, and the text colours every screen picks from.

constexpr int32_t LAYOUT_MODES = 5;
constexpr int32_t FRAME_ART_KINDS = 11;
constexpr int32_t TEXT_COLOUR_SLOTS = 7;

// A viewport {left, top, right, bottom}; right and bottom are the first column and row
// outside. A left below 0, or a top not above the bottom, means no map.
struct LayoutViewport {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Extra width and height of the 1024 x 768 layout over the 800 x 600 design; every
// fixed position is an 800 x 600 position plus one of these.
extern int32_t gLayoutExtraWidth;
extern int32_t gLayoutExtraHeight;
// The current layout mode (0-4).
extern int32_t gLayoutMode;
// The map view's rectangle on the screen.
extern LayoutViewport gMapViewport;
extern LayoutViewport gLayoutViewports[LAYOUT_MODES];
// Image-store index of the frame art last drawn for each kind; 0 when its load failed.
extern int32_t gPanelArtImage[12];
extern const uint32_t TEXT_COLOURS[TEXT_COLOUR_SLOTS];

// The screen size and viewports of the 1024 x 768 layout, or of the 800 x 600 design.
void ApplyScreenLayoutSize(bool layout1024);

// Draws the frame of a layout mode on the work surface and makes its viewport current.
// topArt and sideArt pick the panel title images 201000 + n (negative: none).
void SetScreenLayout(int32_t mode, int32_t topArt = -1, int32_t sideArt = -1);
// Draws one kind of frame art for the acting side, the screen width and the side's art
// style (on the work surface when none is given).
void DrawPanelArt(int32_t kind, Surface* surface = nullptr);
// The frame-art file of a kind: side 1 Allied, else Japanese; style 2 or 3, else 1.
// Empty for kind 10 and kinds outside 0-10.
const char* FrameArtFileName(int32_t kind, int32_t side, bool layout1024, int32_t style);
// Image ids of the frame art: the kind plus the side's base.
constexpr int32_t JAPANESE_FRAME_ART_ID = 100000;
constexpr int32_t ALLIED_FRAME_ART_ID = 120000;
// Where the frame art of a kind is drawn, in screen pixels of the current layout.
struct FrameArtPoint {
  int32_t x;
  int32_t y;
};
FrameArtPoint FrameArtPosition(int32_t kind);
// Draws a frame picture of the kind at its place; the full-screen map's top picture
// (kind 7) first clears its strip across the whole screen to black.
void DrawFrameArtImage(int32_t kind, const ImageEntry& image, Surface* surface = nullptr);

// The panel title art the map screens draw on top (image 201000 + n), chosen by the
// viewing side, the year and the map's pick mode.
extern int32_t gFrameArtVariant;
void ChooseFrameArtByDate();

// Ink of gFont1 by colour code 1-4; white for every code in colour-blind mode.
void SetTextColorCode(int32_t code);
// Ink of the font from a slot of TEXT_COLOURS (slot 4 in colour-blind mode).
void SelectTextColor(BitmapFont* font, int32_t slot);
// The same for gFont1.
void SelectTextColor(int32_t slot);
// Label colours of the buttons created next: normal from the slot, highlighted slot 2
// for slot 5, else slot 4.
void SelectFont(int32_t slot);
// Presents the work surface.
void PresentScreen();

// Start-up settings of the screens, from the command-line switches.
// 1: every text colour choice uses colour slot 4.
extern uint8_t gColourBlindMode;
// The 1024 x 768 layout; set on every start.
extern int32_t gLayout1024;

// The four bitmap fonts: 1 plain (current after start-up), 2 bold, 3 bold and one point
// larger, S one point smaller.
extern BitmapFont gFont1;
extern BitmapFont gFont2;
extern BitmapFont gFont3;
extern BitmapFont gFontS;
