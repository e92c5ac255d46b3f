#pragma once

// The ground combat of the day.

// Bombardment, deliberate and shock attacks in every contested hex.
void ResolveGroundCombat();
