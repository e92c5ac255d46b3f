#pragma once
// A new hot-seat game of the demo scenario, started from the main menu as a person
// starts it, up to its first orders map; and the waits a script of that map needs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "shell/front_end.h"
#include "shell/orders_keys.h"
#include "shell/orders_phase.h"
#include "shell/prompts.h"
#include "shell/user_interface_tick.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tools/demo_scenario.h"
#include "turn/turn_loop.h"
#include "world/map_view_state.h"
#include "world/game_sides.h"
#include "world/preferences.h"
#include "world/screen_panel_ids.h"
#include "world/selection.h"

inline bool IsAnyScreenPanelOpen() {
  for (int32_t panel = FIRST_SCREEN_PANEL; panel <= LAST_SCREEN_PANEL; ++panel)
    if (GetPanelState(panel) > 0) return true;
  return false;
}

// A button a person can see and press: shown, with a size.
inline bool IsDrawn(int32_t id) {
  const Button* button = FindShownButton(id);
  return button != nullptr && button->right > button->x && button->bottom > button->y;
}

// The orders map with nothing over it and its command bar drawn.
inline bool OnOrdersMap() {
  return gInterfacePhase == 1 && gRedrawScreen == 0 && !IsAnyScreenPanelOpen() && IsDrawn(END_ORDERS_KEY);
}

class OrdersMapTest : public ProgramTest {
 protected:
  // From the main menu to the orders map of a slot (the demo's unless another is given);
  // with the automatic first turn the first day is played by itself before the map opens.
  void ThenReachOrdersMap(uint8_t automaticFirstTurn = 0, int slot = DEMO_SCENARIO_SLOT) {
    ThenReachMainMenu();
    ThenClick(7);
    Then([slot] {
      ScrollListToButton(0, 100 + slot);
      DrawScrollList(0, false);
      ASSERT_TRUE(ClickButton(100 + slot));
    });
    ThenClick(9);
    Then([automaticFirstTurn] {
      gPreferences.autoFirstTurn = automaticFirstTurn;
      ASSERT_TRUE(ClickButton(3));
    });
    // A first day played by itself may end in combat summaries: each is closed by
    // Escape, which presses its Done, as a person closes them.
    ThenWaitFor("the orders map", [] {
      if (OnOrdersMap()) return true;
      if (GetPanelState(COMBAT_DISPLAY_PANEL) > 0 && FindShownButton(CLOSE_BUTTON_ID) != nullptr) ScriptKey(VK_ESCAPE);
      return false;
    });
  }

  // Ends the side's orders phase as a person does: E, then Y for yes once the question
  // is up (two keys typed at once would reach the map as one).
  void ThenEndPhase() {
    Then([] { ScriptType("e"); });
    Then([] {
      ASSERT_NE(FindShownButton(YES_BUTTON), nullptr) << "the question to end the phase";
      ScriptType("y");
    });
  }

  // Ends the side's orders phase and waits for the other side's orders map.
  void ThenEndPhaseFor(int32_t nextSide) {
    ThenEndPhase();
    ThenWaitFor("the next side's orders map", [nextSide] { return gViewingSide == nextSide && OnOrdersMap(); });
  }

  // Leaves the game from the map as a person does (Q, then yes), back to the menu,
  // and quits the program.
  void ThenLeaveGameAndRun() {
    Then([] { gLeaveGame = 1; });
    ThenWaitFor("the main menu", [] { return gFrontEndState == FRONT_END_MAIN_MENU && gInGame == 0; });
    ThenClick(CLOSE_BUTTON_ID);
    const auto stop = RunProgram();
    EXPECT_FALSE(stop.has_value()) << stop->text;
    EXPECT_EQ(StepsLeft(), 0u);
  }
};
