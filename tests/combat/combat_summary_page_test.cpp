// The combat summary: the page and the report lines made of an action's tallies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "combat/air_phases.h"
#include "engine/engine_startup.h"
#include "tests/support/air_raid_fixture.h"
#include "world/air_group.h"
#include "world/aircraft_tally.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/combat_summary_page.h"
#include "world/combat_tallies.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/report_files.h"
#include "world/ship_type_codes.h"

namespace {

// The two pointers are taken as a range, so only the lines below the count are copied. Older text
// beyond it in the buffer is left out.
std::vector<std::string> CombatReportLines() {
  return {gCombatReportLines, gCombatReportLines + gCombatReportLineCount};
}
std::vector<std::string> OperationsReportLines() {
  return {gOperationsReportLines, gOperationsReportLines + gOperationsReportLineCount};
}
std::vector<std::string> PageTexts() {
  std::vector<std::string> texts;
  for (const CombatSummaryLine& line : gCombatSummaryPage) texts.push_back(line.text);
  return texts;
}
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line == text) return true;
  }
  return false;
}
// Searching backwards from position 0 can match only at the very start, so this is a test for a
// prefix.
bool AnyStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

// Clears the whole field first and copies at most one byte less than its size, so the name stays
// terminated and a longer one is cut.
void NameAircraftType(int32_t type, const char* name) {
  std::memset(gAircraftTypes[type].name, 0, sizeof gAircraftTypes[type].name);
  std::strncpy(gAircraftTypes[type].name, name, sizeof gAircraftTypes[type].name - 1);
}

// Resets the counts only. The old text stays in the buffers, but the readers above stop at the
// count.
void ClearReportBuffers() {
  gCombatReportLineCount = 0;
  gOperationsReportLineCount = 0;
}

// Combat report writing is off, so the summary's lines stay in the buffer to be read.
class CombatSummaryPageTest : public AirWorldTest {
 protected:
  void SetUp() override {
    AirWorldTest::SetUp();
    ClearCombatSummary();
    ClearReportBuffers();
    gPreferences.combatReport = 0;
    gPreferences.fogOfWar = 0;
    // The value -1 stands for no side retreating; 0 is the Japanese side and 1 the Allied one.
    gRetreatingSide = -1;
    gTopScoringPilot = gNotableLostPilot = 0;
    NameAircraftType(10, "Val");
    NameAircraftType(11, "Betty");
    NameAircraftType(80, "Wildcat");
  }
  // Preferences, buffers and the page are globals that outlive the fixture, so they are put back
  // before the base class takes down its world.
  void TearDown() override {
    gPreferences.combatReport = 1;
    ClearReportBuffers();
    gCombatSummaryPage.clear();
    AirWorldTest::TearDown();
  }
  // TallyAircraftLosses gives the type its entry in the summary, and the loop then finds that
  // entry and fills in the other two counts. Types below 76 go to side 0, so 10 and 11 are
  // Japanese and 80 is Allied. The loss call comes first even when nothing was destroyed, because
  // the loop cannot add an entry.
  static void TallyAircraft(int32_t type, int32_t inAction, int32_t damaged, int32_t destroyed) {
    TallyAircraftLosses(type, destroyed);
    const int32_t side = type < 76 ? 0 : 1;
    for (int32_t i = 0; i < gCombatSummary.aircraftTypeCount[side]; ++i) {
      if (gCombatSummary.aircraftTypes[side][i] != type) continue;
      gCombatSummary.aircraftInAction[side][i] = inAction;
      gCombatSummary.aircraftDamaged[side][i] = damaged;
    }
  }
};

TEST_F(CombatSummaryPageTest, AircraftLossesShowHalfTheDestroyedCountAndNeverMoreThanFlew) {
  TallyAircraft(10, 9, 0, 3);   // three destruction counts show as two planes
  TallyAircraft(11, 4, 5, 3);   // more damaged than flew: the rest of the four
  TallyAircraft(80, 6, 0, 0);   // flew and lost nothing
  BuildCombatSummary();
  const auto report = CombatReportLines();
  // Halving rounds up: 3 destruction counts show as 2 planes, not 1. For Betty, 2 destroyed and 1
  // damaged stay within the 4 that flew, although 5 were tallied as damaged.
  for (const char* line : {"Japanese aircraft", "Val x 9", "Betty x 4", "Allied aircraft", "Wildcat x 6",
                           "Japanese aircraft losses", "Val: 2 destroyed", "Betty: 2 destroyed, 1 damaged",
                           "No Allied losses"}) {
    EXPECT_TRUE(Contains(report, line)) << line;
  }
  EXPECT_EQ(gCombatSummary.aircraftTypeCount[0], 0) << "the tallies are cleared for the next action";
  EXPECT_TRUE(gCombatSummaryPage.empty()) << "a summary that is only written keeps no page";
}

TEST_F(CombatSummaryPageTest, ShipLinesListEachKindOfHitAndTheShipsState) {
  PlaceShip(12, 1, SHIP_SS, 0, "I-170");
  PlaceShip(3005, 2, 7, 0, "Houston");
  PlaceShip(3006, 3, 7, 0, "Marblehead");
  PlaceShip(3007, 4, 7, 0, "Peary");
  // The second argument says what is recorded: 0 a plain hit, 1 a bomb, 2 a torpedo, 3 the sinking
  // and 4 a kamikaze. With -1 the ship is listed without a hit.
  TallyCombatShip(12, 0);
  TallyCombatShip(12, 0);
  TallyCombatShip(3005, 1);
  TallyCombatShip(3005, 2);
  TallyCombatShip(3005, 3);
  TallyCombatShip(3006, 4);
  // Fire and damage are taken from the ship's record when the summary is built, not from the
  // tally, so they can be set after the hit but must be set before the build.
  gShips[3006].fires = 20;
  gShips[3006].flooding = 50;
  TallyCombatShip(3007, -1);
  // Set although ships took part. The retreat line must then be left out, yet the side must still
  // go back to -1, so that a later summary does not report it.
  gRetreatingSide = 1;
  BuildCombatSummary();
  const auto report = CombatReportLines();
  // Returns the first report line that contains the name, or an empty string, which makes the
  // checks for hit text fail if the ship is not listed.
  auto lineOf = [&](const char* name) {
    for (const std::string& line : report) {
      if (line.find(name) != std::string::npos) return line;
    }
    return std::string();
  };
  EXPECT_TRUE(Contains(report, "Japanese Ships"));
  EXPECT_TRUE(Contains(report, "Allied Ships"));
  EXPECT_NE(lineOf("I-170").find(", hits 2"), std::string::npos) << "a submarine's shell hits are depth charges";
  EXPECT_NE(lineOf("Houston").find(", Bomb hits 1, Torpedo hits 1, and is sunk"), std::string::npos);
  EXPECT_NE(lineOf("Marblehead").find(", Kamikaze hits 1,  on fire,  heavy damage"), std::string::npos);
  EXPECT_EQ(lineOf("Peary").find(","), std::string::npos) << "a ship listed without hits shows its name only";
  EXPECT_FALSE(Contains(report, "Defeated Allied Units Retreating!")) << "ships took part: no retreat line";
  EXPECT_EQ(gRetreatingSide, -1);
}

// Shown on the panel, the summary's report marks off the Allied aircraft whenever they
// flew; only written, it does so only between the two sides' lists.
TEST_F(CombatSummaryPageTest, OnlyAShownSummarySeparatesAlliedAircraftThatFlewAlone) {
  struct Case {
    bool shown;
    std::vector<std::string> opening;
  };
  const std::string dashes(80, '-');
  for (const Case& c : {Case{true, {dashes, "Raid on Port Moresby", " ", " ", "Allied aircraft", "Wildcat x 4"}},
                        Case{false, {dashes, "Raid on Port Moresby", " ", "Allied aircraft", "Wildcat x 4"}}}) {
    ClearReportBuffers();
    SetCombatSummaryTitle("Raid on Port Moresby");
    TallyAircraftType(80, 2, 4);
    if (c.shown) ShowCombatSummary();
    else BuildCombatSummary();
    auto report = CombatReportLines();
    // Only the opening is compared, so the rest is cut off. Taking the smaller size keeps a report
    // that is too short from being padded with empty lines.
    report.resize(std::min(report.size(), c.opening.size()));
    EXPECT_EQ(report, c.opening) << (c.shown ? "shown" : "written only");
  }
}

TEST_F(CombatSummaryPageTest, AnEmptyActionWritesOnlyTheRetreatOfTheBeatenSide) {
  gRetreatingSide = 1;
  BuildCombatSummary();
  // Without a title or tallies there is no dashed heading, only a blank line and the retreat.
  EXPECT_EQ(CombatReportLines(), (std::vector<std::string>{" ", "Defeated Allied Units Retreating!"}));
  EXPECT_EQ(gRetreatingSide, -1);
}

TEST_F(CombatSummaryPageTest, FogBlursBaseHitsTheSameWayForTheSameTurn) {
  gCombatSummary.airbaseHits = 7;
  BuildCombatSummary();
  EXPECT_TRUE(Contains(CombatReportLines(), "Airbase hits 7")) << "exact without fog of war";

  gPreferences.fogOfWar = 1;
  std::vector<std::string> firstRun;
  for (int run = 0; run < 2; ++run) {
    ClearReportBuffers();
    // Set again on each run, because building a summary clears the tallies.
    gCombatSummary.airbaseHits = 7;
    gRandom3.GetRandomWord();  // whatever drew before, the summary reseeds
    BuildCombatSummary();
    const auto report = CombatReportLines();
    std::string shown;
    for (const std::string& line : report) {
      if (line.rfind("Airbase hits ", 0) == 0) shown = line;
    }
    // "Airbase hits " is 13 characters long, so the number starts at index 13. The limits of 4 and
    // 10 allow the true 7 to be blurred by up to 3 either way.
    const int value = std::stoi(shown.substr(13));
    EXPECT_GE(value, 4);
    EXPECT_LE(value, 10);
    // The whole report of the second run must match the first, not just the airbase line.
    if (run == 0) firstRun = report;
    else EXPECT_EQ(report, firstRun);
  }
}

TEST_F(CombatSummaryPageTest, PilotLinesGoToTheOperationsReportOnlyForNotablePilots) {
  std::strcpy(gAirGroups[5].name, "Tainan Ku");
  gPilot[7] = Pilot{};
  std::strcpy(gPilot[7].name, "Sakai");
  gPilot[7].airGroup = 5;
  gPilot[7].kills = 1;
  gPilot[7].fate = 4;
  gNotableLostPilot = 7;
  BuildCombatSummary();
  EXPECT_TRUE(OperationsReportLines().empty()) << "one kill and no leader: not reported";
  // The pilot is dropped from the summary even when no line was written, which is why the number
  // is set again below.
  EXPECT_EQ(gNotableLostPilot, 0);

  // A leader link is enough to make the same pilot notable, still with one kill.
  gPilot[7].leader = 3;
  gNotableLostPilot = 7;
  // Copied after the leader link is set, so pilot 8 shares the name, group and fate of pilot 7 and
  // differs only in kills. The credit line comes first in the report and the loss second.
  gPilot[8] = gPilot[7];
  gPilot[8].kills = 4;
  gTopScoringPilot = 8;
  BuildCombatSummary();
  const auto lines = OperationsReportLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Sakai of Tainan Ku"), std::string::npos);
  EXPECT_NE(lines[0].find("is credited with kill number 4"), std::string::npos);
  EXPECT_NE(lines[1].find("Sakai of "), std::string::npos);
  EXPECT_NE(lines[1].find(" is KILLED"), std::string::npos);
  EXPECT_EQ(gPilot[7].leader, 0) << "the lost pilot's leader link is released";
  EXPECT_EQ(gTopScoringPilot, 0);
}

TEST_F(CombatSummaryPageTest, CoastalGunsMarkTheTitleAndCountTheirShots) {
  SetCombatSummaryTitle("Naval bombardment of Wake Island");
  // The flag and the shot count are separate: the flag adds the words to the title, and the count
  // gives the line about shots fired.
  gCoastalGunsFiredBack = 1;
  CountCoastalGunFire(0, 12);
  BuildCombatSummary();
  const auto report = CombatReportLines();
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[0], std::string(80, '-'));
  EXPECT_EQ(report[1], "Naval bombardment of Wake Island - Coastal Guns Fire Back!");
  EXPECT_EQ(report[2], " ");
  EXPECT_TRUE(Contains(report, "12 Coastal gun shots fired in defense."));
  EXPECT_EQ(gCoastalGunsFiredBack, 0);
}

// The page a shown summary keeps while the display is open.
class PageWatcher final : public PlayerNotices {
 public:
  // Registers this object by its address, so the destructor has to remove it again before the
  // pointer goes stale. Copying is ruled out because a copy's destructor would remove the original
  // from service.
  PageWatcher() { InstallPlayerNotices(this); }
  ~PageWatcher() override { InstallPlayerNotices(nullptr); }
  PageWatcher(const PageWatcher&) = delete;
  PageWatcher& operator=(const PageWatcher&) = delete;
  // Copies the text at the moment of display, since the page is a single global that the next
  // summary uses again.
  void ShowCombatDisplay() override { pages.push_back(PageTexts()); }
  std::vector<std::vector<std::string>> pages;
};

class RaidSummaryTest : public AirRaidTest {
 protected:
  void SetUp() override {
    AirRaidTest::SetUp();
    gCampaignState.hour = 12;
    ClearCombatSummary();
    ClearReportBuffers();
    gPreferences.combatReport = 0;
    // Summaries have to be shown here, because the watcher records a page only when the display
    // opens.
    gPreferences.hideCombatSummaries = 0;
  }
  void TearDown() override {
    gPreferences.combatReport = 1;
    ClearReportBuffers();
    gCombatSummaryPage.clear();
    AirRaidTest::TearDown();
  }
};

TEST_F(RaidSummaryTest, ARaidsSummaryListsItsPlanesLossesAndHitsOnPageAndReport) {
  // Must exist before the phase runs, or the displays opened during it would go unrecorded.
  PageWatcher watcher;
  RunAirOperationsPhase();
  // Stops the test if nothing was shown, since front() on an empty list is undefined.
  ASSERT_FALSE(watcher.pages.empty());
  const auto& page = watcher.pages.front();
  const auto report = CombatReportLines();
  // The seeded raid: both sides' planes, each side's losses, and the attackers by
  // altitude (dive bombers shown at their release height).
  for (const char* line : {"Japanese aircraft", "Val x 9", "Betty x 9", "Zero x 9", "Allied aircraft", "Wildcat x 4",
                           "No Japanese losses", "No Allied losses", "Aircraft Attacking:",
                           " 9 x Val bombing at 2000 feet"}) {
    EXPECT_TRUE(Contains(page, line)) << line;
    EXPECT_TRUE(Contains(report, line)) << line;
  }
  // Only the start of the line is compared, which leaves the height open. This line accounts for
  // four of the nine Bettys.
  EXPECT_TRUE(AnyStarting(page, " 4 x Betty bombing at ")) << "level bombers at their own height";
  EXPECT_EQ(gCombatSummary.aircraftTypeCount[0], 0) << "cleared once the display closed";
  EXPECT_EQ(gCombatSummary.aircraftTypeCount[1], 0);
}

}  // namespace
