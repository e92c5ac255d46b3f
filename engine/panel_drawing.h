#pragma once
#include <cstdint>

// The panel whose draw routine runs now (its slot), 0 outside a panel redraw: what a
// text drawn at this moment belongs to, for whoever watches the drawing.
extern int32_t gDrawingPanel;
