#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "dbfiles/air_group_file.h"
#include "dbfiles/campaign_file.h"
#include "dbfiles/leader_file.h"
#include "dbfiles/location_file.h"
#include "dbfiles/pilot_file.h"
#include "dbfiles/scenario_slot.h"
#include "dbfiles/ship_class_file.h"
#include "dbfiles/ship_file.h"

namespace forms {
class Form;
}

// The images the scenario editor loads with a slot: six database files, of which it
// uses the location and air group names, and the campaign file it edits. All zero
// until the first load.
struct ScenarioEditorImages {
  LocationData locations;
  AirGroupData airGroups;
  ShipClassData shipClasses;
  ShipData ships;
  LeaderData leaders;
  PilotData pilots;
  CampaignData campaign;
};

extern ScenarioEditorImages gScenarioImages;
extern LocationData& gLocationBuffer;
extern AirGroupData& gAirGroupBuffer;
extern CampaignData& gCampaignBuffer;

// The order in which a load reads the files.
inline constexpr DataFile SCENARIO_FILE_ORDER[] = {
    DataFile::LOCATION, DataFile::AIR_GROUP, DataFile::SHIP_CLASS, DataFile::SHIP,
    DataFile::LEADER,   DataFile::PILOT,     DataFile::CAMPAIGN,
};

// The image of one of the seven files; empty for the others.
std::span<uint8_t> BytesOf(ScenarioEditorImages& images, DataFile file);

// Reads one of the seven files of the slot into its image (see ReadSlotFile).
SlotReadResult ReadScenarioFile(const std::filesystem::path& folder, int slot, DataFile file,
                                ScenarioEditorImages& images);

// Sets every image to zero, as they are when the editor starts.
void ClearScenarioImages();

// Reads the seven files of the slot into fresh images (the ship class and campaign
// files from slot 000 when the slot has none) and only when every file was read
// replaces the editor's images with them. The first file that cannot be read is
// reported ("File Error [n]", owned by messageOwner) and the result is false, the
// editor's images untouched. A file shorter than its image fills the image's start
// and the rest is zero; files of the wrong length are named in a warning.
bool ReadScenarioFiles(const std::filesystem::path& folder, int slot, const forms::Form* messageOwner);

// Writes the campaign image to the slot's campaign file with its marker byte 0, and the
// slot comment file when a comment is given, all or none. False after reporting when
// they cannot be written, or when the campaign file was loaded at the wrong length and
// the user does not agree to its being written over; the old files are then left as
// they were.
bool WriteCampaignData(const std::filesystem::path& folder, int slot, std::optional<std::string_view> comment,
                       const forms::Form* messageOwner);
