#pragma once
// A player for the game in its real window: a script of named steps, each run while
// the program waits for input, that presses only buttons a person can see (drawn on
// the presented frame) through the system's own mouse and keyboard events.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/button.h"
#include "tests/support/screen_driver.h"

// The label as shown: blanks round it and case do not count.
bool IsLabelled(const Button& b, const std::string& label);

class WindowPlayer {
 public:
  // What a step answers: done (the script goes on), not yet (asked again at the next
  // wait), or failed (the script stops and the test fails with the step's name).
  enum class Result { Done, NotYet };

  WindowPlayer();
  ~WindowPlayer();
  WindowPlayer(const WindowPlayer&) = delete;
  WindowPlayer& operator=(const WindowPlayer&) = delete;

  // A step that may need a few waits (a screen being built): it is asked again at
  // each wait until it answers Done, at most `patience` waits.
  void Then(const std::string& name, std::function<Result()> step, int32_t patience = 400);
  // Presses the drawn button that matches; the step fails naming `what` when no such
  // button shows within its patience.
  void ThenPress(const std::string& name, const std::string& what, std::function<bool(const Button&)> wanted,
                 int32_t patience = 400);
  void ThenPressLabel(const std::string& name, const std::string& label, int32_t patience = 400);
  void ThenPressId(const std::string& name, int32_t id, int32_t patience = 400);
  // Presses the key of a drawn button (Escape: of the drawn close button).
  void ThenKeyOf(const std::string& name, int32_t key, int32_t patience = 400);
  // Waits until the condition holds.
  void ThenWait(const std::string& name, std::function<bool()> condition, int32_t patience = 4000);

  // Runs the program in its window until it returns; false (with the test failed)
  // when a step failed, the script ran dry with the program waiting, or the time ran out.
  bool Run(const std::string& commandLine, std::chrono::seconds limit);
  size_t StepsLeft() const { return steps_.size(); }
  const std::string& FailedStep() const { return failed_; }

  // Whether the shown frame holds more than one colour inside the rectangle: something
  // is drawn there, not a blank patch.
  static bool IsDrawnOnFrame(const Rect& r);
  // The button the person can see now, with its pixels on the shown frame.
  static const Button* FindDrawn(const std::function<bool(const Button&)>& wanted);
  // The same, and the shown frame holds the button's pixels as the program drew them
  // last, not an older picture that happens to lie there.
  static const Button* FindShownAsDrawn(const std::function<bool(const Button&)>& wanted);
  static void Press(const Button& button);
  static void PressKey(int32_t key);
  static void Type(const std::string& text);
  static void Click(int32_t x, int32_t y, bool left = true);
  // One line per drawn button: id, label, key, panel and place.
  static std::string DescribeDrawn();
  // Writes the shown frame to the build's picture folder.
  static bool Screenshot(const std::string& fileName);

 private:
  struct Step {
    std::string name;
    std::function<Result()> run;
    int32_t patience;
  };
  void OnIdle();
  void Fail(const std::string& why);

  std::deque<Step> steps_;
  std::string failed_;
  int32_t waits_ = 0;
  int32_t settle_ = 0;
  IdleLookCounts idleLooks_;
  std::chrono::steady_clock::time_point deadline_{};
};
