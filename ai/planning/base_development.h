#pragma once
#include <cstdint>

// How the theatre plan builds up a headquarters' base.

// Orders the engineers, supplies and support the base needs to grow.
void DevelopBase(int16_t hq, int16_t base);
