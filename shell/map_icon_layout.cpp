// The map's icon layout as the rules ask for it through the player notices.
#include "shell/screen_notices.h"
#include "world/map_icon_index.h"

void ScreenNotices::RebuildMapIconLayout(bool force) { LayOutMapIcons(force); }
