#pragma once
#include <cstdint>

// Formation settings that callers set around a formation.
extern uint8_t gAllowReservedShips;
extern uint8_t gIdleShipFormationMode;
extern uint8_t gConvoyFormationMode;
