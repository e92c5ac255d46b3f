#pragma once

// Brings detached sub-groups of carrier groups back aboard their carriers, then trims
// overloaded carriers.
void RehomeShipAirGroups();
// Sheds planes from carriers loaded beyond 120 % of their capacity at a friendly base.
void TrimOverloadedCarriers();
