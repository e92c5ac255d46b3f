// The device sheet, the bomb-load text and the list sorts of the aircraft data screens.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/formatter.h"
#include "engine/geometry.h"
#include "engine/input_poll.h"
#include "engine/surface.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/aircraft_kind_names.h"
#include "world/aircraft_range.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"
#include "world/slot_names.h"

namespace {

// The row of gPlane that FormatBombLoadText borrows for its calculation and then restores.
constexpr int32_t SCRATCH_PLANE = 0;

// Narrower than the loads of the aircraft data screen: torpedoes and drop tanks do not count. The
// id is checked first because it indexes gDevices.
bool IsBomb(int32_t device) {
  if (!IsDeviceId(device)) return false;
  const int16_t type = gDevices[device].type;
  return type == DEVICE_TYPE_PGM || type == DEVICE_TYPE_GP_BOMB || type == DEVICE_TYPE_INCENDIARY;
}

// The bytes of the record from offset first through last, summed.
int16_t SumRecordBytes(const AirGroup& group, size_t first, size_t last) {
  // Works on the raw record, so it depends on the field layout of AirGroup. Each byte counts from
  // 0 to 255 on its own, and both ends are included: a 16-bit field holding 300 (bytes 1 and 44)
  // adds 45.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&group);
  int32_t sum = 0;
  for (size_t at = first; at <= last; ++at) sum += bytes[at];
  return static_cast<int16_t>(sum);
}

// A name that fills its whole field has no terminator, so the length is bounded by the field size.
std::string NameOf(const char* name, size_t size) { return std::string(name, strnlen(name, size)); }

// A sort key: a number, or a text compared byte by byte.
struct SortKey {
  // Only one of number and text is compared, chosen by isText.
  int32_t number = 0;
  std::string text;
  bool isText = false;
};

// Writes the ids of source to target in key order; with no rows or a null array target is left
// untouched. Direction 1 sorts descending, any other value ascending.
template <typename KeyOf>
void SortIds(int32_t count, const int16_t* source, int16_t* target, int32_t direction, KeyOf keyOf) {
  if (count <= 0 || source == nullptr || target == nullptr) return;
  // The key of each id is computed once here, not at each comparison. As the ids are copied too,
  // source and target may be the same array.
  std::vector<std::pair<SortKey, int16_t>> rows;
  rows.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) rows.emplace_back(keyOf(source[i]), source[i]);
  // Descending order compares with greater instead of reversing the result, so equal keys keep
  // their source order in both directions.
  std::stable_sort(rows.begin(), rows.end(), [direction](const auto& a, const auto& b) {
    const bool less = a.first.isText ? a.first.text < b.first.text : a.first.number < b.first.number;
    const bool greater = a.first.isText ? b.first.text < a.first.text : b.first.number < a.first.number;
    return direction == 1 ? greater : less;
  });
  for (int32_t i = 0; i < count; ++i) target[i] = rows[static_cast<size_t>(i)].second;
}

SortKey Text(const std::string& text) { return SortKey{0, text, true}; }
SortKey Number(int32_t number) { return SortKey{number, {}, false}; }

std::string LocationName(int16_t location) {
  return IsLocationId(location) ? NameOf(gLocations[location].name, sizeof(gLocations[location].name)) : "";
}

}  // namespace

// Draws the sheet once and then waits; an invalid id returns before anything is drawn.
void DeviceDisplayScreen(int16_t device) {
  if (!IsDeviceId(device)) return;
  const Device& d = gDevices[device];
  FillRectangle(nullptr, 0);
  ClearHints();
  CreateTextButton(-500, 330, -1, "");
  DrawFormattedText(50, 50, "Device Display: %.20s", d.name);
  DrawFormattedText(320, 50, "%s", DeviceTypeName(d.type));
  const struct {
    const char* label;
    int16_t value;
  } figures[] = {{"load cost%4052@", d.loadCost},     {"range%4053@", d.range},
                 {"effectiveness%4054@", d.effect},  {"penetration%4055@", d.penetration},
                 {"accuracy%4056@", d.accuracy}};
  int32_t y = 100;
  for (const auto& figure : figures) {
    DrawFormattedText(50, y, figure.label);
    // Printed as unsigned 16 bits, so a stored -1 would show as 65535.
    DrawFormattedText(150, y, "%u", static_cast<uint16_t>(figure.value));
    y += 10;
  }
  CreateLabelButton(BACK_BUTTON, 50, 420, 0, "Exit%4057@");
  AddHint(BACK_BUTTON, "exit this menu%4058@");
  PresentScreen();
  // The work is all in the condition: codes other than Back are dropped, and the loop also ends
  // when the main window is gone.
  while (gMainWindow && PollInput(true, true, 1) != BACK_BUTTON) {
  }
}

// Builds a title followed by one entry per slot that holds bombs. Guns, tanks and torpedoes are
// passed over.
std::string FormatBombLoadText(int16_t group, int32_t rangeMiles, int32_t altitude) {
  if (!IsAirGroupId(group)) return "";
  const AirGroup& g = gAirGroups[group];
  const int32_t typeId = g.aircraftType;
  const AircraftType* type = FindAircraftType(typeId);
  if (type == nullptr) return "";
  // A level bomber sheds bombs until it reaches that far; the scratch plane is put back
  // afterwards.
  const bool levelBomber = type->kind == KIND_LEVEL_BOMBER && gPlane != nullptr;
  // Declared outside the block because the slot loop reads it after the scratch row has been
  // restored.
  Plane lightened{};
  if (levelBomber) {
    const Plane kept = gPlane[SCRATCH_PLANE];
    gPlane[SCRATCH_PLANE] = Plane{};
    gPlane[SCRATCH_PLANE].aircraftType = static_cast<uint16_t>(typeId);
    // Adds a fifth to the figure: 100 becomes 120. The floor of 0 matters because a negative value
    // has no defined conversion to an unsigned integer.
    uint32_t need = static_cast<uint32_t>(std::max(0.0, CalcAircraftPerformance(typeId, rangeMiles, altitude) * 1.2));
    SetPlaneLoadout(SCRATCH_PLANE, group, typeId);
    CalcPlaneDropTankFuel(SCRATCH_PLANE);
    // Endurance is read from the row only after the loadout and the tank fuel have been worked out
    // for it.
    const Plane& plane = gPlane[SCRATCH_PLANE];
    // Compared in 64 bits, so the unsigned need and the sum mix without wrapping. With 400 + 50
    // available a need of 451 calls for the fitting, one of 450 does not.
    if (static_cast<int64_t>(need) > static_cast<int64_t>(plane.endurance) + plane.extraEndurance)
      need = FitPlaneLoadoutToLimit(SCRATCH_PLANE, need);
    // Replaces the caller's range, so for a level bomber the title shows half of this value: 900
    // gives a 450 mile radius.
    rangeMiles = static_cast<int32_t>(GetAircraftSpeedAtAltitude(typeId, static_cast<int32_t>(need)));
    lightened = gPlane[SCRATCH_PLANE];
    gPlane[SCRATCH_PLANE] = kept;
  }
  char line[FORMAT_LIMIT];
  FormatString(line, "%.20s Bomb Load: ~ at %u mile radius ~%4078@", type->name, static_cast<uint32_t>(rangeMiles / 2));
  std::string text = line;
  for (int32_t k = 0; k < AIRCRAFT_SLOTS; ++k) {
    // Device, count and facing must come from the same source, so one flag per slot decides all
    // three. Facings of the lightened plane come from its type, the others from the group.
    const bool fromPlane = levelBomber && lightened.loadout[k] != 0 && lightened.loadoutCount[k] > 0;
    const int32_t device = fromPlane ? lightened.loadout[k] : g.weaponDevices[k];
    const int32_t count = fromPlane ? lightened.loadoutCount[k] : g.weaponCounts[k];
    const int32_t facing = fromPlane ? type->slotMounts[k] : g.weaponMounts[k];
    if (count <= 0 || !IsBomb(device)) continue;
    FormatString(line, "%3d x %.20s - %s ~", count, gDevices[device].name, AircraftFacingName(facing));
    text += line;
  }
  return text;
}

// The group's own headquarters wins; 0 or a negative value falls back to the top headquarters
// found for its location.
int16_t GetAirGroupHqOrTop(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  const AirGroup& g = gAirGroups[group];
  return g.hq > 0 ? g.hq : FindTopHeadquarters(g.locationId);
}

// Sums six bytes, from four before readyCount to one after it, so reordering the fields around
// readyCount changes the result.
int16_t SumAirGroupReadyTallies(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  constexpr size_t READY = offsetof(AirGroup, readyCount);
  return SumRecordBytes(gAirGroups[group], READY - 4, READY + 1);
}

// Runs from the byte before reserveCount through the first byte of damagedCount, so those fields
// must keep their order.
int16_t SumAirGroupReserveTallies(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  return SumRecordBytes(gAirGroups[group], offsetof(AirGroup, reserveCount) - 1, offsetof(AirGroup, damagedCount));
}

// Keys 0 to 5 pick a column and any other value sorts by location name. Key 1 orders by the
// headquarters' name, not its id.
void SortAirGroupIds(int32_t count, const int16_t* source, int16_t* target, int32_t key, int32_t direction) {
  SortIds(count, source, target, direction, [key](int16_t id) -> SortKey {
    if (!IsAirGroupId(id)) return Number(0);
    const AirGroup& g = gAirGroups[id];
    switch (key) {
      case 0: return Text(NameOf(g.name, sizeof(g.name)));
      case 1: return Text(LocationName(GetAirGroupHqOrTop(id)));
      case 2: return Number(SumAirGroupReadyTallies(id));
      case 3: return Number(SumAirGroupReserveTallies(id));
      case 4: return Number(g.experience);
      case 5: return Number(g.morale);
      default: return Text(LocationName(g.locationId));
    }
  });
}

// Keys 0 to 10 pick a column and any other value sorts by gun value. Kinds are ordered by their
// displayed name rather than by code.
void SortAircraftTypeIds(int32_t count, const int16_t* source, int16_t* target, int32_t key, int32_t direction) {
  SortIds(count, source, target, direction, [key](int16_t id) -> SortKey {
    const AircraftType* type = FindAircraftType(id);
    if (type == nullptr) return Number(0);
    switch (key) {
      case 0: return Text(AircraftKindName(type->kind));
      case 1: return Text(NameOf(type->name, sizeof(type->name)));
      case 2: return Number(type->maxSpeed);
      case 3: return Number(type->cruiseSpeed);
      // Unsigned here as on the data screen, so that altitudes above 32767 do not sort as negative
      // numbers.
      case 4: return Number(static_cast<uint16_t>(type->maxAltitude));
      case 5: return Number(type->climbRate);
      case 6: return Number(type->maneuver);
      case 7: return Number(type->durability);
      case 8: return Number(type->armor);
      case 9: return Number(GetAircraftEndurance(id));
      case 10: return Number(type->maxLoad);
      default: return Number(static_cast<int16_t>(GetAircraftGunValue(id)));
    }
  });
}
