/*
 * Turns an aircraft kind number into display text by indexing a fixed table, with an empty string
 * for numbers outside it.
 */
#include "world/aircraft_kind_names.h"

const char* const gAircraftKindNames[AIRCRAFT_KIND_COUNT] = {
    "Fighter",     "Fighter Bomber", "Night Fighter", "Dive Bomber",   "Level Bomber",
    "Recon",       "Jet Fighter",    "Electronic Warfare", "Transport", "Patrol",
    "Float Plane", "Float Fighter",  "Torpedo Bomber"};

const char* AircraftKindName(int32_t kind) {
  return kind >= 0 && kind < AIRCRAFT_KIND_COUNT ? gAircraftKindNames[kind] : "";
}
