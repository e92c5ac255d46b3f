#pragma once

#include <cstdint>

// The group's commander chooses its orders: mission, secondary mission, target, patrol
// level, altitude and day or night flying, from its aircraft, its place, its
// headquarters' objective and the enemy bases in reach. Draws the rule dice.
void SetComputerAirMission(int16_t airGroup);

// For a dive, level or torpedo bomber within a quarter of its range of the place: the
// strongest ground unit of the place's side in its hex or marching near it becomes the
// group's target (secondary mission Ground Attack) and is marked as aimed at.
void ChooseStrikeTarget(int16_t airGroup, int16_t place);

// The computer's day orders for one of its groups (or one handed to it): kamikaze
// volunteers, carrier strikes, patrols, raids on the headquarters' objective or the
// enemy bases, or training. A person's group not handed over is left alone.
void SetupAirGroupMission(int16_t airGroup);
// The day's set-up for every arrived group of the side with a valid place, in id order.
void SetupAirMissionsForHeadquarters(int16_t side);
