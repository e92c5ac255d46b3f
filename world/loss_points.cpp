/*
 * Turns an amount lost at a location into points, weighted by nationality, and adds them to two
 * running tallies of its side. Rows of any side but 0 and 1 are ignored.
 */
#include "world/loss_points.h"

#include "world/campaign_state.h"
#include "world/record_ids.h"

namespace {

// Weight of a lost element by nationality 0-18.
constexpr int16_t LOSS_WEIGHT[NATIONALITY_COUNT] = {0, 2, 2, 0, 4, 4, 4, 4, 4, 4,
                                                    4, 4, 1, 2, 4, 4, 1, 1, 4};

}  // namespace

void AddSidePoints(int16_t location, int32_t amount) {
  if (!IsLocationRow(location)) return;
  const Location& row = gLocations[location];
  if (row.side != 0 && row.side != 1) return;
  // A nationality past the table weighs 0 and adds nothing; with weight 4 an amount of 3 adds 12
  // to both tallies.
  int16_t weight = row.nationality < NATIONALITY_COUNT ? LOSS_WEIGHT[row.nationality] : 0;
  int16_t points = static_cast<int16_t>(weight * amount);
  gCampaignState.armyLossPoints[row.side] += points;
  gCampaignState.turnArmyLossPoints[row.side] += points;
}
