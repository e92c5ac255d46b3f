#pragma once
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbedit/slot_grid.h"
#include "dbfiles/ship_file.h"

// The ship page (page 3, panel "ShipsPanel" with the slot grid): each ship's class,
// nationality, base or task force, captain, state and twenty slots, and the air groups
// aboard. A record without a class repeats Insert, Remove and Move over the records its
// repeat count names; the air groups aboard follow their ships.
class ShipPage : public ColumnPage<ShipFile> {
 public:
  ShipPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowShipPage() { FillPage(); }
  void ShowShipRecord() { DisplayRecord(); }
  void StoreShipField(forms::Control& sender);
  void ApplyShipClass();
  void StoreShipLocation();
  void StoreShipCaptain();
  void StoreShipSlot(forms::Control& sender) { grid_.Store(sender, CurrentRecord()); }
  void StoreShipSlotDevice(forms::Control& sender) { grid_.StorePick(sender, CurrentRecord()); }
  void UpdateShipListLine() { RenameCurrentRecord(); }
  void GoToShipNumber() { GoToTypedNumber(); }
  void CopyShipRecord() { CopyCurrentRecord(); }
  void PasteShipRecord() { PasteClipboard(); }
  void MoveShipRecord() { MoveClipboard(); }
  void InsertShipRecord() { InsertAtCurrentRecord(); }
  void RemoveShipRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowShipPage(); }
  void ShowRecord() override { ShowShipRecord(); }
  void StoreField(forms::Control& sender) override { StoreShipField(sender); }
  void UpdateListLine() override { UpdateShipListLine(); }
  void GoToNumber() override { GoToShipNumber(); }
  void CopyRecord() override { CopyShipRecord(); }
  void PasteRecord() override { PasteShipRecord(); }
  void MoveRecord() override { MoveShipRecord(); }
  void InsertRecord() override { InsertShipRecord(); }
  void RemoveRecord() override { RemoveShipRecord(); }
  void SelectPickList(forms::ComboBox& list) override;
  void StoreSlot(forms::Control& sender) override { StoreShipSlot(sender); }
  void StoreSlotDevice(forms::Control& sender) override { StoreShipSlotDevice(sender); }

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;
  int RepeatCount(RecordOperation operation, int record) const override;
  void ClearRepeatCount(RecordOperation operation, int record) override;
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  void SwitchPlacement(bool taskForce);
  void FillPlacementList();
  void ShowPlacement();
  void StorePlacement(int location);
  void SetCaptain(int captain);
  void ShowAirGroupsAboard();
  // Where the repeat count lies in the clipboard's bytes.
  std::size_t ClipboardOffset(ShipColumn column) const;

  forms::Edit* name_;
  forms::ComboBox* nationality_;
  forms::ComboBox* shipClass_;
  forms::RadioButton* base_;
  forms::RadioButton* taskForce_;
  forms::ComboBox* location_;
  forms::Edit* locationNumber_;
  forms::ComboBox* captain_;
  forms::Edit* captainNumber_;
  std::array<forms::Label*, 4> groupNames_{};
  std::array<forms::Label*, 4> groupPlanes_{};
  std::vector<std::pair<forms::Edit*, ShipColumn>> numberEdits_;
  bool taskForceMode_ = false;
  bool showingPlacement_ = false;  // the display turns a radio button on: no switch
  SlotGrid<ShipFile> grid_;
};

// Applies one renumbering of ships (0 for a removed ship) to the air groups aboard
// ships (location 4000 + ship).
void RenumberShipReferences(const std::function<int64_t(int64_t)>& renumber);
