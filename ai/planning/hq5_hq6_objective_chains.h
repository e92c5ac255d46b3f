#pragma once
#include <cstdint>

// The objective chains of Japanese theatre headquarters 5 and 6; each returns the
// objective it works on, 0 when nothing is left.

int16_t RunHq5ObjectiveChainA();
int16_t RunHq5ObjectiveChainB();
int16_t RunHq5MainStep();
int16_t RunHq6EarlyObjectives();
int16_t RunHq6LateObjectives();
