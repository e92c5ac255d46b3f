#pragma once

// One tick of the user interface (idle pump, hover hint, edge scroll, map hover), at
// most every 125 ms; long passes call it between steps so the window stays live.
void TickUserInterface();
