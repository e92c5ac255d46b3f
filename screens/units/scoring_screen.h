#pragma once
#include <cstdint>

// The intelligence and scoring hub of the orders phase: both sides' sorties and losses,
// the scores and the political points, and the doors to every statistics screen.

// Returns when the player leaves it (Exit, or a statistics screen that closes them all).
void ScoringScreen();
// The strength of the Japanese ground units in Manchukuo (area 7), after the derived
// totals are refreshed; 0 once the Soviets are in the war.
int16_t CountManchukuoGarrison();
