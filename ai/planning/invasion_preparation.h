#pragma once
#include <cstdint>

// The invasion step that ends every objective step of the theatre plans.

// Forms and sends the headquarters' invasion of the target with the carrier priority
// (0 none, 1 limited, 2 maximum); true only when the invasion task force sailed.
bool PrepareInvasion(int16_t hq, int16_t target, int16_t priority);
