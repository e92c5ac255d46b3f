#pragma once
#include <cstdint>

// The objective chains of Japanese theatre headquarters 4, one per command location
// that leads its forces, and its late-war drive step. Each chain returns the objective
// it works on, 0 when nothing is left.

// Command location 23: one list of 29 bases.
int16_t RunHq4ObjectiveChainA();
// Command location 69: a list for its target and one for its next target.
int16_t RunHq4ObjectiveChainB();
// Command location 67: two lists, the first enemy base of each, and an expand base.
int16_t RunHq4ObjectiveChainC();
// Command location 69's one-list chain when chain B has nothing to do.
int16_t RunHq4SupportStep();
// The late war: command location 4 takes over the theatre's forces and works a fixed
// objective table.
void RunHq4LateStep();
