#pragma once

#include <cstdint>

// The naval side of one theatre headquarters' plan for the computer: the fleet steps of
// its plan day and the clean-up that ends the day.

// Bombardment (while the plan executes), carrier cover, patrols and counter-landings.
void RunFleetOperations(int16_t hq);
// Carrier returns, idle task forces home and dissolved, new surface forces, barges
// withdrawn, minesweepers formed and, for a headquarters of a human side, the transport
// runs.
void RunFinalNavalOperations(int16_t hq);

// Dissolves the side's empty task forces that stand at their disband base.
void DisbandTaskForcesAtEndBase(int16_t hq);
// Takes out of play the barges lying at the headquarters' bases that are short of
// supplies or more than 20 hexes from its staging base.
void WithdrawBargesFromHqBases(int16_t hq);
// Takes out of play the barges at or in the hex of the headquarters' home base.
void WithdrawBargesAtHomeBase(int16_t hq);
