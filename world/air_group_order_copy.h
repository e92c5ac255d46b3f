#pragma once

#include <cstdint>

// Copies an air group's mission orders to the other groups at its place (scope 1 the
// hex, 2 the base, 3 the task force) flying the same aircraft kind, or the same type.
void SetOrdersForAllOfKind(int16_t group, int32_t scope);
void SetOrdersForAllOfType(int16_t group, int32_t scope);
