// Aircraft types, pilots and air groups of the scenario database into gAircraftTypes,
// gPilot and gAirGroups.
#include <algorithm>
#include <array>
#include <cstring>

#include "world/dice.h"
#include "world/preferences.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/air_missions.h"
#include "world/arrival_dates.h"
#include "world/campaign_state.h"
#include "world/converter_support.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/new_game_build.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/roster_indexes.h"
#include "world/scenario_database.h"
#include "world/ship.h"

namespace {

// The art of side 0's aircraft types runs 0-76.
constexpr int FIRST_ALLIED_ART_TYPE = 77;

// Per aircraft kind: the share of a group flying search, and its altitude in thousands
// of feet, when the database gives none.
constexpr std::array<uint8_t, AIRCRAFT_KIND_COUNT> DEFAULT_SEARCH = {60, 30, 100, 20, 0, 0, 100, 0, 0, 100, 100, 100, 0};
// Entries follow the order of AircraftKind: a level bomber gets 15, recon 20 and a torpedo bomber
// 5.
constexpr std::array<int16_t, AIRCRAFT_KIND_COUNT> DEFAULT_ALTITUDE = {10, 10, 10, 10, 15, 20, 6, 20, 6, 6, 6, 6, 5};

// Experience of a group the database leaves at 0: one row per nationality code, one
// column per year from 1941, rising with the years.
constexpr int EXPERIENCE_YEARS = 8;
// Rows must stay in nationality code order, since the code is the row index. Rows 0 and 3 hold
// only zeros: code 0 is never drawn from, and a draw for code 3 that ends at 0 is replaced by the
// fallback roll in BuildAirGroup.
constexpr std::array<std::array<uint8_t, EXPERIENCE_YEARS>, NATIONALITY_COUNT> DEFAULT_EXPERIENCE = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {30, 30, 35, 35, 35, 35, 40, 40},
    {30, 30, 30, 30, 30, 35, 35, 40},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {25, 25, 30, 30, 30, 35, 35, 40},
    {30, 30, 35, 35, 35, 35, 35, 40},
    {25, 30, 35, 35, 35, 35, 35, 40},
    {25, 25, 30, 30, 30, 30, 30, 35},
    {20, 20, 20, 20, 20, 20, 25, 30},
    {35, 35, 35, 35, 35, 35, 35, 40},
    {35, 35, 35, 35, 35, 35, 35, 40},
    {20, 20, 20, 25, 25, 30, 30, 30},
    {25, 25, 25, 30, 30, 30, 30, 35},
    {20, 20, 20, 20, 20, 20, 20, 20},
    {20, 20, 20, 20, 20, 20, 20, 20},
    {30, 30, 35, 35, 35, 35, 35, 40},
    {20, 20, 20, 20, 20, 20, 20, 20},
    {25, 25, 25, 30, 30, 30, 30, 35},
    {25, 25, 25, 25, 30, 30, 35, 35},
}};
// The year of column 0; the eight columns reach 48.
constexpr int FIRST_EXPERIENCE_YEAR = 41;

// The kind comes unchecked from the database, so one past the table yields 0 instead of reading
// beyond its end.
uint8_t KindDefaultSearch(uint8_t kind) { return kind < AIRCRAFT_KIND_COUNT ? DEFAULT_SEARCH[kind] : 0; }
int16_t KindDefaultAltitude(uint8_t kind) { return kind < AIRCRAFT_KIND_COUNT ? DEFAULT_ALTITUDE[kind] : 0; }

// The drawn starting experience of a group the database leaves at 0. A group that comes
// in a later year than the start is trained to its arrival year.
uint8_t DrawDefaultExperience(const AirGroup& group, int32_t databaseDelay) {
  int32_t year = gCampaignState.year;
  // A delay above 400000 is read as a date with the year ahead of its last four digits: 430615 /
  // 10000 = 43. Smaller values leave the campaign's current year in place.
  if (databaseDelay > 400000 && databaseDelay / 10000 > year) year = databaseDelay / 10000;
  // Year 43 uses column 2; years before 41 or after 48 use the nearest end of the table.
  const int column = std::clamp(year - FIRST_EXPERIENCE_YEAR, 0, EXPERIENCE_YEARS - 1);
  const int32_t base = DEFAULT_EXPERIENCE[group.nationality][static_cast<size_t>(column)];
  const int32_t minus = RollRandom(6);
  const int32_t plus = RollRandom(6);
  // One roll is taken off and an equal one added, so results centre on the table value: 35 with
  // rolls of 4 and 2 gives 33.
  return static_cast<uint8_t>(std::clamp(base - minus + plus, 0, 99));
}

void SetDefaultMission(AirGroup& group, uint8_t kind) {
  // A mission from the database is kept; below 1 means none was given.
  if (group.mission < 1) {
    switch (kind) {
      case KIND_FLOAT_PLANE:
        group.mission = group.side == SIDE_ALLIED ? AIR_MISSION_ASW_PATROL : AIR_MISSION_NAVAL_SEARCH;
        break;
      case KIND_PATROL:
        group.mission = AIR_MISSION_NAVAL_SEARCH;
        break;
      case KIND_FIGHTER:
      case KIND_FIGHTER_BOMBER:
      case KIND_JET_FIGHTER:
      case KIND_FLOAT_FIGHTER:
        group.mission = AIR_MISSION_ESCORT;
        break;
      case KIND_TRANSPORT:
        group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
        break;
      case KIND_NIGHT_FIGHTER:
        group.mission = AIR_MISSION_AIRFIELD_ATTACK;
        // Replaces the search share already set, including the 100 that the kind table gives night
        // fighters.
        group.searchPercent = 50;
        break;
      case KIND_RECON:
        group.mission = AIR_MISSION_RECON;
        break;
      default:
        group.mission = AIR_MISSION_NAVAL_ATTACK;
        group.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
        break;
    }
  }
  // Stands outside the block above so that a naval attack mission named by the database also gets
  // a second choice.
  if (group.mission == AIR_MISSION_NAVAL_ATTACK && group.secondaryMission == 0) {
    group.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
  }
}

// Where the database places a group: a base (below 4000), or aboard ship n as 4000 + n,
// which the game writes SHIP_ID_BASE + n. Anything else places it nowhere.
int16_t GroupLocation(int32_t value) {
  // The comparison is strict, so ship number 0 is never formed: 4012 becomes SHIP_ID_BASE + 12,
  // while a ship number past the table gives 0.
  if (value > SHIP_LOCATION_BASE) {
    const int32_t ship = value - SHIP_LOCATION_BASE;
    return ship < MAX_SHIPS ? static_cast<int16_t>(SHIP_ID_BASE + ship) : 0;
  }
  return static_cast<int16_t>(IdOrNone(value, 1, MAX_LOCATIONS));
}

// Ids the file names (leader, headquarters, target, base, upgrade) are kept only when
// they lie in their table; any other id reads as none, so no row is read or written
// past a table's end.
void BuildAirGroup(int i) {
  using C = AirGroupColumn;
  const AirGroupData& data = gAirGroupData;
  AirGroup& group = gAirGroups[i];
  const int16_t id = static_cast<int16_t>(i);
  // BuildAirGroupRecord has already stored a checked type. The type's own record must be built by
  // now, because its range, kind, speed and upgrade are read below.
  const AircraftType& aircraft = gAircraftTypes[group.aircraftType];

  CopyRecordName(data.Cell(C::tGroupName, i), group.name);
  group.type = static_cast<uint8_t>(data.GetUnsigned(C::g_Type, i));
  group.hq = static_cast<int16_t>(IdOrNone(data.GetSigned(C::g_cHQ, i), 1, MAX_LOCATIONS));
  group.dataByte = static_cast<int16_t>(data.GetUnsigned(C::g_Reserved1, i));
  // Both start equal, but only locationId is cleared for a group that is still to arrive, so
  // homeLocation goes on naming its place.
  group.locationId = group.homeLocation = GroupLocation(data.GetSigned(C::g_cLocation, i));
  for (int k = 0; k < AIRCRAFT_SLOTS; ++k) {
    group.weaponDevices[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_DC, i, k));
    group.weaponCounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_NW, i, k));
    group.weaponMounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Facing, i, k));
  }
  group.morale = static_cast<uint8_t>(data.GetUnsigned(C::g_Morale, i));
  group.experience = static_cast<uint8_t>(data.GetUnsigned(C::g_Exp, i));
  group.readyCount = static_cast<uint8_t>(data.GetUnsigned(C::g_Ready, i));
  group.damagedCount = static_cast<uint8_t>(data.GetUnsigned(C::g_Damaged, i));
  // Has to be set before the experience draw, which uses it as a row index.
  group.nationality = CheckedNationality(data.GetUnsigned(C::g_cNation, i));
  NoteAirGroupNationalityChanged(id);
  group.target = static_cast<int16_t>(IdOrNone(data.GetSigned(C::g_Target, i), 1, MAX_LOCATIONS));
  group.mission = static_cast<int16_t>(data.GetUnsigned(C::g_Mission, i));
  group.altitude = static_cast<int16_t>(data.GetSigned(C::g_Altitude, i));
  group.secondaryMission = static_cast<int16_t>(data.GetUnsigned(C::g_Secondary, i));
  group.nightCapable = static_cast<uint8_t>(data.GetUnsigned(C::g_Night_Day, i));
  group.searchPercent = static_cast<uint8_t>(data.GetUnsigned(C::g_Search, i));
  group.maxPlanesOverride = static_cast<uint8_t>(data.GetUnsigned(C::gMax, i));
  // The raw figure is kept in its own variable because DrawDefaultExperience reads the year from
  // its digits.
  const int32_t databaseDelay = data.GetSigned(C::g_Delay, i);
  group.arrivalTurn = databaseDelay;
  group.kamikaze = static_cast<uint8_t>(data.GetUnsigned(C::g_Kamikaze, i));
  const int32_t upgrade = static_cast<int32_t>(data.GetUnsigned(C::gUpgrade, i));
  // Only 0 falls back to the aircraft type's own upgrade. A number outside the table means no
  // upgrade at all.
  if (upgrade != 0) {
    group.upgradeType = static_cast<uint8_t>(IdOrNone(upgrade, 1, MAX_AIRCRAFT_TYPES));
  } else {
    group.upgradeType = static_cast<uint8_t>(IdOrNone(aircraft.upgrade, 1, MAX_AIRCRAFT_TYPES));
  }

  const int32_t leader = IdOrNone(static_cast<int32_t>(data.GetUnsigned(C::g_cLeader, i)), 1, MAX_LEADERS);
  group.leader = leader;
  if (leader != 0) {
    // The link runs both ways: the group names its leader and the leader's record names the group.
    gLeaders[leader].airGroupId = id;
  } else {
    AssignAirGroupLeader(0, id);
  }

  // The preference is stored inverted; any value other than 1 sets the flag that blocks upgrades.
  group.noUpgrade = gPreferences.autoUpgrade == 1 ? 0 : 1;
  group.noReplacements = gPreferences.acceptReplacements == 1 ? 0 : 1;

  // A missing experience also replaces morale, even one the database supplied, and both take the
  // same drawn number.
  if (group.experience == 0 && group.nationality != 0) {
    group.experience = group.morale = DrawDefaultExperience(group, databaseDelay);
  }

  ConvertAirGroupArrival(id);
  // A third of the full range, rounded down: 32 hexes give 10.
  group.strikeRange = static_cast<int16_t>(aircraft.range / 3);
  // Needs the converted arrival turn, and must precede the tests of locationId below, which would
  // otherwise treat a group still to come as present.
  if (group.arrivalTurn > 0) group.locationId = 0;

  if (aircraft.kind == KIND_NIGHT_FIGHTER) group.nightCapable = 1;
  // Zero counts as not given. A level bomber gets 15000 feet; a kind outside the table stays at 0.
  if (group.altitude == 0) group.altitude = static_cast<int16_t>(1000 * KindDefaultAltitude(aircraft.kind));
  if (group.searchPercent == 0) {
    group.searchPercent = KindDefaultSearch(aircraft.kind);
    // The side is set further down, so at a new game every shipboard group halves its
    // search.
    if (group.locationId > SHIP_ID_BASE && group.side == SIDE_JAPANESE) group.searchPercent /= 2;
  }
  // Runs after the search default so that the night fighter's 50 percent is not overwritten by it.
  SetDefaultMission(group, aircraft.kind);

  // Nationality codes up to 3 are Japanese, higher ones Allied.
  group.side = group.nationality > 3 ? SIDE_ALLIED : SIDE_JAPANESE;
  // Catches groups without a nationality and those whose draw came out at 0.
  if (group.experience == 0) group.experience = group.morale = static_cast<uint8_t>(RollRandom(20) + 20);

  // Strength is made up only when the database gives neither ready nor damaged planes and the type
  // has a speed.
  if (group.readyCount == 0 && group.damagedCount == 0 && aircraft.maxSpeed > 0) {
    const int32_t total = GetAirGroupMaxPlanes(id);
    if (group.locationId != 0) {
      // A group in place starts with at least a quarter of its planes damaged: of 36, 9 plus a
      // roll of 3 leaves 12 damaged and 24 ready. One still to arrive gets its full number ready.
      group.damagedCount = static_cast<uint8_t>(total / 4 + RollRandom(total / 4 + 1));
      group.readyCount = static_cast<uint8_t>(total - group.damagedCount);
    } else {
      group.readyCount = static_cast<uint8_t>(total);
    }
  }

  // Only a group standing at a base takes over that base's headquarters.
  if (group.hq < 1 && group.locationId >= FIRST_BASE_ID && group.locationId < FIRST_UNIT_ID) {
    group.hq = gLocations[group.locationId].hq;
  }
}

}  // namespace

// Devices must be loaded first, as the drop tank sum reads them, and groups built later, as they
// use the range worked out here.
void BuildAircraftType(int i) {
  using C = AircraftColumn;
  const AircraftData& data = gAircraftData;
  AircraftType& aircraft = gAircraftTypes[i];
  CopyRecordName(data.Cell(C::tAircraftName, i), aircraft.name);
  aircraft.kind = static_cast<uint8_t>(data.GetUnsigned(C::a_Type, i));
  aircraft.maxAltitude = static_cast<int16_t>(data.GetSigned(C::a_MaxAltitude, i));
  aircraft.maxSpeed = static_cast<int16_t>(data.GetSigned(C::a_MaxSpeed, i));
  aircraft.cruiseSpeed = static_cast<int16_t>(data.GetSigned(C::a_CruiseSpeed, i));
  aircraft.climbRate = static_cast<int16_t>(data.GetSigned(C::a_ClimbRate, i));
  aircraft.maneuver = static_cast<uint8_t>(data.GetUnsigned(C::a_Manuever, i));
  aircraft.endurance = static_cast<int16_t>(data.GetSigned(C::a_Endurance, i));
  aircraft.armor = static_cast<uint8_t>(data.GetUnsigned(C::a_Armor, i));
  aircraft.durability = static_cast<uint8_t>(data.GetUnsigned(C::a_Durability, i));
  for (int k = 0; k < AIRCRAFT_SLOTS; ++k) {
    aircraft.slotDevices[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_DC, i, k));
    aircraft.slotCounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_NW, i, k));
    aircraft.slotMounts[k] = static_cast<uint8_t>(data.GetUnsigned(C::w_Facing, i, k));
  }
  aircraft.maxLoad = static_cast<int16_t>(data.GetSigned(C::a_MaxLoad, i));
  aircraft.availableMonth = static_cast<uint8_t>(data.GetUnsigned(C::a_Month, i));
  aircraft.availableYear = static_cast<uint8_t>(data.GetUnsigned(C::a_Year, i));
  aircraft.productionRate = static_cast<uint8_t>(data.GetUnsigned(C::a_Build, i));
  aircraft.bitmap = static_cast<int16_t>(data.GetSigned(C::a_Bitmap, i));
  aircraft.upgrade = static_cast<int16_t>(data.GetSigned(C::a_Upgrade, i));

  // Side 0's types use art 0-76, side 1's art 76-244.
  int32_t art = aircraft.bitmap - 1;
  // Art numbers are one less than the database's bitmap: 5 becomes 4. A bitmap of 0 ends as art 0
  // for the first range and 76 for the second.
  if (i < FIRST_ALLIED_ART_TYPE) {
    if (art > 76) art = 0;
  } else {
    if (art > 244 || art < 76) art = 76;
  }
  aircraft.artIndex = static_cast<int16_t>(art < 0 ? 0 : art);

  // The pool goes to the side that flies the type; the other side's entry is left as it was.
  gCampaignState.aircraftPool[i][i < FIRST_ALLIED_AIRCRAFT_TYPE ? 0 : 1] = data.GetSigned(C::a_Pool, i);

  int32_t dropTankFuel = 0;
  for (int k = 0; k < AIRCRAFT_SLOTS; ++k) {
    const Device& device = gDevices[aircraft.slotDevices[k]];
    // Each drop tank slot adds its count times the device's effect, so two tanks of effect 60 give
    // 120.
    if (device.type == DEVICE_TYPE_DROP_TANK) dropTankFuel += aircraft.slotCounts[k] * device.effect;
  }
  const int16_t dropTank16 = static_cast<int16_t>(dropTankFuel);
  // Multiplying first keeps the division from losing precision: tanks 120 and endurance 480 at
  // cruise speed 180 give 600 * 180 / 3600 = 30 hexes.
  aircraft.range = static_cast<int16_t>((dropTank16 + aircraft.endurance) * aircraft.cruiseSpeed / 3600);
}

// Stops at the shorter of the database and the game table. Unlike the pilot and group loops it
// starts at row 0.
void BuildAircraftTypes() {
  for (int i = 0; i < static_cast<int>(AircraftData::RECORDS) && i < MAX_AIRCRAFT_TYPES; ++i) BuildAircraftType(i);
}

// Returns whether the row became a pilot, which BuildPilots uses to move gPilotCount.
bool BuildPilot(int i) {
  using C = PilotColumn;
  const PilotData& data = gPilotData;
  // A group past the table is no group: the pilot is dropped as one without a group
  // rather than linked into a chain that does not exist.
  const int32_t group = IdOrNone(data.GetSigned(C::p_Group, i), 1, MAX_AIR_GROUPS);
  if (group == 0) {
    DeletePilot(i);
    return false;
  }
  Pilot& pilot = gPilot[i];
  CopyRecordName(data.Cell(C::tPilotName, i), pilot.name);
  pilot.rank = static_cast<uint8_t>(data.GetUnsigned(C::p_Rank, i));
  pilot.availableTurn = data.GetSigned(C::p_Delay, i);
  ConvertPilotArrival(i);
  // Applied after the conversion, so a built pilot does not keep an available turn of 0.
  if (pilot.availableTurn == 0) pilot.availableTurn = 1;
  SetPilotAirGroup(i, static_cast<int16_t>(group));
  pilot.leader = IdOrNone(data.GetSigned(C::p_Command, i), 1, MAX_LEADERS);
  pilot.experience = static_cast<uint8_t>(data.GetUnsigned(C::p_Experience, i));
  // Values above 95 are drawn anew from 95 upward, so a 99 in the database may come out as 97.
  if (pilot.experience > 95) pilot.experience = static_cast<uint8_t>(95 + RollRandom(5));
  // Read from the group's database row rather than gAirGroups, so it does not depend on the groups
  // having been built.
  pilot.nationality = CheckedNationality(gAirGroupData.GetUnsigned(AirGroupColumn::g_cNation, group));
  pilot.fatigue = static_cast<uint8_t>(RollRandom(5));
  pilot.missions = 1;
  pilot.kills = 0;
  pilot.fate = 1;
  pilot.plane = 0;
  return true;
}

void BuildPilots() {
  if (gPilot == nullptr) return;
  // Record 0 is no pilot: pilot id 0 means none.
  for (int i = 1; i < static_cast<int>(PilotData::RECORDS) && i < MAX_PILOTS; ++i) {
    // One past the last pilot kept, not the number kept: with rows 1, 2 and 5 kept it is 6. It
    // stays unchanged when no row is kept.
    if (BuildPilot(i)) gPilotCount = i + 1;
  }
  SyncPilotRanks();
}

void BuildAirGroupRecord(int i) {
  const uint32_t type = gAirGroupData.GetUnsigned(AirGroupColumn::g_cAirType, i);
  // A type past the aircraft table has no record to fly: the row stays empty, as for 0.
  if (type == 0 || type >= static_cast<uint32_t>(MAX_AIRCRAFT_TYPES)) return;
  // Stored before the call because BuildAirGroup looks up the aircraft through it; the check above
  // makes it fit the byte.
  gAirGroups[i].aircraftType = static_cast<uint8_t>(type);
  BuildAirGroup(i);
}

void FillShipboardAirGroup(int i) {
  const AirGroup& group = gAirGroups[i];
  // Groups still to arrive have location 0 by now and are passed over, as are empty rows.
  if (group.aircraftType != 0 && group.locationId > SHIP_ID_BASE &&
      gAircraftTypes[group.aircraftType].maxAltitude > 0) {
    ReplenishAirGroup(static_cast<int16_t>(i));
  }
}

void BuildAirGroups() {
  // Lives until the function returns, so both loops run within its scope.
  RosterIndexPass pass;
  // Row 0 is no group: group id 0 means none.
  for (int i = 1; i < static_cast<int>(AirGroupData::RECORDS) && i < MAX_AIR_GROUPS; ++i) BuildAirGroupRecord(i);
  // A second loop, so that replenishing begins only when all rows have been built.
  for (int i = 1; i < MAX_AIR_GROUPS; ++i) FillShipboardAirGroup(i);
}
