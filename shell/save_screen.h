#pragma once

#include <cstdint>

// The modal screen on which the player saves the running game into one of the slots
// 2-199 with a comment. In e-mail mode it cannot be left before a save succeeded
// there (the file then goes to the other player). Every caller allows saving and not
// loading. Returns the screen state (the map's pick mode) found on entry.
// It is ScreenNotices::RunLoadSaveScreen.

// Button ids of the screen: SAVE, the comment area, and the slot rows from
// SAVE_SLOT_ROW_ID + 2 on (EXIT is the close button).
constexpr int32_t SAVE_BUTTON_ID = 1;
constexpr int32_t SAVE_COMMENT_BUTTON_ID = 3;
constexpr int32_t SAVE_SLOT_ROW_ID = 100;
