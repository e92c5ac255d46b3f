/*
 * Creates, reuses, links and frees the commanders of locations, ships and air groups. A link has
 * two ends, the id in the leader's record and the leader or captain field of the command, and most
 * checks here trust it only when both agree. New commanders get a slot from FindFreeLeaderSlot,
 * then a name, rank and ratings; the Repair functions later correct links and ranks that no longer
 * fit. A rank write must be followed by NoteLeaderRankChanged, and wiping a name or record by
 * NoteLeaderChanged, so that the lookups built on them stay current.
 */
#include "world/leaders.h"

#include <array>
#include <climits>
#include <cstring>

#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/leader_rank_index.h"
#include "world/location.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/roster_indexes.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

// Idle generated leaders are reused lowest weight first (1 at once), by rank 0-55.
constexpr std::array<int8_t, 56> REUSE_WEIGHT = {
    1, 1, 1, 1, 5, 6, 7, 8, 9, 10, 1, 1, 1, 1, 1, 6, 7, 8, 9, 10, 11, 12, 13, 1, 1, 1, 4, 5,
    6, 7, 8, 9, 10, 1, 1, 1, 1, 5, 6, 7, 8, 9, 10, 11, 1, 1, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Commander rank of a base by nationality.
constexpr std::array<uint8_t, NATIONALITY_COUNT> BASE_COMMANDER_RANK = {0, 0, 5, 5, 8, 0, 0, 5, 5, 5,
                                                                        5, 5, 19, 5, 5, 5, 5, 5, 0};

// Captain rank by ship type 0-48, for nationalities 0-2 and for 3 and above.
constexpr std::array<uint8_t, 49> JAPANESE_CAPTAIN_RANK = {
    0,  19, 19, 19, 19, 19, 19, 19, 19, 19, 18, 17, 17, 18, 16, 16, 18, 17, 17, 17, 17, 16, 16, 16, 13,
    17, 16, 16, 16, 15, 17, 14, 12, 17, 16, 15, 15, 15, 15, 15, 17, 18, 18, 18, 18, 18, 17, 18, 15};
constexpr std::array<uint8_t, 49> ALLIED_CAPTAIN_RANK = {
    0,  28, 28, 28, 28, 28, 28, 28, 28, 28, 27, 26, 26, 27, 25, 25, 27, 27, 27, 26, 26, 25, 25, 25, 23,
    26, 25, 25, 25, 24, 26, 23, 23, 26, 25, 24, 24, 24, 24, 24, 26, 27, 27, 27, 27, 27, 26, 27, 24};

// Air-group commanders: base rank by nationality, offset by group type, and the
// lowest rank of a detached sub-group by nationality.
constexpr std::array<uint8_t, 10> GROUP_TYPE_RANK_OFFSET = {0, 4, 4, 3, 2, 4, 3, 2, 1, 1};
constexpr std::array<uint8_t, 10> SUB_GROUP_LOWEST_RANK = {0, 1, 13, 0, 23, 33, 33, 44, 44, 44};

// Rank bands of unit and headquarters commanders by service code 0-18.
constexpr std::array<uint8_t, NATIONALITY_COUNT> SERVICE_LOWEST_RANK = {0,  4,  17, 0,  26, 36, 36, 36, 36, 36,
                                                                        36, 36, 36, 36, 36, 36, 36, 0,  0};
constexpr std::array<uint8_t, NATIONALITY_COUNT> SERVICE_HIGHEST_RANK = {0,  9,  22, 0,  31, 42, 42, 42, 42, 42,
                                                                         42, 42, 42, 42, 42, 42, 42, 0,  0};

// Task-force commander bands by side.
constexpr uint8_t TF_RANK_LOW[2] = {18, 27};
constexpr uint8_t TF_RANK_HIGH[2] = {22, 31};

constexpr int LEADER_NAME_SIZE = sizeof(Leader::name);

// Makes a nationality usable as an index into the tables of NATIONALITY_COUNT entries; anything
// outside becomes 0.
int ClampNationality(int nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? nationality : 0;
}

// Compares only as many characters as the leader's field holds, so a pilot's name that was cut
// when copied still matches.
bool SameName(const Leader& leader, const Pilot& pilot) {
  return strncmp(leader.name, pilot.name, LEADER_NAME_SIZE) == 0;
}

// The leader's field is two bytes shorter than the pilot's: a long name is cut.
void CopyPilotName(int32_t id, const Pilot& pilot) {
  Leader& leader = gLeaders[id];
  // The field is zeroed first so that nothing of a longer old name remains. A name that fills all
  // 20 bytes has no closing zero, so readers must stop at the field size.
  memset(leader.name, 0, LEADER_NAME_SIZE);
  memcpy(leader.name, pilot.name, strnlen(pilot.name, LEADER_NAME_SIZE));
  NoteLeaderChanged(id);  // a pilot without a name frees the slot
}

uint8_t Rating(int32_t base, int32_t range) { return static_cast<uint8_t>(base + RollRandom(range)); }

// A new commander's ratings, one draw each in this order: skill, inspiration, his own
// branch, admin and aggression good (35-69), the other branches poor (0-34), and last
// a political value from `politicalBase` up.
void RollNewLeaderRatings(Leader& leader, uint8_t Leader::*branch, int32_t politicalBase, int32_t politicalRange) {
  leader.skill = Rating(35, 35);
  leader.inspiration = Rating(35, 35);
  leader.*branch = Rating(35, 35);
  leader.admin = Rating(35, 35);
  leader.aggression = Rating(35, 35);
  constexpr uint8_t Leader::*BRANCHES[] = {&Leader::naval, &Leader::air, &Leader::land};
  // The poor branches are drawn in the order naval, air, land, leaving out his own, which was
  // drawn above.
  for (uint8_t Leader::*other : BRANCHES) {
    if (other != branch) leader.*other = Rating(0, 35);
  }
  // A base of 2 and a range of 5 give 2 to 6; ground commanders, with 3 and 4, get 3 to 6.
  leader.politicalValue = Rating(politicalBase, politicalRange);
}

// The commands that still name this leader drop him. A command whose link has moved
// on to another leader keeps him: a stale link on a freed slot must not unseat the
// commander who took over.
void DropBackLinks(int32_t id) {
  // Only the commands' end of each link is cleared. The record keeps its ids, and both callers
  // wipe it straight afterwards.
  const Leader& leader = gLeaders[id];
  if (IsAirGroupId(leader.airGroupId) && gAirGroups[leader.airGroupId].leader == id) {
    gAirGroups[leader.airGroupId].leader = 0;
  }
  if (leader.locationId > 0 && IsLocationRow(leader.locationId) && gLocations[leader.locationId].leader == id) {
    gLocations[leader.locationId].leader = 0;
  }
  if (IsShipId(leader.shipId) && gShips[leader.shipId].captain == id) gShips[leader.shipId].captain = 0;
}

// Generated leaders whose links no longer hold lose their name (which frees them).
void TidyLeaderLinks() {
  for (int32_t id = 1; id < MAX_LEADERS; ++id) {
    Leader& leader = gLeaders[id];
    // Database leaders are built with a condition of 100 and are passed over, so a broken link
    // does not cost them their name.
    if (leader.condition != 0) continue;
    // A command that still names the freed leader drops him too.
    int16_t location = leader.locationId;
    // The link is broken when the id is no location row, the location has type 0, or it names
    // another leader.
    if (location > 0 && (!IsLocationRow(location) || gLocations[location].type == 0 ||
                         gLocations[location].leader != id)) {
      if (IsLocationRow(location) && gLocations[location].leader == id) gLocations[location].leader = 0;
      // An empty name is what makes a slot free; the rest of the record stays until the slot is
      // handed out.
      memset(leader.name, 0, LEADER_NAME_SIZE);
      leader.locationId = 0;
      NoteLeaderChanged(id);
    }
    // Tested even if the location link has just failed, so both dead links go in one pass.
    int16_t group = leader.airGroupId;
    if (group > 0 && (!IsAirGroupId(group) || gAirGroups[group].locationId == 0 || gAirGroups[group].leader != id)) {
      if (IsAirGroupId(group) && gAirGroups[group].leader == id) gAirGroups[group].leader = 0;
      memset(leader.name, 0, LEADER_NAME_SIZE);
      leader.airGroupId = 0;
      NoteLeaderChanged(id);
    }
  }
}

// Expects a clamped nationality, since the base table is indexed without a test. Outside bases,
// nationalities 0 and 3 give rank 0 and all from 5 up share one rank: a headquarters gives 20 for
// nationality 2 and 39 for nationality 9.
int32_t CommanderRank(int16_t locationType, int nationality) {
  switch (locationType) {
    case LOC_TYPE_BASE:
      return BASE_COMMANDER_RANK[nationality];
    case LOC_TYPE_RADAR_SITE:
    case LOC_TYPE_AA_UNIT: {
      constexpr uint8_t ranks[5] = {0, 5, 17, 0, 26};
      return nationality < 5 ? ranks[nationality] : 36;
    }
    case LOC_TYPE_HQ: {
      constexpr uint8_t ranks[5] = {0, 8, 20, 0, 29};
      return nationality < 5 ? ranks[nationality] : 39;
    }
    default: {
      constexpr uint8_t ranks[5] = {0, 6, 18, 0, 27};
      return nationality < 5 ? ranks[nationality] : 37;
    }
  }
}

// Gives the bottom of the nationality's band, to which the caller adds the group type's offset.
// Nationalities not listed give 0.
int32_t AirCommanderBaseRank(int nationality) {
  switch (nationality) {
    case 1:
      return 2;
    case 2:
      return 14;
    case 4:
      return 24;
    case 5:
    case 6:
      return 33;
    case 7:
    case 8:
    case 9:
      return 44;
    default:
      return 0;
  }
}

// The nationality an air group's commander belongs to: the parent group's when the
// group belongs to one.
int GroupCommandNationality(const AirGroup& group) {
  // One step up only: the parent's own parent is not followed.
  const AirGroup& home = IsAirGroupId(group.parentGroup) ? gAirGroups[group.parentGroup] : group;
  return ClampNationality(home.nationality);
}

bool IsLargeUnitType(uint16_t unitType) {
  switch (unitType) {
    case 71:
    case 72:
    case 77:
    case 78:
    case 81:
    case 82:
    case 85:
    case 86:
      return true;
    default:
      return false;
  }
}

// Whether the leader still validly commands a location, a ship or another group.
bool CommandsElsewhere(int32_t id, int16_t airGroup) {
  // A link held at one end only does not count, so a leader whose old command has since named
  // another may be released.
  const Leader& leader = gLeaders[id];
  if (leader.locationId > 0 && IsLocationRow(leader.locationId) && gLocations[leader.locationId].leader == id) {
    return true;
  }
  if (IsShipId(leader.shipId) && gShips[leader.shipId].captain == id) return true;
  return IsAirGroupId(leader.airGroupId) && leader.airGroupId != airGroup &&
         gAirGroups[leader.airGroupId].leader == id;
}

}  // namespace

int32_t CaptainRank(int16_t shipType, int nationality) {
  // An unknown ship type gives rank 0. Type 11, for example, gives 17 for nationalities up to 2
  // and 26 for the others.
  if (shipType < 0 || shipType >= static_cast<int16_t>(JAPANESE_CAPTAIN_RANK.size())) return 0;
  return nationality <= 2 ? JAPANESE_CAPTAIN_RANK[shipType] : ALLIED_CAPTAIN_RANK[shipType];
}

void ReleaseLeaderRecord(int32_t leader) {
  if (!IsLeaderId(leader)) return;
  // Has to come before the clearing, which wipes the very ids that lead to the commands.
  DropBackLinks(leader);
  ClearLeaderRecord(leader);
}

// Takes the lowest free slot, else the idle generated leader of least weight, else tidies broken
// links and tries once more. The record comes back zeroed, and 0 means that nothing could be
// freed, which callers must handle. Name the new leader before asking again, or the same slot may
// be given out twice.
int32_t FindFreeLeaderSlot() {
  for (int round = 0; round < 2; ++round) {
    int32_t slot = FindLowestFreeLeaderSlot();
    if (slot != 0) {
      // A slot freed by losing its name can still hold old ids, so commands that name it must let
      // go before it gets a new owner.
      DropBackLinks(slot);
      ClearLeaderRecord(slot);
      return slot;
    }
    int32_t best = 0;
    int bestWeight = INT_MAX;
    // Stops at the first leader of weight 1, as nothing can weigh less.
    for (int32_t id = 1; id < MAX_LEADERS && bestWeight > 1; ++id) {
      const Leader& leader = gLeaders[id];
      // Only unlinked leaders with condition 0 qualify, which keeps leaders built from the
      // database with condition 100 out of reuse.
      if (leader.airGroupId != 0 || leader.locationId != 0 || leader.shipId != 0 || leader.condition != 0) continue;
      // Ranks beyond the weight table are reused last rather than read past its end.
      int weight = leader.rank < REUSE_WEIGHT.size() ? REUSE_WEIGHT[leader.rank] : INT_MAX - 1;
      // The fallback weight of INT_MAX - 1 is still below the starting value, so a leader of rank
      // 60 can be chosen when no other is idle. Equal weights keep the lowest id.
      if (weight < bestWeight) {
        best = id;
        bestWeight = weight;
      }
    }
    if (best != 0) {
      ClearLeaderRecord(best);
      return best;
    }
    // Tidying can turn leaders with dead links into free slots, which gives the second round
    // something to find. After that round it would serve nothing.
    if (round == 0) TidyLeaderLinks();
  }
  return 0;
}

// A positive first argument is a location; zero or a negative one is a negated nationality, so -9
// asks for a name of nationality 9.
void NameLeader(int32_t locationOrNationality, int32_t leader) {
  if (!IsLeaderId(leader)) return;
  int nationality = 0;
  if (locationOrNationality > 0) {
    if (IsLocationRow(locationOrNationality)) {
      const Location& location = gLocations[locationOrNationality];
      nationality = location.nationality;
      // A location without a nationality takes one from its side: 5 for the Allies, 1 otherwise.
      if (nationality == 0) nationality = location.side == SIDE_ALLIED ? 5 : 1;
    }
  } else {
    nationality = -locationOrNationality;
  }
  nationality = ClampNationality(nationality);
  WriteGeneratedName(nationality, leader, gLeaders[leader].name, LEADER_NAME_SIZE);
  gLeaders[leader].nationality = static_cast<uint8_t>(nationality);
}

// Follows the same sign rule as NameLeader, with a ship id in place of the location. There is no
// fallback by side, so a ship without a nationality gives 0.
void NameShipCaptain(int32_t shipOrNationality, int32_t leader) {
  if (!IsLeaderId(leader)) return;
  int nationality = 0;
  if (shipOrNationality > 0) {
    if (IsShipId(shipOrNationality)) nationality = gShips[shipOrNationality].nationality;
  } else {
    nationality = -shipOrNationality;
  }
  nationality = ClampNationality(nationality);
  WriteGeneratedName(nationality, leader, gLeaders[leader].name, LEADER_NAME_SIZE);
  gLeaders[leader].nationality = static_cast<uint8_t>(nationality);
}

void CreateTaskForceLeader(int16_t taskForce) {
  if (taskForce < 1 || !IsLocationRow(taskForce)) return;
  int32_t id = FindFreeLeaderSlot();
  // With no slot to be had, the task force keeps whatever leader link it had.
  if (id == 0) return;
  NameLeader(taskForce, id);
  Leader& leader = gLeaders[id];
  leader.type = LEADER_TASK_FORCE;
  // Both ranks lie inside the task-force bands, 18-22 and 27-31, that RepairTaskForceLeader
  // enforces.
  leader.rank = taskForce < FIRST_ALLIED_TF_ID ? 19 : 28;
  NoteLeaderRankChanged(id);
  RollNewLeaderRatings(leader, &Leader::naval, 2, 5);
  leader.locationId = taskForce;
  // The field is 16 bits wide, which holds every leader id because MAX_LEADERS is 25000.
  gLocations[taskForce].leader = static_cast<int16_t>(id);
}

int32_t AssignShipCaptain(int16_t ship, int32_t rank, int32_t nationality) {
  int32_t id = 0;
  // A rank of 0 asks for the usual captain of this ship: the nationality passed in is replaced by
  // the ship's, and an idle leader may be reused. Any other rank makes a new leader of that rank
  // and nationality.
  if (rank == 0) {
    nationality = IsShipId(ship) ? gShips[ship].nationality : 0;
    rank = CaptainRank(ShipTypeOf(ship), nationality);
    id = FindReusableLeader(nationality, rank);
  }
  if (id == 0) {
    id = FindFreeLeaderSlot();
    if (id == 0) return 0;
    nationality = ClampNationality(nationality);
    NameShipCaptain(-nationality, id);
    Leader& leader = gLeaders[id];
    leader.rank = static_cast<uint8_t>(rank);
    NoteLeaderRankChanged(id);
    leader.type = LEADER_SHIP;
    leader.nationality = static_cast<uint8_t>(nationality);
    RollNewLeaderRatings(leader, &Leader::naval, 2, 5);
  }
  // Without a valid ship the captain is still made and his id returned, but he is linked to
  // nothing.
  if (ship > 0 && IsShipId(ship)) {
    gLeaders[id].shipId = ship;
    gShips[ship].captain = static_cast<int16_t>(id);
  }
  return id;
}

void AssignLeader(int16_t location, int16_t source, int32_t nationality) {
  // A negated location asks for a spare commander fit for it, linked to nothing.
  const bool spare = location < 0;
  if (spare) location = static_cast<int16_t>(-location);
  if (location < 1 || !IsLocationRow(location)) return;
  const Location& place = gLocations[location];
  int32_t rank = 0;
  // With a source the new commander copies the rank of the source's leader and the nationality
  // passed in. If the source has no valid leader, nothing is done.
  if (source > 0) {
    if (!IsLocationRow(source) || !IsLeaderId(gLocations[source].leader)) return;
    rank = gLeaders[gLocations[source].leader].rank;
  } else {
    // A fragment takes the nationality of the unit it was split from; the nationality passed in is
    // ignored on this path.
    int16_t parent = place.fragmentOf;
    nationality = parent > 0 && IsLocationRow(parent) ? gLocations[parent].nationality : place.nationality;
    nationality = ClampNationality(nationality);
    rank = CommanderRank(place.type, nationality);
  }
  nationality = ClampNationality(nationality);
  // Units raised in play rank one below the table; a rank of 0 stays 0, as one less
  // would wrap the byte to a rank beyond every rank name.
  if (location >= FIRST_FREE_UNIT_ID && location < FIRST_TF_ID && rank > 0) --rank;

  // A reused leader keeps his own name, ratings and type; only the link is new. With a source, a
  // new leader is made every time.
  int32_t id = source > 0 ? 0 : FindReusableLeader(nationality, rank);
  if (id == 0) {
    id = FindFreeLeaderSlot();
    if (id == 0) return;
    NameLeader(-nationality, id);
    Leader& leader = gLeaders[id];
    leader.rank = static_cast<uint8_t>(rank);
    NoteLeaderRankChanged(id);
    RollNewLeaderRatings(leader, &Leader::land, 3, 4);
    uint16_t unitType = source > 0 ? gLocations[source].unitType : place.unitType;
    if (IsLargeUnitType(unitType)) {
      leader.type = LEADER_LARGE_GROUND_UNIT;
    } else if (location > FIRST_UNIT_ID && location < FIRST_TF_ID) {
      leader.type = LEADER_SMALL_GROUND_UNIT;
    } else if (location < FIRST_BASE_ID) {
      leader.type = LEADER_HEADQUARTERS;
    }
  }
  // A spare made here has no links and condition 0, so FindFreeLeaderSlot may take him again once
  // no free slot is left.
  if (spare) return;
  gLeaders[id].locationId = location;
  gLocations[location].leader = static_cast<int16_t>(id);
}

// Builds the leader record of an air group, from the pilot when one is given, else with a
// generated name. The links are written only when there is a pilot.
void AssignAirGroupLeader(int32_t pilot, int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& group = gAirGroups[airGroup];
  bool withPilot = IsPilotId(pilot);
  int nationality = GroupCommandNationality(group);
  // The offset and the nationality's base add up to the lowest usual rank: nationality 5 with
  // group type 1 gives 33 + 4 = 37.
  int32_t offset = group.type < GROUP_TYPE_RANK_OFFSET.size() ? GROUP_TYPE_RANK_OFFSET[group.type] : 0;
  int32_t base = AirCommanderBaseRank(nationality);

  int32_t id = withPilot ? FindReusableLeader(nationality, offset + base) : 0;
  if (id == 0) {
    if (airGroup >= FIRST_FREE_GROUP_ID) offset = 0;
    id = FindFreeLeaderSlot();
    if (id == 0) {
      // No slot left: the group's present leader is overwritten instead, and if it has none the
      // call does nothing.
      id = group.leader;
      if (!IsLeaderId(id)) return;
    }
  }

  Leader& leader = gLeaders[id];
  const Pilot* commander = withPilot ? &gPilot[pilot] : nullptr;
  if (commander != nullptr) {
    // The shared name is how SelectAirGroupCommander later recognises the record as this pilot's.
    CopyPilotName(id, *commander);
  } else {
    NameLeader(-nationality, id);
  }
  leader.politicalValue = Rating(3, 4);
  leader.naval = Rating(0, 35);
  leader.land = Rating(0, 35);
  leader.air = Rating(35, 35);
  leader.admin = Rating(35, 35);
  leader.aggression = Rating(35, 35);
  leader.nationality = static_cast<uint8_t>(nationality);
  leader.type = LEADER_AIR_UNIT;
  // Without a pilot the record keeps the rank it has, 0 in a fresh slot, and the band test below
  // sets the final one.
  if (commander != nullptr) leader.rank = commander->rank;
  int32_t pilotExperience = commander != nullptr ? commander->experience : 0;
  // Half from the group and half from the pilot: 70 and 61 give 35 + 30 = 65. A result below 40,
  // as is usual without a pilot, is replaced by a draw of 35-45. Morale below works the same way,
  // again using the pilot's experience.
  int32_t skill = group.experience / 2 + pilotExperience / 2;
  if (skill < 40) skill = 35 + RollRandom(11);
  int32_t morale = pilotExperience / 2 + group.morale / 2;
  if (morale < 40) morale = 35 + RollRandom(11);
  leader.skill = static_cast<uint8_t>(skill);
  leader.inspiration = static_cast<uint8_t>(morale);

  // Groups from FIRST_FREE_GROUP_ID up only have a lowest rank to meet. Others must fall within
  // four ranks: where the usual rank is 37, 37-40 stay and 36 or 41 become 37.
  int32_t rank = leader.rank;
  if (airGroup >= FIRST_FREE_GROUP_ID) {
    int32_t lowest =
        nationality < static_cast<int>(SUB_GROUP_LOWEST_RANK.size()) ? SUB_GROUP_LOWEST_RANK[nationality] : 0;
    if (rank < lowest) rank = lowest;
  } else if (rank < offset + base || rank > offset + base + 3) {
    rank = offset + base;
  }
  leader.rank = static_cast<uint8_t>(rank);
  NoteLeaderRankChanged(id);

  if (withPilot) {
    // The pilot takes the corrected rank too, so that both records agree the next time commanders
    // are compared.
    gPilot[pilot].rank = static_cast<uint8_t>(rank);
    leader.locationId = 0;
    // SelectAirGroupCommander reads this field after the call to learn whether a leader was
    // assigned.
    gPilot[pilot].leader = id;
    group.leader = id;
    leader.airGroupId = airGroup;
  }
}

// Works in three steps: drop leader records that no longer fit their pilots and pick the best
// pilot, make sure he has a record and link it to the group, then take the records of the others.
void SelectAirGroupCommander(int16_t airGroup) {
  if (!IsAirGroupId(airGroup) || gPilot == nullptr) return;
  AirGroup& group = gAirGroups[airGroup];
  int nationality = GroupCommandNationality(group);
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  // The list is copied out first because the loop deletes pilots of the group as it goes.
  int32_t count = ListAirGroupPilots(airGroup, pilots, AIR_GROUP_LIST_CAPACITY);

  int32_t chosen = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = pilots[i];
    Pilot& pilot = gPilot[id];
    if (pilot.fate != FATE_ON_DUTY || pilot.availableTurn != 0) continue;
    if (pilot.leader != 0) {
      bool keep = IsLeaderId(pilot.leader);
      if (keep) {
        const Leader& leader = gLeaders[pilot.leader];
        // Nationality 0 and codes from 100 up are not counted as foreign.
        bool foreign = leader.nationality != nationality && leader.nationality != 0 && leader.nationality < 100;
        // A record whose name differs from the pilot's no longer describes him and is not kept.
        keep = !foreign && leader.name[0] != '\0' && SameName(leader, pilot);
        if (!keep) ReleaseLeaderRecord(pilot.leader);
      }
      if (!keep) pilot.leader = 0;
    }
    if (pilot.nationality >= 1 && pilot.nationality <= 99 && pilot.nationality != nationality) {
      // A pilot of another nationality is removed before he can be compared, so he cannot become
      // commander. Pilots with nationality 0 or above 99 stay.
      DeletePilot(id);
      continue;
    }
    const Pilot* best = chosen != 0 ? &gPilot[chosen] : nullptr;
    // Rank decides first and experience breaks a tie; if both are equal, the pilot earlier in the
    // list stays.
    if (best == nullptr || pilot.rank > best->rank || (pilot.rank == best->rank && pilot.experience > best->experience)) {
      chosen = id;
    }
  }

  if (chosen != 0) {
    Pilot& commander = gPilot[chosen];
    // A record without a capital first letter counts as no record, so the pilot gets one here.
    if (!IsLeaderId(commander.leader) || !HasCapitalName(gLeaders[commander.leader].name)) {
      AssignAirGroupLeader(chosen, airGroup);
    }
    // Asked again because the assignment returns without a link when no slot can be found.
    if (IsLeaderId(commander.leader)) {
      Leader& leader = gLeaders[commander.leader];
      if (!SameName(leader, commander)) {
        leader.rank = commander.rank;
        NoteLeaderRankChanged(commander.leader);
        CopyPilotName(commander.leader, commander);
      }
      group.leader = commander.leader;
      // The record's own group link follows: a record whose group was released (a
      // detached sub-group folded back) would otherwise look idle to the slot reuse
      // and be taken while this group still names it.
      leader.airGroupId = airGroup;
    }
  }

  // The other pilots, or all of them when none was fit, give up their leader records. A record is
  // freed only if it does not validly command a location, a ship or another group.
  for (int32_t i = 0; i < count; ++i) {
    int32_t id = pilots[i];
    Pilot& pilot = gPilot[id];
    // Pilots deleted above hold a free-list link, not a leader, in the same field.
    if (id == chosen || pilot.airGroup != airGroup || pilot.leader == 0) continue;
    int32_t leader = pilot.leader;
    pilot.leader = 0;
    if (IsLeaderId(leader) && !CommandsElsewhere(leader, airGroup)) ReleaseLeaderRecord(leader);
  }
}

void RepairTaskForceLeader(int16_t taskForce) {
  if (taskForce < FIRST_TF_ID || !IsLocationRow(taskForce)) return;
  Location& place = gLocations[taskForce];
  int32_t id = place.leader;
  if (id == 0) return;
  // Only the link is dropped; no successor is appointed here.
  if (!IsLeaderId(id) || !HasCapitalName(gLeaders[id].name)) {
    place.leader = 0;
    return;
  }
  int side = place.side == SIDE_ALLIED ? 1 : 0;
  Leader& leader = gLeaders[id];
  // A rank outside the band goes to its bottom, from either side: an Allied leader of rank 35
  // becomes 27, while one of 31 stays.
  if (leader.rank < TF_RANK_LOW[side] || leader.rank > TF_RANK_HIGH[side]) {
    leader.rank = TF_RANK_LOW[side];
    NoteLeaderRankChanged(id);
  }
}

void RepairUnitLeader(int16_t location) {
  if (location < 1 || location >= FIRST_TF_ID) return;
  Location& place = gLocations[location];
  int32_t id = place.leader;
  if (id == 0) return;
  // Stricter than for task forces: the leader must also name this location, so one who has moved
  // on is dropped.
  if (!IsLeaderId(id) || gLeaders[id].locationId != location || !HasCapitalName(gLeaders[id].name)) {
    place.leader = 0;
    return;
  }
  bool isBase = IsBaseId(location);
  // For bases only the link is checked; the rank bands apply to units and headquarters.
  if (isBase) return;
  int32_t service = place.serviceCode();
  // A code beyond the band tables counts as none, rather than read past their end.
  if (service < 1 || service >= NATIONALITY_COUNT) service = place.side == SIDE_ALLIED ? 5 : 1;
  Leader& leader = gLeaders[id];
  // For service 1 the band is 4-9, so a rank of 12 becomes 4. Services whose band is 0 to 0 set
  // any rank to 0.
  if (leader.rank < SERVICE_LOWEST_RANK[service] || leader.rank > SERVICE_HIGHEST_RANK[service]) {
    leader.rank = SERVICE_LOWEST_RANK[service];
    NoteLeaderRankChanged(id);
  }
}

// Empties every row from FIRST_FREE_GROUP_ID up, except groups that have an aircraft type, a
// location and at least one plane.
void ReleaseEmptyAirGroupSlots() {
  for (int16_t row = FIRST_FREE_GROUP_ID; row < MAX_AIR_GROUPS; ++row) {
    AirGroup& group = gAirGroups[row];
    if (group.aircraftType != 0) {
      int planes = group.readyCount + group.reserveCount + group.damagedCount;
      if (group.locationId != 0 && planes >= 1) continue;
      // Has to run while the row still holds its aircraft type and counts, which are wiped further
      // down. A group without a location can still have planes to give back.
      ReturnAirGroupPlanesToPool(row);
      int16_t parent = group.parentGroup;
      int16_t parentMax = IsAirGroupId(parent) ? GetAirGroupMaxPlanes(parent) : 0;
      int32_t pilots[AIR_GROUP_LIST_CAPACITY];
      // Listed before any transfer, since moving a pilot changes the group he belongs to.
      int32_t count = ListAirGroupPilots(row, pilots, AIR_GROUP_LIST_CAPACITY);
      for (int32_t i = 0; i < count; ++i) {
        // The parent is filled up to its limit: with a limit of 20 and 18 pilots it takes two, and
        // the rest go to no group.
        if (IsAirGroupId(parent) && gAirGroups[parent].pilotCount < parentMax) {
          SetPilotAirGroup(pilots[i], parent);
          // Counted here so that the test above sees each transfer.
          ++gAirGroups[parent].pilotCount;
        } else {
          SetPilotAirGroup(pilots[i], 0);
        }
      }
      group.aircraftType = 0;
    }
    // Only a record that still leads this row lets go of it; one that has moved on to
    // another group keeps that link.
    if (IsLeaderId(group.leader) && gLeaders[group.leader].airGroupId == row) gLeaders[group.leader].airGroupId = 0;
    memset(&group, 0, sizeof(AirGroup));
    // The wipe leaves 0 here, so the marker for no arrival has to be written afterwards.
    group.arrivalTurn = NO_ARRIVAL;
  }
}

// Zeroes the whole record, which also frees the slot. Commands that still name the leader are not
// touched; ReleaseLeaderRecord clears those first.
void ClearLeaderRecord(int32_t leader) {
  if (leader < 0 || leader >= MAX_LEADERS) return;
  memset(&gLeaders[leader], 0, sizeof(Leader));
  // Both the name and the rank have changed, so both kinds of lookup are told.
  NoteLeaderChanged(leader);
  NoteLeaderRankChanged(leader);
}
