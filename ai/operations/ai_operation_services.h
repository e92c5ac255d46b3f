#pragma once
#include <cstdint>

// Small services the computer's planning asks of the operations layer.

// Worn or empty Japanese task forces of the planned zone far from port head home (only
// while side 0 acts).
void ReturnWornTaskForces();
