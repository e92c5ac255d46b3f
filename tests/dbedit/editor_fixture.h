#pragma once
#include <string>

#include "dbedit/database_files.h"
#include "dbedit/main_form.h"
#include "tests/support/editor_fixture.h"

// The database editor on its own slot folder. Slot 40 ("Coral Sea") holds devices 1 to
// 999 named "Gun 1" to "Gun 999" and references to them in every file that has them.
class EditorTest : public EditorFixture<DatabaseEditor> {
 protected:
  EditorTest();

  forms::ListBox& RecordList() { return *driver.Get<forms::ListBox>(Main(), "ListBox"); }
  forms::Edit& GoToBox() { return *driver.Get<forms::Edit>(Main(), "ListBoxText"); }
  forms::ComboBox& PickListOf(const std::string& name) { return *driver.Get<forms::ComboBox>(Main(), name); }
  // Selects a record by clicking its line.
  void ShowRecord(int record) { driver.ClickLine(RecordList(), record - 1); }
  void GoTo(const std::string& typed) { driver.ReplaceText(GoToBox(), typed); }
};
