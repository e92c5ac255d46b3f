#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dbfiles/column.h"
#include "dbfiles/data_file.h"

// Little-endian reads and writes of 1, 2 or 4 bytes; other widths read as 0 and write nothing.
inline uint32_t ReadLittleEndian(const uint8_t* bytes, uint16_t width) {
  switch (width) {
    case 1:
      return bytes[0];
    case 2:
      return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8;
    case 4:
      return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    default:
      return 0;
  }
}

inline int32_t SignExtend(uint32_t raw, uint16_t width) {
  switch (width) {
    case 1:
      return static_cast<int8_t>(raw);
    case 2:
      return static_cast<int16_t>(raw);
    case 4:
      return static_cast<int32_t>(raw);
    default:
      return 0;
  }
}

inline void WriteLittleEndian(uint8_t* bytes, uint16_t width, int64_t value) {
  if (!IsNumericWidth(width)) return;
  // The low bytes of the value, as a typed number is stored in a column of that width.
  const uint64_t raw = static_cast<uint64_t>(value);
  for (uint16_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
}

// The whole image of one column-major database file, exactly the file's size. `File`
// describes the layout: its column enum `ColumnId`, `COLUMNS`, `RECORDS` and `FILE_SIZE`.
//
// A record or slot outside the file's range reads 0 and writes nothing, so that a reference
// read from a file can never reach past the image.
template <class File>
class ColumnImage {
 public:
  using ColumnId = typename File::ColumnId;
  static constexpr DataFile FILE = File::FILE;
  static constexpr uint32_t RECORDS = File::RECORDS;
  static constexpr uint32_t FILE_SIZE = File::FILE_SIZE;

  ColumnImage() : bytes_(FILE_SIZE) {}

  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  void Clear() { std::fill(bytes_.begin(), bytes_.end(), uint8_t{0}); }

  static constexpr const Column& ColumnOf(ColumnId id) { return File::COLUMNS[static_cast<std::size_t>(id)]; }
  static constexpr bool IsRecord(int64_t record) { return record >= 0 && record < RECORDS; }
  static constexpr bool IsCell(ColumnId id, int64_t record, int64_t slot) {
    return IsRecord(record) && slot >= 0 && slot < ColumnOf(id).slots;
  }
  // File offset of a record's value (slot s of a slot column); the cell must exist.
  static constexpr uint32_t Offset(ColumnId id, int record, int slot = 0) {
    const Column& column = ColumnOf(id);
    return column.start + (static_cast<uint32_t>(record) * column.slots + static_cast<uint32_t>(slot)) * column.width;
  }

  uint32_t GetUnsigned(ColumnId id, int record, int slot = 0) const {
    if (!IsCell(id, record, slot)) return 0;
    return ReadLittleEndian(&bytes_[Offset(id, record, slot)], ColumnOf(id).width);
  }
  int32_t GetSigned(ColumnId id, int record, int slot = 0) const {
    return SignExtend(GetUnsigned(id, record, slot), ColumnOf(id).width);
  }
  // The value read as its page shows it: signed for signed columns, else unsigned.
  int64_t Get(ColumnId id, int record, int slot = 0) const {
    if (ColumnOf(id).type == ColumnType::SIGNED) return GetSigned(id, record, slot);
    return GetUnsigned(id, record, slot);
  }
  // Stores the low bytes of the value, whatever its sign.
  void Set(ColumnId id, int record, int64_t value) { SetSlot(id, record, 0, value); }
  void SetSlot(ColumnId id, int record, int slot, int64_t value) {
    if (!IsCell(id, record, slot)) return;
    WriteLittleEndian(&bytes_[Offset(id, record, slot)], ColumnOf(id).width, value);
  }

  // A name column's text: up to the first NUL, at most the column's width.
  std::string_view GetText(ColumnId id, int record) const {
    if (!IsCell(id, record, 0)) return {};
    const char* text = reinterpret_cast<const char*>(&bytes_[Offset(id, record)]);
    const char* end = text + ColumnOf(id).width;
    return std::string_view(text, static_cast<std::size_t>(std::find(text, end, '\0') - text));
  }
  // Writes the text cut to the column's width; a shorter text ends with a NUL and the rest
  // of the cell is zero.
  void SetText(ColumnId id, int record, std::string_view text) {
    if (!IsCell(id, record, 0)) return;
    uint8_t* cell = &bytes_[Offset(id, record)];
    const std::size_t width = ColumnOf(id).width;
    const std::size_t length = std::min(text.size(), width);
    std::memcpy(cell, text.data(), length);
    std::memset(cell + length, 0, width - length);
  }

  // The raw bytes of one value (all of a reserved stretch's bytes for that record).
  std::span<uint8_t> Cell(ColumnId id, int record, int slot = 0) {
    if (!IsCell(id, record, slot)) return {};
    return std::span<uint8_t>(&bytes_[Offset(id, record, slot)], ColumnOf(id).width);
  }
  std::span<const uint8_t> Cell(ColumnId id, int record, int slot = 0) const {
    if (!IsCell(id, record, slot)) return {};
    return std::span<const uint8_t>(&bytes_[Offset(id, record, slot)], ColumnOf(id).width);
  }

  uint8_t Marker() const { return bytes_[File::MARKER_OFFSET]; }
  void SetMarker(uint8_t value) { bytes_[File::MARKER_OFFSET] = value; }

  // The column of that name (the name of the control that shows it), if the file has one.
  static constexpr std::optional<ColumnId> FindColumn(std::string_view name) {
    const std::optional<std::size_t> index = FindColumnIndex(File::COLUMNS, name);
    if (!index) return std::nullopt;
    return static_cast<ColumnId>(*index);
  }

  friend bool operator==(const ColumnImage&, const ColumnImage&) = default;

 private:
  std::vector<uint8_t> bytes_;
};

// The constants every column-major layout takes from the file table, and its checks.
#define QV_FILE_LAYOUT_CONSTANTS(dataFile)                                         \
  static constexpr DataFile FILE = dataFile;                                       \
  static constexpr uint32_t RECORDS = InfoOf(dataFile).records;                    \
  static constexpr uint32_t RECORD_SIZE = InfoOf(dataFile).recordSize;             \
  static constexpr uint32_t FILE_SIZE = InfoOf(dataFile).fileSize;                 \
  static constexpr uint32_t MARKER_OFFSET = InfoOf(dataFile).markerOffset;

// The marker byte is the record-0 cell of a column that nothing interprets.
template <class File>
constexpr bool MarkerStartsReservedColumn() {
  for (const Column& column : File::COLUMNS) {
    if (column.start == File::MARKER_OFFSET) return column.type == ColumnType::RESERVED;
  }
  return false;
}

template <class File>
constexpr bool IsValidLayout() {
  return IsColumnMajorLayout(File::COLUMNS, File::RECORDS, File::RECORD_SIZE, File::FILE_SIZE) &&
         MarkerStartsReservedColumn<File>();
}
