/*
 * Plays out one encounter between a submarine force and an enemy task force in its hex, from the
 * commander's decision to the closing summary. The pulse sweep and the check after a move both go
 * through Ambush into ResolveSubmarineAttack, which passes a single Encounter record from step to
 * step. CommanderDecides must run first, because the survey, the search and the hunt read the
 * speed and the holding flag it sets. SurveyTargetForce then supplies the escort tally and the
 * target ship. The fighting steps also share the combat globals, above all gRaidDistance, which is
 * a range while shots are exchanged and a depth during the hunt.
 */
#include "combat/submarine_attacks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "combat/depth_charges.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/ship_fires.h"
#include "combat/ship_torpedoes.h"
#include "combat/weapon_fire.h"
#include "engine/sound_random.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/hex_map.h"
#include "world/hex_unit_list.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/map_click.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {
constexpr int32_t SUB_ATTACK_SIGHT = 10;
constexpr int32_t SUB_ATTACK_COMBAT = 4;
// CloseEncounter stops the animation, so this only has to outlast the encounter.
constexpr int32_t ANIMATION_SECONDS = 60000;
constexpr int16_t SUB_ENGAGEMENT_LIMIT = 5;
// A flagship flooded past this is going down: the hunt stops.
constexpr int16_t SINKING_FLOOD = 98;

// By ship type: an armed warship (an escort without depth charges, able to fight a
// surfaced submarine), the chance out of 9 that a lone one is attacked on the surface,
// and the two weights added to the class capacity when a target is chosen.
struct TargetTypeRow {
  bool combatant;
  int16_t surfaceChance;
  int16_t weight1;
  int16_t weight2;
};
// The ship type code is the index, so the order of the rows carries their meaning: inserting one
// in the middle would shift every later type. A surface chance of 6 means 6 draws out of 9 pass.
constexpr TargetTypeRow TARGET_TYPES[] = {
    {false, 0, 0, 0},     {false, 0, 500, 0},   {false, 1, 500, 0},   {false, 2, 500, 0},   {true, 0, 200, 500},
    {true, 0, 200, 500},  {true, 0, 100, 450},  {true, 0, 100, 450},  {true, 0, 100, 450},  {false, 2, 100, 500},
    {true, 0, 50, 250},   {true, 1, 50, 0},     {true, 1, 50, 1},     {true, 0, 50, 50},    {true, 2, 100, 300},
    {true, 5, 15, 0},     {false, 2, 90, 300},  {true, 1, 60, 200},   {true, 1, 50, 200},   {false, 6, 30, 0},
    {false, 7, 30, 1},    {true, 2, 15, 0},     {true, 1, 25, 0},     {true, 3, 10, 0},     {false, 9, 1, 1},
    {false, 8, 25, 2},    {false, 6, 25, 1},    {false, 8, 20, 1},    {true, 3, 10, 0},     {false, 9, 15, 1},
    {false, 7, 25, 0},    {false, 9, 5, 1},     {false, 9, 1, 1},     {false, 9, 0, 0},     {false, 9, 0, 0}};
constexpr int TARGET_TYPE_ROWS = static_cast<int>(std::size(TARGET_TYPES));
// Later types (landing craft variants, auxiliaries) are unarmed for this purpose, never
// surfaced upon, and weigh only their capacity.
constexpr TargetTypeRow OTHER_TYPE = {false, 0, 0, 0};

// Codes below 0 or past the last row get OTHER_TYPE, so callers need no range check. The reference
// points at constant data and stays good for the whole program.
const TargetTypeRow& TargetType(int16_t ship) {
  const int16_t type = ShipTypeOf(ship);
  return type >= 0 && type < TARGET_TYPE_ROWS ? TARGET_TYPES[type] : OTHER_TYPE;
}

// Hours 0 to 11 count as night and 12 onwards as day. The answer picks the experience column, the
// commander's odds and the starting depth in the hunt.
bool IsNight() { return gCampaignState.hour < 12; }

int32_t CrewExperience(const Ship& ship) { return IsNight() ? ship.expNight : ship.expDay; }

// Null stands for no captain. CommanderDecides then reckons with skill 0 and aggression 0, and
// EscortsFindSubmarine skips the hunter group's attempt.
const Leader* FindLeader(int16_t id) { return IsLeaderId(id) ? &gLeaders[id] : nullptr; }

// Water a submarine can hide in only near the bottom.
bool IsShallowWater(const Location& place) {
  // Coordinates off the map count as deep water. The test has to come before the lookup, since the
  // map is one flat array in which x picks a run of MAP_SIZE cells and y the cell within it.
  if (place.x < 0 || place.x >= MAP_SIZE || place.y < 0 || place.y >= MAP_SIZE) return false;
  const HexCell& cell = gHexMap[place.x * MAP_SIZE + place.y];
  return cell.sideSummary == 1 || (cell.sideSummary == 0 && cell.terrain == 2);
}

bool IsLiveDoctrineOn(int16_t side) {
  return (side == 1 ? gPreferences.alliedSubDoctrine : gPreferences.japaneseSubDoctrine) != 0;
}

// A target force that submarines may attack: at sea, not submarines, not PT boats.
bool IsSubmarineTarget(const Location& place) {
  return place.type == LOC_TYPE_TASK_FORCE && place.mission < TF_MISSION_SUB_PATROL &&
         place.missionKind != TF_KIND_PT_BOAT && place.linkedLocation < 3;
}

// The same mission code divides this test from IsSubmarineTarget, so no force can be attacker and
// target at once.
bool IsSubmarineForce(const Location& place) {
  return place.type == LOC_TYPE_TASK_FORCE && place.mission >= TF_MISSION_SUB_PATROL;
}

// The first three fields have no default and are filled in this order when the record is created.
// The others start empty and are set by the steps.
struct Encounter {
  int16_t subForce;
  int16_t targetForce;
  int16_t flagship;
  // Stays 0 until the survey picks a ship; ResolveSubmarineAttack ends the encounter if it is
  // still 0 afterwards.
  int16_t targetShip = 0;
  // A measure of strength, not a head count: one alert ship with depth charges can add up to
  // three.
  int32_t escorts = 0;  // n
  // Serves twice in the hunt: it caps how many escorts may attack, and it is the number of
  // patterns the attacking escort drops.
  int32_t hunters = 0;  // escorts that may attack
  int32_t subSpeed = 0;
  // Set when the submarine does not attack, and also when it is found first. The hunt then opens
  // the display itself and the summary is headed as an ASW attack.
  bool holding = false;
  bool shallow = false;
  bool displayOpen = false;
};

// The submarine-attack display over the submarine's hex.
void OpenAttackDisplay(Encounter& encounter) {
  const Location& sub = gLocations[encounter.subForce];
  PlayerNotices& notices = GetPlayerNotices();
  DrawTargetSight(SUB_ATTACK_SIGHT, sub.side, sub.x, sub.y);
  CenterMapOnLocation(encounter.subForce, 0);
  gCombatFiringShip = 0;
  gCombatTargetShip = 0;
  gRaidHeading[0] = '\0';
  gCombatKind = SUB_ATTACK_COMBAT;
  notices.PlaceNavalCombatWindow(SUB_ATTACK_COMBAT);
  // Ship ids go in negated here, while the surface battle passes its task-force ids as they are.
  ShowCombatTargets(-encounter.flagship, 0);
  OpenScreenPanel(SURFACE_COMBAT_PANEL);
  notices.PlayCombatAnimation(SURFACE_COMBAT_PANEL, ANIMATION_SECONDS, gCombatViewSide);
  encounter.displayOpen = true;
}

// The escort turns on the submarine: the display shows the two.
void FocusOnEscort(int16_t escort, int16_t sub) {
  gCombatFiringShip = escort;
  gCombatTargetShip = sub;
  ShowCombatTargets(-sub, -escort);
}

// Steps 1-7: whether the submarine gives up at once (false), and whether it holds.
bool CommanderDecides(Encounter& encounter) {
  const Location& sub = gLocations[encounter.subForce];
  const Location& target = gLocations[encounter.targetForce];
  const Ship& flagship = gShips[encounter.flagship];
  const Leader* captain = FindLeader(flagship.captain);
  // One encounter in five ends here, before the submarine has spent fuel or rolled for experience.
  if (RollRandom(100) < 20) return false;
  gKamikazeAttack = 0;
  // Damage counts double: at 30 the submarine gives up 60 times in 100, and from 50 on every time.
  if (RollRandom(100) < 2 * flagship.damage) return false;
  if (sub.mission == TF_MISSION_SUB_MINELAYING || sub.mission == TF_MISSION_SUB_TRANSPORT) {
    if (RollRandom(100) < 75 && gCampaignState.alliedSubDoctrine != 0) return false;
    if (RollRandom(100) < 75 && gCampaignState.japaneseSubDoctrine != 0) return false;
  }
  int32_t aggression = captain ? captain->aggression : 0;
  // With the doctrine on, targets from fast transport upwards tempt the commander only a fifth as
  // much: aggression 60 becomes 12.
  if (target.mission >= TF_MISSION_FAST_TRANSPORT && IsLiveDoctrineOn(sub.side)) aggression /= 5;

  const int32_t water = encounter.shallow ? 125 : 250;
  const int32_t skill = captain ? captain->naval : 0;
  // With naval skill 60 the draw must stay below 140. In deep water by day that is 140 out of 250,
  // or 56 in 100; by night the range doubles and the chance falls to 28. In shallow water by day
  // the range is 125, so this test cannot make him hold.
  if (RollRandom((IsNight() ? 2 : 1) * water) >= skill + 80) {
    encounter.holding = true;
  } else {
    // Two draws make the will to attack uncertain: aggression 60 gives a will between 0 and 59, so
    // on average he goes on about 30 times in 100.
    const int32_t will = RollRandom(aggression);
    if (RollRandom(100) >= will) encounter.holding = true;
    else if (IsNight() && RollRandomOneTo(10) == 1) encounter.holding = true;
  }

  // These values are needed even when the submarine holds, because the survey compares speeds and
  // the escorts may still find and hunt it.
  encounter.hunters = RollRandomOneTo(2);
  encounter.subSpeed = CalcTaskForceMaxSpeed(encounter.subForce);
  int32_t targetSpeed = CalcTaskForceCruiseSpeed(encounter.targetForce);
  // MakeAttack adds one to this field for each attack. Once a force has made as many attacks as it
  // has ships, a target cruising at 12 is reckoned at 120 and is very hard to close.
  if (sub.supplyDemandFactor >= sub.shipCount) targetSpeed *= 10;
  // Without a home base there is no way home to keep fuel for.
  const int32_t homeCost = IsLocationId(sub.homeBase) ? 60 * LocationDistance(encounter.subForce, sub.homeBase) : 0;
  if (!encounter.holding) {
    // The force can still name a flagship whose own record points to another task force; such a
    // submarine does not attack.
    if (flagship.taskForceId != encounter.subForce) {
      encounter.holding = true;
    } else {
      // The better the submarine force is detected, the harder the approach: a target cruising at
      // 12 and detection level 2 give a draw out of 32, which the draw on the submarine's speed
      // must beat.
      const int32_t closing = RollRandom(targetSpeed + 10 * sub.detectionLevel);
      // One failed condition is enough to hold. Endurance must exceed 60 for each unit of distance
      // home, so 10 away needs more than 600. Damage of 33 or more stops every attack, since 3 x
      // 33 covers the whole draw.
      if (RollRandom(encounter.subSpeed) <= closing || flagship.endurance <= homeCost ||
          CountShipTorpedoes(encounter.flagship) <= 0 || RollRandom(100) <= 3 * flagship.damage) {
        encounter.holding = true;
      }
    }
  }
  // True even for a submarine that holds: the escorts still get their chance to find it.
  return true;
}

// Step 8: counts the escorts and picks the target ship.
void SurveyTargetForce(Encounter& encounter) {
  // A draw must beat this, so a draw of 0 picks nobody. If every ship draws 0, or the force is
  // empty, no target is chosen.
  int32_t best = 0;
  ForEachShipOf(encounter.targetForce, [&](int16_t id) {
    const Ship& ship = gShips[id];
    const ShipClass* shipClass = FindShipClass(id);
    const TargetTypeRow& type = TargetType(id);
    int32_t experience = CrewExperience(ship);
    // Ships with ids below the Allied range count at three quarters of their experience, so 80
    // becomes 60.
    if (id < FIRST_ALLIED_SHIP) experience = experience * 3 / 4;
    experience = std::min(experience, 99);
    const bool depthCharges = SumShipAswLoad(id) > 0;
    // This adds at most one for the whole force, so that a single fit warship or depth-charge ship
    // is enough to make a hunt possible.
    if (encounter.escorts < 1 && ship.flooding < 25 && ship.damage < 25 && (type.combatant || depthCharges)) {
      ++encounter.escorts;
    }
    const int32_t speed = shipClass ? shipClass->maxSpeed : 0;
    if (RollAbove(speed, encounter.subSpeed) && ship.flooding < 1 && RollRandom(20) > ship.damage) {
      const int32_t alert = RollRandom(experience);
      // Experience 90 sets a draw out of 90 against one out of 150. A ship that wins adds one, and
      // then a second one 60 times in 100.
      if (alert > RollRandom(150) && depthCharges) {
        ++encounter.escorts;
        if (RollRandom(150) < experience) ++encounter.escorts;
      }
    }
    // A quarter of the time the ship weighs a flat 1000 whatever its type, which gives small ships
    // a real chance. Otherwise capacity and type count: capacity 50 with weights 200 and 500 makes
    // 750. The highest draw wins, so weight favours a ship without deciding the matter.
    const int32_t weight =
        RollRandom(100) < 25 ? 1000 : (shipClass ? shipClass->capacity : 0) + type.weight1 + type.weight2;
    const int32_t draw = RollRandom(weight);
    if (draw > best) {
      best = draw;
      encounter.targetShip = id;
    }
  });
}

// Steps 12-13: true when a hunter group locates the submarine or an escort sights it.
bool EscortsFindSubmarine(Encounter& encounter, int32_t subExperience) {
  const Location& target = gLocations[encounter.targetForce];
  const Ship& flagship = gShips[encounter.flagship];
  const Ship& victim = gShips[encounter.targetShip];
  // The skill that counts is that of the target ship's captain, not of the force's leader.
  const Leader* hunter = FindLeader(victim.captain);
  if (target.mission == TF_MISSION_SURFACE_COMBAT && target.missionKind == TF_KIND_ASW_COMBAT && hunter &&
      hunter->naval > 9) {
    // With skill 60 a holding submarine is located 12 times in 200, an attacking one 6 times in
    // 400.
    const bool located = encounter.holding ? RollRandom(200) < hunter->naval / 5 : RollRandom(400) < hunter->naval / 10;
    if (located) {
      ShowCombatMessage("%s %.20s is located by %s %.20s", ShipTypeAbbreviation(encounter.flagship), flagship.name,
                        ShipTypeAbbreviation(encounter.targetShip), victim.name);
      return true;
    }
  }
  const int32_t depthFactor = encounter.shallow ? 1 : 2;
  bool sighted = false;
  if (!encounter.holding) {
    // Two hurdles protect an attacking submarine. An escort tally of 3 draws at most 3 and must
    // beat a draw on speed plus 10; only then is the crew's experience tested.
    const int32_t speed = RollRandom(encounter.subSpeed + 10);
    if (RollRandom(encounter.escorts + 1) > speed) {
      const int32_t skill = RollRandom(2 * subExperience);
      sighted = RollRandom(50 * depthFactor) > skill;
    }
  } else if (RollAbove(2 * encounter.escorts + 1, encounter.subSpeed + 1)) {
    const int32_t skill = RollRandom(2 * subExperience);
    sighted = RollRandom(100 * depthFactor) > skill;
  }
  if (sighted) ShowCombatMessage("%s %.20s is sighted by escort", ShipTypeAbbreviation(encounter.flagship), flagship.name);
  return sighted;
}

// The year is stored with two digits, and January to June of 43 still count as before.
bool IsBeforeMid1943() {
  return gCampaignState.year < 43 || (gCampaignState.year == 43 && gCampaignState.month < 7);
}

// Step 14: the submarine attacks the target ship.
void MakeAttack(Encounter& encounter) {
  // Opening the display sets the firing and target ships to 0, so it has to come before they are
  // filled in below.
  OpenAttackDisplay(encounter);
  gEngagementLimit = SUB_ENGAGEMENT_LIMIT;
  gRaidDistance = static_cast<int16_t>(RollRandomOneTo(5));
  gCombatFiringShip = encounter.flagship;
  gCombatTargetShip = encounter.targetShip;

  const Location& sub = gLocations[encounter.subForce];
  const Location& target = gLocations[encounter.targetForce];
  Ship& flagship = gShips[encounter.flagship];
  Ship& victim = gShips[encounter.targetShip];
  const TargetTypeRow& type = TargetType(encounter.targetShip);
  const ShipClass* victimClass = FindShipClass(encounter.targetShip);
  // What is left of the hull. A damaged ship without a class comes out negative and so cannot be
  // attacked on the surface.
  const int32_t hull = (victimClass ? victimClass->durability : 0) - victim.damage;
  const int16_t victimType = ShipTypeOf(encounter.targetShip);
  const char* subType = ShipTypeAbbreviation(encounter.flagship);
  const char* victimTypeName = ShipTypeAbbreviation(encounter.targetShip);

  // A surface attack needs an unescorted target with a weak enough hull. Durability 20 less damage
  // 5 leaves 15, which passes when the draw of 1 to 35 is at least 11. Besides that, the target
  // must be alone, a barge force, or unarmed while the submarine force is undetected.
  if (encounter.escorts < 1 && RollRandom(9) < type.surfaceChance && hull >= 0 && hull <= RollRandomOneTo(35) + 4 &&
      ((sub.detectionLevel < 1 && !type.combatant) || target.shipCount < 2 || target.missionKind == TF_KIND_BARGE)) {
    ShowCombatTargets(-encounter.flagship, -encounter.targetShip);
    ShowCombatMessage("%s %.20s attacking %s %.20s ~ on the SURFACE", subType, flagship.name, victimTypeName,
                      victim.name);
    gRaidDistance = 1;
    victim.visibility = 99;
    for (int exchange = 0; exchange < 4; ++exchange) {
      const int32_t victimAspect = RollRandom(4);
      const int32_t subAspect = 2 + RollRandom(2);
      ExchangeShipFire(encounter.flagship, static_cast<int16_t>(subAspect), encounter.targetShip,
                       static_cast<int16_t>(victimAspect), 0);
      // Between exchanges the submarine may become easier to see, and the range follows its
      // visibility: at visibility 1 the distance becomes 2. After the fourth exchange nothing
      // follows that would use a new range.
      if (exchange < 3) {
        flagship.visibility = static_cast<int16_t>(flagship.visibility + RollRandom(2));
        gRaidDistance = static_cast<int16_t>(flagship.visibility + 1);
      }
    }
  } else if (victimType == SHIP_AG || victimType == SHIP_LCVP || victimType == SHIP_LCM || victimType == SHIP_PT ||
             victimType == SHIP_LCT) {
    // Too shallow a draught or too small to be worth a torpedo.
  } else if (sub.side == 1 && gPreferences.alliedSubDoctrine != 0 && IsBeforeMid1943() && RollRandom(100) > 50) {
    ShowCombatMessage("%s %.20s cannot safely position to attack", subType, flagship.name);
  } else {
    ShowCombatTargets(-encounter.flagship, -encounter.targetShip);
    ShowCombatMessage("%s %.20s attacking %s %.20s", subType, flagship.name, victimTypeName, victim.name);
    FireSubmarineTorpedoSalvo(encounter.flagship, encounter.targetShip);
  }
  // Counted even when no torpedo was fired, as with a target too small or a position not reached.
  ++gLocations[encounter.subForce].supplyDemandFactor;
  ChangeDetectionLevel(encounter.targetForce, 1);
}

// One escort's turn in a sweep of the hunt; false once the submarine is going down.
bool EscortHunts(Encounter& encounter, int16_t escortId, int32_t subSpeedThird, int32_t& attackers) {
  Ship& escort = gShips[escortId];
  Ship& flagship = gShips[encounter.flagship];
  const ShipClass* escortClass = FindShipClass(escortId);
  // Only half the crew's experience counts in the hunt: 90 becomes 45, to be drawn against a roll
  // out of 100.
  const int32_t experience = std::clamp(CrewExperience(escort) / 2, 0, 99);
  const bool depthCharges = SumShipAswLoad(escortId) > 0;
  bool found = RollRandom(escortClass ? escortClass->maxSpeed : 0) > subSpeedThird;
  if (found) {
    const int32_t alert = RollRandom(experience);
    found = alert > RollRandom(100) && escort.flooding < 1 && RollRandom(20) > escort.damage;
  }
  if (!found) {
    // Ships without depth charges miss silently, so the messages name just those that could have
    // attacked a submerged submarine.
    if (depthCharges) {
      FocusOnEscort(escortId, encounter.flagship);
      PlaySoundEffect(10, PickSoundVariant(1270, 5), 3);
      ShowCombatMessage("%s %.20s fails to find sub ....", ShipTypeAbbreviation(escortId), escort.name);
    }
    return true;
  }
  FocusOnEscort(escortId, encounter.flagship);
  RollShipCrewExperience(escortId, 3);
  // During the hunt gRaidDistance is the depth, with 0 meaning surfaced. Depth charges need a
  // submerged submarine, guns a surfaced one.
  if (gRaidDistance > 0 && depthCharges) {
    ShowCombatMessage("%s %.20s attacking submerged sub ....", ShipTypeAbbreviation(escortId), escort.name);
    ++attackers;
    // The new number also becomes the limit on attackers. If the first attacker rolls 2, it drops
    // two patterns and one more escort may attack; if it rolls 1, the hunt has had its last
    // depth-charge attack.
    encounter.hunters = RollRandom(2) + 1;
    for (int32_t pattern = 0; pattern < encounter.hunters; ++pattern) RunEscortDepthChargeAttack(escortId, encounter.flagship);
  } else if (gRaidDistance < 1 && TargetType(escortId).combatant) {
    ShowCombatMessage("%s %.20s firing on sub ....", ShipTypeAbbreviation(escortId), escort.name);
    // For the gun exchange the global is a range again, 2 to 6. Afterwards it must become a depth
    // once more; a 0 leaves the submarine on the surface for the next escort.
    gRaidDistance = static_cast<int16_t>(RollRandomOneTo(5) + 1);
    flagship.visibility = static_cast<int16_t>(RollRandomOneTo(2));
    const int32_t subAspect = RollRandom(4);
    const int32_t escortAspect = RollRandom(4);
    ExchangeShipFire(escortId, static_cast<int16_t>(escortAspect), encounter.flagship, static_cast<int16_t>(subAspect), 0);
    gRaidDistance = static_cast<int16_t>(RollRandom(10));
  } else {
    return true;
  }
  return flagship.flooding <= SINKING_FLOOD;
}

// Step 15: the escorts hunt the submarine with depth charges and guns.
void HuntSubmarine(Encounter& encounter) {
  if (encounter.escorts < 1) return;
  const Ship& flagship = gShips[encounter.flagship];
  // After an attack the display is already open; only a submarine that held or was found first
  // needs it opened here.
  if (encounter.holding) OpenAttackDisplay(encounter);
  PlaySoundEffect(10, PickSoundVariant(1270, 5), 2);
  ShowCombatMessage("Escort hunts for submarine");
  ChangeDetectionLevel(encounter.subForce, 1);

  // The deepest the submarine can go: 10 to 15 in shallow water, otherwise a figure that depends
  // on its class and damage.
  const int32_t limit = encounter.shallow ? RollRandomOneTo(6) + 9 : ScaleShipClassValueByDamage(encounter.flagship);
  gRaidDistance = static_cast<int16_t>(IsNight() ? RollRandom(10) : limit / 2);
  // The fewer the escorts, the easier the escape to full depth: with a tally of 1 it succeeds on 4
  // draws of 6, from 5 upwards on none.
  if (RollRandom(6) > encounter.escorts) {
    gRaidDistance = static_cast<int16_t>(limit);
    ShowCombatMessage(encounter.shallow ? "%.20s bottoming out ...." : "%.20s diving deep ....", flagship.name);
  }
  const int32_t subSpeedThird = encounter.subSpeed / 3;
  // Kept across the sweeps, so the limit applies to the whole hunt.
  int32_t attackers = 0;
  bool afloat = true;
  while (afloat) {
    ForEachShipOf(encounter.targetForce, [&](int16_t escort) {
      // The walk over the ships cannot be broken off from inside, so the remaining escorts are
      // passed over one by one.
      if (!afloat || attackers >= encounter.hunters || gShips[escort].arrivalTurn >= 1) return;
      afloat = EscortHunts(encounter, escort, subSpeedThird, attackers);
    });
    // A submarine at its limit gets away after the sweep just made. Otherwise the escorts try to
    // keep contact; a tally of 1 can only draw 0 and loses it at once, so a second sweep takes at
    // least 2.
    if (!afloat || gRaidDistance >= limit) break;
    const int32_t depth = RollRandom(gRaidDistance + 1);
    if (RollRandom(encounter.escorts) <= depth) break;
  }
}

// Step 16: the display closes and the summary tells what happened.
void CloseEncounter(const Encounter& encounter) {
  const Location& sub = gLocations[encounter.subForce];
  GetPlayerNotices().StopCombatAnimation();
  CloseScreenPanel(SURFACE_COMBAT_PANEL);
  char near[48] = "";
  HexContents contents{};
  ListUnitsInHex(sub.x, sub.y, 2, contents, 0);
  if (contents.baseCount > 0 && IsLocationId(contents.bases[0])) {
    std::snprintf(near, sizeof(near), " near %.20s ", gLocations[contents.bases[0]].name);
  }
  // Both texts take the same arguments in the same order; a change to one must be made to the
  // other.
  std::snprintf(gRaidHeading, sizeof(gRaidHeading), encounter.holding ? "ASW attack%s at %d,%d" : "Sub attack%s at %d,%d",
                near, sub.x, sub.y);
  ShowOrBuildCombatSummary();
  DrawTargetSight(-999, 0, 0, 0);
  ApplyFireToTaskForceShips(encounter.subForce);
  ApplyFireToTaskForceShips(encounter.targetForce);
}
}  // namespace

namespace {

bool IsAmbushedBy(int16_t taskForce, int16_t subForce) {
  return IsSubmarineForce(gLocations[subForce]) && IsSameHex(taskForce, subForce) &&
         IsSameSide(taskForce, subForce) == SIDE_DIFFERENT;
}

// The first submarine force (lowest id) in the task force's hex on the other side; 0 when none.
int16_t FirstAmbusher(int16_t taskForce) {
  for (int16_t subForce = FIRST_TF_ID; subForce < MAX_LOCATIONS; ++subForce) {
    if (IsAmbushedBy(taskForce, subForce)) return subForce;
  }
  return 0;
}

// Filled in rising id order, so the first match in the sweep is the same force FirstAmbusher would
// return.
void ListSubmarineForces(std::vector<int16_t>& forces) {
  forces.clear();
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (IsSubmarineForce(gLocations[id])) forces.push_back(id);
  }
}

void Ambush(int16_t taskForce, int16_t subForce) {
  // Raised before the commander decides, so the target is better detected even if he gives up.
  ChangeDetectionLevel(taskForce, 1);
  ResolveSubmarineAttack(subForce, taskForce);
}

}  // namespace

void RunSubmarineAttacks() {
  // Finding no submarine writes nothing, so the submarine forces listed once stay the
  // ones a scan would meet until an attack (which may sink, move or form task forces):
  // each attack lists them afresh.
  std::vector<int16_t> forces;
  ListSubmarineForces(forces);
  for (int16_t taskForce = FIRST_TF_ID; taskForce < MAX_LOCATIONS; ++taskForce) {
    if (!IsSubmarineTarget(gLocations[taskForce])) continue;
    int16_t found = 0;
    for (const int16_t subForce : forces) {
      if (IsAmbushedBy(taskForce, subForce)) {
        found = subForce;
        break;
      }
    }
    // The full scan checks the listed answer when index checks are on; it changes nothing in the
    // result.
    if (IndexChecksEnabled() && found != FirstAmbusher(taskForce)) {
      FailIndexCheck("submarine forces", "RunSubmarineAttacks", taskForce);
    }
    if (found == 0) continue;
    Ambush(taskForce, found);
    // The search over the old list has ended by now, so it can be rebuilt here. The task force
    // just attacked is not tried again in this sweep.
    ListSubmarineForces(forces);
  }
}

void CheckSubmarineAmbush(int16_t taskForce) {
  if (!IsTaskForceId(taskForce) || !IsSubmarineTarget(gLocations[taskForce])) return;
  const int16_t subForce = FirstAmbusher(taskForce);
  if (subForce != 0) Ambush(taskForce, subForce);
}

void ResolveSubmarineAttack(int16_t subForce, int16_t targetForce) {
  if (!IsTaskForceId(subForce) || !IsTaskForceId(targetForce)) return;
  Encounter encounter{subForce, targetForce, gLocations[subForce].flagship};
  // A force without a flagship has no one to give the order.
  if (!IsShipId(encounter.flagship)) return;
  encounter.shallow = IsShallowWater(gLocations[subForce]);
  if (!CommanderDecides(encounter)) return;
  SurveyTargetForce(encounter);
  // Leaving here costs the submarine neither fuel nor an experience roll.
  if (encounter.targetShip == 0) return;

  Ship& flagship = gShips[encounter.flagship];
  if (!encounter.holding) {
    // The approach costs 30 endurance, down to 0 at the lowest, and is paid even if the escorts
    // find the submarine before it fires. Fuel is derived from endurance, so it is brought up to
    // date straight after.
    flagship.endurance = static_cast<int16_t>(std::max(flagship.endurance - 30, 0));
    UpdateShipFuelFromEndurance(encounter.flagship);
  }
  // Read before the roll below, so anything gained now does not help in this encounter.
  const int32_t subExperience = CrewExperience(flagship);
  RollShipCrewExperience(encounter.flagship, 2);
  gCombatViewSide = encounter.flagship >= FIRST_ALLIED_SHIP ? 1 : 0;

  // A submarine found first loses its attack and is hunted. One that holds unseen slips away with
  // no display or summary. One that attacks gives itself away and is hunted afterwards.
  if (EscortsFindSubmarine(encounter, subExperience)) {
    encounter.holding = true;
  } else if (encounter.holding) {
    return;
  } else {
    MakeAttack(encounter);
  }
  HuntSubmarine(encounter);
  CloseEncounter(encounter);
}

void FireSubmarineTorpedoSalvo(int16_t subId, int16_t target) {
  if (!IsShipId(subId) || !IsShipId(target)) return;
  Ship& sub = gShips[subId];
  int32_t range = RollRandomOneTo(4);
  const int16_t force = sub.taskForceId;
  // A detected force has to fire from farther off: at detection level 3, three times in ten the
  // range becomes 4, which rules out torpedoes of shorter range.
  if (RollRandom(10) < (IsLocationId(force) ? gLocations[force].detectionLevel : 0)) range = 4;
  gRaidDistance = static_cast<int16_t>(range);
  // Slots 0 and 1 are tried at random, so two usable ones are equally likely. The cap ends the
  // search when neither has ammunition and a torpedo that reaches.
  for (int draw = 0; draw < 100; ++draw) {
    const int32_t slot = RollRandom(2);
    const int16_t deviceId = sub.devices[slot];
    if (sub.ammo[slot] == 0 || !IsDeviceId(deviceId)) continue;
    const Device& device = gDevices[deviceId];
    if (device.range < range || device.type != DEVICE_TYPE_TORPEDO) continue;
    ShowCombatMessage("%.20s firing %d x %.20s", sub.name, sub.deviceCounts[slot], device.name);
    FireWeaponAtShip(deviceId, sub.deviceCounts[slot], target, 4);
    // A salvo uses one unit of ammunition however many torpedoes the slot fires.
    --sub.ammo[slot];
    return;
  }
}
