#pragma once
#include <string>
#include <vector>

// What must hold after every pulse of a game with combat: ship damage within 0-99,
// sunk ships nowhere, no ship both at a base and in a task force, each task force's
// ship count equal to the ships in it and its side that of its id range, no stock
// below zero, and location row 0 (id none) never a location. Handed every turn step,
// it checks the world as each pulse ends.
struct PulseInvariants {
  int pulses = 0;
  std::vector<std::string> faults;

  // Checks the world when `step` ends a pulse; the first 20 faults are kept.
  void CheckAfter(const char* step);
};
