#pragma once

#include <cstdint>

// The leading pilots list: a side's pilots with kills, ranked by their kills.

// The list of the side; 1 when it was left with Exit, else 0. Every listed pilot's
// record is put right (RepairPilotRecord) before it is shown.
int32_t PilotListScreen(int16_t side);
// A pilot of the side by his nationality: 1 IJ Army and 2 IJ Navy fly for side 0,
// 4-19 for side 1; nationality 3 and any other side belong to neither.
bool IsPilotOfSide(int32_t pilot, int16_t side);
