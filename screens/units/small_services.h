#pragma once
#include <cstdint>

#include "world/combat_summary_page.h"  // FogReportValue, a rule the screens share

// Small screens and services of the orders-phase map, the turn and the combat display.

// The credits picture with a Done button; returns when Done (or Escape) is pressed.
void CreditsScreen();
// The weather picture of a random weather zone with a Done button.
void WeatherBoxScreen();
// The always-true test the orders-phase map driver takes.
bool ReturnTrue();

// The phase label of the orders map's tool bar: the final-data review, else the
// interface phase; in a map mode (1-29) it is a button, and the mode's short and long
// labels stand beside it.
void DrawPhaseLabel();
constexpr int32_t PHASE_LABEL_BUTTON = 98765;
constexpr int32_t MAP_MODE_LABELS = 29;
// The labels of a map mode; empty outside 1-29.
const char* MapModeShortLabel(int32_t mode);
const char* MapModeLongLabel(int32_t mode);

// A developer export: the scenario's locations file with each location's fuel and
// supply filled from the old hundred-count columns where still 0, written whole to
// save/zql001.dat of the data folder. False, after a message, when it cannot be written.
bool ExportLocationData();

// Checksums of game state taken at fixed points, recorded in one run and compared in
// the next to find where two runs part.
constexpr int32_t RUN_CHECK_CAPACITY = 50000;
struct RunCheckLog {
  int32_t mode;  // 1 record, 0 compare
  int32_t count;
  uint32_t checksums[RUN_CHECK_CAPACITY];
  int32_t readPosition;
};
static_assert(sizeof(RunCheckLog) == 12 + 4 * RUN_CHECK_CAPACITY);
extern RunCheckLog gRunCheckLog;

void ClearRunCheckLog();
void StartRunCheckRecording();
void StartRunCheckCompare();
// Checksums n values. Recording: stores it (while there is room) and answers true.
// Comparing: true past the recorded checksums, else whether it matches the next one.
bool CheckRunValue(const int32_t* data, int32_t n);
