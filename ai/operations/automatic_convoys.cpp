/*
 * Builds supply, oil and resource convoys for one side, at most two in a call. FormConvoysAtBases
 * picks a destination, derives the run and the forming port from it, breaks up idle task forces at
 * that port and has a new one formed, whose id comes back in gSelectedTaskForce and goes to
 * OrderConvoy. ChooseRun must come before the forming call, because an oil run leaves its wanted
 * lift in gFormationMinCapacity. The convoy formation mode stays on for the whole call.
 */
#include "ai/operations/automatic_convoys.h"

#include "ai/operations/fleet_tallies.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/planning/task_force_housekeeping.h"
#include "turn/bulk_cargo.h"
#include "world/fixed_bases.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/task_force_missions.h"
#include "world/task_force_services.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t JAPANESE_HOME_PORT = JAPANESE_HOME_BASE;
constexpr int16_t ALLIED_EASTERN_PORT = ALLIED_EASTERN_HOME_BASE;
constexpr int16_t ALLIED_WESTERN_PORT = ALLIED_WESTERN_HOME_BASE;
// Destinations at or beyond these come from the eastern Allied port.
constexpr int16_t EASTERN_FROM_X = 50;
constexpr int16_t EASTERN_FROM_Y = 90;
// A surplus below this is not worth a run.
constexpr int32_t MIN_RUN_SURPLUS = 2999;
constexpr int32_t MAX_CONVOYS = 2;
// Supply convoys carry this cargo mark until they unload.
constexpr int16_t ORDER_MARK_SEALIFT = LOAD_ORDER_SUPPLIES;

enum class Run { Supply, Oil, Resource };

// Clears the convoy formation mode on every way out.
struct ConvoyFormation {
  ConvoyFormation() { gConvoyFormationMode = 1; }
  // Writes 0 rather than the earlier value, so a second object inside the lifetime of the first
  // would end the mode early.
  ~ConvoyFormation() { gConvoyFormationMode = 0; }
  ConvoyFormation(const ConvoyFormation&) = delete;
  ConvoyFormation& operator=(const ConvoyFormation&) = delete;
};

// Which run a producing base gets; an oil run sets the lift it asks for.
Run ChooseRun(int16_t source) {
  const Location& src = gLocations[source];
  const int32_t oil = src.oil - src.oilRequested;
  const int32_t resources = src.resource - src.resourcesRequested;
  // With 5000 surplus oil and 2500 resources the first test fails (5000 is not above 5499). On a
  // turn with turn % 3 == 2 the second test still gives an oil run; on other turns 2500 is below
  // the resource limit too and the run falls back to supply.
  if (oil > resources + MIN_RUN_SURPLUS || (gCampaignState.turn % 3 == 2 && oil > MIN_RUN_SURPLUS)) {
    gFormationMinCapacity = oil;
    return Run::Oil;
  }
  return resources > MIN_RUN_SURPLUS ? Run::Resource : Run::Supply;
}

int16_t FormingPort(int16_t side, int16_t dest) {
  if (side == SIDE_JAPANESE) return JAPANESE_HOME_PORT;
  const Location& d = gLocations[dest];
  // Either coordinate is enough: a destination at (10, 90) uses the eastern port, one at (49, 89)
  // the western.
  return d.x >= EASTERN_FROM_X || d.y >= EASTERN_FROM_Y ? ALLIED_EASTERN_PORT : ALLIED_WESTERN_PORT;
}

void OrderConvoy(int16_t tf, int16_t port, int16_t dest, int16_t hq, Run run) {
  if (run == Run::Oil || ComputeBaseFuelDemand(dest) > 0) AddTankerToTaskForce(tf);
  Location& force = gLocations[tf];
  force.orderedDestination = force.destination = dest;
  force.disbandBase = force.homeBase = port;
  force.computerControl = 1;
  force.inConvoyPool = 1;
  const int16_t stop = ChooseDestinationPort(port, dest, hq);
  // Without a port to stop at, the convoy refuels at its destination.
  force.refuelAt = stop >= 1 ? stop : dest;
  if (run == Run::Supply) {
    force.carrier = ORDER_MARK_SEALIFT;
    LoadTaskForceSupplies(tf);
    force.unloadAtDestination = 1;
    force.hasOrderedDestination = 1;
    return;
  }
  // Oil and resource runs load at the producing base and bring it home.
  force.homeBase = force.orderedDestination = JAPANESE_HOME_PORT;
  force.missionKind = run == Run::Oil ? TF_KIND_TANKER : TF_KIND_CARGO;
  if (run == Run::Oil) {
    force.oilRun = 1;
  } else {
    force.resourceRun = 1;
  }
  force.hasOrderedDestination = 1;
  force.destination = dest;
  SetLocationDestination(tf, dest);
}

}  // namespace

void FormConvoysAtBases(int16_t side) {
  if (side != SIDE_JAPANESE && side != SIDE_ALLIED) return;
  const ConvoyFormation mode;
  int16_t previous = 0;
  for (int32_t pass = 0; pass < MAX_CONVOYS; ++pass) {
    Run run = Run::Supply;
    int16_t dest = ChooseSupplyDestinationBase(side, previous);
    // Only the first Japanese pass may turn to oil or resources; elsewhere an empty choice ends
    // the call at the base check below.
    if (dest < 1 && pass == 0 && side == SIDE_JAPANESE) {
      const int16_t source = ChooseResourceSourceBase(SIDE_JAPANESE, previous);
      if (source >= 1) {
        run = ChooseRun(source);
        dest = source;
      }
    }
    if (!IsBaseId(dest)) return;
    const int16_t port = FormingPort(side, dest);
    if (!IsLocationValid(port)) return;
    const int16_t hq = gLocations[port].hq;
    // A port without a headquarters still names its own side.
    const int16_t sideLocation = IsHeadquartersId(hq) ? hq : port;
    DisbandIdleTaskForcesOfKinds(sideLocation, port, {TF_KIND_CARGO, TF_KIND_TANKER});
    DisbandTaskForcesAtBase(port, dest);
    // Cleared so that the force of the pass before cannot be taken for a new one.
    gSelectedTaskForce = 0;
    if (FormTaskForceForMission(run == Run::Oil ? TF_KIND_TANKER : TF_KIND_CARGO, port) &&
        IsTaskForceId(gSelectedTaskForce)) {
      OrderConvoy(gSelectedTaskForce, port, dest, hq, run);
    }
    // Set even when no force was formed, so the second choice still knows the first destination.
    previous = dest;
    if (run != Run::Supply) return;
  }
}
