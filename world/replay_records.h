#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The replay of the previous day: recorded into only while the log's recording flag is
// set, which nothing sets, so both blocks stay zero and travel in every saved game.

constexpr int32_t MAX_REPLAY_MESSAGES = 2400;
constexpr int32_t REPLAY_MESSAGE_TEXT = 120;         // 119 characters and a terminator

struct ReplayLog {
  int32_t flightEntryCount;
  int32_t messageCount;
  int16_t frameCount;                                // at most 1439
  uint8_t frames[10080];                             // frame tables and flight entries
  uint8_t recording;
  uint8_t reserved10091[1];
};
static_assert(sizeof(ReplayLog) == 10092);
static_assert(std::is_trivially_copyable_v<ReplayLog> && std::is_standard_layout_v<ReplayLog>);
static_assert(offsetof(ReplayLog, frameCount) == 8);
static_assert(offsetof(ReplayLog, recording) == 10090);

struct ReplayMessage {
  int32_t x;                                         // -1, -1: no map position
  int32_t y;
  int32_t level;
  char text[REPLAY_MESSAGE_TEXT];
};
static_assert(sizeof(ReplayMessage) == 132);
static_assert(std::is_trivially_copyable_v<ReplayMessage> && std::is_standard_layout_v<ReplayMessage>);

extern ReplayLog gReplayLog;
extern uint8_t gReplayData[800000];
extern ReplayMessage gReplayMessages[MAX_REPLAY_MESSAGES];

// Stores an event line for the replay, cut to 119 characters, while the log records
// and has room; x, y is its map place (-1, -1 for none).
void AddReplayMessage(int32_t level, int32_t x, int32_t y, const char* text);
