#include "scenedit/main_form.h"

#include <cstdint>
#include <string>
#include <vector>

#include "edcommon/editor_program.h"
#include "edcommon/editor_slot.h"
#include "edcommon/typed_number.h"
#include "scenedit/editor_state.h"
#include "scenedit/layout.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"

int gModuleIndex = 0;
int gLeftListMode = LEFT_LIST_LOCATIONS;
int gLocationListPosition = 0;
int gGroupListPosition = 0;
bool gManualEntry = false;

namespace {

const char* const MAIN_CAPTION = "TLV Scenario Editor - ";

// The start-screen picture: charts of a blue sea, a grid of hex rows over it.
std::vector<std::uint32_t> StartPicture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(CLIENT_WIDTH) * CLIENT_HEIGHT);
  for (int y = 0; y < CLIENT_HEIGHT; ++y) {
    for (int x = 0; x < CLIENT_WIDTH; ++x) {
      const bool line = (y % 24 == 0) || ((x + (y / 24) * 14) % 28 == 0);
      const std::uint32_t blue = static_cast<std::uint32_t>(90 + 80 * y / CLIENT_HEIGHT);
      const std::uint32_t colour = line ? (0x30u << 16 | 0x60u << 8 | (blue + 40)) : (0x10u << 16 | 0x30u << 8 | blue);
      pixels[static_cast<std::size_t>(y) * CLIENT_WIDTH + x] = colour;
    }
  }
  return pixels;
}

}  // namespace

ScenarioEditor::ScenarioEditor() {
  main_.SetClientSize(CLIENT_WIDTH, CLIENT_HEIGHT);
  main_.SetBorder(forms::FormBorder::Single);
  BuildStartScreen();
  BuildMenus();
  BuildListPanel();
  BuildScenarioPage();
  BuildModulePage();
  BuildListSubPages();
  BuildGarrisonSubPages();
  BuildPilotPage();

  main_.onCreate = [this](forms::Form&) { CreateMain(); };
  main_.onCloseQuery = [this](forms::Form&) { return CloseQuery(); };
  main_.FinishCreate();

  const SlotDialogTexts texts = ScenarioEditorDialogTexts();
  about_ = std::make_unique<AboutBox>(texts);
  SlotDialogActions actions;
  actions.loadAll = [this] { return LoadScenarioFiles(); };
  actions.saveAll = [this] { return SaveScenarioFile(); };
  actions.showSlotOpened = [this] { Get<forms::Image>("Image1").SetVisible(false); };
  load_ = std::make_unique<LoadDialog>(main_, texts, actions);
  saveAs_ = std::make_unique<SaveAsDialog>(main_, texts, actions);
}

ScenarioEditor::~ScenarioEditor() = default;

void ScenarioEditor::BuildStartScreen() {
  forms::Image& picture = main_.AddImage("Image1", {0, 0, CLIENT_WIDTH, CLIENT_HEIGHT});
  picture.SetPicture(CLIENT_WIDTH, CLIENT_HEIGHT, StartPicture());
  picture.SetStretch(true);
  forms::Label& title = main_.AddLabel("a_aHideLabel", {0, 140, CLIENT_WIDTH, 30}, "Tolvarin Scenario Editor");
  title.SetAlignment(forms::TextAlignment::Centre);
  title.SetFont({"", 20, true, false});
  title.SetTextColour({255, 0, 0});
}

void ScenarioEditor::BuildMenus() {
  forms::MenuItem& file = main_.AddMenu("mFile", "&File");
  file.AddItem("mLoad", "&Load").onClick = [this](forms::MenuItem&) { ClickNewDirectory(); };
  forms::MenuItem& save = file.AddItem("mSave", "&Save");
  save.onClick = [this](forms::MenuItem&) { SaveFiles(); };
  save.SetEnabled(false);
  forms::MenuItem& saveAs = file.AddItem("SaveAs1", "S&ave As");
  saveAs.onClick = [this](forms::MenuItem&) { SaveAs(); };
  // Until a slot is loaded the campaign image is all zeros: saving it would only
  // wipe a slot's campaign file.
  saveAs.SetEnabled(false);
  file.AddItem("divider1", "-");
  file.AddItem("About1", "&About").onClick = [this](forms::MenuItem&) { ShowAboutForm(); };
  file.AddItem("divider2", "-");
  file.AddItem("mExit", "&Exit").onClick = [this](forms::MenuItem&) { mExitClick(); };
}

void ScenarioEditor::BuildListPanel() {
  forms::Button& locations = main_.AddButton("bLocs", {LIST_PANEL.left, 4, 100, 24}, "Locations");
  forms::Button& groups = main_.AddButton("bGroups", {LIST_PANEL.left + 106, 4, 100, 24}, "Groups");
  for (forms::Button* button : {&locations, &groups}) {
    button->SetVisible(false);
    button->onClick = [this](forms::Control& sender) { ClickListChoice(sender); };
  }
  forms::Panel& panel = main_.AddPanel("ListPanel", LIST_PANEL);
  panel.SetVisible(false);
  forms::Label& title = panel.AddLabel("ScreenLabel", {4, 4, LIST_PANEL.width - 8, 20});
  title.SetAlignment(forms::TextAlignment::Centre);
  title.SetFont({"", 14, true, false});
  forms::Edit& goTo = panel.AddEdit("ListBoxText", {4, 26, LIST_PANEL.width - 8, 22});
  goTo.SetMaxLength(TYPED_TEXT_LENGTH);
  goTo.onChange = [this](forms::Control&) { ListBoxTextChange(); };
  goTo.onEnter = [this](forms::Control&) { EnterManual(); };
  goTo.onExit = [this](forms::Control&) { ExitManual(); };
  goTo.onKeyPress = [this](forms::Control&, char& key) { ExitListboxText(key); };
  forms::ListBox& list = panel.AddListBox("ListBox", {4, 52, LIST_PANEL.width - 8, LIST_PANEL.height - 56});
  list.onClick = [this](forms::Control&) { ListBoxClick(); };
}

void ScenarioEditor::ConnectEdit(forms::Edit& edit, bool pilotPage) {
  edit.onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
  if (!checked_.Holds(edit)) {
    if (!pilotPage) edit.onChange = [this](forms::Control& sender) { DataEntry(sender); };
    return;
  }
  edit.onEnter = [this](forms::Control& sender) { checked_.Enter(static_cast<forms::Edit&>(sender)); };
  edit.onExit = [this, pilotPage](forms::Control& sender) {
    auto& typed = static_cast<forms::Edit&>(sender);
    const std::optional<int64_t> number = checked_.Exit(typed);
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

void ScenarioEditor::CreateMain() {
  gDataDirectory = CurrentFolder();
  main_.CentreOnScreen();
  main_.SetCaption(MAIN_CAPTION + FolderCaption(gDataDirectory));
  gDataChanged = false;
  gManualEntry = false;
  gModuleIndex = 0;
  gLeftListMode = LEFT_LIST_LOCATIONS;
  gLocationListPosition = 0;
  gGroupListPosition = 0;
  ClearScenarioImages();
}

bool ScenarioEditor::LoadScenarioFiles() {
  if (!ReadScenarioFiles(gDataDirectory, gSlotNumber, &load_->DialogForm())) return false;
  ShowScenarioHeader();
  ShowAssaultEngineerLists();
  Get<forms::Panel>("CamDataPanel").SetVisible(true);
  Get<forms::Panel>("ListPanel").SetVisible(true);
  Get<forms::Button>("bLocs").SetVisible(true);
  Get<forms::Button>("bGroups").SetVisible(true);
  Get<forms::Panel>("ModulePanel").SetVisible(false);
  Get<forms::Panel>("PilotPanel").SetVisible(false);
  Get<forms::ListBox>("ListBox").SetFocus();
  main_.FindMenuItem("mSave")->SetEnabled(true);
  main_.FindMenuItem("SaveAs1")->SetEnabled(true);
  return true;
}

bool ScenarioEditor::SaveScenarioFile() { return WriteCampaignData(gDataDirectory, gSlotNumber, &load_->DialogForm()); }

void ScenarioEditor::ClickNewDirectory() {
  Get<forms::Label>("a_aHideLabel").SetVisible(false);
  main_.SetCaption(MAIN_CAPTION + FolderCaption(gDataDirectory));
  load_->Show();
}

void ScenarioEditor::SaveFiles() {
  if (RefuseSaveInReservedSlot(&load_->DialogForm())) return;
  // A save that failed leaves the changes marked unsaved, so that Exit still asks.
  if (SaveScenarioFile()) gDataChanged = false;
}

void ScenarioEditor::SaveAs() { saveAs_->Show(); }

void ScenarioEditor::ShowAboutForm() { about_->ShowAboutForm(); }

void ScenarioEditor::mExitClick() { main_.Close(); }

bool ScenarioEditor::CloseQuery() { return MayCloseWithChanges(main_); }

void ScenarioEditor::ChangeMade() { MarkDataChanged(); }

void ScenarioEditor::DroppedDown() { MarkDataChanged(); }

void ScenarioEditor::ShowLocationPickList() {
  Get<forms::Label>("ScreenLabel").SetCaption("Locations");
  std::vector<std::string> lines;
  lines.reserve(LAST_PICK_LOCATION);
  for (int location = 1; location <= LAST_PICK_LOCATION; ++location) lines.push_back(LocationLine(location));
  forms::ListBox& list = Get<forms::ListBox>("ListBox");
  list.SetItems(std::move(lines));
  list.SetItemIndex(0);
  gLeftListMode = LEFT_LIST_LOCATIONS;
  Get<forms::Edit>("ListBoxText").SetText("1");
}

void ScenarioEditor::ShowGroupPickList() {
  Get<forms::Label>("ScreenLabel").SetCaption("Air Groups");
  std::vector<std::string> lines;
  lines.reserve(LAST_PICK_GROUP);
  for (int group = 1; group <= LAST_PICK_GROUP; ++group) lines.push_back(GroupLine(group));
  forms::ListBox& list = Get<forms::ListBox>("ListBox");
  list.SetItems(std::move(lines));
  list.SetItemIndex(0);
  gLeftListMode = LEFT_LIST_GROUPS;
  Get<forms::Edit>("ListBoxText").SetText("1");
}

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
  // The position is remembered for the kind of record the list showed.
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

void ScenarioEditor::EnterManual() { gManualEntry = true; }

void ScenarioEditor::ExitManual() { gManualEntry = false; }

void ScenarioEditor::ExitListboxText(char& key) {
  if (key != '\r') return;
  key = 0;
  Get<forms::ListBox>("ListBox").SetFocus();
}

int RunScenarioEditor(int argc, char** argv) { return RunEditorProgram<ScenarioEditor>(argc, argv); }
