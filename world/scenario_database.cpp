#include "world/scenario_database.h"
#include "world/scenario_files_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

#include "dbfiles/scenario_slot.h"
#include "dbfiles/whole_file.h"
#include "engine/data_paths.h"
#include "world/campaign_settings.h"
#include "world/campaign_state.h"
#include "world/player_notices.h"

CampaignData gCampaignData;
ShipClassData gShipClassData;
AircraftData gAircraftData;
DeviceData gDeviceData;
LocationData gLocationData;
AirGroupData gAirGroupData;
PilotData gPilotData;
ShipData gShipData;
LeaderData gLeaderData;

std::string DataFolderPath(const char* name) {
  char path[1024] = {};
  BuildDataPath(path, sizeof(path), 0, true, "%s", name);
  return path;
}

namespace {

// One file of the slot into its image. The campaign, ship-class, aircraft and device
// files come from slot 000 when the slot's own is shorter than 2 bytes; a file that
// cannot be read leaves its image cleared, never holding the last scenario's data.
void LoadScenarioFile(const std::filesystem::path& scenFolder, DataFile file, std::span<uint8_t> image) {
  if (scenFolder.empty()) {
    std::fill(image.begin(), image.end(), uint8_t{0});
    return;
  }
  ReadSlotFile(scenFolder, file, gCampaignState.scenario, image, SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES);
}

}  // namespace

void* ReadDataFile(const char* name, void* buffer, int32_t size) {
  if (name == nullptr || buffer == nullptr || size < 0) return nullptr;
  const std::string path = DataFolderPath(name);
  if (path.empty() || GetFileLength(path.c_str()) <= 0) return nullptr;
  const std::span<uint8_t> bytes(static_cast<uint8_t*>(buffer), static_cast<size_t>(size));
  return ReadImageFile(FindFileIgnoringCase(path), bytes) ? buffer : nullptr;
}

void LoadScenarioDatabase() {
  const std::filesystem::path scenFolder = DataFolderPath("scen");
  // An editor's save of this slot that a kill interrupted is finished first, so that the
  // game never reads a slot half old and half new.
  if (!scenFolder.empty()) {
    const SetRecovery recovery = FinishInterruptedSlotSave(scenFolder, gCampaignState.scenario);
    if (recovery != SetRecovery::NOTHING) {
      ShowMessageBoxUntilClosed("%s", InterruptedSaveText(recovery, gCampaignState.scenario).c_str());
    }
  }
  LoadScenarioFile(scenFolder, DataFile::CAMPAIGN, gCampaignData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::SHIP_CLASS, gShipClassData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::AIRCRAFT, gAircraftData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::DEVICE, gDeviceData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::LOCATION, gLocationData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::AIR_GROUP, gAirGroupData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::PILOT, gPilotData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::SHIP, gShipData.Bytes());
  LoadScenarioFile(scenFolder, DataFile::LEADER, gLeaderData.Bytes());
}

std::string ScenarioFilesFault(int32_t slot) {
  constexpr DataFile FILES[] = {DataFile::CAMPAIGN, DataFile::SHIP_CLASS, DataFile::AIRCRAFT,
                                DataFile::DEVICE,   DataFile::LOCATION,   DataFile::AIR_GROUP,
                                DataFile::PILOT,    DataFile::SHIP,       DataFile::LEADER};
  for (DataFile file : FILES) {
    if (std::string fault = ScenarioFileFault(slot, file); !fault.empty()) return fault;
  }
  return {};
}

namespace {

std::uintmax_t FileLength(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t length =
      std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
  return error ? 0 : length;
}

// What is wrong with one file's length ("is empty"); empty when whole.
std::string LengthFault(const std::filesystem::path& scenFolder, const std::filesystem::path& path,
                        std::uintmax_t length, uint32_t fileSize) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return "is missing from " + scenFolder.string();
  if (length == 0) return "is empty";
  // A longer file is refused as well: its records would not be the ones the editor wrote.
  if (length != fileSize) return "is " + std::to_string(length) + " bytes long, not " + std::to_string(fileSize);
  if (!std::ifstream(path, std::ios::binary)) return "cannot be read";
  return {};
}

}  // namespace

std::string ScenarioFileFault(int32_t slot, DataFile file) {
  const std::filesystem::path scenFolder = DataFolderPath("scen");
  if (scenFolder.empty()) return "The data folder's path is too long.";
  const DataFileInfo& info = InfoOf(file);
  const std::filesystem::path own = FindFileIgnoringCase(SlotFilePath(scenFolder, file, slot));
  const std::uintmax_t ownLength = FileLength(own);
  const std::string ownName = own.filename().string();
  if (info.fallsBackToSlot0 && slot != 0 && ownLength < 2) {
    // The slot-000 file stands in; when it cannot, the player is told of his own first.
    const std::filesystem::path standIn = FindFileIgnoringCase(SlotFilePath(scenFolder, file, 0));
    const std::string standInFault = LengthFault(scenFolder, standIn, FileLength(standIn), info.fileSize);
    if (!standInFault.empty()) {
      return ownName + " " + LengthFault(scenFolder, own, ownLength, info.fileSize) + " (and " + standIn.filename().string() + ", which stands in for it, " +
             standInFault + ").";
    }
  } else if (std::string fault = LengthFault(scenFolder, own, ownLength, info.fileSize); !fault.empty()) {
    return ownName + " " + fault + ".";
  }
  if (file == DataFile::CAMPAIGN) {
    CampaignData campaign;
    const SlotReadResult read =
        ReadSlotFile(scenFolder, slot, campaign, SlotFallback::WHEN_SHORTER_THAN_TWO_BYTES);
    const std::string name = FindFileIgnoringCase(SlotFilePath(scenFolder, file, read.fromSlot0 ? 0 : slot))
                                 .filename()
                                 .string();
    if (!read) return name + " cannot be read.";
    if (std::string range = FindCampaignFileFault(campaign); !range.empty()) return name + ", " + range + ".";
  }
  return {};
}
