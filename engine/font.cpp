/*
 * Rasterises a typeface into one small keyed image per character code and draws text with those
 * images. BuildBitmapFont makes the glyphs in white, SetFontColour only records a new colour, and
 * DrawTextAt recolours a glyph just before drawing it. The formatted variants write into the
 * shared gFormatBuffer and then go through DrawTextAt, which moves the shared text cursor gTextX,
 * gTextY. The current font and the saved colours are shared state with one level of undo.
 */
#include "engine/font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/display.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "engine/worker.h"
#include "platform/font_raster.h"

BitmapFont* gCurrentFont = nullptr;
BitmapFont* gPreviousFont = nullptr;
// One saved value per slot, shared by all fonts.
uint32_t gSavedFontColours[4] = {0, 0, 0, 0};
int32_t gTextX = 0;
int32_t gTextY = 0;
bool gFixedPitchText = false;
// 0 means no backing is painted, so black cannot be chosen as a backing colour.
uint32_t gTextBackColour = 0;
char gFormatBuffer[FORMAT_BUFFER_SIZE];

namespace {
// Side of the square each character is rasterised in; whatever falls outside it is not read into
// the glyph.
constexpr int32_t SCRATCH_SIZE = 40;
constexpr uint32_t CELL_BACKGROUND = 0x0000FF;  // pure red
constexpr uint32_t GLYPH_INK = 0x00FF00;        // pure green
TextDrawObserver gTextDrawObserver = nullptr;

// glyphColours[c] holds the colours this glyph was last brought up to date with. When the font's
// colours differ, pixels equal to an old slot colour get that slot's new one: after white ink is
// set to 0x0000FF, the white pixels turn red on the glyph's next draw.
void RecolourGlyph(BitmapFont* font, int32_t c) {
  uint32_t* old = font->glyphColours[c];
  if (std::memcmp(old, font->colours, sizeof(font->colours)) == 0) return;
  ImageEntry& glyph = font->glyphs[c];
  if (glyph.surface) {
    uint32_t newValue[4], oldValue[4];
    bool active[4];
    for (int k = 0; k < 4; ++k) {
      // Both colours go through the display's pixel format, so they can be compared with the raw
      // values read from the surface.
      newValue[k] = GetPixelColourValue(MakePixelColourValue(font->colours[k]));
      oldValue[k] = GetPixelColourValue(MakePixelColourValue(old[k]));
      // A slot set to the key colour would make the ink vanish: it is left alone.
      active[k] = font->colours[k] != font->keyColour;
    }
    const uint32_t key = GetPixelColourValue(MakePixelColourValue(font->keyColour));
    Surface* s = glyph.surface;
    for (int32_t y = 0; y < s->height; ++y)
      for (int32_t x = 0; x < s->width; ++x) {
        uint32_t p = GetPlatformPixel(s, x, y);
        if (p == key) continue;
        for (int k = 0; k < 4; ++k)
          if (active[k] && p == oldValue[k]) {
            PutPlatformPixel(s, x, y, newValue[k]);
            // The first matching slot wins, so a pixel is changed at most once.
            break;
          }
      }
  }
  std::memcpy(old, font->colours, sizeof(font->colours));
}

// A negative low is a fixed position, not an edge: -20 gives 20 whatever the size. Otherwise the
// size is centred, so 0, 640 and a width of 100 give 270; a text wider than its box starts before
// low.
int32_t Centre(int32_t low, int32_t high, int32_t size) {
  int32_t v = low < 0 ? -low : (low + high - size) / 2;
  return static_cast<int16_t>(v);
}
}  // namespace

void SetTextDrawObserver(TextDrawObserver observer) { gTextDrawObserver = observer; }

// Draws each character in green on a red cell, so that red pixels show how far the cell reaches
// and green ones where the ink is. The font's own fields are filled in only after every glyph is
// made; a failure returns false and leaves them as they were.
bool BuildBitmapFont(BitmapFont* font, const char* faceName, int32_t height, int32_t weight, int32_t extraWidth) {
  if (gAppActive.load() == 0 || !font || !faceName) return false;
  const int32_t threshold = gBitsPerPixel == 16 ? 8 : 240;
  PixelColour white;
  MakePixelColour(0xFFFFFF, &white);
  PlatformFont* face = OpenPlatformFont(faceName, height, weight);
  if (!face) return false;
  // Held once for the whole font: every glyph makes an image.
  WorkerHold hold;
  ImageEntry scratch{};
  if (!CreateBlankImage(&scratch, SCRATCH_SIZE, SCRATCH_SIZE)) {
    ClosePlatformFont(face);
    return false;
  }
  bool ok = true;
  int32_t maxWidth = 0, maxHeight = 0;
  static bool ink[SCRATCH_SIZE][SCRATCH_SIZE];
  for (int32_t c = 0; c < FONT_GLYPHS && ok; ++c) {
    FillRectangle(nullptr, 0x000000, false, scratch.surface);
    DrawPlatformFontText(face, scratch.surface, 0, 0, std::string(1, static_cast<char>(c)), GLYPH_INK,
                         CELL_BACKGROUND);
    if (!LockSurface(scratch.surface)) {
      ok = false;
      break;
    }
    // Starting at 1 gives a code with no visible cell a valid 1 by 1 image.
    int32_t width = 1, glyphHeight = 1;
    for (int32_t y = 0; y < SCRATCH_SIZE; ++y)
      for (int32_t x = 0; x < SCRATCH_SIZE; ++x) {
        PixelColour p;
        ReadSurfacePixel(scratch.surface, x, y, &p, false);
        SplitPixelColour(&p);
        ink[y][x] = false;
        if (p.red > 0) {
          // With red up to column 7 and ink up to column 5, the width is 7; an extraWidth of 2
          // raises it to 8, since 5 + 1 + 2 is more.
          width = std::max(width, x);
          glyphHeight = std::max(glyphHeight, y);
        }
        if (p.green >= threshold) {
          ink[y][x] = true;
          width = std::max(width, x + 1 + extraWidth);
        }
      }
    UnlockSurface();
    // The cell's last column is left out of every glyph, which leaves a blank two
    // pixels wide at the game's sizes: words then read as one ("KiteD2DiveBomber"). A
    // blank keeps its whole cell and a pixel more.
    if (c == ' ') width += 2;
    ImageEntry& glyph = font->glyphs[c];
    if (!CreateBlankImage(&glyph, width, glyphHeight)) {
      ok = false;
      break;
    }
    FillRectangle(nullptr, MAGENTA, false, glyph.surface);
    // extraWidth can make a glyph wider than the scratch square, so the copy also stops at the
    // edge of the ink array.
    for (int32_t y = 0; y < glyphHeight && y < SCRATCH_SIZE; ++y)
      for (int32_t x = 0; x < width && x < SCRATCH_SIZE; ++x)
        if (ink[y][x]) WriteSurfacePixel(glyph.surface, x, y, white, true, nullptr);
    // These match the font's starting colours set below, so a first draw in white needs no
    // recolouring.
    const uint32_t slots[4] = {0xFFFFFF, MAGENTA, MAGENTA, MAGENTA};
    std::memcpy(font->glyphColours[c], slots, sizeof(slots));
    maxWidth = std::max(maxWidth, width);
    maxHeight = std::max(maxHeight, glyphHeight);
  }
  ReleaseImageSurface(&scratch);
  ClosePlatformFont(face);
  if (!ok) return false;
  font->keyColour = MAGENTA;
  font->colours[0] = 0xFFFFFF;
  font->colours[1] = font->colours[2] = font->colours[3] = MAGENTA;
  font->glyphCount = FONT_GLYPHS;
  font->maxWidth = maxWidth;
  font->height = maxHeight;
  std::snprintf(font->faceName, sizeof(font->faceName), "%s", faceName);
  font->weight = weight;
  font->pointHeight = height;
  return true;
}

// Also tries to restore each glyph's surface, and one that cannot be restored makes the font count
// as not built.
bool IsBitmapFontBuilt(const BitmapFont* font, const char* faceName, int32_t height, int32_t weight) {
  if (!font || !faceName || font->glyphCount != FONT_GLYPHS) return false;
  if (std::strncmp(font->faceName, faceName, sizeof(font->faceName)) != 0) return false;
  if (font->pointHeight != height || font->weight != weight) return false;
  // The ink threshold and the glyphs' pixels follow the display's depth.
  for (const ImageEntry& glyph : font->glyphs)
    if (!glyph.surface || glyph.surface->bitsPerPixel != gBitsPerPixel || !RestorePlatformSurface(glyph.surface))
      return false;
  return true;
}

void ReleaseFontSurfaces(BitmapFont* font) {
  if (!font) return;
  WorkerHold hold;
  for (auto& glyph : font->glyphs) {
    RestorePlatformSurface(glyph.surface);
    ReleaseImageSurface(&glyph);
  }
}

// Only one earlier font is remembered: after setting A, B and C, RestoreFont returns to B, and
// calling it again stays at B. Callers that nest deeper must keep the returned pointer.
BitmapFont* SetCurrentFont(BitmapFont* font) {
  gPreviousFont = gCurrentFont;
  gCurrentFont = font;
  return gPreviousFont;
}

void RestoreFont() { gCurrentFont = gPreviousFont; }

int32_t SetFontColour(BitmapFont* font, int32_t slot, uint32_t colour) {
  if (!font || slot < 0 || slot > 3) return slot;
  gSavedFontColours[slot] = font->colours[slot];
  font->colours[slot] = colour;
  return slot;
}

// Writes to the current font, whichever font SetFontColour was given, so the same font must be
// current here. A second SetFontColour on the slot replaces the saved value.
void RestoreFontColour(int32_t slot) {
  if (!gCurrentFont || slot < 0 || slot > 3) return;
  gCurrentFont->colours[slot] = gSavedFontColours[slot];
}

int32_t GetTextWidth(const char* text) { return MeasureText(text, nullptr); }

// Draws up to 599 characters and returns the x after the last one: from x 10, glyphs 7 and 8 wide
// return 25. The cursor moves to x, y even when text is null.
int32_t DrawTextAt(int32_t x, int32_t y, const char* text, Surface* surface, const Rect* clip) {
  if (gAppActive.load() == 0 || !gCurrentFont) return 0;
  if (!surface) surface = gWorkSurface;
  BitmapFont* font = gCurrentFont;
  if (gTextDrawObserver && text) gTextDrawObserver(x, y, text, font, font->colours[0], surface);
  gTextX = x;
  gTextY = y;
  if (!text) return gTextX;
  for (int32_t i = 0; i < MAX_DRAWN_TEXT && text[i]; ++i) {
    const int32_t c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      // A new line starts at the surface's left edge, not at the x the text began at.
      gTextX = 0;
      gTextY += font->height;
      continue;
    }
    // Other control codes and codes of 128 and above are skipped without moving the cursor.
    if (c < 32 || c >= font->glyphCount) continue;
    ImageEntry& glyph = font->glyphs[c];
    const int32_t advance = gFixedPitchText ? font->maxWidth : glyph.width;
    if (gTextBackColour > 0) {
      // The backing covers the full advance and line height, so in fixed pitch it also fills the
      // space beside a narrow glyph.
      Rect cell{gTextX, gTextY, gTextX + advance, gTextY + font->height};
      FillRectangle(&cell, gTextBackColour, false, surface, clip);
    }
    RecolourGlyph(font, c);
    DrawImage(&glyph, gTextX, gTextY, clip, 0, 4000, false, surface);
    gTextX += advance;
  }
  return gTextX;
}

int32_t DrawFormattedTextV(int32_t x, int32_t y, const char* format, FormatArgs args) {
  FormatStringV(gFormatBuffer, format, args);
  return DrawTextAt(x, y, gFormatBuffer, nullptr, nullptr);
}

// Continues where the last drawn text ended, so differently coloured pieces can follow one another
// on a line.
int32_t DrawFormattedTextAtCursorV(const char* format, FormatArgs args) {
  FormatStringV(gFormatBuffer, format, args);
  return DrawTextAt(gTextX, gTextY, gFormatBuffer, nullptr, nullptr);
}

int32_t DrawFormattedTextCentredV(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* format,
                                  FormatArgs args) {
  return DrawFormattedTextCentredOnSurfaceV(left, top, right, bottom, nullptr, format, args);
}

int32_t DrawFormattedTextCentredOnSurfaceV(int32_t left, int32_t top, int32_t right, int32_t bottom, const Rect* clip,
                                           const char* format, FormatArgs args) {
  FormatStringV(gFormatBuffer, format, args);
  if (!gCurrentFont) return 0;
  const int32_t x = Centre(left, right, GetTextWidth(gFormatBuffer));
  // Centres a single line: line breaks in the text do not add to the height used here.
  const int32_t y = Centre(top, bottom, gCurrentFont->height);
  return DrawTextAt(x, y, gFormatBuffer, nullptr, clip);
}

// Draws on the work surface with a clip; DrawFormattedTextOnSurfaceAtV is the variant that takes a
// target surface.
int32_t DrawFormattedTextOnSurfaceV(int32_t x, int32_t y, const Rect* clip, const char* format, FormatArgs args) {
  FormatStringV(gFormatBuffer, format, args);
  return DrawTextAt(x, y, gFormatBuffer, nullptr, clip);
}

int32_t DrawFormattedTextOnSurfaceAtV(int32_t x, int32_t y, Surface* surface, const char* format, FormatArgs args) {
  FormatStringV(gFormatBuffer, format, args);
  return DrawTextAt(x, y, gFormatBuffer, surface, nullptr);
}
