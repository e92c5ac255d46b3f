#pragma once
#include <cstdint>

// Assaults, base capture and the defenders' fates.

// The assault of the unit's side in its hex.
void ResolveAssault(int16_t unit);
