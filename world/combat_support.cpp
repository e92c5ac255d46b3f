#include "world/combat_support.h"

#include "world/dice.h"
#include "world/game_sides.h"

namespace {

// By difficulty 0-3: the computer's side, then the human side facing it.
constexpr double COMPUTER_FACTOR[4] = {0.8, 1.0, 1.2, 1.4};
constexpr double HUMAN_FACTOR[4] = {1.2, 1.0, 0.8, 0.6};
constexpr double SIDE_COMPUTER_FACTOR[4] = {0.9, 1.0, 1.0, 1.2};
constexpr double SIDE_HUMAN_FACTOR[4] = {1.1, 1.0, 1.0, 0.8};

// One draw on every call; below 50 the value stands, otherwise the side's factor.
int32_t ScaleWithFactors(int16_t side, int32_t value, const double* computer, const double* human) {
  if (RollRandom(100) < 50) return value;
  if (gDifficulty > 3) return value;
  if (side == gComputerSide) return static_cast<int32_t>(value * computer[gDifficulty]);
  if (gComputerSide == 1 - side) return static_cast<int32_t>(value * human[gDifficulty]);
  return value;
}

}  // namespace

int32_t ScaleByDifficulty(int16_t side, int32_t value) {
  return ScaleWithFactors(side, value, COMPUTER_FACTOR, HUMAN_FACTOR);
}

int32_t ScaleBySideDifficulty(int16_t side, int32_t value) {
  return ScaleWithFactors(side, value, SIDE_COMPUTER_FACTOR, SIDE_HUMAN_FACTOR);
}
