#include "world/hex_route_search.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <span>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/map_grid.h"
#include "world/air_power_map.h"
#include "world/base_queries.h"
#include "world/hex_grid_services.h"
#include "world/hex_grids.h"
#include "world/hex_map.h"
#include "world/index_checks.h"
#include "world/record_ids.h"
#include "world/strategic_map.h"

RoutePoint gHexRoute[MAX_ROUTE_POINTS];
int32_t gHexRouteLength = 0;
int32_t gRouteScratch[ROUTE_GRID_SIZE * ROUTE_GRID_SIZE];
int16_t gRouteSide = 0;
int16_t gRouteTaskForce = 0;
uint8_t gRouteAvoidAirPower = 0;
uint8_t gRouteShortSearch = 0;

namespace {

constexpr int32_t MODE_SEA = 0;
constexpr int32_t MODE_LAND = 1;
constexpr int32_t ON_ROUTE = 10000;
constexpr int32_t MAX_BACKTRACK_STEPS = 1000;
constexpr int32_t COASTAL_HEX = 1;

struct OpenEntry {
  int16_t x;
  int16_t y;
  int16_t value;
  int16_t distance;
};

bool OnMapTable(int32_t x, int32_t y) {
  return x >= 0 && x < MAP_SIZE && y >= 0 && y < MAP_SIZE;
}

int32_t& Scratch(int32_t x, int32_t y) { return gRouteScratch[x * ROUTE_GRID_SIZE + y]; }

const HexCell& HexAt(int32_t x, int32_t y) { return gHexMap[x * MAP_SIZE + y]; }

bool SideAllows(int32_t hexsideClass, int32_t mode) {
  if (mode == MODE_SEA) return hexsideClass == HEXSIDE_NONE || hexsideClass == HEXSIDE_COAST;
  if (mode == MODE_LAND) return hexsideClass == HEXSIDE_LAND || hexsideClass == HEXSIDE_COAST;
  return false;
}

// What a search read and wrote, kept so that the same search asked again can be
// answered without running it (RememberedSearches below).
struct Probe {
  uint16_t cell;         // x * MAP_SIZE + y
  uint16_t scratchCell;  // x * ROUTE_GRID_SIZE + y
  uint8_t found;         // PROBE_ bits: what the search's rules find in the hex
  int32_t left;          // gRouteScratch there when the search ended
};
constexpr uint8_t PROBE_OWN_BASE = 1;
constexpr uint8_t PROBE_MINED = 2;
constexpr uint8_t PROBE_UNREAD = 0x80;  // not read while searching: read when the search ends

// A probe of a hex that holds a base id or mines, the only hexes where what a search's
// rules find can change (FindInHex).
struct MarkedProbe {
  uint16_t cell;
  uint8_t found;
};

bool SamePoints(std::span<const RoutePoint> a, std::span<const RoutePoint> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RoutePoint& p, const RoutePoint& q) { return p.x == q.x && p.y == q.y; });
}
bool operator==(const Probe& a, const Probe& b) {
  return a.cell == b.cell && a.scratchCell == b.scratchCell && a.found == b.found && a.left == b.left;
}

// The parts of the map grid a search reads: its shape, its clip window and its cells.
struct GridShape {
  int32_t type = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t directionCount = 0;
  int32_t clipped = 0;
  GridRect clipCells{};
  const GridCell* cells = nullptr;
  bool operator==(const GridShape& other) const {
    return type == other.type && width == other.width && height == other.height &&
           directionCount == other.directionCount && clipped == other.clipped &&
           clipCells.left == other.clipCells.left && clipCells.top == other.clipCells.top &&
           clipCells.right == other.clipCells.right && clipCells.bottom == other.clipCells.bottom &&
           cells == other.cells;
  }
};

GridShape CurrentGridShape() {
  GridShape shape;
  shape.type = gMapGrid.type;
  shape.width = gMapGrid.width;
  shape.height = gMapGrid.height;
  shape.directionCount = gMapGrid.directionCount;
  shape.clipped = gMapGrid.clipPixels.right != 0 ? 1 : 0;
  if (shape.clipped != 0) shape.clipCells = gMapGrid.clipCells;
  shape.cells = gMapGrid.cells;
  return shape;
}

// What kept searches read and wrote, one after another in pools that keep their room
// from one scope to the next: a kept search costs no allocation of its own.
std::vector<Probe> gProbePool;
std::vector<MarkedProbe> gMarkedProbePool;
std::vector<RoutePoint> gMarkPool;
std::vector<RoutePoint> gWrittenPool;

// A stretch of a pool.
struct PoolSpan {
  uint32_t first = 0;
  uint32_t count = 0;
  template <class T>
  std::span<T> Of(std::vector<T>& pool) const {
    return std::span<T>(pool.data() + first, count);
  }
  template <class T>
  void Start(const std::vector<T>& pool) {
    first = static_cast<uint32_t>(pool.size());
    count = 0;
  }
  template <class T>
  void End(const std::vector<T>& pool) {
    count = static_cast<uint32_t>(pool.size()) - first;
  }
};

struct SearchRecord {
  GridShape grid;
  PoolSpan probeSpan;    // every hex the search looked into, each once
  PoolSpan markSpan;     // hexes marked on the map, in order
  PoolSpan writtenSpan;  // gHexRoute from point 0 as the backtrack wrote it
  // Its probes in hexes that held a base id or mines, as the set of such hexes was in
  // generation markedGeneration: while the set stays, the other probes find nothing still.
  PoolSpan markedSpan;
  uint32_t markedGeneration = 0;
  std::span<Probe> probes() const { return probeSpan.Of(gProbePool); }
  std::span<MarkedProbe> marked() const { return markedSpan.Of(gMarkedProbePool); }
  std::span<RoutePoint> marks() const { return markSpan.Of(gMarkPool); }
  std::span<RoutePoint> written() const { return writtenSpan.Of(gWrittenPool); }
  int32_t result = 0;
  bool setsLength = false;  // whether gHexRouteLength was written (with result)
  int32_t length = 0;
  bool Same(const SearchRecord& other) const {
    std::span<const Probe> mine = probes();
    std::span<const Probe> theirs = other.probes();
    return grid == other.grid && std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end()) &&
           SamePoints(marks(), other.marks()) && SamePoints(written(), other.written()) && result == other.result && setsLength == other.setsLength &&
           length == other.length;
  }
};

// The record a running search fills, none when nobody keeps it.
SearchRecord* gRecording = nullptr;
// Hexes the running record holds a probe of, a bit each; cleared when the search ends.
uint64_t gProbed[(MAP_CELL_COUNT + 63) / 64] = {};
// The kept search whose budget grid gRouteScratch holds, none when not known: its probes
// are every hex the grid holds a value for, so clearing them clears the grid.
const SearchRecord* gScratchHolds = nullptr;
// The kept search a repeat was answered from, whose budget grid gRouteScratch is owed
// (written by SettleRouteScratch), none when the grid is as it should be. Game code
// overwrites the grid before it reads it, so most answers never write theirs.
const SearchRecord* gScratchOwed = nullptr;

bool ScratchHoldsOnly(const SearchRecord* record) {
  std::vector<int32_t> expected(std::size(gRouteScratch), 0);
  if (record != nullptr) {
    for (const Probe& probe : record->probes()) expected[probe.scratchCell] = probe.left;
  }
  return std::equal(expected.begin(), expected.end(), std::begin(gRouteScratch));
}

// Clears the grid, which also pays what it owed.
void ClearScratch() {
  gScratchOwed = nullptr;
  if (gScratchHolds == nullptr) {
    std::memset(gRouteScratch, 0, sizeof(gRouteScratch));
    return;
  }
  if (IndexChecksEnabled() && !ScratchHoldsOnly(gScratchHolds)) {
    FailIndexCheck("RememberedSearches", "ClearScratch", -1);
  }
  for (const Probe& probe : gScratchHolds->probes()) gRouteScratch[probe.scratchCell] = 0;
  gScratchHolds = nullptr;
}

void StartRecording(SearchRecord* record) {
  gRecording = record;
  if (record == nullptr) return;
  record->grid = CurrentGridShape();
  record->probeSpan.Start(gProbePool);
  record->markSpan.Start(gMarkPool);
  record->writtenSpan.Start(gWrittenPool);
  record->markedSpan.Start(gMarkedProbePool);
  record->result = 0;
  record->setsLength = false;
  record->length = 0;
}

// Notes a hex the running search looked into, with what it found there when that was
// read; `marked` when the hex holds a base id or mines (known only for read probes).
inline void NoteProbe(int32_t x, int32_t y, uint8_t found = PROBE_UNREAD, bool marked = false) {
  int32_t cell = x * MAP_SIZE + y;
  uint64_t& word = gProbed[cell / 64];
  uint64_t bit = uint64_t{1} << (cell % 64);
  if ((word & bit) != 0) return;
  word |= bit;
  gProbePool.push_back({static_cast<uint16_t>(cell),
                                static_cast<uint16_t>(x * ROUTE_GRID_SIZE + y), found, 0});
  if (marked) gMarkedProbePool.push_back({static_cast<uint16_t>(cell), found});
}

void MarkRoute(int32_t x, int32_t y) {
  SetCellImage(gMapGrid, x, y, CELL_SET_CALLBACK_B_FLAG, 1);
  if (gRecording != nullptr) gMarkPool.push_back({x, y});
}

// A carrier force on an air operation keeps clear of coasts. The force read is the one
// routed, never the one the player has selected: a click on the map must not change
// where other forces sail.
bool RoutedForceAvoidsCoasts() {
  if (!IsTaskForceId(gRouteTaskForce)) return false;
  const Location& force = gLocations[gRouteTaskForce];
  return force.mission == 1 && force.destination != force.homeBase;
}

int32_t Discount(int32_t value, int32_t big, int32_t medium, int32_t small) {
  if (value > 18) return value - big;
  if (value > 12) return value - medium;
  if (value > 6) return value - small;
  return value - 1;
}

bool MemoOpen();

// The hexes mined for the searching side, found on the first mined hex a search meets:
// nothing a search does lays or sweeps mines or changes a base's owner. Inside a memo
// scope each side's minefield hexes are kept, as a mark per hex, while no minefield
// changes; only whether a hex of the side's own fields holds a base of the side is read
// again, for the hexes a search asks about.
class MinedHexes {
 public:
  void Start() {
    if (++stamp_ == 0) {
      std::memset(stamps_, 0, sizeof stamps_);
      stamp_ = 1;
    }
    found_ = false;
  }
  bool IsMined(int32_t cell) {
    if (gHexMineStrength[cell] < 1) return false;
    if (!found_) {
      Find();
      found_ = true;
    }
    if (kept_ == nullptr) return stamps_[cell] == stamp_;
    uint8_t mark = kept_->marks[cell];
    bool mined = (mark & FOUND) != 0 ||
                 ((mark & OWN) != 0 && OwnMinefieldEndangers(cell / MAP_SIZE, cell % MAP_SIZE, gRouteSide));
    if (checked_ && mined != std::binary_search(cells_.begin(), cells_.end(), cell)) {
      FailIndexCheck("MinedHexes", "IsMined", cell);
    }
    return mined;
  }
  // Forgets the kept hexes.
  void Forget() {
    for (Kept& kept : bySide_) kept.valid = false;
  }

 private:
  static constexpr uint8_t FOUND = 1;  // a field of the other side the side has found
  static constexpr uint8_t OWN = 2;    // a field of the side's own
  struct Kept {
    bool valid = false;
    uint32_t changes = 0;
    MinefieldHexes hexes;
    uint8_t marks[MAP_CELL_COUNT] = {};
  };

  void Find() {
    kept_ = nullptr;
    if (!MemoOpen() || (gRouteSide != 0 && gRouteSide != 1)) {
      FindHexesMinedFor(gRouteSide, cells_);
      for (int32_t mined : cells_) stamps_[mined] = stamp_;
      return;
    }
    Kept& kept = bySide_[gRouteSide];
    if (!kept.valid || kept.changes != MinefieldChangeCount()) {
      for (int32_t cell : kept.hexes.found) kept.marks[cell] = 0;
      for (int32_t cell : kept.hexes.own) kept.marks[cell] = 0;
      ListMinefieldHexesFor(gRouteSide, kept.hexes);
      for (int32_t cell : kept.hexes.found) kept.marks[cell] |= FOUND;
      for (int32_t cell : kept.hexes.own) kept.marks[cell] |= OWN;
      kept.changes = MinefieldChangeCount();
      kept.valid = true;
    }
    kept_ = &kept;
    // The checks in IsMined compare each answer with a pass over the minefields.
    checked_ = IndexChecksEnabled();
    if (checked_) {
      FindHexesMinedFor(gRouteSide, cells_);
      std::sort(cells_.begin(), cells_.end());
    }
  }

  uint32_t stamp_ = 0;
  bool found_ = false;
  bool checked_ = false;
  const Kept* kept_ = nullptr;  // the side's kept hexes for this search, none outside a scope
  std::vector<int32_t> cells_;
  Kept bySide_[2];
  uint32_t stamps_[MAP_CELL_COUNT] = {};
};
MinedHexes gMinedHexes;

// What the search's rules find in a hex for the searching side: a base that shortens the
// way, and mines. Nothing else a search reads changes while a game runs its days.
uint8_t FindInHex(int32_t cell, int32_t mode) {
  uint8_t found = 0;
  if (gHexBaseId[cell] != 0 && BaseAtHexOfSide(cell / MAP_SIZE, cell % MAP_SIZE, gRouteSide) > 0) {
    found |= PROBE_OWN_BASE;
  }
  if (mode == MODE_SEA && gMinedHexes.IsMined(cell)) found |= PROBE_MINED;
  return found;
}

bool HoldsBaseOrMines(int32_t cell) { return gHexBaseId[cell] != 0 || gHexMineStrength[cell] >= 1; }

// Which hexes hold a base id or mines, known by a generation that moves whenever a hex
// joins or leaves the set. Both grids are rewritten only by writers that move a change
// count (RebuildMinefieldGrid, NoteHexBaseIdsChanged), so the set is read again only
// when a count moved, and most rewrites leave it as it was.
class MarkedHexSet {
 public:
  uint32_t Generation() {
    if (!known_ || bases_ != HexBaseIdChangeCount() || mines_ != MinefieldChangeCount()) Refresh();
    return generation_;
  }
  void Forget() { known_ = false; }

 private:
  // One pass that the compiler runs many hexes at a time: the counts move at every
  // location refresh.
  void Refresh() {
    uint8_t changed = 0;
    for (int32_t cell = 0; cell < MAP_CELL_COUNT; ++cell) {
      const uint8_t holds = static_cast<uint8_t>((gHexBaseId[cell] != 0) | (gHexMineStrength[cell] >= 1));
      changed |= static_cast<uint8_t>(holds ^ holds_[cell]);
      holds_[cell] = holds;
    }
    if (!known_ || changed != 0) ++generation_;
    known_ = true;
    bases_ = HexBaseIdChangeCount();
    mines_ = MinefieldChangeCount();
  }

  bool known_ = false;
  uint32_t bases_ = 0;
  uint32_t mines_ = 0;
  uint32_t generation_ = 0;
  uint8_t holds_[MAP_CELL_COUNT] = {};  // 1: the hex holds a base id or mines
};
MarkedHexSet gMarkedHexes;

// Budget left on entering (nx, ny) from a hex reached with `value` left.
int32_t EntryValue(int32_t value, int32_t nx, int32_t ny, bool goal, bool coastal, int32_t mode,
                   bool avoidCoasts) {
  int32_t entry = value;
  int32_t cell = nx * MAP_SIZE + ny;
  if (avoidCoasts && mode == MODE_SEA && coastal) {
    if (entry > 18) {
      entry -= 9;
    } else if (entry > 12) {
      entry -= 6;
    }
  }
  // Most hexes hold no base and no mines: their grids say so without the lookups.
  if (!goal && gHexBaseId[cell] != 0 && BaseAtHexOfSide(nx, ny, gRouteSide) > 0) {
    entry = Discount(entry, 9, 6, 3);
  }
  if (mode == MODE_SEA && gMinedHexes.IsMined(cell)) {
    entry -= entry > 6 ? 3 : 1;
  }
  if (mode == MODE_SEA && gRouteAvoidAirPower == 1 && gRouteShortSearch == 0) {
    int32_t enemy = (gRouteSide == 0 || gRouteSide == 1) ? 1 - gRouteSide : 0;
    int32_t power = gAirPowerMap[(nx * MAP_SIZE + ny) * 2 + enemy];
    if (power > 0) {
      if (entry > 6 && power > 6) {
        entry -= 3;
      } else if (entry > 3 && power > 3) {
        entry -= 2;
      } else {
        entry -= 1;
      }
    }
  }
  return entry;
}

// The open list: entries ordered by slack (value − distance), then distance, a new
// entry after its equals; the next to expand is the last of that order. The entries of
// one slack and distance form a stack, and a bit per distance tells which stacks of a
// slack hold any, so neither a push nor a pop looks through other entries.
class OpenList {
 public:
  void Start(int32_t budget) {
    for (int32_t slot = lowestUsed_; slot <= highestUsed_; ++slot) {
      std::fill(std::begin(slacks_[slot].filled), std::end(slacks_[slot].filled), 0);
    }
    // Values stay from 1 to the budget.
    lowestSlack_ = 1 - MAX_DISTANCE;
    size_t count = static_cast<size_t>(budget - lowestSlack_ + 1);
    if (slacks_.size() < count) slacks_.resize(count);
    lowestUsed_ = static_cast<int32_t>(slacks_.size());
    highestUsed_ = -1;
    top_ = -1;
    size_ = 0;
    nodes_.clear();
  }
  bool Empty() const { return size_ == 0; }
  void Push(OpenEntry entry) {
    int32_t slot = entry.value - entry.distance - lowestSlack_;
    Slack& slack = slacks_[slot];
    int32_t distance = entry.distance;
    uint64_t& word = slack.filled[distance / 64];
    uint64_t bit = uint64_t{1} << (distance % 64);
    int32_t below = (word & bit) != 0 ? slack.head[distance] : -1;
    slack.head[distance] = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({entry, below});
    word |= bit;
    lowestUsed_ = std::min(lowestUsed_, slot);
    highestUsed_ = std::max(highestUsed_, slot);
    top_ = std::max(top_, slot);
    ++size_;
  }
  OpenEntry Pop() {
    for (;; --top_) {
      Slack& slack = slacks_[top_];
      for (int32_t w = DISTANCE_WORDS - 1; w >= 0; --w) {
        uint64_t& word = slack.filled[w];
        if (word == 0) continue;
        int32_t distance = w * 64 + 63 - std::countl_zero(word);
        const Node& node = nodes_[slack.head[distance]];
        slack.head[distance] = node.below;
        if (node.below < 0) word &= ~(uint64_t{1} << (distance % 64));
        --size_;
        return node.entry;
      }
    }
  }

 private:
  // No hex of the table is farther than this from another.
  static constexpr int32_t MAX_DISTANCE = 2 * MAP_SIZE;
  static constexpr int32_t DISTANCE_WORDS = MAX_DISTANCE / 64 + 1;
  struct Slack {
    uint64_t filled[DISTANCE_WORDS];    // bit d: the stack of distance d holds entries
    int32_t head[DISTANCE_WORDS * 64];  // top node of each stack, read while its bit is set
  };
  struct Node {
    OpenEntry entry;
    int32_t below;  // the node under it in its stack, -1 none
  };
  std::vector<Slack> slacks_;
  std::vector<Node> nodes_;
  int32_t lowestSlack_ = 0;
  int32_t lowestUsed_ = 0;
  int32_t highestUsed_ = -1;
  int32_t top_ = -1;
  int32_t size_ = 0;
};
OpenList gOpenList;

// Steps a search may take, read straight from the hex map and the grid.
class MapSteps {
 public:
  explicit MapSteps(int32_t mode) : mode_(mode) {}
  // Calls step(direction, nx, ny) for each neighbour of (x, y) that may be open, by
  // direction; Crosses tells whether it is. Cheaper tests come first in the callers.
  template <class Step>
  void ForEach(int32_t x, int32_t y, Step&& step) const {
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (GetNeighbourCell(gMapGrid, x, y, d, nx, ny) && OnMapTable(nx, ny)) step(d, nx, ny);
    }
  }
  bool Crosses(int32_t x, int32_t y, int32_t d, int32_t nx, int32_t ny) const {
    return CanRouteCross(x, y, d, nx, ny, mode_);
  }
  bool IsCoastal(int32_t x, int32_t y) const { return HexAt(x, y).sideSummary == COASTAL_HEX; }

 private:
  int32_t mode_;
};

// The same steps kept per hex as bits, for stretches that leave the hex map and the grid's
// shape alone (a memo scope): the hex map's 48-byte cells and the neighbour rule are
// read once per stretch instead of once per step.
class StepTable {
 public:
  struct Offset {
    int32_t dx;
    int32_t dy;
    int32_t scratch;  // dx * ROUTE_GRID_SIZE + dy: the step in gRouteScratch
  };

  // Whether the table holds the current grid's steps, building it when it does not.
  bool Ready() {
    GridShape shape = CurrentGridShape();
    if (built_ && shape == shape_) return usable_;
    built_ = true;
    shape_ = shape;
    usable_ = Build();
    return usable_;
  }
  void Forget() { built_ = false; }

  // Bits of a hex for routes of either mode (0 sea, 1 land): the directions open to it
  // and, for sea routes, which of those lead to a coastal hex (COASTAL_NEXT_SHIFT).
  static void BitsOf(int32_t x, int32_t y, uint16_t (&bits)[2]) {
    bits[MODE_SEA] = 0;
    bits[MODE_LAND] = 0;
    for (int32_t d = 0; d < 6; ++d) {
      int32_t nx = 0;
      int32_t ny = 0;
      if (!GetNeighbourCell(gMapGrid, x, y, d, nx, ny) || !OnMapTable(nx, ny)) continue;
      // A direction past the grid's count leads back to the hex itself, never entered.
      if (nx == x && ny == y) continue;
      if (CanRouteCross(x, y, d, nx, ny, MODE_SEA)) {
        bits[MODE_SEA] |= static_cast<uint16_t>(1u << d);
        if (HexAt(nx, ny).sideSummary == COASTAL_HEX) {
          bits[MODE_SEA] |= static_cast<uint16_t>(1u << (COASTAL_NEXT_SHIFT + d));
        }
      }
      if (CanRouteCross(x, y, d, nx, ny, MODE_LAND)) bits[MODE_LAND] |= static_cast<uint16_t>(1u << d);
    }
  }

  static constexpr uint32_t OPEN_MASK = 63u;
  static constexpr int32_t COASTAL_NEXT_SHIFT = 6;

  // The hex's bits for the mode, compared with the map's when `checked`.
  uint32_t Bits(int32_t x, int32_t y, int32_t mode, bool checked) const {
    uint32_t bits = bits_[mode][x * MAP_SIZE + y];
    if (checked) {
      uint16_t found[2] = {};
      BitsOf(x, y, found);
      if (bits != found[mode]) FailIndexCheck("StepTable", "Bits", x * MAP_SIZE + y);
    }
    return bits;
  }
  // Where each direction leads from the hex.
  const Offset* OffsetsOf(int32_t x, int32_t y) const { return offsets_[ParityOf(x, y)]; }

  class Steps {
   public:
    Steps(const StepTable& table, int32_t mode) : table_(table), mode_(mode), checked_(IndexChecksEnabled()) {}
    template <class Step>
    void ForEach(int32_t x, int32_t y, Step&& step) const {
      uint32_t open = table_.Bits(x, y, mode_, checked_) & OPEN_MASK;
      const Offset* offsets = table_.OffsetsOf(x, y);
      while (open != 0) {
        int32_t d = std::countr_zero(open);
        open &= open - 1;
        step(d, x + offsets[d].dx, y + offsets[d].dy);
      }
    }
    // ForEach gives open directions only.
    bool Crosses(int32_t, int32_t, int32_t, int32_t, int32_t) const { return true; }
    const StepTable& Table() const { return table_; }

   private:
    const StepTable& table_;
    int32_t mode_;
    bool checked_;
  };

 private:
  // Neighbours differ by the parity of the column and the row only.
  static int32_t ParityOf(int32_t x, int32_t y) { return (x & 1) << 1 | (y & 1); }

  // False when a neighbour does not lie at its parity's offset: such a grid is stepped on
  // the map.
  bool Build() {
    bool known[4][6] = {};
    for (int32_t x = 0; x < MAP_SIZE; ++x) {
      for (int32_t y = 0; y < MAP_SIZE; ++y) {
        int32_t cell = x * MAP_SIZE + y;
        uint16_t bits[2] = {};
        BitsOf(x, y, bits);
        bits_[MODE_SEA][cell] = bits[MODE_SEA];
        bits_[MODE_LAND][cell] = bits[MODE_LAND];
        uint32_t open = (bits_[MODE_SEA][cell] | bits_[MODE_LAND][cell]) & OPEN_MASK;
        for (int32_t d = 0; d < 6; ++d) {
          if ((open & (1u << d)) == 0) continue;
          int32_t nx = 0;
          int32_t ny = 0;
          GetNeighbourCell(gMapGrid, x, y, d, nx, ny);
          Offset& offset = offsets_[ParityOf(x, y)][d];
          if (!known[ParityOf(x, y)][d]) {
            offset = {nx - x, ny - y, (nx - x) * ROUTE_GRID_SIZE + (ny - y)};
            known[ParityOf(x, y)][d] = true;
          } else if (offset.dx != nx - x || offset.dy != ny - y) {
            return false;
          }
        }
      }
    }
    return true;
  }

  bool built_ = false;
  bool usable_ = false;
  GridShape shape_;
  Offset offsets_[4][6] = {};
  uint16_t bits_[2][MAP_CELL_COUNT] = {};  // by mode
};
StepTable gStepTable;

int32_t SearchBudget(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return HexDistance(gMapGrid, x1, y1, x2, y2) + (gRouteShortSearch == 1 ? 150 : 600);
}

// Starts a search from (x1, y1) with the start, holding the whole budget, as the only
// open entry; returns the budget.
int32_t StartSearch(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t budget = SearchBudget(x1, y1, x2, y2);
  gMinedHexes.Start();
  Scratch(x1, y1) = budget;
  if (gRecording != nullptr) NoteProbe(x1, y1);
  MarkRoute(x1, y1);
  gOpenList.Start(budget);
  gOpenList.Push({static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(budget), 0});
  return budget;
}

template <class Steps>
void Expand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut, int32_t mode,
            const Steps& steps) {
  int32_t budget = StartSearch(x1, y1, x2, y2);
  bool avoidCoasts = RoutedForceAvoidsCoasts();
  OpenList& open = gOpenList;
  bool reachedGoal = false;
  while (!open.Empty() && !reachedGoal) {
    OpenEntry current = open.Pop();
    int32_t value = Scratch(current.x, current.y) - 1;
    steps.ForEach(current.x, current.y, [&](int32_t d, int32_t nx, int32_t ny) {
      if (reachedGoal) return;
      int32_t& reached = Scratch(nx, ny);
      if (reached >= value || !steps.Crosses(current.x, current.y, d, nx, ny)) return;
      bool coastal = steps.IsCoastal(nx, ny);
      if (mode == MODE_SEA && coastal && reached >= value - 1) return;
      bool goal = nx == x2 && ny == y2;
      if (gRecording != nullptr) NoteProbe(nx, ny);
      int32_t entry = EntryValue(value, nx, ny, goal, coastal, mode, avoidCoasts);
      if (entry <= reached) return;
      int32_t distance = HexDistance(gMapGrid, nx, ny, x2, y2);
      open.Push({static_cast<int16_t>(nx), static_cast<int16_t>(ny), static_cast<int16_t>(entry),
                 static_cast<int16_t>(distance)});
      reached = entry;
      if (value >= budget - budgetCut + 1) MarkRoute(nx, ny);
      if (goal) reachedGoal = true;
    });
  }
}

// The same search over the kept step table. A hex's bits tell which neighbours it may
// step to and which of them are coastal, so the neighbours a step cannot improve are
// sorted out from the budget grid alone, before any of them is looked into.
template <bool Recording>
void ExpandOnTable(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut, int32_t mode,
                   const StepTable& table) {
  const int32_t budget = StartSearch(x1, y1, x2, y2);
  const bool avoidCoasts = RoutedForceAvoidsCoasts();
  const bool sea = mode == MODE_SEA;
  // Without these a hex with neither a base nor mines costs its step only.
  const bool plainCoasts = !(avoidCoasts && sea);
  const bool noAirPower = !(sea && gRouteAvoidAirPower == 1 && gRouteShortSearch == 0);
  const int32_t markFrom = budget - budgetCut + 1;
  const bool checked = IndexChecksEnabled();
  OpenList& open = gOpenList;
  while (!open.Empty()) {
    OpenEntry current = open.Pop();
    const int32_t x = current.x;
    const int32_t y = current.y;
    const int32_t here = x * ROUTE_GRID_SIZE + y;
    const int32_t value = gRouteScratch[here] - 1;
    const uint32_t bits = table.Bits(x, y, mode, checked);
    const StepTable::Offset* offsets = table.OffsetsOf(x, y);
    // A sea route enters a coastal hex only when that betters it by more than one (the
    // land table has no coastal neighbours).
    const uint32_t coastalNext = bits >> StepTable::COASTAL_NEXT_SHIFT;
    uint32_t better = 0;
    for (uint32_t rest = bits & StepTable::OPEN_MASK; rest != 0; rest &= rest - 1) {
      const int32_t d = std::countr_zero(rest);
      const int32_t bar = value - static_cast<int32_t>((coastalNext >> d) & 1u);
      better |= static_cast<uint32_t>(gRouteScratch[here + offsets[d].scratch] < bar) << d;
    }
    for (; better != 0; better &= better - 1) {
      const int32_t d = std::countr_zero(better);
      const int32_t nx = x + offsets[d].dx;
      const int32_t ny = y + offsets[d].dy;
      int32_t& reached = gRouteScratch[here + offsets[d].scratch];
      const int32_t cell = nx * MAP_SIZE + ny;
      const bool coastal = ((coastalNext >> d) & 1u) != 0;
      const bool goal = nx == x2 && ny == y2;
      const bool marked = HoldsBaseOrMines(cell);
      // A hex the search wrote to holds a value: it was looked into already.
      if (Recording && reached == 0) NoteProbe(nx, ny, marked ? FindInHex(cell, mode) : 0, marked);
      int32_t entry = value;
      if (!plainCoasts || !noAirPower || marked) {
        entry = EntryValue(value, nx, ny, goal, coastal, mode, avoidCoasts);
      }
      if (entry <= reached) continue;
      const int32_t distance = HexDistance(gMapGrid, nx, ny, x2, y2);
      open.Push({static_cast<int16_t>(nx), static_cast<int16_t>(ny), static_cast<int16_t>(entry),
                 static_cast<int16_t>(distance)});
      reached = entry;
      if (value >= markFrom) MarkRoute(nx, ny);
      if (goal) return;
    }
  }
}

void Expand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut, int32_t mode,
            const StepTable::Steps& steps) {
  if (gRecording != nullptr) {
    ExpandOnTable<true>(x1, y1, x2, y2, budgetCut, mode, steps.Table());
  } else {
    ExpandOnTable<false>(x1, y1, x2, y2, budgetCut, mode, steps.Table());
  }
}

// Calls use(steps) with the kept table's steps inside a memo scope, the map's elsewhere.
template <class Use>
void WithSteps(int32_t mode, Use&& use) {
  bool kept = MemoOpen() && (mode == MODE_SEA || mode == MODE_LAND);
  if (kept && gStepTable.Ready()) {
    use(StepTable::Steps(gStepTable, mode));
  } else {
    use(MapSteps(mode));
  }
}

void NoteRoutePoint(int32_t x, int32_t y) {
  if (gRecording == nullptr) return;
  NoteProbe(x, y);
  gWrittenPool.push_back({x, y});
}

// Walks back from the goal along the highest values to the start, marking the route;
// 0 when the walk does not get back to the start within the route buffer.
template <class Steps>
int32_t Backtrack(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Steps& steps) {
  Scratch(x2, y2) += ON_ROUTE;
  gHexRoute[0] = {x2, y2};
  NoteRoutePoint(x2, y2);
  MarkRoute(x2, y2);
  int32_t count = 1;
  int32_t u = x2;
  int32_t t = y2;
  for (int32_t step = 0; step < MAX_BACKTRACK_STEPS; ++step) {
    int32_t best = Scratch(u, t) - ON_ROUTE;
    int32_t towardStart = GetCellDirection(nullptr, u, t, x1, y1);
    int32_t nextX = -1;
    int32_t nextY = -1;
    steps.ForEach(u, t, [&](int32_t d, int32_t nx, int32_t ny) {
      int32_t value = Scratch(nx, ny);
      if (value >= ON_ROUTE || !steps.Crosses(u, t, d, nx, ny)) return;
      if (value > best || (d == towardStart && value >= best)) {
        best = value;
        nextX = nx;
        nextY = ny;
      }
    });
    if (nextX < 0) return 0;
    Scratch(nextX, nextY) += ON_ROUTE;
    gHexRoute[count++] = {nextX, nextY};
    NoteRoutePoint(nextX, nextY);
    MarkRoute(nextX, nextY);
    u = nextX;
    t = nextY;
    if (u == x1 && t == y1) return count;
    // Cut off here the route would not reach the start: a mover stepping from its
    // last point would jump to a hex far from where it stands.
    if (count >= MAX_ROUTE_POINTS) return 0;
  }
  return 0;
}


// Runs the search, filling `record` with what it read and wrote when one is given.
int32_t RunSearch(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut, int32_t mode,
                  SearchRecord* record) {
  // Cleared before recording starts: the record may be the one the grid holds.
  ClearScratch();
  StartRecording(record);
  int32_t result = 0;
  WithSteps(mode, [&](const auto& steps) {
    Expand(x1, y1, x2, y2, budgetCut, mode, steps);
    // A goal never reached leaves the last route length as it was.
    if (Scratch(x2, y2) > 0) {
      gHexRouteLength = Backtrack(x1, y1, x2, y2, steps);
      result = gHexRouteLength;
      if (gRecording != nullptr) {
        gRecording->setsLength = true;
        gRecording->length = gHexRouteLength;
      }
    }
  });
  if (gRecording != nullptr) {
    record->probeSpan.End(gProbePool);
    record->markSpan.End(gMarkPool);
    record->writtenSpan.End(gWrittenPool);
    record->result = result;
    const bool checked = IndexChecksEnabled();
    uint32_t markedCount = 0;
    for (Probe& probe : record->probes()) {
      gProbed[probe.cell / 64] = 0;
      if (probe.found == PROBE_UNREAD) {
        probe.found = FindInHex(probe.cell, mode);
        if (HoldsBaseOrMines(probe.cell)) gMarkedProbePool.push_back({probe.cell, probe.found});
      } else if (checked && probe.found != FindInHex(probe.cell, mode)) {
        FailIndexCheck("RememberedSearches", "found", probe.cell);
      }
      probe.left = gRouteScratch[probe.scratchCell];
      if (checked && HoldsBaseOrMines(probe.cell)) ++markedCount;
    }
    record->markedSpan.End(gMarkedProbePool);
    if (checked && markedCount != record->markedSpan.count) {
      FailIndexCheck("RememberedSearches", "marked", x1 * MAP_SIZE + y1);
    }
    record->markedGeneration = gMarkedHexes.Generation();
  }
  gRecording = nullptr;
  gScratchHolds = record;
  return result;
}

// A search from a hex to itself never enters its goal, which is its start: it floods every
// hex within its budget, then the walk back from the start finds no neighbour above it.
// What it leaves is known without the flood; only the budget grid differs, and no one
// reads that but the searches, which clear it first.
int32_t AnswerRouteToItself(int32_t x, int32_t y, int32_t mode) {
  if (IndexChecksEnabled()) {
    int32_t result = RunSearch(x, y, x, y, 0, mode, nullptr);
    if (result != 0 || gHexRouteLength != 0 || gHexRoute[0].x != x || gHexRoute[0].y != y) {
      FailIndexCheck("RouteToItself", "FindHexRoute", x * MAP_SIZE + y);
    }
    return result;
  }
  ClearScratch();
  gScratchHolds = nullptr;
  Scratch(x, y) = SearchBudget(x, y, x, y) + ON_ROUTE;
  MarkRoute(x, y);
  gHexRoute[0] = {x, y};
  gHexRouteLength = 0;
  return 0;
}

// Searches asked again with the same settings while a scope is open, answered from their
// last run when every hex that run looked into still holds what it found there. Besides
// the hexes, a search reads only the hex map and the grid, which stay as they are while
// the game runs its days, and settings that are part of the key.
class RememberedSearches {
 public:
  void Enter() {
    // Minefields may have changed since the last scope without a word.
    if (depth_++ == 0) {
      gMinedHexes.Forget();
      gMarkedHexes.Forget();
    }
  }
  void Leave() {
    if (--depth_ > 0) return;
    Forget();
    gStepTable.Forget();
    gMinedHexes.Forget();
  }
  bool Open() const { return depth_ > 0; }
  // The enemy's air power is read hex by hex and changes through the day: such searches
  // always run.
  bool Covers(int32_t budgetCut, int32_t mode) const {
    if (budgetCut != 0 || (mode != MODE_SEA && mode != MODE_LAND)) return false;
    return !(mode == MODE_SEA && gRouteAvoidAirPower == 1 && gRouteShortSearch == 0);
  }

  int32_t Find(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode) {
    uint64_t key = KeyOf(x1, y1, x2, y2, mode);
    auto it = records_.find(key);
    if (it != records_.end() && StillHolds(it->second, mode)) {
      if (IndexChecksEnabled()) return CheckedAgainstRun(it->second, x1, y1, x2, y2, mode);
      return Replay(it->second);
    }
    if (it == records_.end()) {
      if (gProbePool.size() > MAX_PROBES) Forget();
      it = records_.emplace(key, SearchRecord{}).first;
    }
    // A search run again leaves its last record's stretches unused until the pools are
    // cleared.
    return RunSearch(x1, y1, x2, y2, 0, mode, &it->second);
  }

 private:
  // Past this many probes kept, the kept searches are dropped and gathered afresh.
  static constexpr size_t MAX_PROBES = size_t{4} << 20;

  static uint64_t KeyOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode) {
    uint64_t key = static_cast<uint64_t>(x1) | static_cast<uint64_t>(y1) << 8 |
                   static_cast<uint64_t>(x2) << 16 | static_cast<uint64_t>(y2) << 24;
    key |= static_cast<uint64_t>(static_cast<uint16_t>(gRouteSide)) << 32;
    key |= static_cast<uint64_t>(mode) << 48;
    key |= static_cast<uint64_t>(RoutedForceAvoidsCoasts() ? 1 : 0) << 49;
    key |= static_cast<uint64_t>(gRouteShortSearch == 1 ? 1 : 0) << 50;
    return key;
  }

  static bool StillHolds(SearchRecord& record, int32_t mode) {
    if (!(record.grid == CurrentGridShape())) return false;
    gMinedHexes.Start();
    const uint32_t generation = gMarkedHexes.Generation();
    if (record.markedGeneration == generation) {
      bool holds = true;
      for (const MarkedProbe& probe : record.marked()) {
        if (FindInHex(probe.cell, mode) != probe.found) {
          holds = false;
          break;
        }
      }
      if (IndexChecksEnabled() && holds != AllProbesHold(record, mode)) {
        FailIndexCheck("RememberedSearches", "marked", record.probes().empty() ? -1 : record.probes()[0].cell);
      }
      return holds;
    }
    if (!AllProbesHold(record, mode)) return false;
    // The set of hexes with a base or mines changed, not in a way that matters here: the
    // record's marked probes are listed again for the set as it is now.
    record.markedSpan.Start(gMarkedProbePool);
    for (const Probe& probe : record.probes()) {
      if (HoldsBaseOrMines(probe.cell)) gMarkedProbePool.push_back({probe.cell, probe.found});
    }
    record.markedSpan.End(gMarkedProbePool);
    record.markedGeneration = generation;
    return true;
  }

  static bool AllProbesHold(const SearchRecord& record, int32_t mode) {
    for (const Probe& probe : record.probes()) {
      if (FindInHex(probe.cell, mode) != probe.found) return false;
    }
    return true;
  }

  static int32_t Replay(const SearchRecord& record) {
    // The same search asked twice in a row finds its grid still there.
    gScratchOwed = gScratchHolds == &record ? nullptr : &record;
    std::span<const RoutePoint> written = record.written();
    std::copy(written.begin(), written.end(), gHexRoute);
    for (const RoutePoint& mark : record.marks()) MarkRoute(mark.x, mark.y);
    if (record.setsLength) gHexRouteLength = record.length;
    return record.result;
  }

  // Runs the search all the same and stops the program unless the kept answer would have
  // left everything as the run did.
  int32_t CheckedAgainstRun(const SearchRecord& record, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2, int32_t mode) {
    SettleRouteScratch();
    if (gScratchHolds == &record && !ScratchHoldsOnly(&record)) {
      FailIndexCheck("RememberedSearches", "gRouteScratch", x1 * MAP_SIZE + y1);
    }
    int32_t lengthBefore = gHexRouteLength;
    int32_t result = RunSearch(x1, y1, x2, y2, 0, mode, &check_);
    int32_t nonZero = 0;
    for (int32_t value : gRouteScratch) nonZero += value != 0 ? 1 : 0;
    int32_t kept = 0;
    for (const Probe& probe : record.probes()) kept += probe.left != 0 ? 1 : 0;
    bool lengthKept = record.setsLength || gHexRouteLength == lengthBefore;
    if (!check_.Same(record) || nonZero != kept || !lengthKept) {
      FailIndexCheck("RememberedSearches", "FindHexRoute", x1 * MAP_SIZE + y1);
    }
    // The grid holds what the kept record says: the check's stretches go back to the pools.
    gProbePool.resize(check_.probeSpan.first);
    gMarkedProbePool.resize(check_.markedSpan.first);
    gMarkPool.resize(check_.markSpan.first);
    gWrittenPool.resize(check_.writtenSpan.first);
    gScratchHolds = &record;
    return result;
  }

  void Forget() {
    // The grid keeps its values, now unknown.
    SettleRouteScratch();
    gScratchHolds = nullptr;
    records_.clear();
    gProbePool.clear();
    gMarkedProbePool.clear();
    gMarkPool.clear();
    gWrittenPool.clear();
  }

  int32_t depth_ = 0;
  std::unordered_map<uint64_t, SearchRecord> records_;
  SearchRecord check_;
};
RememberedSearches gRememberedSearches;

bool MemoOpen() { return gRememberedSearches.Open(); }

}  // namespace

bool CanRouteCross(int32_t x, int32_t y, int32_t direction, int32_t nx, int32_t ny, int32_t mode) {
  return SideAllows(HexAt(x, y).hexside[direction], mode) &&
         SideAllows(HexAt(nx, ny).hexside[(direction + 3) % 6], mode);
}

int32_t FindHexRoute(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t budgetCut,
                     int32_t /*spare*/, int32_t mode) {
  if (x2 < 0 || (x2 < 1 && y2 < 1)) return 0;
  if (!OnMapTable(x1, y1) || !OnMapTable(x2, y2)) return 0;
  if (x1 == x2 && y1 == y2 && budgetCut == 0) return AnswerRouteToItself(x1, y1, mode);
  if (gRememberedSearches.Open() && gRememberedSearches.Covers(budgetCut, mode)) {
    return gRememberedSearches.Find(x1, y1, x2, y2, mode);
  }
  return RunSearch(x1, y1, x2, y2, budgetCut, mode, nullptr);
}

RouteSearchMemoScope::RouteSearchMemoScope() { gRememberedSearches.Enter(); }

RouteSearchMemoScope::~RouteSearchMemoScope() { gRememberedSearches.Leave(); }

void NoteRouteScratchOverwritten() {
  gScratchHolds = nullptr;
  gScratchOwed = nullptr;
}

void SettleRouteScratch() {
  if (gScratchOwed == nullptr) return;
  const SearchRecord& owed = *gScratchOwed;
  ClearScratch();
  for (const Probe& probe : owed.probes()) gRouteScratch[probe.scratchCell] = probe.left;
  gScratchHolds = &owed;
}

void ResetRouteSearches() {
  gScratchHolds = nullptr;
  gScratchOwed = nullptr;
  std::memset(gHexRoute, 0, sizeof gHexRoute);
  gHexRouteLength = 0;
  std::memset(gRouteScratch, 0, sizeof gRouteScratch);
  gRouteSide = 0;
  gRouteTaskForce = 0;
  gRouteAvoidAirPower = 0;
  gRouteShortSearch = 0;
}

