#pragma once
#include "dbfiles/column_image.h"

// Pilots file zqpNNN.dat: 20,000 records of 65 bytes. A record whose group `p_Group` is 0 or
// less holds no pilot.
// X(name, start, bytes per value, values per record, type)
#define QV_PILOT_COLUMNS(X)               \
  X(tPilotName, 0, 20, 1, TEXT)           \
  X(p_Rank, 400000, 4, 1, SIGNED)         \
  X(p_Experience, 480000, 4, 1, SIGNED)   \
  X(p_Group, 560000, 4, 1, SIGNED)        \
  X(p_Delay, 640000, 4, 1, SIGNED)        \
  X(p_Command, 720000, 4, 1, SIGNED)      \
  X(p_Reserved1, 800000, 25, 1, RESERVED)

enum class PilotColumn : uint8_t { QV_PILOT_COLUMNS(QV_COLUMN_ENUMERATOR) };

struct PilotFile {
  using ColumnId = PilotColumn;
  QV_FILE_LAYOUT_CONSTANTS(DataFile::PILOT)
  static constexpr std::array COLUMNS = {QV_PILOT_COLUMNS(QV_COLUMN_ENTRY)};
};
#undef QV_PILOT_COLUMNS

static_assert(IsValidLayout<PilotFile>());

using PilotData = ColumnImage<PilotFile>;
