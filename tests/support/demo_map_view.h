#pragma once

#include <filesystem>
#include <string>

// The demo scenario's new game on the map view, as the orders phase shows it: the
// world built from the data folder in use (which must hold the demo folder), the game
// art loaded, the 1024 x 768 map layout at 100 %, the icons laid out, clouds on and no
// scroll delay, the Allies viewing. Needs a headless display.
void SetUpDemoMapView();
// Gives back the map view's picture and the grid before the display goes.
void TearDownDemoMapView();
// Writes the demo data folder into the folder, makes it the data folder in use and sets
// up the demo map view on it; false, with the reason in *error, when the folder cannot
// be written.
bool OpenDemoMapView(const std::filesystem::path& folder, std::string* error);
