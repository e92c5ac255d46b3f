/*
 * Writes scenario slots to disk with the test helper and reads them back with the program's own
 * slot reader. A test fills the writer's images, writes a whole slot or a single file, then checks
 * file names, sizes and bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "dbfiles/scenario_slot.h"
#include "tests/support/scenario_writer.h"

namespace fs = std::filesystem;

TEST(ScenarioWriter, WritesNineFullSizeFilesAndTheCommentIntoScen) {
  ScenarioWriter writer;
  ScenarioImages& images = writer.Images();
  images.devices.SetText(DeviceColumn::tDeviceName, 12, "14cm/50 3YT");
  images.devices.Set(DeviceColumn::d_Type, 12, 18);
  images.shipClasses.Set(ShipClassColumn::c_Upgrade, 3, 1999);
  images.locations.Set(LocationColumn::l_Formation, 950, 812);
  images.campaign.SetModule(CampaignField::GroupGarrisonList, 4, 0, 0, 17);
  writer.Write(40, "Test slot");

  EXPECT_TRUE(fs::exists(writer.DataFolder() / "qvzfind.txt"));
  for (const DataFileInfo& info : DATA_FILES) {
    SCOPED_TRACE(std::string(info.typeName));
    const fs::path path = writer.ScenFolder() / SlotFileName(info.file, 40);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), info.fileSize);
  }
  // The slot number is padded to three digits in the name. Binary mode keeps the bytes as they
  // are, so the comparison also rules out a terminator or line end after the comment.
  std::ifstream comment(writer.ScenFolder() / "scn040.cmt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(comment)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "Test slot");

  // Reading into fresh images makes the comparisons below depend on the files, not on what the
  // writer still holds in memory.
  auto read = std::make_unique<ScenarioImages>();
  for (const DataFileInfo& info : DATA_FILES) {
    ASSERT_TRUE(ReadSlotFile(writer.ScenFolder(), info.file, 40, read->BytesOf(info.file)));
  }
  EXPECT_TRUE(read->devices == images.devices);
  EXPECT_TRUE(read->shipClasses == images.shipClasses);
  EXPECT_TRUE(read->locations == images.locations);
  EXPECT_TRUE(read->campaign == images.campaign);
  EXPECT_EQ(read->devices.GetText(DeviceColumn::tDeviceName, 12), "14cm/50 3YT");
  EXPECT_EQ(read->shipClasses.Bytes()[412000 + 2 * 3], 1999 & 0xFF);
  // Module 4, entry 0 of a 1000-entry list is flat entry 4 * 1000 = 4000.
  EXPECT_EQ(read->campaign.GetSigned(CampaignField::GroupGarrisonList, 4000), 17);
  // Pilots were never set, so all zeros also shows that Write adds no marker of its own.
  const auto pilots = read->pilots.Bytes();
  EXPECT_TRUE(std::all_of(pilots.begin(), pilots.end(), [](uint8_t b) { return b == 0; }));
}

TEST(ScenarioWriter, KeepsTheMarkersItIsGivenAndWritesSingleFiles) {
  ScenarioWriter writer;
  writer.Images().ships.SetMarker(4);
  writer.Images().campaign.SetMarker(4);
  writer.Write(3);
  EXPECT_EQ(writer.Images().ships.Marker(), 4);

  auto ships = std::make_unique<ShipData>();
  ASSERT_TRUE(ReadSlotFile(writer.ScenFolder(), 3, *ships));
  EXPECT_EQ(ships->Marker(), 4);

  writer.Images().shipClasses.Set(ShipClassColumn::c_MaxSpeed, 1, 33);
  // The earlier Write went to slot 3, so slot 0 is still empty and a ship file there could only
  // come from this call.
  writer.WriteFile(DataFile::SHIP_CLASS, 0);
  EXPECT_EQ(fs::file_size(writer.FilePath(DataFile::SHIP_CLASS, 0)), 506'000u);
  EXPECT_FALSE(fs::exists(writer.FilePath(DataFile::SHIP, 0)));
}
