#pragma once

#include <cstdint>

// A ground unit's present strength against its table of organisation, counting the
// sub-units divided from it.

// Ready devices only, as a percentage of the TOE (100 x present when nothing is required).
int32_t GetUnitToeReadyPercent(int16_t unit);
// Ready and disabled devices together, likewise.
int32_t GetUnitToePercent(int16_t unit);
