// The fixture of the screens' full-size tests: a new full-size game under the headless screen kit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "tests/screens/screen_test_kit.h"
#include "tests/support/full_size_game.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "world/game_sides.h"
#include "world/list_filters.h"
#include "world/selection.h"

// Grey buttons, notices recorded, every list filter on.
class FullSizeScreenTest : public ::testing::Test {
 protected:
  static constexpr uint32_t SEED = 4357;

  // The game, with the side at the map (acting and viewing) and the four states of each
  // button picture given drawn grey.
  void StartGame(int16_t side, std::initializer_list<int32_t> greyButtons = {}) {
    // The full-size lists make as many buttons as the game's table holds.
    kit_ = std::make_unique<ScreenTestKit>([](int32_t, int32_t) -> uint32_t { return 0x707070; },
                                           GAME_BUTTON_CAPACITY);
    for (int32_t id : greyButtons)
      for (int32_t state = 0; state < 4; ++state) ASSERT_TRUE(AddGreyTestImage(id + state, 16, 14));
    ASSERT_TRUE(StartFullSizeGame(SEED));
    ResetListFilters();
    gAiActingSide = gViewingSide = side;
  }
  void TearDown() override {
    gExitAllWindows = 0;
    kit_.reset();
    SetFolderTable(nullptr);
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder recorder_;
};
