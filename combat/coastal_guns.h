#pragma once
#include <cstdint>

// The guns of an enemy shore location fire at a ship unloading troops in their hex.
void FireCoastalGunsAtUnloadingTaskForce(int16_t shore, int16_t ship);
