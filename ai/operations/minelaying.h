#pragma once

#include <cstdint>

// The computer's mine warfare and the daily runs of its transport task forces.

// Forms minesweeper task forces at the headquarters' home, supply and staging bases.
void FormMinesweepersAtHqBases(int16_t hq);
// Carries each transport, minelayer and cargo task force of the headquarters' side one
// step through its run.
void RunMinelayingAndTransportReturns(int16_t hq);
// Gives the task force minesweepers when its way to its destination crosses a minefield.
void SendMinesweepers(int16_t taskForce);
