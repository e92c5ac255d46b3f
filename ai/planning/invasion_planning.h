#pragma once
#include <cstdint>

// The full invasion step of a theatre headquarters.

// Weighs the headquarters' target, earmarks its waiting units, forms the invasion task
// force and sends it; true only when an invasion task force was formed and sent.
bool PlanInvasion(int16_t hq);
