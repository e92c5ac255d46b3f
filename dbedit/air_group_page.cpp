/*
 * Lays out the form for editing one air group record and carries values between its controls and
 * the page's record image. The constructor enters most controls in tables that pair a control with
 * its column, and the store and display methods walk those tables instead of naming controls one
 * by one. Picks and typed numbers go into the image, while ShowFields sets the controls from it.
 * The location stands apart: one stored number means either a base or a ship, so its list changes
 * content with the mode chosen by the radio buttons. Lists have to be filled before a record is
 * shown, because showing selects items by record number.
 */
#include "dbedit/air_group_page.h"

#include <cstdio>

#include "dbedit/database_files.h"
#include "dbedit/leader_page.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"
#include "dbfiles/location_file.h"

namespace {

using G = AirGroupColumn;

// Records count from 0, so the last number is one less than the record count; these limits also
// bound what can be typed into the number boxes.
constexpr int LAST_GROUP = static_cast<int>(AirGroupData::RECORDS) - 1;
constexpr int LAST_AIRCRAFT = static_cast<int>(AircraftData::RECORDS) - 1;
constexpr int LAST_LEADER = static_cast<int>(LeaderData::RECORDS) - 1;
constexpr int LAST_LOCATION = static_cast<int>(LocationData::RECORDS) - 1;
constexpr int LAST_SHIP = static_cast<int>(ShipData::RECORDS) - 1;

// Every column but the reserved stretches a page operation never moves.
const std::vector<G> CARRIED_GROUP_COLUMNS = {
    G::tGroupName, G::g_Type,    G::g_cAirType, G::g_cLeader,  G::g_cHQ,      G::g_Reserved1, G::g_cLocation,
    G::w_DC,       G::w_NW,      G::w_Facing,   G::g_Morale,   G::g_Exp,      G::g_Ready,     G::g_Damaged,
    G::g_cNation,  G::g_Target,  G::g_Mission,  G::g_Altitude, G::g_Secondary, G::g_Night_Day, G::g_Search,
    G::gMax,       G::g_Delay,   G::g_Kamikaze, G::gUpgrade,
};

SlotGridLook GroupGridLook() {
  SlotGridLook look;
  look.slots = 10;
  look.facingItems = FacingItems({AIRCRAFT_FACING_NAMES.begin(), AIRCRAFT_FACING_NAMES.end()});
  look.absentText = "NA";
  return look;
}

// Copies the views into strings of their own, which is the form the combo boxes take.
template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items) {
  return {items.begin(), items.end()};
}

// Pads with zeros to at least the given width: 7 with 4 digits gives "0007", while 12345 stays
// whole. A minus sign counts towards the width, so -1 gives "-001". The buffer has room for the
// longest 64-bit number.
std::string Digits(int64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*lld", digits, static_cast<long long>(value));
  return text;
}

// Shared by the headquarters, target and base lists, so that a location reads the same in each of
// them.
std::string LocationLine(int location) {
  return PickLine(location, 4, gLocationBuffer.GetText(LocationColumn::tLocationName, location));
}

// Lists are wide enough for their longest item ("09 - Anti-Submarine Warfare").
constexpr int LIST_WIDTH = 206;
// The columns start at 8, 220 and 432: each is one list width of 206 plus a gap of 6 after the
// last.
constexpr int COLUMN_LEFT[] = {8, 8 + LIST_WIDTH + 6, 8 + 2 * (LIST_WIDTH + 6)};
// The number box tied to a list sits over the list's right end.
constexpr int TIED_NUMBER_LEFT = LIST_WIDTH - 66;
// A row holds a 15 high caption and a 21 high control below it, 36 in all, which leaves 2 before
// the next row.
constexpr int ROW_HEIGHT = 38;

}  // namespace

// Anything else that comes to store an air group number needs its own pass here, or it would name
// the wrong group after records shift.
void RenumberAirGroupReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberReferences(gPilotBuffer, PilotColumn::p_Group, 0, LAST_GROUP, renumber);
  RenumberCampaignAirGroups(renumber);
}

// The page keeps plain pointers to the controls it adds to the panel, so those controls must
// outlive it.
AirGroupPage::AirGroupPage(const PageControls& controls, forms::Panel& panel)
    // The page starts with no line chosen and its first fill chooses record 1. Its list
    // holds every group from the first fill on: a list of groups 1-2399 only, until the
    // first record operation, would leave groups 2400-2999 out of reach of the list, the
    // go-to box and the find dialog.
    : ColumnPage(controls, panel,
                 PageSetup{AIR_GROUP_PAGE, "Air Groups", static_cast<int>(AirGroupData::RECORDS), -1, 0, true},
                 gAirGroupBuffer, G::tGroupName, CARRIED_GROUP_COLUMNS),
      grid_(*controls.slotGrid, gAirGroupBuffer,
            {.device = G::w_DC, .count = G::w_NW, .facing = G::w_Facing, .ammo = std::nullopt,
             .turrets = std::nullopt, .armor = std::nullopt, .disabled = std::nullopt},
            GroupGridLook()) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    // Narrow enough to leave room for the number box that some lists have beside it.
    panel.AddLabel("L" + name, {COLUMN_LEFT[column], 2 + row * ROW_HEIGHT, 106, 15}, caption);
  };
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 17 + row * ROW_HEIGHT, width, 21};
  };
  const auto list = [&](const std::string& name, int col, int row, const std::string& caption) {
    label(name, col, row, caption);
    return &panel.AddComboBox(name, bounds(col, row, LIST_WIDTH));
  };
  // The item's position is the stored code, so the order of the item table is part of the file's
  // meaning: reordering it would change what existing records show.
  const auto itemList = [&](G column, int col, int row, const std::string& caption, std::vector<std::string> items) {
    forms::ComboBox* made = list(std::string(AirGroupData::ColumnOf(column).name), col, row, caption);
    made->SetItems(std::move(items));
    itemLists_.emplace_back(made, column);
  };
  // The control takes its column's name, and its entry in numberEdits_ is what lets it be both
  // stored and displayed; an edit added without that entry would do neither.
  const auto edit = [&](G column, int col, int row, const std::string& caption, int length) {
    const std::string name(AirGroupData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 70));
    made.SetMaxLength(length);
    numberEdits_.emplace_back(&made, column);
  };
  // The bound is the highest number accepted and digits is the width it is shown in. The list is
  // returned so that the constructor can keep the aircraft list, which needs handling of its own
  // when picked.
  const auto tied = [&](const std::string& listName, const std::string& editName, G column, int col, int row,
                        const std::string& caption, int bound, int digits) {
    forms::ComboBox* made = list(listName, col, row, caption);
    forms::Edit& number = panel.AddEdit(editName, {COLUMN_LEFT[col] + TIED_NUMBER_LEFT, 2 + row * ROW_HEIGHT, 60, 15});
    number.SetMaxLength(TYPED_TEXT_LENGTH);
    tiedPicks_.push_back({&number, made, column, bound, digits});
    return made;
  };

  label("tGroupName", 0, 0, "Group name:");
  name_ = &panel.AddEdit("tGroupName", bounds(0, 0, LIST_WIDTH));
  name_->SetMaxLength(20);
  itemList(G::g_Type, 0, 1, "Group Class:", Items(AIR_GROUP_CLASS_ITEMS));
  aircraft_ = tied("g_cAirType", "g_tAirType", G::g_cAirType, 0, 2, "Aircraft Type:", LAST_AIRCRAFT, 3);
  tied("g_cLeader", "g_tLeader", G::g_cLeader, 0, 3, "Commander:", LAST_LEADER, 4);
  tied("g_cHQ", "g_tHQ", G::g_cHQ, 0, 4, "HQ:", LAST_LOCATION, 4);
  itemList(G::g_cNation, 0, 5, "Nationality:", Items(NATIONALITY_ITEMS));

  // Built by hand and kept out of tiedPicks_, because its bound, its items and the number it
  // stores depend on the base or ship mode. StoreAirGroupField and SelectPickList therefore each
  // have a branch for it.
  location_ = list("g_cLocation", 1, 0, "Location:");
  locationNumber_ = &panel.AddEdit("g_tLocation", {COLUMN_LEFT[1] + TIED_NUMBER_LEFT, 2, 60, 15});
  locationNumber_->SetMaxLength(TYPED_TEXT_LENGTH);
  base_ = &panel.AddRadioButton("g_Base", {COLUMN_LEFT[1], 17 + ROW_HEIGHT, 60, 20}, "Base");
  ship_ = &panel.AddRadioButton("g_Ship", {COLUMN_LEFT[1] + 64, 17 + ROW_HEIGHT, 60, 20}, "Ship");
  // Without this test, merely displaying a group would count as a click and reset its location to
  // nowhere.
  base_->onClick = [this](forms::Control&) {
    if (!showingLocation_) SwitchLocationMode(false, true);
  };
  ship_->onClick = [this](forms::Control&) {
    if (!showingLocation_) SwitchLocationMode(true, true);
  };
  tied("g_Target", "g_TargetText", G::g_Target, 1, 2, "Target:", LAST_LOCATION, 4);
  itemList(G::g_Mission, 1, 3, "Mission:", Items(AIR_MISSION_ITEMS));
  itemList(G::g_Secondary, 1, 4, "Secondary:", Items(SECONDARY_MISSION_ITEMS));
  itemList(G::g_Night_Day, 1, 5, "Ops:", Items(NIGHT_DAY_ITEMS));

  edit(G::g_Altitude, 2, 0, "Altitude:", TYPED_TEXT_LENGTH);
  // Two characters hold the typed number to 99 at most; experience and morale are limited in the
  // same way.
  edit(G::g_Search, 2, 1, "Percent:", 2);
  edit(G::gMax, 2, 2, "Max:", TYPED_TEXT_LENGTH);
  edit(G::gUpgrade, 2, 3, "Upgrade:", TYPED_TEXT_LENGTH);
  edit(G::g_Delay, 2, 4, "Delay:", TYPED_TEXT_LENGTH);
  itemList(G::g_Kamikaze, 2, 5, "Kamikaze:", Items(YES_NO_ITEMS));
  edit(G::g_Exp, 1, 6, "Experience:", 2);
  edit(G::g_Morale, 0, 6, "Morale:", 2);
  edit(G::g_Ready, 2, 6, "Ready:", TYPED_TEXT_LENGTH);
  edit(G::g_Damaged, 1, 7, "Damaged:", TYPED_TEXT_LENGTH);
}

// Finds the control's role by its address: first the number boxes tied to lists, then the location
// number, and last the plain number edits.
void AirGroupPage::StoreAirGroupField(forms::Control& sender) {
  for (const TiedPick& tied : tiedPicks_) {
    if (tied.edit == &sender) return StoreTyped(tied);
  }
  if (&sender == locationNumber_) {
    if (!Editable()) return;
    // The same box takes a ship or a location number, so the limit has to follow the mode.
    const int bound = shipMode_ ? LAST_SHIP : LAST_LOCATION;
    const int32_t number = ParseTypedNumber(locationNumber_->Text());
    if (number < 0) return locationNumber_->SetText("0");
    if (number > bound) return locationNumber_->SetText(std::to_string(bound));
    // Items stand in record order from 0, so the typed number is also the item's index.
    location_->SetItemIndex(number);
    return StoreLocation(number);
  }
  StoreTypedEdit(sender, numberEdits_);
}

// Does nothing while the record cannot be edited. With a bound of 2999, "3500" is replaced by
// "2999", and that new text then passes through here as a valid number.
void AirGroupPage::StoreTyped(const TiedPick& tied) {
  if (!Editable()) return;
  const int32_t number = ParseTypedNumber(tied.edit->Text());
  // A number out of range is written back in range, which stores it.
  if (number < 0) return tied.edit->SetText("0");
  if (number > tied.bound) return tied.edit->SetText(std::to_string(tied.bound));
  tied.list->SetItemIndex(number);
  if (tied.column == G::g_cLeader) return SetCommander(number);
  StoreValue(tied.column, number);
}

// The counterpart of StoreTyped for a pick: item 42 of the commander list is stored as 42 and
// echoed as "0042". A list with nothing selected gives a negative index, which must not reach the
// record.
void AirGroupPage::EchoPick(const TiedPick& tied) {
  const int item = tied.list->ItemIndex();
  if (item < 0 || !Editable()) return;
  if (tied.column == G::g_cLeader) {
    SetCommander(item);
  } else {
    StoreValue(tied.column, item);
  }
  tied.edit->SetText(Digits(item, tied.digits));
}

void AirGroupPage::SetCommander(int leader) {
  StoreValue(G::g_cLeader, leader);
  // Item 0 is "Random" and names no leader, so there is nobody to release from another post.
  if (leader <= 0) return;
  // A group's commander is no ship's captain and leads no location; other groups may
  // share him. Every store frees him, a display's write-back too, so that a captaincy
  // given to him on another page since is taken back when his group is shown.
  if (FreeLeaderFrom(leader, SHIP_CAPTAIN | LOCATION_LEADER)) MarkDataChanged();
}

// Copies the type's devices, counts and facings from the aircraft records into the group's own
// slots, replacing what the group carried. Item 0 passes the test too, and brings the slots of
// aircraft record 0.
void AirGroupPage::StoreAirGroupAircraft() {
  const int type = aircraft_->ItemIndex();
  const int record = CurrentRecord();
  if (type < 0 || !Editable()) return;
  StoreValue(G::g_cAirType, type);
  // A picked type brings its loadout; a typed number changes only the type.
  const std::pair<G, AircraftColumn> SLOT_COLUMNS[] = {
      {G::w_DC, AircraftColumn::w_DC}, {G::w_NW, AircraftColumn::w_NW}, {G::w_Facing, AircraftColumn::w_Facing}};
  for (auto [group, aircraft] : SLOT_COLUMNS) {
    // The slot count comes from the group's column, so the aircraft column must have at least as
    // many slots.
    for (int slot = 0; slot < AirGroupData::ColumnOf(group).slots; ++slot) {
      const int64_t value = gAircraftBuffer.Get(aircraft, type, slot);
      // Slots that already match are skipped, so copying an identical loadout does not by itself
      // mark the data as changed.
      if (image_.Get(group, record, slot) == value) continue;
      image_.SetSlot(group, record, slot, value);
      MarkDataChanged();
    }
  }
  // Redisplays the record so that the grid shows the new loadout; it also updates the type's
  // number box, since this path does not go through EchoPick.
  ShowRecord();
}

void AirGroupPage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  if (item < 0) return;
  // Must come before the loop over tiedPicks_, which holds this list too: EchoPick would store the
  // type but leave the old loadout.
  if (&list == aircraft_) return StoreAirGroupAircraft();
  if (&list == location_) {
    StoreLocation(item);
    return locationNumber_->SetText(Digits(item, 4));
  }
  for (const TiedPick& tied : tiedPicks_) {
    if (tied.list == &list) return EchoPick(tied);
  }
  for (auto [pick, column] : itemLists_) {
    if (pick == &list) StoreValue(column, item);
  }
}

// Ship 12 is stored as SHIP_LOCATION_BASE + 12, location 12 as plain 12. The mode must therefore
// be right before anything is stored.
void AirGroupPage::StoreLocation(int item) { StoreValue(G::g_cLocation, shipMode_ ? SHIP_LOCATION_BASE + item : item); }

void AirGroupPage::SwitchLocationMode(bool ship, bool byUser) {
  // Refilling is needed only when the mode changes or the list is stale, so stepping between two
  // groups at bases keeps the list as it is.
  if (ship != shipMode_ || !listFilled_) {
    shipMode_ = ship;
    listFilled_ = true;
    const int last = ship ? LAST_SHIP : LAST_LOCATION;
    FillRecordPickList(*location_, "0000- None", last, [ship](int record) {
      return ship ? PickLine(record, 4, gShipBuffer.GetText(ShipColumn::tShipName, record)) : LocationLine(record);
    });
  }
  // The user's click starts the group over in the other mode: nowhere yet.
  if (byUser) StoreValue(G::g_cLocation, ship ? SHIP_LOCATION_BASE : 0);
  // Read only after a click has stored its reset, so that a switch to ships yields
  // SHIP_LOCATION_BASE, item 0 and "0000" instead of the old place.
  const int64_t stored = image_.Get(G::g_cLocation, CurrentRecord());
  const int64_t item = ship ? stored - SHIP_LOCATION_BASE : stored;
  location_->SetItemIndex(static_cast<int>(item));
  locationNumber_->SetText(Digits(item, 4));
}

void AirGroupPage::FillRecordPickLists() {
  FillRecordPickList(*aircraft_, "000 - None", LAST_AIRCRAFT, [](int type) {
    return PickLine(type, 3, gAircraftBuffer.GetText(AircraftColumn::tAircraftName, type));
  });
  // The aircraft list is among these too, but matches neither branch, having been filled above
  // with three-digit numbers.
  for (const TiedPick& tied : tiedPicks_) {
    if (tied.column == G::g_cLeader) {
      FillRecordPickList(*tied.list, "000 - Random", LAST_LEADER, [](int leader) {
        return PickLine(leader, 4, gLeaderBuffer.GetText(LeaderColumn::tLeaderName, leader));
      });
    } else if (tied.column == G::g_cHQ || tied.column == G::g_Target) {
      FillRecordPickList(*tied.list, "0000- None", LAST_LOCATION, LocationLine);
    }
  }
  // Marks the location list as stale; the next SwitchLocationMode fills it for the mode of the
  // group being shown.
  listFilled_ = false;
  grid_.FillLists(SlotDeviceItems(false));
}

void AirGroupPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(G::tGroupName, record)));
  for (auto [pick, column] : itemLists_) pick->SetItemIndex(static_cast<int>(image_.Get(column, record)));
  for (const TiedPick& tied : tiedPicks_) {
    const int64_t value = image_.Get(tied.column, record);
    tied.list->SetItemIndex(static_cast<int>(value));
    tied.edit->SetText(Digits(value, tied.digits));
  }
  // A group "aboard ship 0" is nowhere.
  if (image_.Get(G::g_cLocation, record) == SHIP_LOCATION_BASE) StoreValue(G::g_cLocation, 0);
  // Relies on the correction just above: what is left over SHIP_LOCATION_BASE is a real ship, so
  // SHIP_LOCATION_BASE + 5 shows ship 5.
  const bool aboard = image_.Get(G::g_cLocation, record) > SHIP_LOCATION_BASE;
  // Not a user's switch, so the stored location is shown and not reset.
  SwitchLocationMode(aboard, false);
  showingLocation_ = true;
  (aboard ? ship_ : base_)->SetChecked(true);
  // Lowered again at once, or the user's own clicks on Base and Ship would be ignored.
  showingLocation_ = false;
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
  grid_.Show(record);
}

void AirGroupPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberAirGroupReferences(renumber);
}

std::unique_ptr<RecordPage> MakeAirGroupPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<AirGroupPage>(controls, panel);
}
