#pragma once

#include <cstdint>

// Carrier task forces the computer turns back to refuel, rearm or avoid a stronger
// enemy, and the carrier-strength sums that decide it.

// Turns back the headquarters' carrier task forces that must return.
void ReturnCarriersToBase(int16_t hq);

// Planes aboard the friendly carrier group of the location (the carrier task force it
// follows, or itself, and the task forces following that one) that are ready to fight
// and lie within reach: 25 hexes of a base, unit or task force, 50 of a headquarters.
int32_t SumFriendlyCarrierStrengthNear(int16_t location);
// Fighters aboard the location's carrier group, wherever its members are.
int32_t SumCarrierFightersWith(int16_t location);
// Planes aboard the enemy's ready carrier task forces within reach of the location; one
// on its way to refuel counts at twice its distance.
int32_t SumEnemyCarrierStrengthNear(int16_t location);
// The friendly port with fuel and supplies where the task force refuels, cheapest by
// route there and on: one within reach of the force (or, when nearDestination, of its
// destination) whose port is above portAbove; 0 when none.
int16_t ChoosePortToRefuelAt(int16_t taskForce, bool nearDestination, int16_t portAbove);
// The friendly port where a carrier task force out of fuel refuels, cheapest by route
// near its home and its way on; 0 when none.
int16_t ChooseCarrierRefuelBase(int16_t taskForce);
// True when a ship of the task force carrying air stores holds less than its class's
// full load.
bool TaskForceNeedsAirStores(int16_t taskForce);
