/*
 * Exercises reading and writing whole files, building paths below a data folder, and searching for
 * that folder by a marker file. The file tests work on real files in temporary folders, mostly
 * with names whose case or slashes differ from those on disk, so name matching is tested along
 * with the contents. The path tests share global engine state (folder table, base folders, list of
 * names to search), which their fixture resets around each test. Within a test the order of calls
 * matters, because later expectations build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/data_paths.h"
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
  // The zeros left after the eight bytes read end the string for EXPECT_STREQ.
  char mine[16] = {};
  EXPECT_EQ(ReadWholeFile(path.c_str(), mine, false), mine);
  EXPECT_STREQ(mine, "aircraft");

  // With no buffer given, true takes the memory from the system heap, hence std::free below; false
  // takes it from the pool. The comparison is given a length of 8, so it needs no terminator after
  // the data.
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
  // Four characters without a terminator, so the check below uses memcmp. An empty file must leave
  // the caller's buffer unchanged.
  char mine[4] = {'k', 'e', 'e', 'p'};
  EXPECT_EQ(ReadWholeFile((tmp.Str() + "/empty.dat").c_str(), mine, false), nullptr);
  EXPECT_EQ(ReadWholeFile((tmp.Str() + "/missing.dat").c_str(), nullptr, true), nullptr);
  EXPECT_EQ(std::memcmp(mine, "keep", 4), 0);
}

TEST(WholeFile, WriteReplacesTheFileAndReportsTheCount) {
  TempFolder tmp;
  const std::string path = tmp.Str() + "/save/qvz007.sav";
  // The old content is longer than "fresh", so a write that did not truncate would leave a tail.
  // Its name differs in case from the path written to, so the write must land on this same file.
  tmp.WriteFile("Save/QVZ007.SAV", "an older and longer saved game");
  EXPECT_EQ(WriteWholeFile(path.c_str(), "fresh", 5), 5);
  EXPECT_EQ(tmp.ReadFile("Save/QVZ007.SAV"), "fresh");
  // The folder does not exist and is not created, so the write fails with -1.
  EXPECT_EQ(WriteWholeFile((tmp.Str() + "/missing/x.dat").c_str(), "x", 1), -1);
  EXPECT_EQ(WriteWholeFile(path.c_str(), "x", -1), -1);
  EXPECT_EQ(WriteWholeFile(nullptr, "x", 1), -1);
  EXPECT_EQ(tmp.ReadFile("Save/QVZ007.SAV"), "fresh");
}

}  // namespace

namespace {

// A folder table shaped as the game's: kind 0 is the data folder itself.
const FolderTable TEST_FOLDERS = {
    6, {{"", 0}, {"art", 1}, {"video", 2}, {"sound", 3}, {"vcr", 4}, {"save", 5}}};

class DataPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFolderTable(&TEST_FOLDERS);
    SetBaseFolders(nullptr, nullptr);
    ClearDataFolderNames();
    // FindDataFolderOnDrives is given no marker name; it looks for the one set here.
    SetDataFolderName("qvzfind.txt");
  }
  void TearDown() override {
    SetFolderTable(nullptr);
    SetBaseFolders(nullptr, nullptr);
    ClearDataFolderNames();
  }
};

template <typename... Args>
std::string DataPath(int32_t kind, bool noFallback, const char* format, const Args&... args) {
  // Starts empty because BuildDataPath leaves its output alone when the path does not fit; such a
  // path would come back as "".
  char out[512] = "";
  BuildDataPath(out, sizeof out, kind, noFallback, format, args...);
  return out;
}

TEST_F(DataPathsTest, EveryFolderKindBelowTheDataFolder) {
  SetBaseFolders("/games/qvz", nullptr);
  EXPECT_EQ(DataPath(0, false, "qvzhex.dat"), "/games/qvz/qvzhex.dat");
  EXPECT_EQ(DataPath(1, false, "%d.bmp", 1203), "/games/qvz/art/1203.bmp");
  EXPECT_EQ(DataPath(2, false, "intro%d.avi", 1), "/games/qvz/video/intro1.avi");
  EXPECT_EQ(DataPath(3, false, "1016.sfx"), "/games/qvz/sound/1016.sfx");
  EXPECT_EQ(DataPath(4, false, "x"), "/games/qvz/vcr/x");
  EXPECT_EQ(DataPath(5, false, "qvz%3.3d.sav", 7), "/games/qvz/save/qvz007.sav");
  EXPECT_EQ(DataPath(99, false, "qvzhex.dat"), "/games/qvz/qvzhex.dat");  // unknown kind: first entry
  EXPECT_EQ(DataPath(0, true, ""), "/games/qvz/");
  EXPECT_EQ(DataPath(0, false, "scen\\cam%3.3d.dat", 42), "/games/qvz/scen/cam042.dat");
  // A name is always below the data folder, even one written from the root.
  EXPECT_EQ(DataPath(5, false, "\\etc\\passwd"), "/games/qvz/save/etc/passwd");

  SetFolderTable(nullptr);  // the engine's own table
  EXPECT_EQ(DataPath(0, false, "a"), "/games/qvz/dat/a");
  EXPECT_EQ(DataPath(3, false, "1016.sfx"), "/games/qvz/dat/sound/1016.sfx");
  EXPECT_EQ(DataPath(5, false, "b"), "/games/qvz/dat/save/b");
}

TEST_F(DataPathsTest, OutputTooSmallIsLeftAsItWas) {
  SetBaseFolders("/d", nullptr);
  const std::string path = "/d/sound/1016.sfx";  // 17 characters
  char out[32] = "untouched";
  // A size of 17 has no room for the terminator, so nothing is written; 18 is just enough.
  BuildDataPath(out, static_cast<int32_t>(path.size()), 3, false, "1016.sfx");
  EXPECT_STREQ(out, "untouched");
  BuildDataPath(out, static_cast<int32_t>(path.size()) + 1, 3, false, "1016.sfx");
  EXPECT_EQ(out, path);
}

TEST_F(DataPathsTest, FileMissingOrEmptyUnderTheFirstFolderIsTakenFromTheSecond) {
  TempFolder first;
  TempFolder second;
  first.WriteFile("Sound/1016.SFX", "snd");  // present, in other case
  first.WriteFile("Sound/empty.sfx", "");
  SetBaseFolders(first.Str().c_str(), second.Str().c_str());
  // The path keeps the spelling asked for, not the one on disk; the length check below shows that
  // it still opens the file.
  EXPECT_EQ(DataPath(3, false, "1016.sfx"), first.Str() + "/sound/1016.sfx");
  EXPECT_EQ(GetFileLength(DataPath(3, false, "1016.sfx").c_str()), 3);
  EXPECT_EQ(DataPath(3, false, "2000.sfx"), second.Str() + "/sound/2000.sfx");
  // The second folder has no such file either: its path is returned without the file having to
  // exist there.
  EXPECT_EQ(DataPath(3, false, "empty.sfx"), second.Str() + "/sound/empty.sfx");
  EXPECT_EQ(DataPath(3, true, "2000.sfx"), first.Str() + "/sound/2000.sfx");
  SetBaseFolders(first.Str().c_str(), nullptr);
  EXPECT_EQ(DataPath(3, false, "2000.sfx"), first.Str() + "/sound/2000.sfx");
}

TEST_F(DataPathsTest, WorkingFolderHoldingTheMarkerBecomesTheDataFolder) {
  TempFolder tmp;
  // Declared after tmp, so it is destroyed before it.
  ScopedWorkingDirectory cwd(tmp.Path());
  SetBaseFolders("/before", nullptr);
  EXPECT_FALSE(FindDataFolder("qvzfind.txt"));
  tmp.WriteFile("qvzfind.txt", "");
  EXPECT_FALSE(FindDataFolder("qvzfind.txt"));  // an empty marker does not count
  EXPECT_EQ(gBaseFolder, "/before");
  tmp.WriteFile("QVZFIND.TXT", "x");
  std::filesystem::remove(tmp.Path() / "qvzfind.txt");
  EXPECT_TRUE(FindDataFolder("qvzfind.txt"));
  EXPECT_EQ(std::filesystem::path(gBaseFolder), std::filesystem::current_path());

  SetFolderTable(nullptr);  // the default table looks in "dat"
  SetBaseFolders("/before", nullptr);
  // The marker still lies in the working folder itself, but this table makes the search look only
  // in "dat".
  EXPECT_FALSE(FindDataFolder("qvzfind.txt"));
  tmp.WriteFile("Dat/qvzfind.txt", "x");
  EXPECT_TRUE(FindDataFolder("qvzfind.txt"));
}

TEST_F(DataPathsTest, SearchListHoldsTenNamesOfAtMost299Characters) {
  EXPECT_FALSE(AddDataFolderName(std::string(300, 'n').c_str()));
  EXPECT_TRUE(AddDataFolderName(std::string(299, 'n').c_str()));
  // The refused name took no place: one long name plus these nine make ten. Repeated names each
  // take a place.
  for (int i = 1; i < 10; ++i) EXPECT_TRUE(AddDataFolderName("\\qvz\\exe"));
  EXPECT_FALSE(AddDataFolderName("\\qvz\\exe"));
  EXPECT_FALSE(SetDataFolderName(std::string(300, 'm').c_str()));
  EXPECT_TRUE(SetDataFolderName(std::string(299, 'm').c_str()));
}

TEST_F(DataPathsTest, DriveSearchTakesTheFirstListedFolderHoldingTheMarker) {
  TempFolder tmp;
  tmp.WriteFile("dev/qvz/exe/qvzfind.txt", "");
  tmp.WriteFile("QVZ/EXE/qvzfind.txt", "found");
  tmp.WriteFile("other/qvzfind.txt", "found");
  // The names are paths from the root, written as on the original disks.
  std::string root = tmp.Str();
  std::replace(root.begin(), root.end(), '/', '\\');
  ASSERT_TRUE(AddDataFolderName((root + "\\dev\\qvz\\exe").c_str()));
  ASSERT_TRUE(AddDataFolderName((root + "\\qvz\\exe").c_str()));
  ASSERT_TRUE(AddDataFolderName((root + "\\other").c_str()));
  char out[DATA_FOLDER_BUFFER_SIZE];
  // Filled with non-zero bytes, so the result reads correctly only if the search writes its own
  // terminator.
  std::memset(out, 'X', sizeof out);
  EXPECT_EQ(FindDataFolderOnDrives(out), out);
  // The first listed folder is passed over for its empty marker, and "other" comes too late in the
  // list. The folder was listed in lower case but is returned as spelled on disk.
  EXPECT_EQ(std::filesystem::path(out), tmp.Path() / "QVZ/EXE");

  ClearDataFolderNames();
  ASSERT_TRUE(AddDataFolderName((root + "\\dev\\qvz\\exe").c_str()));
  ASSERT_TRUE(AddDataFolderName((root + "\\missing").c_str()));
  // The buffer still holds the folder found before; a failed search must replace it with an empty
  // string.
  FindDataFolderOnDrives(out);
  EXPECT_STREQ(out, "");
}

}  // namespace
