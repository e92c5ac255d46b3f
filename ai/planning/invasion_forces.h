#pragma once
#include <cstdint>

// What the two invasion steps share: the carrier balance over the target, the barge
// moves, the escorts sent after the landing force and the cap on the lift asked for.

struct CarrierBalance {
  int16_t lead = 0;      // the lead carrier task force gathered for the cover; 0 none
  int32_t friendly = 0;  // friendly carrier strength near it (else at the supply base)
  int32_t enemy = 0;     // enemy carrier strength near it (else near the headquarters)
};
// Gathers the headquarters' carriers for the target and weighs them against the enemy's.
CarrierBalance WeighCarriersForInvasion(int16_t hq, int16_t target);
// Barges carry troops to the target from the jump-off base (when there is one) and from
// the stage base when it lies within 4 hexes.
void OrderBargeMovesToward(int16_t hq, int16_t jumpOff, int16_t stage, int16_t target);
// Sends a formed escort (0: none) at the target from the stage base, following the
// task force given (0: none); with matchSpeed it keeps one speed class below its best.
void SendInvasionEscort(int16_t force, int16_t target, int16_t stage, int16_t follow, bool matchSpeed);
// A formed task force whose destination is the location.
bool IsBoundFor(int16_t taskForce, int16_t target);
// The lift cut to 90 % of the port's capacity when it asks for more.
uint32_t CapLiftToPort(uint32_t lift, uint32_t capacity);
// The cases in which the lift demanded of the landing force is cut for a large port:
// an enemy target the side already fights on, the jump-off base when no unit of the side
// holds it yet and the port is large, a friendly target held by the side.
bool IsLiftCappedCase(int16_t hq, int16_t target, uint32_t capacity, bool landed);
