/*
 * Defines the storage for the location table, the map symbols and the nationality names; the order
 * of the names must follow the nationality codes, since the code is the index.
 */
#include "world/location.h"

Location gLocations[MAX_LOCATIONS];
MapIcon gMapIcons[MAX_LOCATIONS];
MapIcon gFlightIcons[MAX_FLIGHT_ICONS];
int32_t gMapIconCount;

const char* const gNationalityNames[NATIONALITY_COUNT] = {
    "",        "IJ Army",      "IJ Navy",      "",         "US Navy",         "US Army",   "US Marines",
    "Australian", "New Zealand", "British",    "French",   "Dutch",           "Chinese",   "Soviet",
    "Indian",  "Commonwealth", "Philippines",  "Communist China", "Canada"};
