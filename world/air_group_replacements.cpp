/*
 * Turns a group's counters into plane and pilot records, draws single pilots for it and hands its
 * planes back to the national pool. ReplenishAirGroup runs once per group and asks
 * FillAirGroupPilots for a pilot per ready plane, with gBuildingGroupPilots raised around the
 * call. That and AddPilotToAirGroup end in FindOrCreatePilot, which tries reserves before creating
 * a pilot with the experience NewPilotExperience sets. Pilot and plane point at each other, so
 * both links have to change together.
 */
#include "world/air_group_replacements.h"

#include <algorithm>
#include <array>

#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leaders.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/world_constants.h"

uint8_t gBuildingGroupPilots;

namespace {

bool IsComputerSide(int side) { return gComputerSide == AI_PLAYS_BOTH || side == gComputerSide; }

// Ranks of the pilots of a new group's first planes, by the plane's place; the first
// column is the rank of the first pilot of a group without leader, who becomes it.
using RankRow = std::array<uint8_t, 7>;
const RankRow& PilotRankRow(int nationality) {
  static constexpr RankRow ARMY_RANKS = {5, 4, 3, 2, 1, 0, 0};
  static constexpr RankRow NAVY_RANKS = {16, 15, 14, 13, 12, 11, 10};
  static constexpr RankRow US_NAVY_RANKS = {26, 25, 24, 24, 23, 23, 23};
  static constexpr RankRow ALLIED_ARMY_RANKS = {36, 35, 34, 33, 32, 32, 32};
  static constexpr RankRow AIR_FORCE_RANKS = {47, 46, 45, 44, 43, 43, 43};
  // A nationality not listed, such as the 5 that ReplenishAirGroup fills in, gets the default row
  // with ranks 36 down to 32.
  switch (nationality) {
    case 1:
      return ARMY_RANKS;
    case 2:
      return NAVY_RANKS;
    case 4:
      return US_NAVY_RANKS;
    case 3:
    case 7:
    case 8:
    case 9:
    case 14:
    case 15:
      return AIR_FORCE_RANKS;
    default:
      return ALLIED_ARMY_RANKS;
  }
}

// Gives columns 1 to 6, since column 0 is kept for the future leader. Place 8 falls in column 5,
// which is rank 23 in the row of nationality 4.
int PilotRankColumn(int32_t place) {
  if (place <= 1) return 1;
  if (place <= 3) return 2;
  if (place <= 5) return 3;
  if (place <= 7) return 4;
  if (place <= 11) return 5;
  return 6;
}

// A reserve pilot's worth: experience (or effective skill without experience) over
// fatigue, at least 1.
int32_t ReserveScore(int32_t id) {
  const Pilot& p = gPilot[id];
  int32_t skill = p.experience != 0 ? p.experience : GetPilotEffectiveSkill(id);
  // Fatigue counts in whole tens: experience 80 scores 80 at fatigue 9, but 80 / 3 = 26 at fatigue
  // 25.
  return std::max(skill / (p.fatigue / 10 + 1), 1);
}

// Picks the highest ReserveScore among the group's listed pilots, 0 when none qualifies. It wants
// availableTurn of 1 or more, while AssignPilotToPlane wants 0, so the two never compete for a
// pilot. Equal scores go to fewer missions, and a full tie to the later one in the list.
int32_t BestReservePilot(int16_t airGroup) {
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPilots(airGroup, pilots, AIR_GROUP_LIST_CAPACITY);
  int32_t best = 0;
  int32_t bestScore = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = pilots[i];
    const Pilot& p = gPilot[id];
    if (p.plane >= 1 || p.airGroup != airGroup || p.availableTurn < 1 || p.wound >= 10 || p.fate != FATE_ON_DUTY) {
      continue;
    }
    int32_t score = ReserveScore(id);
    if (best == 0 || score > bestScore || (score == bestScore && p.missions <= gPilot[best].missions)) {
      best = id;
      bestScore = score;
    }
  }
  return best;
}

// Experience of a new pilot for home group h.
int32_t NewPilotExperience(const AirGroup& home) {
  // Returns before the pool is touched, so pilots made while a group is built cost the nation
  // nothing.
  if (gBuildingGroupPilots != 0) return home.experience;
  bool opening = gCampaignState.turn <= 1;
  int nationality = home.nationality;
  bool known = nationality < NATIONALITY_COUNT;
  int32_t start = known ? gCampaignState.pilotStartExperience[nationality] : 0;
  if (known && gCampaignState.pilotPool[nationality] > 0) {
    if (opening) return home.experience;
    // The pool pays one pilot, and this happens only after turn 1 because the opening case has
    // already returned.
    --gCampaignState.pilotPool[nationality];
    return start;
  }
  if (opening) return home.experience;
  // With the pool empty the new pilot is weaker. A start value of 50 becomes 45 for the computer
  // at difficulty 3, 37 at difficulty 2, and 25 in the remaining cases.
  if (IsComputerSide(home.side) && gDifficulty == 3) return start * 9 / 10;
  if (IsComputerSide(home.side) && gDifficulty == 2) return start * 75 / 100;
  return start / 2;
}

}  // namespace

namespace {

// Why FindOrCreatePilot came back empty-handed.
enum class PilotShortage { NONE, TABLE_FULL, NOT_CREATED };

// Steps shared by the daily draw and the player's command: a reserve pilot of the
// group, else one of its nationality from anywhere, else a new one.
int32_t FindOrCreatePilot(int16_t airGroup, int16_t homeId, PilotShortage& shortage) {
  AirGroup& group = gAirGroups[airGroup];
  const AirGroup& home = gAirGroups[homeId];
  shortage = PilotShortage::NONE;
  group.pilotCount = 0;

  int32_t found = BestReservePilot(airGroup);
  if (found == 0) found = FindReservePilotOfNationality(home.nationality);
  if (found != 0) {
    Pilot& p = gPilot[found];
    SetPilotAirGroup(found, 0);
    p.serviceNationality = home.nationality;
    p.fate = FATE_ON_DUTY;
    ++group.pilotCount;
    // The wound turns into fatigue; the byte stops at its top, else a worn pilot would
    // come back fresh.
    p.fatigue = static_cast<uint8_t>(std::min(p.fatigue + p.wound, 255));
    // Clear the wound only after it has been added to the fatigue, or it would be lost.
    p.wound = 0;
    // Zero takes him out of BestReservePilot's choice and makes him eligible in
    // AssignPilotToPlane.
    p.availableTurn = 0;
    // He joins the home group, so a sub-group's draw lands on its parent's roster.
    // AssignPilotsToReadyPlanes later moves him to the group of his plane.
    SetPilotAirGroup(found, homeId);
    return found;
  }

  // Tested before NewPilotExperience, which may take a pilot from the pool, so a full table does
  // not use one up.
  if (CountLivePilots() > MAX_PILOTS - 3) {
    shortage = PilotShortage::TABLE_FULL;
    return 0;
  }
  // A scenario's start experience beyond the byte is held at its ends, not wrapped.
  int32_t experience = std::clamp(NewPilotExperience(home), 0, 255);
  int32_t created = CreatePilot(static_cast<uint8_t>(group.side), airGroup, static_cast<uint8_t>(experience));
  if (created == 0) {
    shortage = PilotShortage::NOT_CREATED;
    return 0;
  }
  ++group.pilotCount;
  return created;
}

int16_t HomeGroupOf(int16_t airGroup) {
  const AirGroup& group = gAirGroups[airGroup];
  return IsAirGroupId(group.parentGroup) ? group.parentGroup : airGroup;
}

}  // namespace

int32_t FillAirGroupPilots(int16_t airGroup) {
  if (!IsAirGroupId(airGroup) || gPilot == nullptr) return 0;
  int16_t homeId = HomeGroupOf(airGroup);
  const AirGroup& home = gAirGroups[homeId];
  // The flag is read from the home group, so a parent's setting also governs its sub-groups. It
  // holds back pilots only for a side the computer does not play, after turn 1 and with the home
  // group at a place.
  if (home.noReplacements == 1 && !IsComputerSide(home.side) && gCampaignState.turn > 1 && home.locationId > 0) {
    return 0;
  }
  PilotShortage shortage;
  return FindOrCreatePilot(airGroup, homeId, shortage);
}

int32_t AddPilotToAirGroup(int16_t airGroup) {
  if (!IsAirGroupId(airGroup) || gPilot == nullptr) return 0;
  PilotShortage shortage;
  int32_t pilot = FindOrCreatePilot(airGroup, HomeGroupOf(airGroup), shortage);
  if (shortage == PilotShortage::TABLE_FULL) ShowMessageBox(true, "NO PILOTS AVAILABLE!");
  if (shortage == PilotShortage::NOT_CREATED) ShowMessageBox(true, "PILOT COULD NOT BE ASSIGNED TO GROUP");
  return pilot;
}

void ReplenishAirGroup(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& group = gAirGroups[airGroup];
  if (group.planesCreated != 0) return;
  // Set before any work, so a second call returns at the test above instead of doubling the
  // planes.
  group.planesCreated = 1;
  if (group.nationality == 0) {
    // A missing nationality must be filled in before PilotRankRow reads it: rows below 1000 get 1,
    // the others 5.
    group.nationality = airGroup < 1000 ? 1 : 5;
    NoteAirGroupNationalityChanged(airGroup);
  }
  if (group.leader < 1) SelectAirGroupCommander(airGroup);
  bool leaderless = group.leader < 1;

  const RankRow& ranks = PilotRankRow(group.nationality);
  int32_t firstPilot = 0;
  group.totalCount = 0;
  for (int32_t i = 0; i < group.readyCount; ++i) {
    gBuildingGroupPilots = 1;
    // The pilot is drawn before the plane is created, so if CreatePlane gives 0 he still exists
    // and gets a rank, but no plane.
    int32_t pilot = FillAirGroupPilots(airGroup);
    gBuildingGroupPilots = 0;
    int32_t plane = CreatePlane(group.aircraftType, PLANE_READY, airGroup);
    if (plane != 0) {
      SetPlaneAirGroup(plane, airGroup);
      ++group.totalCount;
    }
    if (IsPilotId(pilot)) {
      // Without a leader, the first pilot obtained takes column 0, even if earlier draws gave
      // none. For nationality 2 the first three places then get ranks 16, 15 and 14; with a leader
      // present they get 15, 15 and 14.
      bool futureLeader = leaderless && firstPilot == 0;
      gPilot[pilot].rank = ranks[futureLeader ? 0 : PilotRankColumn(i)];
      if (futureLeader) firstPilot = pilot;
      if (plane != 0) {
        gPilot[pilot].plane = plane;
        NotePilotChanged(pilot);
        gPlane[plane].pilot = pilot;
        ++group.pilotCount;
      }
    }
  }
  auto addPlanes = [&](int32_t count, uint8_t state) {
    for (int32_t i = 0; i < count; ++i) {
      int32_t plane = CreatePlane(group.aircraftType, state, airGroup);
      if (plane == 0) continue;
      SetPlaneAirGroup(plane, airGroup);
      ++group.totalCount;
    }
  };
  addPlanes(group.damagedCount, PLANE_REPAIRING);
  addPlanes(group.reserveCount, PLANE_RESERVE);
  if (firstPilot != 0) AssignAirGroupLeader(firstPilot, airGroup);
}

void ReturnAirGroupPlanesToPool(int16_t airGroup) {
  if (!IsAirGroupId(airGroup) || gPlane == nullptr) return;
  AirGroup& group = gAirGroups[airGroup];
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(airGroup, planes, AIR_GROUP_LIST_CAPACITY);
  int side = group.side == SIDE_ALLIED ? 1 : 0;
  bool pooled = group.aircraftType < MAX_AIRCRAFT_TYPES;  // a type beyond the table has no pool
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = planes[i];
    const Plane& plane = gPlane[id];
    // Planes in flight keep their records and do not enter the pool.
    if (plane.airGroup != airGroup || plane.state == PLANE_FREE || plane.state == PLANE_FLYING) continue;
    if (pooled) {
      ++gCampaignState.aircraftPool[group.aircraftType][side];
      --gCampaignState.aircraftPoolSpent[group.aircraftType][side];
    }
    // Read before DeletePlane, because plane refers to the very row being deleted.
    int32_t pilot = plane.pilot;
    DeletePlane(id);
    if (IsPilotId(pilot)) {
      // Counts as no plane, since the pilot searches test for plane >= 1.
      gPilot[pilot].plane = -1;
      NotePilotChanged(pilot);
    }
  }
  group.totalCount = 0;
}
