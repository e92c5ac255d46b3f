#pragma once

#include <cstdint>

#include "engine/image_store.h"

// Makes image `id` in a free slot of the image store from `frame` turned by a quarter
// (clockwise) or three quarters, with the matching alpha frame, when given, turned the
// same way as its pixel copy. With a canvas size the image is that square, keyed, with
// the turned frame at its centre and the hot spot there. Nothing is made when no slot or
// surface is free.
void MakeTurnedImage(int32_t id, const ImageEntry& frame, const ImageEntry* alpha, bool quarter, int32_t canvas = 0);
