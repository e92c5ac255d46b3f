#pragma once

#include <cstdint>

// The full-screen background pictures of the screens, chosen by the acting side and
// the layout's width, each loaded into the image store under its id on first use
// (magenta clear, hot spot at the top-left) and drawn at the work surface's corner.
// An id does not follow the width, so the first picture loaded for it stays.

// The picture under its id, loaded from the art folder when the store lacks it; its
// store index, or -1 when it cannot be had.
int32_t LoadBackgroundPicture(const char* fileName, int32_t id);

// The database viewer and the ship weapon data: the ship pictures when ships is not 0,
// else the aircraft pictures.
void DrawDataViewerBackground(int32_t unused, int32_t ships);
// The preferences and the three reports; a missing picture leaves the screen as it is.
void DrawPreferencesArt();
void DrawOperationsReportArt();
void DrawCombatReportArt();
void DrawSigintReportArt();
// The automatic convoy pool; black when its picture is missing.
void DrawAutoConvoyArt();
// The viewer's backdrop with its top-left corner at (x, y); nothing while draw is below 1.
void DrawViewerBackdrop(int32_t draw, int32_t x, int32_t y);
// The intelligence hub's picture of the acting side at design (44, 100), presented at
// once when asked; nothing when it is missing.
void DrawIntelBackground(int32_t present);
// The full-screen menu's picture, loaded only; its store index or -1.
int32_t LoadFullScreenMenuArt();
