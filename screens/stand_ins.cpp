// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/loading_screens.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/airnaval/task_force_rearm.h"
#include "screens/airnaval/task_force_tallies.h"
#include "screens/units/forecast_screens.h"
#include "screens/units/leader_exchange_screens.h"
#include "screens/units/screen_background.h"

// The control zone and weather forecast screens: closed at once.
int32_t ControlZoneScreen() { return 1; }
int32_t WeatherForecastScreen() { return 1; }

// The ship weapon tallies and task force endurance: no weapons and no endurance, so the
// naval screens show "none" and no range.
int16_t GetShipGunStrength(int16_t) { return 0; }
int16_t GetShipAntiAirStrength(int16_t) { return 0; }
int16_t CountShipTorpedoTubes(int16_t) { return 0; }
int16_t CountShipAswWeapons(int16_t) { return 0; }
int16_t GetShipGunAmmoPercent(int16_t) { return 0; }
int16_t GetShipAntiAirAmmoPercent(int16_t) { return 0; }
int16_t GetShipTorpedoAmmoPercent(int16_t) { return 0; }
int16_t GetShipAswAmmoPercent(int16_t) { return 0; }
int16_t GetShipBestGun(int16_t) { return 0; }
int16_t GetTaskForceEndurance(int16_t) { return 0; }

// The rearm pass and the commander choice: the ships and the commander stay as they are.
void RearmTaskForceAtPort(int16_t) {}
void PickBestLeader(int16_t) {}

// The task force information screen: left at once with Back, so its callers change
// nothing.
uint8_t gAutoSelectCommander = 0;
int32_t TaskForceInfoScreen(int16_t, int32_t) { return 1; }
// The ship transfer screen: no ship moves.
void ShipTransferScreen(int16_t) {}
// The loading screens: nothing is marked or unmarked.
int32_t LoadUnitsScreen(int16_t) { return 0; }
int32_t CancelLoadingScreen(int16_t) { return 0; }
// The fleet commander exchange: the commander stays.
void ExchangeTaskForceCommanderScreen(int16_t) {}
// The screens' background pictures: nothing drawn.
void DrawScreenBackground(int32_t, Surface*) {}
