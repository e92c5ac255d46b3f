#pragma once

#include <cstdint>

// Choosing a new fleet commander for a task force, paid in political points.
void ExchangeTaskForceCommanderScreen(int16_t taskForce);
// Exchanging the leader of a ground unit, an air group or a ship's captain.
void ExchangeUnitLeaderScreen(int16_t unit);
void ExchangeAirLeaderScreen(int16_t group);
void ExchangeCaptainScreen(int16_t ship);
