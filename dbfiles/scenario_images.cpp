/*
 * Gives each database file its column table and its image within one scenario's set, and writes
 * that set out as a slot's files. BytesOf is the link between the typed images and code that
 * handles files by DataFile value: WriteScenarioImages walks DATA_FILES and asks it for the bytes
 * to store under each path.
 */
#include "dbfiles/scenario_images.h"

#include <vector>

#include "dbfiles/scenario_slot.h"
#include "dbfiles/whole_file.h"

std::span<const Column> ColumnsOf(DataFile file) {
  switch (file) {
    case DataFile::AIRCRAFT:
      return AircraftFile::COLUMNS;
    case DataFile::DEVICE:
      return DeviceFile::COLUMNS;
    case DataFile::LOCATION:
      return LocationFile::COLUMNS;
    case DataFile::AIR_GROUP:
      return AirGroupFile::COLUMNS;
    case DataFile::SHIP_CLASS:
      return ShipClassFile::COLUMNS;
    case DataFile::SHIP:
      return ShipFile::COLUMNS;
    case DataFile::PILOT:
      return PilotFile::COLUMNS;
    case DataFile::LEADER:
      return LeaderFile::COLUMNS;
    case DataFile::CAMPAIGN:
      break;
  }
  // Reached for the campaign file; the other spans view static arrays, so a caller may keep them.
  return {};
}

std::span<const uint8_t> ScenarioImages::BytesOf(DataFile file) const {
  switch (file) {
    case DataFile::AIRCRAFT:
      return aircraft.Bytes();
    case DataFile::DEVICE:
      return devices.Bytes();
    case DataFile::LOCATION:
      return locations.Bytes();
    case DataFile::AIR_GROUP:
      return airGroups.Bytes();
    case DataFile::SHIP_CLASS:
      return shipClasses.Bytes();
    case DataFile::SHIP:
      return ships.Bytes();
    case DataFile::PILOT:
      return pilots.Bytes();
    case DataFile::LEADER:
      return leaders.Bytes();
    case DataFile::CAMPAIGN:
      return campaign.Bytes();
  }
  return {};
}

std::span<uint8_t> ScenarioImages::BytesOf(DataFile file) {
  // The const overload holds the one switch; the cast only takes back the const added here, since
  // this object is not const.
  const std::span<const uint8_t> bytes = static_cast<const ScenarioImages&>(*this).BytesOf(file);
  return std::span<uint8_t>(const_cast<uint8_t*>(bytes.data()), bytes.size());
}

void ScenarioImages::Clear() {
  aircraft.Clear();
  devices.Clear();
  locations.Clear();
  airGroups.Clear();
  shipClasses.Clear();
  ships.Clear();
  pilots.Clear();
  leaders.Clear();
  campaign.Clear();
}

bool WriteScenarioImages(const std::filesystem::path& folder, int slot, const ScenarioImages& images,
                         std::optional<std::string_view> comment) {
  if (slot < 0) return false;
  std::vector<FileImage> files;
  for (const DataFileInfo& info : DATA_FILES) {
    // Each entry views the image's bytes without copying them, so the images must stay unchanged
    // until the replace returns.
    files.push_back({FindFileIgnoringCase(SlotFilePath(folder, info.file, slot)), images.BytesOf(info.file)});
  }
  if (comment) files.push_back(SlotCommentImage(folder, slot, *comment));
  return ReplaceFilesTogether(files).ok;
}
