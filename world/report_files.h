#pragma once

#include <cstdint>
#include <string>

// The turn's four report text files below the data folder: the combat report and the
// operations report are collected in line buffers and written out in batches; each
// side's signals-intelligence lines go straight to its own file.

constexpr int32_t REPORT_BUFFER_LINES = 4999;
constexpr int32_t REPORT_LINE_SIZE = 512;  // a line holds 511 characters and its terminator

extern char gCombatReportLines[REPORT_BUFFER_LINES][REPORT_LINE_SIZE];
extern int32_t gCombatReportLineCount;
extern char gOperationsReportLines[REPORT_BUFFER_LINES][REPORT_LINE_SIZE];
extern int32_t gOperationsReportLineCount;
// While set, the next flush starts its file anew with the dated header.
extern uint8_t gCombatReportNewFile;
extern uint8_t gOperationsReportNewFile;

// Headers of the report files (month, day, two-digit year).
constexpr const char* COMBAT_REPORT_HEADER = "AFTER ACTION REPORTS FOR %.2d/%.2d/%d\n\n";
constexpr const char* OPERATIONS_REPORT_HEADER = "OPERATIONAL REPORT FOR %.2d/%.2d/%d\n\n";
constexpr const char* SIGINT_REPORT_HEADER = "SIG INT REPORT FOR %.2d/%.2d/%d\n\n";
// Day separators written between the days of one turn.
constexpr const char* REPORT_DASH_LINE =
    "--------------------------------------------------------------------------------";
constexpr const char* REPORT_BLANK_LINE = " ";

// Report codes of AddSigintReportLine: 1 and 2 select the Japanese file, any other the
// Allied one.
constexpr int16_t SIGINT_JAPANESE_REPORT = 2;
constexpr int16_t SIGINT_ALLIED_REPORT = 4;

// The report files, relative to the data folder.
constexpr const char* COMBAT_REPORT_FILE = "save\\combatreport.txt";
constexpr const char* OPERATIONS_REPORT_FILE = "save\\operationsreport.txt";
constexpr const char* JAPANESE_SIGINT_FILE = "save\\jsigint.txt";
constexpr const char* ALLIED_SIGINT_FILE = "save\\asigint.txt";
// The full path of a report file.
std::string ReportPath(const char* relative);

// Formats one of the headers above with the campaign date into out (`size` bytes).
void FormatReportHeader(char* out, int32_t size, const char* header);

// Append a line to a buffer. A full buffer (4999 lines) drops the line and makes room
// for one more in its last row, so the line after a dropped one replaces row 4998.
void AddCombatReportLine(const char* text);
void AddOperationsReportLine(const char* text);

// Writes the combat buffer out and empties it; nothing at all while the combat report
// preference is off. It also starts the operations file when that is due.
void FlushCombatReport();
// Writes the operations buffer out and empties it; 0 (nothing changed) when the file
// cannot be opened, else 1.
int32_t FlushOperationsReport();

// Starts both signals-intelligence files anew with today's header (Japanese first).
void StartSigintReports();
// Appends one line to a side's signals-intelligence file; 0 when the file cannot be
// opened (the line is lost), else 1.
int32_t AddSigintReportLine(const char* text, int16_t reportCode);
