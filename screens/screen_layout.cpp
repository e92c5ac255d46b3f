/*
 * Holds the screen geometry for the 800x600 and 1024x768 layouts, draws the frame art round the
 * map and picks text colours. ApplyScreenLayoutSize fills the sizes and viewport table that the
 * later steps read, so it must come before SetScreenLayout, which draws a mode's art and copies
 * its table row into gMapViewport. DrawPanelArt builds a file name from kind, side, width and
 * style, loads the image and places it through FrameArtPosition. The colour selectors change
 * shared font and button state, which stays until the next selection.
 */
#include "screens/screen_layout.h"

#include <cstdio>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

int32_t gLayoutExtraWidth = 224;
int32_t gLayoutExtraHeight = 168;
int32_t gLayoutMode;
// The design's map view until the game sets its first layout.
LayoutViewport gMapViewport{32, 68, 799, 472};
// Indexed by layout mode. Row 1 has no height and row 2 is all -1, so neither leaves room for a
// map; a size change rewrites rows 0, 1 and 3.
LayoutViewport gLayoutViewports[LAYOUT_MODES] = {
    {0, 20, 799, 494}, {0, 20, 799, 20}, {-1, -1, -1, -1}, {0, 0, 800, 600}, {0, 0, 0, 0}};
int32_t gPanelArtImage[12];
const uint32_t TEXT_COLOURS[TEXT_COLOUR_SLOTS] = {0x000000, 0x0000f0, 0x00f000, 0xf0a0a0,
                                                  0xf0f0f0, 0x00e0e0, 0xc0c0c0};

uint8_t gColourBlindMode;
int32_t gLayout1024 = 1;
BitmapFont gFont1;
BitmapFont gFont2;
BitmapFont gFont3;
BitmapFont gFontS;

namespace {
constexpr int32_t TOP_BAR_KIND = 9;
constexpr int32_t FULL_MAP_KIND = 7;
constexpr int32_t RESOLUTION_KIND = 8;
constexpr int32_t TITLE_ART_ID = 201000;
constexpr int32_t TOP_BAR_HEIGHT = 20;
constexpr int32_t COLOUR_BLIND_SLOT = 4;
constexpr uint32_t WHITE = 0xffffff;

}  // namespace

// The extra width and height are zero at 800x600, so the constants are the small layout's
// positions. Kind 4 lands at y 494 there and at 168 + 494 = 662 on the wide screen, which is the
// bottom of viewport 0 in both sizes.
FrameArtPoint FrameArtPosition(int32_t kind) {
  const int32_t w = gLayoutExtraWidth;
  const int32_t h = gLayoutExtraHeight;
  switch (kind) {
    case 0:
    case 1: return {597, 0};
    case 3: return {0, 68};
    case 4: return {0, h + 494};
    case 5: return {w / 2 + 44, h / 2 + 100};
    case 6: return {h + 50, 59};
    case 8: return {0, h + 494};
    default: return {0, 0};
  }
}

namespace {

// The prefix of a kind's file by side and width: {Allied 800, Allied 1024, Japanese
// 800, Japanese 1024}.
const char* FrameArtPrefix(int32_t kind, bool allied, bool wide) {
  if (kind == 5 || kind == 6) return allied ? "a" : "j";
  if (kind == 8) return wide ? "la" : (allied ? "a" : "j");
  if (allied) return wide ? "la" : "sa";
  return wide ? "lj" : "sj";
}

void DrawTitleImage(int32_t id, int32_t x, int32_t y) {
  const int32_t index = FindImage(id);
  if (index > 0) DrawImage(&gImage[index], x, y, nullptr, 0, ZOOM_100_PERCENT);
}
}  // namespace

// gMapViewport is a copy, so it keeps the old size until SetScreenLayout runs again. gLayout1024,
// which picks the art files, is not set here and has to agree with the argument.
void ApplyScreenLayoutSize(bool layout1024) {
  if (layout1024) {
    gScreenWidth = 1024;
    gScreenHeight = 768;
    gLayoutExtraWidth = 224;
    gLayoutExtraHeight = 168;
    gLayoutViewports[0] = {0, 20, 1023, 662};
    gLayoutViewports[1] = {0, 20, 1023, 20};
    gLayoutViewports[3] = {0, 0, 1024, 768};
  } else {
    gScreenWidth = 800;
    gScreenHeight = 600;
    gLayoutExtraWidth = 0;
    gLayoutExtraHeight = 0;
    gLayoutViewports[0] = {0, 20, 799, 494};
    gLayoutViewports[1] = {0, 20, 799, 20};
    gLayoutViewports[3] = {0, 0, 800, 600};
  }
}

const char* FrameArtFileName(int32_t kind, int32_t side, bool layout1024, int32_t style) {
  // The buffer is shared by all calls: the next call overwrites the name returned before.
  static char name[32];
  name[0] = 0;
  if (kind < 0 || kind >= FRAME_ART_KINDS - 1) return name;
  const char* suffix = style == 2 ? "_2" : (style == 3 ? "_3" : "");
  // File numbers start at one: kind 4 for side 1, wide, style 2 gives "la05_2.bmp".
  std::snprintf(name, sizeof name, "%s%02d%s.bmp", FrameArtPrefix(kind, side == 1, layout1024), kind + 1, suffix);
  return name;
}

void DrawPanelArt(int32_t kind, Surface* surface) {
  if (gLayoutMode == 3) kind = FULL_MAP_KIND;
  if (kind < 0 || kind >= FRAME_ART_KINDS) return;
  // Cleared before loading, so a missing name or a failed load leaves 0 instead of an old image
  // index.
  gPanelArtImage[kind] = 0;
  const bool allied = gAiActingSide == 1;
  const int32_t style = allied ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  const char* file = FrameArtFileName(kind, allied ? 1 : 0, gLayout1024 == 1, style);
  if (file[0] == 0) return;
  const int32_t id = kind + (allied ? ALLIED_FRAME_ART_ID : JAPANESE_FRAME_ART_ID);
  const int32_t index = LoadImageFile(file, id, static_cast<int32_t>(MAGENTA));
  if (index <= 0) return;
  ImageEntry& image = gImage[index];
  // With the hot spot at zero, the position given is the image's top left corner.
  image.hotX = image.hotY = 0;
  gPanelArtImage[kind] = index;
  DrawFrameArtImage(kind, image, surface);
}

void DrawFrameArtImage(int32_t kind, const ImageEntry& image, Surface* surface) {
  if (kind == FULL_MAP_KIND) {
    Rect strip{0, 0, gScreenWidth, image.height};
    FillRectangle(&strip, 0, false, surface);
  }
  const FrameArtPoint at = FrameArtPosition(kind);
  DrawImage(&image, at.x, at.y, nullptr, 0, ZOOM_100_PERCENT, false, surface);
}

void SetScreenLayout(int32_t mode, int32_t topArt, int32_t sideArt) {
  if (mode < 0 || mode >= LAYOUT_MODES) return;
  DrawPanelArt(TOP_BAR_KIND);
  // Mode 4 is mode 1 with the bottom panel added, and is stored as mode 1.
  const int32_t frameMode = mode == 4 ? 1 : mode;
  // These frames have no map view, so the map drawn last (or the screen before) would
  // show round the dialog and under the texts a screen puts above its art: in an orders
  // phase the middle is cleared first, down to the bottom panel (mode 2 has none).
  if ((frameMode == 1 || frameMode == 2) && gInterfacePhase != 0) {
    Rect middle{0, TOP_BAR_HEIGHT, gScreenWidth, frameMode == 2 ? gScreenHeight : FrameArtPosition(4).y};
    FillRectangle(&middle, 0);
  }
  if (mode == 4) DrawPanelArt(4);
  // With a phase set, modes 0, 1 and 2 take art kinds 4, 5 and 6.
  if (frameMode <= 2) DrawPanelArt(gInterfacePhase != 0 ? frameMode + 4 : RESOLUTION_KIND);
  gMapViewport = gLayoutViewports[frameMode];
  gLayoutMode = frameMode;
  if (frameMode > 2) return;
  if (gInterfacePhase != 0 && sideArt >= 0) {
    static constexpr int32_t SIDE_ART_Y[3] = {472, 301, 59};
    DrawTitleImage(TITLE_ART_ID + sideArt, 312, gLayoutExtraHeight + SIDE_ART_Y[frameMode]);
  }
  if (topArt >= 0) DrawTitleImage(TITLE_ART_ID + topArt, 494, 12);
}

void SetTextColorCode(int32_t code) {
  static constexpr uint32_t CODE_COLOURS[5] = {0, 0x6633ee, 0x4488ff, 0x88bbff, 0x990000};
  if (gColourBlindMode == 1) {
    SetFontColour(&gFont1, 0, WHITE);
    return;
  }
  // Any other code leaves the font's colour as it was.
  if (code >= 1 && code <= 4) SetFontColour(&gFont1, 0, CODE_COLOURS[code]);
}

void SelectTextColor(BitmapFont* font, int32_t slot) {
  // Replaced before the range check, so in this mode even an invalid slot selects a colour.
  if (gColourBlindMode == 1) slot = COLOUR_BLIND_SLOT;
  if (slot < 0 || slot >= TEXT_COLOUR_SLOTS || font == nullptr) return;
  SetFontColour(font, 0, TEXT_COLOURS[slot]);
}

void SelectTextColor(int32_t slot) { SelectTextColor(&gFont1, slot); }

// Sets the button label colours, not a font. Hovered labels take slot 4, except that slot 5 turns
// to slot 2.
void SelectFont(int32_t slot) {
  if (slot < 0 || slot >= TEXT_COLOUR_SLOTS) return;
  gButtonLabelColours[BUTTON_NORMAL][0] = TEXT_COLOURS[slot];
  gButtonLabelColours[BUTTON_HOVER][0] = TEXT_COLOURS[slot == 5 ? 2 : 4];
}

void PresentScreen() { PresentWorkSurface(); }

int32_t gFrameArtVariant = 0;

void ChooseFrameArtByDate() {
  // The year is compared as two digits, 43 for 1943.
  const int16_t year = gCampaignState.year;
  // The later art: the Allies from 1943 on, Japan until 1942, and the view of both sides.
  const bool lateArt = (gViewingSide == SIDE_ALLIED && year >= 43) || (gViewingSide == SIDE_JAPANESE && year <= 42) ||
                       (gViewingSide != SIDE_JAPANESE && gViewingSide != SIDE_ALLIED);
  if (lateArt)
    gFrameArtVariant = gMapPickMode == 0 ? 3 : 2;
  else
    gFrameArtVariant = gMapPickMode == 0 ? 1 : 0;
}
