#pragma once
#include <cstdint>

// Air search and anti-submarine patrols: the patrol flights of the day phases look for
// enemy task forces, report them and attack what they find.

// The patrols of the day phase search for enemy task forces and attack what they find.
void RunAirAswPatrols();
// A patrol plane of the flight attacks a ship of the spotted task force.
void AttackSpottedSubmarine(int32_t flight, int16_t taskForce);
// How visible the task force's ships are from the air (one set of draws per ship);
// 1 near land when every ship handles well.
int16_t CountShipSightings(int16_t taskForce);
// The task forces of the task force's side on its hex on submarine missions, itself
// included.
int16_t CountSubmarineTaskForcesAtHex(int16_t taskForce);
// The flak of flakHits against one patrol plane: damage, or its loss.
void ApplyFlakToAswPlane(int32_t plane, int32_t flakHits);
// One pilot of the flight learns from the patrol.
void GainAswExperience(int32_t flight);
