#pragma once

// Daily support passes over the bases.

// Each base's nearest enemy base and its distance.
void ComputeNearestEnemyBases();
// Undergarrisoned occupied bases take damage.
void CheckOccupiedBaseGarrisons();
