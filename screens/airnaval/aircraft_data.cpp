// The aircraft guns screen and one air group's aircraft data.
#include <algorithm>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/sprite.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/aircraft_kind_names.h"
#include "world/aircraft_range.h"
#include "world/air_group.h"
#include "world/device.h"
#include "world/device_codes.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/slot_names.h"
#include "world/world_constants.h"

namespace {

// The two tab codes of the weapon screen: GUNS_CODE only draws the screen again, while PLANES_CODE
// ends it with result 2.
constexpr int32_t GUNS_CODE = 21, PLANES_CODE = 22;
constexpr int32_t PREVIOUS_GROUP_CODE = 211, NEXT_GROUP_CODE = 212;
// A gun or rocket with an effect of 100 or more stays off the gun list; the test takes 1 through
// 99 inclusive.
constexpr int32_t MAX_GUN_EFFECT = 99;
constexpr int32_t GUN_ROW = 11;
// A marker rather than a layout: AircraftDataScreen puts it in gScreenMode on entry, and the first
// DrawAircraftData replaces it with 1.
constexpr int32_t DATA_SCREEN_MODE = 4;

// Decides what DrawGroupLoadout puts under the load title. A device that is neither one of these
// nor an aircraft cannon gets no text there, only a blank row.
bool IsLoadDevice(const Device& device) {
  return device.type == DEVICE_TYPE_PGM || device.type == DEVICE_TYPE_GP_BOMB || device.type == DEVICE_TYPE_INCENDIARY ||
         device.type == DEVICE_TYPE_DROP_TANK || device.type == DEVICE_TYPE_TORPEDO;
}

// Aircraft guns and anti-aircraft rockets with an effect of 1-99, weakest first, equal
// effects in id order.
std::vector<int16_t> GatherAircraftGuns() {
  // The scan starts at id 1, so row 0 of gDevices is never listed.
  std::vector<int16_t> guns;
  for (int16_t id = 1; id < MAX_DEVICES; ++id) {
    const Device& device = gDevices[id];
    const bool listed = device.type == DEVICE_TYPE_AIRCRAFT_CANNON || device.type == DEVICE_TYPE_AA_ROCKET;
    if (listed && device.effect >= 1 && device.effect <= MAX_GUN_EFFECT) guns.push_back(id);
  }
  // Ids were added in rising order, so the stable sort is what keeps equal effects in id order; a
  // plain std::sort would not promise that.
  std::stable_sort(guns.begin(), guns.end(),
                   [](int16_t a, int16_t b) { return gDevices[a].effect < gDevices[b].effect; });
  return guns;
}

// Draws the whole screen from the list its caller gathered. The aircraft guns go into scroll list
// 0, the anti-aircraft guns are drawn straight onto the screen beside it.
void DrawWeaponData(const std::vector<int16_t>& guns) {
  DrawModalScreenBackdrop();
  // Everything hangs from this line: headings sit on it, the tabs 41 above it and the list 24
  // below it. Layout 2 puts it at 108, so the list starts at 132; otherwise it is 350 and the list
  // starts at 374.
  const int32_t ref = gScreenMode == 2 ? 108 : 350;
  SelectTextColor(4);
  SelectFont(4);
  CreateLabelButton(GUNS_CODE, 445, ref - 41, 0, "GUNS%4062@");
  SelectFont(5);
  CreateLabelButton(PLANES_CODE, 535, ref - 41, 0, "PLANES%4063@");
  SelectFont(0);
  DrawFormattedText(30, ref, "Aircraft Gun%4064@");
  DrawFormattedText(135, ref, "Effect%4065@");
  DrawFormattedText(170, ref, "Penetration%4066@");
  DrawFormattedText(230, ref, "Range%4067@");
  DrawFormattedText(270, ref, "Accuracy%4068@");
  const Rect area = gScreenMode == 2 ? Rect{0, 132, 320, 554} : Rect{0, 374, 320, 556};
  OpenScrollList(0, area, -1);
  int32_t y = 0;
  for (int16_t id : guns) {
    const Device& gun = gDevices[id];
    AddScrollListText(0, 30, y, "%.20s", gun.name);
    AddScrollListText(0, 145, y, "%d", gun.effect);
    AddScrollListText(0, 190, y, "%d", gun.penetration);
    // The stored range is in steps of 500, so a range of 2 is shown as 2000 / 2 = 1000. The
    // anti-aircraft table below prints its range unscaled.
    AddScrollListText(0, 230, y, "%d", gun.range * 500);
    AddScrollListText(0, 280, y, "%d", gun.accuracy);
    y += GUN_ROW;
  }
  ShowScrollListSelection(0, false);
  DrawFormattedText(340, ref, "Anti-Aircraft Gun%4069@");
  DrawFormattedText(435, ref, "Effect%4070@");
  DrawFormattedText(490, ref, "Range%4071@");
  // y is reused for the second table, whose first row is 22 below the headings (130 or 372). Its
  // rows come in id order with no limit on effect, and they do not scroll.
  y = ref + 22;
  for (int16_t id = 1; id < MAX_DEVICES; ++id) {
    const Device& gun = gDevices[id];
    if (gun.type != DEVICE_TYPE_AA_GUN) continue;
    DrawFormattedText(340, y, "%.20s", gun.name);
    DrawFormattedText(445, y, "%d", gun.effect);
    DrawFormattedText(490, y, "%d", gun.range);
    y += GUN_ROW;
  }
  SelectFont(5);
  CreateButton(BACK_BUTTON, 30, 565, BACK_EXIT_IMAGE);
  DrawFormattedText(50, 565, "Exit%4076@");
  AddHint(BACK_BUTTON, "Exit this menu%4077@");
  PresentScreen();
  // Clearing the flag keeps the input loop from drawing again on each pass; a handled code sets it
  // when the picture has to change.
  gRedrawScreen = 0;
}

// The group's own loadout: guns with their figures, loads with their kind, each
// electronics slot an empty line; "Unarmed" when it carries neither guns nor loads.
void DrawGroupLoadout(int16_t group, int32_t ref) {
  const AirGroup& g = gAirGroups[group];
  // Devices and counts come from the group itself, but the facings come from its parent group when
  // it has one. Slot k must therefore mean the same mount in both records.
  const AirGroup* facings = IsAirGroupId(g.parentGroup) ? &gAirGroups[g.parentGroup] : &g;
  const int32_t top = ref + 105;
  int32_t n = 0;
  bool loadTitle = false, anyGun = false, anyLoad = false;
  for (int32_t k = 0; k < AIRCRAFT_SLOTS; ++k) {
    // A skipped slot does not advance n, so empty slots leave no gap in the list.
    if (g.weaponCounts[k] == 0 || !IsDeviceId(g.weaponDevices[k])) continue;
    const Device& device = gDevices[g.weaponDevices[k]];
    const bool gun = device.type == DEVICE_TYPE_AIRCRAFT_CANNON;
    const bool load = IsLoadDevice(device);
    // The title is drawn once, before the first load, with a blank row above it. After two guns n
    // is 2: the title goes on row 3, n becomes 4 and the first load is drawn on row 4.
    if (load && !loadTitle) {
      DrawFormattedText(DesignX(290), DesignY(top + LIST_ROW_HEIGHT * (n + 1)), "DEFAULT LOAD:%4154@");
      loadTitle = true;
      n += 2;
    }
    if (gun || load) {
      const int32_t y = DesignY(top + LIST_ROW_HEIGHT * n);
      DrawFormattedText(DesignX(290), y, "%.20s", device.name);
      DrawFormattedText(DesignX(430), y, "x %d", g.weaponCounts[k]);
      DrawFormattedText(DesignX(470), y, "%s", AircraftFacingName(facings->weaponMounts[k]));
    }
    if (gun) {
      const int32_t y = DesignY(top + LIST_ROW_HEIGHT * n);
      DrawFormattedText(DesignX(510), y, "Effect %d", device.effect);
      DrawFormattedText(DesignX(570), y, "Pen %d", device.penetration);
      DrawFormattedText(DesignX(615), y, "Range %d", device.range * 500);
      DrawFormattedText(DesignX(690), y, "Acc %d", device.accuracy);
      anyGun = true;
    } else if (load) {
      DrawFormattedText(DesignX(510), DesignY(top + LIST_ROW_HEIGHT * n), "%s", DeviceTypeName(device.type));
      anyLoad = true;
    }
    ++n;
  }
  // The top heading can only be chosen after the loop, when it is known what was found. With loads
  // but no guns nothing is drawn here, because the loop has already placed the load title.
  // "Unarmed" goes on row n, below any blank rows.
  if (anyGun) {
    DrawFormattedText(DesignX(290), DesignY(ref + 90), "GUNS:%4154@");
  } else if (!anyLoad) {
    DrawFormattedText(DesignX(290), DesignY(ref + 90), "DEFAULT LOAD:%4154@");
    DrawFormattedText(DesignX(290), DesignY(top + LIST_ROW_HEIGHT * n), "Unarmed");
  }
}

// typeId must already be valid, as it indexes gAircraftTypes unchecked; DrawAircraftData tests it
// first. An invalid group only drops the "is flying" line.
void DrawTypeFigures(int32_t typeId, int16_t group, int32_t ref) {
  const AircraftType& type = gAircraftTypes[typeId];
  const int32_t labelX = DesignX(50), valueX = DesignX(195);
  DrawFormattedText(labelX, DesignY(ref - 20), "%.20s - %s", type.name, AircraftKindName(type.kind));
  if (IsAirGroupId(group))
    DrawFormattedText(DesignX(290), DesignY(ref + 52), "%.20s is flying the %.20s", gAirGroups[group].name, type.name);
  // Draws one label and its value on the same line, dy below ref. Lines are 14 apart, and a step
  // of 28 leaves a blank line between blocks of figures.
  auto figure = [&](int32_t dy, const char* label, const char* format, auto... values) {
    DrawFormattedText(labelX, DesignY(ref + dy), label);
    DrawFormattedText(valueX, DesignY(ref + dy), format, values...);
  };
  // Range is held in hexes of 60 miles. The miles are worked out from the full range, not from the
  // rounded hexes: a range of 10 gives 10 / 600, an extended radius of 3 / 200 and a normal radius
  // of 2 / 150.
  const int32_t range = type.range;
  figure(10, "Cruise Speed:", "%d", type.cruiseSpeed);
  figure(24, "Maximum Speed:", "%d", type.maxSpeed);
  figure(52, "Maximum Range(hexes/miles):", "%d / %d", range, range * 60);
  figure(66, "Extended Radius(hexes/miles):", "%d / %d", range / 3, range * 20);
  figure(80, "Normal Radius(hexes/miles):", "%d / %d", range / 4, range * 60 / 4);
  figure(94, "Endurance:", "%d", GetAircraftEndurance(typeId));
  // Read as unsigned 16 bits, so an altitude above 32767 still prints as a positive number.
  figure(122, "Maximum Altitude:", "%u", static_cast<uint16_t>(type.maxAltitude));
  figure(136, "Climb Rate:", "%d", type.climbRate);
  figure(150, "Manuever:", "%u", type.maneuver);
  figure(164, "Armor:", "%d", type.armor);
  figure(178, "Durability:", "%d", type.durability);
  figure(206, "Gun Value:", "%d", static_cast<int16_t>(GetAircraftGunValue(typeId)));
  figure(220, "Maximum Load:", "%d", type.maxLoad);
}

// Loadout and type figures are checked separately, so the screen still opens with its buttons when
// the group, the type or both are invalid.
void DrawAircraftData(int32_t typeId, int16_t group) {
  DrawModalScreenBackdrop();
  // The first drawing sets the data screen's layout; later ones keep the screen mode.
  if (gScreenMode == DATA_SCREEN_MODE) gScreenMode = 1;
  const int32_t ref = PoolListReferenceLine();
  SelectTextColor(4);
  SelectFont(5);
  CreateButton(BACK_BUTTON, DesignX(704), DesignY(428), BACK_EXIT_IMAGE);
  DrawFormattedText(DesignX(724), DesignY(428), "Done");
  AddHint(BACK_BUTTON, "Close aircraft data menu");
  if (IsAirGroupId(group)) DrawGroupLoadout(group, ref);
  if (IsAircraftTypeId(typeId)) DrawTypeFigures(typeId, group, ref);
  DrawFormattedText(DesignX(570), DesignY(428), "Next Group");
  CreateButton(PREVIOUS_GROUP_CODE, DesignX(550), DesignY(428), 200065);
  AddHint(PREVIOUS_GROUP_CODE, "Get previous aircraft");
  CreateButton(NEXT_GROUP_CODE, DesignX(630), DesignY(428), 200070);
  AddHint(NEXT_GROUP_CODE, "Get next aircraft");
  // -1 stands for no picture, and any negative index skips the drawing while the rest of the
  // screen is kept.
  const int32_t picture = IsAircraftTypeId(typeId) ? FindImage(AircraftPictureId(typeId)) : -1;
  if (picture >= 0) DrawImage(&gImage[picture], DesignX(324), DesignY(111), nullptr, 0, ZOOM_100_PERCENT);
  PresentScreen();
  SelectTextColor(4);
  gRedrawScreen = 0;
}

// The previous or next group at the group's place: aboard the ships of its task force
// (as the air group panel steps them) or at its base.
int16_t StepAirGroup(int16_t group, bool next) {
  // The 0 means that there is nothing to step from; AircraftDataScreen tests the result with
  // IsAirGroupId before using it.
  if (!IsAirGroupId(group)) return 0;
  const int16_t place = gAirGroups[group].locationId;
  // Ships and bases share locationId: a value above SHIP_ID_BASE is a ship, anything else is
  // stepped as a base.
  if (place > SHIP_ID_BASE) {
    const int32_t mode = gShipAirGroupBrowse == 1 ? 1 : 0;
    return next ? NextShipAirGroup(place, mode) : PrevShipAirGroup(place, mode);
  }
  return next ? NextAirGroupAtPlace(place) : PrevAirGroupAtPlace(place);
}

}  // namespace

// Runs the weapon screen until it is closed. Returns 2 when the planes tab was picked and 0 for
// every other way out, and leaves gScreenMode at 0.
int16_t WeaponDataScreen() {
  gRedrawScreen = 1;
  gScreenMode = 1;
  int16_t result = 0;
  // Gathered once, before the loop; each redraw shows the same list.
  const std::vector<int16_t> guns = GatherAircraftGuns();
  while (gMainWindow) {
    if (gRedrawScreen) DrawWeaponData(guns);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == PLANES_CODE) {
      result = 2;
      break;
    }
    // Besides ending this loop, the flag tells the enclosing screens to close as well, since loops
    // like this one test it.
    if (code == CLOSE_AND_EXIT_CODE || code == START_CODE) {
      gExitAllWindows = 1;
      break;
    }
    if (code == BACK_BUTTON) break;
    if (code == LAYOUT_ONE_CODE || code == LAYOUT_TWO_CODE) {
      gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
      gRedrawScreen = 1;
    } else if (code == GUNS_CODE || code == 3 || code == 4) {
      gRedrawScreen = 1;
    } else if (gExitAllWindows == 1) {
      // Reached only when the code matched nothing above, so a button press is handled before a
      // pending close of all windows.
      break;
    }
  }
  CloseScrollLists();
  gScreenMode = 0;
  return result;
}

// Shows a type and, if valid, a group that flies it. Stepping changes both local copies, and every
// way out closes the scroll lists and leaves gScreenMode at 2.
void AircraftDataScreen(int32_t aircraftType, int16_t group) {
  gScreenMode = DATA_SCREEN_MODE;
  gRedrawScreen = 1;
  int32_t typeId = aircraftType;
  while (gMainWindow) {
    if (gRedrawScreen) DrawAircraftData(typeId, group);
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == PREVIOUS_GROUP_CODE || code == NEXT_GROUP_CODE) {
      const int16_t found = StepAirGroup(group, code == NEXT_GROUP_CODE);
      // When no other group is found the old one stays. Otherwise the type has to change with the
      // group, or the figures would describe the previous group's aircraft. gPanelAirGroup keeps
      // the last group stepped to after the screen closes.
      if (IsAirGroupId(found)) {
        group = found;
        gPanelAirGroup = found;
        typeId = gAirGroups[found].aircraftType;
      }
      gRedrawScreen = 1;
      continue;
    }
    if (code == CLOSE_AND_EXIT_CODE || code == START_CODE) {
      gExitAllWindows = 1;
      break;
    }
    if (code == LAYOUT_ONE_CODE || code == LAYOUT_TWO_CODE) {
      gScreenMode = code == LAYOUT_ONE_CODE ? 1 : 2;
      gRedrawScreen = 1;
    } else if (code == 3 || code == 4 || code == REDRAW_CODE || (code >= FIRST_SORT_CODE && code <= 59)) {
      gRedrawScreen = 1;
    } else if (code == HIDDEN_CLOSE_BUTTON) {
      gScreenMode = 2;
      break;
    } else if (code == BACK_BUTTON || gExitAllWindows == 1) {
      break;
    }
  }
  CloseScrollLists();
  gScreenMode = 2;
}
