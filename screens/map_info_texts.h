#pragma once

#include <cstdint>

// The map's information texts that need nothing of the map itself: the loadout of one
// plane and the ships in a base's port. Each appends to a hover-text buffer of
// HINT_TEXT_SIZE bytes; " ~ " and "~" end a line.

// "type ~ " then "count  device ~ " per loaded weapon slot, then " ~ "; nothing for a
// plane outside the table.
void FormatPlaneLoadoutLine(int32_t plane, char* out);
// "count x type ~ " for every ship type (1-48) with arrived ships at the base.
void FormatPortShipsHint(int16_t base, char* out);
