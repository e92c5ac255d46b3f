/*
 * Tests loading a scenario slot's data files into the global database images and saving them back,
 * using real files in a scenario folder. A test fills the writer's own images, writes them to a
 * slot, damages or removes files where needed, then calls Read and WriteDatabaseFiles and compares
 * buffers, file bytes and messages. The writer's images and the global buffers are separate
 * copies, so a value moves from one to the other only through the files. The forms driver records
 * message boxes and supplies the answers queued for them.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/database_files.h"
#include "dbfiles/scenario_slot.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/scenario_writer.h"

namespace {

namespace fs = std::filesystem;
using A = AircraftColumn;
using D = DeviceColumn;
using G = AirGroupColumn;
using L = LocationColumn;
using S = ShipColumn;

class DatabaseFilesTest : public ::testing::Test {
 protected:
  // The images are global and would otherwise carry one test's data into the next.
  DatabaseFilesTest() { ClearDatabaseImages(); }
  bool Read(int slot) { return ReadDatabaseFiles(writer.ScenFolder(), slot, nullptr); }
  std::vector<uint8_t> FileBytes(DataFile file, int slot) const { return writer.FileBytes(file, slot); }

  forms::FormsDriver driver;
  ScenarioWriter writer;
};

TEST_F(DatabaseFilesTest, LoadMovesOldPoolsAndStocksAndFillsSlotsFromFormations) {
  DeviceData& devices = writer.Images().devices;
  // An old pool fills the current pool only where that is 0: device 1 takes 120 and device 2 keeps
  // its 500. The negative old pool of device 3 is not taken over, so its pool stays 0.
  devices.Set(D::d_OldPool, 1, 120);
  devices.Set(D::d_OldPool, 2, 120);
  devices.Set(D::d_Pool, 2, 500);
  devices.Set(D::d_OldPool, 3, -5);
  LocationData& locations = writer.Images().locations;
  // The old stock fields are read as unsigned 16-bit values, so -1 arrives as 65535. Any nonzero
  // old stock replaces the current one, here 77, and is then cleared; location 2 has none and
  // keeps 88.
  locations.Set(L::l_OldFuel, 1, -1);
  locations.Set(L::l_Fuel, 1, 77);
  locations.Set(L::l_OldSupply, 1, 300);
  locations.Set(L::l_Fuel, 2, 88);
  // Location 5 follows formation 812; location 6 names a formation beyond the file.
  locations.SetSlot(L::w_DC, 812, 3, 44);
  locations.SetSlot(L::w_DC, 812, 4, 45);
  locations.SetSlot(L::w_DC, 812, 5, 46);
  // Slots 3 to 5 cover the three cases: a count without a device, a device missing along with its
  // count, and a count with its own device. Only the first takes the formation's device.
  locations.Set(L::l_Formation, 5, 812);
  locations.SetSlot(L::w_NW, 5, 3, 5);
  locations.SetSlot(L::w_NW, 5, 5, 2);
  locations.SetSlot(L::w_DC, 5, 5, 9);
  locations.Set(L::l_Formation, 6, 5000);
  // The count without a device would invite filling, so this slot shows that an out-of-range
  // formation is ignored.
  locations.SetSlot(L::w_NW, 6, 0, 1);
  writer.Write(30);

  ASSERT_TRUE(Read(30));
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Pool, 1), 120);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_OldPool, 1), 120);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Pool, 2), 500);
  EXPECT_EQ(gDeviceBuffer.GetSigned(D::d_Pool, 3), 0);
  EXPECT_EQ(gLocationBuffer.GetSigned(L::l_Fuel, 1), 65535);
  EXPECT_EQ(gLocationBuffer.GetUnsigned(L::l_OldFuel, 1), 0u);
  EXPECT_EQ(gLocationBuffer.GetSigned(L::l_Supply, 1), 300);
  EXPECT_EQ(gLocationBuffer.GetUnsigned(L::l_OldSupply, 1), 0u);
  EXPECT_EQ(gLocationBuffer.GetSigned(L::l_Fuel, 2), 88);
  EXPECT_EQ(gLocationBuffer.GetSigned(L::w_DC, 5, 3), 44);  // count, no device: filled
  EXPECT_EQ(gLocationBuffer.GetSigned(L::w_DC, 5, 4), 0);   // no count
  EXPECT_EQ(gLocationBuffer.GetSigned(L::w_DC, 5, 5), 9);   // device already set
  EXPECT_EQ(gLocationBuffer.GetSigned(L::w_DC, 6, 0), 0);
}

TEST_F(DatabaseFilesTest, ShortFilesFillTheStartAndAirGroupsKeepTheirDefaultsBeyondTheEnd) {
  writer.Images().aircraft.Set(A::a_Type, 1, 3);
  writer.Images().airGroups.Set(G::g_cAirType, 2, 1);
  // The mission column lies after the point where the file is cut below, so this 3 never reaches
  // the buffer and the default 7 is expected instead.
  writer.Images().airGroups.Set(G::g_Mission, 2, 3);
  writer.Write(31);
  // A previous slot's bytes must not survive beyond the end of the short files.
  gAircraftBuffer.Set(A::a_Pool, 200, 999);
  std::vector<uint8_t> aircraft = FileBytes(DataFile::AIRCRAFT, 31);
  aircraft.resize(20'000);
  std::vector<uint8_t> airGroups = FileBytes(DataFile::AIR_GROUP, 31);
  airGroups.resize(200'000);  // ends inside the target column
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Read opens it.
  std::ofstream(writer.FilePath(DataFile::AIRCRAFT, 31), std::ios::binary)
      .write(reinterpret_cast<const char*>(aircraft.data()), static_cast<std::streamsize>(aircraft.size()));
  std::ofstream(writer.FilePath(DataFile::AIR_GROUP, 31), std::ios::binary)
      .write(reinterpret_cast<const char*>(airGroups.data()), static_cast<std::streamsize>(airGroups.size()));

  // A short file is not a failed load: Read succeeds, and all short files are named in a single
  // message.
  ASSERT_TRUE(Read(31));
  // The short files are named; a save over the slot is written only when agreed to.
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "Wrong File Length");
  EXPECT_NE(driver.Messages()[0].text.find("zqa031.dat is 20,000 bytes long, not 32,500"), std::string::npos)
      << driver.Messages()[0].text;
  EXPECT_NE(driver.Messages()[0].text.find("zqg031.dat is 200,000 bytes long, not 390,000"), std::string::npos);
  // Answers are queued ahead because the question is asked and answered inside the save call.
  // After No the file must still have its 20,000 bytes.
  driver.QueueAnswer(forms::MessageAnswer::No);
  EXPECT_FALSE(WriteDatabaseFiles(writer.ScenFolder(), 31, std::nullopt, nullptr));
  ASSERT_EQ(driver.Messages().size(), 2u);
  EXPECT_EQ(driver.Messages()[1].caption, "Save Over A Short Slot");
  EXPECT_NE(driver.Messages()[1].text.find("zqa031.dat"), std::string::npos);
  EXPECT_EQ(FileBytes(DataFile::AIRCRAFT, 31).size(), 20'000u);
  driver.QueueAnswer(forms::MessageAnswer::Yes);
  EXPECT_TRUE(WriteDatabaseFiles(writer.ScenFolder(), 31, std::nullopt, nullptr));
  EXPECT_EQ(FileBytes(DataFile::AIRCRAFT, 31).size(), InfoOf(DataFile::AIRCRAFT).fileSize);
  // Whole now: the next save asks nothing.
  EXPECT_TRUE(WriteDatabaseFiles(writer.ScenFolder(), 31, std::nullopt, nullptr));
  // One message from the load and one question for each of the first two saves; the third save
  // added none.
  EXPECT_EQ(driver.Messages().size(), 3u);
  EXPECT_EQ(gAircraftBuffer.GetUnsigned(A::a_Type, 1), 3u);
  EXPECT_EQ(gAircraftBuffer.GetUnsigned(A::a_Pool, 200), 0u);
  // The type column lies before the cut, so its value comes from the file, while the columns
  // checked below hold defaults.
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_cAirType, 2), 1u);
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Target, 2), 0u);
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Mission, 2), 7u);
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Altitude, 2), 6000u);
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Search, 2), 50u);
  EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Mission, 2999), 7u);
}

TEST_F(DatabaseFilesTest, AirGroupDefaultsTakeTheLoadoutOfTheGroupsAircraftType) {
  AircraftData aircraft;
  AirGroupData airGroups;
  aircraft.SetSlot(A::w_DC, 4, 0, 17);
  aircraft.SetSlot(A::w_NW, 4, 0, 2);
  // Slot 9 is the last of the ten, so finding it in the group shows that the copy covers the whole
  // loadout.
  aircraft.SetSlot(A::w_Facing, 4, 9, 3);
  airGroups.Set(G::g_cAirType, 7, 4);
  airGroups.Set(G::g_cAirType, 8, 251);  // beyond the aircraft table: no loadout
  // An unusable type must clear the old loadout rather than leave it, so this 33 has to become 0.
  airGroups.SetSlot(G::w_DC, 8, 0, 33);
  airGroups.Set(G::g_Night_Day, 7, 1);
  ResetAirGroupDefaults(airGroups, aircraft);
  EXPECT_EQ(airGroups.GetUnsigned(G::w_DC, 7, 0), 17u);
  EXPECT_EQ(airGroups.GetUnsigned(G::w_NW, 7, 0), 2u);
  EXPECT_EQ(airGroups.GetUnsigned(G::w_Facing, 7, 9), 3u);
  EXPECT_EQ(airGroups.GetUnsigned(G::g_Night_Day, 7), 0u);
  EXPECT_EQ(airGroups.GetUnsigned(G::w_DC, 8, 0), 0u);
}

TEST_F(DatabaseFilesTest, FallbackToSlotZeroIsSilentAndTheSaveWritesTheSlotsOwnFile) {
  writer.Images().devices.SetText(D::tDeviceName, 1, "From slot zero");
  writer.WriteFile(DataFile::DEVICE, 0);
  // Without this, slot 32 would be written with the same device name and the test could not tell
  // which file was read.
  writer.Images().devices.Clear();
  writer.Write(32);
  fs::remove(writer.FilePath(DataFile::DEVICE, 32));

  ASSERT_TRUE(Read(32));
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(gDeviceBuffer.GetText(D::tDeviceName, 1), "From slot zero");
  ASSERT_TRUE(WriteDatabaseFiles(writer.ScenFolder(), 32, std::nullopt, nullptr));
  const std::span<const uint8_t> image = gDeviceBuffer.Bytes();
  // The save creates slot 32's own device file from the buffer, so a later load no longer depends
  // on slot zero.
  EXPECT_EQ(FileBytes(DataFile::DEVICE, 32), std::vector<uint8_t>(image.begin(), image.end()));
}

TEST_F(DatabaseFilesTest, AMissingFileIsReportedAndLeavesEveryImageAsItWas) {
  struct Case {
    DataFile file;
    const char* caption;
    const char* text;
  };
  const Case cases[] = {
      {DataFile::AIRCRAFT, "File Error [0]", "Cannot open aircraft data file!"},
      {DataFile::LOCATION, "File Error [4]", "Cannot open location data file!"},
      {DataFile::AIR_GROUP, "File Error [6]", "Cannot open air group data file!"},
      {DataFile::SHIP, "File Error [10]", "Cannot open ship data file!"},
      {DataFile::PILOT, "File Error [12]", "Cannot open pilot data file!"},
  };
  writer.Images().devices.SetText(D::tDeviceName, 1, "Slot 40");
  writer.Write(40);
  ASSERT_TRUE(Read(40));
  writer.Images().devices.SetText(D::tDeviceName, 1, "Slot 41");
  // Slot 41 differs from slot 40 in a device name and a mission, so an image replaced by the
  // failed load would be noticed.
  writer.Images().airGroups.Set(G::g_Mission, 1, 3);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.caption);
    // Writing the whole slot again restores the file removed in the previous round, so each round
    // lacks exactly one.
    writer.Write(41);
    fs::remove(writer.FilePath(test.file, 41));
    driver.ClearMessages();
    EXPECT_FALSE(Read(41));
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, test.caption);
    EXPECT_EQ(driver.Messages()[0].text, test.text);
    EXPECT_EQ(driver.Messages()[0].icon, forms::MessageIcon::Error);
    // The device file of slot 41 is intact, yet its name must not appear: nothing is taken over
    // until the required files have been read.
    EXPECT_EQ(gDeviceBuffer.GetText(D::tDeviceName, 1), "Slot 40");
    // 0 is slot 40's value; 3 would come from slot 41, and 7 would mean the air group defaults had
    // been applied to the live image.
    EXPECT_EQ(gAirGroupBuffer.GetUnsigned(G::g_Mission, 1), 0u);
  }
}

TEST_F(DatabaseFilesTest, SaveFixesShipBasesAndWritesEveryImageWithItsMarkerCleared) {
  LocationData& locations = writer.Images().locations;
  // Location 250 links to 260, which links on to 270. A ship based at 250 is expected at 260, so
  // the link is followed for one step only.
  locations.Set(L::l_Experience, 250, 234);
  locations.Set(L::l_Link, 250, 260);
  locations.Set(L::l_Experience, 260, 234);
  locations.Set(L::l_Link, 260, 270);
  ShipData& ships = writer.Images().ships;
  // Ship 1 is in a task force and loses its base. Ship 4 has a negative task force, which does not
  // count as one, and keeps its base.
  ships.Set(S::s_TaskForce, 1, 3512);
  ships.Set(S::s_BaseLocation, 1, 300);
  ships.Set(S::s_BaseLocation, 2, 250);
  ships.Set(S::s_BaseLocation, 3, -4);  // names no location
  ships.Set(S::s_TaskForce, 4, -1);
  ships.Set(S::s_BaseLocation, 4, 12);
  locations.Set(L::l_Formation, 9, 812);
  locations.SetSlot(L::w_NW, 9, 0, 1);
  // A nonzero marker in each file makes sure that the zero found after the save was put there by
  // the program.
  for (DataFile file : DATABASE_FILE_ORDER) writer.Images().BytesOf(file)[InfoOf(file).markerOffset] = 0x5a;
  writer.Write(40);
  ASSERT_TRUE(Read(40));
  // Typed after the load: the save fills it from the formation again.
  gLocationBuffer.SetSlot(L::w_DC, 812, 0, 66);

  ASSERT_TRUE(WriteDatabaseFiles(writer.ScenFolder(), 40, std::nullopt, nullptr));
  EXPECT_TRUE(driver.Messages().empty());
  EXPECT_EQ(gShipBuffer.GetSigned(S::s_BaseLocation, 1), 0);
  EXPECT_EQ(gShipBuffer.GetSigned(S::s_BaseLocation, 2), 260);
  EXPECT_EQ(gShipBuffer.GetSigned(S::s_BaseLocation, 3), -4);
  EXPECT_EQ(gShipBuffer.GetSigned(S::s_BaseLocation, 4), 12);
  EXPECT_EQ(gLocationBuffer.GetSigned(L::w_DC, 9, 0), 66);
  for (DataFile file : DATABASE_FILE_ORDER) {
    SCOPED_TRACE(SlotFileName(file, 40));
    const std::vector<uint8_t> bytes = FileBytes(file, 40);
    ASSERT_EQ(bytes.size(), InfoOf(file).fileSize);
    EXPECT_EQ(bytes[InfoOf(file).markerOffset], 0);
    // File and image must match byte for byte, so the corrections of the save are made in the
    // global images as well as on disk.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), gDatabaseImages.BytesOf(file).begin()));
  }
}

TEST_F(DatabaseFilesTest, ACommentThatCannotBeWrittenLeavesEveryFileOfTheSlotAsItWas) {
  writer.Write(40, "Coral Sea");
  ASSERT_TRUE(Read(40));
  // With an unsaved change in memory, a device file written despite the failure would differ from
  // the bytes kept below.
  gDeviceBuffer.SetText(D::tDeviceName, 3, "Changed");
  std::vector<std::vector<uint8_t>> before;
  for (DataFile file : DATABASE_FILE_ORDER) before.push_back(FileBytes(file, 40));
  // A folder where the comment file should go cannot be replaced by a file.
  const fs::path comment = SlotCommentPath(writer.ScenFolder(), 40);
  fs::remove(comment);
  // The inner folder keeps the outer one from being empty, so it cannot be dropped by a plain
  // remove either.
  fs::create_directories(comment / "kept");

  EXPECT_FALSE(WriteDatabaseFiles(writer.ScenFolder(), 40, "New comment", nullptr));
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_EQ(driver.Messages()[0].caption, "File Error [12]");
  EXPECT_EQ(driver.Messages()[0].text, "Error writing data file!\nFile: scn040.cmt\nIs a directory.\n"
                                       "Nothing of the slot was changed.\nFolder: " + writer.ScenFolder().string());
  for (std::size_t i = 0; i < std::size(DATABASE_FILE_ORDER); ++i) {
    EXPECT_EQ(FileBytes(DATABASE_FILE_ORDER[i], 40), before[i]) << SlotFileName(DATABASE_FILE_ORDER[i], 40);
  }
  int entries = 0;
  // The iterator does not descend, so the inner folder is not counted, but a temporary file left
  // beside the data files would be.
  for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(writer.ScenFolder())) ++entries;
  EXPECT_EQ(entries, 10);  // the nine files of the slot and the folder: no temporaries

  fs::remove_all(comment);
  // The same save succeeds once the obstacle is gone, so the failed attempt neither lost the edit
  // in memory nor blocked a retry.
  ASSERT_TRUE(WriteDatabaseFiles(writer.ScenFolder(), 40, "New comment", nullptr));
  std::ifstream written(comment);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "New comment");
  EXPECT_EQ(FileBytes(DataFile::DEVICE, 40),
            std::vector<uint8_t>(gDeviceBuffer.Bytes().begin(), gDeviceBuffer.Bytes().end()));
}

}  // namespace
