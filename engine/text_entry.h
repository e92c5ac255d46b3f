#pragma once
#include <cstdint>

// The game's one question for free text (a handle, an e-mail password, a saved game's
// comment): a modal box with a prompt, one edit box, OK and Cancel over the screen.

// Runs the box; `buffer` holds `capacity` bytes and starts with the initial text.
// OK keeps what was typed (at most capacity - 1 characters); Cancel and closing keep
// the initial text. True when the buffer holds a non-empty text afterwards. With
// `password` the typed characters are shown masked.
bool RunTextEntryDialog(const char* prompt, char* buffer, const char* initialText, int32_t capacity,
                        bool password);
