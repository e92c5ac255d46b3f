#include "shell/map_art.h"

// The map art is not loaded yet: the map view draws nothing either.
void LoadGameArt() {}
