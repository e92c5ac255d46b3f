/*
 * Plays small generated movies through PlayMovie on a headless display and checks what can be
 * observed afterwards: the return value, the number of presents, the time passed on the test clock
 * and the pixels left on the work surface. The fixture makes a temporary folder the base folder,
 * and the tests put their files under its dat/video. A display has to exist before the background
 * is painted or the presents are counted, because both refer to its state. The skip test also
 * feeds input from a starvation handler, which shares its start count and pending action through
 * file-level variables.
 */
#include "engine/movie.h"

#include <gtest/gtest.h>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "platform/clock.h"
#include "platform/movie_writer.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t BACKGROUND = 0x405060;
constexpr uint32_t MOVIE_COLOUR = 0x10C0F0;

uint32_t MovieColour(int32_t, int32_t, int32_t) { return MOVIE_COLOUR; }

// Compares the three low bytes one channel at a time and ignores the top byte. With a tolerance of
// 16, a channel of 0xC0 accepts 0xB0 to 0xD0. An exact comparison would not do, since a 16-bit
// surface cannot hold all eight bits of a channel.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    // Both channels become int before the subtraction; unsigned values would wrap to a huge number
    // whenever b is the larger.
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentSoundOutput();
    SetFolderTable(nullptr);
    SetBaseFolders(tmp_.Str().c_str(), nullptr);
  }
  // The base folders are global state, so they are reset before tmp_ is destroyed with the
  // fixture.
  void TearDown() override { SetBaseFolders(nullptr, nullptr); }

  std::string VideoPath(const std::string& name) const { return tmp_.Str() + "/dat/video/" + name; }

  // The background every test starts from, so that what the movie left can be seen.
  static void PaintBackground() {
    // Reads the size from gWorkSurface, so a HeadlessDisplay must already be alive.
    Rect whole{0, 0, gWorkSurface->width, gWorkSurface->height};
    FillRectangle(&whole, BACKGROUND);
  }

  // Pixels of the work surface outside the rectangle that differ from the background.
  static int32_t CountChangedOutside(const Rect& movie) {
    int32_t changed = 0;
    // The background is converted to what the surface's depth can show, as a 16-bit surface may
    // read back slightly different values from those painted.
    const uint32_t shown = ShownRgb(BACKGROUND, gWorkSurface->bitsPerPixel);
    for (int32_t y = 0; y < gWorkSurface->height; ++y)
      for (int32_t x = 0; x < gWorkSurface->width; ++x)
        if (!IsPointInRect(x, y, movie) && ReadRgb(gWorkSurface, x, y) != shown) ++changed;
    return changed;
  }

  TempFolder tmp_;
};

TEST_F(MovieTest, AMovieIsShownCentredOnThePointAndLeavesTheRestOfTheScreen) {
  std::filesystem::create_directories(tmp_.Path() / "dat/video");
  ASSERT_TRUE(WriteTestMovie(VideoPath("intro.avi"), 64, 48, 6, 10, MovieColour, true));
  HeadlessDisplay display(320, 240, 16);
  ScopedTestClock clock(5000);
  PaintBackground();
  // The present count runs on from earlier activity, so the tests compare differences and not
  // totals.
  const uint32_t presentsBefore = GetHeadlessPresentCount();

  EXPECT_TRUE(PlayMovie("intro.avi", 100, 90));

  EXPECT_EQ(GetHeadlessPresentCount() - presentsBefore, 6u);
  // Paced by the frames' times on the platform clock: the last of six frames at
  // ten a second is due half a second in.
  EXPECT_GE(GetPlatformTime() - 5000, 500u);
  EXPECT_LT(GetPlatformTime() - 5000, 700u);
  // A 64 x 48 movie centred on (100, 90) covers x 68 to 131 and y 66 to 113; right and bottom are
  // one past the last pixel. The points below are its first corner, its last corner and its
  // centre.
  const Rect movie{100 - 32, 90 - 24, 100 + 32, 90 + 24};
  EXPECT_EQ(CountChangedOutside(movie), 0);
  for (auto [x, y] : {std::pair{68, 66}, {131, 113}, {100, 90}})
    EXPECT_TRUE(Near(ReadRgb(gWorkSurface, x, y), MOVIE_COLOUR, 16)) << x << "," << y;
  EXPECT_FALSE(gMoviePlaying);
  EXPECT_FALSE(gMovieSkipArmed);
  EXPECT_TRUE(display.WriteFrame(ArtifactPath("movie_centred.png")));
}

TEST_F(MovieTest, AMovieReachingOverTheEdgeIsCutThere) {
  std::filesystem::create_directories(tmp_.Path() / "dat/video");
  // A "%" in the name is part of the name.
  ASSERT_TRUE(WriteTestMovie(VideoPath("edge 100%s.avi"), 96, 64, 2, 25, MovieColour, false));
  HeadlessDisplay display(160, 120, 32);
  ScopedTestClock clock;
  PaintBackground();
  EXPECT_TRUE(PlayMovie("edge 100%s.avi", 150, 5));
  // The rectangle runs from (102, -27) to (198, 37), so on a 160 x 120 screen x 102 to 159 and y 0
  // to 36 remain. The two points read below are opposite corners of that visible part.
  const Rect movie{150 - 48, 5 - 32, 150 + 48, 5 + 32};
  EXPECT_EQ(CountChangedOutside(movie), 0);
  EXPECT_TRUE(Near(ReadRgb(gWorkSurface, 159, 0), MOVIE_COLOUR, 16));
  EXPECT_TRUE(Near(ReadRgb(gWorkSurface, 102, 36), MOVIE_COLOUR, 16));
}

TEST_F(MovieTest, FilesThatCannotBePlayedReturnFalseAtOnce) {
  tmp_.WriteFile("dat/video/noise.avi", std::string(5000, '\x5a'));
  tmp_.WriteFile("dat/video/sound.avi", MakeWaveFile(300));
  HeadlessDisplay display(160, 120, 16);
  ScopedTestClock clock(100);
  PaintBackground();
  const uint32_t presentsBefore = GetHeadlessPresentCount();
  // Covers an absent file, bytes that form no movie, wave data under a movie's name, and a name
  // full of format conversions that must be taken literally.
  for (const char* name : {"missing.avi", "noise.avi", "sound.avi", "%s%s%n.avi"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PlayMovie(name, 80, 60));
  }
  EXPECT_EQ(GetHeadlessPresentCount(), presentsBefore);
  EXPECT_EQ(GetPlatformTime(), 100u);
  // With an empty rectangle to leave out, the whole surface is compared.
  EXPECT_EQ(CountChangedOutside(Rect{0, 0, 0, 0}), 0);
}

// The script runs dry while the movie plays; after two frames the player acts.
int gEmptyLooks = 0;
uint32_t gPresentsAtStart = 0;
void (*gPlayerAction)() = nullptr;
// Runs when the scripted input is empty. It acts once exactly two presents have been made since
// gPresentsAtStart, then clears the action so that later calls do not repeat it.
void ActAfterTwoFrames() {
  ++gEmptyLooks;
  if (gPlayerAction && GetHeadlessPresentCount() - gPresentsAtStart == 2) {
    gPlayerAction();
    gPlayerAction = nullptr;
  }
}

TEST_F(MovieTest, AKeyOrAClickEndsTheMovieAndIsNotPassedOn) {
  std::filesystem::create_directories(tmp_.Path() / "dat/video");
  // Forty frames at ten a second would take about four seconds, so stopping at two presents can
  // only come from the player's input.
  ASSERT_TRUE(WriteTestMovie(VideoPath("long.avi"), 32, 32, 40, 10, MovieColour, false));
  struct Case {
    const char* name;
    void (*action)();
  };
  const Case cases[] = {
      {"key", [] { ScriptKey(VK_ESCAPE); }},
      {"click", [] { ScriptLeftClick(10, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDisplay display(160, 120, 16);
    ScopedTestClock clock;
    SetHeadlessIdleLimit(0);
    SetHeadlessStarvationHandler(ActAfterTwoFrames);
    // Cleared first, so that a value found after the movie must have come from the scripted input.
    gInputCode = 0;
    gLeftClicked = 0;
    // Taken after the display is created and before the movie starts, since the handler counts its
    // two frames from here.
    gPresentsAtStart = GetHeadlessPresentCount();
    gPlayerAction = c.action;

    EXPECT_TRUE(PlayMovie("long.avi", 80, 60));
    EXPECT_EQ(GetHeadlessPresentCount() - gPresentsAtStart, 2u);
    EXPECT_EQ(gInputCode, 0);     // the key's character was swallowed
    EXPECT_EQ(gLeftClicked, 0);   // and so was the press
    EXPECT_FALSE(gMovieSkipArmed);
    EXPECT_FALSE(gMoviePlaying);
  }
  // The next key after the movie reaches the screen again.
  HeadlessDisplay display(160, 120, 16);
  ScriptType("y");
  PumpWindowMessages();
  EXPECT_EQ(gInputCode, 'y');
}

}  // namespace
