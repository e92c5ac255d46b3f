#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "dbfiles/aircraft_file.h"
#include "dbfiles/air_group_file.h"
#include "dbfiles/campaign_file.h"
#include "dbfiles/data_file.h"
#include "dbfiles/device_file.h"
#include "dbfiles/leader_file.h"
#include "dbfiles/location_file.h"
#include "dbfiles/pilot_file.h"
#include "dbfiles/ship_class_file.h"
#include "dbfiles/ship_file.h"

// The column table of a database file; empty for the campaign file, which has fields.
std::span<const Column> ColumnsOf(DataFile file);

// The nine images of one scenario slot, each the full size of its file and all zero when
// made. Code that builds a scenario fills them by column name and writes them together.
struct ScenarioImages {
  AircraftData aircraft;
  DeviceData devices;
  LocationData locations;
  AirGroupData airGroups;
  ShipClassData shipClasses;
  ShipData ships;
  PilotData pilots;
  LeaderData leaders;
  CampaignData campaign;

  std::span<uint8_t> BytesOf(DataFile file);
  std::span<const uint8_t> BytesOf(DataFile file) const;
  void Clear();
};

// Writes the nine files of a slot into the folder exactly as the images hold them, markers
// included, and the slot comment file when a comment is given, all or none of them
// (ReplaceFilesTogether). False when any write fails.
bool WriteScenarioImages(const std::filesystem::path& folder, int slot, const ScenarioImages& images,
                         std::optional<std::string_view> comment = std::nullopt);
