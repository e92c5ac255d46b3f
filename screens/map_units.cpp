#include "screens/map_units.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/draw.h"
#include "engine/engine_startup.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/sprite.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/hex_grid_services.h"
#include "world/location.h"
#include "world/map_icon_index.h"
#include "world/options.h"
#include "world/interface_tick.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/ship_speed_shown.h"
#include "world/strategic_map.h"
#include "world/strength_markers.h"

uint8_t gHexsideDisplay = 0;
uint8_t gTaskForceFilter = 0;
uint8_t gStrengthDisplay = 0;
FlightMapIcon gFlightMapIcons[MAX_FLIGHTS];
FlightPreviousPoint gFlightPreviousPoints[MAX_FLIGHTS];

namespace {

constexpr int32_t ALLIED_SHEET_ID = 54000;
constexpr int32_t JAPANESE_SHEET_ID = 55000;
constexpr int32_t JAPANESE_STYLE_BASE = 100;
constexpr int32_t DEFENCE_STYLE = 14;
constexpr int32_t MINE_FRAME = 32;
constexpr int32_t CLOUD_LEVEL = 85;
constexpr int32_t SHADOW_LEVEL = 96;
constexpr int32_t FLIGHT_MARGIN = 90;
constexpr int32_t NO_FLIGHT_IMAGE = 10000;
constexpr int16_t PICK_BASES_AND_TASK_FORCES = 8;
constexpr int16_t PICK_TASK_FORCES = 9;
constexpr int16_t PICK_BASES_AND_TASK_FORCES_2 = 12;
constexpr int16_t PICK_FLIGHTS_FIRST = 15;
constexpr int16_t PICK_FLIGHTS_LAST = 17;
constexpr int32_t TWO_HUMANS = 2;

// The cloud frame of each hex (0 none; negative while a pass has not yet seen it).
int16_t gCloudGrid[MAP_SIZE][MAP_SIZE];
int16_t gCloudsOff;

int32_t SheetOfNationality(int32_t nationality) {
  switch (nationality) {
    case 7: return 56000;
    case 8: return 63000;
    case 9: case 14: case 15: return 60000;
    case 10: return 63500;
    case 11: return 59000;
    case 12: case 17: return 58000;
    case 13: return 62000;
    case 18: return 57000;
    default: return ALLIED_SHEET_ID;
  }
}

int32_t AlliedSheetOf(const Location& row) {
  const int16_t hq = row.hq;
  return SheetOfNationality(hq > 0 && hq < MAX_LOCATIONS ? gLocations[hq].nationality : 0);
}

// The frame of a sheet; its images were loaded one after another, so the first one's
// index usually finds them all.
const ImageEntry* SheetFrame(int32_t sheet, int32_t frame) {
  if (frame < 0) return nullptr;
  const int32_t first = FindImage(sheet);
  if (first < 0) return nullptr;
  const int32_t guess = first + frame;
  if (guess < gImageCapacity && gImage[guess].id == sheet + frame) return &gImage[guess];
  const int32_t found = FindImage(sheet + frame);
  return found >= 0 ? &gImage[found] : nullptr;
}

// A style below 100 is a frame of the location's Allied sheet, 100 and above of the
// Japanese sheet; extra is added to the style's first frame.
const ImageEntry* StyleFrame(int32_t style, int32_t extra, int32_t alliedSheet) {
  if (style >= JAPANESE_STYLE_BASE) return SheetFrame(JAPANESE_SHEET_ID, 4 * (style - JAPANESE_STYLE_BASE) + extra);
  return SheetFrame(alliedSheet, 4 * style + extra);
}

int32_t ViewerOf(const Location& row, int16_t side) {
  if (gComputerSide == AI_PLAYS_BOTH) return row.side == SIDE_ALLIED ? 1 : 0;
  if (gViewingSide == 2) return row.side == SIDE_ALLIED ? 0 : 1;
  if (side == 0 || side == 1) return side;
  // A viewer outside the two sides sees each location as its own side does.
  return row.side == SIDE_ALLIED ? 1 : 0;
}

bool IsFixedBase(int16_t id) { return id >= FIRST_BASE_ID && id < FIRST_UNIT_ID; }

Rect ViewportRect() { return Rect{gMapViewport.left, gMapViewport.top, gMapViewport.right, gMapViewport.bottom}; }

int32_t IconMargin() {
  const int32_t first = FindImage(ALLIED_SHEET_ID);
  return first >= 0 ? gImage[first].hotX : 0;
}

bool IsPickedKind(int16_t id) {
  const bool taskForce = id >= FIRST_TF_ID;
  if (gMapPickMode == PICK_TASK_FORCES) return taskForce;
  if (gMapPickMode == PICK_BASES_AND_TASK_FORCES || gMapPickMode == PICK_BASES_AND_TASK_FORCES_2) {
    return taskForce || IsFixedBase(id);
  }
  return true;
}

bool HidesTaskForceIcon(int16_t id, const Location& row) {
  if (id < FIRST_TF_ID || row.side != gAiActingSide) return false;
  return (gTaskForceFilter == 1 && row.computerControl == 1) || (gTaskForceFilter == 2 && row.computerControl == 0);
}

// One picture of a location's icons, kept until the minefields under them are drawn.
struct IconDraw {
  const ImageEntry* image;
  int32_t x;
  int32_t y;
};

void KeepAt(std::vector<IconDraw>& draws, const ImageEntry* image, int32_t mapX, int32_t mapY) {
  if (image == nullptr) return;
  int32_t x, y;
  MapPointToScreen(mapX, mapY, x, y);
  draws.push_back(IconDraw{image, x, y});
}

void DrawMinefields(int32_t lastAlliedSheet, const Rect& clip) {
  const int32_t count = std::clamp<int32_t>(gMinefieldCount, 0, MAX_MINEFIELDS);
  for (int32_t at = 1; at < count; ++at) {
    const Minefield& field = gMinefields[at];
    if (field.strength <= 0) continue;
    if (field.path <= 0 && field.side != gViewingSide && gComputerSide != AI_PLAYS_BOTH) continue;
    int32_t centreX, centreY, x, y;
    HexCenterToScreen(field.x, field.y, centreX, centreY);
    MapPointToScreen(centreX, centreY, x, y);
    if (!IsPointInRect(x, y, clip)) continue;
    const bool japanese = field.side == SIDE_JAPANESE;
    const ImageEntry* mine = SheetFrame(japanese ? JAPANESE_SHEET_ID : lastAlliedSheet, MINE_FRAME);
    if (mine == nullptr) continue;
    // The mines sit in the hex's corner, beside the icons.
    MapPointToScreen(centreX - HEX_CENTRE_DX, centreY - HEX_CENTRE_DY, x, y);
    DrawImage(mine, x + (japanese ? 9 : 5), y + (japanese ? 4 : 13), &clip);
  }
}

// Visible to the viewer: its own, spotted, or one of the fixed bases everybody knows.
bool IsSeenBy(int16_t id, const Location& row, int32_t viewer) {
  const bool ownView = gMapIcons[id].side == viewer &&
                       !(gComputerSide == TWO_HUMANS && gCampaignState.emailPhase >= 3);
  return ownView || row.detectionLevel > 0 || IsFixedBase(id);
}

// The side of a marker's square by zoom: it grows with the map.
int32_t StrengthSquareSize() {
  static constexpr int32_t SIZES[5] = {1, 2, 4, 8, 16};
  return SIZES[std::clamp(gMapZoomIndex, 0, 4)];
}

void DrawStrengthMarkers(const Rect& clip) {
  const int32_t t = StrengthSquareSize();
  const int32_t count = std::clamp(gBlock51, 0, MAX_STRENGTH_MARKERS);
  for (int32_t at = 0; at < count; ++at) {
    const StrengthMarker& marker = gStrengthMarkers[at];
    if (marker.shown < 1 || (marker.strength < 1 && marker.core < 1)) continue;
    int32_t x, y;
    MapPointToScreen(marker.x, marker.y, x, y);
    if (marker.strength > 0) {
      Rect square{x - t / 2, y - t / 2, x + t / 2 + 1, y + t / 2 + 1};
      FillRectangle(&square, static_cast<uint32_t>(marker.strength * 120 / 100 + 100) * 257, false, nullptr, &clip);
    }
    Rect core{x - t / 4, y - t / 4, x + t / 4 + 1, y + t / 4 + 1};
    if (marker.core >= 10) {
      FillRectangle(&core, 0xe0, false, nullptr, &clip);
    } else if (marker.cover >= 91) {
      FillRectangle(&core, 0, false, nullptr, &clip);
    }
  }
}

// A location's load as a circle in place of its icons.
void DrawLoadCircle(const Location& row, int32_t x, int32_t y, const Rect& clip) {
  const int32_t factor = GetZoomScale();
  const int32_t load = row.airfieldTarget;
  if (load >= 200) {
    DrawCircle(x, y, factor * (load / 100) / ZOOM_100_PERCENT, 0x0000ff, &clip);
  } else if (load == 102 && row.type == 0) {
    DrawCircle(x, y, 2 * factor / ZOOM_100_PERCENT, 0xffffff, &clip);
  }
}

}  // namespace

bool IsLocationShownTo(int16_t id, int16_t side) {
  if (id < 1 || id >= MAX_LOCATIONS) return false;
  const Location& row = gLocations[id];
  return IsSeenBy(id, row, ViewerOf(row, side));
}

void ResetFlightIconShadow() {
  for (FlightMapIcon& icon : gFlightMapIcons) icon = FlightMapIcon{-1, -1, -1, -1, -1};
  for (FlightPreviousPoint& point : gFlightPreviousPoints) point = FlightPreviousPoint{};
}

void DrawMapUnits(int16_t side) {
  LayOutMapIcons(false);
  if (gMapIconIndexCount == 0) RebuildMapIconIndex();
  const Rect clip = ViewportRect();
  const int32_t margin = IconMargin();
  const Rect widened{clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin};
  int32_t viewLeft, viewTop;
  MapPointToScreen(0, 0, viewLeft, viewTop);
  int32_t lastAlliedSheet = ALLIED_SHEET_ID;
  std::vector<IconDraw> icons;
  if (gStrengthDisplay != 0) DrawStrengthMarkers(clip);
  for (int32_t at = FindMapIcon(UnscaleByZoom(widened.left - viewLeft, GetZoomScale())); at < gMapIconIndexCount;
       ++at) {
    const int16_t id = gMapIconIndex[at];
    if (id < 1 || id >= MAX_LOCATIONS) continue;
    const Location& row = gLocations[id];
    const MapIcon& icon = gMapIcons[id];
    int32_t x, y;
    MapPointToScreen(icon.slotX, icon.slotY, x, y);
    // The scan runs from and to the widened edges, as the test below does: keeping to the
    // view's own edges would drop the icons that stand half inside it.
    if (x >= widened.right) break;
    const int32_t viewer = ViewerOf(row, side);
    if (!IsSeenBy(id, row, viewer) || icon.slotX <= 0 || icon.slotY <= 0) continue;
    if (!IsPointInRect(x, y, widened) || row.type < 0 || row.arrivalTurn != 0 || (row.x == 0 && row.y == 0)) continue;
    if (gStrengthDisplay != 0) {
      DrawLoadCircle(row, x, y, clip);
      continue;
    }
    if (!IsPickedKind(id)) continue;
    const int32_t alliedSheet = AlliedSheetOf(row);
    if (row.side == SIDE_ALLIED) lastAlliedSheet = alliedSheet;
    const int32_t style = row.iconStyle[viewer];
    if (!HidesTaskForceIcon(id, row)) {
      int32_t extra = 0;
      if (style == DEFENCE_STYLE || style == DEFENCE_STYLE + JAPANESE_STYLE_BASE) {
        extra = 4 * std::clamp(row.garrisonValue / 100, 0, 2) + 92;
      }
      if (const ImageEntry* image = StyleFrame(style, extra, alliedSheet)) icons.push_back(IconDraw{image, x, y});
    }
    const int32_t port = row.portMarkerStyle[viewer];
    if (port != 0) {
      KeepAt(icons, StyleFrame(port, 4 * std::clamp(row.shipCount / 25, 0, 2) + 92, alliedSheet), row.iconPixelX,
             row.iconPixelY);
    }
    const int32_t air = row.airMarkerStyle[viewer];
    if (air != 0) {
      KeepAt(icons, StyleFrame(air, 4 * std::clamp(row.planeCount / 100, 0, 2) + 84, alliedSheet), row.airMarkerX,
             row.airMarkerY);
    }
  }
  // The mines of a port lie where its port marker stands: drawn over it they would
  // hide the marker that the player points at for the ships in port, so they go under
  // the icons.
  DrawMinefields(lastAlliedSheet, clip);
  for (const IconDraw& draw : icons) DrawImage(draw.image, draw.x, draw.y, &clip);
}

void ForgetMapClouds() { std::memset(gCloudGrid, 0, sizeof gCloudGrid); }

void DrawMapClouds(int16_t side) {
  if (side == -1 || side == -2) {
    gCloudsOff = side == -1 ? 1 : 0;
    return;
  }
  if (gPreferences.showClouds == 0 || gCloudsOff != 0) return;
  for (auto& column : gCloudGrid) {
    for (int16_t& cloud : column) cloud = static_cast<int16_t>(-std::abs(cloud));
  }
  const Rect clip = ViewportRect();
  int32_t viewLeft, viewTop;
  MapPointToScreen(0, 0, viewLeft, viewTop);
  // The frames whose alpha copy came with them.
  int32_t frames = 0;
  for (int32_t index = FindImage(CLOUD_ID); index >= 0 && gImage[index].alphaMask != nullptr;
       index = FindImage(CLOUD_ID + ++frames)) {
  }
  for (int32_t at = FindMapIcon(UnscaleByZoom(clip.left - viewLeft, GetZoomScale())); at < gMapIconIndexCount; ++at) {
    const int16_t id = gMapIconIndex[at];
    if (id < 1 || id >= MAX_LOCATIONS) continue;
    const Location& row = gLocations[id];
    if (row.localWeather < 10 || row.type < 0 || (row.x == 0 && row.y == 0)) continue;
    if (row.x < 0 || row.x >= MAP_SIZE || row.y < 0 || row.y >= MAP_SIZE) continue;
    const MapIcon& icon = gMapIcons[id];
    if (icon.slotX <= 0 || icon.slotY <= 0) continue;
    int32_t centreX, centreY, x, y;
    HexCenterToScreen(row.x, row.y, centreX, centreY);
    MapPointToScreen(centreX, centreY, x, y);
    if (!IsPointInRect(x, y, clip)) continue;
    int16_t& cloud = gCloudGrid[row.x][row.y];
    if (cloud > 0) continue;
    const int32_t viewer = ViewerOf(row, side);
    const bool visible = row.detectionLevel > 0 || (id > FIRST_BASE_ID && id < FIRST_UNIT_ID) || row.side == viewer;
    if (!visible) continue;
    const bool worthACloud = (row.type != LOC_TYPE_BEACH && row.type != LOC_TYPE_BASE) || row.port + row.airfield > 0 ||
                             row.supply + row.fuel > 0;
    if (!worthACloud) continue;
    if (id >= FIRST_TF_ID && (row.mission == 8 || row.mission == 9 || row.mission == 10)) continue;
    if (frames == 0) continue;
    // A hex keeps its cloud while it stays in sight; a new one is a look, drawn from
    // the screens' own generator.
    if (cloud < 0 && -cloud <= frames) {
      cloud = static_cast<int16_t>(-cloud);
    } else {
      cloud = static_cast<int16_t>(gRandom3.GetRandomBelow(static_cast<uint32_t>(frames)) + 1);
    }
    const int32_t index = FindImage(CLOUD_ID + cloud - 1);
    if (index >= 0) DrawImageRotatedPixels(&gImage[index], x, y, CLOUD_LEVEL, &clip, 0, ZOOM_100_PERCENT, false, nullptr, nullptr);
  }
  for (auto& column : gCloudGrid) {
    for (int16_t& cloud : column) cloud = std::max<int16_t>(cloud, 0);
  }
}

namespace {

// The colour class of a flight's box, 0 for none.
int32_t FlightRoleClass(int32_t flight) {
  const MapIcon& icon = gFlightIcons[flight];
  const Flight& row = gFlights[flight];
  const bool picking = gMapPickMode >= PICK_FLIGHTS_FIRST && gMapPickMode <= PICK_FLIGHTS_LAST;
  if (picking) {
    if (icon.side != SIDE_ALLIED) return 0;
    if (gMapPickMode != PICK_FLIGHTS_FIRST && !(row.planeCount > 1 && row.splitPlaneCount > 0)) return 0;
  } else {
    const int32_t slot = icon.side == SIDE_JAPANESE ? 0 : 1;
    if (gPreferences.mapDisplayFlags[slot] == 0) return 0;
  }
  if (icon.side == SIDE_JAPANESE) return 1;
  switch (row.mission) {
    case 10: return 2;
    case 11: return 4;
    case 13: return 3;
    default: return 0;
  }
}

constexpr uint32_t ROLE_COLOURS[5] = {0, 0x0088ff, 0x000000, 0xee0000, 0x99ee99};

// Divisor of the shadow's x offset by hour: the sun moves the shadows across the map.
int32_t ShadowDivisor(int32_t hour) {
  static constexpr int32_t DIVISORS[13] = {-2000, -4000, -5000, -6000, -8000, -10000, 30000,
                                           10000, 8000,  6000,  5000,  4000,  2000};
  return hour >= 6 && hour <= 18 ? DIVISORS[hour - 6] : 0;
}

}  // namespace

namespace {

// Where a flight stands in a step of the move: at point step x K / steps of the K
// points of its leg, or at its present point once the leg is run (it is then at rest).
struct FlightPlace {
  int32_t x;
  int32_t y;
  bool underway;
};

FlightPlace PlaceFlight(int32_t flight, int32_t step, int32_t steps, bool animating) {
  const MapIcon& icon = gFlightIcons[flight];
  FlightPreviousPoint& previous = gFlightPreviousPoints[flight];
  FlightPlace place{};
  MapPointToScreen(icon.slotX, icon.slotY, place.x, place.y);
  const bool moved = previous.x > 0 && (previous.x != icon.slotX || previous.y != icon.slotY);
  if (!animating || gPreferences.mapDisplayFlags[15] == 0 || !moved) {
    if (!animating || !moved) previous = FlightPreviousPoint{icon.slotX, icon.slotY};
    return place;
  }
  int32_t fromX, fromY;
  MapPointToScreen(previous.x, previous.y, fromX, fromY);
  static LinePoints leg;
  const int32_t points = BuildLinePoints(&leg, fromX, fromY, place.x, place.y);
  const int32_t at = points > 0 ? step * points / steps : points;
  if (at >= points) {
    previous = FlightPreviousPoint{icon.slotX, icon.slotY};
    return place;
  }
  return FlightPlace{leg.x[at], leg.y[at], true};
}

// The flights of one step: shadows first, then the icons. Counts those drawn and
// those drawn on their way.
void DrawFlightsStep(int16_t side, int32_t step, int32_t steps, bool animating, int32_t& drawn, int32_t& underway) {
  const Rect clip = ViewportRect();
  const Rect near{clip.left - FLIGHT_MARGIN, clip.top - FLIGHT_MARGIN, clip.right + FLIGHT_MARGIN,
                  clip.bottom + FLIGHT_MARGIN};
  // Every slot up to the high-water mark: a count of flights would miss those above a
  // freed slot.
  const int32_t slots = std::clamp(gFlightSlotCount, 0, MAX_FLIGHTS);
  const int32_t divisor = gPreferences.mapDisplaySwitches[1] != 0 ? ShadowDivisor(gCampaignState.hour) : 0;
  // Each flight is placed once per step, so both passes see it at the same point.
  static FlightPlace places[MAX_FLIGHTS];
  for (int32_t flight = 0; flight < slots; ++flight) places[flight] = PlaceFlight(flight, step, steps, animating);
  for (int32_t pass = divisor != 0 ? 0 : 1; pass < 2; ++pass) {
    for (int32_t flight = 0; flight < slots; ++flight) {
      if (gFlights[flight].inUse == 0) continue;
      const MapIcon& icon = gFlightIcons[flight];
      const FlightMapIcon& mapIcon = gFlightMapIcons[flight];
      if (icon.side != side && icon.hidden != 0) continue;
      if (icon.slotX <= 0 || icon.slotY <= 0 || mapIcon.marker <= 0 || mapIcon.valid < 0) continue;
      const int32_t x = places[flight].x;
      const int32_t y = places[flight].y;
      if (!IsPointInRect(x, y, near)) continue;
      int32_t image = mapIcon.image;
      int32_t zoom = ZOOM_100_PERCENT;
      // The Allies see every Japanese raid as the same plain marker.
      if (gViewingSide == SIDE_ALLIED && icon.side == SIDE_JAPANESE) {
        image = FindImage(FLIGHT_ICON_ID);
        zoom = gMapZoomIndex <= 2 ? ZOOM_100_PERCENT / 2 : ZOOM_100_PERCENT;
      }
      if (image < 0 || image >= NO_FLIGHT_IMAGE || image >= gImageCapacity) continue;
      const ImageEntry* picture = &gImage[image];
      if (pass == 0) {
        const int32_t height = ScaleToZoom(std::max<int32_t>(gFlights[flight].altitude, 3000));
        DrawImageRotated(picture, x + height / divisor, y + height / 5000, SHADOW_LEVEL, &clip, 0, zoom);
        continue;
      }
      ++drawn;
      if (places[flight].underway) ++underway;
      const int32_t role = FlightRoleClass(flight);
      if (role > 0) {
        DrawImageBoxed(picture, x, y, &clip, 0, zoom, false, nullptr, ROLE_COLOURS[role]);
      } else {
        DrawImage(picture, x, y, &clip, 0, zoom);
      }
    }
  }
}

}  // namespace

void DrawMapFlights(int16_t side, int32_t animationFlight) {
  if (gPreferences.replayOverlay == 1 && gInterfacePhase == 0) return;
  // The leg of the given flight sets the number of steps.
  int32_t steps = 1;
  bool animating = false;
  if (IsMapPictureOfView() && animationFlight >= 1 &&
      animationFlight < std::clamp(gFlightSlotCount, 0, MAX_FLIGHTS)) {
    const FlightPreviousPoint& previous = gFlightPreviousPoints[animationFlight];
    const MapIcon& icon = gFlightIcons[animationFlight];
    int32_t fromX, fromY, toX, toY;
    MapPointToScreen(previous.x, previous.y, fromX, fromY);
    MapPointToScreen(icon.slotX, icon.slotY, toX, toY);
    static LinePoints leg;
    const int32_t points = previous.x > 0 ? BuildLinePoints(&leg, fromX, fromY, toX, toY) : 0;
    if (points >= 1) {
      animating = true;
      steps = points;
    }
  }
  const Rect clip = ViewportRect();
  for (int32_t step = 0;; ++step) {
    int32_t drawn = 0;
    int32_t underway = 0;
    DrawFlightsStep(side, step, steps, animating, drawn, underway);
    if (gInterfacePhase != 0) {
      if (gSelectedTaskForce > 0) DrawTaskForceRadius(gSelectedTaskForce);
      if (gSelectedAirGroup > 0) DrawAirGroupRadius(gSelectedAirGroup);
    }
    if (!animating || drawn == 0) break;
    RedrawButtonsInRect(&clip);
    PresentWorkSurface();
    TickUserInterface();
    // The map moved under the flights: the picture to put back is no longer the view.
    if (gLastTickResult == TICK_MAP_MOVED) break;
    if (underway == 0 || step >= steps) break;
    PutBackMapPicture();
  }
}

void DrawTaskForceRadius(int16_t taskForce) {
  if (gPreferences.taskForceMoveRadius == 0 || taskForce < 1 || taskForce >= MAX_LOCATIONS) return;
  const MapIcon& icon = gMapIcons[taskForce];
  int32_t x, y;
  MapPointToScreen(icon.slotX, icon.slotY, x, y);
  const Rect clip = ViewportRect();
  DrawCircle(x, y, ShownTaskForceCruiseMoveAllowance(taskForce) / 60 * 45 + 15, 0x00ffff, &clip);
  DrawCircle(x, y, ShownTaskForceFullMoveAllowance(taskForce) / 60 * 45 + 15, 0x00ff00, &clip);
}

void DrawAirGroupRadius(int16_t group) {
  if (gPreferences.airGroupMoveRadius == 0 || group < 1 || group >= MAX_AIR_GROUPS) return;
  // The circles follow a carrier group's ship whatever the map is picking.
  const int16_t place = GetAirGroupPlace(group);
  if (place < 1 || place >= MAX_LOCATIONS) return;
  const int32_t type = gAirGroups[group].aircraftType;
  if (type < 1 || type >= MAX_AIRCRAFT_TYPES) return;
  const int32_t range = gAircraftTypes[type].range;
  int32_t x, y;
  MapPointToScreen(gMapIcons[place].slotX, gMapIcons[place].slotY, x, y);
  const Rect clip = ViewportRect();
  DrawCircle(x, y, range * 45 / 4 + 15, 0, &clip);
  DrawCircle(x, y, range * 45 / 3 + 15, 0x1111ff, &clip);
}
