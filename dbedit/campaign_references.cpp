// The campaign file's lists name location and air group records by number; the pages
// that shift those records keep the lists in step through these.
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

}  // namespace

void RenumberCampaignLocations(const std::function<int64_t(int64_t)>& renumber) {
  RenumberFields({F::tJapMainBase0, F::tJapMainBase1, F::tJapMainBase2, F::tJapMainBase3, F::tAlliedMainBase0,
                  F::tAlliedMainBase1, F::tAlliedMainBase2, F::tAlliedMainBase3, F::tPrimaryHQ, F::AdvanceBaseText,
                  F::AirHQText, F::UnitGarrisonList, F::BaseList, F::AirList, F::AssaultList, F::EngineerList,
                  F::SupportList},
                 LAST_LOCATION, renumber);
}

void RenumberCampaignAirGroups(const std::function<int64_t(int64_t)>& renumber) {
  RenumberFields({F::GroupsList}, LAST_AIR_GROUP, renumber);
}
