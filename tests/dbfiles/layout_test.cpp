/*
 * Checks the byte layout of the scenario data files against hand-written offsets. Expected starts,
 * widths and slot counts are compared with the program's column tables; the image tests then store
 * values through the typed accessors and look at the raw bytes, so an accessor and its table
 * cannot agree on the same wrong place. The campaign tests do the same for lists addressed by
 * module, entry and value, and for fields that share bytes. Each test makes its own images, so no
 * order between tests is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbfiles/code_tables.h"
#include "dbfiles/scenario_images.h"

namespace {

// Returns a pointer into the table behind ColumnsOf, or nullptr when the file has no column of
// exactly this name, so callers must check before dereferencing.
const Column* FindIn(DataFile file, std::string_view name) {
  const std::span<const Column> columns = ColumnsOf(file);
  const auto it = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
  return it == columns.end() ? nullptr : &*it;
}

struct KnownColumn {
  DataFile file;
  std::string_view name;
  uint32_t start;
  uint16_t width;
  uint16_t slots;
};

}  // namespace

TEST(ColumnTables, KnownColumnsLieWhereTheFilesPutThem) {
  // A column holds its cells for all records before the next column begins. In the location file
  // w_DC takes 2 * 20 = 40 bytes for each of 4000 records, and 108000 + 160000 = 268000 is where
  // l_Link starts. Widening one column therefore moves the columns behind it.
  const KnownColumn known[] = {
      {DataFile::DEVICE, "tDeviceName", 0, 20, 1},
      {DataFile::DEVICE, "d_Type", 20000, 2, 1},
      {DataFile::DEVICE, "d_Upgrade", 34000, 2, 1},
      {DataFile::DEVICE, "d_OldPool", 53000, 2, 1},
      {DataFile::DEVICE, "d_Pool", 55000, 4, 1},
      {DataFile::DEVICE, "d_Reserved4", 59000, 76, 1},
      {DataFile::SHIP_CLASS, "c_Upgrade", 412000, 2, 1},
      {DataFile::SHIP_CLASS, "w_DC", 68000, 1, 20},
      {DataFile::SHIP_CLASS, "w_Armor", 326000, 2, 20},
      {DataFile::SHIP_CLASS, "c_FirstYear", 406000, 1, 1},
      {DataFile::SHIP_CLASS, "c_BitMap", 408000, 2, 1},
      {DataFile::SHIP, "s_BaseLocation", 230000, 2, 1},
      {DataFile::SHIP, "s_TaskForce", 250000, 2, 1},
      {DataFile::SHIP, "w_DC", 270000, 1, 20},
      {DataFile::SHIP, "w_Armor", 1270000, 2, 20},
      {DataFile::SHIP, "s_cCaptain", 1800000, 2, 1},
      {DataFile::SHIP, "s_Type", 1820000, 2, 1},
      {DataFile::SHIP, "s_Sunk", 1910000, 4, 1},
      {DataFile::SHIP, "w_D", 1960000, 1, 20},
      {DataFile::AIRCRAFT, "a_Type", 5000, 1, 1},
      {DataFile::AIRCRAFT, "w_DC", 9000, 1, 10},
      {DataFile::AIRCRAFT, "w_NW", 11500, 1, 10},
      {DataFile::AIRCRAFT, "w_Facing", 14000, 1, 10},
      {DataFile::AIRCRAFT, "a_Upgrade", 18250, 2, 1},
      {DataFile::AIRCRAFT, "a_Pool", 18750, 2, 1},
      {DataFile::PILOT, "p_Group", 560000, 4, 1},
      {DataFile::PILOT, "p_Command", 720000, 4, 1},
      {DataFile::AIR_GROUP, "g_cAirType", 63000, 1, 1},
      {DataFile::AIR_GROUP, "g_cLeader", 66000, 2, 1},
      {DataFile::AIR_GROUP, "g_cLocation", 81000, 2, 1},
      {DataFile::AIR_GROUP, "w_DC", 87000, 1, 10},
      {DataFile::AIR_GROUP, "w_Facing", 147000, 1, 10},
      {DataFile::AIR_GROUP, "g_Target", 198000, 2, 1},
      {DataFile::AIR_GROUP, "g_Altitude", 207000, 2, 1},
      {DataFile::AIR_GROUP, "gMax", 222000, 1, 1},
      {DataFile::AIR_GROUP, "g_Delay", 225000, 4, 1},
      {DataFile::AIR_GROUP, "gUpgrade", 243000, 1, 1},
      {DataFile::LEADER, "o_Nation", 560000, 1, 1},
      {DataFile::LEADER, "o_Delay", 620000, 4, 1},
      {DataFile::LEADER, "o_Type", 740000, 1, 1},
      {DataFile::LOCATION, "l_Formation", 916000, 2, 1},
      {DataFile::LOCATION, "w_DC", 108000, 2, 20},
      {DataFile::LOCATION, "l_Link", 268000, 2, 1},
      {DataFile::LOCATION, "l_OldFuel", 288000, 2, 1},
      {DataFile::LOCATION, "l_cLeader", 336000, 2, 1},
      {DataFile::LOCATION, "l_Experience", 352000, 1, 1},
      {DataFile::LOCATION, "w_NW", 472000, 2, 20},
      {DataFile::LOCATION, "l_Fuel", 968000, 4, 1},
      {DataFile::LOCATION, "l_Reserved8", 1032000, 68, 1},
  };
  for (const KnownColumn& k : known) {
    SCOPED_TRACE(std::string(InfoOf(k.file).typeName) + " " + std::string(k.name));
    const Column* column = FindIn(k.file, k.name);
    // ASSERT leaves the test here because the lines below dereference the pointer; a failed EXPECT
    // lets the remaining columns run.
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->start, k.start);
    EXPECT_EQ(column->width, k.width);
    EXPECT_EQ(column->slots, k.slots);
  }
}

// Record 0 lies at its column's start, so start must equal markerOffset. The campaign file is not
// in this list; its marker is checked through SaveMarker further down.
TEST(ColumnTables, MarkerByteIsRecordZeroOfAReservedColumn) {
  const std::pair<DataFile, std::string_view> markerColumns[] = {
      {DataFile::AIRCRAFT, "a_Reserved3"}, {DataFile::DEVICE, "d_Reserved3"},   {DataFile::LOCATION, "l_Reserved7"},
      {DataFile::AIR_GROUP, "g_Reserved3"}, {DataFile::SHIP_CLASS, "c_Reserved3"}, {DataFile::SHIP, "s_Reserved4"},
      {DataFile::PILOT, "p_Reserved1"},    {DataFile::LEADER, "o_Reserved2"},
  };
  for (const auto& [file, name] : markerColumns) {
    SCOPED_TRACE(name);
    const Column* column = FindIn(file, name);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->start, InfoOf(file).markerOffset);
  }
}

TEST(ColumnImages, SlotCellsLieAtStartPlusRecordTimesSlotsPlusSlot) {
  auto images = std::make_unique<ScenarioImages>();
  // Two-byte cells are stored low byte first: slot 2 of record 3 begins at 108000 + 120 + 4 =
  // 108124, which holds 0x34, and 108125 holds 0x12.
  images->locations.SetSlot(LocationColumn::w_DC, 3, 2, 0x1234);
  EXPECT_EQ(images->locations.Bytes()[108000 + 40 * 3 + 2 * 2], 0x34);
  EXPECT_EQ(images->locations.Bytes()[108000 + 40 * 3 + 2 * 2 + 1], 0x12);

  images->shipClasses.SetSlot(ShipClassColumn::w_Armor, 5, 19, -2);
  EXPECT_EQ(images->shipClasses.Bytes()[326000 + 40 * 5 + 38], 0xFE);
  EXPECT_EQ(images->shipClasses.Bytes()[326000 + 40 * 5 + 39], 0xFF);

  images->aircraft.SetSlot(AircraftColumn::w_Facing, 7, 9, 12);
  EXPECT_EQ(images->aircraft.Bytes()[14000 + 10 * 7 + 9], 12);

  // Record 9999 is the last ship, and 420604 does not fit into two bytes, so the round trip needs
  // the whole four-byte cell at 1949996.
  images->ships.Set(ShipColumn::s_Sunk, 9999, 420604);
  EXPECT_EQ(images->ships.GetSigned(ShipColumn::s_Sunk, 9999), 420604);
  EXPECT_EQ(ShipData::Offset(ShipColumn::s_Sunk, 9999), 1910000u + 4 * 9999);
}

TEST(ColumnImages, EveryColumnReadsSignedAndUnsignedAndStoresLowBytes) {
  auto images = std::make_unique<ScenarioImages>();
  LocationData& locations = images->locations;
  // Set keeps only the low bytes, so -1 becomes 0xFFFF and the reader chooses the meaning. Plain
  // Get follows the column's own signedness, which is unsigned for l_OldFuel.
  locations.Set(LocationColumn::l_OldFuel, 12, -1);
  EXPECT_EQ(locations.GetUnsigned(LocationColumn::l_OldFuel, 12), 65535u);
  EXPECT_EQ(locations.GetSigned(LocationColumn::l_OldFuel, 12), -1);
  EXPECT_EQ(locations.Get(LocationColumn::l_OldFuel, 12), 65535);  // the page shows it unsigned

  // The game's converter reads the formation signed, the editor unsigned.
  locations.Set(LocationColumn::l_Formation, 900, 40000);
  EXPECT_EQ(locations.GetUnsigned(LocationColumn::l_Formation, 900), 40000u);
  EXPECT_EQ(locations.GetSigned(LocationColumn::l_Formation, 900), 40000 - 65536);

  images->leaders.Set(LeaderColumn::o_Skill, 5, -1);
  EXPECT_EQ(images->leaders.GetUnsigned(LeaderColumn::o_Skill, 5), 255u);
  // Plain Get is signed for this column, 40000 - 65536 = -25536, so one sign rule cannot be
  // assumed for all two-byte columns.
  images->devices.Set(DeviceColumn::d_Armor, 5, 40000);
  EXPECT_EQ(images->devices.Get(DeviceColumn::d_Armor, 5), -25536);
  images->devices.Set(DeviceColumn::d_Pool, 999, -7);
  EXPECT_EQ(images->devices.GetSigned(DeviceColumn::d_Pool, 999), -7);
  EXPECT_EQ(images->devices.GetUnsigned(DeviceColumn::d_Pool, 999), 0xFFFFFFF9u);
}

TEST(ColumnImages, RecordsAndSlotsOutsideTheFileReadZeroAndWriteNothing) {
  auto images = std::make_unique<ScenarioImages>();
  // Without range checks these writes would hit neighbouring cells rather than fail: w_DC slot 20
  // of record 5 would be 108000 + 200 + 40 = 108240, which is slot 0 of record 6. New images are
  // all zero, so a single nonzero byte shows a stray write.
  images->locations.Set(LocationColumn::l_Formation, 4000, 7);
  images->locations.Set(LocationColumn::l_Formation, -1, 7);
  images->locations.SetSlot(LocationColumn::w_DC, 5, 20, 7);
  images->ships.SetText(ShipColumn::tShipName, 10000, "Outside");
  const auto bytes = images->locations.Bytes();
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(images->ships.Bytes().begin(), images->ships.Bytes().end(), [](uint8_t b) { return b == 0; }));

  // In a zeroed image a refused read would look like a real one, hence the 0xAB fill. Slot 20 of
  // record 0 would otherwise read 0xABAB from record 1.
  std::fill(images->locations.Bytes().begin(), images->locations.Bytes().end(), uint8_t{0xAB});
  EXPECT_EQ(images->locations.GetUnsigned(LocationColumn::l_Formation, 4000), 0u);
  EXPECT_EQ(images->locations.GetSigned(LocationColumn::w_DC, 0, 20), 0);
  EXPECT_EQ(images->locations.GetText(LocationColumn::tLocationName, -3), "");
  EXPECT_TRUE(images->locations.Cell(LocationColumn::w_NW, 4000).empty());
}

// A name may fill its 20-byte cell completely, so the reader must stop at the width when it meets
// no zero. Record 1 takes bytes 20 to 39; the shorter name in record 2 starts at 40 and its zero
// follows at 46.
TEST(ColumnImages, NamesOfTwentyCharactersHaveNoTerminator) {
  auto images = std::make_unique<ScenarioImages>();
  LeaderData& leaders = images->leaders;
  leaders.SetText(LeaderColumn::tLeaderName, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  leaders.SetText(LeaderColumn::tLeaderName, 2, "Nagumo");
  EXPECT_EQ(leaders.GetText(LeaderColumn::tLeaderName, 1), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(leaders.Bytes()[39], 'T');
  EXPECT_EQ(leaders.Bytes()[40], 'N');  // the next record's name follows directly
  EXPECT_EQ(leaders.GetText(LeaderColumn::tLeaderName, 2), "Nagumo");
  EXPECT_EQ(leaders.Bytes()[46], 0);
}

// Each file type searches its own columns only: d_Upgrade is a device column, so the ship class
// lookup finds nothing. The static_asserts stop the build if FindColumn or Offset can no longer
// run at compile time.
TEST(ColumnImages, ColumnsAreFoundByTheirControlNames) {
  EXPECT_EQ(ShipClassData::FindColumn("c_Upgrade"), ShipClassColumn::c_Upgrade);
  EXPECT_EQ(LocationData::FindColumn("l_Formation"), LocationColumn::l_Formation);
  EXPECT_EQ(AirGroupData::FindColumn("gUpgrade"), AirGroupColumn::gUpgrade);
  EXPECT_FALSE(ShipClassData::FindColumn("d_Upgrade").has_value());
  static_assert(DeviceData::FindColumn("d_Pool") == DeviceColumn::d_Pool);
  static_assert(ShipClassData::Offset(ShipClassColumn::c_Upgrade, 0) == 412000);
}

TEST(CampaignFile, ListsAndModuleFieldsLieWhereTheFileKeepsThem) {
  EXPECT_EQ(CampaignData::Offset(CampaignField::GroupGarrisonList), 94794u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::UnitGarrisonList), 272u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::BaseList), 32272u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::SupportList), 86672u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::SaveMarker), 94672u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::R, 19), 94746u + 38);
  EXPECT_EQ(CampaignData::Offset(CampaignField::PTA), 94792u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::tStartYear), 76u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::cZone6), 199u);

  auto campaign = std::make_unique<CampaignData>();
  // The arguments after the field are module, entry, value index and value; the index may be left
  // out, as in the calls below. This list has 1000 four-byte pairs per module, so the write lands
  // at 94794 + 8000 + 28 + 2 = 102824.
  campaign->SetModule(CampaignField::GroupGarrisonList, 2, 7, 1, 3210);
  EXPECT_EQ(campaign->Bytes()[94794 + 4000 * 2 + 4 * 7 + 2], 3210 & 0xFF);
  EXPECT_EQ(campaign->GetModuleSigned(CampaignField::GroupGarrisonList, 2, 7, 1), 3210);
  campaign->SetModule(CampaignField::BaseList, 3, 5, 812);
  EXPECT_EQ(campaign->GetSigned(CampaignField::BaseList, 3 * 900 + 5), 812);
  EXPECT_EQ(campaign->Bytes()[32272 + 1800 * 3 + 10], 812 & 0xFF);
  // Per-module fields differ in stride: uk2 steps 8 bytes from one module to the next, cZone one
  // and tPrimaryHQ two.
  campaign->SetModule(CampaignField::uk2, 5, 0, 77);
  EXPECT_EQ(campaign->Bytes()[94676 + 8 * 5], 77);
  campaign->SetModule(CampaignField::cZone, 6, 0, 3);
  EXPECT_EQ(campaign->Bytes()[94738 + 6], 3);
  campaign->SetModule(CampaignField::tPrimaryHQ, 7, 0, 1234);
  EXPECT_EQ(campaign->GetModuleUnsigned(CampaignField::tPrimaryHQ, 7), 1234u);
  EXPECT_EQ(campaign->Bytes()[200 + 14], 1234 & 0xFF);

  // Module 8, entry 900 of a 900-entry list and the third value of a pair do not exist.
  campaign->SetModule(CampaignField::BaseList, 8, 0, 1);
  // The module's own limit has to refuse entry 900, because flat index 900 is still inside the
  // field and belongs to module 1.
  campaign->SetModule(CampaignField::BaseList, 0, 900, 1);
  campaign->SetModule(CampaignField::UnitGarrisonList, 0, 0, 2, 1);
  EXPECT_EQ(campaign->GetModuleSigned(CampaignField::BaseList, 8, 0), 0);
  EXPECT_EQ(campaign->GetSigned(CampaignField::BaseList, 900), 0);  // module 1's entry 0 untouched
}

// A run of a module list reads what entry-by-entry reads give, also where the run leaves
// the module or the field (those read 0).
TEST(CampaignFile, AModuleListReadAsARunMatchesItsEntries) {
  auto campaign = std::make_unique<CampaignData>();
  // The step of 7 and the extra 1 after every 251 bytes make nearby entries and modules differ, so
  // a run read from a wrong offset shows up. Byte 251 gets 1757 + 1 = 1758, cut to 222.
  for (size_t i = 0; i < CAMPAIGN_FILE_SIZE; ++i) campaign->Bytes()[i] = static_cast<uint8_t>(i * 7 + i / 251);
  struct Run {
    CampaignField field;
    int module, first, value, length;
  };
  const Run runs[] = {
      {CampaignField::BaseList, 0, 1, 0, 899},           {CampaignField::BaseList, 7, 0, 0, 900},
      {CampaignField::UnitGarrisonList, 3, 0, 0, 1000},  {CampaignField::UnitGarrisonList, 3, 0, 1, 1000},
      {CampaignField::GroupGarrisonList, 7, 990, 1, 10}, {CampaignField::SupportList, 5, 0, 0, 500},
      {CampaignField::AirList, 2, 495, 0, 10},           {CampaignField::AssaultList, 8, 0, 0, 4},
      {CampaignField::GroupsList, 1, 0, 2, 3},           {CampaignField::EngineerList, -1, 0, 0, 2},
  };
  // ModuleEntryBytes gives a view into the image, here two four-byte pairs from flat entry 7 *
  // 1000 + 998 = 7998. It is all or nothing: two entries from 999 would pass the module's end, so
  // the result is empty, not shortened.
  const std::span<const uint8_t> lastPairs = campaign->ModuleEntryBytes(CampaignField::GroupGarrisonList, 7, 998, 2);
  EXPECT_EQ(lastPairs.data(), &campaign->Bytes()[CampaignData::Offset(CampaignField::GroupGarrisonList, 7998)]);
  EXPECT_EQ(lastPairs.size(), 8u);
  EXPECT_TRUE(campaign->ModuleEntryBytes(CampaignField::GroupGarrisonList, 7, 999, 2).empty());
  for (const Run& run : runs) {
    // The buffer's size sets the length of the run. The 99 exposes entries the run leaves
    // unwritten where 0 is expected.
    std::vector<int16_t> read(static_cast<size_t>(run.length), int16_t{99});
    campaign->GetModuleSignedRun(run.field, run.module, run.first, run.value, read);
    for (int k = 0; k < run.length; ++k) {
      EXPECT_EQ(read[static_cast<size_t>(k)],
                static_cast<int16_t>(campaign->GetModuleSigned(run.field, run.module, run.first + k, run.value)))
          << FieldOf(run.field).name << " module " << run.module << " entry " << run.first + k;
    }
  }
}

// The password takes 11 bytes, 62 to 72, and its last byte is also campaignFlag, so a write
// through one name changes what the other reads.
TEST(CampaignFile, ByteSeventyTwoAndTheSaveMarkerCarryBothNames) {
  EXPECT_EQ(CampaignData::Offset(CampaignField::campaignFlag), 72u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::tPassword) + FieldOf(CampaignField::tPassword).width - 1, 72u);
  EXPECT_EQ(CampaignData::Offset(CampaignField::aiModuleSwitch), CampaignData::Offset(CampaignField::SaveMarker));

  auto campaign = std::make_unique<CampaignData>();
  // The flag goes in first because storing the password then writes its terminator over byte 72
  // and turns the flag back to 0.
  campaign->Set(CampaignField::campaignFlag, 1);
  campaign->SetText(CampaignField::tPassword, "0123456789ABC");  // ten characters and the terminator
  EXPECT_EQ(campaign->GetText(CampaignField::tPassword), "0123456789");
  EXPECT_EQ(campaign->GetUnsigned(CampaignField::campaignFlag), 0u);

  campaign->Set(CampaignField::aiModuleSwitch, 4);
  EXPECT_EQ(campaign->GetUnsigned(CampaignField::SaveMarker), 4u);
  EXPECT_EQ(campaign->Marker(), 4);
}

TEST(CampaignFile, ThirtyCharacterCommentEndsWithItsTerminatorAtByteThirty) {
  auto campaign = std::make_unique<CampaignData>();
  // The planted x proves that SetText wrote the zero at byte 30. Unlike leader names, this field
  // keeps a byte for its terminator: 35 letters are cut to 30, in bytes 0 to 29.
  campaign->Bytes()[30] = 'x';
  campaign->SetText(CampaignField::tComment, std::string(35, 'C'));
  EXPECT_EQ(campaign->GetText(CampaignField::tComment), std::string(30, 'C'));
  EXPECT_EQ(campaign->Bytes()[29], 'C');
  EXPECT_EQ(campaign->Bytes()[30], 0);
  EXPECT_EQ(CampaignData::FindField("GroupGarrisonList"), CampaignField::GroupGarrisonList);
  EXPECT_FALSE(CampaignData::FindField("l_Formation").has_value());
}

TEST(CodeTables, UnitKindCodesWithoutTextGiveEmptyTexts) {
  EXPECT_EQ(UnitKindShortText(107), "SeaBees");
  EXPECT_EQ(UnitKindName(115), "Fortress");
  EXPECT_EQ(UnitKindShortText(44), "Bde");
  // Codes with no text, such as -5 or 200, give an empty string rather than an error, so callers
  // can pass any stored code.
  for (int code : {0, 30, 70, 110, 116, 200, -5}) EXPECT_EQ(UnitKindShortText(code), "") << code;
}
