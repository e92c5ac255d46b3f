// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/database_viewer.h"
#include "screens/units/scoring_screen.h"

// The full-screen screens of the orders map's commands: closed at once.
void DatabaseViewerScreen() {}
void ScoringScreen() {}

// The aircraft data screen: nothing is shown.
void AircraftDataScreen(int32_t, int16_t) {}
