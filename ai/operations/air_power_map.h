#pragma once

// Air power of each side over the map.

// Recomputes the air power grid of both sides.
void RebuildAirPowerMap();
