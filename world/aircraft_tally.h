#pragma once

#include <cstdint>

// Lists the aircraft type in its side's combat tally (types below 76 Japanese) and
// counts into its entry: kind 0 one plane damaged, 1 one destroyed, 2 `value` planes
// in action; other kinds only list it. Types below 1 are ignored.
void TallyAircraftType(int32_t aircraftType, int32_t kind, int32_t value);
