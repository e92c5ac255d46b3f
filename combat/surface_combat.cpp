/*
 * Fights the surface battles between Japanese and Allied task forces that share a hex.
 * RunSurfaceCombatCheck pairs the forces, FightInHex may put stronger ones of the same side in
 * their place, and ResolveSurfaceCombat sets up a Battle record and runs it cycle by cycle. In
 * each cycle FightCycle matches ships and FightsOn moves the range or breaks off. The range lives
 * in the global gRaidDistance, and the enemy ships already met are added up in each force's
 * condition field, which makes it less ready to fight again. Force a is the Japanese one and b the
 * Allied one, as the messages assume.
 */
#include "combat/surface_combat.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <vector>

#include "ai/operations/mission_task_forces.h"
#include "combat/bombing_effects.h"
#include "combat/naval_combat_phases.h"
#include "combat/ship_fires.h"
#include "combat/surface_warships.h"
#include "combat/weapon_fire.h"
#include "engine/map_grid.h"
#include "turn/naval_movement.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_tallies.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/strategic_map.h"
#include "world/hex_unit_list.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/screen_panel_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Combat-panel lines go out with this message kind.
constexpr int32_t SURFACE_COMBAT_TEXT = 25;
// The battle animation runs until the battle stops it.
constexpr int32_t BATTLE_ANIMATION_SECONDS = 60000;
// The range limit of a battle cycle, by day and by night.
constexpr int16_t DAY_CYCLE_LIMIT = 30;
constexpr int16_t NIGHT_CYCLE_LIMIT = 12;
// A night battle opens within this range.
constexpr int16_t NIGHT_MAX_RANGE = 10;
// Ships beyond this many do not add to a task force's surface strength.
constexpr int32_t STRENGTH_SHIP_LIMIT = 16;
// A ship this badly hurt no longer counts in its task force's surface strength.
constexpr int32_t STRENGTH_DAMAGE_LIMIT = 50;
// Endurance taken from both task forces after a battle.
constexpr int32_t BATTLE_FUEL = 200;
// A base port this large holds the battle on until range or losses end it.
constexpr int16_t HOLDING_PORT_SIZE = 3;
constexpr int32_t WITHDRAW_TRIES = 99;

// Target weights by the target's ship type 0-32, against ordinary ships and as a PT
// boat sees them. Larger types are auxiliaries and landing ships, weighted as cargo
// ships.
constexpr int16_t TARGET_WEIGHTS[33] = {0,  100, 100, 100, 250, 250, 200, 200, 200, 100, 100,
                                        50, 50,  50,  100, 15,  90,  60,  60,  50,  50,  15,
                                        25, 10,  1,   45,  50,  40,  10,  30,  50,  5,   1};
// Differs from the table above only for types 1 to 9, which draw a PT boat less: type 4 weighs 50
// here instead of 250.
constexpr int16_t PT_TARGET_WEIGHTS[33] = {0,  50, 50, 50,  50, 50, 75, 75, 75, 75, 100,
                                           50, 50, 50, 100, 15, 90, 60, 60, 50, 50, 15,
                                           25, 10, 1,  45,  50, 40, 10, 30, 50, 5,  1};
constexpr int16_t LARGE_TYPE_WEIGHT = 45;

bool IsNight() { return gCampaignState.hour < 12; }

// These two missions seek battle. Forces on other missions gain no surprise and leave the hex when
// the battle is over.
bool IsFightingMission(int32_t mission) {
  return mission == TF_MISSION_SURFACE_COMBAT || mission == TF_MISSION_BOMBARDMENT;
}

// Enemy ships met this pulse and more; the pulse keeps it in the task force's condition
// field.
int16_t& AttackLevel(int16_t taskForce) { return gLocations[taskForce].tfCondition(); }

// The task force's commander: its own, or its flagship's captain.
const Leader& Commander(int16_t taskForce) {
  // An empty leader stands in when neither the force nor its flagship has one, so callers get
  // skill and aggression 0 and a reference that stays valid.
  static const Leader kNone{};
  const Location& row = gLocations[taskForce];
  if (IsLeaderId(row.leader)) return gLeaders[row.leader];
  if (IsShipId(row.flagship) && IsLeaderId(gShips[row.flagship].captain)) {
    return gLeaders[gShips[row.flagship].captain];
  }
  return kNone;
}

const char* CommanderName(int16_t taskForce) { return Commander(taskForce).name; }
int32_t NavalSkill(int16_t taskForce) { return Commander(taskForce).naval; }
int32_t Aggression(int16_t taskForce) { return Commander(taskForce).aggression; }

// Missions from submarine patrol upwards are left out, since those forces do not fight surface
// battles.
bool IsLiveTaskForce(int16_t id) {
  return gLocations[id].type == LOC_TYPE_TASK_FORCE && gLocations[id].mission < TF_MISSION_SUB_PATROL;
}

// The task force's ships with a ship type, in id order.
std::vector<int16_t> ShipsOf(int16_t taskForce) {
  // The list is a copy, so ships may sink or leave while a caller walks through it; code that
  // fires in between asks IsStillIn again. The sort fixes the battle line, because FightCycle
  // pairs ships by their place in it.
  std::vector<int16_t> ships;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    if (gShips[ship].taskForceId == taskForce && ShipTypeOf(ship) > 0) ships.push_back(ship);
  });
  std::sort(ships.begin(), ships.end());
  return ships;
}

bool IsStillIn(int16_t ship, int16_t taskForce) {
  return IsShipId(ship) && gShips[ship].taskForceId == taskForce && ShipTypeOf(ship) > 0;
}

const Device* SlotDevice(const Ship& ship, int slot) {
  return IsDeviceId(ship.devices[slot]) ? &gDevices[ship.devices[slot]] : nullptr;
}

bool IsSurfaceGun(int16_t type) {
  return type == DEVICE_TYPE_NAVAL_GUN || type == DEVICE_TYPE_DP_GUN || type == DEVICE_TYPE_AA_GUN;
}

// A force without any ships passes too, as there is nothing to contradict it.
bool HoldsOnlyPtBoats(int16_t taskForce) {
  for (int16_t ship : ShipsOf(taskForce)) {
    if (ShipTypeOf(ship) != SHIP_PT) return false;
  }
  return true;
}

int32_t Maneuver(int16_t ship) {
  const ShipClass* shipClass = FindShipClass(ship);
  return shipClass ? shipClass->maneuver : 0;
}

// Gives 2 or 3. The values 0 and 1 are kept for the side closing and the side opening the range.
int16_t RandomAspect() { return static_cast<int16_t>(2 + RollRandom(2)); }

// Aspects from the postures: the side closing the range meets the one opening it.
void AspectsFromPostures(int32_t postureA, int32_t postureB, int16_t& aspectA, int16_t& aspectB) {
  // Postures are added to the range, so a negative one closes it. Postures of -1 and 1 give
  // aspects 0 and 1; two of the same sign, or a 0, leave both aspects to chance.
  if (postureA < 0 && postureB > 0) {
    aspectA = 0;
    aspectB = 1;
  } else if (postureA > 0 && postureB < 0) {
    aspectA = 1;
    aspectB = 0;
  } else {
    aspectA = RandomAspect();
    aspectB = RandomAspect();
  }
}

void CombatText(const char* text) { GetPlayerNotices().ShowDelayedMessage(SURFACE_COMBAT_TEXT, text); }

template <typename... Args>
void CombatText(const char* format, const Args&... args) {
  char text[256];
  std::snprintf(text, sizeof(text), format, args...);
  // The cast picks the plain overload, so a percent sign in a name is not read as a format again.
  CombatText(static_cast<const char*>(text));
}

void SendCycleHeading(const char* timeText, int16_t a) {
  // The distance counts thousands of yards: 12 is shown as 12000.
  std::snprintf(gCombatCycleHeading, sizeof(gCombatCycleHeading), "%s Surface Combat at hex %d, %d, Range %d000 yards",
                timeText, gLocations[a].x, gLocations[a].y, gRaidDistance);
  CombatText(static_cast<const char*>(gCombatCycleHeading));
}

// Whether the commander's posture makes him open with his best tactics.
int16_t Posture(int16_t self, int16_t other, bool enemyAllPt, int32_t strength, int32_t otherStrength) {
  const Location& row = gLocations[self];
  // A surface force closes hard, at -3, on targets with a mission below fast transport, on forces
  // of PT boats, or when it is itself a PT force.
  if (row.mission == TF_MISSION_SURFACE_COMBAT &&
      (gLocations[other].mission < TF_MISSION_FAST_TRANSPORT || row.missionKind == TF_KIND_PT_BOAT || enemyAllPt)) {
    return -3;
  }
  if (row.retirement == 1) return -2;
  if (row.mission == TF_MISSION_SURFACE_COMBAT) {
    // The more enemies the force has met, the less it presses on: from an attack level of 12 no
    // draw of 1 to 12 is high enough, and it opens the range instead.
    return RollRandomOneTo(12) > AttackLevel(self) && strength > RollRandom(otherStrength) ? -1 : 1;
  }
  return 1;
}

// The tactical edge of the side that gained it: fire at the other side counts more.
void GainTacticalEdge(int16_t side) {
  if (side == 0) {
    gTacticalEdgeOverSide1 = 1;
  } else {
    gTacticalEdgeOverSide0 = 1;
  }
}

// The opening manoeuvre of the leading task force: it crosses the enemy's T, outfights
// his PT boats, or scatters and escapes.
void OpeningManoeuvre(int16_t leader, int16_t other, bool enemyAllPt, const char* fleeing) {
  if (IsFightingMission(gLocations[leader].mission)) {
    if (!enemyAllPt) {
      CombatText("%s crosses the 'T'", CommanderName(leader));
      CombatText("%s responds with fire from lead ships", CommanderName(other));
    } else {
      CombatText("%s gains tactical advantage", CommanderName(leader));
      CombatText("%s manuevers for position", CommanderName(other));
    }
    // Only the fighting branch affects later fire. A force that evades gets its messages and
    // nothing more here.
    GainTacticalEdge(gLocations[leader].side);
  } else {
    CombatText("%s disperses %s task force and evades", CommanderName(leader), fleeing);
    CombatText("%s pursues fleeing %s ships", CommanderName(other), fleeing);
  }
}

// The ship's visibility reckoned by the spotting of its task force in the first cycle.
void SpotInFirstCycle(int16_t ship) {
  Ship& row = gShips[ship];
  const int16_t detection = gLocations[row.taskForceId].detectionLevel;
  // Detection level 2 and visibility 1 give a result from 0 to 3, so a ship of a well-detected
  // force usually starts easier to see but may still be missed.
  row.visibility = static_cast<int16_t>(RollRandom(detection + row.visibility + 1));
}

// Replaces the ship by another of its own task force when it cannot see or match its
// opponent.
int16_t Retarget(int16_t ship, int16_t opponent, int16_t ownForce, int32_t cycle) {
  // The replacement is chosen as the opponent would choose it, which is why the arguments look
  // swapped. It may turn out to be the same ship, or 0 when the force has none left.
  const int16_t shipClass = ShipCombatClass(ship);
  const int16_t visibility = gShips[ship].visibility;
  // A ship of combat class 0 is replaced every time. After the first cycle one with visibility 0
  // is replaced half the time, and a light ship facing another class has a further chance of it.
  const bool replace = shipClass == 0 || (cycle > 0 && visibility < RollRandom(2)) ||
                       (shipClass != ShipCombatClass(opponent) && shipClass < 2 && visibility < RollRandom(3));
  return replace ? PickOpponentShip(opponent, ownForce) : ship;
}

void RetireWhenOutOfAmmo(int16_t ship, int16_t taskForce) {
  // One ship with little ammunition is enough for the whole force. A ship without a naval or
  // dual-purpose gun reads as 0 and so counts as low.
  if (FirstGunAmmo(ship) < 6 && gLocations[taskForce].mission < TF_MISSION_FAST_TRANSPORT) {
    gLocations[taskForce].retirement = 0;
  }
}

// Holds what one battle needs from setup to end. The range is not in it; that is in gRaidDistance.
struct Battle {
  int16_t a = 0;
  int16_t b = 0;
  const char* timeText = "";
  // The base in the hex of force a, or 0 for none.
  int16_t base = 0;
  // The battle ends once the range passes this.
  int16_t maxRange = 0;
  int16_t cycleLimit = 0;
  bool bAllPt = false;
  bool aBigShips = false;
  int32_t strengthA = 0;
  int32_t strengthB = 0;
  // The earliest cycle in which the commanders may break off; reset to 0 as soon as one side has
  // no ships.
  int32_t escape = 0;
  // Added to the range after each cycle: negative values close it, positive ones open it.
  int16_t postureA = 0;
  int16_t postureB = 0;
  int16_t aspectA = 0;
  int16_t aspectB = 0;
  bool torpedoesA = false;
  // After LookOuts these no longer mean mere sighting but a one-sided surprise, so at most one of
  // them is true.
  bool aSpotted = false;
  bool bSpotted = false;
  int32_t cycle = 0;

  bool Surprise() const { return aSpotted || bSpotted; }
};

void BombardmentTest(Battle& battle) {
  Location& a = gLocations[battle.a];
  Location& b = gLocations[battle.b];
  if (a.mission != TF_MISSION_BOMBARDMENT && b.mission != TF_MISSION_BOMBARDMENT) return;
  battle.strengthA = TaskForceSurfaceStrength(battle.a);
  battle.strengthB = TaskForceSurfaceStrength(battle.b);
  // A skilled commander, or an enemy who lacks aggression, raises the strength by a quarter: 12
  // becomes 15.
  if (RollRandom(100) < NavalSkill(battle.a) || RollRandom(100) > Aggression(battle.b)) {
    battle.strengthA = battle.strengthA * 5 / 4;
  }
  if (RollRandom(100) < NavalSkill(battle.b) || RollRandom(100) > Aggression(battle.a)) {
    battle.strengthB = battle.strengthB * 5 / 4;
  }
  // A bombardment force that meets real opposition fights it instead.
  if (a.mission == TF_MISSION_BOMBARDMENT && a.retirement == 0 && battle.strengthA < 3 * battle.strengthB) {
    // With strength 8 against 3, 8 is less than 9 and the bombardment is given up. The new mission
    // is written to the task force itself and outlasts the battle, and the postures worked out
    // later depend on it.
    a.mission = TF_MISSION_SURFACE_COMBAT;
  }
  if (b.mission == TF_MISSION_BOMBARDMENT && b.retirement == 0 && battle.strengthB < 3 * battle.strengthA) {
    b.mission = TF_MISSION_SURFACE_COMBAT;
  }
}

void LookOuts(Battle& battle) {
  const Location& a = gLocations[battle.a];
  const Location& b = gLocations[battle.b];
  // Skill 50 gives the Japanese look-outs 50 chances in 100 and the Allied ones, drawing out of
  // 125, only 40.
  battle.aSpotted = RollRandom(100) < NavalSkill(battle.a);
  if (battle.aSpotted) CombatText("Japanese look outs spot Allied task force at hex %d %d", b.x, b.y);
  battle.bSpotted = RollRandom(125) < NavalSkill(battle.b);
  if (battle.bSpotted) CombatText("Allied look outs spot Japanese task force at hex %d %d", a.x, a.y);
  if (!battle.aSpotted && !battle.bSpotted) {
    CombatText("Japanese and Allied look outs both spot enemy task force at hex %d %d", b.x, b.y);
  }
  // Surprise takes a sighting by one side only, and that side must be on a fighting mission. Only
  // its own aspect is redrawn; the surprised side keeps the one set before the look-outs.
  if (battle.aSpotted && !battle.bSpotted && IsFightingMission(a.mission)) {
    battle.postureA = -3;
    battle.aspectA = RandomAspect();
    CombatText("Allied naval force is surprised");
    CombatText("Japanese ships open fire on surprised Allied ships!");
  } else if (battle.bSpotted && !battle.aSpotted && IsFightingMission(b.mission)) {
    battle.postureB = -3;
    battle.aspectB = RandomAspect();
    CombatText("Japanese naval force is surprised");
    CombatText("Allied ships open fire on surprised Japanese ships!");
  } else {
    // If both sides saw each other, or the one that did was not out to fight, nobody is surprised,
    // and the flags must be cleared so that FightPair does not favour a side.
    battle.aSpotted = false;
    battle.bSpotted = false;
    CombatText("Allied and Japanese task forces maneuver for position");
    CombatText("Allied and Japanese task forces maneuver");
    SendCycleHeading(battle.timeText, battle.a);
  }
}

void OpeningMoves(Battle& battle) {
  // At 21 or more the fleets are too far apart for a manoeuvre to count. Battles by night start
  // closer than this.
  if (gRaidDistance >= 21) {
    CombatText("Allied and Japanese task forces maneuver");
  } else if (battle.postureA < 0 && RollRandom(100) < 33 && RollRandom(100) < NavalSkill(battle.a)) {
    battle.aspectA = RandomAspect();
    battle.aspectB = static_cast<int16_t>(RollRandom(2));
    OpeningManoeuvre(battle.a, battle.b, battle.bAllPt, "Japanese");
  } else if (battle.postureB < 0 && RollRandom(100) < 50 && RollRandom(100) < NavalSkill(battle.b)) {
    battle.aspectB = RandomAspect();
    battle.aspectA = static_cast<int16_t>(RollRandom(2));
    OpeningManoeuvre(battle.b, battle.a, battle.bAllPt, "Allied");
  } else if (RollRandom(100) < 50) {
    battle.aspectA = RandomAspect();
    battle.aspectB = RandomAspect();
    CombatText("Allied and Japanese task forces maneuver");
  } else {
    CombatText(gRaidDistance < 7 ? "%s and %s both open fire at close range" : "%s and %s open fire",
               CommanderName(battle.a), CommanderName(battle.b));
  }
}

// One pair of ships exchanges fire.
void FightPair(Battle& battle, int16_t shipA, int16_t shipB) {
  // In the first cycle three pairs in four fight as lined up. Later every pair goes through
  // Retarget, B after A, so that B is judged against the ship A actually sends.
  if (battle.cycle > 0 || RollRandom(100) >= 75) {
    shipA = Retarget(shipA, shipB, battle.a, battle.cycle);
    if (shipA == 0) return;
    shipB = Retarget(shipB, shipA, battle.b, battle.cycle);
    if (shipB == 0) return;
  }
  // Two ships of class 0 have nothing to settle between them; one such ship alone can still be
  // fired on.
  if (ShipCombatClass(shipA) == 0 && ShipCombatClass(shipB) == 0) return;
  if (battle.cycle == 0) {
    // Must come before the exchange and in the first cycle only, so that later cycles keep the
    // visibility built up by firing.
    SpotInFirstCycle(shipA);
    SpotInFirstCycle(shipB);
  }
  // The limit rises with the cycle: 1 in the first, 2 in the second.
  gEngagementLimit = static_cast<int16_t>(battle.cycle + 1);
  // Under surprise the ship of the side that gained it is passed first, as the one opening fire.
  // Without surprise an even draw settles who comes first.
  if (battle.aSpotted) {
    ExchangeShipFire(shipA, battle.aspectA, shipB, battle.aspectB, battle.torpedoesA ? 1 : 2);
  } else if (battle.bSpotted) {
    ExchangeShipFire(shipB, battle.aspectB, shipA, battle.aspectA, 3);
  } else if (RollRandom(100) < 50) {
    ExchangeShipFire(shipA, battle.aspectA, shipB, battle.aspectB, 0);
  } else {
    ExchangeShipFire(shipB, battle.aspectB, shipA, battle.aspectA, 0);
  }
  // Having fought makes a ship easier to see next time, by 0 or 1.
  gShips[shipA].visibility = static_cast<int16_t>(gShips[shipA].visibility + RollRandom(2));
  gShips[shipB].visibility = static_cast<int16_t>(gShips[shipB].visibility + RollRandom(2));
  RetireWhenOutOfAmmo(shipB, battle.b);
  RetireWhenOutOfAmmo(shipA, battle.a);
}

// Every ship of the shorter line faces one of the longer; the rest find targets now
// and then.
void FightCycle(Battle& battle) {
  // Both lines are fixed at the start of the cycle, so ships lost during it keep their place and
  // are weeded out just before their pair would fight.
  const std::vector<int16_t> shipsA = ShipsOf(battle.a);
  const std::vector<int16_t> shipsB = ShipsOf(battle.b);
  // Only the ships of this battle start the cycle afresh: a submarine or escort elsewhere
  // keeps the exchanges it has fought this turn.
  for (const std::vector<int16_t>* ships : {&shipsA, &shipsB}) {
    for (int16_t ship : *ships) gShipEngagementCount[ship] = 0;
  }
  const size_t most = std::max(shipsA.size(), shipsB.size());
  const size_t least = std::min(shipsA.size(), shipsB.size());
  for (size_t j = 0; j < most; ++j) {
    // Big ships hold their fire at PT boats almost always.
    if (battle.bAllPt && battle.aBigShips && j < shipsA.size() && ShipTypeOf(shipsA[j]) < SHIP_CS &&
        RollRandom(100) < 95) {
      continue;
    }
    int16_t shipA = 0;
    int16_t shipB = 0;
    if (j < least) {
      shipA = shipsA[j];
      shipB = shipsB[j];
    } else {
      // Lines of up to 10 ships bring all their surplus ships into action; in a line of 20 each
      // surplus ship has an even chance.
      if (RollRandomOneTo(static_cast<int32_t>(most)) > 10) continue;
      if (shipsA.size() > shipsB.size()) {
        shipA = shipsA[j];
        if (!IsStillIn(shipA, battle.a)) continue;
        // The pick can be 0 if the enemy has no ships left; the check below the branches then
        // drops the pair.
        shipB = PickOpponentShip(shipA, battle.b);
      } else {
        shipB = shipsB[j];
        if (!IsStillIn(shipB, battle.b)) continue;
        shipA = PickOpponentShip(shipB, battle.a);
      }
    }
    // A ship sunk earlier in the cycle fires no more.
    if (!IsStillIn(shipA, battle.a) || !IsStillIn(shipB, battle.b)) continue;
    FightPair(battle, shipA, shipB);
  }
}

// Moves the range by the postures after a cycle; false when the commanders break off.
bool FightsOn(Battle& battle) {
  const bool noBase = battle.base == 0;
  // At a base with a port of size 3 or more the commanders cannot agree to stop, so only the range
  // or the loss of a side ends the battle.
  const bool holdingPort = !noBase && gLocations[battle.base].port >= HOLDING_PORT_SIZE;
  if (gRaidDistance > battle.maxRange || gRaidDistance > battle.cycleLimit || battle.cycle > 1) {
    // Attack level 25 makes a commander willing half the time, 50 or more every time. Both must be
    // willing, though after the third cycle A alone is enough. A transport or replenishment force
    // also has to hold out until the escape cycle.
    if (RollRandom(50) < AttackLevel(battle.a) && (RollRandom(50) < AttackLevel(battle.b) || battle.cycle > 3) &&
        battle.cycle >= battle.escape && !holdingPort) {
      return false;
    }
  }
  // A quarter of the limit, rounded down: 3 by night and 7 by day. At or inside it the fleets have
  // run together and the range is set afresh.
  const int16_t q = static_cast<int16_t>(battle.cycleLimit / 4);
  if (gRaidDistance <= q) {
    // By night with postures -3 and -1 this gives -1 to 4. Anything under 2 is lifted to 2 and
    // both sides then pull away faster. Either way the postures turn positive, so the fleets do
    // not stay locked together.
    gRaidDistance = static_cast<int16_t>(RollRandom(6) + q + battle.postureB + battle.postureA);
    battle.postureA = battle.postureB = 2;
    if (gRaidDistance < 2) {
      gRaidDistance = 2;
      battle.postureA = battle.postureB = 3;
    }
    // The aspects won by surprise last until the flags are cleared at the end of the cycle.
    if (!battle.Surprise()) {
      battle.aspectA = RandomAspect();
      battle.aspectB = RandomAspect();
    }
    return true;
  }
  const auto pullsOut = [&]() {
    return noBase || gLocations[battle.base].shipCount < 1 || RollBelow(Aggression(battle.b), 25) ||
           RollBelow(Aggression(battle.a), 25);
  };
  // At close range after the third cycle both sides may turn away at once.
  if (gRaidDistance < 10 && battle.cycle > 2 && pullsOut()) {
    battle.postureA = battle.postureB = 3;
    if (!battle.Surprise()) {
      battle.aspectA = RandomAspect();
      battle.aspectB = RandomAspect();
    }
  } else if (gRaidDistance < 10 && battle.postureA < 2 && battle.postureB < 2 && !battle.Surprise()) {
    // Otherwise both postures creep upwards cycle by cycle, so even a force that began at -3 stops
    // closing in time.
    ++battle.postureA;
    ++battle.postureB;
  }
  if (!battle.Surprise()) AspectsFromPostures(battle.postureA, battle.postureB, battle.aspectA, battle.aspectB);
  return true;
}

void FightCycles(Battle& battle) {
  for (;;) {
    FightCycle(battle);
    const bool bothStand = !ShipsOf(battle.a).empty() && !ShipsOf(battle.b).empty();
    // With one side gone there is nothing to escape from, so the waiting time is dropped.
    if (!bothStand) battle.escape = 0;
    // Counted up before FightsOn, which therefore sees 1 after the first cycle.
    ++battle.cycle;
    const int32_t closing = RollRandomOneTo(2);
    const int32_t opening = RollRandomOneTo(3);
    // Chance adds between -1 and 2, half a point on average, so with neutral postures the fleets
    // slowly drift apart.
    gRaidDistance = static_cast<int16_t>(gRaidDistance + battle.postureA + battle.postureB - closing + opening);
    if (!FightsOn(battle)) return;
    // Fire can finish off the last ship of a side, so both lists are looked at again below. A
    // battle broken off above skips this step.
    ApplyFireToTaskForceShips(battle.a);
    ApplyFireToTaskForceShips(battle.b);
    if (gRaidDistance > battle.maxRange) return;
    if (ShipsOf(battle.a).empty() || ShipsOf(battle.b).empty()) return;
    gRaidDistance = std::max<int16_t>(gRaidDistance, 1);
    SendCycleHeading(battle.timeText, battle.a);
    // Surprise and tactical edge count for the first cycle only.
    battle.aSpotted = battle.bSpotted = false;
    gTacticalEdgeOverSide0 = gTacticalEdgeOverSide1 = 0;
  }
}

void ShowEndText(const Battle& battle) {
  // The range is looked at first, so a battle that ended on range is reported that way even if a
  // side also lost its last ship. One broken off inside the range by the third cycle gets no
  // closing line.
  if (gRaidDistance > battle.maxRange || gRaidDistance > battle.cycleLimit) {
    CombatText("Task forces break off...");
  } else if (ShipsOf(battle.a).empty()) {
    CombatText("Combat ends with last Japanese ship sunk...");
  } else if (ShipsOf(battle.b).empty()) {
    CombatText("Combat ends with last Allied ship sunk...");
  } else if (battle.cycle > 3) {
    CombatText("Task forces break off...");
  }
}

void CloseBattle(const Battle& battle) {
  PlayerNotices& notices = GetPlayerNotices();
  notices.StopCombatAnimation();
  CloseScreenPanel(SURFACE_COMBAT_PANEL);
  const Location& a = gLocations[battle.a];
  HexContents contents{};
  // The place is read from force a while it is still in the battle's hex; FightInHex lets the
  // forces withdraw only later.
  ListUnitsInHex(a.x, a.y, 2, contents, 0);
  char nearText[40] = "";
  if (contents.baseCount > 0 && IsBaseId(contents.bases[0])) {
    std::snprintf(nearText, sizeof(nearText), ", near %.20s", gLocations[contents.bases[0]].name);
  }
  std::snprintf(gRaidHeading, sizeof(gRaidHeading), "%s Surface Combat%s at %d,%d", battle.timeText, nearText, a.x,
                a.y);
  gCombatCycleHeading[0] = '\0';
  ShowOrBuildCombatSummary();
}

// The losers' visibility fades unless their fires light them up.
void FadeShipVisibility() {
  // Goes over all ships, not just those of the battle. Without fires a visible ship fades 4 times
  // in 5; with fires of 4 or more it stays visible.
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
    Ship& row = gShips[ship];
    if (row.visibility > 0 && RollRandom(5) > row.fires) row.visibility = 0;
  }
}

// A task force that came for another reason leaves the battle's hex, and one not
// ordered to fight on heads home.
void LeaveBattle(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  if (IsFightingMission(row.mission)) return;
  WithdrawTaskForceOneHex(taskForce);
  // Only 0 sends the force home. Any other value leaves its destination as it was after the step
  // back.
  if (row.retirement != 0) return;
  row.destination = row.homeBase;
  if (IsLocationId(row.homeBase)) SetLocationDestination(taskForce, row.homeBase);
}

bool MayFight(int16_t taskForce) {
  const Location& row = gLocations[taskForce];
  if (!IsFightingMission(row.mission)) return false;
  const int32_t level = AttackLevel(taskForce);
  // A force fights while its attack level does not exceed its strength. With retirement at 1 it
  // stands twice that: level 8 against strength 5 fails the first test, but 8 / 2 = 4 passes the
  // second.
  return level <= TaskForceSurfaceStrength(taskForce) ||
         (level / 2 <= TaskForceSurfaceStrength(taskForce) && row.retirement == 1);
}

void FightInHex(int16_t a, int16_t b) {
  // The forces that fight need not be the two passed in: each side sends its best fighting force
  // in the hex and falls back on the one given.
  const int16_t first = PickEngagingTaskForce(a);
  const int16_t second = PickEngagingTaskForce(b);
  // One willing side is enough to bring on a battle.
  if (!MayFight(first) && !MayFight(second)) return;
  Location& rowA = gLocations[first];
  Location& rowB = gLocations[second];
  // Each battle adds the enemy's ships, counted before any are lost, so repeated fights in one hex
  // tire a force until MayFight turns it down.
  AttackLevel(first) = static_cast<int16_t>(AttackLevel(first) + rowB.shipCount);
  AttackLevel(second) = static_cast<int16_t>(AttackLevel(second) + rowA.shipCount);
  RaiseBaseThreat(first, rowB.shipCount);
  RaiseBaseThreat(second, rowA.shipCount);
  DrawTargetSight(3, 0, rowA.x, rowA.y);
  CenterMapOnLocation(first, 0);
  ResolveSurfaceCombat(first, second);
  DrawTargetSight(-999, 0, 0, 0);
  FadeShipVisibility();
  // Both pay the same fuel whatever the outcome, and before they withdraw.
  DrainTaskForceFuel(first, BATTLE_FUEL);
  DrainTaskForceFuel(second, BATTLE_FUEL);
  rowA.carrier = 0;
  rowB.carrier = 0;
  LeaveBattle(first);
  LeaveBattle(second);
}

}  // namespace

// Ranks ships from 4 for the heaviest down to 0 for those that are not fighting ships. Target
// choice compares the ranks for equality, and a 0 makes Retarget look for another ship.
int16_t ShipCombatClass(int16_t ship) {
  switch (ShipTypeOf(ship)) {
    case SHIP_BB:
    case SHIP_BC:
      return 4;
    case SHIP_CA:
    case SHIP_CL:
    case SHIP_CLAA:
      return 3;
    case SHIP_DD:
      return 2;
    case SHIP_TB:
    case SHIP_APD:
    case SHIP_MSW:
    case SHIP_DM:
    case SHIP_DMS:
    case SHIP_PC:
    case SHIP_PG:
    case SHIP_PT:
    case SHIP_SC:
      return 1;
    default:
      return 0;
  }
}

int16_t TaskForceSurfaceStrength(int16_t taskForce) {
  int32_t counted = 0;
  int32_t strength = 0;
  for (int16_t ship : ShipsOf(taskForce)) {
    const Ship& row = gShips[ship];
    const int16_t type = ShipTypeOf(ship);
    const bool warship = IsSurfaceWarshipType(ship) || type == SHIP_DD;
    // Fires, damage and flooding are added together: 20, 20 and 10 already take a ship out.
    // Skipped ships do not use up any of the 16 places.
    if (!warship || row.fires + row.damage + row.flooding >= STRENGTH_DAMAGE_LIMIT) continue;
    if (counted >= STRENGTH_SHIP_LIMIT) break;
    ++counted;
    // Two cruisers and four destroyers make 3 + 3 + 4 = 10. Sixteen heavy ships give the highest
    // possible value, 48.
    strength += type == SHIP_DD ? 1 : 3;
  }
  return static_cast<int16_t>(strength);
}

int16_t PickEngagingTaskForce(int16_t taskForce) {
  int16_t best = 0;
  int32_t bestValue = -1;
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.type != LOC_TYPE_TASK_FORCE || !IsFightingMission(row.mission)) continue;
    if (!IsSameHex(taskForce, id) || IsSameSide(taskForce, id) != SIDE_SAME) continue;
    const int32_t strength = TaskForceSurfaceStrength(id);
    const int32_t level = AttackLevel(id);
    // With retirement at 1 a force is still picked at a tenth of its attack level: level 45 gives
    // 4, which strength 5 covers. Otherwise its strength must exceed the level.
    if (!((level / 10 <= strength && row.retirement == 1) || level < strength)) continue;
    // A surface force counts double, so 4 of its ships (8) beat a bombardment force of 7. On equal
    // values the lower id stays.
    const int32_t value = row.mission == TF_MISSION_SURFACE_COMBAT ? row.shipCount * 2 : row.shipCount;
    if (value > bestValue) {
      bestValue = value;
      best = id;
    }
  }
  return best != 0 ? best : taskForce;
}

void FormPtBoatsAgainstTaskForces() {
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (gLocations[id].type != LOC_TYPE_TASK_FORCE || !IsLocationValid(id)) continue;
    const int16_t base = BaseAtLocationHex(id);
    // Only a base whose hex holds a task force of the other side sends out PT boats.
    if (base < 1 || gLocations[base].side == gLocations[id].side) continue;
    FormPtBoatTaskForce(gLocations[base].hq, base);
  }
}

void WithdrawTaskForceOneHex(int16_t taskForce) {
  Location& row = gLocations[taskForce];
  // Directions are drawn at random, not tried in turn, so the cap is what ends the search when
  // every side of the hex is closed; the force then stays put. An open side without a neighbouring
  // cell also ends it without a move.
  for (int32_t tries = 0; tries < WITHDRAW_TRIES; ++tries) {
    const int32_t direction = RollRandom(6);
    if (!IsShipHexsideOpen(row.x, row.y, direction)) continue;
    int32_t x = 0;
    int32_t y = 0;
    if (GetNeighbourCell(gMapGrid, row.x, row.y, direction, x, y)) RecordTaskForceMove(taskForce, x, y);
    return;
  }
}

int16_t PickOpponentShip(int16_t ship, int16_t taskForce) {
  const bool ptShooter = ShipTypeOf(ship) == SHIP_PT;
  const int16_t shooterClass = ShipCombatClass(ship);
  const int16_t shooterVisibility = IsShipId(ship) ? gShips[ship].visibility : 0;
  int16_t best = 0;
  int32_t bestScore = 0;
  for (int16_t target : ShipsOf(taskForce)) {
    const Ship& row = gShips[target];
    const int16_t type = ShipTypeOf(target);
    // ShipsOf returns only types above 0, so checking the upper end is enough before the tables
    // are used.
    int32_t weight = type < 33 ? (ptShooter ? PT_TARGET_WEIGHTS[type] : TARGET_WEIGHTS[type]) : LARGE_TYPE_WEIGHT;
    if (IsNight()) weight += row.fires;
    const int16_t targetClass = ShipCombatClass(target);
    // Visibility decides how much the type matters. A type 4 ship weighs 250, doubled to 500 if it
    // is clearly seen and of the shooter's class. With visibility below 2 its type and fires are
    // forgotten, and with manoeuvre 40 it weighs 60, or 30 if not seen at all.
    if (targetClass == shooterClass && row.visibility > 1) {
      weight *= 2;
    } else if (row.visibility < 2) {
      weight = 100 - Maneuver(target);
    }
    if (targetClass == 0 && RollRandom(100) < 50 && shooterVisibility > 0) weight /= 2;
    if (row.visibility < 1) weight /= 2;
    // The added 1 lets a ship of weight 0 still score, so that a force with ships yields a target.
    const int32_t score = RollRandom(weight + 1) + 1;
    if (score > bestScore) {
      bestScore = score;
      best = target;
    }
  }
  return best;
}

void RadarSearchBeforeBattle(int16_t a, int16_t b) {
  const std::vector<int16_t> shipsA = ShipsOf(a);
  const std::vector<int16_t> shipsB = ShipsOf(b);
  // Visibility left from earlier fighting is wiped first, so the battle starts from what radar
  // finds now.
  for (int16_t ship : shipsA) gShips[ship].visibility = 0;
  for (int16_t ship : shipsB) gShips[ship].visibility = 0;
  const auto search = [](const std::vector<int16_t>& searchers, const std::vector<int16_t>& targets, int16_t targetForce,
                         bool drawnVisibilityTest) {
    for (int16_t searcher : searchers) {
      const Ship& row = gShips[searcher];
      for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
        const Device* radar = SlotDevice(row, slot);
        if (row.deviceCounts[slot] == 0 || !radar || radar->type != DEVICE_TYPE_SEARCH_RADAR) continue;
        for (int16_t target : targets) {
          Ship& seen = gShips[target];
          // The first search counts a ship as unseen only at visibility 0, so it raises each
          // target once at most. The second draws: a ship at 1 is still taken as unseen half the
          // time and can be raised further.
          const auto unseen = [&]() {
            return drawnVisibilityTest ? RollRandom(seen.visibility + 1) == 0 : seen.visibility < 1;
          };
          if (RollRandom(30) < radar->range && RollRandom(100) < radar->effect &&
              RollAbove(100 - Maneuver(target), 100) && unseen() &&
              RollRandom(4) > gLocations[targetForce].detectionLevel) {
            if (gLocations[targetForce].detectionLevel < 2) ChangeDetectionLevel(targetForce, 1);
            seen.visibility = static_cast<int16_t>(seen.visibility + 1);
          }
        }
      }
    }
  };
  search(shipsA, shipsB, b, false);
  search(shipsB, shipsA, a, true);
}

int16_t SurfaceCombatMaxRange(int16_t a, int16_t b) {
  // Against nothing but PT boats the fight is kept close whatever guns are present: up to 3 by
  // night, up to 6 by day.
  if (HoldsOnlyPtBoats(b)) return static_cast<int16_t>(IsNight() ? RollRandomOneTo(3) : RollRandomOneTo(6));
  int16_t longest = 0;
  for (int16_t force : {a, b}) {
    for (int16_t ship : ShipsOf(force)) {
      const Ship& row = gShips[ship];
      for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
        const Device* gun = SlotDevice(row, slot);
        // Only guns still in place and with ammunition count. If there are none the result is 0,
        // and the battle then lasts a single cycle.
        if (gun && IsSurfaceGun(gun->type) && row.deviceCounts[slot] > 0 && row.ammo[slot] > 0) {
          longest = std::max(longest, gun->range);
        }
      }
    }
  }
  return longest;
}

void ShowSurfaceCombatForces(int16_t a, int16_t /*b*/) {
  ShowCombatMessage("Surface combat at %d, %d", gLocations[a].x, gLocations[a].y);
}

bool TaskForceHasTorpedoes(int16_t taskForce) {
  for (int16_t ship : ShipsOf(taskForce)) {
    const Ship& row = gShips[ship];
    for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
      const Device* device = SlotDevice(row, slot);
      if (device && device->type == DEVICE_TYPE_TORPEDO && row.ammo[slot] > 0) return true;
    }
  }
  return false;
}

int16_t FirstGunAmmo(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  for (int slot = 0; slot < SHIP_SLOTS; ++slot) {
    const Device* device = SlotDevice(row, slot);
    // Looks at the first such gun only, even if a later slot holds more ammunition. Anti-aircraft
    // guns do not count here, although they do for the maximum range.
    if (device && (device->type == DEVICE_TYPE_NAVAL_GUN || device->type == DEVICE_TYPE_DP_GUN)) return row.ammo[slot];
  }
  return 0;
}

void ResolveSurfaceCombat(int16_t a, int16_t b) {
  Battle battle;
  battle.a = a;
  battle.b = b;
  ClearCombatSummary();
  gRaidHeading[0] = '\0';
  gTacticalEdgeOverSide0 = gTacticalEdgeOverSide1 = 0;
  const bool night = IsNight();
  battle.timeText = night ? "Night Time" : "Day Time";
  battle.cycleLimit = night ? NIGHT_CYCLE_LIMIT : DAY_CYCLE_LIMIT;
  battle.base = BaseAtLocationHex(a);
  battle.maxRange = SurfaceCombatMaxRange(a, b);
  RadarSearchBeforeBattle(a, b);
  battle.bAllPt = HoldsOnlyPtBoats(b);
  for (int16_t ship : ShipsOf(a)) battle.aBigShips = battle.aBigShips || ShipTypeOf(ship) < SHIP_CS;

  // Comes before the escape cycle and the postures, because both read the missions this may
  // change.
  BombardmentTest(battle);
  const auto shuns = [](int16_t force) {
    return gLocations[force].mission == TF_MISSION_TRANSPORT || gLocations[force].mission == TF_MISSION_REPLENISHMENT;
  };
  // If either side is a transport or replenishment force, the battle cannot be broken off by
  // choice before a cycle drawn from 1 to 6.
  battle.escape = shuns(a) || shuns(b) ? RollRandomOneTo(6) : 0;
  battle.postureA = Posture(a, b, battle.bAllPt, battle.strengthA, battle.strengthB);
  battle.postureB = Posture(b, a, battle.bAllPt, battle.strengthB, battle.strengthA);

  if (night) {
    battle.maxRange = std::min(battle.maxRange, NIGHT_MAX_RANGE);
    gRaidDistance = static_cast<int16_t>(RollRandom(6) + 4);
  } else {
    gRaidDistance = static_cast<int16_t>(RollRandom(6) + 20);
  }
  // By day the fleets start at 20 to 25, by night at 4 to 9, but not beyond the longest gun: a
  // roll of 22 with guns reaching 18 starts at 18. The floor of 1 covers forces without usable
  // guns.
  gRaidDistance = std::max<int16_t>(std::min(gRaidDistance, battle.maxRange), 1);
  battle.torpedoesA = TaskForceHasTorpedoes(a);

  PlayerNotices& notices = GetPlayerNotices();
  gCombatFiringShip = 0;
  gCombatTargetShip = 0;
  gCombatKind = 3;
  notices.PlaceNavalCombatWindow(3);
  gCombatViewSide = gViewingSide >= 2 ? 1 : gViewingSide;
  ShowCombatTargets(b, a);
  OpenScreenPanel(SURFACE_COMBAT_PANEL);
  // Has to come before the look-outs, who overwrite the aspect of a side that gains surprise.
  AspectsFromPostures(battle.postureA, battle.postureB, battle.aspectA, battle.aspectB);
  notices.PlayCombatAnimation(SURFACE_COMBAT_PANEL, BATTLE_ANIMATION_SECONDS, gCombatViewSide);

  LookOuts(battle);
  ShowSurfaceCombatForces(a, b);
  // Surprise takes the place of the opening manoeuvre, whose aspects would otherwise replace those
  // just won.
  if (!battle.Surprise()) OpeningMoves(battle);
  FightCycles(battle);
  ShowEndText(battle);
  CloseBattle(battle);
}

void RunSurfaceCombatCheck() {
  ShowEventMessage(BANNER_LOCATION, 9, "SURFACE COMBAT CHECK");
  // Done before the pairing, so that newly formed PT boat forces can fight in this same check.
  FormPtBoatsAgainstTaskForces();
  for (int16_t a = FIRST_TF_ID; a < FIRST_ALLIED_TF_ID; ++a) {
    if (!IsLiveTaskForce(a) || !IsLocationValid(a)) continue;
    for (int16_t b = FIRST_ALLIED_TF_ID; b < MAX_LOCATIONS; ++b) {
      // Asked again for each opponent, since an earlier battle may have moved force a out of the
      // hex.
      if (!IsLiveTaskForce(b) || !IsSameHex(a, b)) continue;
      if (!IsFightingMission(gLocations[a].mission) && !IsFightingMission(gLocations[b].mission)) continue;
      FightInHex(a, b);
    }
  }
}
