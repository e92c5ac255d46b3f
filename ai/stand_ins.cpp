// Stand-ins: the computer opponent's services whose code is not built yet. Each body
// does nothing, so the turn runs on without it; each is replaced by its planning or
// operations code when that is built.
#include "ai/operations/air_group_upkeep.h"
#include "ai/operations/air_power_map.h"
#include "ai/operations/ground_strength_queries.h"
#include "ai/operations/naval_queries.h"
#include "ai/operations/objective_lists.h"
#include "ai/operations/routine_air_operations.h"
#include "ai/operations/ship_relocation.h"
#include "ai/operations/ship_pickers.h"
#include "ai/operations/submarine_operations.h"
#include "ai/planning/ai_day.h"

// Air operations: the air power grid of both sides.
void RebuildAirPowerMap() {}

// Theatre planning: threats to and defences of every base.
void AssessBaseDefences() {}
// Theatre planning: the computer's day for each side.
void RunJapaneseAiDay() {}
void RunAlliedAiDay() {}

// Ship moves between bases: no task force is formed, so the ships stay in port.
void RelocateCarriers(int16_t, int16_t, int16_t) {}
void MoveShipsBetweenBases(int16_t, int16_t, int16_t) {}
void RelocateFastTransports(int16_t, int16_t, int16_t) {}
void RelocateReplenishmentShips(int16_t, int16_t, int16_t) {}
void RelocateTransportShips(int16_t, int16_t, int16_t, int16_t) {}
void RelocateAswShips(int16_t, int16_t, int16_t) {}
void FormSubPatrolsForBase(int16_t, int16_t, int16_t) {}
// Ship pickers and detaching: no ship is moved and no task force is formed.
int16_t FormTaskForceFromLocationShips(int16_t, int16_t) { return 0; }
int16_t FormTaskForceFromPortShips(int16_t, int16_t) { return 0; }
int16_t DetachShipsIntoNewTaskForce(int16_t, int16_t) { return 0; }

// ---- airops
// Routine air operations: no fighters counted over the hex.
int16_t LocalCapStrength(int16_t) { return 0; }

// ---- navalq
// Naval queries: no port on the chain, no fragment split off, no mines counted.
int16_t ChooseDestinationPort(int16_t, int16_t, int16_t) { return 0; }
void SplitOffUnitFragment(int16_t, int32_t) {}
int32_t CountMinesAboard(int16_t) { return 0; }

// ---- pickers

// ---- subs

// ---- airpower
// Air threat: no enemy air reaches anywhere.
bool IsLocationInEnemyAirRange(int16_t) { return false; }
// Ground strength: none counted.
int32_t OwnGroundStrengthInHex(int16_t) { return 0; }
void EmptyCombatHook() {}

// ---- airlift

// ---- search

// ---- carriers
