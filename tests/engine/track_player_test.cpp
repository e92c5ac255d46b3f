/*
 * Plays short wave files from a temporary folder through TrackPlayer on a silent output, and
 * checks how tracks are grown, refused, replayed, repeated, released and found by key. The end of
 * a sound reaches its player through the window message pump, so a test that waits for an end has
 * to keep pumping, with PumpUntil for something expected and PumpFor to show that nothing more
 * comes. Folders, the end handler and the message count are global state, which the fixture sets
 * before each test and clears after it. Nearly all tests use players of their own; the one that
 * uses the program's player puts its limits back.
 */
#include "engine/track_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_folder.h"

namespace {

// Global so that both the free function below and the lambdas without captures can reach it; SetUp
// sets it back to 0.
int gEndMessages = 0;
// Counts an end and then passes it on. Without the call to HandleTrackEvent the player would not
// learn of the end, so the track would neither repeat nor be released.
void CountAndHandle(int64_t value) {
  ++gEndMessages;
  HandleTrackEvent(value);
}

class TrackPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentSoundOutput();
    SetFolderTable(nullptr);
    // A bare name such as 1.sfx is looked up as dat/sound/1.sfx below this folder, which is where
    // AddSound writes it.
    SetBaseFolders(tmp_.Str().c_str(), nullptr);
    ClearHeadlessMessages();
    gEndMessages = 0;
  }
  void TearDown() override {
    // Players local to a test are destroyed before TearDown runs, but the program's own player
    // outlives the test, so its tracks are stopped here, also when a test broke off early.
    gSoundTrackPlayer.StopAllTracks();
    ClearHeadlessMessages();
    SetBaseFolders(nullptr, nullptr);
    gTrackEventHandler = nullptr;
  }

  // The length decides what a test can see: a sound of 60 ms ends while the test pumps, one of
  // 2000 ms or more is still playing when the checks are made.
  void AddSound(const std::string& name, int32_t milliseconds) {
    tmp_.WriteFile("dat/sound/" + name, MakeWaveFile(milliseconds));
  }

  // Runs the message pump, as the game's loops do, until the condition holds.
  static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // any pumping. The short sleep keeps the wait from using a whole processor.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      PumpWindowMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  static void PumpFor(int milliseconds) {
    // The condition never holds, so the pump runs for the full time; the false result is expected
    // and dropped.
    PumpUntil([] { return false; }, milliseconds);
  }

  TempFolder tmp_;
};

TEST_F(TrackPlayerTest, ATrackBeyondTheArrayGrowsItAndTracksAtTheMaximumAreRefused) {
  AddSound("1.sfx", 300);
  TrackPlayer player;
  EXPECT_EQ(player.GetMaxTracks(), 8);
  EXPECT_EQ(player.GetTrackCount(), 0);
  EXPECT_EQ(player.PlayTrack(5, "1.sfx", 0, 0, false, 0), 5);
  // Growth goes past the track asked for: playing track 5 in an empty array makes 11 slots, 0 to
  // 10, which also hold track 7 below.
  EXPECT_EQ(player.GetTrackCount(), 11);
  EXPECT_TRUE(player.IsTrackInUse(5));
  // Slot 8 exists by now, but the limit is the maximum of 8 and not the array's length, so 7 is
  // the highest track that can be played.
  EXPECT_EQ(player.PlayTrack(8, "1.sfx", 0, 0, false, 0), -1);
  EXPECT_EQ(player.PlayTrack(-1, "1.sfx", 0, 0, false, 0), -1);
  EXPECT_EQ(player.PlayTrack(2, nullptr, 0, 0, false, 0), -1);
  EXPECT_EQ(player.GetTrackCount(), 11);
  EXPECT_EQ(player.PlayTrack(7, "1.sfx", 0, 0, false, 0), 7);
  EXPECT_EQ(player.GetTrackCount(), 11);  // never shrinks, grows only past its end
}

TEST_F(TrackPlayerTest, APlayingTrackIsReplayedOnlyWhenItLoops) {
  AddSound("long.sfx", 2000);
  AddSound("short.sfx", 60);
  TrackPlayer player;
  ASSERT_EQ(player.PlayTrack(1, "long.sfx", 0, 0, false, 0), 1);
  // Track 1 was started without looping and is still playing, so the call is refused; the loop
  // flag passed in the new call makes no difference.
  EXPECT_EQ(player.PlayTrack(1, "short.sfx", 0, 0, true, 5), -1);
  EXPECT_STREQ(player.GetTrack(1)->fileName, (tmp_.Str() + "/dat/sound/long.sfx").c_str());

  ASSERT_EQ(player.PlayTrack(2, "long.sfx", 0, 0, true, 0), 2);
  // The same sound pointer after the second call shows that the sound was kept and not opened
  // again from the new name.
  const PlatformSound* before = player.GetTrack(2)->sound;
  EXPECT_EQ(player.PlayTrack(2, "short.sfx", 0, 0, false, 0), 2);  // restarted, same file
  EXPECT_EQ(player.GetTrack(2)->sound, before);
  // The result has three values: 1 while the track plays, 2 when it is in use but waits at its
  // end, and 0 when it is free or not found.
  EXPECT_EQ(player.IsTrackFinished(2, 0), 1);
}

TEST_F(TrackPlayerTest, ATrackThatDoesNotLoopIsReleasedAtItsEnd) {
  AddSound("beep.sfx", 60);
  TrackPlayer player;
  ASSERT_EQ(player.PlayTrack(3, "beep.sfx", 0, 44, false, 0), 3);
  EXPECT_EQ(player.IsTrackFinished(3, 0), 1);
  // The release happens while messages are pumped, so without the pump the track would stay in use
  // however long the test slept.
  ASSERT_TRUE(PumpUntil([&] { return !player.IsTrackInUse(3); }));
  EXPECT_EQ(player.IsTrackFinished(3, 0), 0);
  EXPECT_EQ(player.CountPlayingTracks(44), 0);
  // The free track plays again.
  EXPECT_EQ(player.PlayTrack(3, "beep.sfx", 0, 0, false, 0), 3);
}

TEST_F(TrackPlayerTest, ALoopWithTwoRepeatsPlaysThreeTimesAndStaysPausedAtItsEnd) {
  AddSound("loop.sfx", 60);
  TrackPlayer player;
  // The count goes 2, 1, 0, -1 over three ends: the first two ends start the sound again and the
  // third leaves it paused.
  ASSERT_EQ(player.PlayTrack(0, "loop.sfx", 0, 0, true, 2), 0);
  // Tests that set no handler still see their tracks released, so the player code installs one
  // itself. The counting handler is therefore put in after PlayTrack, here and again after the
  // replay.
  gTrackEventHandler = CountAndHandle;
  ASSERT_TRUE(PumpUntil([] { return gEndMessages >= 3; }));
  // 250 ms is more than four lengths of the sound, enough for a fourth play to show up in the
  // count.
  PumpFor(250);  // nothing more comes
  EXPECT_EQ(gEndMessages, 3);
  EXPECT_TRUE(player.IsTrackInUse(0));
  // Every end counts, the last one too: the spent count stands below 0.
  EXPECT_EQ(player.GetTrack(0)->repeatCount, -1);
  EXPECT_EQ(player.IsTrackFinished(0, 0), 2);
  EXPECT_EQ(player.CountPlayingTracks(0), 0);

  // A replay of the looping track starts it again from its beginning.
  EXPECT_EQ(player.PlayTrack(0, "loop.sfx", 0, 0, true, 2), 0);
  gTrackEventHandler = CountAndHandle;
  EXPECT_EQ(player.IsTrackFinished(0, 0), 1);
  ASSERT_TRUE(PumpUntil([] { return gEndMessages >= 4; }));
  // The replay gives one end more, 3 + 1 = 4, although it passed a repeat count of 2 again: the
  // spent count is not refilled, or further ends would arrive within these 150 ms.
  PumpFor(150);
  EXPECT_EQ(gEndMessages, 4);
  EXPECT_EQ(player.IsTrackFinished(0, 0), 2);
}

TEST_F(TrackPlayerTest, ALoopWithoutEndKeepsPlaying) {
  AddSound("loop.sfx", 50);
  TrackPlayer player;
  ASSERT_EQ(player.PlayTrack(0, "loop.sfx", 0, 0, true, TRACK_REPEAT_FOREVER), 0);
  gTrackEventHandler = CountAndHandle;
  ASSERT_TRUE(PumpUntil([] { return gEndMessages >= 4; }));
  EXPECT_TRUE(player.IsTrackInUse(0));
  // An endless loop does not count down, so after four ends the value is still the one passed in,
  // and StopTrack is what frees the track.
  EXPECT_EQ(player.GetTrack(0)->repeatCount, TRACK_REPEAT_FOREVER);
  player.StopTrack(0);
  EXPECT_FALSE(player.IsTrackInUse(0));
}

TEST_F(TrackPlayerTest, TheSoundPlayerHandsOutTracks1011To1019ThenNone) {
  AddSound("hum.sfx", 3000);
  TrackPlayer& player = gSoundTrackPlayer;
  // The player is the program's own: later tests find it as the program starts it.
  const int32_t maxTracks = player.GetMaxTracks();
  // Saved to be put back below. The checks in between are all EXPECT, since a failing ASSERT would
  // leave the test before the limits are restored.
  const int32_t firstAutomatic = player.GetFirstAutomaticTrack();
  player.SetReservedTracks(1010);
  // The maximum itself is not a track: with 1010 reserved and a maximum of 1020, the automatic
  // tracks are 1011 to 1019, nine in all.
  player.SetMaxTracks(1020);
  for (int32_t expected = 1011; expected <= 1019; ++expected)
    EXPECT_EQ(player.PlayTrackFile("hum.sfx", 0, 0, true, TRACK_REPEAT_FOREVER), expected);
  EXPECT_EQ(player.PlayTrackFile("hum.sfx", 0, 0, true, TRACK_REPEAT_FOREVER), -1);
  // With all nine in use, freeing 1014 leaves it as the one track the next call can get.
  player.StopTrack(1014);
  EXPECT_EQ(player.PlayTrackFile("hum.sfx", 0, 0, false, 0), 1014);
  // Tracks below the automatic ones are played by number only.
  EXPECT_FALSE(player.IsTrackInUse(0));
  EXPECT_EQ(player.PlayTrack(1010, "hum.sfx", 0, 0, false, 0), 1010);
  player.StopAllTracks();
  // The first automatic track is one above the reserved number, so one is taken off to get the
  // value the setter expects.
  player.SetReservedTracks(firstAutomatic - 1);
  player.SetMaxTracks(maxTracks);
}

TEST_F(TrackPlayerTest, FilesThatCannotBePlayedLeaveTheTrackFree) {
  tmp_.WriteFile("dat/sound/noise.sfx", "not a sound file at all");
  AddSound("50%d.sfx", 300);
  AddSound("ok.sfx", 300);
  TrackPlayer player;
  struct Case {
    const char* name;
    int32_t result;
  };
  const Case cases[] = {{"missing.sfx", TRACK_RENDER_FAILED},
                        {"noise.sfx", TRACK_RENDER_FAILED},
                        {"50%d.sfx", 4},  // a '%' in a name is part of the name
                        {"ok.sfx", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two playable cases use the same track, and a track still playing without a loop would
    // refuse the next file, so it is freed first.
    player.StopTrack(4);
    EXPECT_EQ(player.PlayTrack(4, c.name, 0, 0, false, 0), c.result);
    EXPECT_EQ(player.IsTrackInUse(4), c.result == 4);
  }
  // A path that would not fit in its 512 bytes is refused.
  EXPECT_EQ(player.PlayTrack(1, std::string(500, 'a').c_str(), 0, 0, false, 0), -1);
  // The 500 letters and the 11 characters of /dat/sound/ make 511 before the base folder's own
  // path and the closing zero are added.
  EXPECT_FALSE(player.IsTrackInUse(1));
}

TEST_F(TrackPlayerTest, TracksAreFoundAndCountedByKey) {
  AddSound("a.sfx", 2000);
  TrackPlayer player;
  ASSERT_EQ(player.PlayTrack(0, "a.sfx", 0, 7, false, 0), 0);
  ASSERT_EQ(player.PlayTrack(3, "a.sfx", 0, 9, false, 0), 3);
  ASSERT_EQ(player.PlayTrack(4, "a.sfx", 0, 9, false, 0), 4);
  EXPECT_EQ(player.IsTrackFinished(100, 9), 1);  // beyond the array: found by key
  EXPECT_EQ(player.IsTrackFinished(100, 0), 0);
  EXPECT_EQ(player.IsTrackFinished(-1, 0), 0);
  EXPECT_EQ(player.IsTrackFinished(1, 9), 0);    // inside the array: that track only
  EXPECT_EQ(player.CountPlayingTracks(9), 2);
  // Key 0 counts the tracks of all keys, here one with key 7 and two with key 9.
  EXPECT_EQ(player.CountPlayingTracks(0), 3);
  player.StopTrack(3);
  player.StopTrack(4);
  EXPECT_EQ(player.IsTrackFinished(100, 9), 0);
  EXPECT_EQ(player.CountPlayingTracks(0), 1);
}

TEST_F(TrackPlayerTest, VolumesComeFromTheCallerOrThePlayer) {
  AddSound("a.sfx", 2000);
  TrackPlayer player;
  player.SetTracksVolume(-3000);
  ASSERT_EQ(player.PlayTrack(0, "a.sfx", 1, 0, false, 0), 0);  // above 0: the player's
  ASSERT_EQ(player.PlayTrack(1, "a.sfx", -500, 0, false, 0), 1);
  EXPECT_EQ(GetPlatformSoundVolume(player.GetTrack(0)->sound), -3000);
  EXPECT_EQ(GetPlatformSoundVolume(player.GetTrack(1)->sound), -500);
  player.SetTrackVolume(1, -100);
  EXPECT_EQ(GetPlatformSoundVolume(player.GetTrack(1)->sound), -100);
  // Setting the volume of all tracks also replaces volumes given to a single track, such as the
  // -100 of track 1.
  player.SetTracksVolume(-1200);
  EXPECT_EQ(player.GetVolume(), -1200);
  EXPECT_EQ(GetPlatformSoundVolume(player.GetTrack(0)->sound), -1200);
  EXPECT_EQ(GetPlatformSoundVolume(player.GetTrack(1)->sound), -1200);
}

TEST_F(TrackPlayerTest, EndsReachTheirOwnPlayerAndPlayersLeaveTheListInAnyOrder) {
  AddSound("beep.sfx", 60);
  // Allocated one by one so that they can be deleted in an order that scope would not give: the
  // middle one, then the oldest, then the newest.
  auto* first = new TrackPlayer;
  auto* second = new TrackPlayer;
  auto* third = new TrackPlayer;
  EXPECT_EQ(second->GetPlayerId(), first->GetPlayerId() + 1);
  // A new player goes to the front, so the list runs third, second, first.
  EXPECT_EQ(GetFirstTrackPlayer(), third);
  // All three play the same track number, so an end handed to the wrong player would change the
  // wrong track 2.
  ASSERT_EQ(first->PlayTrack(2, "beep.sfx", 0, 0, false, 0), 2);
  ASSERT_EQ(third->PlayTrack(2, "beep.sfx", 0, 0, false, 0), 2);
  ASSERT_EQ(second->PlayTrack(2, "beep.sfx", 0, 0, true, 0), 2);
  // The looping one with no repeats left waits at its end; the others are released.
  ASSERT_TRUE(PumpUntil([&] {
    return !first->IsTrackInUse(2) && !third->IsTrackInUse(2) && second->IsTrackFinished(2, 0) == 2;
  }));
  PumpFor(100);
  EXPECT_EQ(second->IsTrackFinished(2, 0), 2);

  delete second;  // from the middle
  EXPECT_EQ(GetFirstTrackPlayer(), third);
  EXPECT_EQ(third->GetNextPlayer(), first);
  ASSERT_EQ(first->PlayTrack(0, "beep.sfx", 0, 0, false, 0), 0);
  delete first;  // with a track still playing: released, its end never handled
  // Pumps past the 60 ms of the sound, so that the time of its end goes by after its player has
  // been deleted.
  PumpFor(150);
  delete third;
  for (TrackPlayer* p = GetFirstTrackPlayer(); p; p = p->GetNextPlayer())
    EXPECT_TRUE(p == &gSoundTrackPlayer || p == &gLoopTrackPlayer);
}

TEST_F(TrackPlayerTest, WithNoSoundOutputPlayingFailsAndTheTrackStaysFree) {
  // SDL reads SDL_AUDIODRIVER when audio is started, so the output is closed before the variable
  // is changed, and the next play has to open it anew.
  CloseSoundOutput();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TrackPlayer player;
  AddSound("a.sfx", 100);
  EXPECT_EQ(player.PlayTrack(0, "a.sfx", 0, 0, false, 0), TRACK_NO_OUTPUT);
  EXPECT_FALSE(player.IsTrackInUse(0));
  CloseSoundOutput();  // forget the failure for the tests after this one
  UseSilentSoundOutput();
}

}  // namespace
