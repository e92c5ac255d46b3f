#pragma once
#include <cstdint>

// The objective chains of Japanese theatre headquarters 5 and 6: fixed base lists walked
// in taking order, whose first unheld base becomes the objective of the command location
// and receives the listed units. Each returns the objective it works on, 0 when none.

// Command location 7's late chain (two lists); hands its units to 8 when both are taken.
int16_t RunHq6LateObjectives();
// Command location 7's early chain (four lists and an area operation).
int16_t RunHq6EarlyObjectives();
// Command location 68's chain (two lists); hands its units to 8 when both are taken.
int16_t RunHq5ObjectiveChainA();
// Command location 8's chain (three lists and an area operation).
int16_t RunHq5ObjectiveChainB();
// Command location 75's two-list step with its jump-off and expand bases.
int16_t RunHq5MainStep();
