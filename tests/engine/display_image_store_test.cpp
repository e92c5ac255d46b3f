#include <gtest/gtest.h>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/image_store.h"
#include "platform/bitmap_file.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"

namespace {
uint32_t Gradient(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 8) | ((y * 8) << 8)); }

// Frames outlined in blue on a magenta key: two 4 × 3 frames side by side sharing
// an edge, and below them a third frame whose top-left corner has a gap.
uint32_t Frames(int32_t x, int32_t y) {
  const uint32_t key = 0xFF00FF, frame = 0xFF0000, inside = 0x00FF00;
  if (y == 0 && x == 0) return key;
  if (y <= 4) {
    if (x > 10) return key;
    if (y == 0 || y == 4 || x == 0 || x == 5 || x == 10) return frame;
    return inside;
  }
  if (y >= 6 && y <= 10 && x <= 5) {
    if (y == 6 && x == 1) return key;  // the gap
    if (y == 6 || y == 10 || x == 0 || x == 5) return frame;
    return inside;
  }
  return key;
}

class DisplayImageStore : public ::testing::Test {
 protected:
  void SetUp() override { SetBaseFolders(data_.Str().c_str(), nullptr); }
  TempFolder data_;
};
}  // namespace

TEST_F(DisplayImageStore, SlotsAreHandedOutAndReusedByTheirRules) {
  HeadlessDisplay display(64, 64, 16, 6);
  // Slot 0 is never handed out.
  std::vector<int32_t> slots;
  for (int i = 0; i < 5; ++i) {
    int32_t s = NextFreeImageSlot();
    slots.push_back(s);
    gImage[s].id = 10 + i;
  }
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(NextFreeImageSlot(), -1);
  FreeImageSlot(2, false);
  FreeImageSlot(4, false);
  FreeImageSlot(3, true);
  EXPECT_EQ(NextFreeImageSlot(), 3);  // a cleared slot before any freed one
  gImage[3].id = 30;
  EXPECT_EQ(NextFreeImageSlot(), 4);  // among freed slots the last
  gImage[4].id = 40;
  FreeImageSlot(5, false);
  FreeImageSlot(4, false);
  EXPECT_EQ(gImageCount, 4);  // trailing freed entries trimmed
  EXPECT_EQ(FindImage(30), 3);
  EXPECT_EQ(FindImage(0), -1);
}

// Entry 0 is never handed out, so a one-entry store has no slot to give, and an index
// past the store names nothing to free.
TEST_F(DisplayImageStore, AOneEntryStoreHasNoSlotToGive) {
  HeadlessDisplay display(64, 64, 16, 1);
  EXPECT_EQ(NextFreeImageSlot(), -1);
  EXPECT_EQ(gImageCount, 0);
  FreeImageSlot(1, false);
  EXPECT_EQ(gImageCount, 0);
}

TEST_F(DisplayImageStore, AnIdIsFoundWhereverItIsNowAfterItsSlotIsFreedOrReused) {
  HeadlessDisplay display(64, 64, 16, 8);
  const int32_t first = NextFreeImageSlot();
  gImage[first].id = 500;
  const int32_t second = NextFreeImageSlot();
  gImage[second].id = 600;
  EXPECT_EQ(FindImage(500), first);
  EXPECT_EQ(FindImage(600), second);
  // The first slot now holds another image; 500 moves to a later slot.
  gImage[first].id = 700;
  EXPECT_EQ(FindImage(500), -1);
  const int32_t third = NextFreeImageSlot();
  gImage[third].id = 500;
  EXPECT_EQ(FindImage(500), third);
  EXPECT_EQ(FindImage(700), first);
  // A freed slot no longer answers.
  FreeImageSlot(third, false);
  EXPECT_EQ(FindImage(500), -1);
}

TEST_F(DisplayImageStore, LoadingAnIdAlreadyLoadedDoesNotReadTheFile) {
  HeadlessDisplay display(64, 64);
  data_.WriteFile("dat/art/pic.bmp", EncodeBitmapFile(9, 5, Gradient));
  int32_t index = LoadImageFile("pic.bmp", 77, -1);
  ASSERT_GT(index, 0);
  EXPECT_EQ(gImage[index].width, 9);
  EXPECT_EQ(gImage[index].hotX, 4);
  EXPECT_EQ(gImage[index].hotY, 2);
  EXPECT_EQ(GetPixelColourValue(gImage[index].key), GetPlatformPixel(gImage[index].surface, 0, 0));
  data_.WriteFile("dat/art/pic.bmp", "not a bitmap");
  EXPECT_EQ(LoadImageFile("pic.bmp", 77, -1), index);
  EXPECT_EQ(LoadImageFile("pic.bmp", 78, -1), -1);   // malformed: a failed load
  EXPECT_EQ(LoadImageFile("none.bmp", 79, -1), -1);  // missing
  EXPECT_EQ(LoadImageFile("100%d.bmp", 80, -1), -1); // a name is never a format
}

TEST_F(DisplayImageStore, TilesTakeTheRestInTheLastColumnAndSkipLoadedIds) {
  HeadlessDisplay display(64, 64);
  data_.WriteFile("dat/art/tiles.bmp", EncodeBitmapFile(25, 20, Gradient));
  const int32_t existing = NextFreeImageSlot();
  gImage[existing].id = 101;
  EXPECT_EQ(LoadScaledImages("tiles.bmp", 100, 10, 10, 0xFF00FF), 5);
  EXPECT_EQ(gImage[existing].surface, nullptr);  // left as it was
  const ImageEntry& last = gImage[FindImage(102)];
  EXPECT_EQ(last.width, 5);
  EXPECT_EQ(last.height, 10);
  EXPECT_EQ(last.hotX, 0);
  EXPECT_EQ(ReadRgb(last.surface, 0, 0), ShownRgb(Gradient(20, 0)));
  const ImageEntry& below = gImage[FindImage(103)];
  EXPECT_EQ(ReadRgb(below.surface, 1, 1), ShownRgb(Gradient(1, 11)));
  // Sizes chosen from the list: 25 divides the width, then 20 the height.
  EXPECT_EQ(LoadScaledImages("tiles.bmp", 200, 0, 0, 0xFF00FF), 1);
  EXPECT_EQ(gImage[FindImage(200)].width, 25);
  EXPECT_EQ(gImage[FindImage(200)].height, 20);
}

TEST_F(DisplayImageStore, FramedSheetsYieldTheirClosedFramesOnly) {
  HeadlessDisplay display(64, 64);
  data_.WriteFile("dat/art/frames.bmp", EncodeBitmapFile(14, 12, Frames));
  EXPECT_EQ(LoadBitmapImage("frames.bmp", 500), 2);
  const ImageEntry& first = gImage[FindImage(500)];
  EXPECT_EQ(first.width, 4);
  EXPECT_EQ(first.height, 3);
  EXPECT_EQ(first.hotX, 2);
  EXPECT_EQ(ReadRgb(first.surface, 0, 0), ShownRgb(0x00FF00));
  EXPECT_GE(FindImage(501), 0);
  EXPECT_EQ(FindImage(502), -1);  // the frame with the gap
}

TEST_F(DisplayImageStore, AlphaMaskAndCachedIndexes) {
  HeadlessDisplay display(64, 64);
  data_.WriteFile("dat/art/pic.bmp", EncodeBitmapFile(4, 4, [](int32_t x, int32_t) -> uint32_t {
                    return x < 2 ? 0xFFFFFF : 0x000000;
                  }));
  int32_t index = LoadImageFile("pic.bmp", 5, 0xFF00FF);
  ASSERT_GT(index, 0);
  AlphaMask mask{0, 0, nullptr};
  ASSERT_TRUE(CopyImagePixels(&gImage[index], &mask));
  EXPECT_EQ(mask.data[0], 255);
  EXPECT_EQ(mask.data[3], 0);
  AlphaMask small{2, 2, mask.data};
  EXPECT_FALSE(CopyImagePixels(&gImage[index], &small));
  int32_t cached = 9999;
  EXPECT_TRUE(CheckImageIndex(&cached, 5));
  EXPECT_EQ(cached, index);
  ReleaseImageSurface(&gImage[index]);
  EXPECT_FALSE(CheckImageIndex(&cached, 5));
  EXPECT_EQ(cached, -1);
  EXPECT_EQ(gImage[index].id, 0);
}
