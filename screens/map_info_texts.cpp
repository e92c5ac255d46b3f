#include "screens/map_info_texts.h"

#include <array>

#include "engine/formatter.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/hint_text.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {

constexpr int32_t LOADOUT_SLOTS = 10;
constexpr int32_t LAST_PORT_SHIP_TYPE = 48;

}  // namespace

void FormatPlaneLoadoutLine(int32_t plane, char* out) {
  if (!out || plane < 0 || plane >= MAX_PLANES || gPlane == nullptr) return;
  const Plane& record = gPlane[plane];
  const char* typeName = record.aircraftType < MAX_AIRCRAFT_TYPES ? gAircraftTypes[record.aircraftType].name : "";
  AppendFormattedString(HINT_TEXT_SIZE, out, "", "%.20s ~ ", typeName);
  for (int32_t slot = 0; slot < LOADOUT_SLOTS; ++slot) {
    const int32_t device = record.loadout[slot];
    const int32_t count = record.loadoutCount[slot];
    if (device == 0 || count == 0 || !IsDeviceId(device)) continue;
    AppendFormattedString(HINT_TEXT_SIZE, out, "", "%3d  %.20s ~ ", count, gDevices[device].name);
  }
  AppendFormattedString(HINT_TEXT_SIZE, out, "", " ~ ");
}

void FormatPortShipsHint(int16_t base, char* out) {
  if (!out || base < 1 || base >= MAX_LOCATIONS) return;
  std::array<int32_t, LAST_PORT_SHIP_TYPE + 1> counts{};
  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    if (ship.baseId != base || ship.arrivalTurn > 0 || !IsShipClassId(ship.classId)) continue;
    const int32_t type = gShipClasses[ship.classId].type;
    if (type >= 1 && type <= LAST_PORT_SHIP_TYPE) ++counts[type];
  }
  for (int32_t type = 1; type <= LAST_PORT_SHIP_TYPE; ++type)
    if (counts[type] > 0) AppendFormattedString(HINT_TEXT_SIZE, out, "", "%d x %s ~ ", counts[type], gShipTypeNames[type]);
}
