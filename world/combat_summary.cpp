#include "world/combat_summary.h"

#include <cstring>

#include "world/combat_summary_page.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"

namespace {

// Squads and engineers of the later device ids with this much punch against soft
// targets count as front-line infantry; the rest as other troops.
constexpr int16_t FIRST_LINE_DEVICE_ID = 256;
constexpr int16_t LINE_INFANTRY_ANTI_SOFT = 11;
// A naval gun ashore weighs as a fixed crew, whatever its load cost.
constexpr int32_t NAVAL_GUN_CREW = 30;

}  // namespace

void ClearCombatSummary() { std::memset(&gCombatSummary, 0, sizeof(gCombatSummary)); }

void SetCombatSummaryTitle(const char* title) {
  char* out = gCombatSummary.title;
  if (!title) title = "";
  std::strncpy(out, title, TALLY_LINE - 1);
  out[TALLY_LINE - 1] = '\0';
}

void SumUnitComposition(int16_t location, int16_t side, int32_t& infantry, int32_t& otherTroops,
                        int32_t& vehicles, int32_t& guns, int32_t& engineers) {
  infantry = otherTroops = vehicles = guns = engineers = 0;
  if (location < 1 || !IsLocationRow(location)) return;
  const Location& row = gLocations[location];
  if (row.side != side) return;
  for (int slot = 0; slot < TOE_SLOTS; ++slot) {
    int16_t id = row.devices[slot];
    if (!IsDeviceId(id)) continue;
    int32_t ready = row.deviceCounts[slot];
    int32_t disabled = row.disabledCounts[slot];
    if (ready + disabled == 0) continue;
    const Device& device = gDevices[id];
    int32_t weight = device.loadCost;
    int32_t troops = weight * ready + (weight / 2) * disabled;
    int32_t pieces = ready + disabled;
    bool troopType = device.type == DEVICE_TYPE_SQUAD || device.type == DEVICE_TYPE_ENGINEER;
    if (id >= FIRST_LINE_DEVICE_ID && device.antiSoft >= LINE_INFANTRY_ANTI_SOFT && troopType) {
      infantry += troops;
      if (device.type == DEVICE_TYPE_ENGINEER) engineers += pieces;
      continue;
    }
    switch (device.type) {
      case DEVICE_TYPE_SQUAD:
        otherTroops += troops;
        break;
      case DEVICE_TYPE_ENGINEER:
        engineers += pieces;
        otherTroops += troops;
        break;
      case DEVICE_TYPE_AA_GUN:
      case DEVICE_TYPE_DP_GUN:
      case DEVICE_TYPE_ARMY_WEAPON:
        guns += pieces;
        otherTroops += troops;
        break;
      case DEVICE_TYPE_NAVAL_GUN:
        guns += pieces;
        otherTroops += NAVAL_GUN_CREW * ready + (NAVAL_GUN_CREW / 2) * disabled;
        break;
      case DEVICE_TYPE_AFV:
      case DEVICE_TYPE_VEHICLE:
        vehicles += pieces;
        otherTroops += troops;
        break;
      default:
        break;
    }
  }
}

void SumUnitCompositionForViewer(int16_t location, int32_t& infantry, int32_t& otherTroops,
                                 int32_t& vehicles, int32_t& guns, int32_t& engineers) {
  SumUnitComposition(location, gAiActingSide, infantry, otherTroops, vehicles, guns, engineers);
}

bool TestHexRecordFlag(int32_t x, int32_t y) {
  int32_t cell = HexGridIndex(x, y);
  return cell >= 0 && gHexMap[cell].sideSummary != 0;
}

void BuildCombatSummary() {
  BuildCombatSummaryPage(false);
  gCombatSummaryPage.clear();
  ClearCombatSummary();
}

// The page is built and written before it is shown, so a game with a window and one
// without write the same reports and records; the display only shows the page.
void ShowCombatSummary() {
  BuildCombatSummaryPage(true);
  ShowCombatDisplay();
  ClearCombatSummary();
}

void ShowOrBuildCombatSummary() {
  if (gPreferences.hideCombatSummaries == 0) {
    ShowCombatSummary();
  } else {
    BuildCombatSummary();
  }
}
