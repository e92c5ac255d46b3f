#pragma once

#include <cstdint>

// Ship speeds as the screens show them: read without filling the ships' speed caches,
// since drawing changes no record.

// What GetShipMaxSpeed gives.
int16_t ShownShipMaxSpeed(int16_t ship);
// What GetTaskForceCruiseMoveAllowance and GetTaskForceFullMoveAllowance give.
int32_t ShownTaskForceCruiseMoveAllowance(int16_t taskForce);
int32_t ShownTaskForceFullMoveAllowance(int16_t taskForce);
