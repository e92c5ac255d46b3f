/*
 * Answers 0 for every ship class, whatever id is passed.
 */
#include "world/ship_class_value.h"

int32_t RollShipClassValue(int16_t) { return 0; }
