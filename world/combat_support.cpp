#include "world/combat_support.h"

#include "world/dice.h"
#include "world/game_sides.h"

namespace {

// By difficulty 0-3: the computer's side, then the human side facing it.
constexpr double COMPUTER_FACTOR[4] = {0.8, 1.0, 1.2, 1.4};
constexpr double HUMAN_FACTOR[4] = {1.2, 1.0, 0.8, 0.6};

}  // namespace

int32_t ScaleByDifficulty(int16_t side, int32_t value) {
  if (RollRandom(100) < 50) return value;
  if (gDifficulty > 3) return value;
  if (side == gComputerSide) {
    return static_cast<int32_t>(value * COMPUTER_FACTOR[gDifficulty]);
  }
  if (gComputerSide == 1 - side) {
    return static_cast<int32_t>(value * HUMAN_FACTOR[gDifficulty]);
  }
  return value;
}
