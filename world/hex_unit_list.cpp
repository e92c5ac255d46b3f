#include "world/hex_unit_list.h"

#include <cstring>

void ListUnitsInHex(int32_t x, int32_t y, int32_t, HexContents& contents, int32_t) {
  std::memset(&contents, 0, sizeof contents);
  contents.x = x;
  contents.y = y;
}
