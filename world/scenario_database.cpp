#include "world/scenario_database.h"

#include <algorithm>
#include <filesystem>
#include <span>

#include "dbfiles/scenario_slot.h"
#include "dbfiles/whole_file.h"
#include "engine/data_paths.h"
#include "world/campaign_state.h"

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
