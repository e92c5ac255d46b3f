#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

// Headquarters kinds and the headquarters the rules name.

// Headquarters kinds (Location.hqKind).
constexpr int16_t HQ_KIND_COMMAND = 1;
constexpr int16_t HQ_KIND_ARMY = 2;
constexpr int16_t HQ_KIND_CORPS = 3;
constexpr int16_t HQ_KIND_AIR = 4;
constexpr int16_t HQ_KIND_NAVAL = 5;
constexpr int16_t HQ_KIND_AMPHIBIOUS = 6;

// Headquarters whose units and air groups stay ashore.
constexpr int16_t SHORE_BOUND_HQS[] = {2, 3, 6, 7, 100, 107, 108, 110, 130, 134};

inline bool IsShoreBoundHq(int16_t hq) {
  return std::find(std::begin(SHORE_BOUND_HQS), std::end(SHORE_BOUND_HQS), hq) != std::end(SHORE_BOUND_HQS);
}

// Headquarters whose units are never shipped: the shore-bound ones but HQ 6, whose
// units troop loading still takes aboard.
constexpr int16_t NEVER_SHIPPED_HQS[] = {2, 3, 7, 100, 107, 108, 110, 130, 134};

inline bool IsNeverShippedHq(int16_t hq) {
  return std::find(std::begin(NEVER_SHIPPED_HQS), std::end(NEVER_SHIPPED_HQS), hq) != std::end(NEVER_SHIPPED_HQS);
}
