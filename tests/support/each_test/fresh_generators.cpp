#include <gtest/gtest.h>

#include "engine/engine_startup.h"
#include "engine/sound_random.h"
#include "screens/units/screen_background.h"
#include "world/dice.h"

// A test program runs its tests a batch to one process (scripts/gtest_batches.py). Each
// test starts with every generator as a new process has it, so no test's dice depend on
// which tests ran before it in its batch.
namespace {

class FreshGenerators : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    gRandom = RandomGen{};
    gRandom2 = RandomGen{};
    gRandom3 = RandomGen{};
    gSoundRandom = RandomGen{};
    gLooksRandom = RandomGen{};
  }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGenerators);
  return true;
}();

}  // namespace
