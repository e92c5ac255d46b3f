/*
 * Builds and runs the two garrison sub-pages of the module page: units assigned to bases, and air
 * groups assigned to airfields. Both share one set of methods steered by a GarrisonShape row. A
 * picker is filled from another list of the module, its selected line gives a base number, and
 * that number decides which pairs the list beside it shows. Add and Delete write pairs to
 * gCampaignBuffer for module gModuleIndex and then redraw from it, so the list box is never read
 * back. A picker has to be filled for the current module before its selection means anything.
 */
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

// These index GARRISONS, GARRISON_CAPTIONS and pickerBases_ alike, so the rows of all three must
// keep this order.
constexpr int UNIT_GARRISON = 0;
constexpr int GROUP_GARRISON = 1;

// The Add and Delete button names must equal the literals that ListAdd and ListDelete compare
// with, or a click does nothing.
const GarrisonShape GARRISONS[] = {
    {F::UnitGarrisonList, F::BaseList, "GarrisonPanel", "SelectedBaseList", "SELECT BASE FROM LIST", "UnitGarrisonList",
     "GarrisonText", "GarrisonAdd", "GarrisonDeleteText", "GarrisonDelete", false},
    {F::GroupGarrisonList, F::AirList, "AirGarPanel", "SelectedAirfieldList", "SELECT AIRFIELD FROM LIST",
     "GroupGarrisonList", "GroupGarText", "GroupGarAdd", "GroupGarrisonDeleteText", "GroupGarDelete", true},
};

// Matched to GARRISONS by position alone.
struct GarrisonCaptions {
  const char* pickerLabel;
  const char* listLabel;
  const char* insertButton;
};
const GarrisonCaptions GARRISON_CAPTIONS[] = {
    {"Selected Base", "Units Garrision List:", "GarrisonInsert"},
    {"Selected Airfield", "Groups Garrision List:", "Button3"},
};

// Works by address: shape must refer to an element of GARRISONS itself, since a copy would give a
// meaningless index.
int IndexOf(const GarrisonShape& shape) { return static_cast<int>(&shape - GARRISONS); }
// perModule counts pairs for these fields, while for the picker fields it counts single numbers.
int PairsOf(const GarrisonShape& shape) { return FieldOf(shape.field).perModule; }
// value picks the half of the pair: 0 for the unit or group, 1 for its base or airfield.
int PairValue(const GarrisonShape& shape, int pair, int value) {
  return gCampaignBuffer.GetModuleSigned(shape.field, gModuleIndex, pair, value);
}

// A pair stands for an assignment when both its numbers name something; a pair of the
// group list needs both above 0.
bool IsAssignment(const GarrisonShape& shape, int first, int base) {
  // The numbers are read signed, so {-1, 300} is no assignment for a group but still passes the
  // unit test below.
  if (shape.airGroups) return first > 0 && base > 0;
  return first != 0 && base != 0;
}

bool IsBlankText(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// ModulePanel must exist already, because it is looked up by name. Both panels take the same area
// and start hidden.
void ScenarioEditor::BuildGarrisonSubPages() {
  forms::Panel& modulePage = Get<forms::Panel>("ModulePanel");
  const forms::Bounds area = SubPageBounds();
  for (const GarrisonShape& shape : GARRISONS) {
    const GarrisonCaptions& captions = GARRISON_CAPTIONS[IndexOf(shape)];
    forms::Panel& panel = modulePage.AddPanel(shape.panel, area);
    panel.SetVisible(false);
    // Two columns: an area 600 wide gives lists 288 wide, the left one from 4 to 292 and the right
    // one from 304 to 592.
    const int width = area.width / 2 - 12;
    const int right = 4 + area.width / 2;
    panel.AddLabel(std::string("L") + shape.picker, {4, 2, width, 18}, captions.pickerLabel);
    forms::ListBox& picker = panel.AddListBox(shape.picker, {4, 22, width, area.height - 56});
    picker.onClick = [this](forms::Control&) { ListClick(); };
    panel.AddLabel(std::string("L") + shape.list, {right, 2, width, 18}, captions.listLabel);
    panel.AddListBox(shape.list, {right, 22, width, area.height - 56});
    // The lists end at height - 34, which leaves a gap of 4 above this row.
    const int buttonsTop = area.height - 30;
    forms::Edit& addBox = panel.AddEdit(shape.addBox, {4, buttonsTop, 60, 24});
    addBox.SetMaxLength(7);
    forms::Button& add = panel.AddButton(shape.addButton, {68, buttonsTop, 60, 24}, "Add");
    add.onClick = [this](forms::Control& sender) { ListAdd(sender); };
    // Garrisons have no order to insert into.
    forms::Button& insert = panel.AddButton(captions.insertButton, {132, buttonsTop, 60, 24}, "Insert");
    insert.SetVisible(false);
    insert.SetEnabled(false);
    forms::Edit& deleteBox = panel.AddEdit(shape.deleteBox, {right, buttonsTop, 60, 24});
    deleteBox.SetMaxLength(shape.airGroups ? 7 : 5);
    forms::Button& remove = panel.AddButton(shape.deleteButton, {right + 64, buttonsTop, 60, 24}, "Delete");
    remove.onClick = [this](forms::Control& sender) { ListDelete(sender); };
    for (forms::Edit* box : {&addBox, &deleteBox}) {
      box->onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
    }
  }
}

void ScenarioEditor::FillGarrisonPicker(const GarrisonShape& shape) {
  std::vector<int>& bases = pickerBases_[static_cast<std::size_t>(IndexOf(shape))];
  bases.assign(1, 0);
  std::vector<std::string> lines{shape.prompt};
  const int entries = FieldOf(shape.pickerField).perModule;
  for (int entry = 0; entry < entries; ++entry) {
    const int base = gCampaignBuffer.GetModuleSigned(shape.pickerField, gModuleIndex, entry);
    if (base == 0) continue;
    bases.push_back(base);
    lines.push_back(NamedLocationLine(base));
  }
  forms::ListBox& picker = Get<forms::ListBox>(shape.picker);
  picker.SetItems(std::move(lines));
  // With no line selected, the garrison list comes out empty until the user picks a base.
  picker.SetItemIndex(-1);
}

// Refills the picker of one page only, chosen by whether AirGarPanel is visible, so the panels
// must be switched before this call. The lists come last because they depend on the pickers'
// selections.
void ScenarioEditor::ShowGarrisonBaseLists() {
  const bool airfields = Get<forms::Panel>("AirGarPanel").Visible();
  FillGarrisonPicker(GARRISONS[airfields ? GROUP_GARRISON : UNIT_GARRISON]);
  ShowUnitGarrisonList();
  ShowGroupGarrisonList();
}

// Gives 0 when no line is selected, when the prompt is, and while the picker has not been filled
// yet and bases is empty.
int ScenarioEditor::SelectedGarrisonBase(const GarrisonShape& shape) const {
  const std::vector<int>& bases = pickerBases_[static_cast<std::size_t>(IndexOf(shape))];
  const int line = Get<forms::ListBox>(shape.picker).ItemIndex();
  if (line <= 0 || line >= static_cast<int>(bases.size())) return 0;
  return bases[static_cast<std::size_t>(line)];
}

// Shows the assignments whose second number is the picked base. The lines keep no link to their
// pairs, so Delete goes by a typed number and not by the selected line.
void ScenarioEditor::ShowGarrisonList(const GarrisonShape& shape) {
  Get<forms::Edit>(shape.deleteBox).SetText("");
  std::vector<std::string> lines;
  const int base = SelectedGarrisonBase(shape);
  if (base != 0) {
    for (int pair = 0; pair < PairsOf(shape); ++pair) {
      const int first = PairValue(shape, pair, 0);
      const int at = PairValue(shape, pair, 1);
      if (!IsAssignment(shape, first, at) || at != base) continue;
      lines.push_back(shape.airGroups ? GroupLine(first) : LocationLine(first));
    }
  }
  Get<forms::ListBox>(shape.list).SetItems(std::move(lines));
}

void ScenarioEditor::ShowUnitGarrisonList() { ShowGarrisonList(GARRISONS[UNIT_GARRISON]); }
void ScenarioEditor::ShowGroupGarrisonList() { ShowGarrisonList(GARRISONS[GROUP_GARRISON]); }

// Searches all pairs of the module whatever their base, so a unit at one base cannot be added to
// another. The number must not be 0, which unused and deleted pairs hold and which would match.
bool ScenarioEditor::IsInGarrison(const GarrisonShape& shape, int number) {
  for (int pair = 0; pair < PairsOf(shape); ++pair) {
    if (PairValue(shape, pair, 0) != number) continue;
    const std::string text = std::string(shape.airGroups ? "Group " : "Unit ") + std::to_string(number) +
                             " already assigned to Garrison duty!";
    forms::ShowFormError(&main_, "Unit Error", text);
    return true;
  }
  return false;
}

bool ScenarioEditor::IsUnitInGarrison(int unit) { return IsInGarrison(GARRISONS[UNIT_GARRISON], unit); }
bool ScenarioEditor::IsGroupInGarrison(int group) { return IsInGarrison(GARRISONS[GROUP_GARRISON], group); }

// Checks the number, then repeats, then the base, then room. A failure at any of these shows a
// message and leaves both the buffer and the typed text as they were.
void ScenarioEditor::AddGarrisonEntry(const GarrisonShape& shape) {
  forms::Edit& box = Get<forms::Edit>(shape.addBox);
  const std::optional<int> number = ReadListNumber(box, shape.airGroups, true);
  if (!number || IsInGarrison(shape, *number)) return;
  const int base = SelectedGarrisonBase(shape);
  if (base == 0) {
    forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION,
                         shape.airGroups ? "Choose an airfield in the Selected Airfield list first."
                                        : "Choose a base in the Selected Base list first.");
    return;
  }
  for (int pair = 0; pair < PairsOf(shape); ++pair) {
    // The base alone marks a pair as used. With {12, 512}, {0, 512}, {0, 0} the second pair was
    // deleted and is passed over, and the new assignment goes into the third.
    if (PairValue(shape, pair, 1) != 0) continue;
    gCampaignBuffer.SetModule(shape.field, gModuleIndex, pair, 0, *number);
    gCampaignBuffer.SetModule(shape.field, gModuleIndex, pair, 1, base);
    box.SetText("");
    // The edit flags itself: an Add from the left list types nothing, and Exit must ask
    // before an edit is lost.
    MarkDataChanged();
    ShowGarrisonList(shape);
    return;
  }
  // Deleted assignments keep their pairs, so a module's list can run out.
  forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION,
                       std::string("The ") + (shape.airGroups ? "group" : "unit") +
                           " garrison list of this module is full: every one of its " +
                           std::to_string(PairsOf(shape)) + " places has been used.");
}

// Removes the typed number from the picked base only; the same number at another base stays. Blank
// text, a plain zero, no picked base or a number not found there changes no pair and brings no
// message.
void ScenarioEditor::DeleteGarrisonEntry(const GarrisonShape& shape) {
  forms::Edit& box = Get<forms::Edit>(shape.deleteBox);
  const std::string text = box.Text();
  if (!IsBlankText(text)) {
    const TypedEntry entry = ReadTypedEntry(text, {1, shape.airGroups ? LAST_PICK_GROUP : LAST_PICK_LOCATION});
    if (entry.kind == TypedEntryKind::NOT_A_NUMBER ||
        (entry.kind == TypedEntryKind::INCOMPLETE && text.find_first_of("+-") != std::string::npos)) {
      forms::ShowFormError(&main_, ENTRY_ERROR_CAPTION, "\"" + text + "\" is not a number.");
      return;
    }
    const int base = SelectedGarrisonBase(shape);
    // Without the test for 0, a typed zero would match a deleted pair, which holds 0 beside its
    // old base, and would flag a change where nothing changed.
    for (int pair = 0; base != 0 && entry.number != 0 && pair < PairsOf(shape); ++pair) {
      if (PairValue(shape, pair, 0) != entry.number || PairValue(shape, pair, 1) != base) continue;
      // The pair keeps its base: the game and later adds leave it alone.
      gCampaignBuffer.SetModule(shape.field, gModuleIndex, pair, 0, 0);
      MarkDataChanged();  // Exit asks, as after an Add
      // One pair goes per click; a loaded repeat of the same number and base takes another Delete.
      break;
    }
  }
  ShowGarrisonList(shape);
  box.SetText("");
}

void ScenarioEditor::AddUnitGarrisonEntry() { AddGarrisonEntry(GARRISONS[UNIT_GARRISON]); }
void ScenarioEditor::AddGroupGarrisonEntry() { AddGarrisonEntry(GARRISONS[GROUP_GARRISON]); }
void ScenarioEditor::DeleteUnitGarrisonEntry() { DeleteGarrisonEntry(GARRISONS[UNIT_GARRISON]); }
void ScenarioEditor::DeleteGroupGarrisonEntry() { DeleteGarrisonEntry(GARRISONS[GROUP_GARRISON]); }
