#pragma once
#include <array>
#include <cstdint>

// Names of units, air groups and ships as the screens, event lines and reports show
// them. Every operation writes into the caller's buffer of FORMAT_LIMIT (512) bytes.

constexpr int UNIT_TYPE_NAME_COUNT = 121;
constexpr int SHIP_TYPE_NAME_COUNT = 50;

// Unit-type names by Location.unitType (empty rows are ""), full and abbreviated.
extern const std::array<const char*, UNIT_TYPE_NAME_COUNT> gUnitTypeNames;
extern const std::array<const char*, UNIT_TYPE_NAME_COUNT> gUnitTypeShortNames;
// Ship-type abbreviations by ShipClass.type ("CV", "DD", ...); type 0 is "".
extern const std::array<const char*, SHIP_TYPE_NAME_COUNT> gShipTypeNames;

// Task-force mission names by Location.mission (0-19).
constexpr int TASK_FORCE_MISSION_COUNT = 20;
extern const std::array<const char*, TASK_FORCE_MISSION_COUNT> gTaskForceMissionNames;
// Short labels of the location types 0-12 in the unit and base lists.
constexpr int LOCATION_TYPE_SHORT_NAME_COUNT = 13;
extern const std::array<const char*, LOCATION_TYPE_SHORT_NAME_COUNT> gLocationTypeShortNames;
// The name the screens print for a Location.type; "" for types without one.
const char* LocationTypeName(int32_t type);

// Unit name with the abbreviated type name, and " /n" for a fragment.
void FormatUnitNameLong(int16_t unit, char* buffer);
// The upper bound of the unit types FormatUnitName keeps in a record.
constexpr uint16_t MAX_KEPT_UNIT_TYPE = 119;
// Unit name with the full type name (abbreviated for a fragment, which adds " /n").
// A unit type above 119 is reset to 0 in the record.
void FormatUnitName(int16_t unit, char* buffer);
// The same text without touching the record, for draw routines and hints.
void FormatShownUnitName(int16_t unit, char* buffer);
// Group name, and " /n" for a sub-group.
void FormatAirGroupName(int16_t airGroup, char* buffer);
// The abbreviation of the ship's class type; "" without a class.
const char* ShipTypeAbbreviation(int16_t ship);
// Ship-type abbreviation and ship name.
void FormatShipName(int16_t ship, char* buffer);
// The type code of the ship's class; 0 without a class.
int16_t GetShipType(int16_t ship);
