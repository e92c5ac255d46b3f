// Stand-ins: combat services whose code is not built yet. Each body does nothing, or
// gives the answer that makes its caller do nothing, so the pulse and the day run on
// without it; each is replaced by its combat's code when that is built.
#include "combat/air_phases.h"
#include "combat/air_search.h"
#include "combat/air_transport.h"
#include "combat/base_capture.h"
#include "combat/barges_and_pt_boats.h"
#include "combat/carrier_reactions.h"
#include "combat/ground_combat.h"
#include "combat/minefield_encounter.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/ship_fires.h"
#include "combat/sighting_report.h"
#include "combat/surface_combat.h"
#include "combat/task_force_logistics.h"
#include "combat/weapon_fire.h"
#include "combat/weather_cancellation.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/ship.h"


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

// Ground combat: the day's attacks in contested hexes.
void ResolveGroundCombat() {}
void FireAtGroundUnit(int16_t, int16_t) {}
void ResolveDefensiveFire(int16_t) {}

// Assaults: no one attacks, so no hex changes hands.
void ResolveAssault(int16_t) {}

// Surface weapons: no shot is fired.
void FireWeaponAtShip(int16_t, int16_t, int16_t, int16_t) {}
void ExchangeShipFire(int16_t, int16_t, int16_t, int16_t, int16_t) {}
int16_t ShipRadarRating(int16_t) { return 0; }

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

// Weather over the targets: no mission is called off.
void CheckMissionsForWeather() {}
// Anti-submarine patrols: none flies.
void RunAirAswPatrols() {}
// Carrier reactions: carrier task forces keep their course; sub-groups stay where they are.
void ReactCarriersToEnemyCarriers() {}
void RejoinAirSubGroups() {}
// Air transport: nothing is flown.
void FlyTroopTransportAndDrops() {}
void FlyAirTransportPickups() {}
void FlySupplyTransportMissions() {}
// Fires and flooding: ships are left as they are, and no one is lost.
void ApplyFireToTaskForceShips(int16_t) {}
void ApplyShipFireAndFlooding(int16_t) {}
void ApplyTroopLossesFromSinking(int16_t, int16_t) {}
void RescueShipSurvivors(int16_t, int16_t) {}
void LoseShipboardAirGroups(int16_t) {}
void EliminateUnit(int16_t) {}
void ReformEliminatedUnit(int16_t, int16_t) {}
void BurnShipboardAirGroup(int16_t) {}
// Air transport: the guns of bases and units over their hex. Silent: no location
// fires, as for one that does not stand at the hex.
int32_t GroundFlakOfLocation(int16_t, int16_t, int16_t, uint16_t) { return 0; }

// Surface combat services the bombardment asks for.
// The ammunition of the ship's first naval or DP gun slot, 0 when it has none.
int16_t FirstGunAmmo(int16_t ship) {
  if (!IsShipId(ship)) return 0;
  const Ship& record = gShips[ship];
  for (int32_t slot = 0; slot < 20; ++slot) {
    if (!IsDeviceId(record.devices[slot])) continue;
    const int16_t type = gDevices[record.devices[slot]].type;
    if (type == DEVICE_TYPE_NAVAL_GUN || type == DEVICE_TYPE_DP_GUN) return record.ammo[slot];
  }
  return 0;
}
