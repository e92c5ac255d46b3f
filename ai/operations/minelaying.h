#pragma once

#include <cstdint>

// The computer's mine warfare and the daily runs of its transport task forces.

// Forms minesweeper task forces at the headquarters' home, supply and staging bases.
void FormMinesweepersAtHqBases(int16_t hq);
// Carries each transport, minelayer and cargo task force of the headquarters' side one
// step through its run: unload, refuel, lay mines, pick up, move on, return, dissolve.
void RunMinelayingAndTransportReturns(int16_t hq);
// An empty transport bound for a place its side does not hold (or an empty barge
// force) is called back to its home base.
void RecallTransportFromEnemyDestination(int16_t taskForce);
// Sends a minelayer from the supply base to a damaged, supply-short enemy base within
// 12 hexes of it.
void OrderMinelaying(int16_t hq);
// Sweeps the way for a task force whose route crosses a minefield, and gives it one
// minesweeper from its port.
void SendMinesweepers(int16_t taskForce);
// A transport already loading at the base for the objective takes the unit (group)
// aboard; true when one did. The lift asked for is gFormationMinCapacity.
bool LoadUnitOnWaitingTransport(int16_t objective, int16_t base, int16_t unit);
bool LoadAirGroupOnWaitingTransport(int16_t objective, int16_t base, int16_t group);
