/*
 * Holds the editor's images of one scenario slot and moves them between memory and the slot's
 * files. A load fills a separate set of images and swaps it in only when every file was read,
 * while a save writes the campaign image alone. Both keep gWrongLengthSlot up to date, which
 * decides whether a save must first ask the user.
 */
#include "scenedit/scenario_files.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dbfiles/scenario_slot.h"
#include "edcommon/editor_program.h"
#include "edcommon/wrong_length_slot.h"
#include "forms/message_box.h"

ScenarioEditorImages gScenarioImages;
// This and the two references below stay bound to the members of gScenarioImages; a load swaps the
// contents, so they show the new slot without being set again.
LocationData& gLocationBuffer = gScenarioImages.locations;
AirGroupData& gAirGroupBuffer = gScenarioImages.airGroups;
CampaignData& gCampaignBuffer = gScenarioImages.campaign;

namespace {
// The files of the slot last loaded that were not their full length.
WrongLengthSlot gWrongLengthSlot({"zeros", "zeros"});
}  // namespace

std::span<uint8_t> BytesOf(ScenarioEditorImages& images, DataFile file) {
  switch (file) {
    case DataFile::LOCATION:
      return images.locations.Bytes();
    case DataFile::AIR_GROUP:
      return images.airGroups.Bytes();
    case DataFile::SHIP_CLASS:
      return images.shipClasses.Bytes();
    case DataFile::SHIP:
      return images.ships.Bytes();
    case DataFile::LEADER:
      return images.leaders.Bytes();
    case DataFile::PILOT:
      return images.pilots.Bytes();
    case DataFile::CAMPAIGN:
      return images.campaign.Bytes();
    default:
      // An empty span gives a read no bytes to fill.
      return {};
  }
}

SlotReadResult ReadScenarioFile(const std::filesystem::path& folder, int slot, DataFile file,
                                ScenarioEditorImages& images) {
  return ReadSlotFile(folder, file, slot, BytesOf(images, file));
}

void ClearScenarioImages() {
  for (DataFile file : SCENARIO_FILE_ORDER) {
    std::span<uint8_t> bytes = BytesOf(gScenarioImages, file);
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  }
  // The notes belong to the slot whose images were just zeroed.
  gWrongLengthSlot.Clear();
}

bool ReadScenarioFiles(const std::filesystem::path& folder, int slot, const forms::Form* messageOwner) {
  // Fresh images, so that a load that stops half way leaves the editor on the slot it
  // had instead of a mix of two slots.
  auto read = std::make_unique<ScenarioEditorImages>();
  std::vector<WrongLengthFile> wrongLength;
  for (DataFile file : SCENARIO_FILE_ORDER) {
    const SlotReadResult result = ReadScenarioFile(folder, slot, file, *read);
    // Noted before the result is tested, because a file of the wrong length can still count as
    // read; the notes are dropped when a later file fails.
    NoteWrongLength(wrongLength, file, slot, result);
    if (result) continue;
    const DataFileInfo& info = InfoOf(file);
    forms::ShowFormError(messageOwner, FileErrorCaption(info.readErrorCode), std::string(info.readErrorText));
    return false;
  }
  std::swap(gScenarioImages, *read);
  // Comes after the swap, so a failed load keeps the notes of the slot still in the editor.
  gWrongLengthSlot.Loaded(folder, slot, std::move(wrongLength), messageOwner);
  return true;
}

bool WriteCampaignData(const std::filesystem::path& folder, int slot, std::optional<std::string_view> comment,
                       const forms::Form* messageOwner) {
  const SlotImage campaign{DataFile::CAMPAIGN, gCampaignBuffer.Bytes()};
  // Points into campaign, which must therefore outlive the calls below.
  const std::span<const DataFile> written(&campaign.file, 1);
  // A campaign file that was not read whole is written over only when the user agrees.
  if (!gWrongLengthSlot.AgreeToSave(folder, slot, written, messageOwner)) return false;
  if (!SaveSlotSet(folder, slot, std::span<const SlotImage>(&campaign, 1), comment, messageOwner)) return false;
  // Reached only after a successful save; a refused or failed one leaves the notes as they were,
  // so the next save asks again.
  gWrongLengthSlot.Saved(slot, written);
  return true;
}
