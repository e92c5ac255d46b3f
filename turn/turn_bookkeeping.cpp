#include "turn/turn_bookkeeping.h"

#include <cstring>

#include "world/leader.h"

void ClearLeaderRecord(int32_t leader) {
  if (leader < 0 || leader >= MAX_LEADERS) return;
  memset(&gLeaders[leader], 0, sizeof(Leader));
}
