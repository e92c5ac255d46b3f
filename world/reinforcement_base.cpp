/*
 * Answers 0, meaning no base, whatever nationality is passed in.
 */
#include "world/reinforcement_base.h"

int16_t GetReinforcementBase(int32_t) { return 0; }
