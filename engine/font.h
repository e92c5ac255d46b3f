#pragma once
#include <array>
#include <cstdint>

#include "engine/formatter.h"
#include "engine/image_store.h"

// Bitmap fonts: a face rasterised once into one small image per character code
// 0 … 127; text is then drawn with keyed blits. A font has four colour slots (slot
// 0 the ink); a glyph is recoloured the first time it is drawn after they change.

constexpr int32_t FONT_GLYPHS = 128;
constexpr int32_t FORMAT_BUFFER_SIZE = 512;
constexpr int32_t MAX_DRAWN_TEXT = 599;

struct BitmapFont {
  int32_t glyphCount;  // 128 once built
  int32_t maxWidth;    // widest glyph; the advance of every character in fixed pitch
  int32_t height;      // tallest glyph; the line height
  uint32_t keyColour;  // magenta
  uint32_t colours[4];
  uint32_t glyphColours[FONT_GLYPHS][4];
  ImageEntry glyphs[FONT_GLYPHS];
  char faceName[512];
  int32_t weight;
  int32_t pointHeight;
};
static_assert(sizeof(BitmapFont) == 4 * 8 + FONT_GLYPHS * 16 + FONT_GLYPHS * sizeof(ImageEntry) + 512 + 8);

extern BitmapFont* gCurrentFont;
extern BitmapFont* gPreviousFont;
extern uint32_t gSavedFontColours[4];
extern int32_t gTextX;
extern int32_t gTextY;
extern bool gFixedPitchText;
extern uint32_t gTextBackColour;
extern char gFormatBuffer[FORMAT_BUFFER_SIZE];

// Sees every text drawn (tests capture the screen's texts through it).
using TextDrawObserver = void (*)(int32_t x, int32_t y, const char* text, const BitmapFont* font,
                                  uint32_t inkColour, const Surface* surface);
void SetTextDrawObserver(TextDrawObserver observer);

bool BuildBitmapFont(BitmapFont* font, const char* faceName, int32_t height, int32_t weight, int32_t extraWidth);
// True when the font holds every glyph, built from this face, height and weight on
// surfaces of the display's depth: building it again would make the same font.
bool IsBitmapFontBuilt(const BitmapFont* font, const char* faceName, int32_t height, int32_t weight);
void ReleaseFontSurfaces(BitmapFont* font);
BitmapFont* SetCurrentFont(BitmapFont* font);
void RestoreFont();
int32_t SetFontColour(BitmapFont* font, int32_t slot, uint32_t colour);
void RestoreFontColour(int32_t slot);
int32_t GetTextWidth(const char* text);
int32_t DrawTextAt(int32_t x, int32_t y, const char* text, Surface* surface = nullptr, const Rect* clip = nullptr);

int32_t DrawFormattedTextV(int32_t x, int32_t y, const char* format, FormatArgs args);
int32_t DrawFormattedTextAtCursorV(const char* format, FormatArgs args);
int32_t DrawFormattedTextCentredV(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* format,
                                  FormatArgs args);
int32_t DrawFormattedTextCentredOnSurfaceV(int32_t left, int32_t top, int32_t right, int32_t bottom, const Rect* clip,
                                           const char* format, FormatArgs args);
int32_t DrawFormattedTextOnSurfaceV(int32_t x, int32_t y, const Rect* clip, const char* format, FormatArgs args);
int32_t DrawFormattedTextOnSurfaceAtV(int32_t x, int32_t y, Surface* surface, const char* format, FormatArgs args);

template <typename... Args>
int32_t DrawFormattedText(int32_t x, int32_t y, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextV(x, y, format, list);
}
template <typename... Args>
int32_t DrawFormattedTextAtCursor(const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextAtCursorV(format, list);
}
template <typename... Args>
int32_t DrawFormattedTextCentred(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* format,
                                 const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextCentredV(left, top, right, bottom, format, list);
}
template <typename... Args>
int32_t DrawFormattedTextCentredOnSurface(int32_t left, int32_t top, int32_t right, int32_t bottom, const Rect* clip,
                                          const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextCentredOnSurfaceV(left, top, right, bottom, clip, format, list);
}
template <typename... Args>
int32_t DrawFormattedTextOnSurface(int32_t x, int32_t y, const Rect* clip, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextOnSurfaceV(x, y, clip, format, list);
}
template <typename... Args>
int32_t DrawFormattedTextOnSurfaceAt(int32_t x, int32_t y, Surface* surface, const char* format,
                                     const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawFormattedTextOnSurfaceAtV(x, y, surface, format, list);
}
