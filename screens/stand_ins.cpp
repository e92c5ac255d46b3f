// Stand-ins: services of the screens whose code is not built yet. Each body does
// nothing, or gives the answer that makes its caller do nothing; each is replaced when
// its code is built.
#include "screens/hover_hints.h"

// The map's texts of the locations and flights under the mouse (the location, task
// force and ground unit texts with the spotted enemy totals), which need the map icon
// hit tests: nothing is under the mouse.
bool ComposeMapHoverText(int32_t, int32_t, char*) { return false; }
