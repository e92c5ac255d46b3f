#pragma once
// What the game's modal boxes (the text-entry box, message boxes) share: drawing in the
// look of the system's dialogs onto a frame shown in the game's own window, and the
// loop that reads the message stream while one is open.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/font_raster.h"
#include "platform/surface.h"

constexpr uint32_t BOX_FACE_COLOUR = 0xC0C0C0;
constexpr uint32_t BOX_BLACK = 0x000000;
constexpr uint32_t BOX_WHITE = 0xFFFFFF;
// The face every box writes in, and the size of a dialog unit in its pixels.
constexpr const char* BOX_FACE_NAME = "MS Sans Serif";
constexpr int32_t BOX_FACE_HEIGHT = -11;
constexpr int32_t BOX_UNIT_X = 6;  // per 4 horizontal units
constexpr int32_t BOX_UNIT_Y = 13;  // per 8 vertical units

PlatformRect OffsetRect(const PlatformRect& r, int32_t x, int32_t y);
bool IsInsideRect(const PlatformRect& r, int32_t x, int32_t y);
// Blits what lies inside both surfaces' bounds.
void CopyScreen(const PlatformSurface* from, PlatformSurface* to);

class BoxPainter {
 public:
  BoxPainter(PlatformSurface* frame, PlatformFont* font) : frame_(frame), font_(font) {}

  void Fill(const PlatformRect& r, uint32_t rgb);
  // A raised (or sunken) frame: light on the top and left, dark on the bottom and right.
  void Bevel(const PlatformRect& r, bool sunken);
  int32_t TextWidth(const std::string& text);
  // Text on a background colour, centred horizontally when asked, centred vertically,
  // kept inside its rectangle.
  void Text(const PlatformRect& r, const std::string& text, uint32_t background, bool centre,
            uint32_t ink = BOX_BLACK);
  // A push button: face, centred label and raised frame.
  void PushButton(const PlatformRect& r, const std::string& label);
  int32_t LastTextEnd() const { return lastTextEnd_; }

 private:
  PlatformSurface* frame_;
  PlatformFont* font_;
  int32_t lastTextEnd_ = 0;
};

// Reads the message stream until the box is answered; returns the chosen button's
// index. A press and a release on the same button choose it; closing the window
// chooses `closeChoice`; a repaint request redraws. A typed character goes to
// `onCharacter`, which returns a button's index to answer or -1 to go on.
int32_t RunModalBoxLoop(const std::vector<PlatformRect>& buttons, int32_t closeChoice,
                        const std::function<void()>& draw, const std::function<int32_t(int32_t)>& onCharacter);
