#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"

// Puts the platform clock on test time for the object's life.
class ScopedTestClock {
 public:
  explicit ScopedTestClock(unsigned startMilliseconds = 1000);
  ~ScopedTestClock();
};

// Records every message box and answers from a script (the box's first button
// when the script is empty).
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  void QueueAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  const std::vector<MessageBoxCall>& Calls() const { return calls_; }

 private:
  std::vector<MessageBoxCall> calls_;
  std::deque<MessageBoxAnswer> answers_;
};

// What a fatal stop left: the exit code and the text of the last message box.
struct FatalStop {
  int exitCode = 0;
  std::string caption;
  std::string text;
};

// Runs the body with the process exit taken by a hook; returns what stopped it, or
// nothing when the body finished normally.
std::optional<FatalStop> CatchFatal(const std::function<void()>& body);
