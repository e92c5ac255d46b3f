#include "world/dice.h"

RandomGen gRandom2;
RandomGen gRandom;

int32_t RollRandom(int32_t n) {
  return static_cast<int32_t>(gRandom2.GetRandomBelow(static_cast<uint32_t>(n)));
}

int32_t RollRandomOneTo(int32_t n) {
  return static_cast<int32_t>(gRandom2.GetRandomOneTo(static_cast<uint32_t>(n)));
}

bool RollAbove(int32_t a, int32_t b) {
  int32_t first = RollRandom(a);
  return first > RollRandom(b);
}

bool RollBelow(int32_t a, int32_t b) {
  int32_t first = RollRandom(a);
  return first < RollRandom(b);
}
