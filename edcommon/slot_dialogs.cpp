#include "edcommon/slot_dialogs.h"

#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>

#include "dbfiles/data_file.h"
#include "edcommon/editor_program.h"
#include "edcommon/editor_slot.h"
#include "edcommon/slot_comment.h"

namespace {

// "Scenario 040 - comment", the end of the main caption once a slot is open.
std::string ScenarioCaption(int slot, const std::string& comment) {
  char number[8];
  std::snprintf(number, sizeof number, "%.3d", slot);
  return "Scenario " + std::string(number) + " - " + CutText(comment, 35);
}

// What both slot dialogs open with: a fixed dialog on top of the main form, the root
// chooser over the folder list on the left and the slot list beside them.
using SlotChooser = std::tuple<forms::RootBox*, forms::FolderList*, forms::ListBox*>;
SlotChooser BuildSlotChooser(forms::Form& form, const std::string& caption, int height) {
  form.SetCaption(caption);
  form.SetBorder(forms::FormBorder::Dialog);
  form.SetStayOnTop(true);
  form.SetClientSize(430, height);
  forms::RootBox& driveBox = form.AddRootBox("DriveBox", {10, 10, 200, 24});
  driveBox.SetHint("Select drive here");
  forms::FolderList& directoryBox = form.AddFolderList("DirectoryBox", {10, 40, 200, 240});
  driveBox.LinkFolderList(directoryBox);
  forms::ListBox& slotList = form.AddListBox("ListBox1", {220, 10, 200, 270});
  return {&driveBox, &directoryBox, &slotList};
}

// The folder the slots come from: the line clicked once in the folder list, as a user
// expects of a folder chooser, or the open folder when none is.
std::filesystem::path ChosenFolder(const forms::FolderList& folders) {
  const std::filesystem::path line = folders.LinePath(folders.ItemIndex());
  return line.empty() ? folders.Directory() : line;
}

}  // namespace

SlotDialogTexts DatabaseEditorDialogTexts() {
  return {"Load Database", "VornDataEdit - ", "VornDataEdit - ", "About VornDataEdit",
          "VornDataEdit vs. 1.0"};
}

SlotDialogTexts ScenarioEditorDialogTexts() {
  return {"Load Campaign", "VornScenEdit - ", "VornScenEdit - ", "About VornScenEdit",
          "VornScenEdit vs. 1.0"};
}

LoadDialog::LoadDialog(forms::Form& mainForm, SlotDialogTexts texts, SlotDialogActions actions)
    : mainForm_(mainForm), texts_(std::move(texts)), actions_(std::move(actions)) {
  std::tie(driveBox_, directoryBox_, slotList_) = BuildSlotChooser(form_, texts_.loadCaption, 330);
  form_.AddLabel("Label1", {10, 290, 200, 20});
  auto& load = form_.AddButton("bChangeDirectory", {220, 290, 95, 28}, "Load");
  auto& cancel = form_.AddButton("Button1", {325, 290, 95, 28}, "Cancel");
  form_.SetDefaultButton(&cancel);

  directoryBox_->SetDirectory(CurrentFolder());
  driveBox_->onChange = [this](forms::Control&) { DriveChanged(); };
  directoryBox_->onChange = [this](forms::Control&) { ChangeClick(); };
  directoryBox_->onClick = [this](forms::Control&) { ChangeClick(); };
  load.onClick = [this](forms::Control&) { ChangeAndClose(); };
  cancel.onClick = [this](forms::Control&) { bQuit(); };
  form_.onCreate = [this](forms::Form&) { FormCreate(); };
  form_.onActivate = [this](forms::Form&) { FormActivate(); };
  form_.FinishCreate();
}

void LoadDialog::FormCreate() { form_.CentreOnScreen(); }
void LoadDialog::FormActivate() { FillLoadSlotList(); }
void LoadDialog::DriveChanged() { FillLoadSlotList(); }
void LoadDialog::ChangeClick() { FillLoadSlotList(); }

void LoadDialog::FillLoadSlotList() {
  comments_ = ReadSlotComments(ChosenFolder(*directoryBox_), CommentLineEnds::JOINED);
  slotList_->SetItems(SlotListLines(comments_));
  slotList_->SetItemIndex(0);
}

void LoadDialog::ChangeAndClose() {
  int slot = slotList_->ItemIndex();
  // No line chosen (-1) is refused as line 0 is, rather than read as a slot number.
  if (slot <= 0 || slot > MAX_SLOT) {
    forms::ShowFormError(&form_, "Load Error [99]", "This slot not available!");
    return;
  }
  // A failed load leaves the editor on the data set it had, folder and slot alike.
  std::filesystem::path previousFolder = gDataDirectory;
  int previousSlot = gSlotNumber;
  gDataDirectory = ChosenFolder(*directoryBox_);
  gSlotNumber = slot;
  if (actions_.loadAll && actions_.loadAll()) {
    std::string comment = slot < static_cast<int>(comments_.size()) ? comments_[static_cast<std::size_t>(slot)] : "";
    mainForm_.SetCaption(texts_.loadedCaptionStart + FolderCaption(gDataDirectory) + ScenarioCaption(slot, comment));
    if (actions_.showSlotOpened) actions_.showSlotOpened();
  } else {
    gDataDirectory = previousFolder;
    gSlotNumber = previousSlot;
  }
  form_.Close();
}

void LoadDialog::bQuit() { form_.Close(); }

SaveAsDialog::SaveAsDialog(forms::Form& mainForm, SlotDialogTexts texts, SlotDialogActions actions)
    : mainForm_(mainForm), texts_(std::move(texts)), actions_(std::move(actions)) {
  std::tie(driveBox_, directoryBox_, slotList_) = BuildSlotChooser(form_, "Save File As", 380);
  auto& label = form_.AddLabel("Label2", {10, 290, 410, 18}, "Using this comment:");
  label.SetAlignment(forms::TextAlignment::Centre);
  commentBox_ = &form_.AddEdit("Edit1", {10, 310, 410, 24});
  commentBox_->SetMaxLength(35);
  auto& save = form_.AddButton("bSaveAsNow", {10, 342, 250, 28}, "Save Data Base in this Slot");
  auto& cancel = form_.AddButton("Button1", {325, 342, 95, 28}, "Cancel");
  form_.SetDefaultButton(&cancel);
  form_.SetCancelButton(&cancel);

  directoryBox_->SetDirectory(CurrentFolder());
  driveBox_->onChange = [this](forms::Control&) { Drive2Changed(); };
  directoryBox_->onChange = [this](forms::Control&) { ChangeClick2(); };
  directoryBox_->onClick = [this](forms::Control&) { ChangeClick2(); };
  slotList_->onClick = [this](forms::Control&) { ClickedList(); };
  save.onClick = [this](forms::Control&) { ClickedSaveAndClose(); };
  cancel.onClick = [this](forms::Control&) { CloseSave(); };
  form_.onCreate = [this](forms::Form&) { CreateSaveForm(); };
  form_.onActivate = [this](forms::Form&) { ActivateSaveAs(); };
  form_.FinishCreate();
}

void SaveAsDialog::CreateSaveForm() { form_.CentreOnScreen(); }
void SaveAsDialog::ActivateSaveAs() { FillSaveSlotList(); }
void SaveAsDialog::Drive2Changed() { FillSaveSlotList(); }
void SaveAsDialog::ChangeClick2() { FillSaveSlotList(); }

void SaveAsDialog::FillSaveSlotList() {
  comments_ = ReadSlotComments(ChosenFolder(*directoryBox_), CommentLineEnds::AS_READ);
  commentBox_->SetText(CutText(comments_.front(), 66));
  slotList_->SetItems(SlotListLines(comments_));
  slotList_->SetItemIndex(0);
}

void SaveAsDialog::ClickedList() {
  int slot = slotList_->ItemIndex();
  if (slot < 0 || slot >= static_cast<int>(comments_.size())) return;
  commentBox_->SetText(CutText(comments_[static_cast<std::size_t>(slot)], 66));
}

void SaveAsDialog::ClickedSaveAndClose() {
  int slot = slotList_->ItemIndex();
  // No line chosen (-1) is refused as line 0 is, rather than read as a slot number.
  if (slot <= 0 || slot > MAX_SLOT) {
    forms::ShowFormError(&form_, "Save Error [99]", "Cannot save in slot Zero!");
    return;
  }
  if (slot <= LAST_RESERVED_SLOT) {
    forms::ShowFormError(&form_, "Save Error [109]", RESERVED_SLOT_TEXT);
    return;
  }
  std::filesystem::path previousFolder = gDataDirectory;
  int previousSlot = gSlotNumber;
  gDataDirectory = ChosenFolder(*directoryBox_);
  gSlotNumber = slot;
  // The comment is saved with the data files, so that the slot list never names a data
  // set the slot does not hold.
  if (!actions_.saveAll || !actions_.saveAll(CutText(commentBox_->Text(), 66))) {
    // Nothing reached the new slot: the editor stays on the data set it had, and the
    // dialog stays open for another choice.
    gDataDirectory = previousFolder;
    gSlotNumber = previousSlot;
    return;
  }
  mainForm_.SetCaption(texts_.savedCaptionStart + FolderCaption(gDataDirectory) +
                       ScenarioCaption(slot, commentBox_->Text()));
  if (actions_.showSlotOpened) actions_.showSlotOpened();
  form_.Close();
}

void SaveAsDialog::CloseSave() { form_.Close(); }

AboutBox::AboutBox(SlotDialogTexts texts) : texts_(std::move(texts)) {
  form_.SetCaption(texts_.aboutCaption);
  form_.SetBorder(forms::FormBorder::DialogNoButtons);
  form_.SetStayOnTop(true);
  form_.SetClientSize(320, 190);
  title_ = &form_.AddLabel("Label3", {10, 12, 300, 40});
  auto& notice = form_.AddLabel("Label2", {10, 58, 300, 50}, "Edits the data files of one scenario slot.");
  auto& caveat = form_.AddLabel("Label1", {10, 114, 300, 20}, "Caveat Emptor");
  for (forms::Label* label : {title_, &notice, &caveat}) {
    label->SetAlignment(forms::TextAlignment::Centre);
    label->SetWordWrap(true);
  }
  auto& close = form_.AddButton("bAboutClose", {120, 148, 80, 28}, "Ok");
  close.onClick = [this](forms::Control&) { bAboutCloseClick(); };
  form_.FinishCreate();
  form_.CentreOnScreen();
}

void AboutBox::ShowAboutForm() {
  title_->SetCaption(texts_.aboutTitle);
  form_.Show();
}

void AboutBox::bAboutCloseClick() { form_.Close(); }
