/*
 * Plays short generated wave files through the silent output and checks how sounds open, end and
 * report their end. A sound is opened, given a message code and a value, and run; when it plays
 * out, a message with that value reaches the platform queue and an event waits on the sound
 * itself. The tests collect the messages by polling the queue, because playing goes on while the
 * test runs.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/window.h"
#include "tests/support/media_files.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t END_MESSAGE = 0x8001;

class PlatformSoundTest : public ::testing::Test {
 protected:
  // The silent output has to be chosen before the output is opened. The queue is emptied so that
  // messages left by an earlier test are not counted in this one.
  void SetUp() override {
    UseSilentSoundOutput();
    ASSERT_TRUE(OpenSoundOutput());
    ClearHeadlessMessages();
  }
  void TearDown() override { ClearHeadlessMessages(); }

  // The end messages posted, by their values: waits until `expected` have come (or
  // a generous time has passed), then a little longer for any that should not come.
  std::vector<int64_t> CollectEnds(size_t expected) {
    std::vector<int64_t> values;
    // Empties the whole queue each time, and messages of other types or codes are thrown away.
    auto take = [&values] {
      PlatformMessage m;
      while (PeekPlatformMessage(&m))
        if (m.type == PlatformMessageType::Application && m.code == END_MESSAGE) values.push_back(m.lParam);
    };
    const auto start = std::chrono::steady_clock::now();
    // Polls every 2 milliseconds and gives up after 5 seconds, so an end that never comes fails
    // the caller's check instead of hanging the run. With `expected` 0 the loop is skipped.
    while (values.size() < expected && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
      take();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // This extra wait is what lets a caller prove that an end came only once: a second message
    // arriving within it is collected too.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    take();
    return values;
  }

  TempFolder tmp_;
};

TEST_F(PlatformSoundTest, MissingAndUndecodableFilesDoNotOpen) {
  EXPECT_EQ(OpenPlatformSound(tmp_.Str() + "/none.sfx"), nullptr);
  EXPECT_EQ(OpenPlatformSound(tmp_.WriteFile("noise.sfx", "this is no sound at all").string()), nullptr);
  EXPECT_EQ(OpenPlatformSound(tmp_.WriteFile("empty.sfx", "").string()), nullptr);
  // A plain wave header takes 44 bytes, so 30 bytes stop inside it.
  EXPECT_EQ(OpenPlatformSound(tmp_.WriteFile("cut.sfx", MakeWaveFile(100).substr(0, 30)).string()), nullptr);
}

// A file found missing is remembered as missing only while its folder is unchanged: one
// written (or renamed) into the folder afterwards opens at once, by any spelling.
TEST_F(PlatformSoundTest, ASoundWrittenAfterItWasFoundMissingOpens) {
  const std::filesystem::path folder = tmp_.Path() / "sound";
  std::filesystem::create_directories(folder);
  // The folder's time is set 30 seconds back so that the later write gives it a clearly different
  // one; two changes close together could otherwise carry the same time.
  const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(30);
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "renamed into the folder" : "written in the folder");
    const std::string name = renamed ? "moved.sfx" : "late.sfx";
    // Set again in each round, since the file added in the first round renewed the folder's time.
    std::filesystem::last_write_time(folder, settled);
    const std::string asked = tmp_.Str() + "\\SOUND\\" + name;
    EXPECT_EQ(OpenPlatformSound(asked), nullptr);
    // Asked twice so that the second answer can come from what was remembered, which must also be
    // a null pointer.
    EXPECT_EQ(OpenPlatformSound(asked), nullptr);
    if (renamed) {
      // Written outside the sound folder, so the rename is the only thing that changes that
      // folder.
      const std::filesystem::path written = tmp_.WriteFile("moved.tmp", MakeWaveFile(50));
      std::filesystem::rename(written, folder / name);
    } else {
      tmp_.WriteFile("sound/" + name, MakeWaveFile(50));
    }
    PlatformSound* sound = OpenPlatformSound(asked);
    EXPECT_NE(sound, nullptr);
    ClosePlatformSound(sound);
  }
}

TEST_F(PlatformSoundTest, TheEndComesBackOnceAsTheRegisteredMessage) {
  // Asked with other letter case and separators, as a name from a Windows disk is.
  tmp_.WriteFile("Sound/Beep.SFX", MakeWaveFile(60));
  PlatformSound* sound = OpenPlatformSound(tmp_.Str() + "\\sound\\beep.sfx");
  ASSERT_NE(sound, nullptr);
  // Two numbers packed in one value, 5 in the low 16 bits and 3 above them. It must come back
  // whole, as 196613.
  SetPlatformSoundNotify(sound, END_MESSAGE, 5 + 3 * 65536);
  ASSERT_TRUE(RunPlatformSound(sound));
  EXPECT_FALSE(IsPlatformSoundAtEnd(sound));

  EXPECT_EQ(CollectEnds(1), std::vector<int64_t>{5 + 3 * 65536});
  EXPECT_TRUE(IsPlatformSoundAtEnd(sound));
  int32_t code = 0;
  // Taking the event removes it, so the second take finds none, while the sound itself still
  // counts as at its end.
  EXPECT_TRUE(TakePlatformSoundEvent(sound, &code));
  EXPECT_EQ(code, SOUND_EVENT_COMPLETE);
  EXPECT_FALSE(TakePlatformSoundEvent(sound, &code));
  ClosePlatformSound(sound);
}

TEST_F(PlatformSoundTest, AnEndOvertakenByARewindIsDroppedAndTheNextPlayEndsAgain) {
  PlatformSound* sound = OpenPlatformSound(tmp_.WriteFile("1.sfx", MakeWaveFile(50)).string());
  ASSERT_NE(sound, nullptr);
  SetPlatformSoundNotify(sound, END_MESSAGE, 1);
  ASSERT_TRUE(RunPlatformSound(sound));
  // The message is collected but the sound's own event is left untaken, so that the rewind has
  // something to drop.
  EXPECT_EQ(CollectEnds(1).size(), 1u);

  // Rewinding clears both the waiting event and the at-end state; otherwise the first play's end
  // would be taken for the second's.
  RewindPlatformSound(sound);
  int32_t code = 0;
  EXPECT_FALSE(TakePlatformSoundEvent(sound, &code));
  EXPECT_FALSE(IsPlatformSoundAtEnd(sound));
  ASSERT_TRUE(RunPlatformSound(sound));
  EXPECT_EQ(CollectEnds(1).size(), 1u);
  EXPECT_TRUE(TakePlatformSoundEvent(sound, &code));
  ClosePlatformSound(sound);
}

TEST_F(PlatformSoundTest, StoppingPausingAndClosingReportNoEnd) {
  PlatformSound* a = OpenPlatformSound(tmp_.WriteFile("a.sfx", MakeWaveFile(1000)).string());
  PlatformSound* b = OpenPlatformSound(tmp_.WriteFile("b.sfx", MakeWaveFile(1000)).string());
  PlatformSound* c = OpenPlatformSound(tmp_.WriteFile("c.sfx", MakeWaveFile(1000)).string());
  ASSERT_TRUE(a && b && c);
  for (PlatformSound* s : {a, b, c}) {
    SetPlatformSoundNotify(s, END_MESSAGE, 7);
    ASSERT_TRUE(RunPlatformSound(s));
  }
  // Three ways of breaking off a running sound. Only playing to the end may post a message, so
  // none of the three values of 7 may turn up.
  StopPlatformSound(a);
  PausePlatformSound(b);
  ClosePlatformSound(c);
  EXPECT_TRUE(CollectEnds(0).empty());
  // A stopped or paused sound is not at its end. The third sound is closed already and must not be
  // asked.
  EXPECT_FALSE(IsPlatformSoundAtEnd(a));
  EXPECT_FALSE(IsPlatformSoundAtEnd(b));
  ClosePlatformSound(a);
  ClosePlatformSound(b);
}

TEST_F(PlatformSoundTest, ManySoundsPlayAtOnceEachOnItsOwnChannel) {
  std::vector<PlatformSound*> sounds;
  for (int i = 0; i < 40; ++i) {
    // The names have no extension, so these files open by their content alone.
    PlatformSound* s = OpenPlatformSound(tmp_.WriteFile("s" + std::to_string(i), MakeWaveFile(80)).string());
    ASSERT_NE(s, nullptr);
    // Each sound carries its own number, so a lost end and a doubled one can be told apart below.
    SetPlatformSoundNotify(s, END_MESSAGE, i);
    ASSERT_TRUE(RunPlatformSound(s));
    sounds.push_back(s);
  }
  std::vector<int64_t> ends = CollectEnds(40);
  // Ends may arrive in any order. Once sorted, they must be exactly 0 to 39.
  std::sort(ends.begin(), ends.end());
  // Stops the test on a wrong count, because the loop below indexes 40 values.
  ASSERT_EQ(ends.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ends[i], i);
  for (PlatformSound* s : sounds) ClosePlatformSound(s);
}

}  // namespace
