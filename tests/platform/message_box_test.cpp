#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/message_box.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "tests/support/input_messages.h"

namespace {
constexpr int32_t WIDTH = 320, HEIGHT = 200;
constexpr uint32_t BACKGROUND = 0x603000;

// The headless window showing a plain picture; the box's answer is scripted once the
// box waits for input, after the test has looked at what it shows.
class InWindowMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectPlatformBackend(PlatformBackend::Headless);
    ClearHeadlessMessages();
    SetHeadlessIdleLimit(0);
    ASSERT_TRUE(OpenPlatformWindow("box", WIDTH, HEIGHT, false));
    screen_ = CreatePlatformSurface(WIDTH, HEIGHT, 16);
    FillPlatformSurface(screen_, PlatformRect{0, 0, WIDTH, HEIGHT}, RgbToPlatformPixel(16, BACKGROUND));
    PresentPlatformFrame(screen_);
  }
  void TearDown() override {
    SetHeadlessStarvationHandler(nullptr);
    ClearHeadlessMessages();
    ClosePlatformWindow();
    ReleasePlatformSurface(screen_);
  }

  // Runs the box over the presented picture; `answer` queues the input when the box
  // first waits (a second wait fails the test).
  MessageBoxAnswer Run(MessageBoxButtons buttons, const std::function<void(const PlatformSurface*)>& answer) {
    int waits = 0;
    SetHeadlessStarvationHandler([&] {
      if (waits++ == 0)
        answer(GetPresentedPlatformFrame());
      else
        ADD_FAILURE() << "the box took no answer";
      if (waits > 1) QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Close));
    });
    MessageBoxAnswer result = MessageBoxAnswer::Ok;
    EXPECT_TRUE(RunInWindowMessageBox(GetPresentedPlatformFrame(), {"Caption", "Quit now?", buttons}, &result));
    return result;
  }

  static uint32_t Rgb(const PlatformSurface* s, int32_t x, int32_t y) {
    return PlatformPixelToRgb(s->bitsPerPixel, GetPlatformPixel(s, x, y));
  }

  PlatformSurface* screen_ = nullptr;
};

void Press(PlatformMessageType type) { QueueHeadlessMessage(MakeInputMessage(type)); }
void Type(int32_t character) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, character));
}
}  // namespace

TEST_F(InWindowMessageBoxTest, KeysAndClosingTakeTheDefaultAndTheLastButton) {
  struct Case {
    MessageBoxButtons buttons;
    std::function<void()> input;
    MessageBoxAnswer expected;
  } cases[] = {
      {MessageBoxButtons::Ok, [] { Type(13); }, MessageBoxAnswer::Ok},
      {MessageBoxButtons::Ok, [] { Type(27); }, MessageBoxAnswer::Ok},
      {MessageBoxButtons::OkCancel, [] { Type(27); }, MessageBoxAnswer::Cancel},
      {MessageBoxButtons::YesNo, [] { Type(13); }, MessageBoxAnswer::Yes},
      {MessageBoxButtons::YesNo, [] { Type(27); }, MessageBoxAnswer::No},
      {MessageBoxButtons::YesNoCancel, [] { Press(PlatformMessageType::Close); }, MessageBoxAnswer::Cancel},
  };
  for (const Case& c : cases) {
    bool boxShown = false;
    const MessageBoxAnswer answer = Run(c.buttons, [&](const PlatformSurface* shown) {
      // Drawn inside the picture, which shows round it as before.
      boxShown = Rgb(shown, WIDTH / 2, HEIGHT / 2) != Rgb(screen_, WIDTH / 2, HEIGHT / 2);
      EXPECT_EQ(Rgb(shown, 2, 2), Rgb(screen_, 2, 2));
      c.input();
    });
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(Rgb(GetPresentedPlatformFrame(), WIDTH / 2, HEIGHT / 2), Rgb(screen_, WIDTH / 2, HEIGHT / 2))
        << "the box is gone from the picture";
  }
}

TEST_F(InWindowMessageBoxTest, AClickOnAButtonAnswersIt) {
  // Two buttons side by side, centred: "No" right of the middle. Its row is found by
  // going up the box's middle column from the box's bottom edge to the button's.
  const MessageBoxAnswer answer = Run(MessageBoxButtons::YesNo, [&](const PlatformSurface* shown) {
    const int32_t x = WIDTH / 2 + 40;
    int32_t y = HEIGHT - 1;
    while (y > 0 && Rgb(shown, x, y) == Rgb(screen_, x, y)) --y;  // the box's bottom edge
    const uint32_t edge = Rgb(shown, x, y);
    while (y > 0 && Rgb(shown, x, --y) != edge) {
    }
    // A press outside every button, released on "No", answers nothing.
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonDown, 1, 1));
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonUp, x, y - 4));
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonDown, x, y - 4));
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonUp, x, y - 4));
  });
  EXPECT_EQ(answer, MessageBoxAnswer::No);
}
