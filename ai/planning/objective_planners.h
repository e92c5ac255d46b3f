#pragma once
#include <cstdint>

// The objective check and the scripted objective steps of the Japanese theatre plans:
// area steps over fixed objective tables and the module-shaped steps of theatre 3.
// A step's result of 1 or more means it still works on an objective.

// True when an objective of the theatre headquarters (1-14) is threatened, short of
// supply or, for theatre 2, among its first fourteen and held by the enemy. Orders
// supply convoys for short friendly ports on the way; when false, gathers the
// headquarters' ships.
bool CheckHqObjectives(int16_t hq);
// The event line of a command location's objectives and bases (only when the computer
// plays both sides).
void ReportCommandObjectives(int16_t command);
// Fills movement costs around the command location's target and adopts the target's own
// stage base when it is a safe base of the command's under friendly air.
void AdoptTargetStageBase(int16_t command);
// The command location goes by sea to the base when it is not there and the base is
// under friendly air.
void MoveCommandToSafeBase(int16_t command, int16_t base);

int16_t RunHq4AreaStepA();
int16_t RunHq4AreaStepB();
int16_t RunHq4AreaStepC();
int16_t RunHq4AreaStepD();
int16_t RunHq5AreaStepA();
int16_t RunHq5AreaStepB();
int16_t RunHq5SupportStep();
void RunHq2PrepareStep();

int16_t RunHq3ModuleStepA();
int16_t RunHq3ModuleStepB();
int16_t RunHq3ModuleStepC();
