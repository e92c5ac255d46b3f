#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbedit/database_files.h"
#include "dbedit/main_form.h"
#include "dbfiles/scenario_slot.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/scenario_writer.h"

// The database editor on its own slot folder. Slot 40 ("Coral Sea") holds devices 1 to
// 999 named "Gun 1" to "Gun 999" and references to them in every file that has them.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest();

  // Loads a slot of the scenario folder through the Load dialog, as the user does.
  void LoadSlot(int slot);
  // Opens the Save-as dialog on the scenario folder, chooses the slot and types the comment.
  void SaveAsSlot(int slot, const std::string& comment);

  forms::Form& Main() { return editor.MainWindow(); }
  forms::ListBox& RecordList() { return *driver.Get<forms::ListBox>(Main(), "ListBox"); }
  forms::Edit& GoToBox() { return *driver.Get<forms::Edit>(Main(), "ListBoxText"); }
  forms::Edit& EditOf(const std::string& name) { return *driver.Get<forms::Edit>(Main(), name); }
  forms::ComboBox& PickListOf(const std::string& name) { return *driver.Get<forms::ComboBox>(Main(), name); }
  forms::Button& ButtonOf(const std::string& name) { return *driver.Get<forms::Button>(Main(), name); }
  // Selects a record by clicking its line.
  void ShowRecord(int record) { driver.ClickLine(RecordList(), record - 1); }
  void GoTo(const std::string& typed) { driver.ReplaceText(GoToBox(), typed); }
  std::vector<uint8_t> FileBytes(DataFile file, int slot) const;
  std::vector<std::string> MessageCaptions() const;

  forms::FormsDriver driver;
  ScenarioWriter writer;
  DatabaseEditor editor;
  std::filesystem::path scen;
};
