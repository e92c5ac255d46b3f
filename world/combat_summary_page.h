#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The page of the combat summary: the lines the summary panel lists for the action
// just resolved, built from the tallies together with the combat report lines.

// One line of the page: a heading (indent 10) or an entry (indent 20) on its row.
struct CombatSummaryLine {
  int32_t row;
  int32_t indent;
  std::string text;
};
constexpr int32_t SUMMARY_HEADING_INDENT = 10;
constexpr int32_t SUMMARY_ENTRY_INDENT = 20;

// The page of the last summary built; the summary panel shows it.
extern std::vector<CombatSummaryLine> gCombatSummaryPage;

// A report figure as the player may see it: blurred by up to half while fog of war is
// on (from gRandom3), never shown as 0 when it is above 0.
int32_t FogReportValue(int32_t v);
// Writes a pilot's kill credit to the operations report and clears the kill-credit
// pilot; nothing for an id outside the pilot table.
void ReportPilotKillCredit(int32_t pilot);
// Builds the page from the tallies, writes its lines to the combat report (and the
// pilot lines to the operations report), flushes the combat report and clears the
// retreating side. The page stays for the summary panel; the tallies stay until the
// caller clears them. A summary shown on the panel separates the Allied aircraft in the
// report whenever there are some; one only written, only when both sides flew.
void BuildCombatSummaryPage(bool shownOnPanel);
