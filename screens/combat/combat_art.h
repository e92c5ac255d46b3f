#pragma once

#include <cstdint>

#include "engine/image_store.h"

// The art of the combat screens: backgrounds, explosion frame sets, target pictures and
// the animation of hits on ships.

// Loads the frames of explosion animation n once; the number of its frames.
int32_t LoadExplosionFrames(int32_t n);
// Turns the pixels of a picture whose colour passes the ship art's ratio test into its
// key colour.
void ApplyColourKey(ImageEntry* image);
// The side whose pictures the combat screens show: 0 Japanese, 1 Allied.
extern int32_t gCombatArtSide;
// Loads (once) the background of a combat kind (0 air, 1 air bombardment, 2 naval-air,
// 3 surface, 4 submarine, 5 ground, 6 naval bombardment; others naval-air) and with
// draw set draws it at the current panel's origin; the image index, 0 or less when the
// picture cannot be had.
int32_t LoadCombatArt(int32_t kind, bool draw);
// Loads the background of a combat kind and draws it at the current panel's origin.
void LoadAndDrawCombatArt(int32_t kind);
// The first frame's image index and the frame count of a loaded frame set (0, 0 when
// it is not loaded).
void GetExplosionFrames(int32_t n, int32_t* first, int32_t* count);
// The ship panel's picture of a ship: shows the ship's damage and hits on the picture
// (centre cx, cy; image index; the picture's rectangle) on the combat animation layer,
// started anew when restart is true.
void AnimateShipPicture(int16_t ship, int32_t cx, int32_t cy, int32_t image, int32_t left, int32_t top,
                        int32_t right, int32_t bottom, bool restart);
