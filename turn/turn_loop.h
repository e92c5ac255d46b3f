#pragma once
#include <cstdint>

// The game's main loop once a game has been started or loaded: orders phases, the
// turn's days, the score, the automatic saves, the victory test and a timing record,
// turn after turn until the game ends or the players leave it. The automatic saves are
// written while the next turn runs; the loop returns once the last one is on disk.

// 1 while turns are to be resolved: the orders phase sets it when the last human
// phase of a turn ends, the "stop at end of turn" command clears it; a day starts only
// while it is 1.
extern uint8_t gTurnsRunning;
// Set to leave the game and return to the front end.
extern uint8_t gLeaveGame;
// 1 from the start of RunTurnLoop until it ends normally.
extern int32_t gGameRunning;
// Set by the end-of-game screen when the players want to look at the final map.
extern uint8_t gGameOverReview;
// Headquarters in whose name new task forces are formed: 16 during side 0's orders,
// 103 during side 1's.
extern int16_t gCurrentHq;

void RunTurnLoop();

// True when the orders phase of gAiActingSide is left at once: the computer plays the
// side (unless the players look at a finished game), or the first turn of the
// historical opening runs on its own.
bool IsOrdersPhaseTakenByComputer();
// What the end of an orders phase leaves to the turn: the view of the resolution, and
// after the Allied phase (outside e-mail games) the map's neutral mode and the days
// let run.
void LeaveOrdersPhase();

// The side whose view the map shows while turns resolve: 2 (both) when the computer
// plays both sides or none, else the human side.
int16_t GetResolutionViewSide();

// The numbered save slot of a computer-versus-computer game after the turn (cadence 1
// every turn, 7 every seventh turn), folded into 2-180; 0 when this turn saves none.
int16_t GetNumberedAutosaveSlot(int16_t turn, int32_t cadence);
