#pragma once
#include <cstdint>
#include <span>

// The airfield drives: air groups, engineers and support units leapfrog along a chain of
// airfields toward the front.

// One drive along the airfields (the first `count` of them) with the groups from
// `groupStart` on, the engineer and aviation support units.
void RunAirfieldDrive(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                      int16_t airHqUnit, int16_t groupStart, std::span<const int16_t> engineers,
                      std::span<const int16_t> supports, int16_t count, int16_t groupCount,
                      int16_t engineerCount, int16_t supportCount);
// Keeps each listed air group (pairs of group and airfield index) on its airfield.
void RunAirGroupGarrisons(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                          std::span<const int16_t> airfields, std::span<const int16_t> groupPairs,
                          int16_t groupPairCount, int16_t count, int16_t unitCount);
// Moves the air groups of `from` to `to` (both of one side) with the aviation support
// unit, for the headquarters.
void MoveAirGroupsToBase(int16_t hq, int16_t from, int16_t to, int16_t supportUnit);
