#include "platform/text_entry_box.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/font_raster.h"
#include "platform/window.h"

namespace {
// The box's layout in dialog units (a 323 x 57 template in an 8-point sans face),
// turned into pixels with that face's base units of 6 x 13 pixels.
constexpr int32_t BOX_WIDTH = 323 * 6 / 4;
constexpr int32_t BOX_HEIGHT = 57 * 13 / 8;
constexpr PlatformRect PROMPT{22 * 6 / 4, 13 * 13 / 8, (22 + 237) * 6 / 4, (13 + 13) * 13 / 8};
constexpr PlatformRect EDIT{22 * 6 / 4, 30 * 13 / 8, (22 + 235) * 6 / 4, (30 + 15) * 13 / 8};
constexpr PlatformRect OK_BUTTON{266 * 6 / 4, 13 * 13 / 8, (266 + 50) * 6 / 4, (13 + 14) * 13 / 8};
constexpr PlatformRect CANCEL_BUTTON{266 * 6 / 4, 31 * 13 / 8, (266 + 50) * 6 / 4, (31 + 14) * 13 / 8};
constexpr uint32_t FACE_COLOUR = 0xC0C0C0;
constexpr uint32_t SHADOW_COLOUR = 0x808080;
constexpr uint32_t DARK_COLOUR = 0x404040;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t IDLE_SLEEP_MS = 10;

bool gBoxOpen = false;
TextEntryBoxObserver gObserver;

PlatformRect Offset(const PlatformRect& r, int32_t x, int32_t y) {
  return PlatformRect{r.left + x, r.top + y, r.right + x, r.bottom + y};
}

bool Inside(const PlatformRect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

class BoxPainter {
 public:
  BoxPainter(PlatformSurface* frame, PlatformFont* font) : frame_(frame), font_(font) {}

  void Fill(const PlatformRect& r, uint32_t rgb) {
    FillPlatformSurface(frame_, r, RgbToPlatformPixel(frame_->bitsPerPixel, rgb));
  }

  // A raised (or sunken) frame: light on the top and left, dark on the bottom and right.
  void Bevel(const PlatformRect& r, bool sunken) {
    const uint32_t light = sunken ? SHADOW_COLOUR : WHITE;
    const uint32_t dark = sunken ? WHITE : DARK_COLOUR;
    Fill(PlatformRect{r.left, r.top, r.right, r.top + 1}, light);
    Fill(PlatformRect{r.left, r.top, r.left + 1, r.bottom}, light);
    Fill(PlatformRect{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    Fill(PlatformRect{r.right - 1, r.top, r.right, r.bottom}, dark);
  }

  int32_t TextWidth(const std::string& text) {
    PlatformSurface* scratch = CreatePlatformSurface(1, 1, frame_->bitsPerPixel);
    const int32_t width = DrawPlatformFontText(font_, scratch, 0, 0, text, BLACK, WHITE);
    ReleasePlatformSurface(scratch);
    return width;
  }

  // Text on a background colour, centred horizontally when asked, centred vertically.
  void Text(const PlatformRect& r, const std::string& text, uint32_t background, bool centre) {
    const int32_t height = GetPlatformFontCellHeight(font_);
    const int32_t x = centre ? r.left + (r.right - r.left - TextWidth(text)) / 2 : r.left + 3;
    const int32_t y = r.top + (r.bottom - r.top - height) / 2;
    // Drawn into its own strip so that a long text stays inside its rectangle.
    const int32_t width = r.right - r.left, stripHeight = r.bottom - r.top;
    PlatformSurface* strip = width > 0 && stripHeight > 0
                                 ? CreatePlatformSurface(width, stripHeight, frame_->bitsPerPixel)
                                 : nullptr;
    if (!strip) return;
    FillPlatformSurface(strip, PlatformRect{0, 0, width, stripHeight},
                        RgbToPlatformPixel(frame_->bitsPerPixel, background));
    lastTextEnd_ = DrawPlatformFontText(font_, strip, x - r.left, y - r.top, text, BLACK, background) + r.left;
    BlitPlatformSurface(strip, PlatformRect{0, 0, width, stripHeight}, frame_, r, false);
    ReleasePlatformSurface(strip);
  }

  int32_t LastTextEnd() const { return lastTextEnd_; }

 private:
  PlatformSurface* frame_;
  PlatformFont* font_;
  int32_t lastTextEnd_ = 0;
};

// Blits what lies inside both surfaces' bounds.
void CopyScreen(const PlatformSurface* from, PlatformSurface* to) {
  const PlatformRect all{0, 0, std::min(from->width, to->width), std::min(from->height, to->height)};
  BlitPlatformSurface(from, all, to, all, false);
}
}  // namespace

bool IsPlatformTextEntryBoxOpen() { return gBoxOpen; }

void SetTextEntryBoxObserver(TextEntryBoxObserver observer) { gObserver = std::move(observer); }

TextEntryBoxResult RunPlatformTextEntryBox(const PlatformSurface* screen, const std::string& prompt,
                                           std::string* text, int32_t maxLength, bool password) {
  if (!screen || !text || gBoxOpen) return TextEntryBoxResult::Failed;
  PlatformSurface* frame = CreatePlatformSurface(screen->width, screen->height, screen->bitsPerPixel);
  if (!frame) return TextEntryBoxResult::Failed;
  PlatformFont* font = OpenPlatformFont("MS Sans Serif", -11, 400);
  if (!font) {
    ReleasePlatformSurface(frame);
    return TextEntryBoxResult::Failed;
  }
  maxLength = std::max(maxLength, 0);
  std::string typed = text->substr(0, static_cast<size_t>(maxLength));
  const int32_t left = std::max(0, (screen->width - BOX_WIDTH) / 2);
  const int32_t top = std::max(0, (screen->height - BOX_HEIGHT) / 2);
  const PlatformRect box{left, top, left + BOX_WIDTH, top + BOX_HEIGHT};
  const PlatformRect okButton = Offset(OK_BUTTON, left, top);
  const PlatformRect cancelButton = Offset(CANCEL_BUTTON, left, top);
  BoxPainter paint(frame, font);

  auto draw = [&] {
    CopyScreen(screen, frame);
    paint.Fill(box, FACE_COLOUR);
    paint.Bevel(box, false);
    paint.Text(Offset(PROMPT, left, top), prompt, FACE_COLOUR, true);
    const PlatformRect edit = Offset(EDIT, left, top);
    paint.Fill(edit, WHITE);
    const std::string shown = password ? std::string(typed.size(), '*') : typed;
    const PlatformRect inner{edit.left + 2, edit.top + 2, edit.right - 2, edit.bottom - 2};
    paint.Text(inner, shown, WHITE, false);
    const int32_t caret = std::min(paint.LastTextEnd(), inner.right - 1);
    paint.Fill(PlatformRect{caret, inner.top + 2, caret + 1, inner.bottom - 2}, BLACK);
    paint.Bevel(edit, true);
    for (const auto& [button, label] : {std::pair{okButton, "OK"}, std::pair{cancelButton, "Cancel"}}) {
      paint.Fill(button, FACE_COLOUR);
      paint.Text(PlatformRect{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1}, label,
                 FACE_COLOUR, true);
      paint.Bevel(button, false);
    }
    PresentPlatformFrame(frame);
    if (gObserver) gObserver(frame, shown);
  };

  struct OpenFlag {
    OpenFlag() { gBoxOpen = true; }
    ~OpenFlag() { gBoxOpen = false; }
  } openFlag;
  draw();
  TextEntryBoxResult result = TextEntryBoxResult::Cancel;
  int32_t pressedButton = 0;  // 1 OK, 2 Cancel
  bool done = false;
  while (!done) {
    PlatformMessage m;
    if (!PeekPlatformMessage(&m)) {
      PlatformSleep(IDLE_SLEEP_MS);
      continue;
    }
    switch (m.type) {
      case PlatformMessageType::Character:
        if (m.value == 13) {
          result = TextEntryBoxResult::Ok;
          done = true;
        } else if (m.value == 27) {
          done = true;
        } else if (m.value == 8) {
          if (!typed.empty()) typed.pop_back();
          draw();
        } else if (m.value >= 32 && m.value != 127 && m.value < 256 &&
                   static_cast<int32_t>(typed.size()) < maxLength) {
          typed.push_back(static_cast<char>(m.value));
          draw();
        }
        break;
      case PlatformMessageType::LeftButtonDown:
        pressedButton = Inside(okButton, m.x, m.y) ? 1 : Inside(cancelButton, m.x, m.y) ? 2 : 0;
        break;
      case PlatformMessageType::LeftButtonUp:
        if (pressedButton == 1 && Inside(okButton, m.x, m.y)) {
          result = TextEntryBoxResult::Ok;
          done = true;
        } else if (pressedButton == 2 && Inside(cancelButton, m.x, m.y)) {
          done = true;
        }
        pressedButton = 0;
        break;
      case PlatformMessageType::Close:
        done = true;
        break;
      case PlatformMessageType::Paint:
      case PlatformMessageType::Refresh:
      case PlatformMessageType::Size:
        draw();
        break;
      default:
        break;
    }
  }
  if (result == TextEntryBoxResult::Ok) *text = typed;
  ClosePlatformFont(font);
  ReleasePlatformSurface(frame);
  PresentPlatformFrame(screen);
  return result;
}
