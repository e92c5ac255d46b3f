/*
 * Builds a task force from the ships lying at a base, or splits one off an existing task force. A
 * formation code picks a row of ship limits, a survey counts what is on hand, and short categories
 * borrow from plentiful ones before the numbers are judged. Only then is a task force provided,
 * filled by a pass that rolls dice and a pass that tops it up, and given a mission, flagship and
 * commander. The passes share one working record, while the caller's wishes arrive in global
 * settings that last until changed or cleared. The finished force is left in gSelectedTaskForce.
 */
#include "ai/operations/task_force_formation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ai/operations/ship_relocation.h"
#include "ai/operations/transport_links.h"
#include "ai/planning/planning_services.h"
#include "turn/turn_loop.h"
#include "world/fixed_bases.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/cargo_capacity.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/leader_rank_index.h"
#include "world/location.h"
#include "world/mines.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_place_index.h"
#include "world/ship_refuelling.h"
#include "world/ship_type_codes.h"
#include "world/task_force_flagship.h"
#include "world/task_force_mission.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// Least class endurance a ship needs to join outside idle mode, later stored as the force's
// tripFuelNeed. Forming with the transport or cargo code overwrites it with 1, and that value
// stays for later formations until it is set again or cleared.
int32_t gFormationMinEndurance;
// Lift wanted, used twice: transport and amphibious codes give up outside idle mode if the survey
// finds less, and JoinShip stops taking cargo ships once the force has more.
int32_t gFormationMinCapacity;
// Nonzero skips the random pick, replaces the table's minimums with a looser check and takes the
// mission from the ships that joined.
uint8_t gIdleShipFormationMode;
uint8_t gOperationFormationFlag;
// Must agree with a ship's convoyPool: nonzero takes only pool ships, zero only the others.
// Nonzero also lifts the check on the base's side and leaves the flagship's captain in command.
uint8_t gConvoyFormationMode;
uint8_t gExactCompositionMode;
// Nonzero lets ships with reservedFlag set pass the base tests. Joining clears that flag either
// way.
uint8_t gAllowReservedShips;
// The value 1 makes ProvideTaskForce reuse the selected task force and skips the computer's test
// of the base.
int32_t gInterfaceMode;

namespace {

// Ship categories a formation counts by.
enum Category : int {
  // Types without a category count here. Its maximum stays 0, so such a ship can join only on a
  // repair run, where FillUpMayTake may go past the maximums.
  CAT_NONE = 0,
  CAT_CARRIER = 1,
  CAT_DESTROYER = 2,
  CAT_HEAVY = 3,
  CAT_APD = 4,
  CAT_AP = 5,
  CAT_AO = 6,
  CAT_MINELAYER = 7,
  CAT_SUBMARINE = 8,
  CAT_AK = 11,
  CAT_BARGE = 12,
  CAT_CVE = 14,
  CAT_LANDING_SHIP = 15,
  CAT_ASW = 16,
  CAT_PT = 17,
  CAT_TANKER = 18,
  CAT_MINESWEEPER = 19,
  CAT_AMMUNITION = 20,
  CAT_COMMAND = 21,
  CAT_FIRE_SUPPORT = 22,
  CAT_DOCK = 23,
  CAT_LCI = 24,
};
// Sizes the arrays in Formation, which are indexed by category, so it must stay above the highest
// category value.
constexpr int CATEGORY_COUNT = 25;
// MeetsMinimums looks no further than this category. Categories 20 to 24 are given maximums but no
// minimums, and a minimum set there would not be enforced.
constexpr int LAST_CHECKED_CATEGORY = 19;
constexpr int16_t FORMATION_CODE_COUNT = 20;

// Code 0 is the repair run: it skips the pick, and its fill-up accepts damaged ships that the base
// tests refuse.
constexpr int16_t FORMATION_NONE = 0;
constexpr int16_t FORMATION_AIR_COMBAT = 1;
constexpr int16_t FORMATION_SURFACE_COMBAT = 2;
constexpr int16_t FORMATION_BOMBARDMENT = 3;
constexpr int16_t FORMATION_FAST_TRANSPORT = 4;
constexpr int16_t FORMATION_TRANSPORT = 5;
constexpr int16_t FORMATION_REPLENISHMENT = 6;
constexpr int16_t FORMATION_SUB_PATROL = 8;
constexpr int16_t FORMATION_SUB_MINELAYING = 9;
constexpr int16_t FORMATION_SUB_TRANSPORT = 10;
constexpr int16_t FORMATION_CARGO = 11;
constexpr int16_t FORMATION_BARGE = 12;
constexpr int16_t FORMATION_AIR_TRANSPORT = 13;
constexpr int16_t FORMATION_CV_ESCORT = 14;
constexpr int16_t FORMATION_AMPHIBIOUS = 15;
constexpr int16_t FORMATION_ASW_COMBAT = 16;
constexpr int16_t FORMATION_PT_BOAT = 17;
constexpr int16_t FORMATION_TANKER = 18;
constexpr int16_t FORMATION_MINESWEEPER = 19;

// Ship classes with a rule of their own.
constexpr int16_t CLASS_PICK_EXCLUDED = 9;
constexpr int16_t CLASS_CARRIER_ONLY = 10;
constexpr int16_t CLASS_SURFACE_ONLY = 21;

// Special ports: the Allied main base, whose transports sail as landing forces, and
// the port whose landing forces take submarines in place of destroyers.
constexpr int16_t ALLIED_MAIN_BASE = ALLIED_EASTERN_HOME_BASE;
constexpr int16_t SUBMARINE_ESCORT_PORT = 767;
constexpr int16_t MAIN_BASE_OUTPOSTS[] = {850, 851, 853, 854};
constexpr int16_t HOME_DEFENCE_HQ = 100;

// The checkpoint is a 32-bit code: in 16 bits it wrapped to a negative number, which the
// trace store ignores.
constexpr int32_t FORMATION_TRACE_CODE = 58131;
constexpr int16_t MISSION_FROM_SHIPS_MARK = 9999;
constexpr int16_t TASK_FORCE_ROW_RESERVE = 250;
constexpr int32_t REPAIR_LOAD_LIMIT = 2500;
constexpr int32_t REPAIR_RUN_SHIP_LIMIT = 20;
constexpr uint8_t CARRIER_GROUP_ECHELON = 5;
constexpr int32_t MAX_SHIP_CAPACITY_BYTE = 255;
constexpr int16_t ORDINARY_AIR_GROUPS = 2400;

// The maximum comes before the minimum, so {CAT_CARRIER, 4, 1} means at most four and at least
// one. Entries a row leaves out are zero, which reads as CAT_NONE and is skipped by SetLimits.
struct Limit {
  int category;
  int16_t maximum;
  int16_t minimum;
};
using Composition = std::array<Limit, 4>;

// Ships each formation code takes, by category: maximum and minimum.
constexpr std::array<Composition, FORMATION_CODE_COUNT> COMPOSITIONS = {{
    {{{CAT_ASW, 2, 0}}},
    {{{CAT_CARRIER, 4, 1}, {CAT_DESTROYER, 8, 4}, {CAT_HEAVY, 4, 0}}},
    {{{CAT_HEAVY, 5, 2}, {CAT_DESTROYER, 10, 0}}},
    {{{CAT_HEAVY, 5, 2}, {CAT_DESTROYER, 10, 4}}},
    {{{CAT_APD, 4, 2}, {CAT_DESTROYER, 6, 0}}},
    {{{CAT_AP, 4, 2}, {CAT_ASW, 4, 0}, {CAT_AK, 2, 0}}},
    {{{CAT_AO, 4, 1}, {CAT_ASW, 4, 0}, {CAT_AMMUNITION, 2, 0}}},
    {{{CAT_MINELAYER, 4, 1}, {CAT_DESTROYER, 4, 0}}},
    {{{CAT_SUBMARINE, 1, 1}}},
    {{{CAT_SUBMARINE, 1, 1}}},
    {{{CAT_SUBMARINE, 1, 1}}},
    {{{CAT_AK, 5, 2}, {CAT_ASW, 2, 0}, {CAT_TANKER, 1, 0}, {CAT_DESTROYER, 1, 0}}},
    {{{CAT_BARGE, 15, 1}}},
    {{{CAT_CVE, 4, 1}, {CAT_DESTROYER, 4, 2}, {CAT_ASW, 4, 2}}},
    {{{CAT_CVE, 4, 1}, {CAT_DESTROYER, 4, 0}, {CAT_ASW, 4, 2}}},
    {{{CAT_LANDING_SHIP, 10, 1}, {CAT_AP, 10, 0}, {CAT_DESTROYER, 6, 0}, {CAT_ASW, 4, 1}}},
    {{{CAT_ASW, 6, 1}, {CAT_DESTROYER, 2, 0}}},
    {{{CAT_PT, 6, 3}}},
    {{{CAT_TANKER, 3, 1}, {CAT_DESTROYER, 1, 0}, {CAT_ASW, 2, 0}}},
    {{{CAT_MINESWEEPER, 1, 1}}},
}};

// This is the plain mapping. Counting code goes through CategoryOf, which applies the formation's
// exceptions first. SHIP_CS, SHIP_AV and most tender types have no case here and fall to CAT_NONE.
int BaseCategory(int16_t type) {
  switch (type) {
    case SHIP_CV: case SHIP_CVL: return CAT_CARRIER;
    case SHIP_DD: return CAT_DESTROYER;
    case SHIP_BB: case SHIP_BC: case SHIP_CA: case SHIP_CL: case SHIP_CLAA: return CAT_HEAVY;
    case SHIP_APD: return CAT_APD;
    case SHIP_AP: return CAT_AP;
    case SHIP_AO: return CAT_AO;
    case SHIP_ML: case SHIP_DM: return CAT_MINELAYER;
    case SHIP_SS: return CAT_SUBMARINE;
    case SHIP_AK: return CAT_AK;
    case SHIP_AG: case SHIP_LCM: case SHIP_LCVP: case SHIP_LCT: return CAT_BARGE;
    case SHIP_CVE: return CAT_CVE;
    case SHIP_LST: case SHIP_LSM: return CAT_LANDING_SHIP;
    case SHIP_TB: case SHIP_PC: case SHIP_PG: case SHIP_SC: return CAT_ASW;
    case SHIP_PT: return CAT_PT;
    case SHIP_TK: return CAT_TANKER;
    case SHIP_MSW: case SHIP_DMS: return CAT_MINESWEEPER;
    case SHIP_AE: return CAT_AMMUNITION;
    case SHIP_AGC: return CAT_COMMAND;
    case SHIP_LSM_R: case SHIP_LCI_G: case SHIP_LCI_M: case SHIP_LCI_R: case SHIP_LCS_L: return CAT_FIRE_SUPPORT;
    case SHIP_LSD: case SHIP_LSV: return CAT_DOCK;
    case SHIP_LCI: return CAT_LCI;
    default: return CAT_NONE;
  }
}

// Troop lift of warships used as fast transports; 0 for types that have none.
int32_t WarshipLift(int16_t type) {
  switch (type) {
    case SHIP_BB: case SHIP_BC: case SHIP_CS: return 500;
    case SHIP_CA: case SHIP_CL: case SHIP_CLAA: return 450;
    case SHIP_ML: case SHIP_AV: return 300;
    case SHIP_DD: return 250;
    case SHIP_DM: case SHIP_DMS: return 200;
    default: return 0;
  }
}

bool IsEscortConvertible(int16_t type) {
  return type == SHIP_APD || type == SHIP_MSW || type == SHIP_DM || type == SHIP_DMS;
}
bool IsTenderType(int16_t type) {
  return type == SHIP_AVD || type == SHIP_AS || type == SHIP_AD || type == SHIP_AR || type == SHIP_AGC ||
         type == SHIP_AE || type == SHIP_AGP;
}

// Survey counts ships, Pick takes them by dice, and FillUp takes the rest in list order.
// PassesBaseTests serves all three but bends some rules by pass, so a ship can be counted and
// still be refused later, or the reverse.
enum class Pass { Survey, Pick, FillUp };

// Working state of one formation.
struct Formation {
  int16_t code = 0;
  // Either a base or, for a split, the id of the task force that gives up ships.
  int16_t base = 0;
  bool japanese = false;
  bool idle = false;
  bool cruiserAsDestroyer = false;
  bool escortsAsAsw = false;
  int16_t taskForce = 0;
  // Ships the survey counted. JoinShip lowers it for each ship taken, which keeps the odds of the
  // random pick in step.
  std::array<int32_t, CATEGORY_COUNT> available{};
  std::array<int32_t, CATEGORY_COUNT> maximum{};
  // May go below 0 when units move to another category, and then asks for nothing.
  std::array<int32_t, CATEGORY_COUNT> minimum{};
  std::array<int32_t, CATEGORY_COUNT> taken{};
  int32_t capacity = 0;
  // Destroyers kept for carriers in port, two for each carrier counted with aircraft aboard.
  int32_t destroyerReserve = 0;
  int32_t battleships = 0;  // battleships and battlecruisers joined
  int32_t sweepers = 0;
  int32_t seaplaneShips = 0;
  int32_t cruisers = 0;     // light cruisers seen (survey) or joined (passes)
  int32_t lightCarriers = 0;
  int32_t joined = 0;
  int32_t repairLoad = 0;
};

// The survey and the passes must put a ship in the same category, or available, taken and the
// limits stop matching. The flags in Formation must therefore be final before the survey. The
// order of the tests matters too: with escortsAsAsw set, a SHIP_DMS counts as an ASW escort and
// not as a minesweeper.
int CategoryOf(const Formation& f, int16_t type) {
  if (type == SHIP_CL && f.cruiserAsDestroyer) return CAT_DESTROYER;
  if (IsEscortConvertible(type) && f.escortsAsAsw) return CAT_ASW;
  if (f.code == FORMATION_REPLENISHMENT && f.idle && IsTenderType(type)) return CAT_AO;
  return BaseCategory(type);
}

// Lift the ship adds, less the cargo it already carries, so the result can be negative. A
// destroyer with 50 aboard gives 250 - 50 = 200 under the fast transport code and 0 - 50 = -50
// under other codes. The class pointer is used unchecked, so the ship must have a class.
int32_t ShipContribution(const Formation& f, int16_t ship) {
  const ShipClass& shipClass = *FindShipClass(ship);
  int32_t value = shipClass.capacity;
  if (WarshipLift(shipClass.type) > 0) {
    value = f.code == FORMATION_FAST_TRANSPORT ? WarshipLift(shipClass.type) : 0;
  } else if (shipClass.type == SHIP_SS) {
    value = GetShipCapacity(ship);
  }
  return value - gShips[ship].cargoLoad;
}

// A ship lies at the formation's place: its base, or the task force being split.
bool LiesAt(const Ship& ship, int16_t place) {
  // Bases and task forces share one range of location numbers. From FIRST_TF_ID on, the number is
  // a task force and is matched against taskForceId instead of baseId.
  return place >= FIRST_TF_ID ? ship.taskForceId == place : ship.baseId == place;
}

bool IsCodeIn(int16_t code, int16_t low, int16_t high) { return code >= low && code <= high; }

// Whether the ship may pass a formation pass's tests at the place: it lies there, or
// is based there (a repair run).
bool MayLieAt(const Ship& ship, int16_t place) { return LiesAt(ship, place) || ship.baseId == place; }

// The tests every pass shares; the passes' own rules follow in ShipMayJoin.
bool PassesBaseTests(Formation& f, int16_t ship, Pass pass) {
  const Ship& s = gShips[ship];
  if (!LiesAt(s, f.base)) return false;
  const ShipClass* shipClass = FindShipClass(ship);
  if (shipClass == nullptr || s.arrivalTurn >= 1) return false;
  const int16_t type = shipClass->type;
  const int16_t code = f.code;
  if (!CarrierBalanceAllowsSortie(ship)) return false;
  if (s.fires + s.otherDamage + s.flooding >= 1) return false;
  // Nationalities below 3 belong to the Japanese side, 3 and above to the Allies.
  if (f.japanese ? s.nationality >= 3 : s.nationality < 3) return false;
  if (IsCodeIn(code, FORMATION_SUB_PATROL, FORMATION_SUB_TRANSPORT) && s.damage > 19) return false;
  // In the random pick a ship in this base's yard is left to the yard's die, so that a
  // lightly damaged one may still sail.
  if (s.repairYard == f.base && s.damage > 0 && pass != Pass::Pick) return false;
  // Idle ships with damage stay where the port has any repair points.
  if (f.idle && s.damage > 0 && gLocations[f.base].shipRepairPoints > 0) return false;
  if (type == SHIP_CVE) {
    // This call is more than a question: if the ship has no air group it may embark one from the
    // base, even during the survey. A carrier group found or embarked keeps the ship out.
    if (!f.idle && ShipHasCarrierGroup(ship, f.base)) return false;
    if (pass == Pass::Pick && code != FORMATION_AIR_TRANSPORT && s.aircraftAboard < 1) return false;
    if (pass == Pass::FillUp && s.aircraftAboard < 1 && f.base >= 1 && code != FORMATION_AIR_TRANSPORT) return false;
    if (code == FORMATION_CV_ESCORT && s.aircraftAboard < 1) return false;
  }
  if (s.reservedFlag != 0 && gAllowReservedShips == 0) return false;
  if (!f.idle && shipClass->endurance < gFormationMinEndurance) return false;
  // Whole-number division: any damage at all drops the speed test to 0.
  if (f.japanese && code == FORMATION_FAST_TRANSPORT && (100 - s.damage) / 100 * shipClass->maxSpeed > 29) {
    return false;
  }
  if (code != FORMATION_AIR_COMBAT) {
    // Idle mode never runs the pick, so in effect a SHIP_CLAA joins codes other than air combat
    // only in idle mode.
    const bool antiAircraftBarred = pass == Pass::Pick || !f.idle;
    if (type == SHIP_CLAA && antiAircraftBarred) return false;
    if (pass == Pass::Survey && !f.idle && s.classId == CLASS_CARRIER_ONLY) return false;
    if (pass != Pass::Survey && s.classId == CLASS_PICK_EXCLUDED) return false;
  }
  // In idle mode the survey leaves battleships out of the count, yet the fill-up may still take
  // them.
  if (type == SHIP_BB && code != FORMATION_BOMBARDMENT && (pass != Pass::FillUp || !f.idle)) return false;
  if (s.classId == CLASS_SURFACE_ONLY && code != FORMATION_SURFACE_COMBAT) return false;
  if (IsCodeIn(code, FORMATION_AIR_COMBAT, FORMATION_FAST_TRANSPORT) && shipClass->maxSpeed < 20) return false;
  // The cruisers count rises during the survey as well as on joining. A Japanese formation
  // therefore counts one light cruiser, and after the survey resets the field these tests let one
  // join.
  if (f.japanese && type == SHIP_CL && f.cruisers >= 1) return false;
  if (type == SHIP_LCI && code != FORMATION_AMPHIBIOUS) return false;
  if (code == FORMATION_MINESWEEPER && type != SHIP_MSW && type != SHIP_DMS) return false;
  if ((s.convoyPool != 0) != (gConvoyFormationMode != 0)) return false;
  if (!IsInActiveModule(s.aiHq)) return false;
  return true;
}

// The limits on what a task force takes of some types, counted as ships join.
bool PassesJoinLimits(const Formation& f, int16_t ship, int16_t type) {
  const ShipClass& shipClass = *FindShipClass(ship);
  if ((type == SHIP_BB || type == SHIP_BC) && f.battleships >= 2) {
    // Two capital ships are the limit for battlecruisers in any year, and for battleships before
    // year 43. A third battleship is refused in 42 and passes this test in 43.
    if (type == SHIP_BC || gCampaignState.year < 43) return false;
  }
  if (type == SHIP_BB && shipClass.maxSpeed < 28) return false;
  if ((type == SHIP_CS || type == SHIP_AV) && f.seaplaneShips >= 1) return false;
  if ((type == SHIP_MSW || type == SHIP_DMS) && f.sweepers >= 2) return false;
  if (type == SHIP_CL && f.cruiserAsDestroyer && f.cruisers >= 1) return false;
  return true;
}

bool PickMayTake(Formation& f, int16_t ship) {
  if (!PassesBaseTests(f, ship, Pass::Pick)) return false;
  const Ship& s = gShips[ship];
  const int16_t type = ShipTypeOf(ship);
  if (f.code == FORMATION_AIR_COMBAT) {
    // Fleet carriers are left to the fill-up, light carriers come one at a time.
    if (type == SHIP_CV) return false;
    // FormFromBase sets the carrier maximum to 6 when fewer than 12 destroyers are available, and
    // no substitution changes it. The value 6 thus tells the pick to leave light carriers to the
    // fill-up.
    if (type == SHIP_CVL && (f.maximum[CAT_CARRIER] == 6 || f.lightCarriers > 0)) return false;
  }
  if (!PassesJoinLimits(f, ship, type)) return false;
  // The base tests let a damaged ship in this yard through for the pick, and this roll settles it:
  // the heavier the damage, the more likely it stays.
  if (s.repairYard == f.base && s.damage > RollRandom(3)) return false;
  const int category = CategoryOf(f, type);
  const int32_t room = f.maximum[category] - f.taken[category];
  if (room <= 0) return false;
  // With 10 ships available and room for 3, the roll out of 10 must come out below 3. Both numbers
  // change only when a ship joins, so a refused ship leaves the odds for the next one as they
  // were.
  return RollRandom(f.available[category]) < room;
}

// Any damaged ship in port outside a task force may go on a repair run.
bool IsRepairRunCandidate(const Formation& f, int16_t ship) {
  // Only the upper damage limit is tested here. The lower limits, which keep sound ships off a
  // repair run, are in FillUpMayTake.
  const Ship& s = gShips[ship];
  return f.code == FORMATION_NONE && s.baseId == f.base && s.taskForceId < 1 && s.damage < 75 && s.fires < 1 &&
         s.flooding < 1;
}

bool FillUpMayTake(Formation& f, int16_t ship) {
  // Failing the base tests is not final on a repair run. The result is kept because the join
  // limits below bind only ships that passed.
  const bool asPick = PassesBaseTests(f, ship, Pass::FillUp);
  if (!asPick && !IsRepairRunCandidate(f, ship)) return false;
  const Ship& s = gShips[ship];
  // A ship being mended in this port's yard stays there, repair run or not.
  if (s.repairYard == f.base && s.damage > 0) return false;
  const ShipClass& shipClass = *FindShipClass(ship);
  const int16_t type = shipClass.type;
  const int category = CategoryOf(f, type);
  // In a port with repair points the base tests have already refused damaged idle ships, so this
  // roll concerns the repair-run candidates. They may stay if the port's points match the ship's
  // durability.
  if (f.idle && s.damage > RollRandom(5) && gLocations[f.base].shipRepairPoints >= shipClass.durability) {
    return false;
  }
  if (asPick && !PassesJoinLimits(f, ship, type)) return false;
  // The load is compared before this ship is added, so the total can pass the limit. At 2400, a
  // ship of durability 50 and damage 40 still joins and brings it to 4400. After that, ships with
  // damage above 15 are refused.
  if (s.damage > 15 && f.repairLoad > REPAIR_LOAD_LIMIT) return false;
  // Stricter than the limit of 19 in the base tests: a submarine with damage 12 may be counted and
  // picked by the dice, but is not added here.
  if (IsCodeIn(f.code, FORMATION_SUB_PATROL, FORMATION_SUB_TRANSPORT) && s.damage > 9) return false;
  const bool fireOrFlood = s.fires > 0 || s.flooding > 0;
  if (f.code == FORMATION_NONE) {
    if (f.idle && (type == SHIP_PT || type == SHIP_AG || type == SHIP_LCT || type == SHIP_LCM || type == SHIP_LCVP)) {
      return false;
    }
    // Lower damage limits for a repair run. Types numbered up to SHIP_DD need at least 20 and the
    // rest at least 15, while ASW escorts numbered above SHIP_DD need none and can sail undamaged.
    // The test depends on the numeric order of the type codes.
    if (type <= SHIP_DD && s.damage < 20) return false;
    if (category != CAT_ASW && s.damage < 15) return false;
    // Twenty ships at most, and once ten have joined no type numbered below SHIP_DD.
    if (f.joined >= REPAIR_RUN_SHIP_LIMIT || (f.joined >= 10 && type < SHIP_DD)) return false;
    if (type == SHIP_SS || category == CAT_BARGE) return false;
  }
  if (f.taken[category] < f.maximum[category]) return true;
  // The table gives code 0 a maximum for ASW escorts alone, so ships of a category still at 0
  // enter a repair run through this line. Outside idle mode they need damage of 26 or more and
  // neither fire nor flooding.
  return f.code == FORMATION_NONE && (f.idle || (s.damage > 25 && !fireOrFlood));
}

// Moves up to the amount from one tally to the other. With 300 left and 500 asked, 300 moves and 0
// remains. A tally already below 0 gives nothing.
void MoveStock(int32_t& from, int32_t& to, int32_t amount) {
  // A port's tally never goes below nothing, whatever the ships claimed.
  const int32_t moved = std::min(amount, std::max(from, 0));
  from -= moved;
  to += std::max(moved, 0);
}

// Expects a ship that has just passed PickMayTake or FillUpMayTake. It moves the ship's lift from
// the place's tallies to the force's and updates the counters that the next candidate is tested
// against, so ships must be tested and joined one at a time.
void JoinShip(Formation& f, int16_t ship, Pass pass) {
  Location& force = gLocations[f.taskForce];
  Location& place = gLocations[f.base];
  const int16_t type = ShipTypeOf(ship);
  const int category = CategoryOf(f, type);
  const int32_t contribution = ShipContribution(f, ship);
  force.shipCount += 1;
  RemoveShipFromTaskForce(ship, f.taskForce);
  Ship& s = gShips[ship];
  s.repairYard = 0;
  s.reservedFlag = 0;
  force.cargoCapacity += contribution;
  if (type == SHIP_AK) MoveStock(place.portCargoCapacity, force.portCargoCapacity, contribution);
  if (type == SHIP_AO || type == SHIP_TK) {
    // Tankers are tallied by ship, not by lift. The copies are needed because the fields are
    // 16-bit and MoveStock takes 32-bit references.
    int32_t from = place.portTankers;
    int32_t to = force.portTankers;
    MoveStock(from, to, 1);
    place.portTankers = static_cast<int16_t>(from);
    force.portTankers = static_cast<int16_t>(to);
  }
  if (category == CAT_AP || category == CAT_LANDING_SHIP || category == CAT_BARGE) {
    MoveStock(place.portTroopLift, force.portTroopLift, contribution);
  }
  // Enough lift closes the main cargo categories for both passes by dropping their maximums to 0,
  // while escorts can still join. The test is strict: with 5000 wanted, a force at exactly 5000
  // takes another cargo ship and one at 5001 does not.
  if (!f.idle && force.cargoCapacity > gFormationMinCapacity) {
    for (int cargo : {CAT_AP, CAT_AK, CAT_LANDING_SHIP, CAT_TANKER}) f.maximum[cargo] = 0;
  }
  f.taken[category] += 1;
  f.available[category] -= 1;
  f.joined += 1;
  if (type == SHIP_BB || type == SHIP_BC) f.battleships += 1;
  if (type == SHIP_MSW || type == SHIP_DMS) f.sweepers += 1;
  if (type == SHIP_CS || type == SHIP_AV) f.seaplaneShips += 1;
  if (type == SHIP_CL) f.cruisers += 1;
  if (type == SHIP_CVL) f.lightCarriers += 1;
  if (f.code == FORMATION_NONE) f.repairLoad += FindShipClass(ship)->durability * s.damage;
  // The mine and torpedo steps below run only for submarines taken by the pick.
  if (pass != Pass::Pick) return;
  if (f.code == FORMATION_SUB_MINELAYING) ReloadShipMines(ship);
  if (f.code == FORMATION_SUB_PATROL || f.code == FORMATION_SUB_TRANSPORT) ResetShipTorpedoMineSlots(ship);
}

void SetLimits(Formation& f) {
  // The row comes first because the rules below adjust its numbers. Categories that neither
  // touches keep a maximum of 0 and take no ships.
  for (const Limit& limit : COMPOSITIONS[f.code]) {
    if (limit.category == CAT_NONE) continue;
    f.maximum[limit.category] = limit.maximum;
    f.minimum[limit.category] = limit.minimum;
  }
  if (f.idle && f.code == FORMATION_BARGE) f.maximum[CAT_BARGE] = 5;
  if (f.idle && f.code == FORMATION_SURFACE_COMBAT) f.maximum[CAT_HEAVY] = 12;
  if (f.code == FORMATION_AMPHIBIOUS ||
      (f.code == FORMATION_TRANSPORT && f.base == ALLIED_MAIN_BASE && gInterfaceMode != 1)) {
    f.maximum[CAT_COMMAND] = 1;
    f.maximum[CAT_FIRE_SUPPORT] = 8;
    f.maximum[CAT_DOCK] = 2;
    f.maximum[CAT_AK] = 4;
    f.maximum[CAT_LCI] = 4;
  }
  // Destroyers replace the fast transports here. Outside idle mode a light cruiser counts as a
  // destroyer under this code, so one cruiser and two destroyers reach the minimum of 3.
  if (f.code == FORMATION_FAST_TRANSPORT && f.japanese) {
    f.maximum[CAT_APD] = 0;
    f.minimum[CAT_APD] = 0;
    f.minimum[CAT_DESTROYER] = 3;
  }
  if (f.code == FORMATION_AIR_COMBAT && f.idle) {
    f.minimum[CAT_DESTROYER] = 0;
    f.maximum[CAT_ASW] = 2;
  }
  if (f.code == FORMATION_REPLENISHMENT && f.idle) f.maximum[CAT_AO] = 12;
}

// Carriers in port hold destroyers back for their own screen: each one with its air
// group aboard keeps two.
void Survey(Formation& f) {
  ForEachShipOf(f.base, [&](int16_t ship) {
    if (!PassesBaseTests(f, ship, Pass::Survey)) return;
    const int16_t type = ShipTypeOf(ship);
    const int category = CategoryOf(f, type);
    if (type == SHIP_CL) f.cruisers += 1;
    f.available[category] += 1;
    f.capacity += ShipContribution(f, ship);
    // With three such carriers in port, six destroyers are held back. Air combat holds none, since
    // it takes the carriers themselves.
    if (category == CAT_CARRIER && f.code != FORMATION_AIR_COMBAT && gShips[ship].aircraftAboard > 0) {
      f.destroyerReserve += 2;
    }
  });
  // The passes reuse this field for ships that joined. Left at the survey's count, it would bar
  // every light cruiser from a Japanese formation.
  f.cruisers = 0;
}

bool IsShort(const Formation& f, int category, bool ofMaximum) {
  return f.available[category] < (ofMaximum ? f.maximum[category] : f.minimum[category]);
}
// The factor sets how plentiful the category must be: at factor 3 and a limit of 2, seven ships
// are spare and six are not.
bool IsSpare(const Formation& f, int category, bool overMaximum, int32_t factor = 1) {
  return f.available[category] > factor * (overMaximum ? f.maximum[category] : f.minimum[category]);
}

// One unit of the short category's numbers moves to the spare one. The spare category
// takes on the minimum too, even where the short one asked none: a ship standing in for
// another is counted on. A limit driven below 0 asks nothing and leaves no room.
void MoveUnit(Formation& f, int from, int to) {
  f.minimum[from] -= 1;
  f.minimum[to] += 1;
  f.maximum[from] -= 1;
  f.maximum[to] += 1;
}

// Moves units from one category to another while the category runs short and the other
// has ships to spare, first against the minimums, then against the maximums.
template <typename Test>
void Substitute(Formation& f, int from, int to, Test test) {
  // Each move lowers the short side's limits or raises the spare one's: bounded.
  for (int guard = 0; guard < 1000 && test(); ++guard) MoveUnit(f, from, to);
}

void SubstituteShortCategories(Formation& f) {
  const bool exact = gExactCompositionMode != 0;
  const int16_t code = f.code;
  if (!exact) {
    Substitute(f, CAT_ASW, CAT_APD, [&] {
      return (IsShort(f, CAT_ASW, false) && IsSpare(f, CAT_APD, false) && code != FORMATION_CARGO && f.japanese) ||
             (IsShort(f, CAT_ASW, true) && IsSpare(f, CAT_APD, true) && code == FORMATION_AMPHIBIOUS &&
              (f.japanese || gCampaignState.turn < 7));
    });
  }
  if (!exact && f.base >= 1) {
    const bool escortCode = code != FORMATION_TRANSPORT && code != FORMATION_CARGO;
    // Destroyers may stand in only from beyond the carriers' reserve. Covering the ASW minimum can
    // go on while there are spares, but filling up to the ASW maximum stops once the destroyer
    // maximum reaches 3.
    Substitute(f, CAT_ASW, CAT_DESTROYER, [&] {
      const int32_t destroyers = f.available[CAT_DESTROYER];
      return escortCode &&
             ((IsShort(f, CAT_ASW, false) && destroyers > f.destroyerReserve + f.minimum[CAT_DESTROYER]) ||
              (IsShort(f, CAT_ASW, true) && destroyers > f.maximum[CAT_DESTROYER] + f.destroyerReserve &&
               f.maximum[CAT_DESTROYER] < 3));
    });
  }
  if (code == FORMATION_AMPHIBIOUS && f.base == SUBMARINE_ESCORT_PORT) {
    Substitute(f, CAT_DESTROYER, CAT_SUBMARINE, [&] {
      return (IsShort(f, CAT_DESTROYER, false) && IsSpare(f, CAT_SUBMARINE, false)) ||
             (IsShort(f, CAT_DESTROYER, true) && IsSpare(f, CAT_SUBMARINE, true));
    });
  }
  auto shortAndSpare = [&](int from, int to) {
    // The formation is captured by reference because each move changes the limits the next test
    // reads. The two categories are copied, as they are parameters that end with the outer call.
    return [&f, from, to] {
      return (IsShort(f, from, false) && IsSpare(f, to, false)) || (IsShort(f, from, true) && IsSpare(f, to, true));
    };
  };
  if (!exact && code != FORMATION_CARGO) {
    Substitute(f, CAT_AK, CAT_AP, shortAndSpare(CAT_AK, CAT_AP));
    Substitute(f, CAT_AK, CAT_LANDING_SHIP, shortAndSpare(CAT_AK, CAT_LANDING_SHIP));
  }
  // Take the transport code with 2 AK, 1 AP and 5 landing ships on hand. AP starts at minimum 2
  // and maximum 4, and three moves leave it at -1 and 1 with landing ships at 3 and 3. One AP and
  // three landing ships then make up the four.
  if (!exact) Substitute(f, CAT_AP, CAT_LANDING_SHIP, shortAndSpare(CAT_AP, CAT_LANDING_SHIP));
  Substitute(f, CAT_LANDING_SHIP, CAT_AP, shortAndSpare(CAT_LANDING_SHIP, CAT_AP));
  // Oilers and tankers stand in for each other only when the other kind is plentiful.
  Substitute(f, CAT_AO, CAT_TANKER, [&] {
    return (IsShort(f, CAT_AO, false) && IsSpare(f, CAT_TANKER, false, 3)) ||
           (IsShort(f, CAT_AO, true) && IsSpare(f, CAT_TANKER, true, 3));
  });
  Substitute(f, CAT_TANKER, CAT_AO, [&] {
    return (IsShort(f, CAT_TANKER, false) && IsSpare(f, CAT_AO, false, 3)) ||
           (IsShort(f, CAT_TANKER, true) && IsSpare(f, CAT_AO, true, 3));
  });
}

bool MeetsMinimums(const Formation& f) {
  // This compares the survey's counts with the limits left by the substitutions, not the ships
  // that finally join. Idle mode asks only for one ship of the kind the code is built around.
  if (!f.idle) {
    for (int category = 1; category <= LAST_CHECKED_CATEGORY; ++category) {
      if (f.minimum[category] > 0 && f.available[category] < f.minimum[category]) return false;
    }
    return true;
  }
  switch (f.code) {
    case FORMATION_AIR_COMBAT: return f.available[CAT_CARRIER] > 0;
    case FORMATION_CV_ESCORT: return f.available[CAT_CVE] > 0;
    case FORMATION_REPLENISHMENT: return f.available[CAT_AO] + f.available[CAT_TANKER] > 0;
    case FORMATION_CARGO: return f.available[CAT_AK] > 0;
    case FORMATION_TANKER: return f.available[CAT_TANKER] > 0;
    default: return true;
  }
}

// The task force to fill: the screen's selected one, else a new one at the base.
int16_t ProvideTaskForce(const Formation& f) {
  const int16_t selected = gSelectedTaskForce;
  if (selected > FIRST_TF_ID && selected < MAX_LOCATIONS &&
      (gInterfaceMode == 1 || gLocations[selected].inConvoyPool != 0)) {
    return selected;
  }
  if (f.code == FORMATION_SUB_PATROL || f.code == FORMATION_BARGE) {
    return CreateTaskForceWithReserve(f.base, TASK_FORCE_ROW_RESERVE);
  }
  return CreateTaskForce(f.base);
}

bool IsLocationSideJapanese(int16_t location) {
  return IsLocationRow(location) && gLocations[location].side == SIDE_JAPANESE;
}

bool MayUseBaseForCode(int16_t base, int16_t code) {
  const Location& place = gLocations[base];
  if (base < 1 || !IsLocationValid(base) || place.type > 1) return false;
  // A place with an ordered destination accepts only the codes listed below.
  if (place.hasOrderedDestination != 1) return true;
  switch (code) {
    case FORMATION_NONE: case FORMATION_AIR_COMBAT: case FORMATION_FAST_TRANSPORT: case FORMATION_SUB_PATROL:
    case FORMATION_CARGO: case FORMATION_BARGE: case FORMATION_CV_ESCORT: case FORMATION_PT_BOAT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Codes 0 to 10 share their numbers with the missions and pass straight through, so code 6 gives
// mission 6. Higher codes are mapped by name, and a code outside the table gives no mission.
uint8_t MissionForFormationCode(int16_t code) {
  switch (code) {
    case FORMATION_CARGO: case FORMATION_BARGE: case FORMATION_AIR_TRANSPORT: case FORMATION_AMPHIBIOUS:
    case FORMATION_TANKER:
      return TF_MISSION_TRANSPORT;
    case FORMATION_CV_ESCORT: return TF_MISSION_AIR_COMBAT;
    case FORMATION_ASW_COMBAT: case FORMATION_PT_BOAT: return TF_MISSION_SURFACE_COMBAT;
    case FORMATION_MINESWEEPER: return TF_MISSION_MINE_WARFARE;
    default: return code >= 0 && code <= FORMATION_SUB_TRANSPORT ? static_cast<uint8_t>(code) : TF_MISSION_NONE;
  }
}

namespace {
// The formation itself. The player's own selection skips the computer side's checks:
// it works at any base of the player's side, holds no minimum numbers of a kind and
// leaves the commander to the player's screen.
bool FormFromBase(int16_t code, int16_t base, bool forPlayer) {
  if (!IsLocationRow(base)) return false;
  const Location& place = gLocations[base];
  // The computer forms forces only at places of its own side, unless the place has a control tag,
  // gComputerSide is 3 or a convoy is being formed.
  if (!forPlayer && place.controlTag < 1 && place.side != gComputerSide && gComputerSide != 3 &&
      gConvoyFormationMode == 0) {
    return false;
  }
  TickUserInterface();
  if (gInterfaceMode == 1) {
    if (IsTaskForceId(gSelectedTaskForce) && gLocations[gSelectedTaskForce].missionKind == FORMATION_ASW_COMBAT) {
      code = FORMATION_ASW_COMBAT;
    }
  } else if (!MayUseBaseForCode(base, code)) {
    return false;
  }
  // A code outside the composition table has no ships to take.
  if (code < 0 || code >= FORMATION_CODE_COUNT) return false;
  // From here only a class with endurance below 1 fails the endurance test.
  if (code == FORMATION_TRANSPORT || code == FORMATION_CARGO) gFormationMinEndurance = 1;

  Formation f;
  f.code = code;
  f.base = base;
  f.idle = gIdleShipFormationMode != 0;
  f.japanese = base >= 1 ? place.side == SIDE_JAPANESE : IsLocationSideJapanese(gCurrentHq);
  if (base < FIRST_BASE_ID) return false;
  // Both flags steer CategoryOf, so they must be set before the survey counts its first ship.
  f.cruiserAsDestroyer = f.japanese && IsCodeIn(code, FORMATION_SURFACE_COMBAT, FORMATION_FAST_TRANSPORT) && !f.idle;
  f.escortsAsAsw = (!f.cruiserAsDestroyer && (f.idle || (code == FORMATION_ASW_COMBAT && gInterfaceMode == 1))) ||
                   code == FORMATION_CARGO || code == FORMATION_TANKER;
  SetLimits(f);
  Survey(f);

  if ((code == FORMATION_TRANSPORT || code == FORMATION_AMPHIBIOUS) && !f.idle && f.capacity < gFormationMinCapacity) {
    return false;
  }
  if (code == FORMATION_AMPHIBIOUS && IsLocationRow(gCurrentHq) && gLocations[gCurrentHq].landingTarget > 0 &&
      (gComputerSide == gAiActingSide || gComputerSide == 3)) {
    f.maximum[CAT_AP] = 12;
    f.maximum[CAT_LANDING_SHIP] = 12;
  }
  // Escorts are held to half the cargo ships on hand, rounded down. With 3 AK and 2 landing ships,
  // an amphibious force's destroyer maximum falls from 6 to 2.
  if (code == FORMATION_TRANSPORT || code == FORMATION_CARGO || code == FORMATION_AMPHIBIOUS) {
    const int32_t half = (f.available[CAT_AK] + f.available[CAT_LANDING_SHIP] + f.available[CAT_AP]) / 2;
    f.maximum[CAT_DESTROYER] = std::min(f.maximum[CAT_DESTROYER], half);
    f.maximum[CAT_ASW] = std::min(f.maximum[CAT_ASW], half);
  }
  if (code == FORMATION_CV_ESCORT && f.available[CAT_CVE] < 1) return false;
  if (code == FORMATION_AIR_COMBAT && f.available[CAT_DESTROYER] < 12) f.maximum[CAT_CARRIER] = 6;
  // Runs after every change to the limits above, because it compares ships on hand with the final
  // numbers.
  SubstituteShortCategories(f);
  // The force must be able to fill its destroyer maximum and still leave the carriers' reserve.
  // With a maximum of 4 and two carriers in port, 8 destroyers are needed and 7 fail. The player's
  // selection is held to this too.
  if (f.destroyerReserve > 0 && code > FORMATION_AIR_COMBAT && f.maximum[CAT_DESTROYER] > 0 &&
      f.available[CAT_DESTROYER] < f.maximum[CAT_DESTROYER] + f.destroyerReserve) {
    return false;
  }
  if (!forPlayer && !MeetsMinimums(f)) return false;

  // Every refusal above returns before a task force has been provided.
  const int16_t taskForce = ProvideTaskForce(f);
  gSelectedTaskForce = taskForce;
  if (taskForce <= FIRST_TF_ID || taskForce >= MAX_LOCATIONS) return false;
  f.taskForce = taskForce;
  Location& force = gLocations[taskForce];
  force.mission = MissionForFormationCode(code);
  if (base >= 1) {
    force.missionKind = static_cast<uint8_t>(code);
    force.homeBase = base;
    force.cargoLoad = 0;
    // JoinShip adds each ship's lift to this field and compares the sum with the wanted capacity,
    // so it must start at 0.
    force.cargoCapacity = 0;
  }

  // Ship numbers are split by side: Japanese ships come before FIRST_ALLIED_SHIP and Allied ships
  // from it on.
  const int16_t firstShip = f.japanese ? 1 : FIRST_ALLIED_SHIP;
  const int16_t endShip = f.japanese ? FIRST_ALLIED_SHIP : static_cast<int16_t>(MAX_SHIPS);
  // Only a ship lying at the place, or based there for a repair run, passes a test of
  // the passes. Joining moves the joined ship away and never brings another in, so the
  // ships found here before the passes are all the passes need to look at.
  std::vector<int16_t> candidates;
  ListShipsAtPlace(base, firstShip, endShip, candidates);
  std::erase_if(candidates, [base](int16_t ship) { return !MayLieAt(gShips[ship], base); });
  if (code != FORMATION_NONE && !f.idle) {
    for (int16_t ship : candidates) {
      if (PickMayTake(f, ship)) JoinShip(f, ship, Pass::Pick);
    }
  }
  // Runs over the same list. Ships taken by the pick have moved and no longer pass the tests of
  // place. The dice thus decide which ships come first, and this pass fills the room that is left.
  for (int16_t ship : candidates) {
    if (FillUpMayTake(f, ship)) JoinShip(f, ship, Pass::FillUp);
  }

  // An empty force counts as failure, and the selection is cleared so that it does not point to
  // it.
  if (base >= 1 && force.shipCount < 1) {
    gSelectedTaskForce = 0;
    return false;
  }
  if (code == FORMATION_NONE || f.idle) {
    // Replaces the mission set from the code, since idle ships and repair runs are made up of
    // whatever joined.
    force.mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(taskForce));
    force.replenishTarget = MISSION_FROM_SHIPS_MARK;
  }
  ReplenishTaskForceAtBase(taskForce);
  SetTraceCode(FORMATION_TRACE_CODE);
  // Must come before the commander is assigned, because that step reads the flagship, its captain
  // and its type.
  ChooseTaskForceFlagship(taskForce);
  if (!forPlayer) AssignTaskForceCommander(taskForce);
  // The 16-bit field saturates: a wrapped floor would read as a short trip.
  force.tripFuelNeed = static_cast<int16_t>(std::clamp<int32_t>(gFormationMinEndurance, INT16_MIN, INT16_MAX));
  force.hq = place.hq;
  TickUserInterface();
  if (base >= FIRST_TF_ID) {
    // A split: the new force sails where the old one was going.
    Location& old = gLocations[base];
    force.destination = old.destination;
    // For a split, homeBase was set above to the old task force's id. This puts a proper home in
    // its place.
    force.homeBase = old.homeBase;
    force.disbandBase = old.disbandBase;
    force.controlTag = gActiveAiModule;
    // The old force has lost ships, so its mission is worked out again from those that remain.
    old.mission = static_cast<uint8_t>(SetTaskForceMissionFromShips(base));
  }
  if (f.battleships > 0) force.escortsBombard = 0;
  return true;
}
}  // namespace

// The computer's way in, with all checks on. The base may also be a task force id, which splits
// that force.
bool FormTaskForceForMission(int16_t code, int16_t base) { return FormFromBase(code, base, false); }

bool AutoSelectTaskForceShips(int16_t mission, int16_t base) {
  const int32_t mode = gInterfaceMode;
  // Makes the formation fill the force selected on the screen. The old mode is put back on success
  // and failure alike.
  gInterfaceMode = 1;
  const bool formed = IsBaseId(base) && FormFromBase(mission, base, true);
  gInterfaceMode = mode;
  return formed;
}

// Gives command to the flagship's captain, then looks for the best unassigned leader of flag rank
// if the force merits one. It needs the flagship, mission and ship count to be set already.
void AssignTaskForceCommander(int16_t taskForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  const int16_t flagship = force.flagship;
  if (!IsShipId(flagship)) return;
  const Ship& ship = gShips[flagship];
  force.leader = ship.captain;
  const int16_t type = ShipTypeOf(flagship);
  // The captain keeps command of small forces, convoys, barges and PT boats, and where the
  // flagship's type ranks low and carries no unit. Three ships are too few and four are enough.
  if ((CommanderPriority(type) < 50 && ship.cargoUnit < 1) || gConvoyFormationMode != 0 ||
      force.inConvoyPool != 0 || force.shipCount < 4 || force.missionKind == FORMATION_BARGE ||
      force.missionKind == FORMATION_PT_BOAT) {
    return;
  }
  // Task force ids are split by side as well, so the id alone decides which ranks are searched.
  const bool japanese = taskForce < FIRST_ALLIED_TF_ID;
  const uint8_t lowRank = japanese ? 20 : 29;
  const uint8_t highRank = japanese ? 21 : 30;
  const bool airCombat = force.mission == TF_MISSION_AIR_COMBAT;
  const bool troops = force.troopsAboard > 1999;
  const bool surface = !airCombat && FlagshipPriority(type) > 99 && force.mission < TF_MISSION_TRANSPORT;
  int32_t best = 0;
  int32_t chosen = 0;
  for (const int32_t id : LeadersMaybeRanked(lowRank, highRank)) {
    const Leader& leader = gLeaders[id];
    if (IsFreeLeaderSlot(leader) || leader.rank < lowRank || leader.rank > highRank) continue;
    // Leaders already posted to a place, ship or air group, or still to arrive, are passed over.
    if (leader.locationId > 0 || leader.shipId > 0 || leader.airGroupId > 0 || leader.arrivalTurn >= 1) continue;
    // One running best serves every test; the first test a leader passes decides.
    int32_t value = -1;
    // Ratings of different kinds compete for the same best value. In a troop force that is not a
    // surface force, a leader with land 60 gives way to a later one with skill 65 whose naval
    // rating is his highest. On a tie the earlier leader stays, and a rating of 0 never wins.
    if (airCombat && leader.air > best && leader.air >= leader.naval && leader.air >= leader.land) {
      value = leader.air;
    } else if (troops && leader.land > best && leader.land >= leader.air && leader.land >= leader.naval) {
      value = leader.land;
    } else if (surface && leader.naval > best && leader.naval >= leader.air) {
      value = leader.naval;
    } else if (!airCombat && leader.skill > best && leader.naval > leader.air && leader.naval > leader.land) {
      value = leader.skill;
    }
    if (value < 0) continue;
    best = value;
    chosen = id;
  }
  if (chosen < 1) return;
  force.leader = static_cast<int16_t>(chosen);
  // Marks the leader as posted, so that later searches skip him.
  if (gLeaders[chosen].shipId < 1) gLeaders[chosen].locationId = taskForce;
}

// Tells whether the ship has a carrier air group, and changes records on the way. A group already
// aboard has its capacity set again. If none is aboard, the last suitable US Navy group at the
// base is moved onto the ship and the answer is true.
bool ShipHasCarrierGroup(int16_t ship, int16_t base) {
  const ShipClass* shipClass = FindShipClass(ship);
  if (shipClass == nullptr) return false;
  // An air group's location above SHIP_ID_BASE means it is aboard a ship: the base value plus the
  // ship number.
  const int32_t aboard = SHIP_ID_BASE + ship;
  bool found = false;
  for (int16_t group = 1; group < ORDINARY_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.locationId != aboard) continue;
    // One group of another kind aboard settles the answer, and nothing is embarked.
    if (row.type != CARRIER_GROUP_ECHELON) return false;
    // Saturates like the embarking case below.
    row.shipCapacity = static_cast<uint8_t>(std::clamp<int32_t>(shipClass->capacity, 0, MAX_SHIP_CAPACITY_BYTE));
    found = true;
  }
  if (found) return true;
  int16_t last = 0;
  for (int16_t group = 1; group < ORDINARY_AIR_GROUPS; ++group) {
    const AirGroup& row = gAirGroups[group];
    if (row.locationId == base && base >= 1 && row.type == CARRIER_GROUP_ECHELON &&
        row.nationality == NATIONALITY_US_NAVY) {
      last = group;
    }
  }
  if (last < 1) return false;
  AirGroup& embarked = gAirGroups[last];
  embarked.locationId = static_cast<int16_t>(aboard);
  // The byte field saturates rather than wrapping to a small capacity.
  embarked.shipCapacity = static_cast<uint8_t>(std::clamp<int32_t>(2 * shipClass->capacity, 0, MAX_SHIP_CAPACITY_BYTE));
  return true;
}

// Adds up the class capacity of a side's fleet and light carriers. Both limits are strict: a
// damage limit of 22 counts ships up to 21, and an arrival limit of 1 leaves out ships with
// arrivalTurn 1 or more.
int32_t SumSideCarrierAirCapacity(int16_t side, int16_t damageLimit, int32_t arrivalLimit) {
  const int16_t first = side == SIDE_JAPANESE ? 1 : FIRST_ALLIED_SHIP;
  const int32_t end = side == SIDE_JAPANESE ? FIRST_ALLIED_SHIP : MAX_SHIPS;
  int32_t sum = 0;
  for (int32_t ship = first; ship < end; ++ship) {
    const ShipClass* shipClass = FindShipClass(ship);
    const Ship& row = gShips[ship];
    if (shipClass == nullptr || (shipClass->type != SHIP_CV && shipClass->type != SHIP_CVL)) continue;
    // A sunk carrier's record stays behind; it carries nothing.
    if (row.sunk != 0) continue;
    if (row.arrivalTurn < arrivalLimit && row.damage < damageLimit) sum += shipClass->capacity;
  }
  return sum;
}

// Decides whether damage keeps a ship in port, and despite the name it is asked for all types.
// Outside idle mode, types above SHIP_CVL may sail with up to 15 points of damage and flooding
// together. Carriers sail freely up to 10, and beyond that the balance of carrier strength
// decides.
bool CarrierBalanceAllowsSortie(int16_t ship) {
  if (gIdleShipFormationMode != 0) return true;
  const ShipClass* shipClass = FindShipClass(ship);
  if (shipClass == nullptr) return false;
  const Ship& row = gShips[ship];
  const int32_t damage = row.flooding + row.damage;
  if (shipClass->type > SHIP_CVL) return damage <= 15;
  if (gExactCompositionMode != 0 && damage > 10) return false;
  if (damage < 11) return true;
  const int16_t side = ship >= FIRST_ALLIED_SHIP ? SIDE_ALLIED : SIDE_JAPANESE;
  // The side's strength without this ship is weighed against twice the enemy's. If a carrier of
  // capacity 70 and damage 12 belongs to a fleet of 300, 230 is left: it may sail against an enemy
  // of 120 (240) but not 110 (220).
  const int32_t own = SumSideCarrierAirCapacity(side, 22, 1) - shipClass->capacity;
  const int32_t enemy = SumSideCarrierAirCapacity(side == SIDE_ALLIED ? SIDE_JAPANESE : SIDE_ALLIED, 22, 1);
  return own < 2 * enemy;
}

// Moves at most one air group per call, the lowest-numbered Allied one at an outpost that no task
// force is fetching. Nothing happens unless the Allies hold the main base.
void RebaseAirGroupsToMainBase() {
  if (gLocations[ALLIED_MAIN_BASE].side != SIDE_ALLIED) return;
  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    AirGroup& row = gAirGroups[group];
    if (row.side != SIDE_ALLIED || row.hq == HOME_DEFENCE_HQ) continue;
    const bool outpost = std::find(std::begin(MAIN_BASE_OUTPOSTS), std::end(MAIN_BASE_OUTPOSTS), row.locationId) !=
                         std::end(MAIN_BASE_OUTPOSTS);
    if (!outpost || FindTaskForceFetching(static_cast<int16_t>(SHIP_ID_BASE + group)) != 0) continue;
    row.locationId = ALLIED_MAIN_BASE;
    return;
  }
}

// The settings outlive a formation, so values such as the endurance of 1 left by a transport would
// otherwise shape the next one. This also drops the selected task force and the cover target, so a
// caller that needs the new force must read it first.
void ClearFormationSettings() {
  gFormationMinEndurance = 0;
  gFormationMinCapacity = 0;
  gIdleShipFormationMode = 0;
  gOperationFormationFlag = 0;
  gConvoyFormationMode = 0;
  gExactCompositionMode = 0;
  gAllowReservedShips = 0;
  gInterfaceMode = 0;
  gSelectedTaskForce = 0;
  gCoverTarget = 0;
}
