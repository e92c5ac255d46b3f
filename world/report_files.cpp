/*
 * Collects combat and operations report lines in two fixed buffers and writes them out in batches,
 * while signals-intelligence lines are appended to their files at once. Each buffered report has a
 * line count and a new-file flag: adding raises the count, and a flush that opens the file writes
 * the rows, clears the flag and zeroes the count. While the flag is set, the flush replaces the
 * file and heads it with the date; later flushes append. Either flush may be the one that starts
 * the operations file.
 */
#include "world/report_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/data_paths.h"
#include "world/campaign_state.h"
#include "world/preferences.h"

char gCombatReportLines[REPORT_BUFFER_LINES][REPORT_LINE_SIZE];
int32_t gCombatReportLineCount;
char gOperationsReportLines[REPORT_BUFFER_LINES][REPORT_LINE_SIZE];
int32_t gOperationsReportLineCount;
uint8_t gCombatReportNewFile = 1;
uint8_t gOperationsReportNewFile = 1;

// The report files are named relative to the data folder itself (folder kind 0).
std::string ReportPath(const char* relative) {
  char folder[1024] = "";
  BuildDataPath(folder, static_cast<int32_t>(sizeof folder), 0, true, "");
  std::string path = folder;
  // An empty folder gets no slash, since that would turn the relative name into one at the file
  // system's root.
  if (!path.empty() && path.back() != '/') path += '/';
  path += relative;
  return ResolveFilePath(path);
}

namespace {

// Binary mode: the files get plain line feeds on every system.
FILE* OpenReport(const char* relative, bool startAnew) {
  return std::fopen(ReportPath(relative).c_str(), startAnew ? "wb" : "ab");
}

void WriteHeader(FILE* file, const char* header) {
  char text[128];
  FormatReportHeader(text, static_cast<int32_t>(sizeof text), header);
  std::fputs(text, file);
}

void AddLine(char (*lines)[REPORT_LINE_SIZE], int32_t& count, const char* text) {
  if (count >= REPORT_BUFFER_LINES) {
    count = REPORT_BUFFER_LINES - 1;
    return;
  }
  if (count < 0) count = 0;
  // Longer lines are cut to what a row holds.
  const size_t length = text ? strnlen(text, REPORT_LINE_SIZE - 1) : 0;
  // The copy is skipped at length 0 because text may then be null; the row still becomes an empty
  // line. A 600-character text has length 511 here, so its terminator lands in the row's last
  // byte.
  if (length > 0) std::memcpy(lines[count], text, length);
  lines[count][length] = '\0';
  ++count;
}

void WriteLines(FILE* file, const char (*lines)[REPORT_LINE_SIZE], int32_t count) {
  // Lines go through "%s", so a percent sign in a report is printed as it stands.
  for (int32_t i = 0; i < count && i < REPORT_BUFFER_LINES; ++i) std::fprintf(file, "%s\n", lines[i]);
}

}  // namespace

void FormatReportHeader(char* out, int32_t size, const char* header) {
  if (out == nullptr || size < 1) return;
  // The header is itself the format string and must take exactly three ints. Month 3, day 7, year
  // 42 give "03/07/42"; the year is not padded.
  std::snprintf(out, static_cast<size_t>(size), header, gCampaignState.month, gCampaignState.day,
                gCampaignState.year);
}

void AddCombatReportLine(const char* text) { AddLine(gCombatReportLines, gCombatReportLineCount, text); }

void AddOperationsReportLine(const char* text) {
  AddLine(gOperationsReportLines, gOperationsReportLineCount, text);
}

void FlushCombatReport() {
  if (gPreferences.combatReport == 0) return;
  FILE* file = OpenReport(COMBAT_REPORT_FILE, gCombatReportNewFile == 1);
  // The count and the flag are untouched here, so the lines wait for the next flush.
  if (file == nullptr) return;
  if (gCombatReportNewFile == 1) WriteHeader(file, COMBAT_REPORT_HEADER);
  WriteLines(file, gCombatReportLines, gCombatReportLineCount);
  std::fclose(file);
  gCombatReportNewFile = 0;
  gCombatReportLineCount = 0;

  // Writing the header now and clearing the flag makes the next operations flush append below it
  // instead of replacing the file.
  if (gOperationsReportNewFile == 1) {
    FILE* operations = OpenReport(OPERATIONS_REPORT_FILE, true);
    if (operations == nullptr) return;
    WriteHeader(operations, OPERATIONS_REPORT_HEADER);
    std::fclose(operations);
    gOperationsReportNewFile = 0;
  }
}

int32_t FlushOperationsReport() {
  FILE* file = OpenReport(OPERATIONS_REPORT_FILE, gOperationsReportNewFile == 1);
  if (file == nullptr) return 0;
  if (gOperationsReportNewFile == 1) WriteHeader(file, OPERATIONS_REPORT_HEADER);
  WriteLines(file, gOperationsReportLines, gOperationsReportLineCount);
  std::fclose(file);
  gOperationsReportNewFile = 0;
  gOperationsReportLineCount = 0;
  return 1;
}

void StartSigintReports() {
  for (const char* name : {JAPANESE_SIGINT_FILE, ALLIED_SIGINT_FILE}) {
    FILE* file = OpenReport(name, true);
    if (file == nullptr) continue;
    WriteHeader(file, SIGINT_REPORT_HEADER);
    std::fclose(file);
  }
}

int32_t AddSigintReportLine(const char* text, int16_t reportCode) {
  const char* name = (reportCode == 1 || reportCode == 2) ? JAPANESE_SIGINT_FILE : ALLIED_SIGINT_FILE;
  FILE* file = OpenReport(name, false);
  if (file == nullptr) return 0;
  std::fprintf(file, "%s\n", text ? text : "");
  std::fclose(file);
  return 1;
}
