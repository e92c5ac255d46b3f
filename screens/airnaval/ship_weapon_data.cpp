/*
 * Shows a reference screen of ship classes and naval weapons, one tab at a time. The loop turns
 * click codes into changes of one screen state and redraws from it. When the state's first and
 * last class differ, a sortable list of one side's classes is drawn; when they are equal, the
 * sheet of that class. A weapon tab scans the device table by type instead. The class list keeps
 * its scroll row in a file variable, which sheets and weapon lists detach from so that it is still
 * right on return.
 */
#include "screens/airnaval/ship_weapon_data.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/data_screen_lists.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/slot_names.h"

namespace {

constexpr int32_t ALLIED_SHIPS = ALLIED_ITEMS_TAB, JAPANESE_SHIPS = JAPANESE_ITEMS_TAB;
constexpr int32_t AA_GUNS = 13, DP_GUNS = 14, NAVAL_GUNS = 15, TORPEDOES = 16, ASW_WEAPONS = 17;
// Each side has two blocks of class ids: up to 171 and 501 to 1199 for the Japanese, 172 to 499
// and 1201 to 1999 for the Allies. IsJapaneseClass and DrawClassRange both depend on this split
// and have to change together.
constexpr int32_t LAST_JAPANESE_CLASS = 171, LAST_ALLIED_CLASS = 499;
constexpr int32_t FIRST_LATER_VERSION = 500;
constexpr int32_t CLASS_CODE = 1000;
constexpr int32_t SIDE0_PICTURES = 326000, SIDE1_PICTURES = 325000;
constexpr int32_t LAST_AA_GUN = 199;
constexpr int32_t ROW = LIST_ROW_HEIGHT;
constexpr int32_t HEADING_Y = 220;
constexpr int32_t DIRECT_ROWS_Y = 242;
constexpr int32_t CLASS_HEADER_Y = 226;
constexpr std::string_view UNDERLINE = "________________________________________________________________________________________";

// The kept scroll position of the class list, between drawings and openings.
int32_t gClassListOffset = 0;

// AddClassRow fills the first two columns itself and passes ten figures for the rest, so the order
// from Speed to Capacity must match the order of its values.
constexpr std::array<DataListColumn, 12> CLASS_COLUMNS = {{
    {"Type", 30, 30, SORT_TEXT},        {"Ship", 90, 90, SORT_TEXT},
    {"Speed", 190, 193, SORT_INTEGER},  {"Cruise", 228, 232, SORT_INTEGER},
    {"Endure", 270, 270, SORT_INTEGER}, {"Fuel", 318, 320, SORT_INTEGER},
    {"Mvr", 355, 360, SORT_INTEGER},    {"Durab", 385, 390, SORT_INTEGER},
    {"Belt", 424, 425, SORT_INTEGER},   {"Deck", 455, 460, SORT_INTEGER},
    {"Tower", 490, 495, SORT_INTEGER},  {"Capacity", 525, 540, SORT_INTEGER},
}};

bool IsJapaneseClass(int32_t id) { return id <= LAST_JAPANESE_CLASS || (id > FIRST_LATER_VERSION && id < 1200); }

// A class id a click may name: any row of the class table.
bool IsListedClass(int32_t id) { return IsShipClassId(id) && gShipClasses[id].type != 0; }

const char* TypeName(int32_t type) { return type >= 0 && type < SHIP_TYPE_NAME_COUNT ? gShipTypeNames[type] : ""; }

// Used for the rows of the list and for the top line of a sheet, with the caller's hint saying
// what a click does. Ids from 500 on also show when the class begins: month 6 and year 43 appear
// as 6/43 after the name.
void AddClassRow(int32_t id, int32_t y, const char* hint) {
  const ShipClass& cls = gShipClasses[id];
  AddScrollListText(0, CLASS_COLUMNS[0].cellX, y, "%s", TypeName(cls.type));
  const int32_t code = CLASS_CODE + id;
  if (id >= FIRST_LATER_VERSION) {
    AddScrollListButton(0, code, CLASS_COLUMNS[1].cellX, y, 0, "%.20s %d/%d", cls.name, cls.firstMonth, cls.firstYear);
  } else {
    AddScrollListButton(0, code, CLASS_COLUMNS[1].cellX, y, 0, "%.20s", cls.name);
  }
  AddHint(code, "%s", hint);
  // The cast shows a negative 16-bit endurance as its unsigned value, so -25536 prints as 40000.
  AddDataListFigures(CLASS_COLUMNS, y,
                     {cls.maxSpeed, cls.cruiseSpeed, static_cast<uint16_t>(cls.endurance), cls.fuel, cls.maneuver,
                      cls.durability, cls.beltArmor, cls.deckArmor, cls.towerArmor, cls.capacity});
}

void DrawClassHeaders() { DrawDataListHeaders(CLASS_COLUMNS, CLASS_HEADER_Y, static_cast<int32_t>(UNDERLINE.size())); }

enum class SlotGroup { Weapon, Electronics, Asw };

// Asw is the remainder: a device that is neither one of the four weapon types nor a search radar
// falls into it, so no mounted device is lost from a sheet.
SlotGroup GroupOf(int16_t deviceType) {
  if (deviceType == DEVICE_TYPE_AA_GUN || deviceType == DEVICE_TYPE_TORPEDO || deviceType == DEVICE_TYPE_DP_GUN ||
      deviceType == DEVICE_TYPE_NAVAL_GUN)
    return SlotGroup::Weapon;
  if (deviceType == DEVICE_TYPE_SEARCH_RADAR) return SlotGroup::Electronics;
  return SlotGroup::Asw;
}

// The group's heading row with its column titles, and the underline row below it.
int32_t AddGroupHeading(SlotGroup group, int32_t y) {
  struct Title {
    int32_t x;
    const char* text;
  };
  static const std::vector<Title> WEAPON = {{160, "Num"},   {195, "Face"},   {225, "Mount"},
                                            {265, "Armor"}, {310, "Ammo"},   {380, "Range"},
                                            {425, "Effect"}, {460, "Penetration"}, {530, "Type"}};
  static const std::vector<Title> ELECTRONICS = {{160, "Num"}, {195, "Face"}, {380, "Range"}, {425, "Effect"},
                                                 {530, "Type"}};
  static const std::vector<Title> ASW = {{160, "Num"},  {195, "Face"},  {225, "Mount"}, {265, "Armor"},
                                         {310, "Ammo"}, {380, "Depth"}, {425, "Effect"}};
  const char* name = group == SlotGroup::Weapon ? "Weapon" : group == SlotGroup::Electronics ? "Electronics%4095@"
                                                                                               : "ASW Weapons";
  const std::vector<Title>& titles = group == SlotGroup::Weapon        ? WEAPON
                                     : group == SlotGroup::Electronics ? ELECTRONICS
                                                                       : ASW;
  AddScrollListText(0, 30, y, name);  // a literal that may end in a string id
  for (const Title& title : titles) AddScrollListText(0, title.x, y, "%s", title.text);
  // Printing data() with %s works because the view spans a whole string literal, which ends in a
  // null character.
  AddScrollListText(0, 25, y + ROW, "%s", UNDERLINE.data());
  // The heading and the underline take one row each, so the group's first device goes two rows
  // below y.
  return y + 2 * ROW;
}

// The device id indexes the table unchecked, so the caller must have tested the slot first, as
// DrawClassSheet does.
void AddSlotRow(const ShipClass& cls, int32_t k, int32_t y) {
  const Device& device = gDevices[cls.devices[k]];
  const bool asw = device.type == DEVICE_TYPE_ASW;
  AddScrollListText(0, 30, y, "%.20s", device.name);
  AddScrollListText(0, 165, y, "x %d", cls.mounts[k]);
  AddScrollListText(0, 200, y, "%s", ShipFacingName(cls.slotFacing[k]));
  AddScrollListText(0, 230, y, "%d", cls.slotTurrets[k]);
  // The cell under the Armor title prints ammoLarge, with a dash below 1. The Ammo cell after it
  // prints ammo, with a dash at 0.
  if (cls.ammoLarge[k] < 1) {
    AddScrollListText(0, 270, y, "-");
  } else {
    AddScrollListText(0, 270, y, "%d", cls.ammoLarge[k]);
  }
  if (cls.ammo[k] == 0) {
    AddScrollListText(0, 318, y, "-");
  } else {
    AddScrollListText(0, 318, y, "%d", cls.ammo[k]);
  }
  // An anti-submarine weapon's range is its depth, shown as it stands.
  AddScrollListText(0, 380, y, "%d", asw ? device.range : device.range * 1000);
  AddScrollListText(0, 430, y, "%d", device.effect);
  if (asw || device.type == DEVICE_TYPE_SEARCH_RADAR) {
    AddScrollListText(0, 475, y, "-");
  } else {
    AddScrollListText(0, 475, y, "%d", device.penetration);
  }
  AddScrollListText(0, 525, y, "%s", DeviceTypeName(device.type));
}

// One pass over the slots per group keeps the groups in a fixed order whatever the slot order. A
// heading is added with the first match, so an empty group takes no space. With one weapon, the
// class row is at 0, the heading at ROW, the underline at 2 * ROW and the weapon at 3 * ROW.
void DrawClassSheet(int32_t id) {
  const ShipClass& cls = gShipClasses[id];
  DrawClassHeaders();
  OpenDataList();
  // The list keeps the class list's scroll row: a sheet shown at that row would be blank
  // and would write its own row over the one kept for the return.
  SetScrollListPositionStore(0, nullptr);
  ResetScrollListView(0);
  AddClassRow(id, 0, "Return to the ship list");
  int32_t y = ROW;
  for (SlotGroup group : {SlotGroup::Weapon, SlotGroup::Electronics, SlotGroup::Asw}) {
    bool headed = false;
    for (int32_t k = 0; k < SHIP_SLOTS; ++k) {
      // Only real devices are looked up; an empty or unknown slot is left out.
      if (!IsDeviceId(cls.devices[k]) || cls.mounts[k] == 0 || GroupOf(gDevices[cls.devices[k]].type) != group)
        continue;
      if (!headed) y = AddGroupHeading(group, y);
      headed = true;
      AddSlotRow(cls, k, y);
      y += ROW;
    }
  }
  // The picture id is the side's base plus the class bitmap: 12 for a Japanese class gives 326012.
  ShowDataSheet((IsJapaneseClass(id) ? SIDE0_PICTURES : SIDE1_PICTURES) + cls.bitmap);
}

void DrawClassRange(int32_t first, int32_t last, int32_t sortColumn, int32_t direction) {
  std::vector<int32_t> rows;
  for (int32_t id = first; id <= last; ++id)
    if (IsListedClass(id)) rows.push_back(id);
  // The last id stands for the side here: 171 adds the later Japanese block, and any other value
  // the later Allied one. Unused ids in either block are dropped by IsListedClass.
  const int32_t laterFirst = last == LAST_JAPANESE_CLASS ? 501 : 1201;
  const int32_t laterLast = last == LAST_JAPANESE_CLASS ? 1199 : 1999;
  for (int32_t id = laterFirst; id <= laterLast; ++id)
    if (IsListedClass(id)) rows.push_back(id);
  DrawClassHeaders();
  OpenDataList();
  SetScrollListPositionStore(0, &gClassListOffset);
  for (size_t r = 0; r < rows.size(); ++r) AddClassRow(rows[r], static_cast<int32_t>(r) * ROW, "Review ship details");
  ShowDataList(CLASS_COLUMNS, ListSort{sortColumn, direction}, gClassListOffset);
}

struct WeaponCategory {
  int32_t code;
  const char* title;
  int16_t deviceType;
  // Highest device id examined. The anti-aircraft scan stops at 199; the others run to the end of
  // the device table.
  int32_t lastDevice;
  // Categories without a list are drawn straight onto the screen and cannot scroll, so their rows
  // have to fit below the headings.
  bool inList;
};
constexpr std::array<WeaponCategory, 5> WEAPON_CATEGORIES = {{
    {AA_GUNS, "Anti-Aircraft", DEVICE_TYPE_AA_GUN, LAST_AA_GUN, false},
    {DP_GUNS, "DP Guns", DEVICE_TYPE_DP_GUN, MAX_DEVICES - 1, true},
    {NAVAL_GUNS, "Naval Guns", DEVICE_TYPE_NAVAL_GUN, MAX_DEVICES - 1, true},
    {TORPEDOES, "Torpedoes", DEVICE_TYPE_TORPEDO, MAX_DEVICES - 1, false},
    {ASW_WEAPONS, "ASW Weapons", DEVICE_TYPE_ASW, MAX_DEVICES - 1, false},
}};

// One weapon row, drawn on the screen or into list 0 at y.
void WeaponCell(bool inList, int32_t x, int32_t y, int32_t value) {
  // One x serves both ways because the weapon list opens at screen x 0. The y does not: it counts
  // from the list's top in a list and from the screen's top otherwise.
  if (inList) {
    AddScrollListText(0, x, y, "%d", value);
  } else {
    DrawFormattedText(x, y, "%d", value);
  }
}

// The cases have to match those of DrawWeaponHeadings column by column. A category without a case
// of its own gets the anti-submarine layout in both.
void DrawWeaponRow(int32_t category, bool inList, const Device& device, int32_t y) {
  if (inList) {
    AddScrollListText(0, 40, y, "%.20s", device.name);
  } else {
    DrawFormattedText(40, y, "%.20s", device.name);
  }
  switch (category) {
    case AA_GUNS:
      WeaponCell(inList, 175, y, device.effect);
      WeaponCell(inList, 220, y, static_cast<uint16_t>(device.ceiling));
      WeaponCell(inList, 275, y, device.accuracy);
      break;
    case DP_GUNS:
      WeaponCell(inList, 175, y, device.penetration);
      WeaponCell(inList, 245, y, device.effect);
      WeaponCell(inList, 315, y, device.range * 1000);
      WeaponCell(inList, 390, y, static_cast<uint16_t>(device.ceiling));
      // Whole-number division: an accuracy of 157 shows as 15.
      WeaponCell(inList, 475, y, device.accuracy / 10);
      break;
    case NAVAL_GUNS:
      WeaponCell(inList, 175, y, device.penetration);
      WeaponCell(inList, 245, y, device.effect);
      WeaponCell(inList, 315, y, device.range * 1000);
      WeaponCell(inList, 405, y, device.accuracy / 10);
      break;
    case TORPEDOES:
      WeaponCell(inList, 245, y, device.effect);
      WeaponCell(inList, 315, y, device.range * 1000);
      WeaponCell(inList, 395, y, device.accuracy);
      break;
    default:  // anti-submarine: the range is a depth
      WeaponCell(inList, 245, y, device.effect);
      WeaponCell(inList, 320, y, device.range);
      WeaponCell(inList, 395, y, device.accuracy);
      break;
  }
}

void DrawWeaponHeadings(int32_t category, const char* title) {
  struct Heading {
    int32_t x;
    const char* text;
  };
  std::vector<Heading> headings;
  switch (category) {
    case AA_GUNS:
      headings = {{165, "Effect"}, {220, "Ceiling"}, {260, "Rate of Fire"}};
      break;
    case DP_GUNS:
      headings = {{165, "Penetration"}, {240, "Effect"}, {315, "Range"}, {390, "Ceiling"}, {460, "Rate of Fire"}};
      break;
    case NAVAL_GUNS:
      headings = {{165, "Penetration"}, {240, "Effect"}, {315, "Range"}, {390, "Rate of Fire"}};
      break;
    case TORPEDOES:
      headings = {{240, "Effect"}, {315, "Range"}, {390, "Speed"}};
      break;
    default:
      headings = {{240, "Effect"}, {315, "Depth"}, {390, "Accuracy"}};
      break;
  }
  DrawFormattedText(40, HEADING_Y, "%s", title);
  for (const Heading& heading : headings) DrawFormattedText(heading.x, HEADING_Y, "%s", heading.text);
  DrawFormattedText(25, HEADING_Y + 5, "%s", UNDERLINE.data());
}

void DrawWeaponCategory(const WeaponCategory& category) {
  DrawWeaponHeadings(category.code, category.title);
  if (category.inList) {
    OpenScrollList(0, Rect{0, 240, 620, 540}, -1);
    // Only the class list reads the kept row: a weapon list starts at its top and leaves
    // the class list's row alone.
    SetScrollListPositionStore(0, nullptr);
    ResetScrollListView(0);
  }
  // The third match lands at 2 * ROW inside a list, and at 242 + 2 * ROW when drawn directly.
  int32_t y = category.inList ? 0 : DIRECT_ROWS_Y;
  for (int32_t id = 1; id <= category.lastDevice; ++id) {
    const Device& device = gDevices[id];
    if (device.type != category.deviceType) continue;
    DrawWeaponRow(category.code, category.inList, device, y);
    y += ROW;
  }
  if (category.inList) DrawScrollList(0, false);
}

// The background goes down before the text and tabs. The current tab is held pressed once its
// button exists, and the redraw flag is cleared last so that the loop waits for the next handled
// click.
void DrawDataScreen(const DataScreenState& screen) {
  CloseScrollLists();
  ClearHints();
  CreateTextButton(-500, 1, -1, "");
  DrawDataViewerBackground(0, 1);
  SelectTextColor(4);
  SelectFont(5);
  if (screen.tab == ALLIED_SHIPS || screen.tab == JAPANESE_SHIPS) {
    DrawShipClassList(screen.first, screen.last, screen.sort.column, screen.sort.direction);
  } else {
    for (const WeaponCategory& category : WEAPON_CATEGORIES)
      if (category.code == screen.tab) DrawWeaponCategory(category);
  }
  CreateDataTabButton(ALLIED_SHIPS, 70, 65, "Allied Ships", "List all Allied ship types%4110@");
  CreateDataTabButton(JAPANESE_SHIPS, 70, 85, "Japanese Ships", "List all Japanese ship types%4112@");
  CreateDataTabButton(AA_GUNS, 270, 65, "Anti-Aircraft Guns", "List anti-aircraft guns");
  CreateDataTabButton(DP_GUNS, 270, 85, "Dual Purpose Guns", "List DP Guns");
  CreateDataTabButton(NAVAL_GUNS, 270, 105, "Naval Guns", "List naval guns");
  CreateDataTabButton(ASW_WEAPONS, 470, 65, "ASW Weapons", "List ASW weapons");
  CreateDataTabButton(TORPEDOES, 470, 85, "Torpedoes", "List torpedoes");
  CreateDataTabButton(BACK_BUTTON, 650 + gLayoutExtraWidth, 555 + gLayoutExtraHeight, "Exit", "Exit the data screen");
  HoldButtonState(screen.tab, 2, false, 0);
  DrawScrollList(0, false);
  PresentScreen();
  gRedrawScreen = 0;
}

}  // namespace

// Equal ids ask for a sheet, and the return value is then the class shown. A list returns -1, and
// so does an equal pair that is no valid class id, in which case nothing is drawn.
int32_t DrawShipClassList(int32_t firstClass, int32_t lastClass, int32_t sortColumn, int32_t direction) {
  if (firstClass == lastClass) {
    if (!IsShipClassId(firstClass)) return -1;
    DrawClassSheet(firstClass);
    return firstClass;
  }
  DrawClassRange(firstClass, lastClass, sortColumn, direction);
  return -1;
}

void ShipWeaponDataScreen() {
  DataScreenState screen = OpenDataScreenState(LAST_JAPANESE_CLASS, LAST_ALLIED_CLASS);
  gRedrawScreen = 1;
  // The orders map parks its open panels while this screen runs and brings them back
  // after it, so the screen leaves them alone.
  CloseScrollLists();
  while (gMainWindow) {
    if (gRedrawScreen) DrawDataScreen(screen);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON) break;
    // Class codes are tested before the tab and sort codes. The id is the code less 1000, so 1171
    // means class 171, and ClickDataItem is also told whether that class is in use.
    if (code > CLASS_CODE && code < CLASS_CODE + MAX_SHIP_CLASSES) {
      // Every class id has its code, the last versions' too.
      ClickDataItem(screen, code - CLASS_CODE, IsListedClass(code - CLASS_CODE));
    } else if (!ClickDataScreenCode(screen, code, ASW_WEAPONS)) {
      // A code that nothing handles leaves the state alone and skips the redraw.
      continue;
    }
    gRedrawScreen = 1;
  }
  CloseScrollLists();
}

// Unlike ShipWeaponDataScreen, which leaves open panels alone, this closes them before the viewer
// starts.
void OpenDatabaseViewer() {
  CloseAllScreenPanels();
  DatabaseViewerScreen();
}
