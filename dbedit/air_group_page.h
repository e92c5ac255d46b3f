#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbedit/slot_grid.h"
#include "dbfiles/air_group_file.h"

// The air group page (page 8, panel "AirGroupsPanel" with the slot grid): each group's
// aircraft type and loadout, commander, headquarters, base or ship, mission settings and
// state. Insert, Remove and Move keep the pilots' groups and the campaign file's group
// lists in step.
class AirGroupPage : public ColumnPage<AirGroupFile> {
 public:
  AirGroupPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowAirGroupPage() { FillPage(); }
  void ShowAirGroupRecord() { DisplayRecord(); }
  void StoreAirGroupField(forms::Control& sender);
  void StoreAirGroupAircraft();
  void StoreAirGroupSlot(forms::Control& sender) { grid_.Store(sender, CurrentRecord()); }
  void StoreAirGroupSlotDevice(forms::Control& sender) { grid_.StorePick(sender, CurrentRecord()); }
  void UpdateAirGroupListLine() { RenameCurrentRecord(); }
  void GoToAirGroupNumber() { GoToTypedNumber(); }
  void CopyAirGroupRecord() { CopyCurrentRecord(); }
  void PasteAirGroupRecord() { PasteClipboard(); }
  void MoveAirGroupRecord() { MoveClipboard(); }
  void InsertAirGroupRecord() { InsertAtCurrentRecord(); }
  void RemoveAirGroupRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowAirGroupPage(); }
  void ShowRecord() override { ShowAirGroupRecord(); }
  void StoreField(forms::Control& sender) override { StoreAirGroupField(sender); }
  void UpdateListLine() override { UpdateAirGroupListLine(); }
  void GoToNumber() override { GoToAirGroupNumber(); }
  void CopyRecord() override { CopyAirGroupRecord(); }
  void PasteRecord() override { PasteAirGroupRecord(); }
  void MoveRecord() override { MoveAirGroupRecord(); }
  void InsertRecord() override { InsertAirGroupRecord(); }
  void RemoveRecord() override { RemoveAirGroupRecord(); }
  void SelectPickList(forms::ComboBox& list) override;
  void StoreSlot(forms::Control& sender) override { StoreAirGroupSlot(sender); }
  void StoreSlotDevice(forms::Control& sender) override { StoreAirGroupSlotDevice(sender); }

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  // A number edit tied to a pick list: the typed number, brought into 0 to the bound,
  // selects the list's item and is stored; a pick is echoed into the edit.
  struct TiedPick {
    forms::Edit* edit;
    forms::ComboBox* list;
    AirGroupColumn column;
    int bound;
    int digits;
  };
  void StoreTyped(const TiedPick& tied);
  void EchoPick(const TiedPick& tied);
  void SetCommander(int leader);
  void SwitchLocationMode(bool ship, bool byUser);
  void StoreLocation(int item);

  forms::Edit* name_;
  std::vector<std::pair<forms::ComboBox*, AirGroupColumn>> itemLists_;
  std::vector<std::pair<forms::Edit*, AirGroupColumn>> numberEdits_;
  std::vector<TiedPick> tiedPicks_;
  forms::ComboBox* aircraft_;
  forms::ComboBox* location_;
  forms::Edit* locationNumber_;
  forms::RadioButton* base_;
  forms::RadioButton* ship_;
  bool shipMode_ = false;
  bool listFilled_ = false;
  bool showingLocation_ = false;  // the display turns a radio button on: no user click
  SlotGrid<AirGroupFile> grid_;
};

// Applies one renumbering of air groups (0 for a removed group) to every reference:
// the pilots' groups and the campaign file's group lists.
void RenumberAirGroupReferences(const std::function<int64_t(int64_t)>& renumber);
