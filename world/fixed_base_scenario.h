#pragma once

// True for the one scenario that uses fixed lists of bases.
bool IsSpecialScenario();
