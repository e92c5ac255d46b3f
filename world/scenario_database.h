#pragma once
#include <cstdint>
#include <string>

#include "dbfiles/air_group_file.h"
#include "dbfiles/aircraft_file.h"
#include "dbfiles/campaign_file.h"
#include "dbfiles/device_file.h"
#include "dbfiles/leader_file.h"
#include "dbfiles/location_file.h"
#include "dbfiles/pilot_file.h"
#include "dbfiles/ship_class_file.h"
#include "dbfiles/ship_file.h"

// The nine files of the current scenario slot, each exactly as stored. They live for
// the whole run; the new-game converters build the game records from them.
extern CampaignData gCampaignData;
extern ShipClassData gShipClassData;
extern AircraftData gAircraftData;
extern DeviceData gDeviceData;
extern LocationData gLocationData;
extern AirGroupData gAirGroupData;
extern PilotData gPilotData;
extern ShipData gShipData;
extern LeaderData gLeaderData;

// Reads the nine files of slot gCampaignState.scenario from the data folder's "scen"
// folder into the images. The campaign, ship-class, aircraft and device files come
// from slot 000 when the slot has none. A file that cannot be read leaves its image
// cleared; a longer file is cut to the image and a shorter one fills its start.
void LoadScenarioDatabase();

// Full path of a file below the data folder itself (never the second data folder);
// empty when it does not fit a path.
std::string DataFolderPath(const char* name);

// Reads a file of the data folder (a name below it, e.g. "scen\\cam001.dat") into the
// buffer: at most `size` bytes, the rest of the buffer zeroed. Returns the buffer, or
// nullptr when the file is missing or empty (buffer untouched) or cannot be read
// (buffer cleared).
void* ReadDataFile(const char* name, void* buffer, int32_t size);
