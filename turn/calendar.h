#pragma once
#include <cstdint>

// The game's calendar: one call of AdvanceDate per game day moves the date and runs
// everything that counts down, recovers or decays by the day, and on the first day
// of a month the monthly steps. There are no leap years.

// Days of a month (1-12); 31 for a month outside the year.
int16_t GetMonthLength(int16_t month);

// The day's change of date with its daily and monthly steps.
void AdvanceDate();
// Arrival, delay and wound countdowns of every table, and accelerated ship repair.
void CountDownDailyTimers();
// Whether a returning ship may take its repair rate off today; the shipyard pool pays
// when the rules ask for it.
bool PayShipRepair(int16_t ship);
// Well-supplied bases repair one disabled element per slot.
void RepairBaseElementsDaily();
// Computer-controlled ground units whose scheduled month has come change headquarters.
void ApplyScheduledHqChanges();
