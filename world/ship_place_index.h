#pragma once
// The ships lying at each base or task force, the units aboard each ship and the rows
// holding a task force, kept while the computer's day runs.

#include <cstdint>
#include <vector>

// While a pass is open, the ships of each place (Ship.baseId or Ship.taskForceId) are
// listed from an index built on the pass's first question instead of a scan of the
// ship table. Everything that sets a ship's place to a location within a pass reports
// it through NoteShipPlaced; places cleared need no report, as every answer is checked
// against the ship's own fields. Outside a pass the table is scanned. With the index
// checks on (world/index_checks.h) each answer from the index is compared with a scan.
class ShipPlacePass {
 public:
  ShipPlacePass();
  ~ShipPlacePass();
  ShipPlacePass(const ShipPlacePass&) = delete;
  ShipPlacePass& operator=(const ShipPlacePass&) = delete;
};

// True while a pass is open.
bool IsShipPlacePassOpen();
// A number of the open outermost pass, never reused; 0 outside a pass.
uint32_t CurrentShipPlacePass();

// After the ship's Ship.baseId or Ship.taskForceId is set to a location.
void NoteShipPlaced(int16_t ship);

// The ships with ids in [first, end) whose Ship.baseId or Ship.taskForceId is the
// place, ascending, into `ships` (emptied first).
void ListShipsAtPlace(int16_t place, int16_t first, int16_t end, std::vector<int16_t>& ships);

// The ships with ids from `first` on that lie at (Ship.baseId) a base of the side,
// ascending, into `ships` (emptied first). False, with nothing listed, outside a pass,
// where only a scan of the ship table can answer.
bool ListShipsInPortsOfSide(int16_t side, int16_t first, std::vector<int16_t>& ships);

// After the row's Location.carryingShip is set to a ship: the units aboard each ship are
// kept the same way, every boarding reported and every answer checked against the
// units' own fields.
void NoteUnitBoarded(int16_t unit);
// The rows 1-6999 whose Location.carryingShip is the ship, ascending, into `units`
// (emptied first). False, with nothing listed, outside a pass or for a value that is no
// ship id.
bool ListUnitsAboardShip(int16_t ship, std::vector<int16_t>& units);
// How many boardings (NoteUnitBoarded) were reported so far, within a pass or not: a
// list of the units aboard the ships taken when it read n holds while it still reads n.
uint32_t CountUnitBoardingsNoted();

// Every ship reported within the open pass, in report order (repeats kept): placed
// (NoteShipPlaced) or boarded by a unit (NoteUnitBoarded). A reader that remembers how
// far it read learns which ships may have come to a place or taken a unit aboard since.
const std::vector<int16_t>& ShipsNotedInPass();
// The bases where a ship may lie (every base where one lies, perhaps more), ascending,
// into `bases` (emptied first). False, with nothing listed, outside a pass.
bool ListBasesWithShips(std::vector<int16_t>& bases);

// After a row 7000-8999 is made a task force (its Location.type set to one). Rows
// emptied need no report.
void NoteTaskForceRowMade(int16_t row);
// The rows 7000-8999 whose Location.type is a task force, ascending, into `rows`
// (emptied first). Within a pass they come from the rows found on the pass's first
// question and those reported made since; outside a pass the rows are scanned.
void ListTaskForceRows(std::vector<int16_t>& rows);
