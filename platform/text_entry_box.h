#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/surface.h"

// The one modal box the game shows for free text: a prompt line, one edit box, "OK"
// and "Cancel", drawn over the picture on the screen. It reads the message stream
// itself (typed characters, Backspace, Enter = OK, Escape = Cancel, clicks on its two
// buttons, the window's close = Cancel), so in the headless backend the test script
// types the answer.

enum class TextEntryBoxResult { Ok, Cancel, Failed };

// Shows the box over `screen` (the picture shown now) until the player answers.
// `text` holds the initial text and receives what was typed on OK; it is never longer
// than maxLength characters. With `password` the edit box shows one '*' per
// character. Failed when the box cannot be made (the text is then left as it was).
TextEntryBoxResult RunPlatformTextEntryBox(const PlatformSurface* screen, const std::string& prompt,
                                           std::string* text, int32_t maxLength, bool password);
bool IsPlatformTextEntryBoxOpen();

// Tests: sees every picture the box shows together with the text its edit box shows.
using TextEntryBoxObserver = std::function<void(const PlatformSurface* frame, const std::string& shownText)>;
void SetTextEntryBoxObserver(TextEntryBoxObserver observer);
