#pragma once
#include <cstdint>

// Set while ReplenishAirGroup asks for pilots: a pilot created then gets the group's
// experience.
extern uint8_t gBuildingGroupPilots;

// Creates the group's planes and pilots from its counters, once: ready planes with
// pilots, damaged and reserve planes without.
void ReplenishAirGroup(int16_t airGroup);
// Finds or creates one pilot for the group: its best reserve pilot, else a reserve
// pilot of its nationality from anywhere, else a new one from the national pool.
// Returns the pilot, 0 when none.
int32_t FillAirGroupPilots(int16_t airGroup);
// Hands the group's planes not in flight back to the national aircraft pool.
void ReturnAirGroupPlanesToPool(int16_t airGroup);
// The player's command to add a pilot: as FillAirGroupPilots, even for a group that
// takes no replacements, with a message when none can be had.
int32_t AddPilotToAirGroup(int16_t airGroup);

// The daily refresh of the supply phase: creates the planes of newly arrived groups,
// recounts every group, joins sub-groups standing with their parents, hands out
// replacement planes (emptiest groups first) and recounts the pilots.
void RefreshAllAirGroups();
// One replacement pass over the groups 1-2399 holding exactly `planes` planes.
void ReplenishAirGroupsOfSize(int16_t planes);
// A group of type 5 flying the same aircraft within 2 hexes of a ship-based group,
// with a ready plane to give; 0 when none.
int16_t FindNearbyDonorGroup(int16_t airGroup);
// Whether planes of the type can fly from the source to the destination base,
// directly or by hops over friendly supplied airfields.
bool CanFerryToBase(int16_t destination, int16_t source, int32_t aircraftType);
// The daily re-equipment of groups with their upgrade type, paid in supplies.
void CreateAirGroupPlanes();
// Re-equips the group at once with the type from the pool and withdraws it for 30
// days.
void ResupplyAirGroupPlanes(int16_t airGroup, int32_t aircraftType);
// The group's weapon slots take the defaults of its aircraft type.
void CopyAircraftLoadout(int16_t airGroup);
