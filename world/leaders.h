#pragma once

#include <cstdint>

// Commanders of headquarters, bases, units and task forces, ship captains and
// air-group commanders. Ids 1-24,999; a slot is free while its name does not begin
// with a capital letter. Leaders made in play have Leader.condition 0, leaders of the
// leader database 100.

// Finds a free slot, else reuses an idle generated leader (lowest rank weight
// first), tidying stale links and trying once more before giving up; the slot is
// returned cleared. 0 when the table is full.
int32_t FindFreeLeaderSlot();
// Generated name and nationality: from the location (a positive id) or the negated
// nationality (0 or below).
void NameLeader(int32_t locationOrNationality, int32_t leader);
// The same with the nationality of the ship (a positive id) or the negated nationality.
void NameShipCaptain(int32_t shipOrNationality, int32_t leader);

// A new commander for the task force (nothing when the table is full).
void CreateTaskForceLeader(int16_t taskForce);
// The rank (an index of gRankNames) a ship of the type calls for as captain: the
// Japanese table for nationalities 0-2, the Allied one above; 0 for types beyond it.
int32_t CaptainRank(int16_t shipType, int nationality);
// A captain for the ship; rank 0 takes the ship's nationality and the rank for its
// type, reusing a reserve leader when one fits. Returns the leader, 0 when none.
int32_t AssignShipCaptain(int16_t ship, int32_t rank, int32_t nationality);
// A commander for a headquarters, base or unit: with a source location, of the
// source commander's rank; else of the rank for the location's type and nationality.
// A negated location gives a spare commander for it that commands nothing yet.
void AssignLeader(int16_t location, int16_t source, int32_t nationality);
// The leader record of the group's commanding pilot (pilot 0: a record without pilot).
void AssignAirGroupLeader(int32_t pilot, int16_t airGroup);
// Picks the group's commander among its serving pilots (highest rank, then
// experience) and tidies the pilots' leader records.
void SelectAirGroupCommander(int16_t airGroup);

// Turn-end checks: an invalid commander is dropped, a rank outside the band for the
// command is brought to the band's lowest rank.
void RepairTaskForceLeader(int16_t taskForce);
void RepairUnitLeader(int16_t location);

// Frees the new-group rows 2400-2999 that have no planes left or no place: planes to
// the pool, pilots to the parent group while it has room, the row reset.
void ReleaseEmptyAirGroupSlots();

// Clears a leader record after dropping the commands that still name it (a group's,
// location's or ship's link back to it), so that no record points at a freed slot.
void ReleaseLeaderRecord(int32_t leader);

// Zeroes one leader record, making the slot free again. Ids outside the table are
// ignored.
void ClearLeaderRecord(int32_t leader);
