#include "dbedit/find_dialog.h"

namespace {
constexpr int SEARCH_TEXT_LENGTH = 40;
}

int FindRecordByText(const RecordPage& page, const std::string& text) {
  // An empty text would find the first nameless record, or record 0, which no search
  // should make the current record.
  if (text.empty()) return 0;
  for (int record = 1; record <= page.LastRecord(); ++record) {
    if (page.FindText(record) == text) return record;
  }
  for (int record = 1; record <= page.LastRecord(); ++record) {
    if (page.FindText(record).find(text) != std::string::npos) return record;
  }
  return 0;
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
  form_.onShow = [this](forms::Form&) { ShowForm(); };
  form_.onDeactivate = [this](forms::Form&) { FormClosed(); };
  form_.FinishCreate();
  form_.CentreOnScreen();
}

void FindDialog::ShowForm() { searchItem_->SetText(""); }

void FindDialog::Change() {
  RecordPage* page = openPage_();
  if (page == nullptr) return;
  const int record = FindRecordByText(*page, searchItem_->Text());
  if (record == 0) return;
  recordList_.SetItemIndex(record - 1);
  page->ShowRecord();
}

void FindDialog::KeyPress(char key) {
  if (key == '\r') form_.Close();
}

void FindDialog::FormClosed() { recordList_.SetFocus(); }
