#include "dbedit/record_page.h"

#include <cstdio>
#include <cstdlib>

#include "edcommon/editor_main_form.h"
#include "edcommon/typed_number.h"

std::string RecordNumberText(int record) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", record);
  return text;
}

std::string RecordLine(int record, std::string_view name) {
  return RecordNumberText(record) + "- " + std::string(name.substr(0, std::min<std::size_t>(name.size(), 20)));
}

std::string PickLine(int record, int digits, std::string_view name) {
  char text[48];
  std::snprintf(text, sizeof text, "%0*d- %.20s", digits, record, std::string(name).c_str());
  return text;
}

RecordPage::RecordPage(const PageControls& controls, forms::Panel& panel, PageSetup setup)
    : controls_(controls), panel_(panel), setup_(std::move(setup)), currentIndex_(setup_.startIndex) {}

void RecordPage::FillList() {
  const int count = setup_.listLines > 0 ? std::min(setup_.listLines, LastRecord()) : LastRecord();
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int record = 1; record <= count; ++record) lines.push_back(ListLine(record));
  controls_.listBox->SetItems(std::move(lines));
}

void RecordPage::SetClipboardButtons() {
  controls_.paste->SetEnabled(clipboardHeld_);
  controls_.move->SetEnabled(clipboardHeld_);
}

void RecordPage::FillPage() {
  gCurrentPage = setup_.number;
  controls_.screenLabel->SetCaption(setup_.title);
  SetClipboardButtons();
  FillRecordPickLists();
  FillList();
  if (currentIndex_ < 0 && setup_.firstFillChoosesFirstLine) currentIndex_ = 0;
  controls_.listBox->SetItemIndex(currentIndex_);
  // Written whatever the user was typing: a changed text runs the go-to.
  controls_.listBoxText->SetText(RecordNumberText(CurrentRecord()));
  ShowRecord();
}

void RecordPage::DisplayRecord() {
  const int selected = controls_.listBox->ItemIndex();
  currentIndex_ = (selected >= 0 && selected < LastRecord()) ? selected : -1;
  if (!gManualEntry) controls_.listBoxText->SetText(RecordNumberText(CurrentRecord()));
  // Writing the edits stores what they show back into the record (their change events),
  // which leaves the record as it was.
  SetRecordEditable(Editable());
  ShowFields();
}

void RecordPage::RenameCurrentRecord() {
  forms::Edit* edit = NameEdit();
  if (edit == nullptr || !Editable()) return;
  const std::string text = edit->Text();
  StoreName(CurrentRecord(), text);
  // Record 0 has no line to rewrite.
  if (currentIndex_ >= 0) controls_.listBox->SetItemText(currentIndex_, ListLine(CurrentRecord()));
}

void RecordPage::GoToTypedNumber() {
  const int32_t number = ParseTypedNumber(controls_.listBoxText->Text());
  // An out-of-range number is written back in range, which runs the go-to again.
  if (number < 0) {
    controls_.listBoxText->SetText("0");
    return;
  }
  if (number > LastRecord()) {
    controls_.listBoxText->SetText(std::to_string(LastRecord()));
    return;
  }
  controls_.listBox->SetItemIndex(number - 1);
  ShowRecord();
}

void RecordPage::CopyCurrentRecord() {
  if (!OnListedRecord()) return;
  clipboard_ = ReadCarried(CurrentRecord());
  copiedRecord_ = CurrentRecord();
  clipboardHeld_ = true;
  SetClipboardButtons();
}

void RecordPage::PasteClipboard() {
  if (!clipboardHeld_ || !OnListedRecord()) return;
  WriteCarried(CurrentRecord(), clipboard_);
  // Record operations change the data as typing does: without the flag Exit would close
  // without asking and the operation would be lost.
  MarkDataChanged();
  ShowAfterOperation(false);
}

void RecordPage::MoveClipboard() {
  if (!clipboardHeld_ || !OnListedRecord()) return;
  int target = CurrentRecord();
  int copied = copiedRecord_;
  // Moving a record onto itself would write it and then clear it.
  if (copied == target) return;
  const bool copiedExists = copied >= 1 && copied <= LastRecord();
  if (copiedExists && !CanMove(copied, target)) return;
  int repeats = 0;
  if (copiedExists) {
    const int count = RepeatCount(RecordOperation::Move, copied);
    // A repeated Move whose source records overlap its destinations would move records
    // it has already overwritten.
    if (count > 0 && std::abs(copied - target) <= std::min(count, LastRecord() - std::max(copied, target))) {
      forms::ShowFormError(controls_.form, "Move Error",
                           "The records to move overlap the records they would move to.");
      return;
    }
    repeats = CappedRepeatCount(RecordOperation::Move, copied, LastRecord() - std::max(copied, target));
  }
  for (int pass = 0; pass <= repeats; ++pass) {
    if (pass > 0) {
      ++copied;
      ++target;
      if (!CanMove(copied, target)) break;
      clipboard_ = ReadCarried(copied);
    }
    WriteCarried(target, clipboard_);
    if (copiedExists) {
      ClearCarried(copied);
      RenumberForMove(copied, target);
    }
  }
  clipboardHeld_ = false;
  copiedRecord_ = -1;
  SetClipboardButtons();
  MarkDataChanged();  // Exit asks, as after a Paste
  ShowAfterOperation(false);
}

void RecordPage::InsertAtCurrentRecord() {
  if (!OnListedRecord()) return;
  const int record = CurrentRecord();
  if (!CanInsert(record)) return;
  const int end = ShiftEnd(record);
  const int repeats = CappedRepeatCount(RecordOperation::Insert, record, end - record);
  for (int pass = 0; pass <= repeats; ++pass) {
    if (pass > 0 && !CanInsert(record)) break;
    RenumberForInsert(record);
    ShiftRecordsUp(record);
    // A clipboard copied from the record the Insert is made at follows that record up as
    // well: left behind, it would name the new empty record, and a Move would clear that
    // one and leave the copied record and its references where they were.
    if (copiedRecord_ >= record && copiedRecord_ <= end) {
      // The end record falls off: a clipboard copied from it has no record left.
      copiedRecord_ = copiedRecord_ < end ? copiedRecord_ + 1 : -1;
    }
  }
  MarkDataChanged();  // Exit asks, as after a Paste
  ShowAfterOperation(true);
}

void RecordPage::RemoveCurrentRecord() {
  if (!OnListedRecord()) return;
  const int record = CurrentRecord();
  const int end = ShiftEnd(record);
  const int repeats = CappedRepeatCount(RecordOperation::Remove, record, end - record);
  for (int pass = 0; pass <= repeats; ++pass) {
    RenumberForRemove(record);
    ShiftRecordsDown(record);
    // The removed record itself is gone: a later Move must not clear its successor.
    if (copiedRecord_ == record) copiedRecord_ = -1;
    if (copiedRecord_ > record && copiedRecord_ <= end) --copiedRecord_;
  }
  MarkDataChanged();  // Exit asks, as after a Paste
  ShowAfterOperation(true);
}

int RecordPage::CappedRepeatCount(RecordOperation operation, int record, int room) {
  const int count = RepeatCount(operation, record);
  if (count == 0) return 0;
  // Record operations ask nothing; the repeats stop where the records run out. A count
  // that is taken is cleared, a negative one (no repeat) too.
  ClearRepeatCount(operation, record);
  return std::clamp(count, 0, std::max(room, 0));
}

void RecordPage::ShowAfterOperation(bool refillPickLists) {
  FillList();
  controls_.listBox->SetItemIndex(currentIndex_);
  if (refillPickLists) FillRecordPickLists();
  ShowRecord();
  controls_.listBoxText->SetText(RecordNumberText(CurrentRecord()));
  controls_.listBox->SetFocus();
}

bool RecordPage::IsReferenced(int record) {
  bool found = false;
  RenumberAllReferences([record, &found](int64_t value) {
    found = found || value == record;
    return value;
  });
  return found;
}

bool RecordPage::CanInsert(int record) {
  const int end = ShiftEnd(record);
  if (!IsReferenced(end)) return true;
  forms::ShowFormError(controls_.form, "Insert Error",
                       setup_.title + " record " + std::to_string(end) +
                           " is referred to and would fall off the end of its file. Insert at " +
                           std::to_string(record) + " refused.");
  return false;
}

void RecordPage::RenumberForInsert(int record) {
  const int end = ShiftEnd(record);
  RenumberAllReferences([record, end](int64_t value) { return value >= record && value < end ? value + 1 : value; });
}

void RecordPage::RenumberForRemove(int record) {
  const int end = ShiftEnd(record);
  RenumberAllReferences([record, end](int64_t value) -> int64_t {
    if (value == record) return 0;
    return value > record && value <= end ? value - 1 : value;
  });
}

void RecordPage::RenumberForMove(int from, int to) {
  RenumberAllReferences([from, to](int64_t value) { return value == from ? to : value; });
}
