/*
 * Runs the platform file functions against real files in a temporary folder, one folder per test.
 * Paths go in with mixed separators, letter case and trailing blanks, and the tests check which
 * name on disk they resolve to, what length and bytes come back, and what a write leaves behind.
 * Writes are judged by the file's content, its mode and the number of entries in its folder, so a
 * stray second file shows up even when the content is right.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Counts files and folders directly inside the folder, not deeper. The iterator leaves out "." and
// "..", so a folder holding one saved file gives 1, and a left-over temporary file would make it
// 2.
int CountEntries(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(PlatformFiles, EitherSeparatorAndAnyLetterCaseFindTheFile) {
  TempFolder tmp;
  fs::path real = tmp.WriteFile("Data/Art/Map.BMP", "12345");
  const std::string root = tmp.Str();
  // The root is passed in its true spelling; only the parts below it vary in case and separator.
  // The last entry has doubled separators, which must count as one.
  const std::string asked[] = {root + "/Data/Art/Map.BMP", root + "\\data\\ART\\map.bmp",
                               root + "/DATA\\art/MAP.bmp", root + "//Data//Art/Map.BMP"};
  for (const std::string& path : asked) {
    SCOPED_TRACE(path);
    // Compared as paths, not strings, so a doubled separator left in the result would make no
    // difference, while the letters must match the disk exactly.
    EXPECT_EQ(fs::path(ResolvePlatformPath(path)), real);
    EXPECT_EQ(GetPlatformFileLength(path), 5);
    EXPECT_TRUE(DoesPlatformFileExist(path));
  }
  EXPECT_TRUE(DoesPlatformFolderExist(root + "\\DATA\\art"));
  // A folder resolves through the same lookup but must not pass for a file.
  EXPECT_FALSE(DoesPlatformFileExist(root + "\\DATA\\art"));
}

TEST(PlatformFiles, ExactNameWinsAndMissingPartsStayAsWritten) {
  TempFolder tmp;
  // These two names differ only in case, so the test needs a disk that tells them apart; elsewhere
  // the second write would replace the first.
  tmp.WriteFile("save/a.txt", "lower");
  tmp.WriteFile("save/A.TXT", "upper");
  const std::string root = tmp.Str();
  EXPECT_EQ(ResolvePlatformPath(root + "/save/A.TXT"), root + "/save/A.TXT");
  EXPECT_EQ(ResolvePlatformPath(root + "/save/a.txt"), root + "/save/a.txt");
  // Neither spelling exists: the first in name order is taken.
  EXPECT_EQ(ResolvePlatformPath(root + "/SAVE/a.Txt"), root + "/save/A.TXT");
  // "SAVE" is matched to "save". From the first part that is not found, "New", the rest keeps its
  // letters and only its separators change, so a new file gets the name the caller gave it.
  EXPECT_EQ(ResolvePlatformPath(root + "\\SAVE\\New\\File.dat"), root + "/save/New/File.dat");
  EXPECT_EQ(ResolvePlatformPath("relative\\Name.txt"), "relative/Name.txt");
}

TEST(PlatformFiles, TrailingBlanksAndDotsAreDroppedAsAWindowsDiskStoredThem) {
  TempFolder tmp;
  fs::path knob = tmp.WriteFile("art/MainMenu1024_Knob.bmp", "knob");
  // This name really ends in a blank on disk, which lets the test show that an exact match is
  // tried before anything is dropped.
  tmp.WriteFile("art/exact.bmp ", "exact");
  const std::string root = tmp.Str();
  EXPECT_EQ(fs::path(ResolvePlatformPath(root + "\\art\\MainMenu1024_Knob.bmp ")), knob);
  // Dropping and case matching work together here: the final ". " goes, and what is left is
  // matched without regard to case.
  EXPECT_EQ(fs::path(ResolvePlatformPath(root + "/ART/mainmenu1024_knob.BMP. ")), knob);
  // A name that exists with its blank is taken as it is.
  EXPECT_EQ(ResolvePlatformPath(root + "/art/exact.bmp "), root + "/art/exact.bmp ");
  // A name of nothing but blanks has no characters left after dropping, and must not be reported
  // as a file.
  EXPECT_FALSE(DoesPlatformFileExist(root + "/art/   "));
}

TEST(PlatformFiles, LengthAndReadOfMissingEmptyAndFolder) {
  TempFolder tmp;
  tmp.WriteFile("empty.dat", "");
  tmp.WriteFile("ten.dat", "0123456789");
  // A missing file gives -1 and an empty one 0, so callers can tell the two apart. A folder counts
  // as missing.
  EXPECT_EQ(GetPlatformFileLength(tmp.Str() + "/missing.dat"), -1);
  EXPECT_EQ(GetPlatformFileLength(tmp.Str() + "/empty.dat"), 0);
  EXPECT_EQ(GetPlatformFileLength(tmp.Str()), -1);
  // Zero-filled, so the four bytes read are followed by a terminator and the buffer can be
  // compared as a string.
  char buffer[16] = {};
  EXPECT_EQ(ReadPlatformFile(tmp.Str() + "/TEN.dat", buffer, 4), 4);
  EXPECT_EQ(std::string(buffer), "0123");
  // Asking for more than the file holds is no error: 16 are asked for and the 10 that exist are
  // counted.
  EXPECT_EQ(ReadPlatformFile(tmp.Str() + "/ten.dat", buffer, 16), 10);
  EXPECT_EQ(ReadPlatformFile(tmp.Str() + "/missing.dat", buffer, 4), -1);
  EXPECT_EQ(ReadPlatformFile(tmp.Str(), buffer, 4), -1);
}

TEST(PlatformFiles, ReplacingWriteCreatesReplacesAndLeavesNoTemporaryFile) {
  TempFolder tmp;
  const std::string path = tmp.Str() + "/save/qvz003.sav";
  // The folder has to be there first, because the write does not create it, as the last check of
  // this test shows.
  fs::create_directory(tmp.Path() / "save");
  ASSERT_TRUE(WritePlatformFileReplacing(path, "first", 5));
  EXPECT_EQ(tmp.ReadFile("save/qvz003.sav"), "first");
  ASSERT_TRUE(WritePlatformFileReplacing(path, "second!", 7));
  EXPECT_EQ(tmp.ReadFile("save/qvz003.sav"), "second!");
  // Zero bytes is a valid write that empties the file, not a failure or a request to keep the old
  // content.
  ASSERT_TRUE(WritePlatformFileReplacing(path, "", 0));
  EXPECT_EQ(GetPlatformFileLength(path), 0);
  EXPECT_EQ(CountEntries(tmp.Path() / "save"), 1);
  // A folder that does not exist is a failure, not a crash.
  EXPECT_FALSE(WritePlatformFileReplacing(tmp.Str() + "/nowhere/x.dat", "x", 1));
}

TEST(PlatformFiles, ReplacingWriteUpdatesTheFileFoundInOtherCaseAndKeepsItsMode) {
  TempFolder tmp;
  fs::path real = tmp.WriteFile("Scen/Cam042.DAT", "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Had the write gone to the spelling asked for, the folder would hold two entries and the old
  // file would still say "old".
  ASSERT_TRUE(WritePlatformFileReplacing(tmp.Str() + "\\scen\\cam042.dat", "new content", 11));
  EXPECT_EQ(tmp.ReadFile("Scen/Cam042.DAT"), "new content");
  EXPECT_EQ(CountEntries(tmp.Path() / "Scen"), 1);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A new file takes the process's file-creation mask, and writing one leaves the mask
// as it was.
TEST(PlatformFiles, ReplacingWriteGivesANewFileTheModeTheMaskAllows) {
  TempFolder tmp;
  // The mask belongs to the whole process, so it is put back below. A call to umask returns the
  // mask it replaces, so the restoring call also tells what the write left. The expected mode is
  // 0666 without the bits of 027, which is 0640.
  const mode_t previous = ::umask(027);
  ASSERT_TRUE(WritePlatformFileReplacing(tmp.Str() + "/new.dat", "x", 1));
  const mode_t after = ::umask(previous);
  EXPECT_EQ(after, 027);
  EXPECT_EQ(fs::status(tmp.Path() / "new.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(PlatformFiles, FailedWriteLeavesTheOldFileWhole) {
  TempFolder tmp;
  // The old file fits under the 4096-byte limit and the replacement does not, so the write starts
  // and then fails part way.
  const std::string old(3000, 'o');
  tmp.WriteFile("zq.prfs", old);
  const std::string replacement(8000, 'n');
  {
    ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(WritePlatformFileReplacing(tmp.Str() + "/zq.prfs", replacement.data(),
                                            static_cast<int64_t>(replacement.size())));
  }
  EXPECT_EQ(tmp.ReadFile("zq.prfs"), old);
  EXPECT_EQ(CountEntries(tmp.Path()), 1);
}

TEST(PlatformFiles, FolderSearchTakesTheFirstNameWhoseMarkerHasContent) {
  TempFolder tmp;
  tmp.WriteFile("dev/qvz/exe/qvzfind.txt", "");  // empty marker does not count
  tmp.WriteFile("QVZ/Exe/QVZFIND.TXT", "x");
  tmp.WriteFile("other/qvzfind.txt", "x");
  const std::string root = tmp.Str();
  // Candidates are tried in order below the root, with or without a leading separator. The first
  // has only an empty marker, the second matches QVZ/Exe in other case, and "other" loses although
  // its marker has content.
  auto found = FindPlatformFolderWithFile(root, {"\\dev\\qvz\\exe", "\\qvz\\exe", "other", ""}, "qvzfind.txt");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(fs::path(*found), tmp.Path() / "QVZ/Exe");
  // The empty candidate means the root itself, which has no marker until the next line writes one.
  EXPECT_FALSE(FindPlatformFolderWithFile(root, {"\\dev\\qvz\\exe", "missing", ""}, "qvzfind.txt").has_value());
  tmp.WriteFile("qvzfind.txt", "x");
  EXPECT_EQ(FindPlatformFolderWithFile(root, {"missing", ""}, "qvzfind.txt"), root);
}

}  // namespace
