/*
 * Fills the tables of a scenario with made-up bases, headquarters, units, ships, air groups,
 * pilots and leaders, and builds the hex map that goes with them. Both public functions read one
 * Plan, made once on first use from the base ids, so the coordinates in the tables and the land on
 * the map agree whichever is asked for first. The builder's steps run in a set order, because
 * later ones look up headquarters and ships that earlier ones recorded. Random values come from
 * generators with fixed seeds, so a run can be repeated, but an added, dropped or moved draw
 * changes what follows it in the same generator.
 */
#include "tools/full_size_scenario.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "dbfiles/air_group_file.h"
#include "tools/hex_map_builder.h"
#include "world/location.h"
#include "world/location_theatre.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/world_constants.h"

// Everything here is made up: names, places and numbers come from the arithmetic below.

namespace {

using A = AircraftColumn;
using C = CampaignField;
using D = DeviceColumn;
using G = AirGroupColumn;
using H = LeaderColumn;
using L = LocationColumn;
using P = PilotColumn;
using S = ShipColumn;
using SC = ShipClassColumn;

// The side numbers double as array indexes, for the fleet bases, aircraft lists and airfield
// lists, and SIDE_A is even added to an aircraft's armour, so they have to stay 0 and 1.
constexpr int SIDE_J = 0;
constexpr int SIDE_A = 1;

// A fixed-seed generator of its own: the scenario never draws from the game's dice.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    // The 32-bit unsigned product wraps, which the generator relies on. The low eight bits of such
    // a generator repeat in short cycles, so they are dropped and a result lies between 0 and
    // 16,777,215.
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  // Gives 0 to n - 1. A range of one or less gives 0 without drawing, so the state does not
  // advance and no division by zero can occur.
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  // Both ends are included: Between(-4, 4) is -4 + Below(9), which runs from -4 to 4.
  int Between(int low, int high) { return low + Below(high - low + 1); }

 private:
  uint32_t state_;
};

// Writes several columns of one record.
template <typename Image>
void SetColumns(Image& image, int record, std::initializer_list<std::pair<typename Image::ColumnId, int64_t>> values) {
  for (const auto& [column, value] : values) image.Set(column, record, value);
}

// Writes rows of slot values: row k goes to slot k of the columns, value by value.
template <typename Image, size_t N>
void SetSlotRows(Image& image, int record, const std::array<typename Image::ColumnId, N>& columns,
                 std::initializer_list<std::array<int, N>> rows) {
  // A row's position in the list is its slot number, so reordering rows moves weapons or devices
  // to other slots. Slots past the last row are not touched, and an empty list, as the transport
  // aircraft have, writes nothing.
  int slot = 0;
  for (const std::array<int, N>& row : rows) {
    for (size_t c = 0; c < N; ++c) image.SetSlot(columns[c], record, slot, row[c]);
    ++slot;
  }
}

// ---- names ----

constexpr const char* SYLLABLES[] = {"ka", "ro", "mi", "ta", "sen", "vel", "dor", "an", "is", "ko", "ra", "lu",
                                     "ne", "ten", "bar", "ho", "qua", "zel", "mor", "pa", "ri", "sol", "tu", "ven",
                                     "ash", "bel", "cor", "dun", "el", "fen", "gal", "hal", "ir", "jor", "kel", "lin"};
// The count is the base in which MakeWord reads its number, so adding, removing or moving a
// syllable renames things throughout the scenario.
constexpr int SYLLABLE_COUNT = static_cast<int>(std::size(SYLLABLES));

// A made-up word of two or three syllables, capitalised; the same number gives the same word.
std::string MakeWord(uint32_t number, int syllables) {
  // Reads the number as digits in base 36, lowest first, one syllable per digit, and adds a
  // growing offset so that small numbers do not keep ending in the first syllable. MakeWord(0, 2)
  // takes syllable 0, "ka", then 0 / 36 + 7 = 7, "an", and gives "Kaan". Two syllables allow only
  // 1,296 combinations, so different records can share a name; nothing here may use a name as a
  // key.
  std::string word;
  for (int i = 0; i < syllables; ++i) {
    word += SYLLABLES[number % SYLLABLE_COUNT];
    number = number / SYLLABLE_COUNT + 7u * static_cast<uint32_t>(i + 1);
  }
  // Needs at least one syllable, and syllables that begin with a lower-case ASCII letter.
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// A person's name: the word and an initial.
std::string Initialled(const std::string& word, int number) {
  // The initial comes from the record number and cycles through the alphabet: number 27 gives 27 %
  // 26 = 1, "B.".
  return word + " " + static_cast<char>('A' + number % 26) + ".";
}

// The suffix only, without the number. The teens are tested first because 11, 12 and 13 would
// otherwise take the endings of 1, 2 and 3: 112 gives "th", while 22 gives "nd".
const char* Ordinal(int n) {
  if (n % 100 >= 11 && n % 100 <= 13) return "th";
  return n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
}

// ---- geography ----

struct Point {
  int x, y;
};

// Zones 1-7 are the theatre boxes; zone 0 the home islands of the Japanese side.
// Each zone's bases are laid along its path, the Japanese-held ones from its start.
struct ZonePath {
  // An initializer_list only refers to its array, so a path has to be written in place in the
  // static table, where the array lives as long as the entry. PointAlong needs at least one point.
  std::initializer_list<Point> points;
};

const ZonePath ZONE_PATHS[8] = {
    {{{60, 20}, {70, 32}}},                          // home islands
    {{{78, 22}, {112, 12}, {146, 6}}},               // 1 north-east
    {{{78, 38}, {110, 43}, {146, 47}}},              // 2 east
    {{{58, 84}, {62, 100}, {74, 142}}},              // 3 south-east
    {{{46, 46}, {44, 66}, {18, 90}}},                // 4 south
    {{{50, 12}, {22, 8}, {6, 48}}},                  // 5 south-west
    {{{54, 22}, {52, 6}, {40, 4}}},                  // 6 west
    {{{58, 14}, {70, 3}}},                           // 7 north-west
};

// The demo's sea lanes: its task forces sail between these places, so no new land
// goes near them and the demo plays on open sea as before.
constexpr Point DEMO_LANES[][2] = {
    {{33, 24}, {42, 28}}, {{42, 28}, {47, 38}}, {{47, 38}, {62, 50}},  {{62, 50}, {72, 64}},
    {{72, 64}, {94, 93}}, {{94, 93}, {100, 97}}, {{42, 28}, {72, 64}}, {{72, 64}, {100, 97}},
};
// Measured in map cells by DistanceToSegment, which rounds to the nearest whole number, so cells a
// little over four away from a lane are still kept as sea.
constexpr int DEMO_LANE_CLEARANCE = 4;
// Counted in rows and columns on each side of a demo land cell, so one such cell reserves a square
// of 7 by 7.
constexpr int DEMO_ISLAND_CLEARANCE = 3;
constexpr int MAP_EDGE_MARGIN = 2;

// Both ranges include their ends and lie outside every band below, so ZoneOfBase has to ask this
// first; without it these ids would fall through to its Allied default.
bool IsHomeIslandBase(int id) { return (id >= 217 && id <= 234) || (id >= 339 && id <= 354); }

// Both ends of a band are included. Single exceptions stand ahead of the wide band that also holds
// them: id 367 meets its own Allied entry before 355-398, which would make it Japanese. Sorting
// the table by id would change holders.
struct BaseBand {
  int first, last, zone, side;
};

// Base ids by theatre and holder at the start; the first band that holds an id wins.
constexpr BaseBand BASE_BANDS[] = {
    {399, 399, 6, SIDE_A},   {367, 367, 7, SIDE_A},   {250, 250, 7, SIDE_A},   {264, 264, 5, SIDE_A},
    {252, 252, 4, SIDE_J},   {421, 421, 6, SIDE_A},   {424, 425, 5, SIDE_J},   {432, 432, 5, SIDE_J},
    {438, 438, 5, SIDE_J},   {489, 490, 5, SIDE_J},   {619, 625, 4, SIDE_J},   {643, 645, 1, SIDE_J},
    {652, 656, 3, SIDE_J},   {669, 674, 3, SIDE_J},   {657, 697, 2, SIDE_J},   {710, 711, 4, SIDE_A},
    {756, 770, 4, SIDE_A},   {235, 299, 7, SIDE_J},   {300, 338, 4, SIDE_A},   {355, 398, 7, SIDE_J},
    {400, 420, 6, SIDE_A},   {422, 515, 5, SIDE_A},   {516, 642, 4, SIDE_A},   {646, 651, 1, SIDE_A},
    {698, 805, 3, SIDE_A},   {806, 855, 2, SIDE_A},   {856, 869, 1, SIDE_A},   {870, 899, 7, SIDE_A},
};

// Bases 370-398 lie in the west, not the north-west.
int ZoneOfBase(int id, int* side) {
  if (IsHomeIslandBase(id)) {
    *side = SIDE_J;
    return 0;
  }
  for (const BaseBand& band : BASE_BANDS) {
    if (id >= band.first && id <= band.last) {
      *side = band.side;
      // Id 384 finds the band 355-398, zone 7, Japanese, and is returned as zone 6 with the holder
      // unchanged. That agrees with the theatre list, where the zone 6 headquarters stands at base
      // 384.
      return (band.zone == 7 && id >= 370 && id <= 398) ? 6 : band.zone;
    }
  }
  *side = SIDE_A;
  // Reached only by ids below 217 or above 899; between those, each id is in a home island range
  // or a band.
  return 3;
}

// The Allied holder of a base by its zone; a few bases belong to a named ally.
uint8_t AlliedNationality(int id, int zone) {
  // The single ids come before the zone rules, which would otherwise give some of them another
  // holder: 764 lies in zone 4 and divides by four, so it would turn British.
  if (id == 766 || id == 764 || id == 767) return NATIONALITY_AUSTRALIAN;
  if (id == 775) return 8;
  if (id == 473 || id == 471) return NATIONALITY_BRITISH;
  if (id == 413) return NATIONALITY_CHINESE;
  if (id >= 850 && id <= 853) return NATIONALITY_US_NAVY;
  constexpr uint8_t BY_ZONE[8] = {NATIONALITY_US_NAVY, NATIONALITY_US_ARMY, NATIONALITY_US_NAVY,
                                  NATIONALITY_AUSTRALIAN, NATIONALITY_DUTCH, NATIONALITY_INDIAN,
                                  NATIONALITY_CHINESE, NATIONALITY_SOVIET};
  // Mixes two holders within a zone by the id alone, without a draw. In zone 3, 702 divides by
  // three and goes to the marines while 700 stays Australian; in zone 4, 300 becomes British and
  // 301 stays Dutch.
  if (zone == 3 && id % 3 == 0) return NATIONALITY_US_MARINES;
  if (zone == 4 && id % 4 == 0) return NATIONALITY_BRITISH;
  return BY_ZONE[zone];
}

// One base's place and starting size. FindBaseHex fills in the two hexes and MakePlan the rest; a
// base that found no hex keeps the defaults.
struct BaseSpot {
  // An x of 0 means "not placed", which IsPlacedBase tests. No placed base can have it, because
  // Inside keeps bases off the first columns.
  int16_t x = 0, y = 0;
  uint8_t zone = 0, side = 0, nationality = 0;
  uint8_t port = 0, airfield = 0, forts = 0;
  int16_t seaX = 0, seaY = 0;  // an open-sea hex beside the base
};

// The layout shared by the tables and the map. Bases are indexed directly by location id; the
// three grids have one entry per map cell and are indexed through Index. A cell in keepSea is
// never released, and RaiseLand respects it, so a base's reserved sea hex stays open however many
// bases follow.
struct Plan {
  std::array<BaseSpot, FIRST_UNIT_RECORD> bases{};
  std::vector<uint8_t> land = std::vector<uint8_t>(MAP_CELL_COUNT, 0);      // cover terrain, 0 sea
  std::vector<uint8_t> keepSea = std::vector<uint8_t>(MAP_CELL_COUNT, 0);   // never land
  std::vector<uint8_t> taken = std::vector<uint8_t>(MAP_CELL_COUNT, 0);     // a base stands there
};

int Index(int x, int y) { return HexMapBuilder::Index(x, y); }

// Accepts 2 to MAP_SIZE - 4 in both directions, leaving two cells free at the low edges and three
// at the high ones.
bool Inside(int x, int y) {
  return x >= MAP_EDGE_MARGIN && y >= MAP_EDGE_MARGIN && x < MAP_SIZE - 1 - MAP_EDGE_MARGIN &&
         y < MAP_SIZE - 1 - MAP_EDGE_MARGIN;
}

// The straight-line distance in grid coordinates, not a count of hex steps, from a point to the
// nearest spot on the segment, rounded to a whole number.
int DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // Projects the point on the line as a fraction of the segment. Clamping to 0..1 makes a point
  // beyond an end measure to that end, and a segment of no length counts as its first point
  // instead of dividing by zero.
  double t = length == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return static_cast<int>(std::sqrt(ex * ex + ey * ey) + 0.5);
}

// Cells the new land keeps off: the demo's islands and a belt round them, its lanes.
void MarkDemoWaters(Plan& plan) {
  // The demo map is built into a scratch buffer just to find its land; the caller's cells are not
  // involved. The buffer needs room for the whole map.
  std::vector<HexCell> demo(MAP_CELL_COUNT);
  BuildDemoHexMap(demo.data());
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      // A side summary of zero or less is taken as open sea, so only the other cells spread a belt
      // round themselves.
      if (demo[static_cast<size_t>(Index(x, y))].sideSummary <= 0) continue;
      for (int dx = -DEMO_ISLAND_CLEARANCE; dx <= DEMO_ISLAND_CLEARANCE; ++dx) {
        for (int dy = -DEMO_ISLAND_CLEARANCE; dy <= DEMO_ISLAND_CLEARANCE; ++dy) {
          const int nx = x + dx, ny = y + dy;
          // The belt of a cell near the border reaches past the map, and Index must not be given
          // such coordinates.
          if (nx >= 0 && ny >= 0 && nx < MAP_SIZE && ny < MAP_SIZE) plan.keepSea[static_cast<size_t>(Index(nx, ny))] = 1;
        }
      }
    }
  }
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      for (const auto& lane : DEMO_LANES) {
        if (DistanceToSegment({x, y}, lane[0], lane[1]) <= DEMO_LANE_CLEARANCE) {
          plan.keepSea[static_cast<size_t>(Index(x, y))] = 1;
        }
      }
    }
  }
}

// The point at fraction t of the path's whole length, so bases are spaced by distance and not by
// the number of corners. On zone 1's path the two legs are about 35.4 and 34.5 long; t = 0.5 asks
// for 35.0, which is 0.987 of the first leg, and gives (112, 12).
Point PointAlong(const ZonePath& path, double t) {
  std::vector<Point> points(path.points);
  std::vector<double> lengths;
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
    lengths.push_back(std::sqrt(dx * dx + dy * dy));
    total += lengths.back();
  }
  double along = t * total;
  for (size_t i = 1; i < points.size(); ++i) {
    // The last leg takes whatever remains, even if rounding leaves the distance slightly past its
    // end; the min below then stops at the end point.
    if (along <= lengths[i - 1] || i + 1 == points.size()) {
      const double f = lengths[i - 1] == 0 ? 0 : std::min(1.0, along / lengths[i - 1]);
      // Adding one half before the cast rounds to the nearest cell, which holds only because the
      // map coordinates are not negative.
      return {static_cast<int>(points[i - 1].x + f * (points[i].x - points[i - 1].x) + 0.5),
              static_cast<int>(points[i - 1].y + f * (points[i].y - points[i - 1].y) + 0.5)};
    }
    along -= lengths[i - 1];
  }
  return points.back();
}

// A hex for a base: sea now, clear of the demo's waters and other bases, with one
// neighbour that stays open sea so the base keeps a coast. Searched in rings outward,
// first within the zone's theatre box (zones 1-7), then anywhere.
bool FindBaseHex(Plan& plan, Point wanted, int direction, int zone, BaseSpot& spot) {
  // Zone 0 has no theatre box to keep to, so it starts with the unrestricted pass. The others use
  // it only when no cell of their box within 30 rings will do.
  for (int pass = zone >= 1 ? 0 : 1; pass < 2; ++pass) {
  for (int radius = 0; radius <= 30; ++radius) {
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy) {
        // Looks only at the rim of the square, as the inner cells were tried at smaller radii. The
        // first cell that fits is therefore on the nearest ring.
        if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
        const int x = wanted.x + dx, y = wanted.y + dy;
        if (!Inside(x, y)) continue;
        const size_t cell = static_cast<size_t>(Index(x, y));
        // The reserved sea is refused as well as land and other bases, so a new base cannot close
        // the coast of an earlier one.
        if (plan.keepSea[cell] || plan.land[cell] || plan.taken[cell]) continue;
        if (pass == 0 && GetHexTheatreBox(x, y) != zone) continue;
        // Tries all six neighbours, starting from the caller's direction, so that the bases do not
        // all open to the same side. The neighbour may already be reserved as sea, so two bases
        // can share one sea hex.
        for (int turn = 0; turn < 6; ++turn) {
          int sx = 0, sy = 0;
          if (!HexMapBuilder::NeighbourHex(x, y, (direction + turn) % 6, &sx, &sy) || !Inside(sx, sy)) continue;
          const size_t sea = static_cast<size_t>(Index(sx, sy));
          if (plan.land[sea] || plan.taken[sea]) continue;
          spot.x = static_cast<int16_t>(x);
          spot.y = static_cast<int16_t>(y);
          spot.seaX = static_cast<int16_t>(sx);
          spot.seaY = static_cast<int16_t>(sy);
          // Claims both hexes at once: the base hex against other bases, the sea hex against land
          // raised later, including this base's own. BuildTaskForces puts forces on that sea hex
          // and relies on it staying open.
          plan.taken[cell] = 1;
          plan.keepSea[sea] = 1;
          return true;
        }
      }
    }
  }
  }
  // No hex was found in either pass. Neither the spot nor the grids have been changed, so the base
  // stays unplaced.
  return false;
}

// Land round a base: the base hex and some of its neighbours, more for the big places.
void RaiseLand(Plan& plan, const BaseSpot& spot, int neighbours, uint8_t terrain, Lcg& random) {
  // The base hex becomes land whatever the number of neighbours, and FindBaseHex has made sure
  // that it is not reserved sea.
  plan.land[static_cast<size_t>(Index(spot.x, spot.y))] = terrain;
  // Drawn even when no neighbours are wanted, so each call uses exactly one number.
  const int start = random.Below(6);
  for (int k = 0; k < neighbours && k < 6; ++k) {
    int nx = 0, ny = 0;
    if (!HexMapBuilder::NeighbourHex(spot.x, spot.y, (start + k) % 6, &nx, &ny) || !Inside(nx, ny)) continue;
    const size_t cell = static_cast<size_t>(Index(nx, ny));
    // A refused neighbour still uses up its turn, so an island can come out smaller than asked.
    // Land already raised by another base is not refused: the hex then takes the later base's
    // terrain.
    if (plan.keepSea[cell] || plan.taken[cell]) continue;
    plan.land[cell] = terrain;
  }
}

// These ids get fixed sizes and large stocks and come first in BasesOfSide. Four belong to the
// Japanese side and five to the Allied one, so code that picks among a list's first four entries
// lands on main bases when all are placed.
bool IsMainBase(int id) {
  for (int main : {342, 344, 356, 384, 413, 473, 766, 852, 887}) {
    if (id == main) return true;
  }
  return false;
}

// Bases the rules send ships to as rear ports, depots and forward bases: they need a
// harbour and a field from the start.
bool IsNamedPort(int id) {
  // Only raises the minimum: MakePlan lifts the port to at least 4 and the airfield to at least 3,
  // and keeps higher rolls.
  for (int port : {344, 421, 471, 540, 614, 764, 767, 774, 775, 780, 839, 850, 851, 853, 856, 871, 875, 891}) {
    if (id == port) return true;
  }
  return false;
}

Plan MakePlan() {
  Plan plan;
  // Has to come before any base is placed, since the search and the raising of land both consult
  // the reserved cells.
  MarkDemoWaters(plan);
  Lcg random(0x5EA5u);
  for (int zone = 0; zone < 8; ++zone) {
    // Japanese-held first, nearest the path's start, each side in id order.
    std::vector<int> ids;
    for (int side : {SIDE_J, SIDE_A}) {
      // Ids are gathered for one side after the other, so the first part of the path goes to the
      // Japanese side and the rest to the Allied one. Zones are also placed in turn, and an
      // earlier zone has first claim on a disputed hex.
      for (int id = FIRST_BASE_RECORD; id < FIRST_UNIT_RECORD; ++id) {
        int holder = 0;
        if (ZoneOfBase(id, &holder) == zone && holder == side) ids.push_back(id);
      }
    }
    const ZonePath& path = ZONE_PATHS[zone];
    for (size_t k = 0; k < ids.size(); ++k) {
      const int id = ids[k];
      BaseSpot& spot = plan.bases[static_cast<size_t>(id)];
      // Spreads the ids evenly from 0 to 1: with five ids the third, k = 2, gets 2 / 4 = 0.5. A
      // single id would divide by zero and takes the middle.
      const double t = ids.size() == 1 ? 0.5 : static_cast<double>(k) / static_cast<double>(ids.size() - 1);
      Point wanted = PointAlong(path, t);
      // The shift of up to four cells each way can lead off the map; that is harmless, because
      // FindBaseHex skips cells that are not Inside.
      wanted.x += random.Between(-4, 4);
      wanted.y += random.Between(-4, 4);
      // A base without a hex keeps x = 0 and is left out of every later list. It also skips the
      // draws below, so the bases after it roll other sizes.
      if (!FindBaseHex(plan, wanted, id % 6, zone, spot)) continue;
      int holder = 0;
      spot.zone = static_cast<uint8_t>(ZoneOfBase(id, &holder));
      spot.side = static_cast<uint8_t>(holder);
      spot.nationality = holder == SIDE_J ? (zone >= 5 ? NATIONALITY_IJ_ARMY : NATIONALITY_IJ_NAVY)
                                          : AlliedNationality(id, zone);
      const bool main = IsMainBase(id);
      // A main base takes its fixed size without a draw. Otherwise two rolls in ten give no port,
      // and the rest give 1 to 6; the airfield is rolled in the same way.
      spot.port = static_cast<uint8_t>(main ? 9 : random.Below(10) < 2 ? 0 : random.Between(1, 6));
      spot.airfield = static_cast<uint8_t>(main ? 8 : random.Below(10) < 2 ? 0 : random.Between(1, 6));
      if (spot.port == 0 && spot.airfield == 0) spot.airfield = 1;  // no bare beaches at the start
      if (IsNamedPort(id)) {
        spot.port = std::max<uint8_t>(spot.port, 4);
        spot.airfield = std::max<uint8_t>(spot.airfield, 3);
      }
      spot.forts = static_cast<uint8_t>(main ? 4 : random.Below(4));
      // Gives 1 to 4 and never 0, because 0 in the land grid means sea.
      const uint8_t terrain = static_cast<uint8_t>(1 + (zone + id) % 4);
      RaiseLand(plan, spot, main || zone == 0 ? 5 : random.Below(4), terrain, random);
    }
  }
  return plan;
}

const Plan& GetPlan() {
  // Made on the first call and kept for the life of the program. The tables and the map both come
  // here, so they cannot get different layouts.
  static const Plan plan = MakePlan();
  return plan;
}

// Indexes without a check, so the id has to lie in 0 to FIRST_UNIT_RECORD - 1. An unplaced base
// comes back as a spot of zeros.
const BaseSpot& Base(int id) { return GetPlan().bases[static_cast<size_t>(id)]; }

// The range is tested first, which makes this safe to ask of any location id.
bool IsPlacedBase(int id) { return id >= FIRST_BASE_RECORD && id < FIRST_UNIT_RECORD && Base(id).x != 0; }

// The side's placed bases, main bases first, then by id.
std::vector<int> BasesOfSide(int side, bool withPort, bool withAirfield) {
  std::vector<int> bases;
  // Two runs over the same ids, main bases and then the rest. Callers depend on that order when
  // they take one of the first four entries.
  for (int pass = 0; pass < 2; ++pass) {
    for (int id = FIRST_BASE_RECORD; id < FIRST_UNIT_RECORD; ++id) {
      if (!IsPlacedBase(id) || Base(id).side != side || IsMainBase(id) != (pass == 0)) continue;
      if (withPort && Base(id).port == 0) continue;
      if (withAirfield && Base(id).airfield == 0) continue;
      bases.push_back(id);
    }
  }
  return bases;
}

// ---- leaders ----

class LeaderRoll {
 public:
  explicit LeaderRoll(LeaderData& leaders) : leaders_(leaders) {}
  // type: 1 HQ, 2 large unit, 3 small unit, 4 task force, 5 ship, 6 air unit
  int Add(uint8_t nationality, int type) {
    // Leaders are numbered from 1 in the order they are asked for, so the order of the build steps
    // decides who gets which record. When the table is full the caller receives 0 and no record is
    // written.
    const int id = next_++;
    if (id >= static_cast<int>(LeaderData::RECORDS)) return 0;
    const bool japanese = nationality <= NATIONALITY_IJ_NAVY;
    const bool naval = nationality == NATIONALITY_IJ_NAVY || nationality == NATIONALITY_US_NAVY;
    // The rank is a starting value for the service, a step for the post and 0 or 1 at random. A
    // Japanese naval headquarters leader has 17 + 5, so 22 or 23; a Japanese army air unit leader
    // has 5 + 1, so 6 or 7.
    const int low = japanese ? (naval ? 17 : 5) : (naval ? 24 : 32);
    const int rank = low + (type == 1 ? 5 : type == 2 ? 3 : type == 4 ? 4 : 1) + random_.Below(2);
    leaders_.SetText(H::tLeaderName, id, Initialled(MakeWord(static_cast<uint32_t>(id) * 31u, 2 + id % 2), id));
    // One draw after another, in the order written, so the roll stays the same.
    const int skill = random_.Between(35, 80);
    const int inspiration = random_.Between(35, 80);
    const int navalSkill = random_.Between(naval ? 45 : 5, naval ? 85 : 30);
    const int air = random_.Between(type == 6 ? 50 : 15, type == 6 ? 85 : 60);
    const int land = random_.Between(naval ? 5 : 45, naval ? 30 : 85);
    const int admin = random_.Between(35, 80);
    const int aggression = random_.Between(30, 80);
    SetColumns(leaders_, id,
               {{H::o_rank, rank}, {H::o_Nation, nationality}, {H::o_Type, type}, {H::o_Skill, skill},
                {H::o_Morale, inspiration}, {H::o_Naval, navalSkill}, {H::o_Air, air}, {H::o_Land, land},
                {H::o_Admin, admin}, {H::o_Aggression, aggression}, {H::o_Value, 10}});
    return id;
  }

 private:
  LeaderData& leaders_;
  Lcg random_{0x1EADu};
  int next_ = 1;
};

// ---- devices ----

struct DeviceRow {
  int id;
  const char* name;
  int type, range, effect, penetration, accuracy, ceiling, antiArmor, antiSoft;
};

// Ground, naval and air devices: enough kinds for every table that names one.
constexpr DeviceRow DEVICES[] = {
    {1, "7.7mm MG", 0, 1, 8, 1, 40, 0, 0, 0},          {2, "12.7mm MG", 0, 1, 12, 2, 40, 0, 0, 0},
    {3, "20mm Wing Cannon", 0, 1, 20, 4, 30, 0, 0, 0},  {4, "250kg Bomb", 3, 0, 250, 10, 0, 0, 0, 0},
    {5, "500lb Bomb", 3, 0, 230, 10, 0, 0, 0, 0},       {6, "1000lb Bomb", 3, 0, 450, 20, 0, 0, 0, 0},
    {7, "Aerial Torpedo", 16, 1, 500, 40, 30, 0, 0, 0}, {8, "Drop Tank", 5, 0, 200, 0, 0, 0, 0, 0},
    {9, "25mm AA Gun", 12, 2, 8, 3, 20, 15000, 0, 0},   {10, "40mm AA Gun", 12, 3, 14, 5, 25, 20000, 0, 0},
    {11, "5in DP Gun", 17, 9, 32, 12, 40, 30000, 0, 0}, {12, "6in Naval Gun", 18, 12, 60, 25, 38, 0, 0, 0},
    {13, "8in Naval Gun", 18, 16, 110, 40, 35, 0, 0, 0}, {14, "14in Naval Gun", 18, 20, 600, 300, 30, 0, 0, 0},
    {15, "16in Naval Gun", 18, 22, 900, 400, 30, 0, 0, 0}, {16, "Ship Torpedo", 16, 5, 400, 40, 25, 0, 0, 0},
    {17, "Depth Charges", 20, 0, 100, 0, 30, 0, 0, 0},  {18, "Naval Mine", 21, 0, 300, 0, 0, 0, 0, 0},
    {19, "3in Gun", 17, 6, 12, 4, 35, 12000, 0, 0},     {20, "Rifle Squad", 23, 0, 3, 0, 0, 0, 1, 3},
    {21, "Engineer Squad", 24, 0, 3, 0, 0, 0, 2, 3},    {22, "Support Squad", 23, 0, 0, 0, 0, 0, 0, 0},
    {23, "Light Tank", 22, 1, 12, 4, 0, 0, 8, 6},       {24, "Medium Tank", 22, 1, 20, 8, 0, 0, 12, 8},
    {25, "75mm Field Gun", 19, 8, 20, 6, 0, 0, 6, 10},  {26, "105mm Howitzer", 19, 10, 32, 8, 0, 0, 8, 16},
    {27, "150mm Howitzer", 19, 12, 48, 10, 0, 0, 10, 22}, {28, "Coastal Gun", 19, 14, 80, 30, 0, 0, 10, 10},
    {29, "Truck Column", 25, 0, 0, 0, 0, 0, 0, 0},      {30, "Mortar Section", 19, 2, 8, 2, 0, 0, 2, 6},
    {31, "Machinegun Section", 23, 1, 6, 1, 0, 0, 1, 5}, {32, "Heavy AA Gun", 12, 4, 30, 10, 30, 30000, 0, 0},
    {250, "Engineers", 24, 0, 2, 0, 0, 0, 1, 2},        {254, "Aviation Support", 23, 0, 0, 0, 0, 0, 0, 0},
};

void FillDevices(DeviceData& devices) {
  for (const DeviceRow& d : DEVICES) {
    devices.SetText(D::tDeviceName, d.id, d.name);
    // Available from January 1938.
    SetColumns(devices, d.id,
               {{D::d_Type, d.type}, {D::d_LoadCost, 1 + d.effect / 100}, {D::d_Range, d.range}, {D::d_Effect, d.effect},
                {D::d_Pen, d.penetration}, {D::d_Accuracy, d.accuracy}, {D::d_Available, 3801}, {D::d_Ceiling, d.ceiling},
                {D::d_AntiArmor, d.antiArmor}, {D::d_AntiSoft, d.antiSoft}, {D::d_BuildRate, 20}, {D::d_Pool, 400}});
  }
}

// ---- ship classes and ships ----

// A weapon mount of a class or ship: device, mounts, facing, ammunition, turrets.
using Mount = std::array<int, 5>;
// The columns follow the order of the values in Mount, here and in the ship columns below.
// SetSlotRows matches them by position alone, so a swap would put ammunition into facing without
// any error.
constexpr std::array<SC, 5> CLASS_MOUNT_COLUMNS = {SC::w_DC, SC::w_NW, SC::w_Facing, SC::w_Ammo, SC::w_Turrets};
constexpr std::array<S, 5> SHIP_MOUNT_COLUMNS = {S::w_DC, S::w_NW, S::w_Facing, S::w_Ammo, S::w_Turrets};

// A pattern for all classes of one ship type on one side. The order of the rows and their class
// counts fix the class ids, which RowOf works out again from the same tables.
struct NavyRow {
  int type;
  const char* kind;  // appended to the class name
  // Classes times ships per class gives the ships built. The percentage is the chance that a ship
  // not put in a task force arrives later; 0 means that such a ship is present from the start.
  int classes, shipsPerClass, delayedPercent;
  int maxSpeed, cruiseSpeed, maneuver, endurance, fuel, durability, capacity, belt, deck, tower;
  std::initializer_list<Mount> mounts;
};

// One side's fleet by ship type: how many classes, how many ships each, how they fight.
const NavyRow JAPANESE_NAVY[] = {
    {SHIP_CV, "CV", 3, 3, 20, 32, 16, 4, 9000, 4000, 75, 72, 100, 50, 0, {{11, 8, 0, 40, 4}, {9, 24, 0, 60, 12}}},
    {SHIP_CVL, "CVL", 2, 3, 30, 28, 16, 5, 8000, 2500, 45, 30, 0, 30, 0, {{11, 4, 0, 40, 2}, {9, 12, 0, 60, 6}}},
    {SHIP_BB, "BB", 3, 4, 20, 26, 16, 3, 9000, 5000, 160, 0, 300, 120, 300, {{14, 8, 0, 100, 4}, {11, 12, 0, 40, 6}}},
    {SHIP_CA, "CA", 4, 4, 0, 34, 16, 6, 8000, 2600, 60, 0, 100, 35, 100, {{13, 10, 0, 30, 5}, {16, 8, 1, 2, 2}}},
    {SHIP_CL, "CL", 4, 5, 10, 33, 16, 7, 6000, 1500, 35, 0, 60, 25, 60, {{12, 6, 0, 40, 6}, {16, 8, 1, 2, 2}}},
    {SHIP_DD, "DD", 8, 12, 20, 35, 16, 9, 5000, 500, 12, 0, 0, 0, 0, {{11, 6, 0, 40, 3}, {16, 9, 1, 2, 3}, {17, 1, 5, 10, 1}}},
    {SHIP_SS, "SS", 6, 10, 30, 23, 10, 5, 12000, 400, 8, 0, 0, 0, 0, {{16, 8, 1, 2, 1}}},
    {SHIP_AV, "AV", 1, 4, 0, 28, 14, 4, 8000, 2000, 30, 24, 0, 0, 0, {{9, 8, 0, 60, 4}}},
    {SHIP_MSW, "MSW", 2, 12, 20, 20, 12, 6, 2500, 200, 6, 0, 0, 0, 0, {{19, 2, 0, 40, 2}, {17, 1, 5, 8, 1}}},
    {SHIP_PC, "PC", 2, 15, 30, 18, 12, 6, 3000, 150, 5, 0, 0, 0, 0, {{19, 1, 0, 40, 1}, {17, 1, 5, 12, 1}}},
    {SHIP_PT, "PT", 1, 24, 30, 38, 20, 9, 500, 30, 2, 0, 0, 0, 0, {{16, 2, 1, 1, 2}, {2, 2, 0, 60, 1}}},
    {SHIP_AO, "AO", 2, 12, 20, 18, 12, 2, 12000, 3000, 20, 9000, 0, 0, 0, {{19, 2, 0, 30, 2}}},
    {SHIP_AP, "AP", 2, 30, 20, 15, 10, 2, 9000, 1000, 14, 3000, 0, 0, 0, {{9, 2, 0, 40, 1}}},
    {SHIP_AK, "AK", 8, 70, 15, 12, 8, 2, 7000, 900, 12, 4500, 0, 0, 0, {{9, 2, 0, 40, 1}}},
    {SHIP_TK, "TK", 2, 40, 15, 13, 9, 2, 9000, 2000, 14, 8000, 0, 0, 0, {{9, 2, 0, 40, 1}}},
    {SHIP_AG, "Barge", 1, 300, 20, 7, 5, 2, 300, 20, 2, 150, 0, 0, 0, {{2, 1, 0, 40, 1}}},
};

const NavyRow ALLIED_NAVY[] = {
    {SHIP_CV, "CV", 3, 5, 50, 33, 15, 4, 12000, 4500, 80, 90, 100, 60, 0, {{11, 8, 0, 40, 4}, {10, 20, 0, 60, 10}}},
    {SHIP_CVE, "CVE", 3, 15, 90, 18, 12, 3, 10000, 1500, 25, 28, 0, 0, 0, {{11, 1, 0, 40, 1}, {10, 8, 0, 60, 4}}},
    {SHIP_BB, "BB", 4, 4, 40, 27, 15, 3, 12000, 5500, 170, 0, 330, 130, 330, {{15, 9, 0, 100, 3}, {11, 16, 0, 40, 8}}},
    {SHIP_CA, "CA", 4, 5, 30, 32, 15, 6, 10000, 2800, 60, 0, 100, 40, 100, {{13, 9, 0, 30, 3}, {11, 8, 0, 40, 4}}},
    {SHIP_CL, "CL", 5, 6, 50, 32, 15, 6, 9000, 2000, 40, 0, 100, 40, 100, {{12, 12, 0, 40, 4}, {11, 8, 0, 40, 4}}},
    {SHIP_DD, "DD", 10, 25, 70, 36, 15, 9, 6000, 500, 12, 0, 0, 0, 0, {{11, 5, 0, 40, 5}, {16, 10, 1, 2, 2}, {17, 1, 5, 12, 1}}},
    {SHIP_SS, "SS", 8, 20, 70, 20, 10, 5, 11000, 400, 8, 0, 0, 0, 0, {{16, 10, 1, 2, 1}}},
    {SHIP_APD, "APD", 1, 20, 80, 23, 12, 7, 4000, 400, 10, 200, 0, 0, 0, {{19, 3, 0, 40, 3}}},
    {SHIP_MSW, "MSW", 3, 20, 60, 18, 12, 6, 3000, 200, 6, 0, 0, 0, 0, {{19, 1, 0, 40, 1}, {17, 1, 5, 8, 1}}},
    {SHIP_PC, "PC", 2, 30, 60, 19, 12, 6, 3000, 150, 5, 0, 0, 0, 0, {{19, 1, 0, 40, 1}, {17, 1, 5, 12, 1}}},
    {SHIP_PT, "PT", 3, 60, 80, 40, 20, 9, 500, 30, 2, 0, 0, 0, 0, {{16, 4, 1, 1, 4}, {2, 2, 0, 60, 1}}},
    {SHIP_AO, "AO", 3, 20, 50, 18, 12, 2, 12000, 3000, 20, 9000, 0, 0, 0, {{19, 2, 0, 30, 2}}},
    {SHIP_AP, "AP", 3, 30, 50, 16, 12, 2, 10000, 1200, 16, 3500, 0, 0, 0, {{19, 2, 0, 40, 2}}},
    {SHIP_AK, "AK", 8, 120, 60, 11, 8, 2, 8000, 1000, 12, 5000, 0, 0, 0, {{19, 1, 0, 40, 1}}},
    {SHIP_LST, "LST", 2, 60, 90, 11, 8, 2, 7000, 800, 12, 2000, 0, 0, 0, {{10, 2, 0, 60, 2}}},
    {SHIP_LCI, "LCI", 2, 60, 90, 14, 10, 4, 4000, 200, 4, 200, 0, 0, 0, {{9, 2, 0, 60, 2}}},
    {SHIP_LCT, "LCT", 1, 80, 90, 8, 6, 2, 700, 40, 3, 300, 0, 0, 0, {{2, 2, 0, 60, 1}}},
};

// A ship as the later steps need it: its record in the ship table, its class, the ship type that
// recipes and carrier groups look for, and its side.
struct ShipPlan {
  int id, classId, type, side;
};

// The variant, counted from 0 within the row, sets sister classes slightly apart. The fourth
// Japanese DD class has variant 3: speed 35 + 1 = 36, endurance 5000 + 1500 = 6500 and durability
// 12 + 3 = 15.
int AddShipClass(ShipClassData& classes, int id, const NavyRow& row, int side, int variant) {
  classes.SetText(SC::tClassName, id, MakeWord(static_cast<uint32_t>(id) * 17u + 3u, 2) + " class " + row.kind);
  SetColumns(classes, id,
             {{SC::c_Type, row.type}, {SC::c_MaxSpeed, row.maxSpeed + variant % 2}, {SC::c_CruiseSpeed, row.cruiseSpeed},
              {SC::c_Manuever, row.maneuver}, {SC::c_Endurance, row.endurance + 500 * variant}, {SC::c_Fuel, row.fuel},
              {SC::c_Durability, row.durability + variant}, {SC::c_Capacity, row.capacity},
              {SC::c_FirstMonth, 1 + (id % 12)}, {SC::c_FirstYear, side == SIDE_J ? 34 + variant : 36 + variant},
              {SC::c_BeltArmor, row.belt}, {SC::c_DeckArmor, row.deck}, {SC::c_TowerArmor, row.tower},
              {SC::c_BitMap, 1 + id % 200}, {SC::c_Upgrade, id}});
  SetSlotRows(classes, id, CLASS_MOUNT_COLUMNS, row.mounts);
  return id;
}

// Arrival YYMMDD of a reinforcement: spread over 1942-1944.
int ArrivalDate(Lcg& random) { return (42 + random.Below(3)) * 10000 + random.Between(1, 12) * 100 + random.Between(1, 28); }

// ---- the whole scenario ----

struct HqPlace {
  int id;
  int side;
  uint8_t nationality;
  int base;      // the base whose hex it stands in
  // The value 57 means kind 5, radius 7. Theatre headquarters have 109, whose tens come to 10, so
  // no test for one of the other kinds matches them.
  int capacity;  // kind in the tens, command radius in the units
  int parent;
};

class FullSizeBuilder {
 public:
  // Keeps a reference to the images, which therefore have to outlive the builder.
  explicit FullSizeBuilder(ScenarioImages& images) : images_(images), leaders_(images.leaders) {}

  // Headquarters come before units and air groups, which ask HqFor for a superior, and fleets come
  // before air, which needs the list of carriers. The sequence also settles who is served first if
  // the leader table runs out.
  void Build() {
    FillDevices(images_.devices);
    BuildBases();
    BuildHeadquarters();
    BuildUnits();
    BuildFleets();
    BuildAir();
    BuildCampaign();
  }

 private:
  ScenarioImages& images_;
  LeaderRoll leaders_;

  // The theatre headquarters of a side's zone; the home islands answer to the fleet.
  static int TheatreHq(int side, int zone) {
    // Indexed by zone, 0 to 7. These ids repeat those in the THEATRES list of BuildHeadquarters,
    // and the two have to be changed together or bases would answer to the wrong headquarters.
    constexpr int JAPANESE[8] = {27, 5, 20, 27, 4, 75, 7, 3};
    constexpr int ALLIED[8] = {102, 101, 102, 103, 107, 105, 106, 128};
    return side == SIDE_J ? JAPANESE[zone] : ALLIED[zone];
  }
  // Used only by BuildUnits. Leaders, the base layout and the task forces have generators of their
  // own, so a change in the draws of one does not disturb the others.
  Lcg random_{0xF011u};
  std::vector<HqPlace> hqs_;
  std::vector<ShipPlan> ships_;

  static constexpr std::array<L, 2> TOE_COLUMNS = {L::w_DC, L::w_NW};

  // Writes the columns that bases, headquarters, units and task forces have in common; all four
  // live in the location table and differ by record range and type.
  void Place(int id, const std::string& name, int type, uint8_t nationality, int x, int y) {
    LocationData& l = images_.locations;
    l.SetText(L::tLocationName, id, name);
    l.Set(L::l_Type, id, type);
    l.Set(L::l_cNat, id, nationality);
    l.Set(L::l_LocX, id, x);
    l.Set(L::l_LocY, id, y);
  }

  // Gives the holder's column the full points and the other side's column half of them, rounded
  // down: a main base is worth 1000 to its holder and 500 to the opponent.
  void SetSide(int id, int side, int points) {
    images_.locations.Set(side == SIDE_J ? L::l_JVic : L::l_AVic, id, points);
    images_.locations.Set(side == SIDE_J ? L::l_AVic : L::l_JVic, id, points / 2);
  }

  void BuildBases() {
    LocationData& l = images_.locations;
    for (int id = FIRST_BASE_RECORD; id < FIRST_UNIT_RECORD; ++id) {
      if (!IsPlacedBase(id)) continue;
      const BaseSpot& b = Base(id);
      const std::string word = MakeWord(static_cast<uint32_t>(id) * 7919u, 2 + id % 2);
      const std::string name = b.port >= 5 ? "Port " + word : b.port == 0 && b.airfield > 0 ? word + " Field" : word;
      // MakePlan leaves no base without both port and airfield, so a port of 0 means a pure
      // airfield, and its name and type follow from that.
      Place(id, name, b.port == 0 && b.airfield > 0 ? LOC_TYPE_PRIMARY_AIRFIELD : LOC_TYPE_BASE, b.nationality, b.x,
            b.y);
      const bool main = IsMainBase(id);
      // A port of 4 with an airfield of 3 gets 2000 + 1500 * 7 = 12,500 supply, a daily 125, and
      // 4,000 fuel.
      const int supply = main ? 150000 : 2000 + 1500 * (b.port + b.airfield);
      // Ports and airfields can grow two sizes; bases answer to their theatre's headquarters.
      SetColumns(l, id,
                 {{L::l_Port, b.port}, {L::l_PortBuild, b.port == 0 ? 0 : std::min(9, b.port + 2)},
                  {L::l_Airfield, b.airfield}, {L::l_AirfieldBuild, b.airfield == 0 ? 0 : std::min(9, b.airfield + 2)},
                  {L::l_Forts, b.forts}, {L::l_Supply, supply}, {L::l_Fuel, main ? 200000 : 1000 * b.port},
                  {L::l_DaySupply, supply / 100}, {L::l_Experience, 50}, {L::l_Morale, 60}, {L::l_Readiness, 80},
                  {L::l_cHQ, TheatreHq(b.side, b.zone)}});
      SetSide(id, b.side, main ? 1000 : 10 + 20 * b.port + 10 * b.airfield);
      // AA guns by the forts, support squads by the port.
      SetSlotRows(l, id, TOE_COLUMNS, {{9, main ? 24 : 2 * b.forts}, {22, main ? 60 : 4 + 2 * b.port}});
    }
  }

  // The side's placed bases of a zone; the zone's first base of the side when it has none.
  int BaseInZone(int side, int zone, int k) {
    std::vector<int> bases;
    for (int id : BasesOfSide(side, false, false)) {
      if (Base(id).zone == zone) bases.push_back(id);
    }
    // When the side holds nothing in the zone, its whole list is used instead. k wraps round by
    // the list's length, so any non-negative k will do, but the side needs at least one placed
    // base.
    if (bases.empty()) bases = BasesOfSide(side, false, false);
    return bases[static_cast<size_t>(k) % bases.size()];
  }

  void AddHq(const HqPlace& hq, const std::string& name) {
    const BaseSpot& b = Base(hq.base);
    Place(hq.id, name, LOC_TYPE_HQ, hq.nationality, b.x, b.y);
    LocationData& l = images_.locations;
    // A location takes its side from its headquarters, read in id order, so a parent
    // of a higher id would not have its side yet: such a headquarters heads itself,
    // as the theatre headquarters do, and takes its side from its nationality.
    l.Set(L::l_cHQ, hq.id, hq.parent > 0 && hq.parent < hq.id ? hq.parent : hq.id);
    l.Set(L::l_cLeader, hq.id, leaders_.Add(hq.nationality, 1));
    l.Set(L::l_Capacity, hq.id, hq.capacity);
    // Keeps only the kind's last digit: capacity 35 gives 40 + 3 = 43, and a theatre's 109 gives
    // 40 + 0 = 40.
    l.Set(L::l_Suffix, hq.id, 40 + hq.capacity / 10 % 10);
    l.Set(L::l_Supply, hq.id, 20000);
    l.Set(L::l_Experience, hq.id, 55);
    l.Set(L::l_Morale, hq.id, 60);
    l.Set(L::l_Readiness, hq.id, 80);
    l.SetSlot(L::w_DC, hq.id, 0, 22);
    l.SetSlot(L::w_NW, hq.id, 0, 30);
    // Without this entry HqFor could not hand the headquarters out. Theatres are added first and
    // so come first among the matches.
    hqs_.push_back(hq);
  }

  // Theatre command headquarters stand at their main bases; the others spread over
  // their zone, each under its zone's theatre headquarters.
  void BuildHeadquarters() {
    struct Theatre {
      int hq, zone, mainBase, side;
      uint8_t nationality;
      const char* name;
    };
    const Theatre THEATRES[] = {
        {5, 1, 342, SIDE_J, NATIONALITY_IJ_NAVY, "Northern Fleet"},   {20, 2, 342, SIDE_J, NATIONALITY_IJ_NAVY, "Eastern Fleet"},
        {27, 3, 342, SIDE_J, NATIONALITY_IJ_NAVY, "Combined Fleet"},  {4, 4, 342, SIDE_J, NATIONALITY_IJ_ARMY, "Southern Army"},
        {75, 5, 342, SIDE_J, NATIONALITY_IJ_ARMY, "Western Army"},    {7, 6, 384, SIDE_J, NATIONALITY_IJ_ARMY, "Continental Army"},
        {3, 7, 356, SIDE_J, NATIONALITY_IJ_ARMY, "Frontier Army"},    {101, 1, 852, SIDE_A, NATIONALITY_US_NAVY, "North Pacific Area"},
        {102, 2, 852, SIDE_A, NATIONALITY_US_NAVY, "Pacific Fleet"},  {103, 3, 852, SIDE_A, NATIONALITY_US_ARMY, "South Pacific Area"},
        {107, 4, 766, SIDE_A, NATIONALITY_AUSTRALIAN, "Southern Command"}, {105, 5, 473, SIDE_A, NATIONALITY_BRITISH, "Western Command"},
        {106, 6, 413, SIDE_A, NATIONALITY_CHINESE, "Central Front"},  {128, 7, 887, SIDE_A, NATIONALITY_SOVIET, "Far East Front"},
    };
    // Marks the ids written as theatres, so that the numbered loop below does not overwrite them.
    int theatreOf[MAX_HQ_SLOTS]{};
    for (const Theatre& t : THEATRES) {
      AddHq({t.hq, t.side, t.nationality, t.mainBase, 100 + 9, 0}, t.name);
      theatreOf[t.hq] = 1;
    }
    for (int side : {SIDE_J, SIDE_A}) {
      const int first = side == SIDE_J ? full_size::FIRST_JAPANESE_HQ : full_size::FIRST_ALLIED_HQ;
      const int last = side == SIDE_J ? full_size::LAST_JAPANESE_HQ : full_size::LAST_ALLIED_HQ;
      int k = 0;
      // k advances even when a theatre id is skipped, so the zone, kind and radius of a
      // headquarters depend only on how far its id is from the first one.
      for (int id = first; id <= last; ++id, ++k) {
        if (theatreOf[id]) continue;
        const int zone = 1 + k % 7;
        const Theatre* parent = nullptr;
        // Each side has exactly one theatre for each of the zones 1 to 7, so a parent is found
        // every time. Removing one from the list would leave a null pointer that is used just
        // below.
        for (const Theatre& t : THEATRES) {
          if (t.zone == zone && t.side == side) parent = &t;
        }
        // Corps, naval, amphibious and air headquarters in turn, radius 5-9.
        constexpr int KINDS[] = {0, 20, 30, 50};
        // With k = 9 the zone is 1 + 2 = 3, the kind KINDS[1] = 20 and the radius 5 + 4 = 9, so
        // the capacity is 29: the "10th" of its side, a "Fleet".
        const int capacity = KINDS[k % 4] + 5 + k % 5;
        uint8_t nationality = parent->nationality;
        if (id == 104) nationality = NATIONALITY_US_ARMY;
        // On the Japanese side the kind decides the service, whatever the theatre: corps belong to
        // the army, all others to the navy.
        if (side == SIDE_J) nationality = (capacity / 10 == 0) ? NATIONALITY_IJ_ARMY : NATIONALITY_IJ_NAVY;
        const int base = BaseInZone(side, zone, k / 7 + 1);
        const char* kind = capacity / 10 == 0 ? "Corps" : capacity / 10 == 2 ? "Fleet" : capacity / 10 == 3 ? "Amphib Force" : "Air Fleet";
        AddHq({id, side, nationality, base, capacity, parent->hq},
              std::to_string(k + 1) + Ordinal(k + 1) + " " + MakeWord(static_cast<uint32_t>(id) * 13u, 2).substr(0, 6) + " " + kind);
      }
    }
  }

  // The headquarters of a side that stands in the zone, turn by turn.
  int HqFor(int side, int zone, int k, bool air) {
    std::vector<int> matches;
    for (const HqPlace& hq : hqs_) {
      // The zone is that of the base where the headquarters stands, not the theatre it commands.
      // The Japanese theatres placed at base 342 thus serve zone 0, the home islands.
      if (hq.side != side || Base(hq.base).zone != zone) continue;
      if (air && hq.capacity / 10 != 5) continue;
      matches.push_back(hq.id);
    }
    // With nothing suitable in the zone, the whole side is searched, still for air headquarters
    // only if those were asked for. At least one has to exist, because the list's size is the
    // divisor below.
    if (matches.empty()) {
      for (const HqPlace& hq : hqs_) {
        if (hq.side == side && (!air || hq.capacity / 10 == 5)) matches.push_back(hq.id);
      }
    }
    return matches[static_cast<size_t>(k) % matches.size()];
  }

  // A unit's name is bare ("12th"): the game adds the type name of its suffix.
  struct UnitKind {
    int type, suffix;
    // Pairs of device id and count, written to the record's slots in this order.
    std::initializer_list<std::array<int, 2>> toe;
  };

  void BuildUnits() {
    const UnitKind KINDS[] = {
        {LOC_TYPE_INFANTRY, 74, {{20, 180}, {31, 40}, {30, 36}, {25, 24}, {22, 60}, {29, 20}}},
        {LOC_TYPE_INFANTRY, 75, {{20, 60}, {31, 12}, {30, 12}, {25, 8}, {22, 20}}},
        {LOC_TYPE_INFANTRY, 76, {{20, 36}, {31, 8}, {30, 6}, {22, 10}}},
        {LOC_TYPE_ENGINEER, 109, {{254, 40}, {250, 10}, {20, 10}, {9, 6}}},
        {LOC_TYPE_ENGINEER, 101, {{250, 30}, {21, 10}, {22, 6}}},
        {LOC_TYPE_AA_UNIT, 32, {{9, 18}, {32, 8}, {22, 6}}},
        {LOC_TYPE_ARMORED, 84, {{23, 30}, {24, 20}, {22, 8}, {29, 10}}},
        {LOC_TYPE_ARTILLERY, 94, {{26, 24}, {27, 12}, {22, 8}}},
        {LOC_TYPE_COASTAL_DEFENSE, 114, {{28, 8}, {22, 6}}},
        {LOC_TYPE_INFANTRY, 76, {{20, 36}, {31, 8}, {30, 6}, {22, 10}}},
    };
    LocationData& l = images_.locations;
    for (int side : {SIDE_J, SIDE_A}) {
      const int first = side == SIDE_J ? full_size::FIRST_JAPANESE_UNIT : full_size::FIRST_ALLIED_UNIT;
      const int last = side == SIDE_J ? full_size::LAST_JAPANESE_UNIT : full_size::LAST_ALLIED_UNIT;
      const std::vector<int> bases = BasesOfSide(side, false, false);
      for (int id = first, k = 0; id <= last; ++id, ++k) {
        const UnitKind& kind = KINDS[static_cast<size_t>(k) % std::size(KINDS)];
        // Main bases hold a share of every kind; the rest spread over the side's bases.
        const int base = k % 5 == 0 ? bases[static_cast<size_t>(k / 5) % 4] : bases[static_cast<size_t>(k * 7) % bases.size()];
        const BaseSpot& b = Base(base);
        uint8_t nationality = side == SIDE_J ? NATIONALITY_IJ_ARMY : b.nationality;
        // Japanese units are army by default. Those with suffix 109 are naval wherever they stand,
        // and so is every third unit when its base is naval.
        if (side == SIDE_J && (kind.suffix == 109 || (b.nationality == NATIONALITY_IJ_NAVY && k % 3 == 0))) {
          nationality = NATIONALITY_IJ_NAVY;
        }
        // The number goes up once per round of the kinds. There are ten, so k = 23 is kind 3 of
        // the third round, named "3rd".
        const int number = 1 + k / static_cast<int>(std::size(KINDS));
        Place(id, std::to_string(number) + Ordinal(number), kind.type, nationality, b.x, b.y);
        const int experience = random_.Between(35, 75);
        const int morale = random_.Between(45, 80);
        const int readiness = random_.Between(60, 95);
        SetColumns(l, id,
                   {{L::l_cHQ, HqFor(side, b.zone, k, false)}, {L::l_cLeader, leaders_.Add(nationality, kind.suffix == 74 ? 2 : 3)},
                    {L::l_Suffix, kind.suffix}, {L::l_Supply, 1000 + 200 * (k % 10)}, {L::l_Experience, experience},
                    {L::l_Morale, morale}, {L::l_Readiness, readiness}});
        // Every ninth unit is a reinforcement.
        if (k % 9 == 4) l.Set(L::l_Delay, id, ArrivalDate(random_));
        SetSlotRows(l, id, TOE_COLUMNS, kind.toe);
      }
    }
  }

  void BuildFleets() {
    ShipClassData& classes = images_.shipClasses;
    int classId = 1;
    for (int side : {SIDE_J, SIDE_A}) {
      // The rules tell a ship's side by its record: side 0 from 1, side 1 from 3000.
      int shipId = side == SIDE_J ? 1 : FIRST_ALLIED_SHIP + 1;
      const std::span<const NavyRow> navy = side == SIDE_J ? std::span<const NavyRow>(JAPANESE_NAVY)
                                                           : std::span<const NavyRow>(ALLIED_NAVY);
      for (const NavyRow& row : navy) {
        for (int c = 0; c < row.classes; ++c) {
          // Class ids run on from the Japanese rows to the Allied ones without a gap: 51 Japanese
          // classes, then 52 for the first Allied one. RowOf depends on exactly this count.
          const int id = AddShipClass(classes, classId++, row, side, c);
          for (int s = 0; s < row.shipsPerClass; ++s) ships_.push_back({shipId++, id, row.type, side});
        }
      }
    }
    // Needs the full ship list of both sides. Coming before the captains, it also lets task force
    // leaders take the earlier leader records.
    BuildTaskForces();
    ShipData& data = images_.ships;
    for (const ShipPlan& ship : ships_) {
      const NavyRow& row = RowOf(ship);
      data.SetText(S::tShipName, ship.id, MakeWord(static_cast<uint32_t>(ship.id) * 104729u, 2 + ship.id % 2));
      // Day experience 0: drawn at new game from the class type.
      SetColumns(data, ship.id,
                 {{S::s_Type, ship.classId}, {S::s_cNat, ShipNationality(ship)},
                  {S::s_cCaptain, leaders_.Add(ShipNationality(ship), 5)}, {S::s_Fuel, row.fuel}, {S::s_expDay, 0}});
      SetSlotRows(data, ship.id, SHIP_MOUNT_COLUMNS, row.mounts);
    }
  }

  // Finds the row a ship was built from by counting classes in the order BuildFleets numbered
  // them. For class 4 the three CV classes cover 1 to 3, so the count moves on to 4 and the CVL
  // row, covering 4 and 5, is returned.
  const NavyRow& RowOf(const ShipPlan& ship) const {
    int classId = 1;
    for (const std::span<const NavyRow> rows : {std::span<const NavyRow>(JAPANESE_NAVY), std::span<const NavyRow>(ALLIED_NAVY)}) {
      for (const NavyRow& row : rows) {
        if (ship.classId < classId + row.classes) return row;
        classId += row.classes;
      }
    }
    // A fallback for a class id beyond both tables, which BuildFleets does not hand out.
    return JAPANESE_NAVY[0];
  }

  // Depends on the id alone, so the two calls for a ship, one for its record and one for its
  // captain, agree. The tests run in order: 3179 is 11 * 17 * 17 and counts as British.
  uint8_t ShipNationality(const ShipPlan& ship) const {
    if (ship.side == SIDE_J) return NATIONALITY_IJ_NAVY;
    if (ship.id % 11 == 0) return NATIONALITY_BRITISH;
    if (ship.id % 17 == 0) return NATIONALITY_AUSTRALIAN;
    if (ship.id % 23 == 0) return NATIONALITY_DUTCH;
    return NATIONALITY_US_NAVY;
  }

  // Task forces at the start: carrier, surface, transport and submarine forces, each
  // at sea beside its home port or in it; every other ship lies in a port of its side
  // or arrives later.
  void BuildTaskForces() {
    struct Recipe {
      const char* name;
      int mission;
      std::initializer_list<std::array<int, 2>> ships;  // ship type, how many
    };
    const Recipe RECIPES[] = {
        {"Carrier Force", TF_MISSION_AIR_COMBAT, {{SHIP_CV, 2}, {SHIP_CVL, 1}, {SHIP_BB, 1}, {SHIP_CA, 2}, {SHIP_DD, 6}}},
        {"Surface Force", TF_MISSION_SURFACE_COMBAT, {{SHIP_BB, 2}, {SHIP_CA, 2}, {SHIP_CL, 1}, {SHIP_DD, 4}}},
        {"Cruiser Force", TF_MISSION_SURFACE_COMBAT, {{SHIP_CA, 2}, {SHIP_CL, 1}, {SHIP_DD, 4}}},
        {"Transport Group", TF_MISSION_TRANSPORT, {{SHIP_AK, 8}, {SHIP_AP, 2}, {SHIP_DD, 2}, {SHIP_PC, 1}}},
        {"Oiler Group", TF_MISSION_REPLENISHMENT, {{SHIP_AO, 2}, {SHIP_DD, 1}}},
        {"Sub Patrol", TF_MISSION_SUB_PATROL, {{SHIP_SS, 1}}},
        {"Minesweepers", TF_MISSION_MINE_WARFARE, {{SHIP_MSW, 3}}},
    };
    // Indexed by position in the ship list, not by ship id. It covers both sides and makes sure
    // that no ship joins two forces or is later also given a port.
    std::vector<uint8_t> used(ships_.size() + 2, 0);
    LocationData& l = images_.locations;
    Lcg random(0x7F0Cu);
    for (int side : {SIDE_J, SIDE_A}) {
      int record = side == SIDE_J ? FIRST_TASK_FORCE_RECORD : FIRST_ALLIED_TASK_FORCE_RECORD;
      const int end = side == SIDE_J ? FIRST_ALLIED_TASK_FORCE_RECORD : FIRST_TASK_FORCE_RECORD + 500;
      const std::vector<int> ports = BasesOfSide(side, true, false);
      const int forces = side == SIDE_J ? 150 : 90;
      for (int f = 0; f < forces && record < end; ++f) {
        // The first six forces go twice through the three battle recipes; from the seventh on the
        // other four take turns. f = 7 gives 3 + 1 = 4, the oiler group.
        const Recipe& recipe = RECIPES[static_cast<size_t>(f < 6 ? f % 3 : 3 + (f - 6) % 4)];
        std::vector<int> members;
        for (const auto& want : recipe.ships) {
          int found = 0;
          for (size_t s = 0; s < ships_.size() && found < want[1]; ++s) {
            // Takes the first free ships in list order. When a type runs short, or the side has
            // none, as with the Allied CVL, the force sails with fewer.
            if (used[s] || ships_[s].side != side || ships_[s].type != want[0]) continue;
            used[s] = 1;
            members.push_back(static_cast<int>(s));
            ++found;
          }
        }
        // A force without ships uses no record, so the records stay consecutive, while the number
        // in the names still follows f.
        if (members.empty()) continue;
        // The battle fleets sail from the fleet bases, the rest from any port.
        constexpr int FLEET_BASES[2][3] = {{342, 344, 342}, {852, 852, 473}};
        const int home = f < 6 ? FLEET_BASES[side][f % 3] : ports[static_cast<size_t>(f * 13) % ports.size()];
        const BaseSpot& b = Base(home);
        // Forces with an even f start on the sea hex reserved for the home base, the others in the
        // base's own hex.
        const bool atSea = f % 2 == 0;
        const uint8_t nationality = side == SIDE_J ? NATIONALITY_IJ_NAVY : NATIONALITY_US_NAVY;
        Place(record, std::string(recipe.name) + " " + std::to_string(f + 1), LOC_TYPE_TASK_FORCE, nationality,
              atSea ? b.seaX : b.x, atSea ? b.seaY : b.y);
        l.Set(L::l_cHQ, record, side == SIDE_J ? 27 : 102);
        l.Set(L::l_cLeader, record, leaders_.Add(nationality, 4));
        l.Set(L::l_mission, record, recipe.mission);
        l.Set(L::l_homeBase, record, home);
        for (int s : members) {
          images_.ships.Set(S::s_TaskForce, ships_[static_cast<size_t>(s)].id, record);
        }
        ++record;
      }
      // The rest: a share arrives later, the others lie in ports, most in the main ones.
      int k = 0;
      for (size_t s = 0; s < ships_.size(); ++s) {
        if (used[s] || ships_[s].side != side) continue;
        const NavyRow& row = RowOf(ships_[s]);
        // Each ship ends up with exactly one of three settings: a task force, an arrival delay or
        // a port. Those already in a task force were skipped above, so they never draw a delay.
        if (random.Below(100) < row.delayedPercent) {
          images_.ships.Set(S::s_Delay, ships_[s].id, ArrivalDate(random));
        } else {
          // Every third ship goes to one of the first four ports, or fewer if the side has fewer;
          // the rest step through the whole list by sevens. k also counts the delayed ships, so
          // the pattern has gaps.
          const int port = k % 3 == 0 ? ports[static_cast<size_t>(k / 3) % std::min<size_t>(ports.size(), 4)]
                                      : ports[static_cast<size_t>(k * 7) % ports.size()];
          images_.ships.Set(S::s_BaseLocation, ships_[s].id, port);
        }
        ++k;
      }
    }
  }

  static constexpr std::array<A, 3> AIRCRAFT_WEAPON_COLUMNS = {A::w_DC, A::w_NW, A::w_Facing};
  static constexpr std::array<G, 3> GROUP_WEAPON_COLUMNS = {G::w_DC, G::w_NW, G::w_Facing};

  struct AirRow {
    // The type code written to the record, which is not the row's position: "Recon" is kind 5 in
    // row 4. The mission choice tests the code, while the group tables name rows.
    int kind;  // a_Type
    const char* name;
    int maxAltitude, maxSpeed, cruiseSpeed, climb, maneuver, endurance, armor, durability, maxLoad;
    std::initializer_list<std::array<int, 3>> weapons;  // device, count, facing
  };

  void BuildAir() {
    const AirRow ROWS[] = {
        {0, "Fighter", 33000, 330, 200, 3100, 36, 400, 0, 18, 250, {{3, 2, 0}, {1, 2, 0}, {8, 1, 0}}},
        {1, "Fighter-Bomber", 30000, 320, 210, 2600, 28, 380, 1, 24, 500, {{2, 4, 0}, {5, 1, 0}}},
        {3, "Dive Bomber", 28000, 250, 170, 1700, 20, 380, 1, 26, 900, {{4, 1, 0}, {1, 2, 0}}},
        {4, "Level Bomber", 30000, 290, 200, 1000, 10, 900, 2, 50, 4000, {{5, 8, 0}, {2, 6, 0}}},
        {5, "Recon", 32000, 300, 220, 1800, 16, 1100, 0, 20, 300, {{1, 1, 0}}},
        {8, "Transport", 20000, 220, 160, 800, 6, 900, 0, 30, 5000, {}},
        {9, "Flying Boat", 22000, 200, 140, 900, 8, 1000, 1, 40, 2200, {{5, 2, 0}, {2, 4, 0}}},
        {10, "Float Plane", 20000, 200, 140, 1200, 14, 600, 0, 14, 300, {{1, 1, 0}, {4, 1, 0}}},
        {12, "Torpedo Bomber", 24000, 230, 160, 1300, 16, 380, 0, 24, 1800, {{7, 1, 0}, {2, 1, 2}}},
    };
    AircraftData& aircraft = images_.aircraft;
    // Japanese types 1-76, Allied 77-249; each kind in several models.
    std::vector<std::array<int, 2>> types[2];  // aircraft id, row
    for (int side : {SIDE_J, SIDE_A}) {
      int id = side == SIDE_J ? 1 : 77;
      const int models = side == SIDE_J ? 3 : 5;
      for (size_t r = 0; r < std::size(ROWS); ++r) {
        for (int m = 0; m < models; ++m, ++id) {
          const AirRow& row = ROWS[r];
          aircraft.SetText(A::tAircraftName, id, MakeWord(static_cast<uint32_t>(id) * 389u, 2) + " " + row.name);
          // Later models fly faster and higher, and each upgrades to the next.
          SetColumns(aircraft, id,
                     {{A::a_Type, row.kind}, {A::a_MaxAltitude, row.maxAltitude + 1000 * m},
                      {A::a_MaxSpeed, row.maxSpeed + 15 * m}, {A::a_CruiseSpeed, row.cruiseSpeed + 10 * m},
                      {A::a_ClimbRate, row.climb + 100 * m}, {A::a_Manuever, row.maneuver + m},
                      {A::a_Endurance, row.endurance + (side == SIDE_J ? 100 : 0)}, {A::a_Armor, row.armor + side},
                      {A::a_Durability, row.durability + 2 * m}, {A::a_MaxLoad, row.maxLoad}, {A::a_Month, 1 + 4 * m},
                      {A::a_Year, 39 + m}, {A::a_Build, 10 + 5 * m}, {A::a_Bitmap, id}, {A::a_Pool, 40},
                      {A::a_Upgrade, m + 1 < models ? id + 1 : 0}});
          SetSlotRows(aircraft, id, AIRCRAFT_WEAPON_COLUMNS, row.weapons);
          types[side].push_back({id, static_cast<int>(r)});
        }
      }
    }
    int group = 1;
    int pilot = 1;
    // Every plane has its pilot: a group short of pilots sends the game looking for
    // reserves on every check, and the pilot table holds 20,000 in all.
    const auto addGroup = [&](int side, int location, int zone, bool carrier, int aircraftKindRow, int slotK,
                              int ready) {
      // Checked before anything is written, so a group is created with all its pilots or not at
      // all. A refusal is silent and leaves both counters as they were.
      if (group >= MAX_GROUP_RECORD || pilot + ready > static_cast<int>(PilotData::RECORDS)) return;
      const int models = side == SIDE_J ? 3 : 5;
      // An Allied group of row 2 with slotK = 7 gets 2 * 5 + 7 % 5 = 12, which is aircraft 77 + 12
      // = 89.
      const int typeIndex = aircraftKindRow * models + slotK % models;
      const int aircraftId = types[side][static_cast<size_t>(typeIndex)][0];
      const AirRow& row = ROWS[static_cast<size_t>(aircraftKindRow)];
      uint8_t nationality = side == SIDE_J ? (carrier || slotK % 2 == 0 ? NATIONALITY_IJ_NAVY : NATIONALITY_IJ_ARMY)
                                           : (carrier ? NATIONALITY_US_NAVY : Base(location).nationality);
      if (!carrier && side == SIDE_A && nationality == NATIONALITY_US_NAVY && slotK % 2 == 1) nationality = NATIONALITY_US_ARMY;
      AirGroupData& groups = images_.airGroups;
      groups.SetText(G::tGroupName, group, std::to_string(group) + " " + MakeWord(static_cast<uint32_t>(group) * 97u, 2) +
                                               (carrier ? " CAG" : " Sqn"));
      // Fighters fly no mission at first, patrol and recon planes search, bombers strike.
      SetColumns(groups, group,
                 {{G::g_Type, 7}, {G::g_cAirType, aircraftId}, {G::g_cLeader, leaders_.Add(nationality, 6)},
                  {G::g_cHQ, carrier ? (side == SIDE_J ? 27 : 102) : HqFor(side, zone, slotK, true)},
                  {G::g_cLocation, location}, {G::g_cNation, nationality}, {G::g_Ready, ready},
                  {G::g_Exp, side == SIDE_J ? 55 + slotK % 25 : 40 + slotK % 25}, {G::g_Morale, 60 + slotK % 20},
                  {G::g_Mission, row.kind == 0 ? 0 : row.kind == 9 || row.kind == 5 ? 8 : 3}});
      SetSlotRows(groups, group, GROUP_WEAPON_COLUMNS, row.weapons);
      for (int p = 0; p < ready; ++p, ++pilot) {
        PilotData& pilots = images_.pilots;
        pilots.SetText(P::tPilotName, pilot, Initialled(MakeWord(static_cast<uint32_t>(pilot) * 7741u, 2), pilot));
        pilots.Set(P::p_Group, pilot, group);
        pilots.Set(P::p_Rank, pilot, side == SIDE_J ? 10 + p % 7 : 22 + p % 7);
        // Spreads experience over forty values without a draw: 50 to 89 for Japanese pilots and 35
        // to 74 for Allied ones.
        pilots.Set(P::p_Experience, pilot, (side == SIDE_J ? 50 : 35) + (pilot * 7) % 40);
      }
      ++group;
    };
    // Carrier air groups first: fighters, dive and torpedo bombers on the big decks.
    constexpr int FIGHTER_ROW = 0, DIVE_ROW = 2, TORPEDO_ROW = 8;
    // Carriers that arrive later get their groups too. Together they ask for 174 groups and 2,250
    // pilots, and coming first they are served before the land groups can fill the tables.
    for (const ShipPlan& ship : ships_) {
      if (ship.type != SHIP_CV && ship.type != SHIP_CVL && ship.type != SHIP_CVE) continue;
      const int location = SHIP_LOCATION_BASE + ship.id;
      const int size = ship.type == SHIP_CV ? 18 : ship.type == SHIP_CVL ? 12 : 9;
      addGroup(ship.side, location, 0, true, FIGHTER_ROW, ship.id, size);
      // A CVE takes torpedo bombers as its second group where the others take dive bombers. Only a
      // CV has a third group, which makes 54 planes.
      addGroup(ship.side, location, 0, true, ship.type == SHIP_CVE ? TORPEDO_ROW : DIVE_ROW, ship.id, size);
      if (ship.type == SHIP_CV) addGroup(ship.side, location, 0, true, TORPEDO_ROW, ship.id, size);
    }
    // Land groups over each side's airfields until the table is full: Allied ahead.
    const std::vector<int> fields[2] = {BasesOfSide(SIDE_J, false, true), BasesOfSide(SIDE_A, false, true)};
    const int landRows[] = {0, 0, 1, 3, 4, 2, 6, 5, 0, 8, 7, 4};
    // Squadrons and detachments: nine fighters, six bombers, three patrol or transport planes.
    constexpr int LAND_SIZE_BY_ROW[] = {9, 6, 6, 6, 3, 3, 3, 3, 6};
    // The margin of nine pilots matches the largest land group, so addGroup cannot refuse inside
    // this loop. A larger group size without a larger margin could leave the counters standing
    // still and the loop without an end.
    for (int k = 0; group < MAX_GROUP_RECORD && pilot < static_cast<int>(PilotData::RECORDS) - 9; ++k) {
      // Of every five groups two are Japanese and three Allied.
      const int side = k % 5 < 2 ? SIDE_J : SIDE_A;
      const std::vector<int>& bases = fields[side];
      const int base = k % 4 == 0 ? bases[static_cast<size_t>(k / 4) % std::min<size_t>(bases.size(), 4)]
                                  : bases[static_cast<size_t>(k * 11) % bases.size()];
      const int row = landRows[static_cast<size_t>(k) % std::size(landRows)];
      // The size is looked up by aircraft row, so LAND_SIZE_BY_ROW needs one entry per row of
      // ROWS. The twelve-step pattern averages 5.5 pilots a group, which brings the whole table to
      // about 17,500.
      addGroup(side, base, Base(base).zone, false, row, k, LAND_SIZE_BY_ROW[row]);
    }
  }
  // The limit is exclusive, so the last group written is 2949.
  static constexpr int MAX_GROUP_RECORD = 2950;
  // Headquarters ids lie below the first base record, so this many entries can be indexed by any
  // of them.
  static constexpr int MAX_HQ_SLOTS = FIRST_BASE_RECORD;

  void BuildCampaign() {
    CampaignData& campaign = images_.campaign;
    campaign.SetText(C::tComment, "Every theatre, December 1941");
    campaign.Set(C::tStartDay, 7);
    campaign.Set(C::tStartMonth, 12);
    campaign.Set(C::tStartYear, 41);
    campaign.Set(C::tNumberTurns, 1400);
    // The whole map: its window reaches the last cell.
    campaign.Set(C::tTopX, 1);
    campaign.Set(C::tTopY, 1);
    campaign.Set(C::tBottomX, 149);
    campaign.Set(C::tBottomY, 149);
    // The four main bases named here also have to be in IsMainBase, which gives them their size
    // and stocks.
    campaign.Set(C::tJapMainBase0, 342);
    campaign.Set(C::tJapMainBase1, 344);
    campaign.Set(C::tAlliedMainBase0, 852);
    campaign.Set(C::tAlliedMainBase1, 473);
    for (int nationality = 1; nationality < NATIONALITY_COUNT; ++nationality) {
      const bool japanese = nationality <= NATIONALITY_IJ_NAVY;
      campaign.SetEntry(C::P, nationality, japanese ? 60 : 75);
      campaign.SetEntry(C::E, nationality, japanese ? 65 : 45);
      campaign.SetEntry(C::R, nationality, japanese ? 10 : 15);
    }
    campaign.Set(C::cWeather, 1);
    campaign.Set(C::cIJProduction, 1);
    campaign.Set(C::cUSProduction, 1);
    campaign.Set(C::cDamageShips, 1);
    campaign.Set(C::PPJ, 100);
    campaign.Set(C::PPA, 100);
    campaign.Set(C::PTJ, 2);
    campaign.Set(C::PTA, 2);
  }
};

}  // namespace

// Only the columns named in the builder are written and nothing is cleared, so whatever else the
// images hold stays in them.
void FillFullSizeScenario(ScenarioImages& images) { FullSizeBuilder(images).Build(); }

// The caller's buffer has to hold MAP_CELL_COUNT cells. The demo map fills it first, and the
// planned land is laid over that.
void BuildFullSizeHexMap(HexCell* cells) {
  BuildDemoHexMap(cells);
  const Plan& plan = GetPlan();
  HexMapBuilder land;
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      const uint8_t terrain = plan.land[static_cast<size_t>(Index(x, y))];
      if (terrain != 0) land.Land(x, y, terrain);
    }
  }
  // The new land lies clear of the demo's islands, so every hex it touches differs from
  // open sea only where the demo has open sea: take those hexes as it builds them.
  const std::vector<HexCell> built = land.Build();
  // A map without any land serves as the reference for telling which cells the new land has
  // changed, coasts included.
  const std::vector<HexCell> sea = HexMapBuilder().Build();
  for (size_t i = 0; i < built.size(); ++i) {
    // Whole cells are compared byte by byte, and only those that differ are copied. Copying all of
    // them would wipe out the demo's islands with open sea.
    if (std::memcmp(&built[i], &sea[i], sizeof(HexCell)) != 0) cells[i] = built[i];
  }
}
