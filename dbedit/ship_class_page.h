#pragma once
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbedit/slot_grid.h"
#include "dbfiles/ship_class_file.h"

// The ship class page (page 2, panel "ClassesPanel" with the slot grid): the ship class
// file's records with their twenty device slots; Insert, Remove and Move keep the ships'
// classes and the classes' upgrades in step.
class ShipClassPage : public ColumnPage<ShipClassFile> {
 public:
  ShipClassPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowShipClassPage() { FillPage(); }
  void ShowShipClassRecord() { DisplayRecord(); }
  void StoreShipClassField(forms::Control& sender) { StoreTypedEdit(sender, numberEdits_); }
  void StoreShipClassSlot(forms::Control& sender);
  void StoreShipClassSlotDevice(forms::Control& sender);
  void UpdateShipClassListLine() { RenameCurrentRecord(); }
  void GoToShipClassNumber() { GoToTypedNumber(); }
  void CopyShipClassRecord() { CopyCurrentRecord(); }
  void PasteShipClassRecord() { PasteClipboard(); }
  void MoveShipClassRecord() { MoveClipboard(); }
  void InsertShipClassRecord() { InsertAtCurrentRecord(); }
  void RemoveShipClassRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowShipClassPage(); }
  void ShowRecord() override { ShowShipClassRecord(); }
  void StoreField(forms::Control& sender) override { StoreShipClassField(sender); }
  void UpdateListLine() override { UpdateShipClassListLine(); }
  void GoToNumber() override { GoToShipClassNumber(); }
  void CopyRecord() override { CopyShipClassRecord(); }
  void PasteRecord() override { PasteShipClassRecord(); }
  void MoveRecord() override { MoveShipClassRecord(); }
  void InsertRecord() override { InsertShipClassRecord(); }
  void RemoveRecord() override { RemoveShipClassRecord(); }
  void SelectPickList(forms::ComboBox& list) override;
  void StoreSlot(forms::Control& sender) override { StoreShipClassSlot(sender); }
  void StoreSlotDevice(forms::Control& sender) override { StoreShipClassSlotDevice(sender); }

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;
  // The reserved word the clipboard carries stays at its record position.
  void ShiftRecordsUp(int record) override { shifting_.ShiftUp(record, ShiftEnd(record)); }
  void ShiftRecordsDown(int record) override { shifting_.ShiftDown(record, ShiftEnd(record)); }
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  forms::Edit* name_;
  forms::ComboBox* type_;
  std::vector<std::pair<forms::Edit*, ShipClassColumn>> numberEdits_;
  CarriedColumns<ShipClassFile> shifting_;
  SlotGrid<ShipClassFile> grid_;
};

// Applies one renumbering to every ship class reference: the ships' classes and the
// classes' own upgrades.
void RenumberShipClassReferences(const std::function<int64_t(int64_t)>& renumber);
