#pragma once
#include <cstdint>

// Saved-game blocks that travel in every file but that no part of the game names yet.
// They keep their registered sizes so that files keep their layout.

constexpr int32_t BLOCK24_RECORD_SIZE = 16;
constexpr int32_t BLOCK24_MAX_RECORDS = 30000;

extern int32_t gBlock11;
extern int32_t gBlock15;
extern int32_t gBlock24Count;                        // records in use in gBlock24
extern uint8_t gBlock24[BLOCK24_MAX_RECORDS][BLOCK24_RECORD_SIZE];
extern uint8_t gBlock25[500];
extern uint8_t gBlock26[500];
extern int32_t gBlock34;
extern int32_t gBlock35;
extern int16_t gBlock39;
extern int32_t gBlock40;
extern int16_t gBlock41;                             // map region index last polled
extern uint8_t gBlock43[36];
extern uint8_t gBlock44[75600];
extern uint8_t gBlock49[264];                        // also takes the second copy of gMapBounds
extern uint8_t gBlock50;                             // set: End and Quit finish the orders phase unasked
extern int32_t gBlock51;                             // strength markers in use
extern int32_t gBlock57;

// The strength-marker table that gBlock51 counts.
constexpr int32_t MAX_STRENGTH_MARKERS = 20000;
