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

// The contents of the hex of the last map click, by side.
extern HexContents gMapClickContents[2];
