#pragma once
#include <array>
#include <memory>
#include <unordered_map>

#include "dbedit/device_page.h"
#include "dbedit/find_dialog.h"
#include "dbedit/record_page.h"
#include "edcommon/editor_main_form.h"
#include "forms/forms.h"

// The database editor's main window (form "FMain") on the editors' shared main form:
// the start screen's title lines, the Edit menu, the page and record buttons, the
// panels of the record pages and the slot grid. It routes the shared controls' events
// to the open page.
class DatabaseEditor : public EditorMainForm {
 public:
  // Creates the main form, then the About box and the Load and Save-as dialogs.
  DatabaseEditor();
  ~DatabaseEditor() override;

  DevicePage& Devices() { return *devices_; }
  FindDialog& Find() { return *find_; }
  // The page of that number, or none while that page is not part of the editor.
  RecordPage* Page(int number) const;

  // Event handlers of the main form.
  void FindItem();
  void SetFormation();
  void SetAllFormations();
  void ClickScreenButton(forms::Control& sender);
  void NextPage(forms::Control& sender);
  void OtherPage(forms::Control& sender);
  void ListBoxClick() override;
  void ListBoxTextChange() override;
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

 private:
  void ResetEditorState() override;
  void ShowLoadedSlot() override;
  void HideStartScreen() override;
  void BuildStartTitle();
  void BuildEditMenu();
  void BuildButtons();
  void BuildPagePanels();
  void BuildSlotGrid();
  void ConnectPageControls(RecordPage& page, forms::Container& container);
  void OpenPage(int number);
  // Writes the record's formation into the location page's formation box.
  void ShowFormation(int record);
  // The half button and the slot grid's row labels name the slots shown: half 1 is
  // slots 1-10, half 2 slots 11-20.
  void LabelSlotRows(int half);
  RecordPage* OpenedPage() const { return Page(gCurrentPage); }

  PageControls pageControls_;
  DevicePage* devices_ = nullptr;
  std::array<std::unique_ptr<RecordPage>, PAGE_COUNT + 1> pages_;
  std::unique_ptr<FindDialog> find_;
  // Which page a page control belongs to, for the events routed by the control.
  std::unordered_map<const forms::Control*, RecordPage*> controlPage_;
};

// The program: the application, the editor, the run. With "--exit-after-start" the
// main window is shown, its caption printed, and the program ends.
int RunDatabaseEditor(int argc, char** argv);
