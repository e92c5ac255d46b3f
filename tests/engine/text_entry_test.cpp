/*
 * Runs the text entry dialog against scripted input and checks its return value, the caller's
 * buffer and the state it leaves behind. The input is queued through Driver() before the call,
 * because the answer has to arrive while RunTextEntryDialog is still running. An observer records
 * the texts the box shows, which lets the tests see its starting text and its masking. The fixture
 * first presents a plain coloured screen, so that its return can be checked once the box has
 * closed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/text_entry.h"
#include "platform/text_entry_box.h"
#include "tests/engine/ui_test_fixture.h"
#include "tests/support/input_messages.h"

namespace {
class TextEntryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FillRectangle(nullptr, 0x603000);
    PresentWorkSurface();
    SetTextEntryBoxObserver([this](const PlatformSurface*, const std::string& shown) { shown_.push_back(shown); });
  }
  // Texts reported by the observer, oldest first; front() is what the box opened with and back()
  // what it showed last.
  std::vector<std::string> shown_;
};

// The OK button's middle: the box (323 x 57 dialog units of 6 x 13 / 4 x 8 pixels) is
// centred on the screen and OK sits at (266, 13), 50 x 14 units.
constexpr int32_t OK_X = (1024 - 323 * 6 / 4) / 2 + (266 + 25) * 6 / 4;
// In whole-number arithmetic the box is 484 x 92 pixels with its corner at (270, 338), and the
// middle of OK falls at (706, 370).
constexpr int32_t OK_Y = (768 - 57 * 13 / 8) / 2 + (13 + 7) * 13 / 8;
}  // namespace

TEST_F(TextEntryTest, OkTakesTheTypedText) {
  char buffer[64];
  // Filled with a non-zero byte so that the check of the last byte can tell zeroing from leftover
  // contents.
  std::memset(buffer, 'x', sizeof(buffer));
  Driver().Then([] {
    // One backspace for each letter of "Old", since typing adds to the initial text.
    for (int i = 0; i < 3; ++i) ScriptKey(VK_BACK);
    ScriptType("Kido Butai");
    ScriptKey(VK_RETURN);
  });
  EXPECT_TRUE(RunTextEntryDialog("Enter your handle:", buffer, "Old", sizeof(buffer), false));
  EXPECT_STREQ(buffer, "Kido Butai");
  EXPECT_EQ(buffer[63], 0) << "the rest of the buffer is zeroed";
  EXPECT_EQ(shown_.front(), "Old") << "the box starts with the initial text";
  EXPECT_FALSE(gSystemDialogOpen);
  EXPECT_FALSE(IsPlatformTextEntryBoxOpen());
}

// A cancel restores the initial text and still returns true when there is one; the typed text is
// dropped. Without an initial text the buffer becomes empty and the result is false.
TEST_F(TextEntryTest, CancelKeepsTheInitialText) {
  char buffer[64] = "junk";
  Driver().Then([] {
    ScriptType("typed away");
    ScriptKey(VK_ESCAPE);
  });
  EXPECT_TRUE(RunTextEntryDialog("Comment:", buffer, "Midway plan", sizeof(buffer), false));
  EXPECT_STREQ(buffer, "Midway plan");

  Driver().ThenCancelText();
  EXPECT_FALSE(RunTextEntryDialog("Comment:", buffer, nullptr, sizeof(buffer), false))
      << "cancel without an initial text";
  EXPECT_STREQ(buffer, "");

  Driver().Then([] { ScriptMessage(MakeInputMessage(PlatformMessageType::Close)); });
  EXPECT_TRUE(RunTextEntryDialog("Comment:", buffer, "kept", sizeof(buffer), false)) << "closing is a cancel";
  EXPECT_STREQ(buffer, "kept");
}

TEST_F(TextEntryTest, EmptyAnswerAndOverlongAnswer) {
  // Room for 12 characters and the terminator, so the 26-letter answer is cut after "l".
  char buffer[13];
  Driver().ThenAnswerText("");
  EXPECT_FALSE(RunTextEntryDialog("Password:", buffer, nullptr, sizeof(buffer), true));
  Driver().ThenAnswerText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_TRUE(RunTextEntryDialog("Password:", buffer, nullptr, sizeof(buffer), false));
  EXPECT_STREQ(buffer, "abcdefghijkl") << "cut to capacity - 1 characters";
}

TEST_F(TextEntryTest, ABoxThatCannotBeMadeAnswersFalseAndGivesTheScreenBack) {
  char buffer[8];
  Surface* const screen = gPrimarySurface;
  gPrimarySurface = nullptr;  // the box has no picture to stand over
  const int32_t cursorCount = gMouseCursorCount;
  // The result is kept in a variable so that the primary surface is put back before anything is
  // checked or torn down.
  const bool answered = RunTextEntryDialog("Comment:", buffer, "Guadalcanal", sizeof(buffer), false);
  gPrimarySurface = screen;
  EXPECT_FALSE(answered);
  EXPECT_STREQ(buffer, "Guadalc") << "the initial text, cut to the buffer";
  EXPECT_FALSE(gSystemDialogOpen);
  EXPECT_EQ(gMouseCursorCount, cursorCount) << "the system cursor is hidden again";
  // With a capacity of zero not even a terminator fits, so nothing may be written.
  EXPECT_FALSE(RunTextEntryDialog("Comment:", buffer, "x", 0, false)) << "no room at all";
}

TEST_F(TextEntryTest, InitialTextInsideTheBufferIsCopiedFirst) {
  char buffer[32] = "Coral Sea";
  Driver().ThenCancelText();
  // Prompt, destination and initial text are one array here; clearing the destination before
  // copying the others would lose both.
  EXPECT_TRUE(RunTextEntryDialog(buffer, buffer, buffer, sizeof(buffer), false));
  EXPECT_STREQ(buffer, "Coral Sea");
}

TEST_F(TextEntryTest, PasswordIsMasked) {
  char buffer[13];
  const std::string picture = ArtifactPath("text_entry_password.png");
  // Replaces the fixture's observer, so it has to record the texts itself. The picture is written
  // when six characters are shown, the full length of "secret".
  SetTextEntryBoxObserver([&](const PlatformSurface* frame, const std::string& shown) {
    shown_.push_back(shown);
    if (shown.size() == 6) {
      EXPECT_TRUE(WriteSurfacePng(frame, picture));
    }
  });
  Driver().ThenAnswerText("secret");
  EXPECT_TRUE(RunTextEntryDialog("Enter the Japanese player's password:", buffer, nullptr, sizeof(buffer), true));
  EXPECT_STREQ(buffer, "secret");
  // Without this, the loop below would pass on an empty list and prove nothing about the masking.
  ASSERT_FALSE(shown_.empty());
  for (const std::string& s : shown_) EXPECT_EQ(s.find_first_not_of('*'), std::string::npos) << s;
  EXPECT_EQ(shown_.back(), "******");
  std::cout << "password box picture: " << picture << "\n";
}

TEST_F(TextEntryTest, OkButtonAnswersAndTheScreenComesBack) {
  char buffer[64];
  Driver().Then([] {
    ScriptType("Truk");
    ScriptLeftClick(OK_X, OK_Y);
  });
  EXPECT_TRUE(RunTextEntryDialog("Base:", buffer, nullptr, sizeof(buffer), false));
  EXPECT_STREQ(buffer, "Truk");
  // The screen's centre lies within the area the box covered, x 270 to 753 and y 338 to 429, so
  // the background colour there shows that the screen was restored.
  EXPECT_EQ(ReadRgb(GetPresentedPlatformFrame(), 512, 384), ShownRgb(0x603000)) << "the box is gone from the screen";
}
