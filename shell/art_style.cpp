#include "shell/art_style.h"

#include "engine/image_store.h"
#include "world/preferences.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t FRAME_ART_PICTURES = 11;

struct SideArt {
  int32_t firstFrameArt;
  int32_t titlePicture;
  int32_t questionBox;
};
constexpr SideArt SIDE_ART[2] = {{100000, 218800, 225000}, {120000, 218900, 225500}};

}  // namespace

void StepArtStyle(int32_t side, int32_t step) {
  const bool allied = side == SIDE_ALLIED;
  int32_t& style = allied ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
  style += step;
  if (style < 1) style = 3;
  if (style > 3) style = 1;
  const SideArt& art = SIDE_ART[allied ? 1 : 0];
  for (int32_t k = 0; k < FRAME_ART_PICTURES; ++k) FreeImage(art.firstFrameArt + k, false);
  FreeImage(art.titlePicture, false);
  FreeImage(art.questionBox, false);
}
