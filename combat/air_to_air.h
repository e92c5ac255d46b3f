#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Interception and air-to-air combat.

class FlightPlaneIndex;

// Set while the attacker of an exchange has surprised its opponent.
extern uint8_t gBounceFlag;
// Set while the second plane of a fighter duel has the initiative.
extern uint8_t gDuelCounterAttack;
// Set by the raid driver while the raid it resolves has combat to show.
extern uint8_t gRaidAirCombat;

// Day raids: patrols against escorts and sweeps.
void ResolveInterception(int16_t target, int16_t distance);
// Patrols against strikes; reconnaissance flights driven off.
void ResolveAirToAirCombat(int16_t target, int16_t distance);
// Sends the flight's airborne planes back to their groups as ready, without a landing:
// the flight turned back before it reached anything.
void ReturnFlightPlanesReady(int32_t flight);
// The attacker's flying planes engage the defender's.
void ResolveFlightEngagement(int32_t attacker, int32_t defender);
void SetEscortAltitude(int32_t flight);
bool IsReconDrivenOff(int16_t target, int32_t recon);
bool CapAttacksRecon(int32_t patrol, int32_t recon);

// The flights on patrol, ascending, as they stand at the build: for a pass that asks
// often which patrols meet a flight and sends no flight on patrol. A flight that has left
// its patrol since is still listed: readers test each flight as the scan did. With the
// index checks on every read checks that each flight on patrol is listed.
class PatrolFlightIds {
 public:
  PatrolFlightIds();
  PatrolFlightIds(const PatrolFlightIds&) = delete;
  PatrolFlightIds& operator=(const PatrolFlightIds&) = delete;

  std::span<const int16_t> Ids() const;

 private:
  std::vector<int16_t> ids_;
};

// The same, reading the flights' planes from a pass's index and its patrols from a list.
bool IsReconDrivenOff(int16_t target, int32_t recon, const FlightPlaneIndex& planes, const PatrolFlightIds& patrols);
bool CapAttacksRecon(int32_t patrol, int32_t recon, const FlightPlaneIndex& planes);
// Plane against plane.
int16_t ChooseAttackAspect(int32_t attacker, int32_t target);
int16_t FirepowerBearing(int32_t plane, int16_t aspect);
void FireWeaponsAtPlane(int32_t attacker, int32_t target, int16_t aspect, int16_t range);
void ApplyGunBurst(int16_t device, int16_t count, int32_t target, int32_t attacker, int16_t range);
void ResolveFighterDuel(int32_t attacker, int32_t target);
void ResolveAttackOnBomber(int32_t attacker, int32_t target);
// Experience a pilot gains in combat, up to the cap.
void GainCombatExperience(int32_t pilot, int16_t cap);
bool HasFacingSevenWeapon(int32_t plane);
int16_t AircraftRadarContact(int32_t plane);
