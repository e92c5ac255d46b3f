// The message box drawn over the picture in the game's own window, so that it can
// neither take the focus as a second window nor hide behind the game.
#include <algorithm>
#include <vector>

#include "platform/message_box.h"
#include "platform/modal_box.h"
#include "platform/window.h"

namespace {
// Multiplying first keeps the fraction: a unit of 6 gives 300 / 4 = 75, where 6 / 4 * 50 would
// give only 50.
constexpr int32_t BUTTON_WIDTH = 50 * BOX_UNIT_X / 4;
constexpr int32_t BUTTON_HEIGHT = 14 * BOX_UNIT_Y / 8;
constexpr int32_t BUTTON_GAP = 6;
constexpr int32_t MARGIN = 12;
constexpr int32_t MIN_INNER_WIDTH = 200;
constexpr uint32_t CAPTION_COLOUR = 0x800000;  // navy

struct BoxButton {
  MessageBoxAnswer answer;
  const char* label;
};

// The order counts: buttons are drawn from left to right in it, Enter means the first and Escape
// the last. The list has at least one entry, so the last index is valid.
std::vector<BoxButton> ButtonsOf(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::OkCancel:
      return {{MessageBoxAnswer::Ok, "OK"}, {MessageBoxAnswer::Cancel, "Cancel"}};
    case MessageBoxButtons::YesNo:
      return {{MessageBoxAnswer::Yes, "Yes"}, {MessageBoxAnswer::No, "No"}};
    case MessageBoxButtons::YesNoCancel:
      return {{MessageBoxAnswer::Yes, "Yes"}, {MessageBoxAnswer::No, "No"}, {MessageBoxAnswer::Cancel, "Cancel"}};
    case MessageBoxButtons::Ok:
    default:
      return {{MessageBoxAnswer::Ok, "OK"}};
  }
}

// The text's lines: broken at line ends and, where a line is wider than the box
// allows, between words.
std::vector<std::string> WrapLines(BoxPainter& paint, const std::string& text, int32_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // With <=, an empty text still yields one empty line, and "a\n" yields "a" and an empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    size_t word = start;
    while (word < end) {
      size_t next = text.find(' ', word);
      if (next == std::string::npos || next > end) next = end;
      const std::string piece = text.substr(word, next - word);
      const std::string longer = line.empty() ? piece : line + " " + piece;
      // Words are added while they fit: with room for five equally wide characters, "aa bb cc"
      // becomes "aa bb" and "cc". A single word wider than the box stays whole on its own line,
      // because an empty line takes any word.
      if (!line.empty() && paint.TextWidth(longer) > width) {
        lines.push_back(line);
        line = piece;
      } else {
        line = longer;
      }
      word = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}
}  // namespace

// Works on two surfaces the size of the screen: background keeps the picture as it was, and frame
// is where picture and box are put together before being presented. A false result leaves *answer
// untouched and means that no box was drawn.
bool RunInWindowMessageBox(const PlatformSurface* screen, const MessageBoxCall& call, MessageBoxAnswer* answer) {
  if (!screen || !answer) return false;
  PlatformSurface* background = CreatePlatformSurface(screen->width, screen->height, screen->bitsPerPixel);
  PlatformSurface* frame = CreatePlatformSurface(screen->width, screen->height, screen->bitsPerPixel);
  PlatformFont* font = OpenPlatformFont(BOX_FACE_NAME, BOX_FACE_HEIGHT, 400);
  // Frees the surfaces and the font at every return below, including the one where only some could
  // be made. It is declared before paint, which uses frame and font, so paint is destroyed first.
  struct Release {
    PlatformSurface* background;
    PlatformSurface* frame;
    PlatformFont* font;
    ~Release() {
      ReleasePlatformSurface(background);
      ReleasePlatformSurface(frame);
      if (font) ClosePlatformFont(font);
    }
  } release{background, frame, font};
  if (!background || !frame || !font) return false;
  // The screen may be the window's own copy of its picture, which the box's frames replace.
  CopyScreen(screen, background);

  BoxPainter paint(frame, font);
  const std::vector<BoxButton> buttons = ButtonsOf(call.buttons);
  const int32_t count = static_cast<int32_t>(buttons.size());
  const int32_t lineHeight = GetPlatformFontCellHeight(font);
  // Leaves a margin inside and outside the box on both sides: a screen 640 wide allows 640 - 48 =
  // 592 for text. The minimum wins on screens narrower than 248.
  const int32_t widest = std::max(MIN_INNER_WIDTH, screen->width - 4 * MARGIN);
  const std::vector<std::string> lines = WrapLines(paint, call.text, widest);
  const int32_t rowWidth = count * BUTTON_WIDTH + (count - 1) * BUTTON_GAP;
  int32_t inner = std::max(MIN_INNER_WIDTH, rowWidth);
  for (const std::string& line : lines) inner = std::max(inner, paint.TextWidth(line));
  // Wrapping keeps lines within widest except for a single overlong word; the cap stops such a
  // word from stretching the box.
  inner = std::min(inner, widest);
  const int32_t captionHeight = lineHeight + 6;
  const int32_t width = inner + 2 * MARGIN;
  // From the top: a 2-pixel edge, caption, margin, text, margin, buttons, margin. One line of
  // height 16 gives 2 + 22 + 12 + 16 + 12 + 12 = 76 plus the button height.
  const int32_t height = 2 + captionHeight + MARGIN + static_cast<int32_t>(lines.size()) * lineHeight + MARGIN +
                         BUTTON_HEIGHT + MARGIN;
  // A box larger than the screen starts at 0, so its caption stays in view and the excess falls
  // off the right or bottom.
  const int32_t left = std::max(0, (screen->width - width) / 2);
  const int32_t top = std::max(0, (screen->height - height) / 2);
  const PlatformRect box{left, top, left + width, top + height};
  std::vector<PlatformRect> buttonRects;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = left + (width - rowWidth) / 2 + i * (BUTTON_WIDTH + BUTTON_GAP);
    const int32_t y = box.bottom - MARGIN - BUTTON_HEIGHT;
    buttonRects.push_back(PlatformRect{x, y, x + BUTTON_WIDTH, y + BUTTON_HEIGHT});
  }

  // Rebuilds the whole frame from the saved picture, so it can be run any number of times without
  // traces of the previous drawing. It refers to the locals above, which outlive the modal loop.
  auto draw = [&] {
    CopyScreen(background, frame);
    paint.Fill(box, BOX_FACE_COLOUR);
    paint.Bevel(box, false);
    paint.Text(PlatformRect{box.left + 2, box.top + 2, box.right - 2, box.top + 2 + captionHeight}, call.caption,
               CAPTION_COLOUR, false, BOX_WHITE);
    int32_t y = box.top + 2 + captionHeight + MARGIN;
    for (const std::string& line : lines) {
      paint.Text(PlatformRect{box.left + MARGIN - 3, y, box.right - MARGIN, y + lineHeight}, line, BOX_FACE_COLOUR,
                 false);
      y += lineHeight;
    }
    for (int32_t i = 0; i < count; ++i) paint.PushButton(buttonRects[i], buttons[i].label);
    PresentPlatformFrame(frame);
  };
  // Enter takes the first button; Escape and closing take the last (Cancel where there is one).
  const int32_t last = count - 1;
  draw();
  // Works in button positions, the order shared by buttons and buttonRects. With Yes, No and
  // Cancel, Escape (27) gives 2, Enter (13) gives 0, and other characters give -1.
  const int32_t choice = RunModalBoxLoop(buttonRects, last, draw, [last](int32_t character) {
    return character == 13 ? 0 : character == 27 ? last : -1;
  });
  *answer = buttons[choice].answer;
  // Puts the saved picture back, so the box is gone from the window on return.
  PresentPlatformFrame(background);
  return true;
}
