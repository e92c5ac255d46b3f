#pragma once

// Supply needs and movement of the day.

// The daily supply phase.
void RunSupplyPhase();
