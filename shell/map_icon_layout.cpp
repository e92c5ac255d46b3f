#include "shell/map_icon_layout.h"

void RebuildMapIconLayout(bool) {}
