#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "world/world_constants.h"

// Small helpers shared by the new-game converters.

// Copies a database name cell into a record's name field; the field's remaining bytes
// are zero, and a full cell leaves the name unterminated as the records keep it.
template <std::size_t N>
void CopyRecordName(std::span<const uint8_t> cell, char (&name)[N]) {
  std::memset(name, 0, N);
  std::memcpy(name, cell.data(), std::min(cell.size(), N));
}

// A nationality code of the files, or 0 (none) for a code no table knows.
inline uint8_t CheckedNationality(uint32_t value) {
  return value < static_cast<uint32_t>(NATIONALITY_COUNT) ? static_cast<uint8_t>(value) : 0;
}

// An id read from a file kept when it lies in [first, end), else none.
inline int32_t IdOrNone(int32_t value, int32_t first, int32_t end) {
  return value >= first && value < end ? value : 0;
}
