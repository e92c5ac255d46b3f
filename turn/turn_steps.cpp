/*
 * Passes the name of each reported call to the one observer set, or does nothing without one.
 */
#include "turn/turn_steps.h"

#include <cstring>
#include <string>

namespace {
TurnStepObserver gTurnStepObserver = nullptr;
}

void SetTurnStepObserver(TurnStepObserver observer) { gTurnStepObserver = observer; }

void NoteTurnStep(const char* callText) {
  if (gTurnStepObserver == nullptr || callText == nullptr) return;
  const char* open = std::strchr(callText, '(');
  const std::string name = open ? std::string(callText, open) : std::string(callText);
  // The text dies with `name`, so an observer that keeps it must copy it.
  gTurnStepObserver(name.c_str());
}
