#pragma once

// Size of a hover-text buffer: texts built with AppendHintText stay below it.
constexpr int HINT_TEXT_SIZE = 2048;

// Appends text to a hover-text buffer of HINT_TEXT_SIZE bytes: an empty buffer takes
// the text; otherwise a blank and the text are appended when all of it fits below
// HINT_TEXT_SIZE - 1 characters, else the buffer is left as it is.
void AppendHintText(char* buffer, const char* text);
