#include "engine/data_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/memory_pool.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(WholeFile, LengthOfMissingEmptyAndPresentFiles) {
  TempFolder tmp;
  tmp.WriteFile("empty.dat", "");
  tmp.WriteFile("Map/QVZHEX.DAT", "abcdef");
  EXPECT_EQ(GetFileLength((tmp.Str() + "/missing.dat").c_str()), -1);
  EXPECT_EQ(GetFileLength((tmp.Str() + "/empty.dat").c_str()), 0);
  EXPECT_EQ(GetFileLength((tmp.Str() + "\\map\\qvzhex.dat").c_str()), 6);
  EXPECT_EQ(GetFileLength(nullptr), -1);
}

TEST(WholeFile, ReadIntoCallerBufferSystemHeapAndPool) {
  TempFolder tmp;
  const std::string path = tmp.WriteFile("zqa042.dat", "aircraft").string();
  char mine[16] = {};
  EXPECT_EQ(ReadWholeFile(path.c_str(), mine, false), mine);
  EXPECT_STREQ(mine, "aircraft");

  char* system = static_cast<char*>(ReadWholeFile(path.c_str(), nullptr, true));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(std::string(system, 8), "aircraft");
  std::free(system);

  EXPECT_EQ(ReadWholeFile(path.c_str(), nullptr, false), nullptr);  // no pool yet
  ASSERT_TRUE(InitHeap(1000));
  char* pooled = static_cast<char*>(ReadWholeFile(path.c_str(), nullptr, false));
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(std::string(pooled, 8), "aircraft");
  EXPECT_EQ(gMemoryPool.usedBytes, 8 + HEAP_BLOCK_OVERHEAD);  // exactly the file's length
  FreeHeap();
}

TEST(WholeFile, EmptyOrMissingFileReadsAsNothing) {
  TempFolder tmp;
  tmp.WriteFile("empty.dat", "");
  char mine[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(ReadWholeFile((tmp.Str() + "/empty.dat").c_str(), mine, false), nullptr);
  EXPECT_EQ(ReadWholeFile((tmp.Str() + "/missing.dat").c_str(), nullptr, true), nullptr);
  EXPECT_EQ(std::memcmp(mine, "keep", 4), 0);
}

TEST(WholeFile, WriteReplacesTheFileAndReportsTheCount) {
  TempFolder tmp;
  const std::string path = tmp.Str() + "/save/qvz007.sav";
  tmp.WriteFile("Save/QVZ007.SAV", "an older and longer saved game");
  EXPECT_EQ(WriteWholeFile(path.c_str(), "fresh", 5), 5);
  EXPECT_EQ(tmp.ReadFile("Save/QVZ007.SAV"), "fresh");
  EXPECT_EQ(WriteWholeFile((tmp.Str() + "/missing/x.dat").c_str(), "x", 1), -1);
  EXPECT_EQ(WriteWholeFile(path.c_str(), "x", -1), -1);
  EXPECT_EQ(WriteWholeFile(nullptr, "x", 1), -1);
  EXPECT_EQ(tmp.ReadFile("Save/QVZ007.SAV"), "fresh");
}

}  // namespace
