#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "dbfiles/scenario_images.h"
#include "dbfiles/scenario_slot.h"

namespace forms {
class Form;
}

// The editor's images of the eight database files of the open slot. They are all zero
// until the first load; the pages read and change them in place and Save writes them.
// The set's campaign image holds the slot's own campaign file when it has one, so that
// record shifts keep the campaign's location and air group lists in step; it is written
// back with the eight only then, in the same all-or-nothing set. The campaign file is
// the scenario editor's; the database editor writes it too because a location or air
// group list left naming the records' old numbers after a shift would be corrupt.
extern ScenarioImages gDatabaseImages;
extern bool gCampaignInSlot;
// Whether a record shift changed a campaign list since the last save; the save says so.
extern bool gCampaignRenumbered;
extern AircraftData& gAircraftBuffer;
extern DeviceData& gDeviceBuffer;
extern LocationData& gLocationBuffer;
extern AirGroupData& gAirGroupBuffer;
extern ShipClassData& gShipClassBuffer;
extern ShipData& gShipBuffer;
extern PilotData& gPilotBuffer;
extern LeaderData& gLeaderBuffer;

// Sets all eight images to zero, as they are when the editor starts.
void ClearDatabaseImages();

// The order in which the files are read and written.
inline constexpr DataFile DATABASE_FILE_ORDER[] = {
    DataFile::AIRCRAFT, DataFile::DEVICE, DataFile::LOCATION, DataFile::AIR_GROUP,
    DataFile::SHIP_CLASS, DataFile::SHIP, DataFile::LEADER, DataFile::PILOT,
};

// Air-group settings that older air group files do not hold: no target, mission 7 at
// 6000 feet, 50 per cent search, and each group's weapon slots loaded as its aircraft
// type's. A load applies them first, so they remain beyond the end of a short file.
void ResetAirGroupDefaults(AirGroupData& airGroups, const AircraftData& aircraft);

// A positive pool in the older 16-bit column moves into an empty 32-bit pool.
void MoveOldDevicePools(DeviceData& devices);
// Fuel and supply in the older 16-bit columns move into the 32-bit columns, which they
// replace; the old columns become 0.
void MoveOldLocationStocks(LocationData& locations);
// A location slot with a count but no device takes the device of the same slot of the
// location named by its formation. A formation that names no location is skipped.
void FillLocationSlotsFromFormation(LocationData& locations);
// A ship in a task force has no base; a ship based at a location marked 234 in
// `l_Experience` is based at that location's `l_Link` instead (once, not followed).
void FixShipBases(ShipData& ships, const LocationData& locations);

// Reads one of the eight files of the slot into its image with the load conversions
// that file takes; the air group file goes over what the image holds (the defaults, at
// a load). The images are left as the read left them when it fails.
SlotReadResult ReadDatabaseFile(const std::filesystem::path& folder, int slot, DataFile file, ScenarioImages& images);

// Reads the eight files of the slot into fresh images, with the load conversions, and
// only when every file was read replaces the editor's images with them; the slot's own
// campaign file is read too when it is there (a missing one is no error). The first file
// that cannot be read is reported ("File Error [n]", owned by messageOwner) and the
// result is false, the editor's images untouched. A file shorter than its image fills
// the image's start and the rest is zero (air-group defaults for the air group file).
bool ReadDatabaseFiles(const std::filesystem::path& folder, int slot, const forms::Form* messageOwner);

// Applies the save fix-ups to the images and writes all eight files with the marker
// byte 0 (and the campaign file when the slot had its own), and the slot comment file
// when a comment is given. The records refer across
// the files, so they are replaced all or none: when one cannot be written it is reported
// ("File Error [n]"), every old file stays as it was and the result is false.
bool WriteDatabaseFiles(const std::filesystem::path& folder, int slot, std::optional<std::string_view> comment,
                        const forms::Form* messageOwner);
