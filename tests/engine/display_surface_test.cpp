/*
 * Checks the drawing primitives pixel by pixel: colour conversion, clipping, fills, lines,
 * circles, tints and single pixel writes. Tests that draw first create a HeadlessDisplay, which
 * provides the gWorkSurface and gScreenRect they use. They then draw and read the surface back.
 * Colours are given with red in the low byte, and the expected values follow from the 16-bit
 * depth, where a channel keeps only 5 or 6 bits.
 */
#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/draw.h"
#include "engine/image_store.h"
#include "engine/surface.h"
#include "platform/surface.h"
#include "tests/support/headless_display.h"

namespace {
// Compares against the colour as the surface's own depth can show it, because a 16-bit surface
// does not give back every 24-bit value unchanged.
int32_t CountColour(const Surface* s, uint32_t rgb) {
  int32_t n = 0;
  for (int32_t y = 0; y < s->height; ++y)
    for (int32_t x = 0; x < s->width; ++x)
      if (ReadRgb(s, x, y) == ShownRgb(rgb, s->bitsPerPixel)) ++n;
  return n;
}
}  // namespace

TEST(DisplaySurface, ColoursConvertThroughTheCacheAndSplitAsTheDisplayDoes) {
  HeadlessDisplay display(64, 64);
  PixelColour red;
  MakePixelColour(0x0000FF, &red);
  EXPECT_EQ(red.pixel16, 0xF800);
  SplitPixelColour(&red);
  EXPECT_EQ(red.red, 31);
  PixelColour green = MakePixelColourValue(0x00FF00);
  SplitPixelColour(&green);
  EXPECT_EQ(green.green, 15);  // the 5-6-5 split the font ink threshold depends on
  // Without the probe a new colour cannot be converted; repeats still come from the
  // current record and the cache.
  Surface* probe = gColourProbe.surface;
  // Green and red were converted above and still succeed without the probe. 0x123456 is new, so
  // the record still reads 0xF800, the red from the call before.
  gColourProbe.surface = nullptr;
  PixelColour again;
  MakePixelColour(0x00FF00, &again);
  EXPECT_EQ(again.pixel16, 0x07E0);
  MakePixelColour(0x0000FF, &again);
  EXPECT_EQ(again.pixel16, 0xF800);
  MakePixelColour(0x123456, &again);
  EXPECT_EQ(again.pixel16, 0xF800);
  // Put back before the display is torn down, as the probe is shared engine state.
  gColourProbe.surface = probe;
  EXPECT_TRUE(PixelColoursEqual(red, MakePixelColourValue(0x0000FF)));
}

TEST(DisplaySurface, ClipRectMovesThePairedRectangle) {
  Rect bounds{0, 0, 100, 100};
  Rect inside{10, 10, 20, 20}, paired{0, 0, 10, 10};
  ClipRect(&paired, &bounds, &inside);
  EXPECT_EQ(inside.left, 10);
  EXPECT_EQ(paired.left, 0);
  EXPECT_EQ(paired.right, 10);
  Rect dest{-5, 90, 15, 110}, source{0, 0, 20, 20};
  // Clipping cuts 5 columns off the left of dest and 10 rows off its bottom; source loses the
  // same, so its left becomes 5 and its bottom 20 - 10 = 10.
  ClipRect(&source, &bounds, &dest);
  EXPECT_EQ(dest.left, 0);
  EXPECT_EQ(dest.bottom, 100);
  EXPECT_EQ(source.left, 5);
  EXPECT_EQ(source.bottom, 10);
}

TEST(DisplaySurface, FillClipsTheCallersRectangleAndLinesObeyTheirLimits) {
  HeadlessDisplay display(64, 64);
  Rect r{-10, -10, 30, 30}, clip{5, 5, 20, 20};
  // The caller's rectangle is overwritten with the clipped one, 5 to 20 both ways. Right and
  // bottom are exclusive, which gives 15 by 15 pixels.
  FillRectangle(&r, 0xFFFFFF, false, nullptr, &clip);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(CountColour(gWorkSurface, 0xFFFFFF), 15 * 15);
  Rect all = gScreenRect;
  FillRectangle(&all, 0);
  // A line whose ends coincide draws nothing, not even a single point.
  DrawLine(3, 3, 3, 3, 0xFFFFFF);
  DrawLine(0, 0, 10000, 1, 0xFFFFFF);  // 10,001 points: nothing
  EXPECT_EQ(CountColour(gWorkSurface, 0xFFFFFF), 0);
  // Both ends are drawn, so x 0 to 4 makes 5 pixels; y changes only at the last one.
  DrawLine(0, 0, 4, 1, 0xFFFFFF);
  EXPECT_EQ(ReadRgb(gWorkSurface, 3, 0), 0xFFFFFFu);  // the minor coordinate steps late
  EXPECT_EQ(ReadRgb(gWorkSurface, 4, 1), 0xFFFFFFu);
  EXPECT_EQ(CountColour(gWorkSurface, 0xFFFFFF), 5);
}

TEST(DisplaySurface, CirclesHaveTheirLimits) {
  HeadlessDisplay display(64, 64);
  DrawCircle(30, 30, 0, 0xFFFFFF, nullptr, nullptr, true);
  EXPECT_EQ(CountColour(gWorkSurface, 0xFFFFFF), 0);
  // The offset is radius * 0.7071: 1061 gives 750.2 and no points, 1060 gives 749.5 and still has
  // points.
  EXPECT_TRUE(BuildCirclePoints(0, 0, 1061).empty());  // 45° offset 750.2
  EXPECT_FALSE(BuildCirclePoints(0, 0, 1060).empty());
  EXPECT_EQ(BuildCirclePoints(0, 0, 10).size() % 2, 1u);
  DrawCircle(30, 30, 10, 0xFFFFFF);
  EXPECT_EQ(ReadRgb(gWorkSurface, 30, 20), 0xFFFFFFu);
  EXPECT_EQ(ReadRgb(gWorkSurface, 40, 30), 0xFFFFFFu);
  EXPECT_EQ(ReadRgb(gWorkSurface, 30, 30), 0u);
}

TEST(DisplaySurface, TintScalesChannelsAndSparesTheSkipColour) {
  HeadlessDisplay display(8, 8);
  Rect left{0, 0, 4, 8}, right{4, 0, 8, 8};
  FillRectangle(&left, 0x808080);
  FillRectangle(&right, 0xFF00FF);
  const uint32_t before = GetPlatformPixel(gWorkSurface, 0, 0);
  // 128 is the neutral strength and 64 is half of it. Grey 0x80 is 16 in 5 bits, so the second
  // tint leaves 8.
  TintRect(nullptr, 128);
  EXPECT_EQ(GetPlatformPixel(gWorkSurface, 0, 0), before);
  PixelColour skip = MakePixelColourValue(0xFF00FF);
  TintRect(nullptr, 64, false, nullptr, 0, &skip);
  PixelColour half;
  ReadPixel(gWorkSurface, 0, 0, &half);
  SplitPixelColour(&half);
  EXPECT_EQ(half.red, 8);  // 16 of 31 halved
  EXPECT_EQ(half.blue, 8);
  EXPECT_EQ(ReadRgb(gWorkSurface, 6, 6), 0xFF00FFu);
}

// A pixel goes to the surface it is plotted on, even while another surface is locked;
// a surface of another depth than the display's takes no pixel of the display's depth.
TEST(DisplaySurface, PixelsLandOnlyOnTheirOwnSurfaceInItsOwnDepth) {
  HeadlessDisplay display(64, 64);
  Rect all = gScreenRect;
  FillRectangle(&all, 0);
  ImageEntry other{};
  ASSERT_TRUE(CreateBlankImage(&other, 8, 8));
  // Clears the new image first, so that a white pixel found later could only come from PlotPixel.
  FillRectangle(nullptr, 0, false, other.surface);
  ASSERT_TRUE(LockSurface(other.surface));
  PlotPixel(3, 2, 0xFFFFFF, nullptr, nullptr);
  UnlockSurface();
  EXPECT_EQ(ReadRgb(gWorkSurface, 3, 2), 0xFFFFFFu);
  EXPECT_EQ(CountColour(other.surface, 0xFFFFFF), 0);
  ReleaseImageSurface(&other);

  Surface* deep = CreatePlatformSurface(4, 4, 32);
  ASSERT_NE(deep, nullptr);
  const uint32_t before = GetPlatformPixel(deep, 1, 1);
  // The colour was made for the 16-bit display, so the write to the 32-bit surface is refused and
  // the pixel stays as it was.
  EXPECT_FALSE(WriteSurfacePixel(deep, 1, 1, MakePixelColourValue(0xFFFFFF), true, nullptr));
  EXPECT_EQ(GetPlatformPixel(deep, 1, 1), before);
  ReleasePlatformSurface(deep);
}
