#pragma once

// Rebuilds the map's index of location icons from gMapIcons and the locations.
void RebuildMapIconIndex();
