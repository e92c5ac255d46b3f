#pragma once

// True for the scenario that plays on the whole map (its map window reaches the last
// cell across or down), which uses fixed lists of bases.
bool IsFullMapScenario();
