#pragma once
#include <cstdint>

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

// One record of a converter, for code that converts single records over a world
// already built (the loops above call them in record order, with their passes).
void BuildLeader(int record);
// False when the record holds no pilot and the pilot was deleted; the caller keeps
// gPilotCount. Needs the pilot table.
bool BuildPilot(int record);
void BuildDevice(int record);
// The location id the record became; 0 for a task-force record outside the task-force
// records, which is skipped.
int16_t BuildLocation(int record);
// The location passes after every record: a ground unit without a target takes the
// base at its hex or its headquarters' target; a unit or a task force without a
// commander is given one (inside a RosterIndexPass).
void FillUnitTarget(int16_t id);
void GiveUnitCommander(int16_t id);
void GiveTaskForceCommander(int16_t id);
void BuildShipClass(int record);
// Inside a RosterIndexPass.
void BuildShip(int record);
// The ships that start with a full load of fuel, after every ship.
void FuelListedShips();
void BuildAircraftType(int record);
// Inside a RosterIndexPass; a record without an aircraft type is skipped.
void BuildAirGroupRecord(int record);
// After every group: a shipboard group of a type that flies is given its planes.
void FillShipboardAirGroup(int record);
