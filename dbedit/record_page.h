#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dbedit/editor_state.h"
#include "dbfiles/column_image.h"
#include "edcommon/typed_number.h"
#include "forms/forms.h"

// The main form's controls that every record page works through.
struct PageControls {
  forms::Form* form = nullptr;
  forms::Label* screenLabel = nullptr;  // the page title
  forms::ListBox* listBox = nullptr;    // the record list: line i is record i + 1
  forms::Edit* listBoxText = nullptr;   // the go-to box
  forms::Button* paste = nullptr;
  forms::Button* move = nullptr;
  forms::Panel* slotGrid = nullptr;     // the slot grid of the slot pages
};

struct PageSetup {
  int number;         // the page number the main form routes by
  std::string title;  // shown in the page title
  int records;        // records of the page's file, record 0 included
  int startIndex;     // the current list index at program start
  int listLines = 0;  // lines of the record list; 0 for every record but record 0
  bool firstFillChoosesFirstLine = false;  // a fill with no line chosen chooses line 0
};

// The record operations a record's own data may repeat over the records that follow.
enum class RecordOperation : uint8_t { Insert, Remove, Move };

// "%03d" of a record number, as the go-to box shows it.
std::string RecordNumberText(int record);
// "%03d- %.20s": a record list line.
std::string RecordLine(int record, std::string_view name);
// A pick list that chooses a record: item 0 the "none" text, then item k the line of
// record k for k = 1 to last. The item index is the record number.
template <class Line>
void FillRecordPickList(forms::ComboBox& list, const std::string& noneText, int last, Line line) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(last) + 1);
  items.push_back(noneText);
  for (int record = 1; record <= last; ++record) items.push_back(line(record));
  list.SetItems(std::move(items));
}
// "%0*d- %.20s": a pick list line with the record number printed in `digits` digits.
std::string PickLine(int record, int digits, std::string_view name);

// One record page: the list of a file's records, the go-to box, the controls of the
// current record and the record operations. The main form routes the shared controls'
// events to the open page's members; each page names them for its file.
class RecordPage {
 public:
  RecordPage(const PageControls& controls, forms::Panel& panel, PageSetup setup);
  virtual ~RecordPage() = default;
  RecordPage(const RecordPage&) = delete;
  RecordPage& operator=(const RecordPage&) = delete;

  int Number() const { return setup_.number; }
  const std::string& Title() const { return setup_.title; }
  int LastRecord() const { return setup_.records - 1; }
  int CurrentIndex() const { return currentIndex_; }
  // The record the page shows; 0 (the "none" record) while no line is selected.
  int CurrentRecord() const { return currentIndex_ + 1; }
  // The shown record's fields take input. Record 0, shown while no line is selected, is
  // stored and written like any other, so it can be edited too.
  bool Editable() const { return CurrentRecord() >= 0 && CurrentRecord() <= LastRecord(); }
  // The record operations work on listed records only: on record 0 an Insert would
  // raise every "none" reference and a Remove would shift the file over record 0.
  bool OnListedRecord() const { return CurrentRecord() >= 1 && CurrentRecord() <= LastRecord(); }
  bool ClipboardHeld() const { return clipboardHeld_; }
  // The record the clipboard was copied from; -1 once that record has left the file.
  int CopiedRecord() const { return copiedRecord_; }
  forms::Panel& PagePanel() const { return panel_; }
  // Another slot was loaded: the clipboard can still be pasted, but the record it was
  // copied from is not in these images, so a Move must not clear or repoint anything.
  void ForgetCopiedRecord() { copiedRecord_ = -1; }
  // The text the Find dialog compares for a record: its name, unless the page says more.
  virtual std::string FindText(int record) const { return RecordName(record); }
  // The name edit, whose key releases rename the current record.
  virtual forms::Edit* NameEdit() const = 0;

  // The members the main form routes to while the page is open.
  virtual void ShowPage() = 0;
  virtual void ShowRecord() = 0;
  virtual void StoreField(forms::Control& sender) = 0;
  virtual void UpdateListLine() = 0;
  virtual void GoToNumber() = 0;
  virtual void CopyRecord() = 0;
  virtual void PasteRecord() = 0;
  virtual void MoveRecord() = 0;
  virtual void InsertRecord() = 0;
  virtual void RemoveRecord() = 0;
  // A pick list of this page changed (whatever page is open).
  virtual void SelectPickList(forms::ComboBox& /*list*/) {}
  // The slot grid's number edits and pick lists, on the pages that use it.
  virtual void StoreSlot(forms::Control& /*sender*/) {}
  virtual void StoreSlotDevice(forms::Control& /*sender*/) {}

 protected:
  // The common steps of the members.
  void FillPage();
  void DisplayRecord();
  void RenameCurrentRecord();
  void GoToTypedNumber();
  void CopyCurrentRecord();
  void PasteClipboard();
  void MoveClipboard();
  void InsertAtCurrentRecord();
  void RemoveCurrentRecord();

  const PageControls& Controls() const { return controls_; }

  // What each page supplies.
  virtual std::string ListLine(int record) const { return RecordLine(record, RecordName(record)); }
  virtual std::string RecordName(int record) const = 0;
  // The rename rule: an empty text makes only the first byte of the name NUL.
  virtual void StoreName(int record, const std::string& text) = 0;
  // The page's own pick lists that list records (refilled on show, insert and remove).
  virtual void FillRecordPickLists() {}
  // Writes the current record's values into the page's controls.
  virtual void ShowFields() = 0;
  // The page's controls take input only while a record that may change is shown.
  virtual void SetRecordEditable(bool editable) { panel_.SetEnabled(editable); }

  // The carried columns of a record, as the clipboard holds them.
  virtual std::vector<uint8_t> ReadCarried(int record) const = 0;
  virtual void WriteCarried(int record, std::span<const uint8_t> values) = 0;
  virtual void ClearCarried(int record) = 0;
  // The last record an Insert at, or a Remove of, the record shifts: the end of the file
  // unless the page keeps its records in stretches that must not mix.
  virtual int ShiftEnd(int /*record*/) const { return LastRecord(); }
  // Records r to the shift end move one place up and record r is cleared; the record at
  // the end is lost.
  virtual void ShiftRecordsUp(int record) = 0;
  // Records r+1 to the shift end move one place down and the end record is cleared.
  virtual void ShiftRecordsDown(int record) = 0;

  // How many more times than once the operation runs, from the current record's data
  // (Insert, Remove) or the clipboard's (Move); 0 or less for once. A count other than 0
  // is cleared in the record or clipboard as the operation takes it.
  virtual int RepeatCount(RecordOperation /*operation*/, int /*record*/) const { return 0; }
  virtual void ClearRepeatCount(RecordOperation /*operation*/, int /*record*/) {}
  // The clipboard's bytes, as ReadCarried gave them, for a page that reads its own
  // columns in it.
  std::vector<uint8_t>& ClipboardBytes() { return clipboard_; }
  const std::vector<uint8_t>& ClipboardBytes() const { return clipboard_; }

  // The references to this file's records, in all images. A check that refuses shows
  // its own message.
  // A page whose references all follow the usual rules gives one way to renumber them
  // all; the default checks and renumberings below go through it: an Insert raises
  // references from the record on (refused while the last record, which falls off the
  // file, is referenced), a Remove clears references to the record and lowers the ones
  // above, a Move repoints references to the copied record.
  virtual void RenumberAllReferences(const std::function<int64_t(int64_t)>& /*renumber*/) {}
  bool IsReferenced(int record);
  virtual bool CanInsert(int record);
  virtual bool CanMove(int /*from*/, int /*to*/) { return true; }
  virtual void RenumberForInsert(int record);
  virtual void RenumberForRemove(int record);
  virtual void RenumberForMove(int from, int to);

 private:
  void FillList();
  // The repeat count of an operation at a record, capped to the records there are; the
  // count is cleared as it is taken.
  int CappedRepeatCount(RecordOperation operation, int record, int room);
  // After a record operation: the list again, the record, the go-to box, the focus.
  void ShowAfterOperation(bool refillPickLists);
  void SetClipboardButtons();

  PageControls controls_;
  forms::Panel& panel_;
  PageSetup setup_;
  int currentIndex_;
  std::vector<uint8_t> clipboard_;
  int copiedRecord_ = -1;
  bool clipboardHeld_ = false;
};

// Moves and clears the carried columns of one column-major image.
template <class File>
class CarriedColumns {
 public:
  using Image = ColumnImage<File>;
  using ColumnId = typename File::ColumnId;

  CarriedColumns(Image& image, std::vector<ColumnId> columns) : image_(image), columns_(std::move(columns)) {}

  std::vector<uint8_t> Read(int record) const {
    std::vector<uint8_t> values;
    for (ColumnId id : columns_) {
      for (int slot = 0; slot < Image::ColumnOf(id).slots; ++slot) {
        std::span<const uint8_t> cell = std::as_const(image_).Cell(id, record, slot);
        values.insert(values.end(), cell.begin(), cell.end());
      }
    }
    return values;
  }
  void Write(int record, std::span<const uint8_t> values) {
    if (values.size() != RecordBytes() || !Image::IsRecord(record)) return;
    std::size_t at = 0;
    for (ColumnId id : columns_) {
      const Column& column = Image::ColumnOf(id);
      std::memcpy(&image_.Bytes()[Image::Offset(id, record)], &values[at], column.BytesPerRecord());
      at += column.BytesPerRecord();
    }
  }
  void Clear(int record) {
    if (!Image::IsRecord(record)) return;
    for (ColumnId id : columns_) {
      std::memset(&image_.Bytes()[Image::Offset(id, record)], 0, Image::ColumnOf(id).BytesPerRecord());
    }
  }
  // Records from `record` to `last` - 1 move one place up and `record` is cleared; the
  // record at `last` is lost.
  void ShiftUp(int record, int last = static_cast<int>(Image::RECORDS) - 1) {
    if (!Image::IsRecord(record) || !Image::IsRecord(last) || last < record) return;
    const std::size_t moved = static_cast<std::size_t>(last - record);
    for (ColumnId id : columns_) {
      const std::size_t size = Image::ColumnOf(id).BytesPerRecord();
      uint8_t* from = &image_.Bytes()[Image::Offset(id, record)];
      std::memmove(from + size, from, moved * size);
    }
    Clear(record);
  }
  // Records from `record` + 1 to `last` move one place down and `last` is cleared.
  void ShiftDown(int record, int last = static_cast<int>(Image::RECORDS) - 1) {
    if (!Image::IsRecord(record) || !Image::IsRecord(last) || last < record) return;
    const std::size_t moved = static_cast<std::size_t>(last - record);
    for (ColumnId id : columns_) {
      const std::size_t size = Image::ColumnOf(id).BytesPerRecord();
      uint8_t* to = &image_.Bytes()[Image::Offset(id, record)];
      std::memmove(to, to + size, moved * size);
    }
    Clear(last);
  }

 private:
  std::size_t RecordBytes() const {
    std::size_t bytes = 0;
    for (ColumnId id : columns_) bytes += Image::ColumnOf(id).BytesPerRecord();
    return bytes;
  }
  Image& image_;
  std::vector<ColumnId> columns_;
};

// A record page over one column-major image whose first column is the name.
template <class File>
class ColumnPage : public RecordPage {
 public:
  using Image = ColumnImage<File>;
  using ColumnId = typename File::ColumnId;

  ColumnPage(const PageControls& controls, forms::Panel& panel, PageSetup setup, Image& image, ColumnId nameColumn,
             std::vector<ColumnId> carried)
      : RecordPage(controls, panel, std::move(setup)),
        image_(image),
        nameColumn_(nameColumn),
        carried_(image, std::move(carried)) {}

 protected:
  std::string RecordName(int record) const override { return std::string(image_.GetText(nameColumn_, record)); }
  void StoreName(int record, const std::string& text) override {
    std::vector<uint8_t> before(image_.Cell(nameColumn_, record).begin(), image_.Cell(nameColumn_, record).end());
    if (text.empty()) {
      std::span<uint8_t> name = image_.Cell(nameColumn_, record);
      if (!name.empty()) name[0] = 0;
    } else {
      image_.SetText(nameColumn_, record, text);
    }
    std::span<const uint8_t> after = std::as_const(image_).Cell(nameColumn_, record);
    if (!std::equal(before.begin(), before.end(), after.begin(), after.end())) MarkDataChanged();
  }
  // Stores a value in a column of the current record, keeping its low bytes. A changed
  // value flags the data changed however the store was reached (a pick made with the
  // keyboard opens no drop-down), so that Exit asks before the change is lost.
  void StoreValue(ColumnId id, int64_t value) {
    if (!Editable()) return;
    const uint32_t before = image_.GetUnsigned(id, CurrentRecord());
    image_.Set(id, CurrentRecord(), value);
    if (image_.GetUnsigned(id, CurrentRecord()) != before) MarkDataChanged();
  }
  // Stores the typed number of the edit that raised a change into that edit's column;
  // false when none of the edits raised it.
  bool StoreTypedEdit(const forms::Control& sender, const std::vector<std::pair<forms::Edit*, ColumnId>>& edits) {
    for (auto [edit, column] : edits) {
      if (edit != &sender) continue;
      StoreValue(column, ParseTypedNumber(edit->Text()));
      return true;
    }
    return false;
  }
  std::vector<uint8_t> ReadCarried(int record) const override { return carried_.Read(record); }
  void WriteCarried(int record, std::span<const uint8_t> values) override { carried_.Write(record, values); }
  void ClearCarried(int record) override { carried_.Clear(record); }
  void ShiftRecordsUp(int record) override { carried_.ShiftUp(record, ShiftEnd(record)); }
  void ShiftRecordsDown(int record) override { carried_.ShiftDown(record, ShiftEnd(record)); }

  Image& image_;

 private:
  ColumnId nameColumn_;
  CarriedColumns<File> carried_;
};

// Applies a renumbering to every value of a reference column, from the first record on,
// that names a record of the referenced file (1 to last); 0 (none) and values outside
// the file stay. The column's values are read as its table types them.
template <class File, class Renumber>
void RenumberReferences(ColumnImage<File>& image, typename File::ColumnId id, int firstRecord, int last,
                        Renumber renumber) {
  using Image = ColumnImage<File>;
  const int slots = Image::ColumnOf(id).slots;
  for (int record = firstRecord; record < static_cast<int>(Image::RECORDS); ++record) {
    for (int slot = 0; slot < slots; ++slot) {
      const int64_t value = image.Get(id, record, slot);
      if (value < 1 || value > last) continue;
      const int64_t renumbered = renumber(value);
      if (renumbered != value) image.SetSlot(id, record, slot, renumbered);
    }
  }
}

// Applies a renumbering to references stored as base + record (values up to the base
// mean something else and stay); one whose record is renumbered to 0 becomes 0.
template <class File>
void RenumberOffsetReferences(ColumnImage<File>& image, typename File::ColumnId id, int base, int last,
                              const std::function<int64_t(int64_t)>& renumber) {
  RenumberReferences(image, id, 0, base + last, [base, &renumber](int64_t value) -> int64_t {
    if (value <= base) return value;
    const int64_t record = renumber(value - base);
    return record > 0 ? base + record : 0;
  });
}

// Whether any value of a reference column satisfies the test.
template <class File, class Test>
bool AnyReference(const ColumnImage<File>& image, typename File::ColumnId id, Test test) {
  using Image = ColumnImage<File>;
  const int slots = Image::ColumnOf(id).slots;
  for (int record = 0; record < static_cast<int>(Image::RECORDS); ++record) {
    for (int slot = 0; slot < slots; ++slot) {
      if (test(image.Get(id, record, slot))) return true;
    }
  }
  return false;
}
