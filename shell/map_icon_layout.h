#pragma once

// Layout of the location icons on the map.

// Lays out the icons of locations that share a hex.
void RebuildMapIconLayout(bool force);
