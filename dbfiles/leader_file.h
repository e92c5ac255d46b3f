/*
 * Describes the leader file as a compile-time column table, from which ColumnImage works out where
 * each leader's values lie. Sizes and the marker offset come from the file table, while the column
 * starts are written out here and checked against them.
 */
#pragma once
#include "dbfiles/column_image.h"

// Leaders file zqhNNN.dat: 20,000 records of 43 bytes. Record 0 is no leader.
// X(name, start, bytes per value, values per record, type)
#define QV_LEADER_COLUMNS(X)                \
  X(tLeaderName, 0, 20, 1, TEXT)            \
  X(o_rank, 400000, 1, 1, UNSIGNED)         \
  X(o_Skill, 420000, 1, 1, UNSIGNED)        \
  X(o_Morale, 440000, 1, 1, UNSIGNED)       \
  X(o_Naval, 460000, 1, 1, UNSIGNED)        \
  X(o_Air, 480000, 1, 1, UNSIGNED)          \
  X(o_Land, 500000, 1, 1, UNSIGNED)         \
  X(o_Admin, 520000, 1, 1, UNSIGNED)        \
  X(o_Aggression, 540000, 1, 1, UNSIGNED)   \
  X(o_Nation, 560000, 1, 1, UNSIGNED)       \
  X(o_Reserved1, 580000, 2, 1, RESERVED)    \
  X(o_Delay, 620000, 4, 1, SIGNED)          \
  X(o_Reserved2, 700000, 1, 1, RESERVED)    \
  X(o_Value, 720000, 1, 1, UNSIGNED)        \
  X(o_Type, 740000, 1, 1, UNSIGNED)         \
  X(o_Reserved3, 760000, 5, 1, RESERVED)

// Enumerators count up from 0 in list order and index COLUMNS, so o_rank is 1.
enum class LeaderColumn : uint8_t { QV_LEADER_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct LeaderFile {
  using ColumnId = LeaderColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::LEADER)
  static constexpr std::array COLUMNS = {QV_LEADER_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_LEADER_COLUMNS

// The marker offset, 700000, must be the start of a RESERVED column, here o_Reserved2.
static_assert(IsValidLayout<LeaderFile>());

using LeaderData = ColumnImage<LeaderFile>;
