#pragma once
#include <cstdint>

// Zeroes one leader record, making the slot free again. Ids outside the table are
// ignored.
void ClearLeaderRecord(int32_t leader);
