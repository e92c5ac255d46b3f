/*
 * Checks that messages raised by the rules reach whichever notice service is installed, and that
 * the rules still get harmless answers when none is. A NoticeRecorder acts as the service for as
 * long as it is in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/notice_recorder.h"
#include "world/player_notices.h"

namespace {

TEST(PlayerNotices, WhatARuleSaysReachesTheInstalledServiceFormattedAndInOrder) {
  const char name[20] = {'2', '3', 'r', 'd', ' ', 'D', 'i', 'v', 'i', 's', 'i', 'o', 'n', ' ', 'o', 'f', ' ',
                         'M', 'a', 'r'};  // a full name field with no terminator
  std::vector<std::string> lines;
  {
    NoticeRecorder notices;
    // The precision in %.20s stops the read at 20 characters, which the unterminated name needs.
    ShowEventMessage(900, 9, "%.20s RETREATING towards %s", name, "Rabaul");
    ShowMessageBox(true, "%d ships sunk", 3);
    ShowCombatMessage("%s", "BANZAI!");
    TickUserInterface();
    WaitMessageDelay();
    // Copied out here because the recorder ends with this block.
    lines = notices.Lines();
  }
  const std::vector<std::string> expected{"event 900 9: 23rd Division of Mar RETREATING towards Rabaul",
                                          "box wait: 3 ships sunk", "combat: BANZAI!", "tick", "wait"};
  EXPECT_EQ(lines, expected);
}

TEST(PlayerNotices, WithNothingInstalledTheRulesGoOnUnwatched) {
  { NoticeRecorder gone; }
  // The silent service answers every question so that the caller does nothing more.
  EXPECT_EQ(RunLoadSaveScreen(false, true, true), 0);
  EXPECT_EQ(ShowEndGameScreen(), END_GAME_QUIT);
  EXPECT_FALSE(IsCombatDisplayOpen());
  ShowEventMessage(1, 0, "%s", "nobody reads this");
  // Repeated calls must yield the same service object.
  EXPECT_EQ(&GetPlayerNotices(), &GetPlayerNotices());
}

}  // namespace
