#pragma once
#include <cstdint>

// The invasion step that ends every objective step of the theatre plans, and the major
// amphibious and troop convoys that carry a headquarters' earmarked units in one go.

// Forms and sends the headquarters' invasion of the target with the carrier priority
// (0 none, 1 limited, 2 maximum); true only when the invasion task force sailed.
bool PrepareInvasion(int16_t hq, int16_t target, int16_t priority);
// One Amphibious task force from the base carries the units earmarked for the
// headquarters' operation to the target, with bombardment and surface cover.
void SendMajorAmphibConvoy(int16_t hq, int16_t from, int16_t target);
// One Transport task force from the base carries the earmarked units to the target (by
// way of a port of the theatre's chain when it sails from the home base), with the
// tenders a supply or stage base needs.
void SendMajorTroopConvoy(int16_t hq, int16_t from, int16_t target);
