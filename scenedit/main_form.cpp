/*
 * Builds the main window, wires the edits to their checks and stores, and runs the left pick list.
 * The constructor gives the shared main form its texts and file functions and then builds the
 * pages. The pick list and its number box drive each other: a click writes the line's number into
 * the box, and a change of the box selects the line. gLeftListMode tells which kind of record the
 * list shows, and with it the range the box accepts and the remembered position that a switch
 * saves.
 */
#include "scenedit/main_form.h"

#include <cstdint>
#include <string>
#include <vector>

#include "edcommon/editor_program.h"
#include "edcommon/typed_number.h"
#include "scenedit/editor_state.h"
#include "scenedit/layout.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"

// ResetEditorState sets these same values again; a change here belongs there too.
int gModuleIndex = 0;
int gLeftListMode = LEFT_LIST_LOCATIONS;
int gLocationListPosition = 0;
int gGroupListPosition = 0;

namespace {

// The start-screen picture: charts of a blue sea, a grid of hex rows over it.
std::vector<std::uint32_t> StartPicture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(EDITOR_CLIENT_WIDTH) * EDITOR_CLIENT_HEIGHT);
  for (int y = 0; y < EDITOR_CLIENT_HEIGHT; ++y) {
    for (int x = 0; x < EDITOR_CLIENT_WIDTH; ++x) {
      // Level lines lie 24 rows apart and upright ones 28 columns apart. Each band is shifted by
      // 14, half a cell, so upright lines stand at x = 0, 28 in the first band and at 14, 42 in
      // the second.
      const bool line = (y % 24 == 0) || ((x + (y / 24) * 14) % 28 == 0);
      // Grows downwards from 90 and stays below 170, so the 40 added for a line still fits in one
      // byte.
      const std::uint32_t blue = static_cast<std::uint32_t>(90 + 80 * y / EDITOR_CLIENT_HEIGHT);
      const std::uint32_t colour = line ? (0x30u << 16 | 0x60u << 8 | (blue + 40)) : (0x10u << 16 | 0x30u << 8 | blue);
      pixels[static_cast<std::size_t>(y) * EDITOR_CLIENT_WIDTH + x] = colour;
    }
  }
  return pixels;
}

}  // namespace

ScenarioEditor::ScenarioEditor()
    : EditorMainForm({.texts = ScenarioEditorDialogTexts(),
                      .startTitle = "VornScenEdit",
                      .startTitleHeight = 30,
                      .startTitleFontSize = 20,
                      .loadMenuOrder = LoadMenuOrder::DIALOG_LAST,
                      .clearImages = ClearScenarioImages,
                      .readSlot = ReadScenarioFiles,
                      // Save writes the campaign file alone.
                      .writeSlot = WriteCampaignData}) {
  BuildStartScreen(StartPicture());
  BuildFileMenu();
  BuildPickListButtons();
  BuildListPanel(LIST_PANEL);
  BuildScenarioPage();
  // The two sub-page builders that follow look up ModulePanel by name, so they cannot come before
  // this.
  BuildModulePage();
  BuildListSubPages();
  BuildGarrisonSubPages();
  BuildPilotPage();
  FinishMainForm();
}

ScenarioEditor::~ScenarioEditor() = default;

void ScenarioEditor::BuildPickListButtons() {
  forms::Button& locations = main_.AddButton("bLocs", {LIST_PANEL.left, 4, 100, 24}, "Locations");
  forms::Button& groups = main_.AddButton("bGroups", {LIST_PANEL.left + 106, 4, 100, 24}, "Groups");
  for (forms::Button* button : {&locations, &groups}) {
    // ShowLoadedSlot shows both buttons once there are records to list.
    button->SetVisible(false);
    button->onClick = [this](forms::Control& sender) { ClickListChoice(sender); };
  }
}

// Edits that checked_ holds are stored when the user leaves them; the others get no enter or exit
// handler, and on the pilot page no change handler either. Holds is asked once, here, so an edit
// must be registered with checked_ before it is connected.
void ScenarioEditor::ConnectEdit(forms::Edit& edit, bool pilotPage) {
  edit.onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
  if (!checked_.Holds(edit)) {
    if (!pilotPage) edit.onChange = [this](forms::Control& sender) { DataEntry(sender); };
    return;
  }
  edit.onEnter = [this](forms::Control& sender) { checked_.Enter(static_cast<forms::Edit&>(sender)); };
  // pilotPage is captured by value because the handler runs long after this call has returned.
  edit.onExit = [this, pilotPage](forms::Control& sender) {
    auto& typed = static_cast<forms::Edit&>(sender);
    const std::optional<int64_t> number = checked_.Exit(typed);
    // Without a number from the check, nothing is stored.
    if (!number) return;
    if (pilotPage) {
      StorePilotPoolField(typed, *number);
    } else {
      StoreScenarioField(typed, *number);
    }
  };
  if (pilotPage) {
    edit.onChange = [this](forms::Control& sender) { PilotChange(sender); };
  } else {
    edit.onChange = [this](forms::Control& sender) { DataEntry(sender); };
  }
}

void ScenarioEditor::ResetEditorState() {
  gModuleIndex = 0;
  gLeftListMode = LEFT_LIST_LOCATIONS;
  gLocationListPosition = 0;
  gGroupListPosition = 0;
}

// Fills the header and lists before showing their panel, and hides the module and pilot pages,
// which may still be open from earlier work.
void ScenarioEditor::ShowLoadedSlot() {
  ShowScenarioHeader();
  ShowAssaultEngineerLists();
  Get<forms::Panel>("CamDataPanel").SetVisible(true);
  Get<forms::Panel>("ListPanel").SetVisible(true);
  Get<forms::Button>("bLocs").SetVisible(true);
  Get<forms::Button>("bGroups").SetVisible(true);
  Get<forms::Panel>("ModulePanel").SetVisible(false);
  Get<forms::Panel>("PilotPanel").SetVisible(false);
  Get<forms::ListBox>("ListBox").SetFocus();
}

void ScenarioEditor::ShowPickList(const char* title, int last, std::string (*line)(int), int mode) {
  Get<forms::Label>("ScreenLabel").SetCaption(title);
  std::vector<std::string> lines;
  lines.reserve(last);
  // Record n lands on line n - 1; the click and go-to code rely on that offset.
  for (int number = 1; number <= last; ++number) lines.push_back(line(number));
  forms::ListBox& list = Get<forms::ListBox>("ListBox");
  list.SetItems(std::move(lines));
  list.SetItemIndex(0);
  // Has to be set before the text below, since a text change runs the go-to, which takes its range
  // from the mode.
  gLeftListMode = mode;
  Get<forms::Edit>("ListBoxText").SetText("1");
}

void ScenarioEditor::ShowLocationPickList() {
  ShowPickList("Locations", LAST_PICK_LOCATION, LocationLine, LEFT_LIST_LOCATIONS);
}

void ScenarioEditor::ShowGroupPickList() { ShowPickList("Air Groups", LAST_PICK_GROUP, GroupLine, LEFT_LIST_GROUPS); }

namespace {

// Selects the typed record of the left list; a number out of range is written back in
// range, which runs the go-to again.
void GoToPickNumber(forms::Edit& box, forms::ListBox& list, int last) {
  const int32_t number = ParseTypedNumber(box.Text());
  if (number < 0) {
    box.SetText("0");
    list.SetItemIndex(-1);
    return;
  }
  if (number > last) {
    box.SetText(std::to_string(last));
    list.SetItemIndex(last - 1);
    return;
  }
  list.SetItemIndex(number - 1);
}

}  // namespace

void ScenarioEditor::GoToLocationPickNumber() {
  GoToPickNumber(Get<forms::Edit>("ListBoxText"), Get<forms::ListBox>("ListBox"), LAST_PICK_LOCATION);
}

void ScenarioEditor::GoToGroupPickNumber() {
  GoToPickNumber(Get<forms::Edit>("ListBoxText"), Get<forms::ListBox>("ListBox"), LAST_PICK_GROUP);
}

void ScenarioEditor::ClickListChoice(forms::Control& sender) {
  forms::ListBox& list = Get<forms::ListBox>("ListBox");
  // The position is remembered for the kind of record the list showed, whichever button
  // was clicked: "Locations" clicked twice must not put a location line into the air
  // groups' remembered place.
  (gLeftListMode == LEFT_LIST_GROUPS ? gGroupListPosition : gLocationListPosition) = list.ItemIndex();
  if (sender.Name() == "bLocs") {
    ShowLocationPickList();
    list.SetItemIndex(gLocationListPosition);
  } else {
    ShowGroupPickList();
    list.SetItemIndex(gGroupListPosition);
  }
}

void ScenarioEditor::ListBoxClick() {
  if (gManualEntry) return;
  const int line = Get<forms::ListBox>("ListBox").ItemIndex();
  if (line >= 0) Get<forms::Edit>("ListBoxText").SetText(std::to_string(line + 1));
}

void ScenarioEditor::ListBoxTextChange() {
  if (gLeftListMode == LEFT_LIST_GROUPS) {
    GoToGroupPickNumber();
  } else {
    GoToLocationPickNumber();
  }
}

int RunScenarioEditor(int argc, char** argv) { return RunEditorProgram<ScenarioEditor>(argc, argv); }
