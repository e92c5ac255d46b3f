#include "world/air_group_places.h"

#include "world/record_ids.h"
#include "world/selection.h"

namespace {

// A group whose place cannot be told has none: location 1 is a real unit.
constexpr int16_t NO_PLACE = 0;

bool IsPickingOnMap() {
  return gInterfacePhase == 1 && (gMapPickMode == 3 || gMapPickMode == 4);
}

// The task force, else the base, of the ship.
int32_t PlaceOfShip(int32_t ship) {
  if (!IsShipId(ship)) return -1;
  return gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId;
}

int16_t InTable(int32_t place) {
  return (place >= 0 && place < MAX_LOCATIONS) ? static_cast<int16_t>(place) : NO_PLACE;
}

}  // namespace

int16_t GetAirGroupShip(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  int32_t ship = gAirGroups[group].locationId - SHIP_ID_BASE;
  return ship >= 0 ? static_cast<int16_t>(ship) : 0;
}

int16_t GetAirGroupLocation(int16_t group) {
  if (!IsAirGroupId(group)) return NO_PLACE;
  int16_t location = gAirGroups[group].locationId;
  if (static_cast<uint16_t>(location) < MAX_LOCATIONS) return location;
  if (IsPickingOnMap()) return 0;
  return InTable(PlaceOfShip(location - SHIP_ID_BASE));
}

int16_t GetAirGroupPlace(int16_t group) {
  if (!IsAirGroupId(group)) return NO_PLACE;
  int16_t location = gAirGroups[group].locationId;
  if (static_cast<uint16_t>(location) < MAX_LOCATIONS) return location;
  return InTable(PlaceOfShip(location - SHIP_ID_BASE));
}

int16_t LocateAirGroup(int16_t group) { return GetAirGroupLocation(group); }

// With no place given as 0, the second look-up's special cases are the first's.
int16_t FindAirGroupLocation(int16_t group) { return GetAirGroupLocation(group); }
