#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The nine files of a scenario slot: the eight database files, in the order the database
// editor loads and saves them, then the campaign file.
enum class DataFile : uint8_t {
  AIRCRAFT,
  DEVICE,
  LOCATION,
  AIR_GROUP,
  SHIP_CLASS,
  SHIP,
  PILOT,
  LEADER,
  CAMPAIGN,
};

inline constexpr int DATA_FILE_COUNT = 9;
inline constexpr int DATABASE_FILE_COUNT = 8;  // all but the campaign file

struct DataFileInfo {
  DataFile file;
  std::string_view typeName;  // the image's type name, e.g. "DeviceData"
  std::string_view prefix;    // the three letters before the slot digits
  uint32_t records;
  uint32_t recordSize;
  uint32_t fileSize;
  uint32_t markerOffset;      // the byte every writer sets to 0
  bool fallsBackToSlot0;      // a missing file of the slot is taken from slot 000
  int readErrorCode;          // n of "File Error [n]" when the file cannot be opened
  int writeErrorCode;         // n of "File Error [n]" when it cannot be written
  std::string_view readErrorText;
  std::string_view writeErrorText;
};

inline constexpr std::array<DataFileInfo, DATA_FILE_COUNT> DATA_FILES = {{
    {DataFile::AIRCRAFT, "AircraftData", "zqa", 250, 130, 32'500, 19'750, true, 0, 1,
     "Cannot open aircraft data file!", "Cannot write to aircraft data file!"},
    {DataFile::DEVICE, "DeviceData", "zqd", 1'000, 135, 135'000, 52'000, true, 2, 3, "Cannot open device data file!",
     "Cannot write to device data file!"},
    {DataFile::LOCATION, "LocationData", "zql", 4'000, 326, 1'304'000, 900'000, false, 4, 5,
     "Cannot open location data file!", "Cannot write to location data file!"},
    {DataFile::AIR_GROUP, "AirGroupData", "zqg", 3'000, 130, 390'000, 237'000, false, 6, 7,
     "Cannot open air group data file!", "Cannot write to air group data file!"},
    {DataFile::SHIP_CLASS, "ShipClassData", "zqc", 2'000, 253, 506'000, 416'000, true, 8, 9,
     "Cannot open ship class data file!", "Cannot write to ship class data file!"},
    {DataFile::SHIP, "ShipData", "zqs", 10'000, 246, 2'460'000, 1'950'000, false, 10, 11,
     "Cannot open ship data file!", "Cannot write to ship data file!"},
    {DataFile::PILOT, "PilotData", "zqp", 20'000, 65, 1'300'000, 800'000, false, 12, 13,
     "Cannot open pilot data file!", "Cannot write to pilot data file!"},
    {DataFile::LEADER, "LeaderData", "zqh", 20'000, 43, 860'000, 700'000, false, 14, 15,
     "Cannot open leader data file!", "Cannot write to leader data file!"},
    // The campaign file is one record; its write error keeps the database files' wording.
    {DataFile::CAMPAIGN, "CampaignData", "cam", 1, 127'258, 127'258, 94'672, true, 0, 1,
     "Cannot open campaign data file!", "Cannot write to campaign data file!"},
}};

constexpr const DataFileInfo& InfoOf(DataFile file) { return DATA_FILES[static_cast<std::size_t>(file)]; }

static_assert([] {
  for (std::size_t i = 0; i < DATA_FILES.size(); ++i) {
    const DataFileInfo& info = DATA_FILES[i];
    if (static_cast<std::size_t>(info.file) != i) return false;
    if (uint64_t{info.records} * info.recordSize != info.fileSize) return false;
    if (info.markerOffset >= info.fileSize) return false;
  }
  return true;
}());

// Highest slot the slot dialogs offer; the game's scenario numbers use the same names.
inline constexpr int MAX_SLOT = 200;
// Slots 1 to 25 hold the released scenarios and are never written by the editors.
inline constexpr int LAST_RESERVED_SLOT = 25;

// "zqa007.dat": the prefix and the slot as at least three digits with leading zeros. A
// negative slot names no file and gives an empty name.
std::string SlotFileName(DataFile file, int slot);
// "scn007.cmt": the one-line comment file of a slot.
std::string SlotCommentFileName(int slot);
// "File Error [n]", the caption of the file error boxes.
std::string FileErrorCaption(int code);
