#pragma once
#include <cstdint>

// Credits the location's side with army loss points: the amount weighed by the
// location's nationality, added to the campaign's and the turn's tallies.
void AddSidePoints(int16_t location, int32_t amount);
