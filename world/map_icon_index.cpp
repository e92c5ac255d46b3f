#include "world/map_icon_index.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/air_group.h"
#include "world/flight.h"
#include "world/game_sides.h"
#include "world/index_checks.h"
#include "world/map_view_state.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/strategic_map.h"
#include "world/world_queries.h"

int16_t gMapIconIndex[MAX_LOCATIONS];
int32_t gMapIconIndexCount;
int32_t gMapIconVersion;
uint8_t gMapHitTestsOn;
uint8_t gSpreadIconLayout;
int16_t gMapPickList[MAX_LOCATIONS];
int16_t gFlightPickList[MAX_FLIGHT_ICONS];
int32_t gMapHitPart;

namespace {

constexpr int32_t VERSION_WRAP = 32000;
// Icons that arrive within this many days are laid out ahead of time.
constexpr int32_t LAYOUT_ARRIVAL_HORIZON = 30;
// A point hits an icon or marker closer than this in both coordinates.
constexpr int32_t HIT_RADIUS = 4;
// The layout keeps every marker within this many map pixels of its icon's x, so an
// icon this far right of the point cannot be hit, nor can anything after it.
constexpr int32_t HIT_WINDOW = 20;
// Styles of side-0 locations are the side-1 styles plus this.
constexpr int32_t JAPANESE_STYLE = 100;
constexpr int32_t STACKED_SLOTS = 7;
constexpr int32_t SPREAD_SLOTS = 24;
// Map-click pick modes of the air screens: an Allied flight that has not aborted, a
// Japanese flight.
constexpr int32_t PICK_ALLIED_FLIGHT = 15;
constexpr int32_t PICK_JAPANESE_FLIGHT = 18;

// The last layout's version; -1 so that the first layout always runs.
int32_t gLaidOutVersion = -1;

// Icon style offsets of task-force missions 0-19.
constexpr int32_t MISSION_STYLE[20] = {0, 0, 1, 1, 2, 3, 4, 6, 5, 5, 5, 3, 3, 3, 1, 2, 1, 1, 3, 1};

struct Point {
  int32_t x;
  int32_t y;
};

bool IsBaseKind(int16_t type) {
  return type == LOC_TYPE_BEACH || type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD ||
         type == LOC_TYPE_SECONDARY_AIRFIELD;
}

bool IsIconGroundUnit(int16_t type) {
  return (type >= LOC_TYPE_RADAR_SITE && type <= LOC_TYPE_HQ) ||
         (type >= LOC_TYPE_INFANTRY && type <= LOC_TYPE_COASTAL_DEFENSE);
}

// The grid cell under a map pixel; false when it lies outside the grid.
bool IconCell(int32_t mapX, int32_t mapY, int32_t& cellX, int32_t& cellY, Point* offset = nullptr) {
  int32_t dx = 0;
  int32_t dy = 0;
  if (!PixelToCell(gMapGrid, mapX, mapY, cellX, cellY, dx, dy)) return false;
  if (offset) *offset = {dx, dy};
  return true;
}

Point CellTopLeft(int32_t cellX, int32_t cellY) {
  Point p{};
  CellToPixelUnzoomed(gMapGrid, cellX, cellY, 0, 0, p.x, p.y);
  return p;
}

void MoveIcon(int16_t id, Point p) {
  gMapIcons[id].slotX = p.x;
  gMapIcons[id].slotY = p.y;
  gLocations[id].slotX = static_cast<int16_t>(p.x);
  gLocations[id].slotY = static_cast<int16_t>(p.y);
}

void AdvanceVersion() {
  gMapIconVersion = gMapIconVersion >= VERSION_WRAP ? 0 : gMapIconVersion + 1;
}

// The grid fields a cell lookup reads, as the still icons below were found with.
struct CellLookupGrid {
  int32_t type, width, height, cellWidth, cellHeight, halfWidth, halfHeight, originX, originY;
  bool operator==(const CellLookupGrid&) const = default;
};
CellLookupGrid gStillIconsGrid{};
// Per id, the icon place (x in the high half, y in the low) at which a base icon was
// last found where centring leaves it; 0 for none. A place found once stays so while
// the grid is the same, so the cell lookup is not asked again.
uint32_t gStillIconPlace[MAX_LOCATIONS];

uint32_t PackIconPlace(const Location& row) {
  return static_cast<uint32_t>(static_cast<uint16_t>(row.slotX)) << 16 | static_cast<uint16_t>(row.slotY);
}

CellLookupGrid CurrentCellLookupGrid() {
  return {gMapGrid.type,       gMapGrid.width,     gMapGrid.height,
          gMapGrid.cellWidth,  gMapGrid.cellHeight, gMapGrid.halfWidth,
          gMapGrid.halfHeight, gMapGrid.originX,   gMapGrid.originY};
}

// Before a run of CentreBaseIcon: forgets the still icons when the grid has changed.
void CheckStillIconsGrid() {
  const CellLookupGrid grid = CurrentCellLookupGrid();
  if (grid == gStillIconsGrid) return;
  gStillIconsGrid = grid;
  std::memset(gStillIconPlace, 0, sizeof gStillIconPlace);
}

// Moves an arrived base icon to the centre of its cell; true when it moved. Callers
// run CheckStillIconsGrid first.
bool CentreBaseIcon(int16_t id) {
  const Location& row = gLocations[id];
  // Empty rows (type 0, icon at 0) keep their place: moved, they would all stack up
  // in the corner hex and answer every hit test there.
  // The arrival lies further into the row than the icon: tested last, it is read for
  // the few placed bases only.
  if (!IsBaseKind(row.type) || row.slotX <= 0 || row.slotY <= 0) return false;
  // A place found still was found with the arrival passed; either way nothing moves.
  const uint32_t place = PackIconPlace(row);
  if (gStillIconPlace[id] == place || row.arrivalTurn > 0) return false;
  int32_t cellX = 0;
  int32_t cellY = 0;
  Point offset{};
  const bool inGrid = IconCell(row.slotX, row.slotY, cellX, cellY, &offset);
  const int32_t dx = gMapGrid.cellWidth / 2 - offset.x;
  const int32_t dy = gMapGrid.cellHeight / 2 - offset.y;
  if (!inGrid || (dx == 0 && dy == 0)) {
    gStillIconPlace[id] = place;
    return false;
  }
  gMapIcons[id].slotX += dx;
  gMapIcons[id].slotY += dy;
  gLocations[id].slotX = static_cast<int16_t>(gLocations[id].slotX + dx);
  gLocations[id].slotY = static_cast<int16_t>(gLocations[id].slotY + dy);
  return true;
}

// The seven positions of the stacked layout, relative to the cell's top-left.
Point StackedSlot(int32_t slot) {
  const int32_t w = gMapGrid.cellWidth;
  const int32_t h = gMapGrid.cellHeight;
  switch (slot) {
    case 1: return {w / 2 + w / 3, h / 2 - h / 4};
    case 2: return {w / 2 + w / 3, h / 2 + h / 4};
    case 3: return {w / 2, h / 2 + h / 3 + 1};
    case 4: return {w / 2 - w / 3, h / 2 + h / 4};
    case 5: return {w / 2 - w / 3, h / 2 - h / 4};
    case 6: return {w / 2, h / 2 - h / 3 - 1};
    default: return {w / 2, h / 2};
  }
}

// The 24 slots of the spread layout: a ring of six round the centre, the midpoints
// between neighbours of the ring, then the midpoints between those and the ring;
// slots 19-24 have no place of their own.
Point SpreadSlot(int32_t slot) {
  const int32_t w = gMapGrid.cellWidth;
  const int32_t h = gMapGrid.cellHeight;
  const int32_t cx = w / 2;
  const int32_t cy = h / 2;
  const Point ring[6] = {{cx + w / 4, cy},         {cx + w / 7, cy + h / 3}, {cx - w / 7, cy + h / 3},
                         {cx - w / 4, cy},         {cx - w / 7, cy - h / 3}, {cx + w / 7, cy - h / 3}};
  auto mean = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  if (slot >= 1 && slot <= 6) return ring[slot - 1];
  if (slot >= 7 && slot <= 12) return mean(ring[slot - 7], ring[(slot - 6) % 6]);
  if (slot >= 13 && slot <= 18) return mean(ring[slot - 13], mean(ring[slot - 13], ring[(slot - 12) % 6]));
  return {0, 0};
}

// Per base: whether an arrived ship lies there, whether an arrived group with planes is based there.
struct BaseTraffic {
  std::vector<uint8_t> ships = std::vector<uint8_t>(MAX_LOCATIONS);
  std::vector<uint8_t> air = std::vector<uint8_t>(MAX_LOCATIONS);
};

void CountBaseTraffic(BaseTraffic& traffic) {
  for (int32_t ship = 1; ship < MAX_SHIPS; ++ship) {
    const Ship& row = gShips[ship];
    if (row.arrivalTurn <= 0 && row.baseId > 0 && row.baseId < MAX_LOCATIONS) traffic.ships[row.baseId] = 1;
  }
  for (int32_t group = 0; group < MAX_AIR_GROUPS; ++group) {
    const AirGroup& row = gAirGroups[group];
    if (row.arrivalTurn <= 0 && row.readyCount > 0 && row.locationId > 0 && row.locationId < MAX_LOCATIONS) {
      traffic.air[row.locationId] = 1;
    }
  }
}

// The locations of each cell, in id order, linked through next.
struct CellLists {
  std::vector<int16_t> head = std::vector<int16_t>(static_cast<size_t>(MAX_CELLS), -1);
  std::vector<int16_t> next = std::vector<int16_t>(MAX_LOCATIONS, -1);
  static constexpr int32_t MAX_CELLS = 160 * 160;
};

int32_t CellKey(int32_t cellX, int32_t cellY) {
  if (cellX < 0 || cellY < 0 || cellX >= 160 || cellY >= 160) return -1;
  return cellX * 160 + cellY;
}

// The list a row with its icon at (slotX, slotY) belongs on; -1 for none.
int32_t ListedCellKey(int32_t slotX, int32_t slotY) {
  int32_t cellX = 0;
  int32_t cellY = 0;
  if (slotX <= 0 || slotY <= 0 || !IconCell(slotX, slotY, cellX, cellY)) return -1;
  return CellKey(cellX, cellY);
}

void BuildCellLists(CellLists& lists) {
  for (int32_t id = MAX_LOCATIONS - 1; id >= 0; --id) {
    const int32_t key = ListedCellKey(gLocations[id].slotX, gLocations[id].slotY);
    if (key < 0) continue;
    lists.next[id] = lists.head[key];
    lists.head[key] = static_cast<int16_t>(id);
  }
}

// After a row's icon moved from a place whose list was `oldKey`: off that list and onto
// its new one, in id order.
void RelistIcon(CellLists& lists, int16_t id, int32_t oldKey) {
  const int32_t newKey = ListedCellKey(gLocations[id].slotX, gLocations[id].slotY);
  if (newKey == oldKey) return;
  if (oldKey >= 0) {
    int16_t* link = &lists.head[oldKey];
    while (*link >= 0 && *link != id) link = &lists.next[*link];
    if (*link == id) *link = lists.next[id];
  }
  lists.next[id] = -1;
  if (newKey < 0) return;
  int16_t* link = &lists.head[newKey];
  while (*link >= 0 && *link < id) link = &lists.next[*link];
  lists.next[id] = *link;
  *link = id;
}

// Style 0 is a frame of its own (a base without port or airfield): a Japanese one takes
// its frame from the Japanese half of the styles like every other.
void SetStyle(uint8_t (&styles)[2], const Location& row, int32_t own, int32_t other) {
  auto shown = [&](int32_t style) {
    return static_cast<uint8_t>(row.side == SIDE_JAPANESE ? style + JAPANESE_STYLE : style);
  };
  styles[row.side == SIDE_ALLIED ? 1 : 0] = shown(own);
  styles[row.side == SIDE_ALLIED ? 0 : 1] = shown(other);
}

// Lays out the icons of one cell on the seven stacked positions.
void LayOutCell(int32_t cellX, int32_t cellY, const CellLists& lists, const BaseTraffic& traffic) {
  std::vector<int16_t> members;
  int32_t bases = 0;
  int32_t shipsAtBase = 0;
  int32_t airAtBase = 0;
  int32_t groundUnits[2] = {0, 0};
  int32_t taskForces[2] = {0, 0};
  for (int16_t id = lists.head[CellKey(cellX, cellY)]; id >= 0; id = lists.next[id]) {
    Location& row = gLocations[id];
    if (row.type <= 0 && (id < FIRST_BASE_ID || id >= FIRST_UNIT_ID)) {
      // An emptied row keeps no icon.
      gMapIcons[id].slotX = gMapIcons[id].slotY = 0;
      row.slotX = row.slotY = row.x = row.y = 0;
      continue;
    }
    members.push_back(id);
    row.iconStyle[0] = row.iconStyle[1] = 0;
    row.portMarkerStyle[0] = row.portMarkerStyle[1] = 0;
    row.airMarkerStyle[0] = row.airMarkerStyle[1] = 0;
    row.layoutVersion = static_cast<int16_t>(gMapIconVersion);
    const int32_t side = row.side == SIDE_ALLIED ? 1 : 0;
    // A primary airfield stands on the middle place as a base does, so it keeps that
    // place from the task forces too: a task force put there would hide it.
    if (row.type == LOC_TYPE_BEACH || row.type == LOC_TYPE_BASE || row.type == LOC_TYPE_INDUSTRY_B ||
        row.type == LOC_TYPE_PRIMARY_AIRFIELD) {
      ++bases;
      if (row.type != LOC_TYPE_PRIMARY_AIRFIELD) shipsAtBase += traffic.ships[id];
      airAtBase += traffic.air[id];
    } else if (IsIconGroundUnit(row.type)) {
      ++groundUnits[side];
    } else if (row.type == LOC_TYPE_TASK_FORCE) {
      ++taskForces[side];
    }
  }

  bool reserved[STACKED_SLOTS] = {};
  reserved[0] = bases > 0;
  reserved[5] = shipsAtBase > 0;
  reserved[1] = airAtBase > 0;
  reserved[2] = groundUnits[0] > 0;
  reserved[4] = groundUnits[1] > 0;
  const int32_t freeSlots =
      static_cast<int32_t>(std::count(std::begin(reserved), std::end(reserved), false));
  const bool crowded = taskForces[0] + taskForces[1] > freeSlots;
  int32_t takenBy[STACKED_SLOTS];
  std::fill(std::begin(takenBy), std::end(takenBy), -1);

  const Point topLeft = CellTopLeft(cellX, cellY);
  auto at = [&](int32_t slot) {
    const Point p = StackedSlot(slot);
    return Point{topLeft.x + p.x, topLeft.y + p.y};
  };
  for (int16_t id : members) {
    Location& row = gLocations[id];
    const int32_t side = row.side == SIDE_ALLIED ? 1 : 0;
    const bool base = row.type == LOC_TYPE_BEACH || row.type == LOC_TYPE_BASE;
    if (base || row.type == LOC_TYPE_PRIMARY_AIRFIELD) {
      MoveIcon(id, at(0));
      const int32_t style = row.type == LOC_TYPE_PRIMARY_AIRFIELD || row.port + row.airfield >= 1 ? 6 : 0;
      SetStyle(row.iconStyle, row, style, style);
      if (base && traffic.ships[id]) {
        const Point p = at(5);
        row.iconPixelX = p.x;
        row.iconPixelY = p.y;
        SetStyle(row.portMarkerStyle, row, 2, 2);
      }
      if (traffic.air[id]) {
        const Point p = at(1);
        row.airMarkerX = p.x;
        row.airMarkerY = p.y;
        SetStyle(row.airMarkerStyle, row, 1, 1);
      }
    } else if (IsIconGroundUnit(row.type)) {
      MoveIcon(id, at(side == 0 ? 2 : 4));
      SetStyle(row.iconStyle, row, 14, 14);
    } else if (row.type == LOC_TYPE_TASK_FORCE) {
      int32_t slot = -1;
      if (crowded) {
        for (int32_t s = 0; s < STACKED_SLOTS && slot < 0; ++s) {
          if (takenBy[s] == side) slot = s;
        }
      }
      for (int32_t s = 0; s < STACKED_SLOTS && slot < 0; ++s) {
        if (!reserved[s] && takenBy[s] < 0) slot = s;
      }
      if (slot < 0) slot = 3;
      takenBy[slot] = side;
      MoveIcon(id, at(slot));
      if (crowded) {
        SetStyle(row.iconStyle, row, 7, 7);
      } else {
        const int32_t style = 15 + (row.mission < 20 ? MISSION_STYLE[row.mission] : 0);
        const bool submarine = row.mission >= 8 && row.mission <= 10;
        SetStyle(row.iconStyle, row, style, submarine ? style : 7);
      }
    }
    // Secondary airfields and industry keep their places and show no icon of their own.
  }
}

bool IsVisibleToViewer(int16_t id, bool force) {
  const Location& row = gLocations[id];
  return row.side == gViewingSide || gComputerSide == AI_PLAYS_BOTH || gViewingSide == 2 ||
         gMapIcons[id].hidden != 1 || force;
}

}  // namespace

int32_t FindMapIcon(int32_t x) {
  int32_t low = 0;
  int32_t high = gMapIconIndexCount;
  while (low < high) {
    const int32_t mid = (low + high) / 2;
    if (gLocations[gMapIconIndex[mid]].slotX < x) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

namespace {

// The index as inserting every id in ascending order makes it: by icon x, and among
// equal x the higher id first. The order is total, so any sort gives the same index.
// Between two sorts few icons move: the last index, when it still holds every id once,
// is put right by insertion, with a full sort when too much has moved.
uint32_t IndexKey(int16_t id) {
  const uint32_t x = static_cast<uint16_t>(gLocations[id].slotX) ^ 0x8000u;
  return x << 16 | static_cast<uint32_t>(MAX_LOCATIONS - 1 - id);
}

int16_t IdOfKey(uint32_t key) { return static_cast<int16_t>(MAX_LOCATIONS - 1 - static_cast<int32_t>(key & 0xFFFFu)); }

bool IndexHoldsEveryIdOnce() {
  if (gMapIconIndexCount != MAX_LOCATIONS) return false;
  static bool seen[MAX_LOCATIONS];
  std::memset(seen, 0, sizeof seen);
  for (int32_t at = 0; at < MAX_LOCATIONS; ++at) {
    const int16_t id = gMapIconIndex[at];
    if (id < 0 || id >= MAX_LOCATIONS || seen[id]) return false;
    seen[id] = true;
  }
  return true;
}

// Insertion sort that gives up (false) once it has shifted more than `budget` keys.
bool InsertionSortWithin(uint32_t* keys, int32_t count, int64_t budget) {
  for (int32_t i = 1; i < count; ++i) {
    const uint32_t key = keys[i];
    int32_t j = i;
    while (j > 0 && keys[j - 1] > key) {
      keys[j] = keys[j - 1];
      --j;
      if (--budget < 0) return false;
    }
    keys[j] = key;
  }
  return true;
}

// The key of every id as last read from the rows: the sort reads this small table.
uint32_t gKeyOfId[MAX_LOCATIONS];

// What the last sort left: the keys in index order and the index it wrote. A sort that
// finds the index as it left it moves only the ids whose key was read changed since.
uint32_t gSortedKeys[MAX_LOCATIONS];
int16_t gSortedIndex[MAX_LOCATIONS];
bool gSortedOnce = false;

// Beyond this many moved keys a sort of the whole index is as quick.
constexpr int32_t MAX_MOVED_KEYS = 64;

// The ids whose key changed since the last sort, with the key that sort used; counted
// on past the list's end, when only the count matters.
struct MovedKey {
  int16_t id;
  uint32_t oldKey;
};
MovedKey gMovedKeys[MAX_MOVED_KEYS];
int32_t gMovedKeyCount = 0;

void SetKeyOfId(int16_t id, uint32_t key) {
  const uint32_t old = gKeyOfId[id];
  if (key == old) return;
  if (gMovedKeyCount < MAX_MOVED_KEYS) gMovedKeys[gMovedKeyCount] = {id, old};
  ++gMovedKeyCount;
  gKeyOfId[id] = key;
}

// Takes each moved id out of the last sort's order and puts it back at its new key,
// moving the index's entries alike; false, changing nothing, when the index is not as
// the last sort left it or too many keys have moved.
bool SortMovedKeys() {
  if (!gSortedOnce || gMapIconIndexCount != MAX_LOCATIONS || gMovedKeyCount > MAX_MOVED_KEYS ||
      std::memcmp(gMapIconIndex, gSortedIndex, sizeof gSortedIndex) != 0) {
    return false;
  }
  uint32_t* const keys = gSortedKeys;
  for (int32_t i = 0; i < gMovedKeyCount; ++i) {
    const uint32_t* at = std::lower_bound(&keys[0], &keys[MAX_LOCATIONS], gMovedKeys[i].oldKey);
    if (at == &keys[MAX_LOCATIONS] || *at != gMovedKeys[i].oldKey) return false;
  }
  // Each id slides from its old place to its new one; only the entries between the two
  // shift by one, in the keys and in the index alike.
  int32_t firstChanged = MAX_LOCATIONS;
  int32_t lastChanged = -1;
  for (int32_t i = 0; i < gMovedKeyCount; ++i) {
    const int16_t id = gMovedKeys[i].id;
    const uint32_t key = gKeyOfId[id];
    const int32_t from =
        static_cast<int32_t>(std::lower_bound(&keys[0], &keys[MAX_LOCATIONS], gMovedKeys[i].oldKey) - keys);
    const int32_t before = static_cast<int32_t>(std::lower_bound(&keys[0], &keys[MAX_LOCATIONS], key) - keys);
    // Leaving `from` frees a place below the new key when the key moves up.
    const int32_t to = before > from ? before - 1 : before;
    const auto shifted = static_cast<size_t>(std::abs(to - from));
    // Up: the entries above `from` step down; down: those from `to` step up.
    const int32_t source = to > from ? from + 1 : to;
    const int32_t target = to > from ? from : to + 1;
    std::memmove(&keys[target], &keys[source], shifted * sizeof keys[0]);
    std::memmove(&gMapIconIndex[target], &gMapIconIndex[source], shifted * sizeof gMapIconIndex[0]);
    keys[to] = key;
    gMapIconIndex[to] = id;
    firstChanged = std::min({firstChanged, from, to});
    lastChanged = std::max({lastChanged, from, to});
  }
  if (firstChanged <= lastChanged) {
    std::memcpy(&gSortedIndex[firstChanged], &gMapIconIndex[firstChanged],
                static_cast<size_t>(lastChanged - firstChanged + 1) * sizeof gSortedIndex[0]);
  }
  return true;
}

// With the index checks on: the index holds every id once, in key order.
void CheckSortedIndex() {
  if (!IndexHoldsEveryIdOnce()) FailIndexCheck("MapIconIndex", "every id once", -1);
  for (int32_t at = 0; at < MAX_LOCATIONS; ++at) {
    if (gMapIconIndex[at] != IdOfKey(gSortedKeys[at]) || gKeyOfId[gMapIconIndex[at]] != gSortedKeys[at] ||
        gSortedIndex[at] != gMapIconIndex[at] || (at > 0 && gSortedKeys[at - 1] >= gSortedKeys[at])) {
      FailIndexCheck("MapIconIndex", "key order", at);
    }
  }
}

// Sorts the index by gKeyOfId, which the caller has filled through SetKeyOfId.
void SortMapIconIndexByKeys() {
  uint32_t* const keys = gSortedKeys;
  // Moving the few changed keys leaves the index and its copy right as they stand.
  if (!SortMovedKeys()) {
    bool sorted = false;
    if (IndexHoldsEveryIdOnce()) {
      for (int32_t at = 0; at < MAX_LOCATIONS; ++at) keys[at] = gKeyOfId[gMapIconIndex[at]];
      sorted = InsertionSortWithin(keys, MAX_LOCATIONS, 16 * static_cast<int64_t>(MAX_LOCATIONS));
    }
    if (!sorted) {
      std::copy(&gKeyOfId[0], &gKeyOfId[MAX_LOCATIONS], &keys[0]);
      std::sort(&keys[0], &keys[MAX_LOCATIONS]);
    }
    for (int32_t at = 0; at < MAX_LOCATIONS; ++at) gMapIconIndex[at] = IdOfKey(keys[at]);
    gMapIconIndexCount = MAX_LOCATIONS;
    std::memcpy(gSortedIndex, gMapIconIndex, sizeof gSortedIndex);
  }
  gMovedKeyCount = 0;
  gSortedOnce = true;
  if (IndexChecksEnabled()) CheckSortedIndex();
}

void SortMapIconIndex() {
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) SetKeyOfId(id, IndexKey(id));
  SortMapIconIndexByKeys();
}

}  // namespace

void InsertMapIconIndex(int16_t id) {
  if (id < 0 || id >= MAX_LOCATIONS || gMapIconIndexCount >= MAX_LOCATIONS) return;
  const int32_t at = FindMapIcon(gLocations[id].slotX);
  std::memmove(&gMapIconIndex[at + 1], &gMapIconIndex[at],
               static_cast<size_t>(gMapIconIndexCount - at) * sizeof gMapIconIndex[0]);
  gMapIconIndex[at] = id;
  ++gMapIconIndexCount;
}

namespace {

int32_t gMapIconPassDepth = 0;
// Within a pass, after a rebuild: every row is as that rebuild left it (icon shown,
// key read, on the list of rows to centre when it is a candidate) but the noted ids.
bool gShownButNoted = false;
constexpr int32_t MAX_NOTED_IDS = 256;
int16_t gNotedIds[MAX_NOTED_IDS];
int32_t gNotedCount = 0;

void ForgetNotedIcons() {
  gShownButNoted = false;
  gNotedCount = 0;
}

// The rows lie 1136 bytes apart, too far for the processor to fetch ahead by itself
// when the table is cold; asking this many rows ahead keeps the scan off its misses.
constexpr int32_t PREFETCH_ROWS = 32;

// A base icon a rebuild may still centre: its row is of a base kind with an icon on the
// map, and the icon has not been found where centring leaves it. Within a pass a rebuild
// after the first reads only the noted rows and these: any other row can only be
// centred once a write of its type or place has noted it.
bool IsUnsettledBaseIcon(int16_t id) {
  const Location& row = gLocations[id];
  return IsBaseKind(row.type) && row.slotX > 0 && row.slotY > 0 && gStillIconPlace[id] != PackIconPlace(row);
}
std::vector<int16_t> gUnsettledIds;
std::vector<int16_t> gNextUnsettledIds;
// Per id, the rebuild that last read it, so that one rebuild reads a row once.
uint32_t gReadStamp[MAX_LOCATIONS];
uint32_t gRebuildStamp = 0;

// Shows every icon, centres the arrived base icons and reads every id's key; true when
// an icon moved. Within a pass it also lists the unsettled base icons.
bool ReadIconRows() {
  CheckStillIconsGrid();
  const bool listing = gMapIconPassDepth > 0;
  gUnsettledIds.clear();
  bool moved = false;
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
    if (id + PREFETCH_ROWS < MAX_LOCATIONS) {
      // The icon flag lies lines away from the type and place.
      __builtin_prefetch(&gLocations[id + PREFETCH_ROWS].type);
      __builtin_prefetch(&gLocations[id + PREFETCH_ROWS].iconShown);
    }
    // Most rows are shown already; left unwritten, their lines stay clean.
    if (gLocations[id].iconShown != 1) gLocations[id].iconShown = 1;
    moved = CentreBaseIcon(id) || moved;
    SetKeyOfId(id, IndexKey(id));
    if (listing && IsUnsettledBaseIcon(id)) gUnsettledIds.push_back(id);
  }
  return moved;
}

// The same for a rebuild within a pass after the first, on the same grid: only the
// noted rows and the unsettled base icons can have changed. With the index checks on,
// every row is checked.
bool ReadNotedIconRows() {
  if (++gRebuildStamp == 0) {
    std::memset(gReadStamp, 0, sizeof gReadStamp);
    gRebuildStamp = 1;
  }
  bool moved = false;
  gNextUnsettledIds.clear();
  auto read = [&](int16_t id) {
    if (gReadStamp[id] == gRebuildStamp) return;
    gReadStamp[id] = gRebuildStamp;
    moved = CentreBaseIcon(id) || moved;
    SetKeyOfId(id, IndexKey(id));
    if (IsUnsettledBaseIcon(id)) gNextUnsettledIds.push_back(id);
  };
  for (int32_t i = 0; i < gNotedCount; ++i) {
    gLocations[gNotedIds[i]].iconShown = 1;
    read(gNotedIds[i]);
  }
  for (const int16_t id : gUnsettledIds) read(id);
  gUnsettledIds.swap(gNextUnsettledIds);
  if (IndexChecksEnabled()) {
    for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
      if (gLocations[id].iconShown != 1) FailIndexCheck("MapIconPass", "icon shown", id);
      if (gKeyOfId[id] != IndexKey(id)) FailIndexCheck("MapIconPass", "icon x", id);
      if (IsUnsettledBaseIcon(id) && gReadStamp[id] != gRebuildStamp) FailIndexCheck("MapIconPass", "centring", id);
    }
  }
  return moved;
}

}  // namespace

MapIconPass::MapIconPass() { ++gMapIconPassDepth; }

MapIconPass::~MapIconPass() {
  if (--gMapIconPassDepth == 0) ForgetNotedIcons();
}

void NoteMapIconChanged(int16_t id) {
  if (!gShownButNoted) return;
  if (gNotedCount == MAX_NOTED_IDS || id < 0 || id >= MAX_LOCATIONS) {
    ForgetNotedIcons();
    return;
  }
  gNotedIds[gNotedCount++] = id;
}

void NoteEveryMapIconChanged() { ForgetNotedIcons(); }

void RebuildMapIconIndex() {
  const int32_t oldCount = gMapIconIndexCount;
  // A new grid forgets the still icons: every row is read again.
  const bool onlyNoted = gShownButNoted && CurrentCellLookupGrid() == gStillIconsGrid;
  const bool moved = onlyNoted ? ReadNotedIconRows() : ReadIconRows();
  gNotedCount = 0;
  gShownButNoted = gMapIconPassDepth > 0;
  SortMapIconIndexByKeys();
  if (gMapIconIndexCount != oldCount || moved) AdvanceVersion();
}

void LayOutMapIcons(bool force) {
  if (force) AdvanceVersion();
  if (gSpreadIconLayout == 1) {
    LayoutMapIconsSpread();
    return;
  }
  if (gMapIconVersion == gLaidOutVersion) return;
  gLaidOutVersion = gMapIconVersion;
  // The layout places icons over every hex that changed.
  NoteEveryMapIconChanged();

  CellLists lists;
  BuildCellLists(lists);
  BaseTraffic traffic;
  CountBaseTraffic(traffic);
  bool moved = false;
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.arrivalTurn > LAYOUT_ARRIVAL_HORIZON || !IsLocationValid(id)) continue;
    if (!IsVisibleToViewer(id, force) || row.layoutVersion == gMapIconVersion) continue;
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (row.slotX <= 0 || row.slotY <= 0 || !IconCell(row.slotX, row.slotY, cellX, cellY)) continue;
    if (CellKey(cellX, cellY) < 0) continue;
    gLocations[id].iconShown = 1;
    LayOutCell(cellX, cellY, lists, traffic);
    moved = true;
  }
  // The layout moves icons within their hexes; the hit tests walk the index by icon x.
  if (moved) SortMapIconIndex();
}

void ForgetMapIconLayout() { gLaidOutVersion = -1; }

void LayoutMapIconsSpread() {
  NoteEveryMapIconChanged();
  gMapIconIndexCount = 0;
  CellLists lists;
  BuildCellLists(lists);
  // The hex's other icons share its slots whenever they arrive.
  auto candidate = [](int16_t id) { return !IsBaseKind(gLocations[id].type); };
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) {
    const Location& row = gLocations[id];
    if (row.arrivalTurn > LAYOUT_ARRIVAL_HORIZON) continue;
    const bool visible = row.side == gViewingSide || gViewingSide == 2 || gMapIcons[id].hidden == 0;
    if (!visible) continue;
    // The validity test places an icon not yet laid out, bases' too, so it comes before
    // the tests of the icon's place; the lists follow the icon it moved.
    const int32_t listedKey = ListedCellKey(row.slotX, row.slotY);
    const bool valid = IsLocationValid(id);
    RelistIcon(lists, id, listedKey);
    if (!valid || !candidate(id) || row.iconShown != 0 || row.slotX <= 0 || row.slotY <= 0) continue;
    int32_t cellX = 0;
    int32_t cellY = 0;
    if (!IconCell(row.slotX, row.slotY, cellX, cellY) || CellKey(cellX, cellY) < 0) continue;
    int32_t used[SPREAD_SLOTS + 1] = {};
    const int16_t head = lists.head[CellKey(cellX, cellY)];
    for (int16_t other = head; other >= 0; other = lists.next[other]) {
      const int16_t slot = gLocations[other].iconShown;
      if (candidate(other) && slot >= 1 && slot <= SPREAD_SLOTS) ++used[slot];
    }
    const Point topLeft = CellTopLeft(cellX, cellY);
    for (int16_t other = head; other >= 0; other = lists.next[other]) {
      if (!candidate(other) || gLocations[other].iconShown != 0) continue;
      const int32_t slot =
          static_cast<int32_t>(std::min_element(&used[1], &used[SPREAD_SLOTS + 1]) - &used[0]);
      ++used[slot];
      gLocations[other].iconShown = static_cast<int16_t>(slot);
      const Point p = SpreadSlot(slot);
      MoveIcon(other, {topLeft.x + p.x, topLeft.y + p.y});
    }
  }
  CheckStillIconsGrid();
  for (int16_t id = 0; id < MAX_LOCATIONS; ++id) CentreBaseIcon(id);
  SortMapIconIndex();
}

int16_t HitTestMapIcons(int32_t side, int32_t mapX, int32_t mapY, int32_t& count) {
  count = 0;
  if (gMapHitTestsOn == 0) return -1;
  gMapPickCount = 0;
  if (mapX < 0) return -1;
  auto near = [&](int32_t x, int32_t y) {
    return std::abs(mapX - x) < HIT_RADIUS && std::abs(mapY - y) < HIT_RADIUS;
  };
  int16_t first = -1;
  for (int32_t at = FindMapIcon(mapX - HIT_WINDOW); at < gMapIconIndexCount; ++at) {
    const int16_t id = gMapIconIndex[at];
    const Location& row = gLocations[id];
    const MapIcon& icon = gMapIcons[id];
    const int32_t view = side == 0 || side == 1 ? side : (row.side == SIDE_ALLIED ? 1 : 0);
    const bool portShown = row.portMarkerStyle[view] != 0;
    const bool airShown = row.airMarkerStyle[view] != 0;
    const int32_t limit = mapX + HIT_WINDOW;
    if (icon.slotX >= limit && (!portShown || row.iconPixelX >= limit) && (!airShown || row.airMarkerX >= limit)) {
      break;
    }
    const bool onPort = portShown && near(row.iconPixelX, row.iconPixelY);
    const bool onAir = airShown && near(row.airMarkerX, row.airMarkerY);
    if (!near(icon.slotX, icon.slotY) && !onPort && !onAir) continue;
    if ((icon.slotX <= 0 && icon.slotY <= 0) || row.airfieldTarget == 102 || row.airfieldTarget == 103 ||
        row.type < 0) {
      continue;
    }
    if (view != icon.side && icon.hidden != 0) continue;
    if (first < 0) {
      first = id;
      gMapHitPart = onPort ? ICON_PART_PORT : onAir ? ICON_PART_AIR : ICON_PART_MAIN;
    }
    gMapPickList[gMapPickCount++] = id;
  }
  count = gMapPickCount;
  return first;
}

int32_t HitTestFlightIcons(int32_t side, int32_t mapX, int32_t mapY, int32_t& count) {
  const int32_t radius = gMapZoom >= 32000 ? 1 : gMapZoom >= 16000 ? 2 : gMapZoom >= 8000 ? 4 : 5;
  gFlightCount = 0;
  // Every slot a flight can be given is searched, not the first thousand alone, so that
  // no flight in the air is beyond the mouse; a landed flight's icon stays where it
  // last was and is no flight to pick.
  const int32_t slots = std::clamp(gFlightSlotCount, 0, MAX_FLIGHTS);
  for (int32_t flight = 0; flight < slots; ++flight) {
    if (gFlights[flight].inUse == 0) continue;
    const MapIcon& icon = gFlightIcons[flight];
    if (std::abs(mapX - icon.slotX) >= radius || std::abs(mapY - icon.slotY) >= radius) continue;
    if (side != icon.side && icon.hidden != 0) continue;
    if (gMapPickMode == PICK_ALLIED_FLIGHT &&
        (icon.side != SIDE_ALLIED || gFlights[flight].mission == FLIGHT_KIND_ABORTED)) {
      continue;
    }
    if (gMapPickMode == PICK_JAPANESE_FLIGHT && icon.side != SIDE_JAPANESE) continue;
    gFlightPickList[gFlightCount++] = static_cast<int16_t>(flight);
  }
  count = gFlightCount;
  return gFlightCount > 0 ? gFlightPickList[0] : -1;
}
