#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenedit/editor_state.h"
#include "scenedit/layout.h"
#include "scenedit/main_form.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"

namespace {

using F = CampaignField;

// In the order of listEntries_.
const ModuleListSpec MODULE_LISTS[] = {
    {F::BaseList, "BaseList", "BaseText", "BaseAdd", "BaseInsert", "BaseDelete", "Base Objective List", false, false},
    {F::AirList, "AirList", "Airtext", "AirAdd", "AirInsert", "AirDelete", "Airfield Priority List", false, false},
    {F::AssaultList, "AssaultList", "AssaultText", "AssaultAdd", "AssaultInsert", "AssaultDelete",
     "Assault Units List", false, true},
    {F::EngineerList, "EngineerList", "EngineerText", "EngineerAdd", "EngineerInsert", "EngineerDelete",
     "Engineer Units List", false, true},
    {F::GroupsList, "GroupsList", "GroupsText", "GroupsAdd", "GroupsInsert", "GroupsDelete", "Air Groups List", true,
     true},
    {F::SupportList, "SupportList", "SupportText", "SupportAdd", "SupportInsert", "SupportDelete",
     "Aviation Support List", false, true},
};
constexpr int MODULE_LIST_COUNT = static_cast<int>(std::size(MODULE_LISTS));

// The sub-pages and the two lists each shows, with the captions above the lists.
struct ListSubPage {
  const char* panel;
  int lists[2];
  const char* captions[2];
};
const ListSubPage LIST_SUB_PAGES[] = {
    {"BasesPanel", {0, 1}, {"Base Objective List", "Airfield Priority List"}},
    {"UnitsPanel", {2, 3}, {"Assault Units List", "Engineer Units List:"}},
    {"GroupsPanel", {4, 5}, {"Air Groups List", "Aviation Support List:"}},
};

int IndexOf(const ModuleListSpec& spec) { return static_cast<int>(&spec - MODULE_LISTS); }
int EntriesOf(const ModuleListSpec& spec) { return FieldOf(spec.field).perModule; }
int EntryValue(const ModuleListSpec& spec, int entry) {
  return gCampaignBuffer.GetModuleSigned(spec.field, gModuleIndex, entry);
}
void SetEntryValue(const ModuleListSpec& spec, int entry, int value) {
  gCampaignBuffer.SetModule(spec.field, gModuleIndex, entry, value);
}

std::string LineOf(const ModuleListSpec& spec, int number) {
  if (spec.airGroups) return GroupLine(number);
  if (spec.field == F::BaseList) return NamedLocationLine(number);
  return LocationLine(number);
}

// Numbers in entries 1 to the last; a packed list holds them in entries 1..count.
int UsedEntries(const ModuleListSpec& spec) {
  int used = 0;
  for (int entry = 1; entry < EntriesOf(spec); ++entry) {
    if (EntryValue(spec, entry) != 0) ++used;
  }
  return used;
}

}  // namespace

void ScenarioEditor::BuildListSubPages() {
  listEntries_.assign(MODULE_LIST_COUNT, {});
  forms::Panel& modulePage = Get<forms::Panel>("ModulePanel");
  const forms::Bounds area = SubPageBounds();
  for (const ListSubPage& sub : LIST_SUB_PAGES) {
    forms::Panel& panel = modulePage.AddPanel(sub.panel, area);
    panel.SetVisible(sub.lists[0] == 0);
    for (int column = 0; column < 2; ++column) {
      const ModuleListSpec& spec = MODULE_LISTS[sub.lists[column]];
      const int left = 4 + column * (area.width / 2);
      const int width = area.width / 2 - 12;
      panel.AddLabel(std::string("L") + spec.listBox, {left, 2, width, 18}, sub.captions[column]);
      forms::ListBox& list = panel.AddListBox(spec.listBox, {left, 22, width, area.height - 56});
      if (spec.field == F::BaseList || spec.field == F::AirList) {
        list.onClick = [this](forms::Control&) { ListClick(); };
      }
      const int buttonsTop = area.height - 30;
      forms::Edit& box = panel.AddEdit(spec.numberBox, {left, buttonsTop, 60, 24});
      box.SetMaxLength(spec.field == F::AssaultList || spec.field == F::EngineerList ? 5 : 7);
      box.onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
      const char* buttons[] = {spec.addButton, spec.insertButton, spec.deleteButton};
      const char* captions[] = {"Add", "Insert", "Delete"};
      for (int b = 0; b < 3; ++b) {
        forms::Button& button = panel.AddButton(buttons[b], {left + 64 + b * 64, buttonsTop, 60, 24}, captions[b]);
        if (b == 0) button.onClick = [this](forms::Control& sender) { ListAdd(sender); };
        if (b == 1) button.onClick = [this](forms::Control& sender) { ListInsert(sender); };
        if (b == 2) button.onClick = [this](forms::Control& sender) { ListDelete(sender); };
      }
    }
  }
}

void ScenarioEditor::ShowModuleList(const ModuleListSpec& spec) {
  std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(spec))];
  entries.clear();
  std::vector<std::string> lines;
  for (int entry = 0; entry < EntriesOf(spec); ++entry) {
    const int value = EntryValue(spec, entry);
    if (value == 0) continue;
    entries.push_back(entry);
    lines.push_back(LineOf(spec, value));
  }
  forms::ListBox& list = Get<forms::ListBox>(spec.listBox);
  list.SetItems(std::move(lines));
  list.SetItemIndex(-1);
}

void ScenarioEditor::ShowBaseAirLists() {
  ShowModuleList(MODULE_LISTS[0]);
  ShowModuleList(MODULE_LISTS[1]);
}

void ScenarioEditor::ShowAssaultEngineerLists() {
  ShowModuleList(MODULE_LISTS[2]);
  ShowModuleList(MODULE_LISTS[3]);
}

void ScenarioEditor::ShowGroupsSupportLists() {
  ShowModuleList(MODULE_LISTS[4]);
  ShowModuleList(MODULE_LISTS[5]);
}

bool ScenarioEditor::IsInModuleList(const ModuleListSpec& spec, int number) const {
  for (int entry = 0; entry < EntriesOf(spec); ++entry) {
    if (EntryValue(spec, entry) == number) return true;
  }
  return false;
}

std::optional<int> ScenarioEditor::ReadListNumber(forms::Edit& box, bool airGroups, bool fromLeftList) {
  const int last = airGroups ? LAST_PICK_GROUP : LAST_PICK_LOCATION;
  const EntryRange range{1, last};
  const std::string kind = airGroups ? "an air group number" : "a location number";
  const std::string text = box.Text();
  const TypedEntry entry = ReadTypedEntry(text, range);
  if (entry.kind == TypedEntryKind::NUMBER) return static_cast<int>(entry.number);
  const bool nothingTyped = entry.kind == TypedEntryKind::INCOMPLETE && entry.number == 0 &&
                            text.find_first_of("+-") == std::string::npos;
  if (nothingTyped) {
    const int mode = airGroups ? LEFT_LIST_GROUPS : LEFT_LIST_LOCATIONS;
    const int line = Get<forms::ListBox>("ListBox").ItemIndex();
    if (fromLeftList && gLeftListMode == mode && line >= 0 && line < last) return line + 1;
    std::string hint = "Type " + kind + " from 1 to " + std::to_string(last);
    if (fromLeftList) hint += airGroups ? ", or choose a group in the Air Groups list" : ", or choose one in the Locations list";
    forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION, hint + ".");
    return std::nullopt;
  }
  forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION,
                       RefusedEntryText(airGroups ? "An air group number" : "A location number", range, entry, text));
  return std::nullopt;
}

bool ScenarioEditor::PackModuleList(const ModuleListSpec& spec) {
  std::vector<int> numbers;
  bool packed = true;
  for (int entry = 1; entry < EntriesOf(spec); ++entry) {
    const int value = EntryValue(spec, entry);
    if (value == 0) continue;
    if (entry != static_cast<int>(numbers.size()) + 1) packed = false;
    numbers.push_back(value);
  }
  if (packed) return false;
  for (int entry = 1; entry < EntriesOf(spec); ++entry) {
    const std::size_t at = static_cast<std::size_t>(entry - 1);
    SetEntryValue(spec, entry, at < numbers.size() ? numbers[at] : 0);
  }
  // The lines keep their order, so the selection keeps its line.
  forms::ListBox& list = Get<forms::ListBox>(spec.listBox);
  const int selected = list.ItemIndex();
  ShowModuleList(spec);
  list.SetItemIndex(selected);
  MarkDataChanged();
  return true;
}

namespace {

// Refuses, after its message, a number the list must not take: one it holds already
// (for the lists without repeats), or any number when the list is full.
bool ListTakes(const forms::Form& owner, const ModuleListSpec& spec, int number, bool listed) {
  const std::string what = (spec.airGroups ? "Air group " : "Location ") + std::to_string(number);
  if (spec.duplicateTest && listed) {
    forms::ShowFormError(&owner, ENTRY_ERROR_CAPTION, what + " is already in the " + spec.title + ".");
    return false;
  }
  if (UsedEntries(spec) >= EntriesOf(spec) - 1) {
    forms::ShowFormError(&owner, ENTRY_ERROR_CAPTION,
                         std::string("The ") + spec.title + " is full: it holds " +
                             std::to_string(EntriesOf(spec) - 1) + " numbers.");
    return false;
  }
  return true;
}

}  // namespace

void ScenarioEditor::AddModuleEntry(const ModuleListSpec& spec) {
  forms::Edit& box = Get<forms::Edit>(spec.numberBox);
  const std::optional<int> number = ReadListNumber(box, spec.airGroups, true);
  if (!number) return;
  PackModuleList(spec);
  if (!ListTakes(main_, spec, *number, IsInModuleList(spec, *number))) return;
  const int entry = UsedEntries(spec) + 1;
  SetEntryValue(spec, entry, *number);
  listEntries_[static_cast<std::size_t>(IndexOf(spec))].push_back(entry);
  Get<forms::ListBox>(spec.listBox).AddItem(LineOf(spec, *number));
  box.SetText("");
  MarkDataChanged();
}

void ScenarioEditor::InsertModuleEntry(const ModuleListSpec& spec) {
  forms::ListBox& list = Get<forms::ListBox>(spec.listBox);
  if (list.ItemIndex() < 0) return;
  forms::Edit& box = Get<forms::Edit>(spec.numberBox);
  const std::optional<int> number = ReadListNumber(box, spec.airGroups, false);
  if (!number) return;
  PackModuleList(spec);
  if (!ListTakes(main_, spec, *number, IsInModuleList(spec, *number))) return;
  const std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(spec))];
  const int selectedEntry = entries[static_cast<std::size_t>(list.ItemIndex())];
  // Entry 0 is the editor's to keep: a number inserted before it goes to entry 1.
  const int entry = std::max(selectedEntry, 1);
  for (int i = EntriesOf(spec) - 1; i > entry; --i) SetEntryValue(spec, i, EntryValue(spec, i - 1));
  SetEntryValue(spec, entry, *number);
  ShowModuleList(spec);
  const int stillSelected = selectedEntry == 0 ? 0 : selectedEntry + 1;
  const auto line = std::find(entries.begin(), entries.end(), stillSelected);
  list.SetItemIndex(line == entries.end() ? -1 : static_cast<int>(line - entries.begin()));
  box.SetText("");
  MarkDataChanged();
}

void ScenarioEditor::DeleteModuleEntry(const ModuleListSpec& spec) {
  forms::ListBox& list = Get<forms::ListBox>(spec.listBox);
  const int line = list.ItemIndex();
  if (line < 0) return;
  PackModuleList(spec);
  const std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(spec))];
  if (line >= static_cast<int>(entries.size())) return;
  const int entry = entries[static_cast<std::size_t>(line)];
  const int last = EntriesOf(spec) - 1;
  if (entry > 0) {
    for (int i = entry; i < last; ++i) SetEntryValue(spec, i, EntryValue(spec, i + 1));
    SetEntryValue(spec, last, 0);
  } else {
    SetEntryValue(spec, 0, 0);
  }
  ShowModuleList(spec);
  list.SetItemIndex(line - 1);
  MarkDataChanged();
}

void ScenarioEditor::ListAdd(forms::Control& sender) {
  for (const ModuleListSpec& spec : MODULE_LISTS) {
    if (sender.Name() == spec.addButton) AddModuleEntry(spec);
  }
  if (sender.Name() == "GarrisonAdd") AddUnitGarrisonEntry();
  if (sender.Name() == "GroupGarAdd") AddGroupGarrisonEntry();
}

void ScenarioEditor::ListInsert(forms::Control& sender) {
  for (const ModuleListSpec& spec : MODULE_LISTS) {
    if (sender.Name() == spec.insertButton) InsertModuleEntry(spec);
  }
}

void ScenarioEditor::ListDelete(forms::Control& sender) {
  for (const ModuleListSpec& spec : MODULE_LISTS) {
    if (sender.Name() == spec.deleteButton) DeleteModuleEntry(spec);
  }
  if (sender.Name() == "GarrisonDelete") DeleteUnitGarrisonEntry();
  if (sender.Name() == "GroupGarDelete") DeleteGroupGarrisonEntry();
}

void ScenarioEditor::ListClick() {
  ShowUnitGarrisonList();
  ShowGroupGarrisonList();
}
