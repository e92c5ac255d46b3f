#pragma once

// Test seam: the day, the pulse and the turn loop run each of their steps through
// TURN_STEP, which hands the called routine's name to the observer when one is set,
// so that a test can see which steps ran and in what order. Without an observer it
// costs one test of a pointer.

using TurnStepObserver = void (*)(const char* step);
void SetTurnStepObserver(TurnStepObserver observer);

// Reports a step; callText is the call as written ("RunTwelveHourPulse()"), of which
// the observer gets the routine's name.
void NoteTurnStep(const char* callText);

#define TURN_STEP(call) (NoteTurnStep(#call), call)
