// The campaign file's lists name location and air group records by number; the pages
// that shift those records keep the lists in step through these.
#include <vector>

#include "dbedit/database_files.h"
#include "dbedit/pages.h"

namespace {

using F = CampaignField;

constexpr int LAST_LOCATION = static_cast<int>(LocationData::RECORDS) - 1;
constexpr int LAST_AIR_GROUP = static_cast<int>(AirGroupData::RECORDS) - 1;

// Every value of the fields that names a record 1 to last takes its new number.
void RenumberFields(std::initializer_list<F> fields, int last, const std::function<int64_t(int64_t)>& renumber) {
  if (!gCampaignInSlot) return;
  CampaignData& campaign = gDatabaseImages.campaign;
  for (F field : fields) {
    const CampaignFieldInfo& info = FieldOf(field);
    for (int entry = 0; entry < static_cast<int>(info.count); ++entry) {
      for (int value = 0; value < static_cast<int>(info.values); ++value) {
        const int64_t number = campaign.Get(field, entry, value);
        if (number < 1 || number > last) continue;
        const int64_t renumbered = renumber(number);
        if (renumbered == number) continue;
        campaign.SetEntry(field, entry, value, renumbered);
        gCampaignRenumbered = true;
      }
    }
  }
}

// A module list: its field and the value that ends its second section.
struct ModuleList {
  F field;
  int secondMarker;
};

// The module lists hold their numbers from entry 1 on with no gaps, and the game reads
// them so, up to the first empty entry: a number whose record was removed leaves its
// list and the numbers behind it close up. The values that split a list into sections
// (1, then 1 or the list's second marker) are no records and keep their value. Entry 0
// is not part of the list and stays in place.
void RenumberModuleLists(std::initializer_list<ModuleList> lists, int last,
                         const std::function<int64_t(int64_t)>& renumber) {
  if (!gCampaignInSlot) return;
  CampaignData& campaign = gDatabaseImages.campaign;
  const auto renumbered = [&](int64_t number) { return number < 1 || number > last ? number : renumber(number); };
  for (const ModuleList& list : lists) {
    const int entries = FieldOf(list.field).perModule;
    for (int module = 0; module < MODULE_COUNT; ++module) {
      const auto store = [&](int entry, int64_t number) {
        if (campaign.GetModuleSigned(list.field, module, entry) == number) return;
        campaign.SetModule(list.field, module, entry, number);
        gCampaignRenumbered = true;
      };
      store(0, renumbered(campaign.GetModuleSigned(list.field, module, 0)));
      std::vector<int64_t> kept;
      int section = 0;
      for (int entry = 1; entry < entries; ++entry) {
        const int64_t number = campaign.GetModuleSigned(list.field, module, entry);
        if (section < 2 && (number == 1 || (section == 1 && number == list.secondMarker))) {
          ++section;
          kept.push_back(number);
          continue;
        }
        const int64_t now = renumbered(number);
        if (number != 0 && now == 0) continue;
        // A record renumbered onto a value that marks a section where it stands would be
        // read as that marker and split the list anew: it leaves the list instead.
        if (now != number && section < 2 && (now == 1 || (section == 1 && now == list.secondMarker))) continue;
        kept.push_back(now);
      }
      kept.resize(static_cast<std::size_t>(entries - 1), 0);
      for (int entry = 1; entry < entries; ++entry) store(entry, kept[static_cast<std::size_t>(entry - 1)]);
    }
  }
}

// A garrison pair {unit or group, base}: the renumbering of one file applies to the
// fields that name its records. A pair whose base was removed is free again, unit and
// all, so that the unit can be garrisoned elsewhere; a pair whose unit was removed
// keeps its base, as a deleted assignment does.
void RenumberGarrisonPairs(F pairs, bool firstField, bool baseField, int last,
                           const std::function<int64_t(int64_t)>& renumber) {
  if (!gCampaignInSlot) return;
  CampaignData& campaign = gDatabaseImages.campaign;
  const int count = static_cast<int>(FieldOf(pairs).count);
  const auto renumbered = [&](bool named, int64_t number) {
    return !named || number < 1 || number > last ? number : renumber(number);
  };
  for (int pair = 0; pair < count; ++pair) {
    const int64_t first = campaign.Get(pairs, pair, 0);
    const int64_t base = campaign.Get(pairs, pair, 1);
    const int64_t newBase = renumbered(baseField, base);
    const int64_t newFirst = base != 0 && newBase == 0 ? 0 : renumbered(firstField, first);
    if (newFirst != first) campaign.SetEntry(pairs, pair, 0, newFirst);
    if (newBase != base) campaign.SetEntry(pairs, pair, 1, newBase);
    if (newFirst != first || newBase != base) gCampaignRenumbered = true;
  }
}

}  // namespace

void RenumberCampaignLocations(const std::function<int64_t(int64_t)>& renumber) {
  RenumberFields({F::tJapMainBase0, F::tJapMainBase1, F::tJapMainBase2, F::tJapMainBase3, F::tAlliedMainBase0,
                  F::tAlliedMainBase1, F::tAlliedMainBase2, F::tAlliedMainBase3, F::tPrimaryHQ, F::AdvanceBaseText,
                  F::AirHQText},
                 LAST_LOCATION, renumber);
  RenumberModuleLists({{F::BaseList, 1}, {F::AirList, 1}, {F::AssaultList, 9}, {F::EngineerList, 9}, {F::SupportList, 9}},
                      LAST_LOCATION, renumber);
  RenumberGarrisonPairs(F::UnitGarrisonList, true, true, LAST_LOCATION, renumber);
  RenumberGarrisonPairs(F::GroupGarrisonList, false, true, LAST_LOCATION, renumber);
}

void RenumberCampaignAirGroups(const std::function<int64_t(int64_t)>& renumber) {
  RenumberModuleLists({{F::GroupsList, 2}}, LAST_AIR_GROUP, renumber);
  RenumberGarrisonPairs(F::GroupGarrisonList, true, false, LAST_AIR_GROUP, renumber);
}
