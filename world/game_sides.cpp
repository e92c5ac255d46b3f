/*
 * Starts the shared settings with no computer side and Historical difficulty.
 */
#include "world/game_sides.h"

#include "world/world_constants.h"

int16_t gComputerSide = AI_PLAYS_NONE;
uint8_t gDifficulty = 1;
int16_t gViewingSide = 0;
int16_t gAiActingSide = 0;

