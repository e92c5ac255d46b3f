#pragma once

#include <cstdint>

// The fixed objective lists of the theatre headquarters, opened by plan stage.

// The base at the position of the headquarters' list; 0 outside the list or when the
// base is not in play.
int16_t GetObjectiveListEntry(int16_t hq, int32_t position);
// How much of the headquarters' list its plan stage opens.
int32_t GetObjectiveListLength(int16_t hq);
