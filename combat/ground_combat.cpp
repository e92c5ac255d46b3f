/*
 * Fights the day's ground battles hex by hex. ResolveGroundCombat scans the units in id order and
 * hands the first one with attack orders and an enemy present to FightHex, which fights for that
 * unit's whole side: bombardment, the enemy's defensive fire, the attackers' fire, then the
 * assault. FireAtGroundUnit and ResolveDefensiveFire work out shots per weapon slot and pass them
 * to ApplyGroundFire, which rolls hits for ApplyGroundHit. The steps share globals: gBombardment
 * selects the rules of fire, gRaidDistance must be set before shots are applied, and the element
 * counts must be taken before the first pass.
 */
#include "combat/ground_combat.h"

#include <algorithm>
#include <array>

#include "combat/base_capture.h"
#include "combat/unit_element_hits.h"
#include "engine/formatter.h"
#include "engine/sound_random.h"
#include "turn/location_totals.h"
#include "world/base_queries.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/command_range.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/headquarters.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/hex_unit_list.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/preferences.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"
#include "world/world_queries.h"

// FightHex takes these before the first shot. The two element counts then serve as the scale for
// every volley in the hex, so losses during the passes do not change how fire is shared out.
int32_t gFriendlyElements = 0;
int32_t gEnemyElements = 0;
int32_t gMaxAssault = 0;
int32_t gMaxDefence = 0;

namespace {

constexpr int16_t LAST_GROUND_UNIT_ID = FIRST_TF_ID - 1;
constexpr int32_t GROUND_COMBAT_KIND = 5;
constexpr int32_t GROUND_COMBAT_PICK_MODE = 3;
constexpr int32_t GROUND_SIGHT_KIND = 6;
constexpr int32_t ENDLESS_ANIMATION_SECONDS = 60000;
// A unit whose combat count reaches this fires only a little more.
constexpr int16_t WORN_COMBAT_COUNT = 10;
constexpr int32_t NAVAL_GUN_CREW = 30;
constexpr uint8_t EXPERIENCE_LIMIT = 99;
constexpr int16_t DAMAGE_LIMIT = 100;

constexpr std::array<const char*, 2> SIDE_NAMES = {"Japanese", "Allied"};
constexpr std::array<const char*, 4> ATTACK_KIND_NAMES = {"", "Bombardment", "Deliberate", "Shock"};

// Bounds that the data can make negative draw from an empty range.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }
int32_t RollOneTo(int32_t n) { return RollRandomOneTo(std::max(n, 1)); }

// What an empty slot, or an id beyond the device table, fires: nothing.
const Device kNoDevice{};
const Device& SlotDevice(int16_t id) { return IsDeviceId(id) ? gDevices[id] : kNoDevice; }

// Tests a range of ids, so a device numbered between the two ends counts as support whatever its
// type.
bool IsSupportElement(int16_t device) { return device >= DEVICE_HEAVY_ENGINEER && device <= DEVICE_AVIATION_SUPPORT; }

// A unit without a valid leader has skill 0, so its fire is halved on almost every skill roll and
// it gains no experience from firing.
int32_t LandSkill(const Location& unit) { return IsLeaderId(unit.leader) ? gLeaders[unit.leader].land : 0; }

// A hex off the grid reads as 0, which the callers take for open ground.
int32_t HexCover(const Location& place) {
  int32_t cell = HexGridIndex(place.x, place.y);
  return cell >= 0 ? gHexMap[cell].terrain : 0;
}

int32_t CoverDivisor(const Location& place) { return CoverTerrainFactor(place.x, place.y); }

// A unit that takes part in its side's combat: not done yet, and under attack orders
// or one of the kinds that fire without them (artillery, coastal guns).
bool JoinsCombat(const Location& unit) {
  return unit.pulseMarkB == 0 &&
         (unit.stance > 0 || unit.type == LOC_TYPE_ARTILLERY || unit.type == LOC_TYPE_COASTAL_DEFENSE);
}

int32_t Elements(const Location& place) { return place.assault + place.guns + place.flak; }

// Calls fn(id) for every row first..last in the unit's hex, in ascending order.
template <typename Fn>
void ForEachInHex(int16_t unit, int16_t first, int16_t last, Fn fn) {
  for (int16_t id = first; id <= last; ++id) {
    // The hex is tested as each row is reached, so a unit that leaves during a pass is not visited
    // afterwards.
    if (IsSameHex(id, unit)) fn(id);
  }
}

// The ground units of the unit's side in its hex.
template <typename Fn>
void ForEachFriendlyUnit(int16_t unit, Fn fn) {
  // Read once on entry, so the choice of units does not shift if a visit changes the starting
  // unit's own side.
  const int16_t side = gLocations[unit].side;
  ForEachInHex(unit, FIRST_UNIT_ID, LAST_GROUND_UNIT_ID, [&](int16_t id) {
    if (gLocations[id].side == side) fn(id);
  });
}

// The headquarters and ground units of the other side in the unit's hex: what the
// unit's side fires at and is fired at by.
template <typename Fn>
void ForEachEnemyTarget(int16_t unit, Fn fn) {
  const int16_t side = gLocations[unit].side;
  auto other = [&](int16_t id) {
    if (gLocations[id].side != side) fn(id);
  };
  // Headquarters come before ground units, and bases are left out: they count in the hex's sums
  // but are not fired at here.
  ForEachInHex(unit, FIRST_HQ_ID, LAST_HQ_ID, other);
  ForEachInHex(unit, FIRST_UNIT_ID, LAST_GROUND_UNIT_ID, other);
}

// The sum of fn(id, on the unit's side) over every base, headquarters and ground unit
// in the unit's hex.
template <typename Fn>
int32_t SumOverHex(int16_t unit, Fn fn) {
  if (!IsLocationId(unit)) return 0;
  const int16_t side = gLocations[unit].side;
  int32_t total = 0;
  ForEachInHex(unit, 1, LAST_GROUND_UNIT_ID, [&](int16_t id) { total += fn(id, gLocations[id].side == side); });
  return total;
}

// An undamaged headquarters as a location's commander, for the odds. A missing one is
// read as the empty record, which has no damage.
bool IsSoundHq(int16_t hq) { return gLocations[IsLocationId(hq) ? hq : 0].disruption() < 50; }

// The assault value with the lift of the location's command.
int32_t CommandedAssault(int16_t id) {
  const Location& place = gLocations[id];
  int32_t v = place.assault;
  const int16_t hq = place.hq;
  // With assault 100, a headquarters of the right capacity in the same hex gives 120, and a
  // command headquarters in range then makes it 132. Both steps cut fractions, so their order
  // matters for small values.
  if (IsLocationId(hq) && IsSameHex(id, hq) && gLocations[hq].disruption() < 50 && gLocations[hq].capacity >= 1 &&
      gLocations[hq].capacity <= 19) {
    v = v * 12 / 10;
  }
  // Being in range of a command headquarters settles the case: if that one is too disrupted there
  // is no lift at all, not even the smaller one from the unit's own headquarters.
  if (IsInCommandOrCorpsHqRange(id)) {
    if (IsSoundHq(FindNearestCommandOrCorpsHq(id))) v = v * 11 / 10;
  } else if (IsSoundHq(hq)) {
    v = v * 105 / 100;
  }
  return v;
}

// Where the hex's combat is fought: its base, else the location registered for it.
int16_t HexPlace(const Location& unit) {
  int16_t place = GetBaseAtHex(unit.x, unit.y);
  if (place == 0) {
    int32_t cell = HexGridIndex(unit.x, unit.y);
    if (cell >= 0) place = gHexGridB[cell];
  }
  return IsLocationId(place) ? place : 0;
}

// The event count only paces the combat display, so it comes from the display generator.
void SetCombatEventCount() { gCombatEventCount = 4 + static_cast<int32_t>(gSoundRandom.GetRandomOneTo(6)); }
void SetShortCombatEventCount() { gCombatEventCount = 2 + static_cast<int32_t>(gSoundRandom.GetRandomBelow(3)); }

void PlayBattleSound() { PlaySoundEffect(60, PickSoundVariant(1060, 2), 10); }
void PlayArtillerySound() { PlaySoundEffect(70, PickSoundVariant(1115, 3), 3); }
void PlayDefensiveFireSound() { PlaySoundEffect(60, PickSoundVariant(1062, 2), 10); }
void PlayFireSound() { gBombardment != 0 ? PlayArtillerySound() : PlayDefensiveFireSound(); }

void ShowEmptyCombatMessage() {
  SetCombatEventCount();
  ShowCombatMessage("");
}

// The unit announces its fire: "<unit> attacking !!!" or "<unit> bombarding !!!".
void AnnounceUnit(int16_t unit, const char* format) {
  char name[FORMAT_LIMIT] = {};
  FormatUnitName(unit, name);
  SetCombatEventCount();
  ShowCombatMessage(format, name);
}

// A weapon that does not answer while its side only bombards: short-ranged, soft or
// infantry weapons, and anything but army guns below 15.
bool HoldsFireInBombardment(const Device& weapon) {
  // A naval gun of range 12 holds its fire, while an army weapon of the same range and enough
  // effect on soft targets shoots.
  const int16_t range = weapon.range;
  return range < 3 || weapon.antiSoft < 5 || (weapon.type != DEVICE_TYPE_ARMY_WEAPON && range < 15) ||
         weapon.type == DEVICE_TYPE_SQUAD;
}

// The unit's experience for its fire, tested with the stance given.
void GainFireExperience(Location& unit, int16_t stance) {
  const int32_t skill = LandSkill(unit);
  // The die of 60 means that bombarding teaches nothing to a unit with experience 59 or more,
  // while real attacks can teach up to the limit. Stance 0 or below never gains.
  bool gains = (Roll(100) > unit.experience && stance > 1 && Roll(100) < skill) ||
               (Roll(60) > unit.experience && stance == 1 && Roll(100) < skill);
  if (gains && unit.experience < EXPERIENCE_LIMIT) ++unit.experience;
}

// The heading lines of a hex's combat in the summary: the place, the attack and the
// two forces.
struct ForceTotals {
  int32_t troops = 0, guns = 0, vehicles = 0;
  void Add(int16_t unit, int16_t side) {
    int32_t troopsA = 0, troopsB = 0, unitVehicles = 0, unitGuns = 0, engineers = 0;
    TallyUnitForces(unit, side, troopsA, troopsB, unitVehicles, unitGuns, engineers);
    // Engineers are not added, because their weight is already in the troop figures.
    troops += troopsA + troopsB;
    guns += unitGuns;
    vehicles += unitVehicles;
  }
};

template <typename Fn>
void ForEachListed(int32_t x, int32_t y, int16_t side, Fn fn) {
  HexContents contents{};
  ListUnitsInHex(x, y, side, contents, 0);
  for (int32_t k = 0; k < contents.groundUnitCount; ++k) fn(static_cast<int16_t>(contents.groundUnits[k]));
  for (int32_t k = 0; k < contents.otherUnitCount; ++k) fn(static_cast<int16_t>(contents.otherUnits[k]));
}

void WriteHexHeading(int16_t unitId, int16_t place, int16_t kind) {
  const Location& unit = gLocations[unitId];
  const int16_t side = unit.side;
  // Must come before the first line is formatted, or the new title would be wiped with the old
  // summary.
  ClearCombatSummary();
  AddCombatReportLine(REPORT_BLANK_LINE);
  AddCombatReportLine(REPORT_DASH_LINE);
  if (place > 0) {
    FormatString(gCombatSummary.title, "Ground combat at %.20s", gLocations[place].name);
  } else {
    FormatString(gCombatSummary.title, "Ground combat at %d,%d", unit.x, unit.y);
  }
  const char* sideName = side == 0 || side == 1 ? SIDE_NAMES[side] : "";
  const char* kindName = kind >= 0 && kind <= STANCE_SHOCK ? ATTACK_KIND_NAMES[kind] : "";
  FormatString(gCombatSummary.headerLines[0], "%s %s attack", sideName, kindName);
  gCombatViewSide = side;
  gCombatHexX = unit.x;
  gCombatHexY = unit.y;
  OpenScreenPanel(GROUND_COMBAT_PANEL);
  // Asked after the panel is opened: if it is not showing, the same lines go out as event messages
  // so that the player still gets them.
  const bool panelShowing = IsScreenPanelShowing(GROUND_COMBAT_PANEL);
  if (!panelShowing) ShowEventMessage(unitId, 9, "========== ~ %s %s attack", sideName, kindName);

  ForceTotals attackers;
  ForEachListed(unit.x, unit.y, side, [&](int16_t id) {
    // Only units that will take part are counted for the attacker, whereas every listed enemy
    // counts as a defender.
    if (JoinsCombat(gLocations[id])) attackers.Add(id, side);
  });
  FormatString(gCombatSummary.headerLines[1], "Attacking force %d troops, %d guns, %d vehicles", attackers.troops,
               attackers.guns, attackers.vehicles);
  if (!panelShowing) ShowEventMessage(unitId, 9, "%s", gCombatSummary.headerLines[1]);
  ForceTotals defenders;
  const int16_t enemy = static_cast<int16_t>(1 - side);
  ForEachListed(unit.x, unit.y, enemy, [&](int16_t id) { defenders.Add(id, enemy); });
  FormatString(gCombatSummary.actionLines[0], "Defending force %d troops, %d guns, %d vehicles", defenders.troops,
               defenders.guns, defenders.vehicles);
  if (!panelShowing) ShowEventMessage(unitId, 9, "%s", gCombatSummary.actionLines[0]);
}

// Every unit of the side that bombards first: its heavy guns at every enemy location.
void RunBombardmentPass(int16_t unit) {
  ForEachFriendlyUnit(unit, [&](int16_t a) {
    const Location& attacker = gLocations[a];
    if (!JoinsCombat(attacker) || attacker.guns <= 0) return;
    PlayArtillerySound();
    AnnounceUnit(a, "%s bombarding !!!");
    ForEachEnemyTarget(unit, [&](int16_t e) {
      PlayArtillerySound();
      SetShortCombatEventCount();
      ShowCombatMessage("");
      // Raised just for the shot, so FireAtGroundUnit applies the bombardment rules whatever the
      // unit's orders. Left up, it would also turn the defensive fire of a deliberate or shock
      // attack into an answer to a bombardment.
      gBombardment = 1;
      FireAtGroundUnit(a, e);
      gBombardment = 0;
    });
  });
}

void RunDefensiveFirePass(int16_t unit, int32_t cover) {
  ForEachFriendlyUnit(unit, [&](int16_t a) {
    const Location& attacker = gLocations[a];
    // When the side only bombards, an attacker without guns stays out of the exchange and draws no
    // fire.
    if (!JoinsCombat(attacker) || (gBombardment != 0 && attacker.guns <= 0)) return;
    ChangeDetectionLevel(a, attacker.stance);
    if (attacker.stance > 1 || gBombardment != 0) gAssaultingUnit = a;
    PlayFireSound();
    ShowEmptyCombatMessage();
    ResolveDefensiveFire(a);
    // In the open each attacker goes through the enemy's whole fire a second time.
    if (cover < 1) ResolveDefensiveFire(a);
    gAssaultingUnit = 0;
  });
}

void RunAttackPass(int16_t unit, int32_t cover) {
  ForEachFriendlyUnit(unit, [&](int16_t a) {
    const Location& attacker = gLocations[a];
    if (!JoinsCombat(attacker)) return;
    // A unit that matches neither case, such as artillery without orders, still fires below but is
    // not announced.
    if (attacker.assault > 1 && attacker.stance > 1) {
      PlayBattleSound();
      AnnounceUnit(a, "%s attacking !!!");
    } else if (attacker.guns > 0 && attacker.stance == STANCE_BOMBARDMENT) {
      PlayArtillerySound();
      AnnounceUnit(a, "%s bombarding !!!");
      gBombardment = 1;
    }
    ForEachEnemyTarget(unit, [&](int16_t e) {
      PlayFireSound();
      ShowEmptyCombatMessage();
      FireAtGroundUnit(a, e);
      // In open ground an attack is three volleys at each enemy instead of one; a bombardment
      // stays at one.
      if (cover < 1 && gBombardment == 0) {
        FireAtGroundUnit(a, e);
        FireAtGroundUnit(a, e);
      }
    });
    // Dropped after each unit, or the next one with assault orders would fire as if it were
    // bombarding.
    gBombardment = 0;
  });
}

void RunAssaultPass(int16_t unit) {
  ForEachFriendlyUnit(unit, [&](int16_t a) {
    Location& attacker = gLocations[a];
    if (attacker.pulseMarkB != 0) return;
    if (attacker.stance > 1) {
      PlayBattleSound();
      ShowEmptyCombatMessage();
      ResolveAssault(a);
    } else if (attacker.stance == STANCE_BOMBARDMENT) {
      // Marked only now, when the fire passes are over. Marked earlier, the unit would fail
      // JoinsCombat and sit them out; left unmarked, it would start the same hex's combat again
      // when the scan reaches it.
      attacker.pulseMarkB = 1;
    }
  });
}

void CloseHexCombat() {
  PlayerNotices& notices = GetPlayerNotices();
  notices.StopCombatAnimation();
  CloseScreenPanel(GROUND_COMBAT_PANEL);
  if (gPreferences.hideCombatSummaries == 0) {
    // The summary comes after the assault, so the totals are refreshed once more before it is
    // shown.
    RefreshLocationTotals();
    SetTraceCode(9202);
    ShowCombatSummary();
    DrawTargetSight(-999, 0, 0, 0);
    CloseScreenPanel(COMBAT_DISPLAY_PANEL);
  } else {
    DrawTargetSight(-999, 0, 0, 0);
    BuildCombatSummary();
  }
}

// The combat of the unit's side in its hex, from the odds to the assault.
void FightHex(int16_t unitId) {
  const Location& unit = gLocations[unitId];
  // ApplyGroundFire adds shots to the first column and hits to the second, so the table has to
  // start each hex at zero.
  std::fill(&gDeviceFireTally[0][0], &gDeviceFireTally[0][0] + DEVICE_FIRE_TALLY_ROWS * 4, 0);
  const int32_t cover = HexCover(unit);
  const int16_t place = HexPlace(unit);
  // ResolveDefensiveFire takes the base's forts from this, so it must be set before the passes
  // run.
  gSelectedBase = place;
  gFriendlyElements = CountFriendlyElementsInHex(unitId);
  gEnemyElements = CountEnemyElementsInHex(unitId);
  gMaxAssault = ComputeMaxAssault(unitId);
  gMaxDefence = ComputeMaxDefence(unitId);
  // Taken before the passes, so the heading and the choice below rest on the orders as they stood
  // at the start.
  const int16_t kind = FindHexAttackKind(unitId);

  DrawTargetSight(GROUND_SIGHT_KIND, unit.side, unit.x, unit.y);
  CenterMapOnLocation(unitId, 0);
  WriteHexHeading(unitId, place, kind);

  GetPlayerNotices().PlayCombatAnimation(GROUND_COMBAT_PANEL, ENDLESS_ANIMATION_SECONDS, unit.side);
  PlayBattleSound();
  SetCombatEventCount();
  ShowCombatMessage("Ground battle at %d,%d", unit.x, unit.y);

  RunBombardmentPass(unitId);
  // Set when no unit of the side has stronger orders than bombardment. It has to follow
  // RunBombardmentPass, which leaves the flag at 0, and holds through the defensive fire.
  if (kind == STANCE_BOMBARDMENT) gBombardment = 1;
  RunDefensiveFirePass(unitId, cover);
  RunAttackPass(unitId, cover);

  gBombardment = 0;
  // The fire has cost elements by now, so the assault must not work from totals taken before it.
  RefreshLocationTotals();
  SetTraceCode(9201);
  RunAssaultPass(unitId);
  CloseHexCombat();
}

// Attack orders stand only where there is an enemy to attack.
void ClearIdleStances() {
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_UNIT_ID; ++id) {
    Location& unit = gLocations[id];
    if (unit.stance > 0 && IsLocationValid(id) && !IsEnemyInHex(id)) unit.stance = STANCE_DEFEND;
  }
}

}  // namespace

int32_t CoverTerrainFactor(int32_t x, int32_t y) {
  static constexpr std::array<int32_t, COVER_TERRAIN_HIGHEST + 1> FACTORS = {1, 1, 2, 3, 1, 3, 4};
  const int32_t cell = HexGridIndex(x, y);
  if (cell < 0) return 1;
  // Terrain beyond the table reads as its nearest end. The fire code divides by this result, so an
  // entry must never be 0.
  return FACTORS[std::clamp(gHexMap[cell].terrain, 0, COVER_TERRAIN_HIGHEST)];
}

int32_t CountFriendlyElementsInHex(int16_t unit) {
  if (!IsLocationId(unit)) return 0;
  int32_t total = 0;
  // Ground units alone are counted, whereas the enemy count below also takes in bases and
  // headquarters.
  ForEachFriendlyUnit(unit, [&](int16_t id) { total += Elements(gLocations[id]); });
  return total;
}

int32_t CountEnemyElementsInHex(int16_t unit) {
  return SumOverHex(unit, [](int16_t id, bool own) { return own ? 0 : Elements(gLocations[id]); });
}

int32_t ComputeMaxAssault(int16_t unit) {
  return SumOverHex(unit, [](int16_t id, bool own) {
    const Location& place = gLocations[id];
    if (!own || place.stance <= 1) return 0;
    // Commanded assault 100 at disruption 25 gives 100 * 100 / 125 = 80, and a shock attack
    // doubles that to 160.
    int32_t gain = (125 - place.disruption()) * CommandedAssault(id) / 125;
    return place.stance > 2 ? 2 * gain : gain;
  });
}

int32_t ComputeMaxDefence(int16_t unit) {
  return SumOverHex(unit, [](int16_t id, bool own) {
    // Disruption costs the defender less: at 100 a defender keeps half its value where an attacker
    // keeps a fifth.
    return own ? 0 : (200 - gLocations[id].disruption()) * CommandedAssault(id) / 200;
  });
}

int16_t FindHexAttackKind(int16_t unit) {
  if (!IsLocationId(unit)) return STANCE_DEFEND;
  int16_t kind = gLocations[unit].stance;
  // Works because the stances rise in strength with their number, so the largest one present names
  // the whole attack.
  ForEachFriendlyUnit(unit, [&](int16_t id) { kind = std::max(kind, gLocations[id].stance); });
  return kind;
}

void TallyUnitForces(int16_t unitId, int16_t side, int32_t& troopsA, int32_t& troopsB, int32_t& vehicles,
                     int32_t& guns, int32_t& engineers) {
  // Cleared before the checks, so a unit of the wrong side or an invalid id reports zeros instead
  // of stale values.
  troopsA = troopsB = vehicles = guns = engineers = 0;
  if (!IsLocationId(unitId)) return;
  const Location& unit = gLocations[unitId];
  if (unit.side != side) return;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t id = unit.devices[slot];
    if (!IsDeviceId(id) || unit.deviceCounts[slot] + unit.disabledCounts[slot] <= 0) continue;
    const Device& device = gDevices[id];
    // A slot with only disabled devices gets past the test above but adds 0, since just the ready
    // ones are weighed.
    const int32_t ready = unit.deviceCounts[slot];
    const int32_t weight = device.loadCost * ready;
    const bool foot = device.type == DEVICE_TYPE_SQUAD || device.type == DEVICE_TYPE_ENGINEER;
    // Foot troops are split in two groups by device id and effect on soft targets; the engineer
    // count takes in both groups.
    if (foot && id >= 256 && device.antiSoft >= 11) {
      troopsA += weight;
      if (device.type == DEVICE_TYPE_ENGINEER) engineers += ready;
      continue;
    }
    switch (device.type) {
      case DEVICE_TYPE_SQUAD:
        troopsB += weight;
        break;
      case DEVICE_TYPE_ENGINEER:
        engineers += ready;
        troopsB += weight;
        break;
      case DEVICE_TYPE_AA_GUN:
      case DEVICE_TYPE_DP_GUN:
      case DEVICE_TYPE_ARMY_WEAPON:
        guns += ready;
        troopsB += weight;
        break;
      case DEVICE_TYPE_NAVAL_GUN:
        guns += ready;
        // Naval guns add a fixed crew instead of their load cost: four of them add 120 troops.
        troopsB += NAVAL_GUN_CREW * ready;
        break;
      case DEVICE_TYPE_AFV:
      case DEVICE_TYPE_VEHICLE:
        vehicles += ready;
        troopsB += weight;
        break;
      default:
        break;
    }
  }
}

void FireAtGroundUnit(int16_t attackerId, int16_t targetId) {
  if (!IsLocationId(attackerId) || !IsLocationId(targetId)) return;
  Location& attacker = gLocations[attackerId];
  const Location& target = gLocations[targetId];
  const int16_t firingStance = gBombardment != 0 ? STANCE_BOMBARDMENT : attacker.stance;
  const int32_t enemyElements = std::max(gEnemyElements, 1);
  // Capped at the enemy's total so that the target's share never exceeds the whole.
  const int32_t exposed = std::min(target.strength(), enemyElements);
  const int32_t divisor = CoverDivisor(target);
  const bool targetInOpen = HexCover(target) < 1;

  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t w = attacker.devices[slot];
    const Device& weapon = SlotDevice(w);
    const int32_t range = weapon.range;
    int32_t c = attacker.deviceCounts[slot];
    int32_t b = c * exposed;
    // With both values at 0 the slot fails the firing test below, so support elements never fire
    // in an attack.
    if (IsSupportElement(w)) b = c = 0;
    if (targetInOpen) b *= 2;
    // Range 7 or more may double the fire here and range 5 or more may on the next line; from
    // range 18 both are certain, making four times.
    if (Roll(12) + 6 < range) b *= 2;
    if (Roll(8) + 4 < range) b *= 2;
    // A supplied unit early in its fighting doubles its fire; one worn past a count of 6, or below
    // a quarter of its supply need, has it halved.
    if (attacker.supplyDemandFactor < 3 && attacker.suppliesRequired <= attacker.supply) {
      b *= 2;
    } else if (attacker.supplyDemandFactor > 6 || attacker.supply < attacker.suppliesRequired / 4) {
      b /= 2;
    }
    if (gBombardment != 0) {
      // Shelling needs stocks: a unit that is out of supply, or has a count above 8, does not
      // bombard at all.
      if (attacker.supplyDemandFactor > 8 || attacker.supply < 1) b = c = 0;
      if (attacker.supply < attacker.suppliesRequired / 2) b /= 4;
    }
    // The four tests from here are independent, so a tired, disrupted, badly led and unready unit
    // may be down to a sixteenth.
    if (Roll(150) < attacker.fatigue) b /= 2;
    if (Roll(200) < attacker.disruption()) b /= 2;
    if (LandSkill(attacker) < Roll(100)) b /= 2;
    if (attacker.readiness < Roll(100) || !IsSameHex(attackerId, static_cast<int16_t>(attacker.target))) b /= 2;
    if (weapon.type == DEVICE_TYPE_AFV) b *= 2;
    // Forty weapons against a target with 50 of 200 enemy elements and cover 2 give 40 * 50 / 2 /
    // 200 = 5, so six shots are fired. Dividing last keeps small shares from vanishing too early.
    b = b / divisor / enemyElements;

    // A share that rounds to 0 still has a chance of one shot, in proportion to the target's part
    // of the enemy.
    const bool fires = b > 0 || (c != 0 && Roll(enemyElements) < exposed);
    if (!fires) continue;
    if (firingStance < 2 && HoldsFireInBombardment(weapon)) continue;
    // ApplyGroundFire reads this distance when it rolls for misses. A weapon of range 12 fires
    // from 4 to 7 in a deliberate attack and from 4 to 9 in a shock attack.
    gRaidDistance = static_cast<int16_t>(Roll(firingStance >= 3 ? range / 2 : range / 3) + 1 + range / 4);

    int32_t n = b + 1;
    for (;;) {
      bool again = false;
      if (attacker.supplyDemandFactor < WORN_COMBAT_COUNT) {
        if (RollAbove(attacker.experience, 50)) {
          ApplyGroundFire(w, n, targetId);
          if (Roll(100) < attacker.forts + attacker.experience) ApplyGroundFire(w, n, targetId);
        } else {
          // A failed test costs a quarter of the shots and is tried again: 6 goes to 4, 3, 2, 1
          // and then 0, where the slot gives up.
          n = n * 3 / 4;
          again = n > 0;
        }
        // The count may reach the worn limit between tries, after which the next round takes the
        // other branch.
        if (Roll(c) < n || firingStance == STANCE_BOMBARDMENT) ++attacker.supplyDemandFactor;
      } else {
        // A worn unit is down to its squads: only those with four shots or more in a real attack
        // go on, at a quarter of the number.
        if (n < 4 || weapon.type != DEVICE_TYPE_SQUAD || firingStance < 2) break;
        n /= 4;
        if (RollAbove(attacker.experience, 50)) {
          ApplyGroundFire(w, n, targetId);
        } else {
          n /= 2;
          again = n > 0;
        }
      }
      ChangeDetectionLevel(attackerId, attacker.stance);
      if (!again) break;
    }
  }
  GainFireExperience(attacker, attacker.stance);
}

void ResolveDefensiveFire(int16_t unitId) {
  if (!IsLocationId(unitId)) return;
  const Location& unit = gLocations[unitId];
  const int32_t exposed = std::min(Elements(unit), gFriendlyElements + 1);
  const int32_t divisor = CoverDivisor(unit);
  // Cover is already part of this scale: 199 attacking elements with cover 2 give 100. It can come
  // to 0 for a tiny force in heavy cover, hence the test before the division below.
  const int32_t spread = (gFriendlyElements + 1) / divisor;
  const bool unitInOpen = HexCover(unit) < 1;
  const int16_t base = IsLocationId(gSelectedBase) ? gSelectedBase : 0;

  ForEachEnemyTarget(unitId, [&](int16_t e) {
    Location& enemy = gLocations[e];
    // The base's forts help only defenders of the base's own side.
    const int32_t baseForts = base > 0 && gLocations[base].side == enemy.side ? gLocations[base].forts : 0;
    for (int slot = 0; slot < TOE_SLOTS; ++slot) {
      int32_t c = enemy.deviceCounts[slot];
      if (c <= 0) continue;
      const int16_t w = enemy.devices[slot];
      const Device& weapon = SlotDevice(w);
      const int32_t range = weapon.range;
      int32_t b = c * exposed;
      // Attackers in the open suffer twice the increase that defenders do, who are only doubled.
      if (unitInOpen) b *= 4;
      if (gBombardment != 0) {
        if (unit.supplyDemandFactor > 8 || enemy.supply < enemy.suppliesRequired / 2) {
          b = c = 0;
        } else if (range > 2 && enemy.supplyDemandFactor < 6) {
          b *= 2;
        }
      }
      if (enemy.forts > 1 && gBombardment != 0) {
        int32_t reach = RollOneTo(range);
        // The right side is at least 3, so forts never multiply the fire of weapons with range 3
        // or less.
        if (reach > RollOneTo(4) + 2) b *= enemy.forts;
      }
      if (Roll(12) + 6 < range) b *= 2;
      if (Roll(8) + 4 < range) b *= 2;
      if (unit.stance > 2) b *= 2;
      if (gBombardment != 0 && enemy.supply < enemy.suppliesRequired / 2) b /= 4;
      if (Roll(3) > range) b /= 2;
      if (enemy.supplyDemandFactor < 3 && enemy.supply >= enemy.suppliesRequired) {
        b *= 2;
      } else if (enemy.supplyDemandFactor > 6 || enemy.supply < enemy.suppliesRequired / 4) {
        b /= 2;
      }
      if (Roll(200) < enemy.fatigue) b /= 2;
      if (Roll(200) < enemy.disruption()) b /= 2;
      if (enemy.readiness < Roll(100) || !IsSameHex(e, static_cast<int16_t>(enemy.target))) b /= 2;
      if (LandSkill(enemy) < Roll(100)) b /= 2;
      const int32_t punch = weapon.antiArmor + weapon.antiSoft;
      // Weak weapons can be cut twice: one with a combined effect of 5 may fall to an eighth,
      // while one of 14 or more is not touched.
      if (punch < Roll(15)) b /= 2;
      if (punch < Roll(10)) b /= 4;
      if (IsSupportElement(w)) b /= 4;
      if (RollOneTo(3) < range) b /= divisor;
      if (spread > 0) b /= spread;
      // However many cuts apply, a tenth of the weapons still count: 50 of them give at least 5.
      b = std::max(b, c / 10);

      const bool fires = b > 0 || Roll(spread) < exposed;
      if (!fires) continue;
      // Unlike in the attack, support elements may fire in defence, but only one time in ten.
      if (IsSupportElement(w) && RollOneTo(10) > 1) continue;
      if (unit.stance < 2) {
        if (HoldsFireInBombardment(weapon)) continue;
        gRaidDistance = static_cast<int16_t>(Roll(range / 3) + 1 + range / 4);
      } else {
        // The attacker's stance sets the distance: a real attack lets the defender fire from up to
        // half the weapon's range further out, a bombardment from a third.
        gRaidDistance = static_cast<int16_t>(Roll(range / 2) + 1 + range / 4);
      }

      int32_t n = b + 1;
      // Forts steady the defender's fire as experience does, those of the unit and of its base
      // alike.
      const int32_t p = enemy.forts + baseForts + enemy.experience;
      for (;;) {
        bool again = false;
        if (enemy.supplyDemandFactor < WORN_COMBAT_COUNT) {
          if (RollAbove(p, 50)) {
            ApplyGroundFire(w, n, unitId);
            if (RollAbove(p, 50)) ApplyGroundFire(w, n, unitId);
          } else {
            n = n * 3 / 4;
            again = n > 0;
          }
          if (Roll(c) < n) ++enemy.supplyDemandFactor;
        } else {
          // Worn defenders carry on more readily than worn attackers: squads need just two shots
          // and keep half of them.
          if (n < 2 || weapon.type != DEVICE_TYPE_SQUAD || unit.stance < 2) break;
          n /= 2;
          if (RollAbove(p, 50)) {
            ApplyGroundFire(w, n, unitId);
            if (Roll(10) < enemy.forts + baseForts) ApplyGroundFire(w, n, unitId);
          } else {
            n /= 2;
            again = n > 0;
          }
        }
        ChangeDetectionLevel(e, 1);
        if (!again) break;
      }
    }
    // The defender learns by the attacker's stance, so facing a real attack teaches more than
    // being shelled.
    GainFireExperience(enemy, unit.stance);
  });
}

void ApplyGroundFire(int16_t device, int32_t shots, int16_t targetId) {
  if (!IsLocationId(targetId)) return;
  Location& target = gLocations[targetId];
  // Detection 4, stance 2 and peak 10 give (4 + 6) * 5 + 10 = 60, so a more aggressive or better
  // seen unit is easier to hit.
  int32_t exposure = (target.detectionLevel + 2 * (target.stance + 1)) * 5 + target.peakDetectionLevel;
  // Troops aboard ship have no cover and are seen by all.
  if (target.carryingShip > 0) {
    target.forts = 0;
    target.detectionLevel = 0;
    target.peakDetectionLevel = 0;
    // The exposure was worked out before the levels were cleared, so this volley still counts
    // them; later ones start from zero detection.
    exposure *= 10;
  }
  const bool tallied = device >= 0 && device < DEVICE_FIRE_TALLY_ROWS;
  if (tallied) gDeviceFireTally[device][0] += shots;
  for (int32_t shot = 0; shot < shots; ++shot) {
    // From distance 5 the bound is 150; against an exposure of 60 about one shot in five hits.
    const int32_t miss = Roll((gRaidDistance + 10) * 10);
    if (miss >= Roll(exposure)) continue;
    if (tallied) gDeviceFireTally[device][1] += 1;
    ApplyGroundHit(device, targetId);
  }
}

void ApplyGroundHit(int16_t device, int16_t targetId) {
  if (!IsLocationId(targetId)) return;
  Location& target = gLocations[targetId];
  int16_t holderId = BaseAtLocationHex(targetId);
  // A base of the same side in the hex lends its forts and shares the loss of supply; otherwise
  // the unit stands for itself.
  if (!IsLocationId(holderId) || gLocations[holderId].side != target.side) holderId = targetId;
  Location& holder = gLocations[holderId];
  const Device& weapon = SlotDevice(device);
  const int16_t soft = weapon.antiSoft;
  int32_t strength = Roll(soft) + soft;

  gFiringDevice = device;
  // Done ahead of the tests below, so a shot that is shrugged off has still been applied to the
  // elements.
  ApplyHitsToUnitElements(targetId, soft, weapon.antiArmor);

  auto shrugs = [&]() {
    int32_t wear = Roll(target.disruption() + 1);
    // A unit with no disruption can never shrug a hit off, as its roll is 0; the more disrupted it
    // is, the less further hits add.
    return Roll(soft + 100) < wear;
  };
  // The first success ends the hit, while one on the second try only cuts it to a third.
  if (shrugs()) return;
  if (shrugs()) strength /= 3;
  if (holder.forts > 1) strength /= holder.forts;

  int32_t level = 0;
  // Each step rolls afresh, from rare and heavy to common and light. Strength 40 passes the first
  // at 1 in 400 and the last at 1 in 25.
  if (Roll(16000) < strength) {
    level = RollOneTo(10);
  } else if (Roll(8000) < strength) {
    level = RollOneTo(8);
  } else if (Roll(4000) < strength) {
    level = RollOneTo(6);
  } else if (Roll(2000) < strength) {
    level = RollOneTo(4);
  } else if (Roll(1000) < strength) {
    level = RollOneTo(2);
  } else {
    // Even when every test fails, a hit can still cost one point.
    level = Roll(2);
  }

  target.supply = std::max(target.supply - level, 0);
  // Longer-ranged weapons also reach the base's stocks: range 1 never does and range 7 or more
  // always does.
  if (holderId != targetId && RollOneTo(6) < weapon.range) holder.supply = std::max(holder.supply - level, 0);
  target.disruption() = static_cast<int16_t>(std::min<int32_t>(target.disruption() + level, DAMAGE_LIMIT));
}

void ResolveGroundCombat() {
  RefreshLocationTotals();
  SetTraceCode(9200);
  gBombardment = 0;
  gGroundCombatActive = 1;
  // The map's pick mode changes what air-group places answer; the rest of the day
  // must find it as it was.
  const int32_t pickMode = gMapPickMode;
  gMapPickMode = GROUND_COMBAT_PICK_MODE;
  gCombatKind = GROUND_COMBAT_KIND;

  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_UNIT_ID; ++id) {
    Location& unit = gLocations[id];
    // Orders are dropped where there is no enemy, and also for a bombardment without guns, so
    // neither can start a combat.
    if ((unit.stance > 0 && IsLocationValid(id) && !IsEnemyInHex(id)) ||
        (unit.stance == STANCE_BOMBARDMENT && unit.guns < 1)) {
      unit.stance = STANCE_DEFEND;
      continue;
    }
    // Units already done are passed over, which keeps one side from fighting the same hex twice;
    // the other side may still start its own combat there.
    if (unit.pulseMarkB != 0 || unit.stance <= 0 || !IsLocationValid(id) || !IsEnemyInHex(id)) continue;
    FightHex(id);
    TickUserInterface();
  }

  std::fill(&gDeviceFireTally[0][0], &gDeviceFireTally[0][0] + DEVICE_FIRE_TALLY_ROWS * 4, 0);
  // A second sweep is needed because later combats may have left units already scanned without an
  // enemy in their hex.
  ClearIdleStances();
  gGroundCombatActive = 0;
  gMapPickMode = pickMode;
}
