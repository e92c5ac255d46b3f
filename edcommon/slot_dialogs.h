#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/forms.h"

// The Load, Save-as and About dialogs that both editors carry. They differ between
// the editors only in their texts and in what loading, saving and opening a slot
// do, which the editor hands over.

struct SlotDialogTexts {
  std::string loadCaption;         // the Load dialog's caption
  std::string loadedCaptionStart;  // the main window's caption after Load, before the folder
  std::string savedCaptionStart;   // the same after Save-as; also the caption's start
                                   // before a slot is open (EditorMainForm)
  std::string aboutCaption;        // the About box's caption
  std::string aboutTitle;          // the About box's title line, set by the About menu
};

SlotDialogTexts DatabaseEditorDialogTexts();
SlotDialogTexts ScenarioEditorDialogTexts();

struct SlotDialogActions {
  // Loads the slot named by gDataDirectory and gSlotNumber; false after reporting
  // the file that failed.
  std::function<bool()> loadAll;
  // Saves into the slot named by gDataDirectory and gSlotNumber, with the slot comment
  // when one is given; false after reporting what could not be written.
  std::function<bool(std::optional<std::string_view> comment)> saveAll;
  // Shows the main form's pages in place of its start screen.
  std::function<void()> showSlotOpened;
};

// The Load dialog (form "FNewDirectory"): a root chooser and folder list, and the
// folder's slots with their comments.
class LoadDialog {
 public:
  LoadDialog(forms::Form& mainForm, SlotDialogTexts texts, SlotDialogActions actions);
  forms::Form& DialogForm() { return form_; }
  void Show() { form_.Show(); }
  const std::vector<std::string>& Comments() const { return comments_; }

  void FormCreate();
  void FormActivate();
  void DriveChanged();
  void ChangeClick();
  void FillLoadSlotList();
  void ChangeAndClose();
  void bQuit();

 private:
  forms::Form& mainForm_;
  SlotDialogTexts texts_;
  SlotDialogActions actions_;
  forms::Form form_{"FNewDirectory"};
  forms::RootBox* driveBox_;
  forms::FolderList* directoryBox_;
  forms::ListBox* slotList_;
  std::vector<std::string> comments_;
};

// The Save-as dialog (form "FSaveAs"): the same folder and slot lists and the
// comment box whose text is written to the chosen slot's comment file.
class SaveAsDialog {
 public:
  SaveAsDialog(forms::Form& mainForm, SlotDialogTexts texts, SlotDialogActions actions);
  forms::Form& DialogForm() { return form_; }
  void Show() { form_.Show(); }
  const std::vector<std::string>& Comments() const { return comments_; }

  void CreateSaveForm();
  void ActivateSaveAs();
  void Drive2Changed();
  void ChangeClick2();
  void FillSaveSlotList();
  void ClickedList();
  void ClickedSaveAndClose();
  void CloseSave();

 private:
  forms::Form& mainForm_;
  SlotDialogTexts texts_;
  SlotDialogActions actions_;
  forms::Form form_{"FSaveAs"};
  forms::RootBox* driveBox_;
  forms::FolderList* directoryBox_;
  forms::ListBox* slotList_;
  forms::Edit* commentBox_;
  std::vector<std::string> comments_;
};

// The About box (form "FAbout").
class AboutBox {
 public:
  explicit AboutBox(SlotDialogTexts texts);
  forms::Form& DialogForm() { return form_; }
  // What the About menu does: sets the title line and shows the box.
  void ShowAboutForm();
  void bAboutCloseClick();

 private:
  SlotDialogTexts texts_;
  forms::Form form_{"FAbout"};
  forms::Label* title_;
};
