#pragma once
#include <cstdint>

// A pilot's experience reduced by his fatigue (fatigue counts up to 90); 0 for an
// id outside the table.
int16_t GetPilotEffectiveSkill(int32_t pilot);
