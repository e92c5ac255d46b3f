/*
 * Runs the hub of scores and statistics: a modal loop that draws the page, polls for a button and
 * opens the statistics screen whose id comes back. Each redraw tallies aircraft, ships and bases
 * afresh from the world tables into one SideTallies per side, and the column drawers combine these
 * with the running counters of the campaign state. The Manchukuo garrison is the exception: it is
 * counted once before the loop and handed down, because counting refreshes shared totals.
 * gRedrawScreen steers the loop; it is raised on opening and after a statistics screen returns,
 * and lowered at the end of a draw.
 */
#include "screens/units/scoring_screen.h"

#include <algorithm>
#include <array>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/track_player.h"
#include "screens/airnaval/aircraft_losses.h"
#include "screens/airnaval/aircraft_reinforcement_schedule.h"
#include "screens/airnaval/pilot_lists.h"
#include "screens/airnaval/pilot_pools.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_reinforcement_schedule.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/value_column.h"
#include "screens/units/ground_reinforcements.h"
#include "screens/units/industry_lists.h"
#include "turn/location_totals.h"
#include "turn/victory.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

constexpr int32_t REFERENCE_Y = 130;  // the reference line of layout mode 1
constexpr int32_t SOUND_SLOT = 104;
constexpr int32_t SOUND = 1040;
constexpr int32_t BUTTON_X = 550, LABEL_X = 570;
constexpr int32_t EXIT_X = 700, EXIT_LABEL_X = 720, EXIT_Y = 423;
// Aircraft types 1 to 75 are tallied as Japanese and 76 to 249 as Allied. Ships are split the same
// way by id, with the Allied ones from 3000 up.
constexpr int16_t LAST_JAPANESE_AIRCRAFT_TYPE = 75;
constexpr int16_t LAST_AIRCRAFT_TYPE = 249;
constexpr int32_t FIRST_ALLIED_SHIP = 3000;
constexpr int16_t MANCHUKUO_AREA = 7;
constexpr int32_t MANCHUKUO_GARRISON_NEEDED = 500;
// IsFullMapWindow takes the map for the full one when either coordinate of its bottom right corner
// equals this edge.
constexpr int16_t FULL_MAP_EDGE = 149;

// The hub's tallies and figures are kept and shown whole: cut to 16 bits, a long
// campaign's sorties, losses or score would show as a negative number.
struct SideTallies {
  // Today's count comes from the turn's tallies, the campaign's from the running losses. Both
  // cover every cause of loss; DrawSideColumn takes the causes apart.
  int32_t aircraftToday = 0, aircraftCampaign = 0;
  int32_t shipsSunk = 0, sunkPoints = 0;
  int32_t shipsDamaged = 0, damagePoints = 0;
  int32_t basesHeld = 0, basePoints = 0;
};

// Walks the three world tables once, adding each record to its side's entry. The result is indexed
// by side constant, so those constants must stay within 0 and 1.
std::array<SideTallies, 2> TallyBothSides() {
  std::array<SideTallies, 2> t{};
  const CampaignState& cs = gCampaignState;
  for (int16_t type = 1; type <= LAST_AIRCRAFT_TYPE; ++type) {
    // Unused type slots, without a speed, and types with no campaign loss are passed over. Today's
    // losses are therefore added only for types that have a campaign loss too.
    if (gAircraftTypes[type].maxSpeed <= 0 || cs.aircraftLosses[type] <= 0) continue;
    SideTallies& s = t[type <= LAST_JAPANESE_AIRCRAFT_TYPE ? SIDE_JAPANESE : SIDE_ALLIED];
    s.aircraftCampaign += cs.aircraftLosses[type];
    s.aircraftToday += cs.turnTallies[type];
  }
  // Under fog of war, before the last turn, the enemy's losses are known only from the
  // turn after they are reported, and the enemy's damage not at all.
  const bool fogged = gPreferences.fogOfWar != 0 && cs.turn < cs.lastTurn;
  for (int32_t id = 1; id < MAX_SHIPS; ++id) {
    const Ship& ship = gShips[id];
    // The side comes from the id alone: ship 2999 is Japanese, ship 3000 Allied.
    const int16_t side = id < FIRST_ALLIED_SHIP ? SIDE_JAPANESE : SIDE_ALLIED;
    const bool enemy = side != gViewingSide;
    const uint16_t points = static_cast<uint16_t>(ShipVictoryPoints(static_cast<int16_t>(id)));
    SideTallies& s = t[side];
    // A ship counts as sunk only when both hold: an arrival turn above 10000 and flooding above
    // 90. A ship with one of the two goes on to the damage reckoning.
    if (ship.arrivalTurn > 10000 && ship.flooding > 90) {
      // On turn 40 an enemy loss with report turn 40 is left out, and it appears from turn 41. The
      // ship is skipped whole, so it does not show up among the damaged ones either.
      if (fogged && ship.lossReportTurn >= cs.turn && enemy) continue;
      ++s.shipsSunk;
      s.sunkPoints += points;
      continue;
    }
    if (fogged && enemy) continue;
    // Damage is worth points * damage / 200, rounded down, so damage of 100 gives half the ship's
    // points. A ship worth 100 points at damage 30 adds 15; one worth 3 points at damage 60 gives
    // 180 / 200 = 0 and is not counted as damaged.
    const int32_t damage = static_cast<int32_t>(points) * ship.damage / 200;
    s.damagePoints += damage;
    if (damage > 0) ++s.shipsDamaged;
  }
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const Location& row = gLocations[base];
    bool layOutPending = false;
    // A base counts only when it has no arrival turn of 1 or later, is valid, and has a port or an
    // airfield; either of the two is enough.
    if (row.arrivalTurn >= 1 || !IsLocationValidAsItStands(base, layOutPending) || (row.port <= 0 && row.airfield <= 0))
      continue;
    // Every side value other than the Japanese one falls to the Allied entry, which also keeps the
    // index inside the array.
    SideTallies& s = t[row.side == SIDE_JAPANESE ? SIDE_JAPANESE : SIDE_ALLIED];
    ++s.basesHeld;
    s.basePoints += BaseVictoryPoints(base);
  }
  return t;
}

bool IsFullMapWindow() {
  return gCampaignState.mapBottomRight[0] == FULL_MAP_EDGE || gCampaignState.mapBottomRight[1] == FULL_MAP_EDGE;
}

// The turn counters lie in pairs, one row for each kind and one cell for each side: row 3, side 1
// is at 3 * 2 + 1 = 7.
int32_t TurnCount(int32_t row, int16_t side) { return gCampaignState.turnCounters.counts[row * 2 + side]; }

// A y below the reference line, as a screen position.
int32_t Y(int32_t offset) { return DesignY(REFERENCE_Y + offset); }

// The title stands at y and the two figures 10 and 20 design units below it, so a block takes
// three lines. DrawSideColumn sets its blocks 40 apart.
void DrawPair(int32_t x, int32_t y, const char* title, int32_t today, int32_t campaign) {
  DrawFormattedText(x, Y(y), "%s", title);
  DrawFormattedText(x, Y(y + 10), "Today:       %d", today);
  DrawFormattedText(x, Y(y + 20), "Campaign:  %d", campaign);
}

void DrawSideColumn(int16_t side, const SideTallies& t) {
  const CampaignState& cs = gCampaignState;
  const int32_t x = DesignX(side == SIDE_ALLIED ? 60 : 180);
  DrawFormattedText(x, Y(15), "%s", side == SIDE_ALLIED ? "ALLIED" : "JAPANESE");
  DrawPair(x, 35, "Sorties", TurnCount(TURN_SORTIES, side), cs.sorties[side]);
  // No counter is read for air-to-air losses; they are what remains of all losses after ground,
  // flak and operational ones. With 20 aircraft lost today, 5 on the ground, 3 to flak and 4
  // operational, 8 is shown. Today's and the campaign's figures must each be taken from their own
  // total.
  const int32_t todayOthers =
      TurnCount(TURN_GROUND_LOSSES, side) + TurnCount(TURN_FLAK_LOSSES, side) + TurnCount(TURN_OPERATIONAL_LOSSES, side);
  const int32_t campaignOthers = cs.groundLosses[side] + cs.flakLosses[side] + cs.operationalLosses[side];
  DrawPair(x, 75, "Air-to-Air Losses", t.aircraftToday - todayOthers, t.aircraftCampaign - campaignOthers);
  DrawPair(x, 115, "Destroyed on field", TurnCount(TURN_GROUND_LOSSES, side), cs.groundLosses[side]);
  DrawPair(x, 155, "Destroyed by Flak", TurnCount(TURN_FLAK_LOSSES, side), cs.flakLosses[side]);
  DrawPair(x, 195, "Operational Losses", TurnCount(TURN_OPERATIONAL_LOSSES, side), cs.operationalLosses[side]);
}

void DrawScoringColumn(const std::array<SideTallies, 2>& t) {
  const CampaignState& cs = gCampaignState;
  const SideTallies& allied = t[SIDE_ALLIED];
  const SideTallies& japanese = t[SIDE_JAPANESE];
  // One row of the column; y is an offset below the reference line, as Y() expects.
  struct Line {
    int32_t y;
    const char* label;
    int32_t value;
  };
  // Army loss points are shown as a twelfth of the stored value, rounded down, and strategic
  // losses doubled: stored values of 250 and 30 show as 20 and 60.
  const Line lines[] = {
      {35, "Allied Bases Controlled:", allied.basesHeld},
      {45, "Allied Base Points:", allied.basePoints},
      {65, "Japanese Bases Controlled:", japanese.basesHeld},
      {75, "Japanese Base Points:", japanese.basePoints},
      {95, "Allied Aircraft/Points lost:", allied.aircraftCampaign},
      {105, "Japanese Aircraft/Points lost:", japanese.aircraftCampaign},
      {125, "Allied Army Loss Points:", cs.armyLossPoints[SIDE_ALLIED] / 12},
      {135, "Japanese Army Loss Points:", cs.armyLossPoints[SIDE_JAPANESE] / 12},
      {155, "Allied Ships Sunk:", allied.shipsSunk},
      {165, "Points for Sunk Allied Ships:", allied.sunkPoints},
      {185, "Japanese Ships Sunk:", japanese.shipsSunk},
      {195, "Points for Sunk Japanese Ships:", japanese.sunkPoints},
      {215, "Allied Stategic Losses:", cs.strategicLosses[SIDE_ALLIED] * 2},
      {225, "Japanese Strategic Losses:", cs.strategicLosses[SIDE_JAPANESE] * 2},
  };
  const Line damaged[] = {
      {245, "Allied Ships Damaged:", allied.shipsDamaged},
      {255, "Points for Damaged Allied Ships:", allied.damagePoints},
      {275, "Japanese Ships Damaged:", japanese.shipsDamaged},
      {285, "Points for Damaged Japanese Ships:", japanese.damagePoints},
  };
  // The damaged-ship rows depend on a setting of the campaign. The same flag governs the measuring
  // and the drawing, so hidden labels never push the values to the right.
  const bool showDamaged = cs.scoreDamagedShips == 1;
  const int32_t labelX = DesignX(325);
  // The values stand in one column, past the widest label shown: the longest labels
  // run past the column's place in this font.
  int32_t widest = 0;
  // All labels are measured before anything is drawn, since every row needs the final column
  // position.
  for (const Line& line : lines) widest = std::max(widest, GetTextWidth(line.label));
  if (showDamaged)
    for (const Line& line : damaged) widest = std::max(widest, GetTextWidth(line.label));
  const int32_t valueX = ValueX(DesignX(500), labelX + widest);
  DrawFormattedText(labelX, Y(15), "SCORING");
  auto draw = [labelX, valueX](const Line& line) {
    DrawFormattedText(labelX, Y(line.y), "%s", line.label);
    DrawFormattedText(valueX, Y(line.y), "%d", line.value);
  };
  for (const Line& line : lines) draw(line);
  if (!showDamaged) return;
  for (const Line& line : damaged) draw(line);
}

void DrawFooter(int16_t garrison) {
  const CampaignState& cs = gCampaignState;
  const int32_t x = DesignX(60);
  // The garrison line belongs to the Japanese player on the full map. ScoringScreen tests the same
  // conditions before it counts, so a change here must be made there too.
  if (gAiActingSide == SIDE_JAPANESE && IsFullMapWindow()) {
    if (gSovietEntryFlag == 1) {
      DrawFormattedText(x, Y(245), "Manchukuo Garrison:  Soviets Active");
    } else {
      DrawFormattedText(x, Y(245), "Manchukuo Garrison:  %d / ", garrison);
      // The colour is changed after the garrison has been printed, so it marks only the needed
      // 500: one colour from a garrison of exactly 500 up, another below.
      if (garrison >= MANCHUKUO_GARRISON_NEEDED) {
        SelectTextColor(2);
      } else {
        SetTextColorCode(1);
      }
      DrawFormattedTextAtCursor("%d", MANCHUKUO_GARRISON_NEEDED);
    }
  }
  // Puts back the normal text colour, which the needed figure may have changed, before the rows
  // below.
  SelectTextColor(4);
  DrawFormattedText(x, Y(257), "Political Points:  %d", cs.politicalPoints[gAiActingSide == SIDE_ALLIED ? 1 : 0]);
  DrawFormattedText(x, Y(275), "Japanese Score:  %d", cs.score[SIDE_JAPANESE]);
  DrawFormattedText(x, Y(287), "Allied Score:  %d", cs.score[SIDE_ALLIED]);
  if (IsFullMapWindow()) {
    DrawFormattedText(DesignX(180), Y(287), "%s", gSovietEntryFlag == 1 ? "Soviets Active" : "Soviets Not Active");
  }
}

// The entries that open a statistics screen; an entry whose condition fails shows its
// label and hint without a button.
enum ScoringButton : int32_t {
  // These values are both button ids and the codes that OpenStatisticsScreen switches on, so a new
  // entry needs a DrawEntry call and a case there.
  AIRCRAFT_LOSSES = 3,
  AIRCRAFT_POOL = 4,
  AIRCRAFT_SCHEDULE = 5,
  TOP_PILOTS = 6,
  SHIPS_SUNK = 7,
  SHIP_SCHEDULE = 8,
  GROUND_SCHEDULE = 10,
  INDUSTRY_AVAILABILITY = 12,
  INDUSTRY_POOL = 13,
  PILOT_POOL = 14,
};

// Reads the acting side's own switch; one side may have production on while the other has it off.
bool IsProductionOn() { return gCampaignState.industryOn[gAiActingSide == SIDE_ALLIED ? 1 : 0] == 1; }

// The hint is registered under the button's id whether or not the button is made, and y is an
// offset below the reference line.
void DrawEntry(int32_t id, int32_t y, const char* label, const char* hint, bool active) {
  if (active) CreateButton(id, DesignX(BUTTON_X), Y(y), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(LABEL_X), Y(y), "%s", label);
  AddHint(id, "%s", hint);
}

void DrawButtons() {
  // The schedules of a new e-mail game stay shut on its first turn.
  const bool schedules = gCampaignState.emailGame != 1 || gCampaignState.turn > 1;
  DrawEntry(AIRCRAFT_LOSSES, 34, "Aircraft Losses", "List aircraft lost during the campaign", true);
  DrawEntry(AIRCRAFT_SCHEDULE, 48, "Aircraft Reinforcement Schedule", "List aircraft reinforcement schedule",
            schedules);
  DrawEntry(AIRCRAFT_POOL, 62, "Aircraft Replacement Pool", "List aircraft replacement totals", true);
  DrawEntry(TOP_PILOTS, 76, "List Top Pilots", "List the top scoring pilots", true);
  DrawEntry(PILOT_POOL, 90, "Pilot Replacements", "Show pilot replacement/experience/pool screen", true);
  DrawEntry(SHIPS_SUNK, 118, "Ships Sunk", "List ships sunk the South Pacific", true);
  DrawEntry(SHIP_SCHEDULE, 132, "Ship Availability", "List ships availability and time of arrival", schedules);
  DrawEntry(GROUND_SCHEDULE, 160, "Ground Reinforcement Schedule", "List ground reinforcement schedule", schedules);
  const bool production = IsProductionOn();
  if (production) {
    DrawEntry(INDUSTRY_AVAILABILITY, 188, "Industry/Resource Availability", "List industry/resource totals", true);
  }
  // Without production the availability entry above is missing, so the pool moves up from 202 to
  // its row at 188 and leaves no gap.
  DrawEntry(INDUSTRY_POOL, production ? 202 : 188, "Industry/Troops/Resource Pool",
            "List industry/Troops/resource pools", true);
  // Unlike the entries, Exit is placed by plain design coordinates and does not move with the
  // reference line.
  CreateButton(BACK_BUTTON, DesignX(EXIT_X), DesignY(EXIT_Y), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(EXIT_LABEL_X), DesignY(EXIT_Y), "Exit");
  AddHint(BACK_BUTTON, "Exit Intel menu");
}

void DrawScoringScreen(int16_t garrison) {
  // Mode 4 holds only while the layout is set; the background, the map view and the rest are drawn
  // in mode 1.
  gScreenMode = 4;
  SetScreenLayout(4);
  gScreenMode = 1;
  DrawIntelBackground(1);
  // The hints of the previous draw must go before DrawButtons registers them again.
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectTextColor(4);
  SelectFont(5);
  // Tallied on each redraw, so the figures follow whatever changed while a statistics screen was
  // open.
  const std::array<SideTallies, 2> tallies = TallyBothSides();
  DrawSideColumn(SIDE_ALLIED, tallies[SIDE_ALLIED]);
  DrawSideColumn(SIDE_JAPANESE, tallies[SIDE_JAPANESE]);
  DrawScoringColumn(tallies);
  DrawFooter(garrison);
  DrawButtons();
  PresentScreen();
  SelectTextColor(4);
  // Lowered last, so a flag raised by the drawing calls themselves does not cause another draw.
  gRedrawScreen = 0;
}

// The statistics screen of a button; its result (1: every window closes).
int32_t OpenStatisticsScreen(int32_t code) {
  // An acting side that is not the Allied one opens the Japanese lists.
  const int16_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  switch (code) {
    case AIRCRAFT_LOSSES: return AircraftLossesScreen();
    case AIRCRAFT_POOL: return AircraftReplacementPoolScreen(side);
    case AIRCRAFT_SCHEDULE: return AircraftReinforcementScreen(side);
    case TOP_PILOTS: return PilotListScreen(side);
    case SHIPS_SUNK: return SunkShipsScreen();
    case SHIP_SCHEDULE: return ShipReinforcementScreen(side);
    case GROUND_SCHEDULE: return GroundReinforcementScreen(side);
    case INDUSTRY_AVAILABILITY: return IndustryAvailabilityScreen(side);
    case INDUSTRY_POOL: return IndustryPoolScreen(side);
    case PILOT_POOL: return PilotPoolScreen(side);
    // Codes that belong to no entry give -1, which the loop takes as nothing opened and answers by
    // polling again without a redraw.
    default: return -1;
  }
}

}  // namespace

// Sums the assault values of the valid Japanese units whose theatre is area 7, walking the unit
// ids up to the first task force. The totals are refreshed before any unit is read, so a call
// changes shared state and does not belong in drawing code.
int16_t CountManchukuoGarrison() {
  if (gSovietEntryFlag == 1) return 0;
  RefreshLocationTotals();
  int16_t sum = 0;
  for (int16_t unit = FIRST_UNIT_ID; unit < FIRST_TF_ID; ++unit) {
    const Location& row = gLocations[unit];
    if (row.side != SIDE_JAPANESE || !IsLocationValid(unit)) continue;
    if (GetLocationTheatreForSide(unit, SIDE_JAPANESE) != MANCHUKUO_AREA) continue;
    // The assault value, as the day's Soviet entry test sums it against its draw of 500.
    sum = static_cast<int16_t>(sum + row.assault);
  }
  return sum;
}

void ScoringScreen() {
  if (gPreferences.mainVolume != 0) PlaySoundEffectIfQuiet(SOUND_SLOT, SOUND);
  // The garrison is counted once an opening: counting refreshes the derived totals,
  // which no drawing may do.
  const bool garrisonShown = gAiActingSide == SIDE_JAPANESE && IsFullMapWindow() && gSovietEntryFlag != 1;
  const int16_t garrison = garrisonShown ? CountManchukuoGarrison() : 0;
  // Raised only now: the sound and the count tick the interface, whose idle pump takes
  // a raised flag for a redraw of the map's panels, and the screen would never be drawn
  // while its loop, unseen, took every key of the map.
  gRedrawScreen = 1;
  // Also ends when the main window is gone, not only by a button.
  while (gMainWindow) {
    if (gRedrawScreen) DrawScoringScreen(garrison);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    const int32_t result = OpenStatisticsScreen(code);
    if (result < 0) continue;
    // The statistics screen has drawn over the hub, so the hub must be drawn again even if nothing
    // changed. Result 1 leaves the hub as well; 0 comes back to it.
    gRedrawScreen = 1;
    if (result == 1) break;
  }
  // Asks the screen underneath to redraw itself, as the hub's picture still covers it.
  gRedrawScreen = 1;
  StopSound(SOUND_SLOT);
}
