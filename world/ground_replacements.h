#pragma once

// Replacements of ground units.

// The day's ground replacement phase.
void DistributeBaseSupply();
