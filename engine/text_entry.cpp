#include "engine/text_entry.h"

#include <string.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/display.h"
#include "engine/track_player.h"
#include "engine/worker.h"
#include "platform/text_entry_box.h"

bool RunTextEntryDialog(const char* prompt, char* buffer, const char* initialText, int32_t capacity,
                        bool password) {
  // No buffer, or no room even for the terminating zero: nothing can be answered.
  if (!buffer || capacity < 1) return false;
  // Both texts are copied first: either may lie inside the caller's buffer. An initial
  // text longer than the buffer is cut to capacity - 1 characters so that it cannot
  // run past the buffer's end.
  const std::string question = prompt ? prompt : "";
  std::string text = initialText ? std::string(initialText, strnlen(initialText, capacity - 1)) : std::string();
  std::memset(buffer, 0, static_cast<size_t>(capacity));
  std::memcpy(buffer, text.data(), text.size());

  WorkerHold hold;
  ShowGdiScreen(0);
  ShowMouseCursor(true);
  gSystemDialogOpen = true;
  StopStreamedSound();
  const TextEntryBoxResult result = RunPlatformTextEntryBox(gPrimarySurface, question, &text, capacity - 1, password);
  // Also when no box could be made: the game's own cursor and mouse tracking come back
  // either way, or the system cursor would stay shown over the game.
  gSystemDialogOpen = false;
  ShowMouseCursor(false);
  if (result == TextEntryBoxResult::Failed) return false;
  if (result == TextEntryBoxResult::Ok) {
    std::memset(buffer, 0, static_cast<size_t>(capacity));
    std::memcpy(buffer, text.data(), std::min(text.size(), static_cast<size_t>(capacity - 1)));
  }
  // The text may be a password: the copy is wiped, not just dropped.
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  return buffer[0] != 0;
}
