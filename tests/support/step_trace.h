#pragma once
#include <string>
#include <vector>

// The lines of a stored-result trace: the turn's routines as they run, and a digest of
// every saved block, and the comparison of a run's trace with the stored one.

// Appends one line per saved block (the slot description, which holds the real time,
// left out): its id, size and checksum.
void AppendBlockDigests(std::vector<std::string>& trace);

// Appends what a turn step adds to the trace: its name, and before the new date's step
// the date and the digests of the day that ended (the interface's ticks left out).
// True when the step starts a new date.
bool TraceTurnStep(std::vector<std::string>& trace, const char* step);

// The lines of a text file; empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path);

// Writes the run's trace to `actualPath` and returns "" when it equals the stored one,
// else where they first part.
std::string CompareWithStoredTrace(const std::vector<std::string>& trace, const std::string& storedPath,
                                   const std::string& actualPath);
