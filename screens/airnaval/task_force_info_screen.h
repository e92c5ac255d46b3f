#pragma once

#include <cstdint>

// The task force information screen: mission and control settings of a task force
// (editing 1) or of one being formed (editing 0). 0 after Done, 1 after Back, 2 after
// Exit.
int32_t TaskForceInfoScreen(int16_t taskForce, int32_t editing);
// 1 when the screen asks its caller to choose the new task force's commander.
extern uint8_t gAutoSelectCommander;
