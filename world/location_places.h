#pragma once
#include <cstdint>
#include <span>

// Which rows 1-8999 of gLocations may stand in a hex, kept through the game's days so
// that a question about one hex reads the rows of that hex instead of scanning the
// table.
//
// Who keeps it and when it is current:
// - It is kept while a LocationPlacesPass is open (the days open one). Outside a pass
//   it holds nothing and a read gives every row, as a scan visits them.
// - Within a pass the first read files every row by its hex; after that, whatever
//   puts a row into a hex (writes x and y to a place on the map) calls
//   NoteLocationMoved. Rows that leave a hex need no note: a reader tests each row's x
//   and y as the scan did.
// - With the index checks on (index_checks.h) every read is compared with a full scan.
class LocationPlacesPass {
 public:
  LocationPlacesPass();
  ~LocationPlacesPass();
  LocationPlacesPass(const LocationPlacesPass&) = delete;
  LocationPlacesPass& operator=(const LocationPlacesPass&) = delete;
};

// After x and y of the row are written.
void NoteLocationMoved(int16_t id);

// The rows 1-8999 that may stand at (x, y), ascending: a superset of those whose x and
// y are these now. For a place off the map, or outside a pass, every row 1-8999. The
// span stays valid until the next read: a reader walks it with no read in between.
std::span<const int16_t> LocationsMaybeAt(int32_t x, int32_t y);
// The same, of the rows below the task forces (1-6999).
std::span<const int16_t> LandLocationsMaybeAt(int32_t x, int32_t y);
