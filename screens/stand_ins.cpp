// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/air_group_transfer_screen.h"
#include "screens/units/forecast_screens.h"

// The control zone and weather forecast screens: closed at once.
int32_t ControlZoneScreen() { return 1; }
int32_t WeatherForecastScreen() { return 1; }
// The air group transfer: refused, so the map's transfer pick moves nothing.
bool TransferAirGroup() { return false; }
