/*
 * Resolves a flight's passage through flak: the guns at its target are added up to one strength,
 * that strength is split among the raid's flights, and each flying plane is then rolled for in
 * turn. ResolveFlak drives this, taking ShipFlak for a task force and TotalFlakAtTarget for other
 * targets. Adding up the ships' fire is no mere query, since each slot that fires spends
 * ammunition. Damage, morale and disorder are written back as the loop runs, and each hit weakens
 * the fire left for the planes after it.
 */
#include "combat/flak.h"

#include <algorithm>

#include "combat/air_transport.h"
#include "combat/flight_planes.h"
#include "world/air_group.h"
#include "world/air_group_morale.h"
#include "world/air_missions.h"
#include "world/aircraft_tally.h"
#include "world/combat_state.h"
#include "world/combat_support.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/strike_rosters.h"
#include "world/world_queries.h"

int16_t gFlakPassCount = 0;

namespace {

// Guns this heavy at a base cannot follow planes that come in low.
constexpr int32_t HEAVY_GUN_CEILING = 25000;
// January 1943 on the calendar's month index: from then on the Allied heavy guns
// fire at full strength.
constexpr int16_t JANUARY_1943 = 13;
// A plane carrying this in its fifth loadout slot is not shot at.
constexpr int32_t UNFLAKKED_LOAD_SLOT = 4;
constexpr uint8_t MAX_PLANE_DAMAGE = 255;

bool IsFlightInUse(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS && gFlights[flight].inUse != 0; }

// How hard the flight's planes are to hit: speed and altitude, multi-engined types
// being slower to turn away.
int32_t FlakEvasion(const AircraftType& type, int32_t altitude) {
  // A two-engined bomber cruising at 200 and flying at 10000 has speed 20, cut to 16, and height
  // 11, so its evasion is 176.
  const int32_t engines = type.enginesPerPlane();
  int32_t speed = type.cruiseSpeed / 10;
  if (engines == 2 || engines == 3) {
    speed = speed * 8 / 10;
  } else if (engines > 3) {
    speed = speed * 6 / 10;
  }
  const int32_t height = altitude / 1000 + 1;
  int32_t evasion = height * speed;
  // Fighters drop the product: at 10000 with a top speed of 300 the result is 11 / 5 + 300, or
  // 302, so height hardly matters to them.
  if (type.kind == KIND_FIGHTER || type.kind == KIND_FIGHTER_BOMBER) evasion = height / 5 + type.maxSpeed;
  if (gAirPhase == AIR_PHASE_NIGHT && engines > 2) evasion *= 4;
  return evasion;
}

// The run of one to ten colons that opens a flak line, cycling with the hits.
const char* FlakMarks(int32_t hits) {
  static constexpr const char* MARKS = "::::::::::";
  // Skips the colons not wanted: 1 hit leaves one, 10 leave all ten and 11 start again at one.
  return MARKS + (10 - ((hits - 1) % 10 + 1));
}

void DropFromRosters(int32_t aircraftType) {
  if (!IsAircraftTypeId(aircraftType)) return;
  gStrikePlanesByType[aircraftType] = std::max(0, gStrikePlanesByType[aircraftType] - 1);
  gEscortPlanesByType[aircraftType] = std::max(0, gEscortPlanesByType[aircraftType] - 1);
}

// Disorder and the attack count are 16-bit and only ever grow here: they hold at the
// limit rather than wrap round to a negative count.
void AddDisorder(Flight& flight, int32_t amount) {
  flight.lossTally = static_cast<int16_t>(std::min<int32_t>(flight.lossTally + amount, INT16_MAX));
}

// The fire of one weapon slot of a ship at planes at altitude h, 0 when it does not fire.
int32_t SlotFlak(int16_t location, int16_t shipId, int32_t slot, int32_t h) {
  Ship& ship = gShips[shipId];
  const Device& device = gDevices[IsDeviceId(ship.devices[slot]) ? ship.devices[slot] : 0];
  const int32_t ceiling = static_cast<uint16_t>(device.ceiling);
  const int32_t experience = gAirPhase == AIR_PHASE_NIGHT ? ship.expNight : ship.expDay;
  const bool aimedAt = shipId == gCombatTargetShip;

  if (!aimedAt) {
    if (RollBelow(ship.ammo[slot], 10)) return 0;
    const bool ready = !RollAbove(30000, ceiling) || !RollAbove(100, experience);
    if (!ready) return 0;
  }
  const bool lowTarget = h <= RollRandom(ceiling / 8) + ceiling / 8;
  if (lowTarget && ceiling >= HEAVY_GUN_CEILING && location < FIRST_TF_ID) return 0;
  if (ceiling < h) return 0;
  if (RollRandom(100) >= experience) return 0;
  if (ship.ammo[slot] <= RollRandom(6)) return 0;
  if (device.type != DEVICE_TYPE_AA_GUN && device.type != DEVICE_TYPE_DP_GUN) return 0;

  // Reached after every test is passed, so a slot that stays silent keeps its ammunition.
  --ship.ammo[slot];
  RollShipCrewExperience(shipId, 1);
  int32_t value = device.effect * ship.deviceCounts[slot] * 33;
  if (h > ceiling * 3 / 4) value = RollRandomOneTo(std::max(0, value));
  const int16_t side = gLocations[location].side;
  if (side == 0 || (ceiling > HEAVY_GUN_CEILING && GetMonthIndex() < JANUARY_1943)) value /= 2;
  // The random addend rounds up or down by chance: 990 becomes 9 or 10, and a small value is not
  // always cut to nothing.
  value = (RollRandom(100) + value) / 100;
  if (RollRandom(ceiling) < h) value /= 2;
  value = value * std::max(0, 100 - ship.damage) / 100;

  if (aimedAt) {
    value *= 2;
  } else if (location >= FIRST_TF_ID) {
    const int32_t ships = gLocations[location].shipCount;
    // Only a force of more than ten ships can meet this: with 20 ships a value of 10 falls to 2.
    if (RollRandomOneTo(ships) > 10) value = 4 * value / ships;
  }
  return value;
}

}  // namespace

int16_t CountRaidStrikeFlights(int16_t target, int16_t distance) {
  int16_t count = 0;
  for (int32_t id = 1; id < gFlightSlotCount && id < MAX_FLIGHTS; ++id) {
    const Flight& flight = gFlights[id];
    if (flight.inUse != 0 && flight.mission == FLIGHT_KIND_STRIKE && flight.target == target &&
        flight.distance == distance) {
      ++count;
    }
  }
  return count;
}

int32_t ShipFlak(int16_t location, uint16_t altitude) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  int32_t total = 0;
  ForEachShipOf(location, [&](int16_t ship) {
    for (int32_t slot = 0; slot < 10; ++slot) total += SlotFlak(location, ship, slot, altitude);
  });
  return location >= FIRST_TF_ID ? total * 6 / 4 : total;
}

int32_t TotalFlakAtTarget(int32_t flight, int16_t x, int16_t y, uint16_t altitude) {
  if (x <= 0 || y <= 0 || !IsFlightInUse(flight) || !IsAirGroupId(gFlights[flight].airGroup)) return 0;
  const AirGroup& group = gAirGroups[gFlights[flight].airGroup];
  int32_t sum = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].side != group.side) sum += GroundFlakOfLocation(id, x, y, altitude);
  }
  if (group.mission != AIR_MISSION_PORT_ATTACK) return sum;

  // The divisor starts at 9 and grows with each enemy force docked here: three forces with 240
  // between them give 240 / 12 = 20, and 60 from the ships in port makes the addition (60 + 20) /
  // 2 = 40.
  int32_t divisor = 9;
  int32_t docked = 0;
  for (int32_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.type != LOC_TYPE_TASK_FORCE || row.side == group.side || row.linkedLocation <= 0) continue;
    if (row.x != x || row.y != y) continue;
    docked += ShipFlak(static_cast<int16_t>(id), altitude);
    ++divisor;
  }
  const int32_t inPort = ShipFlak(GetBaseAtHex(x, y), altitude);
  return sum + (inPort + docked / divisor) / 2;
}

void ResolveFlak(int32_t flightId, int16_t target) {
  if (!IsFlightInUse(flightId) || target < 1 || target >= MAX_LOCATIONS) return;
  Flight& flight = gFlights[flightId];
  const AircraftType* type = FindAircraftType(flight.aircraftType);
  if (type == nullptr) return;
  Location& targetRow = gLocations[target];

  // The first flight always counts as a pass; later ones count by chance, the likelier the more
  // planes they hold.
  if (gFlakPassCount == 0 || RollRandom(10) < flight.planeCount) ++gFlakPassCount;
  // Held at its limit as AddDisorder holds the disorder.
  targetRow.replenishTarget = static_cast<int16_t>(std::min<int32_t>(targetRow.replenishTarget + 1, INT16_MAX));

  // One flight of four may draw all the fire or as little as a quarter of it. The floor of 1 keeps
  // the division below valid when this flight is not itself a strike and the count is 0.
  const int32_t share = std::max(1, RollRandomOneTo(CountRaidStrikeFlights(target, flight.distance)));
  int32_t kind = type->kind;
  if (flight.altitude == TORPEDO_HEIGHT) kind = KIND_TORPEDO_BOMBER;
  const bool taskForce = target >= FIRST_TF_ID;

  int32_t strength = taskForce ? ShipFlak(target, flight.altitude)
                               : TotalFlakAtTarget(flightId, static_cast<int16_t>(flight.destX),
                                                   static_cast<int16_t>(flight.destY), flight.altitude);
  strength = ScaleBySideDifficulty(targetRow.side, strength);
  const int32_t percent = strength / 100;
  int32_t perPlane = strength / share;
  const int32_t evasion = FlakEvasion(*type, flight.altitude);
  const bool showLines = gAirPhase != AIR_PHASE_NIGHT && IsAirCombatPanelOpen();
  const int16_t groupId = flight.airGroup;
  int32_t hits = 0;

  ForEachFlyingPlane(flightId, [&](int32_t planeId) {
    Plane& plane = gPlane[planeId];
    // Tested for each plane, so a flight that is aborted while under fire takes no more hits.
    if (flight.mission == FLIGHT_KIND_ABORTED || plane.loadout[UNFLAKKED_LOAD_SLOT] == DEVICE_ATOMIC_BOMB) return true;
    // One is added to both bounds so that neither range is empty; with no fire left the shot is 1,
    // which cannot beat the evasion roll.
    const int32_t shot = RollRandomOneTo(perPlane + 1);
    if (shot <= RollRandomOneTo(evasion + 1)) return true;
    ++hits;
    // A level bomber at 3001 or lower always passes the height test and one above 6000 never does.
    // It costs extra morale and order, and the fire at the planes behind it falls by a twentieth
    // instead of a quarter.
    if (kind == KIND_LEVEL_BOMBER && flight.altitude <= RollRandomOneTo(3000) + 3000 && taskForce) {
      perPlane = perPlane * 95 / 100;
      AddDisorder(flight, 5);
      LowerAirGroupMorale(groupId, 2);
    } else {
      perPlane = perPlane * 75 / 100;
    }
    if (plane.lastAttacker == -1) plane.lastAttacker = -2;
    LowerAirGroupMorale(groupId, 1);

    // Damage adds up wide so that the loss test can be met whatever the durability;
    // the record keeps at most 255.
    int32_t damage = plane.damage + RollRandomOneTo(6);
    AddDisorder(flight, 1);
    // A strength of 4000 gives percent 40: the heavy damage comes at 45 in 180, and if that fails
    // the medium damage at 50 in 90.
    if (RollRandom(180) < percent + 5) {
      damage += RollRandomOneTo(99);
    } else if (RollRandom(90) < percent + 10) {
      damage += RollRandomOneTo(33);
    }
    plane.damage = static_cast<uint8_t>(std::min<int32_t>(damage, MAX_PLANE_DAMAGE));

    const int32_t aircraftType = plane.aircraftType;
    // A plane is lost at a quarter more than its durability: with 40 it goes at 50 points, earlier
    // damage included.
    if (damage * 4 >= type->durability * 5) {
      HandlePlaneLoss(planeId, LOSS_TO_FLAK);
      LowerAirGroupMorale(groupId, 3);
      DropFromRosters(aircraftType);
      if (showLines) ShowCombatMessage("%s %.20s destroyed by flak", FlakMarks(hits), type->name);
      AddDisorder(flight, 2);
    } else if (damage > 5) {
      TallyAircraftType(aircraftType, 0, 0);
      if (showLines) ShowCombatMessage("%s %.20s damaged by flak", FlakMarks(hits), type->name);
      AddDisorder(flight, 1);
    }
    return true;
  });
}
