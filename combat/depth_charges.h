#pragma once
#include <cstdint>

// Escorts' depth-charge patterns against a submarine. gRaidDistance holds the
// submarine's depth: a charge reaches it when the device's range is at least ten times
// the depth.

// The escort drops a pattern from each ASW slot that reaches the submarine's depth,
// unless its commander evades the escort first. Nothing once the submarine is flooded
// past saving.
void RunEscortDepthChargeAttack(int16_t escort, int16_t sub);
// One pattern of that many charges of the device, resolved charge by charge; the
// captain is the submarine's.
void ResolveDepthChargeHits(int16_t device, int16_t charges, int16_t sub, int16_t aspect, int16_t captain);
// The depth limit of each pattern: 15 where the escort's task force stands in
// shallow or coastal water.
constexpr int16_t SHALLOW_DEPTH_LIMIT = 15;
