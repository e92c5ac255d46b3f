#include "edcommon/editor_main_form.h"

#include <utility>

#include "edcommon/editor_program.h"
#include "dbfiles/scenario_slot.h"
#include "edcommon/editor_slot.h"
#include "edcommon/typed_number.h"

bool gManualEntry = false;

EditorMainForm::EditorMainForm(EditorSetup setup) : setup_(std::move(setup)) {
  main_.SetClientSize(EDITOR_CLIENT_WIDTH, EDITOR_CLIENT_HEIGHT);
  main_.SetBorder(forms::FormBorder::Sizeable);
}

EditorMainForm::~EditorMainForm() = default;

void EditorMainForm::BuildStartScreen(const std::vector<std::uint32_t>& picture) {
  forms::Image& image = main_.AddImage("Image1", {0, 0, EDITOR_CLIENT_WIDTH, EDITOR_CLIENT_HEIGHT});
  image.SetPicture(EDITOR_CLIENT_WIDTH, EDITOR_CLIENT_HEIGHT, picture);
  image.SetStretch(true);
  image.SetAnchors(true, true);
  forms::Label& title =
      main_.AddLabel("a_aHideLabel", {0, 140, EDITOR_CLIENT_WIDTH, setup_.startTitleHeight}, setup_.startTitle);
  title.SetAlignment(forms::TextAlignment::Centre);
  title.SetFont({"", setup_.startTitleFontSize, true, false});
  title.SetTextColour({255, 0, 0});
  title.SetAnchors(true, false);
}

void EditorMainForm::BuildFileMenu() {
  forms::MenuItem& file = main_.AddMenu("mFile", "&File");
  file.AddItem("mLoad", "&Load").onClick = [this](forms::MenuItem&) { ClickNewDirectory(); };
  forms::MenuItem& save = file.AddItem("mSave", "&Save");
  save.onClick = [this](forms::MenuItem&) { SaveFiles(); };
  save.SetEnabled(false);
  forms::MenuItem& saveAs = file.AddItem("SaveAs1", "S&ave As");
  saveAs.onClick = [this](forms::MenuItem&) { SaveAs(); };
  // Until a slot is loaded the images are all zeros: saving them would only wipe a
  // slot's files.
  saveAs.SetEnabled(false);
  file.AddItem("divider1", "-");
  file.AddItem("About1", "&About").onClick = [this](forms::MenuItem&) { ShowAboutForm(); };
  file.AddItem("divider2", "-");
  file.AddItem("mExit", "&Exit").onClick = [this](forms::MenuItem&) { mExitClick(); };
}

void EditorMainForm::BuildListPanel(const forms::Bounds& bounds) {
  forms::Panel& panel = main_.AddPanel("ListPanel", bounds);
  panel.SetVisible(false);
  forms::Label& title = panel.AddLabel("ScreenLabel", {4, 4, bounds.width - 8, 20});
  title.SetAlignment(forms::TextAlignment::Centre);
  title.SetFont({"", 14, true, false});
  forms::Edit& goTo = panel.AddEdit("ListBoxText", {4, 26, bounds.width - 8, 22});
  goTo.SetMaxLength(TYPED_TEXT_LENGTH);
  goTo.onChange = [this](forms::Control&) { ListBoxTextChange(); };
  goTo.onEnter = [this](forms::Control&) { EnterManual(); };
  goTo.onExit = [this](forms::Control&) { ExitManual(); };
  goTo.onKeyPress = [this](forms::Control&, char& key) { ExitListboxText(key); };
  forms::ListBox& list = panel.AddListBox("ListBox", {4, 52, bounds.width - 8, bounds.height - 56});
  list.onClick = [this](forms::Control&) { ListBoxClick(); };
}

void EditorMainForm::FinishMainForm() {
  main_.onCreate = [this](forms::Form&) { CreateMain(); };
  main_.onCloseQuery = [this](forms::Form&) { return CloseQuery(); };
  main_.FinishCreate();

  about_ = std::make_unique<AboutBox>(setup_.texts);
  SlotDialogActions actions;
  actions.loadAll = [this] { return LoadSlotFiles(); };
  actions.saveAll = [this](std::optional<std::string_view> comment) { return SaveSlotFiles(comment); };
  actions.showSlotOpened = [this] { ShowSlotOpened(); };
  load_ = std::make_unique<LoadDialog>(main_, setup_.texts, actions);
  saveAs_ = std::make_unique<SaveAsDialog>(main_, setup_.texts, actions);
}

void EditorMainForm::CreateMain() {
  gDataDirectory = CurrentFolder();
  main_.CentreOnScreen();
  main_.SetCaption(setup_.texts.savedCaptionStart + FolderCaption(gDataDirectory));
  gDataChanged = false;
  gManualEntry = false;
  ResetEditorState();
  setup_.clearImages();
}

bool EditorMainForm::LoadSlotFiles() {
  // A save of this slot that a kill interrupted is finished (or its leftovers removed)
  // before anything of the slot is read.
  const SetRecovery recovery = FinishInterruptedSlotSave(gDataDirectory, gSlotNumber);
  if (recovery != SetRecovery::NOTHING) {
    forms::ShowFormMessage(&load_->DialogForm(), "Interrupted Save", InterruptedSaveText(recovery, gSlotNumber),
                           forms::MessageButtons::Ok, forms::MessageIcon::Information);
  }
  if (!setup_.readSlot(gDataDirectory, gSlotNumber, &load_->DialogForm())) return false;
  ShowLoadedSlot();
  main_.FindMenuItem("mSave")->SetEnabled(true);
  main_.FindMenuItem("SaveAs1")->SetEnabled(true);
  return true;
}

bool EditorMainForm::SaveSlotFiles(std::optional<std::string_view> comment) {
  const forms::Form* owner = comment ? &saveAs_->DialogForm() : &load_->DialogForm();
  return setup_.writeSlot(gDataDirectory, gSlotNumber, comment, owner);
}

void EditorMainForm::ShowSlotOpened() {
  Get<forms::Image>("Image1").SetVisible(false);
  HideStartScreen();
}

void EditorMainForm::ClickNewDirectory() {
  // Neither the caption nor the title raises an event: only the dialog's place counts.
  if (setup_.loadMenuOrder == LoadMenuOrder::DIALOG_FIRST) load_->Show();
  main_.SetCaption(setup_.texts.savedCaptionStart + FolderCaption(gDataDirectory));
  Get<forms::Label>("a_aHideLabel").SetVisible(false);
  if (setup_.loadMenuOrder == LoadMenuOrder::DIALOG_LAST) load_->Show();
}

void EditorMainForm::SaveFiles() {
  if (RefuseSaveInReservedSlot(&load_->DialogForm())) return;
  // A save that failed leaves the changes marked unsaved, so that Exit still asks.
  if (SaveSlotFiles()) gDataChanged = false;
}

void EditorMainForm::SaveAs() { saveAs_->Show(); }

void EditorMainForm::ShowAboutForm() { about_->ShowAboutForm(); }

void EditorMainForm::mExitClick() { main_.Close(); }

bool EditorMainForm::CloseQuery() { return MayCloseWithChanges(main_); }

void EditorMainForm::ChangeMade() { MarkDataChanged(); }

void EditorMainForm::DroppedDown() { MarkDataChanged(); }

void EditorMainForm::EnterManual() { gManualEntry = true; }

void EditorMainForm::ExitManual() { gManualEntry = false; }

void EditorMainForm::ExitListboxText(char& key) {
  if (key != '\r') return;
  key = 0;
  Get<forms::ListBox>("ListBox").SetFocus();
}
