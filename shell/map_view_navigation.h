#pragma once

// Shows a message in the open combat panel.
void ShowCombatMessage(const char* format, ...);
