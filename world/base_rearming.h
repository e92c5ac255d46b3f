#pragma once

// Rearming ships at bases.

// Rearms the requested ships at every base.
void RearmShipsAtBases();
