/*
 * Turns a printf-like format and a list of typed arguments into text. FormatStringNV lets
 * ParseFormat list the directives and then walks that list: literal text goes straight to an
 * Output, while a converted argument is first padded and cut in a scratch buffer. The finished
 * text is copied to the caller at the end. The append functions format a separate piece and join
 * it to the existing text when the sum fits. The three global buffers keep their memory between
 * calls and are shared by them, so calls must not overlap in time.
 */
#include "engine/formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Parsing stops after this many directives; whatever follows the last one is printed as literal
// text, percent signs included.
constexpr int32_t MAX_DIRECTIVES = 49;
// A longer format is not parsed at all and prints literally, if it fits the limit.
constexpr int32_t MAX_PARSED_FORMAT = 511;
constexpr int32_t MAX_DIRECTIVE_NUMBER = 100000000;  // widths beyond any limit act alike

enum DirectiveType : int32_t {
  DIRECTIVE_PERCENT = 0,
  DIRECTIVE_INTEGER = 5,
  DIRECTIVE_STRING = 6,
  DIRECTIVE_CHARACTER = 7,
  DIRECTIVE_STRING_ID = 8,
  DIRECTIVE_REAL = 9,
};

// A directive holds one flag, so the last one read wins: "%-05s" ends with FLAG_ZERO and is
// right-aligned.
enum DirectiveFlag : int32_t { FLAG_NONE = 0, FLAG_MINUS = 1, FLAG_PLUS = 2, FLAG_ZERO = 3, FLAG_BLANK = 4 };

// Positions are indices into the format string. A width or precision of 0 means none was given, so
// "%.0f" behaves like "%f".
struct Directive {
  int32_t type;
  int32_t index;
  int32_t flag;
  int32_t width;
  int32_t precision;
  int32_t start;  // the "%"
  int32_t end;    // the conversion character; for "%%" the first "%"
  int32_t resume; // where scanning goes on
};

StringBuffer gFormatOutput;
StringBuffer gFormatConversion;
StringBuffer gAppendBuffer;

// Splits a format into its directives. An unknown conversion anywhere means the
// format has none at all, so it prints literally.
int32_t ParseFormat(const char* format, Directive* directives) {
  const size_t length = std::strlen(format);
  if (length == 0 || length > static_cast<size_t>(MAX_PARSED_FORMAT)) return 0;
  const int32_t n = static_cast<int32_t>(length);
  int32_t count = 0;
  int32_t pos = 0;
  while (pos < n && count < MAX_DIRECTIVES) {
    if (format[pos] != '%') {
      ++pos;
      continue;
    }
    Directive d{};
    d.index = count;
    d.start = pos;
    bool inPrecision = false;
    int32_t p = pos + 1;
    for (bool done = false; !done;) {
      const char c = format[p];  // the terminator at the end counts as unknown
      switch (c) {
        case '-': d.flag = FLAG_MINUS; ++p; break;
        case '+': d.flag = FLAG_PLUS; ++p; break;
        case '0': d.flag = FLAG_ZERO; ++p; break;
        case ' ': d.flag = FLAG_BLANK; ++p; break;
        case '.': inPrecision = true; ++p; break;
        // Only 1 to 9 can start a number, because a leading 0 is read as a flag; zeros further in
        // belong to the number. "%-10.3s" gives FLAG_MINUS, width 10 and precision 3.
        case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
          int32_t value = 0;
          while (format[p] >= '0' && format[p] <= '9') {
            // Capping at each digit keeps the next value * 10 + 9 within 32 bits, however many
            // digits follow.
            value = std::min(value * 10 + (format[p] - '0'), MAX_DIRECTIVE_NUMBER);
            ++p;
          }
          (inPrecision ? d.precision : d.width) = value;
          break;
        }
        case 'd': case 'i': case 'u': d.type = DIRECTIVE_INTEGER; done = true; break;
        case 's': case 'S': d.type = DIRECTIVE_STRING; done = true; break;
        case 'c': case 'C': d.type = DIRECTIVE_CHARACTER; done = true; break;
        case 'e': case 'E': case 'f': case 'g': case 'G': d.type = DIRECTIVE_REAL; done = true; break;
        case '@': d.type = DIRECTIVE_STRING_ID; done = true; break;
        case '%': d.type = DIRECTIVE_PERCENT; done = true; break;
        // Length modifiers end up here too, so a single "%ld" makes the whole format literal.
        default: return 0;
      }
    }
    // Ending "%%" at its first sign leaves the second one to open the next literal: "100%% sure"
    // yields "100" and then "% sure".
    d.end = d.type == DIRECTIVE_PERCENT ? pos : p;
    d.resume = p + 1;
    directives[count++] = d;
    pos = d.resume;
  }
  return count;
}

// Eight significant digits: fixed notation for decimal exponents -1 to 7, else
// exponential; trailing zeros after the point go, the point stays.
int32_t ConvertReal(double value, char* out, size_t capacity) {
  if (!std::isfinite(value)) {
    return std::snprintf(out, capacity, "%s", std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
  }
  char scientific[40];
  // The exponent is read from the rounded text, not from the value, so a carry is counted:
  // 9.99999999 becomes 1.0000000e+01, takes the exponent 1 and prints as "10.".
  std::snprintf(scientific, sizeof scientific, "%.7e", value);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char text[80];
  if (exponent >= -1 && exponent <= 7) {
    // Decimals are chosen so that eight significant digits remain: 1234.5 has exponent 3, gets 4
    // decimals and is trimmed from "1234.5000" to "1234.5". The point also stops the trimming,
    // without which 20000000 would shrink to "2".
    std::snprintf(text, sizeof text, "%#.*f", 7 - exponent, value);  // "#" keeps the point
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '0') --length;
    text[length] = '\0';
  } else {
    char* e = std::strchr(scientific, 'e');
    // Zeros are removed between the mantissa and the exponent: 0.05 goes from "5.0000000e-02" to
    // "5.e-02".
    char* mantissaEnd = e;
    while (mantissaEnd > scientific && mantissaEnd[-1] == '0') --mantissaEnd;
    std::snprintf(text, sizeof text, "%.*s%s", static_cast<int>(mantissaEnd - scientific), scientific, e);
  }
  return std::snprintf(out, capacity, "%s", text);
}

int32_t ToInt32(const FormatArg& arg) {
  if (arg.kind == FormatArg::Kind::Real) {
    // Values outside the 32-bit range saturate. The negated test also catches NaN, which becomes
    // INT32_MIN, so the cast below never sees a value it cannot hold.
    if (!(arg.real > -2147483649.0 && arg.real < 2147483648.0)) return arg.real > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(arg.real);
  }
  // An unsigned 4000000000 therefore prints as -294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(arg.integer));  // the low 32 bits, as signed
}

// Converts one directive into conv (room for limit characters); returns the length,
// or -1 when the directive prints nothing at all, not even its padding: a missing
// argument, a null string, a string where a number belongs or the reverse.
int32_t ConvertDirective(const Directive& d, const FormatArg* arg, int32_t limit, char* conv) {
  // Returning 0 and not -1 keeps these two apart from a directive whose argument failed. The
  // percent sign itself comes out with the following literal.
  if (d.type == DIRECTIVE_PERCENT || d.type == DIRECTIVE_STRING_ID) return 0;
  if (arg == nullptr) return -1;
  const bool isText = arg->kind == FormatArg::Kind::Text;
  if (isText != (d.type == DIRECTIVE_STRING) || (isText && arg->text == nullptr)) return -1;
  char number[64];
  int32_t length = 0;
  switch (d.type) {
    case DIRECTIVE_INTEGER: {
      auto result = std::to_chars(number, number + sizeof number, ToInt32(*arg));
      length = static_cast<int32_t>(result.ptr - number);
      break;
    }
    case DIRECTIVE_CHARACTER:
      // A zero byte gives an empty conversion, which a width can still pad.
      number[0] = static_cast<char>(ToInt32(*arg) & 0xFF);
      length = number[0] == '\0' ? 0 : 1;
      break;
    case DIRECTIVE_REAL: {
      // Integers pass through ToInt32 here as well, so they wrap to 32 bits before becoming real.
      double value = arg->kind == FormatArg::Kind::Real ? arg->real : static_cast<double>(ToInt32(*arg));
      length = ConvertReal(value, number, sizeof number);
      break;
    }
    case DIRECTIVE_STRING: {
      size_t bound = static_cast<size_t>(limit);
      // Reading seven characters beyond the precision lets a closing string id be recognised
      // before the caller cuts the text. With "%.5s" and "Hello%12@" all 9 characters are read,
      // and the id is then removed, leaving "Hello".
      if (d.precision > 0 && d.precision + 7 < limit) bound = static_cast<size_t>(d.precision + 7);
      // Character arrays may lack a terminator, so reading stops at their own size.
      bound = std::min(bound, arg->textCapacity);
      length = static_cast<int32_t>(strnlen(arg->text, bound));
      std::memcpy(conv, arg->text, static_cast<size_t>(length));
      // A string id closing the argument is not printed.
      if (length > 0 && conv[length - 1] == '@') {
        // The search runs back to the last "%". Without one the text stays whole, so "me@" prints
        // as it is.
        for (int32_t i = length - 1; i >= 0; --i) {
          if (conv[i] == '%') {
            length = i;
            break;
          }
        }
      }
      return length;
    }
    default:
      return 0;
  }
  // Keeps the copy inside conv. A piece of limit characters is then dropped by Append unless a
  // precision shortens it.
  length = std::min(length, limit);
  std::memcpy(conv, number, static_cast<size_t>(length));
  return length;
}

// Collects pieces in a borrowed buffer of at least limit bytes. The text is terminated after each
// step and its length stays below the limit.
class Output {
 public:
  Output(char* text, int32_t limit) : text_(text), limit_(limit) { text_[0] = '\0'; }
  // A piece that would make the output reach the limit is dropped whole.
  void Append(const char* piece, int32_t length) {
    // Dropping one piece does not end the output. With limit 10 and 6 characters written, a piece
    // of 4 is dropped, yet a later piece of 3 is still added.
    if (length <= 0 || length + length_ >= limit_) return;
    std::memcpy(text_ + length_, piece, static_cast<size_t>(length));
    length_ += length;
    text_[length_] = '\0';
  }
  int32_t Length() const { return length_; }

 private:
  char* text_;
  int32_t limit_;
  int32_t length_ = 0;
};

}  // namespace

StringBuffer::~StringBuffer() { ReleaseStringBuffer(this); }

bool GrowStringBuffer(StringBuffer* buffer, int32_t size) {
  if (buffer == nullptr) return false;
  if (buffer->capacity >= size) return true;
  // The new block is obtained before the old one is freed, so a failure leaves the buffer and its
  // text as they were.
  char* grown = static_cast<char*>(std::calloc(static_cast<size_t>(size), 1));
  if (grown == nullptr) return false;
  // Copies the full old capacity rather than stopping at a terminator, so the bytes behind one
  // survive too.
  if (buffer->text != nullptr) std::memcpy(grown, buffer->text, static_cast<size_t>(buffer->capacity));
  std::free(buffer->text);
  buffer->text = grown;
  buffer->capacity = size;
  return true;
}

void ReleaseStringBuffer(StringBuffer* buffer) {
  if (buffer == nullptr) return;
  std::free(buffer->text);
  // Clearing both fields makes a second release do nothing and lets the buffer grow again later.
  buffer->text = nullptr;
  buffer->capacity = 0;
}

void FormatStringNV(int32_t limit, char* out, const char* format, FormatArgs args) {
  if (out == nullptr || limit < 1) return;
  // Emptied first, so each early return below leaves a valid empty string. For the same reason a
  // text argument that points at out is read as empty.
  out[0] = '\0';
  // INT32_MAX is refused because limit + 1 would overflow.
  if (format == nullptr || limit == INT32_MAX) return;
  if (!GrowStringBuffer(&gFormatOutput, limit + 1) || !GrowStringBuffer(&gFormatConversion, limit + 1)) return;

  Output output(gFormatOutput.text, limit);
  char* conv = gFormatConversion.text;
  Directive directives[MAX_DIRECTIVES];
  const int32_t count = ParseFormat(format, directives);
  // The format is printed unchanged here, so a "%%" in it stays two signs. One that reaches the
  // limit leaves the output empty.
  if (count == 0) {
    const size_t length = std::strlen(format);
    if (length < static_cast<size_t>(limit)) output.Append(format, static_cast<int32_t>(length));
    std::memcpy(out, gFormatOutput.text, static_cast<size_t>(output.Length()) + 1);
    return;
  }

  size_t nextArg = 0;
  int32_t literalStart = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Directive& d = directives[i];
    output.Append(format + literalStart, d.start - literalStart);
    literalStart = d.end + 1;

    const bool takesArgument = d.type != DIRECTIVE_PERCENT && d.type != DIRECTIVE_STRING_ID;
    const FormatArg* arg = nullptr;
    if (takesArgument && nextArg < args.size()) arg = &args[nextArg];
    // The position advances even when the argument is missing or of the wrong kind, so later
    // directives keep theirs: "%d%s" with "a" and "b" prints "b".
    if (takesArgument) ++nextArg;
    int32_t length = ConvertDirective(d, arg, limit, conv);
    if (length < 0) continue;
    if (d.type != DIRECTIVE_STRING_ID && d.width > 0 && length < d.width) {
      // conv has room for limit characters, so a larger width is held to that. For 42 with
      // "%5.5d", two digits are moved up by 3 and the gap is filled, giving "00042".
      const int32_t padded = std::min(d.width, limit);
      const int32_t padding = padded - length;
      if (d.type == DIRECTIVE_STRING && d.flag == FLAG_MINUS) {
        std::memset(conv + length, ' ', static_cast<size_t>(padding));
      } else {
        std::memmove(conv + padding, conv, static_cast<size_t>(length));
        const char fill = (d.type != DIRECTIVE_STRING && d.precision > 0) ? '0' : ' ';
        std::memset(conv, fill, static_cast<size_t>(padding));
      }
      length = padded;
    }
    // The cut comes after the padding and counts the fill: 42 with "%5.3d" becomes "00042" and
    // then "000".
    if (d.type != DIRECTIVE_STRING_ID && d.precision > 0 && length > d.precision && d.precision < limit) {
      length = d.precision;
    }
    output.Append(conv, length);
  }
  // Also covers everything behind the last directive that ParseFormat had room for.
  const int32_t rest = static_cast<int32_t>(std::strlen(format + literalStart));
  output.Append(format + literalStart, rest);
  std::memcpy(out, gFormatOutput.text, static_cast<size_t>(output.Length()) + 1);
}

void AppendFormattedTextV(char* text, const char* separator, const char* format, FormatArgs args) {
  if (text == nullptr) return;
  char piece[FORMAT_LIMIT] = "";
  // Formatting into a separate piece leaves text untouched until the end, so text may be one of
  // its own arguments.
  if (format != nullptr) FormatStringV(piece, format, args);
  const size_t pieceLength = std::strlen(piece);
  const size_t textLength = std::strlen(text);
  const size_t separatorLength = separator != nullptr ? std::strlen(separator) : 0;
  // The sum stays at 510 or below. The separator counts even when text is empty and it is not
  // written.
  if (pieceLength + textLength + separatorLength >= static_cast<size_t>(FORMAT_LIMIT - 1)) return;
  if (textLength == 0) {
    std::memcpy(text, piece, pieceLength + 1);
    return;
  }
  if (separator != nullptr) std::memcpy(text + textLength, separator, separatorLength);
  std::memcpy(text + textLength + separatorLength, piece, pieceLength + 1);
}

void AppendFormattedStringV(int32_t limit, char* text, const char* separator, const char* format,
                            FormatArgs args) {
  if (text == nullptr || limit < 1 || limit == INT32_MAX) return;
  // A third buffer is needed because FormatStringNV fills the other two while it produces this
  // piece.
  if (!GrowStringBuffer(&gAppendBuffer, limit + 1)) return;
  char* piece = gAppendBuffer.text;
  // The buffer still holds the piece of an earlier call, which a null format would otherwise
  // append again.
  piece[0] = '\0';
  if (format != nullptr) FormatStringNV(limit, piece, format, args);
  const size_t pieceLength = std::strlen(piece);
  const size_t textLength = std::strlen(text);
  const size_t separatorLength = separator != nullptr ? std::strlen(separator) : 0;
  if (pieceLength + textLength + separatorLength >= static_cast<size_t>(limit)) return;
  if (textLength == 0) {
    std::memcpy(text, piece, pieceLength + 1);
    return;
  }
  if (separator != nullptr) std::memcpy(text + textLength, separator, separatorLength);
  std::memcpy(text + textLength + separatorLength, piece, pieceLength + 1);
}
