#include "combat/air_transport.h"

#include <algorithm>
#include <cstdint>

#include "combat/air_phases.h"
#include "combat/air_to_air.h"
#include "engine/formatter.h"
#include "turn/sub_unit_merging.h"
#include "turn/troop_loading.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/air_group_places.h"
#include "world/air_missions.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/detection.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/ground_strength.h"
#include "world/hex_grids.h"
#include "world/location.h"
#include "world/location_places.h"
#include "world/location_queries.h"
#include "world/loss_points.h"
#include "world/map_icon_index.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// A transport of this payload or more carries heavy loads: light equipment, and
// squads two at a time.
constexpr int32_t HEAVY_TRANSPORT_LOAD = 7500;
// Supplies carried by a plane: its payload in these units.
constexpr int32_t SUPPLY_LOAD_UNIT = 2000;
// Units of these headquarters are never flown.
constexpr int16_t GROUNDED_HQS[] = {2, 3, 6, 7, 100, 110, 130, 134};
// A unit of this map symbol may be dropped on enemy ground.
constexpr int16_t AIRBORNE_SYMBOL = 13;
// A drop leaves its troops attacking where they land.
constexpr int16_t SHOCK_ATTACK = 3;
constexpr int32_t ROUTE_LINE_COLOUR = 255;
// Heavy guns are too slow for planes far below a quarter of their ceiling.
constexpr int32_t HEAVY_GUN_CEILING = 25000;
// A location that has already fired this often in the phase has no guns to spare.
constexpr int16_t FLAK_WORN_OUT = 9;
constexpr int32_t PLANES_PER_LIST = AIR_GROUP_LIST_CAPACITY;
// The first cursor steps of a load search; after two wraps the load is given up.
constexpr int32_t LOAD_SEARCH_STEPS = 2 * TOE_SLOTS;
// The TOE slots that decide whether a unit can be flown at all.
constexpr int32_t AIRLIFT_CHECK_SLOTS = 10;

// Set before the troop flights and pick-ups of a group fly, so that only the first
// interception over the destination is announced.
bool sShowInterception = false;

const AircraftType kNoType{};

const AircraftType& TypeOf(int32_t id) {
  const AircraftType* type = FindAircraftType(id);
  return type != nullptr ? *type : kNoType;
}

bool IsHeavyTransport(int32_t aircraftType) { return TypeOf(aircraftType).maxLoad >= HEAVY_TRANSPORT_LOAD; }

// Ground units and headquarters may be flown; bases and task forces may not.
bool IsLiftableUnitId(int32_t id) { return IsLocationId(id) && id < FIRST_TF_ID && !IsBaseId(id); }

bool IsGroundedHq(int16_t hq) { return std::find(std::begin(GROUNDED_HQS), std::end(GROUNDED_HQS), hq) != std::end(GROUNDED_HQS); }

// Types of location that hold troops rather than a base's stores.
bool IsTroopLocationType(int16_t type) {
  return type == LOC_TYPE_AA_UNIT || type == LOC_TYPE_HQ || (type >= LOC_TYPE_INFANTRY && type <= LOC_TYPE_COASTAL_DEFENSE);
}

const char* UnitTypeName(const Location& place) {
  return place.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[place.unitType] : "";
}

bool MessagesShownFor(const AirGroup& group) {
  return (group.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH) && gCampaignState.emailGame == 0;
}

// Disorder holds at the top of its field: wrapped round, a patrol in chaos would read as
// one in perfect order.
void AddDisorder(Flight& flight, int32_t amount) {
  flight.lossTally = static_cast<int16_t>(std::clamp<int32_t>(flight.lossTally + amount, INT16_MIN, INT16_MAX));
}

// Fatigue is a byte: it holds at its top rather than wrapping round to a rested pilot.
void AddFatigue(int32_t pilot, int32_t amount) {
  if (!IsPilotId(pilot)) return;
  gPilot[pilot].fatigue = static_cast<uint8_t>(std::clamp<int32_t>(gPilot[pilot].fatigue + amount, 0, 255));
}

void TakeSupply(Location& place, int32_t amount) { place.supply = std::max<int32_t>(0, place.supply - amount); }

void DropReadyCount(AirGroup& group) {
  if (group.readyCount > 0) --group.readyCount;
}

// The location takes the hex, map position and icon place of another, unseen there.
void PlaceAtLocationHex(int16_t id, int16_t place) {
  Location& row = gLocations[id];
  const Location& at = gLocations[place];
  row.x = at.x;
  row.y = at.y;
  NoteLocationMoved(id);
  row.slotX = at.slotX;
  row.slotY = at.slotY;
  gMapIcons[id].slotX = gMapIcons[place].slotX;
  gMapIcons[id].slotY = gMapIcons[place].slotY;
  NoteMapIconChanged(id);
  row.detectionLevel = 0;
  row.peakDetectionLevel = 0;
}

bool IsFlightOverHex(const Flight& flight, const Location& place) {
  return flight.inUse != 0 && flight.planeCount > 0 && flight.mission == FLIGHT_KIND_PATROL && flight.destX == place.x &&
         flight.destY == place.y;
}

bool IsInterceptorKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_NIGHT_FIGHTER || kind == KIND_JET_FIGHTER;
}

// Friendly fighters over the hex take on the enemy patrol before it reaches the
// transports.
void EngageEnemyPatrol(int32_t enemy, int16_t side, const Location& place) {
  for (int32_t f = 1; f < gFlightSlotCount && f < MAX_FLIGHTS; ++f) {
    Flight& friendly = gFlights[f];
    if (!IsFlightOverHex(friendly, place) || gFlightIcons[f].side != side) continue;
    if (!IsInterceptorKind(TypeOf(friendly.aircraftType).kind)) continue;
    if (!RollBelow(std::max<int32_t>(friendly.lossTally, 0), 40)) continue;
    Flight& patrol = gFlights[enemy];
    AddDisorder(patrol, friendly.planeCount + patrol.distance);
    AddDisorder(friendly, friendly.distance + patrol.planeCount);
    ResolveFlightEngagement(f, enemy);
    ResolveFlightEngagement(enemy, f);
  }
}

bool IsPlaneLost(int32_t plane) { return gPlane[plane].state == PLANE_FREE; }

bool HasReachedDurability(int32_t plane) {
  return gPlane[plane].damage >= TypeOf(gPlane[plane].aircraftType).durability;
}

// The patrol's planes go for the transport one by one until it is down; once it is, the
// rest hold their fire, as an attack then would strike a plane record already freed.
void AttackTransport(int32_t enemy, int32_t transport) {
  Flight& patrol = gFlights[enemy];
  for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
    if (IsPlaneLost(transport)) return;
    const Plane& fighter = gPlane[id];
    if (fighter.flight != enemy || fighter.state != PLANE_FLYING) continue;
    if (RollRandom(std::max<int32_t>(TypeOf(fighter.aircraftType).range, 0)) <= 3 * patrol.distance + 9) continue;
    if (fighter.damage > 0) continue;
    if (!RollBelow(std::max<int32_t>(patrol.lossTally, 0), 10)) continue;
    ResolveAttackOnBomber(id, transport);
    AddDisorder(patrol, 1);
    if (!IsPlaneLost(transport) && HasReachedDurability(transport)) HandlePlaneLoss(transport, id);
    if (IsPlaneLost(transport)) AddDisorder(patrol, 3 * patrol.distance + 9);
    if (!IsPlaneLost(id) && HasReachedDurability(id)) HandlePlaneLoss(id, transport);
  }
}

// Where the legs' landings are judged: the destination's field when it is friendly,
// the home field for a flight over enemy ground.
struct FieldFactors {
  int32_t field;
  int32_t damage;
};
FieldFactors FieldFactorsFor(int16_t home, int16_t destination) {
  const int16_t field = IsSameSide(destination, home) == SIDE_DIFFERENT ? home : destination;
  return {20 * gLocations[field].airfield, gLocations[field].rDamage};
}

bool IsPilotInTrouble(const Pilot& pilot) {
  return RollRandom(100) > pilot.experience || RollRandom(100) < pilot.fatigue;
}

bool Crashes(const FieldFactors& factors, int32_t risk) {
  const int32_t danger = RollRandom(std::max(factors.damage + risk, 0));
  return RollRandom(std::max((factors.field + 50) * 10, 0)) < danger;
}

bool LandsHard(const FieldFactors& factors, int32_t risk) {
  return RollBelow(std::max(factors.field + 100, 0), std::max(factors.damage + risk, 0));
}

// The plane comes down damaged: out of the ready count, its pilot off it.
void LandHard(int16_t groupId, int32_t plane) {
  AirGroup& group = gAirGroups[groupId];
  gPlane[plane].state = PLANE_REPAIRING;
  NotePlaneChanged(plane);
  DropReadyCount(group);
  if (group.damagedCount < UINT8_MAX) ++group.damagedCount;
  LowerAirGroupMorale(groupId, 1);
  TakePilotOutOfPlane(plane);
}

// What happened to one transport plane on its run.
enum class RunResult { Lost, Crashed, Landed };

// Seats a pilot and flies the plane to the destination and back; a plane that nobody
// can fly stays home. Returns nothing for such a plane.
bool TakeOff(int16_t groupId, int32_t plane, Location& home) {
  AssignPilotToPlane(groupId, plane);
  const int32_t pilot = gPlane[plane].pilot;
  if (!IsPilotId(pilot)) return false;
  gPilot[pilot].missions = static_cast<int16_t>(std::min<int32_t>(gPilot[pilot].missions + 1, INT16_MAX));
  TakeSupply(home, 1);
  return true;
}

// The landing of a plane back from its leg: a crash when a troubled pilot meets the
// field's risk (the caller writes the loss off); a damaged plane, or a troubled pilot
// who fails again, lands hard. `landed` runs for every plane that came down whole,
// before a hard landing takes the pilot off it.
template <typename Landed>
RunResult LandTransport(int16_t groupId, int32_t plane, const FieldFactors& factors, int32_t risk, int32_t fatigueCost,
                        Landed landed) {
  const int32_t pilot = gPlane[plane].pilot;
  const bool undamaged = gPlane[plane].damage == 0;
  if (undamaged && IsPilotInTrouble(gPilot[pilot]) && Crashes(factors, risk)) return RunResult::Crashed;
  const bool hard = !undamaged || (IsPilotInTrouble(gPilot[pilot]) && LandsHard(factors, risk));
  landed();
  if (hard) LandHard(groupId, plane);
  AddFatigue(pilot, fatigueCost);
  return RunResult::Landed;
}

// ---- loads of ground elements

enum class LoadRule { Lift, Drop };

bool SlotQualifies(const Location& unit, int32_t slot, bool heavy, LoadRule rule) {
  const int16_t device = unit.devices[slot];
  if (!IsDeviceId(device) || (unit.deviceCounts[slot] < 1 && unit.disabledCounts[slot] < 1)) return false;
  const Device& row = gDevices[device];
  if (rule == LoadRule::Lift) {
    return row.type == DEVICE_TYPE_SQUAD || row.type == DEVICE_TYPE_ENGINEER || (heavy && row.loadCost <= 10);
  }
  return row.type == DEVICE_TYPE_SQUAD || (heavy && row.loadCost <= 6);
}

// The slot this plane's load comes from: from the cursor on, or from the aviation
// support elements while enough of them wait; -1 after two wraps without a load.
int32_t FindLoadSlot(int16_t unitId, int32_t cursor, bool heavy, LoadRule rule) {
  const Location& unit = gLocations[unitId];
  int32_t start = ((cursor % TOE_SLOTS) + TOE_SLOTS) % TOE_SLOTS;
  const int32_t support = FindSupportDeviceSlot(unitId);
  if (unit.aviationSupport > 0 && support >= 0 && unit.deviceCounts[support] > 3) start = support;
  for (int32_t step = 0; step < LOAD_SEARCH_STEPS; ++step) {
    const int32_t slot = (start + step) % TOE_SLOTS;
    if (SlotQualifies(unit, slot, heavy, rule)) return slot;
  }
  return -1;
}

bool IsSquadOrEngineer(int16_t device) {
  const int16_t type = gDevices[device].type;
  return type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_ENGINEER;
}

void MoveElements(Location& from, Location& to, int32_t slot, int32_t ready, int32_t disabled) {
  to.devices[slot] = from.devices[slot];
  from.deviceCounts[slot] = static_cast<int16_t>(from.deviceCounts[slot] - ready);
  to.deviceCounts[slot] = static_cast<int16_t>(std::min<int32_t>(to.deviceCounts[slot] + ready, INT16_MAX));
  to.disabledCounts[slot] = static_cast<int16_t>(std::min<int32_t>(to.disabledCounts[slot] + disabled, INT16_MAX));
}

// Moves one plane's load of the slot into the part; on a drop some landed elements are
// damaged.
void MoveLoad(int16_t aircraftType, int16_t partId, int16_t unitId, int32_t cursor, LoadRule rule) {
  const bool heavy = IsHeavyTransport(aircraftType);
  const int32_t slot = FindLoadSlot(unitId, cursor, heavy, rule);
  if (slot < 0) return;
  Location& unit = gLocations[unitId];
  Location& part = gLocations[partId];
  const int16_t device = unit.devices[slot];
  const bool pairs = heavy && (device == DEVICE_AVIATION_SUPPORT || IsSquadOrEngineer(device));
  if (unit.deviceCounts[slot] > 0) {
    if (device == DEVICE_AVIATION_SUPPORT && heavy && unit.deviceCounts[slot] > 3) MoveElements(unit, part, slot, 4, 0);
    const int32_t left = unit.deviceCounts[slot];
    const int32_t batch = pairs && left >= 2 ? 2 : (left >= 1 ? 1 : 0);
    if (batch == 0) return;
    int32_t hurt = 0;
    if (rule == LoadRule::Drop) hurt = RollRandom(100) < (batch == 2 ? 50 : 25) ? 1 : 0;
    MoveElements(unit, part, slot, batch - hurt, 0);
    unit.deviceCounts[slot] = static_cast<int16_t>(unit.deviceCounts[slot] - hurt);
    part.disabledCounts[slot] = static_cast<int16_t>(std::min<int32_t>(part.disabledCounts[slot] + hurt, INT16_MAX));
    return;
  }
  const int32_t disabled = heavy && IsSquadOrEngineer(device) && unit.disabledCounts[slot] >= 2 ? 2 : 1;
  unit.disabledCounts[slot] = static_cast<int16_t>(unit.disabledCounts[slot] - disabled);
  MoveElements(unit, part, slot, 0, disabled);
}

// ---- the runs

// One troop flight or pick-up of a group: the legs fly from home to `legs`; the part
// that receives the loads stands at `receiver`.
struct TroopRun {
  int16_t group;
  int16_t unit;
  int16_t home;
  int16_t legs;
  int16_t receiver;
  bool drop;
  bool pickup;
};

// The part of the unit at the receiving place, made there when none stands there yet;
// 0 when no unit slot is free.
int16_t ReceivingPart(const TroopRun& run) {
  const Location& at = gLocations[run.receiver];
  const int16_t found = FindUnitAtHex(run.unit, at.x, at.y);
  if (found > 0) return found;
  const int16_t part = FindFreeUnitSlot();
  if (part == 0) return 0;
  CreateGroundUnit(part, run.unit);
  PlaceAtLocationHex(part, run.receiver);
  if (run.drop) gLocations[part].stance = SHOCK_ATTACK;
  return part;
}

bool IsRunRefused(const TroopRun& run, const AircraftType& type) {
  const Location& home = gLocations[run.home];
  const Location& unit = gLocations[run.unit];
  const AirGroup& group = gAirGroups[run.group];
  if (IsGroundedHq(unit.hq)) return true;
  if (LocationDistance(run.home, run.legs) > type.range / 2 || run.home == run.legs) return true;
  if (IsSameSide(run.legs, run.home) == SIDE_DIFFERENT && unit.iconKind != AIRBORNE_SYMBOL) return true;
  if (home.rDamage >= (home.airfield + 4) * 5) return true;
  return home.supply < group.readyCount;
}

void DrawRouteLine(int16_t from, int16_t to) {
  GetPlayerNotices().DrawMapLine(gMapIcons[from].slotX, gMapIcons[from].slotY, gMapIcons[to].slotX, gMapIcons[to].slotY,
                                 ROUTE_LINE_COLOUR);
}

void AnnounceTroopRun(const TroopRun& run, int16_t part, const AircraftType& type) {
  const AirGroup& group = gAirGroups[run.group];
  DrawRouteLine(run.home, run.legs);
  if (!MessagesShownFor(group)) return;
  const Location& piece = gLocations[part];
  const char* at = gLocations[run.legs].name;
  const int32_t planes = group.readyCount;
  if (run.pickup) {
    ShowEventMessage(run.legs, 0, "%d x %.20s transporting %.20s %s ~ from %.20s", planes, type.name, piece.name,
                     UnitTypeName(piece), at);
  } else if (run.drop) {
    ShowEventMessage(run.legs, 0, "%d x %.20s dropping %.20s %s ~ at %.20s", planes, type.name, piece.name,
                     UnitTypeName(piece), at);
  } else {
    ShowEventMessage(run.legs, 0, "%d x %.20s transporting %.20s %s ~ to %.20s", planes, type.name, piece.name,
                     UnitTypeName(piece), at);
  }
}

// The whole unit has been flown: its empty record joins its parts at the receiving
// place and the group goes back to flying supplies.
void FinishTroopRun(const TroopRun& run) {
  AirGroup& group = gAirGroups[run.group];
  const Location& at = gLocations[run.receiver];
  PlaceAtLocationHex(run.unit, run.receiver);
  TickUserInterface();
  MergeSubUnits(run.unit, at.x, at.y);
  TickUserInterface();
  if (run.drop) gLocations[run.unit].stance = SHOCK_ATTACK;
  group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  group.missionTarget = 0;
  if (run.pickup) {
    group.pickupMode = 0;
    group.target = 0;
  }
}

void FlyTroopRun(const TroopRun& run) {
  AirGroup& group = gAirGroups[run.group];
  CountAirGroupPlanes(run.group);
  const int16_t aircraftType = group.aircraftType;
  const AircraftType& type = TypeOf(aircraftType);
  if (IsRunRefused(run, type)) return;
  const FieldFactors factors = FieldFactorsFor(run.home, run.legs);
  const int16_t part = ReceivingPart(run);
  if (part == 0) return;
  AnnounceTroopRun(run, part, type);

  const int32_t distance = LocationDistance(run.home, run.legs);
  const int32_t risk = 2 * distance + 20;
  const int32_t fatigueCost = 2 * distance;
  TrainTransportPilots(run.group);
  sShowInterception = true;
  Location& home = gLocations[run.home];
  int32_t planes[PLANES_PER_LIST];
  const int32_t count = ListAirGroupPlanes(run.group, planes, PLANES_PER_LIST);
  int32_t cursor = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t plane = planes[i];
    if (gPlane[plane].state != PLANE_READY) continue;
    if (!TakeOff(run.group, plane, home)) continue;
    const int32_t load = cursor++;
    if (FlyTransportLeg(plane, run.legs)) {
      LoseAirliftedLoad(aircraftType, run.unit, load);
      LowerAirGroupMorale(run.group, 2);
      DropReadyCount(group);
      continue;
    }
    const RunResult result = LandTransport(run.group, plane, factors, risk, fatigueCost, [&] {
      if (run.drop) {
        DropUnitLoad(aircraftType, part, run.unit, load);
      } else {
        LiftUnitLoad(aircraftType, part, run.unit, load);
      }
    });
    if (result == RunResult::Crashed) {
      LoseAirliftedLoad(aircraftType, run.unit, load);
      HandlePlaneLoss(plane, LOSS_NO_ENEMY);
      LowerAirGroupMorale(run.group, 2);
      DropReadyCount(group);
    }
  }
  sShowInterception = false;

  CountAirGroupPlanes(run.group);
  const Location& at = gLocations[run.receiver];
  const int16_t side = gLocations[run.unit].side;
  const int32_t cell = HexGridIndex(at.x, at.y);
  if (cell >= 0 && (side == 0 || side == 1) && gHexGridC[cell][side] == 0) gHexGridC[cell][side] = 2;
  if (ComputeGroundUnitStrength(run.unit) < 1) FinishTroopRun(run);
}

bool HasFlownToday(const AirGroup& group) { return group.distanceLoad >= 1; }

bool IsUnitOnGroupHex(int16_t groupId) {
  const int16_t unit = gAirGroups[groupId].missionTarget;
  return IsLiftableUnitId(unit) && IsSameHex(unit, GetAirGroupLocation(groupId));
}

// A troop order that cannot be flown (nothing to lift, or the unit gone from the
// field) turns the group to supply runs.
bool RevertUnflyableTroopOrder(int16_t groupId, bool clearDestination) {
  AirGroup& group = gAirGroups[groupId];
  if (group.mission != AIR_MISSION_TROOP_TRANSPORT || HasFlownToday(group) || group.pickupMode != 0) return false;
  if (!IsAirliftTargetUnusable(groupId, group.missionTarget) && IsUnitOnGroupHex(groupId)) return false;
  group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
  group.missionTarget = 0;
  if (clearDestination) group.target = 0;
  return true;
}

bool IsTransportGroupReady(const AirGroup& group) {
  return group.aircraftType != 0 && group.mission == AIR_MISSION_TROOP_TRANSPORT && group.readyCount > 0 &&
         IsLocationId(group.target) && IsLiftableUnitId(group.missionTarget);
}

}  // namespace

bool IsAirliftTargetUnusable(int16_t groupId, int16_t unitId) {
  if (!IsAirGroupId(groupId)) return true;
  AirGroup& group = gAirGroups[groupId];
  if (group.locationId == group.target) {
    group.missionTarget = 0;
    group.target = 0;
    return true;
  }
  if (!IsLiftableUnitId(unitId)) return true;
  const Location& unit = gLocations[unitId];
  const bool heavy = IsHeavyTransport(group.aircraftType);
  for (int32_t slot = 0; slot < AIRLIFT_CHECK_SLOTS; ++slot) {
    const int16_t device = unit.devices[slot];
    if (unit.deviceCounts[slot] < 1 || !IsDeviceId(device)) continue;
    if (IsSquadOrEngineer(device) || (heavy && gDevices[device].loadCost <= 10)) return false;
  }
  return true;
}

int32_t GroundFlakOfLocation(int16_t locationId, int16_t x, int16_t y, uint16_t altitude) {
  if (!IsLocationId(locationId)) return 0;
  Location& place = gLocations[locationId];
  if (place.x != x || place.y != y || place.supplyDemandFactor > FLAK_WORN_OUT || place.supply < 1) return 0;
  const int32_t height = altitude;
  const bool groundTroops = IsTroopLocationType(place.type);
  int32_t sum = 0;
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = place.devices[slot];
    if (device == 0) {
      // An empty slot fires nothing, yet takes its small-arms draw like any other.
      if (groundTroops && height < 2000) sum += RollRandom(0);
      continue;
    }
    if (!IsDeviceId(device)) continue;
    const Device& gun = gDevices[device];
    const int32_t ceiling = static_cast<uint16_t>(gun.ceiling);
    const int32_t count = place.deviceCounts[slot];
    if (ceiling > HEAVY_GUN_CEILING && height < ceiling / 4) continue;
    const bool antiAircraft = gun.type == DEVICE_TYPE_AA_GUN || gun.type == DEVICE_TYPE_DP_GUN;
    if (antiAircraft && ceiling >= height) {
      int32_t value = (RollRandom(100) + 100 * count * gun.effect) / 100;
      if (RollRandom(ceiling) < height) value /= 2;
      if (place.side == 0 || (place.side == 1 && gCampaignState.year < 43 && ceiling > HEAVY_GUN_CEILING)) value /= 2;
      if (4 * height > 3 * ceiling) value /= 2;
      sum += value;
    } else if (groundTroops && height < 2000) {
      // Small arms of troops reach planes that come in low.
      sum += count / 10 + RollRandom(std::max(count / 10, 0));
    }
  }
  if (place.supplyDemandFactor < 6) ++place.supplyDemandFactor;
  if (place.supplyDemandFactor > 3 || RollRandom(100) < place.rDamage) sum /= 2;
  if (sum > 0) ChangeDetectionLevel(locationId, 1);
  return sum;
}

void ApplyDestinationFlak(int32_t planeId, int16_t destination) {
  if (!IsPlaneId(planeId) || !IsLocationId(destination)) return;
  Plane& plane = gPlane[planeId];
  const int16_t groupId = plane.airGroup;
  if (!IsAirGroupId(groupId) || gAirGroups[groupId].side == gLocations[destination].side) return;
  const AircraftType& type = TypeOf(plane.aircraftType);
  const int16_t side = gAirGroups[groupId].side;
  const Location& over = gLocations[destination];
  const int32_t altitude = 4000 + RollRandom(4000);
  int32_t flak = 0;
  // Only the enemy's guns fire at the transports: counting every location of the hex
  // would have the troops already dropped there shoot down their own comrades' planes.
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].side != side) flak += GroundFlakOfLocation(id, over.x, over.y, static_cast<uint16_t>(altitude));
  }
  const int32_t evasion = RollRandomOneTo((altitude / 1000 + 1) * (type.cruiseSpeed / 10) + 1);
  if (evasion >= RollRandomOneTo(flak + 1)) return;

  if (plane.lastAttacker == -1) plane.lastAttacker = LOSS_TO_FLAK;
  LowerAirGroupMorale(groupId, 1);
  // Damage adds up wide so that the loss test sees all of it; the record keeps 255.
  int32_t damage = plane.damage + RollRandomOneTo(8);
  const int32_t heavyFire = flak / 100;
  if (RollRandom(100) < heavyFire + 5) {
    damage += RollRandomOneTo(100);
  } else if (RollRandom(100) < heavyFire + 10) {
    damage += RollRandomOneTo(50);
  }
  plane.damage = static_cast<uint8_t>(std::min<int32_t>(damage, UINT8_MAX));
  char line[FORMAT_LIMIT];
  if (damage >= type.durability) {
    HandlePlaneLoss(planeId, LOSS_TO_FLAK);
    LowerAirGroupMorale(groupId, 3);
    ShowEventMessage(destination, 9, "%s %.20s destroyed by flak", "**", type.name);
    FormatString(line, "%.20s destroyed by flak", type.name);
    AddCombatReportLine(line);
  } else if (damage >= 4) {
    ShowEventMessage(destination, 9, "%s %.20s damaged by flak", "::", type.name);
    FormatString(line, "%.20s damaged by flak", type.name);
    AddCombatReportLine(line);
  }
}

bool FlyTransportLeg(int32_t planeId, int16_t destination) {
  if (!IsPlaneId(planeId) || !IsLocationId(destination)) return false;
  ApplyDestinationFlak(planeId, destination);
  if (IsPlaneLost(planeId)) return true;
  if (HasReachedDurability(planeId)) return false;
  const int16_t groupId = gPlane[planeId].airGroup;
  if (!IsAirGroupId(groupId)) return false;
  const int16_t side = gAirGroups[groupId].side;
  const Location& over = gLocations[destination];
  const char* typeName = TypeOf(gPlane[planeId].aircraftType).name;
  for (int32_t c = 1; c < gFlightSlotCount && c < MAX_FLIGHTS; ++c) {
    if (!IsFlightOverHex(gFlights[c], over) || gFlightIcons[c].side == side) continue;
    if (!RollBelow(std::max<int32_t>(gFlights[c].lossTally, 0), 10)) continue;
    EngageEnemyPatrol(c, side, over);
    if (sShowInterception) {
      ShowEventMessage(destination, 9, "%.20ss flying to %.20s intercepted", typeName, over.name);
      sShowInterception = false;
    }
    AttackTransport(c, planeId);
    if (IsPlaneLost(planeId)) return true;
  }
  return false;
}

int32_t FindSupportDeviceSlot(int16_t unitId) {
  if (!IsLocationId(unitId)) return -1;
  const Location& unit = gLocations[unitId];
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    if (unit.devices[slot] == DEVICE_AVIATION_SUPPORT && unit.deviceCounts[slot] > 0) return slot;
  }
  return -1;
}

void LiftUnitLoad(int16_t aircraftType, int16_t partId, int16_t unitId, int32_t cursor) {
  if (!IsLiftableUnitId(partId) || !IsLiftableUnitId(unitId)) return;
  MoveLoad(aircraftType, partId, unitId, cursor, LoadRule::Lift);
  Location& part = gLocations[partId];
  part.controlTag = gLocations[unitId].controlTag;
  if (RollRandom(50) > part.rDamage && RollRandom(15000) > TypeOf(aircraftType).maxLoad) ++part.rDamage;
}

void DropUnitLoad(int16_t aircraftType, int16_t partId, int16_t unitId, int32_t cursor) {
  if (!IsLiftableUnitId(partId) || !IsLiftableUnitId(unitId)) return;
  MoveLoad(aircraftType, partId, unitId, cursor, LoadRule::Drop);
  Location& part = gLocations[partId];
  part.controlTag = gLocations[unitId].controlTag;
  if (RollRandom(95) > part.rDamage) ++part.rDamage;
}

void LoseAirliftedLoad(int16_t aircraftType, int16_t unitId, int32_t cursor) {
  if (!IsLiftableUnitId(unitId)) return;
  const bool heavy = IsHeavyTransport(aircraftType);
  const int32_t slot = FindLoadSlot(unitId, cursor, heavy, LoadRule::Drop);
  if (slot < 0) return;
  Location& unit = gLocations[unitId];
  const int16_t device = unit.devices[slot];
  int16_t& counts = unit.deviceCounts[slot] > 0 ? unit.deviceCounts[slot] : unit.disabledCounts[slot];
  int32_t lost = 1;
  if (heavy && device == DEVICE_AVIATION_SUPPORT && counts > 3) {
    lost = 4;
  } else if (heavy && (device == DEVICE_AVIATION_SUPPORT || IsSquadOrEngineer(device)) && counts >= 2) {
    lost = 2;
  }
  counts = static_cast<int16_t>(counts - lost);
  AddSidePoints(unitId, lost);
}

void DeliverSupplyLoad(int16_t aircraftType, int16_t destination, int16_t home) {
  if (!IsLocationId(destination) || !IsLocationId(home)) return;
  Location& from = gLocations[home];
  Location& to = gLocations[destination];
  const int32_t load = std::min<int32_t>(std::max<int32_t>(TypeOf(aircraftType).maxLoad / SUPPLY_LOAD_UNIT, 1),
                                         std::max<int32_t>(from.supply, 0));
  TakeSupply(from, load);
  // Troops in the field pick up only what they find of the drop.
  const int32_t arrived = IsTroopLocationType(to.type) ? RollRandom(load) : load;
  to.supply += arrived;
}

void LoseSupplyLoad(int16_t aircraftType, int16_t home) {
  if (!IsLocationId(home)) return;
  const AircraftType& type = TypeOf(aircraftType);
  int32_t load = type.maxLoad / SUPPLY_LOAD_UNIT;
  if (type.kind != KIND_TRANSPORT && load > 1) load /= 2;
  TakeSupply(gLocations[home], load);
}

int32_t TrainTransportPilots(int16_t groupId) {
  int32_t planes[PLANES_PER_LIST];
  const int32_t count = ListAirGroupPlanes(groupId, planes, PLANES_PER_LIST);
  for (int32_t i = 0; i < count; ++i) {
    const Plane& plane = gPlane[planes[i]];
    if (plane.state != PLANE_READY || !IsPilotId(plane.pilot)) continue;
    Pilot& pilot = gPilot[plane.pilot];
    if (pilot.experience < 80 && pilot.experience < RollRandom(25) + 55) ++pilot.experience;
  }
  return count;
}

void FlyTroopTransportAndDrops() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    ClearMapLines();
    AirGroup& group = gAirGroups[id];
    if (RevertUnflyableTroopOrder(id, false)) continue;
    if (!IsTransportGroupReady(group) || group.pickupMode != 0 || !IsUnitOnGroupHex(id)) continue;
    const int16_t home = GetAirGroupLocation(id);
    if (!IsLocationId(home)) continue;
    const int16_t destination = group.target;
    const bool drop = IsSameSide(destination, home) == SIDE_DIFFERENT;
    FlyTroopRun({id, group.missionTarget, home, destination, destination, drop, false});
  }
  RebuildMapIconIndex();
}

void FlyAirTransportPickups() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    ClearMapLines();
    AirGroup& group = gAirGroups[id];
    const int16_t lifted = group.missionTarget;
    if (group.pickupMode != 0 && !HasFlownToday(group) &&
        (!IsLiftableUnitId(lifted) || ComputeGroundUnitStrength(lifted) < 1)) {
      group.pickupMode = 0;
      group.mission = AIR_MISSION_SUPPLY_TRANSPORT;
      group.missionTarget = 0;
      group.target = 0;
      continue;
    }
    if (group.pickupMode == 0 || !IsTransportGroupReady(group)) continue;
    const int16_t unit = group.missionTarget;
    const int16_t home = GetAirGroupLocation(id);
    const int16_t pickupPoint = group.target;
    if (!IsLocationId(home) || !IsSameHex(unit, pickupPoint) || IsSameHex(unit, home)) continue;
    const Location& field = gLocations[pickupPoint];
    if (field.rDamage >= 5 * field.airfield + 20) continue;
    FlyTroopRun({id, unit, home, pickupPoint, home, false, true});
  }
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) RevertUnflyableTroopOrder(id, true);
  RebuildMapIconIndex();
}

void FlySupplyTransportMissions() {
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.aircraftType == 0 || group.mission != AIR_MISSION_SUPPLY_TRANSPORT || !IsLocationId(group.target) ||
        group.missionTarget != 0 || group.readyCount == 0 || HasFlownToday(group)) {
      continue;
    }
    const int16_t home = GetAirGroupLocation(id);
    if (!IsLocationId(home)) continue;
    CountAirGroupPlanes(id);
    const int16_t destination = group.target;
    const int16_t aircraftType = group.aircraftType;
    const AircraftType& type = TypeOf(aircraftType);
    Location& from = gLocations[home];
    const int32_t distance = LocationDistance(home, destination);
    if (distance > type.range / 2 || IsSameSide(destination, home) == SIDE_DIFFERENT) continue;
    if (from.rDamage >= 5 * from.airfield + 20 || from.supply < group.readyCount) continue;

    DrawRouteLine(home, destination);
    if (MessagesShownFor(group)) {
      ShowEventMessage(destination, 9, "%d x %.20s transporting supplies ~ to %.20s", group.readyCount, type.name,
                       gLocations[destination].name);
    }
    TrainTransportPilots(id);
    const FieldFactors factors{20 * gLocations[destination].airfield, gLocations[destination].rDamage};
    const int32_t risk = 2 * distance + 20;
    const int32_t fatigueCost = 2 * distance;
    int32_t planes[PLANES_PER_LIST];
    const int32_t count = ListAirGroupPlanes(id, planes, PLANES_PER_LIST);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t plane = planes[i];
      if (gPlane[plane].state != PLANE_READY || !TakeOff(id, plane, from)) continue;
      RunResult result = RunResult::Lost;
      if (!FlyTransportLeg(plane, destination)) {
        result = LandTransport(id, plane, factors, risk, fatigueCost,
                               [&] { DeliverSupplyLoad(aircraftType, destination, home); });
      }
      if (result == RunResult::Landed) continue;
      LoseSupplyLoad(aircraftType, home);
      if (result == RunResult::Crashed) HandlePlaneLoss(plane, LOSS_CRASH);
      LowerAirGroupMorale(id, 2);
      DropReadyCount(group);
    }
  }
}
