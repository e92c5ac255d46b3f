/*
 * Draws one full scene through the engine's map, image, sprite, line, tint, font and text window
 * routines and saves the frame as a PNG. The artwork is computed pixel by pixel, written as bitmap
 * files into a temporary folder and loaded back by name, so the loaders take part too. Drawing
 * goes to the shared gWorkSurface in painting order, and a later step covers an earlier one.
 * Besides return values, the checks read back pixels around the ship's colour key and count the
 * title's ink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "platform/bitmap_file.h"
#include "tests/support/headless_display.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int32_t MAP_COLUMNS = 20;
constexpr int32_t MAP_ROWS = 16;

// Sea with a few islands and a coast.
uint32_t MapArt(int32_t x, int32_t y) {
  // At (0, 0) the sum is 0, which is sea. The thresholds are tested from the highest down, since a
  // land value would also pass the shallows test.
  double island = std::sin(x / 57.0) * std::cos(y / 43.0) + 0.6 * std::sin((x + y) / 91.0);
  if (island > 0.55) return 0x2E8B57 & 0xFFFFFF;  // land
  if (island > 0.45) return 0x7AD7F0;             // shallows (sand-ish in RGB order)
  return 0x8B4513 + ((x / 6 + y / 6) % 2) * 0x000800;  // sea (blue in Windows order)
}

// A ship: a grey hull with a white bridge on a magenta key.
uint32_t ShipArt(int32_t x, int32_t y) {
  // The hull loses one pixel on either side every three rows: row 6 spans x 2 to 37, row 13 spans
  // x 4 to 35.
  if (y >= 6 && y < 14 && x >= 2 + (y - 6) / 3 && x < 38 - (y - 6) / 3) return 0x808080;
  if (y >= 2 && y < 6 && x >= 16 && x < 24) return 0xFFFFFF;
  return 0xFF00FF;
}
}  // namespace

TEST(DisplayScene, EverythingDrawnTogetherReachesThePictureFile) {
  TempFolder data;
  // 861 by 608 pixels: 20 cells of 42 plus half a cell, and 16 rows of 38.
  data.WriteFile("dat/art/map.bmp", EncodeBitmapFile(MAP_COLUMNS * 42 + 21, MAP_ROWS * 38, MapArt));
  data.WriteFile("dat/art/ship.bmp", EncodeBitmapFile(40, 16, ShipArt));
  // Must come before the loads below, which name the bitmaps without their folder.
  SetBaseFolders(data.Str().c_str(), nullptr);
  HeadlessDisplay display;

  // A copy, because FillRectangle clips the rectangle it is handed and would write to gScreenRect.
  Rect all = gScreenRect;
  FillRectangle(&all, 0x202020);

  MapGrid grid{};
  ASSERT_TRUE(InitMapGrid(grid, nullptr, MAP_COLUMNS, MAP_ROWS, 42, 38, GRID_HEX_ROWS));
  ASSERT_TRUE(LoadGridFromBitmap(grid, "map.bmp", 0, 0, 0x000000, 5000));
  grid.outlineColour = 0x404040;
  SetGridScroll(grid, 0, 0);
  Rect mapArea{0, 0, 880, 640};
  DrawMapGrid(grid, 10, 20, &mapArea, nullptr, false);
  const int32_t highlight[6] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
  // Takes the same origin (10, 20) as DrawMapGrid, or the highlight would miss its cell.
  DrawGridCell(grid, 7, 5, highlight, nullptr, nullptr, 10, 20);

  // Keyed images: the magenta around the hull must leave the map as it was.
  const int32_t ship = LoadImageFile("ship.bmp", 100, 0xFF00FF);
  ASSERT_GT(ship, 0);
  const ImageEntry* shipImage = &gImage[ship];
  // Both samples are taken before the ship is drawn. The 40 by 16 image is centred on (300, 300),
  // so this point is its pixel (1, 1), which is magenta, and the next is (20, 10), inside the
  // hull.
  const uint32_t underKey = ReadRgb(gWorkSurface, 300 - 20 + 1, 300 - 8 + 1);
  const uint32_t underHull = ReadRgb(gWorkSurface, 300, 300 + 2);
  ASSERT_TRUE(DrawImage(shipImage, 300, 300));
  EXPECT_EQ(ReadRgb(gWorkSurface, 300 - 20 + 1, 300 - 8 + 1), underKey);
  EXPECT_NE(ReadRgb(gWorkSurface, 300, 300 + 2), underHull);
  EXPECT_EQ(ReadRgb(gWorkSurface, 300, 300 + 2), ShownRgb(0x808080));
  DrawImage(shipImage, 420, 200);
  DrawImage(shipImage, 520, 420, nullptr, 0, 8000);             // zoomed to 200 %
  DrawImage(shipImage, 650, 300, nullptr, 45, 4000);            // turned
  DrawImage(shipImage, 700, 150, nullptr, 300, 6000);           // turned and zoomed
  SpriteList* convoy = new SpriteList{};
  for (int i = 0; i < 5; ++i) AddSprite(convoy, SpriteEntry{ship, 100, 120 + i * 50, 560, 0, i * 20});
  DrawSpriteList(convoy, nullptr, 4000);
  delete convoy;

  DrawLine(20, 700, 980, 650, 0x00FFFF);
  DrawLine(20, 710, 980, 740, 0xFFFFFF);
  DrawCircle(800, 520, 60, 0x0000FF);
  DrawCircle(800, 520, 30, 0x00A5FF, nullptr, nullptr, true);
  DrawRectOutline(Rect{900, 40, 1000, 140}, 0xFFFFFF);
  Rect tinted{560, 40, 760, 160};
  TintRect(&tinted, 64);
  Rect reddened{760, 40, 880, 160};
  TintRect(&reddened, -200, false, nullptr, 0x0000FF);

  BitmapFont serif{}, sans{};
  ASSERT_TRUE(BuildBitmapFont(&serif, "Times New Roman", 24, 700, 0));
  ASSERT_TRUE(BuildBitmapFont(&sans, "Lucida Sans Unicode", -13, 400, 0));
  SetCurrentFont(&serif);
  SetFontColour(&serif, 0, 0x00FFFF);
  const int32_t titleEnd = DrawFormattedText(900 - 200, 650 - 40, "Coral Sea %d", 1942);
  SetCurrentFont(&sans);
  SetFontColour(&sans, 0, 0xFFFFFF);
  DrawFormattedText(20, 650, "TF %d  speed %d knots  fuel %d%%", 7012 % 7000, 18, 64);
  EXPECT_GT(titleEnd, 700);
  int32_t ink = 0;
  // The yellow line drawn earlier stays at y 650 or lower on the screen, so it adds nothing to the
  // count while the font is at most 40 rows high.
  for (int32_t y = 610; y < 610 + serif.height; ++y)
    for (int32_t x = 700; x < titleEnd; ++x)
      if (ReadRgb(gWorkSurface, x, y) == ShownRgb(0x00FFFF)) ++ink;
  EXPECT_GT(ink, 50) << "the title shows no ink";

  ASSERT_TRUE(CreateTextWindowTable(6));
  ASSERT_TRUE(OpenTextWindowForObject(1, nullptr));
  ASSERT_TRUE(SetTextWindowLayout(1, nullptr, &sans, 0xA00000, 300, 2048));
  SetTextWindowMinSize(1, 200, 0);
  ASSERT_TRUE(DrawTextBox(1, 560, 200, false, false, false, 2, "Enemy carriers sighted~near %s", "Tulagi"));

  const std::string path = ArtifactPath("display_scene.png");
  ASSERT_TRUE(display.WriteFrame(path));
  std::cout << "scene picture: " << path << "\n";
  ReleaseFontSurfaces(&serif);
  ReleaseFontSurfaces(&sans);
  ReleaseMapGrid(grid);
}
