#pragma once
#include <cstdint>

// Full-screen background pictures, loaded into the image store on first use and drawn
// at the top-left corner of the work surface.

// The save screen's picture for the acting side and the screen width; a picture
// that cannot be loaded stops the program.
void DrawSaveScreenArt();

// The loading screen of a kind, with its progress bar.
void ShowLoadScreenArt(int32_t kind, int32_t variant);
