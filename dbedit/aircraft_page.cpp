/*
 * Lays out the form for aircraft types and moves values between its controls and the page's record
 * image. Number edits are entered in one table that serves both storing and displaying, while the
 * kind and upgrade lists are handled by name and the ten loadout slots go through the slot grid.
 * Since other records name a type by its number, the renumbering function carries each shift of
 * records over to them. The upgrade list must be filled before a record is shown, because showing
 * selects its item by type number.
 */
#include "dbedit/aircraft_page.h"

#include <string>

#include "dbedit/database_files.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"
#include "dbfiles/location_file.h"

namespace {

using A = AircraftColumn;

// Types count from 0, and number 0 serves as "None" in the upgrade list.
constexpr int LAST_AIRCRAFT = static_cast<int>(AircraftData::RECORDS) - 1;

// Every column but the reserved stretch at the end of the file.
const std::vector<A> CARRIED_AIRCRAFT_COLUMNS = {
    A::tAircraftName, A::a_Type,      A::a_Reserved1, A::a_MaxAltitude, A::a_MaxSpeed, A::a_CruiseSpeed,
    A::a_ClimbRate,   A::a_Manuever,  A::a_Endurance, A::a_Armor,       A::a_Durability, A::w_DC,
    A::w_NW,          A::w_Facing,    A::a_MaxLoad,   A::a_Month,       A::a_Year,     A::a_Build,
    A::a_Bitmap,      A::a_Upgrade,   A::a_Pool,      A::a_Reserved2,
};

SlotGridLook AircraftGridLook() {
  SlotGridLook look;
  look.slots = 10;
  look.facingItems = FacingItems({AIRCRAFT_FACING_NAMES.begin(), AIRCRAFT_FACING_NAMES.end()});
  look.absentText = "NA";
  return look;
}

// Columns lie 184 apart, so controls 170 wide leave a gap of 14. In each row a 16 high caption
// starts at 6 and a 22 high control at 23, ending 5 short of the next caption.
constexpr int COLUMN_LEFT[] = {12, 196, 380};
constexpr int ROW_HEIGHT = 44;

}  // namespace

// If a renumbering turns type 12 into 13, an air group's type and another type's upgrade go from
// 12 to 13, and a location slot goes from 1012 to 1013. All three passes must use the same
// mapping, or the records would disagree about which aircraft is meant.
void RenumberAircraftReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberReferences(gAirGroupBuffer, AirGroupColumn::g_cAirType, 0, LAST_AIRCRAFT, renumber);
  // Upgrades are renumbered as every other reference to a type, as the device page does
  // with its own: lowered on a Remove, an upgrade of the removed type would name the type
  // before it, and left alone on a Move it would name the record the Move has cleared.
  // A removed upgrade becomes none, a moved one follows its type.
  RenumberReferences(gAircraftBuffer, A::a_Upgrade, 1, LAST_AIRCRAFT, renumber);
  // Location slots name aircraft type t as 1000 + t; a removed type leaves the slot empty.
  RenumberOffsetReferences(gLocationBuffer, LocationColumn::w_DC, SLOT_AIRCRAFT_BASE, LAST_AIRCRAFT, renumber);
}

AircraftPage::AircraftPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{AIRCRAFT_PAGE, "Aircraft", static_cast<int>(AircraftData::RECORDS), 0},
                 gAircraftBuffer, A::tAircraftName, CARRIED_AIRCRAFT_COLUMNS),
      grid_(*controls.slotGrid, gAircraftBuffer,
            {.device = A::w_DC, .count = A::w_NW, .facing = A::w_Facing, .ammo = std::nullopt,
             .turrets = std::nullopt, .armor = std::nullopt, .disabled = std::nullopt},
            AircraftGridLook()) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    panel.AddLabel("L" + name, {COLUMN_LEFT[column], 6 + row * ROW_HEIGHT, 170, 16}, caption);
  };
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 23 + row * ROW_HEIGHT, width, 22};
  };
  // Names the edit after its column and enters it in numberEdits_, the table that
  // StoreAircraftField searches and ShowFields walks. A new number column needs just one more call
  // of this kind.
  const auto edit = [&](A column, int col, int row, const std::string& caption, int length) {
    const std::string name(AircraftData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 80));
    made.SetMaxLength(length);
    numberEdits_.emplace_back(&made, column);
  };
  label("tAircraftName", 0, 0, "Aircraft name:");
  name_ = &panel.AddEdit("tAircraftName", bounds(0, 0, 170));
  name_->SetMaxLength(20);
  label("a_Type", 0, 1, "Type:");
  kind_ = &panel.AddComboBox("a_Type", bounds(0, 1, 170));
  // An item's position is the code stored in a_Type, so the table's order must match the codes in
  // the file.
  kind_->SetItems(std::vector<std::string>(AIRCRAFT_KIND_ITEMS.begin(), AIRCRAFT_KIND_ITEMS.end()));
  label("a_Upgrade", 0, 2, "Upgrade:");
  // Left without items here, because its lines come from the aircraft records; FillRecordPickLists
  // supplies them.
  upgrade_ = &panel.AddComboBox("a_Upgrade", bounds(0, 2, 170));
  edit(A::a_MaxLoad, 0, 3, "Max Load:", TYPED_TEXT_LENGTH);
  edit(A::a_Pool, 0, 4, "Pool:", TYPED_TEXT_LENGTH);

  edit(A::a_MaxSpeed, 1, 0, "Max Spd:", TYPED_TEXT_LENGTH);
  edit(A::a_CruiseSpeed, 1, 1, "Cruise Spd:", TYPED_TEXT_LENGTH);
  edit(A::a_ClimbRate, 1, 2, "Climb Rate:", TYPED_TEXT_LENGTH);
  edit(A::a_MaxAltitude, 1, 3, "Max Altitude:", TYPED_TEXT_LENGTH);
  edit(A::a_Endurance, 1, 4, "Endurance:", TYPED_TEXT_LENGTH);

  edit(A::a_Manuever, 2, 0, "Manuever:", TYPED_TEXT_LENGTH);
  edit(A::a_Armor, 2, 1, "Armor:", TYPED_TEXT_LENGTH);
  edit(A::a_Durability, 2, 2, "Durability:", TYPED_TEXT_LENGTH);
  // Two characters at most here and for the year, so a year written with four digits does not fit.
  edit(A::a_Month, 2, 3, "First Month:", 2);
  edit(A::a_Year, 2, 4, "First Year:", 2);
  edit(A::a_Build, 1, 5, "Build Rate:", TYPED_TEXT_LENGTH);
  edit(A::a_Bitmap, 2, 5, "Bit Map:", TYPED_TEXT_LENGTH);
}

void AircraftPage::StoreAircraftSlot(forms::Control& sender) { grid_.Store(sender, CurrentRecord()); }

void AircraftPage::StoreAircraftSlotDevice(forms::Control& sender) { grid_.StorePick(sender, CurrentRecord()); }

// The chosen index is stored as it stands: item 12 of the upgrade list means type 12. A negative
// index means that nothing is selected and is dropped, so it cannot end up in the record.
void AircraftPage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  if (item < 0) return;
  if (&list == kind_) StoreValue(A::a_Type, item);
  if (&list == upgrade_) StoreValue(A::a_Upgrade, item);
}

// The upgrade list offers this page's own records, so its lines come from ListLine and not from
// another file's buffer. Its items must run in record order from 0 without gaps, as SelectPickList
// stores the index and ShowFields selects by it.
void AircraftPage::FillRecordPickLists() {
  FillRecordPickList(*upgrade_, "000 - None", LAST_AIRCRAFT, [this](int type) { return ListLine(type); });
  grid_.FillLists(SlotDeviceItems(false));
}

// Reads from the image and not from the controls, so whatever was left in them from the record
// shown before is replaced.
void AircraftPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(A::tAircraftName, record)));
  kind_->SetItemIndex(static_cast<int>(image_.Get(A::a_Type, record)));
  upgrade_->SetItemIndex(static_cast<int>(image_.Get(A::a_Upgrade, record)));
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
  grid_.Show(record);
}



// Passes the page's mapping to the free function, which works on the shared buffers and needs no
// page.
void AircraftPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) { RenumberAircraftReferences(renumber); }

// Returns the page through its base type, so the caller owns it and reaches it only by the common
// page operations.
std::unique_ptr<RecordPage> MakeAircraftPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<AircraftPage>(controls, panel);
}
