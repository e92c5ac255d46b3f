#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How a column's value is shown by the editor page that owns it. The numeric types only
// say how a page reads the value; every column can still be read signed or unsigned, since
// the game reads some columns with the other signedness.
enum class ColumnType : uint8_t {
  TEXT,      // a NUL-terminated name that has no terminator when it fills the column
  SIGNED,    // a little-endian integer of 1, 2 or 4 bytes that the page shows signed
  UNSIGNED,  // the same, shown unsigned
  RESERVED,  // bytes that nobody interprets; carried as read
};

// One column of a column-major database file: the values of records 0 to N-1 follow one
// another from `start`; a slot column holds `slots` values per record.
struct Column {
  std::string_view name;
  uint32_t start;   // file offset of record 0's first value
  uint16_t width;   // bytes of one value
  uint16_t slots;   // values per record (1 for a plain column)
  ColumnType type;

  constexpr uint32_t BytesPerRecord() const { return uint32_t{width} * slots; }
};

constexpr bool IsNumericWidth(uint16_t width) { return width == 1 || width == 2 || width == 4; }

// Every column starts where the one before it ends, numeric columns are 1, 2 or 4 bytes
// wide, names are unique, the widths add up to the record size and the last column ends at
// the file size.
template <std::size_t N>
constexpr bool IsColumnMajorLayout(const std::array<Column, N>& columns, uint32_t records, uint32_t recordSize,
                                   uint32_t fileSize) {
  uint64_t offset = 0;
  uint32_t bytesPerRecord = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const Column& column = columns[i];
    if (column.start != offset || column.width == 0 || column.slots == 0) return false;
    if ((column.type == ColumnType::SIGNED || column.type == ColumnType::UNSIGNED) && !IsNumericWidth(column.width)) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (columns[j].name == column.name) return false;
    }
    bytesPerRecord += column.BytesPerRecord();
    offset += uint64_t{records} * column.BytesPerRecord();
  }
  return bytesPerRecord == recordSize && offset == fileSize && uint64_t{records} * recordSize == fileSize;
}

// Index of the column of that name, for code that finds a column by its control's name.
template <std::size_t N>
constexpr std::optional<std::size_t> FindColumnIndex(const std::array<Column, N>& columns, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (columns[i].name == name) return i;
  }
  return std::nullopt;
}

// Builds an enum of column names and the matching table from one list, so the two cannot
// drift apart. A list entry is X(name, start, width, slots, type).
#define QV_COLUMN_ENUMERATOR(name, start, width, slots, type) name,
#define QV_COLUMN_ENTRY(name, start, width, slots, type) Column{#name, start, width, slots, ColumnType::type},
