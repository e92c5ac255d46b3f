#pragma once

#include <cstdint>

// A whole group (rows 1-2199) can be divided into three split-off groups (rows
// 2200-2399, "/A", "/B", "/C") that share its planes and pilots, and joined again.

// True when at least n rows of 2200-2399 are free.
bool HasFreeSplitSlots(int16_t count);
// Whether the group may be split now; changes nothing.
bool CanAirGroupSplit(int16_t group);
// Splits the group into three; the first split-off group, 0 when nothing was done.
int16_t SplitAirGroup(int16_t group);
// Creates the split-off groups and shares the planes and pilots out.
void SplitIntoThreeGroups(int16_t group, int16_t count);
// Moves up to count planes of one state from one group to another, each with a pilot.
void MoveAirGroupPlanesByState(int16_t from, int16_t to, uint8_t state, int32_t count);
// Moves every plane and every pilot of one group to another.
void MergeAirGroupInto(int16_t from, int16_t to);
// Whether the split-off group's family can be joined again; changes nothing.
bool CanRecombineAirGroup(int16_t splitGroup);
// Joins the three split-off groups into their whole group; the whole group, 0 when
// nothing was done.
int16_t RecombineAirGroup(int16_t splitGroup);
