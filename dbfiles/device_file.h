/*
 * Describes the device file as a compile-time column table that ColumnImage uses to find, read and
 * write values. One macro list expands into both the column enum and the table, so an entry's
 * place in the list is its index in each.
 */
#pragma once
#include "dbfiles/column_image.h"

// Devices file zqdNNN.dat: 1000 records of 135 bytes. Record 0 is the empty device.
// X(name, start, bytes per value, values per record, type)
#define QV_DEVICE_COLUMNS(X)            \
  X(tDeviceName, 0, 20, 1, TEXT)        \
  X(d_Type, 20000, 2, 1, SIGNED)        \
  X(d_LoadCost, 22000, 2, 1, SIGNED)    \
  X(d_Range, 24000, 2, 1, SIGNED)       \
  X(d_Effect, 26000, 2, 1, SIGNED)      \
  X(d_Pen, 28000, 2, 1, SIGNED)         \
  X(d_Accuracy, 30000, 2, 1, SIGNED)    \
  X(d_Available, 32000, 2, 1, SIGNED)   \
  X(d_Upgrade, 34000, 2, 1, SIGNED)     \
  X(d_Reserved1, 36000, 2, 1, SIGNED)   \
  X(d_Reserved2, 38000, 2, 1, SIGNED)   \
  X(d_Dud, 40000, 2, 1, SIGNED)         \
  X(d_Ceiling, 42000, 2, 1, UNSIGNED)   \
  X(d_Armor, 44000, 2, 1, SIGNED)       \
  X(d_AntiArmor, 46000, 2, 1, SIGNED)   \
  X(d_AntiSoft, 48000, 2, 1, SIGNED)    \
  X(d_BuildRate, 50000, 2, 1, SIGNED)   \
  X(d_Reserved3, 52000, 1, 1, RESERVED) \
  X(d_OldPool, 53000, 2, 1, SIGNED)     \
  X(d_Pool, 55000, 4, 1, SIGNED)        \
  X(d_Reserved4, 59000, 76, 1, RESERVED)

enum class DeviceColumn : uint8_t { QV_DEVICE_COLUMNS(QV_COLUMN_ENUMERATOR) };

// The pool of device 3 lies at 55000 + 3 * 4 = 55012.
struct DeviceFile {
  using ColumnId = DeviceColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::DEVICE)
  static constexpr std::array COLUMNS = {QV_DEVICE_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_DEVICE_COLUMNS

// Stops the build if a start, width or type breaks the layout: d_Pool must end at 55000 + 1000 * 4
// = 59000, where d_Reserved4 begins.
static_assert(IsValidLayout<DeviceFile>());

using DeviceData = ColumnImage<DeviceFile>;
