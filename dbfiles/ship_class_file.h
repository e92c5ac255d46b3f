/*
 * Describes the ship classes file as a table of columns, from which the column enum, the layout
 * constants and the typed image ShipClassData are all built. The file is stored by column, not by
 * record: the values of one column for all 2000 records lie together, and the next column starts
 * where they end. So w_Armor takes 2 x 20 x 2000 = 80,000 bytes from 326000, and c_FirstYear
 * starts at 406000.
 */
#pragma once
#include "dbfiles/column_image.h"

// Ship classes file zqcNNN.dat: 2000 records of 253 bytes. Record 0 is no class. The slot
// columns hold 20 values per record (one per weapon slot).
// X(name, start, bytes per value, values per record, type)
#define QV_SHIP_CLASS_COLUMNS(X)              \
  X(tClassName, 0, 20, 1, TEXT)               \
  X(c_Type, 40000, 1, 1, UNSIGNED)            \
  X(c_Reserved1, 42000, 2, 1, SIGNED)         \
  X(c_MaxSpeed, 46000, 2, 1, SIGNED)          \
  X(c_CruiseSpeed, 50000, 2, 1, SIGNED)       \
  X(c_Manuever, 54000, 1, 1, UNSIGNED)        \
  X(c_Endurance, 56000, 2, 1, SIGNED)         \
  X(c_Fuel, 60000, 2, 1, SIGNED)              \
  X(c_Reserved2, 64000, 1, 1, RESERVED)       \
  X(c_Durability, 66000, 1, 1, UNSIGNED)      \
  X(w_DC, 68000, 1, 20, UNSIGNED)             \
  X(w_NW, 108000, 1, 20, UNSIGNED)            \
  X(w_Facing, 148000, 1, 20, UNSIGNED)        \
  X(c_SlotReserved, 188000, 1, 20, RESERVED)  \
  X(w_Ammo, 228000, 1, 20, UNSIGNED)          \
  X(w_Turrets, 268000, 1, 20, UNSIGNED)       \
  X(c_Capacity, 308000, 2, 1, SIGNED)         \
  X(c_FirstMonth, 312000, 1, 1, UNSIGNED)     \
  X(c_BeltArmor, 314000, 2, 1, SIGNED)        \
  X(c_DeckArmor, 318000, 2, 1, SIGNED)        \
  X(c_TowerArmor, 322000, 2, 1, SIGNED)       \
  X(w_Armor, 326000, 2, 20, SIGNED)           \
  X(c_FirstYear, 406000, 1, 1, UNSIGNED)      \
  X(c_BitMap, 408000, 2, 1, UNSIGNED)         \
  X(c_Upgrade, 412000, 2, 1, UNSIGNED)        \
  X(c_Reserved3, 416000, 1, 1, RESERVED)      \
  X(c_Reserved4, 418000, 44, 1, RESERVED)

// Expanded from the same list as COLUMNS, so a column added or moved there changes both in step.
enum class ShipClassColumn : uint8_t { QV_SHIP_CLASS_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct ShipClassFile {
  using ColumnId = ShipClassColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::SHIP_CLASS)
  static constexpr std::array COLUMNS = {QV_SHIP_CLASS_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_SHIP_CLASS_COLUMNS

// A table that IsValidLayout rejects stops the build.
static_assert(IsValidLayout<ShipClassFile>());

using ShipClassData = ColumnImage<ShipClassFile>;
