#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/platform_sinks.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"

// Idle polls a step may wait for the screen it expects before the test gives up.
constexpr int MAX_WAIT_POLLS = 400;

// The game program started headless on a fresh demo data folder (the working folder),
// driven by a script of steps: each step runs once the program waits for input with
// nothing left to do. A program that waits with no step left fails the test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Then(std::function<void()> step);
  void ThenClick(int32_t buttonId);
  // Runs the action at every idle poll until the condition holds; then the script goes
  // on with the next step at the idle poll after. The condition must give up by itself.
  void ThenUntil(std::function<bool()> condition, std::function<void()> action);
  // Runs the check at every idle poll until it holds; fails the test and stops the
  // program, naming what never came, when it still does not after MAX_WAIT_POLLS.
  void ThenWaitFor(std::string what, std::function<bool()> condition);
  // Runs the program with the command line; what stopped it when it did not return.
  std::optional<FatalStop> RunProgram(const std::string& commandLine = "");
  // Clicks through the splash pages to the main menu.
  void ThenReachMainMenu();
  // Calls the listener at every look at the empty input queue, busy or waiting, until it
  // answers true; then the script's steps go on. Input that a person gives while the
  // program is busy (letting go of a held button) is scripted from it.
  void ListenToEveryPoll(std::function<bool()> listener);

  const std::filesystem::path& DataFolder() const { return folder_.Path(); }
  size_t StepsLeft() const { return steps_.size(); }
  int32_t programResult_ = -1;

 private:
  void OnIdle();
  void ThenUntilAgain(std::function<bool()> condition, std::function<void()> action);

  TempFolder folder_;
  std::unique_ptr<ScopedWorkingDirectory> workingDirectory_;
  std::unique_ptr<ScopedTestClock> clock_;
  std::deque<std::function<void()>> steps_;
  IdleLookCounts idleLooks_;
  int64_t idlePolls_ = 0;
};
