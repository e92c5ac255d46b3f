#pragma once
#include <cstdint>

// For the index checks of a caller that holds IsLocationValid (world_queries.h) to
// change nothing in a row now: asks it, stops naming `index` when it changed the row or
// its icon, and gives its answer.
bool CheckLocationValidChangesNothing(int16_t location, const char* index);
