#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/turn_fixture.h"
#include "world/save_registry.h"

namespace {

bool IsClearedBetweenGames(const SaveBlock& block) {
  return block.id >= 1 && block.maxSize >= 1 && block.data != nullptr && block.flag >= 1;
}

// A turn test starts from the world a new game starts from, whatever game the test
// before it in the same process played: every block the program clears between games
// comes out of the set-up the same, however it was left.
class FreshTurnWorldTest : public TurnTest {
 protected:
  void SetUpAgain() {
    TurnTest::TearDown();
    TurnTest::SetUp();
  }

  static std::vector<std::string> ClearedBlocks() {
    std::vector<std::string> blocks;
    for (const SaveBlock& block : gSaveBlocks) {
      if (!IsClearedBetweenGames(block)) continue;
      blocks.emplace_back(static_cast<const char*>(block.data), static_cast<size_t>(block.maxSize));
    }
    return blocks;
  }

  static void Scribble(unsigned char byte) {
    for (SaveBlock& block : gSaveBlocks) {
      if (!IsClearedBetweenGames(block)) continue;
      std::memset(block.data, byte, static_cast<size_t>(block.maxSize));
    }
  }
};

TEST_F(FreshTurnWorldTest, NoClearedBlockCarriesTheLastGameIntoTheNext) {
  Scribble(0x5A);
  SetUpAgain();
  const std::vector<std::string> once = ClearedBlocks();
  Scribble(0xA5);
  SetUpAgain();
  const std::vector<std::string> again = ClearedBlocks();
  ASSERT_EQ(once.size(), again.size());
  size_t at = 0;
  for (const SaveBlock& block : gSaveBlocks) {
    if (!IsClearedBetweenGames(block)) continue;
    EXPECT_EQ(once[at], again[at]) << "block " << block.id << " keeps what the last game left";
    ++at;
  }
}

}  // namespace
