#pragma once
#include <array>
#include <memory>
#include <unordered_map>

#include "dbedit/device_page.h"
#include "dbedit/record_page.h"
#include "edcommon/slot_dialogs.h"
#include "forms/forms.h"

// The database editor's main window (form "FMain") with its dialogs: the start screen,
// the File and Edit menus, the page and record buttons, the panels of the record pages,
// the record list and the slot grid. It routes the shared controls' events to the open
// page, keeps the unsaved-changes flag and asks before closing.
class DatabaseEditor {
 public:
  // Creates the main form, then the About box and the Load and Save-as dialogs.
  DatabaseEditor();
  ~DatabaseEditor();
  DatabaseEditor(const DatabaseEditor&) = delete;
  DatabaseEditor& operator=(const DatabaseEditor&) = delete;

  forms::Form& MainWindow() { return main_; }
  LoadDialog& Load() { return *load_; }
  SaveAsDialog& SaveAsForm() { return *saveAs_; }
  AboutBox& About() { return *about_; }
  DevicePage& Devices() { return *devices_; }
  // The page of that number, or none while that page is not part of the editor.
  RecordPage* Page(int number) const;

  // Loads the slot named by gDataDirectory and gSlotNumber and, when every file was
  // read, opens the pages on it. False after reporting the file that failed.
  bool LoadDatabaseFiles();
  // Writes the images to the slot named by gDataDirectory and gSlotNumber. False after
  // reporting every file that could not be written.
  bool SaveDatabaseFiles();

  // Event handlers of the main form.
  void CreateMain();
  void ClickNewDirectory();
  void SaveFiles();
  void SaveAs();
  void ShowAboutForm();
  void mExitClick();
  bool CloseQuery();
  void FindItem();
  void ClickScreenButton(forms::Control& sender);
  void NextPage(forms::Control& sender);
  void OtherPage(forms::Control& sender);
  void ListBoxClick();
  void ListBoxTextChange();
  void EnterManual();
  void ExitManual();
  void ExitListboxText(char& key);
  void ClickInsert();
  void ClickRemove();
  void ClickMove();
  void ClickCopy();
  void ClickPaste();
  void DataChange(forms::Control& sender);
  void NameChanged(forms::Control& sender);
  void DeviceChange(forms::Control& sender);
  void ChangeMission(forms::Control& sender);
  void SelectCharacterData(forms::Control& sender);
  void ChangeMade();
  void DroppedDown();

 private:
  void BuildStartScreen();
  void BuildMenus();
  void BuildButtons();
  void BuildListPanel();
  void BuildPagePanels();
  void BuildSlotGrid();
  void ConnectPageControls(RecordPage& page, forms::Container& container);
  void OpenPage(int number);
  void HideStartScreen();
  RecordPage* OpenedPage() const { return Page(gCurrentPage); }
  template <class T>
  T& Get(const std::string& name) const {
    return *main_.Find<T>(name);
  }

  forms::Form main_{"FMain"};
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<LoadDialog> load_;
  std::unique_ptr<SaveAsDialog> saveAs_;
  PageControls pageControls_;
  DevicePage* devices_ = nullptr;
  std::array<std::unique_ptr<RecordPage>, PAGE_COUNT + 1> pages_;
  // Which page a page control belongs to, for the events routed by the control.
  std::unordered_map<const forms::Control*, RecordPage*> controlPage_;
};

// The program: the application, the editor, the run. With "--exit-after-start" the
// main window is shown, its caption printed, and the program ends.
int RunDatabaseEditor(int argc, char** argv);
