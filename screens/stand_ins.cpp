// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/air_group_info.h"
#include "screens/units/scoring_screen.h"

// The full-screen screens of the orders map's commands: closed at once.
void ScoringScreen() {}

// The information screen of an air group shows nothing and closes at once.
int32_t AirGroupInfoScreen(int16_t) { return 0; }
