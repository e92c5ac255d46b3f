#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbedit/slot_grid.h"
#include "dbfiles/aircraft_file.h"

// The aircraft page (page 4, panel "AircraftPanel" with the slot grid): the aircraft
// types with their default loadout of ten slots; Insert, Remove and Move keep the air
// groups' types, the aircraft entries of location slots and the types' upgrades in step.
class AircraftPage : public ColumnPage<AircraftFile> {
 public:
  AircraftPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowAircraftPage() { FillPage(); }
  void ShowAircraftRecord() { DisplayRecord(); }
  void StoreAircraftField(forms::Control& sender) { StoreTypedEdit(sender, numberEdits_); }
  void StoreAircraftSlot(forms::Control& sender);
  void StoreAircraftSlotDevice(forms::Control& sender);
  void UpdateAircraftListLine() { RenameCurrentRecord(); }
  void GoToAircraftNumber() { GoToTypedNumber(); }
  void CopyAircraftRecord() { CopyCurrentRecord(); }
  void PasteAircraftRecord() { PasteClipboard(); }
  void MoveAircraftRecord() { MoveClipboard(); }
  void InsertAircraftRecord() { InsertAtCurrentRecord(); }
  void RemoveAircraftRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowAircraftPage(); }
  void ShowRecord() override { ShowAircraftRecord(); }
  void StoreField(forms::Control& sender) override { StoreAircraftField(sender); }
  void UpdateListLine() override { UpdateAircraftListLine(); }
  void GoToNumber() override { GoToAircraftNumber(); }
  void CopyRecord() override { CopyAircraftRecord(); }
  void PasteRecord() override { PasteAircraftRecord(); }
  void MoveRecord() override { MoveAircraftRecord(); }
  void InsertRecord() override { InsertAircraftRecord(); }
  void RemoveRecord() override { RemoveAircraftRecord(); }
  void SelectPickList(forms::ComboBox& list) override;
  void StoreSlot(forms::Control& sender) override { StoreAircraftSlot(sender); }
  void StoreSlotDevice(forms::Control& sender) override { StoreAircraftSlotDevice(sender); }

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  forms::Edit* name_;
  forms::ComboBox* kind_;
  forms::ComboBox* upgrade_;
  std::vector<std::pair<forms::Edit*, AircraftColumn>> numberEdits_;
  SlotGrid<AircraftFile> grid_;
};

// Applies one renumbering of aircraft types (a result of 0 for a removed type) to every
// reference: the air groups' types, the aircraft entries of location slots (1000 + type)
// and the types' own upgrades.
void RenumberAircraftReferences(const std::function<int64_t(int64_t)>& renumber);
