/*
 * Brings Japanese divisions, Soviet air divisions and Soviet ground units into play from fixed
 * tables once the calendar month allows it. No progress is stored: each call walks its table from
 * the top and looks for entries whose world records do not yet look done, so the writes and the
 * tests must stay in agreement. Ground entries share one routine that copies a template row onto a
 * fixed slot, while air entries rewrite a group and then its planes. A call mostly handles a
 * single entry, which spreads the arrivals over successive calls.
 */
#include "ai/planning/scripted_units.h"

#include <algorithm>
#include <cstring>

#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/map_icon_index.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Calendar month indexes (December 1941 is 0).
constexpr int16_t JANUARY_1945 = 37;
// With December 1941 as 0, January 1942 is 1 and January 1945 is 1 + 36 = 37, which puts June 1945
// at 42.
constexpr int16_t JUNE_1945 = 42;
constexpr int16_t AUGUST_1945 = 44;

// The Japanese divisions rise only while this base is in play.
constexpr int16_t HOME_DEFENCE_BASE = 342;
// This row is read anew for each division, so the equipment it holds at that moment sets what the
// division gets.
constexpr int16_t DIVISION_TEMPLATE = 937;
constexpr int16_t HOME_ISLANDS_HQ = 2;
constexpr uint8_t DIVISION_NATIONALITY = NATIONALITY_IJ_ARMY;
constexpr int32_t DIVISION_STEADINESS = 20;
// A new division gets a third of the template's equipment.
constexpr int16_t DIVISION_EQUIPMENT_SHARE = 3;

constexpr uint8_t SOVIET_AIR_CLASS = 6;
constexpr uint8_t SOVIET_AIR_MARK = 63;
// Serves both as the size of the plane list in ConvertAirGroup and as the limit passed with it;
// the two must stay equal.
constexpr int32_t MOST_GROUP_PLANES = 256;

// The slot's row is overwritten, while the template and base rows are only read. The slot
// identifies the unit, since names may repeat, as "3rd Guards" does in 2170 and 2185.
struct UnitEntry {
  int16_t slot;
  int16_t templateUnit;
  int16_t base;
  const char* name;
};

struct AirEntry {
  int16_t group;
  uint8_t aircraftType;
  const char* name;
};

// The order is the priority. While base 341 is not Japanese the 142nd is passed over and the 143rd
// can rise at 343; the 142nd stays due and is tried again on the next call.
constexpr UnitEntry DIVISIONS[] = {
    {1940, DIVISION_TEMPLATE, 342, "140th"}, {1941, DIVISION_TEMPLATE, 341, "142nd"},
    {1942, DIVISION_TEMPLATE, 343, "143rd"}, {1943, DIVISION_TEMPLATE, 344, "144th"},
    {1944, DIVISION_TEMPLATE, 340, "145th"}, {1945, DIVISION_TEMPLATE, 346, "146th"},
    {1946, DIVISION_TEMPLATE, 342, "147th"}, {1947, DIVISION_TEMPLATE, 217, "151st"},
    {1948, DIVISION_TEMPLATE, 342, "152nd"}, {1949, DIVISION_TEMPLATE, 343, "153rd"},
    {1950, DIVISION_TEMPLATE, 346, "154th"}, {1951, DIVISION_TEMPLATE, 218, "155th"},
    {1952, DIVISION_TEMPLATE, 346, "156th"}, {1953, DIVISION_TEMPLATE, 225, "157th"},
    {1954, DIVISION_TEMPLATE, 217, "201st"}, {1955, DIVISION_TEMPLATE, 217, "202nd"},
    {1956, DIVISION_TEMPLATE, 219, "205th"}, {1957, DIVISION_TEMPLATE, 346, "206th"},
    {1958, DIVISION_TEMPLATE, 221, "209th"}, {1959, DIVISION_TEMPLATE, 346, "212th"},
    {1960, DIVISION_TEMPLATE, 217, "214th"}, {1961, DIVISION_TEMPLATE, 339, "216th"},
    {1962, DIVISION_TEMPLATE, 342, "221st"}, {1963, DIVISION_TEMPLATE, 348, "222nd"},
    {1964, DIVISION_TEMPLATE, 224, "224th"}, {1965, DIVISION_TEMPLATE, 354, "225th"},
    {1966, DIVISION_TEMPLATE, 343, "229th"}, {1967, DIVISION_TEMPLATE, 347, "230th"},
    {1968, DIVISION_TEMPLATE, 230, "231st"}, {1969, DIVISION_TEMPLATE, 342, "234th"},
    {1970, DIVISION_TEMPLATE, 346, "303rd"}, {1971, DIVISION_TEMPLATE, 350, "308th"},
    {1972, DIVISION_TEMPLATE, 345, "312th"}, {1973, DIVISION_TEMPLATE, 226, "316th"},
    {1974, DIVISION_TEMPLATE, 221, "321st"}, {1975, DIVISION_TEMPLATE, 349, "322nd"},
    {1976, DIVISION_TEMPLATE, 219, "344th"}, {1977, DIVISION_TEMPLATE, 340, "351st"},
    {1978, DIVISION_TEMPLATE, 342, "354th"}, {1979, DIVISION_TEMPLATE, 222, "355th"},
};

constexpr AirEntry SOVIET_AIR_DIVISIONS[] = {
    {1045, 233, "113th BAD"}, {1055, 233, "179th BAD"}, {1035, 234, "326th BAD"},  {1046, 234, "334th BAD"},
    {1054, 230, "316th ShAD"}, {1052, 224, "190th IAD"}, {1025, 230, "96th ShAD"}, {1056, 220, "296th IAD"},
    {1053, 227, "128th SAD"}, {1051, 226, "255th SAD"}, {1049, 223, "254th IAD"},  {1057, 233, "55th BAD"},
};

constexpr int16_t SOVIET_HQS[] = {207, 193, 206, 203, 208, 202, 183, 205, 211, 210, 204, 209};

constexpr UnitEntry SOVIET_GROUND_UNITS[] = {
    {2164, 2100, 878, "2nd Rifle"},          {2165, 2100, 878, "86th Rifle"},
    {2166, 2100, 333, "5th Guards Rifle"},   {2167, 2100, 333, "94th Rifle"},
    {2168, 2100, 333, "113th Rifle"},        {2170, 2109, 333, "3rd Guards"},
    {2171, 2109, 333, "6th Guards"},         {2186, 2100, 331, "18th Guards Rifle"},
    {2187, 2100, 331, "49th Rifle"},         {2188, 2100, 331, "57th Rifle"},
    {2182, 2107, 333, "5th Guards"},         {2183, 2106, 333, "9th Guards"},
    {2184, 2106, 333, "7th Guards"},         {2185, 2106, 333, "3rd Guards"},
    {2189, 2100, 875, "56th Rifle"},         {2190, 2100, 873, "5th Rifle"},
    {2191, 2100, 879, "26th Rifle"},         {2192, 2100, 879, "59th Rifle"},
    {2193, 2100, 881, "17th Rifle"},         {2198, 2100, 881, "45th Rifle"},
    {2212, 2100, 881, "65th Rifle"},         {2216, 2100, 881, "72nd Rifle"},
    {2217, 2100, 871, "39th Rifle"},         {2218, 2100, 880, "87th Rifle"},
    {2219, 2100, 880, "88th Rifle"},         {2201, 2106, 881, "10th"},
    {2226, 2110, 881, "5th Army"},           {2227, 2110, 879, "1st Red Banner Army"},
    {2206, 2110, 873, "15th Army"},          {2207, 2110, 874, "2nd Red Banner Army"},
    {2195, 2102, 332, "209th Rifle"},        {2196, 2102, 332, "278th Rifle"},
    {2197, 2102, 332, "284th Rifle"},        {2173, 2106, 332, "Mongul Cavalry -"},
    {2202, 2102, 874, "396th Rifle"},        {2213, 2102, 871, "393rd Rifle"},
};

// The whole 20-character field takes the name, zero-filled after it.
template <size_t N>
void WriteName(char (&field)[N], const char* name) {
  // Clearing first removes the tail of a longer old name. A name of N or more characters is cut
  // and leaves no terminating zero, so readers must limit the length themselves.
  std::memset(field, 0, N);
  std::memcpy(field, name, std::min(std::strlen(name), N));
}

// The slot becomes a unit of the template at the base, newly arrived and off its old
// place on the map; the equipment is the template's divided by `share`.
void RaiseFromTemplate(const UnitEntry& entry, int16_t share) {
  Location& unit = gLocations[entry.slot];
  const Location& templateRow = gLocations[entry.templateUnit];
  const Location& base = gLocations[entry.base];
  // CreateJapaneseDivisions takes a type of 1 or more as a slot in use, so this write is also what
  // keeps a division from being raised again on the next call.
  unit.type = templateRow.type;
  NoteMapIconChanged(entry.slot);
  unit.unitType = templateRow.unitType;
  unit.x = base.x;
  unit.y = base.y;
  NoteLocationMoved(entry.slot);
  gMapIcons[entry.slot].slotX = 0;
  gMapIcons[entry.slot].slotY = 0;
  unit.arrivalTurn = 0;
  WriteName(unit.name, entry.name);
  // CreateSovietGroundUnits compares this field with the entry's template to see that the slot has
  // been raised.
  unit.formation = static_cast<uint16_t>(entry.templateUnit);
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    unit.devices[slot] = templateRow.devices[slot];
    // Integer division drops the remainder: with a share of 3, 100 becomes 33 and 2 becomes 0,
    // though the slot keeps its device. The share must not be 0.
    unit.deviceCounts[slot] = static_cast<int16_t>(templateRow.deviceCounts[slot] / share);
    unit.disabledCounts[slot] = 0;
  }
}

// All three fields that ConvertAirGroup sets must match. If one changes later, such as the
// aircraft type, the group is due again and comes before the entries further down.
bool IsConverted(const AirEntry& entry) {
  const AirGroup& group = gAirGroups[entry.group];
  return group.aircraftType == entry.aircraftType && group.type == SOVIET_AIR_CLASS &&
         group.markCode == SOVIET_AIR_MARK;
}

void ConvertAirGroup(const AirEntry& entry) {
  AirGroup& group = gAirGroups[entry.group];
  const AircraftType& type = gAircraftTypes[entry.aircraftType];
  group.markCode = SOVIET_AIR_MARK;
  group.type = SOVIET_AIR_CLASS;
  group.aircraftType = entry.aircraftType;
  WriteName(group.name, entry.name);
  // The length counts bytes, so the copies cover every slot only while the elements are one byte
  // wide.
  std::memcpy(group.weaponDevices, type.slotDevices, AIRCRAFT_SLOTS);
  std::memcpy(group.weaponCounts, type.slotCounts, AIRCRAFT_SLOTS);
  std::memcpy(group.weaponMounts, type.slotMounts, AIRCRAFT_SLOTS);
  // Without plane records only the group changes; IsConverted looks at the group alone and still
  // counts it as done.
  if (gPlane == nullptr) return;
  int32_t planes[MOST_GROUP_PLANES];
  const int32_t count = ListAirGroupPlanes(entry.group, planes, MOST_GROUP_PLANES);
  for (int32_t i = 0; i < count; ++i) {
    // Ids outside the plane table are skipped, and so are planes whose own record names another
    // group, so no other group's plane is rearmed.
    if (planes[i] < 1 || planes[i] >= MAX_PLANES) continue;
    Plane& plane = gPlane[planes[i]];
    if (plane.airGroup != entry.group) continue;
    // The record's type field is a whole word; the byte after it stays as it is.
    plane.aircraftType = entry.aircraftType;
    std::memcpy(plane.loadout, type.slotDevices, AIRCRAFT_SLOTS);
    std::memcpy(plane.loadoutCount, type.slotCounts, AIRCRAFT_SLOTS);
    std::memcpy(plane.loadoutMount, type.slotMounts, AIRCRAFT_SLOTS);
  }
}

}  // namespace

void CreateJapaneseDivisions() {
  if (GetMonthIndex() < JANUARY_1945 || !IsLocationValid(HOME_DEFENCE_BASE)) return;
  for (const UnitEntry& entry : DIVISIONS) {
    // A slot whose type falls below 1 again becomes due again, so the same division can rise more
    // than once.
    if (gLocations[entry.slot].type >= 1 || gLocations[entry.base].side != SIDE_JAPANESE) continue;
    RaiseFromTemplate(entry, DIVISION_EQUIPMENT_SHARE);
    Location& unit = gLocations[entry.slot];
    unit.nationality = DIVISION_NATIONALITY;
    unit.hq = HOME_ISLANDS_HQ;
    unit.target = static_cast<uint16_t>(entry.base);
    unit.readiness = 0;
    // One draw serves both fields, so experience and morale start equal.
    const uint8_t steadiness = static_cast<uint8_t>(RollRandomOneTo(9) + DIVISION_STEADINESS);
    unit.experience = steadiness;
    unit.morale = steadiness;
    return;
  }
}

void ConvertSovietAirDivisions() {
  if (GetMonthIndex() < JUNE_1945) return;
  for (const AirEntry& entry : SOVIET_AIR_DIVISIONS) {
    if (IsConverted(entry)) continue;
    ConvertAirGroup(entry);
    // One group is converted per call, so the twelve entries need at least twelve calls.
    return;
  }
}

void CreateSovietGroundUnits() {
  if (GetMonthIndex() < JUNE_1945) return;
  for (int16_t hq : SOVIET_HQS) {
    // Only later arrivals are pulled forward; a value of 0 or 1 stays, so repeating this on every
    // call changes nothing more.
    if (gLocations[hq].arrivalTurn > 1) gLocations[hq].arrivalTurn = 1;
  }
  // In months 42 and 43 each call raises one unit; from 44 on a single call raises all that
  // remain. Nationality and headquarters are not set here, unlike for the Japanese divisions, so
  // the slots must already carry them.
  for (const UnitEntry& entry : SOVIET_GROUND_UNITS) {
    if (gLocations[entry.slot].formation == static_cast<uint16_t>(entry.templateUnit)) continue;
    RaiseFromTemplate(entry, 1);
    // From August the Soviet army enters whole on one day.
    if (GetMonthIndex() < AUGUST_1945) return;
  }
}
