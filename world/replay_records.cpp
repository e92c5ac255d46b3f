#include "world/replay_records.h"

ReplayLog gReplayLog;
uint8_t gReplayData[800000];
ReplayMessage gReplayMessages[MAX_REPLAY_MESSAGES];
