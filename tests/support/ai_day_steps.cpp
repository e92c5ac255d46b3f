/*
 * Builds the ordered lists of step names that a computer day is expected to record. Each side's
 * list has an opening, a pass over its seven headquarters through HqLoop and TheatreHqSteps, and a
 * closing part, with the shape deciding which optional blocks go in. ComputerPlanningSteps joins
 * both sides' lists, the Japanese first. Order and repeated names are part of the expectation, so
 * a step must not be moved or merged.
 */
#include "tests/support/ai_day_steps.h"

namespace {

// The two arguments must be different lists, since a vector cannot insert a range of its own
// elements.
void Append(AiDaySteps& all, const AiDaySteps& part) { all.insert(all.end(), part.begin(), part.end()); }

AiDaySteps HqLoop(int16_t first, const AiDayShape& shape) {
  AiDaySteps steps;
  for (int n = 0; n < 7; ++n) {
    // Even months go up and odd months go down. With first 8, month 12 visits 8 to 14 and month 11
    // visits 14 to 8.
    const int16_t hq = static_cast<int16_t>(shape.month % 2 == 0 ? first + n : first + 6 - n);
    Append(steps, TheatreHqSteps(hq, shape.hqRuns(hq), shape.modulesOf(hq)));
  }
  return steps;
}

}  // namespace

AiDaySteps TheatreHqSteps(int16_t hq, bool runs, int moduleCount) {
  AiDaySteps steps = {"RunTheatreHqDay"};
  if (!runs) return steps;
  steps.push_back("TallyShipTypesAtLocations");
  for (int m = 0; m < moduleCount; ++m) steps.push_back("RunAiModuleOperations");
  // Modules replace the headquarters' own work. Two modules give the name, the tally and two
  // RunAiModuleOperations; headquarters 3 with none gives five entries ending in RunHqPlan3.
  if (moduleCount > 0) return steps;
  Append(steps, {"RunAreaConvoys", "RunHqSupplyTopUp", "RunHqPlan" + std::to_string(hq)});
  return steps;
}

AiDaySteps JapaneseAiDaySteps(const AiDayShape& shape) {
  AiDaySteps steps = {"RunSubmarineOperations", "SetupAirMissionsForHeadquarters", "CreateJapaneseDivisions"};
  if (!shape.fullAi) steps.push_back("FormConvoysAtBases");
  if (shape.fullAi) {
    Append(steps, {"ScriptedEarlyTransportMove", "ForceProductionAtFixedBases", "RunScriptedTankerConvoys",
                   "ClearLostFollowTargets", "ReturnWornTaskForces", "RestNavalAirGroups", "RunMajorConvoys",
                   "TransferCarrierGroups"});
  }
  Append(steps, HqLoop(1, shape));
  if (shape.fullAi || shape.fleetHandedOver) {
    // The Japanese day records this step twice in a row, the Allied day once. A fleet hand-over
    // adds it even without the full computer day.
    Append(steps, {"RelocateShipsToActiveBases", "RelocateShipsToActiveBases"});
  }
  Append(steps, {"SetGroundCombatStances", "ReviewTaskForceTargets", "ReviewTaskForceThreats",
                 "FormTaskForcesFromIdleShips", "ReportBaseOccupations", "ReviewTransportTaskForces",
                 "CheckTaskForceFuel", "RetargetCombatTaskForces"});
  // Without the full computer day the list ends here, so a hand-over does not bring in the closing
  // block.
  if (!shape.fullAi) return steps;
  Append(steps, {"RunMinelayingAndTransportReturns", "RelocateIdleTaskForces", "ReturnWornTaskForces",
                 "DisbandIdleTaskForcesAtBase", "PurgeEmptyTaskForces", "ClearStaleShipBaseFlags",
                 "SendTaskForcesToMainBase", "DockShipsOfTaskForcesInPort", "UnloadDockedShipCargo",
                 "RerouteWaitingCargoTaskForces", "OrderGroundAssaults", "RedirectTaskForcesBoundFor532",
                 "CheckAdvancesIntoEnemyHexes", "CheckHqBaseUnits"});
  return steps;
}

AiDaySteps AlliedAiDaySteps(const AiDayShape& shape) {
  AiDaySteps steps = {"ConvertSovietAirDivisions", "CreateSovietGroundUnits", "SetupAirMissionsForHeadquarters",
                      "WithdrawEasternHqUnits", "RunSubmarineOperations"};
  if (!shape.fullAi) steps.push_back("FormConvoysAtBases");
  if (shape.fullAi) {
    Append(steps, {"ReturnWornTaskForces", "ClearLostFollowTargets", "RestNavalAirGroups", "RunMajorConvoys",
                   "TransferCarrierGroups"});
  }
  Append(steps, HqLoop(8, shape));
  if (shape.fullAi || shape.fleetHandedOver) steps.push_back("RelocateShipsToActiveBases");
  Append(steps, {"SetGroundCombatStances", "ReviewTaskForceTargets", "ReviewTaskForceThreats",
                 "FormTaskForcesFromIdleShips", "ReportBaseOccupations", "ReviewTransportTaskForces",
                 "RunEarlyWarAlliedMoves", "CheckTaskForceFuel", "RetargetCombatTaskForces"});
  if (!shape.fullAi) return steps;
  Append(steps, {"RebaseAirGroupsToMainBase", "SendAlliedCargoShipToMainBase", "RunMinelayingAndTransportReturns",
                 "RelocateIdleTaskForces", "ReturnWornTaskForces", "DisbandIdleTaskForcesAtBase",
                 "DisbandIdleTaskForcesAtBase", "RerouteTaskForcesFromMainBase", "PurgeEmptyTaskForces",
                 "ClearStaleShipBaseFlags", "DockShipsOfTaskForcesInPort", "UnloadDockedShipCargo",
                 "RerouteWaitingCargoTaskForces", "OrderGroundAssaults", "CheckAdvancesIntoEnemyHexes",
                 "CheckHqBaseUnits"});
  return steps;
}

AiDaySteps ComputerPlanningSteps(int month) {
  // Only the month is set; the defaults give a full day in which each headquarters runs without
  // modules and so adds five entries.
  AiDayShape shape;
  shape.month = month;
  AiDaySteps steps = {"AssessBaseDefences", "RunJapaneseAiDay"};
  Append(steps, JapaneseAiDaySteps(shape));
  steps.push_back("RunAlliedAiDay");
  Append(steps, AlliedAiDaySteps(shape));
  return steps;
}
