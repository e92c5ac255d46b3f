#pragma once

// The panel-frame art.

// Chooses the frame art by the date and the player's side.
void SelectFrameArtByDate();
