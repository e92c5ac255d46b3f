#pragma once
#include <cstdint>

// The end of every air block: flights land, planes return to their groups and pilots
// are seated.

void LandAircraftAndAssignPilots();
// Joins the strike flights of one group against one target into one flight.
void MergeStrikeFlights();
// True when the plane is lost on the way home or on landing.
bool TestLandingLoss(int32_t plane);
// True when the plane is damaged on landing.
bool TestLandingDamage(int32_t plane);
