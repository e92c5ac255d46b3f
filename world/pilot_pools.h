#pragma once

// Daily growth of the national pilot pools: each nationality 1-18 gains
// (replacement rate + a die of 30) / 30 pilots.
void AdvanceProductionCounters();
