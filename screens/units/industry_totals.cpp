/*
 * Adds up industry over the whole map. TallyIndustryTotals makes two passes: the first takes the
 * slots of the viewing side's industry bases and sorts them by product through AddWorking, the
 * second counts aircraft factories by the side of their type and works out the engines they need.
 * Both passes add to one IndustryTotals record and leave the locations unchanged. The small
 * lookups for names, makers and slot order read the same tables.
 */
#include "screens/units/industry_totals.h"

#include <algorithm>

#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {
// Ordered by engine device, so index 0 belongs to FIRST_ENGINE_DEVICE.
constexpr std::array<const char*, ENGINE_MAKER_COUNT> ENGINE_MAKERS = {
    "Mitsubishi", "Nakajima", "Hitachi", "Kawasaki", "Ishikawajima", "Mansyu", "Aichi", "Nissan", "Kokusai", "Toyoda"};
constexpr int16_t DEVICE_TYPE_ARMOURED_VEHICLE = 22;

bool IsEngineItem(int32_t item) { return item >= FIRST_ENGINE_DEVICE && item <= LAST_ENGINE_DEVICE; }

// Disabled factories are enough; the slot must also have a product.
bool HasFactories(const Location& place, int32_t slot) {
  return place.devices[slot] != 0 && place.deviceCounts[slot] + place.disabledCounts[slot] > 0;
}

// Only engines keep their disabled count; for the other kinds it is dropped. Aircraft items match
// nothing here, which leaves them to AddAircraftFactories and avoids counting them twice.
void AddWorking(IndustryTotals& totals, int32_t item, int32_t working, int32_t disabled) {
  switch (item) {
    case DEVICE_MANPOWER: totals.manpower += working; return;
    case DEVICE_HEAVY_INDUSTRY: totals.heavyIndustry += working; return;
    case DEVICE_RESOURCE_CENTRE: totals.resources += working; return;
    case DEVICE_OIL_CENTRE: totals.oil += working; return;
    case DEVICE_NAVAL_SHIPYARD: totals.navalShipyards += working; return;
    case DEVICE_MERCHANT_SHIPYARD: totals.merchantShipyards += working; return;
    case DEVICE_REPAIR_YARD: totals.repairShipyards += working; return;
    case DEVICE_ARMAMENT: totals.armament += working; return;
    case DEVICE_VEHICLES: totals.vehicles += working; return;
    default: break;
  }
  if (IsEngineItem(item)) {
    const int32_t e = item - FIRST_ENGINE_DEVICE;
    totals.engineWorking[e] += working;
    totals.engineDisabled[e] += disabled;
    // The sum over all makers, kept beside the count per maker.
    totals.engines += working;
  } else if (IsDeviceId(item) && gDevices[item].type == DEVICE_TYPE_ARMOURED_VEHICLE) {
    // Armoured vehicle devices join the vehicle factories in one figure.
    totals.vehicles += working;
  }
}

// Selects by aircraft type and not by the owner of the base, so a factory counts for the side
// whose type it builds.
void AddAircraftFactories(IndustryTotals& totals, int16_t aircraftSide) {
  const int16_t first = FirstAircraftTypeOfSide(aircraftSide), last = LastAircraftTypeOfSide(aircraftSide);
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& place = gLocations[id];
    // Locations without a positive position on both axes are passed over.
    if (place.x <= 0 || place.y <= 0) continue;
    for (int32_t slot = 0; slot < BASE_SLOT_COUNT; ++slot) {
      const int32_t type = place.devices[slot] - AIRCRAFT_FACTORY_BASE;
      const int32_t working = place.deviceCounts[slot];
      // An empty slot gives a negative type and drops out here, as does a slot with only disabled
      // factories.
      if (type < first || type > last || working <= 0) continue;
      if (!IsAircraftTypeAvailable(static_cast<int16_t>(type))) {
        totals.aircraftResearch += working;
        // Types in research are counted apart and add nothing to the engine need.
        continue;
      }
      totals.aircraftProduction += working;
      const AircraftType& model = gAircraftTypes[type];
      // Engines per aircraft times working factories: 3 factories of a type with 2 engines add 6
      // to that maker's need.
      if (aircraftSide == SIDE_JAPANESE && IsEngineItem(model.slotDevices[9]))
        totals.engineNeed[model.slotDevices[9] - FIRST_ENGINE_DEVICE] += model.slotCounts[9] * working;
    }
  }
}
}  // namespace

const char* EngineMakerName(int32_t e) { return e >= 0 && e < ENGINE_MAKER_COUNT ? ENGINE_MAKERS[e] : ""; }

const char* AircraftEngineMaker(int16_t aircraftType) {
  if (!IsAircraftTypeId(aircraftType)) return nullptr;
  const int32_t engine = gAircraftTypes[aircraftType].slotDevices[9];
  return IsEngineItem(engine) ? ENGINE_MAKERS[engine - FIRST_ENGINE_DEVICE] : nullptr;
}

bool IsIndustryBase(int16_t base, int16_t side) {
  if (!IsBaseId(base)) return false;
  const Location& place = gLocations[base];
  // Slot 0 decides: a base with factories only in later slots is not an industry base.
  return place.x > 0 && place.y > 0 && HasFactories(place, 0) && place.side == side;
}

const char* IndustryItemName(int32_t item) {
  if (IsDeviceId(item)) return gDevices[item].name;
  if (IsAircraftTypeId(item - AIRCRAFT_FACTORY_BASE)) return gAircraftTypes[item - AIRCRAFT_FACTORY_BASE].name;
  return "";
}

bool IsItemInResearch(int32_t item) {
  const int32_t type = item - AIRCRAFT_FACTORY_BASE;
  // The id test comes first, so the availability check sees only valid aircraft types.
  return IsAircraftTypeId(type) && !IsAircraftTypeAvailable(static_cast<int16_t>(type));
}

int16_t FirstAircraftTypeOfSide(int16_t side) { return side == SIDE_JAPANESE ? 1 : FIRST_ALLIED_AIRCRAFT_TYPE; }
int16_t LastAircraftTypeOfSide(int16_t side) {
  // Both ends are inclusive, and the two sides' ranges meet at FIRST_ALLIED_AIRCRAFT_TYPE without
  // overlapping.
  return side == SIDE_JAPANESE ? FIRST_ALLIED_AIRCRAFT_TYPE - 1 : MAX_AIRCRAFT_TYPES - 1;
}

std::vector<int32_t> IndustrySlotsInItemOrder(int16_t base) {
  std::vector<int32_t> slots;
  if (!IsBaseId(base)) return slots;
  const Location& place = gLocations[base];
  for (int32_t slot = 0; slot < BASE_SLOT_COUNT; ++slot)
    if (HasFactories(place, slot)) slots.push_back(slot);
  // Slots holding the same product stay in slot order.
  std::stable_sort(slots.begin(), slots.end(),
                   [&place](int32_t a, int32_t b) { return place.devices[a] < place.devices[b]; });
  return slots;
}

// viewSide picks the bases and aircraftSide the aircraft types, so the two may differ.
IndustryTotals TallyIndustryTotals(int16_t viewSide, int16_t aircraftSide, int16_t shownBase) {
  IndustryTotals totals;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    if (!IsIndustryBase(id, viewSide)) continue;
    const Location& place = gLocations[id];
    for (int32_t slot = 0; slot < BASE_SLOT_COUNT; ++slot) {
      if (!HasFactories(place, slot)) continue;
      const int32_t item = place.devices[slot];
      AddWorking(totals, item, place.deviceCounts[slot], place.disabledCounts[slot]);
      // Set even when the yard's factories are all disabled, because HasFactories lets those
      // through.
      if (item == DEVICE_REPAIR_YARD && id == shownBase) totals.shownBaseRepairs = true;
    }
  }
  AddAircraftFactories(totals, aircraftSide);
  return totals;
}
