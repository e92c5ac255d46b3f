/*
 * Describes the column layout of the aircraft types file, from which ColumnImage gets its typed
 * view of the bytes. Each column is stored whole, one record's value after another: the 20-byte
 * names of 250 records fill bytes 0-4999, so a_Type starts at 5000. One column list feeds both the
 * enum and the COLUMNS table, so a column is added or moved in a single place.
 */
#pragma once
#include "dbfiles/column_image.h"

// Aircraft types file zqaNNN.dat: 250 records of 130 bytes. Record 0 is no aircraft. The
// slot columns hold the default loadout, 10 values per record.
// X(name, start, bytes per value, values per record, type)
#define QV_AIRCRAFT_COLUMNS(X)                \
  X(tAircraftName, 0, 20, 1, TEXT)            \
  X(a_Type, 5000, 1, 1, UNSIGNED)             \
  X(a_Reserved1, 5250, 2, 1, SIGNED)          \
  X(a_MaxAltitude, 5750, 2, 1, UNSIGNED)      \
  X(a_MaxSpeed, 6250, 2, 1, SIGNED)           \
  X(a_CruiseSpeed, 6750, 2, 1, SIGNED)        \
  X(a_ClimbRate, 7250, 2, 1, SIGNED)          \
  X(a_Manuever, 7750, 1, 1, UNSIGNED)         \
  X(a_Endurance, 8000, 2, 1, SIGNED)          \
  X(a_Armor, 8500, 1, 1, UNSIGNED)            \
  X(a_Durability, 8750, 1, 1, UNSIGNED)       \
  X(w_DC, 9000, 1, 10, UNSIGNED)              \
  X(w_NW, 11500, 1, 10, UNSIGNED)             \
  X(w_Facing, 14000, 1, 10, UNSIGNED)         \
  X(a_MaxLoad, 16500, 2, 1, SIGNED)           \
  X(a_Month, 17000, 1, 1, UNSIGNED)           \
  X(a_Year, 17250, 1, 1, UNSIGNED)            \
  X(a_Build, 17500, 1, 1, UNSIGNED)           \
  X(a_Bitmap, 17750, 2, 1, UNSIGNED)          \
  X(a_Upgrade, 18250, 2, 1, UNSIGNED)         \
  X(a_Pool, 18750, 2, 1, UNSIGNED)            \
  X(a_Reserved2, 19250, 2, 1, SIGNED)         \
  X(a_Reserved3, 19750, 51, 1, RESERVED)

// Enumerators come from the same list as COLUMNS, in the same order, so list order matters to
// both.
enum class AircraftColumn : uint8_t { QV_AIRCRAFT_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct AircraftFile {
  using ColumnId = AircraftColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::AIRCRAFT)
  static constexpr std::array COLUMNS = {QV_AIRCRAFT_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_AIRCRAFT_COLUMNS

// A layout that fails this check stops the build instead of misplacing values at run time.
static_assert(IsValidLayout<AircraftFile>());

using AircraftData = ColumnImage<AircraftFile>;
