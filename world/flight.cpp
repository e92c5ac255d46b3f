/*
 * Launches flights from bases and ships, splits large ones, and finds the headquarters that serves
 * a location. A launch takes a slot, passes its checks, is cut by dice against leaders, morale and
 * experience and by supply and crowding, is paid for, and then crews, loads and chains its planes.
 * A plane stores its flight's id while the flight heads a chain through the planes' nextFree
 * links, and the two must agree. Replays depend on the order of the dice, so moving or adding a
 * draw changes all later results. Optional indexes and passes replace table scans and must give
 * the same answers.
 */
#include "world/flight.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_places.h"
#include "world/air_group_transfer.h"
#include "world/aircraft_range.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/carrier_aircraft.h"
#include "world/command_range.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight_plane_index.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/index_checks.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship_movement.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// Indexed by flight id. Id 0 stands for no flight, so usable ids run from 1 to MAX_FLIGHTS - 1.
Flight gFlights[MAX_FLIGHTS];
int32_t gFlightCount;
// High-water mark: one past the highest slot in use. It is 0 before the first flight and 1 once
// all have been deleted.
int32_t gFlightSlotCount;
// Head of the list of deleted slots, linked through Flight.nextFree; 0 when the list is empty.
int32_t gFlightFreeHead;
int32_t gAirPhase;
// The flight that later strikes of the same side and distance follow, or 0 for none. LaunchStrike
// both sets and clears it.
int16_t gStrikeLeadFlight;

namespace {

// What a split flight's working field starts at, for combat resolution.
constexpr int32_t SPLIT_SPAN = 5280;

bool IsFlightId(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS; }
bool IsOneOf(int32_t value, std::initializer_list<int32_t> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}
// Any side other than SIDE_ALLIED maps to index 0.
int SideIndex(int32_t side) { return side == SIDE_ALLIED ? 1 : 0; }

// A missing leader counts as a rating of 0 in the two functions below, so a roll of
// RollRandom(100) above it succeeds 99 times in 100.
const Leader* LeaderOf(int32_t id) { return IsLeaderId(id) ? &gLeaders[id] : nullptr; }
int32_t LeaderAir(int32_t id) { return LeaderOf(id) ? LeaderOf(id)->air : 0; }
int32_t LeaderInspiration(int32_t id) { return LeaderOf(id) ? LeaderOf(id)->inspiration : 0; }

// One launch in the making: the group, where it flies from and the planes it sends.
struct Launch {
  int16_t group = 0;
  int32_t flight = 0;
  int16_t home = 0;
  // 0 for a group flying from land; LandBased depends on that.
  int16_t ship = 0;
  int16_t shipType = 0;
  const AircraftType* type = nullptr;
  // Planes still wanted. The cuts lower it, and it is compared with the flight's own count after
  // each plane.
  int32_t planes = 0;

  AirGroup& Group() const { return gAirGroups[group]; }
  bool LandBased() const { return ship == 0; }
  bool LevelBomber() const { return type->kind == KIND_LEVEL_BOMBER; }
  bool AtBase() const { return home < FIRST_UNIT_ID; }
  Location& Home() const { return gLocations[home]; }
  // A cut of a quarter, made only while more than three planes go.
  void Cut() {
    // The division rounds down: 10 goes to 7, then 5, then 3, where further cuts do nothing.
    if (planes > 3) planes = planes * 3 / 4;
  }
};

// Maps the group's mission code to the flight's kind. Mission 13 lays mines only for a unitSize of
// 20 and is a strike otherwise, as is any code not listed.
int16_t FlightKindOf(const AirGroup& group) {
  switch (group.mission) {
    case 14: return FLIGHT_KIND_KAMIKAZE;
    case 12: return FLIGHT_KIND_TRAINING;
    case 7: return FLIGHT_KIND_RECON;
    case 13: return group.unitSize == 20 ? FLIGHT_KIND_MINELAYING : FLIGHT_KIND_STRIKE;
    case 15: return FLIGHT_KIND_ATOMIC;
    case 6: return FLIGHT_KIND_ESCORT;
    case 5: return FLIGHT_KIND_SWEEP;
    default: return FLIGHT_KIND_STRIKE;
  }
}

// Wider than the fighter test in LoadStrikePlane, which takes KIND_FIGHTER alone.
bool IsFighterKind(int32_t kind) {
  return IsOneOf(kind, {KIND_FIGHTER, KIND_FIGHTER_BOMBER, KIND_NIGHT_FIGHTER, KIND_JET_FIGHTER, KIND_FLOAT_FIGHTER});
}

// The checks of launch place, ship and runway shared by both creations; false abandons.
bool PassesLaunchChecks(Launch& launch, bool strike) {
  AirGroup& group = launch.Group();
  launch.home = GetAirGroupLocation(launch.group);
  int16_t ship = GetAirGroupShip(launch.group);
  launch.ship = IsShipId(ship) ? ship : 0;
  // Later steps index gLocations with home and do not test it again.
  if (launch.home < 1 || launch.home >= MAX_LOCATIONS) return false;
  if (launch.ship > 0) {
    const Ship& row = gShips[launch.ship];
    const ShipClass* shipClass = FindShipClass(launch.ship);
    launch.shipType = GetShipType(launch.ship);
    // Ship types 1 to 3 are the carrier codes CV, CVL and CVE; they launch only carrier-capable
    // aircraft.
    if (!IsCarrierCapableType(group.aircraftType) && launch.shipType >= 1 && launch.shipType <= 3) return false;
    // The two are added: 30 damage with 20 flooding still launches, 30 with 21 does not.
    if (row.damage + row.flooding > 50) return false;
    bool humanSide = group.side != gComputerSide;
    if (row.fuel < 1 && humanSide && (strike || gComputerSide == AI_PLAYS_BOTH)) return false;
    // A ship still to arrive launches nothing, whatever its duty word holds.
    if (row.arrivalTurn > 0 || (strike && row.arrivalTurn + row.dutyCode > 0)) return false;
    int32_t capacity = shipClass != nullptr ? shipClass->capacity : 0;
    // Crowding is allowed up to 115 percent: a capacity of 60 still operates 69 aircraft. Without
    // a class row the capacity is 0, so any aircraft aboard stops the launch.
    if (CountAircraftOnShip(launch.ship) > capacity * 115 / 100) return false;
  } else {
    const Location& base = launch.Home();
    // The damage a field can bear grows with its size: at airfield 4 a strike goes up to rDamage
    // 40, any other launch up to 70.
    if (base.rDamage > (base.airfield + (strike ? 4 : 10)) * 5) return false;
  }
  // Ships with a type code above 3 can launch only float planes and float fighters.
  if (launch.ship > 0 && launch.shipType > 3 && launch.type->kind != KIND_FLOAT_PLANE &&
      launch.type->kind != KIND_FLOAT_FIGHTER) {
    return false;
  }
  return true;
}

// Takes a flight slot for the group's launch and runs the launch checks; false
// abandons the launch (a slot already taken stays taken).
bool StartLaunch(Launch& launch, int16_t airGroup, const AircraftType* type, bool strike) {
  launch.group = airGroup;
  launch.type = type;
  launch.flight = TakeFlightSlot();
  if (launch.flight == 0) return false;
  CountAirGroupPlanes(airGroup);
  DoNothingFlightHook();
  return PassesLaunchChecks(launch, strike);
}

// Fills the new flight's fixed fields.
void FillFlight(const Launch& launch, int16_t kind, int16_t target, int32_t distance, int32_t destX, int32_t destY) {
  Flight& flight = gFlights[launch.flight];
  const AirGroup& group = launch.Group();
  // Kept across the clearing below: with inUse at 0, DeleteFlight would ignore the flight and the
  // high-water mark could drop below it.
  int16_t inUse = flight.inUse;
  memset(&flight, 0, sizeof(flight));
  flight.inUse = inUse;
  flight.mission = kind;
  flight.airGroup = launch.group;
  // The field is unsigned, so a negative altitude would turn into a very large one.
  flight.altitude = static_cast<uint16_t>(std::max<int16_t>(group.altitude, 0));
  flight.speed = launch.type->cruiseSpeed;
  flight.aircraftType = group.aircraftType;
  flight.target = target;
  // A target in the group's own hex is stored as distance 1, never 0.
  flight.distance = static_cast<int16_t>(std::max(distance, 1));
  flight.destX = destX;
  flight.destY = destY;
  flight.combatMark = -1;
  MapIcon& icon = gFlightIcons[launch.flight];
  icon = {};
  // Without a target the icon starts at the home location.
  int16_t iconPlace = target > 0 ? target : launch.home;
  icon.slotX = gMapIcons[iconPlace].slotX;
  icon.slotY = gMapIcons[iconPlace].slotY;
  icon.side = group.side;
  icon.symbol = launch.type->bitmap;
}

// Appends the plane to the end of the flight's chain.
void AppendToFlight(int32_t flightId, int32_t plane, int32_t& tail) {
  Flight& flight = gFlights[flightId];
  // nextFree carries the flight chain. Clearing it makes this plane the end; a link left from an
  // earlier chain would lead a walk on into other planes.
  gPlane[plane].nextFree = 0;
  // A tail of 0 means an empty chain. The caller must carry the tail from call to call, or the
  // next plane would replace the head and lose those before it.
  if (tail == 0) flight.firstPlane = static_cast<uint16_t>(plane);
  else gPlane[tail].nextFree = static_cast<uint16_t>(plane);
  tail = plane;
  ++flight.planeCount;
}

// Puts the plane into the flight as flying.
void JoinFlight(Launch& launch, int32_t plane, int32_t& tail) {
  AirGroup& group = launch.Group();
  Plane& row = gPlane[plane];
  ++group.flyingCount;
  // Both the chain rebuild and the pilot skill search look at the state, so the plane has to be
  // marked flying to be found by them.
  row.state = PLANE_FLYING;
  NotePlaneChanged(plane);
  row.flight = static_cast<int16_t>(launch.flight);
  NotePlaneJoinedFlight();
  row.lastAttacker = -1;
  row.engagements = 0;
  AppendToFlight(launch.flight, plane, tail);
}

// Crews the plane when it has no pilot; false when nobody can fly it.
bool CrewPlane(const Launch& launch, int32_t plane, bool bestPilot) {
  // A plane that already has a pilot keeps him, whatever bestPilot says. The pilot is read again
  // afterwards because the search may find nobody.
  if (gPlane[plane].pilot < 1) {
    if (bestPilot) ReassignPlanePilot(launch.group, plane);
    else RotatePlanePilot(launch.group, plane);
  }
  return IsPilotId(gPlane[plane].pilot);
}

bool GroupCarries(const AirGroup& group, int32_t device) {
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    if (group.weaponDevices[slot] == device) return true;
  }
  return false;
}

// The weapon slots of a strike plane for the flight's kind.
void LoadStrikePlane(const Launch& launch, int32_t plane, int16_t target, int32_t distance) {
  Flight& flight = gFlights[launch.flight];
  const AirGroup& group = launch.Group();
  Plane& row = gPlane[plane];
  bool fighter = launch.type->kind == KIND_FIGHTER;
  const Location* targetRow = target >= 1 && target < MAX_LOCATIONS ? &gLocations[target] : nullptr;
  // A task force is a naval target, and so is a base with more than three ships.
  bool navalTarget = target >= FIRST_TF_ID ||
                     (targetRow != nullptr && targetRow->type == LOC_TYPE_BASE && targetRow->shipCount > 3);
  // Missions 1, 4 and 13, whether main or secondary, rule out the descent to torpedo height.
  bool torpedoMission = !IsOneOf(group.mission, {1, 4, 13}) && !IsOneOf(group.secondaryMission, {1, 4, 13});
  for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    uint8_t groupDevice = group.weaponDevices[slot];
    uint8_t typeDevice = launch.type->slotDevices[slot];
    int16_t groupDeviceType = IsDeviceId(groupDevice) ? gDevices[groupDevice].type : 0;
    int16_t typeDeviceType = IsDeviceId(typeDevice) ? gDevices[typeDevice].type : 0;
    if (flight.mission == FLIGHT_KIND_ATOMIC) {
      // Only slots with a general purpose bomb or the atomic load are changed; the others keep
      // what the plane already holds.
      if (groupDeviceType == DEVICE_TYPE_GP_BOMB || groupDevice == DEVICE_ATOMIC_LOAD) {
        row.loadout[slot] = DEVICE_ATOMIC_LOAD;
        row.loadoutCount[slot] = 1;
      }
    } else if (fighter && (flight.mission == FLIGHT_KIND_STRIKE || flight.mission == FLIGHT_KIND_KAMIKAZE)) {
      // A fighter on a strike takes the bombs of its aircraft type, not those set for its group.
      if (typeDeviceType == DEVICE_TYPE_GP_BOMB) {
        row.loadout[slot] = typeDevice;
        row.loadoutCount[slot] = launch.type->slotCounts[slot];
      }
    } else if (fighter) {
      // On other kinds of flight the same bomb slots are emptied.
      if (typeDeviceType == DEVICE_TYPE_GP_BOMB) {
        row.loadout[slot] = 0;
        row.loadoutCount[slot] = 0;
      }
    } else {
      // Must be read before the next line overwrites the slot.
      bool alreadyHeld = row.loadout[slot] == groupDevice;
      row.loadout[slot] = groupDevice;
      row.loadoutCount[slot] = group.weaponCounts[slot];
      // Tested while no plane has joined the flight yet, and after that only when the slot's load
      // has changed. The count excludes this plane because JoinFlight runs later.
      bool testTorpedo = !alreadyHeld || flight.planeCount == 0;
      // One plane with a torpedo brings the whole flight down. With a type range of 40 this
      // happens for targets up to distance 10.
      if (testTorpedo && navalTarget && groupDeviceType == DEVICE_TYPE_TORPEDO && torpedoMission &&
          flight.altitude > TORPEDO_HEIGHT && distance <= launch.type->range / 4) {
        flight.altitude = TORPEDO_HEIGHT;
      }
    }
    // Reads the load as it now stands. The loop does not stop at a radar, so the last one found is
    // kept, here and from plane to plane.
    if (IsDeviceId(row.loadout[slot]) && gDevices[row.loadout[slot]].type == DEVICE_TYPE_AIR_RADAR) {
      flight.radarDevice = row.loadout[slot];
    }
  }
}

void CountSortie(int side) {
  ++gCampaignState.sorties[side];
  // The turn counters hold one entry per side for each kind, so side 1 uses the entry after
  // TURN_SORTIES * 2.
  ++gCampaignState.turnCounters.counts[TURN_SORTIES * 2 + side];
}

// The size of a launch is checked after each plane has gone (or crashed on take-off),
// so a launch cut to no planes still sends one.
bool EnoughPlanesLaunched(const Launch& launch) { return gFlights[launch.flight].planeCount >= launch.planes; }

bool InBadSeason(int16_t place) {
  const Location& row = gLocations[place];
  // Map row 80 divides the two tests: a place at y 79 is asked about northern winter, one at y 80
  // about southern.
  return (IsNorthernWinterHex(row.x, row.y) && row.y < 80) || (IsSouthernWinterHex(row.x, row.y) && row.y >= 80);
}

bool CarrierInPort(const Launch& launch) {
  // True for ship types 1 to 3 when the ship's hex also holds a base.
  return launch.ship > 0 && launch.shipType >= 1 && launch.shipType <= 3 && BaseAtLocationHex(launch.home) > 0;
}

// The best fatigue-weighed skill among the flight's flying planes of `ids`.
template <typename PlaneIds>
int32_t BestPilotSkillAmong(int32_t flight, const PlaneIds& ids) {
  int32_t best = 0;
  if (gPilot != nullptr) {
    for (const int32_t id : ids) {
      const Plane& plane = gPlane[id];
      // The ids may include planes of other flights or on the ground, which are passed over here;
      // a plane missing from them could lower the result.
      if (plane.flight != flight || plane.state != PLANE_FLYING || !IsPilotId(plane.pilot)) continue;
      const Pilot& pilot = gPilot[plane.pilot];
      // A quarter of the fatigue is taken off as a percentage: experience 80 with fatigue 40
      // counts as 90 * 80 / 100 = 72.
      best = std::max(best, (100 - pilot.fatigue / 4) * pilot.experience / 100);
    }
  }
  return best;
}

template <typename PlaneIds>
int32_t StoreBestPilotSkill(int32_t flight, const PlaneIds& ids) {
  // The result is 0 when no flying plane has a valid pilot, and that 0 is stored too.
  const int32_t best = BestPilotSkillAmong(flight, ids);
  gFlights[flight].bestPilotSkill = best;
  return best;
}

// GetFlightBestPilotSkill of a flight just launched, given an index built before the
// launch (null: a scan). A launch joins planes to its flight only through the flight's
// chain, so its planes are those the index listed in it (a reused slot may still hold
// some) and those of the chain.
int32_t StoreLaunchedFlightSkill(int32_t flight, const FlightPlaneIndex* planes) {
  if (planes == nullptr) return GetFlightBestPilotSkill(flight);
  // The chain holds the flight's planeCount planes; one that runs on is not trusted.
  std::vector<int16_t> joined;
  int32_t plane = gFlights[flight].firstPlane;
  // Stopping at planeCount keeps a chain that loops back on itself from running forever.
  for (; IsPlaneId(plane) && static_cast<int32_t>(joined.size()) < gFlights[flight].planeCount;
       plane = gPlane[plane].nextFree) {
    joined.push_back(static_cast<int16_t>(plane));
  }
  // A sound chain ends in 0 exactly at the count. Anything else means the two disagree, so the
  // full table decides.
  if (plane != 0) return GetFlightBestPilotSkill(flight);
  const int32_t best =
      std::max(BestPilotSkillAmong(flight, planes->ListedAtBuild(flight)), BestPilotSkillAmong(flight, joined));
  // With index checks on, the shortcut is compared with a scan of all planes.
  if (IndexChecksEnabled() && best != BestPilotSkillAmong(flight, AllPlaneIds())) {
    FailIndexCheck("FlightPlaneIndex", "launched flight", flight);
  }
  gFlights[flight].bestPilotSkill = best;
  return best;
}

}  // namespace

void DoNothingFlightHook() {}

// Takes the slot freed last, else the next one at the high-water mark, starting at 1; returns 0
// when the table is full. A slot from the mark may still hold old values, so the caller has to set
// the fields it relies on.
int32_t TakeFlightSlot() {
  int32_t id = 0;
  if (gFlightFreeHead > 0 && IsFlightId(gFlightFreeHead)) {
    id = gFlightFreeHead;
    gFlightFreeHead = gFlights[id].nextFree;
    gFlights[id].nextFree = 0;
  } else if (gFlightSlotCount < MAX_FLIGHTS) {
    id = gFlightSlotCount == 0 ? 1 : gFlightSlotCount;
  }
  if (id == 0) return 0;
  gFlights[id].inUse = 1;
  // DeleteFlight can lower the mark below slots still on the free list, so a reused slot may lie
  // above it. After deleting 2 and then 3 of three flights the mark is 2; taking 3 again lifts it
  // to 4.
  if (id >= gFlightSlotCount) gFlightSlotCount = id + 1;
  return id;
}

// Clears the slot, puts it at the head of the free list and lowers the high-water mark past unused
// slots. The planes' own flight numbers are not touched.
void DeleteFlight(int32_t flight) {
  // Without the inUse test a second delete would put the slot on the free list twice.
  if (!IsFlightId(flight) || gFlights[flight].inUse == 0) return;
  memset(&gFlights[flight], 0, sizeof(Flight));
  // Set after the clearing, which would otherwise wipe the link to the rest of the list.
  gFlights[flight].nextFree = static_cast<uint16_t>(gFlightFreeHead);
  gFlightFreeHead = flight;
  while (gFlightSlotCount > 1 && gFlights[gFlightSlotCount - 1].inUse == 0) --gFlightSlotCount;
}

int32_t GetFlightBestPilotSkill(int32_t flight) {
  if (!IsFlightId(flight)) return 0;
  return StoreBestPilotSkill(flight, AllPlaneIds());
}

int32_t GetFlightBestPilotSkill(int32_t flight, const FlightPlaneIndex& planes) {
  if (!IsFlightId(flight)) return 0;
  return StoreBestPilotSkill(flight, planes.Of(flight));
}

namespace {

// CreateStrikeMission, with an index of the planes in flights built before the launch when
// the caller has one.
void LaunchStrike(int16_t airGroup, int16_t target, const FlightPlaneIndex* flightPlanes) {
  // Up to the range test nothing has been changed and no slot is taken, so these exits leave the
  // game as it was.
  if (!IsAirGroupId(airGroup) || target < 1 || target >= MAX_LOCATIONS || gPlane == nullptr) return;
  AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return;
  Location& targetRow = gLocations[target];
  if (targetRow.nationality == NATIONALITY_SOVIET && gHqPlans[SOVIET_THEATRE_PLAN].state == 1) return;
  int32_t distance = LocationDistance(GetAirGroupLocation(airGroup), target);
  if (distance > group.strikeRange) return;

  Launch launch;
  if (!StartLaunch(launch, airGroup, type, true)) return;
  // A launching task force pays fuel and becomes easier to see. The fuel is based on all ready
  // planes, before any of the cuts below.
  if (IsTaskForceId(launch.home)) {
    DrainTaskForceFuel(launch.home, group.readyCount);
    ChangeDetectionLevel(launch.home, 2);
  }

  // The airfield size a level bomber needs for a normal launch: a maxLoad of 13000 gives 13000 /
  // 6500 + 4 = 6.
  int32_t launchCap = type->maxLoad / 6500 + 4;
  int16_t kind = FlightKindOf(group);
  launch.planes = kind == FLIGHT_KIND_RECON ? 1 : group.readyCount;
  FillFlight(launch, kind, target, distance, targetRow.x, targetRow.y);
  Flight& flight = gFlights[launch.flight];
  // Uses the distance stored by FillFlight, which is at least 1, and does not depend on how many
  // planes go.
  group.distanceLoad = static_cast<int16_t>(group.distanceLoad + 4 * flight.distance);

  int32_t loadDistance = flight.distance;
  // From a base too small for it, a level bomber chooses its load as if for a third of its type's
  // range instead of the true distance.
  if (launch.LevelBomber() && launch.AtBase() && launch.Home().airfield < launchCap) loadDistance = type->range / 3;

  int16_t hq = FindNearestHeadquarters(launch.home);
  int32_t hqLeader = hq > 0 && hq < MAX_LOCATIONS ? gLocations[hq].leader : 0;
  // Each call rolls a new die, except without a headquarters, which fails without a draw. A leader
  // with air 60 fails on 61 to 99, so 39 times in 100.
  auto hqFails = [&] { return hq == 0 || RollRandom(100) > LeaderAir(hqLeader); };
  Location& home = launch.Home();

  if (launch.LandBased()) {
    // Level bombers want twice the required supplies: with 100 required and 150 in store they are
    // cut, while other types are not.
    if (launch.LevelBomber() && home.supply < 2 * home.suppliesRequired) launch.Cut();
    else if (home.supply < home.suppliesRequired) launch.Cut();
  }
  if (launch.LevelBomber()) {
    // A level bomber that fails its first staff roll loses a quarter; one that passes and flies
    // from land rolls again and risks only a tenth. From 20 planes these leave 15 and 18. Other
    // land-based types take just the milder roll.
    if (hqFails()) launch.Cut();
    else if (launch.LandBased() && hqFails() && launch.planes > 3) launch.planes = launch.planes * 9 / 10;
  } else if (launch.LandBased() && hqFails() && launch.planes > 3) {
    launch.planes = launch.planes * 9 / 10;
  }
  // The morale tests are rolled afresh in each round, so a poor group can be cut twice.
  for (int round = 0; round < 2; ++round) {
    bool plainTest = true;
    // The random height lies between 3001 and 6000, so a group at 6000 or above is not halved. The
    // die is rolled only when morale is under 30.
    if (launch.LevelBomber() && group.morale < 30 && group.altitude < RollRandomOneTo(3000) + 3000) {
      if (launch.planes > 3) launch.planes /= 2;
      plainTest = false;
    } else if (launch.LevelBomber() && RollRandom(150) > group.morale) {
      if (RollRandom(150) > LeaderInspiration(group.leader)) launch.Cut();
      // The plain test is skipped once this roll has failed, even if the leader's inspiration
      // prevented the cut.
      plainTest = false;
    }
    // Morale of 49 or more cannot fail the first roll. AtBase stands last, so the dice are drawn
    // for groups elsewhere as well.
    if (plainTest && RollRandom(50) > group.morale && RollRandom(150) > LeaderInspiration(group.leader) &&
        launch.AtBase()) {
      launch.Cut();
    }
  }
  // The phase is tested first, so launches outside the night phase use no draw here.
  if (gAirPhase == AIR_PHASE_NIGHT && RollRandom(100) > group.morale) launch.Cut();
  if (launch.LevelBomber() && RollRandom(100) > group.experience) launch.Cut();
  if (gAirPhase == AIR_PHASE_NIGHT && RollRandom(125) > group.experience) launch.Cut();
  if (launch.LandBased()) {
    // The two cuts add up: at airfield 2, from 101 to 200 planes cost one cut and more than 200
    // cost both.
    if (home.planeCount > 50 * home.airfield) launch.Cut();
    if (home.planeCount > 100 * home.airfield) launch.Cut();
  }
  if (kind == FLIGHT_KIND_STRIKE && InBadSeason(launch.home)) launch.Cut();
  if (CarrierInPort(launch)) launch.planes /= 2;
  // A launch cut to no planes still sends its first one (the count is checked after each
  // plane), but not one the stores cannot arm: with no atomic bomb left, or none of a
  // carrier's aviation ordnance, it would fly a bomb that does not exist.
  if (GroupCarries(group, DEVICE_ATOMIC_BOMB)) {
    if (gCampaignState.atomicBombs < 1) return;
    launch.planes = std::min(launch.planes, gCampaignState.atomicBombs);
  }

  // Supply for each plane: a level bomber with maxLoad 8000 costs 9, any other plane 1.
  int32_t cost = launch.LevelBomber() ? type->maxLoad / 1000 + 1 : 1;
  if (launch.LandBased()) {
    if (home.supply < cost * launch.planes) return;
    // The whole launch is paid for in advance: 10 planes at 9 take 90, and nothing comes back if
    // some of them find no pilot.
    home.supply -= cost * launch.planes;
  } else {
    // Such a group can send no more planes than it has pilots on duty.
    if (group.noReplacements != 0) {
      int32_t pilots[AIR_GROUP_LIST_CAPACITY];
      int32_t count = ListAirGroupPilots(airGroup, pilots, AIR_GROUP_LIST_CAPACITY);
      int32_t onDuty = 0;
      for (int32_t i = 0; i < count; ++i) {
        // Only the serving pilots count: the group's reserve stays aboard.
        if (gPilot[pilots[i]].fate != FATE_ON_DUTY || gPilot[pilots[i]].availableTurn != 0) continue;
        // The repair may change the pilot's fate, so it is tested again before he is counted.
        RepairPilotRecord(pilots[i]);
        if (gPilot[pilots[i]].fate == FATE_ON_DUTY) ++onDuty;
      }
      launch.planes = std::min(launch.planes, onDuty);
    }
    Ship& ship = gShips[launch.ship];
    // The ordnance is recognised only in the ship's last slot, and each plane wanted uses one
    // unit: with 12 left, a launch of 20 shrinks to 12 and leaves 0.
    if (ship.devices[SHIP_SLOTS - 1] == DEVICE_AVIATION_ORDNANCE) {
      if (ship.ammoLarge[SHIP_SLOTS - 1] < 1) return;
      launch.planes = std::clamp<int32_t>(launch.planes, 0, std::max<int32_t>(ship.ammoLarge[SHIP_SLOTS - 1], 0));
      ship.ammoLarge[SHIP_SLOTS - 1] = static_cast<int16_t>(ship.ammoLarge[SHIP_SLOTS - 1] - launch.planes);
    }
  }

  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(airGroup, planes, AIR_GROUP_LIST_CAPACITY);
  bool rotateOnly = IsOneOf(group.mission, {12, 8, 9});
  int32_t tail = 0;
  int32_t firstPlane = 0;
  int side = SideIndex(group.side);
  for (int32_t i = 0; i < count; ++i) {
    int32_t plane = planes[i];
    Plane& row = gPlane[plane];
    if (row.airGroup != airGroup || row.state != PLANE_READY || row.aircraftType == 0) continue;
    // Only the first plane in the list may ask for the best pilot, and not on missions 12, 8 or 9.
    // A plane nobody can fly is passed over and the next one tried.
    if (!CrewPlane(launch, plane, i == 0 && !rotateOnly)) continue;
    Pilot& pilot = gPilot[row.pilot];
    pilot.availableTurn = 0;
    // The 16-bit tally stops at its top rather than wrapping to a negative count.
    if (IsAircraftTypeId(row.aircraftType) && pilot.missions < INT16_MAX) ++pilot.missions;
    // Has to come before JoinFlight, because the torpedo test takes planeCount as the number of
    // planes gone before this one.
    LoadStrikePlane(launch, plane, target, distance);
    row.endurance = type->endurance;
    CalcPlaneDropTankFuel(plane);
    if (group.readyCount > 0) --group.readyCount;
    // A level bomber at too small a field may fail to take off. With launchCap 6 and airfield 4
    // the first die fails 2 times in 6, and then the pilot's experience can still save it. A
    // failed plane does not count as launched, so the loop goes on to another.
    if (launch.LevelBomber() && launch.AtBase() && RollRandomOneTo(launchCap) > home.airfield &&
        RollRandom(125) > pilot.experience) {
      ++group.damagedCount;
      ChangeAirGroupPlaneState(airGroup, PLANE_READY, PLANE_REPAIRING, 1);
      // Plane and pilot refer to each other, so both links are cut together.
      pilot.plane = 0;
      row.pilot = 0;
    } else {
      JoinFlight(launch, plane, tail);
      // The first plane to get away chooses the load and the later ones copy it, so the whole
      // flight carries the same.
      if (firstPlane == 0) {
        firstPlane = plane;
        ChoosePlaneLoadout(plane, loadDistance, target);
      } else {
        for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
          row.loadout[slot] = gPlane[firstPlane].loadout[slot];
          row.loadoutCount[slot] = gPlane[firstPlane].loadoutCount[slot];
          if (row.loadout[slot] == DEVICE_ATOMIC_BOMB && gCampaignState.atomicBombs > 0) --gCampaignState.atomicBombs;
        }
      }
      CountSortie(side);
    }
    if (EnoughPlanesLaunched(launch)) break;
  }

  // A strike at the lead's distance flies with it and takes its target. Only a strike of
  // the lead's side does: the other side's strike would be sent at a place of its own side
  // (often its own base) instead of the target it chose. A launch that took the slot of
  // a deleted lead is no follower of itself.
  if (IsFlightId(gStrikeLeadFlight)) {
    const Flight& lead = gFlights[gStrikeLeadFlight];
    // A lead that has no planes left is dropped, which lets this flight take its place below.
    if (lead.planeCount < 1) {
      gStrikeLeadFlight = 0;
    } else if (lead.distance == flight.distance && gStrikeLeadFlight != launch.flight &&
               gFlightIcons[gStrikeLeadFlight].side == gFlightIcons[launch.flight].side) {
      flight.leadFlight = gStrikeLeadFlight;
      flight.target = lead.target;
    }
  } else {
    gStrikeLeadFlight = 0;
  }
  // An empty flight never becomes the lead, since later strikes would follow nothing.
  if (gStrikeLeadFlight == 0 && flight.planeCount > 0) gStrikeLeadFlight = static_cast<int16_t>(launch.flight);
  targetRow.pulseMarkA = 1;
  CountAirGroupPlanes(airGroup);
  // Runs last because it follows the finished chain and needs every pilot in his plane.
  StoreLaunchedFlightSkill(launch.flight, flightPlanes);
}

}  // namespace

void CreateStrikeMission(int16_t airGroup, int16_t target) { LaunchStrike(airGroup, target, nullptr); }

void CreateStrikeMission(int16_t airGroup, int16_t target, const FlightPlaneIndex& planes) {
  LaunchStrike(airGroup, target, &planes);
}

namespace {

// CreateAirMission, with an index of the planes in flights built before the launch when
// the caller has one.
void LaunchAirMission(int16_t airGroup, const FlightPlaneIndex* flightPlanes) {
  if (!IsAirGroupId(airGroup) || gPlane == nullptr) return;
  AirGroup& group = gAirGroups[airGroup];
  const AircraftType* type = FindAircraftType(group.aircraftType);
  if (type == nullptr) return;
  Launch launch;
  if (!StartLaunch(launch, airGroup, type, false)) return;

  // Rounds down: 12 ready planes at 30 percent send 3.
  launch.planes = group.readyCount * group.searchPercent / 100;
  if (launch.ship > 0 && type->kind == KIND_FIGHTER && gComputerSide == AI_PLAYS_BOTH) {
    ShowEventMessage(launch.home, 9, "%.20s launching %d x %.20s CAP", gShips[launch.ship].name, launch.planes,
                     type->name);
  }
  if (IsTaskForceId(launch.home) && gAirPhase != AIR_PHASE_TRANSPORT && gAirPhase != AIR_PHASE_NIGHT) {
    // The fuel is based on a third of the planes, so a launch of two passes 0.
    DrainTaskForceFuel(launch.home, launch.planes / 3);
  }
  int16_t kind = group.mission == 12 ? FLIGHT_KIND_TRAINING : IsFighterKind(type->kind) ? FLIGHT_KIND_PATROL : FLIGHT_KIND_STANDING;
  // In the transport and night phases only fighter patrols go up.
  if ((gAirPhase == AIR_PHASE_TRANSPORT || gAirPhase == AIR_PHASE_NIGHT) && kind != FLIGHT_KIND_PATROL) return;

  if (group.target > 0 && group.searchPercent > 99) {
    // At full search effort a target farther than a quarter of the type's range is given up: with
    // range 40 it must lie within 10.
    if (LocationDistance(launch.home, group.target) > type->range / 4) {
      group.target = 0;
      group.searchPercent = 100;
    }
  }
  Location& home = launch.Home();
  // With no target, a distance of 1 and its home as destination, the flight stays over the place
  // it came from.
  FillFlight(launch, kind, 0, 1, home.x, home.y);
  Flight& flight = gFlights[launch.flight];

  int16_t hq = FindNearestHeadquarters(launch.home);
  int32_t hqLeader = hq > 0 && hq < MAX_LOCATIONS ? gLocations[hq].leader : 0;
  // A missing headquarters or leader costs the cut without a draw.
  if (launch.LandBased() && (hq == 0 || !IsLeaderId(hqLeader) || RollRandom(100) > LeaderAir(hqLeader))) launch.Cut();
  bool night = gAirPhase == AIR_PHASE_NIGHT;
  if (night && RollRandom(125) > group.experience) launch.Cut();
  if (night && RollRandom(150) > group.morale && RollRandom(150) > LeaderInspiration(group.leader)) launch.Cut();
  // A searchPercent of 80 can be cut in both rounds, 60 only in the second, 50 in neither. The
  // percentage is tested after the dice, so it does not change how many are drawn.
  for (int limit : {75, 50}) {
    if (RollRandom(125) > group.morale && RollRandom(125) > LeaderInspiration(group.leader) &&
        group.searchPercent > limit && launch.AtBase()) {
      launch.Cut();
    }
  }
  bool crowdingTests = true;
  if (launch.LandBased() && home.supply < home.suppliesRequired / 2) {
    launch.Cut();
    crowdingTests = launch.planes > 3;
  }
  if (launch.LandBased() && crowdingTests) {
    // The constant part leaves room even at the smallest field: airfield 0 takes 20 planes before
    // the first cut. At airfield 2 the limits are 100 and 200.
    if (home.planeCount > 40 * home.airfield + 20) launch.Cut();
    if (home.planeCount > 80 * home.airfield + 40) launch.Cut();
  }
  if (CarrierInPort(launch)) launch.planes /= 2;

  if (launch.LandBased()) {
    // The store must cover every plane, but only a third is used: 10 planes need 10 supplies and
    // spend 3.
    if (home.supply < launch.planes) return;
    home.supply -= launch.planes / 3;
  }

  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  int32_t count = ListAirGroupPlanes(airGroup, planes, AIR_GROUP_LIST_CAPACITY);
  bool rotateOnly = IsOneOf(group.mission, {12, 8, 9});
  int32_t tail = 0;
  int side = SideIndex(group.side);
  for (int32_t i = 0; i < count; ++i) {
    int32_t plane = planes[i];
    Plane& row = gPlane[plane];
    if (row.airGroup != airGroup || row.state != PLANE_READY || row.aircraftType == 0) continue;
    // Unlike in a strike, the first plane without a pilot ends the launch instead of being passed
    // over.
    if (!CrewPlane(launch, plane, !rotateOnly)) break;
    Pilot& pilot = gPilot[row.pilot];
    pilot.availableTurn = 0;
    // The 16-bit tally stops at its top rather than wrapping to a negative count.
    if (RollRandomOneTo(10) == 1 && pilot.missions < INT16_MAX) ++pilot.missions;
    for (int slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
      uint8_t groupDevice = group.weaponDevices[slot];
      bool bomb = IsDeviceId(groupDevice) && gDevices[groupDevice].type == DEVICE_TYPE_GP_BOMB;
      // Patrols leave their bombs behind.
      if (kind == FLIGHT_KIND_PATROL && bomb) {
        row.loadout[slot] = 0;
        row.loadoutCount[slot] = 0;
      } else if (row.loadout[slot] == groupDevice) {
        // Refills only a slot that already holds the group's device; a different load is left as
        // it is.
        row.loadoutCount[slot] = group.weaponCounts[slot];
      }
      // The first radar ends the look at the slots: those after it keep their load.
      if (IsDeviceId(row.loadout[slot]) && gDevices[row.loadout[slot]].type == DEVICE_TYPE_AIR_RADAR) {
        flight.radarDevice = row.loadout[slot];
        break;
      }
    }
    row.endurance = type->endurance;
    CalcPlaneDropTankFuel(plane);
    if (group.readyCount > 0) --group.readyCount;
    JoinFlight(launch, plane, tail);
    // Here each plane chooses its own load, for half the type's range and no target, where a
    // strike copies its first plane.
    ChoosePlaneLoadout(plane, type->range / 2, 0);
    if (kind == FLIGHT_KIND_PATROL) ++home.capPlanes;
    CountSortie(side);
    if (EnoughPlanesLaunched(launch)) break;
  }
  CountAirGroupPlanes(airGroup);
  StoreLaunchedFlightSkill(launch.flight, flightPlanes);
}

}  // namespace

void CreateAirMission(int16_t airGroup) { LaunchAirMission(airGroup, nullptr); }

void CreateAirMission(int16_t airGroup, const FlightPlaneIndex& planes) { LaunchAirMission(airGroup, &planes); }

namespace {

// RebuildFlightChains over the planes `ids`, ascending: all those of either flight.
template <typename PlaneIds>
void RebuildFlightChainsAmong(int32_t first, int32_t second, const PlaneIds& ids) {
  if (!IsFlightId(first) || !IsFlightId(second) || gPlane == nullptr) return;
  int32_t tails[2] = {0, 0};
  const int32_t flights[2] = {first, second};
  for (int32_t flight : flights) {
    // AppendToFlight counts up from the stored number and sets the head only for its first plane,
    // so both must start at 0, also for a flight that ends up empty.
    gFlights[flight].firstPlane = 0;
    gFlights[flight].planeCount = 0;
  }
  for (const int32_t id : ids) {
    const Plane& plane = gPlane[id];
    // Planes that are ready or in a lower state are not in the air and stay out of the chains,
    // even if they still carry the flight's number.
    if (plane.state <= PLANE_READY) continue;
    for (int k = 0; k < 2; ++k) {
      if (plane.flight == flights[k]) {
        AppendToFlight(flights[k], id, tails[k]);
        break;
      }
    }
  }
}

}  // namespace

void RebuildFlightChains(int32_t first, int32_t second) { RebuildFlightChainsAmong(first, second, AllPlaneIds()); }

namespace {

// Moves planes of the flight into a new one following it; `limit` planes at most, or
// until more than half have gone when `half` is set. The planes are read from the
// pass when there is one, else from a scan of the table.
void MovePlanesToNewFlight(int32_t flightId, int32_t limit, bool half, FlightSplitPass* pass) {
  if (!IsFlightId(flightId) || gPlane == nullptr) return;
  int32_t split = TakeFlightSlot();
  if (split == 0) return;
  Flight& old = gFlights[flightId];
  if (half && old.planeCount < 2) return;
  int32_t goal = half ? old.planeCount / 2 : limit;
  int32_t moved = 0;
  auto moveAmong = [&](const auto& ids) {
    for (const int32_t id : ids) {
      // With half set the loop stops one past half: 9 planes give a goal of 4 and move 5.
      // Otherwise a limit of 4 moves at most 4.
      if (half ? moved > goal : moved >= goal) break;
      Plane& plane = gPlane[id];
      if (plane.flight != flightId || plane.state < PLANE_READY) continue;
      plane.flight = static_cast<int16_t>(split);
      NotePlaneJoinedFlight();
      if (pass != nullptr) pass->NoteMoved(id);
      ++moved;
    }
  };
  // Fetched once, before any plane moves. It covers both flights, so the same list serves the
  // move, the chains and the skill search, and it stays valid until the next PlanesOf call.
  const std::vector<int16_t>* listed = pass != nullptr ? &pass->PlanesOf(flightId, split) : nullptr;
  if (listed != nullptr) {
    moveAmong(*listed);
  } else {
    moveAmong(AllPlaneIds());
  }
  if (moved == 0) return;
  old.planeCount = static_cast<int16_t>(old.planeCount - moved);
  old.splitPlaneCount = static_cast<int16_t>(old.splitPlaneCount - moved);
  if (listed != nullptr) {
    RebuildFlightChainsAmong(flightId, split, *listed);
  } else {
    RebuildFlightChains(flightId, split);
  }
  Flight& added = gFlights[split];
  // The new flight follows the old one and takes over its course, target and mission below.
  added.leadFlight = static_cast<int16_t>(flightId);
  added.aircraftType = old.aircraftType;
  added.mission = old.mission;
  added.target = old.target;
  added.destX = old.destX;
  added.destY = old.destY;
  added.altitude = old.altitude;
  added.distance = old.distance;
  added.airGroup = old.airGroup;
  added.speed = old.speed;
  added.holdCourse = old.holdCourse;
  added.combatMark = old.combatMark;
  added.planeCount = added.splitPlaneCount = static_cast<int16_t>(moved);
  // The slot may come from the high-water mark with an earlier phase's values.
  added.phaseFlags[0] = added.phaseFlags[1] = 0;
  added.splitMark = 0;
  added.splitSpan = SPLIT_SPAN;
  gFlightIcons[split] = gFlightIcons[flightId];
  DoNothingFlightHook();
  // Planes that stayed behind are in the list too, but the search passes over them by their flight
  // number.
  if (listed != nullptr) {
    StoreBestPilotSkill(split, *listed);
  } else {
    GetFlightBestPilotSkill(split);
  }
}

void SplitFlightPortionWith(int32_t flight, FlightSplitPass* pass) {
  if (!IsFlightId(flight)) return;
  // A flight above 12999 sheds up to 9 planes at a time, a lower one up to 4.
  MovePlanesToNewFlight(flight, gFlights[flight].altitude > 12999 ? 9 : 4, false, pass);
}

void SplitLargeFlightWith(int32_t flight, FlightSplitPass* pass) {
  if (!IsFlightId(flight)) return;
  for (int round = 0; round < 100; ++round) {
    const Flight& row = gFlights[flight];
    // A strike at 12000 with 14 planes goes 14, 10, 6, 2 and stops. Other kinds stay whole up to 9
    // at any height, so a low patrol of 12 goes to 8.
    int32_t limit = row.mission == FLIGHT_KIND_STRIKE && row.altitude <= 12999 ? 4 : 9;
    if (row.planeCount <= limit) return;
    int32_t before = row.planeCount;
    SplitFlightPortionWith(flight, pass);
    // A split that moved nothing (a full table, or a count its planes do not bear out)
    // ends the run: each further try would leave one more empty slot taken.
    if (gFlights[flight].planeCount == before) return;
  }
}

}  // namespace

// The limit of 0 has no effect, since with half set the goal comes from the plane count.
void SplitFlight(int32_t flight) { MovePlanesToNewFlight(flight, 0, true, nullptr); }

void SplitFlightPortion(int32_t flight) { SplitFlightPortionWith(flight, nullptr); }

void SplitLargeFlight(int32_t flight) { SplitLargeFlightWith(flight, nullptr); }

FlightSplitPass::FlightSplitPass(const FlightPlaneIndex* current) {
  // An index that is out of date is not kept; PlanesOf then builds its own when first asked.
  if (current != nullptr && current->IsCurrent()) filed_ = current;
}

// Defined here, where FlightPlaneIndex is a complete type, as deleting the owned index requires.
FlightSplitPass::~FlightSplitPass() = default;

void FlightSplitPass::SplitLargeFlight(int32_t flight) { SplitLargeFlightWith(flight, this); }

// Joins the planes the index listed for both flights with those moved during the pass. The result
// may include planes that have since gone to another flight, so callers must test Plane.flight.
// The next call overwrites it.
const std::vector<int16_t>& FlightSplitPass::PlanesOf(int32_t first, int32_t second) {
  // Filed at the first split: no plane is created or changes flight in a pass but by
  // its splits.
  if (filed_ == nullptr) {
    own_ = std::make_unique<FlightPlaneIndex>();
    filed_ = own_.get();
  }
  planes_.clear();
  for (const int32_t flight : {first, second}) {
    const std::span<const int16_t> filed = filed_->ListedAtBuild(flight);
    planes_.insert(planes_.end(), filed.begin(), filed.end());
  }
  planes_.insert(planes_.end(), moved_.begin(), moved_.end());
  // Ascending order matches a scan of the table, so the same planes are moved and chained in the
  // same order either way.
  std::sort(planes_.begin(), planes_.end());
  // A plane listed twice would be appended twice and make its chain point back to itself.
  planes_.erase(std::unique(planes_.begin(), planes_.end()), planes_.end());
  if (IndexChecksEnabled()) {
    for (const int32_t id : AllPlaneIds()) {
      const int32_t in = gPlane[id].flight;
      // Looks only for planes that are missing; extra ones are allowed.
      if ((in == first || in == second) && !std::binary_search(planes_.begin(), planes_.end(), id)) {
        FailIndexCheck("FlightSplitPass", "PlanesOf", id);
      }
    }
  }
  return planes_;
}

namespace {

// The answers kept by the open NearestHeadquartersPass, by location below the task
// forces; empty with no pass open.
constexpr int16_t HQ_NOT_ASKED = -1;
std::vector<int16_t> gNearestHeadquarters;
// Counts open passes, which may be nested: the answers are kept from the first opening to the last
// closing.
int32_t gNearestHeadquartersPasses = 0;

int16_t SearchNearestHeadquarters(int16_t location);

}  // namespace

NearestHeadquartersPass::NearestHeadquartersPass() {
  if (gNearestHeadquartersPasses++ == 0) gNearestHeadquarters.assign(FIRST_TF_ID, HQ_NOT_ASKED);
}

NearestHeadquartersPass::~NearestHeadquartersPass() {
  if (--gNearestHeadquartersPasses == 0) gNearestHeadquarters.clear();
}

// Returns the serving headquarters, 0 when there is none, or a task force itself, so that its own
// leader is the one rolled against. While a pass is open the first answer for a location is
// reused, so nothing that moves, damages or changes a headquarters should happen during one.
int16_t FindNearestHeadquarters(int16_t location) {
  if (location >= FIRST_TF_ID) return location;
  if (location < 1) return 0;
  if (gNearestHeadquarters.empty()) return SearchNearestHeadquarters(location);
  int16_t& kept = gNearestHeadquarters[static_cast<size_t>(location)];
  // The marker is -1 because 0 is a real answer, no headquarters, which is kept as well.
  if (kept == HQ_NOT_ASKED) {
    kept = SearchNearestHeadquarters(location);
  } else if (IndexChecksEnabled() && kept != SearchNearestHeadquarters(location)) {
    FailIndexCheck("NearestHeadquartersPass", "FindNearestHeadquarters", location);
  }
  return kept;
}

namespace {

int16_t SearchNearestHeadquarters(int16_t location) {
  int16_t best = 0;
  int32_t bestDistance = 0;
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    const Location& row = gLocations[hq];
    if (IsSameSide(hq, location) == SIDE_DIFFERENT || !IsLocationValid(hq)) continue;
    // Only hqKind 4 with rDamage below 50 can serve.
    if (row.hqKind != 4 || row.rDamage >= 50) continue;
    int32_t distance = LocationDistance(hq, location);
    // hqLevel is the reach: level 5 serves locations up to distance 5.
    if (row.hqLevel < distance) continue;
    // The comparison is strict, so of two at equal distance the lower id wins.
    if (best == 0 || distance < bestDistance) {
      best = hq;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

// Applies the same tests as SearchNearestHeadquarters but stops at the first match and does not
// use the kept answers. A change to the conditions has to be made in both, or a location could be
// in range of no headquarters the search finds.
bool IsInHeadquartersRange(int16_t location) {
  if (location >= FIRST_TF_ID) return true;
  if (location < 1) return false;
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    const Location& row = gLocations[hq];
    if (IsSameSide(hq, location) == SIDE_DIFFERENT || !IsLocationValid(hq)) continue;
    if (row.hqKind == 4 && row.rDamage < 50 && row.hqLevel >= LocationDistance(hq, location)) return true;
  }
  return false;
}
