/*
 * Runs the six number lists of a theatre module: builds their three sub-pages, shows them, and
 * adds, inserts and deletes numbers. A button click arrives with its sender, whose name is looked
 * up in MODULE_LISTS, and the matching row steers the shared method. The numbers live in
 * gCampaignBuffer under gModuleIndex, while listEntries_ maps each list box line back to its
 * entry. That map is valid only while it matches the box, so the two are always changed together.
 * Edits first pack the list, since the steps after that count on there being no holes.
 */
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
const ModuleListShape MODULE_LISTS[] = {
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
  // Positions in MODULE_LISTS, left column first. Reordering that table means changing these and
  // the numbers in the three Show functions for pairs of lists.
  int lists[2];
  const char* captions[2];
};
const ListSubPage LIST_SUB_PAGES[] = {
    {"BasesPanel", {0, 1}, {"Base Objective List", "Airfield Priority List"}},
    {"UnitsPanel", {2, 3}, {"Assault Units List", "Engineer Units List:"}},
    {"GroupsPanel", {4, 5}, {"Air Groups List", "Aviation Support List:"}},
};

// Ends the first section of a list as the game reads it, and may end the second.
constexpr int SECTION_MARKER = 1;

// Found by address, so shape must be an element of MODULE_LISTS and not a copy.
int IndexOf(const ModuleListShape& shape) { return static_cast<int>(&shape - MODULE_LISTS); }
// Counts entry 0 too, which Add and Insert never fill: a field of 50 entries has room for 49
// numbers from the editor.
int EntriesOf(const ModuleListShape& shape) { return FieldOf(shape.field).perModule; }
int EntryValue(const ModuleListShape& shape, int entry) {
  return gCampaignBuffer.GetModuleSigned(shape.field, gModuleIndex, entry);
}
void SetEntryValue(const ModuleListShape& shape, int entry, int value) {
  gCampaignBuffer.SetModule(shape.field, gModuleIndex, entry, value);
}

// Base objectives get the named form of the location line; other location lists get the plain one.
std::string LineOf(const ModuleListShape& shape, int number) {
  if (shape.airGroups) return GroupLine(number);
  if (shape.field == F::BaseList) return NamedLocationLine(number);
  return LocationLine(number);
}

// Numbers in entries 1 to the last; a packed list holds them in entries 1..count.
int UsedEntries(const ModuleListShape& shape) {
  int used = 0;
  for (int entry = 1; entry < EntriesOf(shape); ++entry) {
    if (EntryValue(shape, entry) != 0) ++used;
  }
  return used;
}

}  // namespace

// ModulePanel must exist before this runs.
void ScenarioEditor::BuildListSubPages() {
  // Gives each list its empty map up front, so that the Show and edit methods can index
  // listEntries_ directly.
  listEntries_.assign(MODULE_LIST_COUNT, {});
  forms::Panel& modulePage = Get<forms::Panel>("ModulePanel");
  const forms::Bounds area = SubPageBounds();
  for (const ListSubPage& sub : LIST_SUB_PAGES) {
    forms::Panel& panel = modulePage.AddPanel(sub.panel, area);
    // The three panels cover the same area, so only the one with list 0 starts visible.
    panel.SetVisible(sub.lists[0] == 0);
    for (int column = 0; column < 2; ++column) {
      const ModuleListShape& shape = MODULE_LISTS[sub.lists[column]];
      const int left = 4 + column * (area.width / 2);
      const int width = area.width / 2 - 12;
      panel.AddLabel(std::string("L") + shape.listBox, {left, 2, width, 18}, sub.captions[column]);
      forms::ListBox& list = panel.AddListBox(shape.listBox, {left, 22, width, area.height - 56});
      // Only these two lists feed the garrison pickers, and a click in them redraws the garrison
      // lists.
      if (shape.field == F::BaseList || shape.field == F::AirList) {
        list.onClick = [this](forms::Control&) { ListClick(); };
      }
      const int buttonsTop = area.height - 30;
      forms::Edit& box = panel.AddEdit(shape.numberBox, {left, buttonsTop, 60, 24});
      box.SetMaxLength(shape.field == F::AssaultList || shape.field == F::EngineerList ? 5 : 7);
      box.onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
      const char* buttons[] = {shape.addButton, shape.insertButton, shape.deleteButton};
      const char* captions[] = {"Add", "Insert", "Delete"};
      // The buttons start 64, 128 and 192 to the right of the column, each 60 wide with a gap of
      // 4.
      for (int b = 0; b < 3; ++b) {
        forms::Button& button = panel.AddButton(buttons[b], {left + 64 + b * 64, buttonsTop, 60, 24}, captions[b]);
        if (b == 0) button.onClick = [this](forms::Control& sender) { ListAdd(sender); };
        if (b == 1) button.onClick = [this](forms::Control& sender) { ListInsert(sender); };
        if (b == 2) button.onClick = [this](forms::Control& sender) { ListDelete(sender); };
      }
    }
  }
}

// Rebuilds the box and its map together, skipping zeros. Entries holding 0, 700, 0, 701 give two
// lines, and the map {1, 3} leads them back to their entries. Entry 0 is shown as well when it
// holds a number.
void ScenarioEditor::ShowModuleList(const ModuleListShape& shape) {
  std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(shape))];
  entries.clear();
  std::vector<std::string> lines;
  for (int entry = 0; entry < EntriesOf(shape); ++entry) {
    const int value = EntryValue(shape, entry);
    if (value == 0) continue;
    entries.push_back(entry);
    lines.push_back(LineOf(shape, value));
  }
  forms::ListBox& list = Get<forms::ListBox>(shape.listBox);
  list.SetItems(std::move(lines));
  // The selection is dropped here; a caller that wants to keep it must set it again afterwards.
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

// Looks through entry 0 as well, so a number kept there also counts as a repeat.
bool ScenarioEditor::IsInModuleList(const ModuleListShape& shape, int number) const {
  // A list may hold its section marker more than once.
  if (number == SECTION_MARKER) return false;
  for (int entry = 0; entry < EntriesOf(shape); ++entry) {
    if (EntryValue(shape, entry) == number) return true;
  }
  return false;
}

// The list and garrison boxes read their text strictly and say why they refuse it:
// "12x" is refused rather than taken as 12, and a click that changes nothing tells the
// user so instead of leaving him to guess.
std::optional<int> ScenarioEditor::ReadListNumber(forms::Edit& box, bool airGroups, bool fromLeftList) {
  const int last = airGroups ? LAST_PICK_GROUP : LAST_PICK_LOCATION;
  const EntryRange range{1, last};
  const std::string kind = airGroups ? "an air group number" : "a location number";
  const std::string text = box.Text();
  const TypedEntry entry = ReadTypedEntry(text, range);
  // A typed number in range wins over whatever the left list has selected.
  if (entry.kind == TypedEntryKind::NUMBER) return static_cast<int>(entry.number);
  // Nothing typed, or a zero however it is typed ("0", "00", "-0"), asks for the left
  // list's record; a sign alone is no number.
  const bool signAlone =
      text.find_first_of("0123456789") == std::string::npos && text.find_first_of("+-") != std::string::npos;
  if (entry.kind == TypedEntryKind::INCOMPLETE && !signAlone) {
    const int mode = airGroups ? LEFT_LIST_GROUPS : LEFT_LIST_LOCATIONS;
    const int line = Get<forms::ListBox>("ListBox").ItemIndex();
    if (fromLeftList && gLeftListMode == mode && line >= 0 && line < last) return line + 1;
    std::string hint = "Type " + kind + " from 1 to " + std::to_string(last);
    if (fromLeftList) hint += airGroups ? ", or choose a group in the Air Groups list" : ", or choose one in the Locations list";
    forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION, hint + ".");
    return std::nullopt;
  }
  // A lone sign is turned into NOT_A_NUMBER so that the message treats it as text that is no
  // number.
  const TypedEntry refused = signAlone ? TypedEntry{TypedEntryKind::NOT_A_NUMBER, 0} : entry;
  forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION,
                       RefusedEntryText(airGroups ? "An air group number" : "A location number", range, refused, text));
  return std::nullopt;
}

// Moves the numbers down over the holes in their old order and leaves entry 0 alone. Entries 1 to
// 4 holding 0, 700, 0, 701 become 700, 701, 0, 0. Returns whether anything moved.
bool ScenarioEditor::PackModuleList(const ModuleListShape& shape) {
  std::vector<int> numbers;
  bool packed = true;
  for (int entry = 1; entry < EntriesOf(shape); ++entry) {
    const int value = EntryValue(shape, entry);
    if (value == 0) continue;
    // With no hole so far, the next number sits one past those already collected; a higher entry
    // means a gap.
    if (entry != static_cast<int>(numbers.size()) + 1) packed = false;
    numbers.push_back(value);
  }
  // A list without holes is not rewritten, redrawn or flagged as changed.
  if (packed) return false;
  for (int entry = 1; entry < EntriesOf(shape); ++entry) {
    const std::size_t at = static_cast<std::size_t>(entry - 1);
    // Entries past the last number are cleared, or the moved numbers would remain there as
    // repeats.
    SetEntryValue(shape, entry, at < numbers.size() ? numbers[at] : 0);
  }
  // The lines keep their order, so the selection keeps its line.
  forms::ListBox& list = Get<forms::ListBox>(shape.listBox);
  const int selected = list.ItemIndex();
  ShowModuleList(shape);
  list.SetItemIndex(selected);
  MarkDataChanged();  // Exit asks, as after an Add
  return true;
}

namespace {

// Refuses, after its message, a number the list must not take: one it holds already
// (for the lists without repeats), or any number when the list is full.
bool ListTakes(const forms::Form& owner, const ModuleListShape& shape, int number, bool listed) {
  const std::string what = (shape.airGroups ? "Air group " : "Location ") + std::to_string(number);
  if (shape.duplicateTest && listed) {
    forms::ShowFormError(&owner, ENTRY_ERROR_CAPTION, what + " is already in the " + shape.title + ".");
    return false;
  }
  // Entry 0 is left out on both sides. This limit keeps Add from writing past the last entry and
  // Insert from pushing the last number out.
  if (UsedEntries(shape) >= EntriesOf(shape) - 1) {
    forms::ShowFormError(&owner, ENTRY_ERROR_CAPTION,
                         std::string("The ") + shape.title + " is full: it holds " +
                             std::to_string(EntriesOf(shape) - 1) + " numbers.");
    return false;
  }
  return true;
}

}  // namespace

// Appends after the last number. A refused number may still leave the list packed, since packing
// runs before the checks.
void ScenarioEditor::AddModuleEntry(const ModuleListShape& shape) {
  forms::Edit& box = Get<forms::Edit>(shape.numberBox);
  const std::optional<int> number = ReadListNumber(box, shape.airGroups, true);
  if (!number) return;
  PackModuleList(shape);
  if (!ListTakes(main_, shape, *number, IsInModuleList(shape, *number))) return;
  // The first free entry, but only because the list was packed: with entries 1 to 3 in use the
  // number goes to 4.
  const int entry = UsedEntries(shape) + 1;
  SetEntryValue(shape, entry, *number);
  // The new entry is the highest in use, so appending to the map and the box keeps both in step
  // without a redraw.
  listEntries_[static_cast<std::size_t>(IndexOf(shape))].push_back(entry);
  Get<forms::ListBox>(shape.listBox).AddItem(LineOf(shape, *number));
  box.SetText("");
  // The edit flags itself: an Add from the left list types nothing, and Exit must ask
  // before an edit is lost.
  MarkDataChanged();
}

// Puts the number before the selected line and does nothing when no line is selected. Unlike Add,
// it takes typed numbers only, never the left list's record.
void ScenarioEditor::InsertModuleEntry(const ModuleListShape& shape) {
  forms::ListBox& list = Get<forms::ListBox>(shape.listBox);
  if (list.ItemIndex() < 0) return;
  forms::Edit& box = Get<forms::Edit>(shape.numberBox);
  const std::optional<int> number = ReadListNumber(box, shape.airGroups, false);
  if (!number) return;
  PackModuleList(shape);
  if (!ListTakes(main_, shape, *number, IsInModuleList(shape, *number))) return;
  // Held by reference, so after ShowModuleList below it shows the rebuilt map, which the search
  // for the selected line needs.
  const std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(shape))];
  const int selectedEntry = entries[static_cast<std::size_t>(list.ItemIndex())];
  // Entry 0 is the editor's to keep: a number inserted before it goes to entry 1.
  const int entry = std::max(selectedEntry, 1);
  // Goes from the end downwards so that each number is copied before its place is overwritten. The
  // last entry is empty here, because the list is packed and ListTakes found room.
  for (int i = EntriesOf(shape) - 1; i > entry; --i) SetEntryValue(shape, i, EntryValue(shape, i - 1));
  SetEntryValue(shape, entry, *number);
  ShowModuleList(shape);
  // The same number stays selected although it moved up. With 10, 20, 30 in entries 1 to 3 and 20
  // selected, inserting 15 gives 10, 15, 20, 30, and the selection follows 20 from entry 2 to 3.
  // Entry 0 does not move.
  const int stillSelected = selectedEntry == 0 ? 0 : selectedEntry + 1;
  const auto line = std::find(entries.begin(), entries.end(), stillSelected);
  list.SetItemIndex(line == entries.end() ? -1 : static_cast<int>(line - entries.begin()));
  box.SetText("");
  MarkDataChanged();  // Exit asks, as after an Add
}

// Removes the selected line, going by the selection and not by the number box.
void ScenarioEditor::DeleteModuleEntry(const ModuleListShape& shape) {
  forms::ListBox& list = Get<forms::ListBox>(shape.listBox);
  const int line = list.ItemIndex();
  if (line < 0) return;
  // Packing can renumber the entries, so the map must be read after it; the line number stays good
  // because the order is kept.
  PackModuleList(shape);
  const std::vector<int>& entries = listEntries_[static_cast<std::size_t>(IndexOf(shape))];
  if (line >= static_cast<int>(entries.size())) return;
  const int entry = entries[static_cast<std::size_t>(line)];
  const int last = EntriesOf(shape) - 1;
  if (entry > 0) {
    // Closes the gap by moving later numbers down one entry. The last entry has no successor and
    // is cleared separately.
    for (int i = entry; i < last; ++i) SetEntryValue(shape, i, EntryValue(shape, i + 1));
    SetEntryValue(shape, last, 0);
  } else {
    // Entry 0 stands apart from the packed part, so clearing it moves nothing else.
    SetEntryValue(shape, 0, 0);
  }
  ShowModuleList(shape);
  list.SetItemIndex(line - 1);
  MarkDataChanged();  // Exit asks, as after an Add
}

// Serves the Add buttons of all eight lists, telling them apart by control name. The names differ,
// so one click reaches one list; a name that matches nothing is ignored.
void ScenarioEditor::ListAdd(forms::Control& sender) {
  for (const ModuleListShape& shape : MODULE_LISTS) {
    if (sender.Name() == shape.addButton) AddModuleEntry(shape);
  }
  if (sender.Name() == "GarrisonAdd") AddUnitGarrisonEntry();
  if (sender.Name() == "GroupGarAdd") AddGroupGarrisonEntry();
}

void ScenarioEditor::ListInsert(forms::Control& sender) {
  for (const ModuleListShape& shape : MODULE_LISTS) {
    if (sender.Name() == shape.insertButton) InsertModuleEntry(shape);
  }
}

// The garrison buttons are not in MODULE_LISTS and are matched by their own names, which must
// agree with GARRISONS.
void ScenarioEditor::ListDelete(forms::Control& sender) {
  for (const ModuleListShape& shape : MODULE_LISTS) {
    if (sender.Name() == shape.deleteButton) DeleteModuleEntry(shape);
  }
  if (sender.Name() == "GarrisonDelete") DeleteUnitGarrisonEntry();
  if (sender.Name() == "GroupGarDelete") DeleteGroupGarrisonEntry();
}

// Also the click handler of the garrison pickers, so picking a base brings up its garrison. Both
// lists are redrawn, whichever control was clicked.
void ScenarioEditor::ListClick() {
  ShowUnitGarrisonList();
  ShowGroupGarrisonList();
}
