/*
 * Gives computer-run air groups their orders by writing missions, search level, altitude and
 * target straight into the group records. There are two ways in: one sets a single group afresh,
 * the other is the day's set-up, run over a whole side. Both settle special models and kinds with
 * fixed orders first, then bundle the remaining bombers into a strike description. That strike
 * path tries the headquarters' objective and, failing that, searches the enemy bases in reach.
 * Later steps overwrite fields set by earlier ones, so their order matters. Marks left on chosen
 * ground units carry over from one group to the next.
 */
#include "ai/operations/computer_air_mission.h"

#include <array>

#include "ai/operations/ground_strength_queries.h"
#include "combat/strike_targets.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_places.h"
#include "world/air_mission_queries.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/ship_type_codes.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// Altitude a group of each kind trains at, in thousands of feet.
constexpr std::array<int32_t, AIRCRAFT_KIND_COUNT> HOME_ALTITUDE = {10, 10, 10, 10, 12, 20, 6, 20, 6, 6, 6, 6, 5};
// Read only after the kind switch in SetComputerAirMission, so a kind whose case always returns,
// such as the night fighter or fighter-bomber, never consults its entry.
constexpr std::array<bool, AIRCRAFT_KIND_COUNT> STRIKE_KIND = {false, true,  true,  true,  true,  false, false,
                                                               false, false, false, false, false, true};

constexpr int32_t SPECIAL_NAVAL_TYPE = 28;
constexpr int32_t CITY_BOMBER_TYPE = 201;
constexpr int16_t FIRST_CITY_BOMBER_BASE = 664;
constexpr int16_t LAST_CITY_BOMBER_BASE = 666;
// The year is held as two digits and compared with greater-than, so city attacks begin in year 45.
constexpr int16_t LAST_CITY_BOMBER_YEAR = 44;
constexpr int16_t INDUSTRY_POPULATION = 1;
constexpr uint8_t ARMY_AIR_NATIONALITY = 1;
// Compared with greater-than: a maximum load of exactly 6500 does not count as heavy.
constexpr int16_t HEAVY_LOAD = 6500;
// Durability below this makes a bomber fragile. Its reach is then capped by its escorts, and from
// a base it may stay home for want of fighters.
constexpr int32_t STURDY = 60;
constexpr int32_t SHORT_RANGE = 13;

// The patrol planes at a base, asked only by the kinds whose orders read them: the
// count reads every group, and no order set before it changes what it counts.
int32_t PatrolPlanesAt(int16_t place) { return place < FIRST_UNIT_ID ? CountPatrolAircraftAt(place) : 0; }
constexpr int32_t VETERAN = 59;
constexpr int32_t STRONG_GUNS = 39;
constexpr int16_t LOW_LEVEL_FEET = 100;
constexpr int16_t SPECIAL_BASE = 317;
constexpr int32_t LAST_GROUND_ID = 6999;
// The same mark works in opposite directions: it multiplies an enemy base's worth by ten in
// SearchEnemyBases, but divides a ground unit's worth by ten in ChooseStrikeTarget.
constexpr uint8_t MARKED = 1;

// The result must fit 16 bits, so 32 thousand is the highest whole value that does. Callers pass
// sums in the twenties or lower.
int16_t Feet(int32_t thousands) { return static_cast<int16_t>(thousands * 1000); }

// Leaves target, nightCapable and industryTarget as they were. A caller that wants to keep the
// search level or altitude passes the group's present value back in.
void SetOrders(AirGroup& group, int16_t mission, int16_t secondary, int32_t level, int16_t altitude) {
  group.mission = mission;
  group.secondaryMission = secondary;
  group.searchPercent = static_cast<uint8_t>(level);
  group.altitude = altitude;
}

// The models that go in low when strong and seasoned.
bool IsLowLevelModel(int32_t type) { return type == 183 || type == 186 || type == 191; }

// Asked only by the base search. A headquarters' objective is not filtered by it.
bool SovietBasesSpared() { return gHqPlans[SOVIET_THEATRE_PLAN].state == PLAN_DORMANT; }

int32_t ReadyPlanes(const Location& place) { return place.aircraftAboard; }

// What the strike routines need about one group, built once the caller has checked the group,
// model and place. The group is a reference into gAirGroups, so writes through a const Strike
// still change the live record.
struct Strike {
  int16_t id;
  AirGroup& group;
  const AircraftType& type;
  int16_t place;  // L
  int16_t hq;     // H, 0 when none
  int32_t maxPlanes;
};

// A third of the range, or the fighters' escort reach for a fragile bomber when that is
// shorter.
int32_t StrikeReach(const Strike& s) {
  // With range 30 a third is 10 hexes. If escorts reach 7, a bomber of durability 50 is held to 7,
  // while one of durability 60 keeps the full 10.
  const int32_t reach = s.type.range / 3;
  const int32_t escortReach = MaxEscortFighterRange(s.id);
  return escortReach < reach && s.type.durability < STURDY ? escortReach : reach;
}

int16_t HeadquartersObjective(const Strike& s) {
  return s.hq != 0 ? static_cast<int16_t>(gLocations[s.hq].target) : 0;
}

// What a base's planes count for in a search: its ready planes, or all its planes.
using PlanesOf = int32_t (*)(const Location&);
// Passed by the day's set-up, where SetComputerAirMission's path passes ReadyPlanes. The chosen
// function serves for the filter, the worth and the final choice of mission alike.
int32_t AllPlanes(const Location& place) { return place.planeCount; }

// The bases in reach, each worth its ships and planes; a nearer base may win with less
// once the best so far has been cut by a draw. The group's orders change only when its
// escorts outweigh the base's fighters.
void SearchEnemyBases(const Strike& s, int16_t objective, int32_t reach, PlanesOf planes) {
  int32_t best = 0;
  int16_t bestBase = 0;
  int32_t bestPlaceDistance = 9999;
  int32_t bestObjectiveDistance = 9999;
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& b = gLocations[base];
    if (b.side == s.group.side) continue;
    if (b.nationality == NATIONALITY_SOVIET && SovietBasesSpared()) continue;
    // A base with neither ships nor counted planes is passed over unless it carries the mark.
    if (b.pulseMarkA != MARKED && b.shipCount <= 0 && planes(b) <= 0) continue;
    const int32_t placeDistance = LocationDistance(base, s.place);
    if (placeDistance > reach) continue;
    const int32_t objectiveDistance = IsLocationId(objective) ? LocationDistance(base, objective) : 0;
    // Worth starts at 100 for each ship or plane and the factors multiply. With 3 ships and 20
    // planes it is 2300; as the objective 23000; marked as well 230000; and nearer the objective
    // than the best so far, 460000.
    int32_t value = (b.shipCount + planes(b)) * 100;
    if (base == objective) {
      value *= 10;
    } else if (base == SPECIAL_BASE && s.type.kind == KIND_LEVEL_BOMBER) {
      value *= 5;
    }
    if (b.pulseMarkA == MARKED) value *= 10;
    if (objectiveDistance < bestObjectiveDistance) value *= 2;
    // When this base is nearer than the leader, the leader's worth is redrawn below its old value.
    // A leader worth 2300 at 8 hexes can thus lose to a base worth 600 at 5 hexes if the draw
    // falls under 600. The cut stays even if the nearer base loses, which lowers the bar for later
    // bases. The test on best keeps the draw from getting a zero bound.
    if (placeDistance < bestPlaceDistance && best > 0) best = RollRandom(best);
    if (value > best) {
      best = value;
      bestBase = base;
      bestPlaceDistance = placeDistance;
      bestObjectiveDistance = objectiveDistance;
    }
  }
  // With no base found the group keeps the orders its caller has already given it.
  if (bestBase == 0) return;
  const int16_t distance = LocationDistance(bestBase, s.place);
  const int32_t fighters = CountBaseAircraft(bestBase);
  // Between half and about all of the base's fighters are taken to rise. With 20 fighters that is
  // 10 plus a draw on 10.
  const int32_t defenders = fighters / 2 + RollRandom(fighters / 2);
  const int32_t escorts = defenders >= 1 ? CountEscortFighters(s.place, distance) : 1;
  // The die gives the attacker some luck: with 12 escorts against 15 defenders it must show more
  // than 3. Otherwise target and secondary mission stay untouched.
  if (RollRandom(6) + escorts <= defenders) return;
  s.group.target = bestBase;
  // The more planes the base holds, the likelier its airfield is hit. A base that won on its ships
  // alone, with no planes counted, gets a port attack.
  s.group.secondaryMission = RollRandom(50) < planes(gLocations[bestBase]) ? AIR_MISSION_AIRFIELD_ATTACK
                                                                                 : AIR_MISSION_PORT_ATTACK;
}

// The headquarters' objective as the target; false when the group should look for an
// enemy base instead.
bool StrikeObjective(const Strike& s, int16_t objective, int32_t reach) {
  if (!IsLocationId(objective) || gLocations[objective].side == s.group.side) return false;
  const Location& t = gLocations[objective];
  const int32_t distance = LocationDistance(s.place, objective);
  const int32_t defence = OwnGroundStrengthInHex(objective);
  if (distance > reach) return false;
  // A thinly held objective with no ships, ready planes or guns is worth a strike only if its flak
  // beats the draw. On refusal the caller goes on to the base search.
  if (defence <= 9 && t.shipCount + ReadyPlanes(t) < 1 && t.guns < 1 && t.flak <= RollRandom(30)) return false;
  AirGroup& g = s.group;
  // Set before ChooseStrikeTarget runs, since that call may replace the objective with a ground
  // unit. The target's id afterwards shows which of the two is aimed at.
  g.target = objective;
  const bool heavy = s.type.maxLoad > HEAVY_LOAD;
  const bool army = g.nationality == ARMY_AIR_NATIONALITY;
  bool finalCheckOnly = false;
  if ((s.hq != 0 && gLocations[s.hq].hqBase > 0 && s.place < FIRST_UNIT_ID && s.type.range < SHORT_RANGE) || army) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    // May turn the secondary mission from airfield to ground attack. The lines below therefore
    // copy whatever it holds into the main mission instead of naming one.
    ChooseStrikeTarget(s.id, objective);
    if (heavy && RollRandom(100) < ReadyPlanes(t)) {
      g.mission = g.secondaryMission;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
  } else if (RollRandom(30) < ReadyPlanes(t)) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    if (heavy && HasAirGroupTargetBase(s.id)) {
      SetOrders(g, AIR_MISSION_AIRFIELD_ATTACK, AIR_MISSION_TRAINING, g.searchPercent, g.altitude);
      return true;
    }
    // ChooseStrikeTarget was not called on this path, so the target's id must not be read as a
    // sign that a unit was found. Only the last test on guns, ships and planes decides.
    finalCheckOnly = true;
  } else if (t.supply > 500) {
    g.secondaryMission = AIR_MISSION_PORT_ATTACK;
    if (heavy) {
      SetOrders(g, AIR_MISSION_PORT_ATTACK, AIR_MISSION_TRAINING, g.searchPercent, g.altitude);
      return true;
    }
    finalCheckOnly = true;
  } else {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    ChooseStrikeTarget(s.id, objective);
    if (heavy) {
      g.mission = g.secondaryMission;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
  }
  // A ground unit aimed at keeps the strike; the units' ids start at 900 itself, so unit
  // 900 counts as one too.
  if (!finalCheckOnly && g.target >= FIRST_UNIT_ID) return true;
  // An objective with none of these is dropped and its target cleared, so that the base search can
  // choose. The secondary mission set above stays until that search replaces it.
  if (t.guns + t.shipCount + ReadyPlanes(t) > 0) return true;
  g.target = 0;
  return false;
}

// Land-based dive, level and torpedo bombers.
void SetStrikeOrders(const Strike& s) {
  AirGroup& g = s.group;
  const AircraftType& type = s.type;
  const int32_t ready = g.readyCount;
  const bool heavyOrArmy = type.maxLoad > HEAVY_LOAD || g.nationality == ARMY_AIR_NATIONALITY;
  if (type.kind == KIND_LEVEL_BOMBER) {
    // Altitude bands: about one group in ten flies from 5000 feet, two in ten from 10000, the rest
    // from 13000. A draw of 25 gives 10000 plus a draw on 3 thousand.
    const int32_t r = RollRandom(100);
    if (r < 10) {
      g.altitude = Feet(RollRandom(5) + 5);
    } else if (r < 30) {
      g.altitude = Feet(RollRandom(3) + 10);
    } else {
      g.altitude = Feet(RollRandom(7) + 13);
    }
  }
  // Under half strength always stays: with 25 planes at most, half rounds down to 12, so 11 stay
  // and 12 may go. A fragile bomber at a base with 30 fighters stays about seven times in ten.
  const bool stayHome = ready < s.maxPlanes / 2 ||
                        (s.place < FIRST_UNIT_ID && type.durability < STURDY &&
                         RollRandom(100) > gLocations[s.place].planesByKind[KIND_FIGHTER]);
  if (stayHome) {
    g.altitude = Feet(RollRandom(4) + HOME_ALTITUDE[type.kind]);
    // Holds only for a group kept home for lack of fighters, as one under half strength fails the
    // first test. The heavy or army bombers among them may still attack an airfield.
    if (ready > s.maxPlanes / 2 && heavyOrArmy && HasAirGroupTargetBase(s.id)) {
      g.mission = AIR_MISSION_AIRFIELD_ATTACK;
      g.secondaryMission = AIR_MISSION_TRAINING;
    }
    return;
  }
  if (heavyOrArmy && HasAirGroupTargetBase(s.id)) {
    g.mission = AIR_MISSION_AIRFIELD_ATTACK;
    g.secondaryMission = AIR_MISSION_TRAINING;
  } else if (ready * 10 > s.maxPlanes * 7 && HasAirGroupTargetBase(s.id)) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
  }
  // Must follow the altitude draw above, which it overrides. It asks for more than 80 percent
  // ready and experience of 60 or more.
  if (ready * 10 > s.maxPlanes * 8 && g.experience > VETERAN && IsLowLevelModel(g.aircraftType)) {
    g.altitude = LOW_LEVEL_FEET;
  }
  const int32_t reach = StrikeReach(s);
  const int16_t objective = HeadquartersObjective(s);
  if (StrikeObjective(s, objective, reach)) return;
  SearchEnemyBases(s, objective, reach, ReadyPlanes);
}

}  // namespace

// Picks the most valuable ground unit of the place's side in or near its hex, points the group at
// it as a secondary ground attack and marks it. When nothing qualifies, the group is left as it
// was, so callers set their fallback orders before calling.
void ChooseStrikeTarget(int16_t airGroup, int16_t place) {
  if (!IsAirGroupId(airGroup) || !IsLocationId(place)) return;
  AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = group.aircraftType != 0 ? FindAircraftType(group.aircraftType) : nullptr;
  const int16_t home = GetAirGroupLocation(airGroup);
  if (type == nullptr || !IsLocationId(home) || group.arrivalTurn > 0) return;
  if (type->kind != KIND_DIVE_BOMBER && type->kind != KIND_LEVEL_BOMBER && type->kind != KIND_TORPEDO_BOMBER) return;
  // A quarter of the range, tighter than the third used for strikes. At range 24 a strike may
  // reach 8 hexes, but a unit is looked for only if the place lies within 6.
  if (LocationDistance(place, home) > type->range / 4) return;
  const int16_t side = gLocations[place].side;
  int32_t best = 0;
  int16_t found = 0;
  for (int16_t id = FIRST_UNIT_ID; id <= LAST_GROUND_ID; ++id) {
    const Location& unit = gLocations[id];
    if (unit.side != side) continue;
    // Stays below zero for a unit that fits neither case, so it can never win, while a unit worth
    // 0 still can.
    int32_t value = -1;
    const bool holdsHex = unit.type == LOC_TYPE_AA_UNIT || unit.type == LOC_TYPE_INFANTRY ||
                          unit.type == LOC_TYPE_ARMORED || unit.type == LOC_TYPE_ENGINEER ||
                          unit.type == LOC_TYPE_COASTAL_DEFENSE;
    if (holdsHex && IsSameHex(id, place)) {
      // Units holding the hex count all their arms, and moving ones nearby three times their
      // assault. Flak 10, guns 20 and assault 90 make 120, but only 12 once marked, so a moving
      // unit with assault 30 (worth 90) then wins. This spreads successive groups over different
      // units.
      value = unit.flak + unit.guns + unit.assault;
      if (unit.pulseMarkA == MARKED) value /= 10;
    } else if (unit.movePoints != 0 && LocationDistance(id, place) <= 3) {
      value = 3 * unit.assault;
    }
    // On equal worth the later id wins.
    if (value >= best) {
      best = value;
      found = id;
    }
  }
  if (found == 0) return;
  group.target = found;
  group.secondaryMission = AIR_MISSION_GROUND_ATTACK;
  gLocations[found].pulseMarkA = MARKED;
}

// Sets one group's orders afresh: defaults first, then special models, then a case for each kind.
// Cases that return are final. Those that break, among them level bombers and land-based dive and
// torpedo bombers, go on to the strike routines with a cleared target.
void SetComputerAirMission(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& g = gAirGroups[airGroup];
  const AircraftType* type = g.aircraftType != 0 ? FindAircraftType(g.aircraftType) : nullptr;
  // A ship-based group stands at its ship's task force or base, whatever the map does.
  const int16_t place = GetAirGroupPlace(airGroup);
  if (type == nullptr || !IsLocationId(place) || type->kind >= AIRCRAFT_KIND_COUNT) return;
  const int16_t hq = IsLocationId(gLocations[place].hq) ? gLocations[place].hq : 0;
  const bool aboardShip = GetAirGroupShip(airGroup) > 0;
  const int32_t kind = type->kind;

  // Cleared each time because only the city attack and night fighter orders below set it again.
  g.nightCapable = 0;
  g.mission = AIR_MISSION_NAVAL_ATTACK;
  g.secondaryMission = AIR_MISSION_TRAINING;

  if (g.aircraftType == SPECIAL_NAVAL_TYPE) {
    SetOrders(g, AIR_MISSION_NAVAL_ATTACK, AIR_MISSION_TRAINING, 0, Feet(RollRandom(3) + 10));
    return;
  }
  // Tested ahead of the city attack and the kinds, so a kamikaze group gets these orders whatever
  // its model, the special naval type excepted.
  if (g.kamikaze != 0) {
    SetOrders(g, AIR_MISSION_KAMIKAZE, AIR_MISSION_TRAINING, 0, Feet(RollRandom(2) + 8));
    return;
  }
  if (g.aircraftType == CITY_BOMBER_TYPE && place >= FIRST_CITY_BOMBER_BASE && place <= LAST_CITY_BOMBER_BASE &&
      gCampaignState.year > LAST_CITY_BOMBER_YEAR) {
    g.mission = AIR_MISSION_CITY_ATTACK;
    g.secondaryMission = AIR_MISSION_TRAINING;
    g.industryTarget = INDUSTRY_POPULATION;
    g.nightCapable = 1;
    g.altitude = Feet(RollRandom(4) + 19);
    return;
  }
  switch (kind) {
    case KIND_FIGHTER:
    case KIND_FLOAT_FIGHTER: {
      // The target choice reads the mission: an escort looks only at marked bases.
      g.mission = AIR_MISSION_ESCORT;
      const int32_t level = ChooseAirBaseAttackTarget(airGroup) > 0 ? 50 : 30;
      SetOrders(g, AIR_MISSION_ESCORT, AIR_MISSION_TRAINING, level, Feet(RollRandom(6) + 15));
      return;
    }
    case KIND_FLOAT_PLANE:
    case KIND_PATROL:
      SetOrders(g, AIR_MISSION_NAVAL_SEARCH, AIR_MISSION_TRAINING, 100, Feet(RollRandom(3) + 6));
      return;
    case KIND_TRANSPORT:
      SetOrders(g, AIR_MISSION_SUPPLY_TRANSPORT, AIR_MISSION_TRAINING, 0, Feet(RollRandom(3) + 6));
      return;
    case KIND_RECON:
      if (ChooseAirBaseAttackTarget(airGroup) > 0) {
        SetOrders(g, AIR_MISSION_RECON, AIR_MISSION_TRAINING, 0, Feet(RollRandom(3) + 20));
      } else {
        SetOrders(g, AIR_MISSION_NAVAL_SEARCH, AIR_MISSION_TRAINING, 100, Feet(RollRandom(3) + 6));
      }
      return;
    case KIND_NIGHT_FIGHTER: {
      const int16_t base = ChooseAirBaseAttackTarget(airGroup);
      if (base > 0) {
        g.mission = AIR_MISSION_AIRFIELD_ATTACK;
        g.searchPercent = 50;
        g.target = base;
      } else {
        g.mission = AIR_MISSION_NAVAL_ATTACK;
        g.searchPercent = 30;
      }
      g.altitude = Feet(RollRandom(5) + 6);
      // Comes after the altitude draw to override it, and applies only when a base was found. The
      // fighter-bomber's like test further down has no such condition.
      if (SumAircraftTypeGunValue(g.aircraftType) > STRONG_GUNS && g.mission == AIR_MISSION_AIRFIELD_ATTACK &&
          g.experience > VETERAN) {
        g.altitude = LOW_LEVEL_FEET;
      }
      g.secondaryMission = AIR_MISSION_TRAINING;
      g.nightCapable = 1;
      return;
    }
    case KIND_FIGHTER_BOMBER:
      if (aboardShip) {
        SetOrders(g, AIR_MISSION_NAVAL_ATTACK, AIR_MISSION_AIRFIELD_ATTACK, 30, Feet(RollRandom(6) + 15));
        return;
      }
      g.searchPercent = 30;
      g.secondaryMission = AIR_MISSION_TRAINING;
      if (ChooseAirBaseAttackTarget(airGroup) > 0) {
        g.mission = AIR_MISSION_AIRFIELD_ATTACK;
        g.altitude = Feet(RollRandom(6) + 15);
        const int16_t* byKind = gLocations[place].planesByKind;
        // A base with fewer than 24 fighters and fighter-bombers together, say 10 and 13, puts
        // half the group's effort into searching instead of 30 percent.
        if (byKind[KIND_FIGHTER] + byKind[KIND_FIGHTER_BOMBER] < 24) g.searchPercent = 50;
      } else {
        g.mission = AIR_MISSION_NAVAL_ATTACK;
        g.altitude = Feet(RollRandom(5) + 6);
      }
      if (SumAircraftTypeGunValue(g.aircraftType) > STRONG_GUNS && g.experience > VETERAN) {
        g.altitude = LOW_LEVEL_FEET;
      }
      return;
    case KIND_DIVE_BOMBER:
    case KIND_TORPEDO_BOMBER:
      // Ashore these kinds leave the switch and are handled as land-based strike bombers.
      if (!aboardShip) break;
      if (kind == KIND_DIVE_BOMBER) {
        const int32_t floatPlanes = CountFloatPlanesAtBase(place);
        // The more float planes at hand, the less the dive bombers search: 10 or more release them
        // wholly, 5 to 9 leave 10 percent, fewer leave 20.
        g.searchPercent = floatPlanes > 9 ? 0 : floatPlanes >= 5 ? 10 : 20;
      }
      g.mission = AIR_MISSION_NAVAL_ATTACK;
      g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
      g.altitude = Feet(RollRandom(6) + 15);
      return;
    case KIND_LEVEL_BOMBER: {
      const int32_t patrols = PatrolPlanesAt(place);
      // Bombers search when no patrol planes do. With 20 ready, no patrols gives 10 percent and 11
      // or more give 0, while 1 to 10 leave the old level standing.
      if (patrols < 1 && g.readyCount > 11 && g.nationality != ARMY_AIR_NATIONALITY) {
        g.searchPercent = 10;
      } else if (patrols > g.readyCount / 2) {
        g.searchPercent = 0;
      }
      break;
    }
    default:
      break;
  }
  // The old target must go before the strike routines run, since they may end without choosing a
  // new one.
  g.target = 0;
  if (!STRIKE_KIND[kind]) return;
  const Strike strike{airGroup, g, *type, place, hq, GetAirGroupMaxPlanes(airGroup)};
  SetStrikeOrders(strike);
}

namespace {

// Out of 10: how likely a group of each kind volunteers as a special attack unit.
constexpr std::array<int32_t, AIRCRAFT_KIND_COUNT> KAMIKAZE_CHANCE = {1, 2, 0, 5, 3, 1, 0, 0, 1, 1, 4, 1, 5};
// The kinds the day's set-up sends against targets; night fighters stay home.
constexpr std::array<bool, AIRCRAFT_KIND_COUNT> DAY_STRIKE_KIND = {false, true,  false, true,  true,  false, false,
                                                                   false, false, false, false, false, true};
// Fighters and fighter-bombers at the place are counted together against this; below it the
// fighter-bombers fly escort in the day's set-up.
constexpr int32_t ESCORT_FIGHTER_FLOOR = 50;

bool HeavyOrArmy(const AircraftType& type, const AirGroup& group) {
  return type.maxLoad > HEAVY_LOAD || group.nationality == ARMY_AIR_NATIONALITY;
}

// The carrier strike groups pick a secondary mission by their morale; false for the
// groups that are no carrier strike group.
bool SetCarrierStrikeOrders(AirGroup& g, int32_t kind, int16_t place, int16_t shipType) {
  // A carrier group whose place is not a task force is refused here and goes on to the ordinary
  // strike orders.
  if (!IsTaskForceId(place)) return false;
  const int16_t side = gLocations[place].side;
  if (kind == KIND_DIVE_BOMBER && side == SIDE_JAPANESE) {
    const int32_t floatPlanes = CountFloatPlanesAtBase(place);
    g.searchPercent = floatPlanes > 9 ? 0 : floatPlanes >= 5 ? 10 : 20;
    g.mission = AIR_MISSION_NAVAL_ATTACK;
    // Low morale costs the group its secondary mission. At morale 75 that happens about 50 times
    // in 125.
    if (RollRandom(125) > g.morale) {
      g.secondaryMission = 0;
    } else {
      g.secondaryMission = RollRandom(100) < 50 ? AIR_MISSION_PORT_ATTACK : AIR_MISSION_AIRFIELD_ATTACK;
    }
    return true;
  }
  if (kind != KIND_TORPEDO_BOMBER && kind != KIND_FIGHTER_BOMBER && kind != KIND_DIVE_BOMBER) return false;
  g.mission = AIR_MISSION_NAVAL_ATTACK;
  // Milder than the test above: morale 75 counts as 125 against a draw on 150, so about one group
  // in six gets no secondary mission.
  if (RollRandom(150) > g.morale + 50) {
    g.secondaryMission = 0;
  } else if (shipType == SHIP_CVE && RollRandom(100) < 50) {
    g.secondaryMission = AIR_MISSION_GROUND_ATTACK;
  } else {
    g.secondaryMission = RollRandom(100) < 50 ? AIR_MISSION_PORT_ATTACK : AIR_MISSION_AIRFIELD_ATTACK;
  }
  return true;
}

// The headquarters' objective for the day's set-up; false when the group should search
// the enemy bases instead.
bool TakeDayObjective(const Strike& s, int16_t objective, int32_t reach) {
  if (!IsLocationId(objective) || gLocations[objective].side == s.group.side) return false;
  const Location& t = gLocations[objective];
  AirGroup& g = s.group;
  const int32_t distance = LocationDistance(s.place, objective);
  const int32_t defence = OwnGroundStrengthInHex(objective);
  if (distance > reach) return false;
  // Counts all planes at the objective, where StrikeObjective counts the ready ones. Flak above
  // the draw still makes a bare objective worth taking.
  if (defence <= 9 && t.shipCount + t.planeCount + t.guns <= 0 && RollRandom(30) >= t.flak) return false;
  g.target = objective;
  const bool heavy = s.type.maxLoad > HEAVY_LOAD;
  const bool groundSupport =
      (s.hq != 0 && gLocations[s.hq].operationTaskForce > 0 && s.place < FIRST_UNIT_ID && s.type.range < SHORT_RANGE) ||
      g.nationality == ARMY_AIR_NATIONALITY;
  // Ground support falls back on the plain strike when it found no unit to hit.
  if (groundSupport) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    ChooseStrikeTarget(s.id, objective);
    if (heavy && RollRandom(100) < t.planeCount) {
      g.mission = g.secondaryMission;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
    // A found unit ends the choice here. Otherwise the plain strike below sets the secondary
    // mission anew.
    if (g.target >= FIRST_UNIT_ID) return true;
  }
  if (t.planeCount > RollRandom(30)) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    if (heavy && HasAirGroupTargetBase(s.id)) {
      g.mission = AIR_MISSION_AIRFIELD_ATTACK;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
  } else if (t.supply > 500) {
    g.secondaryMission = AIR_MISSION_PORT_ATTACK;
    if (heavy) {
      g.mission = AIR_MISSION_PORT_ATTACK;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
  } else {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
    ChooseStrikeTarget(s.id, objective);
    if (heavy) {
      g.mission = g.secondaryMission;
      g.secondaryMission = AIR_MISSION_TRAINING;
      return true;
    }
    if (g.target >= FIRST_UNIT_ID) return true;
  }
  // Reached without a ground unit as target: the objective must then hold guns, ships or planes,
  // or it is given up for the base search.
  if (t.guns + t.shipCount + t.planeCount > 0) return true;
  g.target = 0;
  return false;
}

void TrainAtHome(const Strike& s) {
  AirGroup& g = s.group;
  g.secondaryMission = AIR_MISSION_TRAINING;
  g.altitude = Feet(RollRandom(4) + HOME_ALTITUDE[s.type.kind]);
  // A group sent here for being under half strength cannot pass this. One sent for lack of
  // fighters can, and then attacks an airfield while training remains its secondary mission.
  if (g.readyCount > s.maxPlanes / 2 && HeavyOrArmy(s.type, g) && HasAirGroupTargetBase(s.id)) {
    g.mission = AIR_MISSION_AIRFIELD_ATTACK;
  }
}

// The bombers of a base: strength, escorts and the headquarters' objective decide.
void SetDayStrikeOrders(const Strike& s) {
  AirGroup& g = s.group;
  const AircraftType& type = s.type;
  const Location& place = gLocations[s.place];
  const int32_t gunValue = SumAircraftTypeGunValue(g.aircraftType);
  // Returns before any strike choice, so the group keeps its secondary mission and altitude, and
  // its target stays cleared.
  if (type.kind == KIND_FIGHTER_BOMBER &&
      place.planesByKind[KIND_FIGHTER] + place.planesByKind[KIND_FIGHTER_BOMBER] < ESCORT_FIGHTER_FLOOR) {
    g.mission = AIR_MISSION_ESCORT;
    return;
  }
  g.mission = AIR_MISSION_NAVAL_ATTACK;
  if (type.kind == KIND_LEVEL_BOMBER) {
    const int32_t r = RollRandom(100);
    if (r < 10) {
      g.altitude = Feet(5 + RollRandom(5));
    } else if (r < 30) {
      g.altitude = Feet(10 + RollRandom(3));
    } else {
      g.altitude = Feet(13 + RollRandom(7));
    }
  }
  if (g.readyCount < s.maxPlanes / 2) return TrainAtHome(s);
  const int32_t r = RollRandom(100);
  if (place.planesByKind[KIND_FIGHTER] < r && s.place < FIRST_UNIT_ID && type.durability < STURDY) {
    return TrainAtHome(s);
  }
  // Only one branch applies, so the order ranks them. Of 20 planes, 15 ready give an airfield
  // attack as secondary mission (150 against 140). A seasoned low-level model with 17 ready (170
  // against 160) gets the low altitude instead, not both.
  if (type.kind == KIND_FIGHTER_BOMBER && gunValue > STRONG_GUNS) {
    g.altitude = LOW_LEVEL_FEET;
  } else if (HeavyOrArmy(type, g)) {
    if (HasAirGroupTargetBase(s.id)) {
      g.mission = AIR_MISSION_AIRFIELD_ATTACK;
      g.secondaryMission = AIR_MISSION_TRAINING;
    }
  } else if (g.readyCount * 10 > s.maxPlanes * 8 && g.experience > VETERAN && IsLowLevelModel(g.aircraftType)) {
    g.altitude = LOW_LEVEL_FEET;
  } else if (g.readyCount * 10 > s.maxPlanes * 7) {
    g.secondaryMission = AIR_MISSION_AIRFIELD_ATTACK;
  }
  const int32_t reach = StrikeReach(s);
  const int16_t objective = HeadquartersObjective(s);
  if (TakeDayObjective(s, objective, reach)) return;
  SearchEnemyBases(s, objective, reach, AllPlanes);
}

}  // namespace

// The day's orders for one group. Unlike SetComputerAirMission it keeps much of what the group
// already has: there are no general defaults, and a kind that matches no branch holds its mission
// and only loses its target.
void SetupAirGroupMission(int16_t airGroup) {
  if (!IsAirGroupId(airGroup)) return;
  AirGroup& g = gAirGroups[airGroup];
  // Passes a group flagged for computer control, one on the computer's side, or any group when the
  // computer plays both.
  if (g.computerControl < 1 && g.side != gComputerSide && gComputerSide != AI_PLAYS_BOTH) return;
  const AircraftType* type = g.aircraftType != 0 ? FindAircraftType(g.aircraftType) : nullptr;
  const int16_t place = GetAirGroupLocation(airGroup);
  if (type == nullptr || !IsLocationId(place) || type->kind >= AIRCRAFT_KIND_COUNT) return;
  const int16_t ship = GetAirGroupShip(airGroup);
  const int16_t shipType = ship > 0 ? GetShipType(ship) : 0;
  const int32_t kind = type->kind;

  if (g.aircraftType == SPECIAL_NAVAL_TYPE) {
    g.mission = AIR_MISSION_NAVAL_ATTACK;
    g.secondaryMission = 0;
    g.searchPercent = 0;
    return;
  }
  // The draw stands last, so it is made only for a group that has arrived, is not yet converted
  // and stands at a Japanese place with a port. A chance of 5 converts about half of them.
  if (gCampaignState.kamikazeConversions > 0 && g.kamikaze == 0 && g.arrivalTurn < 1 &&
      gLocations[place].side == SIDE_JAPANESE && gLocations[place].port > 0 && RollRandom(10) < KAMIKAZE_CHANCE[kind]) {
    // The count is shared by all groups, so those handled earlier can use it up.
    --gCampaignState.kamikazeConversions;
    g.kamikaze = 1;
    g.mission = AIR_MISSION_NAVAL_ATTACK;
    g.secondaryMission = 0;
    g.searchPercent = 0;
    return;
  }
  // Turned off once a branch below has settled the mission by kind. Such a group skips the city,
  // search and carrier rules but still has its target cleared.
  bool specialOrders = true;
  if (kind == KIND_FIGHTER || kind == KIND_FLOAT_FIGHTER) {
    g.mission = AIR_MISSION_ESCORT;
    specialOrders = false;
  } else if (kind == KIND_FLOAT_PLANE && place < FIRST_UNIT_ID) {
    // Float planes turn to anti-submarine patrol when patrol planes at the base outnumber their
    // ready planes; otherwise an even draw decides.
    g.mission = PatrolPlanesAt(place) > g.readyCount || RollRandom(100) < 50 ? AIR_MISSION_ASW_PATROL
                                                                               : AIR_MISSION_NAVAL_SEARCH;
    g.searchPercent = 100;
    specialOrders = false;
  } else if (kind == KIND_PATROL && g.mission == AIR_MISSION_SUPPLY_TRANSPORT) {
    g.mission = AIR_MISSION_NAVAL_SEARCH;
    g.searchPercent = 100;
    specialOrders = false;
  }
  if (specialOrders) {
    if (g.aircraftType == CITY_BOMBER_TYPE && place >= FIRST_CITY_BOMBER_BASE && place <= LAST_CITY_BOMBER_BASE &&
        gCampaignState.year > LAST_CITY_BOMBER_YEAR) {
      g.mission = AIR_MISSION_CITY_ATTACK;
      g.industryTarget = INDUSTRY_POPULATION;
      g.nightCapable = 1;
      return;
    }
    if (kind == KIND_LEVEL_BOMBER) {
      const int32_t patrols = PatrolPlanesAt(place);
      if (patrols < 1 && g.readyCount > 11 && g.nationality != ARMY_AIR_NATIONALITY) {
        // Half the effort, where SetComputerAirMission gives 10 percent in the same case.
        g.searchPercent = 50;
      } else if (patrols > g.readyCount / 2) {
        g.searchPercent = 0;
      }
    } else if (SetCarrierStrikeOrders(g, kind, place, shipType)) {
      return;
    }
  }
  // Carrier strike groups and city bombers have returned by now and keep their old target.
  g.target = 0;
  if (!DAY_STRIKE_KIND[kind]) return;
  const int16_t hq = IsLocationId(gLocations[place].hq) ? gLocations[place].hq : 0;
  const Strike strike{airGroup, g, *type, place, hq, GetAirGroupMaxPlanes(airGroup)};
  SetDayStrikeOrders(strike);
}

// Selects by side, despite the name. Groups are handled in id order, so lower ids have first call
// on kamikaze conversions and on unmarked ground units. SetupAirGroupMission checks control
// itself, so a player's own groups pass through unchanged.
void SetupAirMissionsForHeadquarters(int16_t side) {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    const AirGroup& group = gAirGroups[id];
    if (group.side != side || group.arrivalTurn >= 1 || !IsLocationValid(GetAirGroupLocation(id))) continue;
    SetupAirGroupMission(id);
  }
}
