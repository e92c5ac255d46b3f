/*
 * Checks when the items of an animation layer are drawn, erased and freed, using a test clock
 * instead of real waiting. The fixture supplies one layer over a black screen and a red marker
 * image. A timing test adds markers, sorts them, starts the layer and then sets the clock to
 * chosen moments, ticking at each. Every such look reads both the work surface and the presented
 * frame, so a tick that draws without presenting fails too.
 */
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "tests/engine/ui_test_fixture.h"

namespace {
constexpr Rect LAYER_RECT{100, 100, 200, 200};
constexpr uint32_t RED = 0x0000FF;

class AnimationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(CreateBlankImage(&marker_, 10, 10));
    FillRectangle(nullptr, RED, false, marker_.surface);
    // The screen must be black before the layer saves its background: erasing a marker then brings
    // black back, and red at its place means it is shown.
    FillRectangle(nullptr, 0x000000);
    InitAnimLayer(&layer_, 8);
    ASSERT_TRUE(layer_.valid);
    ASSERT_TRUE(SetAnimLayerRect(&layer_, LAYER_RECT));
    SaveAnimLayerBackground(&layer_);
    start_ = GetPlatformTime();
  }
  void TearDown() override {
    DestroyAnimLayer(&layer_);
    ReleaseImageSurface(&marker_);
    UiTest::TearDown();
  }

  // Times are in milliseconds: delay before the first showing, duration of each showing and the
  // gap between two. A gap of 0 gives a single showing, so 100, 300, 0 is visible from 100 to 399.
  // The marker's y is fixed at 10.
  int32_t AddMarker(int32_t x, int32_t delay, int32_t duration, int32_t gap, int32_t key = 0) {
    const int32_t slot = AddAnimItem(&layer_, &marker_, x, 10, 1, ANIM_DRAW_PLAIN);
    SetAnimItemTiming(&layer_, slot, delay, duration, gap);
    SetAnimItemKey(&layer_, slot, key);
    return slot;
  }

  // Whether the marker at layer x is shown on the work surface and in the window after
  // a tick at start + ms.
  bool ShownAt(uint32_t ms, int32_t x = 10) {
    SetTestClock(start_ + ms);
    TickAnimLayers();
    // Reads a point two pixels inside the marker: with x at 10 and the layer at 100, 100 that is
    // 112, 112.
    const bool onWork = ReadRgb(gWorkSurface, LAYER_RECT.left + x + 2, LAYER_RECT.top + 12) == ShownRgb(RED);
    const PlatformSurface* frame = GetPresentedPlatformFrame();
    const bool onScreen = frame && ReadRgb(frame, LAYER_RECT.left + x + 2, LAYER_RECT.top + 12) == ShownRgb(RED);
    EXPECT_EQ(onWork, onScreen) << "the window shows what the tick drew, at " << ms << " ms";
    return onWork;
  }

  ImageEntry marker_{};
  AnimLayer layer_{};
  uint32_t start_ = 0;
};
}  // namespace

TEST_F(AnimationTest, RepeatingItemShowsInItsWindowsAndResumesAfterAPause) {
  AddMarker(10, 0, 500, 500, 3);
  SortAnimItems(&layer_);
  StartAnimLayer(&layer_, 100000);
  EXPECT_TRUE(ShownAt(0));
  EXPECT_TRUE(ShownAt(499));
  EXPECT_TRUE(IsAnimItemRunning(&layer_, 3));
  EXPECT_FALSE(ShownAt(500));
  EXPECT_FALSE(IsAnimItemRunning(&layer_, 3));
  EXPECT_TRUE(ShownAt(1000));
  // With a period of 500 + 500 ms, a showing would run from 3000 to 3499. The tick at 3300 does
  // not join it halfway; the next one starts at 4000.
  EXPECT_FALSE(ShownAt(3300)) << "after a pause the next window starts at or after now";
  EXPECT_FALSE(ShownAt(3999));
  EXPECT_TRUE(ShownAt(4000));
}

// A layer started before the screen under it was saved leaves that screen as it is:
// its background, still the key colour, is not painted over it.
TEST_F(AnimationTest, ALayerWhoseBackgroundWasNeverSavedLeavesTheScreenUnderIt) {
  constexpr uint32_t GREEN = 0x00C000;
  // Setting the rectangle again drops the background saved in SetUp, which gives the unsaved state
  // needed here.
  ASSERT_TRUE(SetAnimLayerRect(&layer_, LAYER_RECT));
  FillRectangle(nullptr, GREEN);
  AddMarker(10, 0, 100000, 0);
  SortAnimItems(&layer_);
  StartAnimLayer(&layer_, 100000);
  EXPECT_TRUE(ShownAt(0));
  // The point 160, 160 is inside the layer but clear of the marker, which covers 110 to 119, so
  // only a painted background could change it.
  EXPECT_EQ(ReadRgb(gWorkSurface, LAYER_RECT.left + 60, LAYER_RECT.top + 60), ShownRgb(GREEN));
}

TEST_F(AnimationTest, SingleShowingFreesItsSlot) {
  const int32_t once = AddMarker(10, 100, 300, 0);
  AddMarker(40, 0, 100000, 0);
  SortAnimItems(&layer_);
  StartAnimLayer(&layer_, 100000);
  EXPECT_FALSE(ShownAt(0));
  EXPECT_TRUE(ShownAt(100));
  EXPECT_EQ(layer_.drawCount, 2);
  EXPECT_FALSE(ShownAt(400));
  // Priority 0 marks a free slot, which the next item added may take.
  EXPECT_EQ(layer_.items[once].priority, 0);
  EXPECT_EQ(layer_.drawCount, 1) << "the draw order no longer holds it";
  EXPECT_TRUE(ShownAt(400, 40));
  EXPECT_EQ(AddMarker(70, 0, 10, 0), once) << "the freed slot is taken again";
}

TEST_F(AnimationTest, FullLayerAndKeys) {
  // The layer was made for 8 items, so slots 0 to 7 get keys 20 to 27 and a ninth item is answered
  // with -1. Key 22 is therefore slot 2, and key 99 belongs to no item.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(AddMarker(i * 10, 0, 1000, 0, 20 + i), i);
  EXPECT_EQ(AddAnimItem(&layer_, &marker_, 0, 0, 1, ANIM_DRAW_PLAIN), -1);
  SetAnimItemValue(&layer_, 22, 77);
  EXPECT_EQ(GetAnimItemValue(&layer_, 22), 77);
  EXPECT_EQ(GetAnimItemValue(&layer_, 99), -1);
  SetAnimItemImage(&layer_, 8, &marker_, 0, 0, 1, 0);  // outside the capacity: ignored
  EXPECT_EQ(layer_.slotCount, 8);
}

TEST_F(AnimationTest, ResetByKeyRemovesTheItemsAtTheNextTick) {
  const int32_t slot = AddMarker(10, 0, 100000, 0, 5);
  SortAnimItems(&layer_);
  StartAnimLayer(&layer_, 100000);
  EXPECT_TRUE(ShownAt(10));
  ResetAnimItemsByKey(&layer_, 5);
  EXPECT_FALSE(ShownAt(20));
  EXPECT_EQ(layer_.items[slot].priority, 0);
  EXPECT_FALSE(IsAnimItemRunning(&layer_, 5));
}

TEST_F(AnimationTest, LayerPastItsEndIsStoppedAndErasedByTheNextRedraw) {
  AddMarker(10, 0, 100000, 0);
  SortAnimItems(&layer_);
  StartAnimLayer(&layer_, 1000);
  EXPECT_TRUE(ShownAt(10));
  EXPECT_TRUE(ShownAt(1500)) << "nothing changed, so the tick did nothing";
  // The end at 1000 ms has passed, but it takes effect only when the layer is redrawn, and the
  // lasting marker gave no cause for that.
  EXPECT_TRUE(layer_.running);

  AnimLayer other{};
  InitAnimLayer(&other, 2);
  // This rectangle lies well away from the first layer, so the erasing below comes from the redraw
  // request and not from an overlap.
  SetAnimLayerRect(&other, Rect{400, 400, 420, 420});
  StartAnimLayer(&other, 100000);  // asks every layer to redraw
  EXPECT_FALSE(ShownAt(1600));
  EXPECT_FALSE(layer_.running);
  EXPECT_EQ(layer_.endTime, 0u);
  // Ticks reach the layers without being handed them, so this local one has to be destroyed before
  // it goes out of scope.
  DestroyAnimLayer(&other);
}
