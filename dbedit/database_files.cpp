/*
 * Loads a slot's data files into memory, converts old or incomplete values on the way, and writes
 * the set back. A load fills a separate set of images, defaults first, then file by file, and
 * swaps it into the shared images once the eight have been read. A save works on those shared
 * images: it asks for agreement, applies the fix-ups, then hands over the whole set for writing.
 * The campaign flags and the wrong-length record describe the slot last loaded, so they change
 * together with the images.
 */
#include "dbedit/database_files.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "dbfiles/scenario_slot.h"
#include "edcommon/editor_program.h"
#include "edcommon/wrong_length_slot.h"
#include "forms/message_box.h"

ScenarioImages gDatabaseImages;
bool gCampaignInSlot = false;
bool gCampaignRenumbered = false;
// These names are bound to members of gDatabaseImages, which therefore has to be defined above
// them. A load exchanges the contents and not the object, so the bindings stay good.
AircraftData& gAircraftBuffer = gDatabaseImages.aircraft;
DeviceData& gDeviceBuffer = gDatabaseImages.devices;
LocationData& gLocationBuffer = gDatabaseImages.locations;
AirGroupData& gAirGroupBuffer = gDatabaseImages.airGroups;
ShipClassData& gShipClassBuffer = gDatabaseImages.shipClasses;
ShipData& gShipBuffer = gDatabaseImages.ships;
PilotData& gPilotBuffer = gDatabaseImages.pilots;
LeaderData& gLeaderBuffer = gDatabaseImages.leaders;

namespace {


// The air group file goes over the defaults already in its image: a short file leaves
// them in place beyond its end.
SlotReadResult ReadAirGroupFile(const std::filesystem::path& folder, int slot, AirGroupData& airGroups) {
  // Read into a buffer of its own, so a failed read leaves the defaults untouched and a short one
  // does not lay the buffer's zeros over them.
  std::vector<uint8_t> read(AirGroupData::FILE_SIZE);
  const SlotReadResult result = ReadSlotFile(folder, DataFile::AIR_GROUP, slot, read);
  if (!result) return result;
  // A reported length of 100 copies 100 bytes; one greater than the buffer is cut to the buffer's
  // size, which keeps the copy in bounds.
  const std::size_t length = static_cast<std::size_t>(std::min<std::uintmax_t>(result.length, read.size()));
  std::copy_n(read.begin(), length, airGroups.Bytes().begin());
  return result;
}

// The files of the slot last loaded that were not their full length.
WrongLengthSlot gWrongLengthSlot({"zeros (air groups: as new groups)", "zeros (air groups: new groups)"});

}  // namespace

void ClearDatabaseImages() {
  gDatabaseImages.Clear();
  gWrongLengthSlot.Clear();
  gCampaignInSlot = false;
  gCampaignRenumbered = false;
}

void ResetAirGroupDefaults(AirGroupData& airGroups, const AircraftData& aircraft) {
  using G = AirGroupColumn;
  using A = AircraftColumn;
  for (int group = 0; group < static_cast<int>(AirGroupData::RECORDS); ++group) {
    airGroups.Set(G::g_Target, group, 0);
    airGroups.Set(G::g_Mission, group, 7);
    airGroups.Set(G::g_Altitude, group, 6000);
    airGroups.Set(G::g_Secondary, group, 0);
    airGroups.Set(G::g_Night_Day, group, 0);
    airGroups.Set(G::g_Search, group, 50);
    airGroups.Set(G::gMax, group, 0);
    // A type beyond the aircraft table has no loadout: its slots read 0.
    const int type = static_cast<int>(airGroups.GetUnsigned(G::g_cAirType, group));
    for (int slot = 0; slot < 10; ++slot) {
      airGroups.SetSlot(G::w_DC, group, slot, aircraft.GetUnsigned(A::w_DC, type, slot));
      airGroups.SetSlot(G::w_NW, group, slot, aircraft.GetUnsigned(A::w_NW, type, slot));
      airGroups.SetSlot(G::w_Facing, group, slot, aircraft.GetUnsigned(A::w_Facing, type, slot));
    }
  }
}

void MoveOldDevicePools(DeviceData& devices) {
  for (int device = 0; device < static_cast<int>(DeviceData::RECORDS); ++device) {
    const int32_t oldPool = devices.GetSigned(DeviceColumn::d_OldPool, device);
    // A pool already in the new column wins: old 500 with new 0 gives 500, old 500 with new 200
    // stays 200. The signed read makes a negative old value fail the test.
    if (oldPool > 0 && devices.GetSigned(DeviceColumn::d_Pool, device) == 0) {
      devices.Set(DeviceColumn::d_Pool, device, oldPool);
    }
  }
}

void MoveOldLocationStocks(LocationData& locations) {
  using L = LocationColumn;
  for (int location = 0; location < static_cast<int>(LocationData::RECORDS); ++location) {
    for (auto [oldColumn, newColumn] : {std::pair{L::l_OldFuel, L::l_Fuel}, std::pair{L::l_OldSupply, L::l_Supply}}) {
      const uint32_t old = locations.GetUnsigned(oldColumn, location);
      if (old == 0) continue;
      // Here the old value wins over whatever the new column holds: 300 over 50 gives 300.
      // Clearing the old column keeps the next load from putting it back over a later edit.
      locations.Set(newColumn, location, old);
      locations.Set(oldColumn, location, 0);
    }
  }
}

void FillLocationSlotsFromFormation(LocationData& locations) {
  using L = LocationColumn;
  for (int location = 0; location < static_cast<int>(LocationData::RECORDS); ++location) {
    const uint32_t formation = locations.GetUnsigned(L::l_Formation, location);
    if (formation == 0 || !LocationData::IsRecord(formation)) continue;
    for (int slot = 0; slot < 20; ++slot) {
      // With formation 12, a slot with count 4 and device 0 takes the device in the same slot of
      // 12. Locations are filled in place in rising order, so a formation with a lower number has
      // been through this step already.
      if (locations.GetUnsigned(L::w_NW, location, slot) == 0) continue;
      if (locations.GetUnsigned(L::w_DC, location, slot) != 0) continue;
      locations.SetSlot(L::w_DC, location, slot,
                        locations.GetUnsigned(L::w_DC, static_cast<int>(formation), slot));
    }
  }
}

void FixShipBases(ShipData& ships, const LocationData& locations) {
  using S = ShipColumn;
  for (int ship = 1; ship < static_cast<int>(ShipData::RECORDS); ++ship) {
    // This step comes first so that the base read below is the cleared one and a ship in a task
    // force is not redirected through its old base.
    if (ships.GetSigned(S::s_TaskForce, ship) > 0) ships.Set(S::s_BaseLocation, ship, 0);
    const int32_t base = ships.GetSigned(S::s_BaseLocation, ship);
    if (!LocationData::IsRecord(base)) continue;
    if (locations.GetUnsigned(LocationColumn::l_Experience, base) == SHIP_BASE_REDIRECT_MARK) {
      ships.Set(S::s_BaseLocation, ship, locations.GetUnsigned(LocationColumn::l_Link, base));
    }
  }
}

SlotReadResult ReadDatabaseFile(const std::filesystem::path& folder, int slot, DataFile file, ScenarioImages& images) {
  const SlotReadResult result = file == DataFile::AIR_GROUP ? ReadAirGroupFile(folder, slot, images.airGroups)
                                                            : ReadSlotFile(folder, file, slot, images.BytesOf(file));
  // A failed read skips the conversions. They touch just the image of the file that was read, so
  // they do not depend on the order of the files.
  if (!result) return result;
  if (file == DataFile::DEVICE) MoveOldDevicePools(images.devices);
  if (file == DataFile::LOCATION) {
    MoveOldLocationStocks(images.locations);
    FillLocationSlotsFromFormation(images.locations);
  }
  return result;
}

bool ReadDatabaseFiles(const std::filesystem::path& folder, int slot, const forms::Form* messageOwner) {
  // Fresh images, so that a load that stops half way leaves the editor's images as
  // they were instead of a mix of two slots.
  auto read = std::make_unique<ScenarioImages>();
  // Must come before the loop: the air group read copies over these values, and applied later they
  // would wipe out what the file held.
  ResetAirGroupDefaults(read->airGroups, read->aircraft);
  std::vector<WrongLengthFile> wrongLength;
  for (DataFile file : DATABASE_FILE_ORDER) {
    const SlotReadResult result = ReadDatabaseFile(folder, slot, file, *read);
    NoteWrongLength(wrongLength, file, slot, result);
    if (!result) {
      const DataFileInfo& info = InfoOf(file);
      forms::ShowFormError(messageOwner, FileErrorCaption(info.readErrorCode), std::string(info.readErrorText));
      return false;
    }
  }
  // The campaign file belongs to the scenario editor; one taken from slot 000 is not
  // this slot's and is never written into it.
  const SlotReadResult campaign = ReadSlotFile(folder, DataFile::CAMPAIGN, slot, read->campaign.Bytes());
  const bool campaignInSlot = campaign.ok && !campaign.fromSlot0;
  if (!campaignInSlot) read->campaign.Clear();
  // No return of false follows this line, so the images and the flags that describe them change as
  // one. The former images are released with the local set.
  std::swap(gDatabaseImages, *read);
  gCampaignInSlot = campaignInSlot;
  gCampaignRenumbered = false;
  if (campaignInSlot) NoteWrongLength(wrongLength, DataFile::CAMPAIGN, slot, campaign);
  gWrongLengthSlot.Loaded(folder, slot, std::move(wrongLength), messageOwner);
  return true;
}

bool WriteDatabaseFiles(const std::filesystem::path& folder, int slot, std::optional<std::string_view> comment,
                        const forms::Form* messageOwner) {
  // One list serves the question to the user, the images written and the note of what was saved,
  // so the three name the same files.
  std::vector<DataFile> written(std::begin(DATABASE_FILE_ORDER), std::end(DATABASE_FILE_ORDER));
  if (gCampaignInSlot) written.push_back(DataFile::CAMPAIGN);
  // A slot that was not read whole is written over only when the user agrees to what
  // will be written.
  if (!gWrongLengthSlot.AgreeToSave(folder, slot, written, messageOwner)) return false;
  // Applied after the user has agreed, so that a refused save leaves the images as they were.
  FixShipBases(gShipBuffer, gLocationBuffer);
  FillLocationSlotsFromFormation(gLocationBuffer);
  std::vector<SlotImage> images;
  for (DataFile file : written) images.push_back({file, gDatabaseImages.BytesOf(file)});
  if (!SaveSlotSet(folder, slot, images, comment, messageOwner)) return false;
  gWrongLengthSlot.Saved(slot, written);
  // Reached after a successful save, so a failed one keeps the flag and the message comes with the
  // next save that works.
  if (gCampaignInSlot && gCampaignRenumbered) {
    forms::ShowFormMessage(messageOwner, "Campaign Lists",
                           "The campaign file " + SlotFileName(DataFile::CAMPAIGN, slot) +
                               " was saved too: its location and air group lists were renumbered to follow the "
                               "records that were inserted, removed or moved.",
                           forms::MessageButtons::Ok, forms::MessageIcon::Information);
    gCampaignRenumbered = false;
  }
  return true;
}
