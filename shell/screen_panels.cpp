#include "shell/screen_panels.h"

void OpenScreenPanel(int32_t) {}
void CloseScreenPanel(int32_t) {}
