/*
 * Sums the slots of the industry panel's base into two parallel tables, one entry for each
 * industry kind present, in ascending order of kind. TallySelectedDevices clears the tables, then
 * goes through the slots once for each kind and lets IsOfKind decide which belong.
 */
#include "screens/airnaval/industry_tally.h"

#include "screens/units/industry_slots.h"
#include "turn/base_industry.h"
#include "world/device.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection_stepping.h"

int32_t gSelectedIndustryKinds[INDUSTRY_KIND_COUNT];
int32_t gSelectedIndustryCounts[INDUSTRY_KIND_COUNT];

namespace {
constexpr int16_t DEVICE_TYPE_ARMOURED_VEHICLE = 22;

// Whether a slot's product belongs to the industry kind (1-11).
bool IsOfKind(int32_t kind, int32_t item) {
  switch (kind) {
    case 1: return item == DEVICE_MANPOWER;
    case 2: return item == DEVICE_HEAVY_INDUSTRY;
    case 3: return item == DEVICE_RESOURCE_CENTRE;
    case 4: return item == DEVICE_OIL_CENTRE;
    case 5: return item == DEVICE_NAVAL_SHIPYARD;
    case 6: return item == DEVICE_MERCHANT_SHIPYARD;
    case 7: return item == DEVICE_REPAIR_YARD;
    case 8: return item == DEVICE_ARMAMENT;
    // The id is checked before the device table is read, because a slot may also hold an aircraft
    // item beyond the table's end.
    case 9: return item == DEVICE_VEHICLES || (IsDeviceId(item) && gDevices[item].type == DEVICE_TYPE_ARMOURED_VEHICLE);
    case 10: return item > AIRCRAFT_FACTORY_BASE;
    case 11: return item >= FIRST_ENGINE_DEVICE && item <= LAST_ENGINE_DEVICE;
    default: return false;
  }
}
}  // namespace

void TallySelectedDevices() {
  // Cleared before the base is checked, so without a valid base the tables read as empty.
  for (int32_t i = 0; i < INDUSTRY_KIND_COUNT; ++i) gSelectedIndustryKinds[i] = gSelectedIndustryCounts[i] = 0;
  if (!IsBaseId(gHexIndustryBase)) return;
  const Location& place = gLocations[gHexIndustryBase];
  int32_t entry = 0;
  for (int32_t kind = 1; kind <= INDUSTRY_KIND_COUNT && entry < INDUSTRY_KIND_COUNT; ++kind) {
    bool present = false;
    for (int32_t slot = 0; slot < BASE_SLOT_COUNT; ++slot) {
      const int32_t item = place.devices[slot];
      if (item == 0 || !IsOfKind(kind, item)) continue;
      gSelectedIndustryCounts[entry] += place.deviceCounts[slot];
      gSelectedIndustryKinds[entry] = kind;
      present = true;
    }
    // The entry moves on only after a kind was found: a base with just kinds 3 and 7 fills entries
    // 0 and 1.
    if (present) ++entry;
  }
}
