/*
 * Draws the panel of the selected ship and plays a sound for its state. Each drawing starts from
 * nothing: old lists and buttons are removed, the pen is moved to the panel's corner, and the
 * ship's record and class are read again from the globals. The scroll list is filled before the
 * capacity lines, because counting the aircraft aboard is a by-product of listing the air groups.
 * Clicks on the buttons and list rows made here go to HandleShipDetailScreen with the codes given
 * to them. The helpers change the shared text colour and put the plain one back, so their order
 * can matter.
 */
#include "screens/airnaval/ship_detail.h"

#include <algorithm>
#include <array>

#include "engine/button.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_detail_orders.h"
#include "screens/airnaval/ship_lists.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/combat/combat_art.h"
#include "screens/hover_hints.h"
#include "screens/panel_pen.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "turn/victory.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/cargo_capacity.h"
#include "world/device.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/location.h"
#include "world/pilot_experience.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_movement.h"
#include "world/ship_speed_shown.h"
#include "world/ship_refit.h"
#include "world/ship_weapon_tallies.h"
#include "world/slot_names.h"
#include "world/task_force_missions.h"

namespace {

constexpr int32_t LIST = 0;
constexpr int32_t SHIP_SOUND_SLOT = 106;
constexpr int32_t SHIP_DETAIL_PANEL = 19;
constexpr int32_t PLAIN = 4;
constexpr int32_t GREY = 6;
constexpr int32_t ACTION_IMAGE = 200070;
constexpr int32_t PREV_IMAGE = 200065;
constexpr int32_t SIDE0_PICTURES = 326000;
constexpr int32_t SIDE1_PICTURES = 325000;
constexpr int32_t BACKGROUND_ART = 5;
constexpr int16_t SHIP_TYPE_SS = 13;
constexpr int16_t SHIP_TYPE_AG = 24;
constexpr int16_t SHIP_TYPE_AGC = 44;
constexpr int32_t DEVICE_TYPE_ASW = 20;
constexpr int32_t DEVICE_TYPE_MINES = 21;
constexpr uint8_t MINE_MISSION = 9;
// Highest value of a ship's cargoUnit that is used as an index into gLocations for a ground unit.
constexpr int32_t LAST_UNIT_ID = 8999;

// Positions given to the pen are relative to the panel. Its origin is 0, 0 only until
// DrawShipDetailScreen copies the panel's corner into it, so the helpers below must run after
// that.
PanelPen gPen{0, 0, HandleShipDetailScreen};

const char* NationName(uint8_t nationality) {
  return nationality < NATIONALITY_COUNT ? gNationalityNames[nationality] : "?";
}
const char* RankName(uint8_t rank) { return rank < RANK_NAME_COUNT ? gRankNames[rank] : "?"; }
// The type is signed, so both ends are checked before the table is read. An unknown type gives an
// empty text and the title simply starts with the ship's name.
const char* TypeName(int16_t type) {
  return type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : "";
}
// Null stands for an empty or invalid slot; the list then shows a blank name and takes type and
// range as 0.
const Device* FindDevice(int32_t id) { return IsDeviceId(id) ? &gDevices[id] : nullptr; }

// A fifth of a speed, as the map's moves per pulse, at most 6.
int32_t Moves(int32_t speed) { return std::min(speed / 5, 6); }

// The bands are 50 and more, 20 to 49, 11 to 19, and 10 or less. The chosen colour stays selected,
// so the caller has to set the plain one again after drawing the value.
void DamageColour(int32_t value) {
  if (value > 49) {
    SetTextColorCode(1);
  } else if (value > 19) {
    SetTextColorCode(2);
  } else if (value > 10) {
    SetTextColorCode(3);
  } else {
    SelectTextColor(2);
  }
}

void DrawTitle(int16_t id, const Ship& ship, const ShipClass& cls) {
  const bool flag = IsTaskForceId(ship.taskForceId) && gLocations[ship.taskForceId].flagship == id;
  const char* type = TypeName(cls.type);
  // Only classes numbered 500 and above show their date. The year is stored without its century,
  // so month 6 and year 43 read as "Class 6/1943".
  if (ship.classId > 499) {
    gPen.Text(15, 11, flag ? "%s %.20s (%.20s Class %d/19%d) - Flag" : "%s %.20s (%.20s Class %d/19%d)", type,
         ship.name, cls.name, cls.firstMonth, cls.firstYear);
  } else {
    gPen.Text(15, 11, flag ? "%s %.20s (%.20s Class) - Flag" : "%s %.20s (%.20s Class)", type, ship.name, cls.name);
  }
  // The base is tested first, so a ship with a valid base shows its anchorage even if a task force
  // is also set. With neither, only the nationality is shown.
  if (IsBaseId(ship.baseId)) {
    gPen.Text(15, 22, "%.20s, Anchored at %.20s", NationName(ship.nationality), gLocations[ship.baseId].name);
  } else if (IsTaskForceId(ship.taskForceId)) {
    const Location& tf = gLocations[ship.taskForceId];
    gPen.Text(15, 22, "%.20s, TF %d - %.20s", NationName(ship.nationality), TaskForceNumber(ship.taskForceId),
         tf.mission < TASK_FORCE_MISSION_COUNT ? gTaskForceMissionNames[tf.mission] : "");
  } else {
    gPen.Text(15, 22, "%.20s", NationName(ship.nationality));
  }
  gPen.Text(15, 37, "Crew Experience - Day/Night:  %d / %d", ship.expDay, ship.expNight);
}

void DrawCaptain(const Ship& ship, const ShipClass& cls) {
  const int16_t captain = ship.captain;
  // A leader of rank 0 counts as no captain, except on a ship of type AG. Without one the panel
  // shows "Staff Officer" and question marks in place of the two ratings.
  const bool has = IsLeaderId(captain) && (gLeaders[captain].rank != 0 || cls.type == SHIP_TYPE_AG);
  // Decides only whether the name is a button or plain text; the ratings line is the same either
  // way.
  const bool exchangeable = CanExchangeCaptain(ship);
  const char* hint = "Pick a new captain for this ship";
  if (has) {
    const Leader& leader = gLeaders[captain];
    if (exchangeable) {
      gPen.Text(15, 53, "Captain:");
      gPen.Button(CAPTAIN_CODE, 60, 53, hint, "%s %s", RankName(leader.rank), leader.name);
    } else {
      gPen.Text(15, 53, "Captain:  %s %s", RankName(leader.rank), leader.name);
    }
    gPen.Text(15, 64, "Leadership/Inspiration: %d / %d", leader.skill, leader.inspiration);
  } else {
    if (exchangeable) {
      gPen.Text(15, 53, "Captain:");
      gPen.Button(CAPTAIN_CODE, 60, 53, hint, "Staff Officer");
    } else {
      gPen.Text(15, 53, "Captain:  Staff Officer");
    }
    gPen.Text(15, 64, "Leadership/Inspiration: ? / ?");
  }
}

void DrawSpeedsAndArmour(int16_t id, const Ship& ship, const ShipClass& cls) {
  const int32_t max = ShownShipMaxSpeed(id);
  gPen.Text(530, 11, "Max Speed:");
  gPen.Text(630, 11, "%d  (%d)", max, Moves(max));
  // The class's cruise speed is held to what the ship can reach now: with a maximum of 12 and a
  // class cruise speed of 15, the line reads "12  (2)".
  const int32_t cruise = max < cls.cruiseSpeed ? max : cls.cruiseSpeed;
  gPen.Text(530, 22, "Cruise Speed:");
  gPen.Text(630, 22, "%d  (%d)", cruise, Moves(cruise));
  gPen.Text(530, 33, "Manuever:");
  gPen.Text(630, 33, "%d", cls.maneuver);
  gPen.Text(530, 44, "Anti-Aircraft:");
  gPen.Text(630, 44, "%d", GetShipAntiAirStrength(id));
  gPen.Text(530, 55, "Anti-Submarine:");
  const int32_t asw = CountShipAswWeapons(id);
  if (asw < 1) {
    gPen.Text(630, 55, "None");
  } else {
    gPen.Text(630, 55, "%d", asw);
  }
  gPen.Text(530, 77, "Endurance:");
  // Colour 1 marks endurance under a quarter of the class's: for a class with 6000, 1499 is marked
  // and 1500 is not. The figure in brackets is the endurance divided by 60, so 1500 reads "1500
  // (25)".
  SelectTextColor(ship.endurance < cls.endurance / 4 ? 1 : 2);
  gPen.Text(630, 77, "%d  (%d)", ship.endurance, ship.endurance / 60);
  SelectTextColor(PLAIN);
  gPen.Text(530, 88, "Fuel");
  gPen.Text(630, 88, "%d", ship.fuel);
  gPen.Text(530, 110, "Belt Armor:");
  gPen.Text(630, 110, "%d", cls.beltArmor);
  gPen.Text(530, 121, "Deck Armor:");
  gPen.Text(630, 121, "%d", cls.deckArmor);
  gPen.Text(530, 132, "Tower Armor:");
  gPen.Text(630, 132, "%d", cls.towerArmor);
  gPen.Text(530, 143, "Durability:");
  gPen.Text(630, 143, "%d", cls.durability);
  const std::array<std::pair<const char*, int32_t>, 3> damage = {
      {{"System Damage:", ship.damage}, {"Flood Damage:", ship.flooding}, {"Fires:", ship.fires}}};
  for (size_t k = 0; k < damage.size(); ++k) {
    const int32_t y = 154 + 11 * static_cast<int32_t>(k);
    gPen.Text(530, y, "%s", damage[k].first);
    // Coloured by the true value, before fires are cut to 99 for display, and set back to plain
    // after each line so that the next label is not tinted.
    DamageColour(damage[k].second);
    // Only fires run past 99 on the panel's two digits; the damages show as they stand.
    const bool fires = k == 2;
    gPen.Text(630, y, "%d", fires ? std::min(damage[k].second, 99) : damage[k].second);
    SelectTextColor(PLAIN);
  }
}

// Tells which types have their capacity shown as cargo. A type not listed here, other than SS and
// AGC, which DrawCapacities tests separately, is shown with aircraft capacity instead.
bool IsCargoType(int32_t type) {
  switch (type) {
    case 12: case 19: case 20: case 24: case 25: case 26: case 27: case 29: case 30:
    case 31: case 32: case 33: case 34: case 48:
      return true;
    default:
      return false;
  }
}

// The order of the tests matters: SS is taken first, then a capacity of 0, which reads "0" for
// every other type, and only then the cargo types. The aircraft count has to come from DrawList,
// which must therefore have run already.
void DrawCapacities(int16_t id, const Ship& ship, const ShipClass& cls, int32_t aircraftAboard) {
  const bool loaded = ship.cargoOil || ship.cargoResources || ship.cargoSupplies || ship.cargoFuel;
  if (cls.type == SHIP_TYPE_SS) {
    gPen.Text(530, 198, "Cargo Capacity:");
    // For a class capacity of 1 to 3, both the ship's own figure and the class's are shown;
    // otherwise only the ship's own.
    if (cls.capacity >= 1 && cls.capacity <= 3) {
      gPen.Text(630, 198, "%d / %d", GetShipCapacity(id), cls.capacity);
    } else {
      gPen.Text(630, 198, "%d", GetShipCapacity(id));
    }
  } else if (cls.capacity == 0) {
    gPen.Text(530, 198, "Cargo Capacity:");
    gPen.Text(630, 198, "0");
  } else if (IsCargoType(cls.type)) {
    gPen.Text(530, 198, "Cargo Capacity:");
    gPen.Text(630, 198, "%d", cls.capacity);
  } else if (cls.type == SHIP_TYPE_AGC) {
    gPen.Text(530, 198, "Cargo Capacity:");
    gPen.Text(630, 198, "1 - Amphib HQ");
  } else {
    gPen.Text(530, 198, "AC Capacity:");
    gPen.Text(630, 198, "%d / %d", cls.capacity, aircraftAboard);
    // Slot 19 of ammoLarge holds the sorties, the class's number first and the ship's second. The
    // line moves from 209 to 220 when a cargo load takes the place at 209.
    if (cls.ammoLarge[19] > 0) {
      const int32_t y = loaded ? 220 : 209;
      gPen.Text(530, y, "Max Sorties:");
      gPen.Text(630, y, "%d / %d", cls.ammoLarge[19], ship.ammoLarge[19]);
    }
  }
  const std::array<std::pair<const char*, int32_t>, 4> loads = {{{"Oil Load:", ship.cargoOil},
                                                                 {"Resource Load:", ship.cargoResources},
                                                                 {"Supply Load:", ship.cargoSupplies},
                                                                 {"Fuel Load:", ship.cargoFuel}}};
  // All four loads share one line, so the loop stops at the first that is not zero, in the order
  // of the table. A ship with both 100 supplies and 50 fuel shows only the supplies.
  for (const auto& [label, value] : loads) {
    if (value == 0) continue;
    gPen.Text(530, 209, "%s", label);
    gPen.Text(630, 209, "%d", value);
    break;
  }
  const int32_t victoryY = loaded ? 231 : 230;
  gPen.Text(530, victoryY, "Victory Value:");
  gPen.Text(630, victoryY, "%d", ShipVictoryPoints(id));
}

void DrawOptions(const Ship& ship, const ShipClass& cls) {
  if (OffersAutomaticConvoy(cls.type)) {
    gPen.Text(530, 244, "Automatic Convoy:");
    const bool in = ship.convoyPool == 1;
    gPen.Button(CONVOY_CODE, 630, 244, in ? "Remove ship from automatic convoy pool" : "Add ship to automatic convoy pool",
           in ? "Yes" : "No");
  }
  const int16_t upgrade = cls.upgrade;
  // A class that names itself as its upgrade, or names no valid class, gets no upgrade line and so
  // no button to switch it.
  if (IsShipClassId(upgrade) && upgrade != ship.classId) {
    const ShipClass& next = gShipClasses[upgrade];
    gPen.Text(530, 260, "Upgrade  on  %d / %d:", next.firstMonth, next.firstYear);
    // The flag is stored the other way round from the text: noUpgrade 1 reads "No", and any other
    // value reads "Yes".
    gPen.Button(UPGRADE_CODE, 630, 260, "Toggle ship upgrade option", ship.noUpgrade == 1 ? "No" : "Yes");
  }
}

void DrawSlotRow(int32_t& row, const Ship& ship, const ShipClass& cls, int32_t slot) {
  const Device* device = FindDevice(ship.devices[slot]);
  // The counter is raised here, so whatever is listed next starts one row lower: the fourth row
  // has number 3 and y 42.
  const int32_t y = LIST_ROW_HEIGHT * row++;
  SelectTextColor(PLAIN);
  AddScrollListText(LIST, 15, y, "%.20s", device ? device->name : "");
  const int32_t count = ship.deviceCounts[slot];
  // Damaged mounts are taken off the count shown: 4 with 1 damaged reads "x 3" in colour code 1.
  // The result is held at 0 in case more are damaged than the slot holds.
  if (ship.slotDamaged[slot] > 0) {
    SetTextColorCode(1);
    AddScrollListText(LIST, 160, y, "x %d", std::max(count - ship.slotDamaged[slot], 0));
    SelectTextColor(PLAIN);
  } else {
    AddScrollListText(LIST, 160, y, "x %d", count);
  }
  AddScrollListText(LIST, 190, y, "%s", ShipFacingName(ship.slotFacing[slot]));
  AddScrollListText(LIST, 230, y, "(%d)", ship.slotTurrets[slot]);
  AddScrollListText(LIST, 280, y, "%d", ship.ammoLarge[slot]);
  const int32_t type = device ? device->type : 0;
  const int32_t range = device ? device->range : 0;
  // Types 6 to 10 have neither penetration nor ammunition to show, so the row ends here, before
  // the ammunition is read or coloured.
  if (type >= 6 && type <= 10) {
    AddScrollListText(LIST, 335, y, "%d,000", range);
    AddScrollListText(LIST, 390, y, "NA");
    AddScrollListText(LIST, 435, y, "NA");
    return;
  }
  const int32_t ammo = ship.ammo[slot];
  // Plain needs more than a quarter of the class's ammunition: with 20 in the class, 6 is plain
  // and 5 is marked. An empty slot is marked whatever the class holds.
  if (ammo > cls.ammo[slot] / 4 && ammo != 0) {
    SelectTextColor(PLAIN);
  } else {
    SetTextColorCode(1);
  }
  AddScrollListText(LIST, 435, y, "%d", ammo);
  SelectTextColor(PLAIN);
  if (type == DEVICE_TYPE_ASW || type == DEVICE_TYPE_MINES) {
    AddScrollListText(LIST, 335, y, "NA");
    AddScrollListText(LIST, 390, y, "NA");
  } else {
    AddScrollListText(LIST, 335, y, "%d,000", range);
    AddScrollListText(LIST, 390, y, "%d", device ? device->penetration : 0);
  }
}

// The slots, then the air groups aboard, then the ground unit; the aircraft aboard.
int32_t DrawList(int16_t id, const Ship& ship, const ShipClass& cls) {
  const Rect rect{DesignX(45), DesignY(196), DesignX(535), DesignY(418)};
  OpenScrollList(LIST, rect, -1);
  int32_t row = 0;
  const bool mineMission = IsTaskForceId(ship.taskForceId) && gLocations[ship.taskForceId].mission == MINE_MISSION;
  for (int32_t slot = 0; slot < SHIP_SLOTS; ++slot) {
    // A slot is listed if either the class or the ship itself has something in it, so one the
    // class provides but the ship has lost still gets its row.
    const bool filled = (cls.devices[slot] > 0 && cls.mounts[slot] > 0) ||
                        (ship.devices[slot] > 0 && ship.deviceCounts[slot] > 0);
    if (!filled) continue;
    const Device* device = FindDevice(ship.devices[slot]);
    // On an SS, a mine slot without mines is left out unless its task force is on the mine
    // mission, where the row showing 0 stays visible.
    if (device && device->type == DEVICE_TYPE_MINES && cls.type == SHIP_TYPE_SS && !mineMission &&
        ship.ammo[slot] == 0)
      continue;
    DrawSlotRow(row, ship, cls, slot);
  }
  int32_t aircraft = 0;
  const bool pooled = ship.convoyPool == 1;
  for (int16_t g = 1; g < MAX_AIR_GROUPS; ++g) {
    // A group stores its ship as SHIP_ID_BASE plus the ship's number, so the plain number would
    // not match. Groups that have yet to arrive are neither listed nor counted.
    const AirGroup& group = gAirGroups[g];
    if (group.locationId != SHIP_ID_BASE + id || group.arrivalTurn != 0) continue;
    // The total takes in reserves, but the row below leaves them out: 10 ready, 2 in reserve and 3
    // damaged add 15 to the total and read "13 x".
    aircraft += group.readyCount + group.reserveCount + group.damagedCount;
    char name[FORMAT_LIMIT] = {};
    FormatAirGroupName(g, name);
    const int32_t y = LIST_ROW_HEIGHT * row++;
    // While the ship is in the automatic convoy pool, its groups are plain text and cannot be
    // picked from here.
    if (pooled) {
      AddScrollListText(LIST, 15, y, "%.20s", name);
    } else {
      // The button takes a screen x where texts take one from the list's left edge. The list
      // begins at design x 45, so DesignX(60) lines up with the texts at 15. The code is 100 plus
      // the group's number, not its row.
      AddScrollListImageButton(LIST, ROW_ACTION_CODE + g, DesignX(60), y, 0, HandleShipDetailScreen, "%.20s", name);
      AddHint(ROW_ACTION_CODE + g, "Pick %s", name);
    }
    const AircraftType* type = FindAircraftType(group.aircraftType);
    AddScrollListText(LIST, 160, y, "%-2d x %.20s", group.readyCount + group.damagedCount, type ? type->name : "");
  }
  const int32_t unit = ship.cargoUnit;
  // No unit aboard is 0, which fails the lower bound. The upper bound also keeps the button code
  // at 18999 or less, inside the range that begins at 10000 and ends before 20000.
  if (unit >= 1 && unit <= LAST_UNIT_ID) {
    const Location& troops = gLocations[unit];
    const char* typeName = troops.unitType < UNIT_TYPE_NAME_COUNT ? gUnitTypeNames[troops.unitType] : "";
    const int32_t code = ROW_ON_MAP_CODE + unit;
    const int32_t y = LIST_ROW_HEIGHT * row++;
    // A unit with a parent is a fragment, and its number is added to the name to tell it from
    // others of the same name.
    if (troops.parentUnit > 0) {
      AddScrollListImageButton(LIST, code, DesignX(60), y, 0, HandleShipDetailScreen, "%.20s/%d %s", troops.name,
                               troops.fragmentNumber, typeName);
    } else {
      AddScrollListImageButton(LIST, code, DesignX(60), y, 0, HandleShipDetailScreen, "%.20s %s", troops.name,
                               typeName);
    }
    AddHint(code, "Pick %s %s", troops.name, typeName);
  }
  ShowScrollListSelection(LIST, false);
  return aircraft;
}

// Three outcomes: no line at all when the offer has no enabled text, a button with its text when
// the order can be given, or the grey text alone.
void DrawReturnLine(int16_t id, const Ship& ship) {
  const ReturnOffer offer = FindReturnOffer(ship);
  if (offer.enabledText == nullptr) return;
  if (offer.enabled) {
    gPen.ImageButton(RETURN_CODE, 260, 328, ACTION_IMAGE, "Return this ship for repair/refit");
    // The days the order will set; the upgrade and the die wait for the order itself.
    gPen.Text(280, 328, offer.enabledText, PreviewShipRefitDays(id));
  } else {
    SelectTextColor(GREY);
    gPen.Text(280, 328, "%s", offer.disabledText);
    SelectTextColor(PLAIN);
  }
}

void DrawBottomRow(int16_t id, const Ship& ship) {
  DrawReturnLine(id, ship);
  if (CanScuttle(ship)) {
    gPen.ImageButton(SCUTTLE_CODE, 385, 328, ACTION_IMAGE, "Scuttle this ship");
    gPen.Text(405, 328, "Scuttle");
  } else {
    SelectTextColor(GREY);
    gPen.Text(405, 328, "Scuttle");
    SelectTextColor(PLAIN);
  }
  // Picks both the table to step through and the wording. A ship without a base uses the task
  // force's table.
  const bool inPort = ship.baseId != 0;
  const ShipTable table = inPort ? PortTable() : TaskForceTable();
  const char* label = inPort ? "Next Ship in Port" : "Next Ship in TF";
  // Stepping needs both the flag that allows it from a list and a second ship to go to; a single
  // ship gets the grey label alone.
  if (gShipNavFromList == 1 && *table.count > 1) {
    // The button for the next ship uses this code plus 1, so in both pairs the two codes must stay
    // next to each other.
    const int32_t prev = inPort ? PREV_IN_PORT_CODE : PREV_IN_TF_CODE;
    gPen.ImageButton(prev, 450, 328, PREV_IMAGE, inPort ? "Go to last ship in port" : "Go to last ship in task force");
    gPen.Text(470, 328, "%s", label);
    gPen.ImageButton(prev + 1, 550, 328, ACTION_IMAGE, inPort ? "Go to next ship in port" : "Go to next ship in task force");
  } else {
    SelectTextColor(GREY);
    gPen.Text(470, 328, "%s", label);
    SelectTextColor(PLAIN);
  }
  CreateBackExitButtons(gPen.x + 600, gPen.x + 660, gPen.y + 328, HandleShipDetailScreen);
}

void DrawConversions(const Ship& ship) {
  for (const ConversionOffer& offer : FindConversionOffers(ship)) {
    // Code 0 marks an unused place in the offers; it is skipped, and the others keep the y that
    // came with them.
    if (offer.code == 0) continue;
    gPen.ImageButton(offer.code, 10, offer.y, ACTION_IMAGE, "");
    // The button is made with an empty hint and gets its real one here, because the text needs the
    // number of days worked out for this ship.
    AddHint(offer.code, "Conversion will be off map and take %d days", ConversionDays(ship));
    gPen.Text(30, offer.y, "%s", offer.text);
  }
}

// Selects panel 1 before looking for the image, so that panel is left selected whether or not a
// picture is found.
void DrawPicture(int16_t id, const ShipClass& cls, int32_t redraw) {
  SelectPanel(1);
  // The side's base number plus the class's bitmap gives the image: bitmap 12 is 325012 for ships
  // from FIRST_ALLIED_SHIP on and 326012 for those below.
  const int32_t image = (id >= FIRST_ALLIED_SHIP ? SIDE1_PICTURES : SIDE0_PICTURES) + cls.bitmap;
  const int32_t index = FindImage(image);
  if (index < 0) return;
  const ImageEntry& entry = gImage[index];
  const int32_t x = gPen.x + 280, y = gPen.y + 11;
  DrawImage(&entry, x, y);
  // Gets the picture's centre and its bounds in screen pixels. For an image of 200 by 80 the
  // centre is 100 right of and 40 below its corner.
  AnimateShipPicture(id, x + entry.width / 2, y + entry.height / 2, index, x, y, x + entry.width, y + entry.height,
                     redraw == 1);
}

// The panel's sound: the ship's state as a listener would hear it. The burning ship's
// pick of three comes from the looks generator, so a redraw moves no game dice.
void PlayShipSound(const Ship& ship, const ShipClass& cls) {
  // The worst state wins: damage or flooding of 90 and more comes before fires of 10 and more, and
  // both come before the sound of an SS. With none of them this value stays. A burning ship gets
  // 1075, 1076 or 1077.
  int32_t sound = 1100;
  if (ship.damage > 89 || ship.flooding > 89) {
    sound = 1078;
  } else if (ship.fires > 9) {
    sound = 1075 + static_cast<int32_t>(gLooksRandom.GetRandomBelow(3));
  } else if (cls.type == SHIP_TYPE_SS) {
    sound = 1106;
  }
  // The slot holds one sound at a time.
  PlaySoundEffect(SHIP_SOUND_SLOT, sound, 1);
}

}  // namespace

void DrawShipDetailScreen(int32_t panel, int32_t redraw) {
  // Does nothing while another panel is on top, so a redraw request cannot paint over that one or
  // close its lists.
  if (!IsTopScreenPanel(SHIP_DETAIL_PANEL)) return;
  CloseScrollLists();
  SelectPanelAt(panel);
  // The pen's origin has to be set before any text or button is placed, as the panel may stand
  // elsewhere than at the last drawing.
  gPen.x = gPanels->panels[panel].x;
  gPen.y = gPanels->panels[panel].y;
  DrawScreenBackground(BACKGROUND_ART, nullptr);
  RemoveButtons(0, panel);
  ResetScrollListView(LIST);
  SelectTextColor(PLAIN);
  SelectFont(5);
  const int16_t id = gSelectedShip;
  const ShipClass* cls = FindShipClass(id);
  // With no valid ship or class, the panel still gets Back and Exit so that it can be closed. No
  // ship record is read before this test has passed.
  if (!IsShipId(id) || cls == nullptr) {
    CreateBackExitButtons(gPen.x + 600, gPen.x + 660, gPen.y + 328, HandleShipDetailScreen);
    SelectPanel(1);
    return;
  }
  const Ship& ship = gShips[id];
  PlayShipSound(ship, *cls);
  DrawTitle(id, ship, *cls);
  DrawCaptain(ship, *cls);
  SelectPanelAt(panel);
  gPen.Text(15, 81, "Device");
  gPen.Text(160, 81, "Num");
  gPen.Text(190, 81, "Face");
  gPen.Text(230, 81, "Mount");
  gPen.Text(280, 81, "Armor");
  gPen.Text(335, 81, "Range");
  gPen.Text(390, 81, "Pen");
  gPen.Text(435, 81, "Ammo");
  DrawSpeedsAndArmour(id, ship, *cls);
  // Must come before DrawCapacities, which prints the count returned here. The list is only filled
  // at this point; DrawScrollList below draws it.
  const int32_t aircraft = DrawList(id, ship, *cls);
  SelectTextColor(PLAIN);
  DrawCapacities(id, ship, *cls, aircraft);
  DrawOptions(ship, *cls);
  DrawConversions(ship);
  DrawBottomRow(id, ship);
  DrawScrollList(LIST, false);
  // Comes last because it selects panel 1, and the texts and buttons before it belong to this
  // panel.
  DrawPicture(id, *cls, redraw);
}
