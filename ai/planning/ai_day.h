#pragma once

// One day of the computer opponent's planning.

// Threats to and defences of every base.
void AssessBaseDefences();
// The computer's day for side 0 (nothing when a human plays it).
void RunJapaneseAiDay();
// The computer's day for side 1 (nothing when a human plays it).
void RunAlliedAiDay();
