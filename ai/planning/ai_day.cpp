/*
 * Runs one planning day for each side as a fixed sequence of steps that work on shared campaign
 * state. Each day sets gAiActingSide, then goes through air and submarine missions, the side's
 * theatre headquarters, the task force reviews, and the fuel check with retargeting. Those steps
 * run even when the computer does not play the whole side. The early return before the closing
 * steps separates them from the work kept for a side the computer plays in full, such as
 * minelaying, disbanding, docking and ground assaults. Order matters throughout, because later
 * steps act on task forces that earlier ones formed or moved.
 */
#include "ai/planning/ai_day.h"

#include "ai/operations/ai_operation_services.h"
#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/automatic_convoys.h"
#include "ai/operations/computer_air_mission.h"
#include "ai/operations/idle_task_forces.h"
#include "ai/operations/minelaying.h"
#include "ai/operations/mission_task_forces.h"
#include "ai/operations/scripted_operations.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/submarine_operations.h"
#include "ai/operations/task_force_disbanding.h"
#include "ai/operations/task_force_formation.h"
#include "ai/operations/task_force_merges.h"
#include "ai/planning/ai_day_services.h"
#include "ai/planning/ground_combat_stances.h"
#include "ai/planning/hq_dispatch.h"
#include "ai/planning/hq_naval_steps.h"
#include "ai/planning/major_convoys.h"
#include "ai/planning/scripted_units.h"
#include "ai/planning/task_force_housekeeping.h"
#include "combat/task_force_logistics.h"
#include "turn/bulk_cargo.h"
#include "turn/turn_steps.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hq_plan.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/selection.h"
#include "world/ship_place_index.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

namespace {

// Command locations and ports the day's fixed steps name.
constexpr int16_t JAPANESE_SIDE_HQ = 16;
constexpr int16_t ALLIED_SIDE_HQ = 103;
constexpr int16_t JAPANESE_MAIN_BASE_HQ = 20;
constexpr int16_t JAPANESE_FLEET_HQ_A = 2;
constexpr int16_t JAPANESE_FLEET_HQ_B = 3;
constexpr int16_t JAPANESE_STANCE_HQ = 4;
constexpr int16_t ALLIED_FLEET_HQ = 100;
constexpr int16_t ALLIED_STANCE_HQ = 105;
constexpr int16_t JAPANESE_HOME_PORT = 342;
constexpr int16_t ALLIED_MAIN_PORT = 852;
constexpr int16_t ALLIED_SOUTH_PORT = 473;
// The theatre headquarters whose hand-over to the computer also hands over the side's
// ship gathering.
constexpr int16_t JAPANESE_FLEET_THEATRE = 2;
// This is a theatre number from the Allied range 8 to 14 that RunSideTheatreHqs walks, not a
// location id such as ALLIED_FLEET_HQ.
constexpr int16_t ALLIED_FLEET_THEATRE = 9;

// gComputerSide holds either one side's number or AI_PLAYS_BOTH, so both values have to be tested.
bool IsFullAiSide(int16_t side) { return gComputerSide == side || gComputerSide == AI_PLAYS_BOTH; }

// The side's seven theatre headquarters, ascending in even months and descending in
// odd ones.
void RunSideTheatreHqs(int16_t side, bool tickAfterEach) {
  // With seven headquarters per side, the Japanese rows are 1 to 7 and the Allied rows 8 to 14. In
  // month 4 the Allied walk goes 8, 9, ... 14; in month 5 it goes 14, 13, ... 8.
  const int16_t first = side == SIDE_JAPANESE ? 1 : THEATRE_HQS_PER_SIDE + 1;
  const bool ascending = gCampaignState.month % 2 == 0;
  for (int16_t n = 0; n < THEATRE_HQS_PER_SIDE; ++n) {
    const int16_t hq = ascending ? first + n : first + THEATRE_HQS_PER_SIDE - 1 - n;
    // Both globals are set afresh for each headquarters, so a task force selected during one
    // headquarters' day does not stay selected into the next.
    gCurrentHqLocation = gHqPlans[hq].location;
    gSelectedTaskForce = 0;
    TURN_STEP(RunTheatreHqDay(hq));
    if (tickAfterEach) TURN_STEP(TickUserInterface());
  }
}

// The reviews both days run after their headquarters, for the acting side.
void ReviewSideTaskForces(int16_t side) {
  TURN_STEP(ReviewTaskForceTargets(side));
  TURN_STEP(ReviewTaskForceThreats(side));
  TURN_STEP(FormTaskForcesFromIdleShips(side));
  TURN_STEP(ReportBaseOccupations(side));
  TURN_STEP(ReviewTransportTaskForces(side));
}

// The fuel check is called directly, so its step name is noted by hand instead of through
// TURN_STEP.
void CheckFuelAndRetarget(int16_t side) {
  NoteTurnStep("CheckTaskForceFuel");
  CheckSideTaskForceFuel(side);
  TURN_STEP(RetargetCombatTaskForces(side));
}

// The cargo and ground steps that close both full days.
void DockUnloadAndAssault(int16_t side) {
  // Docking comes first because it takes damaged ships out of their task forces and into the port,
  // where the unloading step can then deal with them.
  TURN_STEP(DockShipsOfTaskForcesInPort(side));
  TURN_STEP(UnloadDockedShipCargo(side));
  TURN_STEP(RerouteWaitingCargoTaskForces(side));
  TURN_STEP(OrderGroundAssaults(side));
}

}  // namespace

void RunJapaneseAiDay() {
  // Both pass objects live until the function returns, so they span every step below and also end
  // properly on the early return.
  const MapIconPass iconPass;
  const ShipPlacePass shipPlaces;
  gAiActingSide = SIDE_JAPANESE;
  const int16_t side = gAiActingSide;
  const bool fullAi = IsFullAiSide(side);
  TURN_STEP(RunSubmarineOperations(JAPANESE_SIDE_HQ));
  TURN_STEP(SetupAirMissionsForHeadquarters(side));
  TURN_STEP(CreateJapaneseDivisions());
  TURN_STEP(TickUserInterface());
  // A side the computer does not fully play gets its convoys here; a fully played side uses
  // RunMajorConvoys in the block below instead.
  if (!fullAi) TURN_STEP(FormConvoysAtBases(side));
  if (fullAi) {
    // The viewing side becomes the opponent only for a fully computer-played side, and this
    // function does not set it back.
    gViewingSide = SIDE_ALLIED;
    TURN_STEP(ScriptedEarlyTransportMove());
    TURN_STEP(ForceProductionAtFixedBases());
    TURN_STEP(RunScriptedTankerConvoys());
    TURN_STEP(ClearLostFollowTargets(side));
    TURN_STEP(ReturnWornTaskForces());
    TURN_STEP(TickUserInterface());
    TURN_STEP(RestNavalAirGroups(side));
    TURN_STEP(RunMajorConvoys(side));
    TURN_STEP(TransferCarrierGroups(side));
  }
  RunSideTheatreHqs(side, false);
  if (fullAi || IsHqHandedToComputer(JAPANESE_FLEET_THEATRE)) {
    TURN_STEP(RelocateShipsToActiveBases(JAPANESE_FLEET_HQ_A));
    TURN_STEP(RelocateShipsToActiveBases(JAPANESE_FLEET_HQ_B));
  }
  TURN_STEP(SetGroundCombatStances(JAPANESE_STANCE_HQ));
  ReviewSideTaskForces(side);
  CheckFuelAndRetarget(side);
  // Everything below moves, disbands or commits forces on the side's behalf, so it is skipped
  // unless the computer plays the whole side.
  if (!fullAi) return;

  TURN_STEP(RunMinelayingAndTransportReturns(JAPANESE_SIDE_HQ));
  TURN_STEP(RelocateIdleTaskForces(JAPANESE_SIDE_HQ));
  // This is the second call of the day; the headquarters and reviews may have changed task forces
  // since the first.
  TURN_STEP(ReturnWornTaskForces());
  TURN_STEP(DisbandIdleTaskForcesAtBase(JAPANESE_SIDE_HQ, JAPANESE_HOME_PORT));
  TURN_STEP(PurgeEmptyTaskForces());
  TURN_STEP(ClearStaleShipBaseFlags());
  TURN_STEP(SendTaskForcesToMainBase(JAPANESE_MAIN_BASE_HQ));
  DockUnloadAndAssault(side);
  TURN_STEP(RedirectTaskForcesBoundFor532());
  TURN_STEP(CheckAdvancesIntoEnemyHexes(side));
  TURN_STEP(CheckHqBaseUnits(side));
}

void RunAlliedAiDay() {
  const MapIconPass iconPass;
  const ShipPlacePass shipPlaces;
  // The Soviet units are raised while the acting side is still the Japanese day's.
  TURN_STEP(ConvertSovietAirDivisions());
  TURN_STEP(CreateSovietGroundUnits());
  // This assignment has to stay below the two Soviet steps, which run under the previous acting
  // side.
  gAiActingSide = SIDE_ALLIED;
  const int16_t side = gAiActingSide;
  const bool fullAi = IsFullAiSide(side);
  TURN_STEP(SetupAirMissionsForHeadquarters(side));
  TURN_STEP(TickUserInterface());
  TURN_STEP(WithdrawEasternHqUnits());
  TURN_STEP(TickUserInterface());
  TURN_STEP(RunSubmarineOperations(ALLIED_SIDE_HQ));
  if (!fullAi) TURN_STEP(FormConvoysAtBases(side));
  if (fullAi) {
    gViewingSide = SIDE_JAPANESE;
    TURN_STEP(ReturnWornTaskForces());
    TURN_STEP(ClearLostFollowTargets(side));
    TURN_STEP(RestNavalAirGroups(side));
    TURN_STEP(TickUserInterface());
    TURN_STEP(RunMajorConvoys(side));
    TURN_STEP(TickUserInterface());
    TURN_STEP(TransferCarrierGroups(side));
    TURN_STEP(TickUserInterface());
  }
  RunSideTheatreHqs(side, true);
  if (fullAi || IsHqHandedToComputer(ALLIED_FLEET_THEATRE)) {
    TURN_STEP(RelocateShipsToActiveBases(ALLIED_FLEET_HQ));
  }
  TURN_STEP(SetGroundCombatStances(ALLIED_STANCE_HQ));
  ReviewSideTaskForces(side);
  // Standing ahead of the early return, this step runs whether or not the computer plays the whole
  // side.
  TURN_STEP(RunEarlyWarAlliedMoves());
  CheckFuelAndRetarget(side);
  if (!fullAi) return;

  TURN_STEP(RebaseAirGroupsToMainBase());
  TURN_STEP(SendAlliedCargoShipToMainBase());
  TURN_STEP(RunMinelayingAndTransportReturns(ALLIED_SIDE_HQ));
  TURN_STEP(RelocateIdleTaskForces(ALLIED_SIDE_HQ));
  TURN_STEP(ReturnWornTaskForces());
  // Two ports are handled, each under its own headquarters: 852 under 100 and 473 under 105. The
  // Japanese day does this for port 342 alone.
  TURN_STEP(DisbandIdleTaskForcesAtBase(ALLIED_FLEET_HQ, ALLIED_MAIN_PORT));
  TURN_STEP(DisbandIdleTaskForcesAtBase(ALLIED_STANCE_HQ, ALLIED_SOUTH_PORT));
  TURN_STEP(RerouteTaskForcesFromMainBase(ALLIED_SIDE_HQ));
  TURN_STEP(PurgeEmptyTaskForces());
  TURN_STEP(ClearStaleShipBaseFlags());
  DockUnloadAndAssault(side);
  TURN_STEP(CheckAdvancesIntoEnemyHexes(side));
  TURN_STEP(CheckHqBaseUnits(side));
}
