#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scenedit/main_form.h"
#include "scenedit/scenario_files.h"
#include "tests/support/editor_fixture.h"

// The scenario editor on its own slot folder. Slot 40 ("Coral Sea") has named
// locations and air groups and a campaign file with settings in every part.
class ScenEditTest : public EditorFixture<ScenarioEditor> {
 protected:
  ScenEditTest();

  // Opens a module's page and one of its sub-pages ("sBasesButton", ...).
  void OpenModule(int module, const std::string& subPageButton = "");

  forms::ComboBox& ComboOf(const std::string& name) { return *driver.Get<forms::ComboBox>(Main(), name); }
  forms::ListBox& ListOf(const std::string& name) { return *driver.Get<forms::ListBox>(Main(), name); }
  forms::Label& LabelOf(const std::string& name) { return *driver.Get<forms::Label>(Main(), name); }
  forms::Panel& PanelOf(const std::string& name) { return *driver.Get<forms::Panel>(Main(), name); }
  void Type(const std::string& edit, const std::string& text) { driver.ReplaceText(EditOf(edit), text); }
  void Click(const std::string& button) { driver.Click(ButtonOf(button)); }
  std::vector<std::string> Lines(const std::string& list) { return ListOf(list).Items(); }
};

// Bytes of the campaign image, for the fields that tests look at by offset.
uint16_t CampaignU16(uint32_t offset);
uint8_t CampaignByte(uint32_t offset);
