/*
 * Draws the detail panel of one ground unit and carries out the orders its buttons give. The panel
 * shows gPanelUnit: the draw places gPen at the panel's corner, builds the blocks of text and
 * buttons from the unit's row in gLocations, and clears gRedrawScreen. A button's code comes to
 * HandleGroundUnitDetailScreen, which lets ActOn change the record or the shown unit, then
 * completes the record of the unit now shown. ActOn asks for the redraw, and the new state appears
 * with the next draw. Numeric button codes tie the two halves together, so a code changed in a
 * draw function must change in ActOn as well.
 */
#include "screens/units/ground_unit_detail.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/overlay.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/list_panel_state.h"
#include "screens/panel_pen.h"
#include "screens/screen_layout.h"
#include "screens/value_column.h"
#include "screens/units/ground_unit_list.h"
#include "screens/units/hq_choice_screens.h"
#include "screens/units/leader_exchange_screens.h"
#include "screens/units/screen_background.h"
#include "turn/sub_unit_merging.h"
#include "turn/unit_fragments.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/combat_summary.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/fixed_base_scenario.h"
#include "world/game_sides.h"
#include "world/ground_group_orders.h"
#include "world/leader.h"
#include "world/leader_choice.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/unit_toe_strength.h"
#include "world/world_queries.h"
#include "world/world_upkeep.h"

// Value 1 lists the unit's establishment, other values its present devices. It belongs to the
// panel and not to a unit, so it stays as set when another unit is shown.
uint8_t gShowUnitToe = 0;

namespace {

constexpr int32_t BACKGROUND_ART = 5;
constexpr int32_t GROUND_UNIT_LIST_PANEL = 10;
constexpr int32_t PLAIN = 4;
constexpr int32_t GREY = 6;
constexpr int32_t HIGHLIGHT = 2;
constexpr int32_t WARNING_CODE = 1;
// Values for gMapPickMode, apart from the panel's button codes, which use some of the same
// numbers: button 11 steps to the next unit and button 19 is Set All.
constexpr int32_t PICK_MARCH = 11;
constexpr int32_t PICK_OBJECTIVE = 19;
constexpr int32_t PICK_DONE = 3;
// A parent unit whose arrival turn is above this counts as gone, and CompleteGroundUnitRecord then
// lets an attached part take over.
constexpr int32_t GONE_ARRIVAL_TURN = 18000;
constexpr uint8_t SOVIET = 13;
// A device with exactly this load cost gets an asterisk behind its name.
constexpr int16_t FIXED_DEVICE_WEIGHT = 9999;
// The device lists stop here, while the support sums run over TOE_SLOTS.
constexpr int32_t DEVICE_SLOTS_SHOWN = 15;
constexpr int16_t SUPPORT_DEVICE_A = 252;
constexpr int16_t SUPPORT_DEVICE_B = 253;
constexpr int16_t SUPPORT_NEUTRAL_DEVICE = 254;
// Leaders fixed to their command: the panel offers no exchange for them.
constexpr int16_t FIXED_LEADER_A = 19248;
constexpr int16_t FIXED_LEADER_B = 19403;
// Paired by position with the labels below; a kind added to one needs an entry in the other and in
// the loop that draws them.
constexpr int32_t TRANSPORT_KINDS[3] = {20, 25, 27};
constexpr const char* TRANSPORT_LABELS[3] = {"Load Cost AP:", "Load Cost AK:", "Load Cost LST:"};

const char* const STANCE_NAMES[4] = {"Defend", "Bombardment", "Deliberate", "Shock"};
const char* const DIRECTION_NAMES[6] = {"E", "SE", "SW", "W", "NW", "NE"};
// Indexed by zone number: 1-7 and 8-14 both run NE, E, SE, S, SW, W, NW, so zones 3 and 10 both
// read SE. Entries 0 and 15 stand for no zone.
const char* const ZONE_NAMES[16] = {"--", "NE", "E", "SE", "S", "SW", "W", "NW",
                                    "NE", "E",  "SE", "S", "SW", "W", "NW", "--"};

const char* StanceName(int32_t stance) { return stance >= 0 && stance < 4 ? STANCE_NAMES[stance] : "?"; }
const char* DirectionName(int32_t d) { return d >= 0 && d < 6 ? DIRECTION_NAMES[d] : "?"; }
const char* ZoneName(int32_t zone) { return zone >= 0 && zone < 16 ? ZONE_NAMES[zone] : "--"; }
const char* NationName(int32_t n) { return n >= 0 && n < NATIONALITY_COUNT ? gNationalityNames[n] : "?"; }
const char* UnitTypeNameOf(const Location& row) {
  return row.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[row.unitType] : "";
}

// The assault value as the draw shows it: the rule caches it in the record, and drawing
// writes nothing, so the cached copy is left as it was.
int32_t ShownAssaultValue(int16_t unit) {
  const int16_t kept = gLocations[unit].assault;
  const int32_t value = CalcUnitAssaultValue(unit);
  gLocations[unit].assault = kept;
  return value;
}

// Gives 0 when gPanelUnit is no land location; the draw then leaves the panel blank and the
// handler accepts nothing but Back and Exit.
int16_t ShownUnit() { return IsLandLocationId(gPanelUnit) ? static_cast<int16_t>(gPanelUnit) : 0; }
int16_t ParentOf(const Location& row) { return IsLandLocationId(row.parentUnit) ? row.parentUnit : 0; }

// A part of a divided unit takes the nationality of its parent; a unit without a parent uses its
// own.
uint8_t UnitNationality(int16_t unit) {
  const Location& row = gLocations[unit];
  const int16_t parent = ParentOf(row);
  return parent > 0 ? gLocations[parent].nationality : row.nationality;
}

// While the entry flag is 0, units of this nationality can neither march nor change headquarters
// on this panel.
bool IsSovietRestricted(const Location& row) { return row.nationality == SOVIET && gSovietEntryFlag == 0; }

bool IsZoneWithComputer(int16_t zone) {
  return zone >= 1 && zone <= 14 && gCampaignState.zoneComputerControl[zone - 1] == 1;
}

// Map coordinates count from 1 here, and the stance orders write 0 to both to cancel a march.
bool HasMarchObjective(const Location& row) { return row.destX >= 1 && row.destY >= 1; }

// Support the unit's slots give and need: devices 252 and 253 give it, 254 is neutral.
struct Support {
  int32_t given = 0;
  int32_t needed = 0;
};
void AddSupport(const Location& row, Support& s) {
  for (int32_t slot = 0; slot < TOE_SLOTS; ++slot) {
    const int16_t device = row.devices[slot];
    if (device == 0 || device == SUPPORT_NEUTRAL_DEVICE) continue;
    if (device == SUPPORT_DEVICE_A || device == SUPPORT_DEVICE_B) {
      // Working devices alone count, on both sides of the sum: a disabled support device gives
      // nothing and a disabled weapon needs nothing.
      s.given += row.deviceCounts[slot];
    } else {
      s.needed += row.deviceCounts[slot];
    }
  }
}
Support HexSupport(const Location& unit) {
  Support s;
  for (int32_t id = 0; id < FIRST_TF_ID; ++id) {
    // Ids between the last headquarters and the first unit are skipped, so the hex total is made
    // of headquarters and ground units of the same side, the shown unit among them.
    if (id > LAST_HQ_ID && id < FIRST_UNIT_ID) continue;
    const Location& row = gLocations[id];
    if (row.x == unit.x && row.y == unit.y && row.side == unit.side) AddSupport(row, s);
  }
  return s;
}

// Drawing at panel positions.
PanelPen gPen{0, 0, HandleGroundUnitDetailScreen};
// A computer-run unit shows no order buttons.
bool gOrdersOffered = true;

template <typename... Args>
void ColourText(int32_t colour, int32_t x, int32_t y, const char* format, const Args&... args) {
  SelectTextColor(colour);
  gPen.Text(x, y, format, args...);
  SelectTextColor(PLAIN);
}

// An order line: a button (highlighted when it is the unit's present order) while the
// order may be given, else the label greyed.
void Order(bool offered, bool present, int32_t code, int32_t x, int32_t y, const char* hint, const char* label) {
  // An order that cannot be given is grey even for a computer-run unit. One that could be given,
  // but not by the player, keeps its normal or highlighted colour and merely loses its button.
  if (!offered) {
    ColourText(GREY, x, y, "%s", label);
    return;
  }
  if (present) SelectTextColor(HIGHLIGHT);
  if (gOrdersOffered) {
    gPen.Button(code, x, y, hint, "%s", label);
  } else {
    gPen.Text(x, y, "%s", label);
  }
  SelectTextColor(PLAIN);
}

void DrawHeader(int16_t unit, const Location& row) {
  char name[FORMAT_LIMIT];
  FormatShownUnitName(unit, name);
  // A part of a divided unit shows no readiness figures; the percentages are worked out for whole
  // units alone.
  if (ParentOf(row) > 0) {
    gPen.Text(10, 11, "%s, %s", name, LocationTypeName(row.type));
  } else {
    const int32_t ready = GetUnitToeReadyPercent(unit), all = GetUnitToePercent(unit);
    static const char* const HQ_FORMATS[7] = {nullptr,
                                              "%s, Command HQ (%d/%d)",
                                              "%s, Army HQ (%d/%d)",
                                              "%s, Corps HQ (%d/%d)",
                                              "%s, Air HQ (%d/%d)",
                                              "%s, Naval HQ (%d/%d)",
                                              "%s, Amphib HQ (%d/%d)"};
    // Entry 0 of the formats is null, so the kind has to be 1-6 before it picks one; other kinds
    // fall back to the plain type name.
    if (unit < FIRST_FREE_UNIT_ID && row.hqKind >= 1 && row.hqKind <= 6) {
      gPen.Text(10, 11, HQ_FORMATS[row.hqKind], name, ready, all);
    } else {
      gPen.Text(10, 11, "%s, %s (%d/%d)", name, LocationTypeName(row.type), ready, all);
    }
  }
}

void DrawHeadquarters(const Location& row) {
  const bool hasHq = IsLandLocationId(row.hq);
  const char* hqName = hasHq ? gLocations[row.hq].name : "";
  const char* hqType = hasHq ? UnitTypeNameOf(gLocations[row.hq]) : "";
  // A restricted unit or one aboard a ship gets plain text, so button 33 is not there to change
  // its headquarters.
  if (IsSovietRestricted(row) || row.carryingShip != 0) {
    if (hasHq) {
      gPen.Text(10, 22, "Attached to:  %.20s %s", hqName, hqType);
    } else {
      gPen.Text(10, 22, "Attached to:  Independent");
    }
    return;
  }
  const int32_t at = ValueX(69, gPen.Text(10, 22, "Attached to:"));
  if (hasHq) {
    gPen.Button(33, at, 22, "Pick new headquarters for unit", "%.20s %s", hqName, hqType);
  } else {
    gPen.Button(33, at, 22, "Pick new headquarters for unit", "Independent");
  }
}

void DrawCommander(const Location& row) {
  const int32_t at = ValueX(74, gPen.Text(10, 66, "Commander:"));
  const int16_t leader = row.leader;
  // A leader of rank 0 is treated like no leader: the panel shows a staff officer, and the button
  // to pick a new one stays available.
  if (!IsLeaderId(leader) || gLeaders[leader].rank == 0) {
    gPen.Button(1, at, 66, "Pick new leader for unit", "Staff Officer");
    gPen.Text(10, 77, "Leadership: ? - Inspiration: ?");
    return;
  }
  const Leader& l = gLeaders[leader];
  if (leader == FIXED_LEADER_A || leader == FIXED_LEADER_B) {
    gPen.Text(at, 66, "%s %.20s", LeaderRankName(l.rank), l.name);
  } else {
    gPen.Button(1, at, 66, "Pick new leader for unit", "%s %.20s", LeaderRankName(l.rank), l.name);
  }
  gPen.Text(10, 77, "Leadership: %d - Inspiration: %d", l.skill, l.inspiration);
}

void DrawLeftColumn(int16_t unit, const Location& row) {
  DrawHeader(unit, row);
  DrawHeadquarters(row);
  const uint8_t nation = unit < FIRST_FREE_UNIT_ID ? row.nationality : UnitNationality(unit);
  if (row.forts >= 2) {
    gPen.Text(10, 33, "%.20s unit with %d Forts", NationName(nation), row.forts);
  } else if (row.forts == 1) {
    gPen.Text(10, 33, "%.20s unit with 1 Forts", NationName(nation));
  } else {
    gPen.Text(10, 33, "%.20s unit", NationName(nation));
  }
  if (row.type == LOC_TYPE_HQ && unit < FIRST_FREE_UNIT_ID) gPen.Text(10, 44, "Command Radius: %d", row.hqLevel);
  DrawCommander(row);
  gPen.Text(ValueX(99, gPen.Text(10, 99, "Experience:")), 99, "%d", row.experience);
  gPen.Text(ValueX(99, gPen.Text(10, 110, "Morale:")), 110, "%d", row.morale);
  gPen.Text(ValueX(99, gPen.Text(10, 132, "Disruption:")), 132, "%d", row.rDamage);
  gPen.Text(ValueX(99, gPen.Text(10, 143, "Fatigue:")), 143, "%d", row.fatigue);
  gPen.Text(ValueX(99, gPen.Text(10, 165, "Supplies:")), 165, "%u", static_cast<uint32_t>(row.supply));
  // The warning colour is set after the supplies are drawn, so it falls on the requirement; the
  // plain colour has to be restored for what follows.
  if (row.supply < row.suppliesRequired) SetTextColorCode(WARNING_CODE);
  gPen.Text(ValueX(99, gPen.Text(10, 176, "Supplies Required:")), 176, "%u", static_cast<uint32_t>(row.suppliesRequired));
  SelectTextColor(PLAIN);

  Support own;
  AddSupport(row, own);
  const Support hex = HexSupport(row);
  gPen.Text(ValueX(99, gPen.Text(10, 198, "Support:")), 198, "%d", own.given);
  // Two grades of shortage. A unit that gives 10 and needs 30 is highlighted while its hex gives
  // 50 for a need of 45, since its neighbours cover it. With 40 given in the hex for the same 45
  // it gets the warning colour.
  if (own.given < own.needed && hex.given < hex.needed) {
    SetTextColorCode(WARNING_CODE);
  } else if (own.given < own.needed) {
    SelectTextColor(HIGHLIGHT);
  }
  gPen.Text(ValueX(99, gPen.Text(10, 209, "Support Required:")), 209, "%d", own.needed);
  SelectTextColor(PLAIN);
  gPen.Text(ValueX(99, gPen.Text(10, 220, "Assault Strength:")), 220, "%d", ShownAssaultValue(unit));

  // An immobile unit has no use for a load cost, so one word replaces the three transport lines.
  if (IsUnitImmobile(unit)) {
    gPen.Text(ValueX(99, gPen.Text(10, 242, "Load Cost:")), 242, "Static");
  } else {
    for (int32_t k = 0; k < 3; ++k) {
      gPen.Text(10, 242 + 11 * k, "%s", TRANSPORT_LABELS[k]);
      gPen.Text(99, 242 + 11 * k, "%u", static_cast<uint32_t>(CalcUnitLoadForShipKind(TRANSPORT_KINDS[k], unit)));
    }
  }
}

void DrawControlZone(int16_t unit, const Location& row) {
  if (!IsFullMapScenario()) return;
  const int16_t zone = GetLocationTheatreForSide(unit, gAiActingSide);
  gPen.Text(10, 286, "Control Zone: %s", ZoneName(zone));
  const bool computer = row.controlTag != 0;
  // These two buttons ignore gOrdersOffered on purpose of use: a unit under the computer has its
  // other orders withheld, and button 14 is the way to take it back.
  if (IsZoneWithComputer(zone) || computer) {
    if (computer) {
      gPen.Button(14, 100, 286, nullptr, "Control: Computer: (%s)", ZoneName(row.controlTag));
    } else {
      gPen.Button(13, 100, 286, nullptr, "Control: Human");
    }
  } else {
    gPen.Text(100, 286, computer ? "Control: Computer (%s)" : "Control: Human", ZoneName(row.controlTag));
  }
}


// The unit's art by nationality and kind.
int32_t UnitArtId(const Location& row) {
  // Infantry of nationality 6 has its own picture, 7 in the first block of eight, a place the
  // steps 0-6 below do not reach.
  if (row.nationality == 6 && row.type == LOC_TYPE_INFANTRY) return 267007;
  int32_t nation = 16;
  switch (row.nationality) {
    case 4: case 5: case 6: case 16: case 18: nation = 0; break;
    case 7: case 8: nation = 8; break;
    case 1: case 2: nation = 24; break;
    case 12: nation = 32; break;
    case 13: nation = 40; break;
    case 10: nation = 48; break;
    default: break;
  }
  int32_t step = 0;
  switch (row.type) {
    case 8: step = 1; break;
    case 9: step = 2; break;
    case 10: step = 3; break;
    case 11: step = 4; break;
    case 3: step = 5; break;
    case 4: step = 6; break;
    default: break;
  }
  // Nationalities own blocks of eight pictures and the type picks the place inside: nationality 13
  // with type 10 gives 267000 + 40 + 3 = 267043. Unlisted nationalities use block 16 and unlisted
  // types step 0.
  return 267000 + nation + step;
}

void DrawPicture(int32_t id, int32_t x, int32_t y) {
  const int32_t index = FindImage(id);
  // A picture that is not found is left out, and the rest of the panel is drawn as usual.
  if (index >= 0) DrawImage(&gImage[index], gPen.x + x, gPen.y + y, nullptr, 0, ZOOM_100_PERCENT);
}

const char* DeviceNameFormat(int16_t device) {
  return IsDeviceId(device) && gDevices[device].loadCost == FIXED_DEVICE_WEIGHT ? "%.20s*" : "%.20s";
}
const char* DeviceName(int16_t device) { return IsDeviceId(device) ? gDevices[device].name : "?"; }

void DrawDevices(const Location& row) {
  // The composition of a unit is shown to its own side alone; for another side this block stays
  // empty.
  if (row.side != gAiActingSide) return;
  int32_t y = 110;
  if (gShowUnitToe == 1) {
    gPen.Text(280, 88, "The TOE of this unit includes:");
    for (int32_t slot = 0; slot < DEVICE_SLOTS_SHOWN; ++slot) {
      const int16_t device = row.toeDevices[slot];
      if (device == 0 || row.toeCounts[slot] == 0) continue;
      gPen.Text(280, y, DeviceNameFormat(device), DeviceName(device));
      gPen.Text(440, y, "x %3d", row.toeCounts[slot]);
      y += 12;
    }
    return;
  }
  gPen.Text(280, 88, "This unit is composed of:");
  for (int32_t slot = 0; slot < DEVICE_SLOTS_SHOWN; ++slot) {
    const int16_t device = row.devices[slot];
    if (device == 0 || row.deviceCounts[slot] + row.disabledCounts[slot] == 0) continue;
    gPen.Text(280, y, DeviceNameFormat(device), DeviceName(device));
    gPen.Text(410, y, "(%d)", row.disabledCounts[slot]);
    gPen.Text(440, y, "x %3d", row.deviceCounts[slot]);
    // The line moves down for shown devices only, so empty slots leave no gaps.
    y += 12;
  }
}

void DrawComposition(int16_t unit) {
  int32_t infantry = 0, otherTroops = 0, vehicles = 0, guns = 0, engineers = 0;
  // The call fills five totals; the engineers are received because it needs somewhere to put them
  // and are not drawn.
  SumUnitComposition(unit, gAiActingSide, infantry, otherTroops, vehicles, guns, engineers);
  gPen.Text(435, 33, "Infantry: %d", infantry);
  gPen.Text(435, 44, "Vehicles: %d", vehicles);
  gPen.Text(435, 55, "Guns: %d", guns);
  gPen.Text(435, 66, "Other Troops: %d", otherTroops);
}

void DrawFollowed(const Location& row) {
  // moveGroup holds the id of the unit being followed, and an id that is no land location means it
  // follows nobody.
  const int16_t followed = row.moveGroup;
  if (!IsLandLocationId(followed)) return;
  gPen.Text(540, 77, "Following:");
  char name[FORMAT_LIMIT];
  FormatShownUnitName(followed, name);
  const char* type = LocationTypeName(gLocations[followed].type);
  // Name and type share a line only when both are under 16 characters; a longer one would push the
  // text out of the narrow column.
  if (std::strlen(name) < 16 && std::strlen(type) < 16) {
    gPen.Text(560, 88, "%.30s %.30s", name, type);
  } else {
    gPen.Text(560, 88, "%.30s", name);
    gPen.Text(560, 99, "%.30s", type);
  }
}

void DrawMarchBlock(int16_t unit, const Location& row) {
  const bool mayMarch = !IsSovietRestricted(row) && !IsUnitImmobile(unit);
  if (mayMarch && gOrdersOffered) {
    gPen.Button(2, 540, 11, "Order the unit to march to a hex", "Set Destination Hex");
  } else {
    // Plain text means the unit could march but the computer runs it; grey means it cannot march
    // at all.
    ColourText(mayMarch ? PLAIN : GREY, 540, 11, "Set Destination Hex");
  }
  if (!mayMarch || !HasMarchObjective(row)) {
    ColourText(GREY, 540, 22, "March Objective: None");
    ColourText(GREY, 540, 44, "March Direction:");
    ColourText(GREY, 540, 55, "March Distance:");
    ColourText(GREY, 540, 66, "Distance Traveled:");
  } else {
    gPen.Text(540, 22, "March Objective:  %d , %d", row.destX, row.destY);
    // A march to a place that is a location shows its name; any other hex is described by the
    // heading from the unit.
    if (IsLocationRow(row.destination) && row.destination > 0) {
      gPen.Text(540, 33, "%s", gLocations[row.destination].name);
    } else {
      gPen.Text(540, 33, "%s of %s", DirectionName(row.heading), row.name);
    }
    gPen.Text(540, 44, "March Direction:  %s", DirectionName(row.heading));
    // The distance is the hex count times 60, so an objective 3 hexes away reads 180.
    gPen.Text(540, 55, "March Distance: %d", HexDistanceXY(row.x, row.y, row.destX, row.destY) * 60);
    gPen.Text(540, 66, "Distance Traveled:  %d", row.movePoints);
  }
  if (mayMarch) DrawFollowed(row);
}

void DrawCombatBlock(int16_t unit, const Location& row) {
  // A unit that is not on the map, with x 0, has no enemy to face, so the attack orders stay grey.
  const bool enemy = row.x > 0 && IsEnemyInHex(unit);
  const bool assault = ShownAssaultValue(unit) >= 1;
  const bool guns = row.guns >= 1;
  const char* attackHint = "Order unit to attack enemy forces in the same hex";
  // Without an enemy in the hex, Defensive Stance is highlighted whatever stance the record holds.
  Order(true, !enemy || row.stance == 0, 3, 540, 120, "Order unit to set up defensive posture", "Defensive Stance");
  // Bombardment asks for guns, whereas the deliberate and shock attacks ask for an assault value
  // of at least 1; a unit of guns without assault value can do just the first.
  Order(enemy && guns, row.stance == 1, 4, 540, 135, attackHint, "Order Bombardment Attack");
  Order(enemy && assault, row.stance == 2, 5, 540, 150, attackHint, "Order Deliberate Attack");
  Order(enemy && assault, row.stance == 3, 6, 540, 165, attackHint, "Order Shock Attack");
  if (!enemy || !assault) {
    ColourText(GREY, 540, 180, "Do Not Pursue Enemy");
  } else {
    const bool pursue = row.pursuit == 1;
    const char* label = pursue ? "Pursue Enemy" : "Do Not Pursue Enemy";
    const char* hint = pursue ? "Follow enemy into retreat hex" : "Do not follow enemy into retreat hex";
    if (pursue) SelectTextColor(HIGHLIGHT);
    // Pursuit can be switched only while the stance is shock. The handler agrees with this:
    // SetStance clears pursuit for the other stances and keeps it for stance 3.
    if (row.stance == 3 && gOrdersOffered) {
      gPen.Button(34, 540, 180, hint, "%s", label);
    } else {
      gPen.Text(540, 180, "%s", label);
    }
    SelectTextColor(PLAIN);
  }
  // The unit's own stance is what the others will be given, so it must already be an attack.
  Order(enemy && row.stance != 0, false, 8, 540, 220, "Order all units in unit's hex to attack enemy forces",
        "Set All To Attack");
}

void DrawGroupOrders(int16_t unit, const Location& row) {
  Order(true, false, 9, 540, 205, "Order all units in unit's hex to set up defensive posture", "Set All To Defend");
  // Following and marching together need an objective to share and a unit that stands on the map.
  const bool marching = HasMarchObjective(row) && row.x > 0;
  Order(marching, false, 17, 540, 235, "Order all other marching units in unit's hex to stay in hex with this unit",
        "Set All To Follow");
  Order(marching, false, 7, 540, 250, "Order all units in unit's hex to march to unit's objective",
        "Set All To March");
  Order(true, false, 12, 540, 275, "Pick a target for future offensive", "Set Future Objective");
  const char* target = IsLocationRow(row.target) && row.target > 0 ? gLocations[row.target].name : "";
  gPen.Text(545, 288, "%.20s (%d)", target, row.readiness);
  Order(true, false, 19, 660, 288, "Set All Future Objectives", "Set All");

  if (CanSplitUnit(unit)) {
    Order(gOrdersOffered, false, 15, 30, 313, "Divide this unit into component units", "Divide Unit");
  } else if (CanRecombineUnit(unit, false)) {  // drawing only asks: no slot is aligned
    Order(gOrdersOffered, false, 16, 30, 313, "Rebuild this unit from component units", "Rebuild Unit");
  }
}

void DrawBottomRow(const Location& row) {
  // The row was laid out for narrower letters than this font's: each label stands at its
  // place, or a gap past the label before it, so that none runs into the next.
  constexpr int32_t LABEL_GAP = 12;
  int32_t end = 0;
  // Call it from left to right, since end carries the edge of the label before. A label at 30 that
  // is 170 wide ends at 200, so the next, meant for 180, moves to 212.
  auto at = [&end](int32_t x, const char* label) {
    x = std::max(x, end + LABEL_GAP);
    end = x + GetTextWidth(label);
    return x;
  };
  // The button names the present state and its code does the opposite: 31 allows replacements
  // again, 32 stops them.
  if (row.noReplacements == 1) {
    gPen.Button(31, at(30, "No replacements"), 328, "Toggle replacements", "No replacements");
  } else {
    gPen.Button(32, at(30, "Allow replacements"), 328, "Toggle replacements", "Allow replacements");
  }
  if (gShowUnitToe == 1) {
    SelectTextColor(1);
    gPen.Button(35, at(180, "Show unit values"), 328, "Show current unit values", "Show unit values");
    SelectTextColor(PLAIN);
  } else {
    gPen.Button(35, at(180, "Show unit TOE"), 328, "Show TOE for unit", "Show unit TOE");
  }
  constexpr const char* SAME_HQ = "Show ground units with same HQ";
  gPen.Button(36, at(276, SAME_HQ), 328, "Show Ground Units with same HQ as this unit", "%s", SAME_HQ);
  constexpr const char* NEXT_UNIT = "Next Ground Unit";
  // Stepping goes through the units in the hex, so a unit off the map gets a grey label without
  // arrows.
  if (row.x <= 0) {
    ColourText(GREY, at(450, NEXT_UNIT), 328, "%s", NEXT_UNIT);
  } else {
    gPen.Button(10, at(430, "<"), 328, "Go to previous ground unit in hex", "<");
    gPen.Text(at(450, NEXT_UNIT), 328, "%s", NEXT_UNIT);
    gPen.Button(11, at(540, ">"), 328, "Go to next ground unit in hex", ">");
  }
  gPen.Button(BACK_BUTTON, at(620, "Back"), 328, "Go back one window", "Back");
  gPen.Button(28, at(680, "Exit"), 328, "Exit all windows", "Exit");
}

// The nested map pick, with the panels out of sight.
void PickOnMap(int16_t unit, int32_t mode) {
  // The map pick works on gSelectedUnit, so this must be set before RunOrdersPhase starts. That
  // call returns when the pick is over, and the parked panels have to be restored then.
  gSelectedUnit = unit;
  gMapPickMode = mode;
  ParkOpenPanels();
  RunOrdersPhase();
  RestoreParkedPanels();
}

void EndPick() {
  // The pick mode has to be closed on cancelled picks as well, which is why SetDestination calls
  // this on both of its ways out.
  gMapPickMode = PICK_DONE;
  CenterMapOnLocation(gSelectedUnit, 0);
}

void Show(int16_t unit) {
  // An id that is no land location, such as 0 when there is no next unit, leaves the panel on the
  // unit it shows.
  if (!IsLandLocationId(unit)) return;
  gPanelUnit = unit;
  gSelectedUnit = unit;
}

void SetDestination(int16_t unit) {
  Location& row = gLocations[unit];
  const int16_t oldX = row.destX, oldY = row.destY, oldDestination = row.destination;
  // Cleared before the pick so that coordinates still at 0 afterwards show that nothing was
  // chosen; the old values are kept above for that case.
  row.destX = row.destY = row.destination = 0;
  PickOnMap(unit, PICK_MARCH);
  if (row.destX < 1 && row.destY < 1) {
    // A refused or cancelled pick (the pick has said why) orders nothing: the unit
    // keeps the march it had.
    row.destX = oldX;
    row.destY = oldY;
    row.destination = oldDestination;
    EndPick();
    return;
  }
  // Distance already covered counts toward the old objective alone. Picking the same hex again
  // keeps it, so 40 covered stays 40; another hex starts from 0.
  if (row.destX != oldX || row.destY != oldY) row.movePoints = 0;
  // A new march replaces fighting, following and pursuit, just as a stance order ends the march.
  row.stance = 0;
  row.moveGroup = 0;
  row.pursuit = 0;
  EndPick();
}

// Stance orders: the unit stops its march to fight.
void SetStance(Location& row, int16_t stance, bool keepPursuit) {
  row.stance = stance;
  row.destX = row.destY = 0;
  row.movePoints = 0;
  row.moveGroup = 0;
  if (!keepPursuit) row.pursuit = 0;
}

const char* NameOrEmpty(int32_t id) { return IsLocationRow(id) && id > 0 ? gLocations[id].name : ""; }

void ActOn(int16_t unit, int32_t code) {
  Location& row = gLocations[unit];
  switch (code) {
    case BACK_BUTTON:
      CloseScrollLists();
      CloseScreenPanel(GROUND_UNIT_DETAIL_PANEL);
      break;
    case 28:
      CloseScrollLists();
      CloseAllScreenPanels();
      break;
    case 1:
      // The draw shows these leaders without a button; the test is repeated here so that code 1
      // has no effect on them either.
      if (row.leader == FIXED_LEADER_A || row.leader == FIXED_LEADER_B) break;
      ParkOpenPanels();
      ExchangeUnitLeaderScreen(unit);
      RestoreParkedPanels();
      break;
    case 33:
      ParkOpenPanels();
      ChooseGroundUnitHqScreen(unit);
      RestoreParkedPanels();
      break;
    case 2:
      SetDestination(unit);
      break;
    case 3:
    case 4:
    case 5:
      // The codes run in step with the stances: 3 gives defend (0), 4 bombardment (1) and 5
      // deliberate (2).
      SetStance(row, static_cast<int16_t>(code - 3), false);
      break;
    case 6:
      // Shock is the one stance that may go with pursuit, so the present setting is kept.
      SetStance(row, 3, true);
      break;
    case 7:
      MarchAllWithUnit(unit);
      HideOverlayLayer(1);
      // The name is empty when the objective is a bare hex, since the destination then names no
      // location.
      ShowMessageBox(true, "All units in this hex will march to %.20s", NameOrEmpty(row.destination));
      break;
    case 17:
      FollowUnitWithAll(unit);
      HideOverlayLayer(1);
      ShowMessageBox(true, "All units in this hex will follow %s to %.20s", row.name, NameOrEmpty(row.destination));
      break;
    case 8:
      SetAllUnitsToAttack(unit);
      HideOverlayLayer(1);
      ShowMessageBox(true, "All combat units in this hex will make a %s attack", StanceName(row.stance));
      break;
    case 9:
      row.stance = 0;
      row.destX = row.destY = 0;
      row.movePoints = 0;
      // The shown unit has been stopped by the lines above; this call deals with the others at its
      // place.
      CancelMovesAtPlace(unit);
      HideOverlayLayer(1);
      ShowMessageBox(true, "All combat units in this hex will stop and set up a defensive posture");
      break;
    case 10:
      Show(SelectPrevLocation(unit));
      break;
    case 11:
      Show(SelectNextLocation(unit));
      break;
    case 12:
      PickOnMap(unit, PICK_OBJECTIVE);
      row.stance = 0;
      EndPick();
      break;
    case 19:
      CopyCombatModeToAll(unit);
      break;
    case 13:
      // Takes effect for good only in a zone run by the computer: CompleteGroundUnitRecord runs
      // right after and clears the tag elsewhere.
      row.controlTag = GetLocationTheatreForSide(unit, gAiActingSide);
      break;
    case 14:
      row.controlTag = 0;
      break;
    case 15:
      // The panel goes over to the unit the split returns; if that is no land location, the
      // present one stays.
      Show(SplitUnit(unit));
      break;
    case 16:
      // Asked again at the click, this time without the false the draw passes, so the answer can
      // differ from the one that offered the button; the player is then told why nothing happens.
      if (CanRecombineUnit(unit)) {
        Show(RecombineUnit(unit));
      } else {
        ShowEventMessage(unit, 9, "Cannot recombine units with differing weapons");
      }
      break;
    case 31:
      row.noReplacements = 0;
      break;
    case 32:
      row.noReplacements = 1;
      break;
    case 34:
      row.pursuit = row.pursuit == 1 ? 0 : 1;
      break;
    case 35:
      gShowUnitToe = gShowUnitToe == 1 ? 0 : 1;
      break;
    case 36:
      OpenScreenPanel(GROUND_UNIT_LIST_PANEL);
      gUnitListSameHq = 1;
      gListSameHqFilter[GROUND_LIST_SAME_HQ] = 1;
      break;
    default:
      // An unknown code returns before the redraw request, so it changes nothing on the screen.
      return;
  }
  gRedrawScreen = 1;
}

}  // namespace

int32_t UnitPictureId(const Location& row) {
  const int32_t base = gAiActingSide == 0 ? 0 : 100;
  // Tests run from the special to the general. A headquarters of icon kind 2 gives 10010, or 10110
  // when the acting side is not 0; icon kinds 12 and 13 then override the type, and a remaining
  // type is added to 9997.
  if (row.type == LOC_TYPE_HQ && row.iconKind >= 1 && row.iconKind <= 3) return 10008 + base + row.iconKind;
  if (row.iconKind == 12) return 10002 + base;
  if (row.iconKind == 13) return 10004 + base;
  if (row.type == LOC_TYPE_INFANTRY) return 10003 + base;
  return 9997 + base + row.type;
}

void CompleteGroundUnitRecord(int16_t unit) {
  if (!IsLandLocationId(unit)) return;
  Location& row = gLocations[unit];
  // A tag without a computer-run zone behind it would withhold the unit's order buttons, so it is
  // dropped here.
  if (!IsZoneWithComputer(GetLocationTheatreForSide(unit, gAiActingSide))) row.controlTag = 0;
  const int16_t parent = ParentOf(row);
  if (parent > 0 && gLocations[parent].arrivalTurn > GONE_ARRIVAL_TURN) {
    // The panel and the selection move to the next unit before ExchangeUnitWithAttached changes
    // the records of the parent and its part.
    const int16_t next = SelectNextLocation(unit);
    gSelectedUnit = next;
    gPanelUnit = next;
    Location& whole = gLocations[parent];
    // The link between ship and unit is held at both ends: the ship's cargo entry goes first,
    // while carryingShip still tells which ship it is.
    if (IsShipId(whole.carryingShip)) gShips[whole.carryingShip].cargoUnit = 0;
    whole.carryingShip = 0;
    ExchangeUnitWithAttached(parent);
  }
  // A unit without a leader gets one for its nationality, which for a part is that of its parent.
  if (row.leader == 0) AssignLeader(unit, 0, UnitNationality(unit));
}

void DrawGroundUnitDetailScreen(int32_t panel, int32_t) {
  // A covered panel is not drawn, and gRedrawScreen stays set for whichever panel is on top.
  if (!IsTopScreenPanel(GROUND_UNIT_DETAIL_PANEL)) return;
  gScreenMode = 1;
  SelectPanelAt(panel);
  gPen.x = gPanels->panels[panel].x;
  gPen.y = gPanels->panels[panel].y;
  HideAllTextWindows();
  DrawScreenBackground(BACKGROUND_ART, nullptr);
  // The old buttons go before new ones are made; otherwise those of the unit shown before would
  // still answer.
  RemoveButtons(0, panel);
  const int16_t unit = ShownUnit();
  if (unit != 0) {
    const Location& row = gLocations[unit];
    gOrdersOffered = row.controlTag == 0;
    SelectFont(5);
    SelectTextColor(PLAIN);
    DrawLeftColumn(unit, row);
    DrawControlZone(unit, row);
    DrawPicture(UnitPictureId(row), 435, 10);
    DrawDevices(row);
    DrawComposition(unit);
    DrawMarchBlock(unit, row);
    DrawCombatBlock(unit, row);
    DrawGroupOrders(unit, row);
    DrawBottomRow(row);
    DrawPicture(UnitArtId(row), 280, 10);
  }
  gRedrawScreen = 0;
  SelectPanel(1);
}

void HandleGroundUnitDetailScreen(int32_t code) {
  // Clicks are ignored while a message box is up, so orders cannot change the unit behind it.
  if (gMessageBoxUp) return;
  const int16_t unit = ShownUnit();
  if (unit == 0) {
    if (code == BACK_BUTTON) CloseScreenPanel(GROUND_UNIT_DETAIL_PANEL);
    if (code == 28) CloseAllScreenPanels();
    return;
  }
  ActOn(unit, code);
  // The shown unit is looked up again because ActOn may have stepped to, divided or rebuilt
  // another one, and that is the record to complete.
  CompleteGroundUnitRecord(ShownUnit());
}

int32_t GetScenarioBaseArtId(int32_t which) {
  struct BaseArt {
    int32_t base;
    int32_t image;
  };
  static constexpr BaseArt FIRST[] = {{226, 232350}, {317, 232450}, {225, 232550}, {284, 232650}, {202, 232600}};
  static constexpr BaseArt SECOND[] = {{269, 232300}, {226, 232350}, {317, 232450},
                                       {225, 232550}, {284, 232650}, {370, 232500}};
  // Zero reads homeBaseB with the first table, any other value homeBaseA with the second.
  const int32_t base = which == 0 ? gPreferences.homeBaseB : gPreferences.homeBaseA;
  const std::span<const BaseArt> table = which == 0 ? std::span<const BaseArt>(FIRST) : std::span<const BaseArt>(SECOND);
  for (const BaseArt& row : table)
    if (row.base == base) return row.image;
  // A base missing from its table gets that table's general picture: base 370 gives 232500 from
  // the second table, but 232700 when which is 0, because the first has no such entry.
  return which == 0 ? 232700 : 232400;
}
