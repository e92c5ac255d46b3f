#pragma once

// The aircraft, troop and vehicle database viewer of the orders map; returns when the
// player leaves it.
void DatabaseViewerScreen();
