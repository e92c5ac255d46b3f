/*
 * Takes over the platform's clock, message boxes and process exit through hooks that are taken out
 * again afterwards. CatchFatal joins two of them: it records the boxes while the body runs and
 * turns an exit into an exception, so a fatal stop comes back as a value.
 */
#include "tests/support/platform_sinks.h"

#include "platform/clock.h"
#include "platform/process.h"

ScopedTestClock::ScopedTestClock(unsigned startMilliseconds) { UseTestClock(startMilliseconds); }
ScopedTestClock::~ScopedTestClock() { UseRealClock(); }

MessageBoxRecorder::MessageBoxRecorder() {
  SetMessageBoxHandler([this](const MessageBoxCall& call) {
    calls_.push_back(call);
    // Scripted answers go out in the order queued, whatever buttons the box shows.
    if (!answers_.empty()) {
      MessageBoxAnswer answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    return (call.buttons == MessageBoxButtons::YesNo || call.buttons == MessageBoxButtons::YesNoCancel)
               ? MessageBoxAnswer::Yes
               : MessageBoxAnswer::Ok;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(nullptr); }

namespace {
struct ProcessExitTaken {
  int exitCode;
};
}  // namespace

std::optional<FatalStop> CatchFatal(const std::function<void()>& body) {
  MessageBoxRecorder boxes;
  SetProcessExitHook([](int code) { throw ProcessExitTaken{code}; });
  std::optional<FatalStop> stop;
  try {
    body();
  } catch (const ProcessExitTaken& taken) {
    stop = FatalStop{taken.exitCode, {}, {}};
    // An exit without a box leaves caption and text empty.
    if (!boxes.Calls().empty()) {
      stop->caption = boxes.Calls().back().caption;
      stop->text = boxes.Calls().back().text;
    }
  }
  SetProcessExitHook(nullptr);
  return stop;
}
