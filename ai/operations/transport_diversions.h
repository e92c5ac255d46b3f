#pragma once
#include <cstdint>

// Transport shipping the computer takes from other tasks: empty amphibious transports
// diverted to a new landing, an empty cargo force sent for an air group, and the small
// steps the sea-lift builders take before they form a task force.

// Diverts empty amphibious transports of the headquarters, nearest first and at most
// nine, to the landing base until `wanted` lift is gathered; the lift gathered. The
// largest diverted task force is left in gSelectedTaskForce (0 when none).
int32_t DivertAmphibiousTaskForce(int16_t hq, int16_t landingBase, int32_t wanted);
// As DivertAmphibiousTaskForce for an objective, taking only transports with nothing
// aboard and no load order.
int32_t DivertAmphibiousToObjective(int16_t hq, int16_t objective, int32_t wanted);
// Sends the best empty cargo task force of the headquarters' side to fetch the air
// group and carry it to the destination; the task force, or 0 when none is near.
int16_t DivertTransportForAirGroup(int16_t hq, int16_t group, int16_t destination);
// Sets the task force's formation code from its ships: Tanker, Cargo or Transport.
void RecomputeFormedMission(int16_t taskForce);
// Earmarks for the headquarters' operation the ground units in the transport's hex
// bound for the objective that still fit its lift; their summed load cost. Every
// earmark of every ground unit is cleared first.
int32_t SumGroundUnitValueAtHex(int16_t hq, int16_t transport, int16_t objective);
// One escort carrier with its air group aboard joins the task force from the port it
// lies at.
void AddAircraftFerryToTaskForce(int16_t taskForce);
// True while the task force's pick-up order and the unit's link back both stand (the
// task force is pointed at the unit when it has no other order); a broken or finished
// link is cleared.
bool KeepPickupLink(int16_t taskForce);
