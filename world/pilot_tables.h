#pragma once
#include <cstddef>
#include <cstdint>

#include "world/pilot_plane.h"
#include "world/world_constants.h"

// Slots of gPilot and gPlane are handed out from free lists and high-water marks
// (gPilotCount, gPlaneCount, in world/pilot_plane.h); ids 1-29,999, never 0.

// A pilot or plane id that may index its table (the tables exist).
inline bool IsPilotId(int32_t id) { return id >= 1 && id < MAX_PILOTS && gPilot != nullptr; }
inline bool IsPlaneId(int32_t id) { return id >= 1 && id < MAX_PLANES && gPlane != nullptr; }

// Pilot fates (Pilot.fate).
constexpr uint8_t FATE_EMPTY = 0;
constexpr uint8_t FATE_ON_DUTY = 1;
constexpr uint8_t FATE_WOUNDED = 2;
constexpr uint8_t FATE_CAPTURED = 3;
constexpr uint8_t FATE_KILLED = 4;

// How often each surname (nationality x 100 + k) has been given out; saved.
extern int16_t gPilotNameUse[NATIONALITY_COUNT * 100];
// The game day (turn) of the last pilot purge: a table that is only crowded is purged
// at most once a game day. Game time, not the clock, so that a game plays alike however
// fast it runs; not saved (entering a game purges afresh).
extern int32_t gPilotPurgeDay;

// Takes a pilot slot (free list first, else the high-water mark), purging dead and
// orphaned pilots first when the table is crowded; 0 when none is left.
int32_t FindFreePilotSlot();
// Creates an on-duty pilot in the group with the base experience (0 means 45) spread
// by two dice; 0 (after the "out of pilot slots" box) when no slot is left.
int32_t CreatePilot(uint8_t side, int16_t airGroup, uint8_t baseExperience);
// Gives the pilot a generated name and the group's nationality.
void NamePilot(int16_t airGroup, int32_t pilot);
// Frees the pilot's slot (and his leader record). A pilot with fate 0 who still
// belongs to a group is left alone.
void DeletePilot(int32_t pilot);

int32_t FindFreePlaneSlot();
// A new plane of the type and state carrying the group's weapon load; the caller
// puts it into a group. 0 when no slot is left (nothing written).
int32_t CreatePlane(uint16_t aircraftType, uint8_t state, int16_t airGroup);
void DeletePlane(int32_t plane);
// Lowest live plane of the type that belongs to no group; -1 when none.
int32_t FindUnassignedPlane(int32_t aircraftType);

// While one lives, FindUnassignedPlane answers from the list of planes that belonged to
// no group when it began, instead of scanning the whole plane table. Sound only where
// no plane leaves its group in the pass except by being deleted (new planes go into
// their group before the next look-up), so that list can only shrink: the air groups'
// replenishment and upgrades. With the index checks on every answer is compared with
// the scan.
class UnassignedPlanePass {
 public:
  UnassignedPlanePass();
  ~UnassignedPlanePass();
  UnassignedPlanePass(const UnassignedPlanePass&) = delete;
  UnassignedPlanePass& operator=(const UnassignedPlanePass&) = delete;

 private:
  bool owner_ = false;
};

// Recounts every group's on-duty pilots and drops pilots that no longer serve
// (dead and captured ones only while the table is crowded).
void RecountAirGroupPilots();

// The recount reads every pilot. While a PilotCountPass is open its first recount
// remembers which pilots it counted in which group, and later ones settle only the
// pilots noted since (NotePilotChanged, in world/roster_indexes.h, notes here too).
// So while a pass is open every change of a pilot's fate or group, and every pilot
// made or deleted, is noted by the code that makes it. Outside a pass nothing is
// kept. With the index checks on each recount from the memo is compared with a scan.
class PilotCountPass {
 public:
  PilotCountPass();
  ~PilotCountPass();
  PilotCountPass(const PilotCountPass&) = delete;
  PilotCountPass& operator=(const PilotCountPass&) = delete;

 private:
  bool owner_ = false;
};

// After a change of the pilot's fate, group or record (NotePilotChanged calls it).
void NotePilotCountChanged(int32_t pilot);
// End of the new-game pilot build: a pilot with a leader record takes its rank.
void SyncPilotRanks();
// The same for one pilot.
void SyncPilotRank(int32_t pilot);
// Turns the database arrival date (YYMMDD) of a pilot into days from today.
void ConvertPilotArrival(int32_t pilot);
int16_t GetPilotKills(int32_t pilot);
int16_t GetPilotMissions(int32_t pilot);

// Fixed call points of the air phase, combat and the turn end; they do nothing.
template <typename... Args>
void DoNothingPilotHook(const Args&...) {}
template <typename... Args>
void DoNothingCombatHook(const Args&...) {}

// Writes a generated name into a record's name field: a surname of the nationality
// (drawn from gRandom, favouring little-used names), a blank, an initial from the id
// and a full stop. The field holds at most fieldSize characters; the name is cut to
// fit and terminated when there is room. Shared by pilots and leaders.
void WriteGeneratedName(int nationality, int32_t id, char* field, size_t fieldSize);
