#pragma once

#include <cstdint>

// The computer's mine warfare and the daily runs of its transport task forces.

// Forms minesweeper task forces at the headquarters' home, supply and staging bases.
void FormMinesweepersAtHqBases(int16_t hq);
// Carries each transport, minelayer and cargo task force of the headquarters' side one
// step through its run.
void RunMinelayingAndTransportReturns(int16_t hq);
// One minesweeper of the port joins the task force.
void SendMinesweepers(int16_t taskForce);
// Loads the air group on a transport already waiting at its place for the target; true
// when one took it.
bool LoadAirGroupOnWaitingTransport(int16_t target, int16_t place, int16_t group);
