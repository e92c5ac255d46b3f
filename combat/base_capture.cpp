/*
 * Resolves a ground assault on a hex and hands a fallen base to the attacker. ResolveAssault
 * divides a partly random attack total by the defence times terrain cover, lets engineers cut the
 * forts, and either stops there or takes the base and passes the odds on to ResolveDefenderFates.
 * That settles, unit by unit, who holds, retreats or is lost. CaptureBase has to demolish and
 * evacuate while the base still belongs to the loser. The selected hex and gBaseCaptured carry
 * state between these stages, so their order matters.
 */
#include "combat/base_capture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ai/operations/base_evacuation.h"
#include "ai/planning/home_island_bases.h"
#include "combat/base_support.h"
#include "combat/ground_combat.h"
#include "combat/ship_fires.h"
#include "engine/sound_random.h"
#include "turn/ground_movement.h"
#include "world/air_group_lists.h"
#include "world/air_group_replacements.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/command_range.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/loss_points.h"
#include "world/map_icon_index.h"
#include "world/mines.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/roster_indexes.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/task_force_services.h"
#include "world/world_queries.h"

// It is 1 only from CaptureBase until the defenders' fates are settled. Meanwhile forts above the
// odds no longer make a defender hold, and Allied units that cannot retreat are ended without
// further draws.
uint8_t gBaseCaptured = 0;

namespace {

constexpr const char* SIDE_NAMES[2] = {"Japanese", "Allied"};
// Units of this type are not offered a retreat in ResolveDefenderFates.
constexpr uint16_t UNIT_TYPE_FORT = 115;
// Base equipment that a capture turns over or spares.
constexpr int16_t DEVICE_BASE_SUPPORT = 520;
constexpr int16_t DEVICE_DEMOLISHED_TWICE = 518;
constexpr int16_t DEVICE_CAPTURED_A = 522;
constexpr int16_t DEVICE_CAPTURED_B = 523;
constexpr int16_t DEVICE_CAPTURED_AS = 524;
constexpr int32_t CAPTURE_SOUND_CHANNEL = 107;
constexpr int32_t CAPTURE_SOUND_ALLIED = 1700;
constexpr int32_t CAPTURE_SOUND_JAPANESE = 1701;
constexpr int32_t BANZAI_SOUND = 1064;
constexpr int32_t BOMBARDMENT_PANEL = 25;
constexpr int32_t AIR_GROUP_RETURN_DELAY = 360;
constexpr uint8_t NATIONALITY_NEVER_RETURNS = 11;
constexpr int32_t PLANE_LIST_LIMIT = 256;
constexpr int32_t PLANE_COUNT_USABLE = 250;
// Lines of the combat summary that an assault writes (line 0 is the title).
constexpr int32_t LINE_ENGINEERS = 7;
constexpr int32_t LINE_ODDS = 8;
constexpr int32_t LINE_CAPTURE = 9;
constexpr int32_t LINE_FORTS_REDUCED = 10;

// A side other than 1 reads as Japanese, which keeps the index inside the table.
const char* SideName(int16_t side) { return SIDE_NAMES[side == 1 ? 1 : 0]; }

// Line 0 is the summary's title, 1-2 its header lines, and the action lines follow.
void SetSummaryLine(int32_t line, const char* text) {
  const int32_t action = line - 3;
  if (action < 0 || action >= 10) return;
  std::snprintf(gCombatSummary.actionLines[action], TALLY_LINE, "%s", text);
}

int32_t HexCover(int32_t x, int32_t y) {
  const int32_t index = HexGridIndex(x, y);
  // A hex off the grid gives no cover, which ResolveDefenderFates treats as open ground.
  if (index < 0) return 0;
  return std::clamp(gHexMap[index].terrain, 0, COVER_TERRAIN_HIGHEST);
}

// The zone mark of a side in a hex; a scratch value for a hex off the grid.
int16_t& ZoneMark(int32_t x, int32_t y, int16_t side) {
  static int16_t offGrid = 0;
  const int32_t index = HexGridIndex(x, y);
  // The scratch value is reset at every such lookup, so an increment made through an earlier
  // reference does not carry over.
  if (index < 0 || side < 0 || side > 1) return offGrid = 0;
  return gHexGridC[index][side];
}

bool StandsAt(const Location& row, int32_t x, int32_t y) { return row.x == x && row.y == y; }

// A missing leader counts as skill 0 and so fails the tests that need skill above a draw.
int32_t LandSkill(const Location& row) { return IsLeaderId(row.leader) ? gLeaders[row.leader].land : 0; }
int32_t Inspiration(const Location& row) {
  return IsLeaderId(row.leader) ? gLeaders[row.leader].inspiration : 0;
}

// Halves the value when the leader neither knows land warfare nor inspires.
void ApplyPoorLeadership(const Location& hq, int32_t& value) {
  // Each skill meets its own draw of at least 25. A leader with both below 25 always halves the
  // value, while one skill that holds is enough to spare it.
  if (LandSkill(hq) < RollRandom(75) + 25 && Inspiration(hq) < RollRandom(75) + 25) value /= 2;
}

// A headquarters in range lends its leader and readiness to a unit's value.
void ApplyHqInRange(int16_t hqId, int32_t& value) {
  if (!IsLocationId(hqId)) return;
  const Location& hq = gLocations[hqId];
  // Damage to the headquarters and the leader's land skill are tested by separate draws, and
  // failing either one leads to the poor-leadership check.
  if (RollRandom(100) > hq.rDamage && RollRandom(100) < LandSkill(hq)) {
    value = value * 11 / 10;
  } else {
    ApplyPoorLeadership(hq, value);
  }
  // A second tenth, compounded on the first, when the headquarters stands in the hex of its own
  // target: 100 becomes 110 and then 121.
  if (RollRandom(100) < hq.readiness && IsLocationId(hq.target) && IsSameHex(hqId, static_cast<int16_t>(hq.target))) {
    value = value * 11 / 10;
  }
}

// The unit's own headquarters, out of range, still counts for a little. A unit without
// one makes the same draws against an empty record: no leader, so its value is halved.
void ApplyOwnHq(int16_t hqId, int32_t& value) {
  const Location& hq = gLocations[IsLocationId(hqId) ? hqId : 0];
  // Drawing from 200 instead of 100 makes the skill test harder than for a headquarters in range,
  // and the gain is smaller. Integer division swallows it for small values: 19 stays 19, 20
  // becomes 21.
  if (RollRandom(100) > hq.rDamage && RollRandom(200) < LandSkill(hq)) {
    value = value * 105 / 100;
  } else {
    ApplyPoorLeadership(hq, value);
  }
}

// The base of the unit's hex when it belongs to the given side, else 0.
int16_t HexBaseOfSide(int16_t unit, int16_t side) {
  const int16_t base = BaseAtLocationHex(unit);
  return IsBaseId(base) && gLocations[base].side == side ? base : 0;
}

bool LacksSupply(const Location& row, int16_t base, int32_t unitDivisor, int32_t baseDivisor) {
  // A unit divisor of 0 asks whether the unit has no supplies at all. Otherwise it must be below
  // that fraction of its need: with 100 required and a divisor of 2, 50 is enough and 49 is not. A
  // friendly base in the hex, if there is one, must be short as well.
  if (unitDivisor == 0 ? row.supply >= 1 : row.supply >= row.suppliesRequired / unitDivisor) return false;
  return base == 0 || gLocations[base].supply < gLocations[base].suppliesRequired / baseDivisor;
}

bool IsDefendingLocationId(int16_t id) { return IsHeadquartersId(id) || (id >= FIRST_UNIT_ID && id < FIRST_TF_ID); }

// The assaulting units of the side in the hex.
template <typename Visit>
void ForEachAttacker(int16_t side, int32_t x, int32_t y, Visit visit) {
  // Visitors get the row itself and may change it. One that sets the stance to 0, as a failed
  // assault does, takes the unit out of later walks.
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    if (row.side == side && row.stance > 1 && StandsAt(row, x, y)) visit(id, row);
  }
}

void ReportAssault(int32_t line, int16_t unit, bool eventLine, const char* text) {
  SetSummaryLine(line, text);
  ShowCombatMessage("%s", text);
  if (eventLine) ShowEventMessage(unit, 0, "%s", text);
}

void CaptureBase(int16_t baseId, int16_t attacker) {
  Location& base = gLocations[baseId];
  const int16_t side = gLocations[attacker].side;
  ZoneMark(base.x, base.y, static_cast<int16_t>(1 - side)) = 0;
  char text[TALLY_LINE];
  std::snprintf(text, sizeof(text), "%s forces CAPTURE %.20s base !!!", SideName(side), base.name);
  ReportAssault(LINE_CAPTURE, attacker, false, text);
  gBaseCaptured = 1;
  // The icon still shows the old owner here, so the sound follows the side that lost the base.
  // Moved below the icon update, the choice would turn round.
  PlaySoundEffectIfQuiet(CAPTURE_SOUND_CHANNEL,
                         gMapIcons[baseId].side == 0 ? CAPTURE_SOUND_JAPANESE : CAPTURE_SOUND_ALLIED);

  StrengthenMinefieldsInHex(base.x, base.y, static_cast<int16_t>(1 - side));
  // This and the next call read the loser from base.side and must stay above the change of side.
  DemolishBaseAtCapture(baseId);
  ScuttleAndEvacuateAtCapture(baseId);

  gMapIcons[baseId].side = side;
  base.side = side;
  // PickHqForCapturedBase starts from base.hq, so the attacker's headquarters goes in first. It
  // also reads base.side, which must be the new one by now.
  base.hq = gLocations[attacker].hq;
  base.hq = PickHqForCapturedBase(baseId);

  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    const Location& force = gLocations[tf];
    // The base only serves as the point to measure from. It has already changed sides, so the
    // loser's forces cannot be given it again.
    if (force.side != side && force.homeBase == baseId) ReassignTaskForceHomeBase(tf, force.side, baseId);
  }

  // The loser's stocks are partly lost or carried off: never more than there were.
  for (int32_t* stock : {&base.supply, &base.fuel, &base.oil, &base.resource}) {
    // Each stock has its own draw. The clamp below keeps an empty stock at 0 whatever the draw
    // gives.
    const int32_t kept = RollRandomOneTo(*stock);
    *stock = std::clamp(kept, 0, std::max(*stock, 0));
  }
  base.forts = 0;
  base.recentAttacks = 0;
  base.iconShown = 0;
  NoteMapIconChanged(baseId);

  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = base.devices[slot];
    int16_t& ready = base.deviceCounts[slot];
    int16_t& disabled = base.disabledCounts[slot];
    if (device == DEVICE_CAPTURED_A || device == DEVICE_CAPTURED_B) {
      // These slots change to another device and keep a quarter of the ready count, with at least
      // one disabled: 9 ready and 3 disabled end as 2 and 1.
      base.devices[slot] = DEVICE_CAPTURED_AS;
      ready = base.estReadyCounts[slot] = static_cast<int16_t>(ready / 4);
      disabled = static_cast<int16_t>(std::max(disabled / 4, 1));
    } else if (device == DEVICE_BASE_SUPPORT) {
      // A tenth plus one, so some support is always left: 55 ready become 6 and 0 become 1.
      ready = static_cast<int16_t>(ready / 10 + 1);
      disabled = static_cast<int16_t>(disabled / 10 + 1);
    } else if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_FACTORY) {
      // Factories keep half, rounded down, so 7 ready become 3. Devices that match none of these
      // cases are left alone.
      ready = base.estReadyCounts[slot] = static_cast<int16_t>(ready / 2);
      disabled = static_cast<int16_t>(std::max(disabled / 2, 1));
    }
  }

  ComputeNearestEnemyBases();
  // This has to follow the change of side, because the givers are units on base.side, and the cut
  // in stocks, which would otherwise eat into what they bring.
  ShareSupplyWithCapturedBase(baseId);
  base.fortProgress = 0;
  base.fortBuildStart = 0;
  base.airfieldBuildStart = 0;
  base.portBuildStart = 0;
  // Damage of 2 is a floor, for a port or airfield that exists; heavier damage from the demolition
  // stands.
  if (base.port > 0) base.pDamage = std::max<int16_t>(base.pDamage, 2);
  if (base.airfield > 0) base.sDamage = std::max<int16_t>(base.sDamage, 2);
  RebuildMapIconIndex();
  if (!IsScreenPanelShowing(BOMBARDMENT_PANEL)) RedrawMapView(gViewingSide);
}

// A defender that neither holds nor retreats: Allied units surrender, Japanese units
// die where they stand or charge.
void EndDefender(int16_t unitId) {
  Location& unit = gLocations[unitId];
  char name[FORMAT_LIMIT];
  FormatUnitName(unitId, name);
  if (unit.side == 1) {
    ShowCombatMessage("%s SURRENDERS !!!", name);
    EliminateUnit(unitId);
    return;
  }
  // The draw is at most 10, so a unit with an assault value of 10 or more always charges.
  if (RollRandomOneTo(10) > unit.assault) {
    ShowCombatMessage("%s is DESTROYED !!!", name);
    EliminateUnit(unitId);
    return;
  }
  unit.forts = 0;
  ShowCombatMessage("elements of %s BANZAI !!!", name);
  for (int i = 0; i < 3; ++i) ResolveDefensiveFire(unitId);
  // ResolveDefenderFates cleared the mark before its loop. The charging unit is still in the hex,
  // so it is counted again.
  ++ZoneMark(unit.x, unit.y, unit.side);
  gBombardment = 0;
  for (int16_t enemy = 1; enemy < FIRST_TF_ID; ++enemy) {
    if (!IsDefendingLocationId(enemy)) continue;
    const Location& row = gLocations[enemy];
    if (row.side == unit.side || !StandsAt(row, unit.x, unit.y)) continue;
    PlaySoundEffect(60, PickSoundVariant(BANZAI_SOUND, 2), 10);
    ShowCombatMessage("");
    // Every enemy headquarters or unit in the hex is fired at three times, so the charge grows
    // with the number of enemies present.
    for (int i = 0; i < 3; ++i) FireAtGroundUnit(unitId, enemy);
  }
}

void LosePlanesOfAirGroup(int16_t groupId) {
  AirGroup& group = gAirGroups[groupId];
  ReplenishAirGroup(groupId);
  int32_t planes[PLANE_LIST_LIMIT];
  int32_t count = ListAirGroupPlanes(groupId, planes, PLANE_LIST_LIMIT);
  if (count < 0 || count >= PLANE_COUNT_USABLE) count = 0;
  const int32_t type = group.aircraftType;
  // Only the tallies kept by aircraft type need a valid type as their index; the side's ground
  // losses are counted either way.
  if (IsAircraftTypeId(type)) {
    gCampaignState.aircraftLosses[type] += count;
    gCampaignState.turnTallies[type] += count;
  }
  gCampaignState.groundLosses[group.side == 1 ? 1 : 0] += count;
  TallyAircraftLosses(type, count);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t plane = planes[i];
    if (!IsPlaneId(plane) || gPlane[plane].airGroup != groupId) continue;
    // The fate is drawn before the pilot test, so a deleted plane uses one draw with or without a
    // pilot. Moving it inside would shift the random numbers that follow.
    const int32_t fate = RollRandomOneTo(4);
    if (IsPilotId(gPlane[plane].pilot)) {
      gPilot[gPlane[plane].pilot].fate = static_cast<uint8_t>(fate);
      NotePilotChanged(gPlane[plane].pilot);
    }
    DeletePlane(plane);
  }
  // Such a group leaves play for good. Others are resupplied and come back later, under
  // headquarters 104 if they belonged to 107 or 108. Both lose their location, which detaches them
  // from the fallen base.
  if (group.nationality == NATIONALITY_NEVER_RETURNS) {
    group.arrivalTurn = LEFT_PLAY;
  } else {
    ResupplyAirGroupPlanes(groupId, type);
    if (group.hq == 107 || group.hq == 108) group.hq = 104;
    group.arrivalTurn += AIR_GROUP_RETURN_DELAY;
  }
  group.locationId = 0;
}

}  // namespace

// Disabled elements are left out. ResolveDefenderFates uses the result as the ceiling for a unit's
// assault value.
int32_t CountReadyElements(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  int32_t total = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (row.devices[slot] > 0) total += row.deviceCounts[slot];
  }
  return total;
}

int32_t CountCombatEngineers(int16_t unit) {
  if (!IsLocationId(unit)) return 0;
  const Location& row = gLocations[unit];
  int32_t total = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    // An engineer device counts only with antiArmor above 1; the total is what ResolveAssault
    // tests before cutting a fort level.
    if (IsDeviceId(device) && gDevices[device].type == DEVICE_TYPE_ENGINEER && gDevices[device].antiArmor > 1) {
      total += row.deviceCounts[slot];
    }
  }
  return total;
}

int32_t GroundUnitAssaultValue(int16_t location) {
  if (!IsLocationId(location)) return 0;
  const Location& row = gLocations[location];
  int32_t total = 0;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    if (!IsDeviceId(device)) continue;
    const Device& kind = gDevices[device];
    // Squads and AFVs with antiSoft of 11 or more are passed over. What remains is the supporting
    // part, of which ComputeAdjustedDefence adds a tenth.
    if ((kind.type == DEVICE_TYPE_SQUAD || kind.type == DEVICE_TYPE_AFV) && kind.antiSoft >= 11) continue;
    // Damage and fatigue each scale the count out of 125: 100 elements at damage 25 give 80, and
    // fatigue 25 brings that to 64.
    total += ((125 - row.rDamage) * row.deviceCounts[slot] / 125) * (125 - row.fatigue) / 125;
  }
  return total;
}

// The unit only names the side and the hex; the result is the sum over all its side's assaulting
// units there. Most factors are drawn at random, so two calls on the same position can differ.
int32_t ComputeAdjustedAssault(int16_t unit) {
  if (!IsLocationId(unit)) return 0;
  const Location& self = gLocations[unit];
  const int16_t base = HexBaseOfSide(unit, self.side);
  int32_t total = 0;
  ForEachAttacker(self.side, self.x, self.y, [&](int16_t id, const Location& row) {
    int32_t value = row.assault;
    if (IsInCorpsHqRange(id) && IsInCommandHqDoubleRange(id)) {
      const int16_t corps = FindNearestCorpsHq(id);
      const int16_t command = FindNearestCommandHq(id);
      if (IsLocationId(corps) && IsLocationId(command)) {
        const Location& k = gLocations[corps];
        const Location& m = gLocations[command];
        // All six draws must succeed for the doubling: damage, land skill and readiness of both
        // headquarters. The corps headquarters is applied afterwards in either case.
        if (RollRandom(100) > k.rDamage && RollRandom(100) < LandSkill(k) && RollRandom(100) > m.rDamage &&
            RollRandom(100) < LandSkill(m) && RollRandom(100) < k.readiness && RollRandom(100) < m.readiness) {
          value *= 2;
        }
      }
      ApplyHqInRange(corps, value);
    } else if (IsInCommandOrCorpsHqRange(id)) {
      ApplyHqInRange(FindNearestCommandOrCorpsHq(id), value);
    } else {
      ApplyOwnHq(row.hq, value);
    }
    // The factors below apply in turn. A value of 100 at damage 25 becomes 80, a won readiness
    // draw makes it 160, a stance above 2 makes it 320, and lack of supply brings it back to 80.
    value = (125 - row.rDamage) * value / 125;
    if (RollRandom(100) < row.readiness) value *= 2;
    if (row.stance > 2) value *= 2;
    if (LandSkill(row) < RollRandom(100)) value /= 2;
    if (RollRandom(200) < row.fatigue) value /= 2;
    if (row.morale < RollRandom(50)) value /= 2;
    // Both conditions are needed, and the damage draw starts at 25, so a unit with damage of 25 or
    // less is not quartered here.
    if (row.experience < RollRandom(100) && RollRandom(75) + 25 < row.rDamage) value /= 4;
    if (LacksSupply(row, base, 2, 2)) value /= 4;
    total += value;
  });
  return total;
}

int32_t WearDefenceByState(int16_t unit, int32_t defence) {
  if (!IsLocationId(unit)) return defence;
  const Location& row = gLocations[unit];
  if (RollRandom(75) + 25 < LandSkill(row)) defence *= 2;
  if (RollRandom(100) > row.readiness) defence /= 2;
  if (RollRandom(200) < row.fatigue) defence /= 2;
  if (RollRandom(25) + 25 > row.morale) defence /= 2;
  // The bands are tried from the worst up and at most one applies. Experience 15 always falls in
  // the first, 60 can only fall in the last, and 80 escapes them all.
  if (RollRandom(10) + 20 > row.experience) {
    // Integer division can wipe out a small defence here: 20 becomes 0.
    defence /= 25;
  } else if (RollRandom(20) + 30 > row.experience) {
    defence /= 8;
  } else if (RollRandom(40) + 40 > row.experience) {
    defence /= 2;
  }
  return defence;
}

int32_t ComputeAdjustedDefence(int16_t unit) {
  if (!IsLocationId(unit)) return 0;
  const Location& self = gLocations[unit];
  // The unit passed in is the attacker, so the base that helps the defence must belong to the
  // other side.
  const int16_t base = HexBaseOfSide(unit, static_cast<int16_t>(1 - self.side));
  int32_t support = 0;
  int32_t total = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (!IsDefendingLocationId(id)) continue;
    const Location& row = gLocations[id];
    if (row.side == self.side || !StandsAt(row, self.x, self.y)) continue;
    support += GroundUnitAssaultValue(id);
    int32_t value = row.assault;
    if (IsInCommandOrCorpsHqRange(id)) {
      ApplyHqInRange(FindNearestCommandOrCorpsHq(id), value);
    } else {
      ApplyOwnHq(row.hq, value);
    }
    // Damage is scaled out of 150 here, against 125 for attackers, so it weighs less on a
    // defender: damage 30 still leaves 80 percent.
    int32_t defence = (150 - row.rDamage) * value / 150;
    if (base > 0) {
      const int16_t forts = gLocations[base].forts;
      // Forts above 2 may triple the defence, and a failed draw still leaves one for doubling.
      // Units with a stance of 2 or more get neither.
      if (forts > 2 && RollRandom(12) < forts && row.stance < 2) {
        defence *= 3;
      } else if (RollRandom(10) < forts && row.stance < 2) {
        defence *= 2;
      }
    }
    defence = WearDefenceByState(id, defence);
    if (LacksSupply(row, base, 2, 2)) defence /= 2;
    // This stacks with the test above, so a unit caught by both drops from 160 to 80 and then to
    // 10.
    if (LacksSupply(row, base, 0, 8)) defence /= 8;
    total += defence;
  }
  return total + support / 10;
}

void ResolveAssault(int16_t unit) {
  if (!IsLocationValid(unit)) return;
  const Location& attacker = gLocations[unit];
  const int16_t side = attacker.side;
  const int32_t x = attacker.x;
  const int32_t y = attacker.y;
  // ResolveDefenderFates takes the hex from these globals, not from a parameter, so they must be
  // set before it runs.
  gSelectedHexX = x;
  gSelectedHexY = y;
  const int32_t cover = CoverTerrainFactor(x, y);
  // Nothing here sets gSelectedBase: the caller must have selected the place of the hex
  // beforehand.
  const int16_t placeId = gSelectedBase;
  // Only a base of the other side is taken; any other place of the hex only hosts the fight.
  const bool enemyBase = IsBaseId(placeId) && gLocations[placeId].side != side;

  int32_t assault = ComputeAdjustedAssault(unit);
  const int32_t defence = ComputeAdjustedDefence(unit);
  // Without defence or cover the divisor is 1 and the odds equal the assault, so these 2 points
  // lift an assault of 0 to the odds needed where there is no enemy base.
  if (defence * cover == 0 && RollRandomOneTo(25) < attacker.strength()) assault += 2;
  // The added 1 rules out division by zero and makes a divisor above 1 mean that something
  // resists. An assault of 900 against defence 100 with cover 2 gives 900 / 201, odds of 4.
  const int32_t divisor = defence * cover + 1;
  const int32_t odds = assault / divisor;

  // Forts of 3 call for odds of 5 to 1; without an enemy base 2 to 1 is enough.
  int32_t fortsNeeded = enemyBase ? gLocations[placeId].forts + 2 : 2;
  int32_t engineerBudget = odds;
  ForEachAttacker(side, x, y, [&](int16_t, const Location& row) {
    // A single attacker with stance 2 sets the budget for the whole side to 1, even when the odds
    // are higher or 0.
    if (row.stance == 2) engineerBudget = 1;
  });

  ForEachAttacker(side, x, y, [&](int16_t id, Location& row) {
    // A unit cuts at most one level. Forts and the needed odds fall together, so the engineers'
    // work already counts in this assault.
    if (engineerBudget > 0 && enemyBase && gLocations[placeId].forts > 0 &&
        RollRandom(40) < CountCombatEngineers(id) && row.fatigue < RollRandom(100) &&
        row.experience > RollRandom(40) + 40 && row.rDamage < RollRandom(150)) {
      --engineerBudget;
      --gLocations[placeId].forts;
      --fortsNeeded;
      char text[TALLY_LINE];
      std::snprintf(text, sizeof(text), "%s engineers reduce fortifications to %d", SideName(side),
                    gLocations[placeId].forts);
      ReportAssault(LINE_ENGINEERS, unit, true, text);
    }
    row.pulseMarkB = 1;
  });

  char oddsText[TALLY_LINE];
  if (enemyBase) {
    std::snprintf(oddsText, sizeof(oddsText), "%s assault odds: %d to 1 (fort level %d) ", SideName(side), odds,
                  fortsNeeded - 2);
  } else {
    std::snprintf(oddsText, sizeof(oddsText), "%s assault odds: %d to 1 ", SideName(side), odds);
  }
  ReportAssault(LINE_ODDS, unit, false, oddsText);
  ShowCombatMessage("%s max assault: %d ~ adjusted assault: %d ", SideName(side), gMaxAssault, assault);
  ShowCombatMessage("%s max defense: %d ~ adjusted defense: %d ", SideName(static_cast<int16_t>(1 - side)),
                    gMaxDefence, divisor);
  // The odds went to ReportAssault without an event line because the event is raised here, and
  // only while the bombardment panel is not showing.
  if (!IsScreenPanelShowing(BOMBARDMENT_PANEL)) ShowEventMessage(unit, 9, "%s", oddsText);

  gBaseCaptured = 0;
  // Low odds stop the assault only if something resists; with a divisor of 1 it goes through
  // whatever the forts.
  if (odds < fortsNeeded && divisor > 1) {
    if (enemyBase && odds > 0) {
      Location& place = gLocations[placeId];
      // What the engineers left of the budget is taken off the forts, down to 0 at most. Odds of 4
      // against forts of 6, with no engineers and no attacker at stance 2, leave forts of 2.
      place.forts = static_cast<int16_t>(place.forts - std::clamp<int32_t>(engineerBudget, 0, std::max<int16_t>(place.forts, 0)));
      char text[TALLY_LINE];
      std::snprintf(text, sizeof(text), "%s Assault reduces fortifications to %d", SideName(side), place.forts);
      SetSummaryLine(LINE_FORTS_REDUCED, text);
      ShowCombatMessage("%s", text);
      return;
    }
    // A hopeless assault ordered by a player costs the attackers dearly. The rule as
    // written tests only that the side is not gComputerSide, which with the computer on
    // both sides (3) would punish the computer's own assaults: a player's assault it is.
    const bool byPlayer = gComputerSide != side && gComputerSide != AI_PLAYS_BOTH;
    if (odds < 1 && byPlayer) {
      ForEachAttacker(side, x, y, [&](int16_t, Location& row) {
        // Damage is capped at 100, so a unit already at 40 goes straight to the cap. Stance 0
        // takes it out of the assault.
        row.rDamage = static_cast<int16_t>(std::min(row.rDamage + 75, 100));
        row.stance = 0;
        if (row.morale > RollRandom(80) + 20) --row.morale;
      });
    }
    return;
  }
  // The capture comes first because the defenders' fates depend on gBaseCaptured.
  if (enemyBase) CaptureBase(placeId, unit);
  ResolveDefenderFates(unit, odds);
  gBaseCaptured = 0;
}

void ResolveDefenderFates(int16_t attacker, int32_t odds) {
  if (!IsLocationId(attacker)) return;
  const int16_t side = gLocations[attacker].side;
  const int16_t defenders = static_cast<int16_t>(1 - side);
  const int32_t x = gSelectedHexX;
  const int32_t y = gSelectedHexY;
  const int32_t cover = HexCover(x, y);
  // The mark is rebuilt from 0: each defender that holds, or survives to charge, adds one.
  ZoneMark(x, y, defenders) = 0;
  // It stays 0 for the whole loop and is set to 1 at the end, so a return added inside the loop
  // would leave it off.
  gGroundCombatActive = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& unit = gLocations[id];
    if (!StandsAt(unit, x, y) || unit.side == side || !IsGroundUnitType(unit.type)) continue;
    const int32_t ready = CountReadyElements(id);
    gFriendlyElements = static_cast<int16_t>(std::min<int32_t>(ready, INT16_MAX));
    if (unit.assault > ready) unit.assault = static_cast<int16_t>(ready);
    // Forts above 1 multiply the range of the draws set against the odds below: 200 ready elements
    // with forts of 3 count as 600.
    const int32_t hold = unit.forts > 1 ? ready * unit.forts : ready;

    // High odds against low morale cost the unit defensive fire and half its supply and forts. A
    // unit that passes may still lose a quarter of its supply and one fort level.
    if (RollRandom(odds) > unit.morale) {
      ResolveDefensiveFire(id);
      unit.supply /= 2;
      unit.forts = static_cast<int16_t>(unit.forts / 2);
    } else {
      const int32_t die = RollRandomOneTo(10);
      // Forts raise the bar: with forts of 4 and a die of 5, the draw from the odds must exceed
      // 29.
      if (RollRandom(odds) > die * unit.forts + 9) {
        unit.supply = unit.supply * 3 / 4;
        if (unit.forts > 0) --unit.forts;
      }
    }
    const auto holds = [&] { ++ZoneMark(x, y, defenders); };
    if (unit.forts > odds && gBaseCaptured == 0) {
      holds();
      continue;
    }
    if (unit.unitType != UNIT_TYPE_FORT && RetreatGroundUnit(id)) continue;
    // Allied troops cut off in a lost base lay down their arms.
    if (!(unit.side == 1 && gBaseCaptured == 1)) {
      // Odds of 9 or less always end here with the unit holding, as do forts of 2 or more.
      if (unit.forts >= 2 || odds <= RollRandom(unit.morale) + 9) {
        holds();
        continue;
      }
      bool breaks = odds > RollRandom(hold);
      // The odds are above 9 by now, so a unit without cover always breaks. With cover, one that
      // won the draw breaks only at odds above 99 with an assault value below 2.
      if (!breaks) breaks = (unit.assault < 2 && odds > 99) || !(odds <= 9 || cover >= 1);
      if (!breaks) {
        holds();
        continue;
      }
      const int32_t pressed = RollRandom(hold);
      // Cover gives a broken unit one last draw. If it succeeds, the unit takes fire and stays but
      // adds nothing to the zone mark.
      if (RollRandom(odds) <= pressed && cover >= 1) {
        ResolveDefensiveFire(id);
        continue;
      }
    }
    EndDefender(id);
  }
  gGroundCombatActive = 1;
}

void DemolishBaseAtCapture(int16_t baseId) {
  if (!IsBaseId(baseId)) return;
  // A draw of 1 or 2 out of six spares the base any demolition.
  if (RollRandomOneTo(6) <= 2) return;
  Location& base = gLocations[baseId];
  int32_t value = 50;
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    const Location& row = gLocations[id];
    // Experience 60 with 5 engineers adds 30 to the basic 50. Only units on the base's present
    // side count, hence the call before the change of side.
    if (row.side == base.side && StandsAt(row, base.x, base.y)) value += row.experience * row.engineers / 10;
  }
  int32_t size = base.port + base.airfield;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    if (base.devices[slot] != DEVICE_BASE_SUPPORT) size += 1 + base.deviceCounts[slot] / 100;
  }
  // The share is the value spread over the size. A value of 80 on size 8 gives 10 points of
  // damage, and this tenfold case gives 100.
  if (RollRandomOneTo(6) > 4) value *= 10;
  // A base of nothing but support slots has no size: it is demolished as one of size 1.
  const int32_t share = value / std::max(size, 1);
  if (base.airfield > 0) base.rDamage = static_cast<int16_t>(std::min(base.rDamage + share, 100));
  if (base.port > 0) base.pDamage = static_cast<int16_t>(std::min(base.pDamage + share, 100));
  // Supply and fuel have separate draws, and a share as large as the size always hits both.
  if (RollRandom(size) < share) base.supply = RollRandom(base.supply);
  if (RollRandom(size) < share) base.fuel = RollRandom(base.fuel);
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = base.devices[slot];
    if (device == DEVICE_BASE_SUPPORT) continue;
    // The second pass works on what the first left: at a share of 50, 100 ready elements become 50
    // and then 25.
    const int passes = device == DEVICE_DEMOLISHED_TWICE ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      int16_t& ready = base.deviceCounts[slot];
      // The share can exceed 100, so the loss is held to the ready count. Wrecked elements move to
      // the disabled count and the total stays the same.
      const int32_t wrecked = std::clamp<int32_t>(ready * share / 100, 0, std::max<int16_t>(ready, 0));
      ready = static_cast<int16_t>(ready - wrecked);
      base.disabledCounts[slot] = static_cast<int16_t>(base.disabledCounts[slot] + wrecked);
    }
  }
}

void ScuttleAndEvacuateAtCapture(int16_t baseId) {
  if (!IsBaseId(baseId)) return;
  Location& base = gLocations[baseId];
  const int16_t loser = base.side;
  const int16_t top = FindTopHeadquarters(baseId);
  const int16_t home = IsLocationId(top) ? GetHomeBase(top) : 0;
  // Only forces of a side the computer plays are redirected here; a player's forces keep their
  // destination and home base at this step.
  if (gComputerSide == loser || gComputerSide == AI_PLAYS_BOTH) {
    for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
      Location& force = gLocations[tf];
      if (force.side != loser) continue;
      if (force.linkedLocation == baseId) {
        force.linkedLocation = 0;
        force.homeBase = home;
      }
      // Missions 4 to 7 bound for the base turn back to their home base. This follows the block
      // above, which may just have replaced that home.
      if (force.destination == baseId && force.mission >= 4 && force.mission <= 7) {
        force.orderedDestination = force.destination = force.homeBase;
        force.retirement = 0;
      }
    }
  }

  // Ships are moved out first; those whose baseId still names the base afterwards are scuttled
  // below.
  RelocateShipsFromBase(baseId);

  ForEachShipOf(baseId, [&](int16_t shipId) {
    Ship& ship = gShips[shipId];
    if (ship.baseId != baseId) return;
    const int16_t type = GetShipType(shipId);
    char text[TALLY_LINE];
    std::snprintf(text, sizeof(text), "%.4s %.20s scuttled at %.20s to prevent capture!",
                  type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "", ship.name, base.name);
    ShowEventMessage(baseId, 0, "%s", text);
    AddOperationsReportLine(text);
    ship.sunkNear = baseId;
    // Flooded to the sinking mark; ship damage never passes it.
    ship.flooding = MAX_SHIP_DAMAGE;
    ship.arrivalTurn = LEFT_PLAY;
    RemoveShipFromTaskForce(shipId, 0);
  });

  // A second sweep without a side test, since the first one skipped a player's forces and those of
  // the other side.
  for (int16_t tf = FIRST_TF_ID; tf < MAX_LOCATIONS; ++tf) {
    if (gLocations[tf].linkedLocation == baseId) gLocations[tf].linkedLocation = 0;
  }

  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    if (row.side != loser || !StandsAt(row, base.x, base.y)) continue;
    for (int slot = 0; slot < 10; ++slot) {
      const int16_t device = row.devices[slot];
      // Squads and devices with a loadCost of 6 or less are spared this loss.
      if (!IsDeviceId(device) || gDevices[device].type == DEVICE_TYPE_SQUAD || gDevices[device].loadCost <= 6) continue;
      int16_t& ready = row.deviceCounts[slot];
      int16_t& disabled = row.disabledCounts[slot];
      // Points are taken from the counts before they are cut: 10 ready elements score 6 and leave
      // 4. Counts below 2 go to 0, so the result cannot turn negative.
      AddSidePoints(id, ready / 2 + 1);
      AddSidePoints(id, disabled / 2 + 1);
      ready = static_cast<int16_t>(ready < 2 ? 0 : ready / 2 - 1);
      disabled = static_cast<int16_t>(disabled < 2 ? 0 : disabled / 2 - 1);
    }
  }

  for (int16_t group = 1; group < MAX_AIR_GROUPS; ++group) {
    if (gAirGroups[group].locationId == baseId) LosePlanesOfAirGroup(group);
  }
}

void ShareSupplyWithCapturedBase(int16_t baseId) {
  if (!IsBaseId(baseId)) return;
  Location& base = gLocations[baseId];
  for (int16_t id = FIRST_UNIT_ID; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    if (row.side != base.side || !StandsAt(row, base.x, base.y) || row.supply <= 0) continue;
    // The unit keeps the odd point: of 101 supplies it gives 50 and keeps 51. A unit with a single
    // supply gives nothing.
    const int32_t half = row.supply / 2;
    row.supply -= half;
    base.supply += half;
  }
}

void ReassignTaskForceHomeBase(int16_t taskForce, int16_t side, int16_t baseId) {
  if (!IsTaskForceId(taskForce)) return;
  int16_t best = 0;
  int32_t bestDistance = 0;
  for (int16_t id = FIRST_BASE_ID; id < FIRST_UNIT_ID; ++id) {
    const Location& row = gLocations[id];
    // Only ports above 2 qualify. On equal distance the lower id stays, and with no such port the
    // force is left with home base 0.
    if (row.side != side || row.port <= 2) continue;
    const int32_t distance = LocationDistance(id, baseId);
    if (best == 0 || distance < bestDistance) {
      best = id;
      bestDistance = distance;
    }
  }
  gLocations[taskForce].homeBase = best;
}

int16_t PickHqForCapturedBase(int16_t baseId) {
  if (!IsBaseId(baseId)) return 0;
  const Location& base = gLocations[baseId];
  // With the map's top-left corner beyond 1 in either direction the area table is not used, and
  // the base keeps the headquarters it came with.
  if (gCampaignState.mapTopLeft[0] > 1 || gCampaignState.mapTopLeft[1] > 1) return base.hq;
  if (base.side == 1 && baseId >= 850 && baseId <= 855) return 100;
  if (base.side == 0 && IsJapanHomeIslandBase(baseId)) return 2;
  // Rows are indexed by area and padded with 0, which both loops below skip. Row 0 is a
  // placeholder, as areas outside 1 to 7 return early.
  static constexpr int16_t AREA_HQS[8][4] = {{0, 0, 0, 0},      {5, 101, 0, 0},   {20, 102, 0, 0},
                                             {27, 11, 103, 104}, {4, 23, 104, 107}, {8, 105, 0, 0},
                                             {7, 106, 0, 0},    {3, 128, 0, 0}};
  // Both sides' areas are the same 1-7; asked without touching the acting side, which
  // belongs to the player whose orders come next and must not pass to the base's side.
  const int16_t area = GetLocationTheatreForSide(baseId, 2);
  if (area < 1 || area > 7) return 0;
  const int16_t hqSide = IsHeadquartersId(base.hq) ? gLocations[base.hq].side : base.side;
  for (int16_t hq : AREA_HQS[area]) {
    // The headquarters already set wins if it serves the area, so 104 in area 3 stays although 103
    // comes first. Otherwise the next loop takes the first entry on the same side, and 0 means
    // there is none.
    if (hq != 0 && hq == base.hq) return hq;
  }
  for (int16_t hq : AREA_HQS[area]) {
    if (hq != 0 && gLocations[hq].side == hqSide) return hq;
  }
  return 0;
}
