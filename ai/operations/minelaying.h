#pragma once

#include <cstdint>

// The computer's mine warfare and the daily runs of its transport task forces.

// Forms minesweeper task forces at the headquarters' home, supply and staging bases.
void FormMinesweepersAtHqBases(int16_t hq);
// Carries each transport, minelayer and cargo task force of the headquarters' side one
// step through its run.
void RunMinelayingAndTransportReturns(int16_t hq);
// Gives the task force minesweepers when its route crosses a minefield.
void SendMinesweepers(int16_t taskForce);
// A transport waiting at the base for the objective takes the unit aboard; true when
// one did.
bool LoadUnitOnWaitingTransport(int16_t objective, int16_t base, int16_t unit);
