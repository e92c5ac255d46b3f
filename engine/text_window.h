#pragma once
#include <array>
#include <cstdint>

#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/image_store.h"

// Text windows: pop-up boxes of wrapped text floating over the screen, each on an
// overlay layer of its own (hover hints, boxed and event messages), and the text
// functions they share with the scroll lists: wrapping, measuring and the blanking
// of control characters.

constexpr int32_t MAX_TEXT_WINDOW_LINES = 50;

struct TextWindow {
  int32_t id;  // also the id of its overlay layer
  Rect box;    // as last drawn, screen pixels
  int32_t minWidth;
  int32_t textCapacity;
  int32_t minHeight;   // stored only
  const Rect* bounds;  // area the box stays in; null = the whole screen
  BitmapFont* font;    // null = the current font
  ImageEntry image;    // the box's picture, made at the box's size at every draw
  bool inUse;
  int32_t wrapWidth;
  uint32_t fillColour;
  int32_t layerIndex;
  int32_t maxLines;
};
static_assert(sizeof(TextWindow) == 144);

extern TextWindow* gTextWindows;
extern int32_t gTextWindowCount;

bool CreateTextWindowTable(int32_t count);
int32_t FindTextWindow(int32_t id);
// Opens a window with that id on an overlay layer of its own (depth 10, hidden);
// the record's index, or −1 when the id is taken or no record or layer is free.
int32_t OpenTextWindow(int32_t id);
bool OpenTextWindowForObject(int32_t id, const Rect* bounds);
bool SetTextWindowLayout(int32_t id, const Rect* rect, BitmapFont* font, uint32_t fillColour, int32_t wrapWidth,
                         int32_t textCapacity);
bool SetTextWindowMinSize(int32_t id, int32_t minWidth, int32_t minHeight);
bool SetTextWindowLineCount(int32_t id, int32_t count);
// Background kinds: 0 and 1 none (the text floats over the screen), 3 the screen
// darkened, anything else (the game uses 2) the window's fill colour.
bool DrawTextBoxV(int32_t id, int32_t x, int32_t y, bool centreX, bool centreY, bool centreLines, int32_t background,
                  const char* format, FormatArgs args);
template <typename... Args>
bool DrawTextBox(int32_t id, int32_t x, int32_t y, bool centreX, bool centreY, bool centreLines, int32_t background,
                 const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return DrawTextBoxV(id, x, y, centreX, centreY, centreLines, background, format, list);
}
int32_t WrapTextLines(const char* text, int32_t* lineStarts, int32_t* lineLengths, int32_t maxLines, int32_t length,
                      int32_t maxWidth);
int32_t ReplaceControlChars(const char* source, int32_t length, char* destination);
int32_t MeasureText(const char* text, const BitmapFont* font);
// Releases the windows' pictures (engine shutdown).
void ReleaseTextWindowImages();
// Returns the table to the memory pool (engine shutdown).
void DropTextWindowTable();
