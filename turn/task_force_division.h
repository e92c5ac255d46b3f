#pragma once

// Splitting off the crippled ships of task forces.

// Crippled ships leave their task forces in a new one.
void DivideCrippledTaskForces();
