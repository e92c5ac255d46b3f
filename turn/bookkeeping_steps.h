#pragma once
#include <cstdint>

// Small whole-map passes the turn, the day and the pulse run at fixed places. Each
// visits its id range in ascending order, and several draw dice as they go.

// Units in an enemy's hex become detected.
void DetectUnitsInContact();
// Coast watchers spot task forces near the coast; two dice for every task-force row.
void RunCoastWatcherSearch();
// Transports at an enemy target land their troops.
void UnloadTransportTaskForces();
// Per-pulse reset of task-force counters and detection.
void ReduceTaskForceDetection();
// Readiness and experience of ground units.
void TrainGroundUnits();
// Crew experience of ships at sea.
void TrainShipCrews();
// Clears enemy zone marks in hexes a side holds alone.
void RecalculateZonesOfControl();
// Units next to each other become detected.
void MarkAdjacentEnemyUnits();
// Frees leaders whose ship has left them.
void RunLeaderReassignment();
// Gives task forces without a flagship one.
void SetMissingTaskForceFlagships();
// Human-controlled submarine patrols short of fuel or torpedoes go home.
void ReturnSubmarinePatrols();
// Disbands human-controlled task forces back at their home base; quiet 1 shows no banner.
void DisbandHumanControlledTaskForces(int16_t quiet);
// Disbands one returned task force into the base of its hex; false when that base is
// no friendly port of size 3 or more, or cargo must go ashore first.
bool DisbandReturnedTaskForce(int16_t taskForce);
