#pragma once

#include <cstdint>

#include "engine/image_store.h"

// Makes image `id` in a free slot of the image store from `frame` turned by a quarter
// (clockwise) or three quarters, with the matching alpha frame, when given, turned the
// same way as its pixel copy. Nothing is made when no slot or surface is free.
void MakeTurnedImage(int32_t id, const ImageEntry& frame, const ImageEntry* alpha, bool quarter);
