/*
 * Draws boxes in the system's dialog look onto a frame surface and waits for the user's answer.
 * BoxPainter builds everything from filled rectangles and from text rendered on temporary strips.
 * RunModalBoxLoop knows nothing of the painter: it redraws through a callback, and only when a
 * message asks for it, so nothing is drawn on entry. The rectangles given to the loop must match
 * what the callback draws, or clicks miss the visible buttons.
 */
#include "platform/modal_box.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/window.h"

namespace {
constexpr uint32_t SHADOW_COLOUR = 0x808080;
constexpr uint32_t DARK_COLOUR = 0x404040;
constexpr uint32_t IDLE_SLEEP_MS = 10;
}  // namespace

PlatformRect OffsetRect(const PlatformRect& r, int32_t x, int32_t y) {
  return PlatformRect{r.left + x, r.top + y, r.right + x, r.bottom + y};
}

// The right and bottom edges lie outside, so neighbours that share an edge never both claim a
// point: 10 to 20 holds 10 through 19.
bool IsInsideRect(const PlatformRect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void CopyScreen(const PlatformSurface* from, PlatformSurface* to) {
  const PlatformRect all{0, 0, std::min(from->width, to->width), std::min(from->height, to->height)};
  BlitPlatformSurface(from, all, to, all, false);
}

void BoxPainter::Fill(const PlatformRect& r, uint32_t rgb) {
  FillPlatformSurface(frame_, r, RgbToPlatformPixel(frame_->bitsPerPixel, rgb));
}

void BoxPainter::Bevel(const PlatformRect& r, bool sunken) {
  const uint32_t light = sunken ? SHADOW_COLOUR : BOX_WHITE;
  const uint32_t dark = sunken ? BOX_WHITE : DARK_COLOUR;
  Fill(PlatformRect{r.left, r.top, r.right, r.top + 1}, light);
  Fill(PlatformRect{r.left, r.top, r.left + 1, r.bottom}, light);
  // The dark edges come last and so own the corners they share with the light ones, top right and
  // bottom left.
  Fill(PlatformRect{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  Fill(PlatformRect{r.right - 1, r.top, r.right, r.bottom}, dark);
}

int32_t BoxPainter::TextWidth(const std::string& text) {
  PlatformSurface* scratch = CreatePlatformSurface(1, 1, frame_->bitsPerPixel);
  // Drawing from x = 0 makes the returned end position equal to the width.
  const int32_t width = DrawPlatformFontText(font_, scratch, 0, 0, text, BOX_BLACK, BOX_WHITE);
  ReleasePlatformSurface(scratch);
  return width;
}

void BoxPainter::Text(const PlatformRect& r, const std::string& text, uint32_t background, bool centre,
                      uint32_t ink) {
  const int32_t height = GetPlatformFontCellHeight(font_);
  // A text 40 wide in a rectangle from 10 to 110 starts at 10 + (100 - 40) / 2 = 40. One wider
  // than the rectangle starts left of it and is cut at both ends.
  const int32_t x = centre ? r.left + (r.right - r.left - TextWidth(text)) / 2 : r.left + 3;
  const int32_t y = r.top + (r.bottom - r.top - height) / 2;
  // Drawn into its own strip so that a long text stays inside its rectangle.
  const int32_t width = r.right - r.left, stripHeight = r.bottom - r.top;
  PlatformSurface* strip =
      width > 0 && stripHeight > 0 ? CreatePlatformSurface(width, stripHeight, frame_->bitsPerPixel) : nullptr;
  if (!strip) return;
  FillPlatformSurface(strip, PlatformRect{0, 0, width, stripHeight},
                      RgbToPlatformPixel(frame_->bitsPerPixel, background));
  // The strip's origin is the rectangle's corner, so r.left is taken off for drawing and added
  // back to keep LastTextEnd in frame coordinates.
  lastTextEnd_ = DrawPlatformFontText(font_, strip, x - r.left, y - r.top, text, ink, background) + r.left;
  BlitPlatformSurface(strip, PlatformRect{0, 0, width, stripHeight}, frame_, r, false);
  ReleasePlatformSurface(strip);
}

void BoxPainter::PushButton(const PlatformRect& r, const std::string& label) {
  Fill(r, BOX_FACE_COLOUR);
  Text(PlatformRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, label, BOX_FACE_COLOUR, true);
  Bevel(r, false);
}

int32_t RunModalBoxLoop(const std::vector<PlatformRect>& buttons, int32_t closeChoice,
                        const std::function<void()>& draw, const std::function<int32_t(int32_t)>& onCharacter) {
  auto buttonAt = [&](int32_t x, int32_t y) {
    for (size_t i = 0; i < buttons.size(); ++i)
      if (IsInsideRect(buttons[i], x, y)) return static_cast<int32_t>(i);
    return -1;
  };
  int32_t pressed = -1;
  for (;;) {
    PlatformMessage m;
    if (!PeekPlatformMessage(&m)) {
      // Peeking does not wait, so the pause keeps an idle box from spinning.
      PlatformSleep(IDLE_SLEEP_MS);
      continue;
    }
    switch (m.type) {
      case PlatformMessageType::Character:
        if (const int32_t choice = onCharacter(m.value); choice >= 0) return choice;
        break;
      case PlatformMessageType::LeftButtonDown:
        pressed = buttonAt(m.x, m.y);
        break;
      case PlatformMessageType::LeftButtonUp:
        // Pressing button 0 and releasing over button 1 chooses nothing; the press is forgotten
        // and the loop goes on.
        if (pressed >= 0 && buttonAt(m.x, m.y) == pressed) return pressed;
        pressed = -1;
        break;
      case PlatformMessageType::Close:
        return closeChoice;
      case PlatformMessageType::Paint:
      case PlatformMessageType::Refresh:
      case PlatformMessageType::Size:
        draw();
        break;
      default:
        break;
    }
  }
}
