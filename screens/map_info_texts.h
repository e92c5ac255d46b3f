#pragma once

#include <cstdint>

// The map's information texts that need nothing of the map itself: the loadout of one
// plane and the ships in a base's port. Each appends to a hover-text buffer of
// HINT_TEXT_SIZE bytes; " ~ " and "~" end a line.

// "type ~ " then "count  device ~ " per loaded weapon slot, then " ~ "; nothing for a
// plane outside the table.
void FormatPlaneLoadoutLine(int32_t plane, char* out);
// "count x type ~ " for every ship type (1-48) with arrived ships at the base.
void FormatPortShipsHint(int16_t base, char* out);

// What the texts of the locations under the mouse gather of the enemy: units seen, and
// the troops, guns and armour spotted in them.
struct SpottedTotals {
  int32_t enemyUnits;
  int32_t troops;
  int32_t guns;
  int32_t armour;
};

// The map text of one location as gViewingSide sees it, appended to `out`; hitCount is
// the number of locations under the mouse and hitIndex this one's place among them.
// Nothing for a location not yet arrived or a ground unit without elements.
void FormatLocationHint(int16_t location, char* out, int32_t hitCount, int32_t hitIndex, SpottedTotals& totals);
// The side panel's text of a task force: mission, orders, cargo and ships.
void FormatTaskForceHint(int16_t taskForce, char* out);
// The side panel's text of a ground unit: name, type and its positive strengths.
void FormatGroundUnitHint(int16_t unit, char* out);
// A message box naming a flight and the type of each of its planes still flying (state
// above 6); for looking into a flight while testing, nothing in the game calls it.
void ShowFlightPlanes(int32_t flight);
