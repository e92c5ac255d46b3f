#pragma once
#include <cstdint>
#include <span>

// The airfield drives: air groups, engineers and support units leapfrog along a chain of
// airfields toward the front. Airfield lists run rear to front; only the first `count`
// entries take part. Pair lists hold (group or unit, index of its airfield) pairs.

// Moves the group at most one airfield along the chain: toward the target airfield
// (index `targetIndex`), never behind the group's own index `groupIndex`, never beyond
// its range nor onto an airfield that cannot take it.
void ExecuteOffensiveDrive(int16_t hq, int16_t group, int16_t groupIndex, int16_t targetIndex, int16_t target,
                           int16_t unitIndex, int16_t unit, int16_t leadGroup, int16_t count,
                           std::span<const int16_t> airfields);
// One drive along the airfields with the groups, the rotating lead group sought among
// the first `groupStart` of them, and the engineer and aviation support units rotated
// by the turn.
void RunAirfieldDrive(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                      int16_t airHqUnit, int16_t groupStart, std::span<const int16_t> engineers,
                      std::span<const int16_t> supports, int16_t count, int16_t groupCount,
                      int16_t engineerCount, int16_t supportCount);
// The same with a fixed lead group, engineer unit and support unit.
void RunSingleUnitAirfieldDrive(std::span<const int16_t> airfields, std::span<const int16_t> groups, int16_t hq,
                                int16_t airHqUnit, int16_t leadGroup, int16_t engineer, int16_t support,
                                int16_t count, int16_t groupCount);
// Each listed group is driven toward its own airfield, each listed engineer unit sent to
// its own; the unit of the day is chosen from `units` by the turn.
void RunListedAirfieldDrive(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                            std::span<const int16_t> airfields, std::span<const int16_t> engineerPairs,
                            std::span<const int16_t> groupPairs, int16_t groupPairCount, int16_t count,
                            int16_t engineerPairCount, int16_t unitCount);
// Keeps each listed air group (pairs of group and airfield index) on its airfield.
void RunAirGroupGarrisons(int16_t hq, std::span<const int16_t> units, int16_t leadGroup,
                          std::span<const int16_t> airfields, std::span<const int16_t> groupPairs,
                          int16_t groupPairCount, int16_t count, int16_t unitCount);
// Transfers the free naval air groups at `from` that can reach `to` there, once `to` is
// supported and supplied; until then orders what it lacks. The support unit (0 none)
// becomes to's aviation support unit.
void MoveAirGroupsToBase(int16_t hq, int16_t from, int16_t to, int16_t supportUnit);
