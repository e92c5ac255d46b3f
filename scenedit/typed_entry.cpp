/*
 * Turns the text of number edits into values to store, and puts an edit back when its text is
 * refused. ReadTypedEntry sorts a text into a kind and CheckedEdits acts on it: Read answers a
 * change of text, Exit catches half-typed text when the user leaves. Both go back through Restore
 * and Show to the text last saved by Add, Enter or Show. For an edit not registered with Add, Read
 * and Exit return nothing.
 */
#include "scenedit/typed_entry.h"

#include "forms/forms.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

TypedEntry ReadTypedEntry(std::string_view text, EntryRange range) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  const auto inRange = [&](int64_t number) { return number >= range.min && number <= range.max; };
  if (text.empty()) return {inRange(0) ? TypedEntryKind::NUMBER : TypedEntryKind::INCOMPLETE, 0};
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
    if (text.empty()) return {TypedEntryKind::INCOMPLETE, 0};
  }
  // Held just past any range a field has, so that no digit count overflows.
  constexpr int64_t LIMIT = int64_t{1} << 40;
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return {TypedEntryKind::NOT_A_NUMBER, 0};
    // The clamp below keeps this step under about 1.1e13, far inside int64_t.
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > LIMIT) magnitude = LIMIT;
  }
  const int64_t number = negative ? -magnitude : magnitude;
  // With a range of 10 to 50, "7" falls through to INCOMPLETE, "20" is a NUMBER and "60" is
  // OUT_OF_RANGE.
  if (inRange(number)) return {TypedEntryKind::NUMBER, number};
  // "0" on the way to "05" in a field that starts at 1.
  if (number >= 0 && number < range.min) return {TypedEntryKind::INCOMPLETE, number};
  return {TypedEntryKind::OUT_OF_RANGE, number};
}

std::string RefusedEntryText(const std::string& field, EntryRange range, const TypedEntry& entry,
                             std::string_view text) {
  const std::string takes =
      field + " takes a number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
  if (entry.kind == TypedEntryKind::NOT_A_NUMBER) return takes + ": \"" + std::string(text) + "\" is not a number.";
  return takes + ": " + std::string(text) + " is out of range.";
}

void CheckedEdits::Add(forms::Edit& edit, std::string field, EntryRange range) {
  // The key is the edit's address, so the edit must stay there while it is in use. Adding it again
  // replaces its entry.
  fields_[&edit] = Field{std::move(field), range, edit.Text()};
}

void CheckedEdits::Show(forms::Edit& edit, const std::string& text) {
  auto found = fields_.find(&edit);
  if (found != fields_.end()) found->second.shown = text;
  // Put back rather than cleared, so that a Show inside another does not end the outer one's
  // guard. While the flag is set, Read and Exit ignore any event that SetText raises.
  const bool wasShowing = showing_;
  showing_ = true;
  edit.SetText(text);
  showing_ = wasShowing;
}

void CheckedEdits::Enter(forms::Edit& edit) {
  auto found = fields_.find(&edit);
  if (found != fields_.end()) found->second.shown = edit.Text();
}

std::optional<int64_t> CheckedEdits::Exit(forms::Edit& edit) {
  auto found = fields_.find(&edit);
  if (found == fields_.end() || showing_) return std::nullopt;
  // Only half-typed text is handled here; the refused kinds are left to Read, which reports them.
  if (ReadTypedEntry(edit.Text(), found->second.range).kind != TypedEntryKind::INCOMPLETE) return std::nullopt;
  return Restore(edit, found->second.shown);
}

std::optional<int64_t> CheckedEdits::Restore(forms::Edit& edit, std::string shown) {
  Show(edit, shown);
  // The value shown came from the image, whatever range it is in.
  const TypedEntry entry = ReadTypedEntry(shown, {-(int64_t{1} << 40), int64_t{1} << 40});
  // An empty shown text gives 0, since this wide range takes 0.
  if (entry.kind != TypedEntryKind::NUMBER) return std::nullopt;
  return entry.number;
}

std::optional<int64_t> CheckedEdits::Read(forms::Edit& edit) {
  if (showing_) return std::nullopt;
  auto found = fields_.find(&edit);
  if (found == fields_.end()) return std::nullopt;
  Field& field = found->second;
  const std::string text = edit.Text();
  const TypedEntry entry = ReadTypedEntry(text, field.range);
  switch (entry.kind) {
    case TypedEntryKind::NUMBER:
      return entry.number;
    case TypedEntryKind::INCOMPLETE:
      return std::nullopt;
    case TypedEntryKind::NOT_A_NUMBER:
    case TypedEntryKind::OUT_OF_RANGE:
      break;
  }
  // Taken before the message box, which moves the focus away and back.
  const std::string shown = field.shown;
  // If the returning focus calls Enter, field.shown becomes the refused text, so Restore is given
  // the copy.
  forms::ShowFormError(&owner_, ENTRY_ERROR_CAPTION, RefusedEntryText(field.name, field.range, entry, text));
  return Restore(edit, shown);
}
