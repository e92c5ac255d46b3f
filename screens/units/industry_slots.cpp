/*
 * Answers what a factory slot makes, whether that product is still in research, who makes an
 * aircraft's engine, and in which order a base's slots are listed. The functions only read the
 * location, device and aircraft tables, and out-of-range ids give an empty name, null, false or an
 * empty list.
 */
#include "screens/units/industry_slots.h"

#include <algorithm>
#include <array>

#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/world_constants.h"

namespace {
constexpr std::array<const char*, ENGINE_MAKER_COUNT> ENGINE_MAKERS = {
    "Mitsubishi", "Nakajima", "Hitachi", "Kawasaki", "Ishikawajima", "Mansyu", "Aichi", "Nissan", "Kokusai", "Toyoda"};

bool IsEngineItem(int32_t item) { return item >= FIRST_ENGINE_DEVICE && item <= LAST_ENGINE_DEVICE; }

// A slot whose factories are all disabled still counts.
bool HasFactories(const Location& place, int32_t slot) {
  return place.devices[slot] != 0 && place.deviceCounts[slot] + place.disabledCounts[slot] > 0;
}

}  // namespace

const char* EngineMakerName(int32_t e) { return e >= 0 && e < ENGINE_MAKER_COUNT ? ENGINE_MAKERS[e] : ""; }

const char* AircraftEngineMaker(int16_t aircraftType) {
  if (!IsAircraftTypeId(aircraftType)) return nullptr;
  // Slot 9 of an aircraft type holds its engine device; 237 gives the first maker, 238 the second.
  const int32_t engine = gAircraftTypes[aircraftType].slotDevices[9];
  return IsEngineItem(engine) ? ENGINE_MAKERS[engine - FIRST_ENGINE_DEVICE] : nullptr;
}

const char* IndustryItemName(int32_t item) {
  if (IsDeviceId(item)) return gDevices[item].name;
  if (IsAircraftTypeId(item - AIRCRAFT_FACTORY_BASE)) return gAircraftTypes[item - AIRCRAFT_FACTORY_BASE].name;
  return "";
}

bool IsItemInResearch(int32_t item) {
  const int32_t type = item - AIRCRAFT_FACTORY_BASE;
  // Devices fall outside the aircraft ids and so are never in research.
  return IsAircraftTypeId(type) && !IsAircraftTypeAvailable(static_cast<int16_t>(type));
}

int16_t FirstAircraftTypeOfSide(int16_t side) { return side == SIDE_JAPANESE ? 1 : FIRST_ALLIED_AIRCRAFT_TYPE; }
int16_t LastAircraftTypeOfSide(int16_t side) {
  return side == SIDE_JAPANESE ? FIRST_ALLIED_AIRCRAFT_TYPE - 1 : MAX_AIRCRAFT_TYPES - 1;
}

std::vector<int32_t> IndustrySlotsInItemOrder(int16_t base) {
  std::vector<int32_t> slots;
  if (!IsBaseId(base)) return slots;
  const Location& place = gLocations[base];
  for (int32_t slot = 0; slot < BASE_SLOT_COUNT; ++slot)
    if (HasFactories(place, slot)) slots.push_back(slot);
  // A stable sort keeps equal products in slot order: products 240, 238, 240 in slots 0, 1, 2 give
  // 1, 0, 2.
  std::stable_sort(slots.begin(), slots.end(),
                   [&place](int32_t a, int32_t b) { return place.devices[a] < place.devices[b]; });
  return slots;
}

