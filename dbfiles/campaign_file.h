#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "dbfiles/column.h"
#include "dbfiles/column_image.h"
#include "dbfiles/data_file.h"

// The campaign file camNNN.dat: one record of 127,258 bytes with fields at fixed offsets.
//
// A field holds `count` entries, entry i at offset + i × stride; an entry is `values` numbers
// of `width` bytes one after the other (the garrison lists hold pairs). Fields of the eight
// theatre modules hold `perModule` entries per module, module by module. An alias is a second
// name another program gives to bytes that a field already covers.
struct CampaignFieldInfo {
  std::string_view name;
  uint32_t offset;
  uint16_t width;
  uint16_t values;
  uint16_t count;
  uint16_t stride;
  uint16_t perModule;
  ColumnType type;
  bool alias;

  constexpr uint32_t EntryBytes() const { return uint32_t{width} * values; }
};

inline constexpr int MODULE_COUNT = 8;          // 0-3 Japanese, 4-7 Allied
inline constexpr int FIRST_ALLIED_MODULE = 4;
inline constexpr int POOL_NATIONALITIES = 20;   // entries of the pilot pools P, E and R

// X(name, offset, width, values per entry, entries, stride, entries per module, type, alias)
#define QV_CAMPAIGN_FIELDS(X)                                               \
  X(tComment, 0, 31, 1, 1, 31, 0, TEXT, false)                              \
  X(tAuthor, 31, 31, 1, 1, 31, 0, TEXT, false)                              \
  X(tPassword, 62, 11, 1, 1, 11, 0, TEXT, false)                            \
  /* The game's name for the password field's last byte. */                 \
  X(campaignFlag, 72, 1, 1, 1, 1, 0, UNSIGNED, true)                        \
  X(tStartDay, 73, 1, 1, 1, 1, 0, SIGNED, false)                            \
  X(tStartMonth, 74, 1, 1, 1, 1, 0, SIGNED, false)                          \
  X(Reserved1, 75, 1, 1, 1, 1, 0, RESERVED, false)                          \
  X(tStartYear, 76, 2, 1, 1, 2, 0, UNSIGNED, false)                         \
  X(tNumberTurns, 78, 2, 1, 1, 2, 0, UNSIGNED, false)                       \
  X(tAtomicBombs, 80, 2, 1, 1, 2, 0, UNSIGNED, false)                       \
  X(tTopX, 82, 2, 1, 1, 2, 0, UNSIGNED, false)                              \
  X(tBottomX, 84, 2, 1, 1, 2, 0, UNSIGNED, false)                           \
  X(tTopY, 86, 2, 1, 1, 2, 0, UNSIGNED, false)                              \
  X(tBottomY, 88, 2, 1, 1, 2, 0, UNSIGNED, false)                           \
  X(tJapMainBase0, 90, 2, 1, 1, 2, 0, UNSIGNED, false)                      \
  X(tJapMainBase1, 92, 2, 1, 1, 2, 0, UNSIGNED, false)                      \
  X(tJapMainBase2, 94, 2, 1, 1, 2, 0, UNSIGNED, false)                      \
  X(tJapMainBase3, 96, 2, 1, 1, 2, 0, UNSIGNED, false)                      \
  X(tAlliedMainBase0, 98, 2, 1, 1, 2, 0, UNSIGNED, false)                   \
  X(tAlliedMainBase1, 100, 2, 1, 1, 2, 0, UNSIGNED, false)                  \
  X(tAlliedMainBase2, 102, 2, 1, 1, 2, 0, UNSIGNED, false)                  \
  X(tAlliedMainBase3, 104, 2, 1, 1, 2, 0, UNSIGNED, false)                  \
  X(P, 106, 2, 1, 20, 2, 0, UNSIGNED, false)                                \
  X(E, 146, 2, 1, 20, 2, 0, UNSIGNED, false)                                \
  X(cWeather, 186, 1, 1, 1, 1, 0, SIGNED, false)                            \
  X(ActivateSoviets, 187, 1, 1, 1, 1, 0, SIGNED, false)                     \
  X(cKamikaze, 188, 1, 1, 1, 1, 0, SIGNED, false)                           \
  X(cIJProduction, 189, 1, 1, 1, 1, 0, SIGNED, false)                       \
  X(cUSProduction, 190, 1, 1, 1, 1, 0, SIGNED, false)                       \
  X(cDamageShips, 191, 1, 1, 1, 1, 0, SIGNED, false)                        \
  X(cUseAI, 192, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone0, 193, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone1, 194, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone2, 195, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone3, 196, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone4, 197, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone5, 198, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(cZone6, 199, 1, 1, 1, 1, 0, SIGNED, false)                              \
  X(tPrimaryHQ, 200, 2, 1, 8, 2, 1, UNSIGNED, false)                        \
  X(AdvanceBaseText, 216, 2, 1, 8, 2, 1, UNSIGNED, false)                   \
  X(AirHQText, 232, 2, 1, 8, 2, 1, UNSIGNED, false)                         \
  X(cCarrierPriority, 248, 1, 1, 8, 1, 1, SIGNED, false)                    \
  X(cMainBase, 256, 2, 1, 8, 2, 1, UNSIGNED, false)                         \
  X(UnitGarrisonList, 272, 2, 2, 8000, 4, 1000, SIGNED, false)              \
  X(BaseList, 32272, 2, 1, 7200, 2, 900, SIGNED, false)                     \
  X(AirList, 46672, 2, 1, 4000, 2, 500, SIGNED, false)                      \
  X(GroupsList, 54672, 2, 1, 4000, 2, 500, SIGNED, false)                   \
  X(AssaultList, 62672, 2, 1, 8000, 2, 1000, SIGNED, false)                 \
  X(EngineerList, 78672, 2, 1, 4000, 2, 500, SIGNED, false)                 \
  X(SupportList, 86672, 2, 1, 4000, 2, 500, SIGNED, false)                  \
  X(SaveMarker, 94672, 1, 1, 1, 1, 0, UNSIGNED, false)                      \
  /* The game's name for the save marker: its AI module switch. */          \
  X(aiModuleSwitch, 94672, 1, 1, 1, 1, 0, UNSIGNED, true)                   \
  X(Reserved2, 94673, 1, 1, 1, 1, 0, RESERVED, false)                       \
  X(uk1, 94674, 2, 1, 8, 8, 1, UNSIGNED, false)                             \
  X(uk2, 94676, 2, 1, 8, 8, 1, UNSIGNED, false)                             \
  X(uk3, 94678, 2, 1, 8, 8, 1, UNSIGNED, false)                             \
  X(uk4, 94680, 2, 1, 8, 8, 1, UNSIGNED, false)                             \
  X(cZone, 94738, 1, 1, 8, 1, 1, SIGNED, false)                             \
  X(R, 94746, 2, 1, 20, 2, 0, UNSIGNED, false)                              \
  X(PPJ, 94786, 2, 1, 1, 2, 0, SIGNED, false)                               \
  X(PPA, 94788, 2, 1, 1, 2, 0, SIGNED, false)                               \
  X(PTJ, 94790, 2, 1, 1, 2, 0, SIGNED, false)                               \
  X(PTA, 94792, 2, 1, 1, 2, 0, SIGNED, false)                               \
  X(GroupGarrisonList, 94794, 2, 2, 8000, 4, 1000, SIGNED, false)           \
  X(Reserved3, 126794, 464, 1, 1, 464, 0, RESERVED, false)

#define QV_CAMPAIGN_FIELD_ENUMERATOR(name, offset, width, values, count, stride, perModule, type, alias) name,
#define QV_CAMPAIGN_FIELD_ENTRY(name, offset, width, values, count, stride, perModule, type, alias) \
  CampaignFieldInfo{#name, offset, width, values, count, stride, perModule, ColumnType::type, alias},

enum class CampaignField : uint8_t { QV_CAMPAIGN_FIELDS(QV_CAMPAIGN_FIELD_ENUMERATOR) };

inline constexpr std::array CAMPAIGN_FIELDS = {QV_CAMPAIGN_FIELDS(QV_CAMPAIGN_FIELD_ENTRY)};
#undef QV_CAMPAIGN_FIELDS
#undef QV_CAMPAIGN_FIELD_ENUMERATOR
#undef QV_CAMPAIGN_FIELD_ENTRY

inline constexpr uint32_t CAMPAIGN_FILE_SIZE = InfoOf(DataFile::CAMPAIGN).fileSize;
inline constexpr uint32_t CAMPAIGN_MARKER_OFFSET = InfoOf(DataFile::CAMPAIGN).markerOffset;

constexpr const CampaignFieldInfo& FieldOf(CampaignField field) {
  return CAMPAIGN_FIELDS[static_cast<std::size_t>(field)];
}

// The fields other than the aliases cover every byte of the file exactly once; every alias
// lies inside the bytes of another field; module fields hold eight modules' entries.
constexpr bool IsValidCampaignLayout() {
  struct Span {
    uint32_t begin, end;
  };
  std::array<Span, 256> spans{};
  std::size_t spanCount = 0;
  for (std::size_t f = 0; f < CAMPAIGN_FIELDS.size(); ++f) {
    const CampaignFieldInfo& field = CAMPAIGN_FIELDS[f];
    if (field.width == 0 || field.values == 0 || field.count == 0 || field.stride < field.EntryBytes()) return false;
    if (field.type != ColumnType::TEXT && field.type != ColumnType::RESERVED && !IsNumericWidth(field.width)) {
      return false;
    }
    if (field.perModule != 0 && field.perModule * MODULE_COUNT != field.count) return false;
    for (std::size_t g = 0; g < f; ++g) {
      if (CAMPAIGN_FIELDS[g].name == field.name) return false;
    }
    if (field.alias) continue;
    // A packed field is one stretch of bytes; a strided one is a stretch per entry.
    const bool packed = field.stride == field.EntryBytes();
    const uint32_t stretches = packed ? 1 : field.count;
    const uint32_t length = packed ? field.count * field.stride : field.EntryBytes();
    for (uint32_t i = 0; i < stretches; ++i) {
      if (spanCount == spans.size()) return false;
      spans[spanCount++] = {field.offset + i * field.stride, field.offset + i * field.stride + length};
    }
  }
  for (std::size_t i = 1; i < spanCount; ++i) {
    for (std::size_t j = i; j > 0 && spans[j].begin < spans[j - 1].begin; --j) std::swap(spans[j], spans[j - 1]);
  }
  uint32_t covered = 0;
  for (std::size_t i = 0; i < spanCount; ++i) {
    if (spans[i].begin != covered) return false;
    covered = spans[i].end;
  }
  if (covered != CAMPAIGN_FILE_SIZE) return false;
  for (const CampaignFieldInfo& field : CAMPAIGN_FIELDS) {
    if (!field.alias) continue;
    const bool inside = std::any_of(CAMPAIGN_FIELDS.begin(), CAMPAIGN_FIELDS.end(), [&](const CampaignFieldInfo& other) {
      return !other.alias && other.count == 1 && other.offset <= field.offset &&
             field.offset + field.EntryBytes() <= other.offset + other.EntryBytes();
    });
    if (!inside) return false;
  }
  return true;
}
static_assert(IsValidCampaignLayout());
static_assert(FieldOf(CampaignField::SaveMarker).offset == CAMPAIGN_MARKER_OFFSET);

// The campaign file's image. An entry, module or value outside the field reads 0 and
// writes nothing.
class CampaignData {
 public:
  static constexpr DataFile FILE = DataFile::CAMPAIGN;
  static constexpr uint32_t FILE_SIZE = CAMPAIGN_FILE_SIZE;

  CampaignData() : bytes_(FILE_SIZE) {}

  std::span<uint8_t> Bytes() { return bytes_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  void Clear() { std::fill(bytes_.begin(), bytes_.end(), uint8_t{0}); }

  static constexpr bool IsEntry(CampaignField field, int64_t entry, int64_t value = 0) {
    const CampaignFieldInfo& info = FieldOf(field);
    return entry >= 0 && entry < info.count && value >= 0 && value < info.values;
  }
  // File offset of one number of a field; the entry must exist.
  static constexpr uint32_t Offset(CampaignField field, int entry = 0, int value = 0) {
    const CampaignFieldInfo& info = FieldOf(field);
    return info.offset + static_cast<uint32_t>(entry) * info.stride + static_cast<uint32_t>(value) * info.width;
  }
  // Entry index of module m's entry e in a module field; -1 (no entry) when out of range.
  static constexpr int ModuleEntry(CampaignField field, int module, int entry = 0) {
    const CampaignFieldInfo& info = FieldOf(field);
    if (info.perModule == 0 || module < 0 || module >= MODULE_COUNT || entry < 0 || entry >= info.perModule) return -1;
    return module * info.perModule + entry;
  }

  uint32_t GetUnsigned(CampaignField field, int entry = 0, int value = 0) const {
    if (!IsEntry(field, entry, value)) return 0;
    return ReadLittleEndian(&bytes_[Offset(field, entry, value)], FieldOf(field).width);
  }
  int32_t GetSigned(CampaignField field, int entry = 0, int value = 0) const {
    return SignExtend(GetUnsigned(field, entry, value), FieldOf(field).width);
  }
  // The number read as its page shows it.
  int64_t Get(CampaignField field, int entry = 0, int value = 0) const {
    if (FieldOf(field).type == ColumnType::SIGNED) return GetSigned(field, entry, value);
    return GetUnsigned(field, entry, value);
  }
  void Set(CampaignField field, int64_t number) { SetEntry(field, 0, 0, number); }
  void SetEntry(CampaignField field, int entry, int64_t number) { SetEntry(field, entry, 0, number); }
  void SetEntry(CampaignField field, int entry, int value, int64_t number) {
    if (!IsEntry(field, entry, value)) return;
    WriteLittleEndian(&bytes_[Offset(field, entry, value)], FieldOf(field).width, number);
  }

  // Module m's entry e of a module field (value v of a pair).
  int32_t GetModuleSigned(CampaignField field, int module, int entry = 0, int value = 0) const {
    return GetSigned(field, ModuleEntry(field, module, entry), value);
  }
  uint32_t GetModuleUnsigned(CampaignField field, int module, int entry = 0, int value = 0) const {
    return GetUnsigned(field, ModuleEntry(field, module, entry), value);
  }
  // The bytes from module m's entry first to the end of its entry first + count - 1
  // (entries lie `stride` bytes apart); empty when one of them is not in the field.
  std::span<const uint8_t> ModuleEntryBytes(CampaignField field, int module, int first, std::size_t count) const {
    const int begin = ModuleEntry(field, module, first);
    const int last = ModuleEntry(field, module, first + static_cast<int>(count) - 1);
    if (count == 0 || begin < 0 || last < 0 || !IsEntry(field, last)) return {};
    const CampaignFieldInfo& info = FieldOf(field);
    return std::span(bytes_).subspan(Offset(field, begin), (count - 1) * info.stride + info.EntryBytes());
  }
  // Module m's entries first, first + 1, ... (value v of each), read as GetModuleSigned
  // reads them and cut to 16 bits. The module lists hold thousands of numbers: a run is
  // read in one pass.
  void GetModuleSignedRun(CampaignField field, int module, int first, int value, std::span<int16_t> out) const {
    const CampaignFieldInfo& info = FieldOf(field);
    const std::span<const uint8_t> bytes = ModuleEntryBytes(field, module, first, out.size());
    if (bytes.empty() || value < 0 || value >= info.values) {
      for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = static_cast<int16_t>(GetModuleSigned(field, module, first + static_cast<int>(k), value));
      }
      return;
    }
    const uint8_t* at = bytes.data() + static_cast<std::size_t>(value) * info.width;
    if (info.width == 2 && info.stride == 2 && std::endian::native == std::endian::little) {
      std::memcpy(out.data(), at, out.size() * sizeof(int16_t));
      return;
    }
    for (int16_t& number : out) {
      number = static_cast<int16_t>(SignExtend(ReadLittleEndian(at, info.width), info.width));
      at += info.stride;
    }
  }
  void SetModule(CampaignField field, int module, int entry, int value, int64_t number) {
    SetEntry(field, ModuleEntry(field, module, entry), value, number);
  }
  void SetModule(CampaignField field, int module, int entry, int64_t number) {
    SetModule(field, module, entry, 0, number);
  }

  // A text field up to its first NUL, at most the field's width.
  std::string_view GetText(CampaignField field) const {
    const CampaignFieldInfo& info = FieldOf(field);
    const char* text = reinterpret_cast<const char*>(&bytes_[info.offset]);
    const char* end = text + info.width;
    return std::string_view(text, static_cast<std::size_t>(std::find(text, end, '\0') - text));
  }
  // Writes the text cut so that its NUL still fits in the field; the rest is zero.
  void SetText(CampaignField field, std::string_view text) {
    const CampaignFieldInfo& info = FieldOf(field);
    uint8_t* cell = &bytes_[info.offset];
    const std::size_t length = std::min<std::size_t>(text.size(), info.width - 1u);
    std::copy_n(text.data(), length, cell);
    std::fill(cell + length, cell + info.width, uint8_t{0});
  }

  uint8_t Marker() const { return bytes_[CAMPAIGN_MARKER_OFFSET]; }
  void SetMarker(uint8_t value) { bytes_[CAMPAIGN_MARKER_OFFSET] = value; }

  static constexpr std::optional<CampaignField> FindField(std::string_view name) {
    for (std::size_t i = 0; i < CAMPAIGN_FIELDS.size(); ++i) {
      if (CAMPAIGN_FIELDS[i].name == name) return static_cast<CampaignField>(i);
    }
    return std::nullopt;
  }

  friend bool operator==(const CampaignData&, const CampaignData&) = default;

 private:
  std::vector<uint8_t> bytes_;
};
