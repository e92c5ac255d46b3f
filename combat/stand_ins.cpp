// Stand-ins: combat services whose code is not built yet. Each body does nothing, or
// gives the answer that makes its caller do nothing, so the pulse and the day run on
// without it; each is replaced by its combat's code when that is built.
#include "combat/air_landing.h"
#include "combat/air_phases.h"
#include "combat/air_strikes.h"
#include "combat/air_to_air.h"
#include "combat/flak.h"
#include "combat/ship_hits.h"
#include "combat/strike_attacks.h"
#include "combat/unit_element_hits.h"
#include "combat/barges_and_pt_boats.h"
#include "combat/base_support.h"
#include "combat/bombing_effects.h"
#include "combat/coastal_guns.h"
#include "combat/ground_combat.h"
#include "combat/minefield_encounter.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/sighting_report.h"
#include "combat/task_force_logistics.h"

// Air operations: the day and night air phases and air transport.
void RunAirOperationsPhase() {}
void PrepareAirOperations() {}
void DetectFlightsByRadar() {}

// Raids: none is flown.
void RunDayAirStrikes() {}
void RunNightAirStrikes() {}
bool AnnounceRaid(int16_t, int16_t) { return false; }
void MatchEscortsToStrikes() {}
int16_t CapPlanesOverTarget(int32_t, int16_t) { return 0; }
void ListDefendingCap(int16_t) {}
int16_t CountDetectedEnemyPlanes(int16_t) { return 0; }
void ScrambleDayFighters(int16_t) {}
void ScrambleNightFighters(int16_t) {}

// Air-to-air combat: the flights pass each other unharmed.
void ResolveInterception(int16_t, int16_t) {}
void ResolveAirToAirCombat(int16_t, int16_t) {}
void ResolveFlightEngagement(int32_t, int32_t) {}
void SetEscortAltitude(int32_t) {}
bool IsReconDrivenOff(int16_t, int32_t) { return false; }
bool CapAttacksRecon(int32_t, int32_t) { return false; }
int16_t ChooseAttackAspect(int32_t, int32_t) { return 0; }
int16_t FirepowerBearing(int32_t, int16_t) { return 0; }
void FireWeaponsAtPlane(int32_t, int32_t, int16_t, int16_t) {}
void ApplyGunBurst(int16_t, int16_t, int32_t, int32_t, int16_t) {}
void ResolveFighterDuel(int32_t, int32_t) {}
void ResolveAttackOnBomber(int32_t, int32_t) {}
void GainCombatExperience(int32_t, int16_t) {}
bool HasFacingSevenWeapon(int32_t) { return false; }
int16_t AircraftRadarContact(int32_t) { return 0; }

// Flak: silent guns.
void ResolveFlak(int32_t, int16_t) {}
int32_t ShipFlak(int16_t, uint16_t) { return 0; }
int32_t TotalFlakAtTarget(int32_t, int16_t, int16_t, uint16_t) { return 0; }
int16_t CountRaidStrikeFlights(int16_t, int16_t) { return 0; }

// Attacks on targets: the raids drop nothing.
void ShowStrikeApproach(int16_t, int16_t) {}
void AttackLocationTarget(int32_t, int16_t) {}
void AttackShipTarget(int32_t, int16_t) {}
void StrafeTarget(int32_t, int16_t) {}
int16_t PickShipTarget(int16_t) { return 0; }
void ExecuteBombingRun(int32_t) {}
int16_t DeliverBombs(int32_t, int32_t, int16_t) { return 0; }
void ReconAndDetect(int32_t) {}
void GainReconExperience(int32_t) {}

// Ship hits: every hit is a miss.
void ResolveShipHit(int16_t, int16_t, int16_t) {}
int16_t DeckPenetrationAtRange(int16_t, int16_t, int16_t) { return 0; }
int16_t BeltPenetrationAtRange(int16_t, int16_t, int16_t) { return 0; }
int32_t ShipEvasionFactor(int16_t) { return 100; }

// Ground elements: hits harm nothing; the totals are empty.
void ApplyHitsToUnitElements(int16_t, int16_t, int16_t) {}
void SumUnitElementValues(int16_t, int16_t, int32_t& infantry, int32_t& load, int32_t& vehicles, int32_t& guns,
                          int32_t& engineers) {
  infantry = load = vehicles = guns = engineers = 0;
}

// Bombing of bases: every hit falls on empty ground.
int32_t BombLocationElement(int16_t, int16_t) { return 0; }
int16_t DestroyAircraftOnGround(int16_t, int16_t, int16_t, uint8_t) { return 0; }
void BombUnitsAtBase(int16_t, int16_t) {}
void StrafeUnitsAtBase(int16_t, int16_t, int16_t) {}
int16_t PickUnitAtBase(int16_t) { return 0; }
int16_t PickStrafeShip(int16_t) { return 0; }
int16_t PickIndustrySlot(int16_t, int16_t) { return 0; }
bool IsHomeIndustryBase(int16_t) { return false; }
int32_t CountBasePlanesByState(int16_t, uint8_t) { return 0; }
int16_t PickAirGroupAtBase(int16_t, uint8_t, int32_t) { return 0; }
void RecountBaseAirGroups(int16_t) {}
void RaiseBaseThreat(int16_t, int32_t) {}
int32_t ShellBaseFromSea(int16_t, int32_t, int16_t) { return 0; }
int16_t PickShipForShoreFire(int16_t) { return 0; }
int16_t CountEnemyBombardmentShips(int16_t) { return 0; }

// Landing: the flights stay up.
void LandAircraftAndAssignPilots() {}
void MergeStrikeFlights() {}
bool TestLandingLoss(int32_t) { return false; }
bool TestLandingDamage(int32_t) { return false; }
// Air operations: the afternoon combat air patrol over task forces.
void FlyCapOverTaskForces() {}
// Air transport: whether a group can lift its target. False: the group keeps its
// mission and target.
bool IsAirliftTargetUnusable(int16_t, int16_t) { return false; }

// Barge and PT-boat forces: their missions.
void SetBargeTaskForceMissions() {}
void SetPtBoatTaskForceMissions() {}
// No free barge or PT boat: the screens offer no activation, and nothing is formed.
int16_t FindAvailableBargeShip(int32_t, int16_t, int16_t) { return 0; }
int16_t FindAvailablePtBoatShip(int16_t, int16_t) { return 0; }
void ActivateBargeTaskForce(int16_t) {}
void ActivatePtBoatTaskForce(int16_t) {}

// Base support: each base's nearest enemy base.
void ComputeNearestEnemyBases() {}
// Base support: damage to undergarrisoned occupied bases.
void CheckOccupiedBaseGarrisons() {}

// Bombing: turning a base's pending bomb damage into lost elements.
void UpdateBaseElementSlots(int16_t) {}

// Shore guns: fire at a ship unloading troops.
void FireCoastalGunsAtUnloadingTaskForce(int16_t, int16_t) {}

// Ground combat: the day's attacks in contested hexes.
void ResolveGroundCombat() {}

// Mine warfare: a task force meets the minefields of its hex and passes unharmed.
void ResolveMinefieldEncounter(int16_t) {}

// Surface combat: task forces react to nearby enemy forces.
void RunNavalReactionPhase() {}
// Submarine warfare: attacks on enemy task forces in the submarine's hex.
void RunSubmarineAttacks() {}
// Damage control: burning and flooding ships.
void AdjustShipFireDamage() {}
// Surface combat: the daily check for battles at sea.
void RunSurfaceCombatCheck() {}
// Naval bombardment: fire on enemy bases.
void RunNavalBombardments() {}
// Submarine warfare: ambushes on a task force entering a hex, which passes unharmed.
void CheckSubmarineAmbush(int16_t) {}

// Sighting reports of spotted task forces.
void WriteSightingReport(int16_t, int16_t) {}

// Task-force logistics: cargo operations, the fuel check and returns to port.
void RunTaskForceCargoOperations() {}
void RunTaskForceFuelCheck() {}
// The task force's fuel range: no hexes to sail, so no screen warns of a short range.
int32_t CheckTaskForceFuelRange(int16_t) { return 0; }
void RunTaskForceReturnToPort() {}
