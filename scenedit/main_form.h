#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbfiles/campaign_file.h"
#include "edcommon/editor_main_form.h"
#include "forms/forms.h"
#include "scenedit/typed_entry.h"

// One of the six theatre module lists: where its numbers lie and which controls show
// them.
struct ModuleListShape {
  CampaignField field;
  const char* listBox;
  const char* numberBox;
  const char* addButton;
  const char* insertButton;
  const char* deleteButton;
  const char* title;  // as messages name the list
  bool airGroups;     // holds air group numbers, else location numbers
  bool duplicateTest;
};

// One of the two garrison lists of a module.
struct GarrisonShape {
  CampaignField field;       // the pairs {unit or group, base or airfield}
  CampaignField pickerField; // the module list its bases or airfields come from
  const char* panel;
  const char* picker;
  const char* prompt;
  const char* list;
  const char* addBox;
  const char* addButton;
  const char* deleteBox;
  const char* deleteButton;
  bool airGroups;
};

// The scenario editor's main window (form "FMain") on the editors' shared main form:
// the left pick list of locations or air groups, the scenario page, the module page
// with its five sub-pages of lists, and the pilot page. A loaded slot opens on the
// scenario page; Save writes the campaign file alone.
class ScenarioEditor : public EditorMainForm {
 public:
  ScenarioEditor();
  ~ScenarioEditor() override;

  // Left pick list.
  void ShowLocationPickList();
  void ShowGroupPickList();
  void GoToLocationPickNumber();
  void GoToGroupPickNumber();
  void ClickListChoice(forms::Control& sender);
  void ListBoxClick() override;
  void ListBoxTextChange() override;

  // Scenario and module settings.
  void ShowScenarioHeader();
  void DataEntry(forms::Control& sender);
  void StoreScenarioField(forms::Edit& edit, int64_t number);
  void ClickCombo(forms::Control& sender);
  void ClickModule(forms::Control& sender);
  void ClickDoneModule();
  void ClickDetail(forms::Control& sender);
  void FillModuleMainBaseCombo();

  // Theatre module lists.
  void ListAdd(forms::Control& sender);
  void ListInsert(forms::Control& sender);
  void ListDelete(forms::Control& sender);
  void ListClick();
  void ShowBaseAirLists();
  void ShowAssaultEngineerLists();
  void ShowGroupsSupportLists();

  // Garrison lists.
  void ShowGarrisonBaseLists();
  void ShowUnitGarrisonList();
  void ShowGroupGarrisonList();
  bool IsUnitInGarrison(int unit);
  bool IsGroupInGarrison(int group);
  void AddUnitGarrisonEntry();
  void AddGroupGarrisonEntry();
  void DeleteUnitGarrisonEntry();
  void DeleteGroupGarrisonEntry();

  // Pilot pools.
  void ShowPilotPoolPage();
  void PilotChange(forms::Control& sender);
  void StorePilotPoolField(forms::Edit& edit, int64_t number);

 private:
  void ResetEditorState() override;
  void ShowLoadedSlot() override;

  void BuildPickListButtons();
  void BuildScenarioPage();
  void BuildModulePage();
  void BuildListSubPages();
  void BuildGarrisonSubPages();
  void BuildPilotPage();
  // Key presses mark changes, focus and change events reach the checks and stores.
  void ConnectEdit(forms::Edit& edit, bool pilotPage);

  // Left pick list: fills it with the lines of records 1 to last under its title,
  // selects the first and notes what it shows (LEFT_LIST_...).
  void ShowPickList(const char* title, int last, std::string (*line)(int), int mode);

  // Scenario and module settings.
  void ShowModuleFields();
  void ShowNumber(const std::string& edit, int64_t number);
  void ShowNameLabel(const std::string& label, int64_t location);

  // Theatre module lists.
  void ShowModuleList(const ModuleListShape& shape);
  bool IsInModuleList(const ModuleListShape& shape, int number) const;
  void AddModuleEntry(const ModuleListShape& shape);
  void InsertModuleEntry(const ModuleListShape& shape);
  void DeleteModuleEntry(const ModuleListShape& shape);
  // The number of a list's number box for Add and Insert; nothing after reporting a
  // number that the list cannot hold.
  std::optional<int> ReadListNumber(forms::Edit& box, bool airGroups, bool fromLeftList);
  // Packs a list loaded with holes so that line n stands for entry n + 1 (entry 0 kept).
  bool PackModuleList(const ModuleListShape& shape);

  // Garrison lists.
  void ShowGarrisonList(const GarrisonShape& shape);
  int SelectedGarrisonBase(const GarrisonShape& shape) const;
  // True, after its message, when a pair of the module's list holds the number.
  bool IsInGarrison(const GarrisonShape& shape, int number);
  void FillGarrisonPicker(const GarrisonShape& shape);
  void AddGarrisonEntry(const GarrisonShape& shape);
  void DeleteGarrisonEntry(const GarrisonShape& shape);

  CheckedEdits checked_{main_};
  // Which campaign entry each line of a module list box stands for.
  std::vector<std::vector<int>> listEntries_;
  // The base or airfield each line of the two garrison pickers stands for.
  std::array<std::vector<int>, 2> pickerBases_;
};

// The program: the application, the editor, the run. With "--exit-after-start" the
// main window is shown, its caption printed, and the program ends.
int RunScenarioEditor(int argc, char** argv);
