#include "world/hint_text.h"

#include <cstring>

void AppendHintText(char* buffer, const char* text) {
  if (buffer == nullptr || text == nullptr) return;
  size_t have = strnlen(buffer, HINT_TEXT_SIZE);
  size_t add = strnlen(text, HINT_TEXT_SIZE);
  if (have == 0) {
    // A text longer than the buffer would run past it: it is refused like any that does not fit.
    if (add >= HINT_TEXT_SIZE) return;
    memcpy(buffer, text, add + 1);
    return;
  }
  if (have + 1 + add > HINT_TEXT_SIZE - 1) return;
  buffer[have] = ' ';
  memcpy(buffer + have + 1, text, add);
  buffer[have + 1 + add] = '\0';
}
