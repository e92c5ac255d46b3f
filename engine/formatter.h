#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

// The game's own printf-style formatter. Everything the game shows or writes as
// text goes through it, so its rules are the game's rules, not the C library's:
//   %d %i %u  signed 32-bit integer        %s %S   string (null prints nothing)
//   %c %C     one character (low byte)     %e %E %f %g %G  8 significant digits
//   %%        one percent sign             %N@     a string id: prints nothing
// Flags "-", "+", "0" and blank are read; only "-" does anything (left-aligns a
// string). A width pads on the left (numbers with "0" when a precision is given);
// a precision cuts the converted text to that many characters and never pads. Any
// other conversion makes the whole format print literally. A piece of text that
// would reach the limit is dropped whole, never cut.
//
// Arguments are typed at the call: integers, enums, floating point, C strings,
// character arrays (read no further than the array), std::string and nullptr.

// A growable character buffer from the system heap; it grows zero-filled, keeps
// its text and never shrinks.
struct StringBuffer {
  int32_t capacity = 0;
  char* text = nullptr;

  StringBuffer() = default;
  ~StringBuffer();
  StringBuffer(const StringBuffer&) = delete;
  StringBuffer& operator=(const StringBuffer&) = delete;
};

// Makes the buffer at least `size` bytes; false (buffer unchanged) when memory
// cannot be had.
bool GrowStringBuffer(StringBuffer* buffer, int32_t size);
void ReleaseStringBuffer(StringBuffer* buffer);

constexpr int32_t FORMAT_LIMIT = 512;  // FormatString writes at most 511 characters

struct FormatArg {
  enum class Kind : uint8_t { Integer, Real, Text };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  double real = 0.0;
  const char* text = nullptr;
  size_t textCapacity = SIZE_MAX;  // bytes that may be read from text
};
using FormatArgs = std::span<const FormatArg>;

template <typename T>
FormatArg MakeFormatArg(const T& value) {
  FormatArg arg;
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>, "only character arrays print");
    arg.kind = FormatArg::Kind::Text;
    arg.text = value;
    arg.textCapacity = std::extent_v<T>;
  } else if constexpr (std::is_same_v<T, std::string>) {
    arg.kind = FormatArg::Kind::Text;
    arg.text = value.c_str();
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    arg.kind = FormatArg::Kind::Text;
  } else if constexpr (std::is_pointer_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>, "only C strings print");
    arg.kind = FormatArg::Kind::Text;
    arg.text = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    arg.kind = FormatArg::Kind::Real;
    arg.real = static_cast<double>(value);
  } else if constexpr (std::is_enum_v<T>) {
    arg.integer = static_cast<int64_t>(value);
  } else {
    static_assert(std::is_integral_v<T>, "unsupported argument type");
    arg.integer = static_cast<int64_t>(value);
  }
  return arg;
}

// The formatter behind every entry point: formats into out (which holds `limit`
// bytes) at most limit - 1 characters. Nothing happens when out is null or the
// limit is below 1; a null format gives an empty string.
void FormatStringNV(int32_t limit, char* out, const char* format, FormatArgs args);

// As FormatString with an argument list already built.
inline void FormatStringV(char* out, const char* format, FormatArgs args) {
  FormatStringNV(FORMAT_LIMIT, out, format, args);
}

// Formats into out, which holds FORMAT_LIMIT bytes; does nothing at all when out or
// the format is null.
template <typename... Args>
void FormatString(char* out, const char* format, const Args&... args) {
  if (out == nullptr || format == nullptr) return;
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  FormatStringNV(FORMAT_LIMIT, out, format, list);
}

// The same with the caller's limit (out holds `limit` bytes).
template <typename... Args>
void FormatStringN(int32_t limit, char* out, const char* format, const Args&... args) {
  if (out == nullptr || format == nullptr) return;
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  FormatStringNV(limit, out, format, list);
}

// Appends formatted text to `text` (at most 511 characters in all), after the
// separator unless text is empty; when the whole would not fit, nothing changes.
void AppendFormattedTextV(char* text, const char* separator, const char* format, FormatArgs args);
template <typename... Args>
void AppendFormattedText(char* text, const char* separator, const char* format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  AppendFormattedTextV(text, separator, format, list);
}

// The same for longer texts, formatted with the caller's limit: `text` holds
// `limit` bytes and never gets more than limit - 1 characters.
void AppendFormattedStringV(int32_t limit, char* text, const char* separator, const char* format,
                            FormatArgs args);
template <typename... Args>
void AppendFormattedString(int32_t limit, char* text, const char* separator, const char* format,
                           const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  AppendFormattedStringV(limit, text, separator, format, list);
}
