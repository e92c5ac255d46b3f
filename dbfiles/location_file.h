#pragma once

#include "dbfiles/column_image.h"

// Locations file zqlNNN.dat: 4000 records of 326 bytes. Record 0 is no location. The slot
// columns hold 20 values per record.
// X(name, start, bytes per value, values per record, type)
#define QV_LOCATION_COLUMNS(X)                  \
  X(tLocationName, 0, 20, 1, TEXT)              \
  X(l_Type, 80000, 1, 1, UNSIGNED)              \
  X(l_Icon, 84000, 2, 1, SIGNED)                \
  X(l_LocX, 92000, 2, 1, SIGNED)                \
  X(l_LocY, 100000, 2, 1, SIGNED)               \
  X(w_DC, 108000, 2, 20, SIGNED)                \
  X(l_Link, 268000, 2, 1, UNSIGNED)             \
  X(l_Capacity, 276000, 1, 1, UNSIGNED)         \
  X(l_Damage, 280000, 2, 1, SIGNED)             \
  X(l_OldFuel, 288000, 2, 1, UNSIGNED)          \
  X(l_OldSupply, 296000, 2, 1, UNSIGNED)        \
  X(l_Reserved1, 304000, 2, 1, SIGNED)          \
  X(l_Reserved2, 312000, 2, 1, RESERVED)        \
  X(l_Reserved3, 320000, 2, 1, SIGNED)          \
  X(l_cHQ, 328000, 2, 1, UNSIGNED)              \
  X(l_cLeader, 336000, 2, 1, UNSIGNED)          \
  X(l_Suffix, 344000, 2, 1, UNSIGNED)           \
  X(l_Experience, 352000, 1, 1, UNSIGNED)       \
  X(l_Morale, 356000, 1, 1, UNSIGNED)           \
  X(l_mission, 360000, 1, 1, UNSIGNED)          \
  X(l_Port, 364000, 1, 1, UNSIGNED)             \
  X(l_PortBuild, 368000, 1, 1, UNSIGNED)        \
  X(l_Airfield, 372000, 1, 1, UNSIGNED)         \
  X(l_AirfieldBuild, 376000, 1, 1, UNSIGNED)    \
  X(l_Reserved4, 380000, 20, 1, RESERVED)       \
  X(l_Reserved5, 460000, 2, 1, SIGNED)          \
  X(l_cNat, 468000, 1, 1, UNSIGNED)             \
  X(w_NW, 472000, 2, 20, SIGNED)                \
  X(w_D, 632000, 2, 20, SIGNED)                 \
  X(l_stance, 792000, 1, 1, UNSIGNED)           \
  X(l_retirement, 796000, 1, 1, UNSIGNED)       \
  X(l_reaction, 800000, 1, 1, UNSIGNED)         \
  X(l_Reserved6, 804000, 1, 1, UNSIGNED)        \
  X(l_pDamage, 808000, 1, 1, UNSIGNED)          \
  X(l_sDamage, 812000, 1, 1, UNSIGNED)          \
  X(l_rDamage, 816000, 1, 1, UNSIGNED)          \
  X(l_destHexX, 820000, 2, 1, UNSIGNED)         \
  X(l_destHexY, 828000, 2, 1, UNSIGNED)         \
  X(l_dest, 836000, 2, 1, UNSIGNED)             \
  X(l_homeBase, 844000, 2, 1, UNSIGNED)         \
  X(l_Delay, 852000, 4, 1, SIGNED)              \
  X(l_DaySupply, 868000, 2, 1, UNSIGNED)        \
  X(l_DayFuel, 876000, 2, 1, UNSIGNED)          \
  X(l_DayOil, 884000, 2, 1, UNSIGNED)           \
  X(l_DayResource, 892000, 2, 1, UNSIGNED)      \
  X(l_Reserved7, 900000, 1, 1, RESERVED)        \
  X(l_travel, 904000, 1, 1, UNSIGNED)           \
  X(l_Fatigue, 908000, 1, 1, UNSIGNED)          \
  X(l_Forts, 912000, 1, 1, UNSIGNED)            \
  X(l_Formation, 916000, 2, 1, UNSIGNED)        \
  X(l_JVic, 924000, 2, 1, UNSIGNED)             \
  X(l_AVic, 932000, 2, 1, UNSIGNED)             \
  X(l_UnitType, 940000, 1, 1, UNSIGNED)         \
  X(l_Disabled, 944000, 1, 1, UNSIGNED)         \
  X(l_load, 948000, 2, 1, UNSIGNED)             \
  X(l_Readiness, 956000, 1, 1, UNSIGNED)        \
  X(l_Target, 960000, 2, 1, UNSIGNED)           \
  X(l_Fuel, 968000, 4, 1, SIGNED)               \
  X(l_Supply, 984000, 4, 1, SIGNED)             \
  X(l_Oil, 1000000, 4, 1, SIGNED)               \
  X(l_Resource, 1016000, 4, 1, SIGNED)          \
  X(l_Reserved8, 1032000, 68, 1, RESERVED)

enum class LocationColumn : uint8_t { QV_LOCATION_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct LocationFile {
  using ColumnId = LocationColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::LOCATION)
  static constexpr std::array COLUMNS = {QV_LOCATION_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_LOCATION_COLUMNS

static_assert(IsValidLayout<LocationFile>());

using LocationData = ColumnImage<LocationFile>;

// Record-number conventions of the location file.
inline constexpr int FIRST_TASK_FORCE_RECORD = 3500;           // task forces lie in 3500-3999,
inline constexpr int FIRST_ALLIED_TASK_FORCE_RECORD = 3900;    // the Japanese side's first
inline constexpr int FIRST_BASE_RECORD = 217;                  // 1-216 command entries
inline constexpr int FIRST_UNIT_RECORD = 900;                  // ground units from here on
// A 16-bit slot device value of SLOT_AIRCRAFT_BASE + r names aircraft type r; below it, a device.
inline constexpr int SLOT_AIRCRAFT_BASE = 1000;
// Formation templates: records of these ranges whose `l_Capacity` holds the side's mark.
inline constexpr int JAPANESE_TEMPLATE_FIRST = 800;
inline constexpr int JAPANESE_TEMPLATE_LAST = 1064;
inline constexpr int JAPANESE_TEMPLATE_MARK = 220;
inline constexpr int ALLIED_TEMPLATE_FIRST = 1901;
inline constexpr int ALLIED_TEMPLATE_LAST = 2219;
inline constexpr int ALLIED_TEMPLATE_MARK = 221;
// `l_Experience` of a record whose based ships move to its `l_Link` when the slot is saved.
inline constexpr int SHIP_BASE_REDIRECT_MARK = 234;
