/*
 * Turns numeric device-type and facing codes into the text shown for them by using the code as an
 * index into a fixed table. A code outside its table, negative ones included, gives "?" instead of
 * reading past the end.
 */
#include "world/slot_names.h"

const char* ShipFacingName(int32_t facing) {
  static constexpr std::array<const char*, 6> NAMES = {"F", "C", "R", "RS", "LS", "A"};
  return facing >= 0 && facing < static_cast<int32_t>(NAMES.size()) ? NAMES[facing] : "?";
}

const char* AircraftFacingName(int32_t facing) {
  // Codes 8 to 10 lie inside the table and give an empty text, not "?"; their places must stay so
  // that "INT" keeps code 11.
  static constexpr std::array<const char*, 12> NAMES = {"F", "S", "R", "TT", "BT", "TR", "BR", "SM", "", "", "", "INT"};
  return facing >= 0 && facing < static_cast<int32_t>(NAMES.size()) ? NAMES[facing] : "?";
}

// Order is the type code: "ELINT" is 15 and "Torpedo" 16, so an insertion renames each later type.
const std::array<const char*, DEVICE_TYPE_NAME_COUNT> gDeviceTypeNames = {
    "Aircraft Cannon", "GA Rocket",        "PGM",                "GP Bomb",        "Incenidary",
    "Drop Tank",       "Radar Detector",   "Radar Jammer",       "Navigation",     "Aircraft Radar",
    "Search Radar",    "AA Rocket",        "AA Gun",             "Balloon",        "Factory Machine",
    "ELINT",           "Torpedo",          "DP Gun",             "Naval Gun",      "Army Weapon",
    "ASW",             "Mine",             "AFV",                "Squad",          "Engineer",
    "Vehicle",         "Beach",            "Base",               "Radar Site",     "AA unit",
    "Headquarters",    "Primary Airfield", "Secondary Airfield", "Infantry Unit",  "Armored Unit",
    "Artillery Unit",  "Engineer Unit",    "Coastal Defense Unit", "Task Force",
};

const char* DeviceTypeName(int32_t type) {
  return type >= 0 && type < DEVICE_TYPE_NAME_COUNT ? gDeviceTypeNames[type] : "?";
}
