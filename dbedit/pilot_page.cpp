/*
 * Builds the pilot record controls and carries values both ways between them and the pilot image.
 * The constructor pairs each number edit with its column; typed input finds its column through
 * those pairs, and a shown record fills the edits through the same pairs. Filling an edit can
 * itself raise a change that stores the value, so showing a record also brings its group number
 * into the form the page keeps. The group has two controls, a box and a list, which each update
 * the other. Copying, shifting and listing records come from the base page.
 */
#include "dbedit/pilot_page.h"

#include <cstdio>
#include <string>

#include "dbedit/database_files.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"

namespace {

using P = PilotColumn;

constexpr int LAST_PILOT = static_cast<int>(PilotData::RECORDS) - 1;
constexpr int LAST_AIR_GROUP = static_cast<int>(AirGroupData::RECORDS) - 1;
constexpr int LAST_LEADER = static_cast<int>(LeaderData::RECORDS) - 1;
// What a group number with no item in the group list stores: no group.
constexpr int NO_GROUP = -1;

// The clipboard, Move, Insert and Remove handle just these columns: one left out would stay at its
// old record number while the rest of the pilot moves.
const std::vector<P> CARRIED_PILOT_COLUMNS = {P::tPilotName, P::p_Rank,  P::p_Experience,
                                              P::p_Group,    P::p_Delay, P::p_Command};

constexpr int COLUMN_LEFT = 12;
constexpr int ROW_HEIGHT = 44;

// Three digits is a minimum width: 7 gives "007" and 1234 stays "1234". The buffer holds any
// 64-bit value with its sign.
std::string ThreeDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(value));
  return text;
}

}  // namespace

PilotPage::PilotPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{PILOT_PAGE, "Pilots", static_cast<int>(PilotData::RECORDS), 0},
                 gPilotBuffer, P::tPilotName, CARRIED_PILOT_COLUMNS) {
  // A caption sits 17 units above its control: for row 2 the label is at 98 and the box at 115.
  const auto label = [&panel](const std::string& name, int row, const std::string& caption) {
    return &panel.AddLabel(name, {COLUMN_LEFT, 10 + row * ROW_HEIGHT, 300, 16}, caption);
  };
  const auto bounds = [](int row, int width) { return forms::Bounds{COLUMN_LEFT, 27 + row * ROW_HEIGHT, width, 22}; };
  const auto edit = [&](P column, int row, const std::string& caption, int length) {
    const std::string name(PilotData::ColumnOf(column).name);
    if (!caption.empty()) label("L" + name, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(row, 90));
    made.SetMaxLength(length);
    // An edit missing from these pairs would be neither filled by ShowFields nor stored by
    // StoreTypedEdit.
    numberEdits_.emplace_back(&made, column);
    return &made;
  };

  label("LtPilotName", 0, "Pilot name:");
  name_ = &panel.AddEdit("tPilotName", bounds(0, 210));
  name_->SetMaxLength(20);
  label("Lp_Rank", 1, "Rank:");
  rank_ = &panel.AddComboBox("p_Rank", bounds(1, 210));
  rank_->SetItems(std::vector<std::string>(RANK_ITEMS.begin(), RANK_ITEMS.end()));
  edit(P::p_Experience, 2, "Experience:", 2);
  group_ = edit(P::p_Group, 3, "Group:", TYPED_TEXT_LENGTH);
  groupList_ = &panel.AddComboBox("p_GroupCombo", {COLUMN_LEFT + 100, 27 + 3 * ROW_HEIGHT, 210, 22});
  edit(P::p_Delay, 4, "Delay:", TYPED_TEXT_LENGTH);
  // The leader number's caption gives way to the leader line once a record is shown.
  leaderLine_ = label("LeaderLabel", 5, "Leader #:");
  command_ = edit(P::p_Command, 5, "", TYPED_TEXT_LENGTH);
}

void PilotPage::StorePilotField(forms::Control& sender) {
  // The group edit is in numberEdits_ too, but is kept away from the plain store because its
  // number needs a range check and a matching list choice.
  if (&sender != group_) {
    StoreTypedEdit(sender, numberEdits_);
    if (&sender == command_) ShowLeaderLine();
    return;
  }
  if (!Editable()) return;
  int32_t group = ParseTypedNumber(group_->Text());
  // The box is brought into the pilot range, which stores it once more; a number the
  // group list does not hold is stored as no group.
  if (group < 0) {
    // For a typed -5 the nested store writes 0; this call still holds -5, so it then stores
    // NO_GROUP while the box keeps "0".
    group_->SetText("0");
  } else if (group > LAST_PILOT) {
    group_->SetText(std::to_string(LAST_PILOT));
    group = LAST_PILOT;
  }
  const int stored = group >= 0 && group <= LAST_AIR_GROUP ? group : NO_GROUP;
  groupList_->SetItemIndex(stored);
  StoreValue(P::p_Group, stored);
}

void PilotPage::StorePilotGroup() {
  const int item = groupList_->ItemIndex();
  if (item < 0 || !Editable()) return;
  StoreValue(P::p_Group, item);
  // Item k is group k, so picking item 7 writes "007" to the box; if that changes the text,
  // StorePilotField stores 7 again.
  group_->SetText(ThreeDigits(item));
}

void PilotPage::SelectPickList(forms::ComboBox& list) {
  if (&list == groupList_) {
    StorePilotGroup();
  } else if (&list == rank_ && rank_->ItemIndex() >= 0) {
    StoreValue(P::p_Rank, rank_->ItemIndex());
  }
}

void PilotPage::FillRecordPickLists() {
  FillRecordPickList(*groupList_, "000 - None", LAST_AIR_GROUP, [](int group) {
    return PickLine(group, 3, gAirGroupBuffer.GetText(AirGroupColumn::tGroupName, group));
  });
}

void PilotPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(P::tPilotName, record)));
  rank_->SetItemIndex(image_.GetSigned(P::p_Rank, record));
  for (P column : {P::p_Experience, P::p_Delay, P::p_Group, P::p_Command}) {
    for (auto [edit, id] : numberEdits_) {
      if (id != column) continue;
      const std::string shown = ThreeDigits(image_.Get(column, record));
      const bool unchanged = edit->Text() == shown;
      edit->SetText(shown);
      // An unchanged text raises no change, yet a shown group outside the group list must
      // still be stored as no group, as it is when the text changes.
      if (unchanged && column == P::p_Group) StorePilotField(*group_);
    }
  }
  // Read after the loop, since storing the group edit may have replaced the record's group with
  // NO_GROUP, which selects no item.
  groupList_->SetItemIndex(image_.GetSigned(P::p_Group, record));
  ShowLeaderLine();
}

void PilotPage::ShowLeaderLine() {
  // The number comes from the image, not the edit, so a typed one must be stored before this runs.
  const int32_t leader = image_.GetSigned(P::p_Command, CurrentRecord());
  if (leader < 1) {
    leaderLine_->SetCaption("Not a Leader");
    return;
  }
  // A number past the leader file names no leader record.
  const std::string_view name =
      leader <= LAST_LEADER ? gLeaderBuffer.GetText(LeaderColumn::tLeaderName, leader) : std::string_view("?");
  char text[64];
  std::snprintf(text, sizeof text, "Leader %03d - %.20s", leader, std::string(name).c_str());
  leaderLine_->SetCaption(text);
}

std::unique_ptr<RecordPage> MakePilotPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<PilotPage>(controls, panel);
}
