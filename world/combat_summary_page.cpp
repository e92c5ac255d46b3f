/*
 * Turns the tallies of a finished combat action into two outputs at once: the rows of the display
 * page and the lines of the combat report. BuildCombatSummaryPage seeds the random stream, clears
 * the page and runs the section writers in a fixed order through one PageWriter, then flushes the
 * report. Pilot news goes to the operations report instead, and the retreat line to the combat
 * report alone. The tallies are read but not cleared here, while the one-shot marks (coastal guns
 * firing back, top scorer, lost pilot, retreating side) are used up as they are written.
 */
#include "world/combat_summary_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/engine_startup.h"
#include "engine/formatter.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/combat_state.h"
#include "world/combat_summary.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/flight.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/record_ids.h"
#include "world/report_files.h"
#include "world/ship_type_codes.h"

// Refilled from empty by each BuildCombatSummaryPage. The row numbers stored in the entries can
// have gaps, so an entry's place in the vector is not its row.
std::vector<CombatSummaryLine> gCombatSummaryPage;

namespace {

// Indexed by side number, 0 and 1, as are the per-side arrays of the tallies.
const char* const SIDE_NAMES[2] = {"Japanese", "Allied"};
const char* const SEPARATOR_LINE =
    "--------------------------------------------------------------------------------";
// The report's block separator: a line holding one space.
const char* const REPORT_SPACE = " ";
// The aircraft entries of one side the page lists at most.
constexpr int32_t AIRCRAFT_ENTRY_LIMIT = 99;
// Pilots of these ranks and above are not reported (the table ends far below).
constexpr int32_t REPORTED_RANK_LIMIT = 59;
constexpr int32_t OHKA_WEAPON = 197;
// Mission codes of the attacking flights the page lists.
constexpr int16_t MISSION_BOMBING = 1;
constexpr int16_t MISSION_MINING = 5;
constexpr int16_t MISSION_SPECIAL = 6;
constexpr int16_t MISSION_STRAFING = 8;

// The page under construction and what the report has had since its last separator.
struct PageWriter {
  // The next free row of the page. It counts rows, not lines written, so it runs ahead of the
  // page's size once a row is left empty.
  int32_t row = 0;
  bool printedSinceSpace = false;

  // Each line goes to the page and the report together, which keeps their wording the same; only
  // the spacing between lines differs.
  void Line(int32_t indent, const char* text) {
    gCombatSummaryPage.push_back({row++, indent, text});
    AddCombatReportLine(text);
    printedSinceSpace = true;
  }
  void Heading(const char* text) { Line(SUMMARY_HEADING_INDENT, text); }
  void Entry(const char* text) { Line(SUMMARY_ENTRY_INDENT, text); }
  // Leaves a gap on the page only. The report gets its gaps from Space, which in turn does not
  // move the page's row.
  void EmptyRow() { ++row; }
  void Space() {
    AddCombatReportLine(REPORT_SPACE);
    printedSinceSpace = false;
  }
  void SpaceIfPrinted() {
    if (printedSinceSpace) Space();
  }
};

void WriteTitle(PageWriter& page) {
  const CombatSummary& s = gCombatSummary;
  if (s.title[0] != '\0') {
    AddCombatReportLine(SEPARATOR_LINE);
    char line[FORMAT_LIMIT];
    // The mark is used up by the first titled page. An action without a title does not reach this
    // test and leaves the mark set for a later one.
    if (gCoastalGunsFiredBack == 1) {
      FormatString(line, "%s - Coastal Guns Fire Back!", s.title);
      gCoastalGunsFiredBack = 0;
    } else {
      // The title is passed as an argument, not as the format, so a percent sign in it is not read
      // as a conversion.
      FormatString(line, "%s", s.title);
    }
    page.Heading(line);
    page.Space();
  }
  for (const char* header : s.headerLines) {
    if (header[0] == '\0') continue;
    page.Heading(header);
    page.Space();
  }
  bool anyAction = false;
  for (const char* action : s.actionLines) {
    if (action[0] == '\0') continue;
    page.EmptyRow();
    page.Heading(action);
    page.Space();
    anyAction = true;
  }
  // A second separator after the one that followed the last action line, setting the block apart
  // in the report.
  if (anyAction) page.Space();
}

const char* AircraftName(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row ? row->name : "?";
}

// The tallied count bounds the loops over the per-type arrays, so it is held to 0-99: a count of
// 120 lists 99 entries, and one of -1 lists none.
int32_t ListedAircraftTypes(int32_t side) {
  return std::clamp(gCombatSummary.aircraftTypeCount[side], 0, AIRCRAFT_ENTRY_LIMIT);
}

void WriteAircraftInAction(PageWriter& page, bool shownOnPanel) {
  const CombatSummary& s = gCombatSummary;
  bool anyHeading = false;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t count = ListedAircraftTypes(side);
    // The separator between the two sides. When only side 1 has aircraft it is written just for a
    // shown page, so the flag affects the report as well as the display.
    if (side == 1 && count > 0 && (shownOnPanel || ListedAircraftTypes(0) > 0)) page.Space();
    if (count == 0) continue;
    char line[FORMAT_LIMIT];
    page.EmptyRow();
    FormatString(line, "%s aircraft", SIDE_NAMES[side]);
    page.Heading(line);
    anyHeading = true;
    bool printed = false;
    for (int32_t i = 0; i < count; ++i) {
      // A type can be on the list with no aircraft in action. If that holds for the side's whole
      // list, its heading is followed by "no flights".
      if (s.aircraftInAction[side][i] <= 0) continue;
      FormatString(line, "%s x %d", AircraftName(s.aircraftTypes[side][i]), s.aircraftInAction[side][i]);
      page.Entry(line);
      printed = true;
    }
    if (!printed) page.Entry("no flights");
  }
  if (anyHeading) page.Space();
}

void WriteAircraftLosses(PageWriter& page) {
  const CombatSummary& s = gCombatSummary;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t count = ListedAircraftTypes(side);
    if (count == 0) continue;
    bool heading = false;
    bool printed = false;
    char line[FORMAT_LIMIT];
    for (int32_t i = 0; i < count; ++i) {
      int32_t damaged = s.aircraftDamaged[side][i];
      const int32_t destroyed = s.aircraftDestroyed[side][i];
      // The heading waits for the first type with a loss, and tests the raw tallies before they
      // are capped and halved below.
      if (damaged + destroyed > 0 && !heading) {
        page.EmptyRow();
        FormatString(line, "%s aircraft losses", SIDE_NAMES[side]);
        page.Heading(line);
        heading = true;
      }
      // A type cannot lose more aircraft than flew: the damaged are what is left.
      if (s.aircraftInAction[side][i] < damaged + destroyed) damaged = s.aircraftInAction[side][i] - destroyed;
      // Each loss is counted twice by the tallies, once per plane and once per crew.
      const int32_t shownDestroyed = (std::max(destroyed, 0) + 1) / 2;
      // The cap above can leave a negative number: 3 in action, 4 destroyed and 1 damaged give 3 -
      // 4 = -1, shown as 0. The destroyed figure is (4 + 1) / 2 = 2, and an odd tally of 3 also
      // rounds up to 2.
      const int32_t shownDamaged = std::max(damaged, 0);
      const char* name = AircraftName(s.aircraftTypes[side][i]);
      if (shownDestroyed >= 1 && shownDamaged > 0) {
        FormatString(line, "%s: %d destroyed, %d damaged", name, shownDestroyed, shownDamaged);
      } else if (shownDestroyed >= 1) {
        FormatString(line, "%s: %d destroyed", name, shownDestroyed);
      } else if (shownDamaged > 0) {
        FormatString(line, "%s: %d damaged", name, shownDamaged);
      } else {
        continue;
      }
      page.Entry(line);
      printed = true;
    }
    // Reached when a side had aircraft listed but no entry came out. The line usually stands
    // without a heading, but follows one when the cap took away the only damage: 0 in action with
    // 2 damaged leaves 0.
    if (!printed) {
      FormatString(line, "No %s losses", SIDE_NAMES[side]);
      page.Entry(line);
    }
  }
}

const char* PilotGroupName(const Pilot& pilot) {
  return IsAirGroupId(pilot.airGroup) ? gAirGroups[pilot.airGroup].name : "";
}

// The fate of a downed pilot worth naming (a leader, or two kills or more) goes to the
// operations report; his leader link is released. The pilot is let go also when he is
// not reported: kept, he would stand as the mark later losses must beat in actions he
// had no part in, and the mark is not saved, so a loaded game would choose otherwise.
void ReportSummaryPilotFate(int32_t pilotId) {
  gNotableLostPilot = 0;
  if (!IsPilotId(pilotId)) return;
  Pilot& pilot = gPilot[pilotId];
  // The limit itself passes: rank 59 can still be reported, rank 60 cannot.
  if (pilot.rank > REPORTED_RANK_LIMIT) return;
  if (pilot.kills < 2 && pilot.leader <= 0) return;
  static const char* const FATE_FORMATS[] = {"%s %.20s of %.20s bails out and is RESCUED",
                                             "%s %.20s of %.20s bails out WOUNDED and is RESCUED",
                                             "%s %.20s of %.20s bails out and is CAPTURED",
                                             "%s %.20s of %.20s is KILLED"};
  // Fates 1 to 4 index the formats from 0, so fate 3 picks the CAPTURED line. With another value
  // nothing is written and the leader link is kept, as it is after the two tests above.
  if (pilot.fate < 1 || pilot.fate > 4) return;
  char line[FORMAT_LIMIT];
  FormatString(line, FATE_FORMATS[pilot.fate - 1], GetRankName(pilot.rank), pilot.name, PilotGroupName(pilot));
  AddOperationsReportLine(line);
  pilot.leader = 0;
}

// The text goes to the operations report, so the page receives only an empty row for each pilot,
// even when the lost pilot turns out not worth a line. Both calls also clear the mark they were
// given, so a later action does not name the same pilot again.
void WritePilotLines(PageWriter& page) {
  if (gTopScoringPilot >= 1 && gTopScoringPilot < MAX_PILOTS) {
    ReportPilotKillCredit(gTopScoringPilot);
    page.EmptyRow();
  }
  if (gNotableLostPilot > 0) {
    ReportSummaryPilotFate(gNotableLostPilot);
    page.EmptyRow();
  }
}

void WriteShips(PageWriter& page) {
  const CombatSummary& s = gCombatSummary;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t count = std::clamp(s.shipCount[side], 0, TALLY_LIST_LIMIT);
    if (count == 0) continue;
    // The first block of a page needs no separator before it; this test sees what the earlier
    // sections put on the page.
    if (!gCombatSummaryPage.empty()) page.Space();
    char line[FORMAT_LIMIT];
    FormatString(line, "%s Ships", SIDE_NAMES[side]);
    page.EmptyRow();
    page.Heading(line);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t ship = s.shipRows[side][i];
      // A row with an invalid ship number is passed over before its name or record is read. The
      // heading is already written by then.
      if (!IsShipId(ship)) continue;
      std::string text;
      char part[FORMAT_LIMIT];
      FormatShipName(static_cast<int16_t>(ship), part);
      text = part;
      // Appends one hit count to the ship's line and leaves out counts of 0. The shared buffer can
      // be reused because its text is copied into the string each time. Two bombs and one torpedo
      // give "<name>, Bomb hits 2, Torpedo hits 1".
      auto add = [&](const char* format, int32_t value) {
        if (value <= 0) return;
        FormatString(part, format, value);
        text += ", ";
        text += part;
      };
      add(ShipTypeOf(ship) == SHIP_SS ? "hits %d" : "Shell hits %d", s.shellHits[side][i]);
      add("Bomb hits %d", s.bombHits[side][i]);
      add("Torpedo hits %d", s.torpedoHits[side][i]);
      add("Kamikaze hits %d", s.kamikazeHits[side][i]);
      add("Mine hits %d", s.mineHits[side][i]);
      const Ship& row = gShips[ship];
      // The sinking comes from the tallies, the fire and damage words from the ship's present
      // record. A sunk ship gets neither of the latter. Fires of 15 read "on fire", and damage or
      // flooding of 50 reads "heavy damage".
      if (s.sunk[side][i] > 0) {
        text += ", and is sunk";
      } else {
        if (row.fires > 14) text += ",  on fire";
        if (row.damage > 49 || row.flooding > 49) text += ",  heavy damage";
      }
      page.Entry(text.c_str());
    }
  }
}

void WriteGroundLosses(PageWriter& page) {
  const CombatSummary& s = gCombatSummary;
  for (int32_t side = 0; side < 2; ++side) {
    if (s.casualties[side] <= 0 && s.gunsLost[side] <= 0 && s.vehiclesLost[side] <= 0) continue;
    // Written whenever side 1 has losses, whether or not side 0 had a block before it.
    if (side == 1) page.Space();
    char line[FORMAT_LIMIT];
    FormatString(line, "%s ground losses:", SIDE_NAMES[side]);
    page.EmptyRow();
    page.Heading(line);
    if (s.casualties[side] > 0) {
      // Each blurred figure draws from the same random stream, so the order casualties, guns,
      // vehicles is part of the result: swapping two of them changes the numbers reported for the
      // same action.
      FormatString(line, "%d casualties reported", FogReportValue(s.casualties[side]));
      page.Entry(line);
    }
    if (s.gunsLost[side] > 0) {
      FormatString(line, "Guns lost %d", FogReportValue(s.gunsLost[side]));
      page.Entry(line);
    }
    if (s.vehiclesLost[side] > 0) {
      FormatString(line, "Vehicles lost %d", FogReportValue(s.vehiclesLost[side]));
      page.Entry(line);
    }
  }
}

// The name of the device hit at a location, null when the location, slot or device
// read from the tallies is out of range.
const char* HitDeviceName() {
  const CombatSummary& s = gCombatSummary;
  if (!IsLocationId(s.deviceHitLocation) || s.deviceHitSlot < 0 || s.deviceHitSlot >= TOE_SLOTS) return nullptr;
  const int16_t device = gLocations[s.deviceHitLocation].devices[s.deviceHitSlot];
  return IsDeviceId(device) ? gDevices[device].name : nullptr;
}

void WriteBaseHits(PageWriter& page) {
  const CombatSummary& s = gCombatSummary;
  char line[FORMAT_LIMIT];
  bool printed = false;
  // The atomic count is printed as tallied, while the device and facility counts below pass
  // through the fog of war.
  if (s.atomicBombHits != 0) {
    FormatString(line, "ATOMIC BOMB hits %d", s.atomicBombHits);
    page.Heading(line);
    page.Space();
    printed = true;
  }
  if (s.deviceHits != 0) {
    // With no valid device to name, the line is dropped and no random number is drawn for it.
    if (const char* name = HitDeviceName()) {
      FormatString(line, "%.20s hits %d", name, FogReportValue(s.deviceHits));
      page.Heading(line);
      printed = true;
    }
  }
  // The order of this table is both the order of the lines and the order of the random draws. A
  // facility without hits draws nothing.
  const struct {
    const char* format;
    int32_t hits;
  } FACILITY_HITS[] = {{"Airbase hits %d", s.airbaseHits},   {"Airbase fuel hits %d", s.airbaseFuelHits},
                       {"Airbase supply hits %d", s.airbaseSupplyHits}, {"Runway hits %d", s.runwayHits},
                       {"Port hits %d", s.portHits},         {"Port fuel hits %d", s.portFuelHits},
                       {"Port supply hits %d", s.portSupplyHits}};
  for (const auto& facility : FACILITY_HITS) {
    if (facility.hits == 0) continue;
    FormatString(line, facility.format, FogReportValue(facility.hits));
    page.Heading(line);
    printed = true;
  }
  if (printed) page.Space();
}

// Kinds for which the page gives a fixed bombing height in place of the flight's own altitude. The
// first test takes in the whole range of kinds from 0 up to the dive bomber.
bool IsBombingKind(uint8_t kind) {
  return kind <= KIND_DIVE_BOMBER || kind == KIND_FLOAT_PLANE || kind == KIND_FLOAT_FIGHTER;
}

void WriteAttackingFlights(PageWriter& page) {
  if (!IsLocationId(gRaidTarget)) return;
  const Location& target = gLocations[gRaidTarget];
  // Flight slot 0 is not used as a flight here, and the slot count is held to the table's size.
  const int32_t end = std::min<int32_t>(gFlightSlotCount, MAX_FLIGHTS);
  bool heading = false;
  for (int32_t id = 1; id < end; ++id) {
    const Flight& flight = gFlights[id];
    // A flight belongs to this raid when target and distance class both match the action's values.
    // Those globals must therefore still hold the raid's values when the page is built.
    if (flight.target != gRaidTarget || flight.distance != gRaidDistance || flight.planeCount <= 0) continue;
    // The flight must also be bound for the hex where the target now stands.
    if (flight.destX != target.x || flight.destY != target.y) continue;
    const int16_t mission = flight.mission;
    const int32_t feet = flight.altitude;
    // Strafing is listed only below 200 feet and against a target numbered below FIRST_TF_ID; the
    // other three missions are listed at any height.
    const bool listed = mission == MISSION_BOMBING || mission == MISSION_MINING || mission == MISSION_SPECIAL ||
                        (mission == MISSION_STRAFING && feet < 200 && gRaidTarget < FIRST_TF_ID);
    if (!listed) continue;
    if (!heading) {
      page.EmptyRow();
      page.Heading("Aircraft Attacking:");
      heading = true;
    }
    const AircraftType* type = FindAircraftType(flight.aircraftType);
    const char* name = type ? type->name : "?";
    const int32_t n = flight.planeCount;
    char line[FORMAT_LIMIT];
    // Height is tested before the mission, so the order of these branches decides the wording. At
    // 150 feet a bombing flight is "attacking", at 200 to 399 feet every listed flight is
    // "launching torpedoes", and only from 400 feet do the mission and the type count.
    if (feet < 200) {
      FormatString(line, mission == MISSION_STRAFING ? "%2d x %.20s strafing at %d feet" : "%2d x %.20s attacking at %d feet",
                   n, name, feet);
    } else if (feet < 400) {
      FormatString(line, "%2d x %.20s launching torpedoes at %d feet", n, name, feet);
    } else if (mission == MISSION_BOMBING && type && type->specialWeapon == OHKA_WEAPON) {
      FormatString(line, "%2d x %.20s ohka bombing", n, name);
    } else if (mission == MISSION_MINING) {
      FormatString(line, "%2d x %.20s laying mines at %d feet", n, name, feet);
    } else if (type && IsBombingKind(type->kind)) {
      FormatString(line, "%2d x %.20s bombing at 2000 feet", n, name);
    } else if (mission == MISSION_BOMBING) {
      FormatString(line, "%2d x %.20s bombing at %d feet", n, name, feet);
    } else if (mission == MISSION_SPECIAL) {
      FormatString(line, "%2d x %.20s using special device at %d feet", n, name, feet);
    } else {
      FormatString(line, "%2d x %.20s attacking at %d feet", n, name, feet);
    }
    page.Entry(line);
  }
}

// The retreat goes to the combat report only, not on the page.
void WriteRetreat() {
  const CombatSummary& s = gCombatSummary;
  // The retreat is told only for an action without ships or aircraft in its tallies, judged by the
  // raw counts and not by what the page printed.
  const bool nothingListed = s.shipCount[0] == 0 && s.shipCount[1] == 0 && s.aircraftTypeCount[0] == 0 &&
                             s.aircraftTypeCount[1] == 0;
  if (nothingListed && (gRetreatingSide == 0 || gRetreatingSide == 1)) {
    AddCombatReportLine(REPORT_SPACE);
    AddCombatReportLine(gRetreatingSide == 0 ? "Defeated Japanese Units Retreating!"
                                             : "Defeated Allied Units Retreating!");
  }
  // Cleared to "no side" even when nothing was written, so a retreat is not told again after a
  // later action. The value is -1 because 0 is a real side.
  gRetreatingSide = -1;
}

}  // namespace

// Blurs a figure by up to half, up or down. A first draw above 19 raises it, a lower one reduces
// it, and a second draw gives the percentage: 10 raised by 30 is 10 + 300 / 100 = 13, and 10
// lowered by 50 is 5. Whole-number division leaves small figures alone: 1 raised by 49 stays 1.
// With fog of war off the value returns unchanged and no draw is made.
int32_t FogReportValue(int32_t v) {
  if (gPreferences.fogOfWar == 0) return v;
  // The product with the percentage can pass the 32-bit range, so the sum is done in 64 bits and
  // cut back at the end.
  const int64_t value = v;
  int64_t result;
  if (gRandom3.GetRandomBelow(100) > 19)
    result = value + value * gRandom3.GetRandomBelow(50) / 100;
  else
    result = value - value * gRandom3.GetRandomOneTo(50) / 100;
  // A real loss is never reported as none.
  if (v > 0 && result <= 0) result = 1;
  // Blurring up a figure near the top of the range must not wrap it negative.
  if (result > INT32_MAX) result = INT32_MAX;
  return static_cast<int32_t>(result);
}

// Writes the line to the operations report and clears the top scorer, whichever pilot was passed.
// An invalid number returns before either step.
void ReportPilotKillCredit(int32_t pilotId) {
  if (!IsPilotId(pilotId)) return;
  const Pilot& pilot = gPilot[pilotId];
  char line[FORMAT_LIMIT];
  FormatString(line, "%s %.20s of %.20s is credited with kill number %d", GetRankName(pilot.rank), pilot.name,
               PilotGroupName(pilot), pilot.kills);
  AddOperationsReportLine(line);
  gTopScoringPilot = 0;
}

void BuildCombatSummaryPage(bool shownOnPanel) {
  // The same action in the same turn always shows the same blurred figures.
  gRandom3.SeedRandom(static_cast<uint32_t>(gCampaignState.turn * 2 + 9797));
  gCombatSummaryPage.clear();
  PageWriter page;
  WriteTitle(page);
  WriteAircraftInAction(page, shownOnPanel);
  WriteAircraftLosses(page);
  WritePilotLines(page);
  // Closes the losses block only if something was printed since the last separator, so the report
  // does not get two in a row here.
  page.SpaceIfPrinted();
  if (gCombatSummary.coastalGunShots > 0) {
    char line[FORMAT_LIMIT];
    FormatString(line, "%d Coastal gun shots fired in defense.", gCombatSummary.coastalGunShots);
    page.Heading(line);
  }
  WriteShips(page);
  WriteGroundLosses(page);
  WriteBaseHits(page);
  WriteAttackingFlights(page);
  WriteRetreat();
  // Comes last, once every section, including the retreat written only to the report, has added
  // its lines.
  FlushCombatReport();
}
