#include "shell/screen_art.h"

#include <cstdint>

#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "world/game_sides.h"

namespace {
constexpr int32_t JAPANESE_SAVE_ART = 215000;
constexpr int32_t ALLIED_SAVE_ART = 215500;

// Loads the picture under its id when it is not in the store yet; its index or -1.
int32_t LoadScreenArt(const char* fileName, int32_t id) {
  const int32_t index = LoadImageFile(fileName, id, static_cast<int32_t>(MAGENTA));
  if (index < 0) return -1;
  gImage[index].hotX = gImage[index].hotY = 0;
  return index;
}
}  // namespace

void DrawSaveScreenArt() {
  const bool allied = gAiActingSide == 1;
  const bool wide = gScreenWidth >= 1024;
  const char* file = allied ? (wide ? "lasave.bmp" : "asave.bmp") : (wide ? "ljsave.bmp" : "jsave.bmp");
  const int32_t index = LoadScreenArt(file, allied ? ALLIED_SAVE_ART : JAPANESE_SAVE_ART);
  if (index < 0) FatalError("Error: save.bmp art load failed");
  DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}
