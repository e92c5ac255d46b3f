#include "world/replay_records.h"

#include <cstring>

ReplayLog gReplayLog;
uint8_t gReplayData[800000];
ReplayMessage gReplayMessages[MAX_REPLAY_MESSAGES];

void AddReplayMessage(int32_t level, int32_t x, int32_t y, const char* text) {
  if (gReplayLog.recording == 0) return;
  const int32_t index = gReplayLog.messageCount;
  // The count comes from a loaded file: a spoiled one must not index past the table.
  if (index < 0 || index >= MAX_REPLAY_MESSAGES) return;
  ReplayMessage& message = gReplayMessages[index];
  message.x = x;
  message.y = y;
  message.level = level;
  std::memset(message.text, 0, sizeof message.text);
  if (text) std::memcpy(message.text, text, strnlen(text, REPLAY_MESSAGE_TEXT - 1));
  gReplayLog.messageCount = index + 1;
}
