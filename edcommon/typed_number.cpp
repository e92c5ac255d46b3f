/*
 * Turns typed text into a 32-bit number in a single pass, cutting it to length first, so leading
 * blanks use up part of the allowed characters.
 */
#include "edcommon/typed_number.h"

#include <limits>

int32_t ParseTypedNumber(std::string_view text) {
  text = text.substr(0, TYPED_TEXT_LENGTH);
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Counted in 64 bits and held at just past the 32-bit limits, so no digit count overflows.
  constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > LIMIT) magnitude = LIMIT;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  // The held magnitude of 2147483648 fits only as a negative: "-2147483648" comes out exact, while
  // "2147483648" drops to 2147483647.
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
