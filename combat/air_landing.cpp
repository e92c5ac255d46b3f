#include "combat/air_landing.h"

#include <algorithm>
#include <cstring>

#include "combat/air_transfers.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/air_group_places.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

// Where the phase banners of the air phases are placed.
constexpr int16_t BANNER_PLACE = 342;
// A carrier deck beyond this much system and flood damage takes no planes.
constexpr int32_t WRECKED_DECK_DAMAGE = 50;
// Damage points above which a landed plane goes to repair.
constexpr int32_t REPAIR_DAMAGE = 4;

bool IsFlightRow(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS; }
bool IsFloatKind(int32_t kind) { return kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER; }

// The flight the plane flies in; 0 when its flight field holds no row.
int32_t FlightOf(const Plane& plane) { return IsFlightRow(plane.flight) ? plane.flight : 0; }

// The group a flying plane lands with: its flight's (a diverted flight's sub-group),
// else its own.
int16_t LandingGroup(const Plane& plane) {
  const int32_t flight = FlightOf(plane);
  if (flight != 0 && IsAirGroupId(gFlights[flight].airGroup)) return gFlights[flight].airGroup;
  return plane.airGroup;
}

int32_t FlightDistance(const Plane& plane) {
  const int32_t flight = FlightOf(plane);
  return flight != 0 ? std::max<int32_t>(gFlights[flight].distance, 0) : 0;
}

int16_t LandingPlace(int16_t group) {
  const int16_t place = IsAirGroupId(group) ? GetAirGroupLocation(group) : 0;
  return place >= 1 && IsLocationRow(place) ? place : 0;
}

int32_t WeatherOver(int16_t place) { return place != 0 ? gLocations[place].localWeather : 0; }

// A bound the rules let fall below zero draws as 0.
int32_t Bound(int32_t n) { return std::max(n, 0); }

// What the two landing tests read of one plane.
struct LandingCase {
  const Plane* plane = nullptr;
  const Pilot* pilot = nullptr;
  const AircraftType* type = nullptr;
  const AirGroup* group = nullptr;
  int16_t place = 0;
  int16_t ship = 0;  // the ship the group is aboard, 0 ashore
  int32_t dist = 0;
  int32_t target = 0;

  int32_t Experience() const { return pilot->experience; }
  bool Floats() const { return IsFloatKind(type->kind); }
  int32_t DeckDamage() const { return gShips[ship].damage + gShips[ship].flooding; }
};

bool ReadLandingCase(int32_t planeId, LandingCase& c) {
  if (!IsPlaneId(planeId)) return false;
  const Plane& plane = gPlane[planeId];
  const int16_t group = LandingGroup(plane);
  if (!IsPilotId(plane.pilot) || !IsAirGroupId(group)) return false;
  c.type = FindAircraftType(plane.aircraftType);
  if (c.type == nullptr) return false;
  c.plane = &plane;
  c.pilot = &gPilot[plane.pilot];
  c.group = &gAirGroups[group];
  c.place = LandingPlace(group);
  const int32_t ship = c.group->locationId - SHIP_ID_BASE;
  c.ship = c.group->locationId > SHIP_ID_BASE && IsShipId(ship) ? static_cast<int16_t>(ship) : 0;
  c.dist = FlightDistance(plane);
  const int32_t flight = FlightOf(plane);
  c.target = flight != 0 ? gFlights[flight].target : 0;
  return true;
}

// The score's start: the weather, then the pilot's tiredness and skill.
int32_t PilotScore(const LandingCase& c) {
  int32_t w = WeatherOver(c.place);
  const int32_t fatigue = c.pilot->fatigue;
  if (RollRandom(100) < fatigue - 5) ++w;
  else if (fatigue < RollRandom(5) + 5) --w;
  if (RollRandom(50) > c.Experience()) ++w;
  else if (c.Experience() > RollRandom(100)) --w;
  return w;
}

// Landing in the dark or on a deck.
int32_t HardApproach(const LandingCase& c, int32_t w) {
  if (RollBelow(Bound(c.Experience()), 50)) return w + 3;
  if (RollBelow(Bound(c.Experience()), 100)) return w + 1;
  return w;
}

// A land-based group standing with a task force has no field of its own to come to.
int32_t LandGroupAtSea(const LandingCase& c, int32_t w) {
  if (!c.Floats() && c.group->locationId >= FIRST_TF_ID && c.group->homeLocation < SHIP_ID_BASE) ++w;
  return w;
}

// The last draw of both tests: one-hex flights are far safer.
bool ScoreFails(const LandingCase& c, int32_t w) {
  w = std::max(w, 0);
  return c.dist > 1 ? RollRandom(800) < w : RollRandom(60000) < w;
}

// Puts the plane down with its group: damaged beyond a few points it goes to repair
// without its pilot, else it is ready; its flight and damage points are cleared.
void LandPlane(int32_t planeId, int16_t group, bool damageCounts) {
  Plane& plane = gPlane[planeId];
  AirGroup* row = IsAirGroupId(group) ? &gAirGroups[group] : nullptr;
  if (damageCounts && plane.damage > REPAIR_DAMAGE) {
    TakePilotOutOfPlane(planeId);
    plane.state = PLANE_REPAIRING;
    if (row != nullptr) ++row->damagedCount;
  } else {
    plane.state = PLANE_READY;
    if (row != nullptr) ++row->readyCount;
  }
  NotePlaneChanged(planeId);
  if (row != nullptr && row->flyingCount > 0) --row->flyingCount;
  const int32_t flight = FlightOf(plane);
  if (flight != 0 && gFlights[flight].planeCount > 0) --gFlights[flight].planeCount;
  plane.flight = 0;
  plane.damage = 0;
}

// The flight comes home: its icon and target hex move to the group's place.
void BringFlightHome(int32_t flight, int16_t place) {
  if (flight == 0 || place == 0) return;
  MapIcon& icon = gFlightIcons[flight];
  icon.slotX = gMapIcons[place].slotX;
  icon.slotY = gMapIcons[place].slotY;
  gFlights[flight].destX = gLocations[place].x;
  gFlights[flight].destY = gLocations[place].y;
}

// One airborne plane with a pilot lands, or is lost on the way.
void LandPilotedPlane(int32_t planeId) {
  Plane& plane = gPlane[planeId];
  Pilot& pilot = gPilot[plane.pilot];
  AddPilotExperience(plane.pilot, 1);
  const int16_t group = LandingGroup(plane);
  const int16_t place = LandingPlace(group);
  const int32_t flight = FlightOf(plane);
  BringFlightHome(flight, place);
  if (flight != 0 && gFlights[flight].mission == FLIGHT_KIND_TRAINING) AddPilotExperience(plane.pilot, 1);

  const int32_t dist = FlightDistance(plane);
  const AircraftType* type = FindAircraftType(plane.aircraftType);
  if (dist == 0 || type == nullptr) {
    LandPlane(planeId, group, dist != 0);
    return;
  }
  const int32_t odds = dist == 1 ? 90 : dist > type->range / 4 ? 50 : 70;
  // Fatigue is a byte: it holds at its top rather than wrapping round to a rested pilot.
  pilot.fatigue = static_cast<uint8_t>(std::min(pilot.fatigue + 4 * dist, 255));
  const int32_t exposure = 2 * dist + WeatherOver(place);
  const int32_t durability = type->durability;

  if (pilot.leader == 0 && plane.damage > durability / 2) {
    if (RollRandom(odds) < exposure && plane.damage > RollRandom(durability / 2) + 5) {
      HandlePlaneLoss(planeId, plane.lastAttacker);
      LowerAirGroupMorale(group, 2);
      return;
    }
    LandPlane(planeId, group, true);
    return;
  }
  if (TestLandingLoss(planeId)) {
    HandlePlaneLoss(planeId, LOSS_CRASH);
    LowerAirGroupMorale(group, 2);
    return;
  }
  if (TestLandingDamage(planeId)) {
    // Counted wide and held at 255 in the record: a wrapped byte would land a heavy
    // type whose damage passed its durability as merely damaged.
    const int32_t damage = plane.damage + RollRandom(durability);
    plane.damage = static_cast<uint8_t>(std::min(damage, 255));
    LowerAirGroupMorale(group, 1);
    if (damage >= durability) {
      HandlePlaneLoss(planeId, LOSS_CRASH);
      LowerAirGroupMorale(group, 1);
      return;
    }
    TakePilotOutOfPlane(planeId);
  } else if ((RollAbove(Bound(exposure), 9) && RollRandom(100) < durability) || exposure == 1) {
    // Held at 255 for the same reason: a bumpy landing never clears damage.
    plane.damage = static_cast<uint8_t>(std::min(plane.damage + RollRandomOneTo(6), 255));
  }
  LandPlane(planeId, group, true);
}

}  // namespace

void MergeStrikeFlights() {
  const int32_t last = std::min<int32_t>(gFlightSlotCount, MAX_FLIGHTS);
  auto isStrike = [](const Flight& f) { return f.planeCount > 0 && f.target != 0 && f.mission == FLIGHT_KIND_STRIKE; };
  for (int32_t keep = 1; keep < last; ++keep) {
    const Flight& into = gFlights[keep];
    if (!isStrike(into)) continue;
    bool merged[MAX_FLIGHTS] = {};
    bool any = false;
    for (int32_t other = 1; other < last; ++other) {
      const Flight& from = gFlights[other];
      if (other == keep || !isStrike(from) || from.target != into.target || from.airGroup != into.airGroup) continue;
      merged[other] = true;
      any = true;
    }
    if (!any || gPlane == nullptr) continue;
    for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
      Plane& plane = gPlane[id];
      if (!IsFlightRow(plane.flight) || !merged[plane.flight]) continue;
      --gFlights[plane.flight].planeCount;
      ++gFlights[keep].planeCount;
      plane.flight = static_cast<int16_t>(keep);
      NotePlaneJoinedFlight();
    }
  }
}

bool TestLandingLoss(int32_t planeId) {
  LandingCase c;
  if (!ReadLandingCase(planeId, c) || c.dist == 0) return false;
  const int32_t deckDamage = c.ship != 0 && !c.Floats() ? c.DeckDamage() : 0;
  if (c.ship != 0 && deckDamage > WRECKED_DECK_DAMAGE) return true;

  int32_t w = PilotScore(c);
  const int32_t longLeg = c.type->range / 3;
  const int32_t farLeg = c.type->range / 4;
  const bool seaToSea = c.place >= FIRST_TF_ID && c.target >= FIRST_TF_ID;
  if (c.dist == longLeg && seaToSea && RollRandom(100) > c.Experience()) w += 3;
  else if (c.dist > farLeg && c.place < FIRST_UNIT_ID && RollRandom(100) > c.Experience()) w += 2;
  else if (c.dist > 1 && seaToSea && RollRandom(100) > c.Experience()) w += 1;
  if (gAirPhase == AIR_PHASE_NIGHT) w = HardApproach(c, w);

  if (c.group->side == gComputerSide) {
    if (gDifficulty == 2) w = w * 75 / 100;
    else if (c.dist == 1) w /= 4;
    else if (gDifficulty == 3) w /= 2;
  }
  w = LandGroupAtSea(c, w);
  return ScoreFails(c, w);
}

bool TestLandingDamage(int32_t planeId) {
  LandingCase c;
  if (!ReadLandingCase(planeId, c)) return false;
  int32_t facility = 0;
  int32_t fieldDamage = 0;
  if (c.ship != 0) {
    const ShipClass* shipClass = FindShipClass(c.ship);
    const int32_t capacity = shipClass != nullptr ? shipClass->capacity : 0;
    facility = c.Floats() ? 10 * capacity : capacity;
    fieldDamage = c.Floats() ? 0 : c.DeckDamage();
  } else {
    const Location& field = gLocations[c.place];
    const bool waterOrPatrol = c.type->kind == KIND_PATROL || c.Floats();
    facility = (waterOrPatrol ? 100 : 20) * field.airfield;
    fieldDamage = waterOrPatrol ? 0 : field.rDamage;
  }
  if (c.dist == 0) return false;

  int32_t w = PilotScore(c);
  if (RollRandom(200) > facility && RollRandom(50) > c.Experience()) ++w;
  else if (RollRandom(200) < facility && RollRandom(100) > c.Experience()) --w;
  if (c.place >= FIRST_TF_ID) w = HardApproach(c, w);
  if (RollRandom(Bound(c.type->durability)) < c.plane->damage && RollRandom(150) > c.Experience()) w *= 10;
  if (RollRandom(100) < fieldDamage && RollRandom(50) > c.Experience()) w *= 10;
  else if (RollRandom(100) < fieldDamage && RollRandom(100) > c.Experience()) w *= 5;

  if (c.group->side == gComputerSide) {
    if (gDifficulty == 2) w = w * 75 / 100;
    else if (gDifficulty == 3) w /= 2;
  }
  w = LandGroupAtSea(c, w);
  return ScoreFails(c, w);
}

void LandAircraftAndAssignPilots() {
  MergeStrikeFlights();
  SetTraceCode(1601);
  DivertCarrierPlanes();
  SetTraceCode(1602);
  if (gAirPhase == AIR_PHASE_TRANSPORT) {
    if (gCampaignState.turn > 0) ShowEventMessage(BANNER_PLACE, 9, "PILOT ASSIGNMENT PHASE");
    AssignPilotsToReadyPlanes();
    SetTraceCode(1603);
  }
  ShowEventMessage(BANNER_PLACE, 9, "AIRCRAFT LANDING");
  SetTraceCode(1604);

  if (gPlane != nullptr) {
    for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
      const Plane& plane = gPlane[id];
      if (plane.flight <= 0 && plane.state != PLANE_FLYING) continue;
      if (IsPilotId(plane.pilot)) {
        LandPilotedPlane(id);
      } else {
        // A plane that lost its pilot in the air still comes down with its group, or
        // it would stay airborne with no flight to belong to.
        LandPlane(id, LandingGroup(plane), FlightDistance(plane) != 0);
      }
    }
    SetTraceCode(1605);

    for (int32_t id = 1; id < gPlaneCount && id < MAX_PLANES; ++id) {
      const Plane& plane = gPlane[id];
      if (!IsPilotId(plane.pilot)) continue;
      const bool tired = gPilot[plane.pilot].fatigue > RollRandomOneTo(33);
      if (tired || plane.state != PLANE_READY) TakePilotOutOfPlane(id);
    }
    SetTraceCode(1606);
  }

  std::memset(gFlights, 0, sizeof(gFlights));
  gFlightFreeHead = 0;
  gFlightSlotCount = 0;
  // The strike lead names a flight of this table: the next phase's first strike leads
  // afresh, rather than following whatever flight (a patrol) reuses that slot.
  gStrikeLeadFlight = 0;
  CountAirGroupPlanes(-1);
  SetTraceCode(1615);
}
