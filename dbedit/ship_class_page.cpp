/*
 * Builds the editing page for ship class records and moves values between its controls and the
 * record data. The constructor creates the controls and pairs the number boxes with their columns
 * in numberEdits_; ShowFields reads those pairs to display a record, and typed text is stored
 * through the same pairs. Edits in the slot grid go to grid_ together with the current record
 * number. When class records change places, RenumberShipClassReferences corrects the class numbers
 * held by ships and by other classes.
 */
#include "dbedit/ship_class_page.h"

#include <cstdio>
#include <string>

#include "dbedit/database_files.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"

namespace {

using C = ShipClassColumn;

// Records count from 0, so the highest class number is one less than the record count.
constexpr int LAST_CLASS = static_cast<int>(ShipClassData::RECORDS) - 1;

// Insert and Remove shift these; the clipboard also carries the reserved word.
const std::vector<C> SHIFTING_CLASS_COLUMNS = {
    C::tClassName,   C::c_Type,     C::c_MaxSpeed,  C::c_CruiseSpeed, C::c_Manuever,  C::c_Endurance,
    C::c_Fuel,       C::c_Durability, C::w_DC,      C::w_NW,          C::w_Facing,    C::w_Ammo,
    C::w_Turrets,    C::c_Capacity, C::c_FirstMonth, C::c_BeltArmor,  C::c_DeckArmor, C::c_TowerArmor,
    C::w_Armor,      C::c_FirstYear, C::c_BitMap,   C::c_Upgrade,
};

// Position 2 puts the reserved word between c_Type and c_MaxSpeed. The order matters because it is
// the column order handed to the clipboard.
std::vector<C> ClipboardColumns() {
  std::vector<C> columns = SHIFTING_CLASS_COLUMNS;
  columns.insert(columns.begin() + 2, C::c_Reserved1);
  return columns;
}

// The position of an item equals its type code, which lets SelectPickList store the item index and
// ShowFields select by the stored value without a lookup.
std::vector<std::string> TypeItems() {
  std::vector<std::string> items;
  for (std::size_t type = 0; type < SHIP_TYPE_NAMES.size(); ++type) {
    items.push_back(PickLine(static_cast<int>(type), 3, SHIP_TYPE_NAMES[type]));
  }
  return items;
}

// The facing names are passed in code order, so a facing's code is also its place in the list.
SlotGridLook ClassGridLook() {
  SlotGridLook look;
  look.slots = 20;
  look.facingItems = FacingItems({SHIP_FACING_NAMES.begin(), SHIP_FACING_NAMES.end()});
  return look;
}

// The page's three columns of labelled controls above the slot grid.
constexpr int COLUMN_LEFT[] = {12, 196, 380};
// Labels start 6 pixels and boxes 23 pixels into a row. In row 2 the label spans 94 to 110 and the
// box begins at 111, so a smaller offset between them would make them overlap.
constexpr int ROW_HEIGHT = 44;

}  // namespace

// Class numbers are held in two places, the ships' s_Type and the classes' own c_Upgrade. Both get
// the same mapping, since renumbering just one would leave the other pointing at a different
// class.
void RenumberShipClassReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberReferences(gShipBuffer, ShipColumn::s_Type, 0, LAST_CLASS, renumber);
  RenumberReferences(gShipClassBuffer, C::c_Upgrade, 0, LAST_CLASS, renumber);
}

// The base page gets the clipboard columns while shifting_ gets the shorter list, so the two
// differ by the reserved word. The grid is told there is no disabled column, because that state
// belongs to a single ship and not to its class.
ShipClassPage::ShipClassPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel,
                 PageSetup{SHIP_CLASS_PAGE, "Ship Classes", static_cast<int>(ShipClassData::RECORDS), 0},
                 gShipClassBuffer, C::tClassName, ClipboardColumns()),
      shifting_(gShipClassBuffer, SHIFTING_CLASS_COLUMNS),
      grid_(*controls.slotGrid, gShipClassBuffer,
            {.device = C::w_DC, .count = C::w_NW, .facing = C::w_Facing, .ammo = C::w_Ammo,
             .turrets = C::w_Turrets, .armor = C::w_Armor, .disabled = std::nullopt},
            ClassGridLook()) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    panel.AddLabel("L" + name, {COLUMN_LEFT[column], 6 + row * ROW_HEIGHT, 170, 16}, caption);
  };
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 23 + row * ROW_HEIGHT, width, 22};
  };
  // The column's own name becomes the control's name, and the control is remembered with its
  // column. A number box added without this helper would be neither displayed by ShowFields nor
  // stored by StoreShipClassField.
  const auto edit = [&](C column, int col, int row, const std::string& caption, int length) {
    const std::string name(ShipClassData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 80));
    made.SetMaxLength(length);
    numberEdits_.emplace_back(&made, column);
  };
  label("tClassName", 0, 0, "Class name:");
  name_ = &panel.AddEdit("tClassName", bounds(0, 0, 170));
  name_->SetMaxLength(20);
  label("c_Type", 0, 1, "Type:");
  type_ = &panel.AddComboBox("c_Type", bounds(0, 1, 170));
  type_->SetItems(TypeItems());
  edit(C::c_MaxSpeed, 0, 2, "Max Spd:", 2);
  edit(C::c_CruiseSpeed, 0, 3, "Cruise Spd:", 2);
  edit(C::c_Manuever, 0, 4, "Manuever:", 2);

  edit(C::c_Endurance, 1, 0, "Endurance:", TYPED_TEXT_LENGTH);
  edit(C::c_Fuel, 1, 1, "Fuel:", TYPED_TEXT_LENGTH);
  edit(C::c_Capacity, 1, 2, "Capacity:", TYPED_TEXT_LENGTH);
  edit(C::c_Durability, 1, 3, "Durability:", TYPED_TEXT_LENGTH);
  edit(C::c_Upgrade, 1, 4, "Upgrade:", TYPED_TEXT_LENGTH);

  edit(C::c_BeltArmor, 2, 0, "Belt Armor:", TYPED_TEXT_LENGTH);
  edit(C::c_DeckArmor, 2, 1, "Deck Armor:", TYPED_TEXT_LENGTH);
  edit(C::c_TowerArmor, 2, 2, "Tower Armor:", TYPED_TEXT_LENGTH);
  edit(C::c_FirstMonth, 2, 3, "First Month:", 2);
  edit(C::c_FirstYear, 2, 4, "First Year:", 2);
  edit(C::c_BitMap, 1, 5, "Bit Map:", TYPED_TEXT_LENGTH);
}

void ShipClassPage::StoreShipClassSlot(forms::Control& sender) { grid_.Store(sender, CurrentRecord()); }

void ShipClassPage::StoreShipClassSlotDevice(forms::Control& sender) { grid_.StorePick(sender, CurrentRecord()); }

// An index below 0 means nothing is selected and must not be stored as a type code. Lists other
// than the type list are ignored here.
void ShipClassPage::SelectPickList(forms::ComboBox& list) {
  if (&list == type_ && type_->ItemIndex() >= 0) StoreValue(C::c_Type, type_->ItemIndex());
}

// Passing false leaves aircraft out of the device choices.
void ShipClassPage::FillRecordPickLists() {
  grid_.FillLists(SlotDeviceItems(false));
}

// The type is selected by its code, which works because TypeItems keeps the codes and item
// positions equal.
void ShipClassPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(C::tClassName, record)));
  type_->SetItemIndex(static_cast<int>(image_.Get(C::c_Type, record)));
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
  grid_.Show(record);
}



void ShipClassPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) { RenumberShipClassReferences(renumber); }

std::unique_ptr<RecordPage> MakeShipClassPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<ShipClassPage>(controls, panel);
}
