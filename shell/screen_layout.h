#pragma once
#include <cstdint>

// Screen layouts of the game: the frame art and the viewport of each layout mode.

// Extra width and height of the 1024 x 768 layout over the 800 x 600 design; half of
// each is the offset of the centred layout.
extern int32_t gLayoutExtraWidth;
extern int32_t gLayoutExtraHeight;
// The current layout mode (0-4).
extern int32_t gLayoutMode;

// Draws the frame of a layout mode and makes its viewport current.
void SetScreenLayout(int32_t mode);
// Sets the ink of the text font to a colour slot.
void SelectTextColor(int32_t slot);
// Sets the button label colours to a colour slot.
void SelectFont(int32_t slot);
// Presents the back buffer.
void PresentScreen();
