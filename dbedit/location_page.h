#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbedit/slot_grid.h"
#include "dbfiles/location_file.h"

// The location page (page 7, panels "LocationsPanel", "LocationPanel2" and
// "LocationPanel3" with the slot grid): bases, headquarters, ground units and task
// forces, the air groups based at each, the nearest base. Insert, Remove and Move keep
// every location reference of every file in step; records never shift across the
// stretches of ground locations (below 3500) and of each side's task forces.
class LocationPage : public ColumnPage<LocationFile> {
 public:
  LocationPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }
  std::string FindText(int record) const override;

  void ShowLocationPage() { FillPage(); }
  void ShowLocationRecord() { DisplayRecord(); }
  void StoreLocationField(forms::Control& sender);
  void ApplyLocationBase();
  void UpdateLocationListLine();
  void GoToLocationNumber() { GoToTypedNumber(); }
  void CopyLocationRecord() { CopyCurrentRecord(); }
  void PasteLocationRecord() { PasteClipboard(); }
  void MoveLocationRecord();
  void InsertLocationRecord();
  void RemoveLocationRecord();

  void ShowPage() override { ShowLocationPage(); }
  void ShowRecord() override { ShowLocationRecord(); }
  void StoreField(forms::Control& sender) override { StoreLocationField(sender); }
  void UpdateListLine() override { UpdateLocationListLine(); }
  void GoToNumber() override { GoToLocationNumber(); }
  void CopyRecord() override { CopyLocationRecord(); }
  void PasteRecord() override { PasteLocationRecord(); }
  void MoveRecord() override { MoveLocationRecord(); }
  void InsertRecord() override { InsertLocationRecord(); }
  void RemoveRecord() override { RemoveLocationRecord(); }
  void SelectPickList(forms::ComboBox& list) override;
  void StoreSlot(forms::Control& sender) override { grid_.Store(sender, CurrentRecord()); }
  void StoreSlotDevice(forms::Control& sender) override { grid_.StorePick(sender, CurrentRecord()); }

 protected:
  std::string ListLine(int record) const override;
  void FillRecordPickLists() override;
  void ShowFields() override;
  void SetRecordEditable(bool editable) override;
  int ShiftEnd(int record) const override;
  bool CanMove(int from, int to) override;
  int RepeatCount(RecordOperation operation, int record) const override;
  void ClearRepeatCount(RecordOperation operation, int record) override;
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  // How the headquarters and base lists name a record: "%04d- name" when the page is
  // filled, the record list's line after a record operation.
  enum class PlaceListForm : uint8_t { NUMBER_AND_NAME, LIST_LINES };
  void FillPlaceList(forms::ComboBox& list, PlaceListForm form);
  // Selects the nearest base to the place typed into the X or Y box.
  void SearchNearestBase();
  void FillSuffixList();
  void ShowBaseSection();
  void ShowAirGroupsHere();
  void ShowNames();

  std::array<forms::Panel*, 3> panels_{};
  forms::Edit* name_;
  forms::ComboBox* type_;
  forms::ComboBox* suffix_;
  forms::ComboBox* leader_;
  forms::Edit* leaderNumber_;
  forms::ComboBox* hq_;
  forms::Edit* hqNumber_;
  forms::ComboBox* base_;
  forms::Edit* baseNumber_;
  forms::Edit* x_;
  forms::Edit* y_;
  forms::Label* loadName_;
  forms::Label* destinationName_;
  std::array<forms::Label*, 5> groupNames_{};
  std::array<forms::Label*, 5> groupPlanes_{};
  std::vector<std::pair<forms::ComboBox*, LocationColumn>> itemLists_;
  std::vector<std::pair<forms::Edit*, LocationColumn>> numberEdits_;
  SlotGrid<LocationFile> grid_;
  PlaceListForm placeListForm_ = PlaceListForm::NUMBER_AND_NAME;
};

// The distance the nearest-base search measures: 99999 when a coordinate is 0 or less,
// else the whole part of the straight-line distance.
int CoordDistance(int x1, int y1, int x2, int y2);
// The nearest base (type 1, 5 or 6 with a place on the map) to the record, the lower
// record on a tie; -1 when none is nearer than 9999.
int FindClosestBaseRecord(int record);
// Applies one renumbering of locations (0 for a removed one) to every location
// reference: air groups' base, headquarters and target; ships' base and task force;
// locations' headquarters, destination, home base, target, carrying task force,
// formation and ship-base link; the campaign file's lists.
void RenumberLocationReferences(const std::function<int64_t(int64_t)>& renumber);
