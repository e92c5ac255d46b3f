/*
 * Resolves an escort's depth charge attack on a submarine, from the choice of weapon slots down to
 * the damage of a single charge. RunEscortDepthChargeAttack takes the depth one step deeper, then
 * lets each slot that has ammunition, reach and a good enough roll drop its pattern through
 * ResolveDepthChargeHits. That turns accuracy, depth and speed into a hit value and rolls charge
 * by charge for an evasion, a heavy hit or a near miss. The depth lives in the shared
 * gRaidDistance, so it carries over from one attack to the next and must be set before the first.
 */
#include "combat/depth_charges.h"

#include <algorithm>

#include "combat/ship_hits.h"
#include "engine/sound_random.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/world_constants.h"

namespace {
constexpr int WEAPON_SLOTS = 10;
constexpr int16_t DAMAGE_LIMIT = 99;
constexpr int16_t FUEL_LEAK_FLOOD_LIMIT = 98;

// The table lengths are tied to the dice in ResolveNearMiss: RollRandom(10) indexes this one and
// RollRandom(5) each of the next two. Change a table and its roll together.
const char* const HARMLESS_TEXTS[] = {
    "Near miss rattles sub*...",       "Near miss ahead rattles sub...", "Near miss astern rattles sub...",
    "Near miss to port rattles sub...", "Near miss to starboard rattles sub...", "Near miss rattles bridge",
    "Near miss rattles sub*...",       "Near miss rattles sub**...",     "Near miss rattles sub***...",
    "Near miss rattles sub****..."};
const char* const LIGHT_DAMAGE_TEXTS[] = {
    "Near miss damages sub*...", "Near miss ahead damages sub...", "Near miss astern damages sub...",
    "Near miss to port damages sub...", "Near miss to starboard damages sub..."};
// The index is also the effect number passed to ApplySpecialDamage, so the order must match its
// cases; the last entry, the tubes, falls to the default case.
const char* const SPECIAL_DAMAGE_TEXTS[] = {"Near miss damages bridge", "Near miss damages fuel tanks*...",
                                            "Near miss damages fuel tanks**...", "Near miss starts fire...",
                                            "Near miss damages tubes..."};

// The sum is formed in 32 bits and capped before narrowing, so 97 plus 4 with limit 99 stores 99.
// A value already above the limit would be pulled down to it.
void AddCapped(int16_t& value, int32_t amount, int16_t limit) {
  value = static_cast<int16_t>(std::min<int32_t>(value + amount, limit));
}

void PlayChargeSound(int32_t channel) {
  PlaySoundEffect(channel, PickSoundVariant(1275, 2), 2);
}

// A fuel-tank leak: the task force is easier to find and both fuel figures fall.
void LeakFuel(Ship& sub, int32_t keptPercent, int16_t floodLimit) {
  ChangeDetectionLevel(sub.taskForceId, 1);
  // Whole-number division drops the fraction: 55 at 90 percent leaves 49. Repeated leaks compound,
  // since each takes its share of what remains.
  sub.fuel = static_cast<int16_t>(sub.fuel * keptPercent / 100);
  sub.endurance = static_cast<int16_t>(sub.endurance * keptPercent / 100);
  // A leak stops adding water at its limit; it never takes out water already aboard.
  if (sub.flooding < floodLimit) AddCapped(sub.flooding, 1, floodLimit);
}

void ApplySpecialDamage(int16_t subId, int32_t effect) {
  Ship& sub = gShips[subId];
  switch (effect) {
    case 0:
      ShowCombatMessage("Bridge flooding...");
      AddCapped(sub.damage, RollRandomOneTo(4), DAMAGE_LIMIT);
      AddCapped(sub.flooding, RollRandomOneTo(8), DAMAGE_LIMIT);
      break;
    case 1:
      ShowCombatMessage("Leaking fuel oil...");
      LeakFuel(sub, 90, DAMAGE_LIMIT);
      break;
    case 2:
      ShowCombatMessage("Leaking fuel oil badly...");
      LeakFuel(sub, 80, FUEL_LEAK_FLOOD_LIMIT);
      break;
    case 3: {
      // The place only picks the message: 5 to 7 control room, 2 to 4 bridge, 1 torpedo room. The
      // fire added is rolled separately.
      const int32_t place = RollRandomOneTo(7);
      ShowCombatMessage(place >= 5 ? "Fire in control room...." : place >= 2 ? "Fire on bridge..." : "Fire in torpedo room...");
      AddCapped(sub.fires, RollRandomOneTo(8), DAMAGE_LIMIT);
      break;
    }
    default:
      ShowCombatMessage("Forward torpedo tube damaged...");
      // A tube moves from working to damaged, which keeps the sum of the two counts; with none
      // left working, only the hull damage below applies.
      if (sub.deviceCounts[0] > 0) {
        --sub.deviceCounts[0];
        ++sub.slotDamaged[0];
      }
      AddCapped(sub.damage, RollRandomOneTo(4), DAMAGE_LIMIT);
      break;
  }
}

// A charge that went off near the submarine without a heavy hit.
void ResolveNearMiss(int16_t subId) {
  Ship& sub = gShips[subId];
  PlayChargeSound(21);
  // Half of the near misses do nothing. Nine tenths of the rest are light damage, so about 45 in
  // 100 end there and 5 in 100 reach the special effects.
  if (RollRandom(100) >= 50) {
    ShowCombatMessage(HARMLESS_TEXTS[RollRandom(10)]);
    return;
  }
  if (RollRandom(100) < 90) {
    TallyCombatShip(subId, 0);
    ShowCombatMessage(LIGHT_DAMAGE_TEXTS[RollRandom(5)]);
    AddCapped(sub.damage, RollRandomOneTo(4), DAMAGE_LIMIT);
    if (RollRandom(100) < 50) {
      ShowCombatMessage("Submarine taking on some water...");
      AddCapped(sub.flooding, RollRandomOneTo(4), DAMAGE_LIMIT);
    }
    return;
  }
  const int32_t effect = RollRandom(5);
  TallyCombatShip(subId, 0);
  ShowCombatMessage(SPECIAL_DAMAGE_TEXTS[effect]);
  ApplySpecialDamage(subId, effect);
}

// Shallow or coastal water around the hex, where a submarine cannot go deep.
bool IsShallowForCharges(const Location& place) {
  // The map index is built from both coordinates, so a place off the map must be turned away
  // before the lookup; it counts as deep.
  if (place.x < 0 || place.x >= MAP_SIZE || place.y < 0 || place.y >= MAP_SIZE) return false;
  const HexCell& cell = gHexMap[place.x * MAP_SIZE + place.y];
  return cell.sideSummary > 0 || (cell.sideSummary == 0 && cell.terrain == 2);
}
}  // namespace

void RunEscortDepthChargeAttack(int16_t escortId, int16_t subId) {
  if (!IsShipId(escortId) || !IsShipId(subId)) return;
  const Ship& sub = gShips[subId];
  Ship& escort = gShips[escortId];
  if (sub.flooding > 98) return;
  const int16_t escortForce = escort.taskForceId;
  const bool shallow = IsLocationId(escortForce) && IsShallowForCharges(gLocations[escortForce]);
  const int32_t limit = shallow ? SHALLOW_DEPTH_LIMIT : ScaleShipClassValueByDamage(subId);
  // Each attack adds one step until the limit, and nothing here brings the depth back up. Greater
  // depth shuts out short-ranged devices and lowers the hit value.
  if (gRaidDistance < limit) ++gRaidDistance;

  const ShipClass* subClass = FindShipClass(subId);
  const int32_t skill = IsLeaderId(sub.captain) ? gLeaders[sub.captain].naval : 0;
  int32_t evasion = (subClass ? subClass->maneuver : 0) / 2 + skill;
  if (subId < FIRST_ALLIED_SHIP) evasion /= 2;

  for (int slot = 0; slot < WEAPON_SLOTS; ++slot) {
    const int16_t deviceId = escort.devices[slot];
    if (escort.ammo[slot] == 0 || !IsDeviceId(deviceId)) continue;
    const Device& device = gDevices[deviceId];
    // Reach must be at least ten times the depth: at depth 4 a device of range 39 stays silent and
    // one of 40 may fire.
    if (device.type != DEVICE_TYPE_ASW || device.range < 10 * gRaidDistance) continue;
    // Evasion 60 loses the slot on rolls 0 to 60, about 30 percent. A slot lost this way spends no
    // ammunition.
    if (RollRandom(200) <= evasion) continue;
    const char* typeName = ShipTypeAbbreviation(escortId);
    if (IsScreenPanelShowing(SURFACE_COMBAT_PANEL)) {
      PlaySoundEffect(10, PickSoundVariant(1292, 2), 2);
      ShowCombatMessage("%4s %.20s firing %d x %.20s", typeName, escort.name, escort.deviceCounts[slot], device.name);
    } else {
      ShowEventMessage(escortForce, 9, "%4s %.20s firing %d x %.20s", typeName, escort.name, escort.deviceCounts[slot],
                       device.name);
    }
    ResolveDepthChargeHits(deviceId, escort.deviceCounts[slot], subId, 4, sub.captain);
    // One unit of ammunition pays for the whole pattern, however many charges the slot's device
    // count drops.
    --escort.ammo[slot];
  }
}

void ResolveDepthChargeHits(int16_t deviceId, int16_t charges, int16_t subId, int16_t aspect, int16_t captain) {
  if (!IsDeviceId(deviceId) || !IsShipId(subId)) return;
  const Device& device = gDevices[deviceId];
  // The hunt sets a depth of at least 1 before any pattern; kept so for any caller.
  const int32_t depth = std::max<int32_t>(gRaidDistance, 1);
  int32_t hit = ShipEvasionFactor(subId) * device.accuracy;
  hit = ScaleBySideDifficulty(subId < FIRST_ALLIED_SHIP ? 1 : 0, hit);
  hit = hit * 350 / depth;
  // With a product of 40 after scaling, depth 5 gives 40 * 350 / 5 = 2800, and speed 9 divides
  // that by 3 to 933. The inner floor of 1 prevents division by zero for slow boats.
  hit = std::max<int32_t>(hit / std::max<int32_t>(GetShipMaxSpeed(subId) / 3, 1), 2);
  int32_t heavyHits = 0;

  int32_t sound = 25;
  gShotSize = 3;
  if (device.penetration < 250) {
    gShotSize = 1;
    sound = 21;
  } else if (device.penetration < 500) {
    gShotSize = 2;
    sound = 23;
  }
  PlayChargeSound(sound);
  ShowCombatMessage(" ");
  const int32_t skill = IsLeaderId(captain) ? gLeaders[captain].naval : 0;
  for (int32_t charge = 0; charge < charges; ++charge) {
    // Evasion is rolled per charge, not per pattern: skill 50 dodges one charge in five, and skill
    // 0 none.
    if (RollRandom(250) < skill) {
      PlayChargeSound(21);
      ShowCombatMessage("Submarine skipper evades pattern...");
    } else {
      const int32_t blast = RollRandom((depth + 10) * 10);
      if (RollRandom(hit) > blast && RollRandom(100) < 15) {
        // No sound plays for the heavy hit itself, so no variant is picked (sound picks
        // come from the sound generator, never the game's dice).
        ResolveShipHit(deviceId, subId, aspect);
        // The divisor grows by 2 with each heavy hit, so further ones quickly become unlikely: 933
        // falls to 466, then to 116.
        heavyHits += 2;
        hit /= heavyHits;
        ShowCombatMessage("Submarine suffers severe damage and is taking on water...");
      } else {
        ResolveNearMiss(subId);
      }
    }
    ++gCombatEventCount;
  }
}
