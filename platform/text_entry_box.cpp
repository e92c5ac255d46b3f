/*
 * Runs a modal box in which the user types one line of text. Each redraw copies the caller's
 * screen into a private frame, paints the box over it and presents the result, so the screen
 * itself is never drawn on. RunModalBoxLoop takes the two button rectangles, the redraw and a key
 * handler that edits the typed text. The caller's string changes only on OK, and at the end the
 * bare screen is presented again to take the box away.
 */
#include "platform/text_entry_box.h"

#include <string.h>

#include <algorithm>

#include "platform/font_raster.h"
#include "platform/modal_box.h"
#include "platform/window.h"

namespace {
// The box's layout in dialog units (a 323 x 57 template), turned into pixels.
constexpr int32_t BOX_WIDTH = 323 * BOX_UNIT_X / 4;
constexpr int32_t BOX_HEIGHT = 57 * BOX_UNIT_Y / 8;
// Edges are in dialog units, a quarter of BOX_UNIT_X across and an eighth of BOX_UNIT_Y down. Left
// and width are added before the division, so the right edge is rounded once.
constexpr PlatformRect PROMPT{22 * BOX_UNIT_X / 4, 13 * BOX_UNIT_Y / 8, (22 + 237) * BOX_UNIT_X / 4,
                              (13 + 13) * BOX_UNIT_Y / 8};
constexpr PlatformRect EDIT{22 * BOX_UNIT_X / 4, 30 * BOX_UNIT_Y / 8, (22 + 235) * BOX_UNIT_X / 4,
                            (30 + 15) * BOX_UNIT_Y / 8};
constexpr PlatformRect OK_BUTTON{266 * BOX_UNIT_X / 4, 13 * BOX_UNIT_Y / 8, (266 + 50) * BOX_UNIT_X / 4,
                                 (13 + 14) * BOX_UNIT_Y / 8};
constexpr PlatformRect CANCEL_BUTTON{266 * BOX_UNIT_X / 4, 31 * BOX_UNIT_Y / 8, (266 + 50) * BOX_UNIT_X / 4,
                                     (31 + 14) * BOX_UNIT_Y / 8};
// These match the buttons' positions in the list given to RunModalBoxLoop, and the key handler
// returns the same numbers. Reordering that list means changing them too.
constexpr int32_t OK_CHOICE = 0, CANCEL_CHOICE = 1;

bool gBoxOpen = false;
TextEntryBoxObserver gObserver;
}  // namespace

bool IsPlatformTextEntryBoxOpen() { return gBoxOpen; }

void SetTextEntryBoxObserver(TextEntryBoxObserver observer) { gObserver = std::move(observer); }

TextEntryBoxResult RunPlatformTextEntryBox(const PlatformSurface* screen, const std::string& prompt,
                                           std::string* text, int32_t maxLength, bool password) {
  // The open flag also turns away a second box started while one is up, for example from the
  // observer.
  if (!screen || !text || gBoxOpen) return TextEntryBoxResult::Failed;
  PlatformSurface* frame = CreatePlatformSurface(screen->width, screen->height, screen->bitsPerPixel);
  if (!frame) return TextEntryBoxResult::Failed;
  PlatformFont* font = OpenPlatformFont(BOX_FACE_NAME, BOX_FACE_HEIGHT, 400);
  if (!font) {
    ReleasePlatformSurface(frame);
    return TextEntryBoxResult::Failed;
  }
  maxLength = std::max(maxLength, 0);
  // Starting text beyond the limit is cut: "HELLO" with a limit of 3 starts as "HEL", and OK hands
  // back the cut text.
  std::string typed = text->substr(0, static_cast<size_t>(maxLength));
  // Room for every character up front: a password typed here never leaves a copy in
  // a buffer the string let go of, and the one buffer is wiped before it goes.
  typed.reserve(static_cast<size_t>(maxLength) + 1);
  // Declared after typed, so it is destroyed first, while the string is still alive. Growing to
  // the capacity lets the wipe cover the whole buffer, including characters already deleted.
  struct Wipe {
    std::string& text;
    ~Wipe() {
      text.resize(text.capacity());
      explicit_bzero(text.data(), text.size());
      text.clear();
    }
  } wipeTyped{typed};
  const int32_t left = std::max(0, (screen->width - BOX_WIDTH) / 2);
  const int32_t top = std::max(0, (screen->height - BOX_HEIGHT) / 2);
  const PlatformRect box{left, top, left + BOX_WIDTH, top + BOX_HEIGHT};
  const PlatformRect okButton = OffsetRect(OK_BUTTON, left, top);
  const PlatformRect cancelButton = OffsetRect(CANCEL_BUTTON, left, top);
  BoxPainter paint(frame, font);

  auto draw = [&] {
    CopyScreen(screen, frame);
    paint.Fill(box, BOX_FACE_COLOUR);
    paint.Bevel(box, false);
    paint.Text(OffsetRect(PROMPT, left, top), prompt, BOX_FACE_COLOUR, true);
    const PlatformRect edit = OffsetRect(EDIT, left, top);
    paint.Fill(edit, BOX_WHITE);
    const std::string shown = password ? std::string(typed.size(), '*') : typed;
    const PlatformRect inner{edit.left + 2, edit.top + 2, edit.right - 2, edit.bottom - 2};
    paint.Text(inner, shown, BOX_WHITE, false);
    // The caret is one pixel wide and inner.right is exclusive, so right - 1 is the last column
    // that keeps it inside the field when the text is too long.
    const int32_t caret = std::min(paint.LastTextEnd(), inner.right - 1);
    paint.Fill(PlatformRect{caret, inner.top + 2, caret + 1, inner.bottom - 2}, BOX_BLACK);
    paint.Bevel(edit, true);
    paint.PushButton(okButton, "OK");
    paint.PushButton(cancelButton, "Cancel");
    PresentPlatformFrame(frame);
    // The observer gets the text as displayed, so a password arrives as asterisks.
    if (gObserver) gObserver(frame, shown);
  };

  // Cleared by the destructor, so the flag also falls when an exception leaves the function.
  struct OpenFlag {
    OpenFlag() { gBoxOpen = true; }
    ~OpenFlag() { gBoxOpen = false; }
  } openFlag;
  draw();
  // Enter (13) and Escape (27) end the box with a choice; other keys return -1, which is no
  // button's number. Backspace (8) removes one char. Codes 32 to 255 except 127 (delete) are
  // stored as a single byte each, and are ignored once maxLength is reached.
  const int32_t choice = RunModalBoxLoop({okButton, cancelButton}, CANCEL_CHOICE, draw, [&](int32_t character) {
    if (character == 13) return OK_CHOICE;
    if (character == 27) return CANCEL_CHOICE;
    if (character == 8) {
      if (!typed.empty()) typed.pop_back();
      draw();
    } else if (character >= 32 && character != 127 && character < 256 &&
               static_cast<int32_t>(typed.size()) < maxLength) {
      typed.push_back(static_cast<char>(character));
      draw();
    }
    return -1;
  });
  const TextEntryBoxResult result = choice == OK_CHOICE ? TextEntryBoxResult::Ok : TextEntryBoxResult::Cancel;
  if (result == TextEntryBoxResult::Ok) *text = typed;
  ClosePlatformFont(font);
  ReleasePlatformSurface(frame);
  PresentPlatformFrame(screen);
  return result;
}
