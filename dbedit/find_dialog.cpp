#include "dbedit/find_dialog.h"

namespace {
constexpr int SEARCH_TEXT_LENGTH = 40;
}

std::optional<int> FindRecordByText(const RecordPage& page, const std::string& text) {
  // An empty text names no record: emptying the box, or showing the dialog again, leaves
  // the page where it is instead of jumping to the first nameless record.
  if (text.empty()) return std::nullopt;
  // Record 0 is searched too: it is edited like any other, shown with no line selected.
  for (int record = 0; record <= page.LastRecord(); ++record) {
    if (page.FindText(record) == text) return record;
  }
  for (int record = 0; record <= page.LastRecord(); ++record) {
    if (page.FindText(record).find(text) != std::string::npos) return record;
  }
  return std::nullopt;
}

FindDialog::FindDialog(forms::ListBox& recordList, std::function<RecordPage*()> openPage)
    : recordList_(recordList), openPage_(std::move(openPage)) {
  form_.SetCaption("Find  Item");
  form_.SetBorder(forms::FormBorder::Dialog);
  form_.SetStayOnTop(true);
  form_.SetClientSize(300, 80);
  form_.AddLabel("Label1", {10, 10, 280, 18}, "Please type text for which to search:");
  searchItem_ = &form_.AddEdit("SearchItem", {10, 34, 280, 22});
  searchItem_->SetMaxLength(SEARCH_TEXT_LENGTH);
  searchItem_->onChange = [this](forms::Control&) { Change(); };
  searchItem_->onKeyPress = [this](forms::Control&, char& key) { KeyPress(key); };
  searchItem_->onKeyUp = [this](forms::Control&) { KeyUp(); };
  form_.onShow = [this](forms::Form&) { ShowForm(); };
  form_.onDeactivate = [this](forms::Form&) { FormClosed(); };
  form_.FinishCreate();
  form_.CentreOnScreen();
}

void FindDialog::ShowForm() { searchItem_->SetText(""); }

void FindDialog::Change() {
  RecordPage* page = openPage_();
  if (page == nullptr) return;
  const std::optional<int> record = FindRecordByText(*page, searchItem_->Text());
  if (!record) return;
  recordList_.SetItemIndex(*record - 1);
  page->ShowRecord();
}

// The dialog closes when Enter is let go, so that its release does not reach the
// record list that takes the focus.
void FindDialog::KeyPress(char key) { enterHeld_ = key == '\r'; }

void FindDialog::KeyUp() {
  if (!enterHeld_) return;
  enterHeld_ = false;
  form_.Close();
}

void FindDialog::FormClosed() { recordList_.SetFocus(); }
