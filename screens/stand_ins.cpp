// Stand-ins: screens whose code is not built yet. Each body does nothing, or gives the
// answer that makes its caller do nothing; each is replaced by its screen's code when
// that is built.
#include "screens/airnaval/air_group_info.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/industry_tally.h"
#include "screens/list_panel_state.h"
#include "screens/units/ground_unit_info.h"
#include "screens/units/scoring_screen.h"

// The full-screen screens of the orders map's commands: closed at once.
void DatabaseViewerScreen() {}
void ScoringScreen() {}

// The industry tally of the side panel: no industry, so the panel shows no industry row.
int32_t gSelectedIndustryKinds[INDUSTRY_KIND_COUNT];
int32_t gSelectedIndustryCounts[INDUSTRY_KIND_COUNT];
void TallySelectedDevices() {
  for (int32_t i = 0; i < INDUSTRY_KIND_COUNT; ++i) gSelectedIndustryKinds[i] = gSelectedIndustryCounts[i] = 0;
}

// The state the industry panel reads when it opens.
int32_t gIndustryView;
int16_t gIndustrySelectedRow;

// The aircraft data screen: nothing is shown.
void AircraftDataScreen(int32_t, int16_t) {}

// The information screens of a unit and an air group show nothing and close at once.
int32_t GroundUnitInfoScreen(int16_t) { return 0; }
int32_t AirGroupInfoScreen(int16_t) { return 0; }
