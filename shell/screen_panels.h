#pragma once
#include <cstdint>

// Opens and closes a screen panel of the game (24: the combat display).
void OpenScreenPanel(int32_t panel);
void CloseScreenPanel(int32_t panel);
