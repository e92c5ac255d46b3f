/*
 * Runs a modal viewer of aircraft types and ground weapons. The loop in DatabaseViewerScreen polls
 * a button code, lets the shared click functions change a DataScreenState, and has DrawViewer
 * rebuild the whole screen from that state. The aircraft tabs go through DrawAircraftTypeList,
 * which chooses between a list and one type's sheet; the weapon tabs fill list 0 from a table of
 * columns. Scroll offsets live in file-level variables, so they outlast a redraw and the screen
 * itself. The sheet borrows a plane record to work out a load and puts it back before it returns.
 */
#include "screens/airnaval/database_viewer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/formatter.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/data_screen_lists.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/background_pictures.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "world/aircraft_kind_names.h"
#include "world/aircraft_range.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/game_sides.h"
#include "world/world_constants.h"
#include "world/pilot_plane.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/slot_names.h"

namespace {

constexpr int32_t ALLIED_AIRCRAFT = ALLIED_ITEMS_TAB, JAPANESE_AIRCRAFT = JAPANESE_ITEMS_TAB;
constexpr int32_t ANTI_AIRCRAFT = 13, ARTILLERY = 14, VEHICLES = 15, INFANTRY = 16;
// The two sides share one id range: Japanese types end just below the first Allied one, so a
// single comparison tells the side.
constexpr int32_t LAST_JAPANESE_TYPE = FIRST_ALLIED_AIRCRAFT_TYPE - 1;
constexpr int32_t LAST_TYPE = MAX_AIRCRAFT_TYPES - 1;
// A type's button code is this plus its id: type 37 answers to 1037, and the viewer's loop
// subtracts it again. It has to stay clear of the tab codes 11 to 16 and the sort codes from 50
// on.
constexpr int32_t TYPE_CODE = 1000;
// A type's artIndex is added to its side's base: index 5 gives 240005 for a Japanese type and
// 244929 for an Allied one.
constexpr int32_t JAPANESE_PICTURES = 240000, ALLIED_PICTURES = 244924;
constexpr int32_t ROW = LIST_ROW_HEIGHT;
constexpr int32_t TYPE_HEADER_Y = 226;
constexpr int32_t DEVICE_HEADER_Y = 220;
// A load cost from this value up is shown as NA on the anti-aircraft tab; the other weapon tabs
// print the number.
constexpr int32_t NOT_FOR_SALE = 9999;
constexpr int32_t SCRATCH_PLANE = 0;
constexpr int32_t DIVE_TORPEDO = 208;

// The kept scroll positions of the aircraft list and of the viewer's weapon lists,
// between drawings and openings.
int32_t gAircraftListOffset = 0;
// One offset serves the four weapon tabs together, unlike the aircraft list, which has its own.
int32_t gViewerListOffset = 0;

// By sort column: 0 the kind, 1 the name, 2-11 the figures.
constexpr std::array<DataListColumn, 12> TYPE_COLUMNS = {{
    {"Type%4090@", 520, 505, SORT_TEXT},      {"Aircraft%4079@", 30, 30, SORT_TEXT},
    {"Speed%4080@", 130, 133, SORT_INTEGER},  {"Cruise%4081@", 168, 172, SORT_INTEGER},
    {"Max Alt%4082@", 210, 210, SORT_INTEGER}, {"Climb%4083@", 258, 260, SORT_INTEGER},
    {"Mvr%4084@", 295, 300, SORT_INTEGER},    {"Durab%4085@", 325, 330, SORT_INTEGER},
    {"Armor%4086@", 360, 370, SORT_INTEGER},  {"Endure%4087@", 395, 400, SORT_INTEGER},
    {"Load%4088@", 435, 435, SORT_INTEGER},   {"Gun Value%4089@", 465, 480, SORT_INTEGER},
}};

// The count must not be negative: the cast to size_t would turn -1 into an enormous length.
std::string Underscores(int32_t count) { return std::string(static_cast<size_t>(count), '_'); }

// A device the screens may look up: ids 1-999 only, so an aircraft item never reads
// past the device table.
const Device* SlotDevice(int32_t id) { return IsDeviceId(id) ? &gDevices[id] : nullptr; }
// Drop tanks count as load here, so they stand among the bombs and torpedoes on the sheet and may
// appear as part of a reduced load.
bool IsLoadDevice(const Device& device) {
  return device.type == DEVICE_TYPE_PGM || device.type == DEVICE_TYPE_GP_BOMB || device.type == DEVICE_TYPE_INCENDIARY ||
         device.type == DEVICE_TYPE_DROP_TANK || device.type == DEVICE_TYPE_TORPEDO;
}
bool IsGun(const Device& device) { return device.type == DEVICE_TYPE_AIRCRAFT_CANNON; }
// For these kinds the sheet adds, to the right of each slot's line, what WorkOutReducedLoad put in
// the same slot.
bool CarriesReducedLoad(uint8_t kind) {
  return kind == KIND_DIVE_BOMBER || kind == KIND_LEVEL_BOMBER || kind == KIND_TORPEDO_BOMBER;
}

// A type's row texts by sort column: 0 the kind, 1 the name, 2-11 the figures.
std::vector<std::string> TypeRowTexts(int32_t id) {
  // The id is not checked here; callers pass ids from 1 to LAST_TYPE.
  const AircraftType& type = gAircraftTypes[id];
  std::vector<std::string> cells{AircraftKindName(type.kind)};
  // One buffer serves all the cells: each emplace_back builds a string from it before the next
  // format overwrites it.
  char text[FORMAT_LIMIT];
  FormatString(text, "%.20s", type.name);
  cells.emplace_back(text);
  // The order must match TYPE_COLUMNS from index 2 on, since cells and headers are paired by
  // position alone. The uint16_t cast lets an altitude held as -25536 print as 40000.
  const std::initializer_list<int32_t> figures = {
      type.maxSpeed, type.cruiseSpeed, static_cast<uint16_t>(type.maxAltitude), type.climbRate,
      type.maneuver, type.durability,  type.armor, GetAircraftEndurance(id), type.maxLoad,
      static_cast<int16_t>(GetAircraftGunValue(id))};
  for (int32_t figure : figures) {
    FormatString(text, "%d", figure);
    cells.emplace_back(text);
  }
  return cells;
}

// The list's columns for this font, fitted to the widest texts of every type of either
// side, so that the tabs and the sheets share one layout; names are cut only where the
// table would not fit otherwise.
FittedDataList FitTypeColumns() {
  // The font comes first because FitDataList measures the headings in the current font; chosen
  // later, the columns would be fitted to another font's widths.
  SelectFont(5);
  std::vector<std::vector<std::string>> rows;
  // A type with no speed counts as not in service. DrawTypeRange and DrawAircraftTypeList apply
  // the same test, so the layout is measured on the rows that can be shown.
  for (int32_t id = 1; id <= LAST_TYPE; ++id)
    if (gAircraftTypes[id].maxSpeed > 0) rows.push_back(TypeRowTexts(id));
  return FitDataList(TYPE_COLUMNS, rows, 1);
}

// Used for the list and for the top line of a sheet, with the same code, so one button opens the
// sheet and, once there, leads back.
void AddTypeRow(const FittedDataList& columns, int32_t id, int32_t row, const char* hint) {
  AddDataListRow(columns, TypeRowTexts(id), row * ROW, 1, TYPE_CODE + id, hint);
}

void DrawTypeHeaders(const FittedDataList& columns) {
  SelectTextColor(4);
  SelectFont(5);
  DrawDataListHeaders(columns.columns, TYPE_HEADER_Y, 98);
}

// The reduced load the type flies at a third of its range, worked out on the scratch
// plane. The scratch record is put back afterwards, so a sheet leaves no trace in the
// game, and its choices come from the looks generator.
std::array<std::pair<uint8_t, uint8_t>, AIRCRAFT_SLOTS> WorkOutReducedLoad(int32_t id) {
  // Starts as zeros. Without plane records it is returned so, and the sheet then shows no reduced
  // load, as it skips slots with a count of 0.
  std::array<std::pair<uint8_t, uint8_t>, AIRCRAFT_SLOTS> load{};
  if (gPlane == nullptr) return load;
  const Plane kept = gPlane[SCRATCH_PLANE];
  // The record is blanked so that nothing of the plane that was there enters the calculation.
  gPlane[SCRATCH_PLANE] = Plane{};
  gPlane[SCRATCH_PLANE].aircraftType = static_cast<uint16_t>(id);
  // The steps build on the record: the type is set, then its default loadout, then the drop tank
  // fuel, and last the loadout is chosen again for the distance. The division drops the remainder,
  // so a range of 100 asks for 33.
  SetPlaneLoadout(SCRATCH_PLANE, 0, id);
  CalcPlaneDropTankFuel(SCRATCH_PLANE);
  ChoosePlaneLoadout(SCRATCH_PLANE, gAircraftTypes[id].range / 3, 0, &gLooksRandom);
  // The slots must be copied out before the next statement puts the kept plane back over them.
  for (int32_t k = 0; k < AIRCRAFT_SLOTS; ++k)
    load[k] = {gPlane[SCRATCH_PLANE].loadout[k], gPlane[SCRATCH_PLANE].loadoutCount[k]};
  gPlane[SCRATCH_PLANE] = kept;
  return load;
}

// The values index the sheet's array of opened groups, which has four places; a further group
// needs a larger array. GroupOf does not return None.
enum class SlotGroup { None, Guns, Loads, Electronics };

// Guns are tested first, then loads; whatever is neither, such as a device type added later, falls
// under electronics.
SlotGroup GroupOf(const Device& device) {
  if (IsGun(device)) return SlotGroup::Guns;
  return IsLoadDevice(device) ? SlotGroup::Loads : SlotGroup::Electronics;
}

void DrawTypeSheet(int32_t id) {
  // The id must be a valid type in service; DrawAircraftTypeList checks this before it calls.
  const AircraftType& type = gAircraftTypes[id];
  const FittedDataList columns = FitTypeColumns();
  DrawTypeHeaders(columns);
  OpenDataList();
  AddTypeRow(columns, id, 0, "Return to the aircraft list%4092@");
  const auto reduced = WorkOutReducedLoad(id);
  const std::string underline = Underscores(93);
  // A group's title is written when its first slot turns up. Slots keep their own order, so a gun
  // that follows a bomb gets a line below the bomb without a second gun title.
  bool opened[4] = {};
  // Row 0 holds the type's own line and row 1 stays empty as a gap.
  int32_t next = 2 * ROW;
  for (int32_t k = 0; k < AIRCRAFT_SLOTS; ++k) {
    const Device* device = SlotDevice(type.slotDevices[k]);
    // An empty slot, or one whose id is no device, takes no line and opens no title.
    if (device == nullptr || type.slotCounts[k] == 0) continue;
    const SlotGroup group = GroupOf(*device);
    if (!opened[static_cast<int>(group)]) {
      opened[static_cast<int>(group)] = true;
      const int32_t titleY = next + (group == SlotGroup::Guns ? 9 : 23);
      if (group == SlotGroup::Guns) {
        AddScrollListText(0, 30, titleY, "Aircraft Guns%4096@");
        AddScrollListText(0, 290, titleY, "Effect%4097@");
        AddScrollListText(0, 340, titleY, "Penetration%4098@");
        AddScrollListText(0, 410, titleY, "Range%4099@");
        AddScrollListText(0, 470, titleY, "Accuracy%4100@");
      } else if (group == SlotGroup::Loads) {
        AddScrollListText(0, 30, titleY, "Maximum Load%4093@");
        if (type.kind == KIND_LEVEL_BOMBER) AddScrollListText(0, 300, titleY, "Reduced Load%4094@");
      } else {
        AddScrollListText(0, 30, titleY, "Electronics%4095@");
      }
      AddScrollListText(0, 25, titleY + 5, "%s", underline.c_str());
      next = titleY + 19;
    }
    const int32_t y = next;
    AddScrollListText(0, 30, y, "%.20s", device->name);
    AddScrollListText(0, 152, y, "x %d", type.slotCounts[k]);
    AddScrollListText(0, 190, y, "%s", AircraftFacingName(type.slotMounts[k]));
    AddScrollListText(0, 220, y, "%s", DeviceTypeName(device->type));
    if (group == SlotGroup::Guns) {
      AddScrollListText(0, 300, y, "%d", device->effect);
      AddScrollListText(0, 360, y, "%d", device->penetration);
      // The stored range is scaled for display: 3 prints as 1500.
      AddScrollListText(0, 410, y, "%d", device->range * 500);
      AddScrollListText(0, 480, y, "%d", device->accuracy);
    }
    // The right half of the line stays blank when the slot ended up empty or holds something that
    // is no load, such as a gun.
    if (CarriesReducedLoad(type.kind)) {
      const auto [loadId, chosenCount] = reduced[k];
      // An Allied type's slot of device 208 is loaded as one device 203; the line keeps
      // the name and type of the device the slot was given and shows that one.
      const uint8_t loadCount = loadId == DIVE_TORPEDO && id >= FIRST_ALLIED_AIRCRAFT_TYPE ? 1 : chosenCount;
      const Device* load = SlotDevice(loadId);
      if (loadCount > 0 && load != nullptr && IsLoadDevice(*load)) {
        AddScrollListText(0, 300, y, "%.20s", load->name);
        AddScrollListText(0, 422, y, "x %d", loadCount);
        AddScrollListText(0, 460, y, "%s", AircraftFacingName(type.slotMounts[k]));
        AddScrollListText(0, 490, y, "%s", DeviceTypeName(load->type));
      }
    }
    next = y + ROW;
  }
  const int32_t radiusY = next + ROW;
  // A negative range (damaged data) shows as 0 rather than wrapping to billions of miles.
  const uint32_t range = static_cast<uint32_t>(std::max<int16_t>(type.range, 0));
  AddScrollListText(0, 30, radiusY, "radius");
  // The multiplication comes before the division to keep the fraction: a range of 7 gives 420 / 4
  // = 105 miles, where 7 / 4 first would give 60. The extended radius divides by 3, which matches
  // the third of the range used for the reduced load.
  AddScrollListText(0, 152, radiusY, "%u miles", range * 60 / 4);
  AddScrollListText(0, 300, radiusY, "extended radius");
  AddScrollListText(0, 422, radiusY, "%u miles", range * 60 / 3);
  ShowDataSheet(AircraftPictureId(id));
}

void DrawTypeRange(int32_t first, int32_t last, int32_t sortColumn, int32_t direction) {
  const FittedDataList columns = FitTypeColumns();
  DrawTypeHeaders(columns);
  // The view is reset before the list is opened; the kept offset is applied at the end by
  // ShowDataList, once the rows exist to scroll over.
  ResetScrollListView(0);
  OpenDataList();
  SetScrollListPositionStore(0, &gAircraftListOffset);
  int32_t row = 0;
  // Both ends are clamped, so a range that begins at 0 or runs past the table does no harm. The
  // row number advances only for a listed type, which leaves no gaps.
  for (int32_t id = std::max(first, 1); id <= last && id <= LAST_TYPE; ++id) {
    if (gAircraftTypes[id].maxSpeed > 0) AddTypeRow(columns, id, row++, "Review plane details%4091@");
  }
  ShowDataList(columns.columns, ListSort{sortColumn, direction}, gAircraftListOffset);
}

// The weapon tabs of the viewer: which devices each lists and its columns.
struct DeviceColumn {
  const char* title;
  int32_t headerX;
  int32_t cellX;
  // DrawDeviceTab prints the device's name in a column with a null field; otherwise it reads the
  // figure through this pointer.
  int16_t Device::*field;  // null: the load cost
};
// The underline is a number of underscores, chosen to suit the width of the tab's columns.
struct DeviceTab {
  int32_t code;
  int32_t underline;
  std::vector<DeviceColumn> columns;
};

// The id must lie within the device table. An unknown tab is treated as infantry, as DeviceTabOf
// does with its last entry.
bool ListsDevice(int32_t tab, int32_t id) {
  const int16_t type = gDevices[id].type;
  switch (tab) {
    case ANTI_AIRCRAFT:
      return type == DEVICE_TYPE_AA_GUN || type == 13;  // balloons
    case ARTILLERY:
      // Naval guns count as artillery from id 200 on: 199 is left out, 200 is listed.
      return type == DEVICE_TYPE_ARMY_WEAPON || (type == DEVICE_TYPE_NAVAL_GUN && id >= 200);
    case VEHICLES:
      return type == DEVICE_TYPE_AFV || type == DEVICE_TYPE_VEHICLE;
    default:
      return type == DEVICE_TYPE_SQUAD || type == DEVICE_TYPE_ENGINEER;
  }
}

// The table is built on the first call and lives on, so the returned reference stays valid.
// Infantry must remain the last entry, because an unknown code falls back to it.
const DeviceTab& DeviceTabOf(int32_t code) {
  static const std::array<DeviceTab, 4> TABS = {{
      {ANTI_AIRCRAFT,
       49,
       {{"Anti-Aircraft", 40, 40, nullptr},
        {"Effect", 165, 175, &Device::effect},
        {"Ceiling", 220, 220, &Device::ceiling},
        {"Load Cost", 270, 270, &Device::loadCost}}},
      {ARTILLERY,
       65,
       {{"Artillery", 40, 40, nullptr},
        {"Anti-Armor", 165, 175, &Device::antiArmor},
        {"Anti-Soft", 240, 245, &Device::antiSoft},
        {"Range", 315, 320, &Device::range},
        {"Load Cost", 365, 370, &Device::loadCost}}},
      {VEHICLES,
       76,
       {{"Vehicle", 40, 40, nullptr},
        {"Anti-Armor", 165, 175, &Device::antiArmor},
        {"Anti-Soft", 240, 245, &Device::antiSoft},
        {"Range", 315, 320, &Device::range},
        {"Armor", 380, 385, &Device::armor},
        {"Load Cost", 435, 440, &Device::loadCost}}},
      {INFANTRY,
       56,
       {{"Infantry", 40, 40, nullptr},
        {"Anti-Armor", 165, 175, &Device::antiArmor},
        {"Anti-Soft", 240, 245, &Device::antiSoft},
        {"Load Cost", 315, 320, &Device::loadCost}}},
  }};
  for (const DeviceTab& tab : TABS)
    if (tab.code == code) return tab;
  return TABS.back();
}

// The headings are drawn on the screen itself, above the list, while the rows go into list 0 with
// y counted from its top. DrawViewer must therefore have opened the list already, and it draws it
// afterwards.
void DrawDeviceTab(int32_t code) {
  const DeviceTab& tab = DeviceTabOf(code);
  for (const DeviceColumn& column : tab.columns) DrawFormattedText(column.headerX, DEVICE_HEADER_Y, "%s", column.title);
  DrawFormattedText(25, DEVICE_HEADER_Y + 5, "%s", Underscores(tab.underline).c_str());
  int32_t y = 0;
  for (int32_t id = 1; id < MAX_DEVICES; ++id) {
    if (!ListsDevice(code, id)) continue;
    const Device& device = gDevices[id];
    for (const DeviceColumn& column : tab.columns) {
      if (column.field == nullptr) {
        AddScrollListText(0, column.cellX, y, "%.20s", device.name);
      } else if (column.field == &Device::ceiling) {
        AddScrollListText(0, column.cellX, y, "%u", static_cast<uint16_t>(device.ceiling));
      } else if (code == ANTI_AIRCRAFT && column.field == &Device::loadCost && device.loadCost >= NOT_FOR_SALE) {
        AddScrollListText(0, column.cellX, y, "NA");
      } else {
        AddScrollListText(0, column.cellX, y, "%d", device.*column.field);
      }
    }
    y += ROW;
  }
}

struct Viewer {
  DataScreenState screen;
  // The type whose sheet is on view, or -1 while a list is shown; the loop draws the backdrop from
  // it.
  int32_t shownType = -1;
};

void DrawViewer(Viewer& viewer) {
  // Old lists and hints go first, since everything below creates them anew; otherwise each redraw
  // would add to those of the last.
  CloseScrollLists();
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 1, -1, "");
  DrawDataViewerBackground(0, 0);
  SelectTextColor(4);
  SelectFont(5);
  const DataScreenState& screen = viewer.screen;
  const bool aircraft = screen.tab == ALLIED_AIRCRAFT || screen.tab == JAPANESE_AIRCRAFT;
  if (aircraft) {
    viewer.shownType = DrawAircraftTypeList(screen.first, screen.last, screen.sort.column, screen.sort.direction);
  } else {
    viewer.shownType = -1;
    ResetScrollListView(0);
    OpenScrollList(0, Rect{0, 240, 620, 540}, -1);
    SetScrollListPositionStore(0, &gViewerListOffset);
    DrawDeviceTab(screen.tab);
  }
  CreateDataTabButton(ALLIED_AIRCRAFT, 70, 65, "Allied Aircraft%4109@", "List all Allied aircraft types%4110@");
  CreateDataTabButton(JAPANESE_AIRCRAFT, 70, 85, "Japanese Aircraft%4111@", "List all Japanese aircraft types%4112@");
  CreateDataTabButton(ANTI_AIRCRAFT, 270, 65, "Anti-Aircraft Weapons", "List anti-aircraft guns and balloons%4114@");
  CreateDataTabButton(ARTILLERY, 270, 85, "Artillery", "List artillery");
  CreateDataTabButton(VEHICLES, 470, 65, "Vehicles", "List vehicles");
  CreateDataTabButton(INFANTRY, 470, 85, "Infantry", "List infantry");
  SelectTextColor(0);
  CreateDataTabButton(BACK_BUTTON, gLayoutExtraWidth + 650, gLayoutExtraHeight + 555, "Exit", "Exit the data screen");
  SelectTextColor(4);
  // Comes after the tab buttons are created, because it acts on the button of the current tab.
  HoldButtonState(screen.tab, 2, false, 0);
  // The aircraft list and sheet have already been drawn by ShowDataList or ShowDataSheet; a weapon
  // list has only been filled so far.
  if (!aircraft) {
    ScrollListToRow(0, gViewerListOffset);
    DrawScrollList(0, false);
  }
  PresentScreen();
}

}  // namespace

int32_t AircraftPictureId(int32_t aircraftType) {
  // An id that is no aircraft type gets art index 0, and so its side's base picture: id 0 gives
  // 240000.
  const int32_t art = IsAircraftTypeId(aircraftType) ? gAircraftTypes[aircraftType].artIndex : 0;
  return (aircraftType <= LAST_JAPANESE_TYPE ? JAPANESE_PICTURES : ALLIED_PICTURES) + art;
}

int32_t DrawAircraftTypeList(int32_t firstType, int32_t lastType, int32_t sortColumn, int32_t direction) {
  CloseScrollLists();
  // Equal ends mean a sheet. If that type is invalid or out of service nothing is drawn and -1
  // comes back, the same answer as for a list.
  if (firstType == lastType) {
    if (!IsAircraftTypeId(firstType) || gAircraftTypes[firstType].maxSpeed <= 0) return -1;
    DrawTypeSheet(firstType);
    return firstType;
  }
  DrawTypeRange(firstType, lastType, sortColumn, direction);
  return -1;
}

void DatabaseViewerScreen() {
  Viewer viewer{OpenDataScreenState(LAST_JAPANESE_TYPE, LAST_TYPE)};
  bool redraw = true;
  while (gMainWindow) {
    if (redraw) DrawViewer(viewer);
    redraw = false;
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    // Runs on every pass while a sheet is up, not just after a redraw.
    if (viewer.shownType > 0) DrawViewerBackdrop(viewer.shownType, 494, 52);
    if (code == BACK_BUTTON) break;
    // Code 1000 itself is left out, since it would stand for type 0. A code that no handler knows
    // skips the redraw.
    if (code > TYPE_CODE && code <= TYPE_CODE + LAST_TYPE) {
      ClickDataItem(viewer.screen, code - TYPE_CODE, true);
    } else if (!ClickDataScreenCode(viewer.screen, code, INFANTRY)) {
      continue;
    }
    redraw = true;
  }
  CloseScrollLists();
}
