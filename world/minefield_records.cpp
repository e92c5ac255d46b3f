#include "world/minefield_records.h"

#include "world/hex_grid_services.h"

int32_t AddMinefield(int32_t x, int32_t y) {
  for (int32_t record = 1; record < MAX_MINEFIELDS; ++record) {
    Minefield& field = gMinefields[record];
    // A record that lost its hex, its mines or their device is free to reuse.
    if (field.x >= 1 && field.y >= 1 && field.mineDevice >= 1 && field.strength >= 1) continue;
    NoteMinefieldsChanged();
    field.x = static_cast<int16_t>(x);
    field.y = static_cast<int16_t>(y);
    field.path = 0;
    field.mineDevice = 0;
    field.strength = 0;
    if (gMinefieldCount < record + 1) gMinefieldCount = static_cast<int16_t>(record + 1);
    return record;
  }
  return 0;
}
