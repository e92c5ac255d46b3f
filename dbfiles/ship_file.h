#pragma once
#include "dbfiles/column_image.h"

// Ships file zqsNNN.dat: 10,000 records of 246 bytes. Record 0 is the empty ship; a record
// whose class `s_Type` is 0 holds no ship. The slot columns hold 20 values per record.
// X(name, start, bytes per value, values per record, type)
#define QV_SHIP_COLUMNS(X)                     \
  X(tShipName, 0, 20, 1, TEXT)                 \
  X(s_Reserved1, 200000, 1, 1, RESERVED)       \
  X(s_expNight, 210000, 1, 1, UNSIGNED)        \
  X(s_expDay, 220000, 1, 1, UNSIGNED)          \
  X(s_BaseLocation, 230000, 2, 1, SIGNED)      \
  X(s_TaskForce, 250000, 2, 1, SIGNED)         \
  X(w_DC, 270000, 1, 20, UNSIGNED)             \
  X(w_NW, 470000, 1, 20, UNSIGNED)             \
  X(w_Facing, 670000, 1, 20, UNSIGNED)         \
  X(w_Ammo, 870000, 1, 20, UNSIGNED)           \
  X(w_Turrets, 1070000, 1, 20, UNSIGNED)       \
  X(w_Armor, 1270000, 2, 20, SIGNED)           \
  X(s_Fuel, 1670000, 2, 1, UNSIGNED)           \
  X(s_RepeatCount, 1690000, 2, 1, SIGNED)      \
  X(s_Fires, 1710000, 2, 1, SIGNED)            \
  X(s_Damage, 1730000, 2, 1, SIGNED)           \
  X(s_Flooding, 1750000, 2, 1, SIGNED)         \
  X(s_Reserved2, 1770000, 3, 1, RESERVED)      \
  X(s_cCaptain, 1800000, 2, 1, UNSIGNED)       \
  X(s_Type, 1820000, 2, 1, SIGNED)             \
  X(s_cNat, 1840000, 1, 1, UNSIGNED)           \
  X(s_Reserved3, 1850000, 2, 1, RESERVED)      \
  X(s_Delay, 1870000, 4, 1, SIGNED)            \
  X(s_Sunk, 1910000, 4, 1, SIGNED)             \
  X(s_Reserved4, 1950000, 1, 1, RESERVED)      \
  X(w_D, 1960000, 1, 20, UNSIGNED)             \
  X(s_Reserved5, 2160000, 30, 1, RESERVED)

enum class ShipColumn : uint8_t { QV_SHIP_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct ShipFile {
  using ColumnId = ShipColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::SHIP)
  static constexpr std::array COLUMNS = {QV_SHIP_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_SHIP_COLUMNS

static_assert(IsValidLayout<ShipFile>());

using ShipData = ColumnImage<ShipFile>;
