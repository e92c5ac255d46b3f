#include "world/combat_tallies.h"

CombatSummary gCombatSummary;
uint8_t gCoastalGunsFiredBack = 0;
int16_t gRetreatingSide = -1;
int32_t gCombatHitCount = 0;
int32_t gTargetSlotCount = 0;
int32_t gTargetSlotKeys[10];
int32_t gTargetSlotHits[10];
int32_t gSideAircraftTotals[2][5];
