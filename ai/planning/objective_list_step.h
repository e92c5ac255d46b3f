#pragma once
#include <cstdint>
#include <span>

// The objective step of the theatre plans: from a fixed list of bases, the one
// objective a headquarters presses today, and the day's orders for it.

// Picks the headquarters' objective from the list (location ids, ended by the first
// below 1), keeps the listed friendly bases supplied, orders the assault units (pairs of
// unit id and role, ended by a unit below 1; role 1 may take weak or empty enemy bases,
// role 2 may act through its split-off pieces, roles above 1 may go by sea) and ends with
// the naval cover and the invasion step. hq is the command location; carrierPriority 0
// none, 1 limited, 2 maximum. Returns the objective, 0 when none or when it gives up.
int16_t PursueObjectiveList(std::span<const int16_t> objectives, std::span<const int16_t> assaults, int16_t hq,
                            int16_t carrierPriority);
