#include "turn/signals_intelligence.h"

#include <cstdio>

#include "world/base_queries.h"
#include "world/dice.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t MAX_PEAK = 255;
constexpr const char* AT_BASE_LINE = "Radio transmissions detected at %.20s.";
constexpr const char* AT_HEX_LINE = "Radio transmissions detected at %d,%d.";

// Listeners never intercept their own class: 1 for nationalities 1 and 2, 2 for 4 and
// above, 0 for 0 and 3.
int32_t SideClass(int32_t nationality) {
  if (nationality == 1 || nationality == 2) return 1;
  if (nationality >= 4) return 2;
  return 0;
}

int32_t Exposure(int32_t nationality) {
  return nationality >= 0 && nationality < NATIONALITY_COUNT ? gSigintTable[nationality].exposure : 0;
}

// The peak level is raised past the detection cap on purpose, so that a location heard
// often drops out of the draw; it only stops short of wrapping round.
void RaisePeak(Location& row) {
  if (row.peakDetectionLevel < MAX_PEAK) ++row.peakDetectionLevel;
}

void WriteAtBase(int16_t base, int16_t listener) {
  char text[96];
  std::snprintf(text, sizeof text, AT_BASE_LINE, gLocations[base].name);
  AddSigintReportLine(text, listener);
}

void WriteAtHex(int32_t x, int32_t y, int16_t listener) {
  char text[96];
  std::snprintf(text, sizeof text, AT_HEX_LINE, x, y);
  AddSigintReportLine(text, listener);
}

bool IsActive(const Location& row) {
  return row.assault + row.hqLevel + row.planeCount + row.shipCount + row.engineers > 0;
}

void Intercept(int16_t location, int16_t listener) {
  if (location < FIRST_BASE_ID || (location >= FIRST_UNIT_ID && location < FIRST_TF_ID)) {
    ReportUnitIntercept(location, listener);
  } else if (location < FIRST_UNIT_ID) {
    ReportBaseIntercept(location, listener);
  } else {
    ReportTaskForceIntercept(location, listener);
  }
}

enum class Look { NOT_CANDIDATE, CANDIDATE, INTERCEPTED };

// One look at a location for the listener. A location that could have been heard today
// (other class, in play, active, peak level within reach of the draw and a chance
// above 0) counts as a candidate even when the dice pass it over. A chance of 0 or
// less (a readiness below nothing) can never pass the draw: counted as a candidate,
// it would keep the listener scanning for ever.
Look LookAt(int16_t id, int16_t listener, int32_t quota) {
  constexpr int32_t MAX_DRAWN_PEAK = 10;  // 6 + a draw of 0-5 must exceed the peak
  Location& row = gLocations[id];
  if (SideClass(row.nationality) == SideClass(listener)) return Look::NOT_CANDIDATE;
  const bool heard = RollRandom(6) + 6 > row.peakDetectionLevel;
  if (row.carryingShip <= 0 && !IsLocationValid(id)) return Look::NOT_CANDIDATE;
  if (!IsActive(row)) return Look::NOT_CANDIDATE;
  const int32_t chance = row.readiness + Exposure(row.nationality) + quota;
  const Look missed = row.peakDetectionLevel <= MAX_DRAWN_PEAK && chance > 0 ? Look::CANDIDATE : Look::NOT_CANDIDATE;
  if (!heard || RollRandom(10000) >= chance) return missed;
  Intercept(id, listener);
  return Look::INTERCEPTED;
}

}  // namespace

void RunSigintReports() {
  constexpr int16_t LAST_LOCATION = MAX_LOCATIONS - 1;
  for (int16_t listener = 1; listener < NATIONALITY_COUNT; ++listener) {
    int32_t quota = gSigintTable[listener].dailyIntercepts;
    bool candidateThisScan = false;
    int16_t id = 1;
    while (quota > 0) {
      const Look look = LookAt(id, listener, quota);
      if (look != Look::NOT_CANDIDATE) candidateThisScan = true;
      if (look == Look::INTERCEPTED) --quota;
      if (id < LAST_LOCATION) {
        ++id;
        continue;
      }
      // A whole scan without a location that could be heard: the rest lapses.
      if (!candidateThisScan) break;
      candidateThisScan = false;
      id = 1;
    }
  }
}

void ReportBaseIntercept(int16_t base, int16_t listener) {
  if (!IsBaseId(base)) return;
  RollRandomOneTo(9);
  Location& row = gLocations[base];
  const bool firstHeard = row.peakDetectionLevel == 0;
  RaisePeak(row);
  if (firstHeard) WriteAtBase(base, listener);
}

void ReportUnitIntercept(int16_t location, int16_t listener) {
  if (location < 1 || !IsLocationRow(location)) return;
  Location& row = gLocations[location];
  int16_t base = 0;
  int16_t taskForce = 0;
  if (row.carryingShip < 1) {
    base = BaseAtLocationHex(location);
  } else if (IsShipId(row.carryingShip)) {
    const Ship& ship = gShips[row.carryingShip];
    taskForce = IsTaskForceId(ship.taskForceId) ? ship.taskForceId : 0;
    base = taskForce ? BaseAtLocationHex(taskForce) : ship.baseId;
  }
  RollRandomOneTo(9);
  RaisePeak(row);
  if (IsBaseId(base)) {
    WriteAtBase(base, listener);
  } else if (taskForce) {
    WriteAtHex(gLocations[taskForce].x, gLocations[taskForce].y, listener);
  } else {
    WriteAtHex(row.x, row.y, listener);
  }
}

void ReportTaskForceIntercept(int16_t taskForce, int16_t listener) {
  if (!IsTaskForceId(taskForce)) return;
  RollRandomOneTo(9);
  Location& row = gLocations[taskForce];
  RaisePeak(row);
  int16_t base = BaseAtLocationHex(taskForce);
  if (IsBaseId(base)) {
    WriteAtBase(base, listener);
  } else {
    WriteAtHex(row.x, row.y, listener);
  }
}

int32_t BaseTroopCount(int16_t base) {
  if (base < 1 || !IsLocationRow(base)) return 0;
  int32_t troops = 0;
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    if (gLocations[id].side == gLocations[base].side && IsSameHex(id, base)) troops += gLocations[id].strength();
  }
  return troops;
}
