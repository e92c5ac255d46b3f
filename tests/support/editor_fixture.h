#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbfiles/scenario_slot.h"
#include "forms/testing/forms_driver.h"
#include "tests/support/scenario_writer.h"

// What the editors' test fixtures share: an editor (DatabaseEditor, ScenarioEditor) on
// its own slot folder, driven through its File menu and its Load and Save-as dialogs
// as the user does. Header only, for the editors' test programs, which link the editor
// and qv_forms_testing; qv_test_support itself does not link the form layer.
//
// The fixture fills writer.Images() in its constructor, then calls WriteSlotFolder.
template <class Editor>
class EditorFixture : public ::testing::Test {
 protected:
  // Writes the images as slot 40 ("Coral Sea"), the slot the tests open, notes the
  // slot folder and shows the main window.
  void WriteSlotFolder() {
    writer.Write(40, "Coral Sea");
    scen = std::filesystem::canonical(writer.ScenFolder());
    Main().Show();
  }

  // Loads a slot of the scenario folder through the Load dialog.
  void LoadSlot(int slot) {
    driver.ClickMenu(Main(), "mLoad");
    forms::Form& dialog = editor.Load().DialogForm();
    driver.Get<forms::FolderList>(dialog, "DirectoryBox")->SetDirectory(scen);
    driver.ClickLine(*driver.Get<forms::ListBox>(dialog, "ListBox1"), slot);
    driver.Click(*driver.Get<forms::Button>(dialog, "bChangeDirectory"));
  }
  // Opens the Save-as dialog on the scenario folder, chooses the slot, types the
  // comment and saves.
  void SaveAsSlot(int slot, const std::string& comment) {
    driver.ClickMenu(Main(), "SaveAs1");
    forms::Form& dialog = editor.SaveAsForm().DialogForm();
    driver.Get<forms::FolderList>(dialog, "DirectoryBox")->SetDirectory(scen);
    driver.ClickLine(*driver.Get<forms::ListBox>(dialog, "ListBox1"), slot);
    driver.ReplaceText(*driver.Get<forms::Edit>(dialog, "Edit1"), comment);
    driver.Click(*driver.Get<forms::Button>(dialog, "bSaveAsNow"));
  }

  forms::Form& Main() { return editor.MainWindow(); }
  forms::Edit& EditOf(const std::string& name) { return *driver.Get<forms::Edit>(Main(), name); }
  forms::Button& ButtonOf(const std::string& name) { return *driver.Get<forms::Button>(Main(), name); }
  std::vector<uint8_t> FileBytes(DataFile file, int slot) const { return writer.FileBytes(file, slot); }
  // The captions of the message boxes shown so far, in order.
  std::vector<std::string> MessageCaptions() const {
    std::vector<std::string> captions;
    for (const forms::FormMessage& message : driver.Messages()) captions.push_back(message.caption);
    return captions;
  }

  forms::FormsDriver driver;
  ScenarioWriter writer;
  Editor editor;
  std::filesystem::path scen;
};
