/*
 * Draws the detail panel of one base and carries out the clicks made on it. A draw first gathers a
 * BaseTally and the hex's forces, then passes both to drawing helpers that each fill one region of
 * the panel and register their buttons. All these buttons report to HandleBaseDetailScreen, which
 * changes the base record or opens another panel, then sets gRedrawScreen so the figures are
 * gathered afresh. Drawing and handling both take the base from gPanelBase, so that must be set
 * before the panel opens. Whether the computer or the player runs the base is worked out in one
 * place and decides which switches are offered.
 */
#include "screens/units/base_detail.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "combat/barges_and_pt_boats.h"
#include "combat/base_support.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/value_column.h"
#include "screens/units/base_list.h"
#include "screens/units/base_tallies.h"
#include "screens/units/hq_choice_screens.h"
#include "screens/units/list_panel_parts.h"
#include "screens/units/screen_background.h"
#include "turn/aircraft_repair.h"
#include "world/air_group.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/coast_watchers.h"
#include "world/command_range.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/flood_fills.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/task_force_commander.h"
#include "world/task_force_services.h"
#include "world/task_force_orders.h"
#include "world/task_forces.h"
#include "world/weather_state.h"
#include "world/world_constants.h"
#include "world/world_upkeep.h"

// The ground unit list's mode lives with the orders map's list switches.
#include "screens/list_panel_state.h"

namespace {

// The numbers by which OpenScreenPanel, CloseScreenPanel and IsTopScreenPanel know the panels.
constexpr int32_t BASE_DETAIL_PANEL = 7;
constexpr int32_t BASE_LIST_PANEL = 8;
constexpr int32_t GROUND_UNIT_LIST_PANEL = 10;
constexpr int32_t BASE_AIR_UNITS_PANEL = 14;
constexpr int32_t TASK_FORCE_DETAIL_PANEL = 15;
constexpr int32_t PORT_SHIPS_PANEL = 18;
// PLAIN and GREY are arguments for SelectTextColor. The warning colours 1 to 3 go through
// SetTextColorCode instead, so the two sets of numbers must not be mixed.
constexpr int32_t PLAIN = 4;
constexpr int32_t GREY = 6;
constexpr uint8_t CHINESE = 12;
constexpr uint8_t SOVIET = 13;
// These device numbers are looked for in the slots of location records: 254 in the units sharing
// the hex, 524 in the base's own slots.
constexpr int16_t AVIATION_SUPPORT_DEVICE = 254;
constexpr int16_t SHIP_REPAIR_DEVICE = 524;
// Icon ids run upward from these two bases, one per column: column 3 of the aircraft table is
// image 263003, column 3 of the ship table is 264003.
constexpr int32_t AIRCRAFT_ICONS = 263000;
constexpr int32_t SHIP_ICONS = 264000;
// The ship strip takes up 19 image ids although the table draws only the first 12. All 19 are
// freed before the strip is loaded again.
constexpr int32_t SHIP_ICON_IDS = 19;
constexpr int32_t ICON_W = 36;
constexpr int32_t ICON_H = 18;
// Requirements are shown no higher than this, and a base with this much aviation support is never
// marked short.
constexpr int32_t MAX_AVIATION_SUPPORT = 250;
// Upper end, inclusive, of the record ids searched for units in the base's hex. Task forces are
// walked separately, from FIRST_TF_ID.
constexpr int16_t LAST_UNIT_ID = 6999;

// Each code ties a button to its case in HandleBaseDetailScreen. Since one handler serves them
// all, the values must differ from each other and from BACK_BUTTON and EXIT_ALL_BUTTON.
enum Code : int32_t {
  HQ_CODE = 1,
  TROOPS_CODE = 2,
  AIRCRAFT_CODE = 3,
  SHIPS_CODE = 4,
  ALL_BASES_CODE = 5,
  PORT_CODE = 6,
  AIRFIELD_CODE = 7,
  FORTS_CODE = 8,
  NEW_TF_CODE = 10,
  BARGES_CODE = 11,
  PT_BOATS_CODE = 12,
  LIST_BASES_CODE = 29,
  TO_PLAYER_CODE = 30,
  TO_COMPUTER_CODE = 31,
  CONVOY_CODE = 32,
  SAME_HQ_CODE = 33,
};

// Indexed by zone number. Zones 1 to 7 and 8 to 14 run through the same compass points, so zones 3
// and 10 both read "SE"; 0 and 15 stand for no zone.
const char* const ZONE_CODES[16] = {"--", "NE", "E", "SE", "S", "SW", "W", "NW",
                                    "NE", "E",  "SE", "S", "SW", "W", "NW", "--"};
const char* const WEATHER_WORDS[5] = {"Clear", "Partly Cloudy", "Overcast", "Rain", "Thunderstorms"};
// The order is shared by three things: the column numbers from AircraftColumn, these labels and
// the icons in the strip. Changing one means changing all; the same holds for SHIP_LABELS and
// ShipColumn.
constexpr const char* AIRCRAFT_LABELS[10] = {"F", "FB/NF", "DB", "LB", "RE", "TR", "PA", "FP", "FF", "TB"};
constexpr const char* SHIP_LABELS[12] = {"CV", "BB", "CA", "DD", "AP", "AO", "SS", "DM", "PT", "AG", "AU", "AV"};

// An out-of-range zone reads as "--" rather than indexing past the table.
const char* ZoneCode(int32_t zone) { return zone >= 0 && zone < 16 ? ZONE_CODES[zone] : "--"; }
const char* WeatherWord(int32_t state) { return state >= 0 && state < 5 ? WEATHER_WORDS[state] : ""; }

// The aircraft column of an aircraft kind; -1 for kinds the panel does not count.
int32_t AircraftColumn(int32_t kind) {
  // Several kinds share a column: 1 and 2 both count as "FB/NF", 6 and 8 as "TR", 7 and 9 as "PA".
  static constexpr int8_t COLUMNS[13] = {0, 1, 1, 2, 3, 4, 5, 6, 5, 6, 7, 8, 9};
  return kind >= 0 && kind < 13 ? COLUMNS[kind] : -1;
}

// Unlike AircraftColumn this never returns -1: a type not listed falls into column 10, "AU", so
// each ship that reaches it is counted somewhere.
int32_t ShipColumn(int32_t type) {
  switch (type) {
    case 1: case 2: case 3: return 0;
    case 4: case 5: return 1;
    case 6: case 7: case 8: return 2;
    case 10: return 3;
    case 12: case 20: case 25: return 4;
    case 19: case 30: return 5;
    case 13: return 6;
    case 14: case 15: case 17: case 18: return 7;
    case 23: return 8;
    case 24: case 26: case 27: case 29: case 31: case 32: case 48: return 9;
    case 9: case 16: return 11;
    default: return 10;
  }
}

// What one pass over the records gives the panel.
struct BaseTally {
  // Ship repair devices in the base's own slots, disabled ones included. It only decides whether
  // the repair points line is drawn.
  int32_t repairElements = 0;
  int32_t aviationSupport = 0;
  // Working devices 252 and 253 of the units in the hex.
  int32_t support = 0;
  // Every other working device of those units, one point each, aviation support excepted.
  int32_t supportRequired = 0;
  // All planes based here, including those of kinds that have no column, so it can exceed the sum
  // of aircraftByColumn.
  int32_t aircraft = 0;
  std::array<int32_t, 10> aircraftByColumn{};
  std::array<int32_t, 12> shipsByColumn{};
};

// Fills the support figures in two steps: the base's own slots give the ship repair devices, then
// the units standing in the same hex on the same side give support and the need for it.
void TallySlots(BaseTally& tally, int16_t base) {
  const Location& place = gLocations[base];
  for (int32_t slot = 0; slot < 20; ++slot)
    if (place.devices[slot] == SHIP_REPAIR_DEVICE)
      tally.repairElements += place.deviceCounts[slot] + place.disabledCounts[slot];
  // Other bases are skipped, as is the base itself, so its own devices never count as support or
  // as needing it. A unit with 30 of device 252, 10 of device 254 and 200 of another device adds
  // 30 support, 10 aviation support and 200 required.
  for (int16_t id = 0; id <= LAST_UNIT_ID; ++id) {
    if (IsBaseId(id) || id == base) continue;
    const Location& other = gLocations[id];
    if (other.x != place.x || other.y != place.y || other.side != place.side) continue;
    for (int32_t slot = 0; slot < 20; ++slot) {
      const int16_t device = other.devices[slot];
      if (device == 0) continue;
      // Only working devices count here; disabled ones neither give support nor need it.
      const int32_t working = other.deviceCounts[slot];
      if (device == AVIATION_SUPPORT_DEVICE) {
        tally.aviationSupport += working;
      } else if (device == 252 || device == 253) {
        tally.support += working;
      } else {
        tally.supportRequired += working;
      }
    }
  }
}

// Location types that have the aircraft table. TallyAircraft uses the same test, so for other
// types the aircraft total stays 0 and no aviation support is required.
bool ShowsAircraft(const Location& place) {
  return place.type == 0 || place.type == 1 || place.type == 5 || place.type == 14;
}

void TallyAircraft(BaseTally& tally, int16_t base) {
  if (!ShowsAircraft(gLocations[base])) return;
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    const AirGroup& group = gAirGroups[g];
    if (group.locationId != base) continue;
    // Damaged and reserve planes need support too, so all three are added: 20 ready, 4 in reserve
    // and 3 damaged make 27.
    const int32_t planes = group.readyCount + group.reserveCount + group.damagedCount;
    tally.aircraft += planes;
    // The type is checked before it indexes gAircraftTypes. Planes of a group without a valid type
    // still count in the total above, but in no column.
    const int32_t column =
        IsAircraftTypeId(group.aircraftType) ? AircraftColumn(gAircraftTypes[group.aircraftType].kind) : -1;
    if (column >= 0) tally.aircraftByColumn[column] += planes;
  }
}

// Counts ships based here that are free of duty and have arrived: dutyCode and arrivalTurn must
// both be below 1. The class id is checked before it is used to look up the ship type.
void TallyShips(BaseTally& tally, int16_t base) {
  ForEachShipOf(base, [&](int16_t id) {
    const Ship& ship = gShips[id];
    if (!IsShipClassId(ship.classId) || ship.baseId != base || ship.dutyCode >= 1 || ship.arrivalTurn >= 1) return;
    ++tally.shipsByColumn[ShipColumn(gShipClasses[ship.classId].type)];
  });
}

// The movement fill leaves its grids for the rules that ran it; the panel only looks,
// so it puts them back.
int16_t RouteValueFromRearBase(const Location& place) {
  // Static because the copies are as large as the map. The function therefore must not be entered
  // again while it runs.
  static int16_t savedRange[MAP_CELL_COUNT];
  static int8_t savedDirections[MAP_CELL_COUNT];
  std::memcpy(savedRange, gHexRangeGrid, sizeof savedRange);
  std::memcpy(savedDirections, gHexArrivalDir, sizeof savedDirections);
  // The fill starts from location 473 for side 0 and from 344 for the other side, so the value
  // read back is the base's distance in movement cost from there.
  const Location& rear = gLocations[place.side == 0 ? 473 : 344];
  FloodFillMoveCostsDefault(rear.x, rear.y, 100);
  int16_t value = 0;
  // The grid is stored by x first, then y. A base off the map skips the read and yields 0.
  if (place.x >= 0 && place.x < MAP_SIZE && place.y >= 0 && place.y < MAP_SIZE)
    value = gHexRangeGrid[place.x * MAP_SIZE + place.y];
  std::memcpy(gHexRangeGrid, savedRange, sizeof savedRange);
  std::memcpy(gHexArrivalDir, savedDirections, sizeof savedDirections);
  // The grid was overwritten and put back, so its writing is reported through this call after the
  // restore, not before.
  NoteHexRangeGridWritten();
  return value;
}

// A side has up to four home bases. The fixed bases 342 and 852 stand in only while all four
// entries are 0; once one is set, they count only if listed.
bool IsMainBase(int16_t base, int16_t side) {
  if (side != 0 && side != 1) return false;
  bool anySet = false;
  for (int32_t k = 0; k < 4; ++k) {
    const int16_t main = gCampaignState.homeBase[k][side];
    if (main != 0) anySet = true;
    if (main == base) return true;
  }
  return !anySet && base == (side == 0 ? 342 : 852);
}

// The zone in which the computer may run the base; 0 when it may not.
int16_t ComputerZoneAllowed(int16_t base) {
  const int16_t zone = GetLocationTheatreForSide(base, gAiActingSide);
  if (zone < 1 || zone > 14) return 0;
  // Zones count from 1 and the array from 0, so zone 3 reads entry 2.
  return gCampaignState.zoneComputerControl[zone - 1] != 0 ? zone : 0;
}

// The base's control zone as the panel shows it: a zone that no longer allows the
// computer gives the base back to the player (the click handler writes that back).
int16_t EffectiveControlTag(int16_t base) {
  return ComputerZoneAllowed(base) == 0 ? 0 : gLocations[base].controlTag;
}

// Damage of 50 or more takes colour 1, 20 to 49 colour 2, 11 to 19 colour 3, and 10 or less stays
// plain. The colour stays selected after the call, so callers set it again before other text.
void SelectDamageColour(int32_t damage) {
  if (damage > 49) {
    SetTextColorCode(1);
  } else if (damage > 19) {
    SetTextColorCode(2);
  } else if (damage > 10) {
    SetTextColorCode(3);
  } else {
    SelectTextColor(PLAIN);
  }
}

// Writes the stock and, when there is a daily amount, that behind a slash: 5000 with 120 a day
// reads "5000/120", with 0 just "5000".
void DrawStock(int32_t x, int32_t y, int32_t amount, int32_t daily) {
  if (daily != 0) {
    DrawFormattedText(x, y, "%d/%d", amount, daily);
  } else {
    DrawFormattedText(x, y, "%d", amount);
  }
}

void DrawLabelValue(int32_t ox, int32_t oy, int32_t y, const char* label, int32_t value) {
  SelectTextColor(PLAIN);
  const int32_t end = DrawFormattedText(ox + 10, oy + y, "%s", label);
  // The value's x comes from ValueX, given the usual column at 140 and the point where the label
  // ended.
  DrawFormattedText(ValueX(ox + 140, end), oy + y, "%d", value);
}

// The caller must have checked hq with IsLocationId, as it indexes gLocations directly. A unit
// type outside the name table gives an empty string.
const char* HqTypeName(int16_t hq) {
  const int32_t type = gLocations[hq].unitType;
  return type >= 0 && type < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[type] : "";
}

void DrawHqLine(int32_t ox, int32_t oy, const Location& place) {
  const bool hasHq = IsLocationId(place.hq);
  char hqName[FORMAT_LIMIT] = "";
  if (hasHq) FormatString(hqName, "%.20s", gLocations[place.hq].name);
  // While gSovietEntryFlag is 0 a Soviet base gets plain text instead of a button, so its
  // headquarters cannot be changed from here.
  if (place.nationality == SOVIET && gSovietEntryFlag == 0) {
    if (hasHq) {
      DrawFormattedText(ox + 10, oy + 35, "Attached to:  %.20s %s", hqName, HqTypeName(place.hq));
    } else {
      DrawFormattedText(ox + 10, oy + 35, "Attached to:  Independent");
    }
    return;
  }
  const int32_t end = DrawFormattedText(ox + 10, oy + 35, "Attached to:");
  const int32_t x = ValueX(ox + 69, end);
  if (hasHq) {
    CreateCallbackLabelButton(HQ_CODE, x, oy + 35, 0, HandleBaseDetailScreen, "%s %.20s", hqName,
                              HqTypeName(place.hq));
  } else {
    CreateCallbackLabelButton(HQ_CODE, x, oy + 35, 0, HandleBaseDetailScreen, "Independent");
  }
  AddHint(HQ_CODE, "Pick new headquarters for base");
}

void DrawLeftColumn(int32_t ox, int32_t oy, int16_t base, const BaseTally& tally, const HexForces& forces) {
  const Location& place = gLocations[base];
  char name[FORMAT_LIMIT];
  FormatShownUnitName(base, name);
  SelectFont(5);
  SelectTextColor(PLAIN);
  DrawFormattedText(ox + 10, oy + 11, "%.20s", name);
  const char* nation = place.nationality < NATIONALITY_COUNT ? gNationalityNames[place.nationality] : "?";
  if (IsMainBase(base, place.side)) {
    DrawFormattedText(ox + 10, oy + 24, "Main %.20s %.20s", nation, LocationTypeName(place.type));
  } else {
    DrawFormattedText(ox + 10, oy + 24, "%.20s %.20s", nation, LocationTypeName(place.type));
  }
  DrawHqLine(ox, oy, place);
  // The airfield weighs twice the port. Port 4 and airfield 3 give 4 + 6 = 10, so a base with
  // vpJapanese 5 shows "50 (5)".
  const int32_t portAndAirfield = place.port + 2 * place.airfield;
  DrawFormattedText(ox + 10, oy + 51, "Value to Japan:  %d (%d)", place.vpJapanese * portAndAirfield,
                    place.vpJapanese);
  DrawFormattedText(ox + 10, oy + 62, "Value to Allies:  %d (%d)", place.vpAllied * portAndAirfield, place.vpAllied);

  const struct {
    int32_t y;
    const char* label;
    int32_t value;
  } damages[] = {{81, "Port Damage:", place.pDamage},
                 {92, "Airfield Service Damage:", place.sDamage},
                 {103, "Airfield Runway Damage:", place.rDamage}};
  for (const auto& line : damages) {
    // The label must be plain again on each pass, since the previous line's value left a damage
    // colour selected.
    SelectTextColor(PLAIN);
    const int32_t end = DrawFormattedText(ox + 10, oy + line.y, "%s", line.label);
    SelectDamageColour(line.value);
    DrawFormattedText(ValueX(ox + 140, end), oy + line.y, "%u", static_cast<uint32_t>(static_cast<uint16_t>(line.value)));
  }

  SelectTextColor(PLAIN);
  DrawFormattedText(ox + 10, oy + 125, "Supplies:");
  // Only the supply figure is coloured; DrawLabelValue on the next line goes back to plain by
  // itself.
  SelectSupplyColour(place.supply, place.suppliesRequired);
  DrawStock(ox + 140, oy + 125, place.supply, place.daySupply);
  DrawLabelValue(ox, oy, 136, "Supplies Required:", place.suppliesRequired);
  DrawFormattedText(ox + 10, oy + 147, "Fuel:");
  DrawStock(ox + 140, oy + 147, place.fuel, place.dayFuel);
  DrawLabelValue(ox, oy, 158, "Fuel Requested:", place.fuelRequested);
  DrawFormattedText(ox + 10, oy + 174, "Oil Storage:");
  DrawStock(ox + 140, oy + 174, place.oil, place.dayOil);
  DrawFormattedText(ox + 10, oy + 185, "Resource Storage:");
  DrawStock(ox + 140, oy + 185, place.resource, place.dayResource);

  DrawFormattedText(ox + 10, oy + 202, "Support:");
  // Colour 1 marks too little support for the units in the hex; equal figures count as enough.
  if (tally.supportRequired > tally.support) SetTextColorCode(1);
  DrawFormattedText(ox + 140, oy + 202, "%d", tally.support);
  DrawLabelValue(ox, oy, 213, "Support Required:", tally.supportRequired);

  // Tenders carry the seaplanes they serve; count them against the tenders' support.
  const int32_t tenders = CalcTenderAviationSupport(base);
  const int32_t seaplanes = CountSeaplanesAtLocation(base);
  const int32_t avSupport = tally.aviationSupport;
  // Tenders can serve seaplanes only. With 100 aircraft, 30 of them seaplanes, and support 70,
  // tenders worth 40 cover the seaplanes and 70 is enough for the rest. Tenders worth 20 leave 100
  // planes against 70 + 20 = 90, so the base is short.
  const bool short_ = avSupport < MAX_AVIATION_SUPPORT &&
                      ((tenders >= seaplanes && tally.aircraft - seaplanes > avSupport) ||
                       (tenders < seaplanes && tally.aircraft > avSupport + tenders));
  SelectTextColor(PLAIN);
  DrawFormattedText(ox + 10, oy + 224, "Aviation Support:");
  if (short_) SetTextColorCode(1);
  DrawFormattedText(ox + 140, oy + 224, "%u", static_cast<uint32_t>(avSupport));
  SelectTextColor(PLAIN);
  // Continues right behind the support figure, in plain colour even when that figure was marked
  // short.
  if (tenders > 0) DrawFormattedTextAtCursor(" + %u", static_cast<uint32_t>(tenders));
  const int32_t end = DrawFormattedText(ox + 10, oy + 235, "Aviation Support Required:");
  DrawFormattedText(ValueX(ox + 140, end), oy + 235, "%u", static_cast<uint32_t>(std::min(tally.aircraft, MAX_AVIATION_SUPPORT)));
  DrawLabelValue(ox, oy, 246, "Engineers:", forces.engineers);
  DrawLabelValue(ox, oy, 257, "Engineer Vehicle:", forces.engineerVehicles);
  DrawLabelValue(ox, oy, 268, "Artillery:", place.guns);
}

void DrawForces(int32_t ox, int32_t oy, int16_t base, const HexForces& forces) {
  const Location& place = gLocations[base];
  SelectTextColor(PLAIN);
  CreateCallbackButton(TROOPS_CODE, ox + 220, oy + 247, 262028, HandleBaseDetailScreen);
  AddHint(TROOPS_CODE, "See all troops at this base");
  char name[FORMAT_LIMIT];
  FormatShownUnitName(base, name);
  DrawFormattedText(ox + 245, oy + 247, "Troops located at %s", name);
  DrawFormattedText(ox + 220, oy + 267, "Infantry: %d", forces.infantry);
  DrawFormattedText(ox + 220, oy + 278, "Vehicles: %d", forces.vehicles);
  DrawFormattedText(ox + 220, oy + 289, "Guns: %d", forces.guns);
  DrawFormattedText(ox + 220, oy + 300, "Second Line Troops: %d", forces.secondLine);
  DrawFormattedText(ox + 220, oy + 311, "Assault Strength: %d", forces.assault);
  // A base off the map has no cell to look up, so the note on coast watchers or atolls is left
  // out.
  if (place.x < 0 || place.x >= MAP_SIZE || place.y < 0 || place.y >= MAP_SIZE) return;
  const HexCell& cell = gHexMap[place.x * MAP_SIZE + place.y];
  // Both notes use the same line, so coast watchers take precedence over the atoll note.
  if (cell.sideSummary == 1 && IsCoastWatcherBaseArea(base)) {
    DrawFormattedText(ox + 220, oy + 323, "Coast Watchers Present");
  } else if (cell.sideSummary == 1 && cell.terrain == 0) {
    DrawFormattedText(ox + 220, oy + 323, "Atoll");
  }
}

// An icon whose image is not loaded is simply left out; its count is still drawn.
void DrawIcon(int32_t id, int32_t x, int32_t y) {
  const int32_t index = FindImage(id);
  if (index >= 0) DrawImage(&gImage[index], x, y);
}

// Both sides' strips use the same image ids, so the ids are freed and loaded again on each draw to
// match the acting side.
void LoadIconStrip(const char* japanese, const char* allied, int32_t firstId, int32_t ids) {
  for (int32_t id = firstId; id < firstId + ids; ++id) FreeImage(id, true);
  LoadScaledImages(gAiActingSide == 0 ? japanese : allied, firstId, ICON_W, ICON_H, static_cast<int32_t>(MAGENTA));
}

// The format must take the count first and the label second. Zero counts are greyed so the types
// present stand out.
void DrawCount(int32_t x, int32_t y, const char* format, int32_t count, const char* label) {
  if (count == 0) {
    SelectTextColor(GREY);
  } else {
    SelectTextColor(PLAIN);
  }
  DrawFormattedText(x, y, format, count, label);
}

// One icon table of the panel: its list button and title, then two columns of icons
// with their counts, the left one from x, the right one 110 pixels on.
struct IconTable {
  int32_t code;
  int32_t buttonImage;
  // Passed as an argument to "%s", not as a format, unlike title.
  const char* hint;
  // A format string with one "%s", which receives the base's shown name.
  const char* title;
  const char* japaneseStrip;
  const char* alliedStrip;
  int32_t firstIcon;
  // Number of ids freed before loading; it may be larger than the number of icons drawn, but not
  // smaller than twice the rows.
  int32_t iconIds;
  int32_t rows;
  const char* countFormat;
  // Must hold twice as many entries as rows, as must the counts passed to DrawIconTable.
  const char* const* labels;
};

void DrawIconTable(int32_t x, int32_t oy, int16_t base, const IconTable& table, const int32_t* counts) {
  SelectTextColor(PLAIN);
  CreateCallbackButton(table.code, x, oy + 121, table.buttonImage, HandleBaseDetailScreen);
  AddHint(table.code, "%s", table.hint);
  char name[FORMAT_LIMIT];
  FormatShownUnitName(base, name);
  DrawFormattedText(x + 25, oy + 121, table.title, name);
  LoadIconStrip(table.japaneseStrip, table.alliedStrip, table.firstIcon, table.iconIds);
  for (int32_t i = 0; i < table.rows; ++i) {
    const int32_t y = oy + 147 + 19 * i;
    for (int32_t half = 0; half < 2; ++half) {
      // Columns are numbered down the left half first, then down the right. With 6 rows, the third
      // row shows entry 2 on the left and entry 8 on the right.
      const int32_t column = i + half * table.rows;
      DrawIcon(table.firstIcon + column, x + 110 * half, y - 4);
      DrawCount(x + 110 * half + 45, y, table.countFormat, counts[column], table.labels[column]);
    }
  }
  SelectTextColor(PLAIN);
}

void DrawAircraft(int32_t ox, int32_t oy, int16_t base, const BaseTally& tally) {
  if (!ShowsAircraft(gLocations[base])) return;
  static constexpr IconTable TABLE{AIRCRAFT_CODE, 262012, "See all air groups at this base", "Aircraft located at %s",
                                   "Icon4J.bmp", "Icon4A.bmp", AIRCRAFT_ICONS, 10, 5, "%d %s", AIRCRAFT_LABELS};
  DrawIconTable(ox + 220, oy, base, TABLE, tally.aircraftByColumn.data());
}

void DrawShips(int32_t ox, int32_t oy, int16_t base, const BaseTally& tally) {
  static constexpr IconTable TABLE{SHIPS_CODE, 262008, "See ships anchored at this base", "Ships anchored at %s",
                                   "Icon6J.bmp", "Icon6A.bmp", SHIP_ICONS, SHIP_ICON_IDS, 6, "%d  %s", SHIP_LABELS};
  DrawIconTable(ox + 470, oy, base, TABLE, tally.shipsByColumn.data());
}

// The build-up line of the port or airfield: size (natural) and, while building, the
// share of the next step done.
void DrawBuildUp(int32_t x, int32_t y, int32_t size, int32_t natural, int32_t progress) {
  SelectTextColor(PLAIN);
  // A step costs more the further the size is taken: factor 100 below the natural size, 200 at it
  // and 400 beyond it.
  const int32_t factor = size < natural ? 100 : size == natural ? 200 : 400;
  const int32_t divisor = (size + 2) * factor;
  // The limits match CanExpandPort and CanExpandAirfield: at size 9, or three above natural, no
  // progress is shown even if some is stored.
  if (progress > 0 && size < 9 && size < natural + 3 && divisor > 0) {
    int32_t percent;
    if (natural == 0) {
      percent = (progress * 1000 / divisor) / 100;
    } else if (size >= natural) {
      // Size 4 with natural 4 and progress 300 gives the divisor 6 * 200 = 1200, then 300000 /
      // 1200 = 250 and 25 percent.
      percent = (progress * 1000 / divisor) / 10;
    } else {
      // Size 2 with natural 4 and progress 150 gives the divisor 4 * 100 = 400 and 37 percent,
      // rounded down.
      percent = progress * 100 / divisor;
    }
    DrawFormattedText(x, y, "%d (%d) Expanding %d%%", size, natural, percent);
  } else {
    DrawFormattedText(x, y, "%d (%d)", size, natural);
  }
}

// A port may grow up to three sizes past its capacity but never past 9: with capacity 2, size 4
// may still grow and size 5 may not. Only location types 0 and 1 can build one; the airfield rule
// has no such limit.
bool CanExpandPort(const Location& place) {
  return place.port < place.capacity + 3 && place.port < 9 && (place.type == 0 || place.type == 1);
}
bool CanExpandAirfield(const Location& place) {
  return place.airfield < place.airfieldTarget + 3 && place.airfield < 9;
}

void DrawConstruction(int32_t ox, int32_t oy, int16_t base, const BaseTally& tally, const HexForces& forces) {
  const Location& place = gLocations[base];
  SelectTextColor(PLAIN);
  // The button image depends on the side: 262000 for side 0, 262004 for side 1.
  CreateCallbackButton(LIST_BASES_CODE, ox + 220, oy + 11, 262000 + 4 * gAiActingSide, HandleBaseDetailScreen);
  AddHint(LIST_BASES_CODE, "List all bases");
  DrawFormattedText(ox + 243, oy + 11, "Port Capacity:");
  DrawFormattedText(ox + 243, oy + 25, "Airfield Capacity:");
  DrawFormattedText(ox + 243, oy + 39, "Fortifications:");
  DrawBuildUp(ox + 333, oy + 11, place.port, place.capacity, place.portBuild);
  DrawBuildUp(ox + 333, oy + 25, place.airfield, place.airfieldTarget, place.airfieldBuild);
  if (place.fortProgress > 0 && place.forts < 9) {
    // The work for the next fort level rises with the base's natural sizes and its present forts.
    // Capacity 3, airfield target 4 and forts 2 give 700 + 300 + 10 = 1010, so progress 505 shows
    // as 50 percent.
    const int32_t divisor = (place.capacity + place.airfieldTarget) * 100 + place.forts * 150 + 10;
    DrawFormattedText(ox + 333, oy + 39, "%d  Building %d%%", place.forts,
                      divisor != 0 ? place.fortProgress * 100 / divisor : 0);
  } else {
    if (place.forts == 9) SelectTextColor(GREY);
    DrawFormattedText(ox + 333, oy + 39, "%d", place.forts);
    SelectTextColor(PLAIN);
  }
  // The next lines are optional, so y advances only past those drawn and the garrison line closes
  // up beneath them.
  int32_t y = 54;
  if (tally.repairElements > 0) {
    DrawFormattedText(ox + 243, oy + y, "Ship Repair Points:  %d", place.shipRepairPoints);
    y += 14;
  }
  const int32_t mines = place.port > 0 ? CountMinesAtBase(base) : 0;
  if (mines > 0) {
    DrawFormattedText(ox + 243, oy + y, "Mines:  %d", mines);
    y += 14;
  }
  DrawGarrisonLine(ox + 243, oy + y, base, forces.assault);

  // A base run by the computer keeps its construction labels but gets no buttons for them.
  const bool player = EffectiveControlTag(base) == 0;
  struct Switch {
    int32_t y;
    int32_t code;
    // Whether the size rules allow building at all. When false, the start label is greyed and no
    // button is made.
    bool active;
    // Picks between the start and stop texts. It uses the same test as SwitchConstruction, so the
    // label matches what a click will do.
    bool building;
    const char* start;
    const char* startHint;
    const char* stop;
    const char* stopHint;
  };
  const Switch switches[] = {
      {11, PORT_CODE, CanExpandPort(place), place.portBuild >= 1, "Expand Port",
       "Build/expand the port at the current base", "Stop Expanding Port",
       "Discontinue port construction at the current base"},
      {25, AIRFIELD_CODE, CanExpandAirfield(place), place.airfieldBuild >= 1, "Expand Airfield",
       "Build/expand the airfield at the current base", "Stop Expanding Airfield",
       "Discontinue airfield construction at the current base"},
      {39, FORTS_CODE, true, place.fortProgress > 0, "Build Fortifications", "Build fortifications at the current base",
       "Stop Building Fortifications", "Discontinue fortification construction at the current base"},
  };
  for (const Switch& s : switches) {
    if (!s.active) {
      SelectTextColor(GREY);
      DrawFormattedText(ox + 520, oy + s.y, "%s", s.start);
      SelectTextColor(PLAIN);
      continue;
    }
    // At level 9 the fortification label stays as plain text without a button, instead of being
    // greyed as the other two are.
    const bool hotSpot = player && (s.code != FORTS_CODE || place.forts < 9);
    if (hotSpot) {
      CreateCallbackButton(s.code, ox + 500, oy + s.y, BACK_EXIT_IMAGE, HandleBaseDetailScreen);
      AddHint(s.code, "%s", s.building ? s.stopHint : s.startHint);
    }
    DrawFormattedText(ox + 520, oy + s.y, "%s", s.building ? s.stop : s.start);
  }
}

void DrawConvoySwitch(int32_t ox, int32_t oy, int16_t base) {
  const Location& place = gLocations[base];
  SelectTextColor(PLAIN);
  // A base already in the convoy pool can always be taken out, so none of the limits below are
  // checked.
  if (place.inConvoyPool == 1) {
    CreateCallbackLabelButton(CONVOY_CODE, ox + 10, oy + 285, 0, HandleBaseDetailScreen, "Automatic Convoy On");
    return;
  }
  // Joining needs x below 130, a route value below 50 and location type 0 or 1. The cheap x test
  // stands first, so the movement fill is skipped for bases it rules out. The limits are applied
  // here, by not making a button; the handler just flips the setting.
  if (place.x >= 130 || RouteValueFromRearBase(place) >= 50 || (place.type != 0 && place.type != 1)) {
    SelectTextColor(GREY);
    DrawFormattedText(ox + 10, oy + 285, "Automatic Convoy Off");
    SelectTextColor(PLAIN);
    return;
  }
  CreateCallbackLabelButton(CONVOY_CODE, ox + 10, oy + 285, 0, HandleBaseDetailScreen, "Automatic Convoy Off");
}

void DrawForecast(int32_t ox, int32_t oy, int16_t base) {
  const Location& place = gLocations[base];
  const int16_t zone = WeatherZoneOfHex(place.x, place.y);
  // Outside the known weather zones the state is -1, for which WeatherWord gives an empty word.
  const int32_t state = zone >= 0 && zone < WEATHER_ZONE_COUNT ? gWeatherState[zone] : -1;
  SelectTextColor(PLAIN);
  if (IsBaseInMalariaZone(place.x, place.y, base)) {
    // Malaria is tested first, so a hex that is both malarial and wintry reads as a malaria zone.
    // The row y = 80 parts the map: the northern winter test counts above it, the southern from it
    // on.
    DrawFormattedText(ox + 10, oy + 301, "Forecast: %s, %s", WeatherWord(state), "Malaria Zone");
  } else if ((IsNorthernWinterHex(place.x, place.y) && place.y < 80) ||
             (IsSouthernWinterHex(place.x, place.y) && place.y >= 80)) {
    // In the cold zone states 3 and 4, elsewhere rain and thunderstorms, are worded as snow and
    // blizzard; the other states keep their usual words.
    if (state == 3) {
      DrawFormattedText(ox + 10, oy + 301, "Forecast: Snow, %s", "Cold Zone");
    } else if (state == 4) {
      DrawFormattedText(ox + 10, oy + 301, "Forecast: Blizzard, %s", "Cold Zone");
    } else {
      DrawFormattedText(ox + 10, oy + 301, "Forecast: %s, %s", WeatherWord(state), "Cold Zone");
    }
  } else {
    DrawFormattedText(ox + 10, oy + 301, "Forecast: %s, %s", WeatherWord(state), "Temperate  Zone");
  }
}

void DrawControlLines(int32_t ox, int32_t oy, int16_t base) {
  // Control can be handed over only in the full map scenario, so elsewhere these lines are not
  // drawn at all.
  if (!IsFullMapScenario()) return;
  const int16_t zone = GetLocationTheatreForSide(base, gAiActingSide);
  const bool allowed = ComputerZoneAllowed(base) != 0;
  const int16_t tag = EffectiveControlTag(base);
  SelectTextColor(PLAIN);
  DrawFormattedText(ox + 10, oy + 312, "Control Zone: %s", ZoneCode(zone));
  DrawFormattedText(ox + 10, oy + 323, "Control:");
  // The label names who runs the base now, and clicking it hands the base to the other. If the
  // zone does not allow the computer, "Human" is plain text.
  if (tag == 0) {
    if (allowed) {
      CreateCallbackLabelButton(TO_COMPUTER_CODE, ox + 52, oy + 323, 0, HandleBaseDetailScreen, "Human");
    } else {
      DrawFormattedText(ox + 52, oy + 323, "Human");
    }
  } else if (allowed) {
    CreateCallbackLabelButton(TO_PLAYER_CODE, ox + 52, oy + 323, 0, HandleBaseDetailScreen, "Computer (%s)",
                              ZoneCode(tag));
  } else {
    DrawFormattedText(ox + 52, oy + 323, "Computer (%s)", ZoneCode(tag));
  }
}

// Ships of the side's pool: 1-2999 Japanese, 3000-9999 Allied.
int16_t FirstPoolShip() { return gAiActingSide == 0 ? 1 : FIRST_ALLIED_SHIP; }
// One past the last ship of the pool: the Japanese pool stops where the Allied one begins.
int16_t PoolEnd() { return gAiActingSide == 0 ? FIRST_ALLIED_SHIP : MAX_SHIPS; }

// Needs a base run by the player with more than 10000 supply, exactly 10000 being too little, and
// a free barge ship in the side's pool. Soviet bases must wait for gSovietEntryFlag. The search of
// the pool comes last, so it runs only if the rest holds.
bool CanCreateBarges(int16_t base) {
  const Location& place = gLocations[base];
  return (place.nationality != SOVIET || gSovietEntryFlag != 0) && EffectiveControlTag(base) == 0 &&
         place.supply > 10000 && FindAvailableBargeShip(place.supply, FirstPoolShip(), PoolEnd()) > 0;
}

bool CanCreatePtBoats(int16_t base) {
  const Location& place = gLocations[base];
  // Only bases under headquarters 100 to 104 or 108 qualify, and only while side 1 is acting.
  const bool alliedHq = (place.hq >= 100 && place.hq <= 104) || place.hq == 108;
  return alliedHq && EffectiveControlTag(base) == 0 && gAiActingSide == 1 && place.supply > 10000 &&
         FindAvailablePtBoatShip(FirstPoolShip(), PoolEnd()) > 0;
}

// An action the base may take now gets its hot spot; otherwise its label stands greyed
// at greyX.
void DrawAction(bool active, int32_t code, int32_t x, int32_t greyX, int32_t y, const char* hint, const char* label) {
  if (active) {
    AddLabelledImageButton(code, x, y, HandleBaseDetailScreen, hint, label);
    return;
  }
  SelectTextColor(GREY);
  DrawFormattedText(greyX, y, "%s", label);
  SelectTextColor(PLAIN);
}

void DrawBargesAndButtons(int32_t ox, int32_t oy, int16_t base) {
  SelectTextColor(PLAIN);
  DrawAction(CanCreateBarges(base), BARGES_CODE, ox + 490, ox + 490, oy + 280, "Convert some supply into barges",
             "Create Barges");
  DrawAction(CanCreatePtBoats(base), PT_BOATS_CODE, ox + 580, ox + 600, oy + 280,
             "Convert some supply into PT boats", "Create PT Boats");
  AddLabelledImageButton(NEW_TF_CODE, ox + 470, oy + 260, HandleBaseDetailScreen, "Form new task force at this base",
                         "Form New TF");
  AddLabelledImageButton(SAME_HQ_CODE, ox + 420, oy + 314, HandleBaseDetailScreen,
                         "Show list of bases belonging to the same headquarters", "Show Bases With Same HQ");
  AddLabelledImageButton(ALL_BASES_CODE, ox + 420, oy + 328, HandleBaseDetailScreen, "Show list of all friendly bases",
                         "Show All Friendly Bases");
  CreateBackExitButtons(ox + 600, ox + 660, oy + 328, HandleBaseDetailScreen);
}

// Construction of one kind: the daily build-up advances the kept counter too, so
// stopping only clears the progress and starting takes the kept one up again.
void SwitchConstruction(int16_t& progress, int16_t& kept) {
  if (progress >= 1) {
    progress = 0;
  } else {
    StartConstruction(progress, kept);
  }
}

// Leads the player through forming a task force: create the record, show its information screen,
// pick ships, then set up flagship, commander and orders. Open panels are parked meanwhile, so
// each way out must restore them.
void FormTaskForceAtBase(int16_t base) {
  ParkOpenPanels();
  const int16_t created = CreateTaskForce(base);
  if (!IsTaskForceId(created)) {
    RestoreParkedPanels();
    return;
  }
  Location& tf = gLocations[created];
  // Any answer but 0 skips the choice of ships and the set-up that depends on it.
  if (TaskForceInfoScreen(created, 0) == 0) {
    ShipTransferScreen(created);
    // Without ships there is no flagship to choose, so the set-up is skipped; for the same reason
    // no detail panel opens at the end.
    if (tf.shipCount > 0) {
      ChooseTaskForceFlagship(created);
      if (IsShipId(tf.flagship)) {
        Ship& flagship = gShips[tf.flagship];
        // A captain is assigned only to a flagship that has none. The id is tested again below, as
        // the assignment may not give a valid leader.
        if (!IsLeaderId(flagship.captain)) flagship.captain = static_cast<int16_t>(AssignShipCaptain(tf.flagship, 0, 0));
        if (IsLeaderId(flagship.captain)) {
          // The link is kept on both sides: the task force names its leader, and the leader names
          // the ship and the task force. Both must be changed together.
          tf.leader = flagship.captain;
          gLeaders[flagship.captain].shipId = tf.flagship;
          gLeaders[flagship.captain].locationId = created;
        }
        tf.nationality = flagship.nationality;
      }
      // The new force takes its headquarters from the base and starts under the player, with
      // automatic convoy off.
      tf.hq = gLocations[base].hq;
      tf.linkedLocation = BaseAtLocationHex(created);
      tf.unloadAtDestination = 1;
      tf.computerControl = 0;
      tf.autoConvoy = 0;
      tf.controlTag = 0;
    }
    ClearShipConvoyMarks(created);
    SetShipAirGroupZones(created, 0);
    // Comes after the captain has been made leader, so with automatic selection on, the choice
    // made here is the last word.
    if (gAutoSelectCommander == 1) PickBestLeader(created);
  }
  RebuildMapIconIndex();
  RestoreParkedPanels();
  if (tf.shipCount > 0) {
    // The detail panel is opened after the parked panels are back, and the task force it shows
    // must be set first.
    gPanelTaskForce = created;
    OpenScreenPanel(TASK_FORCE_DETAIL_PANEL);
  }
  CenterMapOnLocation(gSelectedBase, 0);
}

// Hands the base and what stands or is based there to the computer (zone above 0) or
// back to the player (zone 0).
void SetBaseControl(int16_t base, int16_t zone) {
  const Location& place = gLocations[base];
  const uint8_t computer = zone != 0 ? 1 : 0;
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    AirGroup& group = gAirGroups[g];
    if (group.side != gAiActingSide) continue;
    bool covered = group.locationId == base;
    // A group aboard a ship stores the ship's id plus SHIP_ID_BASE as its location. Taking that
    // off gives a ship id only for such groups, hence the check before it is used.
    const int32_t ship = group.locationId - SHIP_ID_BASE;
    if (!covered && IsShipId(ship) && IsTaskForceId(gShips[ship].taskForceId))
      covered = gLocations[gShips[ship].taskForceId].homeBase == base;
    // Air groups keep the zone number itself in computerControl, while task forces and units keep
    // 0 or 1 there and the zone in controlTag.
    if (covered) group.computerControl = zone;
  }
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    Location& tf = gLocations[id];
    // Task forces in the convoy pool are left as they are.
    if (tf.side != gAiActingSide || tf.homeBase != base || tf.inConvoyPool != 0) continue;
    tf.controlTag = zone;
    tf.computerControl = computer;
    tf.noRefuel = 0;
  }
  for (int16_t id = 1; id <= LAST_UNIT_ID; ++id) {
    Location& other = gLocations[id];
    // Covers all records of the side in the hex, whatever headquarters they belong to.
    if (other.side != gAiActingSide || other.x != place.x || other.y != place.y) continue;
    other.controlTag = zone;
    other.computerControl = computer;
  }
  gLocations[base].controlTag = zone;
}

// The id is checked first so that the side is read only from a valid row. Only bases of the acting
// side may be shown.
bool ShowsBase(int32_t base) { return IsBaseId(base) && gLocations[base].side == gAiActingSide; }

}  // namespace

// With 100 required, supply below 50 takes colour 1, 50 to 99 colour 2, 100 to 199 colour 3, and
// 200 or more stays plain. With nothing required, a stock of 0 is plain too.
void SelectSupplyColour(int32_t supply, int32_t required) {
  if (supply < required / 2) {
    SetTextColorCode(1);
  } else if (supply < required) {
    SetTextColorCode(2);
  } else if (supply < 2 * required) {
    SetTextColorCode(3);
  } else {
    SelectTextColor(PLAIN);
  }
}

void DrawGarrisonLine(int32_t x, int32_t y, int16_t base, int32_t assault) {
  if (!IsLocationRow(base)) return;
  const Location& place = gLocations[base];
  // Only the Chinese bases the player defends on the full map must keep a garrison.
  if (place.nationality != CHINESE || place.side != 0 || gComputerSide == AI_PLAYS_BOTH ||
      gComputerSide == gAiActingSide || !IsFullMapScenario())
    return;
  SelectTextColor(PLAIN);
  // The required figure is written separately at the cursor so that it alone is coloured: 1 when
  // the assault strength falls short, 2 when it meets the need.
  DrawFormattedText(x, y, "Garrison:  %d  /  ", assault);
  const int32_t required = RequiredGarrison(base);
  SetTextColorCode(required > assault ? 1 : 2);
  DrawFormattedTextAtCursor("%d", required);
  SelectTextColor(PLAIN);
}

void DrawBaseDetailScreen(int32_t panel, int32_t) {
  // Nothing is drawn while another panel lies on top or when gPanelBase is no base of the acting
  // side.
  if (!IsTopScreenPanel(BASE_DETAIL_PANEL) || !ShowsBase(gPanelBase)) return;
  const int16_t base = static_cast<int16_t>(gPanelBase);
  int32_t ox = 0;
  int32_t oy = 0;
  // A pop-up left open on the map would stand over the panel's figures.
  HideAllTextWindows();
  BeginPanelDraw(panel, ox, oy);
  // The tallies start from zero on every draw and must be complete before the first helper runs,
  // since the left column already needs the aircraft total.
  BaseTally tally;
  TallySlots(tally, base);
  TallyAircraft(tally, base);
  TallyShips(tally, base);
  const HexForces forces = TallyHexForcesAround(base);
  DrawLeftColumn(ox, oy, base, tally, forces);
  DrawConvoySwitch(ox, oy, base);
  DrawForecast(ox, oy, base);
  DrawControlLines(ox, oy, base);
  DrawForces(ox, oy, base, forces);
  DrawAircraft(ox, oy, base, tally);
  DrawConstruction(ox, oy, base, tally, forces);
  DrawShips(ox, oy, base, tally);
  DrawBargesAndButtons(ox, oy, base);
  // Cleared only once all is drawn, which answers the request the handler made.
  gRedrawScreen = 0;
  SelectTextColor(PLAIN);
  SelectPanel(1);
}

void HandleBaseDetailScreen(int32_t code) {
  // Clicks are ignored while a message box is up.
  if (gMessageBoxUp == 1) return;
  // Leaving comes before the check of the base, so the panel can be closed even when gPanelBase is
  // no longer valid.
  if (code == BACK_BUTTON || code == EXIT_ALL_BUTTON) {
    CloseScrollLists();
    if (code == BACK_BUTTON) {
      CloseScreenPanel(BASE_DETAIL_PANEL);
    } else {
      CloseAllScreenPanels();
    }
    gRedrawScreen = 1;
    return;
  }
  if (!IsBaseId(gPanelBase)) return;
  const int16_t base = static_cast<int16_t>(gPanelBase);
  Location& place = gLocations[base];
  // The zone may have stopped allowing the computer since the base was handed over.
  if (ComputerZoneAllowed(base) == 0) place.controlTag = 0;
  switch (code) {
    case HQ_CODE:
      ParkOpenPanels();
      ChooseBaseHqScreen(base);
      RestoreParkedPanels();
      break;
    case TROOPS_CODE:
      gUnitListAll = 0;
      OpenScreenPanel(GROUND_UNIT_LIST_PANEL);
      break;
    case AIRCRAFT_CODE:
      OpenScreenPanel(BASE_AIR_UNITS_PANEL);
      break;
    case SHIPS_CODE:
      OpenScreenPanel(PORT_SHIPS_PANEL);
      break;
    case ALL_BASES_CODE:
    case LIST_BASES_CODE:
      OpenScreenPanel(BASE_LIST_PANEL);
      break;
    // Opens the same list as the two codes above and then sets gBaseListSameHq, which they leave
    // alone.
    case SAME_HQ_CODE:
      OpenScreenPanel(BASE_LIST_PANEL);
      gBaseListSameHq = 1;
      break;
    case PORT_CODE:
      SwitchConstruction(place.portBuild, place.portBuildStart);
      break;
    case AIRFIELD_CODE:
      SwitchConstruction(place.airfieldBuild, place.airfieldBuildStart);
      break;
    case FORTS_CODE:
      SwitchConstruction(place.fortProgress, place.fortBuildStart);
      break;
    case NEW_TF_CODE:
      FormTaskForceAtBase(base);
      break;
    case BARGES_CODE:
      ActivateBaseBarges(base);
      // Ships may have been added at the base, so the map's icon index is rebuilt, as it is after
      // PT boats and new task forces.
      RebuildMapIconIndex();
      break;
    case PT_BOATS_CODE:
      ActivateBasePtBoats(base);
      RebuildMapIconIndex();
      break;
    case TO_PLAYER_CODE:
      SetBaseControl(base, 0);
      break;
    case TO_COMPUTER_CODE:
      // The zone passed must not be 0, as SetBaseControl takes 0 to mean the player. The button
      // for this code is drawn only where the zone is 1 to 14 and allows the computer.
      SetBaseControl(base, GetLocationTheatreForSide(base, gAiActingSide));
      break;
    case CONVOY_CODE:
      place.inConvoyPool = place.inConvoyPool == 1 ? 0 : 1;
      break;
    default:
      // An unknown code changes nothing, so no redraw is asked for.
      return;
  }
  gRedrawScreen = 1;
}
