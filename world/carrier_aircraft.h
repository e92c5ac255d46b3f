#pragma once

#include <cstdint>

// Whether planes of the aircraft type can fly from carriers.
bool IsCarrierCapableType(int32_t aircraftType);
