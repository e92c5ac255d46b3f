#pragma once

#include <cstdint>

// Ship speeds as the screens show them: read without filling the ships' speed caches,
// since drawing changes no record.

// What GetShipMaxSpeed gives.
int16_t ShownShipMaxSpeed(int16_t ship);
