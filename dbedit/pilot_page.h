#pragma once
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbfiles/pilot_file.h"

// The pilot page (page 5, panel "PilotsPanel"): the pilot file's records with their air
// group and the leader each pilot is. No other file refers to pilots, so its record
// operations change the pilot file only.
class PilotPage : public ColumnPage<PilotFile> {
 public:
  PilotPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowPilotPage() { FillPage(); }
  void ShowPilotRecord() { DisplayRecord(); }
  void StorePilotField(forms::Control& sender);
  void StorePilotGroup();
  void UpdatePilotListLine() { RenameCurrentRecord(); }
  void GoToPilotNumber() { GoToTypedNumber(); }
  void CopyPilotRecord() { CopyCurrentRecord(); }
  void PastePilotRecord() { PasteClipboard(); }
  void MovePilotRecord() { MoveClipboard(); }
  void InsertPilotRecord() { InsertAtCurrentRecord(); }
  void RemovePilotRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowPilotPage(); }
  void ShowRecord() override { ShowPilotRecord(); }
  void StoreField(forms::Control& sender) override { StorePilotField(sender); }
  void UpdateListLine() override { UpdatePilotListLine(); }
  void GoToNumber() override { GoToPilotNumber(); }
  void CopyRecord() override { CopyPilotRecord(); }
  void PasteRecord() override { PastePilotRecord(); }
  void MoveRecord() override { MovePilotRecord(); }
  void InsertRecord() override { InsertPilotRecord(); }
  void RemoveRecord() override { RemovePilotRecord(); }
  void SelectPickList(forms::ComboBox& list) override;

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;

 private:
  void ShowLeaderLine();

  forms::Edit* name_;
  forms::ComboBox* rank_;
  forms::ComboBox* groupList_;
  forms::Edit* group_;
  forms::Edit* command_;
  forms::Label* leaderLine_;
  std::vector<std::pair<forms::Edit*, PilotColumn>> numberEdits_;
};
