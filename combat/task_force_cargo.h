#pragma once

#include <cstdint>

// The pulse's task-force logistics: the standing cargo orders carried out where each
// task force stands, and what task forces that have arrived do next. The two pulse
// steps, RunTaskForceCargoOperations and RunTaskForceReturnToPort, are declared in
// combat/task_force_logistics.h.

// One task force's cargo order of the pulse: pick-up of a fast transport's unit, air
// groups, bulk loads, a unit, or the hand-over of everything aboard.
void RunTaskForceCargoOrder(int16_t taskForce);
// One task force's return-to-port decision of the pulse.
void RunTaskForceReturnDecision(int16_t taskForce);
