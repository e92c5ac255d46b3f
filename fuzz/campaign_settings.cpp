// Arbitrary bytes as a scenario's campaign file: the settings converter must take
// any value it finds there without reading or writing outside its tables.
#include <cstdint>
#include <cstring>

#include "world/campaign_settings.h"
#include "world/scenario_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t* image = gCampaignData.Bytes().data();
  std::memset(image, 0, CampaignData::FILE_SIZE);
  std::memcpy(image, data, size < CampaignData::FILE_SIZE ? size : CampaignData::FILE_SIZE);
  ApplyCampaignSettings();
  return 0;
}
