/*
 * Turns a lost plane into its consequences and keeps the experience of pilots and ship crews.
 * HandlePlaneLoss is the hub: it copies the plane, deletes it, counts the loss, settles the
 * pilot's fate, then credits the victor or books the loss under its cause. Settling and crediting
 * both end in report functions, which also track the notable loss and the top scorer. The tallies
 * are kept twice, for the game and for the turn, and must move together. The public functions
 * check ids on entry.
 */
#include "world/pilot_experience.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/aircraft_tally.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/leader_rank_index.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/roster_indexes.h"
#include "world/screen_panel_ids.h"
#include "world/world_queries.h"

// Ranks of several services stand one after another, so an abbreviation repeats: CPT is at 3, 19,
// 28 and 35. The index carries the meaning, and RepairPilotRecord's bands are indexes into this
// order.
const char* const gRankNames[RANK_NAME_COUNT] = {
    "WO",   "2LT",  "1LT",  "CPT",  "MAJ",  "LTC", "COL",  "MGEN", "LGEN", "GEN",  "PO2",
    "PO1",  "CPO",  "WO",   "ENS",  "LTJG", "LT",  "LCDR", "CDR",  "CPT",  "RADM", "VADM",
    "ADM",  "ENS",  "LTJG", "LT",   "LCDR", "CDR", "CPT",  "RADM", "VADM", "ADM",  "FO",
    "2LT",  "1LT",  "CPT",  "MAJ",  "LTC",  "COL", "BGEN", "MGEN", "LGEN", "GEN",  "PO",
    "FO",   "FLT",  "SLDR", "WCDR", "GCPT", "ACOM", "AVM", "AM",   "ACM"};

int32_t gNotableLostPilot;
int32_t gTopScoringPilot;

namespace {

// Rescue chance in per cent by loss position (0-3) and side.
constexpr int RESCUE_CHANCE[4][2] = {{11, 33}, {22, 44}, {33, 55}, {55, 77}};

bool IsFlightId(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS; }
int SideIndex(int32_t side) { return side == SIDE_ALLIED ? 1 : 0; }

// The array order must match TURN_PILOTS_RESCUED, CAPTURED and KILLED (0, 1, 2), since row picks
// both tallies. A captured Allied pilot has row 1 and side 1, so turn slot 3 rises.
void TallyPilot(int side, int row) {
  int32_t* game[] = {gCampaignState.pilotsRescued, gCampaignState.pilotsCaptured, gCampaignState.pilotsKilled};
  ++game[row][side];
  ++gCampaignState.turnCounters.shortCounts[row * 2 + side];
}

// Changes a side's game tally and the matching turn tally of planes lost.
void CountSideLoss(int32_t (&game)[2], int turnRow, int side, int32_t change) {
  game[side] += change;
  gCampaignState.turnCounters.counts[turnRow * 2 + side] += change;
}

void TallyTypeLoss(int32_t type, int cause) {
  if (!IsAircraftTypeId(type)) return;
  AircraftType& row = gAircraftTypes[type];
  ++row.turnCounts[cause];
  ++row.lossesCampaign[cause];
}

// A leader shot down loses his command: the group's link and the record go. The
// pilot's own link goes too: left on a freed slot, it would name whoever takes the
// slot next, and a later pick of the group's commander would clear that stranger.
void ReleasePilotLeader(Pilot& pilot) {
  if (!IsLeaderId(pilot.leader)) return;
  // The group's link is cleared only if it names this leader; a group led by someone else keeps
  // its commander.
  if (IsAirGroupId(pilot.airGroup) && gAirGroups[pilot.airGroup].leader == pilot.leader) {
    gAirGroups[pilot.airGroup].leader = 0;
  }
  ReleaseLeaderRecord(pilot.leader);
  pilot.leader = 0;
}

// Ends in one of three ways: rescued (perhaps wounded), captured or killed. A kamikaze pilot skips
// both rolls and is killed; the test for it comes first because his position is -1, which must not
// index RESCUE_CHANCE. Over an enemy base (position 0) side 0 has 11 chances in 100, over a
// friendly base (3) the Allied side has 77.
void SettlePilotFate(int32_t pilotId, int32_t flight, int side, int position, bool kamikaze) {
  Pilot& pilot = gPilot[pilotId];
  if (!kamikaze && position >= 0 && RollRandom(100) < RESCUE_CHANCE[position][side]) {
    pilot.plane = 0;
    TallyPilot(side, TURN_PILOTS_RESCUED);
    if (RollRandom(99) < 50) {
      pilot.fate = FATE_WOUNDED;
      pilot.wound = static_cast<uint8_t>(RollRandom(100));
      NotePilotChanged(pilotId);
    }
    // The report goes before the release of the leader record: ReportPilotFate takes a pilot with
    // under 5 kills only if he still has a leader link.
    if (pilot.kills > 0 || pilot.leader > 0) ReportPilotFate(pilotId, flight);
    if (pilot.wound > 7) ReleasePilotLeader(pilot);
    return;
  }
  bool captured = !kamikaze && RollRandom(99) < 50;
  pilot.plane = -1;
  TallyPilot(side, captured ? TURN_PILOTS_CAPTURED : TURN_PILOTS_KILLED);
  // A pilot with neither kills nor a leader record leaves nothing to remember, so his record is
  // deleted and nothing after this may touch it. The others stay on file as captured or killed.
  if (pilot.kills == 0 && pilot.leader < 1) {
    DeletePilot(pilotId);
    return;
  }
  pilot.fate = captured ? FATE_CAPTURED : FATE_KILLED;
  NotePilotChanged(pilotId);
  ReportPilotFate(pilotId, flight);
  pilot.fatigue = 0;
  pilot.fatiguePoints = 0;
  ReleasePilotLeader(pilot);
}

// The type's air-combat loss is counted before the victor is looked up, so it stands even when the
// victor's plane or pilot id is not valid.
void CreditVictor(int32_t victorPlane, int32_t lostType) {
  TallyTypeLoss(lostType, LOSS_AIR_COMBAT);
  if (!IsPlaneId(victorPlane)) return;
  int32_t pilotId = gPlane[victorPlane].pilot;
  if (!IsPilotId(pilotId)) return;
  Pilot& pilot = gPilot[pilotId];
  // The 16-bit tallies hold at their top rather than wrap to a negative count.
  if (pilot.kills < INT16_MAX) ++pilot.kills;
  if (IsAirGroupId(pilot.airGroup)) {
    AirGroup& group = gAirGroups[pilot.airGroup];
    if (group.kills < INT16_MAX) ++group.kills;
    // Group morale never passes 99: a group at 98 stops there instead of reaching 100.
    if (group.morale < 99) group.morale = static_cast<uint8_t>(std::min(group.morale + 2, 99));
  }
  // The first roll gives 65 to 129, so a pilot below 65 gains a point for certain. The second
  // gives 65 to 99 and adds a tenth of what he lacks to 100: from 50 he goes to 51, then by (100 -
  // 51) / 10 = 4 to 55.
  if (pilot.experience < 99 && 65 + RollRandom(65) > pilot.experience) {
    ++pilot.experience;
    if (pilot.experience < 80 && 65 + RollRandom(35) > pilot.experience) {
      pilot.experience = static_cast<uint8_t>(pilot.experience + (100 - pilot.experience) / 10);
    }
  }
  // A first victory goes unreported and does not compete for top scorer.
  if (pilot.kills >= 2) ReportKillCredit(pilotId, gPlane[victorPlane].flight);
}

}  // namespace

const char* GetRankName(int32_t rank) { return rank >= 0 && rank < RANK_NAME_COUNT ? gRankNames[rank] : ""; }

int16_t GetPilotEffectiveSkill(int32_t pilot) {
  if (!IsPilotId(pilot)) return 0;
  const Pilot& p = gPilot[pilot];
  // Half the capped fatigue is taken off as per cent, so at most 45: experience 80 with fatigue 90
  // gives 55 x 80 / 100 = 44.
  int fatigue = std::min<int>(p.fatigue, 90);
  return static_cast<int16_t>((100 - fatigue / 2) * p.experience / 100);
}

void AddPilotExperience(int32_t pilot, int32_t points) {
  if (!IsPilotId(pilot)) return;
  Pilot& p = gPilot[pilot];
  // The experience at entry; the charges below use it even after a step has raised the pilot's own
  // value.
  int32_t e = p.experience;
  int32_t gain = 2 * points;
  if (RollRandom(100) < e) gain /= 2;
  // Large awards outrun the fall of e / 2 a call, so a seasoned pilot's points climb;
  // they hold at the 16-bit top rather than wrap to a large negative count.
  int32_t total = std::clamp<int32_t>(p.experiencePoints + gain, INT16_MIN, INT16_MAX);
  // Points above the experience are spent. With experience 40, 30 points and a gain of 20, the
  // total of 50 drops by 20 to 30; if the random limit exceeds 40, experience becomes 41 and
  // another 20 go, leaving 10.
  if (total > e && e < 100) {
    total -= e / 2;
    if (e < 30 + RollRandom(30)) {
      ++p.experience;
      total -= e / 2;
    }
  }
  p.experiencePoints = static_cast<int16_t>(total);
}

void RollShipCrewExperience(int16_t ship, int32_t level) {
  if (!IsShipId(ship)) return;
  Ship& row = gShips[ship];
  uint8_t& experience = gCampaignState.pulseMark < 12 ? row.expNight : row.expDay;
  // With level 10, a crew below 60 gains 1 to 10 at once. From 60 on it gains at most 1, with a
  // chance that shrinks as experience grows: 10 in 60 at experience 60.
  if (experience < level + 50) {
    // A green crew learns fast and past 99 (the byte holds at 255 rather than wrap);
    // a level below 1 still takes its draw, so the dice stay in step, and teaches 1.
    int32_t gain = RollRandom(std::max(level, 0)) + 1;
    experience = static_cast<uint8_t>(std::min<int32_t>(experience + gain, UINT8_MAX));
  } else if (RollRandom(experience) < level && experience < 99) {
    // The roll is taken before the test for 99, so a crew at the top still uses up its draw.
    ++experience;
  }
}

int32_t ClassifyLossPosition(int32_t flight) {
  if (!IsFlightId(flight)) return 1;
  const Flight& f = gFlights[flight];
  int16_t side = gFlightIcons[flight].side;
  int32_t nearestFriend = INT32_MAX;
  int32_t nearestEnemy = INT32_MAX;
  // Returns 3 or 0 when the location stands in the destination hex itself, which settles the
  // matter; otherwise it only updates the nearest distances and returns -1 for undecided.
  auto look = [&](int16_t id) -> int32_t {
    if (!IsLocationValid(id)) return -1;
    const Location& row = gLocations[id];
    int32_t distance = HexDistanceXY(row.x, row.y, f.destX, f.destY);
    bool enemy = gMapIcons[id].side != side;
    if (distance == 0) return enemy ? 0 : 3;
    int32_t& nearest = enemy ? nearestEnemy : nearestFriend;
    nearest = std::min(nearest, distance);
    return -1;
  };
  // Bases are searched before task forces, so a base in the hex outranks a task force there.
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    int32_t decided = look(id);
    if (decided >= 0) return decided;
  }
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    int32_t decided = look(id);
    if (decided >= 0) return decided;
  }
  // A tie counts as nearer the enemy, and so does finding no location at all: both distances are
  // then INT32_MAX.
  return nearestFriend < nearestEnemy ? 2 : 1;
}

void HandlePlaneLoss(int32_t plane, int32_t credit) {
  // A free slot holds no plane, so it must not be counted as a loss.
  if (!IsPlaneId(plane) || gPlane[plane].state == PLANE_FREE) return;
  // A copy, because type, pilot and flight are still needed after DeletePlane has dealt with the
  // record.
  const Plane lost = gPlane[plane];
  int16_t groupId = lost.airGroup;
  int side = IsAirGroupId(groupId) ? SideIndex(gAirGroups[groupId].side) : 0;
  int32_t type = lost.aircraftType;
  int32_t flight = IsFlightId(lost.flight) ? lost.flight : 0;
  int16_t kind = flight != 0 ? gFlights[flight].mission : 0;
  bool kamikaze = kind == FLIGHT_KIND_KAMIKAZE;
  // Tallied here and again below: the summary shows half the destroyed count.
  TallyAircraftType(type, 1, 0);

  // The kamikaze test comes first, so even over his own base such a pilot gets no rescue position.
  // For LOSS_OVER_OWN_BASE the place is known and the search is skipped.
  int position = kamikaze ? -1 : credit == LOSS_OVER_OWN_BASE ? 3 : ClassifyLossPosition(flight);

  DeletePlane(plane);
  if (flight != 0) {
    Flight& f = gFlights[flight];
    --f.planeCount;
    if (!kamikaze) f.lossTally = static_cast<int16_t>(f.lossTally + 4);
  }
  // The type indexes the arrays below, so a plane without a proper type stops here, before its
  // pilot's fate and the cause of loss.
  if (!IsAircraftTypeId(type)) return;
  ++gCampaignState.aircraftLosses[type];
  ++gCampaignState.turnTallies[type];
  TallyAircraftType(type, 1, 0);

  if (IsPilotId(lost.pilot) && gPilot[lost.pilot].fate != FATE_EMPTY) {
    SettlePilotFate(lost.pilot, flight, side, position, kamikaze);
  }

  // LOSS_OVER_OWN_BASE matches none of these branches: the plane is in the totals by type above
  // but under no cause.
  if (credit >= 0 && credit != LOSS_OVER_OWN_BASE) {
    CreditVictor(credit, type);
  } else if (credit == LOSS_NO_ENEMY || credit == LOSS_CRASH) {
    CountSideLoss(gCampaignState.operationalLosses, TURN_OPERATIONAL_LOSSES, side, 1);
    TallyTypeLoss(type, LOSS_OPERATIONAL);
  } else if (credit == LOSS_TO_FLAK) {
    CountSideLoss(gCampaignState.flakLosses, TURN_FLAK_LOSSES, side, 1);
    // A flak loss is taken off the side's operational tallies.
    CountSideLoss(gCampaignState.operationalLosses, TURN_OPERATIONAL_LOSSES, side, -1);
    TallyTypeLoss(type, LOSS_FLAK);
  } else if (credit == LOSS_ON_GROUND) {
    CountSideLoss(gCampaignState.groundLosses, TURN_GROUND_LOSSES, side, 1);
    TallyTypeLoss(type, LOSS_GROUND);
  }
}

void ReportPilotFate(int32_t pilotId, int32_t flight) {
  if (!IsPilotId(pilotId)) return;
  const Pilot& pilot = gPilot[pilotId];
  if (pilot.kills < 5 && pilot.leader < 1) return;
  // The fate test also bounds the index fate - 1 into FATE_FORMATS, whose order must follow the
  // fate values.
  if (!IsAirGroupId(pilot.airGroup) || pilot.rank >= 60 || pilot.fate < FATE_ON_DUTY || pilot.fate > FATE_KILLED) return;
  if ((pilot.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH) && gCampaignState.emailGame == 0 &&
      !IsCombatDisplayOpen()) {
    static const char* const FATE_FORMATS[] = {"%s %.20s of %.20s bails out and is RESCUED",
                                               "%s %.20s of %.20s bails out WOUNDED and is RESCUED",
                                               "%s %.20s of %.20s bails out and is CAPTURED",
                                               "%s %.20s of %.20s is KILLED"};
    char line[160];
    snprintf(line, sizeof(line), FATE_FORMATS[pilot.fate - 1], GetRankName(pilot.rank), pilot.name,
             gAirGroups[pilot.airGroup].name);
    // The line is passed as an argument, not as the format, so a per cent sign in a name prints as
    // it is.
    ShowFlightEventMessage(flight, 9, "%s", line);
    AddOperationsReportLine(line);
  }
  // Runs even when no message was shown. The first pilot takes the place by default; a later one
  // needs at least equal rank and strictly more kills.
  if (!IsPilotId(gNotableLostPilot) ||
      (pilot.rank >= gPilot[gNotableLostPilot].rank && pilot.kills > gPilot[gNotableLostPilot].kills)) {
    gNotableLostPilot = pilotId;
  }
}

void ReportKillCredit(int32_t pilotId, int32_t flight) {
  if (!IsPilotId(pilotId)) return;
  const Pilot& pilot = gPilot[pilotId];
  if (!IsCombatDisplayOpen()) {
    const char* groupName = IsAirGroupId(pilot.airGroup) ? gAirGroups[pilot.airGroup].name : "";
    char line[160];
    snprintf(line, sizeof(line), "%s %.20s of %.20s is credited with kill number %d", GetRankName(pilot.rank),
             pilot.name, groupName, pilot.kills);
    ShowFlightEventMessage(flight, 9, "%s", line);
    AddOperationsReportLine(line);
  }
  // An equal score leaves the earlier pilot in place.
  if (!IsPilotId(gTopScoringPilot) || pilot.kills > gPilot[gTopScoringPilot].kills) gTopScoringPilot = pilotId;
}

int16_t GetAirGroupHeadquarters(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  const AirGroup& row = gAirGroups[group];
  if (row.aircraftType == 0 || row.side == SIDE_JAPANESE) return 0;
  // A headquarters that names itself as its own superior marks the top of a chain of command.
  auto selfCommanding = [](int16_t id) {
    return id >= 1 && IsLocationRow(id) && gLocations[id].type == LOC_TYPE_HQ && gLocations[id].hq == id;
  };
  int16_t place = GetAirGroupLocation(group);
  if (!IsLocationRow(place)) return 0;
  int16_t hq = gLocations[place].hq;
  if (!IsLocationRow(hq)) return 0;
  // Climbs from the place to its headquarters and that one's superior, stopping at the first that
  // commands itself. If neither does, the superior's own link is returned as it stands, so the
  // climb is bounded even if links form a loop.
  if (selfCommanding(hq)) return hq;
  int16_t up = gLocations[hq].hq;
  if (!IsLocationRow(up) || selfCommanding(up)) return IsLocationRow(up) ? up : 0;
  return gLocations[up].hq;
}

void RepairPilotRecord(int32_t pilotId) {
  if (!IsPilotId(pilotId)) return;
  Pilot& pilot = gPilot[pilotId];
  if (pilot.name[0] < 'A' || pilot.name[0] > 'Z') {
    DeletePilot(pilotId);
    return;
  }
  bool leads = IsLeaderId(pilot.leader);
  // The leader's rank is taken first, held to the band below, then written back, so both records
  // end up equal.
  if (leads) pilot.rank = gLeaders[pilot.leader].rank;
  if (IsAirGroupId(pilot.airGroup)) {
    AirGroup& group = gAirGroups[pilot.airGroup];
    pilot.serviceNationality = group.nationality;
    if (group.experience < 1 && group.arrivalTurn < 1 && group.planesCreated != 0) {
      group.experience = static_cast<uint8_t>(GetAirGroupAvgExperience(pilot.airGroup));
    }
  }
  // Case 1 leaves lowest at -1, so its band runs from rank 0 to 6. A highest of -1 means no band.
  int lowest = -1;
  int highest = -1;
  switch (pilot.serviceNationality) {
    case 1: highest = 6; break;
    case 2: lowest = 10; highest = 18; break;
    case 4: lowest = 23; highest = 27; break;
    case 5: case 6: case 10: case 11: case 12: case 13: case 16: case 17: lowest = 32; highest = 37; break;
    case 7: case 8: case 9: case 14: case 15: case 18: lowest = 43; highest = 48; break;
    default: break;  // no band: the rank stands
  }
  // A rank outside the band is replaced, not moved to the nearest edge: nationality 2 with rank 3
  // gets 18 - 3 = 15, LTJG.
  if (highest >= 0 && (pilot.rank < lowest || pilot.rank > highest)) pilot.rank = static_cast<uint8_t>(highest - 3);
  if (leads) {
    gLeaders[pilot.leader].rank = pilot.rank;
    NoteLeaderRankChanged(pilot.leader);
  }
}
