#pragma once

// One day of the computer opponent's planning.

// The computer's day for side 0 (nothing when a human plays it).
void RunJapaneseAiDay();
// The computer's day for side 1 (nothing when a human plays it).
void RunAlliedAiDay();
