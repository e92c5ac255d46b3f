#pragma once

// Rearming ships at bases.

// Rearms the ships lying at every base that asked for it, as far as the base's
// supplies and each ship's pulse allow.
void RearmShipsAtBases();
