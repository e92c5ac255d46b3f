#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "engine/sprite.h"
#include "engine/text_window.h"
#include "platform/font_raster.h"
#include "tests/support/headless_display.h"

namespace {
// A w × h image filled with a colour, magenta in its top-left pixel.
int32_t MakeImage(int32_t id, int32_t w, int32_t h, uint32_t rgb) {
  int32_t slot = NextFreeImageSlot();
  ImageEntry* e = &gImage[slot];
  EXPECT_TRUE(CreateBlankImage(e, w, h));
  FillRectangle(nullptr, rgb, false, e->surface);
  PutPlatformPixel(e->surface, 0, 0, GetPixelColourValue(MakePixelColourValue(0xFF00FF)));
  e->id = id;
  return slot;
}

int32_t CountColour(const Surface* s, uint32_t rgb, const Rect& r) {
  int32_t n = 0;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x)
      if (ReadRgb(s, x, y) == ShownRgb(rgb)) ++n;
  return n;
}
}  // namespace

TEST(DisplayDrawing, AnImageHalfOutsideTheClipShowsItsInsideHalfAtAnyZoom) {
  HeadlessDisplay display(200, 200);
  const int32_t slot = MakeImage(1, 40, 20, 0x00FF00);
  for (int32_t zoom : {4000, 8000, 2000}) {
    Rect all = gScreenRect;
    FillRectangle(&all, 0);
    Rect clip{100, 0, 200, 200};
    const int32_t w = zoom * 40 / 4000, h = zoom * 20 / 4000;
    EXPECT_TRUE(DrawImage(&gImage[slot], 100 - w / 2, 50, &clip, 0, zoom));
    EXPECT_EQ(CountColour(gWorkSurface, 0x00FF00, gScreenRect), (w / 2) * h) << zoom;
    EXPECT_EQ(CountColour(gWorkSurface, 0x00FF00, Rect{0, 0, 100, 200}), 0) << zoom;
  }
}

TEST(DisplayDrawing, RotationTurnsTheSizeAndKeepsTheOutsideTransparent) {
  HeadlessDisplay display(100, 100);
  const int32_t slot = MakeImage(2, 30, 10, 0x000000);  // pixel value 0 inside
  const ImageEntry* turned = MakeRotatedImage(&gImage[slot], 90);
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->width, 10, 1);
  EXPECT_NEAR(turned->height, 30, 1);
  EXPECT_EQ(turned->id, 2);
  const uint32_t key = GetPixelColourValue(MakePixelColourValue(0xFF00FF));
  EXPECT_EQ(GetPlatformPixel(turned->surface, turned->width / 2, turned->height / 2), 1u);  // 0 becomes 1
  const ImageEntry* diagonal = MakeRotatedImage(&gImage[slot], 45);
  EXPECT_EQ(GetPlatformPixel(diagonal->surface, 0, 0), key);
}

TEST(DisplayDrawing, SpriteListsEnlargeTheZoomAndStopAtTheirCapacity) {
  HeadlessDisplay display(200, 200);
  const int32_t slot = MakeImage(3, 40, 40, 0x00FF00);
  auto* list = new SpriteList{};
  AddSprite(list, SpriteEntry{slot, 3, 10, 10, 0, 0});
  DrawSpriteList(list, nullptr, 2000);
  EXPECT_EQ(CountColour(gWorkSurface, 0x00FF00, gScreenRect), 21 * 21 - 1);  // zoom 2050
  list->count = MAX_SPRITES;
  AddSprite(list, SpriteEntry{slot, 3, 0, 0, 0, 0});
  EXPECT_EQ(list->count, MAX_SPRITES);
  delete list;
}

TEST(DisplayDrawing, ShadedAndTranslucentDrawsMixWithTheScreen) {
  HeadlessDisplay display(100, 100);
  Rect all = gScreenRect;
  FillRectangle(&all, 0x808080);
  const int32_t slot = MakeImage(4, 10, 10, 0xFFFFFF);
  EXPECT_TRUE(DrawImageRotated(&gImage[slot], 20, 20, 64));
  PixelColour p;
  ReadPixel(gWorkSurface, 25, 25, &p);
  SplitPixelColour(&p);
  EXPECT_EQ(p.red, 8);
  EXPECT_EQ(ReadRgb(gWorkSurface, 20, 20), ShownRgb(0x808080));  // under the key
  EXPECT_TRUE(DrawImageRotatedDefault(&gImage[slot], 60, 60, 64));
  ReadPixel(gWorkSurface, 65, 65, &p);
  SplitPixelColour(&p);
  EXPECT_EQ(p.red, (31 * 128 + 16 * 128) >> 8);

  // Past full opacity the ground counts against the image: a mid grey over a darker
  // ground comes out brighter than the image itself.
  FillRectangle(&all, 0x404040);
  const int32_t grey = MakeImage(5, 10, 10, 0x808080);
  EXPECT_TRUE(DrawImageRotatedDefault(&gImage[grey], 40, 40, 192));
  ReadPixel(gWorkSurface, 45, 45, &p);
  SplitPixelColour(&p);
  EXPECT_EQ(p.red, (16 * 384 - 8 * 128) >> 8);
}

// The tiles of a view start at the last tile edge left of (or at) the view's corner and
// run one tile past its far edges; the pattern repeats over the area.
TEST(DisplayDrawing, ViewTilesRepeatTheirPatternFromTheViewsCorner) {
  HeadlessDisplay display(200, 200);
  const int32_t pattern[6] = {11, 12, 13, 21, 22, 23};
  const TiledArea area{0, 0, 100, 40, 10, 10, 3, 2, 7, pattern};
  gViewX = 25;
  gViewY = 0;
  const Rect view{100, 50, 160, 70};
  DrawViewImages(1, &area, 4000, view);
  ASSERT_EQ(gViewSprites.count, 3 * 8);  // rows 0-20, columns 20-90
  const SpriteEntry& first = gViewSprites.entries[0];
  EXPECT_EQ(first.imageIndex, 13);
  EXPECT_EQ(first.x, 95);
  EXPECT_EQ(first.y, 50);
  EXPECT_EQ(first.extra, 7);
  EXPECT_EQ(gViewSprites.entries[1].imageIndex, 11) << "the pattern's columns repeat";
  EXPECT_EQ(gViewSprites.entries[8].imageIndex, 23);
  EXPECT_EQ(gViewSprites.entries[8].y, 60);
  EXPECT_EQ(gViewSprites.entries[16].imageIndex, 13) << "and its rows";

  // A tile set names up to 20 images by number; past those, or where a number has no
  // id, the images follow the first one.
  TileSetArea set{};
  set.right = 100;
  set.bottom = 40;
  set.tileWidth = set.tileHeight = 10;
  set.columns = 3;
  set.rows = 2;
  for (int32_t f = 0; f < 20; ++f) {
    set.imageIndexes[f] = 100 + f;
    set.imageIds[f] = f == 4 ? 0 : 500 + f;
  }
  DrawViewTiles(TileSetList{1, &set}, 4000, view);
  ASSERT_EQ(gViewSprites.count, 2 * 7);  // rows 0-10, columns 20-80: no tile past the view
  EXPECT_EQ(gViewSprites.entries[0].imageId, 502);
  EXPECT_EQ(gViewSprites.entries[7 + 2].imageIndex, 100 + 4);
  EXPECT_EQ(gViewSprites.entries[7 + 2].imageId, 500 + 4) << "tile 4 has no id of its own";
  gViewX = gViewY = 0;
}

TEST(DisplayFont, TextDrawsItsGlyphsWithinItsLimits) {
  HeadlessDisplay display(1024, 200);
  BitmapFont font{};
  ASSERT_TRUE(BuildBitmapFont(&font, "MS Sans Serif", 13, 400, 0));
  EXPECT_EQ(font.glyphCount, 128);
  EXPECT_EQ(font.height, 12);  // the bottom row of the cell is not part of a glyph
  SetCurrentFont(&font);
  TextCapture capture;
  EXPECT_EQ(DrawTextAt(40, 5, ""), 40);
  const std::string long700(700, 'i');
  const int32_t end = DrawTextAt(0, 20, long700.c_str());
  EXPECT_EQ(end, 599 * font.glyphs['i'].width);
  EXPECT_EQ(DrawTextAt(10, 50, "a\xe9z"), 10 + font.glyphs['a'].width + font.glyphs['z'].width);
  EXPECT_EQ(GetTextWidth("a\xe9z"), font.glyphs['a'].width + font.glyphs['z'].width);
  DrawTextAt(300, 50, "ab\ncd");
  EXPECT_EQ(gTextX, font.glyphs['c'].width + font.glyphs['d'].width);
  EXPECT_EQ(gTextY, 50 + font.height);
  EXPECT_TRUE(capture.Contains("ab\ncd"));

  // A magenta ink leaves the glyphs as they were.
  Rect all = gScreenRect;
  FillRectangle(&all, 0);
  SetFontColour(&font, 0, 0xFF00FF);
  DrawTextAt(0, 100, "W");
  EXPECT_GT(CountColour(gWorkSurface, 0xFFFFFF, gScreenRect), 5);
  RestoreFontColour(0);
  SetFontColour(&font, 0, 0x00FF00);
  DrawTextAt(0, 150, "W");  // recoloured from white: its old colours were noted as magenta
  BitmapFont other{};
  SetCurrentFont(&other);
  SetCurrentFont(&font);
  RestoreFont();
  RestoreFont();
  EXPECT_EQ(gCurrentFont, &other);
  SetCurrentFont(nullptr);
  ReleaseFontSurfaces(&font);
}

TEST(DisplayOverlay, LayersOrderByDepthAndHidingRestoresTheScreen) {
  HeadlessDisplay display(100, 100);
  ResetOverlayLayers();
  EXPECT_EQ(CreateOverlayLayer(1, 5), 0);
  EXPECT_EQ(CreateOverlayLayer(2, 5), 1);
  EXPECT_EQ(CreateOverlayLayer(3, 3), 2);
  EXPECT_EQ(CreateOverlayLayer(3, 1), -1);
  EXPECT_EQ(gOverlayOrder[0], 2);
  EXPECT_EQ(gOverlayOrder[1], 1);  // the newer of equal depth is drawn first
  EXPECT_EQ(gOverlayOrder[2], 0);

  Rect all = gScreenRect;
  FillRectangle(&all, 0x0000FF, true);
  const int32_t a = MakeImage(10, 30, 30, 0x00FF00), b = MakeImage(11, 30, 30, 0xFFFFFF);
  gOverlayLayers[0].rect = Rect{-10, 10, 20, 40};  // partly off screen
  gOverlayLayers[1].rect = Rect{10, 20, 40, 50};
  SetOverlayImage(1, &gImage[a]);
  SetOverlayImage(2, &gImage[b]);
  ComposeOverlayLayers(0);
  const Surface* shown = GetPresentedPlatformFrame();
  EXPECT_EQ(ReadRgb(shown, 15, 25), ShownRgb(0x00FF00));  // the older layer covers the newer
  EXPECT_EQ(ReadRgb(shown, 25, 45), ShownRgb(0xFFFFFF));
  EXPECT_EQ(gOverlayLayers[0].drawnRect.left, 0);
  EXPECT_EQ(ReadRgb(gWorkSurface, 15, 25), ShownRgb(0x0000FF));  // the work surface is untouched
  HideOverlayLayer(1);
  EXPECT_EQ(ReadRgb(shown, 15, 25), ShownRgb(0xFFFFFF));
  HideOverlayLayer(2);
  for (int32_t y = 0; y < 100; y += 3)
    for (int32_t x = 0; x < 100; x += 3) ASSERT_EQ(ReadRgb(shown, x, y), ShownRgb(0x0000FF));
}

// Every glyph leaves out the last column of its cell; a blank that did so would leave
// too little room between words, so it keeps its whole cell and a pixel more.
TEST(DisplayFont, ABlankKeepsItsWholeCellAndAPixelMore) {
  HeadlessDisplay display(320, 200);
  BitmapFont font{};
  ASSERT_TRUE(BuildBitmapFont(&font, "MS Sans Serif", 13, 400, 0));
  PlatformFont* face = OpenPlatformFont("MS Sans Serif", 13, 400);
  ASSERT_NE(face, nullptr);
  Surface* cell = CreatePlatformSurface(40, 40, gBitsPerPixel);
  const int32_t advance = DrawPlatformFontText(face, cell, 0, 0, " ", 0x00FF00, 0x0000FF);
  ReleasePlatformSurface(cell);
  ClosePlatformFont(face);
  EXPECT_EQ(font.glyphs[' '].width, advance + 1);
  ReleaseFontSurfaces(&font);
}

// A font built once stands while nothing it was built from changed; building it
// again is wanted only once its surfaces are gone or the display's depth changed.
TEST(DisplayFont, ABuiltFontStandsOnlyAsAskedOnTheDepthItWasBuiltFor) {
  HeadlessDisplay display(320, 200);
  BitmapFont font{};
  ASSERT_TRUE(BuildBitmapFont(&font, "MS Sans Serif", 13, 400, 0));
  EXPECT_TRUE(IsBitmapFontBuilt(&font, "MS Sans Serif", 13, 400));
  EXPECT_FALSE(IsBitmapFontBuilt(&font, "MS Sans Serif", 14, 400));
  const int32_t depth = gBitsPerPixel;
  gBitsPerPixel = 32;
  EXPECT_FALSE(IsBitmapFontBuilt(&font, "MS Sans Serif", 13, 400));
  gBitsPerPixel = depth;
  ReleaseFontSurfaces(&font);
  EXPECT_FALSE(IsBitmapFontBuilt(&font, "MS Sans Serif", 13, 400));
}

// A 640 × 480 display with a sans-serif font current.
class DisplayTextWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildBitmapFont(&font, "Lucida Sans Unicode", -12, 400, 0));
    SetCurrentFont(&font);
  }
  void TearDown() override {
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(&font);
  }
  HeadlessDisplay display{640, 480};
  BitmapFont font{};
};

TEST_F(DisplayTextWindow, WrappingAndPlacement) {
  int32_t starts[50], lengths[50];
  const char* tilde = "short~text";
  EXPECT_EQ(WrapTextLines(tilde, starts, lengths, 50, 10, 500), 2);
  EXPECT_EQ(lengths[0], 5);
  EXPECT_EQ(starts[1], 6);
  const char* word = "abcdefghijklmnopqrstuvwxyz";
  const int32_t width = font.glyphs['a'].width + font.glyphs['b'].width + font.glyphs['c'].width;
  EXPECT_GE(WrapTextLines(word, starts, lengths, 50, 26, width), 2);
  EXPECT_EQ(lengths[0], 4);  // ends with the character that passed the width
  const char* words = "one two three";
  EXPECT_EQ(WrapTextLines(words, starts, lengths, 50, 13, 0), 3);
  char clean[16];
  EXPECT_EQ(ReplaceControlChars("a\r\nb\t", 5, clean), 3);
  EXPECT_STREQ(clean, "a b");

  ASSERT_TRUE(CreateTextWindowTable(6));
  ASSERT_TRUE(OpenTextWindowForObject(4, nullptr));
  EXPECT_FALSE(SetTextWindowMinSize(9, 1, 0));
  ASSERT_TRUE(SetTextWindowLayout(4, nullptr, &font, 0xA00000, 600, 2048));
  ASSERT_TRUE(SetTextWindowMinSize(4, 320, 0));
  ASSERT_TRUE(SetTextWindowLineCount(4, 80));
  EXPECT_EQ(gTextWindows[FindTextWindow(4)].maxLines, 50);
  TextCapture capture;
  ASSERT_TRUE(DrawTextBox(4, 630, 100, true, false, false, 2, "Hi %s", "there"));
  const TextWindow& w = gTextWindows[FindTextWindow(4)];
  EXPECT_EQ(w.box.right, 640);
  EXPECT_EQ(w.box.right - w.box.left, 320);
  EXPECT_TRUE(capture.Contains("Hi there"));
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 639, 101), ShownRgb(0xA00000));
  EXPECT_FALSE(DrawTextBox(7, 0, 0, false, false, false, 2, "x"));
}

TEST_F(DisplayTextWindow, WrapBreaksAfterWordsAndAtLineMarks) {
  auto width = [&](const char* s) { return MeasureText(s, &font); };
  ASSERT_LE(width(" "), width("x"));
  struct Case {
    const char* text;
    int32_t maxWidth;
    std::vector<std::pair<int32_t, int32_t>> lines;  // start, length
  };
  const Case cases[] = {
      // The blank that overflows ends the line at the word before it; the next
      // line starts with that blank.
      {"ab cd ef", width("ab cd"), {{0, 5}, {5, 3}}},
      // Of a run of blanks the line keeps all but the last, and its length stops at
      // the word.
      {"ab  cd", width("ab  c") - 1, {{0, 2}, {3, 3}}},
      // A line that starts with a blank has no break point there: a long word
      // after it breaks after the character that overflows, and wrapping goes on.
      {"xx xxxxx", width("xx"), {{0, 2}, {2, 3}, {5, 3}}},
      // A line feed only marks the line; a carriage return after it ends the line,
      // one before it is a blank.
      {"ab\ncd", 500, {{0, 5}}},
      {"ab\rcd", 500, {{0, 5}}},
      {"ab\ncd\ref", 500, {{0, 5}, {6, 2}}},
      {"a~~b", 500, {{0, 1}, {2, 0}, {3, 1}}},
  };
  for (const Case& c : cases) {
    int32_t starts[50], lengths[50];
    const int32_t n =
        WrapTextLines(c.text, starts, lengths, 50, static_cast<int32_t>(std::strlen(c.text)), c.maxWidth);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int32_t i = 0; i < n; ++i) got.emplace_back(starts[i], lengths[i]);
    EXPECT_EQ(got, c.lines) << "text \"" << c.text << "\" in " << c.maxWidth << " pixels";
  }
  int32_t starts[2], lengths[2];
  EXPECT_EQ(WrapTextLines("a~b~c", starts, lengths, 2, 5, 500), 2);
}

TEST_F(DisplayTextWindow, ADarkenedBoxShowsTheScreenUnderItWithItsLinesCentred) {
  Rect left{0, 0, 320, 480}, right{320, 0, 640, 480};
  FillRectangle(&left, 0x3060C0);
  FillRectangle(&right, 0xC06030);
  PresentWorkSurface();
  auto darkened = [](uint32_t rgb) {
    ImageEntry probe{};
    EXPECT_TRUE(CreateBlankImage(&probe, 1, 1));
    FillRectangle(nullptr, rgb, false, probe.surface);
    TintRect(nullptr, 57, false, probe.surface);
    const uint32_t shown = ReadRgb(probe.surface, 0, 0);
    ReleaseImageSurface(&probe);
    return shown;
  };

  ASSERT_TRUE(CreateTextWindowTable(6));
  static const Rect bounds{100, 50, 500, 400};
  ASSERT_TRUE(OpenTextWindowForObject(2, &bounds));
  ASSERT_TRUE(SetTextWindowLayout(2, nullptr, &font, 0xA00000, 600, 2048));
  ASSERT_TRUE(SetTextWindowMinSize(2, 320, 0));
  TextCapture capture;
  // Centred on x 480 the 320-pixel box would end at 640: it moves left to end at
  // the right edge of its bounds; centred on y 200 its first line straddles y 200.
  ASSERT_TRUE(DrawTextBox(2, 480, 200, true, true, true, 3, "Alpha~%s", "Be"));
  const TextWindow& w = gTextWindows[FindTextWindow(2)];
  const int32_t top = 200 - font.height / 2;
  EXPECT_EQ(w.box.left, 180);
  EXPECT_EQ(w.box.right, 500);
  EXPECT_EQ(w.box.top, top);
  EXPECT_EQ(w.box.bottom, top + 2 * font.height);
  ASSERT_EQ(capture.Texts().size(), 2u);
  EXPECT_EQ(capture.Texts()[0].text, "Alpha");
  EXPECT_EQ(capture.Texts()[0].x, (320 - MeasureText("Alpha", &font)) / 2);
  EXPECT_EQ(capture.Texts()[1].text, "Be");
  EXPECT_EQ(capture.Texts()[1].y, font.height);
  // Clear of the centred text, the box shows each half of the screen darkened.
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 185, top + 1), darkened(0x3060C0));
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 495, top + 1), darkened(0xC06030));

  // Without a background the text floats over the screen.
  ASSERT_TRUE(DrawTextBox(2, 480, 200, true, true, true, 0, "Alpha"));
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 185, top + 1), ShownRgb(0x3060C0));
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 495, top + 1), ShownRgb(0xC06030));
}
