#pragma once

#include <cstdint>

// Route lengths for the fuel test, the return and resume orders of task forces, and the
// routing of the computer's cargo, tanker, resource and oil runs. The pulse step and the
// fuel range itself are declared in combat/task_force_logistics.h.

// True when the task force is valid and a task force of the other side stands in its hex.
bool IsEnemyTaskForceInHex(int16_t taskForce);
// Sends the task force back to its home base, dropping its other orders.
void ReturnTaskForceHome(int16_t taskForce);
// Points the task force again at its ordered hex, or at the point of its route from
// home that its saved patrol distance names.
void ResumeTaskForceRoute(int16_t taskForce);
// True when the task force's destination is, or is about to be, in its side's hands.
bool IsDestinationHeld(int16_t taskForce);
// Sends an empty cargo (or tanker) task force to load supplies (fuel) at the best
// surplus base near it, bound for its HQ's staging base; unchanged when none qualifies.
void SendCargoTaskForceToBestBase(int16_t taskForce);
void SendTankerTaskForceToBestBase(int16_t taskForce);
// Sends the task force to load resources (oil) at the best outlying base and bring them
// to the home industry base; unchanged when none qualifies.
void SendResourceRunHome(int16_t taskForce);
void SendOilRunHome(int16_t taskForce);
