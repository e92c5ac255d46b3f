#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace forms {
class Edit;
class Form;
}  // namespace forms

// The numbers a typed field takes: what its bytes can hold and what the value means.
struct EntryRange {
  int64_t min;
  int64_t max;
};

enum class TypedEntryKind {
  NUMBER,        // a number in range
  INCOMPLETE,    // nothing yet, a lone sign, or a start that more digits may bring in range
  NOT_A_NUMBER,  // anything but blanks, an optional sign and decimal digits
  OUT_OF_RANGE,
};

struct TypedEntry {
  TypedEntryKind kind;
  int64_t number;
};

// Reads a typed number strictly: blanks around it, an optional sign, decimal digits.
// An empty text is the number 0 when the range takes 0.
TypedEntry ReadTypedEntry(std::string_view text, EntryRange range);

// The message of a refused entry, naming the field and what it takes.
std::string RefusedEntryText(const std::string& field, EntryRange range, const TypedEntry& entry,
                             std::string_view text);
// The caption of the boxes that refuse typed input.
inline constexpr const char* ENTRY_ERROR_CAPTION = "Entry Error";

// The number edits of a page whose values go into the campaign image as they are typed.
// A refused entry is reported and the edit goes back to the value it showed before the
// typing began, so that bad input loses nothing.
class CheckedEdits {
 public:
  explicit CheckedEdits(const forms::Form& messageOwner) : owner_(messageOwner) {}

  void Add(forms::Edit& edit, std::string field, EntryRange range);
  bool Holds(const forms::Edit& edit) const { return fields_.count(&edit) != 0; }
  // The page shows a stored value: no store runs, and it is what a refusal returns to.
  // Any edit of the page may be shown this way.
  void Show(forms::Edit& edit, const std::string& text);
  // True while a value is being shown, when change events must store nothing.
  bool Showing() const { return showing_; }
  // The user starts typing in the edit.
  void Enter(forms::Edit& edit);
  // The user leaves the edit: a text that is not yet a number goes back to the value
  // it showed before, which is then the number to store.
  std::optional<int64_t> Exit(forms::Edit& edit);
  // The number to store from the edit's changed text: the typed number, or after a
  // refusal the value the edit went back to; nothing while the page shows a value or
  // while the text is incomplete.
  std::optional<int64_t> Read(forms::Edit& edit);

 private:
  struct Field {
    std::string name;
    EntryRange range;
    std::string shown;  // the text before the typing began
  };
  // Shows the text from before the typing again and gives its number.
  std::optional<int64_t> Restore(forms::Edit& edit, std::string shown);

  const forms::Form& owner_;
  std::unordered_map<const forms::Edit*, Field> fields_;
  bool showing_ = false;
};
