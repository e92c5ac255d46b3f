#pragma once

// Upkeep of carrier air groups.

// Carrier groups of ships loaded beyond capacity shed planes.
void UpdateOverloadedCarrierAirGroups();
