#pragma once
#include <cstdint>

// The bases a theatre headquarters works from (supply, link, stage, barge and jump-off
// bases), kept on its command location and reviewed from its objective list.

// Reviews every base of the headquarters in a fixed order: clears the jump-off base,
// then the link base, the objectives report, the expand base, the barge base, the stage
// base and the supply base.
void SetHqBases(int16_t hq);
// The supply base itself when the stage and home bases lie near it, else the last
// well-found port of the list within reach of both.
void UpdateLinkBase(int16_t hq);
// Moves the supply base to the link base when that lies near home and the stage base,
// else to the last safe, well-found rear port of the list.
void UpdateSupplyBase(int16_t hq);
// Moves the barge base next to the forward base; the barge base chosen.
int16_t MoveBargeBase(int16_t hq);
// Moves the stage base to the strongest well-placed port of the list toward the target,
// may switch a secured target to the first enemy base of the list, and reinforces the
// stage base.
void MoveStagingBase(int16_t hq);
