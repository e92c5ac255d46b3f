#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/formatter.h"
#include "engine/panel.h"
#include "engine/random.h"
#include "engine/scroll_list.h"
#include "shell/screen_notices.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_panel_notices.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/dice.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/selection.h"

// The base, base list and ground unit list panels on the screens' own panel stack, with
// the message boxes and map centring they ask for recorded.
class BasePanelNotices final : public ScreenPanelNotices {
 public:
  void OpenScreenPanel(int32_t panel) override {
    opened.push_back(panel);
    ScreenPanelNotices::OpenScreenPanel(panel);
  }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }

  std::vector<int32_t> opened;
  std::vector<int16_t> centred;
};

inline uint32_t BasePanelButton(int32_t, int32_t) { return 0x707070; }

class BasePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(BasePanelButton);
    ResetWorld();
    ResetAirWorld();
    ResetListFilters();
    gAiActingSide = 0;
    gViewingSide = 0;
    gComputerSide = 1;
    gMessageBoxUp = 0;
    // Pictures of the panels' image buttons, which the game's art would bring.
    for (int32_t id : {262000, 262004, 262008, 262012, 262028})
      for (int32_t state = 0; state < 4; ++state) AddGreyTestImage(id + state, 20, 20);
    for (int32_t panel : {7, 8, 9, 10, 14, 15, 18}) {
      AddPanel(panel, nullptr, nullptr, nullptr, 110);
      SetPanelPosition(panel, 112 + 44, 84 + 100);
      SetPanelSize(panel, 712, 348);
    }
  }
  void TearDown() override {
    CloseScrollLists();
    gMessageBoxUp = 0;
    gPanelBase = gPanelUnit = 0;
    gSelectedBase = gSelectedUnit = gSelectedTaskForce = gSelectedAirGroup = 0;
    kit_.reset();
  }

  // Opens the panel and draws it as the panel pass would.
  static void Draw(int32_t panel, void (*draw)(int32_t, int32_t)) {
    if (GetPanelState(panel) < 1) GetScreenNotices().OpenScreenPanel(panel);
    RemoveButtons(0, -1);
    draw(FindPanelIndex(panel), 1);
  }
  static bool HasButton(int32_t code, const std::string& label) {
    for (const ShownButton& b : ListButtons())
      if (b.id == code && b.label == label) return true;
    return false;
  }
  static std::string NameOf(int16_t id) { return std::string(gLocations[id].name, strnlen(gLocations[id].name, 20)); }
  // The draw counts of the game's three generators.
  static std::vector<uint64_t> GameDraws() {
    return {gRandom.GetDrawCount(), gRandom2.GetDrawCount(), gRandom3.GetDrawCount()};
  }
  // The list's row labels (the row buttons 100 + r) top to bottom.
  static std::vector<std::string> RowNames() {
    const ScrollList& list = gScrollLists[0];
    std::vector<std::pair<int32_t, std::string>> rows;
    for (int32_t i = 0; i < list.cellCount; ++i) {
      const ScrollListCell& c = list.cells[i];
      if (c.kind != CELL_BUTTON) continue;
      const Button& b = gButtons->records[c.buttonIndex];
      if (b.id >= 100 && b.id < 10000) rows.emplace_back(c.y, b.text);
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.second);
    return names;
  }

  std::unique_ptr<ScreenTestKit> kit_;
  BasePanelNotices notices_;
};
