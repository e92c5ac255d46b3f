#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/panel.h"
#include "engine/track_player.h"
#include "platform/clock.h"
#include "shell/front_end.h"
#include "shell/idle_pump.h"
#include "shell/screen_notices.h"
#include "tests/support/game_folders.h"
#include "tests/support/headless_display.h"
#include "tests/support/media_files.h"
#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"

namespace {

// Full redraws of the panel (a hover's repaint of a part does not count).
int32_t gDraws = 0;
int32_t gKeyPresses = 0;
void CountDraw(int32_t, int32_t level) { gDraws += level > 0; }
void CountKeyPress(int32_t) { ++gKeyPresses; }

// The idle step of a modal loop on a screen of one panel that counts its draws, with
// a hot key that counts its presses, and the shell's notices installed.
class IdlePumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentSoundOutput();
    for (int32_t n = 1025; n <= 1033; ++n) tmp_.WriteFile("sound/" + std::to_string(n) + ".sfx", MakeWaveFile(5000));
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>();
    AddPanel(1, CountDraw, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    ASSERT_GE(CreateHotArea(777, 0, 0, 50, 50, 'k', CountKeyPress), 0);
    InstallPlayerNotices(&GetScreenNotices());
    savedVolume_ = gPreferences.mainVolume;
    gPreferences.mainVolume = 0;
    gAppActive = 1;
    gRedrawScreen = 0;
    gDraws = gKeyPresses = 0;
    // Whatever an earlier test polled, and at whatever time: one pump (which may or
    // may not poll) and 50 ms more make the test's first step poll.
    IdlePump();
    AdvanceTestClock(50);
  }
  void TearDown() override {
    InstallPlayerNotices(nullptr);
    gLoopTrackPlayer.StopAllTracks();
    gPreferences.mainVolume = savedVolume_;
    gInGame = 0;
    driver_.reset();
    display_.reset();
  }

  TempFolder tmp_;
  ScopedGameFolders folders_{tmp_.Path()};
  ScopedTestClock clock_;
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  int32_t savedVolume_ = 0;
};

TEST_F(IdlePumpTest, InputIsTakenAtMostEvery50MillisecondsAndPanelsRedrawOnlyWhenAsked) {
  IdlePump();
  const uint32_t polled = GetClockTime();
  EXPECT_EQ(gDraws, 0) << "no redraw was asked for";

  ScriptType("k");
  AdvanceTestClock(20);
  IdlePump();
  EXPECT_EQ(gKeyPresses, 0) << "20 ms after a poll the key waits";
  AdvanceTestClock(49 - (GetClockTime() - polled));
  IdlePump();
  EXPECT_EQ(gKeyPresses, 0);
  AdvanceTestClock(50 - std::min<uint32_t>(50, GetClockTime() - polled));
  IdlePump();
  EXPECT_EQ(gKeyPresses, 1) << "50 ms after the last poll it is taken";

  const int32_t before = gDraws;

  gRedrawScreen = 1;
  IdlePump();
  EXPECT_EQ(gDraws, before + 1);
  EXPECT_EQ(gRedrawScreen, 0);
  IdlePump();
  IdlePump();
  EXPECT_EQ(gDraws, before + 1) << "one redraw for one request";
}

TEST_F(IdlePumpTest, AmbientSoundsPlayOnlyWhileAGameRuns) {
  gPreferences.mainVolume = 80;
  IdlePump();
  EXPECT_NE(gLoopTrackPlayer.IsTrackFinished(0, 0), 1) << "the front end is quiet";
  gInGame = 1;
  IdlePump();
  ASSERT_EQ(gLoopTrackPlayer.IsTrackFinished(0, 0), 1);
  const std::string file = std::filesystem::path(gLoopTrackPlayer.GetTrack(0)->fileName).filename().string();
  EXPECT_GE(file, "1025.sfx");
  EXPECT_LE(file, "1033.sfx");
}
}  // namespace
