#pragma once

#include <cstdint>

// The computer's routine handling of a headquarters' air force: supply runs, fighter
// ratios, combat air patrol levels, withdrawals, raids and night missions.

// Fighter planes flying combat air patrol in the group's hex (groups patrolling at 100
// or more do not count).
int16_t LocalCapStrength(int16_t group);
