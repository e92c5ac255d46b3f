#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbfiles/scenario_slot.h"
#include "forms/testing/forms_driver.h"
#include "scenedit/main_form.h"
#include "scenedit/scenario_files.h"
#include "tests/support/scenario_writer.h"

// The scenario editor on its own slot folder. Slot 40 ("Coral Sea") has named
// locations and air groups and a campaign file with settings in every part.
class ScenEditTest : public ::testing::Test {
 protected:
  ScenEditTest();

  // Loads a slot of the scenario folder through the Load dialog, as the user does.
  void LoadSlot(int slot);
  void SaveAsSlot(int slot, const std::string& comment);
  // Opens a module's page and one of its sub-pages ("sBasesButton", ...).
  void OpenModule(int module, const std::string& subPageButton = "");

  forms::Form& Main() { return editor.MainWindow(); }
  forms::Edit& EditOf(const std::string& name) { return *driver.Get<forms::Edit>(Main(), name); }
  forms::ComboBox& ComboOf(const std::string& name) { return *driver.Get<forms::ComboBox>(Main(), name); }
  forms::ListBox& ListOf(const std::string& name) { return *driver.Get<forms::ListBox>(Main(), name); }
  forms::Label& LabelOf(const std::string& name) { return *driver.Get<forms::Label>(Main(), name); }
  forms::Button& ButtonOf(const std::string& name) { return *driver.Get<forms::Button>(Main(), name); }
  forms::Panel& PanelOf(const std::string& name) { return *driver.Get<forms::Panel>(Main(), name); }
  void Type(const std::string& edit, const std::string& text) { driver.ReplaceText(EditOf(edit), text); }
  void Click(const std::string& button) { driver.Click(ButtonOf(button)); }
  std::vector<uint8_t> FileBytes(DataFile file, int slot) const;
  std::vector<std::string> MessageCaptions() const;
  std::vector<std::string> Lines(const std::string& list) { return ListOf(list).Items(); }

  forms::FormsDriver driver;
  ScenarioWriter writer;
  ScenarioEditor editor;
  std::filesystem::path scen;
};

// Bytes of the campaign image, for the fields that tests look at by offset.
uint16_t CampaignU16(uint32_t offset);
uint8_t CampaignByte(uint32_t offset);
