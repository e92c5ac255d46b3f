#pragma once

#include <cstdint>

// Daily support passes over the bases: the nearest enemy base of each, and the
// garrisons of occupied Chinese bases.

// Each base's nearest enemy base that counts (a real airbase with planes, or a garrison
// above a quarter of its own) and its distance; a base with none keeps yesterday's.
void ComputeNearestEnemyBases();
// The garrison value the base needs: half of 20 per size of port and airfield plus its
// ready elements (manpower aside).
int16_t RequiredGarrison(int16_t base);
// A base whose garrison falls short of the need loses airfield and port condition,
// supply, fuel and ready elements at random, the more the larger the shortfall.
void DamageUndergarrisonedBase(int16_t base, int16_t need);
// With a human Japanese player, each Chinese base the Japanese hold with too small a
// garrison takes that damage.
void CheckOccupiedBaseGarrisons();
