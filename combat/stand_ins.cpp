// Stand-ins: combat services whose code is not built yet. Each body does nothing, or
// gives the answer that makes its caller do nothing, so the pulse and the day run on
// without it; each is replaced by its combat's code when that is built.
#include "ai/operations/mission_task_forces.h"
#include "combat/air_phases.h"
#include "combat/air_search.h"
#include "combat/air_transport.h"
#include "combat/base_capture.h"
#include "combat/carrier_reactions.h"
#include "combat/minefield_encounter.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/sighting_report.h"
#include "combat/surface_combat.h"
#include "combat/task_force_logistics.h"
#include "combat/weather_cancellation.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/ship.h"

// Air transport: whether a group can lift its target. False: the group keeps its
// mission and target.
bool IsAirliftTargetUnusable(int16_t, int16_t) { return false; }

// Sighting reports of spotted task forces.
void WriteSightingReport(int16_t, int16_t) {}

// Weather over the targets: no mission is called off.
void CheckMissionsForWeather() {}
// Anti-submarine patrols: none flies.
void RunAirAswPatrols() {}
// Air transport: nothing is flown.
void FlyTroopTransportAndDrops() {}
void FlyAirTransportPickups() {}
void FlySupplyTransportMissions() {}
// Air transport: the guns of bases and units over their hex. Silent: no location
// fires, as for one that does not stand at the hex.
int32_t GroundFlakOfLocation(int16_t, int16_t, int16_t, uint16_t) { return 0; }

// Mission task forces: no PT boats are called out against task forces off a base.
void FormPtBoatTaskForce(int16_t, int16_t) {}

// ---- airops
// ---- navalq
// ---- pickers
// ---- subs
// ---- airpower
// ---- airlift
// ---- search
// ---- carriers
