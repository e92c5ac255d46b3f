/*
 * Checks that StepArtStyle moves one side's style number, wraps at both ends, and drops that
 * side's loaded images while leaving the other side's alone. Each case loads blank images under
 * both sides' ids, steps once, then looks every id up again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/image_store.h"
#include "shell/art_style.h"
#include "tests/support/headless_display.h"
#include "world/preferences.h"
#include "world/world_constants.h"

namespace {

// Gives thirteen ids: eleven consecutive frame pieces, then title and box. From 100000 the frames
// run to 100010.
std::vector<int32_t> SideArtIds(int32_t firstFrameArt, int32_t title, int32_t box) {
  std::vector<int32_t> ids;
  for (int32_t k = 0; k <= 10; ++k) ids.push_back(firstFrameArt + k);
  ids.push_back(title);
  ids.push_back(box);
  return ids;
}

TEST(ArtStyle, EitherStepOfEitherSideFreesAllOfThatSidesStyledArtAndWraps) {
  struct StepCase {
    int32_t side;
    int32_t step;
    int32_t before;
    int32_t after;
  };
  // Styles run from 1 to 3: stepping 1 down gives 3, 3 up gives 1, and 2 down gives 1 without
  // wrapping.
  const StepCase cases[] = {{SIDE_ALLIED, -1, 1, 3}, {SIDE_ALLIED, 1, 3, 1}, {SIDE_JAPANESE, -1, 2, 1},
                            {SIDE_JAPANESE, 1, 3, 1}};
  const std::vector<int32_t> japanese = SideArtIds(100000, 218800, 225000);
  const std::vector<int32_t> allied = SideArtIds(120000, 218900, 225500);
  for (const StepCase& c : cases) {
    HeadlessDisplay display;
    for (const auto* ids : {&japanese, &allied}) {
      for (int32_t id : *ids) {
        const int32_t slot = NextFreeImageSlot();
        ASSERT_GE(slot, 0);
        ASSERT_TRUE(CreateBlankImage(&gImage[slot], 4, 4));
        gImage[slot].id = id;
      }
    }
    SetDefaultPreferences();
    // A reference, so the later check reads what StepArtStyle wrote.
    int32_t& style = c.side == SIDE_ALLIED ? gPreferences.alliedArtStyle : gPreferences.japaneseArtStyle;
    style = c.before;
    StepArtStyle(c.side, c.step);
    EXPECT_EQ(style, c.after);
    const auto& freed = c.side == SIDE_ALLIED ? allied : japanese;
    const auto& kept = c.side == SIDE_ALLIED ? japanese : allied;
    for (int32_t id : freed) EXPECT_LT(FindImage(id), 0) << id;
    for (int32_t id : kept) EXPECT_GE(FindImage(id), 0) << id;
  }
}

}  // namespace
