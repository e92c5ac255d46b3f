/*
 * Answers which ships lie at a place, which units are aboard a ship and which rows hold a task
 * force, from indexes built on the first question inside a pass. Arrivals are appended as they are
 * reported, and entries that have gone stale are weeded out when read, by comparing them with the
 * ship and location tables. An arrival must therefore be reported after its field is set, while a
 * departure needs no report. Passes nest and share the indexes, which are dropped when the
 * outermost one closes. Outside a pass a query either scans the table or returns false.
 */
#include "world/ship_place_index.h"

#include <algorithm>
#include <array>
#include <bit>

#include "world/index_checks.h"
#include "world/location.h"
#include "world/record_ids.h"
#include "world/ship.h"

namespace {

// Number of nested passes now open; the indexes are used only while it is above zero.
int32_t gShipPlacePassDepth = 0;
uint32_t gShipPlacePassSerial = 0;
std::vector<int16_t> gShipsNoted;
// Not reset when a pass ends, so a reader can compare two readings taken in different passes.
uint32_t gUnitBoardingsNoted = 0;
bool gShipPlacesBuilt = false;
// Per location, the ships placed there since the index was built: every ship that lies
// there and perhaps some that have left (and ships listed twice), dropped when asked.
std::vector<std::vector<int16_t>> gShipsByPlace;

bool gUnitsAboardBuilt = false;
// Per ship, the rows 1-6999 put aboard since the index was built: every one aboard and
// perhaps some that have left (and rows listed twice), dropped when asked.
std::vector<std::vector<int16_t>> gUnitsByShip;

// Rows 7000-8999 give 2000 bits in 32 words. The 48 spare bits of the last word are never set, so
// reading the bits back cannot run past the table.
constexpr size_t TF_ROW_COUNT = MAX_LOCATIONS - FIRST_TF_ID;
bool gTaskForceRowsBuilt = false;
// Bit (row - FIRST_TF_ID): the row holds a task force, or did when last looked at.
std::array<uint64_t, (TF_ROW_COUNT + 63) / 64> gTaskForceRowBits{};

bool HoldsTaskForce(int16_t row) { return gLocations[row].type == LOC_TYPE_TASK_FORCE; }

void ScanTaskForceRows(std::vector<int16_t>& rows) {
  for (int16_t row = FIRST_TF_ID; row < MAX_LOCATIONS; ++row) {
    if (HoldsTaskForce(row)) rows.push_back(row);
  }
}

void BuildTaskForceRows() {
  gTaskForceRowBits.fill(0);
  for (size_t bit = 0; bit < TF_ROW_COUNT; ++bit) {
    if (HoldsTaskForce(static_cast<int16_t>(FIRST_TF_ID + bit))) {
      // Row 7070 is bit 70, which is bit 6 of word 1.
      gTaskForceRowBits[bit / 64] |= uint64_t{1} << (bit % 64);
    }
  }
  gTaskForceRowsBuilt = true;
}

void FileUnit(int16_t unit) {
  // Reads the ship from the unit's own row, so the row must already be set when a boarding is
  // reported.
  const int16_t ship = gLocations[unit].carryingShip;
  if (IsShipId(ship)) gUnitsByShip[ship].push_back(unit);
}

void BuildUnitsAboard() {
  gUnitsByShip.assign(MAX_SHIPS, {});
  for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) FileUnit(unit);
  gUnitsAboardBuilt = true;
}

bool IsPlaceOf(const Ship& row, int16_t place) { return row.baseId == place || row.taskForceId == place; }

void FileShip(int16_t ship) {
  const Ship& row = gShips[ship];
  if (row.baseId > 0 && row.baseId < MAX_LOCATIONS) gShipsByPlace[row.baseId].push_back(ship);
  // A ship with both fields set is filed under both places; when they name the same place it is
  // filed once.
  if (row.taskForceId > 0 && row.taskForceId < MAX_LOCATIONS && row.taskForceId != row.baseId) {
    gShipsByPlace[row.taskForceId].push_back(ship);
  }
}

void BuildShipPlaces() {
  gShipsByPlace.assign(MAX_LOCATIONS, {});
  // Starts at 1, as row 0 does not count as a ship.
  for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) FileShip(ship);
  gShipPlacesBuilt = true;
}

void ScanShipsAtPlace(int16_t place, int16_t first, int16_t end, std::vector<int16_t>& ships) {
  for (int16_t ship = first; ship < end; ++ship) {
    if (IsPlaceOf(gShips[ship], place)) ships.push_back(ship);
  }
}

void CheckShipsAtPlace(int16_t place, int16_t first, int16_t end, const std::vector<int16_t>& ships) {
  std::vector<int16_t> scanned;
  ScanShipsAtPlace(place, first, end, scanned);
  if (scanned != ships) FailIndexCheck("ShipPlaceIndex", "ships at a place", place);
}

}  // namespace

ShipPlacePass::ShipPlacePass() {
  // Only the outermost opening takes a new number, so code in a nested pass sees the same pass and
  // may go on using what it remembered.
  if (gShipPlacePassDepth++ == 0) ++gShipPlacePassSerial;
}

ShipPlacePass::~ShipPlacePass() {
  // Closing an inner pass leaves the indexes to the pass around it.
  if (--gShipPlacePassDepth > 0) return;
  gShipPlacesBuilt = false;
  gShipsByPlace.clear();
  // Clearing alone would keep the memory allocated between passes; this asks for it back.
  gShipsByPlace.shrink_to_fit();
  gUnitsAboardBuilt = false;
  gUnitsByShip.clear();
  gUnitsByShip.shrink_to_fit();
  gShipsNoted.clear();
  gShipsNoted.shrink_to_fit();
  // The bits can stay as they are, because the next build clears them first.
  gTaskForceRowsBuilt = false;
}

bool IsShipPlacePassOpen() { return gShipPlacePassDepth > 0; }

uint32_t CurrentShipPlacePass() { return gShipPlacePassDepth > 0 ? gShipPlacePassSerial : 0; }

// The list is emptied when the outermost pass closes, so a position remembered in it is good only
// for the same CurrentShipPlacePass number.
const std::vector<int16_t>& ShipsNotedInPass() { return gShipsNoted; }

void NoteShipPlaced(int16_t ship) {
  if (!IsShipId(ship)) return;
  // Noted even before the index exists, as readers follow this list separately.
  if (gShipPlacePassDepth > 0) gShipsNoted.push_back(ship);
  // Without an index there is nothing to add to: the later build reads the ship's fields from the
  // table.
  if (gShipPlacesBuilt) FileShip(ship);
}

void ListShipsAtPlace(int16_t place, int16_t first, int16_t end, std::vector<int16_t>& ships) {
  ships.clear();
  first = std::max<int16_t>(first, 1);
  end = std::min<int16_t>(end, static_cast<int16_t>(MAX_SHIPS));
  if (place < 1 || place >= MAX_LOCATIONS) return;
  if (gShipPlacePassDepth == 0) {
    ScanShipsAtPlace(place, first, end, ships);
    return;
  }
  if (!gShipPlacesBuilt) BuildShipPlaces();
  std::vector<int16_t>& filed = gShipsByPlace[place];
  // Weeds the stored list itself, so later questions about this place start from a clean one. If
  // it holds 12, 5, 12 and 9 and ship 9 has left, 5 and 12 remain.
  std::erase_if(filed, [place](int16_t ship) { return !IsPlaceOf(gShips[ship], place); });
  // Must come before the removal of repeats, which drops equal neighbours only; it also gives the
  // ascending order promised to callers.
  std::sort(filed.begin(), filed.end());
  filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
  for (int16_t ship : filed) {
    if (ship >= first && ship < end) ships.push_back(ship);
  }
  if (IndexChecksEnabled()) CheckShipsAtPlace(place, first, end, ships);
}

bool ListShipsInPortsOfSide(int16_t side, int16_t first, std::vector<int16_t>& ships) {
  ships.clear();
  if (gShipPlacePassDepth == 0) return false;
  if (!gShipPlacesBuilt) BuildShipPlaces();
  // Marked, then read in id order: cheaper than sorting the bases' lists together.
  std::array<uint64_t, (MAX_SHIPS + 63) / 64> lying{};
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    const std::vector<int16_t>& filed = gShipsByPlace[base];
    // The side is read from the base's row at each call, so a base that changes hands needs no
    // report.
    if (filed.empty() || gLocations[base].side != side) continue;
    for (int16_t ship : filed) {
      // Stale entries are passed over here but left in the list. Repeats set the same bit twice
      // and so appear once.
      if (ship >= first && gShips[ship].baseId == base) lying[ship / 64] |= uint64_t{1} << (ship % 64);
    }
  }
  for (size_t word = 0; word < lying.size(); ++word) {
    // Each turn takes the lowest set bit and then clears it. Bit 6 of word 1 comes out as ship 70.
    for (uint64_t bits = lying[word]; bits != 0; bits &= bits - 1) {
      ships.push_back(static_cast<int16_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
    }
  }
  if (IndexChecksEnabled()) {
    std::vector<int16_t> scanned;
    for (int32_t ship = std::max<int32_t>(first, 1); ship < MAX_SHIPS; ++ship) {
      const int16_t base = gShips[ship].baseId;
      if (IsBaseId(base) && gLocations[base].side == side) scanned.push_back(static_cast<int16_t>(ship));
    }
    if (scanned != ships) FailIndexCheck("ShipPlaceIndex", "ships in the ports of a side", side);
  }
  return true;
}

void NoteUnitBoarded(int16_t unit) {
  if (unit < 1 || unit >= FIRST_TF_ID) return;
  // Counted outside a pass too, since lists of units aboard may be kept by readers across passes.
  ++gUnitBoardingsNoted;
  const int16_t ship = gLocations[unit].carryingShip;
  if (gShipPlacePassDepth > 0 && IsShipId(ship)) gShipsNoted.push_back(ship);
  if (gUnitsAboardBuilt) FileUnit(unit);
}

uint32_t CountUnitBoardingsNoted() { return gUnitBoardingsNoted; }

bool ListBasesWithShips(std::vector<int16_t>& bases) {
  bases.clear();
  if (gShipPlacePassDepth == 0) return false;
  if (!gShipPlacesBuilt) BuildShipPlaces();
  for (int16_t base = FIRST_BASE_ID; base < FIRST_UNIT_ID; ++base) {
    // The entries are not checked, so a base whose ships have all left may still be listed. The
    // check below therefore looks for missing bases and accepts extra ones.
    if (!gShipsByPlace[base].empty()) bases.push_back(base);
  }
  if (IndexChecksEnabled()) {
    for (int16_t ship = 1; ship < MAX_SHIPS; ++ship) {
      const int16_t base = gShips[ship].baseId;
      if (IsBaseId(base) && !std::binary_search(bases.begin(), bases.end(), base)) {
        FailIndexCheck("ShipPlaceIndex", "bases with ships", base);
      }
    }
  }
  return true;
}

bool ListUnitsAboardShip(int16_t ship, std::vector<int16_t>& units) {
  units.clear();
  if (gShipPlacePassDepth == 0 || !IsShipId(ship)) return false;
  if (!gUnitsAboardBuilt) BuildUnitsAboard();
  std::vector<int16_t>& filed = gUnitsByShip[ship];
  // A ship with nothing filed needs no work, and units is already empty; the answer is still true
  // because the index did answer.
  if (!filed.empty()) {
    std::erase_if(filed, [ship](int16_t unit) { return gLocations[unit].carryingShip != ship; });
    std::sort(filed.begin(), filed.end());
    filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
    units = filed;
  }
  if (IndexChecksEnabled()) {
    std::vector<int16_t> scanned;
    for (int16_t unit = 1; unit < FIRST_TF_ID; ++unit) {
      if (gLocations[unit].carryingShip == ship) scanned.push_back(unit);
    }
    if (scanned != units) FailIndexCheck("ShipPlaceIndex", "units aboard a ship", ship);
  }
  return true;
}

void NoteTaskForceRowMade(int16_t row) {
  // Before the rows are built there is nothing to mark, as the build will find the new row itself.
  if (!gTaskForceRowsBuilt || row < FIRST_TF_ID || row >= MAX_LOCATIONS) return;
  const size_t bit = static_cast<size_t>(row - FIRST_TF_ID);
  gTaskForceRowBits[bit / 64] |= uint64_t{1} << (bit % 64);
}

void ListTaskForceRows(std::vector<int16_t>& rows) {
  rows.clear();
  if (gShipPlacePassDepth == 0) {
    ScanTaskForceRows(rows);
    return;
  }
  if (!gTaskForceRowsBuilt) BuildTaskForceRows();
  for (size_t word = 0; word < gTaskForceRowBits.size(); ++word) {
    // The loop runs on a copy of the word, so clearing a bit in the stored word below does not
    // disturb it.
    for (uint64_t bits = gTaskForceRowBits[word]; bits != 0; bits &= bits - 1) {
      const int bit = std::countr_zero(bits);
      const auto row = static_cast<int16_t>(FIRST_TF_ID + word * 64 + static_cast<size_t>(bit));
      if (HoldsTaskForce(row)) {
        rows.push_back(row);
      } else {
        // A row that no longer holds a task force is forgotten here, so it must be reported again
        // through NoteTaskForceRowMade if it is reused in the same pass.
        gTaskForceRowBits[word] &= ~(uint64_t{1} << bit);
      }
    }
  }
  if (IndexChecksEnabled()) {
    std::vector<int16_t> scanned;
    ScanTaskForceRows(scanned);
    if (scanned != rows) FailIndexCheck("ShipPlaceIndex", "task force rows", 0);
  }
}
