#include "shell/hot_keys.h"

// The display toggles are not bound yet.
void BindMapHotKeys(int32_t, int32_t) {}
