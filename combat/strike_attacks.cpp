/*
 * Carries out a raid at its target, from the approach message to the effect of each bomb, cannon
 * burst and photo pass. ShowStrikeApproach walks the raid's flights and sends each to strafing, a
 * ship attack or an attack on a base or unit; the bombing paths go through flak, ExecuteBombingRun
 * and a second flak pass with reconnaissance. ExecuteBombingRun works out the accuracy, and
 * DeliverBombs turns it into hits plane by plane. They share gRun, which holds only during a run,
 * and gCombatTargetShip, which must be picked before bombs fall on a task force. The flight's
 * altitude is rewritten on the way and also tells later steps how the attack is flown.
 */
#include "combat/strike_attacks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "combat/air_to_air.h"
#include "combat/bombing_effects.h"
#include "combat/flak.h"
#include "combat/flight_on_map.h"
#include "combat/flight_planes.h"
#include "combat/ship_hits.h"
#include "combat/unit_element_hits.h"
#include "engine/formatter.h"
#include "engine/sound_random.h"
#include "turn/base_industry.h"
#include "world/air_group.h"
#include "world/air_missions.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/device.h"
#include "world/detection.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/intel_estimates.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/mines.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_cargo.h"
#include "world/ship_chains.h"
#include "world/ship_movement.h"
#include "world/world_queries.h"

namespace {

// Length of the weight table; ShipTargetWeight gives 0 to a type outside it.
constexpr int32_t SHIP_TYPE_CODES = 55;
// How much a raid wants each ship type; types without an entry are never picked.
constexpr std::array<int32_t, SHIP_TYPE_CODES> SHIP_TARGET_WEIGHTS = {
    0,    9000, 6000, 7500, 6000, 6000, 600, 400, 400, 200, 50,  // 0-10
    50,   50,   50,   100,  15,   150,  60,  50,  30,  30,  15,  // 11-21
    25,   10,   1,    25,   25,   20,   10,  15,  25,  5,   1,   // 22-32
    25,   10,   15,   15,   15,   15,   15,  50,  30,  30,  30,  // 33-43
    30,   30,   30,   0,    0,    0,    0,   0,   0,   0,   0};  // 44-54

// Bombing accuracy by thousands of feet of altitude.
constexpr std::array<int32_t, 50> BOMBING_ACCURACY = {
    100000, 88000, 77000, 67000, 58000, 50000, 43000, 37000, 32000, 28000,  // 0-9
    25000,  22000, 19000, 16000, 14000, 12000, 10000, 8000,  6000,  5000,   // 10-19
    4000,   3500,  3000,  2500,  2200,  2000,  1800,  1600,  1400,  1200,   // 20-29
    1000,   800,   600,   400,   200,   180,   160,   140,   120,   100,    // 30-39
    100,    100,   100,   100,   100,   100,   100,   100,   100,   100};   // 40-49

constexpr int16_t SHIP_TYPE_SUBMARINE = 13;
// The Allied bases whose parked planes the opening-day strikes caught on the ground
// (ids of the scenario's location table).
constexpr int16_t OPENING_DAY_AIRFIELD = 839;
constexpr int16_t OPENING_DAY_SECOND_AIRFIELD = 617;
// Holds the carrier-strike art of each side's aircraft.
constexpr int32_t ALLIED_ATTACK_ART = 11200;
constexpr int32_t JAPANESE_ATTACK_ART = 12200;
constexpr int32_t COMBAT_SOUND_CHANNEL = 20;
constexpr int32_t STRAFE_SOUND_CHANNEL = 5;
constexpr int32_t SOUND_LIMIT = 5;
constexpr int32_t MAX_DAMAGE = 100;

// The run the flight is making, which the delivery of its bombs reads.
struct BombingRun {
  // False outside ExecuteBombingRun, so bombs dropped by StrafeTarget go by the aircraft's own
  // kind.
  bool active = false;
  // Set when the flight came down from 5,000 feet or more; DeliverBombs then spares it the
  // penalties of a level drop.
  bool dive = false;
  // The kind as flown, which can differ from the aircraft's: a low level bomber may run in as a
  // torpedo bomber.
  int32_t kind = 0;
};
// There is one run at a time. It is set before the first plane drops and must be cleared after the
// last, or a later strafing flight would inherit its kind.
BombingRun gRun;

// Slot 0 is not a flight, and the range is checked before the record is read, so callers may pass
// an unchecked id.
bool IsFlightInUse(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS && gFlights[flight].inUse != 0; }

bool IsOpeningDay() {
  return gCampaignState.day == 7 && gCampaignState.month == 12 && gCampaignState.year == 41;
}

int32_t ShipTargetWeight(int16_t ship) {
  const int16_t type = ShipTypeOf(ship);
  return type >= 0 && type < SHIP_TYPE_CODES ? SHIP_TARGET_WEIGHTS[type] : 0;
}

// The accuracy step of an altitude: its thousands of feet, one step more for part of
// the odd feet, held to the table.
int32_t AccuracyIndex(int32_t altitude) {
  // At 5,400 feet the step is 5, or 6 on four rolls in ten, giving 50,000 or 43,000. A full
  // thousand stays on its own step, and altitudes past the table use the last entry.
  int32_t index = altitude / 1000;
  if (RollRandom(1000) < altitude % 1000) ++index;
  return std::clamp<int32_t>(index, 0, static_cast<int32_t>(BOMBING_ACCURACY.size()) - 1);
}

// Whether the group's formation holds under pressure; the failed roll is the loss.
bool CohesionFails(const AirGroup& group) { return group.morale < RollRandom(30) + 60; }

// A shaken target: low morale doubles the raid's chance on a roll, a broken one
// quadruples it.
int32_t ApplyTargetMorale(int32_t accuracy, int32_t morale) {
  // A morale of 1 or less leaves the accuracy alone, 3 doubles it on two rolls of five, 6 to 8
  // double it on any roll, and 9 or more quadruples it without a roll.
  if (morale < 9) return RollRandomOneTo(5) < morale ? accuracy * 2 : accuracy;
  return accuracy * 4;
}

// The disorder rolls that loosen a level bombing run.
int32_t ApplyRunDisorder(int32_t accuracy, int32_t kind, int32_t altitude, int32_t disorder, const AirGroup& group) {
  // The disorder is the flight's loss tally, and a negative one counts as none.
  disorder = std::max(0, disorder);
  // Only level bombers take this cut, and only below a height drawn between 3,001 and 6,000 feet.
  // CohesionFails draws 60 to 89 against morale, so a group at 89 or more holds.
  if (kind == KIND_LEVEL_BOMBER && RollRandom(50) < disorder && CohesionFails(group) &&
      altitude < RollRandomOneTo(3000) + 3000) {
    accuracy /= 8;
  }
  // Comes on top of the cut above: 80,000 can fall to 10,000 and then to 1,250. The milder halving
  // is tried only when this one does not strike.
  if (RollRandom(250) < disorder && CohesionFails(group)) {
    accuracy /= 8;
  } else if (RollBelow(100, disorder)) {
    accuracy /= 2;
  }
  return accuracy;
}


void ShowShipArt(int16_t ship, int16_t aircraftType) {
  ShowAttackedShipArt(ship, aircraftType >= FIRST_ALLIED_AIRCRAFT_TYPE ? ALLIED_ATTACK_ART : JAPANESE_ATTACK_ART);
}

// A bombing run's flak on the way out: flown at 2,000 feet at least, then the attack
// is assessed; the altitude of the run is kept.
void LeaveTarget(int32_t flightId, int16_t target) {
  Flight& flight = gFlights[flightId];
  const uint16_t altitude = flight.altitude;
  // A kamikaze dive ends at 100 feet and is lifted by this floor; the other dives end at 2,000 and
  // are unchanged.
  flight.altitude = std::max<uint16_t>(altitude, 2000);
  ResolveFlak(flightId, target);
  ReconAndDetect(flightId);
  flight.altitude = altitude;
}

// Flak fires both before and after the photo pass. If the first pass leaves no planes,
// ReconAndDetect returns without finding anything.
void FlyReconPasses(int32_t flight, int16_t target) {
  ResolveFlak(flight, target);
  ReconAndDetect(flight);
  ResolveFlak(flight, target);
}

// Sums are made in 32 bits and held here, so a large one stops at 32,767 instead of wrapping to a
// negative number; a negative one becomes 0.
int16_t ClampToInt16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, INT16_MAX)); }

// Runs after each plane's bombs, so the next plane starts from damage of at most 100.
void CapFacilityDamage(int16_t target) {
  Location& row = gLocations[target];
  row.rDamage = static_cast<int16_t>(std::min<int32_t>(row.rDamage, MAX_DAMAGE));
  row.pDamage = static_cast<int16_t>(std::min<int32_t>(row.pDamage, MAX_DAMAGE));
  row.sDamage = static_cast<int16_t>(std::min<int32_t>(row.sDamage, MAX_DAMAGE));
}

// The accuracy of one plane of a day dive, torpedo run or kamikaze dive.
int32_t DayAttackAccuracy(const Flight& flight, const AirGroup& group, const Plane& plane, int32_t accuracy,
                          int32_t skill, int32_t altitude, bool taskForce) {
  // The altitude passed in is the one the flight arrived at, not the height it dived to, so the
  // bands below judge the start of the dive.
  const bool kamikaze = flight.mission == FLIGHT_KIND_KAMIKAZE;
  const int32_t disorder = std::max<int32_t>(0, flight.lossTally);
  // The lookup is used without a check because ExecuteBombingRun has already left when the
  // flight's type is unknown.
  const int32_t typeKind = FindAircraftType(flight.aircraftType)->kind;
  // The run's accuracy survives only for attacks below 5,000 feet that are neither kamikazes nor
  // torpedo runs at ships; each branch below replaces it.
  int32_t value = accuracy;
  if (kamikaze) {
    value = RollRandom(100) < skill ? 150000 : 90000;
  } else if (gRun.kind == KIND_DIVE_BOMBER && altitude > 9999) {
    // A dive from 10,000 feet or more earns its own values; a lower one falls through to the
    // general branch.
    value = RollRandom(100) < skill ? 120000 : 90000;
  } else if (gRun.kind == KIND_TORPEDO_BOMBER && taskForce) {
    value = RollRandom(100) < skill ? 90000 : 60000;
  } else if (altitude >= 5000) {
    value = RollRandom(100) < skill ? 81000 : 54000;
    // At 5,000 feet about half the rolls cut the value, and from 9,999 feet all do: 81,000 becomes
    // 54,270. This reads the aircraft's own kind, so it touches dive bombers under 10,000 feet and
    // high torpedo bombers over land targets, while fighters are spared.
    if (typeKind != KIND_FIGHTER && typeKind != KIND_FIGHTER_BOMBER && RollRandom(10000) <= altitude) {
      value = value * 67 / 100;
    }
  }
  // At most one of the three outcomes applies. The doubling needs a loss tally below a roll of 0
  // to 29, so a flight with 29 or more cannot get it.
  if (!kamikaze && RollRandom(300) < disorder && CohesionFails(group)) {
    value /= 4;
  } else if (RollBelow(150, disorder)) {
    value /= 2;
  } else if (disorder < RollRandom(30) && RollRandom(100) < skill) {
    value *= 2;
  }
  // With a skill of 70, 29 rolls in 100 cut the value to an eighth. A damaged plane then risks a
  // further halving on 79 rolls in 150, down to a sixteenth in all.
  if (skill < RollRandom(100)) value /= 8;
  if (plane.damage > 0 && skill < RollRandom(150)) value /= 2;
  return value;
}

}  // namespace

// Draws a roll for part thousands, so two calls with the same altitude can give neighbouring
// entries.
int32_t BombingAccuracyAt(int32_t altitude) { return BOMBING_ACCURACY[AccuracyIndex(altitude)]; }

// Draws one ship with a chance in proportion to its weight. With weights 9,000 and 600 the draw
// runs from 0 to 9,599: below 9,000 takes the first ship, the rest the second. Returns 0 for an id
// out of range, for a land location that is not a base, and when no ship there has any weight.
int16_t PickShipTarget(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  if (location < FIRST_TF_ID && !IsBaseId(location)) return 0;
  int32_t sum = 0;
  ForEachShipOf(location, [&](int16_t ship) { sum += ShipTargetWeight(ship); });
  if (sum <= 0) return 0;
  const int32_t draw = RollRandom(sum);
  int32_t running = 0;
  int16_t picked = 0;
  ForEachShipOf(location, [&](int16_t ship) {
    // The walk has no early end, so later ships are passed over once one is picked.
    if (picked != 0) return;
    running += ShipTargetWeight(ship);
    // Must stay a strict comparison: a ship of weight 0 leaves the running sum unchanged and so
    // can never be the one that passes the draw.
    if (running > draw) picked = ship;
  });
  return picked;
}

void ShowStrikeApproach(int16_t target, int16_t distance) {
  if (!IsLocationValid(target)) return;
  const Location& targetRow = gLocations[target];
  const int16_t x = targetRow.x;
  const int16_t y = targetRow.y;
  // Halved to reach the five lines: a weather of 5 gives step 2, cloudy. Values past the ends are
  // held to the first or last line.
  const int32_t weather = targetRow.localWeather / 2;
  const bool taskForce = target >= FIRST_TF_ID;
  // The destination must still match the target's hex as well as its id, so a flight sent to the
  // hex a task force has since left takes no part.
  auto isRaidFlight = [&](const Flight& flight) {
    return flight.inUse != 0 && flight.target == target && flight.distance == distance && flight.destX == x &&
           flight.destY == y;
  };

  if (taskForce) {
    // The splits read the planes from the raid's index when it has one.
    std::optional<FlightSplitPass> splits;
    // Large strike and kamikaze flights are split before any attack, so that the attack loop below
    // works on the flights as the split leaves them.
    for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
      const Flight& flight = gFlights[id];
      if (isRaidFlight(flight) && flight.planeCount > 4 &&
          (flight.mission == FLIGHT_KIND_STRIKE || flight.mission == FLIGHT_KIND_KAMIKAZE)) {
        // Built at the first flight that needs it and shared by the rest; a raid without large
        // flights never sets it up.
        if (!splits) {
          FlightPlanesScope* raid = FlightPlanesScope::Current();
          splits.emplace(raid != nullptr ? &raid->Planes() : nullptr);
        }
        splits->SplitLargeFlight(id);
      }
    }
  }

  static constexpr const char* WEATHER_LINES[] = {"Clear skies over target", "Partly cloudy over target",
                                                  "Cloudy over target", "Very cloudy over target",
                                                  "Overcast over target"};
  ShowCombatMessage(WEATHER_LINES[std::clamp<int32_t>(weather, 0, 4)]);
  // Both are cleared for the new raid, so nothing carries over from the one before.
  gFlakPassCount = 0;
  gCombatTargetShip = 0;

  // Opened once the splits are finished and kept until the last flight has attacked.
  FlightPlanesScope planes;
  for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
    const Flight& flight = gFlights[id];
    // Tested again at each flight's turn, as its planes may have been lost since the raid was
    // formed.
    if (!isRaidFlight(flight) || flight.planeCount <= 0) continue;
    const int16_t kind = flight.mission;
    // A sweep takes part only at 100 feet or lower; a higher one is passed over here.
    const bool attacks = kind == FLIGHT_KIND_STRIKE || kind == FLIGHT_KIND_KAMIKAZE || kind == FLIGHT_KIND_RECON ||
                         kind == FLIGHT_KIND_MINELAYING || kind == FLIGHT_KIND_ATOMIC ||
                         (kind == FLIGHT_KIND_SWEEP && flight.altitude <= 100);
    const AircraftType* type = FindAircraftType(flight.aircraftType);
    if (!attacks || type == nullptr) continue;

    int32_t sound = PickSoundVariant(1166, 3);
    if (type->kind == KIND_LEVEL_BOMBER) {
      sound = PickSoundVariant(1086, 5);
    } else if (type->kind == KIND_DIVE_BOMBER) {
      sound = PickSoundVariant(1215, 5);
    }
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, sound, SOUND_LIMIT);
    char groupName[FORMAT_LIMIT];
    FormatAirGroupName(flight.airGroup, groupName);
    ShowCombatMessage("%s approaching target area", groupName);

    // A low strike strafes without a roll. A low sweep needs a loss tally under a roll of 1 to 10:
    // none lost always strafes, 10 or more never does, and a failed roll sends it to the ordinary
    // attack below. Kamikazes do not strafe at any height.
    const bool strafes = flight.altitude <= 199 &&
                         (kind == FLIGHT_KIND_STRIKE || (kind == FLIGHT_KIND_SWEEP && flight.lossTally < RollRandomOneTo(10)));
    if (strafes) {
      StrafeTarget(id, target);
    } else if (taskForce) {
      AttackShipTarget(id, target);
    } else {
      AttackLocationTarget(id, target);
    }
  }
  gCombatTargetShip = 0;
}

// Handles bases and land units. Reconnaissance and minelaying flights are finished by their own
// routines; the rest take flak, bomb and take flak again on leaving.
void AttackLocationTarget(int32_t flightId, int16_t target) {
  if (!IsFlightInUse(flightId) || target < 1 || target >= MAX_LOCATIONS) return;
  Flight& flight = gFlights[flightId];
  if (flight.mission == FLIGHT_KIND_RECON) {
    FlyReconPasses(flightId, target);
    return;
  }
  if (flight.mission == FLIGHT_KIND_MINELAYING) {
    LayAerialMines(flightId);
    return;
  }
  flight.radarDetection = 2;
  // Comes before the run, so that planes shot down on the way in drop nothing.
  ResolveFlak(flightId, target);
  PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1222, 4), SOUND_LIMIT);
  ExecuteBombingRun(flightId);
  LeaveTarget(flightId, target);
}

// Finds the flight a ship before anything is dropped; DeliverBombs later reads that choice from
// gCombatTargetShip, so the pick must come before the run.
void AttackShipTarget(int32_t flightId, int16_t target) {
  if (!IsFlightInUse(flightId) || target < 1 || target >= MAX_LOCATIONS) return;
  if (gLocations[target].shipCount < 1) return;
  Flight& flight = gFlights[flightId];
  ShowFlightOnMap(flightId, true);
  if (flight.mission == FLIGHT_KIND_RECON) {
    FlyReconPasses(flightId, target);
    return;
  }
  flight.radarDetection = 2;
  WaitForInput(0);
  gCombatTargetShip = PickShipTarget(target);
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  const char* typeName = type != nullptr ? type->name : "";
  const int16_t ship = gCombatTargetShip;
  // A picked ship with flooding above 98 or an arrival turn still set is not replaced by a second
  // draw: the section reports that it found no target.
  if (ship > 0 && gShips[ship].flooding <= 98 && gShips[ship].arrivalTurn <= 0) {
    if (IsAirCombatPanelOpen()) {
      ShowShipArt(ship, flight.aircraftType);
      ShowCombatMessage("%d x %.20s ~ attacking %.20s", flight.planeCount, typeName, gShips[ship].name);
    }
    ResolveFlak(flightId, target);
    // Flak may have taken the last plane, and then there is neither a run nor a flight out.
    if (flight.planeCount > 0) {
      ExecuteBombingRun(flightId);
      LeaveTarget(flightId, target);
    }
  } else if (flight.planeCount > 0) {
    ShowCombatMessage("%.20s section unable to locate target", typeName);
  }
}

// Settles how the flight goes in, works out one accuracy for the whole run, then adjusts it for
// each plane before DeliverBombs. The flight keeps the altitude of the attack afterwards, which
// LeaveTarget relies on.
void ExecuteBombingRun(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (flight.mission == FLIGHT_KIND_ABORTED || type == nullptr || !IsAirGroupId(flight.airGroup)) return;
  const AirGroup& group = gAirGroups[flight.airGroup];
  const int16_t target = flight.target;
  if (target < 1 || target >= MAX_LOCATIONS) return;
  Location& targetRow = gLocations[target];
  const bool taskForce = target >= FIRST_TF_ID;
  const bool kamikaze = flight.mission == FLIGHT_KIND_KAMIKAZE;
  // The arrival altitude is kept aside because the steps below rewrite the flight's own; the
  // accuracy and disorder are judged by this one.
  const int32_t h = flight.altitude;
  int32_t kind = type->kind;

  // The run: a low level bomber goes in as a torpedo bomber against ships; fighters,
  // dive bombers and kamikazes dive from height through an extra flak pass.
  bool dive = false;
  // A naval attack counts as a port strike when port attack is its second choice, which lets low
  // level bombers run in at the base as torpedo bombers.
  const bool portStrike = IsBaseId(target) && (group.mission == AIR_MISSION_PORT_ATTACK ||
                                               (group.mission == AIR_MISSION_NAVAL_ATTACK &&
                                                group.secondaryMission == AIR_MISSION_PORT_ATTACK));
  if (kind == KIND_LEVEL_BOMBER && h < 500 && (taskForce || portStrike)) {
    kind = KIND_TORPEDO_BOMBER;
  } else if ((kamikaze || kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_DIVE_BOMBER) &&
             h >= 5000) {
    dive = true;
    // The flak of the dive meets the flight partway down: from 12,000 feet it is fired on at
    // 7,000, and the height of release is set only after that.
    flight.altitude = static_cast<uint16_t>(h / 2 + 1000);
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1215, 5), SOUND_LIMIT);
    ResolveFlak(flightId, target);
    flight.altitude = kamikaze ? 100 : 2000;
    if (!kamikaze) PlaySoundEffect(COMBAT_SOUND_CHANNEL, 1221, SOUND_LIMIT);
  }
  // Against ships this brings any torpedo bomber under the 1,000 foot limit of the next test, so
  // it makes a torpedo run. Over a base it does so only if it already flies that low.
  if (kind == KIND_TORPEDO_BOMBER && taskForce) flight.altitude = std::min<uint16_t>(flight.altitude, 500);
  if (kind == KIND_TORPEDO_BOMBER && flight.altitude < 1000) {
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1200, 3), SOUND_LIMIT);
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1203, 2), SOUND_LIMIT);
    // More than a height: DeliverBombs compares the altitude with this value to recognise a
    // torpedo run.
    flight.altitude = TORPEDO_HEIGHT;
  }
  if (flight.altitude <= 100) {
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1144, 2), SOUND_LIMIT);
  } else if (flight.altitude >= 1000) {
    PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1222, 2), SOUND_LIMIT);
  }

  // The accuracy of the run as a whole.
  const int32_t tableIndex = AccuracyIndex(h);
  int32_t accuracy = ScaleBySideDifficulty(group.side, BOMBING_ACCURACY[tableIndex]);
  accuracy = ApplyTargetMorale(accuracy, targetRow.morale);
  // From 12,000 feet the table gives 19,000. If the side scaling leaves that alone, a target
  // morale of 50 makes it 76,000, a failed skill roll 9,500, and the pulse count test below 2,375.
  if (flight.bestPilotSkill < RollRandom(100)) accuracy /= 8;
  accuracy = ApplyRunDisorder(accuracy, kind, h, flight.lossTally, group);
  if (RollRandom(25) < targetRow.pulseCount && h >= 1000) accuracy /= 4;
  // The divisions can bring the value close to zero, so a floor is kept: a best pilot skill of 80
  // leaves at least 180.
  accuracy = std::max(accuracy, flight.bestPilotSkill + 100);

  if (taskForce) {
    // The raid costs the task force fuel by the number of attackers, before any bomb is resolved
    // and whether or not one hits.
    DrainTaskForceFuel(target, flight.planeCount);
    targetRow.replenishTarget = ClampToInt16(targetRow.replenishTarget + flight.planeCount);
  } else {
    RaiseBaseThreat(target, flight.planeCount);
  }

  // Set only now that the kind and the dive are settled, and before the first plane drops.
  gRun = BombingRun{true, dive, kind};
  const bool night = gAirPhase == AIR_PHASE_NIGHT;
  // Level bombers are left out and use the run's accuracy as it stands; the others are judged
  // plane by plane in DayAttackAccuracy.
  const bool closeAttack = kamikaze || kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER ||
                           kind == KIND_DIVE_BOMBER || kind == KIND_TORPEDO_BOMBER;
  int32_t planesRun = 0;
  ForEachFlyingPlane(flightId, [&](int32_t planeId) {
    Plane& plane = gPlane[planeId];
    const int32_t pilot = plane.pilot;
    const int32_t skill = GetPilotEffectiveSkill(pilot);
    GainCombatExperience(pilot, 60);
    int32_t value = accuracy;
    if (night) {
      // Night starts again from the table, without the run's floor, side scaling or fourfold
      // morale bonus, and takes precedence over the close attack rules. With no doubling, 19,000
      // falls to 237 on a failed skill roll and to 29 when the mission is not a city attack.
      value = BOMBING_ACCURACY[tableIndex];
      if (RollRandomOneTo(5) < targetRow.morale) value *= 2;
      if (RollRandom(25) < targetRow.pulseCount && h >= 1000) value /= 8;
      if (plane.damage > 0) value /= 2;
      if (skill < RollRandom(100)) value /= 80;
      value = ApplyRunDisorder(value, kind, h, flight.lossTally, group);
      if (group.mission != AIR_MISSION_CITY_ATTACK) value /= 8;
    } else if (closeAttack) {
      value = DayAttackAccuracy(flight, group, plane, accuracy, skill, h, taskForce);
      // Each plane pressing a close attack costs the ships a little more fuel, on top of the
      // flight's share above.
      if (taskForce) DrainTaskForceFuel(target, 2);
    }
    DeliverBombs(planeId, value, target);
    CapFacilityDamage(target);
    if (kamikaze) {
      // The plane is spent whether it hit or not, so its pilot gets no closing experience.
      HandlePlaneLoss(planeId, LOSS_TO_FLAK);
    } else {
      AddPilotExperience(pilot, 10);
    }
    ++planesRun;
    if (planesRun == 6 || planesRun == 12 || planesRun == 18) PauseBombingRun();
    // The loop goes on while this is true.
    return flight.mission != FLIGHT_KIND_RECON;
  });
  // Cleared so that DeliverBombs, when StrafeTarget calls it, goes back to the aircraft's own
  // kind.
  gRun = BombingRun{};
}

// Resolves the loadout of one plane. Accuracy and target size give odds in a thousand, and each
// weapon must pass a roll on those odds and another on the size. Returns the ship, unit or
// location aimed at even when everything missed, and 0 when nothing was dropped; anyHit tells hits
// from misses.
int16_t DeliverBombs(int32_t planeId, int32_t accuracy, int16_t target, bool* anyHit) {
  // Cleared before the checks, so that each early return also reports no hit.
  if (anyHit != nullptr) *anyHit = false;
  if (!IsPlaneId(planeId) || target < 1 || target >= MAX_LOCATIONS) return 0;
  Plane& plane = gPlane[planeId];
  if (!IsFlightInUse(plane.flight) || !IsAirGroupId(plane.airGroup)) return 0;
  const Flight& flight = gFlights[plane.flight];
  if (flight.mission == FLIGHT_KIND_RECON) return 0;
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr) return 0;
  const AirGroup& group = gAirGroups[plane.airGroup];
  Location& targetRow = gLocations[target];
  // A plane without a valid pilot still drops, with an experience of 0.
  Pilot* pilot = IsPilotId(plane.pilot) ? &gPilot[plane.pilot] : nullptr;
  int32_t experience = pilot != nullptr ? pilot->experience : 0;
  // The attempt itself teaches: below 50 a point is certain, at 98 it takes the top roll of 50,
  // and 99 is the end. The new value already counts in the rolls below.
  if (experience < 99 && experience < RollRandom(50) + 50) {
    ++experience;
    if (pilot != nullptr) pilot->experience = static_cast<uint8_t>(experience);
  }

  int32_t kind = gRun.active ? gRun.kind : type->kind;
  if (flight.altitude == TORPEDO_HEIGHT) kind = KIND_TORPEDO_BOMBER;
  const bool closeRun = gRun.dive || kind == KIND_TORPEDO_BOMBER;
  const bool kamikaze = flight.mission == FLIGHT_KIND_KAMIKAZE;
  const bool night = gAirPhase == AIR_PHASE_NIGHT;
  const int32_t altitude = flight.altitude;
  // Only task forces take the ship path. Over a base this is 0 even when StrafeTarget has picked a
  // ship in its port, so the bombs go to the base.
  const int16_t ship = target >= FIRST_TF_ID ? gCombatTargetShip : 0;
  int16_t aimed = target;
  int32_t size = 200;
  // Held in 64 bits because the opening-day factor and the product with the size can pass the
  // 32-bit range.
  int64_t reach = accuracy;

  if (ship > 0 && IsShipId(ship)) {
    size = ShipEvasionFactor(ship);
    int32_t speed = GetShipMaxSpeed(ship);
    if (targetRow.linkedLocation > 0) speed /= 2;
    // A submarine counts as twice the size and half the speed that the ship's own figures give.
    if (ShipTypeOf(ship) == SHIP_TYPE_SUBMARINE) {
      size *= 2;
      speed /= 2;
    }
    // Level drops at a moving ship lose three quarters of the size unless the crew is experienced;
    // from 110 experience, or against a ship with no speed, the cut cannot occur.
    if (!closeRun && experience < RollRandomOneTo(40) + 70 && RollRandom(15) < speed) size /= 4;
    const bool outrun = RollBelow(20 * size, altitude) && RollRandom(8) < speed && RollBelow(experience, 100);
    const bool scattered = !closeRun && !kamikaze && RollBelow(50, std::max<int32_t>(0, flight.lossTally)) &&
                           altitude < RollRandomOneTo(3000) + 3000 && experience < RollRandomOneTo(40) + 70;
    const bool lost = night && experience < RollRandom(200);
    // Any one of these ends the drop before the loadout is read, so no weapon is rolled and no
    // torpedo miss is counted. At night a pilot with 80 experience is lost on 119 rolls in 200.
    if (outrun || scattered || lost) return 0;
  } else if (IsBaseId(target) && group.mission == AIR_MISSION_GROUND_ATTACK) {
    // A ground attack on a base is moved to one of its units; when none is found the base itself
    // stays the aim. The size keeps its default of 200.
    const int16_t unit = PickUnitAtBase(target);
    if (unit > 0 && unit < MAX_LOCATIONS) aimed = unit;
  } else if (group.mission == AIR_MISSION_CITY_ATTACK || group.mission == AIR_MISSION_ATOMIC_ATTACK) {
    // The group's chosen slot is valid only at its own target; anywhere else one is picked, and
    // the clamp keeps a failed pick inside the table.
    int32_t slot = target == group.target ? group.industrySlot : PickIndustrySlot(target, group.industryTarget);
    slot = std::clamp<int32_t>(slot, 0, TOE_SLOTS - 1);
    // 120 devices make a size of 170, cut to 17 at night unless the slot is manpower; the cap of
    // 250 keeps huge industries from being hit without fail.
    size = targetRow.deviceCounts[slot] + 50;
    if (night && targetRow.devices[slot] != DEVICE_MANPOWER) size /= 10;
    size = std::min(size, 250);
  } else if (group.mission == AIR_MISSION_PORT_ATTACK) {
    size = targetRow.port * 10 + 50;
  } else if (group.mission == AIR_MISSION_AIRFIELD_ATTACK) {
    size = targetRow.airfield * 20 + 50;
    if (IsOpeningDay() && (target == OPENING_DAY_AIRFIELD || target == OPENING_DAY_SECOND_AIRFIELD)) {
      reach *= 30;
      size *= 10;
    }
  } else if (target >= FIRST_UNIT_ID && target < FIRST_TF_ID) {
    size = targetRow.strength() + (targetRow.assault + targetRow.guns) * 20;
  }

  // Odds in a thousand: an accuracy of 19,000 on a size of 150 gives 285.
  const int32_t odds = static_cast<int32_t>(std::min<int64_t>(reach * size / 10000, INT32_MAX));
  // Both increases come after the odds are fixed, so they help only the second roll of each
  // weapon, the one on size and device accuracy.
  if (RollRandom(1000) < odds) size *= 10;
  if (kamikaze) size *= 4;

  const int16_t savedGroup = gSelectedAirGroup;
  // The bombing group is made the selected one while hits are resolved and the old choice is put
  // back after the loop; a return added in between must restore it too.
  gSelectedAirGroup = plane.airGroup;
  // The range that the odds are rolled in. A hit multiplies it by eight, from 1,000 to 8,000,
  // 64,000 and then the limit of 80,000, which makes more hits by one plane rare; a miss narrows
  // it by one percent, from 1,000 to 990.
  int32_t spread = 1000;
  bool firstHit = true;
  for (int32_t slot = 0; slot < 10; ++slot) {
    const int32_t deviceId = plane.loadout[slot];
    if (!IsDeviceId(deviceId)) continue;
    const Device& device = gDevices[deviceId];
    const bool counts = device.type == DEVICE_TYPE_GP_BOMB || device.type == DEVICE_TYPE_PGM ||
                        device.type == DEVICE_TYPE_TORPEDO ||
                        (device.type == DEVICE_TYPE_INCENDIARY && group.mission == AIR_MISSION_CITY_ATTACK);
    // Guns and equipment in the loadout are passed over, and so are incendiaries on anything but a
    // city attack.
    if (!counts) continue;
    bool atomicDropped = false;
    for (int32_t weapon = 0; weapon < plane.loadoutCount[slot]; ++weapon) {
      const bool hit = RollBelow(spread, odds) && RollBelow(200, std::max(0, size + device.accuracy));
      if (hit) {
        spread = std::min(spread * 8, 80000);
        // A plane damages a ship with its first hit only, while over land every hit counts. The
        // experience for a hit is given once in both cases.
        if (firstHit || ship <= 0) BombLocationElement(static_cast<int16_t>(deviceId), aimed);
        if (firstHit) GainCombatExperience(plane.pilot, ship > 0 ? 95 : 75);
        firstHit = false;
      } else {
        spread = spread * 99 / 100;
        if (device.type == DEVICE_TYPE_TORPEDO) CountTorpedoMiss(ship);
      }
      // A single atomic weapon ends the drop, hit or miss: this leaves the weapon loop and the
      // flag leaves the slot loop.
      if (deviceId == DEVICE_ATOMIC_LOAD) {
        atomicDropped = true;
        break;
      }
    }
    if (atomicDropped) break;
  }
  gSelectedAirGroup = savedGroup;
  if (anyHit != nullptr) *anyHit = !firstHit;
  return ship > 0 ? ship : aimed;
}

// Raises what the attacking side knows of the target, after a bombing run as well as on a
// reconnaissance flight; only the latter goes on to the photo report and pilot experience.
void ReconAndDetect(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  const Flight& flight = gFlights[flightId];
  if (flight.mission == FLIGHT_KIND_SWEEP || flight.mission == FLIGHT_KIND_ABORTED || flight.planeCount <= 0 ||
      !IsAirGroupId(flight.airGroup)) {
    return;
  }
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  const int16_t target = flight.target;
  if (type == nullptr || target < 1 || target >= MAX_LOCATIONS) return;
  const AirGroup& group = gAirGroups[flight.airGroup];
  Location& targetRow = gLocations[target];
  // A reconnaissance aircraft works at its best pilot's full skill and gains 4 levels. Other types
  // have half the chance and gain 2 on a reconnaissance mission, 1 after an attack.
  int32_t chance = flight.bestPilotSkill;
  int16_t gain = 4;
  if (type->kind != KIND_RECON) {
    chance /= 2;
    gain = flight.mission == FLIGHT_KIND_RECON ? 2 : 1;
  }

  // A city attack learns only about the industry it aimed at and leaves the detection of the rest
  // of the hex alone.
  if (group.mission == AIR_MISSION_CITY_ATTACK) {
    if (RollRandom(100) < chance) {
      const int32_t slot = target == group.target ? group.industrySlot : PickIndustrySlot(target, group.industryTarget);
      EstimateUnitElement(target, std::clamp<int32_t>(slot, 0, TOE_SLOTS - 1));
      // Gets harder as the level rises and stops at 9, since the roll goes no higher than 9.
      if (targetRow.peakDetectionLevel < RollRandom(10)) ++targetRow.peakDetectionLevel;
    }
    return;
  }
  // The rows of the target's hex, copied: the detection changes read the hex index.
  const std::span<const int16_t> rowsHere = LocationsMaybeAt(targetRow.x, targetRow.y);
  const std::vector<int16_t> candidates(rowsHere.begin(), rowsHere.end());
  // Every row of the hex and side draws, also one out of play (troops aboard, a unit
  // still to arrive); the detection change passes over those.
  for (const int16_t id : candidates) {
    const Location& row = gLocations[id];
    // The lookup may return rows that are not in this hex, so the position is checked again along
    // with the side.
    if (row.x != targetRow.x || row.y != targetRow.y || row.side != targetRow.side) continue;
    if (RollRandom(100) < chance) ChangeDetectionLevel(id, gain);
  }
  if (flight.mission != FLIGHT_KIND_RECON) return;

  PlaySoundEffect(COMBAT_SOUND_CHANNEL, PickSoundVariant(1084, 2), SOUND_LIMIT);
  GainReconExperience(flightId);
  const char* unitType = targetRow.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[targetRow.unitType] : "";
  char line[FORMAT_LIMIT];
  FormatString(line, "%.20s takes recon photos of %.20s %s", type->name, targetRow.name, unitType);
  AddOperationsReportLine(line);
  if (IsAirCombatPanelOpen()) {
    ShowCombatMessage("%s", line);
  } else {
    ShowFlightEventMessage(flightId, 9, "%s", line);
  }
}

// Only one pilot of the flight learns from a pass: the first whose roll succeeds ends the loop,
// and the others are skipped over.
void GainReconExperience(int32_t flightId) {
  if (!IsFlightInUse(flightId)) return;
  ForEachFlyingPlane(flightId, [&](int32_t planeId) {
    const int32_t pilotId = gPlane[planeId].pilot;
    if (!IsPilotId(pilotId)) return true;
    Pilot& pilot = gPilot[pilotId];
    if (pilot.experience >= 99 || pilot.experience >= RollRandom(35) + 65) return true;
    ++pilot.experience;
    // A second roll speeds up green pilots: 60 rises to 61, then gains a tenth of the 39 points
    // still open and ends at 64.
    if (pilot.experience <= 98 && pilot.experience < RollRandom(35) + 65) {
      pilot.experience = static_cast<uint8_t>(pilot.experience + (100 - pilot.experience) / 10);
    }
    return false;
  });
}

// Each plane fires its forward cannon at a ship, at land units or at parked aircraft, then drops
// any bombs through DeliverBombs. Flak fires before and after. The flight is left at 100 feet.
void StrafeTarget(int32_t flightId, int16_t target) {
  if (!IsFlightInUse(flightId) || target < 1 || target >= MAX_LOCATIONS) return;
  Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr || !IsAirGroupId(flight.airGroup)) return;
  const int16_t side = gAirGroups[flight.airGroup].side;
  Location& targetRow = gLocations[target];
  const bool taskForce = target >= FIRST_TF_ID;

  if (IsAirCombatPanelOpen()) {
    if (taskForce && gCombatTargetShip > 0) ShowShipArt(gCombatTargetShip, flight.aircraftType);
    PlaySoundEffect(STRAFE_SOUND_CHANNEL, PickSoundVariant(1145, 11), SOUND_LIMIT);
    ShowCombatMessage("%d x %.20s strafing....", flight.planeCount, type->name);
  }
  // Must be set before the first hit, as ResolveShipHit reads the raid distance.
  gRaidDistance = 1;
  flight.altitude = 100;
  ResolveFlak(flightId, target);

  int32_t damagedParked = 0;
  int32_t readyParked = 0;
  if (taskForce) {
    DrainTaskForceFuel(target, flight.planeCount);
    targetRow.replenishTarget = ClampToInt16(targetRow.replenishTarget + flight.planeCount);
  } else if (targetRow.planeCount > 0) {
    // Parked planes are counted once, before the first pass, and each plane of the flight works
    // from these numbers.
    damagedParked = CountBasePlanesByState(target, 1);
    readyParked = CountBasePlanesByState(target, 2);
  }
  RaiseBaseThreat(target, flight.planeCount);
  flight.holdCourse = 0;

  int16_t cargo = 0;
  gCombatTargetShip = 0;
  if (targetRow.shipCount > 0) {
    gCombatTargetShip = PickStrafeShip(target);
    if (IsShipId(gCombatTargetShip)) {
      const int16_t carried = FindShipCargo(gCombatTargetShip);
      // Only a unit carried aboard can suffer with the ship; an id in the task force range is not
      // one and counts as no cargo.
      cargo = carried > 0 && carried < FIRST_TF_ID ? carried : 0;
    }
  }
  const int16_t ship = IsShipId(gCombatTargetShip) ? gCombatTargetShip : 0;
  // Side 1 is the Allied side; its targets take the stronger opening-day attack.
  const bool openingStrike = IsOpeningDay() && targetRow.side == 1;
  const bool base = IsBaseId(target);
  // Declared outside the plane loop, so it keeps the best value met so far in the flight, not just
  // the current plane's.
  int32_t antiArmor = 0;

  ForEachFlyingPlane(flightId, [&](int32_t planeId) {
    Plane& plane = gPlane[planeId];
    int32_t skill = GetPilotEffectiveSkill(plane.pilot);
    if (IsPilotId(plane.pilot)) {
      Pilot& pilot = gPilot[plane.pilot];
      pilot.fatigue = static_cast<uint8_t>(std::min(pilot.fatigue + 5, 255));
    }
    skill = ScaleBySideDifficulty(side, skill);
    // Used as a percentage below. The division drops the units first, so a skill of 75 gives 7
    // times 7, or 49.
    int32_t v = (skill / 10) * (skill / 10);
    if (openingStrike) v *= 2;
    // The flight's losses and the target's damage cut the value once between them; night cuts it
    // again, so 49 can fall to 12 and then 3.
    if (RollRandom(100) < flight.lossTally) {
      v /= 4;
    } else if (RollRandom(25) < targetRow.rDamage) {
      v /= 4;
    }
    if (gAirPhase == AIR_PHASE_NIGHT) v /= 4;

    int32_t guns = 0;
    int32_t lastCannon = 0;
    bool bombs = false;
    for (int32_t slot = 0; slot < 10; ++slot) {
      const int32_t deviceId = plane.loadout[slot];
      const int32_t count = plane.loadoutCount[slot];
      const int32_t facing = plane.loadoutMount[slot];
      if (!IsDeviceId(deviceId)) continue;
      const Device& device = gDevices[deviceId];
      // Only cannon with facing 0 and ammunition count; other mounts do not fire in a strafing
      // pass.
      if (count > 0 && facing == 0 && device.type == DEVICE_TYPE_AIRCRAFT_CANNON) {
        lastCannon = device.range * device.effect * count;
        if (openingStrike) lastCannon *= 3;
        guns += lastCannon;
        antiArmor = std::max<int32_t>(antiArmor, device.antiArmor);
        if (RollRandom(100) < v && RollAbove(std::max(0, lastCannon), 25) && ship > 0) {
          // Aspect 4 is an attack from above. The four hits on the ship are matched by four on the
          // troops it carries.
          for (int32_t hit = 0; hit < 4; ++hit) ResolveShipHit(static_cast<int16_t>(deviceId), ship, 4);
          if (cargo > 0) {
            for (int32_t hit = 0; hit < 4; ++hit) {
              ApplyHitsToUnitElements(cargo, ClampToInt16(lastCannon), ClampToInt16(antiArmor));
            }
          }
        }
      }
      if (device.type == DEVICE_TYPE_GP_BOMB && ((facing == 11 && count > 0) || facing == 12)) bombs = true;
    }

    const int32_t seen = targetRow.detectionLevel + targetRow.peakDetectionLevel;
    // For land units in the open. With guns of 500 and a value of 49, about a quarter of the
    // passes hit; a second hit needs a further roll that improves with how well the target is
    // detected.
    if (RollRandom(1000) < guns && RollRandom(100) < v && ship == 0 && !base) {
      ApplyHitsToUnitElements(target, ClampToInt16(guns), ClampToInt16(antiArmor));
      if (targetRow.rDamage < RollRandomOneTo(100)) ++targetRow.rDamage;
      if (RollRandom(2000) < guns + v && RollRandom(20) < seen) {
        ApplyHitsToUnitElements(target, ClampToInt16(guns), ClampToInt16(antiArmor));
      }
    } else if (RollRandom(200) < guns && RollRandom(100) < v && base) {
      StrafeUnitsAtBase(target, ClampToInt16(lastCannon), ClampToInt16(antiArmor));
      if (RollRandom(200) < guns + v && RollRandom(20) < seen) {
        StrafeUnitsAtBase(target, ClampToInt16(lastCannon), ClampToInt16(antiArmor));
      }
    }

    const int32_t parkedHits = RollRandom(100) > v ? guns / 10 : guns;
    if (damagedParked + readyParked > 0 && RollAbove(v, 50)) {
      // Picks the damaged or the ready planes by their share: with 3 damaged and 6 ready, three
      // rolls in ten go to the damaged. Ready planes take doubled fire.
      if (RollRandom(damagedParked + readyParked + 1) < damagedParked) {
        DestroyAircraftOnGround(target, ClampToInt16(parkedHits), ClampToInt16(damagedParked), 1);
      } else {
        DestroyAircraftOnGround(target, ClampToInt16(2 * parkedHits), ClampToInt16(readyParked), 2);
        if (target == OPENING_DAY_AIRFIELD && gCampaignState.year == 41 && gCampaignState.turn < 2) {
          for (int32_t pass = 0; pass < 2; ++pass) {
            DestroyAircraftOnGround(OPENING_DAY_AIRFIELD, ClampToInt16(4 * parkedHits), ClampToInt16(readyParked), 2);
          }
        }
      }
    }

    if (bombs) {
      // The aim is scaled for the side, then the drop's steadiness is drawn for every
      // plane that carries bombs; an unsteady drop at a ship falls back to a flat aim.
      int32_t bombAccuracy = ScaleBySideDifficulty(side, 1000 * v);
      // A value of 49 or more is steady on any roll and keeps its full aim, 49,000 before the side
      // scaling; below 25 a drop at a ship is always flat.
      if (v < RollRandom(25) + 25 && ship > 0) bombAccuracy = 1000;
      DeliverBombs(planeId, bombAccuracy, target);
    }
    return true;
  });
  // The flight out, met by flak at the same 100 feet as the way in.
  ResolveFlak(flightId, target);
}
