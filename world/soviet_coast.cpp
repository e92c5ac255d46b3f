/*
 * Answers whether a map hex is on a fixed list of Soviet coast hexes, by comparing both
 * coordinates with each entry in turn. The order of the list does not matter, and coordinates off
 * the map simply match nothing.
 */
#include "world/soviet_coast.h"

namespace {

struct Hex {
  int16_t x;
  int16_t y;
};

constexpr Hex SOVIET_COAST[] = {
    {64, 33}, {65, 33}, {65, 34}, {66, 34}, {67, 34}, {68, 34}, {68, 33}, {69, 33},
    {70, 32}, {71, 32}, {71, 31}, {72, 31}, {73, 30}, {73, 29}, {74, 28}, {74, 27},
    {74, 26}, {73, 26}, {72, 25}, {73, 25}, {73, 24}, {72, 24}, {72, 23}, {76, 26},
    {75, 27}, {76, 27}, {84, 32}, {85, 32}, {83, 33}, {83, 32},
};

}  // namespace

bool IsSovietCoastHex(int32_t x, int32_t y) {
  for (const Hex& hex : SOVIET_COAST) {
    if (hex.x == x && hex.y == y) return true;
  }
  return false;
}
