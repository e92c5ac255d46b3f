#include "shell/map_art.h"

#include "world/hex_map.h"

// The map art itself is not loaded yet; the per-hex data that movement, supply and the
// AI read come from the map file, so that a new game plays on its map.
void LoadGameArt() { ReadHexData(); }
