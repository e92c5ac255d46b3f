/*
 * Edits ship records: class, nationality, placement, captain, condition and device slots, with a
 * read-only view of the air groups aboard. A list and a number box show the same value for both
 * location and captain, so a change in one is carried to the other through StorePlacement or
 * SetCaptain. taskForceMode_ decides which of two columns the location controls stand for, and it
 * must be set before the list is filled or a placement stored. Displaying a record can also write
 * to it, because ShowPlacement clears conflicting placements. The repeat count is read from the
 * record or from the clipboard bytes, depending on the operation.
 */
#include "dbedit/ship_page.h"

#include <cstdio>
#include <algorithm>
#include <string>

#include "dbedit/database_files.h"
#include "dbedit/leader_page.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"
#include "dbfiles/location_file.h"

namespace {

using S = ShipColumn;

// These limits are record numbers counted from 0, and typed numbers and class numbers are held to
// them.
constexpr int LAST_SHIP = static_cast<int>(ShipData::RECORDS) - 1;
constexpr int LAST_LOCATION = static_cast<int>(LocationData::RECORDS) - 1;
constexpr int LAST_LEADER = static_cast<int>(LeaderData::RECORDS) - 1;
constexpr int LAST_CLASS = static_cast<int>(ShipClassData::RECORDS) - 1;
// Must not exceed the size of the groupNames_ and groupPlanes_ arrays, which hold four labels
// each.
constexpr int GROUPS_SHOWN = 4;

// Every column a page operation moves; the reserved stretches stay where they are.
const std::vector<S> CARRIED_SHIP_COLUMNS = {
    S::tShipName, S::s_expNight, S::s_expDay, S::s_BaseLocation, S::s_TaskForce, S::w_DC,     S::w_NW,
    S::w_Facing,  S::w_Ammo,     S::w_Turrets, S::w_Armor,       S::s_Fuel,      S::s_RepeatCount,
    S::s_Fires,   S::s_Damage,   S::s_Flooding, S::s_cCaptain,   S::s_Type,      S::s_cNat,   S::s_Delay,
    S::s_Sunk,    S::w_D,
};

// The grid has the same twenty slots as the class page's, which lets ApplyShipClass copy a class
// slot by slot.
SlotGridLook ShipGridLook() {
  SlotGridLook look;
  look.slots = 20;
  look.facingItems = FacingItems({SHIP_FACING_NAMES.begin(), SHIP_FACING_NAMES.end()});
  return look;
}

// Pads to at least three digits without cutting longer numbers: 7 gives "007" and 1234 gives
// "1234". The buffer holds any 64-bit value with its sign.
std::string ThreeDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(value));
  return text;
}

constexpr int COLUMN_LEFT[] = {12, 244, 476};
constexpr int ROW_HEIGHT = 40;

}  // namespace

// An air group names its ship as a location offset by SHIP_LOCATION_BASE, so a group aboard ship
// 12 holds SHIP_LOCATION_BASE + 12. The offset form is needed because g_cLocation can also hold
// numbers that are not ships.
void RenumberShipReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberOffsetReferences(gAirGroupBuffer, AirGroupColumn::g_cLocation, SHIP_LOCATION_BASE, LAST_SHIP, renumber);
}

// CARRIED_SHIP_COLUMNS given to the base page is the same list ClipboardOffset walks, so the two
// must stay one list. Unlike a class, a ship has a disabled column, w_D, for its slots.
ShipPage::ShipPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{SHIP_PAGE, "Ships", static_cast<int>(ShipData::RECORDS), 0}, gShipBuffer,
                 S::tShipName, CARRIED_SHIP_COLUMNS),
      grid_(*controls.slotGrid, gShipBuffer,
            {.device = S::w_DC, .count = S::w_NW, .facing = S::w_Facing, .ammo = S::w_Ammo, .turrets = S::w_Turrets,
             .armor = S::w_Armor, .disabled = S::w_D},
            ShipGridLook()) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    return &panel.AddLabel(name, {COLUMN_LEFT[column], 4 + row * ROW_HEIGHT, 170, 16}, caption);
  };
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 20 + row * ROW_HEIGHT, width, 21};
  };
  // Names the box after its column and records the pair, which is what both ShowFields and
  // StoreTypedEdit work from. The location and captain number boxes are made separately, since
  // storing them takes more than writing one column.
  const auto edit = [&](S column, int col, int row, const std::string& caption) {
    const std::string name(ShipData::ColumnOf(column).name);
    label("L" + name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 80));
    made.SetMaxLength(TYPED_TEXT_LENGTH);
    numberEdits_.emplace_back(&made, column);
  };
  const auto list = [&](const std::string& name, int col, int row, const std::string& caption, int width) {
    label("L" + name, col, row, caption);
    return &panel.AddComboBox(name, bounds(col, row, width));
  };
  label("LtShipName", 0, 0, "Ship name:");
  name_ = &panel.AddEdit("tShipName", bounds(0, 0, 170));
  name_->SetMaxLength(20);
  shipClass_ = list("s_Type", 0, 1, "Ship Class:", 170);
  nationality_ = list("s_cNat", 0, 2, "Nationality:", 170);
  location_ = list("s_cLocation", 0, 3, "Location:", 170);
  locationNumber_ = &panel.AddEdit("s_tLocation", bounds(1, 3, 50));
  locationNumber_->SetMaxLength(TYPED_TEXT_LENGTH);
  base_ = &panel.AddRadioButton("s_Base", {COLUMN_LEFT[1] + 56, 20 + 3 * ROW_HEIGHT, 60, 21}, "Base");
  taskForce_ = &panel.AddRadioButton("s_TF", {COLUMN_LEFT[1] + 116, 20 + 3 * ROW_HEIGHT, 90, 21}, "Task Force");
  // The flag separates a user's click from the display turning the button on. Without it, showing
  // a record would run SwitchPlacement a second time.
  base_->onClick = [this](forms::Control&) {
    if (!showingPlacement_) SwitchPlacement(false);
  };
  taskForce_->onClick = [this](forms::Control&) {
    if (!showingPlacement_) SwitchPlacement(true);
  };
  captain_ = list("s_cCaptain", 0, 4, "Captain:", 170);
  captainNumber_ = &panel.AddEdit("s_tCaptain", bounds(1, 4, 60));
  captainNumber_->SetMaxLength(TYPED_TEXT_LENGTH);
  edit(S::s_expDay, 1, 0, "Exp Day:");
  edit(S::s_expNight, 1, 1, "Exp Night:");
  edit(S::s_Fuel, 1, 2, "Fuel:");
  edit(S::s_Damage, 2, 0, "Damage:");
  edit(S::s_Fires, 2, 1, "Fires:");
  edit(S::s_Flooding, 2, 2, "Flooding:");
  edit(S::s_Delay, 2, 3, "Delay:");
  edit(S::s_Sunk, 2, 4, "Sunk:");
  panel.AddLabel("LsGroupName", {COLUMN_LEFT[0], 214, 170, 16}, "GROUP NAME:");
  panel.AddLabel("LsAircraft", {COLUMN_LEFT[1], 214, 170, 16}, "AIRCRAFT:");
  // Control names count from 1 while the arrays count from 0, so index 0 holds "s_G1" and "s_N1".
  // The rows are 16 pixels apart, from 230 down to 278.
  for (int k = 0; k < GROUPS_SHOWN; ++k) {
    const std::string number = std::to_string(k + 1);
    groupNames_[static_cast<std::size_t>(k)] = &panel.AddLabel("s_G" + number, {COLUMN_LEFT[0], 230 + 16 * k, 170, 16});
    groupPlanes_[static_cast<std::size_t>(k)] = &panel.AddLabel("s_N" + number, {COLUMN_LEFT[1], 230 + 16 * k, 250, 16});
  }
}

// Location and captain numbers are handled apart from the plain number boxes because they have a
// range to keep and a list to update. Everything else goes to StoreTypedEdit.
void ShipPage::StoreShipField(forms::Control& sender) {
  if (&sender == locationNumber_ || &sender == captainNumber_) {
    if (!Editable()) return;
    // The address check above proves that the sender is one of two Edit boxes, which makes the
    // static cast valid.
    auto& box = static_cast<forms::Edit&>(sender);
    const int last = &sender == locationNumber_ ? LAST_LOCATION : LAST_LEADER;
    const int32_t number = ParseTypedNumber(box.Text());
    // A number out of range is written back in range, which stores it.
    if (number < 0) {
      box.SetText("0");
    } else if (number > last) {
      // Writing the limit back re-enters this method through the text change, now with a number in
      // range. With LAST_LEADER + 5 typed, the box becomes LAST_LEADER and the second pass stores
      // it, so nothing is stored in this pass.
      box.SetText(std::to_string(last));
    } else if (&sender == locationNumber_) {
      StorePlacement(number);
    } else {
      SetCaptain(number);
    }
    return;
  }
  StoreTypedEdit(sender, numberEdits_);
}

// A negative index means no selection and is dropped before any store. The nationality needs no
// helper, since its item position is the code itself.
void ShipPage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  if (item < 0) return;
  if (&list == shipClass_) ApplyShipClass();
  if (&list == location_) StoreShipLocation();
  if (&list == captain_) StoreShipCaptain();
  if (&list == nationality_) StoreValue(S::s_cNat, item);
}

// Copies the class's fuel and slot values into the ship, replacing what was there. The ship keeps
// its own copy, so later edits to the class do not reach it until a class is picked again.
void ShipPage::ApplyShipClass() {
  int shipClass = shipClass_->ItemIndex();
  const int record = CurrentRecord();
  if (shipClass < 0 || !Editable()) return;
  // "None" on a named ship takes the class of the ship before it, as a run of sister
  // ships is entered.
  // A class number outside the class file is held to it, so no class is read past its end.
  if (shipClass == 0 && !image_.GetText(S::tShipName, record).empty()) {
    // For example, choosing "None" on named ship 41 reads the class of ship 40. A stored value of
    // -3 becomes 0, and one above LAST_CLASS becomes LAST_CLASS.
    shipClass = std::clamp(image_.GetSigned(S::s_Type, record - 1), 0, LAST_CLASS);
  }
  StoreValue(S::s_Type, shipClass);
  StoreValue(S::s_Fuel, gShipClassBuffer.Get(ShipClassColumn::c_Fuel, shipClass));
  const std::pair<S, ShipClassColumn> SLOT_COLUMNS[] = {
      {S::w_DC, ShipClassColumn::w_DC},         {S::w_NW, ShipClassColumn::w_NW},
      {S::w_Facing, ShipClassColumn::w_Facing}, {S::w_Ammo, ShipClassColumn::w_Ammo},
      {S::w_Turrets, ShipClassColumn::w_Turrets}, {S::w_Armor, ShipClassColumn::w_Armor}};
  for (auto [ship, shipClassColumn] : SLOT_COLUMNS) {
    // The loop runs over the ship column's slot count, so the matching class column must have at
    // least as many slots.
    for (int slot = 0; slot < ShipData::ColumnOf(ship).slots; ++slot) {
      const int64_t value = gShipClassBuffer.Get(shipClassColumn, shipClass, slot);
      // Equal values are skipped so that picking the class a ship already matches does not mark
      // the data as changed through its slots.
      if (image_.Get(ship, record, slot) == value) continue;
      image_.SetSlot(ship, record, slot, value);
      MarkDataChanged();
    }
  }
  // Redraws the whole record, since fuel and slots have changed and the class may differ from the
  // item picked.
  ShowRecord();
}

// The number box is filled from the stored column and not from the item picked. When the page is
// not editable StorePlacement stores nothing, and the box then still shows the value the record
// holds.
void ShipPage::StoreShipLocation() {
  const int item = location_->ItemIndex();
  if (item < 0) return;
  StorePlacement(item);
  locationNumber_->SetText(ThreeDigits(image_.Get(taskForceMode_ ? S::s_TaskForce : S::s_BaseLocation, CurrentRecord())));
}

// The item position is the leader number, so item 7 is stored as captain 7 and shown as "007".
void ShipPage::StoreShipCaptain() {
  const int item = captain_->ItemIndex();
  if (item < 0) return;
  SetCaptain(item);
  captainNumber_->SetText(ThreeDigits(item));
}

// Writes the column for the current mode, zeroes the other and selects the matching item. It
// leaves the number box alone: that box's text change leads here, and writing it back could
// disturb what the user is typing.
void ShipPage::StorePlacement(int location) {
  if (!Editable()) return;
  // A ship is at a base or in a task force, never both. The task-force list offers every
  // location record, as the base list does, so that showing a ship whose task force
  // lies outside the task-force stretch keeps its number.
  if (taskForceMode_) {
    StoreValue(S::s_TaskForce, location);
    StoreValue(S::s_BaseLocation, 0);
    location_->SetItemIndex(location);
  } else {
    StoreValue(S::s_BaseLocation, location);
    StoreValue(S::s_TaskForce, 0);
    location_->SetItemIndex(location);
  }
}

// The mode comes first because FillPlacementList reads it, and the list is filled before an item
// is selected in it. The column being left is zeroed. A ship moved from base 12 to task force mode
// gets s_BaseLocation 0, and with s_TaskForce still 0 it shows "Delayed" and "000". The number box
// is set last, since its change is stored under the new mode.
void ShipPage::SwitchPlacement(bool taskForce) {
  taskForceMode_ = taskForce;
  FillPlacementList();
  StoreValue(taskForce ? S::s_BaseLocation : S::s_TaskForce, 0);
  const int64_t value = image_.Get(taskForce ? S::s_TaskForce : S::s_BaseLocation, CurrentRecord());
  location_->SetItemIndex(static_cast<int>(value));
  locationNumber_->SetText(ThreeDigits(value));
}

// Item 0 is "Delayed" and the records follow from 1, so an item's position is its location number
// in both modes. StorePlacement and SwitchPlacement rely on this when they select by number.
void ShipPage::FillPlacementList() {
  std::vector<std::string> items{"Delayed"};
  if (taskForceMode_) {
    for (int location = 1; location <= LAST_LOCATION; ++location) {
      items.push_back("Task Force - " + std::to_string(location));
    }
  } else {
    for (int location = 1; location <= LAST_LOCATION; ++location) {
      items.push_back(PickLine(location, 3, gLocationBuffer.GetText(LocationColumn::tLocationName, location)));
    }
  }
  location_->SetItems(std::move(items));
}

// Chooses the mode from the record and lets SwitchPlacement clear the other column. With base 12
// and task force 30 the task force wins and the base becomes 0; with task force -1 the base is
// kept and the task force becomes 0.
void ShipPage::ShowPlacement() {
  const int record = CurrentRecord();
  // Aboard "ship 0" is nowhere; a ship is in a task force only with a positive one.
  if (image_.Get(S::s_BaseLocation, record) == SHIP_LOCATION_BASE) StoreValue(S::s_BaseLocation, 0);
  const bool inTaskForce = image_.GetSigned(S::s_TaskForce, record) > 0;
  SwitchPlacement(inTaskForce);
  // The flag is raised just around SetChecked, so the click handlers ignore this change but
  // respond to the user again afterwards.
  showingPlacement_ = true;
  (inTaskForce ? taskForce_ : base_)->SetChecked(true);
  showingPlacement_ = false;
}

// Shared by the list and the number box, so both ways of choosing a captain apply the same rule
// about other commands.
void ShipPage::SetCaptain(int captain) {
  StoreValue(S::s_cCaptain, captain);
  captain_->SetItemIndex(captain);
  // Number 0 is the "Random" entry, which names no leader whose other commands could be taken
  // away.
  if (captain <= 0 || !Editable()) return;
  // A captain commands no air group or location besides. Every store frees him, a
  // display's write-back too, so that a command given to him on another page since is
  // taken back when his ship is shown.
  if (FreeLeaderFrom(captain, AIR_GROUP_COMMANDER | LOCATION_LEADER)) MarkDataChanged();
}

// Rebuilds the labels from scratch: the first row starts as "None" and the rest blank, and groups
// found then overwrite rows from the top. Without the reset, a ship with one group would still
// show those of the ship displayed before it.
void ShipPage::ShowAirGroupsAboard() {
  for (int k = 0; k < GROUPS_SHOWN; ++k) {
    groupNames_[static_cast<std::size_t>(k)]->SetCaption(k == 0 ? "None" : "");
    groupPlanes_[static_cast<std::size_t>(k)]->SetCaption(k == 0 ? "None" : "");
  }
  const int64_t aboard = SHIP_LOCATION_BASE + CurrentRecord();
  int shown = 0;
  // Group 0 is skipped, and the scan ends once the rows are full, so a fifth group aboard is not
  // listed.
  for (int group = 1; group < static_cast<int>(AirGroupData::RECORDS) && shown < GROUPS_SHOWN; ++group) {
    if (gAirGroupBuffer.Get(AirGroupColumn::g_cLocation, group) != aboard) continue;
    // The count joins ready and damaged planes: 12 ready and 3 damaged are shown as 15.
    const int64_t planes =
        gAirGroupBuffer.Get(AirGroupColumn::g_Ready, group) + gAirGroupBuffer.Get(AirGroupColumn::g_Damaged, group);
    const int type = static_cast<int>(gAirGroupBuffer.Get(AirGroupColumn::g_cAirType, group));
    groupNames_[static_cast<std::size_t>(shown)]->SetCaption(
        std::string(gAirGroupBuffer.GetText(AirGroupColumn::tGroupName, group)));
    groupPlanes_[static_cast<std::size_t>(shown)]->SetCaption(
        std::to_string(planes) + " " + std::string(gAircraftBuffer.GetText(AircraftColumn::tAircraftName, type)));
    ++shown;
  }
}

// In the nationality list an item's position is its code, which SelectPickList stores directly.
// The class and captain lists likewise have a fixed entry for number 0, so their positions match
// record numbers.
void ShipPage::FillRecordPickLists() {
  std::vector<std::string> nations;
  for (std::size_t code = 0; code < NATIONALITY_NAMES.size(); ++code) {
    nations.push_back(PickLine(static_cast<int>(code), 3, NATIONALITY_NAMES[code]));
  }
  nationality_->SetItems(std::move(nations));
  FillRecordPickList(*shipClass_, "000 - None", LAST_CLASS, [](int shipClass) {
    return PickLine(shipClass, 3, gShipClassBuffer.GetText(ShipClassColumn::tClassName, shipClass));
  });
  FillRecordPickList(*captain_, "Random", LAST_LEADER, [](int leader) {
    return PickLine(leader, 3, gLeaderBuffer.GetText(LeaderColumn::tLeaderName, leader));
  });
  grid_.FillLists(SlotDeviceItems(false));
}

// Placement is shown through ShowPlacement and not by setting the controls directly, because the
// list's contents depend on whether the ship is in a task force.
void ShipPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(S::tShipName, record)));
  shipClass_->SetItemIndex(image_.GetSigned(S::s_Type, record));
  ShowPlacement();
  nationality_->SetItemIndex(static_cast<int>(image_.Get(S::s_cNat, record)));
  captain_->SetItemIndex(static_cast<int>(image_.Get(S::s_cCaptain, record)));
  captainNumber_->SetText(ThreeDigits(image_.Get(S::s_cCaptain, record)));
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
  ShowAirGroupsAboard();
  grid_.Show(record);
}

// Adds up the record sizes of the columns carried ahead of the one asked for, so tShipName lies at
// 0 and s_expNight right after the name's bytes. A column that is not carried yields the total
// size.
std::size_t ShipPage::ClipboardOffset(ShipColumn column) const {
  std::size_t offset = 0;
  for (S carried : CARRIED_SHIP_COLUMNS) {
    if (carried == column) break;
    offset += ShipData::ColumnOf(carried).BytesPerRecord();
  }
  return offset;
}

// A record counts as a repeat marker when its class is below 1. With class 0 and count 5 the
// result is 5; with class 3 the count is ignored and the result is 0. A move looks at the
// clipboard, because the record being moved is the one held there.
int ShipPage::RepeatCount(RecordOperation operation, int record) const {
  if (operation != RecordOperation::Move) {
    return image_.GetSigned(S::s_Type, record) < 1 ? image_.GetSigned(S::s_RepeatCount, record) : 0;
  }
  const std::vector<uint8_t>& clipboard = ClipboardBytes();
  // Reads a signed 16-bit value, low byte first: bytes 5 and 1 give 261, and two 255 bytes give
  // -1. A position past the end reads as 0, so an empty clipboard asks for no repeats.
  const auto word = [&clipboard](std::size_t at) {
    return at + 2 <= clipboard.size() ? static_cast<int16_t>(clipboard[at] | clipboard[at + 1] << 8) : int16_t{0};
  };
  return word(ClipboardOffset(S::s_Type)) < 1 ? word(ClipboardOffset(S::s_RepeatCount)) : 0;
}

// Clears the count in the same place RepeatCount read it from, the clipboard for a move and the
// record otherwise.
void ShipPage::ClearRepeatCount(RecordOperation operation, int record) {
  if (operation != RecordOperation::Move) {
    image_.Set(S::s_RepeatCount, record, 0);
    return;
  }
  std::vector<uint8_t>& clipboard = ClipboardBytes();
  const std::size_t at = ClipboardOffset(S::s_RepeatCount);
  if (at + 2 <= clipboard.size()) clipboard[at] = clipboard[at + 1] = 0;
}

void ShipPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) { RenumberShipReferences(renumber); }

std::unique_ptr<RecordPage> MakeShipPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<ShipPage>(controls, panel);
}
