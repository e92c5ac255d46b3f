// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/air_group_transfer_screen.h"
#include "screens/airnaval/auto_convoy_pool.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/industry_tally.h"
#include "screens/airnaval/loading_screens.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/ship_weapon_data.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/list_panel_state.h"
#include "screens/units/leader_exchange_screens.h"
#include "screens/units/report_screens.h"
#include "screens/units/scoring_screen.h"

// The full-screen screens of the orders map's commands: closed at once.
void DatabaseViewerScreen() {}
void ShipWeaponDataScreen() {}
void AutoConvoyPoolScreen() {}
void CombatReportScreen() {}
void OperationsReportScreen() {}
void SigintReportScreen() {}
void ScoringScreen() {}

// The industry tally of the side panel: no industry, so the panel shows no industry row.
int32_t gSelectedIndustryKinds[INDUSTRY_KIND_COUNT];
int32_t gSelectedIndustryCounts[INDUSTRY_KIND_COUNT];
void TallySelectedDevices() {
  for (int32_t i = 0; i < INDUSTRY_KIND_COUNT; ++i) gSelectedIndustryKinds[i] = gSelectedIndustryCounts[i] = 0;
}

// The state the ground unit, air unit and industry panels read when they open, kept
// here until those panels are built.
uint8_t gUnitListAll;
int32_t gAirListKind;
int32_t gIndustryView;
int16_t gIndustrySelectedRow;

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
// The air group transfer: refused, so the map's transfer pick moves nothing.
bool TransferAirGroup() { return false; }
