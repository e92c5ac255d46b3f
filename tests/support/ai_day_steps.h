#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The steps one computer day records (interface ticks left out), built from the rules'
// tables, so that tests of the day and of the whole game day can expect them.

using AiDaySteps = std::vector<std::string>;

// What one theatre headquarters records in the dispatcher: only the dispatcher's own
// name when it is skipped, else the ship tally and its modules, or its convoys, supply
// top-up and plan routine.
AiDaySteps TheatreHqSteps(int16_t hq, bool runs, int moduleCount = 0);

// How the day sees each headquarters: whether it runs and with how many modules.
struct AiDayShape {
  bool fullAi = true;
  int month = 12;
  std::function<bool(int16_t hq)> hqRuns = [](int16_t) { return true; };
  std::function<int(int16_t hq)> modulesOf = [](int16_t) { return 0; };
  // The headquarters hand-over that also hands over the side's ship gathering (2 or 9).
  bool fleetHandedOver = false;
};

AiDaySteps JapaneseAiDaySteps(const AiDayShape& shape);
AiDaySteps AlliedAiDaySteps(const AiDayShape& shape);
// The day's planning as the game day records it, the computer on both sides with no
// modules: the defence assessment and both days.
AiDaySteps ComputerPlanningSteps(int month);
