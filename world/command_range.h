#pragma once

#include <cstdint>

// Command range: whether a location lies within the radius (Location.hqLevel) of a
// friendly, valid and undisrupted headquarters of the given kinds, or which one is
// nearest (the lowest id on a tie). The Command-only queries reach twice the radius.
bool IsInCommandOrCorpsHqRange(int16_t location);
int16_t FindNearestCommandOrCorpsHq(int16_t location);
bool IsInCorpsHqRange(int16_t location);
int16_t FindNearestCorpsHq(int16_t location);
bool IsInCommandHqDoubleRange(int16_t location);
int16_t FindNearestCommandHq(int16_t location);
int16_t FindNearestNavalHq(int16_t location);

// Climate zones: winter waters by the campaign month, and the cold and malaria zones
// of bases whose airfield target is below 9 (developed bases lie in no zone).
bool IsNorthernWinterHex(int32_t x, int32_t y);
bool IsSouthernWinterHex(int32_t x, int32_t y);
bool IsBaseInColdZone(int32_t x, int32_t y, int16_t base);
bool IsBaseInMalariaZone(int32_t x, int32_t y, int16_t base);
