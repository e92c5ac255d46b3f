/*
 * Tests how scenario slot files are named, read, written and recovered, using real files in a
 * temporary folder. The first tests cover names and error codes. The next ones take a single file
 * through its image: short, long, missing and tiny files, the fallback to slot 0, and writes that
 * fail halfway. The last part handles several files as one set, where a failure must restore the
 * old files and a killed save is settled by a recovery call before the next load. Most tests
 * compare whole file contents and the folder's listing, so a leftover temporary counts as a
 * failure.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <string>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "dbfiles/scenario_slot.h"
#include "dbfiles/whole_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run. Different seeds keep the contents of two files distinguishable.
std::string Bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string AsString(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

bool IsAllZero(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Directory order is unspecified, so the names are sorted to make listings comparable. Folders are
// listed along with files.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

TEST(SlotNames, SlotsAreAlwaysThreeDigitsWithLeadingZeros) {
  struct Case {
    DataFile file;
    int slot;
    std::string_view name;
  };
  const Case cases[] = {
      {DataFile::CAMPAIGN, 7, "cam007.dat"},   {DataFile::SHIP_CLASS, 7, "zqc007.dat"},
      {DataFile::AIRCRAFT, 40, "zqa040.dat"},  {DataFile::DEVICE, 0, "zqd000.dat"},
      {DataFile::LOCATION, 123, "zql123.dat"}, {DataFile::AIR_GROUP, 200, "zqg200.dat"},
      {DataFile::SHIP, 9, "zqs009.dat"},       {DataFile::PILOT, 31, "zqp031.dat"},
      {DataFile::LEADER, 1000, "zqh1000.dat"}, {DataFile::LEADER, -1, ""},
  };
  // Three digits are a minimum width, so slot 1000 keeps all four. A negative slot has no name and
  // gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(SlotFileName(c.file, c.slot), c.name);
  EXPECT_EQ(SlotCommentFileName(7), "scn007.cmt");
  EXPECT_EQ(SlotFilePath("/data/scen", DataFile::CAMPAIGN, 27), fs::path("/data/scen/cam027.dat"));
  EXPECT_EQ(SlotCommentPath("/data/scen", 40), fs::path("/data/scen/scn040.cmt"));
}

TEST(SlotNames, FileErrorsAreNumberedEvenForOpenOddForWrite) {
  EXPECT_EQ(FileErrorCaption(InfoOf(DataFile::LOCATION).readErrorCode), "File Error [4]");
  EXPECT_EQ(InfoOf(DataFile::LOCATION).readErrorText, "Cannot open location data file!");
  EXPECT_EQ(FileErrorCaption(InfoOf(DataFile::LEADER).writeErrorCode), "File Error [15]");
  EXPECT_EQ(InfoOf(DataFile::LEADER).writeErrorText, "Cannot write to leader data file!");
  EXPECT_EQ(FileErrorCaption(InfoOf(DataFile::CAMPAIGN).readErrorCode), "File Error [0]");
  EXPECT_EQ(InfoOf(DataFile::CAMPAIGN).readErrorText, "Cannot open campaign data file!");
  // Place i in the table has code 2i for opening and 2i + 1 for writing: place 2 gives 4 and 5.
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    EXPECT_EQ(DATA_FILES[i].readErrorCode, 2 * i);
    EXPECT_EQ(DATA_FILES[i].writeErrorCode, 2 * i + 1);
  }
}

class SlotFiles : public ::testing::Test {
 protected:
  // GoogleTest constructs a new fixture for each test, so image bytes set by one test do not reach
  // the next.
  TempFolder folder_;
  std::unique_ptr<ScenarioImages> images_ = std::make_unique<ScenarioImages>();
};

TEST_F(SlotFiles, ReadThenWriteGivesTheSameBytesWithTheMarkerCleared) {
  for (const DataFileInfo& info : DATA_FILES) {
    SCOPED_TRACE(std::string(info.typeName));
    // With marker 0 the file must come back unchanged; with marker 4 exactly that one byte may
    // differ.
    for (uint8_t marker : {0, 4}) {
      std::string original = Bytes(info.fileSize, info.fileSize + marker);
      original[info.markerOffset] = static_cast<char>(marker);
      folder_.WriteFile(SlotFileName(info.file, 31), original);

      // This is a view into the images, not a copy, so the marker that the write clears can be
      // checked through it afterwards.
      std::span<uint8_t> image = images_->BytesOf(info.file);
      ASSERT_TRUE(ReadSlotFile(folder_.Path(), info.file, 31, image));
      // Reading keeps the marker as it is on disk. Clearing it is the work of the write.
      ASSERT_EQ(AsString(image), original);
      ASSERT_TRUE(WriteSlotFile(folder_.Path(), info.file, 31, image));

      std::string expected = original;
      expected[info.markerOffset] = 0;
      EXPECT_EQ(folder_.ReadFile(SlotFileName(info.file, 31)), expected);
      EXPECT_EQ(image[info.markerOffset], 0);  // as the editors leave their image
    }
  }
  EXPECT_EQ(FilesIn(folder_.Path()).size(), static_cast<std::size_t>(DATA_FILE_COUNT));  // no temporary left
}

TEST_F(SlotFiles, ShortFileFillsTheStartAndTheRestIsZero) {
  // The filler makes leftovers visible: zeros behind the 20,000 bytes can then only come from the
  // read.
  std::fill(images_->aircraft.Bytes().begin(), images_->aircraft.Bytes().end(), uint8_t{0x5A});
  const std::string start = Bytes(20'000, 1);
  folder_.WriteFile("zqa007.dat", start);
  ASSERT_TRUE(ReadSlotFile(folder_.Path(), 7, images_->aircraft));
  const auto image = images_->aircraft.Bytes();
  EXPECT_EQ(AsString(image.first(20'000)), start);
  EXPECT_TRUE(IsAllZero(image.subspan(20'000)));

  // An empty file still counts as read, with an image of zeros. That sets it apart from a missing
  // file, which fails.
  folder_.WriteFile("zql007.dat", "");
  std::fill(images_->locations.Bytes().begin(), images_->locations.Bytes().end(), uint8_t{0x5A});
  ASSERT_TRUE(ReadSlotFile(folder_.Path(), 7, images_->locations));
  EXPECT_TRUE(IsAllZero(images_->locations.Bytes()));
}

TEST_F(SlotFiles, LongFileIsCutToTheImage) {
  // The 500 bytes beyond the image size must be dropped without making the read fail.
  const std::string content = Bytes(CAMPAIGN_FILE_SIZE + 500, 2);
  folder_.WriteFile("cam012.dat", content);
  ASSERT_TRUE(ReadSlotFile(folder_.Path(), 12, images_->campaign));
  EXPECT_EQ(AsString(images_->campaign.Bytes()), content.substr(0, CAMPAIGN_FILE_SIZE));
}

TEST_F(SlotFiles, MissingOrUnreadableFileClearsTheImageAndFails) {
  std::fill(images_->locations.Bytes().begin(), images_->locations.Bytes().end(), uint8_t{0x5A});
  // A slot 0 file is present on purpose, so the failure below shows that it was not used.
  folder_.WriteFile("zql000.dat", Bytes(100, 3));  // the location file has no fallback
  const SlotReadResult missing = ReadSlotFile(folder_.Path(), 30, images_->locations);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(missing.fromSlot0);
  EXPECT_TRUE(IsAllZero(images_->locations.Bytes()));

  fs::create_directory(folder_.Path() / "zqs030.dat");  // a folder where the file should be
  std::fill(images_->ships.Bytes().begin(), images_->ships.Bytes().end(), uint8_t{0x5A});
  EXPECT_FALSE(ReadSlotFile(folder_.Path(), 30, images_->ships));
  EXPECT_TRUE(IsAllZero(images_->ships.Bytes()));

  // No file name exists for a negative slot, so the read fails.
  EXPECT_FALSE(ReadSlotFile(folder_.Path(), -1, images_->ships));
}

TEST_F(SlotFiles, OnlyCampaignShipClassAircraftAndDeviceFilesFallBackToSlot0) {
  for (const DataFileInfo& info : DATA_FILES) {
    SCOPED_TRACE(std::string(info.typeName));
    // The seed depends on the file type, so an image filled from another type's slot 0 file would
    // not match.
    const std::string slot0 = Bytes(info.fileSize, 10 + static_cast<unsigned>(info.file));
    folder_.WriteFile(SlotFileName(info.file, 0), slot0);
    std::span<uint8_t> image = images_->BytesOf(info.file);
    const SlotReadResult result = ReadSlotFile(folder_.Path(), info.file, 30, image);
    const bool fallsBack = info.file == DataFile::CAMPAIGN || info.file == DataFile::SHIP_CLASS ||
                           info.file == DataFile::AIRCRAFT || info.file == DataFile::DEVICE;
    EXPECT_EQ(result.ok, fallsBack);
    EXPECT_EQ(result.fromSlot0, fallsBack);
    // Files without the fallback end as zeros even though their slot 0 file lies in the same
    // folder.
    EXPECT_EQ(AsString(image), fallsBack ? slot0 : std::string(info.fileSize, '\0'));
  }
}

TEST_F(SlotFiles, GameCountsAFileOfUnderTwoBytesAsMissingTheEditorsDoNot) {
  const std::string slot0 = Bytes(InfoOf(DataFile::SHIP_CLASS).fileSize, 4);
  folder_.WriteFile("zqc000.dat", slot0);
  folder_.WriteFile("zqc007.dat", "\x07");

  // One byte is under the game's limit, so the slot 0 content replaces it. Under the editor's rule
  // below the same file is accepted, giving its one byte followed by zeros.
  SlotReadResult game = ReadSlotFile(folder_.Path(), 7, images_->shipClasses, SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES);
  EXPECT_TRUE(game.ok && game.fromSlot0);
  EXPECT_EQ(AsString(images_->shipClasses.Bytes()), slot0);

  SlotReadResult editor = ReadSlotFile(folder_.Path(), 7, images_->shipClasses, SlotFallback::WHEN_MISSING);
  EXPECT_TRUE(editor.ok && !editor.fromSlot0);
  EXPECT_EQ(images_->shipClasses.Bytes()[0], 7);
  EXPECT_TRUE(IsAllZero(images_->shipClasses.Bytes().subspan(1)));

  // A two-byte file is the slot's own for the game too; the location file never falls back.
  folder_.WriteFile("zqc007.dat", "\x07\x08");
  // Two bytes is the exact boundary: the file is no longer too short, and slot 0 is left alone.
  EXPECT_FALSE(ReadSlotFile(folder_.Path(), 7, images_->shipClasses, SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES).fromSlot0);
  folder_.WriteFile("zql000.dat", Bytes(10, 5));
  folder_.WriteFile("zql007.dat", "\x07");
  EXPECT_TRUE(ReadSlotFile(folder_.Path(), 7, images_->locations, SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES));
  EXPECT_EQ(images_->locations.Bytes()[0], 7);
}

TEST_F(SlotFiles, WriteOfWrongSizeOrIntoAMissingFolderFailsAndWritesNothing) {
  std::vector<uint8_t> tooLong(InfoOf(DataFile::PILOT).fileSize + 10'000);
  EXPECT_FALSE(WriteSlotFile(folder_.Path(), DataFile::PILOT, 40, tooLong));
  EXPECT_FALSE(WriteSlotFile(folder_.Path() / "absent", 40, images_->pilots));
  // One listing covers both failures: no pilot file was begun, and the absent folder was not
  // created.
  EXPECT_TRUE(FilesIn(folder_.Path()).empty());
}

TEST_F(SlotFiles, FailedWriteLeavesTheOldFileWholeAndNoTemporary) {
  const std::string old = Bytes(InfoOf(DataFile::DEVICE).fileSize, 6);
  folder_.WriteFile("zqd040.dat", old);
  std::fill(images_->devices.Bytes().begin(), images_->devices.Bytes().end(), uint8_t{0x11});

  // Limit the size of files this process may write, so the new file cannot be written whole.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
  // write call returns an error instead, and that is the case under test.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = previous;
  // The device file is longer than 4096 bytes, so writing stops partway. Lowering just the soft
  // limit allows an ordinary process to raise it again afterwards.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked later, so that limit and signal handler are restored before a
  // failing check could leave the test.
  const bool written = WriteSlotFile(folder_.Path(), 40, images_->devices);
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(folder_.ReadFile("zqd040.dat"), old);
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<fs::path>{"zqd040.dat"});
}

TEST_F(SlotFiles, WriteOverAFolderFailsAndRemovesItsTemporary) {
  fs::create_directory(folder_.Path() / "zqh040.dat");
  // Here the temporary can be written in full. The failure comes at the last step, because a file
  // cannot take the place of a folder.
  EXPECT_FALSE(WriteSlotFile(folder_.Path(), 40, images_->leaders));
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "zqh040.dat"));
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<fs::path>{"zqh040.dat"});
}

TEST_F(SlotFiles, AFileSetIsReplacedWholeOrNotAtAll) {
  // Eight files: the first is new, the others replace old ones, the fifth a folder.
  const auto name = [](std::size_t i) { return "file" + std::to_string(i) + ".dat"; };
  const auto oldBytes = [](std::size_t i) { return "old " + std::to_string(i); };
  std::vector<std::string> newBytes;
  std::vector<FileImage> files;
  for (std::size_t i = 0; i < 8; ++i) newBytes.push_back(Bytes(1000 + i, 20 + static_cast<unsigned>(i)));
  for (std::size_t i = 0; i < 8; ++i) {
    // The set holds views into these strings, so newBytes must stay alive and unchanged until the
    // last replacement has been made.
    const auto* bytes = reinterpret_cast<const uint8_t*>(newBytes[i].data());
    files.push_back({folder_.Path() / name(i), std::span<const uint8_t>(bytes, newBytes[i].size())});
  }
  for (std::size_t i = 1; i < 8; ++i) {
    // Index 4 is the fifth file, whose place a folder takes below. The loop starts at 1 because
    // the first file has no old version.
    if (i == 4) continue;
    folder_.WriteFile(name(i), oldBytes(i));
  }
  // The inner folder shows afterwards that the folder in the way was left with its contents.
  fs::create_directories(folder_.Path() / name(4) / "kept");
  const std::vector<fs::path> before = FilesIn(folder_.Path());

  // The fifth file cannot be written (its temporary has no folder to go to), or cannot
  // replace the folder in its place once the first four are in: either way every old
  // file is as it was, the new first file is gone again and nothing is left behind.
  for (const fs::path& fifth : {folder_.Path() / "missing" / name(4), folder_.Path() / name(4)}) {
    SCOPED_TRACE(fifth.string());
    files[4].path = fifth;
    const FileSetWrite written = ReplaceFilesTogether(files);
    EXPECT_FALSE(written);
    // The failed file is reported by its index from 0, so the fifth file is 4.
    EXPECT_EQ(written.failedFile, 4u);
    EXPECT_EQ(FilesIn(folder_.Path()), before);
    for (std::size_t i = 1; i < 8; ++i) {
      if (i == 4) continue;
      EXPECT_EQ(folder_.ReadFile(name(i)), oldBytes(i)) << i;
    }
    EXPECT_TRUE(fs::is_directory(folder_.Path() / name(4) / "kept"));
  }

  // After the loop the fifth path is the plain one in the folder. With the obstacle gone, the same
  // set must go through.
  fs::remove_all(folder_.Path() / name(4));
  ASSERT_TRUE(ReplaceFilesTogether(files));
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(folder_.ReadFile(name(i)), newBytes[i]) << i;
  EXPECT_EQ(FilesIn(folder_.Path()).size(), 8u);
}

// A save killed at any point of its set leaves the slot whole once the next load has
// looked at it: all old before the renames began, all new from the first rename on.
TEST_F(SlotFiles, ASaveKilledAtAnyStepIsFinishedOrUndoneByTheNextLoad) {
  const std::vector<DataFile> set = {DataFile::DEVICE, DataFile::SHIP, DataFile::SHIP_CLASS, DataFile::CAMPAIGN};
  const std::size_t count = set.size() + 1;  // with the comment file
  // Four data files and the comment make five, so the steps run from 0 to 6. The last ones test
  // that a save stopped near its end is still recognised as unfinished.
  for (int step = 0; step <= static_cast<int>(count) + 1; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    // A folder of its own for each step keeps the remains of one kill out of the next round.
    TempFolder folder;
    auto images = std::make_unique<ScenarioImages>();
    // Old files are filled with 1 and new ones with 2, so a single byte value tells which save a
    // file came from.
    for (DataFile file : set) std::fill(images->BytesOf(file).begin(), images->BytesOf(file).end(), uint8_t{1});
    std::vector<SlotImage> slotImages;
    for (DataFile file : set) slotImages.push_back({file, images->BytesOf(file)});
    ASSERT_TRUE(WriteSlotFiles(folder.Path(), 41, slotImages, "old"));
    const std::vector<fs::path> whole = FilesIn(folder.Path());

    // The slot images view these same bytes. Refilling them changes what the second save writes,
    // without building the list again.
    for (DataFile file : set) std::fill(images->BytesOf(file).begin(), images->BytesOf(file).end(), uint8_t{2});
    StopFileSetReplaceForTesting(step);
    EXPECT_FALSE(WriteSlotFiles(folder.Path(), 41, slotImages, "new"));
    // The stop setting outlives the call, so it is reset here before another save can run into it.
    StopFileSetReplaceForTesting(-1);
    EXPECT_NE(FilesIn(folder.Path()), whole);  // the kill left something behind

    const SetRecovery recovery = FinishInterruptedSlotSave(folder.Path(), 41);
    // At step 0 no rename has happened, so recovery discards the new files. From step 1 on, old
    // and new files could be mixed, and the rest is brought over to complete the new set.
    EXPECT_EQ(recovery, step == 0 ? SetRecovery::CLEANED : SetRecovery::FINISHED);
    EXPECT_FALSE(InterruptedSaveText(recovery, 41).empty());
    EXPECT_EQ(FilesIn(folder.Path()), whole);
    const uint8_t expected = step == 0 ? 1 : 2;
    for (DataFile file : set) {
      const std::string bytes = folder.ReadFile(SlotFileName(file, 41));
      const std::size_t marker = InfoOf(file).markerOffset;
      // Every byte but one has the expected value. The exception is the marker, which the write
      // sets to 0.
      EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), static_cast<char>(expected))),
                bytes.size() - 1)
          << SlotFileName(file, 41);
      EXPECT_EQ(bytes[marker], 0);
    }
    EXPECT_EQ(folder.ReadFile("scn041.cmt"), step == 0 ? "old" : "new");
    // A second call finds nothing to do, which shows that recovery also removed its own record of
    // the save.
    EXPECT_EQ(FinishInterruptedSlotSave(folder.Path(), 41), SetRecovery::NOTHING);
  }
}

TEST_F(SlotFiles, AnInterruptedSaveRecordNamingOtherFilesIsNotFollowed) {
  folder_.WriteFile("zqd041.dat", "device file");
  folder_.WriteFile("elsewhere", "not ours");
  folder_.WriteFile("slot041.saving", "../elsewhere\tzqd041.dat\t-\n");
  // The outcome is the same as for a save stopped before its first rename: the record is deleted
  // and the device file keeps its bytes.
  EXPECT_EQ(FinishInterruptedSlotSave(folder_.Path(), 41), SetRecovery::CLEANED);
  EXPECT_EQ(folder_.ReadFile("zqd041.dat"), "device file");
  EXPECT_EQ(folder_.ReadFile("elsewhere"), "not ours");
  EXPECT_FALSE(fs::exists(folder_.Path() / "slot041.saving"));
}

TEST_F(SlotFiles, SlotCommentIsWrittenAsItsBytesWithoutLineEnd) {
  ASSERT_TRUE(WriteSlotComment(folder_.Path(), 40, "Coral Sea, May 1942"));
  EXPECT_EQ(folder_.ReadFile("scn040.cmt"), "Coral Sea, May 1942");
  // An empty comment replaces the earlier text with a file of no bytes. The file is not removed.
  ASSERT_TRUE(WriteSlotComment(folder_.Path(), 40, ""));
  EXPECT_TRUE(fs::exists(folder_.Path() / "scn040.cmt"));
  EXPECT_EQ(folder_.ReadFile("scn040.cmt"), "");
}

TEST_F(SlotFiles, FilesNamedInCapitalsAreReadAndReplacedInPlace) {
  const std::string content = Bytes(InfoOf(DataFile::DEVICE).fileSize, 7);
  folder_.WriteFile("ZQD040.DAT", content);
  // The class file exists in slot 0 only, so the fallback has to find a name in capitals as well.
  folder_.WriteFile("ZQC000.DAT", Bytes(InfoOf(DataFile::SHIP_CLASS).fileSize, 8));
  ASSERT_TRUE(ReadSlotFile(folder_.Path(), 40, images_->devices));
  EXPECT_EQ(AsString(images_->devices.Bytes()), content);
  EXPECT_TRUE(ReadSlotFile(folder_.Path(), 40, images_->shipClasses).fromSlot0);

  images_->devices.Set(DeviceColumn::d_Type, 1, 18);
  ASSERT_TRUE(WriteSlotFile(folder_.Path(), 40, images_->devices));
  // On a file system that tells case apart, writing under the lower-case name would leave a second
  // device file beside the old one. The listing shows that the existing name was reused.
  EXPECT_EQ(FilesIn(folder_.Path()), (std::vector<fs::path>{"ZQC000.DAT", "ZQD040.DAT"}));
  // The changed type of device 1 is found at byte 20002 of the file in capitals, so the new
  // content did go there.
  EXPECT_EQ(folder_.ReadFile("ZQD040.DAT")[20000 + 2], 18);
}
