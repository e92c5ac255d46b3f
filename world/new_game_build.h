#pragma once

// A new game from the scenario database. The front end resets the game state and calls
// BuildWorldFromDatabase, which reads the chosen slot (gCampaignState.scenario) and runs
// one converter per record type. Every id, type, nationality and count read from the
// files is range-checked: a value that names nothing becomes none (0) and the build
// goes on.
void BuildWorldFromDatabase();

// The converters, in the order the build runs them after the campaign settings: leaders
// exist before locations and ships point at them, devices before ship classes test
// device types, locations before ships join task forces, aircraft types before air
// groups read them. Each reads its database image (world/scenario_database.h).
void BuildLeaders();
void BuildPilots();
void BuildDevices();
void BuildLocations();
void BuildShipClasses();
void BuildShips();
void BuildAircraftTypes();
void BuildAirGroups();
