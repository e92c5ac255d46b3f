#include "world/combat_state.h"

int32_t gCombatKind = 0;
int16_t gRaidDistance = 0;
int16_t gRaidTarget = 0;
int16_t gKamikazeAttack = 0;
int16_t gCoastalFire = 0;
int16_t gCombatTargetShip = 0;
