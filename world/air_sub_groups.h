#pragma once

#include <cstdint>

// Air-group rows 2400-2999 hold sub-groups: full groups that copy their parent's
// identity and point back to it, kept apart from it until both stand at one place.

// Sets both groups' morale to the mean weighted by their fit pilots.
void BlendAirGroupMorale(int16_t first, int16_t second);
// Merges into one every group of g's family (g, its sub-groups, its parent) standing
// at the location (a base id, or 9000 + a ship); then recounts every group's planes.
void CombineAirSubGroups(int16_t group, int16_t location);
// The first free sub-group row (no aircraft type), 0 when all are in use.
int16_t FindFreeAirSubGroupSlot();
// The smallest sub-group number not used by a sub-group of the parent.
int16_t FindFreeSubGroupNumber(int16_t parent);
// Makes the row an empty sub-group of the group's family at the group's location.
void InitAirSubGroup(int16_t group, int16_t slot);
// Gives the plane the best free pilot of the group (least tired, then fewest
// missions), drawing a new one from the pool when the group is short of pilots; the
// plane's old pilot leaves it first. Without a pilot to be had the plane stays empty.
void AssignPilotToPlane(int16_t airGroup, int32_t plane);
// Every ready plane without a pilot, of a group that has arrived, gets one of its
// group's pilots.
void AssignPilotsToReadyPlanes();
// The pilot leaves the plane: both links are cleared (the pilot's only when it
// points at this plane).
void TakePilotOutOfPlane(int32_t plane);
