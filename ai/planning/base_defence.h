#pragma once
#include <cstdint>

// The daily estimate of every base's threat and defence.

// The enemy ground threat to the base; 0 for an invalid location. Overwrites the shared
// flood-fill grid.
int32_t EstimateEnemyThreatToBase(int16_t base);
// The strength of the base's own side at and around it. Overwrites the shared flood-fill
// grid.
int32_t EstimateDefenceAtBase(int16_t base);
