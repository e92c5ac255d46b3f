#include "combat/bombing_effects.h"

void UpdateBaseElementSlots(int16_t) {}
