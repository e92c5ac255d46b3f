#pragma once
#include <cstdint>

// Bases the theatre planning draws shipping from.

// The nearest base of the side of `sideRef` within 60 hexes of `near` whose cargo ships
// exceed need + 2999 and that is not marked short; 0 when none.
int16_t FindNearestSuppliedFriendlyBase(int16_t sideRef, int16_t need, int16_t near);
