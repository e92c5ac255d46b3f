#pragma once

#include <cstdint>

// Who plays which side, shared by every subsystem of the game.

// The side the computer plays: 0, 1, 2 for none, 3 for both (AI_PLAYS_*).
extern int16_t gComputerSide;
// 0 Easy, 1 Historical, 2 Hard, 3 Very Hard.
extern uint8_t gDifficulty;
// Side whose view the map and the messages show: 0, 1, or 2 for both.
extern int16_t gViewingSide;
// Side whose computer day or orders phase is running.
extern int16_t gAiActingSide;
