#pragma once

// Loads the map tiles, icon sheets and game art when a game starts or is loaded.
void LoadGameArt();
