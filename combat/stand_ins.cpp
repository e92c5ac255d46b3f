// Stand-ins: combat services whose code is not built yet. Each body does nothing, or
// gives the answer that makes its caller do nothing, so the pulse and the day run on
// without it; each is replaced by its combat's code when that is built.
#include "ai/operations/mission_task_forces.h"
#include "combat/air_phases.h"
#include "combat/base_capture.h"
#include "combat/carrier_reactions.h"
#include "combat/minefield_encounter.h"
#include "combat/naval_combat_phases.h"
#include "combat/naval_encounters.h"
#include "combat/surface_combat.h"
#include "combat/task_force_logistics.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/ship.h"

// Air operations: the afternoon combat air patrol over task forces.
void FlyCapOverTaskForces() {}

// Task-force logistics: cargo operations and returns to port.
void RunTaskForceCargoOperations() {}
void RunTaskForceReturnToPort() {}

// Carrier reactions: carrier task forces keep their course; sub-groups stay where they are.
void ReactCarriersToEnemyCarriers() {}
void RejoinAirSubGroups() {}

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
