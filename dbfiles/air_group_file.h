#pragma once
#include "dbfiles/column_image.h"

// Air groups file zqgNNN.dat: 3000 records of 130 bytes. Record 0 is no group; a record whose
// aircraft type is 0 holds no group. The slot columns hold 10 values per record.
// X(name, start, bytes per value, values per record, type)
#define QV_AIR_GROUP_COLUMNS(X)                \
  X(tGroupName, 0, 20, 1, TEXT)                \
  X(g_Type, 60000, 1, 1, UNSIGNED)             \
  X(g_cAirType, 63000, 1, 1, UNSIGNED)         \
  X(g_cLeader, 66000, 2, 1, UNSIGNED)          \
  X(g_cHQ, 72000, 2, 1, UNSIGNED)              \
  X(g_Reserved1, 78000, 1, 1, UNSIGNED)        \
  X(g_cLocation, 81000, 2, 1, UNSIGNED)        \
  X(w_DC, 87000, 1, 10, UNSIGNED)              \
  X(w_NW, 117000, 1, 10, UNSIGNED)             \
  X(w_Facing, 147000, 1, 10, UNSIGNED)         \
  X(g_Morale, 177000, 1, 1, UNSIGNED)          \
  X(g_Exp, 180000, 1, 1, UNSIGNED)             \
  X(g_Ready, 183000, 1, 1, UNSIGNED)           \
  X(g_Damaged, 186000, 1, 1, UNSIGNED)         \
  X(g_cNation, 189000, 1, 1, UNSIGNED)         \
  X(g_Reserved2, 192000, 2, 1, RESERVED)       \
  X(g_Target, 198000, 2, 1, UNSIGNED)          \
  X(g_Mission, 204000, 1, 1, UNSIGNED)         \
  X(g_Altitude, 207000, 2, 1, UNSIGNED)        \
  X(g_Secondary, 213000, 1, 1, UNSIGNED)       \
  X(g_Night_Day, 216000, 1, 1, UNSIGNED)       \
  X(g_Search, 219000, 1, 1, UNSIGNED)          \
  X(gMax, 222000, 1, 1, UNSIGNED)              \
  X(g_Delay, 225000, 4, 1, SIGNED)             \
  X(g_Reserved3, 237000, 1, 1, RESERVED)       \
  X(g_Kamikaze, 240000, 1, 1, UNSIGNED)        \
  X(gUpgrade, 243000, 1, 1, UNSIGNED)          \
  X(g_Reserved4, 246000, 48, 1, RESERVED)

enum class AirGroupColumn : uint8_t { QV_AIR_GROUP_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct AirGroupFile {
  using ColumnId = AirGroupColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::AIR_GROUP)
  static constexpr std::array COLUMNS = {QV_AIR_GROUP_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_AIR_GROUP_COLUMNS

static_assert(IsValidLayout<AirGroupFile>());

using AirGroupData = ColumnImage<AirGroupFile>;

// `g_cLocation` of a group aboard ship n is SHIP_LOCATION_BASE + n; below it, a base.
inline constexpr int SHIP_LOCATION_BASE = 4000;
