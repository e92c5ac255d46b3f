#pragma once
#include <cstdint>

// The enemy bases the theatre planning aims at.

// The enemy base (of another side than `own`) with the most planes within 9 hexes of the
// place; 0 when none.
int16_t FindBestEnemyBaseNear(int16_t own, int16_t place);
