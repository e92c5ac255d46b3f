/*
 * Turns unit, air group and ship ids into printable names in the caller's buffer, and type codes
 * into text. A sparse list of unit types is expanded once into two full tables, so a lookup is a
 * bounds check and an index. The formatting functions do nothing for a null buffer and write an
 * empty string for an id outside its table. Unit names go through one shared composition that
 * decides between whole unit and fragment; FormatUnitName alone may also change the unit's record
 * first.
 */
#include "world/display_names.h"

#include <array>
#include <iterator>

#include "engine/formatter.h"
#include "world/air_group.h"
#include "world/hint_text.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {

// One named unit type. The row is the type code and indexes the expanded tables directly, so it
// must stay below UNIT_TYPE_NAME_COUNT.
struct UnitTypeName {
  int row;
  const char* full;
  const char* shortName;
};

// Game texts; the editors' table (dbfiles UNIT_KINDS) words codes 47 and 79 as their lists show them.
constexpr UnitTypeName UNIT_TYPE_TEXTS[] = {
    {31, "AA Regiment", "AA Rgt"},
    {32, "AA Battalion", "AA Bn"},
    {33, "AA Division", "AA Div"},
    {34, "AAA Auto-weapons Battalion", "AAA Auto Bn"},
    {35, "AA Machinecannon Company", "AA MC Co"},
    {36, "Field AA Battalion", "Fld AA Bn"},
    {37, "Coast AA Regiment", "Cst AA Rgt"},
    {41, "Detachment", "Det"},
    {42, "Brigade", "Bde"},
    {43, "Mixed Brigade", "Mixed Bde"},
    {44, "Brigade", "Bde"},
    {45, "Division", "Div"},
    {46, "Army", "Army"},
    {47, "Force", "Force"},
    {48, "Corps", "Corps"},
    {71, "Division", "Div"},
    {72, "Brigade", "Bde"},
    {73, "Regimental Combat Team", "RCT"},
    {74, "Regiment", "Rgt"},
    {75, "Battalion", "Bn"},
    {76, "SNLF", "SNLF"},
    {77, "Cavalry Division", "Cav Div"},
    {78, "Corps", "Corps"},
    {79, "Naval Guard Unit", "Nav Gd"},
    {81, "Tank Division", "Tank Div"},
    {82, "Tank Brigade", "Tank Bde"},
    {83, "Tank Regiment", "Tank Rgt"},
    {84, "Tank Battalion", "Tank Bn"},
    {85, "Tank Corps", "Tank Corps"},
    {86, "Mechanized Corps", "Mech Corps"},
    {87, "Tank Destroyer Battalion", "TD Bn"},
    {88, "Tank Destroyer Company", "TD Co"},
    {91, "Field Artillery Regiment", "FA Rgt"},
    {92, "Field Artillery Battalion", "FA Bn"},
    {93, "Mountain Gun Regiment", "Mtn Gun Rgt"},
    {94, "AT Gun Regiment", "AT Rgt"},
    {95, "Battalion", "Bn"},
    {96, "Defense Battalion", "Def Bn"},
    {97, "Artillery Division", "Art Div"},
    {98, "Brigade", "Bde"},
    {99, "Regiment", "Rgt"},
    {101, "Engineer Regiment", "Engr Rgt"},
    {102, "Engineer Battalion", "Engr Bn"},
    {103, "Construction Regiment", "Const Rgt"},
    {104, "Construction Battalion", "Const Bn"},
    {105, "Pioneer Regiment", "Pion Rgt"},
    {106, "Pioneer Battalion", "Pion Bn"},
    {107, "Naval Construction Battalion", "SeaBees"},
    {108, "Engineer Aviation Battalion", "EAB"},
    {109, "Base Force", "Base Force"},
    {111, "Coastal Gun Regiment", "Cst Gun Rgt"},
    {112, "Coastal Gun Battalion", "Cst Gun Bn"},
    {113, "Coastal Artillery Regiment", "Cst Art Rgt"},
    {114, "Coastal Artillery Battalion", "Cst Art Bn"},
    {115, "Fortress", "Fort"},
};

// Expands the sparse list into a table indexed by type code, taking the full or the short name by
// the template flag. Code 75 gives Battalion or Bn, while the unlisted code 40 gives an empty
// string.
template <bool Full>
constexpr std::array<const char*, UNIT_TYPE_NAME_COUNT> MakeUnitTypeTable() {
  std::array<const char*, UNIT_TYPE_NAME_COUNT> table{};
  // The fresh array holds null pointers; filling it with empty strings lets callers print an entry
  // or test its first character without a null check.
  for (const char*& name : table) name = "";
  for (const UnitTypeName& entry : UNIT_TYPE_TEXTS) table[entry.row] = Full ? entry.full : entry.shortName;
  return table;
}

}  // namespace

const std::array<const char*, UNIT_TYPE_NAME_COUNT> gUnitTypeNames = MakeUnitTypeTable<true>();
const std::array<const char*, UNIT_TYPE_NAME_COUNT> gUnitTypeShortNames = MakeUnitTypeTable<false>();
// The position in the list is the type code, so entries cannot be reordered: 1 to 3 are the
// carrier types the flight rules test for, and 49 is the last.
const std::array<const char*, SHIP_TYPE_NAME_COUNT> gShipTypeNames = {
    "",     "CV",     "CVL",    "CVE",    "BB",     "BC",     "CA",     "CL",  "CLAA", "CS",
    "DD",   "TB",     "APD",    "SS",     "ML",     "MSW",    "AV",     "DM",  "DMS",  "AO",
    "AP",   "PC",     "PG",     "PT",     "AG",     "AK",     "LSD",    "LST", "SC",   "LCI",
    "TK",   "LCM",    "LCVP",   "LSV",    "LSM",    "LSM(R)", "LCI(G)", "LCI(M)", "LCI(R)", "LCS(L)",
    "AVD",  "AS",     "AD",     "AR",     "AGC",    "AE",     "AGP",    "MLE", "LCT",  "F",
};

namespace {

// The code is unsigned, so one upper test covers it; 121 and above give an empty string.
const char* TypeName(const char* const* table, uint16_t unitType) {
  return unitType < UNIT_TYPE_NAME_COUNT ? table[unitType] : "";
}

// Guards the index into gLocations. Row 0 passes, so it is formatted like any other row.
bool IsUnitRow(int16_t unit) { return unit >= 0 && unit < MAX_LOCATIONS; }

// Adds to the text already in the buffer, so the name has to be written first.
void AppendNumberSuffix(char* buffer, int32_t number) {
  char suffix[FORMAT_LIMIT];
  FormatString(suffix, "/%d", number);
  AppendHintText(buffer, suffix);
}

// The shared composition: a fragment shows the abbreviation and its number; a
// whole unit the given type name, even when that is empty.
void ComposeUnitName(const Location& unit, uint16_t unitType, const char* wholeTypeName, char* buffer) {
  // A number of 0 or less means a whole unit. Fragment 2 of a type 75 unit gets its name, then Bn,
  // then the suffix for 2, even when the caller passed the full type name.
  if (unit.fragmentNumber > 0) {
    const char* abbreviation = TypeName(gUnitTypeShortNames.data(), unitType);
    if (abbreviation[0] != '\0') {
      // A full name field may have no terminator, so the precision stops the read after 20
      // characters.
      FormatString(buffer, "%.20s %s", unit.name, abbreviation);
    } else {
      FormatString(buffer, "%.20s", unit.name);
    }
    AppendNumberSuffix(buffer, unit.fragmentNumber);
  } else {
    // The separating space is written even for an empty type name, so such a result ends in a
    // space.
    FormatString(buffer, "%.20s %s", unit.name, wholeTypeName);
  }
}

}  // namespace

// Whole units get the short type name here too, so the two branches of the composition differ only
// in the number suffix and in how an empty type name is spaced.
void FormatUnitNameLong(int16_t unit, char* buffer) {
  if (buffer == nullptr) return;
  if (!IsUnitRow(unit)) {
    buffer[0] = '\0';
    return;
  }
  const Location& place = gLocations[unit];
  ComposeUnitName(place, place.unitType, TypeName(gUnitTypeShortNames.data(), place.unitType), buffer);
}

void FormatShownUnitName(int16_t unit, char* buffer) {
  if (buffer == nullptr) return;
  if (!IsUnitRow(unit)) {
    buffer[0] = '\0';
    return;
  }
  const Location& place = gLocations[unit];
  // A type above 119 is treated as 0, which has no name, through a local copy. The text then
  // matches what FormatUnitName gives while the record stays as it was.
  const uint16_t unitType = place.unitType > MAX_KEPT_UNIT_TYPE ? 0 : place.unitType;
  ComposeUnitName(place, unitType, TypeName(gUnitTypeNames.data(), unitType), buffer);
}

// Writes to the unit's record when the type is too high, so call it only where changing game state
// is allowed. A null buffer or a bad unit id leaves the record alone.
void FormatUnitName(int16_t unit, char* buffer) {
  if (buffer != nullptr && IsUnitRow(unit) && gLocations[unit].unitType > MAX_KEPT_UNIT_TYPE) {
    gLocations[unit].unitType = 0;
  }
  FormatShownUnitName(unit, buffer);
}

void FormatAirGroupName(int16_t airGroup, char* buffer) {
  if (buffer == nullptr) return;
  if (airGroup < 0 || airGroup >= MAX_AIR_GROUPS) {
    buffer[0] = '\0';
    return;
  }
  const AirGroup& group = gAirGroups[airGroup];
  FormatString(buffer, "%.20s", group.name);
  // A sub-group number of 0 or less marks the whole group, which gets no suffix.
  if (group.subGroupNumber > 0) AppendNumberSuffix(buffer, group.subGroupNumber);
}

// A ship whose type has no abbreviation still shows its name, after a leading space.
void FormatShipName(int16_t ship, char* buffer) {
  if (buffer == nullptr) return;
  if (ship < 0 || ship >= MAX_SHIPS) {
    buffer[0] = '\0';
    return;
  }
  FormatString(buffer, "%s %.20s", ShipTypeAbbreviation(ship), gShips[ship].name);
}

const char* ShipTypeAbbreviation(int16_t ship) {
  const int16_t type = GetShipType(ship);
  // The code comes from class data rather than from the caller, so both ends are tested before it
  // indexes the table.
  return type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "";
}

int16_t GetShipType(int16_t ship) { return ShipTypeOf(ship); }

// Indexed by location type. Codes 5 and 6, the primary and the secondary airfield, share one
// label, so the text cannot be turned back into a type.
const std::array<const char*, LOCATION_TYPE_SHORT_NAME_COUNT> gLocationTypeShortNames = {
    "BEACH", "BASE", "RADAR", "AA", "HQ", "AF", "AF", "INF", "ARM", "ART", "ENG", "CD", "TF"};

const char* LocationTypeName(int32_t type) {
  static constexpr const char* NAMES[] = {"Beach",          "Base",           "Radar Site",     "AA unit",
                                          "Headquarters",   "Primary Airfield", "Secondary Airfield",
                                          "Infantry Unit",  "Armored Unit",   "Artillery Unit", "Engineer Unit",
                                          "Coastal Defense Unit", "Task Force"};
  // The limit is taken from the array itself, so a name added at the end is reachable without
  // another change.
  if (type < 0 || type >= static_cast<int32_t>(std::size(NAMES))) return "";
  return NAMES[type];
}

// The position is the mission code, so 8 is Sub Patrol and 15 is Amphibious; a new mission belongs
// at the end, with the count raised.
const std::array<const char*, TASK_FORCE_MISSION_COUNT> gTaskForceMissionNames = {
    "None",         "Air Combat", "Surface Combat", "Bombardment",   "Fast Transport", "Transport",     "Replenishment",
    "Mine Warfare", "Sub Patrol", "Sub Minelaying", "Sub Transport", "Cargo",          "Barge",         "Air Transport",
    "CV Escort",    "Amphibious", "ASW Combat",     "PT Boat",       "Tanker",         "Minesweeper"};
