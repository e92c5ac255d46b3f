#pragma once
#include <cstdint>
#include <span>

// The pieces of each ground unit's group: the rows 1-6999 whose Location.fragmentOf or
// Location.parentUnit names the unit, kept through the game's days so that committing a
// group reads its pieces instead of scanning the table.
//
// Who keeps it and when it is current:
// - It is kept while a UnitGroupPass is open (the days open one). Outside a pass it
//   holds nothing and a read gives every row, as a scan visits them.
// - Within a pass the first read files every row by both links; after that, whatever
//   sets a row's fragmentOf or parentUnit to a unit calls NoteUnitGroupJoined. Links
//   cleared need no note: a reader tests each row's links as the scan did.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class UnitGroupPass {
 public:
  UnitGroupPass();
  ~UnitGroupPass();
  UnitGroupPass(const UnitGroupPass&) = delete;
  UnitGroupPass& operator=(const UnitGroupPass&) = delete;
};

// After Location.fragmentOf or Location.parentUnit of the row is set.
void NoteUnitGroupJoined(int16_t id);

// The rows 1-6999 whose fragmentOf or parentUnit may be the unit, ascending: a superset
// of those that name it now. Outside a pass, or for an id that is no location, every row
// 1-6999. The span stays valid until the next read.
std::span<const int16_t> UnitGroupPiecesMaybeOf(int16_t unit);
