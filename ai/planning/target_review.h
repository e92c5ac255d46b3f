#pragma once
#include <cstdint>

// A theatre headquarters' review of its target and the report of its objectives.

// Reviews the headquarters' target against its objective list and reports its bases.
void ReportHqObjectives(int16_t hq);
