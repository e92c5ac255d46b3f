/*
 * Answers which headquarters reach a location and which climate zone a map hex or base lies in.
 * The command queries share one scan over the headquarters ids and differ only in the kinds they
 * accept, the radius factor and whether they stop at the first match or go on to the nearest. The
 * climate queries test map rectangles, narrowed by the campaign month for winter hexes or by the
 * airfield target for bases. Nothing here changes game state.
 */
#include "world/command_range.h"

#include <algorithm>
#include <iterator>

#include "world/campaign_state.h"
#include "world/hq_codes.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/world_queries.h"

namespace {

constexpr int16_t COMMAND_DISRUPTION_LIMIT = 50;
constexpr int32_t DEVELOPED_BASE_TARGET = 9;

constexpr int16_t KIND_COMMAND_OR_CORPS[] = {HQ_KIND_COMMAND, HQ_KIND_CORPS};
constexpr int16_t KIND_CORPS[] = {HQ_KIND_CORPS};
constexpr int16_t KIND_COMMAND[] = {HQ_KIND_COMMAND};
constexpr int16_t KIND_NAVAL[] = {HQ_KIND_NAVAL};

// Calls found(hq, distance) for every headquarters that reaches the location, in id
// order, until found returns false.
template <size_t N, typename Found>
void ScanHeadquarters(int16_t location, const int16_t (&kinds)[N], int32_t radiusFactor,
                      Found found) {
  for (int16_t hq = FIRST_HQ_ID; hq <= LAST_HQ_ID; ++hq) {
    const Location& row = gLocations[hq];
    // Only a clear SIDE_DIFFERENT rules a headquarters out; whatever else IsSameSide returns lets
    // it through.
    if (IsSameSide(hq, location) == SIDE_DIFFERENT) continue;
    if (!IsLocationValid(hq) || row.disruption() >= COMMAND_DISRUPTION_LIMIT) continue;
    if (std::find(kinds, kinds + N, row.hqKind) == kinds + N) continue;
    int32_t distance = LocationDistance(hq, location);
    // The edge of the radius still counts: level 5 with factor 2 reaches distance 10 but not 11.
    if (distance > row.hqLevel * radiusFactor) continue;
    if (!found(hq, distance)) return;
  }
}

template <size_t N>
bool IsInRange(int16_t location, const int16_t (&kinds)[N], int32_t radiusFactor) {
  bool reached = false;
  // One match settles the answer, so the callback returns false to end the scan.
  ScanHeadquarters(location, kinds, radiusFactor, [&](int16_t, int32_t) {
    reached = true;
    return false;
  });
  return reached;
}

template <size_t N>
int16_t FindNearest(int16_t location, const int16_t (&kinds)[N], int32_t radiusFactor) {
  int16_t nearest = 0;
  int32_t bound = 999;
  ScanHeadquarters(location, kinds, radiusFactor, [&](int16_t hq, int32_t distance) {
    // The strict comparison keeps the lower id on a tie, because the scan runs upward: distances
    // 6, 4 and 4 pick the second headquarters. The result stays 0 when none in range is nearer
    // than 999.
    if (distance < bound) {
      bound = distance;
      nearest = hq;
    }
    return true;
  });
  return nearest;
}

bool InNorthernColdBox(int32_t x, int32_t y) {
  // The limits step from column to column: at row 38, column 67 is inside through the first box,
  // while column 68 is outside. Row 40 counts only from column 89 on.
  return (x >= 57 && x <= 67 && y < 40) || (x >= 67 && x <= 88 && y < 35) ||
         (x >= 89 && x <= 130 && y <= 40);
}

bool InSouthernColdBox(int32_t x, int32_t y) { return x < 70 && y > 141; }

bool IsUndevelopedBase(int16_t base) {
  // An id that is no location row is not undeveloped either, so the zone queries return false for
  // it.
  return IsLocationRow(base) && gLocations[base].airfieldTarget < DEVELOPED_BASE_TARGET;
}

}  // namespace

bool IsInCommandOrCorpsHqRange(int16_t location) {
  return IsInRange(location, KIND_COMMAND_OR_CORPS, 1);
}

int16_t FindNearestCommandOrCorpsHq(int16_t location) {
  return FindNearest(location, KIND_COMMAND_OR_CORPS, 1);
}

bool IsInCorpsHqRange(int16_t location) { return IsInRange(location, KIND_CORPS, 1); }

int16_t FindNearestCorpsHq(int16_t location) { return FindNearest(location, KIND_CORPS, 1); }

bool IsInCommandHqDoubleRange(int16_t location) {
  return IsInRange(location, KIND_COMMAND, 2);
}

int16_t FindNearestCommandHq(int16_t location) {
  return FindNearest(location, KIND_COMMAND, 2);
}

int16_t FindNearestNavalHq(int16_t location) { return FindNearest(location, KIND_NAVAL, 1); }

bool IsNorthernWinterHex(int32_t x, int32_t y) {
  int16_t month = gCampaignState.month;
  bool winter = month == 11 || month == 12 || month == 1 || month == 2;
  return winter && InNorthernColdBox(x, y);
}

bool IsSouthernWinterHex(int32_t x, int32_t y) {
  int16_t month = gCampaignState.month;
  return month >= 5 && month <= 8 && InSouthernColdBox(x, y);
}

bool IsBaseInColdZone(int32_t x, int32_t y, int16_t base) {
  return (InNorthernColdBox(x, y) || InSouthernColdBox(x, y)) && IsUndevelopedBase(base);
}

bool IsBaseInMalariaZone(int32_t x, int32_t y, int16_t base) {
  static constexpr int16_t MALARIA_ALWAYS_INSIDE[] = {454, 455, 458, 459, 565, 598, 709};
  static constexpr int16_t MALARIA_ALWAYS_OUTSIDE[] = {432, 445, 484, 502, 511, 540, 564,
                                                       580, 593, 614, 617, 688, 738, 757,
                                                       758, 759, 770, 771, 780, 786};
  // Column 50 lies in none of the three boxes; a base there is inside only if the first id list
  // names it.
  bool inside = (x >= 0 && x <= 36 && y >= 26 && y <= 82) ||
                (x >= 37 && x <= 49 && y >= 43 && y <= 79) ||
                (x >= 51 && x <= 74 && y >= 80 && y <= 129);
  if (std::find(std::begin(MALARIA_ALWAYS_INSIDE), std::end(MALARIA_ALWAYS_INSIDE), base) !=
      std::end(MALARIA_ALWAYS_INSIDE)) {
    inside = true;
  }
  // This runs after the inside list, so an id put in both would end up outside. Neither list
  // overrides the airfield target: a listed base that reaches 9 still leaves the zone.
  if (std::find(std::begin(MALARIA_ALWAYS_OUTSIDE), std::end(MALARIA_ALWAYS_OUTSIDE), base) !=
      std::end(MALARIA_ALWAYS_OUTSIDE)) {
    inside = false;
  }
  return inside && IsUndevelopedBase(base);
}
