/*
 * Runs two full-screen modal pages, one that switches control zones between player and computer
 * and one that shows the weather by region. Both loop while the main window exists: draw when
 * gRedrawScreen is set, poll a code, and leave on the close button. A zone click flips the zone's
 * flag in gCampaignState and then calls the matching hand-over, which rewrites the control fields
 * of the side's air groups, then its bases and ground units, then its task forces. The hand-overs
 * themselves leave the zone flag alone, so whoever calls them has to keep it in step.
 */
#include "screens/units/forecast_screens.h"

#include <array>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/track_player.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "world/air_group.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/task_force_missions.h"
#include "world/weather_state.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t CLOSE_PICTURE = 200005;
constexpr int32_t SCREEN_SOUND_SLOT = 105;
constexpr int32_t TEXT_COLOUR = 4;
// Goes to SelectFont, so this is a font number and not a text colour.
constexpr int32_t LABEL_COLOURS = 5;
constexpr int32_t CONTROL_ZONE_ART = 334000;
constexpr int32_t WEATHER_MAP_ART = 337000;
// Zone names sit in the 800 x 600 layout this far from the art's edges.
constexpr int32_t NARROW_ZONE_MARGIN = 30;
// The zone's button stands this far below its name.
constexpr int32_t ZONE_BUTTON_DROP = 15;
constexpr int32_t REGION_TEXT_INSET = 110;

struct ZoneLabel {
  const char* name;
  int32_t x;
  int32_t y;
  bool marginAdded;  // the 800 x 600 margin moves it
  const char* hint;
};
// Entry k - 1 belongs to button code k, so the order has to stay that of a side's zones, NE round
// to NW. The same seven labels serve both sides.
constexpr std::array<ZoneLabel, ZONES_PER_SIDE> ZONE_LABELS = {{
    {"North East (NE)", 495, 50, true, "Toggle north east control zone."},
    {"East (E)", 595, 300, false, "Toggle east control zone."},
    {"South East (SE)", 330, 510, false, "Toggle south east control zone."},
    {"South (S)", 5, 220, true, "Toggle south control zone."},
    {"South West (SW)", 5, 70, true, "Toggle south west control zone."},
    {"West (W)", 215, -20, true, "Toggle west control zone."},
    {"North West (NW)", 340, -15, true, "Toggle north west control zone."},
}};

constexpr std::array<const char*, 5> WEATHER_NAMES = {"Clear", "Partly Cloudy", "Overcast", "Precipitation",
                                                      "Heavy Precipitation"};

bool IsZone(int32_t zone) { return zone >= 1 && zone <= CONTROL_ZONE_COUNT; }

// Location 0 stands for no place and lies in no zone, so callers can pass a missing home base
// without testing it first.
bool InZone(int16_t location, int32_t zone, int16_t side) {
  return location > 0 && GetLocationTheatreForSide(location, side) == zone;
}

// A location row that holds something: an empty row is type 0 without a name. Empty
// rows are left out of a hand-over: they stand on the Japanese side at hex (0, 0),
// which lies in a zone, and a unit later placed in such a row would start under the
// computer's control.
bool IsRowUsed(const Location& row) { return row.type != 0 || row.name[0] != 0; }

// Where a ship-based air group counts: the home base of its ship's task force, or the
// base the ship lies at.
int16_t ShipGroupPlace(int32_t locationId) {
  const int32_t ship = locationId - SHIP_ID_BASE;
  // The 0 given here fails the test in InZone, so a group whose ship number is out of range is
  // left out of both hand-overs.
  if (!IsShipId(ship)) return 0;
  const Ship& row = gShips[ship];
  // A ship in a task force counts by the force's home base, wherever the force is at the moment.
  // That is the same test the force itself gets in ForZoneTaskForces, so ship and air group change
  // hands together.
  if (IsTaskForceId(row.taskForceId)) return gLocations[row.taskForceId].homeBase;
  return row.baseId;
}

bool IsShipBased(const AirGroup& group) { return group.locationId >= SHIP_ID_BASE; }

// Submarines, automatic convoys and convoys of the convoy system stay with the player.
bool KeepsOwnControl(const Location& force) {
  return force.mission == TF_MISSION_SUB_PATROL || force.mission == TF_MISSION_SUB_MINELAYING ||
         force.mission == TF_MISSION_SUB_TRANSPORT || force.inConvoyPool != 0 || force.autoConvoy != 0;
}

// Task forces of the side whose home base lies in the zone, the exceptions left out.
template <typename Change>
void ForZoneTaskForces(int32_t zone, int16_t side, Change change) {
  // Both hand-overs come through here with their own change, so the exceptions are the same in
  // both directions.
  for (int32_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    Location& force = gLocations[id];
    if (force.type != LOC_TYPE_TASK_FORCE || force.side != side || KeepsOwnControl(force)) continue;
    if (InZone(force.homeBase, zone, side)) change(force);
  }
}

void ClearScreen() { FillRectangle(nullptr, 0); }

// The full-screen art of a screen; a black screen when the picture cannot be had.
void DrawScreenArt(const char* wideFile, const char* narrowFile, int32_t key) {
  ClearScreen();
  DrawLayoutPicture(wideFile, narrowFile, key);
}

void DrawControlZoneArt() { DrawScreenArt("maprev1024.bmp", "maprev800.bmp", CONTROL_ZONE_ART); }
void DrawWeatherMapArt() { DrawScreenArt("weathermap1024.bmp", "weathermap800.bmp", WEATHER_MAP_ART); }

// The head of both screens: hints and buttons cleared, the art, and Exit.
void DrawScreenHead(void (*art)(), int32_t exitY, const char* exitHint) {
  ClearHints();
  ClearHintsHook();
  CreateTextButton(1, 1, -1, "");
  // The art blackens and fills the whole screen, so it has to come before the Exit text and
  // button.
  art();
  DrawFormattedText(40, exitY, "Exit");
  CreateButton(CLOSE_BUTTON_ID, 20, exitY, CLOSE_PICTURE);
  AddHint(CLOSE_BUTTON_ID, "%s", exitHint);
}

void LeaveScreen() {
  SelectTextColor(TEXT_COLOUR);
  StopSound(SCREEN_SOUND_SLOT);
}

void EnterScreen() {
  gRedrawScreen = 1;
  SelectTextColor(TEXT_COLOUR);
  SelectFont(LABEL_COLOURS);
}

void DrawControlZoneScreen(int32_t firstZone, int32_t margin) {
  DrawScreenHead(DrawControlZoneArt, 20, "Exit the control zone assignment screen.");
  const int32_t cx = gLayoutExtraWidth / 2, cy = gLayoutExtraHeight / 2;
  for (int32_t k = 1; k <= ZONES_PER_SIDE; ++k) {
    const ZoneLabel& zone = ZONE_LABELS[k - 1];
    const int32_t shift = zone.marginAdded ? margin : 0;
    // The margin moves a marked label both right and down. In the narrow layout with no extra
    // height, the West name goes from y -20 to 10, and its button stands at 25; without the margin
    // the name would lie above the screen.
    const int32_t x = zone.x + cx + shift, y = zone.y + cy + shift;
    DrawFormattedText(x, y, "%s", zone.name);
    // Same element as the click handler changes: for the Allied side firstZone is 7, so button 3
    // shows flag 7 + 3 - 1 = 9, which belongs to zone 10.
    const bool computer = gCampaignState.zoneComputerControl[firstZone + k - 1] == 1;
    CreateLabelButton(k, x, y + ZONE_BUTTON_DROP, 0, "%s", computer ? "Computer Control" : "Human Control");
    AddHint(k, "%s", zone.hint);
  }
}

void DrawWeatherForecastScreen() {
  DrawScreenHead(DrawWeatherMapArt, 60, "Exit the weather forecast screen.");
  for (int32_t r = 0; r < WEATHER_ZONE_COUNT; ++r) {
    // The regions fill a 3 by 3 grid row by row, and the text starts 110 pixels left of and above
    // the lower right corner of its cell. On a 1024 x 768 screen region 4 is the middle one: x = 2
    // * 341 - 110 = 572 and y = 2 * 256 - 110 = 402.
    const int32_t x = (r % 3 + 1) * (gScreenWidth / 3) - REGION_TEXT_INSET;
    const int32_t y = (r / 3 + 1) * (gScreenHeight / 3) - REGION_TEXT_INSET;
    const char* name = WeatherName(gWeatherState[r]);
    // A weather value outside 0-4 has an empty name and leaves its region blank.
    if (name[0] != 0) DrawFormattedText(x, y, "%s", name);
  }
}
}  // namespace

const char* WeatherName(int32_t weather) {
  return weather >= 0 && weather < static_cast<int32_t>(WEATHER_NAMES.size()) ? WEATHER_NAMES[weather] : "";
}

int32_t ControlZoneScreen() {
  EnterScreen();
  // Any acting side other than the Allied one is handled as the Japanese side.
  const int16_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  const int32_t firstZone = side == SIDE_ALLIED ? ZONES_PER_SIDE : 0;
  const int32_t margin = gLayout1024 == 1 ? 0 : NARROW_ZONE_MARGIN;
  while (gMainWindow) {
    if (gRedrawScreen) {
      DrawControlZoneScreen(firstZone, margin);
      PresentScreen();
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == CLOSE_BUTTON_ID) break;
    // Only the seven zone buttons go further; this test also keeps the flag index below within the
    // side's own zones.
    if (code < 1 || code > ZONES_PER_SIDE) continue;
    const int32_t zone = firstZone + code;
    uint8_t& flag = gCampaignState.zoneComputerControl[zone - 1];
    // The flag turns over first and the records follow. Any non-zero flag counts as computer
    // control here and goes back to 0.
    if (flag == 0) {
      flag = 1;
      SetZoneComputerControl(zone, side);
    } else {
      flag = 0;
      SetZoneHumanControl(zone, side);
    }
    // The button texts show the flags, so the page has to be drawn again after a change.
    gRedrawScreen = 1;
  }
  LeaveScreen();
  return 1;
}

int32_t WeatherForecastScreen() {
  EnterScreen();
  while (gMainWindow) {
    if (gRedrawScreen) {
      DrawWeatherForecastScreen();
      PresentScreen();
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == CLOSE_BUTTON_ID) break;
  }
  LeaveScreen();
  return 1;
}

void SetZoneComputerControl(int32_t zone, int16_t side) {
  if (!IsZone(zone)) return;
  for (int32_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.side != side) continue;
    const int16_t place = IsShipBased(group) ? ShipGroupPlace(group.locationId) : group.locationId;
    // An air group keeps the zone number itself, 1-14, where locations and task forces keep 1 here
    // and the zone in controlTag.
    if (InZone(place, zone, side)) group.computerControl = static_cast<int16_t>(zone);
  }
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    // Rows below the first task force are judged by where they stand themselves, while task forces
    // are judged by their home base.
    if (row.side != side || !IsRowUsed(row) || !InZone(id, zone, side)) continue;
    row.controlTag = static_cast<int16_t>(zone);
    row.computerControl = 1;
    row.noRefuel = 0;
  }
  ForZoneTaskForces(zone, side, [zone](Location& force) {
    force.controlTag = static_cast<int16_t>(zone);
    force.computerControl = 1;
  });
}

void SetZoneHumanControl(int32_t zone, int16_t side) {
  if (!IsZone(zone)) return;
  // This loop has to run before the one that clears the locations: a land-based group is
  // recognised by the controlTag of the place it stands at. With the tags already 0, no such group
  // would match and all of them would stay with the computer.
  for (int32_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    AirGroup& group = gAirGroups[id];
    if (group.side != side) continue;
    const bool handedBack = IsShipBased(group)
                                ? InZone(ShipGroupPlace(group.locationId), zone, side)
                                : IsLocationRow(group.locationId) && group.locationId > 0 &&
                                      gLocations[group.locationId].controlTag == zone;
    if (handedBack) group.computerControl = 0;
  }
  for (int16_t id = 1; id < FIRST_TF_ID; ++id) {
    Location& row = gLocations[id];
    if (row.side != side || !IsRowUsed(row) || !InZone(id, zone, side)) continue;
    row.controlTag = 0;
    row.computerControl = 0;
    row.noRefuel = 0;
  }
  ForZoneTaskForces(zone, side, [](Location& force) {
    force.controlTag = 0;
    force.computerControl = 0;
  });
}

bool HexHasZeroSide(int32_t x, int32_t y) {
  // Off-map coordinates are turned away before the index x * MAP_SIZE + y is formed; a y that is
  // too large would otherwise read a hex of the next x.
  if (x < 0 || x >= MAP_SIZE || y < 0 || y >= MAP_SIZE) return false;
  for (int32_t side : gHexMap[x * MAP_SIZE + y].hexside)
    if (side == 0) return true;
  return false;
}

void ResetTextStyle() {
  SelectTextColor(TEXT_COLOUR);
  SelectFont(LABEL_COLOURS);
  SelectFont(0);
}
