/*
 * Checks how the nine data files of a numbered scenario slot reach the game's global images, and
 * how a damaged slot is reported. A test edits the images held by the fixture's writer, writes
 * them to disk as a slot, then either sets gCampaignState.scenario and calls LoadScenarioDatabase,
 * or passes the slot number to ScenarioFilesFault. The two paths differ in strictness: the loader
 * cuts, pads or clears what does not fit, while the check returns a message naming the file, and
 * is empty for a slot it accepts. The images and campaign state are globals shared between tests,
 * so the fixture dirties the images before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "engine/data_paths.h"
#include "shell/program_startup.h"
#include "tests/support/scenario_writer.h"
#include "world/ai_module.h"
#include "world/campaign_settings.h"
#include "world/campaign_state.h"
#include "world/scenario_database.h"
#include "world/scenario_files_check.h"

namespace fs = std::filesystem;

namespace {

// The game's image of each file.
std::span<uint8_t> GameImage(DataFile file) {
  switch (file) {
    case DataFile::AIRCRAFT: return gAircraftData.Bytes();
    case DataFile::DEVICE: return gDeviceData.Bytes();
    case DataFile::LOCATION: return gLocationData.Bytes();
    case DataFile::AIR_GROUP: return gAirGroupData.Bytes();
    case DataFile::SHIP_CLASS: return gShipClassData.Bytes();
    case DataFile::SHIP: return gShipData.Bytes();
    case DataFile::PILOT: return gPilotData.Bytes();
    case DataFile::LEADER: return gLeaderData.Bytes();
    case DataFile::CAMPAIGN: return gCampaignData.Bytes();
  }
  // Reached only for a value without a case above. An empty span would satisfy AllZero without
  // testing anything, so a new file kind needs its own case.
  return {};
}

// Spans of different lengths compare unequal, so this also checks the size of an image, not just
// its contents.
bool Equal(std::span<const uint8_t> a, std::span<const uint8_t> b) { return std::ranges::equal(a, b); }
// True for an empty span as well.
bool AllZero(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Every byte of every image differs from its neighbours and from the other files.
void FillWithPattern(ScenarioImages& images, int seed) {
  for (const DataFileInfo& info : DATA_FILES) {
    std::span<uint8_t> bytes = images.BytesOf(info.file);
    // The i / 251 term breaks the 256-byte cycle that i * 31 has in a byte: with seed 1 and file
    // value f, byte 0 is 7 + f and byte 256 is 8 + f, where the product alone would give the same
    // value twice. The result depends only on seed, file and position, so a pattern can be rebuilt
    // later for comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + i / 251 + seed * 7 + static_cast<int>(info.file));
  }
}

class ScenarioDatabaseTest : public ::testing::Test {
 protected:
  // The images are filled with a non-zero byte so that a later zero proves the loader cleared
  // them, and a leftover 0x5A shows it did not touch them.
  void SetUp() override {
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(writer.DataFolder().string().c_str(), nullptr);
    // What an earlier scenario of the run left in the images.
    for (const DataFileInfo& info : DATA_FILES) std::ranges::fill(GameImage(info.file), uint8_t{0x5A});
  }
  void TearDown() override {
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  // Replaces an existing file of that name. Binary mode keeps the byte count exact, and the
  // temporary stream closes at the end of the statement, so the file is complete before anything
  // reads it.
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(writer.ScenFolder() / name, std::ios::binary) << bytes;
  }

  // Googletest builds a new fixture for each test, so edits to these images do not carry over to
  // the next one.
  ScenarioWriter writer;
};

TEST_F(ScenarioDatabaseTest, ASlotLoadsIntoImagesEqualToItsFiles) {
  FillWithPattern(writer.Images(), 1);
  // The marker and the name go in after the pattern, which would otherwise overwrite them. They
  // are read back through the accessors below, beside the byte comparison.
  writer.Images().campaign.SetMarker(3);
  writer.Images().locations.SetText(LocationColumn::tLocationName, 300, "Rabaul");
  writer.Write(7);
  gCampaignState.scenario = 7;

  LoadScenarioDatabase();

  for (const DataFileInfo& info : DATA_FILES) {
    SCOPED_TRACE(std::string(info.typeName));
    EXPECT_TRUE(Equal(GameImage(info.file), writer.Images().BytesOf(info.file)));
  }
  EXPECT_EQ(gCampaignData.Marker(), 3);
  EXPECT_EQ(gLocationData.GetText(LocationColumn::tLocationName, 300), "Rabaul");
}

TEST_F(ScenarioDatabaseTest, FourFilesFallBackToSlot000AndTheOthersDoNot) {
  FillWithPattern(writer.Images(), 0);
  writer.Write(0);
  // The writer has one set of images, and seed 2 is about to overwrite what went into slot 0. This
  // second set, filled with the same seed 0, keeps the expected bytes. The two seeds differ by 14
  // in every byte, so data from the wrong slot cannot match.
  auto slot0 = std::make_unique<ScenarioImages>();
  FillWithPattern(*slot0, 0);
  FillWithPattern(writer.Images(), 2);
  writer.Write(12);
  // Slot 12 lacks its campaign and aircraft files, and has a one-byte ship-class
  // file and an empty device file, which count as missing; its locations are gone too.
  fs::remove(writer.FilePath(DataFile::CAMPAIGN, 12));
  fs::remove(writer.FilePath(DataFile::AIRCRAFT, 12));
  fs::remove(writer.FilePath(DataFile::LOCATION, 12));
  WriteRaw("zqc012.dat", "x");
  WriteRaw("zqd012.dat", "");
  gCampaignState.scenario = 12;

  LoadScenarioDatabase();

  for (DataFile file : {DataFile::CAMPAIGN, DataFile::SHIP_CLASS, DataFile::AIRCRAFT, DataFile::DEVICE}) {
    SCOPED_TRACE(std::string(InfoOf(file).typeName));
    EXPECT_TRUE(Equal(GameImage(file), slot0->BytesOf(file)));
  }
  // No fallback for the location file: its image is cleared, not slot 000's, nor the
  // last scenario's.
  EXPECT_TRUE(AllZero(gLocationData.Bytes()));
  // These files exist in both slots; the slot's own copy must win over the one in slot 000.
  for (DataFile file : {DataFile::AIR_GROUP, DataFile::PILOT, DataFile::SHIP, DataFile::LEADER}) {
    EXPECT_TRUE(Equal(GameImage(file), writer.Images().BytesOf(file)));
  }
}

TEST_F(ScenarioDatabaseTest, MissingFilesWithoutAnySlot000LeaveClearedImages) {
  gCampaignState.scenario = 5;  // nothing written at all
  LoadScenarioDatabase();
  for (const DataFileInfo& info : DATA_FILES) {
    EXPECT_TRUE(AllZero(GameImage(info.file))) << info.typeName;
  }
}

TEST_F(ScenarioDatabaseTest, ALongerFileIsCutAndAShorterOneFillsTheStart) {
  // Writes a full slot first; the WriteRaw calls below then replace three of its files.
  writer.Write(9);
  const std::string longer(InfoOf(DataFile::LOCATION).fileSize + 100, '\x21');
  WriteRaw("zql009.dat", longer);
  WriteRaw("zqg009.dat", "0123456789");
  // Files named by hand: the slot always takes three digits.
  std::string leaders(InfoOf(DataFile::LEADER).fileSize, '\0');
  leaders[0] = 'L';
  WriteRaw("zqh009.dat", leaders);
  gCampaignState.scenario = 9;

  LoadScenarioDatabase();

  EXPECT_TRUE(std::all_of(gLocationData.Bytes().begin(), gLocationData.Bytes().end(), [](uint8_t b) { return b == 0x21; }));
  const auto groups = gAirGroupData.Bytes();
  EXPECT_EQ(std::string(groups.begin(), groups.begin() + 10), "0123456789");
  // The ten bytes fill the start and the remainder must be zero, not the 0x5A put there by SetUp.
  EXPECT_TRUE(AllZero(groups.subspan(10)));
  EXPECT_EQ(gLeaderData.Bytes()[0], 'L');
}

TEST_F(ScenarioDatabaseTest, ACampaignFileSetsUpTheCampaign) {
  CampaignData& campaign = writer.Images().campaign;
  campaign.SetText(CampaignField::tComment, "Coral Sea");
  campaign.SetText(CampaignField::tPassword, "letmein");
  campaign.Set(CampaignField::tStartDay, 7);
  campaign.Set(CampaignField::tStartMonth, 12);
  campaign.Set(CampaignField::tStartYear, 41);
  campaign.Set(CampaignField::tNumberTurns, 1400);
  campaign.Set(CampaignField::tJapMainBase0, 342);
  campaign.Set(CampaignField::tAlliedMainBase2, 775);
  // Module 5 is on the Allied side, and its stored value 2 is a choice among that side's main
  // bases rather than a base number. It selects tAlliedMainBase2, hence the 775 expected in
  // mainBase below.
  campaign.SetModule(CampaignField::cMainBase, 5, 0, 2);
  // The stored zone is not kept as it is: 3 for module 6 is expected to come out as 10.
  campaign.SetModule(CampaignField::cZone, 6, 0, 3);
  campaign.SetEntry(CampaignField::P, 4, 250);
  campaign.SetMarker(1);
  writer.Write(21);
  // Clears values left by earlier tests, so the ones checked below must come from the file. The
  // slot number has to be set after this, since the reset wipes it too.
  gCampaignState = CampaignState{};
  gCampaignState.scenario = 21;

  LoadScenarioDatabase();
  // Must follow the load, which fills the campaign image these settings are taken from.
  ApplyCampaignSettings();

  EXPECT_EQ(std::string(gCampaignState.title), "Coral Sea");
  EXPECT_EQ(gCampaignState.day, 7);
  EXPECT_EQ(gCampaignState.month, 12);
  EXPECT_EQ(gCampaignState.year, 41);
  EXPECT_EQ(gCampaignState.lastTurn, 1400);
  EXPECT_EQ(gCampaignState.homeBase[0][0], 342);
  EXPECT_EQ(gAiModules[5].mainBase, 775);
  EXPECT_EQ(gAiModules[6].zone, 10);
  EXPECT_EQ(gCampaignState.pilotPool[4], 250);
  EXPECT_EQ(gCampaignState.aiModuleSwitch, 1);
  // Built with an explicit length, so zero bytes do not end the search early and the whole
  // structure is scanned for the password.
  const std::string state(reinterpret_cast<const char*>(&gCampaignState), sizeof(gCampaignState));
  EXPECT_EQ(state.find("letmein"), std::string::npos);
}

// A campaign a game can start from: dated, with a length.
void DateCampaign(CampaignData& campaign) {
  // A day, month or number of turns of 0 is below its lower limit of 1, so an undated campaign
  // would be refused before the fault a test is after.
  campaign.Set(CampaignField::tStartDay, 7);
  campaign.Set(CampaignField::tStartMonth, 12);
  campaign.Set(CampaignField::tStartYear, 41);
  campaign.Set(CampaignField::tNumberTurns, 120);
}

TEST_F(ScenarioDatabaseTest, ACampaignFieldOutOfRangeRefusesTheSlotNamingFileFieldAndValue) {
  using F = CampaignField;
  // One damage and the exact message it must produce; an empty fault means the slot is accepted.
  // The lambdas capture nothing, which lets them convert to the plain function pointer.
  struct Case {
    const char* what;
    void (*damage)(CampaignData&);
    std::string fault;
  };
  // Values are read as signed, so 0xFFFF is reported as -1. When many fields are bad, one is
  // named: the 0xFF block yields only tStartDay. Messages number modules from 1 within each side,
  // so index 3 is IJ Module 4 and index 5 is Allied Module 2, while entries keep their index from
  // 0. For the garrison lists, the third index picks the base or group within the entry.
  const Case cases[] = {
      {"whole", [](CampaignData&) {}, ""},
      {"first 4,096 bytes 0xFF",
       [](CampaignData& c) { std::fill_n(c.Bytes().begin(), 4096, uint8_t{0xFF}); },
       "cam026.dat, field tStartDay: -1 is outside 1-31."},
      {"month", [](CampaignData& c) { c.Set(F::tStartMonth, 13); }, "cam026.dat, field tStartMonth: 13 is outside 1-12."},
      {"no turns", [](CampaignData& c) { c.Set(F::tNumberTurns, 0xFFFF); },
       "cam026.dat, field tNumberTurns: -1 is outside 1-32767."},
      {"map corner", [](CampaignData& c) { c.Set(F::tBottomY, 151); }, "cam026.dat, field tBottomY: 151 is outside 0-150."},
      {"home base", [](CampaignData& c) { c.Set(F::tAlliedMainBase3, 9000); },
       "cam026.dat, field tAlliedMainBase3: 9000 is outside 0-8999."},
      {"weather", [](CampaignData& c) { c.Set(F::cWeather, 6); }, "cam026.dat, field cWeather: 6 is outside 0-5."},
      {"switch", [](CampaignData& c) { c.Set(F::cZone4, 2); }, "cam026.dat, field cZone4: 2 is outside 0-1."},
      {"experience", [](CampaignData& c) { c.SetEntry(F::E, 18, 100); }, "cam026.dat, field E18: 100 is outside 0-99."},
      {"replacement rate", [](CampaignData& c) { c.SetEntry(F::R, 2, -3); },
       "cam026.dat, field R2: -3 is outside 0-32767."},
      {"carrier priority", [](CampaignData& c) { c.SetModule(F::cCarrierPriority, 3, 0, 3); },
       "cam026.dat, field cCarrierPriority (IJ Module 4): 3 is outside 0-2."},
      {"garrison base", [](CampaignData& c) { c.SetModule(F::UnitGarrisonList, 5, 3, 1, 9000); },
       "cam026.dat, field UnitGarrisonList (Allied Module 2, entry 3, base): 9000 is outside 0-8999."},
      {"garrison group", [](CampaignData& c) { c.SetModule(F::GroupGarrisonList, 7, 999, 0, -2); },
       "cam026.dat, field GroupGarrisonList (Allied Module 4, entry 999, group): -2 is outside 0-2999."},
      {"air group list", [](CampaignData& c) { c.SetModule(F::GroupsList, 0, 12, 3000); },
       "cam026.dat, field GroupsList (IJ Module 1, entry 12): 3000 is outside 0-2999."},
      {"base list", [](CampaignData& c) { c.SetModule(F::BaseList, 1, 899, -1); },
       "cam026.dat, field BaseList (IJ Module 2, entry 899): -1 is outside 0-8999."},
      // Entry 0 of a base list is never read; a module's main-base choice outside 0-3 names no base.
      {"unread entries", [](CampaignData& c) {
         c.SetModule(F::BaseList, 1, 0, -1);
         c.SetModule(F::cMainBase, 2, 0, 9);
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a clean, dated campaign, so earlier damage does not leak in. The
    // damage comes last because dating would overwrite a bad month or number of turns.
    writer.Images().campaign.Clear();
    DateCampaign(writer.Images().campaign);
    c.damage(writer.Images().campaign);
    writer.Write(26);
    EXPECT_EQ(ScenarioFilesFault(26), c.fault);
  }
}

TEST_F(ScenarioDatabaseTest, AFileLongerOrShorterThanItsRecordsIsRefusedByItsOwnName) {
  DateCampaign(writer.Images().campaign);
  for (const DataFileInfo& info : DATA_FILES) {
    for (const int64_t change : {1, -1}) {
      SCOPED_TRACE(std::string(info.typeName) + (change > 0 ? " longer" : " shorter"));
      // Rewriting the slot restores the file resized in the previous round, leaving exactly one
      // file of the wrong length. A single byte either way is enough for refusal, although the
      // loader would cut or pad such a file.
      writer.Write(26);
      const fs::path path = writer.FilePath(info.file, 26);
      fs::resize_file(path, static_cast<std::uintmax_t>(info.fileSize + change));
      EXPECT_EQ(ScenarioFilesFault(26), path.filename().string() + " is " + std::to_string(info.fileSize + change) +
                                            " bytes long, not " + std::to_string(info.fileSize) + ".");
    }
  }
}

TEST_F(ScenarioDatabaseTest, AMissingOrEmptyFileWithNoSlot000StandInIsNamedAsTheSlotHasIt) {
  DateCampaign(writer.Images().campaign);
  writer.Write(26);
  const std::string scen = writer.ScenFolder().string();
  fs::remove(writer.FilePath(DataFile::CAMPAIGN, 26));
  const std::string campaign = writer.FilePath(DataFile::CAMPAIGN, 26).filename().string();
  const std::string campaign0 = writer.FilePath(DataFile::CAMPAIGN, 0).filename().string();
  // The steps of this test build on each other: slot 26 has no campaign file here, an empty one
  // next, and still the empty one when slot 000 gains its copy.
  EXPECT_EQ(ScenarioFilesFault(26), campaign + " is missing from " + scen + " (and " + campaign0 +
                                        ", which stands in for it, is missing from " + scen + ").");
  WriteRaw(campaign, "");
  EXPECT_EQ(ScenarioFilesFault(26), campaign + " is empty (and " + campaign0 + ", which stands in for it, is missing from " +
                                        scen + ").");
  // A whole slot-000 file stands in, and is itself checked.
  writer.Images().campaign.Set(CampaignField::tStartMonth, 0);
  writer.WriteFile(DataFile::CAMPAIGN, 0);
  EXPECT_EQ(ScenarioFilesFault(26), campaign0 + ", field tStartMonth: 0 is outside 1-12.");
  // A file with no stand-in is named as it is.
  fs::remove(writer.FilePath(DataFile::PILOT, 26));
  // Asks about the pilot file alone, because the bad month in the slot-000 campaign is still there
  // and would also count against the whole slot.
  EXPECT_EQ(ScenarioFileFault(26, DataFile::PILOT),
            writer.FilePath(DataFile::PILOT, 26).filename().string() + " is missing from " + scen + ".");
}

// Only a short file is taken from slot 000: a whole file of the slot that will not read
// stands for nothing else, and the slot is refused naming it.
TEST_F(ScenarioDatabaseTest, AWholeFileThatCannotBeReadIsNeitherReplacedBySlot000NorAccepted) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads files without read permission";
  // Without valid dates the campaign file would be at fault too, and the message could name it
  // instead of the ship classes.
  DateCampaign(writer.Images().campaign);
  std::span<uint8_t> shipClasses = writer.Images().BytesOf(DataFile::SHIP_CLASS);
  // Slot 0 gets 0x10 and slot 26 gets 0x26, so the final zero check rules out both files as well
  // as the 0x5A from SetUp.
  std::ranges::fill(shipClasses, uint8_t{0x10});
  writer.Write(0);
  std::ranges::fill(shipClasses, uint8_t{0x26});
  std::ranges::fill(writer.Images().BytesOf(DataFile::DEVICE), uint8_t{0x26});
  writer.Write(26);
  const fs::path own = writer.FilePath(DataFile::SHIP_CLASS, 26);
  fs::permissions(own, fs::perms::none);
  gCampaignState.scenario = 26;

  // The load and the check both have to run while the file is unreadable; its permissions are
  // restored before the results are compared.
  LoadScenarioDatabase();
  const std::string fault = ScenarioFilesFault(26);
  fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_TRUE(AllZero(gShipClassData.Bytes()));
  // One unreadable file does not stop the others from loading.
  EXPECT_TRUE(Equal(gDeviceData.Bytes(), writer.Images().BytesOf(DataFile::DEVICE)));
  EXPECT_EQ(fault, own.filename().string() + " cannot be read.");
}

TEST_F(ScenarioDatabaseTest, ReadDataFileReadsADataFolderFileIntoTheBuffer) {
  WriteRaw("intro.txt", "Guadalcanal");
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'z');
  // Either slash works as the separator in the path, and success returns the buffer itself.
  EXPECT_EQ(ReadDataFile("scen\\intro.txt", buffer, sizeof(buffer)), buffer);
  // The text has 11 characters and fills all 8 bytes, leaving no room for a terminator, so the
  // string is built with an explicit length.
  EXPECT_EQ(std::string(buffer, 8), "Guadalca");  // cut to the buffer

  char large[16];
  // Stops the test on failure, since large has no initial contents to compare. The 11 characters
  // are followed by 5 zero bytes, filling all 16.
  ASSERT_EQ(ReadDataFile("scen/intro.txt", large, sizeof(large)), large);
  EXPECT_EQ(std::string(large, 16), std::string("Guadalcanal") + std::string(5, '\0'));

  WriteRaw("empty.txt", "");
  std::fill(std::begin(buffer), std::end(buffer), 'z');
  EXPECT_EQ(ReadDataFile("scen/empty.txt", buffer, sizeof(buffer)), nullptr);
  EXPECT_EQ(ReadDataFile("scen/none.txt", buffer, sizeof(buffer)), nullptr);
  // Both failed reads return null and leave the caller's bytes as they were.
  EXPECT_EQ(std::string(buffer, 8), std::string(8, 'z'));
}

}  // namespace
