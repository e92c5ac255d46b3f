/*
 * Edits device records through a table of number edits, a name box and two pick lists, and changes
 * the device numbers held in other records when devices shift. ShowFields fills the controls from
 * the device image, and the store methods put typed or picked values back. CanInsert and CanMove
 * have to pass before the matching renumbering, which does not itself check that a number still
 * fits a one-byte slot. The three shifts share one walk over the references and differ in the
 * mapping they give it.
 */
#include "dbedit/device_page.h"

#include <string>

#include "dbedit/database_files.h"
#include "edcommon/typed_number.h"
#include "dbfiles/code_tables.h"

namespace {

using D = DeviceColumn;

constexpr int LAST_DEVICE = static_cast<int>(DeviceData::RECORDS) - 1;

// The columns Copy, Paste, Move, Insert and Remove carry: the name and every column
// with a control. The reserved columns and the old pool stay where they are.
const std::vector<D> CARRIED_DEVICE_COLUMNS = {
    D::tDeviceName, D::d_Type,  D::d_LoadCost, D::d_Range, D::d_Effect,    D::d_Pen,      D::d_Accuracy, D::d_Available,
    D::d_Upgrade,   D::d_Dud,   D::d_Ceiling,  D::d_Armor, D::d_AntiArmor, D::d_AntiSoft, D::d_BuildRate, D::d_Pool,
};

// Applies one renumbering to every device reference, in the order the files are named.
template <class Renumber>
void RenumberAllDeviceReferences(Renumber renumber) {
  RenumberReferences(gDeviceBuffer, D::d_Upgrade, 1, LAST_DEVICE, renumber);
  RenumberReferences(gShipClassBuffer, ShipClassColumn::w_DC, 0, LAST_BYTE_SLOT_DEVICE, renumber);
  RenumberReferences(gShipBuffer, ShipColumn::w_DC, 0, LAST_BYTE_SLOT_DEVICE, renumber);
  RenumberReferences(gAircraftBuffer, AircraftColumn::w_DC, 0, LAST_BYTE_SLOT_DEVICE, renumber);
  RenumberReferences(gAirGroupBuffer, AirGroupColumn::w_DC, 0, LAST_BYTE_SLOT_DEVICE, renumber);
  // Ends at 999, so that slots naming aircraft types, from 1000 on, are left alone by a device
  // shift.
  RenumberReferences(gLocationBuffer, LocationColumn::w_DC, 0, FIRST_LOCATION_SLOT_AIRCRAFT - 1, renumber);
}

// Whether a one-byte device slot holds a value that passes the test.
template <class Test>
bool AnyByteSlotDevice(Test test) {
  // Location slots are left out: they hold numbers well above 255, so the one-byte limit does not
  // bind them.
  return AnyReference(gShipClassBuffer, ShipClassColumn::w_DC, test) ||
         AnyReference(gShipBuffer, ShipColumn::w_DC, test) ||
         AnyReference(gAircraftBuffer, AircraftColumn::w_DC, test) ||
         AnyReference(gAirGroupBuffer, AirGroupColumn::w_DC, test);
}

// The page's three columns of labelled controls, the label above its control.
constexpr int COLUMN_LEFT[] = {12, 196, 380};
// Row 2 has its label at 10 + 92 = 102 and its control at 119, which is 22 high and ends at 141;
// the next label starts at 148.
constexpr int ROW_HEIGHT = 46;

const char* const DEVICE_SLOT_LIMIT_TEXT =
    "The device slots of ship classes, ships, aircraft and air groups hold device numbers up to 255 only.";

}  // namespace

void RenumberDevicesForInsert(int device) {
  RenumberAllDeviceReferences([device](int64_t value) -> int64_t {
    // An insert at 5 leaves 4 alone and turns 5 into 6; the test against LAST_DEVICE keeps the
    // result from passing the table's end.
    if (value < device) return value;
    return value < LAST_DEVICE ? value + 1 : 0;
  });
}

void RenumberDevicesForRemove(int device) {
  // An upgrade of the removed device becomes none, as every other reference to it does:
  // lowered to device - 1 it would name a different device.
  RenumberAllDeviceReferences([device](int64_t value) -> int64_t {
    if (value == device) return 0;
    return value > device ? value - 1 : value;
  });
}

// Moving 12 to 40 changes references to 12 alone. Those that named 40 before keep the number and
// so now name the moved device.
void RenumberDevicesForMove(int from, int to) {
  // Upgrades follow the moved device as the slots do: left alone they would name the
  // record the Move has just cleared.
  RenumberAllDeviceReferences([from, to](int64_t value) -> int64_t { return value == from ? to : value; });
}

DevicePage::DevicePage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{DEVICE_PAGE, "Devices", static_cast<int>(DeviceData::RECORDS), 0},
                 gDeviceBuffer, D::tDeviceName, CARRIED_DEVICE_COLUMNS) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    panel.AddLabel("L" + name, {COLUMN_LEFT[column], 10 + row * ROW_HEIGHT, 170, 16}, caption);
  };
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 27 + row * ROW_HEIGHT, width, 22};
  };
  const auto edit = [&](D column, int col, int row, const std::string& caption) {
    const std::string name(DeviceData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 90));
    made.SetMaxLength(TYPED_TEXT_LENGTH);
    // This pairing drives both showing and storing, so a number edit missing from it would not be
    // filled by ShowFields or matched to a column. The pointer is returned for callers that set a
    // shorter length.
    numberEdits_.emplace_back(&made, column);
    return &made;
  };

  label("tDeviceName", 0, 0, "Device name:");
  name_ = &panel.AddEdit("tDeviceName", bounds(0, 0, 170));
  name_->SetMaxLength(20);
  label("d_Type", 0, 1, "Type:");
  type_ = &panel.AddComboBox("d_Type", bounds(0, 1, 170));
  // The item's position is stored as the type, so the items must stand in the order of the type
  // codes.
  type_->SetItems(std::vector<std::string>(DEVICE_TYPE_ITEMS.begin(), DEVICE_TYPE_ITEMS.end()));
  edit(D::d_Range, 0, 2, "Range:");
  edit(D::d_Accuracy, 0, 3, "Accuracy:");
  edit(D::d_Effect, 0, 4, "Effect:");
  edit(D::d_Ceiling, 0, 5, "Ceiling:");
  edit(D::d_Armor, 0, 6, "Armor:");

  edit(D::d_Pen, 1, 0, "Penetration:");
  // Two characters here replace the general length, so 99 is the largest number that can be typed.
  edit(D::d_Dud, 1, 1, "Dud Rate:")->SetMaxLength(2);
  edit(D::d_AntiArmor, 1, 2, "Anti-Armor:");
  edit(D::d_AntiSoft, 1, 3, "Anti-Soft:");
  edit(D::d_LoadCost, 1, 4, "Load Cost:");

  edit(D::d_Available, 2, 0, "Available:");
  label("d_Upgrade", 2, 1, "Upgrade:");
  // Gets no items here, since its lines come from the records; FillRecordPickLists supplies them.
  upgrade_ = &panel.AddComboBox("d_Upgrade", bounds(2, 1, 170));
  edit(D::d_BuildRate, 2, 2, "Build Rate:");
  edit(D::d_Pool, 2, 3, "Pool:");
}

void DevicePage::StoreDeviceField(forms::Control& sender) { StoreTypedEdit(sender, numberEdits_); }

void DevicePage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  // An index below 0 means no item is selected, and stored it would not be a valid type or
  // upgrade.
  if (item < 0) return;
  if (&list == type_) StoreValue(D::d_Type, item);
  if (&list == upgrade_) StoreValue(D::d_Upgrade, item);
}

void DevicePage::FillRecordPickLists() {
  std::vector<std::string> items;
  items.reserve(DeviceData::RECORDS);
  // The line for none takes position 0, so that position 37 is device 37 and the index can be
  // stored as the number.
  items.emplace_back("000 - None");
  for (int device = 1; device <= LAST_DEVICE; ++device) items.push_back(ListLine(device));
  upgrade_->SetItems(std::move(items));
}

void DevicePage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(D::tDeviceName, record)));
  upgrade_->SetItemIndex(image_.GetSigned(D::d_Upgrade, record));
  type_->SetItemIndex(image_.GetSigned(D::d_Type, record));
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
}

bool DevicePage::CanInsert(int record) {
  // An insert at 256 or later shifts no number that a byte slot can hold. At 255 or earlier, a
  // slot holding 255 would be raised to 256, while 254 still fits as 255.
  if (record > LAST_BYTE_SLOT_DEVICE) return true;
  if (!AnyByteSlotDevice([](int64_t value) { return value == LAST_BYTE_SLOT_DEVICE; })) return true;
  forms::ShowFormError(Controls().form, "Insert Error",
                       std::string(DEVICE_SLOT_LIMIT_TEXT) + " Device 255 is in use there and would become 256.");
  return false;
}

bool DevicePage::CanMove(int from, int to) {
  if (to <= LAST_BYTE_SLOT_DEVICE) return true;
  // Moving 30 to 300 is refused when a byte slot names 30. Moving 300 to 400 passes, as no byte
  // slot can hold 300.
  if (!AnyByteSlotDevice([from](int64_t value) { return value == from; })) return true;
  forms::ShowFormError(Controls().form, "Move Error",
                       std::string(DEVICE_SLOT_LIMIT_TEXT) + " Device " + std::to_string(from) +
                           " is in use there and cannot move to " + std::to_string(to) + ".");
  return false;
}

void DevicePage::RenumberForInsert(int record) { RenumberDevicesForInsert(record); }
void DevicePage::RenumberForRemove(int record) { RenumberDevicesForRemove(record); }
void DevicePage::RenumberForMove(int from, int to) { RenumberDevicesForMove(from, to); }
