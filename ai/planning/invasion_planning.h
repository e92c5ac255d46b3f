#pragma once
#include <cstdint>

// The full invasion step of a theatre headquarters' objective planning.

// Weighs the headquarters' target against the carrier and air situation, earmarks its
// ground units at the supply base (else the stage base), forms the invasion task force
// and sends it off with its escorts; may instead order a quick troop move, stage the
// shipping at the stage base or turn on the jump-off base first. True only when an
// invasion task force sailed.
bool PlanInvasion(int16_t hq);
