// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/air_power_map.h"
#include "ai/operations/submarine_operations.h"
#include "ai/planning/ai_day.h"

// Air operations: the air power grid of both sides.
void RebuildAirPowerMap() {}

// Submarine operations: submarines short of fuel or torpedoes head for port.
void SendSubmarinesToPort() {}

// Theatre planning: threats to and defences of every base.
void AssessBaseDefences() {}
// Theatre planning: the computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}
