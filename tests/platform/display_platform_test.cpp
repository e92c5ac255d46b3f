/*
 * Checks the platform layer beneath the engine's display, from bitmap files, surfaces and fonts up
 * to a real window. The decoding tests build BMP files byte by byte, so a header can claim
 * something its data does not hold, and compare decoded pixels, which come top row first with red
 * in the lowest byte. The window tests run the real backend in a child process and bring the
 * result back as its exit code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/input_poll.h"
#include "engine/memory_pool.h"
#include "platform/bitmap_file.h"
#include "platform/clock.h"
#include "platform/font_raster.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "tests/support/input_messages.h"
#include "tests/support/temp_folder.h"

namespace {
// Appends the lowest bytes of x, low byte first, as BMP files store numbers: 0x1234 in two bytes
// becomes 34 12. At most four bytes, since x has no more.
void Put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A BMP with a plain info header; the palette (when any) and the pixel bytes as given.
std::vector<uint8_t> Bmp(int32_t w, int32_t h, int bits, uint32_t compression, const std::vector<uint32_t>& palette,
                         const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> v = {'B', 'M'};
  // The pixels follow 14 bytes of file header, 40 of info header and four per palette entry: with
  // three colours they start at 66.
  const uint32_t offset = 54 + static_cast<uint32_t>(palette.size()) * 4;
  // Sizes come from the data handed in, not from width and height, so a test can claim a huge
  // picture with a few bytes.
  Put(v, offset + static_cast<uint32_t>(pixels.size()), 4);
  Put(v, 0, 4);
  Put(v, offset, 4);
  Put(v, 40, 4);
  Put(v, static_cast<uint32_t>(w), 4);
  // A negative height is stored in two's complement and means that the top row comes first.
  Put(v, static_cast<uint32_t>(h), 4);
  Put(v, 1, 2);
  Put(v, static_cast<uint32_t>(bits), 2);
  Put(v, compression, 4);
  Put(v, static_cast<uint32_t>(pixels.size()), 4);
  Put(v, 0, 4);
  Put(v, 0, 4);
  Put(v, static_cast<uint32_t>(palette.size()), 4);
  Put(v, 0, 4);
  for (uint32_t c : palette) Put(v, c, 4);  // blue, green, red, 0
  v.insert(v.end(), pixels.begin(), pixels.end());
  return v;
}
}  // namespace

TEST(BitmapFile, ReadsEveryDepthAndOrder) {
  // Put stores 0xFF0000 as 00 00 FF 00, that is blue 0, green 0, red 255. The decoder returns red
  // as 0x0000FF, so palette values and expected pixels have their bytes in opposite order.
  const std::vector<uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00};  // black, red, green as stored
  // Bit-field masks stand where a palette would: right after the info header.
  const std::vector<uint32_t> masks565 = {0xF800, 0x07E0, 0x001F};
  // With a positive height the first row of data is the bottom one, and rows are filled up to four
  // bytes. In "8 bits" the data 0 0 is the bottom row and 2 1 the top one, giving green and red on
  // top. In "RLE8 escapes" the bottom row is the literal 1 2 1; above it one pixel is skipped and
  // stays black, and the run of nine is cut to the two pixels left.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t topLeft, topRight, bottomLeft;
  } cases[] = {
      {"1 bit", Bmp(2, 2, 1, 0, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), 0xFFFFFF, 0x000000, 0x000000},
      {"4 bits", Bmp(2, 2, 4, 0, pal, {0x00, 0, 0, 0, 0x12, 0, 0, 0}), 0x0000FF, 0x00FF00, 0x000000},
      {"8 bits", Bmp(2, 2, 8, 0, pal, {0, 0, 0, 0, 2, 1, 0, 0}), 0x00FF00, 0x0000FF, 0x000000},
      {"8 bits top-down", Bmp(2, -2, 8, 0, pal, {2, 1, 0, 0, 1, 0, 0, 0}), 0x00FF00, 0x0000FF, 0x0000FF},
      {"16 bits 5-5-5", Bmp(2, 2, 16, 0, {}, {0, 0, 0, 0, 0x00, 0x7C, 0xE0, 0x03}), 0x0000FF, 0x00FF00, 0x000000},
      {"16 bits 5-6-5 fields", Bmp(2, 2, 16, 3, masks565, {0, 0, 0, 0, 0x1F, 0, 0xE0, 0x07}), 0xFF0000, 0x00FF00,
       0x000000},
      {"24 bits", Bmp(2, 2, 24, 0, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}), 0xFF0000, 0x00FF00,
       0x000000},
      {"32 bits top-down", Bmp(1, -2, 32, 0, {}, {1, 2, 3, 0, 0, 0, 0, 0}), 0x010203, 0x010203, 0x000000},
      {"32 bits fields", Bmp(1, 1, 32, 3, {0xFF0000, 0xFF00, 0xFF}, {3, 2, 1, 0}), 0x030201, 0x030201, 0x030201},
      {"RLE8", Bmp(2, 2, 8, 1, pal, {2, 0, 0, 0, 2, 1, 0, 1}), 0x0000FF, 0x0000FF, 0x000000},
      // A literal run, a skip over a pixel, and a run cut off at the right edge.
      {"RLE8 escapes", Bmp(3, 2, 8, 1, pal, {0, 3, 1, 2, 1, 0, 0, 0, 0, 2, 1, 0, 9, 2, 0, 1}), 0x000000, 0x00FF00,
       0x0000FF},
  };
  for (const auto& c : cases) {
    DecodedBitmap b;
    ASSERT_TRUE(DecodeBitmapFile(c.file.data(), c.file.size(), b)) << c.name;
    EXPECT_EQ(b.pixels[0], c.topLeft) << c.name;
    EXPECT_EQ(b.pixels[static_cast<size_t>(b.width) - 1], c.topRight) << c.name;
    EXPECT_EQ(b.pixels[static_cast<size_t>(b.width) * (b.height - 1)], c.bottomLeft) << c.name;
  }
}

TEST(BitmapFile, RefusesMalformedAndTruncatedFiles) {
  std::vector<uint8_t> good = Bmp(4, 4, 24, 0, {}, std::vector<uint8_t>(48, 7));
  DecodedBitmap b;
  // The cuts leave nothing, part of the file header, part of the info header, and everything but
  // the last pixel byte.
  for (size_t cut : {size_t{0}, size_t{10}, size_t{30}, good.size() - 1}) {
    std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
    EXPECT_FALSE(DecodeBitmapFile(part.data(), part.size(), b)) << cut;
  }
  // The pair 0, 1 ends an RLE8 picture.
  const std::vector<uint8_t> endMark = {0, 1};
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"RLE8 literal run past the end", Bmp(2, 2, 8, 1, {0, 0}, {0, 5, 1})},
      {"RLE8 without its end mark", Bmp(2, 2, 8, 1, {0, 0}, {2, 0, 0, 0})},
      // 60 bytes that would otherwise become a gigabyte of picture.
      {"RLE8 claiming more than its data can paint", Bmp(16384, 16384, 8, 1, {0}, endMark)},
      {"uncompressed rows missing", Bmp(16384, 16384, 8, 0, {0}, {0, 0, 0, 0})},
      {"height of the most negative number", Bmp(1, INT32_MIN, 24, 0, {}, {0, 0, 0, 0})},
      {"negative width", Bmp(-1, 1, 24, 0, {}, {0, 0, 0, 0})},
      {"side past the limit", Bmp(100000, 1, 24, 0, {}, {})},
  };
  // 54 bytes of headers, 4 of palette and 2 of end mark. The check goes by position, so that case
  // must stay third in the table.
  ASSERT_EQ(cases[2].file.size(), 60u);
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeBitmapFile(c.file.data(), c.file.size(), b)) << c.name;
    // A refused file must leave no pixels for a caller to use.
    EXPECT_TRUE(b.pixels.empty()) << c.name;
  }
}

// Runs that go on past the right edge are clipped, however many there are: enough of
// them to count a position past 2^31 must still paint only inside the picture.
TEST(BitmapFile, RLE8RunsPastTheEdgeStayOutsideThePicture) {
  // 8,500,000 runs of 255 pixels reach position 2,167,500,000, beyond the 2,147,483,647 that a
  // signed 32-bit counter can hold.
  constexpr size_t RUNS = 8'500'000;  // of 255 pixels each
  std::vector<uint8_t> runs(2 * RUNS, 255);
  // Every second byte becomes the colour index, so the data reads as pairs of length 255 and
  // colour 1.
  for (size_t i = 1; i < runs.size(); i += 2) runs[i] = 1;
  // Ends the bottom row, paints one pixel of colour 2 in the row above, then ends the picture. The
  // result is green and black over two red pixels.
  runs.insert(runs.end(), {0, 0, 1, 2, 0, 1});
  const std::vector<uint8_t> file = Bmp(2, 2, 8, 1, {0x000000, 0xFF0000, 0x00FF00}, runs);
  DecodedBitmap b;
  ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), b));
  EXPECT_EQ(b.pixels, (std::vector<uint32_t>{0x00FF00, 0x000000, 0x0000FF, 0x0000FF}));
}

TEST(BitmapFile, EncodedPicturesReadBackPixelForPixel) {
  // Widths 1 to 4 take every amount of row padding.
  for (int32_t width = 1; width <= 4; ++width) {
    // Gives each pixel its own value, with three different bytes, so swapped pixels, rows or
    // colours would show. The largest factor is 12, so no byte overflows into the next.
    auto rgbAt = [width](int32_t x, int32_t y) { return static_cast<uint32_t>(0x010203 * (y * width + x + 1)); };
    const std::string bytes = EncodeBitmapFile(width, 3, rgbAt);
    DecodedBitmap b;
    ASSERT_TRUE(DecodeBitmapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), b)) << width;
    ASSERT_EQ(b.width, width);
    ASSERT_EQ(b.height, 3);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < width; ++x) EXPECT_EQ(b.pixels[static_cast<size_t>(y * width + x)], rgbAt(x, y));
  }
}

TEST(PictureFile, WrittenFramesReadBack) {
  TempFolder folder;
  PlatformSurface* s = CreatePlatformSurface(3, 2, 32);
  ASSERT_NE(s, nullptr);
  PutPlatformPixel(s, 2, 1, RgbToPlatformPixel(32, 0x123456));
  const std::string bmp = (folder.Path() / "f.bmp").string(), png = (folder.Path() / "f.png").string();
  ASSERT_TRUE(WriteSurfaceBmp(s, bmp));
  ASSERT_TRUE(WriteSurfacePng(s, png));
  std::string bytes = folder.ReadFile("f.bmp");
  DecodedBitmap b;
  ASSERT_TRUE(DecodeBitmapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), b));
  // Pixel (2, 1) of a picture three wide is at index 1 * 3 + 2 = 5.
  EXPECT_EQ(b.pixels[5], 0x123456u);
  // A PNG file starts with one non-text byte, and the letters follow it.
  EXPECT_EQ(folder.ReadFile("f.png").substr(1, 3), "PNG");
  // The folder "no" does not exist, and writing fails rather than creating it.
  EXPECT_FALSE(WriteSurfacePng(s, (folder.Path() / "no" / "f.png").string()));
  ReleasePlatformSurface(s);
}

TEST(PlatformBlit, KeyedAndStretchedCopies) {
  PlatformSurface* src = CreatePlatformSurface(2, 2, 16);
  PlatformSurface* dst = CreatePlatformSurface(4, 4, 16);
  PutPlatformPixel(src, 0, 0, 0xF81F);  // magenta: the key
  PutPlatformPixel(src, 1, 0, 0x07E0);
  PutPlatformPixel(src, 0, 1, 0x001F);
  PutPlatformPixel(src, 1, 1, 0xF800);
  SetPlatformColourKey(src, 0xF81F);
  FillPlatformSurface(dst, PlatformRect{0, 0, 4, 4}, 0x1111);
  // Each source pixel covers two by two target pixels. Target (1, 1) falls on the key colour and
  // keeps the fill 0x1111, (3, 0) takes source (1, 0), and (2, 3) takes source (1, 1).
  EXPECT_EQ(BlitPlatformSurface(src, {0, 0, 2, 2}, dst, {0, 0, 4, 4}, true), BlitResult::Ok);
  EXPECT_EQ(GetPlatformPixel(dst, 1, 1), 0x1111u);
  EXPECT_EQ(GetPlatformPixel(dst, 3, 0), 0x07E0u);
  EXPECT_EQ(GetPlatformPixel(dst, 2, 3), 0xF800u);
  // The target rectangle reaches past the 4 by 4 surface, which makes the copy fail instead of
  // being clipped.
  EXPECT_EQ(BlitPlatformSurface(src, {0, 0, 2, 2}, dst, {3, 3, 5, 5}, false), BlitResult::Failed);
  ReleasePlatformSurface(src);
  ReleasePlatformSurface(dst);
}

// The window uploads a frame only when its picture differs from the one it shows.
TEST(LastShownFrame, OnlyAChangedPictureIsShownAgain) {
  PlatformSurface* a = CreatePlatformSurface(4, 3, 16);
  PlatformSurface* wider = CreatePlatformSurface(5, 3, 16);
  // Changed() also remembers the frame it was given, so asking twice about the same picture
  // answers true and then false.
  LastShownFrame shown;
  EXPECT_TRUE(shown.Changed(*a)) << "the first frame";
  EXPECT_FALSE(shown.Changed(*a)) << "the same picture again";
  PutPlatformPixel(a, 3, 2, 0x1234);  // the last pixel only
  EXPECT_TRUE(shown.Changed(*a));
  EXPECT_FALSE(shown.Changed(*a));
  EXPECT_TRUE(shown.Changed(*wider)) << "a new size, though every pixel is black";
  EXPECT_FALSE(shown.Changed(*wider));
  shown.Forget();
  EXPECT_TRUE(shown.Changed(*wider)) << "a window that lost its picture takes the frame again";
  ReleasePlatformSurface(a);
  ReleasePlatformSurface(wider);
}

TEST(PlatformFont, FacesResolveByNameAndKeepTheHeightRule) {
  PlatformFont* serif = OpenPlatformFont("Times New Roman", 20, 400);
  ASSERT_NE(serif, nullptr);
  EXPECT_NE(GetPlatformFontFile(serif).find("LiberationSerif"), std::string::npos);
  // A positive height is that of the whole cell, so 20 stays 20. A negative one measures the
  // letters alone, so the cell for -12 comes out larger than 12.
  EXPECT_EQ(GetPlatformFontCellHeight(serif), 20);
  PlatformFont* sans = OpenPlatformFont("Lucida Sans Unicode", -12, 400);
  ASSERT_NE(sans, nullptr);
  EXPECT_NE(GetPlatformFontFile(sans).find("DejaVuSans"), std::string::npos);
  EXPECT_GT(GetPlatformFontCellHeight(sans), 12);
  PlatformSurface* s = CreatePlatformSurface(40, 40, 32);
  int32_t end = DrawPlatformFontText(serif, s, 0, 0, "W", 0x00FF00, 0x0000FF);
  EXPECT_GT(end, 5);
  int ink = 0;
  // Counts pixels of exactly the text colour, within the cell height and up to the end position
  // that drawing returned.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < end; ++x) ink += GetPlatformPixel(s, x, y) == RgbToPlatformPixel(32, 0x00FF00);
  EXPECT_GT(ink, 10);
  ReleasePlatformSurface(s);
  ClosePlatformFont(serif);
  ClosePlatformFont(sans);
}

// The real backend with the system's video driver (offscreen, so no display is
// needed).
class RealBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the backend starts its video, and is inherited by the child process that
    // EXPECT_EXIT runs. Without the two display variables the machine's own screen stays out of
    // it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SelectPlatformBackend(PlatformBackend::Real);
  }
  // Other tests in this process expect the headless backend again.
  void TearDown() override { SelectPlatformBackend(PlatformBackend::Headless); }
};

// Runs in a child process that ends without the leak check: the system's video
// libraries keep memory of their own until the process ends.
bool OpenPresentAndClose() {
  // The heap comes before the display, and both are given back in reverse order below.
  if (!InitHeap(8 * 1024 * 1024) || !InitDisplay(640, 480, 0, 16)) return false;
  bool ok = gDisplayReady && gClientRect.right == 640;
  Rect r{0, 0, 100, 100};
  FillRectangle(&r, 0x00FF00, true);
  // A position left of the window must keep its minus sign on its way through the message. gMouseX
  // is checked after the pump has handled it.
  PostPlatformMessage(MakeInputMessage(PlatformMessageType::MouseMove, -3, 7));
  PumpWindowMessages();
  ok = ok && gMouseX == -3;
  ShutdownEngine();
  ok = ok && !IsPlatformWindowOpen();
  FreeHeap();
  return ok;
}

TEST_F(RealBackend, TheDisplayOpensPresentsAndCloses) {
  // _Exit ends the child without running exit handlers, the leak check among them. Code 2 marks a
  // failed check and differs from the 1 of a fatal error.
  EXPECT_EXIT(std::_Exit(OpenPresentAndClose() ? 0 : 2), ::testing::ExitedWithCode(0), "");
}

// A wait for the player's key sleeps on the window's events and ends on a key posted by
// another thread; on the test clock the platform never waits, so the caller's time runs
// on the clock instead.
bool WaitForAKeyPostedByAnotherThread() {
  if (!InitHeap(8 * 1024 * 1024) || !InitDisplay(320, 200, 0, 16)) return false;
  bool ok = WaitPlatformMessage(1);
  std::atomic<bool> done{false};
  // Posted until taken: a key posted before the wait's first look is flushed with the rest.
  std::thread poster([&done] {
    while (!done.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      PostPlatformMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, 'a'));
    }
  });
  // Returns once a key from the other thread gets through; if none did, the test would hang here.
  WaitForClickOrKey();
  // The poster must be stopped and joined before the engine shuts down, as it posts messages until
  // then.
  done.store(true);
  poster.join();
  UseTestClock(0);
  // On the test clock the wait returns false at once and leaves the time at 0.
  ok = ok && !WaitPlatformMessage(50) && GetPlatformTime() == 0;
  UseRealClock();
  ShutdownEngine();
  FreeHeap();
  return ok;
}

TEST_F(RealBackend, AWaitForTheKeySleepsOnTheWindowUntilAKeyComes) {
  EXPECT_EXIT(std::_Exit(WaitForAKeyPostedByAnotherThread() ? 0 : 2), ::testing::ExitedWithCode(0), "");
}

TEST_F(RealBackend, FatalErrorEndsTheProcessWithExitCodeOne) {
  // FatalError must end the child itself: returning from it would fail the test. The text is
  // looked for in what the child writes to standard error.
  EXPECT_EXIT(
      {
        InitHeap(8 * 1024 * 1024);
        InitDisplay(320, 200, 0, 16);
        FatalError("Error : Can't create main screen");
      },
      ::testing::ExitedWithCode(1), "Can't create main screen");
}
