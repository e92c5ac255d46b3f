#include "engine/input_poll.h"

#include "engine/buttons.h"

// No input layer yet: every poll answers the close key, so that a modal screen ends
// at once instead of waiting for input that cannot come.
int32_t PollInput(bool, bool, int32_t) { return CLOSE_BUTTON_ID; }
