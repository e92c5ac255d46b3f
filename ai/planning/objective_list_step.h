#pragma once
#include <cstdint>
#include <span>

// The objective step of a theatre headquarters over a list of objective bases.

// Picks the objective the headquarters (command location) presses today from the list
// (ended by an entry below 1) and walks the assault units, given as (unit, role) pairs
// ended by a unit below 1, through their orders; the objective chosen, 0 for none.
int16_t PursueObjectiveList(std::span<const int16_t> objectives, std::span<const int16_t> assaults,
                            int16_t hq, int16_t carrierPriority);
