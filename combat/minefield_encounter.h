#pragma once
#include <cstdint>

// 1 while a landing force meets the minefields of its hex.
extern uint8_t gBeachLanding;
// The task force meets the minefields of its hex.
void ResolveMinefieldEncounter(int16_t taskForce);
