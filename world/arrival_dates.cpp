#include "world/arrival_dates.h"

#include <algorithm>

#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/ship.h"

namespace {

// Day number of a date as the database counts it: 30.5-day months, 365-day years.
int32_t DayNumber(int32_t year, int32_t month, int32_t day) {
  return static_cast<int32_t>(month * 30.5 + year * 365.0 + day);
}

int32_t StartDayNumber() {
  return DayNumber(gCampaignState.year, gCampaignState.month, gCampaignState.day);
}

// One spread step: the difference of two draws below 15 x setting. The option is held
// to what the option pages allow, so that a hand-edited preference cannot overflow.
int32_t SpreadStep(int32_t days, int32_t setting) {
  const int32_t range = 15 * std::min(setting, 1000);
  const int32_t plus = RollRandom(range);
  const int32_t minus = RollRandom(range);
  return days + plus - minus;
}

bool HasNoDate(int32_t value) { return value < 1 || value == NO_ARRIVAL; }

}  // namespace

int32_t DaysFromCampaignStart(int32_t date) {
  const int32_t year = date / 10000;
  const int32_t rest = date - year * 10000;
  const int32_t day = rest % 100;
  const int32_t month = (rest - day) / 100;
  const int32_t days = DayNumber(year, month, day) - StartDayNumber();
  return days < 1 ? 0 : days;
}

int32_t SpreadArrival(int32_t days, int32_t nationality) {
  if (days > 0 && gPreferences.japaneseArrivalVariation > 0 && (nationality == 1 || nationality == 2)) {
    days = SpreadStep(days, gPreferences.japaneseArrivalVariation);
  }
  if (days > 0 && gPreferences.alliedArrivalVariation > 0 && nationality > 3) {
    days = SpreadStep(days, gPreferences.alliedArrivalVariation);
  }
  return days < 0 ? 0 : days;
}

void ConvertLeaderArrival(int32_t leader) {
  if (leader < 0 || leader >= MAX_LEADERS) return;
  Leader& record = gLeaders[leader];
  if (HasNoDate(record.arrivalTurn)) return;
  record.arrivalTurn = SpreadArrival(DaysFromCampaignStart(record.arrivalTurn), record.nationality);
}

void ConvertShipArrival(int16_t ship) {
  if (ship < 1 || ship >= MAX_SHIPS) return;
  Ship& record = gShips[ship];
  if (HasNoDate(record.arrivalTurn)) return;
  int32_t days = SpreadArrival(DaysFromCampaignStart(record.arrivalTurn), record.nationality);
  if (record.taskForceId != 0 || record.baseId != 0) days = 0;
  record.arrivalTurn = days;
  if (record.sunk >= 1) {
    // The start day is left out of this comparison: a ship sunk in the start month
    // before the start day still counts as afloat.
    const int32_t year = record.sunk / 10000;
    const int32_t rest = record.sunk - year * 10000;
    const int32_t day = rest % 100;
    const int32_t month = (rest - day) / 100;
    const int32_t startMonthDays = DayNumber(gCampaignState.year, gCampaignState.month, 0);
    if (DayNumber(year, month, day) - startMonthDays < 1) {
      record.sunk = 0;
      record.arrivalTurn = NO_ARRIVAL;
    }
  }
}

void ConvertUnitArrival(int16_t location) {
  if (location < 1 || location >= MAX_LOCATIONS) return;
  Location& record = gLocations[location];
  if (HasNoDate(record.arrivalTurn)) return;
  record.arrivalTurn = SpreadArrival(DaysFromCampaignStart(record.arrivalTurn), record.nationality);
}

void ConvertAirGroupArrival(int16_t airGroup) {
  if (airGroup < 1 || airGroup >= MAX_AIR_GROUPS) return;
  AirGroup& record = gAirGroups[airGroup];
  if (HasNoDate(record.arrivalTurn)) return;
  record.arrivalTurn = SpreadArrival(DaysFromCampaignStart(record.arrivalTurn), record.nationality);
}
