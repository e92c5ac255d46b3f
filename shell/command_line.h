#pragma once
#include <cstdint>

// Start-up switches the turn loop reads.

// Cadence of the extra numbered saves of a computer-versus-computer game: 0 none, 1
// every turn, 7 every seventh turn.
extern uint8_t gAutosaveCadence;
// Set by "-autosave": the numbered saves are made.
extern int32_t gExtraAutosave;
