#pragma once
#include <cstdint>

// Indexes of the pilot and leader tables for the passes that staff many air groups,
// units and ships in one go: the live pilots, the reserve pilots by the nationality of
// their group, the lowest free leader slot and the reserve leaders.
//
// Who builds them: each such pass holds a RosterIndexPass while it runs (the daily
// air-group refresh, carrier repairs and commander upkeep; the new-game build of
// commanders, captains and air groups). The first question asked of a table in the
// outermost open pass builds that table's indexes with one scan.
// When they are current: while a pass is open, every change to what they hold is
// reported through the Note functions below by the service that makes it (creating,
// deleting, moving and seating pilots; naming and clearing leaders), so no answer is
// stale. New code that changes those fields inside a pass reports them the same way.
// Outside a pass nothing is kept and the queries scan the tables: they answer alike
// wherever they are called. With the index checks on (world/index_checks.h)
// every answer taken from an index is compared with the scan, stopping on a difference.
class RosterIndexPass {
 public:
  RosterIndexPass();
  ~RosterIndexPass();
  RosterIndexPass(const RosterIndexPass&) = delete;
  RosterIndexPass& operator=(const RosterIndexPass&) = delete;
};

// Pilots below the high-water mark whose record is not empty, whatever their fate.
int32_t CountLivePilots();
// The highest-numbered reserve pilot (on duty, no plane, not yet serving, wound below
// 20) of a group of the nationality; 0 when none.
int32_t FindReservePilotOfNationality(int nationality);
// Whether a purge of the pilot table would delete nothing: one in this pass deleted
// nothing and no pilot has changed since. Always false outside a pass.
bool IsPilotPurgeFruitless();
// After a purge of the pilot table, with the number of pilots it deleted.
void NotePilotPurge(int32_t deleted);
// The lowest free leader slot (IsFreeLeaderSlot); 0 when none.
int32_t FindLowestFreeLeaderSlot();
// The lowest reserve leader (negative location link, no ship or group, arrived, with
// a name) of the nationality and rank; 0 when none.
int32_t FindReusableLeader(int32_t nationality, int32_t rank);

// After a change of a pilot's fate, plane, wound, waiting time or group.
void NotePilotChanged(int32_t pilot);
// After a change of a group's nationality, which files its pilots anew.
void NoteAirGroupNationalityChanged(int16_t airGroup);
// After a change of a leader's name or location link.
void NoteLeaderChanged(int32_t leader);
