#pragma once

#include <cstdint>

// What one side has in a hex: the list the map click picker builds for the clicked
// hex, one per side (709 words).
struct HexContents {
  int32_t x;
  int32_t y;
  int32_t taskForceCount;
  int32_t groundUnitCount;
  int32_t airGroupCount;
  int32_t baseCount;
  int32_t airfieldCount;
  int32_t portCount;
  int32_t otherUnitCount;
  int32_t airfields[100];
  int32_t ports[100];
  int32_t bases[100];
  int32_t otherUnits[100];
  int32_t taskForces[100];
  int32_t groundUnits[100];
  int32_t airGroups[100];
};
static_assert(sizeof(HexContents) == 709 * 4);

// A click on the map as the map click picker hands it on.
struct MapClick {
  int32_t mapX;  // map pixel at 100 %
  int32_t mapY;
  int32_t screenX;
  int32_t screenY;
  int32_t flight;     // the flight picked from the pick list; -1 none
  int16_t location;   // -1 none; 0 after a cancelled list
  uint8_t rightButton;
};

// The contents of the hex of the last map click, by side.
extern HexContents gMapClickContents[2];
