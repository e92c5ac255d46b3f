#pragma once
#include <cstdint>

// The indexes of world/ (hex_occupancy.h, cargo_index.h, air_group_index.h), and the
// lists a pass keeps beside them, stand in for scans of the tables. With the checks on,
// every read of one is compared with a full scan of its table, and a row the scan finds
// but the index misses stops the program naming the index and the read.
//
// The checks are on from the start in Debug and sanitized builds (QV_CHECK_INDEXES,
// set by the top CMakeLists.txt) and off otherwise; a test may turn them on in any
// build to run a game under them.
bool IndexChecksEnabled();
void SetIndexChecksEnabled(bool on);
// Writes what failed to the error stream and aborts.
[[noreturn]] void FailIndexCheck(const char* index, const char* read, int32_t key);
