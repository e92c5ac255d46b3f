#pragma once
#include <functional>
#include <optional>
#include <string>

#include "dbedit/record_page.h"
#include "forms/forms.h"

// The Find dialog (form "FFind"): while the user types, the open record page moves to
// the first record whose text is the search text, else the first that contains it.
class FindDialog {
 public:
  // The page the dialog searches is the one open when the text changes.
  FindDialog(forms::ListBox& recordList, std::function<RecordPage*()> openPage);
  forms::Form& DialogForm() { return form_; }

  void ShowForm();
  void Change();
  void KeyPress(char key);
  void KeyUp();
  void FormClosed();

 private:
  forms::ListBox& recordList_;
  std::function<RecordPage*()> openPage_;
  forms::Form form_{"FFind"};
  forms::Edit* searchItem_;
  // Enter was the last key pressed in the search text.
  bool enterHeld_ = false;
};

// The first record from 0 on whose text is the text, else the first that contains it;
// nothing for an empty text or when none does.
std::optional<int> FindRecordByText(const RecordPage& page, const std::string& text);
