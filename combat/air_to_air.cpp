/*
 * Fights the air battles of a raid over its target: patrols against escorts and sweeps, then
 * against the strike planes, and patrols against reconnaissance flights. ResolveInterception and
 * ResolveAirToAirCombat pair the flights, Engage sets the bounce flag and hands each pair to
 * ResolveFlightEngagement, and that sends plane against plane into ResolveFighterDuel or
 * ResolveAttackOnBomber. Those fire through FireWeaponsAtPlane and ApplyGunBurst, which store
 * damage and report a loss. Disorder, radar detection and the number of engagements carry over
 * from one fight to the next and decide who still attacks. Nearly every choice is a random draw,
 * so changing the order or number of draws changes all results after it.
 */
#include "combat/air_to_air.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ranges>
#include <span>
#include <vector>

#include "combat/flight_planes.h"
#include "engine/formatter.h"
#include "engine/sound_random.h"
#include "world/air_group.h"
#include "world/air_group_lists.h"
#include "world/air_group_morale.h"
#include "world/air_group_places.h"
#include "world/aircraft_tally.h"
#include "world/campaign_state.h"
#include "world/combat_support.h"
#include "world/combat_tallies.h"
#include "world/device.h"
#include "world/dice.h"
#include "world/index_checks.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/flight_plane_index.h"
#include "world/headquarters.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/strike_rosters.h"
#include "world/task_force_missions.h"

// Marks a surprise attack and helps the attacker in both kinds of plane combat. Engage sets it
// before each pass; ChooseAttackAspect can raise it during a pass, and it then stands for the rest
// of that pass.
uint8_t gBounceFlag = 0;
// Tells ChooseAttackAspect that the target of a duel is now the one attacking, which shuts off the
// surprise choice. ResolveFighterDuel leaves it at 0 on every way out.
uint8_t gDuelCounterAttack = 0;
// Set by the caller around the combat of a raid; here it decides whether the closing message is
// shown.
uint8_t gRaidAirCombat = 0;

namespace {

constexpr int16_t DEVICE_AIRCRAFT_CANNON = 0;
constexpr int16_t DEVICE_AIRCRAFT_RADAR = 9;
constexpr int16_t DEVICE_AA_ROCKET = 11;
constexpr int32_t HEAVY_DURABILITY = 49;  // above it a bomber counts as heavy
constexpr int32_t GUN_SOUND = 1145;       // + a draw below 11
constexpr int32_t EVADE_SOUND = 1154;
constexpr int32_t LOSS_SOUND = 1156;      // + a draw below 8
constexpr int32_t BOUNCE_SOUND = 1170;

// How well an attack from each aspect lets the attacker close in.
constexpr int32_t ASPECT_FACTOR[8] = {45, 35, 25, 40, 30, 20, 20, 20};

// The aspects (bits) at which a weapon of each facing can fire.
constexpr uint8_t FACING_ASPECTS[8] = {
    (1 << 0) | (1 << 3), (1 << 1) | (1 << 4), (1 << 2) | (1 << 5), (1 << 0) | (1 << 1) | (1 << 2),
    (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6), (1 << 2), (1 << 5) | (1 << 6), (1 << 7),
};

// Stands in for an unknown type, so that callers can read fields without a null test.
// ResolveFighterDuel recognises it by its empty name.
const AircraftType kNoType{};
const Device kNoDevice{};

// Wide damage of the plane under fire in FireWeaponsAtPlane: the record keeps at most
// 255, but the loss test must see the whole sum of the bursts.
int32_t sWidePlane = 0;
// Starts from the stored damage. With 250 stored and 40 more from bursts it reaches 290 while the
// record stops at 255; a plane of durability 220 is lost at 275, which the record alone could not
// show.
int32_t sWideDamage = 0;
// Set when a rocket salvo was fired in the attack under way.
bool sRocketFired = false;

// Row 0 is no flight: a plane outside any flight carries 0 there, so the lower bound matters as
// much as the upper one.
bool ValidFlight(int32_t flight) { return flight >= 1 && flight < MAX_FLIGHTS; }

// A draw whose bound a record could push below 0 draws with bound 0.
int32_t Roll(int32_t n) { return RollRandom(std::max(n, 0)); }
int32_t RollOneTo(int32_t n) { return RollRandomOneTo(std::max(n, 0)); }
// Two draws compared, the one below a drawn first.
bool Below(int32_t a, int32_t b) { return RollBelow(std::max(a, 0), std::max(b, 0)); }
bool Above(int32_t a, int32_t b) { return RollAbove(std::max(a, 0), std::max(b, 0)); }

// The kinds that may meet a raid as a patrol; a patrol flight of another kind is passed over by
// IsDefendingPatrol.
bool IsFighterKind(uint8_t kind) {
  return kind == KIND_FIGHTER || kind == KIND_FIGHTER_BOMBER || kind == KIND_NIGHT_FIGHTER || kind == KIND_JET_FIGHTER ||
         kind == KIND_FLOAT_FIGHTER;
}

const AircraftType& TypeOf(int32_t id) {
  const AircraftType* type = FindAircraftType(id);
  return type != nullptr ? *type : kNoType;
}
const AircraftType& FlightType(const Flight& flight) { return TypeOf(flight.aircraftType); }
// Callers that care must still test the id: a blank record whose type reads 0 would look like
// DEVICE_AIRCRAFT_CANNON, which is why FirepowerBearing tests IsDeviceId as well.
const Device& DeviceOf(int32_t id) { return IsDeviceId(id) ? gDevices[id] : kNoDevice; }

int16_t FlightSide(int32_t flight) { return gFlightIcons[flight].side; }

// Compares the flight's destination, not its target field, so a patrol counts as present wherever
// it was sent from. The location must be a valid row.
bool FlightOverHex(const Flight& flight, int16_t location) {
  const Location& row = gLocations[location];
  return flight.destX == row.x && flight.destY == row.y;
}

// The flight, pilot and plane counters below saturate where their fields would wrap:
// a wrapped disorder or fatigue would rest a worn-out flight or pilot, a wrapped radar
// detection would hide a well-watched flight, and wrapped damage would mend a plane.
void AddDisorder(Flight& flight, int32_t amount) {
  // lossTally is the disorder that the draws for attacking, bouncing and going on are measured
  // against.
  flight.lossTally = static_cast<int16_t>(std::clamp<int32_t>(flight.lossTally + amount, INT16_MIN, INT16_MAX));
}
void AddRadarDetection(Flight& flight, int32_t amount) {
  flight.radarDetection = static_cast<uint8_t>(std::clamp<int32_t>(flight.radarDetection + amount, 0, 255));
}
void AddFatigue(int32_t pilot, int32_t amount) {
  // Only the upper end is held below, so amounts must not be negative.
  if (!IsPilotId(pilot)) return;
  gPilot[pilot].fatigue = static_cast<uint8_t>(std::min<int32_t>(gPilot[pilot].fatigue + amount, 255));
}
void StoreDamage(Plane& plane, int32_t damage) { plane.damage = static_cast<uint8_t>(std::clamp(damage, 0, 255)); }

int32_t PilotSkill(const Plane& plane) { return GetPilotEffectiveSkill(plane.pilot); }

// The flight a plane flies in, or null for a plane outside any flight.
Flight* PlaneFlight(const Plane& plane) { return ValidFlight(plane.flight) ? &gFlights[plane.flight] : nullptr; }
int32_t FlightPlanes(const Plane& plane) {
  const Flight* flight = PlaneFlight(plane);
  return flight != nullptr ? flight->planeCount : 0;
}
int16_t PlaneSide(const Plane& plane) { return ValidFlight(plane.flight) ? FlightSide(plane.flight) : 0; }

// A plane shot down is known by its freed row, not by its damage. Anything needed from the row
// after an attack, such as its type, has to be read before the attack.
bool IsLost(int32_t plane) { return gPlane[plane].state == PLANE_FREE; }
bool BothFlying(int32_t a, int32_t b) { return IsPlaneId(a) && IsPlaneId(b) && !IsLost(a) && !IsLost(b); }

// The attacker's flight goes to the height of the target's; returns that height.
int32_t MeetTargetAltitude(const Plane& attacker, const Plane& target) {
  // Moves the attacker's whole flight, not just this plane, so the height advantage of a flight is
  // spent in its first attack. A target outside any flight counts as height 0.
  Flight* flightP = PlaneFlight(attacker);
  const Flight* flightQ = PlaneFlight(target);
  const int32_t height = flightQ != nullptr ? flightQ->altitude : 0;
  if (flightP != nullptr) flightP->altitude = static_cast<uint16_t>(height);
  return height;
}

bool IsTaskForceOnAirCombat(int16_t location) {
  return IsTaskForceId(location) && gLocations[location].mission == TF_MISSION_AIR_COMBAT;
}

// An enemy fighter patrol over the target: the flights that meet a raid.
bool IsDefendingPatrol(int32_t flight, int16_t target, int16_t raidSide) {
  const Flight& patrol = gFlights[flight];
  return patrol.inUse != 0 && patrol.planeCount > 0 && patrol.mission == FLIGHT_KIND_PATROL &&
         FlightOverHex(patrol, target) && FlightSide(flight) != raidSide && IsFighterKind(FlightType(patrol).kind);
}

// Whether a patrol over the target drives the reconnaissance flight off, each patrol's
// attack made by `attack`.
template <typename FlightIds, typename Attack>
bool DrivesOffReconAmong(int16_t target, int32_t recon, const FlightIds& flights, Attack attack) {
  if (target < 1 || target >= MAX_LOCATIONS || !ValidFlight(recon) || gFlights[recon].planeCount <= 0) return false;
  for (const int32_t p : flights) {
    // The ids ascend, so the first one past the flights in use ends the search.
    if (p >= gFlightSlotCount || p >= MAX_FLIGHTS) break;
    // The first patrol that succeeds ends the search; later patrols take no draws.
    if (IsDefendingPatrol(p, target, FlightSide(recon)) && attack(p, recon)) return true;
  }
  return false;
}

// At least 1, so the range from 1 to here is empty and never runs backwards when no flight slot is
// in use.
int32_t FlightScanEnd() { return std::clamp<int32_t>(gFlightSlotCount, 1, MAX_FLIGHTS); }

// The patrol's attack on the reconnaissance flight, their planes taken from `ids`
// (ascending, holding every plane of both).
template <typename PlaneIds>
bool CapAttacksReconAmong(int32_t patrol, int32_t recon, const PlaneIds& ids) {
  // One walk picks a plane from each flight: every flying plane takes the place of the earlier
  // choice with a chance of one in its flight's plane count. A flight can end up with no choice at
  // all; with four planes that happens in about a third of the walks.
  int32_t reconPlane = 0;
  int32_t patrolPlane = 0;
  for (const int32_t id : ids) {
    const Plane& plane = gPlane[id];
    if (plane.state != PLANE_FLYING) continue;
    if (plane.flight == recon) {
      if (Roll(gFlights[recon].planeCount) == 0) reconPlane = id;
    } else if (plane.flight == patrol) {
      if (Roll(gFlights[patrol].planeCount) == 0) patrolPlane = id;
    } else {
      // Planes of other flights are left before the draw below, so walking the whole table and
      // walking a list of just these two flights take the same draws.
      continue;
    }
    // Once both sides have a plane, each further plane of the two flights brings a 4 in 100 chance
    // to settle on the current pair.
    if (reconPlane != 0 && patrolPlane != 0 && Roll(100) < 4) break;
  }
  // Only the draws 0, 1 and 2 of 100 lead to an attack, so a patrol rarely reaches the
  // reconnaissance flight.
  if (reconPlane == 0 || patrolPlane == 0 || Roll(100) > 2) return false;
  ResolveAttackOnBomber(patrolPlane, reconPlane);
  // Damage is not enough: the flight is driven off only when the chosen plane is shot down.
  return IsLost(reconPlane);
}

void ShowGroupMessage(const char* format, int16_t group) {
  char name[FORMAT_LIMIT];
  FormatAirGroupName(group, name);
  ShowCombatMessage(format, name);
}

void QueueGunSound() { QueueSoundEffect(20, PickSoundVariant(GUN_SOUND, 11), 5); }

void ShowFiring(int32_t shooter, int32_t target, int32_t range) {
  QueueGunSound();
  ShowCombatMessage("%.20s firing at %.20s, range %d", TypeOf(gPlane[shooter].aircraftType).name,
                    TypeOf(gPlane[target].aircraftType).name, range);
}

// One engagement pass with the bounce flag as the caller wants it.
void Engage(int32_t attacker, int32_t defender, bool bounce) {
  // Written before every pass, because the pass before may have left the flag raised through
  // ChooseAttackAspect.
  gBounceFlag = bounce ? 1 : 0;
  ResolveFlightEngagement(attacker, defender);
}

void Bounce(int32_t first, int32_t second) {
  char a[FORMAT_LIMIT];
  char b[FORMAT_LIMIT];
  FormatAirGroupName(gFlights[first].airGroup, a);
  FormatAirGroupName(gFlights[second].airGroup, b);
  ShowCombatMessage("%s bounces %s", a, b);
  QueueSoundEffect(10, BOUNCE_SOUND, 5);
  // The surprised flight answers in a second pass without the bounce, with whatever planes it
  // still has flying.
  Engage(first, second, true);
  Engage(second, first, false);
}

// The flight-level results of one engagement.
struct EngagementSide {
  int32_t flight;
  int32_t lost = 0;
  // Counts attacks that raised a plane's damage by more than 5, so one plane hit in two attacks
  // counts twice.
  int32_t damaged = 0;
};

// Takes a lost plane's type off the raid roster its flight counts on.
void TakeOffRoster(int32_t type, int16_t kind) {
  if (!IsAircraftTypeId(type)) return;
  // The mission picks the roster: strike, kamikaze, minelaying and atomic flights use the strike
  // roster, all others, patrols included, the escort roster. RosterEmptied relies on this split.
  bool bomber = kind == FLIGHT_KIND_STRIKE || kind == FLIGHT_KIND_KAMIKAZE || kind == FLIGHT_KIND_MINELAYING ||
                kind == FLIGHT_KIND_ATOMIC;
  int32_t& count = (bomber ? gStrikePlanesByType : gEscortPlanesByType)[type];
  if (count > 0) --count;
}

// What one attack did to one plane: counted, and shown and tallied on the open panel.
void CountResult(EngagementSide& side, int32_t type, bool lost, int32_t damageRise, int32_t& shown) {
  // Disorder and the side's counts are kept whether or not the panel is open; the messages, sounds
  // and tallies further down need the open panel. A rise in damage of 5 or less counts as nothing.
  Flight& flight = gFlights[side.flight];
  if (lost) {
    AddDisorder(flight, 2);
    ++side.lost;
    TakeOffRoster(type, flight.mission);
  } else if (damageRise > 5) {
    AddDisorder(flight, 1);
    ++side.damaged;
  } else {
    return;
  }
  if (!IsAirCombatPanelOpen()) return;
  static const char kStars[] = "**********";
  // Points into the string so that the row of stars grows with each result: the first shows one
  // star, the tenth ten, the eleventh one again. Both sides share the counter.
  const char* stars = kStars + (9 - shown % 10);
  ++shown;
  ShowCombatMessage(lost ? "%s %.20s destroyed" : "%s %.20s damaged", stars, TypeOf(type).name);
  if (lost) PlaySoundEffectIfQuiet(20, PickSoundVariant(LOSS_SOUND, 8));
  // A loss is already in the type tally through HandlePlaneLoss.
  AddSideAircraftTotal(type, lost ? 0 : 1, 1);
  if (!lost) TallyAircraftType(type, 0, 0);
}

bool RosterEmptied(int32_t type, int32_t atStart) {
  // A type that had no planes on the escort roster when the engagement began cannot end it; only a
  // count that ran out during the fighting does.
  return IsAircraftTypeId(type) && atStart > 0 && gEscortPlanesByType[type] < 1;
}

// The defender's burst repeats while the attacker presses on: another pass when a
// draw below 6 × range falls below one below the burst's strength.
int32_t BurstDamage(int32_t pen, int32_t armor, int32_t durability, int32_t base, int32_t strength, int32_t range) {
  // Each comparison of two draws takes the left draw first.
  const auto above = [](int32_t a, int32_t b) { return RollAbove(std::max(a, 0), std::max(b, 0)); };
  const auto below = [](int32_t a, int32_t b) { return RollBelow(std::max(a, 0), std::max(b, 0)); };
  // Set afresh on each pass, so the last pass decides the damage. For a base of 20, penetration
  // below armor can give 20 / 4 + 1 = 6, equal penetration 11 or 21, and the last case 21 or a
  // draw from 20 to 39.
  int32_t u = 0;
  while (true) {
    // When the durability draw fails, even a weapon that cannot pierce the armor goes on to the
    // last case and does full damage. The more durable the target, the less often that happens.
    if (pen < armor && above(durability, 30)) {
      u = base / 4 + 1;
    } else if (pen == armor) {
      u = above(durability, 60) ? base / 2 + 1 : base + 1;
    } else {
      u = above(durability, 90) ? base + 1 : base + Roll(base);
    }
    // Fragile planes suffer most: the lower the durability, the likelier its draw falls below the
    // other one and trebles the damage.
    if (below(durability, 20)) u *= 3;
    // A weapon weaker than the armor gets one pass, and damage of 100 or more needs no further
    // one.
    if (pen < armor || u >= 100) break;
    // Each repeat comes from one step closer, down to 1, which makes yet another pass likelier.
    if (range > 1) --range;
    if (!below(6 * range, strength)) break;
  }
  return u;
}

// A shooter's bursts at the range, with their sound and message.
void Salvo(int32_t shooter, int32_t target, int16_t aspect, int32_t range, int32_t bursts, bool fromBehind = false) {
  if (fromBehind) {
    QueueGunSound();
    ShowCombatMessage("%.20s firing from behind at %.20s, range %d", TypeOf(gPlane[shooter].aircraftType).name,
                      TypeOf(gPlane[target].aircraftType).name, range);
  } else {
    ShowFiring(shooter, target, range);
  }
  // Once the target is lost the remaining bursts do nothing, because FireWeaponsAtPlane returns at
  // once for a lost target.
  for (int32_t i = 0; i < bursts; ++i) FireWeaponsAtPlane(shooter, target, aspect, static_cast<int16_t>(range));
}

// The closing range falls one step, two when the aspect lets the attacker press in.
void StepRange(int32_t& range, int16_t aspect) {
  // Aspect 0 has factor 45, so the extra step comes in 45 of 50 draws; aspect 2 gets it in half of
  // them and aspects 5 to 7 in 20 of 50.
  if (Roll(50) < ASPECT_FACTOR[aspect & 7]) --range;
  --range;
}

// Whether the side with the initiative fires at this range: its draw below its skill
// beats a draw below range times the other's skill (that one drawn first).
bool WinsFiringPass(int32_t skill, int32_t otherSkill, int32_t range) {
  // With both skills at 60, range 5 sets a draw below 300 against one below 60 and wins about one
  // time in ten; at range 1 the chance is just under even.
  return Below(range * otherSkill, skill);
}

// The attacker of a duel closes in from a new range; false when a plane went down.
// Only a target attacked from behind can turn its guns on the attacker.
bool AttackerCloses(int32_t p, int32_t q, int32_t sp, int32_t sq, int16_t aspect) {
  // Starts at range 3 to 5. Each round the attacker may fire, then the target may answer, and only
  // then are losses looked at and the range closed.
  int32_t range = Roll(3) + 3;
  while (range > 0) {
    if (WinsFiringPass(sp, sq, range)) {
      // The attacker's own fire goes out at aspect 0, whatever side it came from; coming in at
      // aspect 2 earns a third burst instead.
      if (aspect == 2) Salvo(p, q, 0, range, 3, true);
      else Salvo(p, q, 0, range, 2);
    }
    if (aspect == 2 && !IsLost(q) && Roll(range * sp) < sq) Salvo(q, p, 2, range, 2);
    if (IsLost(p) || IsLost(q)) return false;
    StepRange(range, aspect);
  }
  // Both planes still fly, so the caller may let the attacker come in again.
  return true;
}

// The target of a duel has taken the initiative and closes in; false when a plane went down.
bool DefenderCloses(int32_t p, int32_t q, int32_t sp, int32_t sq) {
  ShowCombatMessage("%.20s engaging %.20s", TypeOf(gPlane[q].aircraftType).name, TypeOf(gPlane[p].aircraftType).name);
  // Must be set before the aspect is chosen, or ChooseAttackAspect could grant this turn the
  // surprise that belonged to the first attacker.
  gDuelCounterAttack = 1;
  // The roles are swapped: this is the side from which the target now comes at the attacker, and
  // so the one at which the attacker's answering guns must bear.
  const int16_t aspect = ChooseAttackAspect(q, p);
  int32_t range = Roll(3) + 3;
  while (range > 0) {
    if (WinsFiringPass(sq, sp, range)) Salvo(q, p, 0, range, 2);
    if (!IsLost(p) && Roll(100) < sp) Salvo(p, q, aspect, range, 2);
    if (IsLost(p) || IsLost(q)) return false;
    StepRange(range, aspect);
  }
  return true;
}

}  // namespace

// Lets every defending patrol over the target meet each escort or sweep flight of this distance.
// The order of the two Engage calls matters: the flight that goes first may shoot down or break up
// the other before it can reply. ResolveRaid calls this for day raids, ahead of
// ResolveAirToAirCombat, so patrols come to the bombers with the disorder gained here.
void ResolveInterception(int16_t target, int16_t distance) {
  if (target < 1 || target >= MAX_LOCATIONS) return;
  // Half the weather value, used both for the text and for the disorder. A value of 6 gives 3:
  // very cloudy, and a draw below 6 added to each flight. The text stops at the fifth entry, the
  // draws do not.
  int32_t weather = std::max<int32_t>(gLocations[target].localWeather / 2, 0);
  static const char* const kSkies[] = {"Clear skies over target area", "Partly cloudy over target area",
                                       "Cloudy over target area", "Very cloudy over target area",
                                       "Overcast over target area"};
  ShowCombatMessage("%s", kSkies[std::min(weather, 4)]);
  for (int32_t e = 1; e < gFlightSlotCount && e < MAX_FLIGHTS; ++e) {
    Flight& escort = gFlights[e];
    if (escort.inUse == 0 || escort.distance != distance || escort.planeCount <= 0 || escort.target != target ||
        (escort.mission != FLIGHT_KIND_ESCORT && escort.mission != FLIGHT_KIND_SWEEP) || !FlightOverHex(escort, target)) {
      continue;
    }
    AddDisorder(escort, Roll(2 * weather));
    for (int32_t p = 1; p < gFlightSlotCount && p < MAX_FLIGHTS; ++p) {
      if (!IsDefendingPatrol(p, target, FlightSide(e))) continue;
      Flight& patrol = gFlights[p];
      AddDisorder(patrol, Roll(2 * weather));
      // The higher the escort flies, the likelier the patrol has to climb: at 15000 a draw below
      // the climb rate is set against one below 3000.
      if (Below(FlightType(patrol).climbRate, escort.altitude / 5)) {
        ShowGroupMessage("%s climbing to intercept", patrol.airGroup);
        AddDisorder(patrol, 1);
      } else {
        ShowGroupMessage("%s intercepting", patrol.airGroup);
      }
      // Patrols from elsewhere arrive in disorder: by 20 over a task force on air combat,
      // otherwise by their distance plus 2. A patrol based at the target pays nothing.
      if (IsTaskForceOnAirCombat(target) && patrol.distance > 1) {
        ShowGroupMessage("%s LR CAP intercepting", patrol.airGroup);
        AddDisorder(patrol, 20);
      } else if (GetAirGroupLocation(patrol.airGroup) != target) {
        ShowGroupMessage("%s area CAP intercepting", patrol.airGroup);
        AddDisorder(patrol, patrol.distance + 2);
      }
      // An escort seen more than twice as well as the patrol, say 9 against 4, is surprised, if
      // the patrol is close to home and its disorder is below 25.
      if (escort.radarDetection > 2 * patrol.radarDetection && patrol.distance < 2 && patrol.lossTally < 25) {
        Bounce(p, e);
      } else if (patrol.radarDetection < escort.radarDetection) {
        Engage(p, e, false);
        Engage(e, p, false);
      } else if (escort.lossTally < RollOneTo(25)) {
        Bounce(e, p);
      } else {
        Engage(p, e, false);
        Engage(e, p, false);
      }
    }
  }
  // Keeps the last pass's surprise from reaching whatever fight comes next.
  gBounceFlag = 0;
}

// Takes the flights of this distance one by one: strikes and kamikazes aimed at the target are
// attacked by each defending patrol, while reconnaissance flights over its hex can be driven off.
// The strike flights attack nobody here; their gunners answer inside ResolveAttackOnBomber.
void ResolveAirToAirCombat(int16_t target, int16_t distance) {
  if (target < 1 || target >= MAX_LOCATIONS) return;
  int32_t weather = std::max<int32_t>(gLocations[target].localWeather / 2, 0);
  for (int32_t b = 1; b < gFlightSlotCount && b < MAX_FLIGHTS; ++b) {
    Flight& raid = gFlights[b];
    if (raid.inUse == 0 || raid.distance != distance || raid.planeCount <= 0) continue;
    if ((raid.mission == FLIGHT_KIND_STRIKE || raid.mission == FLIGHT_KIND_KAMIKAZE) && raid.target == target) {
      AddDisorder(raid, Roll(weather + 1));
      for (int32_t p = 1; p < gFlightSlotCount && p < MAX_FLIGHTS; ++p) {
        if (!IsDefendingPatrol(p, target, FlightSide(b))) continue;
        Flight& patrol = gFlights[p];
        const AircraftType& type = FlightType(patrol);
        AddDisorder(patrol, Roll(weather + 1));
        // A patrol whose type cannot reach the bombers' height makes no attack, though the weather
        // has already added to its disorder.
        if (type.maxAltitude < raid.altitude) {
          ShowGroupMessage("Bombers too high for %s", patrol.airGroup);
          QueueGunSound();
          continue;
        }
        if (Below(type.climbRate, raid.altitude / 5)) {
          ShowGroupMessage("%s climbs towards bombers", patrol.airGroup);
          AddDisorder(patrol, 1);
        } else if (type.climbRate > raid.altitude / 4) {
          ShowGroupMessage("%s dives on bombers", patrol.airGroup);
        } else {
          ShowGroupMessage("%s attacks bombers", patrol.airGroup);
        }
        if (IsTaskForceOnAirCombat(target) && patrol.distance > 1) {
          AddDisorder(patrol, patrol.distance + 20);
        } else if (GetAirGroupLocation(patrol.airGroup) != target) {
          AddDisorder(patrol, patrol.distance + 5);
        }
        Engage(p, b, false);
        // A patrol still in good order may come round a second time; from a disorder of 25 on it
        // cannot.
        if (patrol.lossTally < RollOneTo(25)) Engage(p, b, false);
      }
    } else if (raid.mission == FLIGHT_KIND_RECON && FlightOverHex(raid, target)) {
      // The bounce flag stands only while the exchange that set it lasts. Left as the
      // last duel set it (as the rule's text would), it would hand the patrol an
      // unearned surprise on the reconnaissance flight.
      gBounceFlag = 0;
      if (!IsReconDrivenOff(target, b)) continue;
      // Its planes turn back to their groups: left flying under a freed flight, they
      // would be counted by the next flight to take the slot.
      raid.target = 0;
      raid.planeCount = 0;
      // Planes are found by their flight number, so this comes before the flight is deleted.
      ReturnFlightPlanesReady(b);
      DeleteFlight(b);
      gFlightIcons[b].slotX = 0;
      gFlightIcons[b].slotY = 0;
    }
  }
  gBounceFlag = 0;
  if (gRaidAirCombat != 0) ShowCombatMessage("Air to air combat done...");
}

// Turns the flight's flying planes into ready ones and moves them from the group's flying count to
// its ready count. Planes in another state keep their flight number, and the flight row itself is
// left to the caller.
void ReturnFlightPlanesReady(int32_t flight) {
  if (gPlane == nullptr) return;
  for (int32_t plane = 1; plane < gPlaneCount && plane < MAX_PLANES; ++plane) {
    Plane& row = gPlane[plane];
    if (row.flight != flight || row.state != PLANE_FLYING) continue;
    row.state = PLANE_READY;
    NotePlaneChanged(plane);
    row.flight = 0;
    // A plane without a valid group is still made ready; it just has no counts to move.
    if (!IsAirGroupId(row.airGroup)) continue;
    AirGroup& group = gAirGroups[row.airGroup];
    // Both counts stop at their ends, since a byte that wrapped would turn a full group into an
    // empty one or the reverse.
    if (group.readyCount < UINT8_MAX) ++group.readyCount;
    if (group.flyingCount > 0) --group.flyingCount;
  }
}

namespace {

// With the index checks on: every plane of the table in either flight is listed with it.
void CheckEngagementPlanes(int32_t attacker, const std::vector<int32_t>& attackers, int32_t defender,
                           const std::vector<int32_t>& defenders, int32_t end) {
  // Looks for planes missing from the lists. Extra entries are allowed, because the engagement
  // tests each plane again. The search needs both lists in ascending order.
  for (int32_t id = 1; id < end; ++id) {
    const int16_t flight = gPlane[id].flight;
    if ((flight == attacker && !std::binary_search(attackers.begin(), attackers.end(), id)) ||
        (flight == defender && !std::binary_search(defenders.begin(), defenders.end(), id))) {
      FailIndexCheck("EngagementPlanes", "ResolveFlightEngagement", id);
    }
  }
}

}  // namespace

// One pass of the attacking flight against the defending one. Each attacking plane that passes its
// draws works through the defenders until it breaks off, is lost, or a roster runs out. Results
// are gathered per side and turned into morale and abort decisions at the end. The defender does
// not attack in this pass; the caller makes a second call with the flights exchanged.
void ResolveFlightEngagement(int32_t attacker, int32_t defender) {
  if (!ValidFlight(attacker) || !ValidFlight(defender) || gPlane == nullptr) return;
  Flight& a = gFlights[attacker];
  Flight& b = gFlights[defender];
  // Escorts are brought to the right height first, because height decides the aspect and the
  // surprise of each duel.
  if (b.mission == FLIGHT_KIND_ESCORT) SetEscortAltitude(defender);
  if (a.mission == FLIGHT_KIND_ESCORT) SetEscortAltitude(attacker);
  AddRadarDetection(a, 1);
  // Being attacked reveals more than attacking: the defender gains up to its number of planes, the
  // attacker one point.
  AddRadarDetection(b, RollOneTo(b.planeCount));
  // Flights far from their base fight in growing disorder, added anew in every pass they take part
  // in.
  AddDisorder(a, a.distance);
  AddDisorder(b, b.distance);
  const int32_t typeA = a.aircraftType;
  const int32_t typeB = b.aircraftType;
  const int32_t rosterA = IsAircraftTypeId(typeA) ? gEscortPlanesByType[typeA] : 0;
  const int32_t rosterB = IsAircraftTypeId(typeB) ? gEscortPlanesByType[typeB] : 0;
  EngagementSide sideA{attacker};
  EngagementSide sideB{defender};
  int32_t shown = 0;
  bool over = false;
  // The planes of both flights, listed once: the engagement puts no plane into a flight
  // (planes are only lost), so the listed ones are tested as the scans tested every one.
  // Inside a raid's scope they come from its index, which may also list planes that have
  // left (tested like the rest); ids past the table's end are dropped, as the scan never
  // reaches them.
  const int32_t end = std::min<int32_t>(gPlaneCount, MAX_PLANES);
  std::vector<int32_t> attackers;
  std::vector<int32_t> defenders;
  if (FlightPlanesScope* scope = FlightPlanesScope::Current()) {
    const FlightPlaneIndex& index = scope->Planes();
    for (const int32_t id : index.Of(attacker)) {
      if (id < end) attackers.push_back(id);
    }
    for (const int32_t id : index.Of(defender)) {
      if (id < end) defenders.push_back(id);
    }
  } else {
    for (int32_t id = 1; id < end; ++id) {
      if (gPlane[id].flight == attacker) attackers.push_back(id);
      if (gPlane[id].flight == defender) defenders.push_back(id);
    }
  }
  for (const int32_t p : attackers) {
    if (over) break;
    if (IndexChecksEnabled()) CheckEngagementPlanes(attacker, attackers, defender, defenders, end);
    // The lists are taken once, so a plane may have been lost or have left the flight since.
    if (gPlane[p].state != PLANE_FLYING || gPlane[p].flight != attacker) continue;
    // Large attacking flights and well-detected defenders bring more planes into contact. With 12
    // planes and a detection of 8, a draw below 100 must fall under one below 20, which about one
    // plane in ten manages.
    if (!Below(100, a.planeCount + b.radarDetection)) continue;
    // Planes that have fought a lot drop out: with no engagements a plane passes, with 8 it does
    // so in about 3 of 16 cases.
    const int32_t weariness = Roll(gPlane[p].engagements);
    if (!(weariness < RollOneTo(2))) continue;
    const int32_t skill = PilotSkill(gPlane[p]);
    const int32_t planeTypeP = gPlane[p].aircraftType;
    // The rosters are looked at before each plane of the table, and only a duel empties
    // them: once before each listed plane, and once more when the table runs on past the
    // last one without a break.
    bool stopped = false;
    for (const int32_t q : defenders) {
      if (RosterEmptied(typeA, rosterA) || RosterEmptied(typeB, rosterB)) {
        over = true;
        stopped = true;
        break;
      }
      if (gPlane[q].flight != defender || gPlane[q].state != PLANE_FLYING || b.mission == FLIGHT_KIND_ABORTED) continue;
      // With skill 60, damage 10 and disorder 10 the draw is below 120, so the plane attacks this
      // defender half the time.
      if (!(Roll(100 + gPlane[p].damage + a.lossTally) < skill)) continue;
      // Type and damage are noted before the attack: a plane shot down has its row freed, and the
      // rise in damage needs the old value.
      const int32_t planeTypeQ = gPlane[q].aircraftType;
      const int32_t damageP = gPlane[p].damage;
      const int32_t damageQ = gPlane[q].damage;
      // The defender's mission, not its aircraft type, decides whether the planes duel or the
      // attack is one on a bomber.
      switch (b.mission) {
        case FLIGHT_KIND_RECON:
        case FLIGHT_KIND_ESCORT:
        case FLIGHT_KIND_SWEEP:
        case 9:
        case 10:
        case FLIGHT_KIND_PATROL:
          ResolveFighterDuel(p, q);
          break;
        default:
          ResolveAttackOnBomber(p, q);
          break;
      }
      AddDisorder(a, 1);
      AddDisorder(b, 1);
      AddRadarDetection(a, Roll(2));
      AddRadarDetection(b, Roll(2));
      // Beyond a quarter of its type's range a flight tires faster: with a range of 12, from
      // distance 4 on.
      if (a.distance > FlightType(a).range / 4) AddDisorder(a, RollOneTo(2));
      if (b.distance > FlightType(b).range / 4) AddDisorder(b, RollOneTo(2));
      const bool lostP = IsLost(p);
      const bool lostQ = IsLost(q);
      CountResult(sideA, planeTypeP, lostP, lostP ? 0 : gPlane[p].damage - damageP, shown);
      CountResult(sideB, planeTypeQ, lostQ, lostQ ? 0 : gPlane[q].damage - damageQ, shown);
      // Going on to the next defender takes both skill and order; a disorder of 100 or more ends
      // this plane's attacks.
      const bool goOn = Roll(100) <= skill && Roll(100) >= a.lossTally;
      const bool heavy = FlightType(b).durability > HEAVY_DURABILITY;
      // A defending flight of a heavy type, durability 50 or more, is not put to the abort test
      // for damage alone; it takes a loss. The attackers are tested for either.
      if (sideB.lost > 0 || (!heavy && sideB.damaged > 0)) AbortFlight(static_cast<int16_t>(defender), sideB.lost);
      if (sideA.lost > 0 || sideA.damaged > 0) AbortFlight(static_cast<int16_t>(attacker), sideA.lost);
      // A plane shot down makes no further attacks.
      if (!goOn || lostP) {
        stopped = true;
        break;
      }
    }
    const int32_t after = defenders.empty() ? 1 : defenders.back() + 1;
    if (!stopped && after < end && (RosterEmptied(typeA, rosterA) || RosterEmptied(typeB, rosterB))) over = true;
  }
  // Without a loss or notable damage, morale and flights stay as they are.
  if (sideA.lost + sideA.damaged + sideB.lost + sideB.damaged == 0) return;
  // A loss weighs as much as three damaged planes: one lost and two damaged lower the defender's
  // morale by 5, and the attacker's rises by 2.
  LowerAirGroupMorale(b.airGroup, sideB.damaged + 3 * sideB.lost);
  RaiseAirGroupMorale(b.airGroup, 2 * sideA.lost);
  RaiseAirGroupMorale(a.airGroup, 2 * sideB.lost);
  AbortFlight(static_cast<int16_t>(attacker), static_cast<int16_t>(sideA.damaged + 3 * sideA.lost));
  AbortFlight(static_cast<int16_t>(defender), static_cast<int16_t>(sideB.damaged + 3 * sideB.lost));
}

// Holds the escort between the highest strike flight of its side and 3000 above it. With a strike
// at 12000, an escort at 9000 goes up to 12000 and one at 18000 down to 15000. Strikes at any
// target count; with none the base is 100.
void SetEscortAltitude(int32_t flight) {
  if (!ValidFlight(flight)) return;
  const int16_t side = FlightSide(flight);
  int32_t highest = 100;
  for (int32_t f = 1; f < gFlightSlotCount && f < MAX_FLIGHTS; ++f) {
    const Flight& strike = gFlights[f];
    if (strike.inUse != 0 && strike.mission == FLIGHT_KIND_STRIKE && FlightSide(f) == side) {
      highest = std::max<int32_t>(highest, strike.altitude);
    }
  }
  Flight& escort = gFlights[flight];
  if (escort.altitude < highest) {
    escort.altitude = static_cast<uint16_t>(highest);
  } else if (escort.altitude > highest + 3000) {
    // The altitude field has 16 bits, so the sum is held at 65535 to keep a high escort from
    // wrapping to a low one.
    escort.altitude = static_cast<uint16_t>(std::min(highest + 3000, 65535));
  }
}

// Tries the patrols in ascending order over all flight rows. The overload with an index and a
// patrol list has to reach the same patrols in the same order, so that both take the same draws.
bool IsReconDrivenOff(int16_t target, int32_t recon) {
  return DrivesOffReconAmong(target, recon, std::views::iota(int32_t{1}, FlightScanEnd()),
                             [](int32_t patrol, int32_t raid) { return CapAttacksRecon(patrol, raid); });
}

// Gathers the patrols once, in ascending order, which the check in Ids and the early end of the
// search depend on. The list does not follow later changes of mission.
PatrolFlightIds::PatrolFlightIds() {
  for (int32_t id = 1; id < FlightScanEnd(); ++id) {
    if (gFlights[id].mission == FLIGHT_KIND_PATROL) ids_.push_back(static_cast<int16_t>(id));
  }
}

std::span<const int16_t> PatrolFlightIds::Ids() const {
  if (IndexChecksEnabled()) {
    // Only a patrol missing from the list is an error. A listed flight that no longer patrols does
    // no harm, since IsDefendingPatrol tests it again.
    for (int32_t id = 1; id < FlightScanEnd(); ++id) {
      if (gFlights[id].mission == FLIGHT_KIND_PATROL && !std::binary_search(ids_.begin(), ids_.end(), id)) {
        FailIndexCheck("PatrolFlightIds", "Ids", id);
      }
    }
  }
  return ids_;
}

bool IsReconDrivenOff(int16_t target, int32_t recon, const FlightPlaneIndex& planes, const PatrolFlightIds& patrols) {
  return DrivesOffReconAmong(target, recon, patrols.Ids(),
                             [&](int32_t patrol, int32_t raid) { return CapAttacksRecon(patrol, raid, planes); });
}

bool CapAttacksRecon(int32_t patrol, int32_t recon) {
  if (!ValidFlight(patrol) || !ValidFlight(recon) || gPlane == nullptr) return false;
  return CapAttacksReconAmong(patrol, recon, AllPlaneIds());
}

bool CapAttacksRecon(int32_t patrol, int32_t recon, const FlightPlaneIndex& planes) {
  if (!ValidFlight(patrol) || !ValidFlight(recon) || gPlane == nullptr) return false;
  const std::span<const int16_t> patrolPlanes = planes.Of(patrol);
  const std::span<const int16_t> reconPlanes = planes.Of(recon);
  std::vector<int16_t> both;
  both.reserve(patrolPlanes.size() + reconPlanes.size());
  // Merging two ascending lists keeps the order of the plane table, so the draws fall to the same
  // planes as in a walk over the whole table.
  std::set_union(patrolPlanes.begin(), patrolPlanes.end(), reconPlanes.begin(), reconPlanes.end(),
                 std::back_inserter(both));
  return CapAttacksReconAmong(patrol, recon, both);
}

// Picks the side of attack, 0 to 6, and may raise gBounceFlag. The aspect then selects which guns
// bear through FACING_ASPECTS and how fast the range closes through ASPECT_FACTOR.
int16_t ChooseAttackAspect(int32_t attacker, int32_t target) {
  if (!IsPlaneId(attacker) || !IsPlaneId(target)) return 0;
  const Flight* flightP = PlaneFlight(gPlane[attacker]);
  const Flight* flightQ = PlaneFlight(gPlane[target]);
  const int32_t altitudeP = flightP != nullptr ? flightP->altitude : 0;
  const int32_t altitudeQ = flightQ != nullptr ? flightQ->altitude : 0;
  const bool levelBomber = TypeOf(gPlane[target].aircraftType).kind == KIND_LEVEL_BOMBER;
  const bool daylight = gCampaignState.pulseMark > 49;
  const bool facingSeven = HasFacingSevenWeapon(attacker);
  // Surprise or a weapon of facing 7 gives a fixed aspect in 89 of 100 cases. The draw comes last,
  // so an attack that does not qualify spends none.
  if ((facingSeven || gBounceFlag != 0) && gDuelCounterAttack == 0 && Roll(100) > 10) {
    if (!daylight && facingSeven && levelBomber) {
      // A night fighter's upward guns reach the bomber from below, unseen.
      gBounceFlag = 1;
      return 6;
    }
    if (altitudeP >= altitudeQ && daylight) return levelBomber ? 0 : 2;
    return levelBomber ? 3 : 5;
  }
  if (altitudeP >= altitudeQ) {
    // A height advantage of 2000 or more gives the bounce for certain, one below 500 does not. The
    // flights have already been brought level when a bomber is attacked or a duel turns round, so
    // this mostly helps the opening of a duel.
    if (altitudeP >= Roll(1500) + altitudeQ + 500) gBounceFlag = 1;
    // From level or above: aspect 2 in 40 percent, and 1 and 0 in 30 percent each. From below,
    // further down, the same shares go to 5, 4 and 3.
    if (Roll(100) < 40) return 2;
    if (Roll(100) < 50) return 1;
    return 0;
  }
  if (Roll(100) < 40) return 5;
  if (Roll(100) < 50) return 4;
  return 3;
}

// Adds up the guns that can fire at the aspect; other device types and empty slots add nothing. An
// invalid plane or aspect gives 0.
int16_t FirepowerBearing(int32_t plane, int16_t aspect) {
  if (!IsPlaneId(plane) || aspect < 0 || aspect > 7) return 0;
  const Plane& row = gPlane[plane];
  int32_t total = 0;
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const uint8_t facing = row.loadoutMount[slot];
    const int32_t count = row.loadoutCount[slot];
    const Device& device = DeviceOf(row.loadout[slot]);
    if (facing > 7 || (FACING_ASPECTS[facing] & (1 << aspect)) == 0 || count <= 0 || !IsDeviceId(row.loadout[slot]) ||
        device.type != DEVICE_AIRCRAFT_CANNON) {
      continue;
    }
    // Longer-ranged guns may count double: a range of 3 does so in half the draws, a range above 4
    // every time, a range of 1 not at all.
    const int32_t guns = RollRandomOneTo(4) < device.range ? count * 2 : count;
    // Penetration is added once per slot. Four guns of effect 3 and penetration 2 give 14, or 26
    // when doubled.
    total += guns * device.effect + device.penetration;
  }
  return static_cast<int16_t>(std::clamp<int32_t>(total, INT16_MIN, INT16_MAX));
}

// Fires each loaded slot that bears and reaches, summing the damage in sWideDamage, then decides
// on the loss once after the last slot. A target already lost or of unknown type is left alone, so
// callers may fire again without testing.
void FireWeaponsAtPlane(int32_t attacker, int32_t target, int16_t aspect, int16_t range) {
  if (!IsPlaneId(attacker) || !IsPlaneId(target) || IsLost(target)) return;
  const AircraftType* type = FindAircraftType(gPlane[target].aircraftType);
  if (type == nullptr) return;
  Plane& shooter = gPlane[attacker];
  sWidePlane = target;
  sWideDamage = gPlane[target].damage;
  const int32_t before = sWideDamage;
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    const int16_t device = shooter.loadout[slot];
    const int32_t count = shooter.loadoutCount[slot];
    const uint8_t facing = shooter.loadoutMount[slot];
    if (count <= 0 || !IsDeviceId(device)) continue;
    const Device& row = gDevices[device];
    const bool bears = facing <= 7 && aspect >= 0 && aspect <= 7 && (FACING_ASPECTS[facing] & (1 << aspect)) != 0;
    if (bears && row.range >= range && row.type == DEVICE_AIRCRAFT_CANNON) {
      ApplyGunBurst(device, static_cast<int16_t>(count), target, attacker, range);
      // A weapon of facing 7 fires a second burst.
      if (facing == 7) ApplyGunBurst(device, static_cast<int16_t>(count), target, attacker, range);
    } else if (aspect == 0 && type->kind == KIND_LEVEL_BOMBER && row.type == DEVICE_AA_ROCKET && row.range >= range &&
               range > 4) {
      ApplyGunBurst(device, static_cast<int16_t>(count), target, attacker, range);
      shooter.loadoutCount[slot] = 0;
      sRocketFired = true;
    }
  }
  const int32_t damage = sWideDamage;
  // Ends the wide sum, so that a later burst from elsewhere starts from the stored damage again.
  sWidePlane = 0;
  if (damage > before) gPlane[target].lastAttacker = attacker;
  // Lost at five quarters of the durability: a plane of durability 40 goes down at 50.
  if (4 * damage >= 5 * type->durability) HandlePlaneLoss(target, attacker);
}

// First draws for a hit, then lets BurstDamage find the damage and adds it to the wide sum while
// FireWeaponsAtPlane is at work, otherwise to the record. The record is updated either way, so
// readers of the plane see the damage at once.
void ApplyGunBurst(int16_t device, int16_t count, int32_t target, int32_t attacker, int16_t range) {
  if (!IsPlaneId(target) || !IsPlaneId(attacker) || !IsDeviceId(device)) return;
  const AircraftType& type = TypeOf(gPlane[target].aircraftType);
  const Device& weapon = gDevices[device];
  const int32_t armor = type.armor;
  const int32_t durability = type.durability;
  const int32_t pen = weapon.penetration;
  int32_t strength = weapon.accuracy + count;
  int32_t base = 0;
  int32_t r = range;
  // Rockets gain accuracy from their number twice, take their force from penetration times effect,
  // and count as fired from range 5 whatever the true range is.
  if (weapon.type == DEVICE_AA_ROCKET) {
    strength += count;
    base = pen * weapon.effect;
    r = 5;
  } else {
    base = count * weapon.effect;
  }
  switch (TypeOf(gPlane[attacker].aircraftType).kind) {
    case KIND_DIVE_BOMBER:
    case KIND_LEVEL_BOMBER:
    case KIND_PATROL:
    case KIND_FLOAT_PLANE:
    case KIND_TORPEDO_BOMBER:
      strength /= 2;  // a gunner's aim from a bomber
      break;
    default:
      break;
  }
  // With accuracy 20 and four guns the strength is 24. At range 2 a draw below 10 must fall under
  // one below 24, about three hits in four; at range 6 it is fewer than two in five.
  if (!Below(5 * r, strength)) return;
  const int32_t u = BurstDamage(pen, armor, durability, base, strength, r);
  int32_t damage = sWidePlane == target ? sWideDamage : gPlane[target].damage;
  damage = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(damage) + u, INT32_MAX));
  if (sWidePlane == target) sWideDamage = damage;
  StoreDamage(gPlane[target], damage);
}

// One duel: skills are adjusted for speed, damage, numbers and maneuver, then the initiative is
// settled. Either the target turns on the attacker, or it evades, or the attacker closes in, or
// the attacker slips away, or a last draw gives the target its chance. A duel may end without a
// shot.
void ResolveFighterDuel(int32_t attacker, int32_t target) {
  if (!BothFlying(attacker, target)) return;
  // Chosen before MeetTargetAltitude levels the flights; afterwards the height advantage would be
  // gone.
  const int16_t aspect = ChooseAttackAspect(attacker, target);
  Plane& p = gPlane[attacker];
  Plane& q = gPlane[target];
  const int32_t height = MeetTargetAltitude(p, q);
  // One point for each full 1000 above 10000, at most 15: a height of 13500 gives 3.
  const int32_t thinAir = height >= 10000 ? std::min((height - 10000) / 1000, 15) : 0;
  int32_t sp = PilotSkill(p);
  int32_t sq = PilotSkill(q);
  GainCombatExperience(p.pilot, 80);
  GainCombatExperience(q.pilot, 80);
  AddFatigue(p.pilot, 2);
  AddFatigue(q.pilot, 2);
  const AircraftType& typeP = TypeOf(p.aircraftType);
  const AircraftType& typeQ = TypeOf(q.aircraftType);
  if (typeP.name[0] == '\0' || typeQ.name[0] == '\0') return;
  const int32_t vp = typeP.maxSpeed - p.damage;
  const int32_t vq = typeQ.maxSpeed - q.damage;
  // Damage takes its percentage off the maneuver: 30 with damage 20 leaves 24.
  int32_t mp = typeP.maneuver * (100 - p.damage) / 100;
  int32_t mq = typeQ.maneuver * (100 - q.damage) / 100;
  const int32_t planesP = FlightPlanes(p);
  const int32_t planesQ = FlightPlanes(q);
  if (gBounceFlag != 0 && thinAir < Roll(typeP.maxAltitude / 3) + typeP.maxAltitude / 2) {
    mp += 8;
  } else if (Roll(planesQ + 1) + planesQ < planesP) {
    mp += 4;
  }
  // Outnumbering helps by 4 points, for certain once a side has more than twice the other's
  // planes: against 4 planes the sum reaches at most 8, so 9 suffice.
  if (Roll(planesP + 1) + planesP < planesQ) mq += 4;
  // A plane faster by 100 or more halves the other's maneuver every time; a lead of 50 or less
  // does not.
  if (Roll(50) + vq + 50 < vp) mq /= 2;
  if (Roll(50) + vp + 50 < vq) mp /= 2;
  // These types lose their edge in thin air.
  if (p.aircraftType == 160 || p.aircraftType == 161) {
    mp -= thinAir;
  } else if (q.aircraftType == 160 || q.aircraftType == 161) {
    mq -= thinAir;
  }
  // The better maneuver adds its whole lead to that side's skill, three times over when pulseMark
  // is 50 or more.
  int32_t edge = std::abs(mp - mq);
  if (gCampaignState.pulseMark >= 50) edge *= 3;
  if (mp > mq) sp += edge;
  else sq += edge;
  sp = ScaleBySideDifficulty(PlaneSide(p), sp);
  sq = ScaleBySideDifficulty(PlaneSide(q), sq);
  // A duel wears a plane four times as much as an attack on a bomber, which lowers its chance to
  // attack again in ResolveFlightEngagement.
  p.engagements = static_cast<int16_t>(std::min(p.engagements + 4, INT16_MAX));
  q.engagements = static_cast<int16_t>(std::min(q.engagements + 4, INT16_MAX));

  gDuelCounterAttack = 0;
  // The target takes the initiative at once in about a third of the duels between equal skills: at
  // 60 each, a draw below 180 must exceed 120.
  bool counter = Roll(3 * sq) > 2 * sp;
  if (!counter) {
    const int32_t runP = Roll(25) + vp;
    // Two ways out for the target: winning a close race and a skill draw, or being faster by more
    // than 25, which gives a better skill draw.
    bool evades = Roll(25) + vq > runP && Roll(150) < sq;
    if (!evades) evades = Roll(50) + vp + 25 < vq && Roll(75) < sq;
    if (evades) {
      ShowCombatMessage("%.20s attacking %.20s, %.20s evades ", typeP.name, typeQ.name, typeQ.name);
      QueueSoundEffect(10, EVADE_SOUND, 5);
      return;
    }
    if (Below(sq, sp)) {
      ShowCombatMessage("%.20s engaging %.20s", typeP.name, typeQ.name);
      // A lost plane ends the duel: neither closes again.
      while (AttackerCloses(attacker, target, sp, sq, aspect) && Roll(sp) > sq) {
      }
      return;
    }
    const int32_t runP2 = Roll(10) + vp;
    bool slips = Roll(20) + vq < runP2 && Roll(200) < sp;
    if (!slips && Roll(50) + vq + 25 < vp) slips = Above(sp + 1, 350);
    if (slips) {
      ShowCombatMessage("%.20s attacking %.20s, %.20s evades ", typeQ.name, typeP.name, typeP.name);
      return;
    }
    counter = Above(sq, sp);
  }
  if (counter) {
    while (DefenderCloses(attacker, target, sp, sq) && Roll(sq) > sp) {
    }
  }
  gDuelCounterAttack = 0;
}

// One attack on a plane of a bomber flight, at closing range. In each round the attacker may fire
// and the gunners may answer; the attack ends with a loss, a rocket salvo, an attacker hurt too
// much, or the range running out.
void ResolveAttackOnBomber(int32_t attacker, int32_t target) {
  if (!BothFlying(attacker, target)) return;
  Plane& p = gPlane[attacker];
  Plane& q = gPlane[target];
  const int32_t height = MeetTargetAltitude(p, q);
  const Flight* flightP = PlaneFlight(p);
  const Flight* flightQ = PlaneFlight(q);
  const AircraftType& typeP = TypeOf(p.aircraftType);
  const AircraftType& typeQ = TypeOf(q.aircraftType);
  const bool night = gAirPhase == AIR_PHASE_NIGHT;
  if (night) {
    // At night the bomber must first be found: with no working radar the contact is 10, so 11 of
    // 70 draws find it. An attack that fails here changes neither fatigue nor experience.
    const int32_t sighting = Roll(70);
    if (sighting > AircraftRadarContact(attacker)) return;
    if (Below(typeP.endurance, 80)) return;
  }
  int16_t aspect = ChooseAttackAspect(attacker, target);
  const int32_t firepower = FirepowerBearing(attacker, aspect);
  int32_t sp = PilotSkill(p);
  int32_t sq = PilotSkill(q);
  const int32_t disorderP = flightP != nullptr ? flightP->lossTally : 0;
  // Surprise is worth 30 points of skill, but only for a flight in good order and below a height
  // drawn between half and five sixths of the type's ceiling.
  if (gBounceFlag != 0 && Roll(100) > disorderP && height < Roll(typeP.maxAltitude / 3) + typeP.maxAltitude / 2) {
    sp += 30;
  }
  GainCombatExperience(p.pilot, 65);
  GainCombatExperience(q.pilot, 55);
  AddFatigue(p.pilot, 1);
  AddFatigue(q.pilot, 2);
  if ((p.aircraftType == 160 || p.aircraftType == 161) && height >= 10000) sp -= std::min((height - 10000) / 1000, 9);
  int32_t range = 6;
  if (gAirPhase == AIR_PHASE_AM || gAirPhase == AIR_PHASE_PM) {
    // The formation's gunners cover each other, unless it is scattered or outpaced.
    const int32_t disorderQ = flightQ != nullptr ? flightQ->lossTally : 0;
    sq += RollOneTo(FlightPlanes(q));
    if (Above(disorderQ + 1, 1000)) {
      sq /= 8;
    } else if (Above(disorderQ + 1, 100)) {
      sq /= 2;
    }
    // An attacker of speed 550 or more is too fast for the gunners every time, one of 400 or less
    // in no case.
    if (Roll(150) + 400 < typeP.maxSpeed) sq /= 8;
  } else if (night) {
    // By night the approach starts at a range set by pulseMark: 30 gives 4.
    range = gCampaignState.pulseMark / 10 + 1;
    sq *= 3;
  }
  sp = ScaleBySideDifficulty(PlaneSide(p), sp);
  sq = ScaleBySideDifficulty(PlaneSide(q), sq);
  p.engagements = static_cast<int16_t>(std::min(p.engagements + 1, INT16_MAX));
  q.engagements = static_cast<int16_t>(std::min(q.engagements + 1, INT16_MAX));
  // Cleared here, since a salvo of an earlier attack would end this one at its first shot.
  sRocketFired = false;
  const int32_t damageP = p.damage;
  const int32_t damageQ = q.damage;
  const int32_t pilotFatigueP = IsPilotId(p.pilot) ? gPilot[p.pilot].fatigue : 0;
  const int32_t pilotFatigueQ = IsPilotId(q.pilot) ? gPilot[q.pilot].fatigue : 0;
  const bool heavyBomber = typeQ.kind == KIND_LEVEL_BOMBER && typeQ.durability > HEAVY_DURABILITY;

  int32_t stopAt = 0;
  if (typeQ.kind == KIND_LEVEL_BOMBER) {
    auto drivenOff = [&] { return Roll(10) < firepower && RollOneTo(10) < pilotFatigueP; };
    bool driven = drivenOff();
    if (!driven && heavyBomber) driven = drivenOff();
    if (driven) {
      ShowCombatMessage("%.20s driven away by defensive fire", typeP.name);
      QueueGunSound();
      if (p.damage < 10 && Roll(10) < firepower) {
        StoreDamage(p, p.damage + Roll(firepower));
        return;
      }
      stopAt = RollOneTo(2);
    }
  }

  // A side that has begun to fire keeps firing in later rounds without a new hit on its draw,
  // until one of the tests below breaks it off.
  bool pFiring = false;
  bool qFiring = false;
  while (range > stopAt) {
    bool fires = pFiring;
    if (!fires) {
      // At range 6 from aspect 0 the attacker's draw is below 270 by day and 810 by night, so
      // shots come mostly at close range, and later still at night.
      fires = Below((night ? 3 : 1) * ASPECT_FACTOR[aspect & 7] * range, sp + 1);
    }
    if (fires) {
      if (night && Roll(100) < sp) {
        // One burst from below with the upward guns; the bomber never sees it.
        ShowFiring(attacker, target, range);
        // In FACING_ASPECTS aspect 7 belongs to facing 7 alone, so just those weapons fire here,
        // each with its two bursts.
        FireWeaponsAtPlane(attacker, target, 7, 1);
        aspect = 6;
        qFiring = false;
      } else {
        ShowFiring(attacker, target, range);
        FireWeaponsAtPlane(attacker, target, 0, static_cast<int16_t>(range));
        // Hits already scored can bring a second burst, which also halves the gunners' skill and
        // silences them for the moment.
        if (!IsLost(target) && q.damage > damageQ && Roll(100) < sp) {
          FireWeaponsAtPlane(attacker, target, 0, static_cast<int16_t>(range));
          sq /= 2;
          qFiring = false;
        }
      }
      if (sRocketFired) return;
      pFiring = true;
    }
    if (!IsLost(target)) {
      const int32_t answer = Roll(5 * ASPECT_FACTOR[aspect & 7] * range);
      if (answer < sq || qFiring) {
        ShowFiring(target, attacker, range);
        FireWeaponsAtPlane(target, attacker, aspect, static_cast<int16_t>(range));
        qFiring = true;
        // Measured from the start of the attack, so an early hit keeps counting in later rounds.
        const bool hurt = !IsLost(attacker) && p.damage > damageP;
        if (hurt || Roll(100) < pilotFatigueQ) {
          sp /= 2;
          pFiring = false;
        }
        // The attacker gives up after any hit from a heavy bomber, or once its damage reaches a
        // tenth of its durability, for example 3 of 30.
        if ((heavyBomber && hurt) || 10 * p.damage >= typeP.durability) return;
      }
    }
    if (IsLost(attacker) || IsLost(target)) return;
    if (Roll(50) < ASPECT_FACTOR[aspect & 7]) --range;
    if (Roll(600) > sq) {
      qFiring = false;
    } else if (typeP.maxSpeed > Roll(250) + 300) {
      qFiring = false;
    }
    if (Roll(200) > sp) pFiring = false;
    --range;
  }
}

// Raises experience by one and often by a tenth of what is missing to 100. With a cap of 80 a
// pilot learns only below 60: 40 becomes 41 and then 46. The cap itself is not reached this way.
void GainCombatExperience(int32_t pilot, int16_t cap) {
  if (!IsPilotId(pilot)) return;
  int32_t experience = gPilot[pilot].experience;
  if (experience >= cap - 20) return;
  ++experience;
  if (experience < cap && Roll(25) + cap - 25 > experience) experience += (100 - experience) / 10;
  gPilot[pilot].experience = static_cast<uint8_t>(std::clamp(experience, 0, 255));
}

bool HasFacingSevenWeapon(int32_t plane) {
  if (!IsPlaneId(plane)) return false;
  const Plane& row = gPlane[plane];
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    // Accepts any loaded device in that mount, not only guns.
    if (row.loadoutMount[slot] == 7 && row.loadoutCount[slot] > 0 && IsDeviceId(row.loadout[slot])) return true;
  }
  return false;
}

// Starts at 10, also for an invalid plane, and lets each radar carried add its effect when its
// draw succeeds. Experience 50 and a device range of 20 succeed 70 times in 100.
int16_t AircraftRadarContact(int32_t plane) {
  if (!IsPlaneId(plane)) return 10;
  const Plane& row = gPlane[plane];
  const int32_t experience = IsPilotId(row.pilot) ? gPilot[row.pilot].experience : 0;
  int32_t contact = 10;
  for (int32_t slot = 0; slot < AIRCRAFT_SLOTS; ++slot) {
    if (row.loadoutCount[slot] == 0 || !IsDeviceId(row.loadout[slot])) continue;
    const Device& device = gDevices[row.loadout[slot]];
    if (device.type != DEVICE_AIRCRAFT_RADAR) continue;
    if (Roll(100) < experience + device.range) contact += device.effect;
  }
  return static_cast<int16_t>(std::clamp<int32_t>(contact, INT16_MIN, INT16_MAX));
}
