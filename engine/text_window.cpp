/*
 * Keeps a table of text windows, each tied by its id to an overlay layer, and draws formatted text
 * into the window's own picture. The table must exist before a window can be opened, and a window
 * needs its layout set before it can show text. DrawTextBoxV then formats, wraps, measures, places
 * and paints, and finally shows the layer. Wrapping measures with the global current font, so
 * drawing switches that font for its duration and puts it back afterwards.
 */
#include "engine/text_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/display.h"
#include "engine/memory_pool.h"
#include "engine/overlay.h"
#include "engine/worker.h"
#include "platform/surface.h"

TextWindow* gTextWindows = nullptr;
int32_t gTextWindowCount = 0;

namespace {
constexpr int32_t TEXT_WINDOW_DEPTH = 10;
// In TintRect's scale of 128 this leaves about 45 percent: a channel of 200 becomes 200 * 57 / 128
// = 89.
constexpr uint8_t BOX_DARKEN_FACTOR = 57;
StringBuffer gTextBoxBuffer;
// The allocation behind gTextWindows; this pointer, not the table's, is the one handed to
// FreeHeapBlock.
void* gTextWindowBlock = nullptr;

int32_t GlyphWidth(const BitmapFont* font, unsigned char c) {
  // Before the shell sets a font there is none to read widths from: text then
  // measures 0 rather than reading through a null font.
  if (!font || c >= font->glyphCount) return 0;
  return font->glyphs[c].width;
}

// The pointer leads into the table and is stale once the table is dropped or replaced.
TextWindow* WindowById(int32_t id) {
  int32_t i = FindTextWindow(id);
  return i < 0 ? nullptr : &gTextWindows[i];
}
}  // namespace

bool CreateTextWindowTable(int32_t count) {
  if (count < 1) return false;
  void* block = nullptr;
  // The new table is allocated before the old one is dropped, so a failed allocation leaves the
  // existing windows in place.
  auto* table = static_cast<TextWindow*>(AllocAlignedHeapBlock(count, static_cast<int32_t>(sizeof(TextWindow)), &block));
  if (!table) return false;
  DropTextWindowTable();
  gTextWindowBlock = block;
  gTextWindows = table;
  gTextWindowCount = count;
  return true;
}

int32_t FindTextWindow(int32_t id) {
  for (int32_t i = 0; i < gTextWindowCount; ++i)
    if (gTextWindows[i].inUse && gTextWindows[i].id == id) return i;
  return -1;
}

// Returns the table index, or -1 when the id is already open, no slot is free or no layer could be
// made. Font, bounds and text capacity are not set here.
int32_t OpenTextWindow(int32_t id) {
  if (FindTextWindow(id) >= 0) return -1;
  for (int32_t i = 0; i < gTextWindowCount; ++i) {
    TextWindow& w = gTextWindows[i];
    if (w.inUse) continue;
    int32_t layer = CreateOverlayLayer(id, TEXT_WINDOW_DEPTH);
    if (layer < 0) continue;
    // The layer is given the address of the image inside the table slot, not a separate picture.
    SetOverlayImage(id, &w.image);
    w.inUse = true;
    w.id = id;
    w.wrapWidth = 100;
    w.layerIndex = layer;
    w.maxLines = 20;
    HideOverlayLayer(id, false);
    return i;
  }
  return -1;
}

bool OpenTextWindowForObject(int32_t id, const Rect* bounds) {
  int32_t i = OpenTextWindow(id);
  // Only the pointer is kept: the rectangle must outlive its use by the window, and changes to it
  // take effect at the next draw.
  if (i >= 0) gTextWindows[i].bounds = bounds;
  return true;
}

// The rectangle argument is ignored; each draw works out the box from its own position arguments.
// The text capacity counts characters without the terminating zero.
bool SetTextWindowLayout(int32_t id, const Rect*, BitmapFont* font, uint32_t fillColour, int32_t wrapWidth,
                         int32_t textCapacity) {
  TextWindow* w = WindowById(id);
  if (!w) return false;
  w->font = font;
  w->fillColour = fillColour;
  w->wrapWidth = wrapWidth;
  w->textCapacity = textCapacity;
  return true;
}

bool SetTextWindowMinSize(int32_t id, int32_t minWidth, int32_t minHeight) {
  TextWindow* w = WindowById(id);
  if (!w) return false;
  w->minWidth = minWidth;
  w->minHeight = minHeight;
  return true;
}

bool SetTextWindowLineCount(int32_t id, int32_t count) {
  TextWindow* w = WindowById(id);
  if (!w) return false;
  // Capped because DrawTextBoxV collects line starts and lengths in arrays of this size.
  w->maxLines = std::min(count, MAX_TEXT_WINDOW_LINES);
  return true;
}

int32_t MeasureText(const char* text, const BitmapFont* font) {
  if (!text || !text[0]) return 0;
  if (!font) font = gCurrentFont;
  // No font given and none current yet (start-up): nothing to measure with.
  if (!font) return 0;
  if (gFixedPitchText) return static_cast<int32_t>(std::strlen(text)) * font->maxWidth;
  int32_t width = 0;
  for (const char* p = text; *p; ++p) width += GlyphWidth(font, static_cast<unsigned char>(*p));
  return width;
}

// The destination needs length + 1 bytes. Carriage returns become spaces and other characters
// below 32 vanish: "a\n\rb" becomes "a b" and 3 is returned.
int32_t ReplaceControlChars(const char* source, int32_t length, char* destination) {
  if (!destination) return 0;
  destination[0] = 0;
  if (!source || length < 1) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    if (c == '\r')
      destination[n++] = ' ';
    else if (c >= 32)
      destination[n++] = static_cast<char>(c);
  }
  destination[n] = 0;
  return n;
}

// Fills in offsets and lengths into the text, without copying it, and returns the number of lines.
// A tilde ends a line. A line feed does not end one by itself: it makes the next carriage return
// on that line do so, while a carriage return without one before it counts as a space.
int32_t WrapTextLines(const char* text, int32_t* lineStarts, int32_t* lineLengths, int32_t maxLines, int32_t length,
                      int32_t maxWidth) {
  if (!text || !lineStarts || !lineLengths || maxLines < 1) return 0;
  int32_t lines = 0;
  auto isBlank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  auto store = [&](int32_t start, int32_t end) {
    int32_t e = end;
    while (e > start && isBlank(text[e - 1])) --e;
    lineStarts[lines] = start;
    lineLengths[lines] = e - start;
    ++lines;
  };
  if (maxWidth == 0) {
    // One word per entry.
    int32_t i = 0;
    while (lines < maxLines && i < length) {
      while (i < length && text[i] == ' ') ++i;
      if (i >= length) break;
      int32_t start = i;
      while (i < length && text[i] != ' ') ++i;
      store(start, i);
    }
    return lines;
  }
  // The caller must have made the drawing font current, as no font is passed in.
  const BitmapFont* font = gCurrentFont;
  int32_t pos = 0;
  while (lines < maxLines && pos < length) {
    const int32_t start = pos;
    // If the text runs out before any break, these defaults make the rest the last line.
    int32_t width = 0, breakAt = -1, end = length, next = length;
    bool afterLineFeed = false;
    for (int32_t i = start; i < length; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '~') {
        end = i;
        next = i + 1;
        break;
      }
      if (c == '\n') {
        afterLineFeed = true;
        continue;
      }
      if (c == '\r' && afterLineFeed) {
        end = i;
        next = i + 1;
        break;
      }
      if (c == ' ' || c == '\r') {
        // A break point needs a word before it, or the line would never grow.
        if (i > start) breakAt = i;
        width += GlyphWidth(font, ' ');
      } else if (c >= 32) {
        width += GlyphWidth(font, c);
      }
      if (width > maxWidth) {
        // With glyphs 10 wide and a limit of 50, "aaa bbb" passes the limit at the second b and
        // breaks at offset 3. The next line starts at that blank and counts its width.
        if (breakAt > start) {
          end = breakAt;
          next = breakAt;
        } else {
          // A word with no break point is cut after the character that passed the limit. Taking
          // that character along guarantees progress even when a single glyph is wider than the
          // limit.
          end = i + 1;
          next = i + 1;
        }
        break;
      }
    }
    store(start, end);
    pos = next;
  }
  return lines;
}

bool DrawTextBoxV(int32_t id, int32_t x, int32_t y, bool centreX, bool centreY, bool centreLines, int32_t background,
                  const char* format, FormatArgs args) {
  if (gAppActive.load() == 0) return false;
  WorkerHold hold;
  TextWindow* w = WindowById(id);
  if (!w) return false;
  const int32_t capacity = std::max(w->textCapacity, 0);
  if (!GrowStringBuffer(&gTextBoxBuffer, capacity + 1)) return false;
  char* text = gTextBoxBuffer.text;
  text[0] = 0;
  if (format) FormatStringNV(capacity + 1, text, format, args);

  // Hidden while the picture is rebuilt; the failure returns below leave it hidden.
  HideOverlayLayer(id, true);
  BitmapFont* previous = gCurrentFont;
  if (w->font) gCurrentFont = w->font;
  struct FontBack {
    BitmapFont* font;
    ~FontBack() { gCurrentFont = font; }
  } fontBack{previous};
  // A window without a font of its own drawn before any font is current has no
  // line height to lay the box out with: refuse it, leaving the window hidden.
  if (!gCurrentFont) return false;
  const BitmapFont* font = gCurrentFont;

  int32_t starts[MAX_TEXT_WINDOW_LINES], lengths[MAX_TEXT_WINDOW_LINES];
  const int32_t maxLines = std::clamp(w->maxLines, 0, MAX_TEXT_WINDOW_LINES);
  const int32_t lines =
      WrapTextLines(text, starts, lengths, maxLines, static_cast<int32_t>(std::strlen(text)), w->wrapWidth);
  std::vector<std::vector<char>> lineTexts(static_cast<size_t>(lines));
  std::vector<int32_t> widths(static_cast<size_t>(lines));
  int32_t textWidth = 0;
  for (int32_t n = 0; n < lines; ++n) {
    auto& line = lineTexts[static_cast<size_t>(n)];
    line.resize(static_cast<size_t>(lengths[n]) + 1);
    ReplaceControlChars(text + starts[n], lengths[n], line.data());
    widths[static_cast<size_t>(n)] = MeasureText(line.data(), font);
    textWidth = std::max(textWidth, widths[static_cast<size_t>(n)]);
  }
  textWidth = std::max(textWidth, w->minWidth);

  const Rect area = w->bounds ? *w->bounds : Rect{0, 0, gScreenWidth, gScreenHeight};
  int32_t left = centreX ? x - textWidth / 2 : x;
  // Centres the first line on y, not the whole block; further lines extend downwards.
  const int32_t top = centreY ? y - font->height / 2 : y;
  if (left < 0) left = 0;
  // The right edge has the last word. A centred text 100 wide at x 600 starts at 550, and an area
  // ending at 640 pulls it back to 540. Text wider than the area can get a negative left, which
  // the clipping then cuts.
  if (left + textWidth > area.right) left = area.right - textWidth;
  Rect box{left, top, left + textWidth, top + lines * font->height};
  // ClipRect would invert a box that lies wholly outside the area, so such a box becomes empty
  // instead.
  if (box.left < area.right && box.right > area.left && box.top < area.bottom && box.bottom > area.top)
    ClipRect(nullptr, &area, &box);
  else
    box = Rect{0, 0, 0, 0};
  w->box = box;

  if (!CreateImageSurface(&w->image, Rect{0, 0, box.right - box.left, box.bottom - box.top}, MAGENTA, false))
    return false;
  Surface* picture = w->image.surface;
  FillRectangle(nullptr, MAGENTA, false, picture);
  if (w->layerIndex >= 0 && w->layerIndex < gOverlayLayerCount) gOverlayLayers[w->layerIndex].rect = box;

  // Background 3 copies what the work surface shows under the box and darkens it; 0 and 1 keep the
  // magenta fill, and other values get the window's fill colour.
  if (background == 3) {
    Rect whole{0, 0, picture->width, picture->height};
    Rect under = box;
    BlitSurface(gWorkSurface, picture, &under, &whole, 0);
    TintRect(nullptr, BOX_DARKEN_FACTOR, false, picture);
  } else if (background != 0 && background != 1) {
    FillRectangle(nullptr, w->fillColour, false, picture);
  }
  for (int32_t n = 0; n < lines; ++n) {
    const int32_t lineX = centreLines ? (picture->width - widths[static_cast<size_t>(n)]) / 2 : 0;
    // The text goes through "%s" because it is already formatted: a percent sign in it must not be
    // read as a new format.
    DrawFormattedTextOnSurfaceAt(lineX, n * font->height, picture, "%s", lineTexts[static_cast<size_t>(n)].data());
  }
  ShowOverlayLayer(id, true);
  return true;
}

void ReleaseTextWindowImages() {
  for (int32_t i = 0; i < gTextWindowCount; ++i) ReleaseImageSurface(&gTextWindows[i].image);
}

void DropTextWindowTable() {
  // The images live inside the table, so they have to be released before its block is freed.
  ReleaseTextWindowImages();
  gTextWindowBlock = FreeHeapBlock(gTextWindowBlock);
  gTextWindows = nullptr;
  gTextWindowCount = 0;
}
