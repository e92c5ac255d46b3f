#pragma once
#include <cstdint>

// The theatre-headquarters dispatcher: one headquarters' share of a computer day.

// Theatre headquarters 1-7 plan side 0's zones, 8-14 side 1's.
constexpr int16_t THEATRE_HQS_PER_SIDE = 7;
constexpr int16_t LAST_THEATRE_HQ = 14;

// True when the player of a human side has handed the headquarters' zone to the
// computer.
bool IsHqHandedToComputer(int16_t hq);
// True when the campaign runs only its scenario modules: headquarters without a module
// then run no convoys and no coded plan.
bool AreTheatrePlansOff();

// One theatre headquarters' day (hq 1-14): its scenario modules, or its convoys, supply
// top-up and coded plan routine. A human side's headquarters runs only when handed to
// the computer.
void RunTheatreHqDay(int16_t hq);
