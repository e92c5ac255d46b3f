#pragma once
#include <cstdint>
#include <string_view>

// The longest text of an edit or the go-to box that a page reads; no number a column
// holds needs more.
inline constexpr int TYPED_TEXT_LENGTH = 39;

// A typed number as the pages read it: leading white space, an optional sign, then
// decimal digits up to the first other character; no digits gives 0. As with a 32-bit
// string-to-long conversion, a number beyond the 32-bit range reads as the nearest
// limit. Only the first TYPED_TEXT_LENGTH characters count.
int32_t ParseTypedNumber(std::string_view text);
