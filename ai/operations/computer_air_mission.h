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
