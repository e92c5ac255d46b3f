/*
 * Resolves a fallback base in two steps, a campaign setting first and a fixed table second.
 */
#include "ai/operations/home_base.h"

#include "world/campaign_state.h"
#include "world/location.h"
#include "world/record_ids.h"

int16_t GetHomeBase(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return 0;
  const Location& row = gLocations[location];
  if (row.side == SIDE_JAPANESE || row.side == SIDE_ALLIED) {
    int16_t home = gCampaignState.homeBase[0][row.side];
    if (IsBaseId(home) && gLocations[home].side == row.side) return home;
  }
  // Also reached when the side's home base is lost. The table's base is returned without checking
  // who holds it.
  switch (row.nationality) {
    case 1: case 2: return 342;
    case 4: case 5: case 6: case 16: return 852;
    case 7: case 10: case 11: return 766;
    case 8: return 775;
    case 9: case 14: case 15: return 473;
    case 12: return 413;
    case 13: return 887;
    default: return 0;
  }
}
