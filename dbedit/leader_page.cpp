/*
 * Shows and edits one leader record, and keeps the numbers by which other files refer to leaders
 * correct. The constructor pairs each control with its column; ShowFields uses those pairs to fill
 * the controls, and StoreLeaderField and SelectPickList use them to carry edits back to the
 * record. RenumberLeaderReferences and FreeLeaderFrom work directly on the global pilot, air
 * group, location and ship buffers, whichever leader is shown.
 */
#include "dbedit/leader_page.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "dbedit/database_files.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"
#include "edcommon/typed_number.h"

namespace {

using O = LeaderColumn;

constexpr int LAST_LEADER = static_cast<int>(LeaderData::RECORDS) - 1;

// Copy, Paste, Move, Insert and Remove carry every column but the reserved ones.
const std::vector<O> CARRIED_LEADER_COLUMNS = {
    O::tLeaderName, O::o_rank,       O::o_Skill,  O::o_Morale, O::o_Naval, O::o_Air,  O::o_Land,
    O::o_Admin,     O::o_Aggression, O::o_Nation, O::o_Delay,  O::o_Value, O::o_Type,
};

// The page's two columns of labelled controls, the label above its control.
constexpr int COLUMN_LEFT[] = {12, 250};
constexpr int ROW_HEIGHT = 44;

// Pads with zeros to three characters but cuts nothing: 7 becomes "007" and 1234 stays "1234".
std::string ThreeDigits(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(value));
  return text;
}

template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items) {
  return {items.begin(), items.end()};
}

}  // namespace

// The four columns must get the same renumbering, or a pilot, group, location or ship would point
// to a different leader after records shift.
void RenumberLeaderReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberReferences(gPilotBuffer, PilotColumn::p_Command, 0, LAST_LEADER, renumber);
  RenumberReferences(gAirGroupBuffer, AirGroupColumn::g_cLeader, 0, LAST_LEADER, renumber);
  RenumberReferences(gLocationBuffer, LocationColumn::l_cLeader, 0, LAST_LEADER, renumber);
  RenumberReferences(gShipBuffer, ShipColumn::s_cCaptain, 0, LAST_LEADER, renumber);
}

bool FreeLeaderFrom(int leader, int posts) {
  // Zero means no leader. Searching for it would match each post that is already vacant and report
  // a change where there was none.
  if (leader <= 0) return false;
  bool freed = false;
  const auto free = [leader, &freed](auto& image, auto column) {
    // The image arrives as a reference, so the reference is stripped from its type before RECORDS
    // can be read.
    for (int record = 0; record < static_cast<int>(std::remove_reference_t<decltype(image)>::RECORDS); ++record) {
      if (image.Get(column, record) != leader) continue;
      image.Set(column, record, 0);
      freed = true;
    }
  };
  // The kinds are bits: posts 3 clears ship captains and air group commanders and leaves location
  // leaders as they are.
  if (posts & SHIP_CAPTAIN) free(gShipBuffer, ShipColumn::s_cCaptain);
  if (posts & AIR_GROUP_COMMANDER) free(gAirGroupBuffer, AirGroupColumn::g_cLeader);
  if (posts & LOCATION_LEADER) free(gLocationBuffer, LocationColumn::l_cLeader);
  return freed;
}

LeaderPage::LeaderPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{LEADER_PAGE, "Leaders", static_cast<int>(LeaderData::RECORDS), 0},
                 gLeaderBuffer, O::tLeaderName, CARRIED_LEADER_COLUMNS) {
  const auto label = [&panel](const std::string& name, int column, int row, const std::string& caption) {
    panel.AddLabel("L" + name, {COLUMN_LEFT[column], 10 + row * ROW_HEIGHT, 200, 16}, caption);
  };
  // Column 1, row 2 puts a control at left 250 and top 27 + 2 * 44 = 115, just under its label at
  // top 98.
  const auto bounds = [](int column, int row, int width) {
    return forms::Bounds{COLUMN_LEFT[column], 27 + row * ROW_HEIGHT, width, 22};
  };
  const auto edit = [&](O column, int col, int row, const std::string& caption, int length) {
    const std::string name(LeaderData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::Edit& made = panel.AddEdit(name, bounds(col, row, 90));
    made.SetMaxLength(length);
    // This pair is what connects the box to its column; an edit left out of numberEdits_ would be
    // neither filled nor stored.
    numberEdits_.emplace_back(&made, column);
  };
  const auto list = [&](O column, int col, int row, const std::string& caption, std::vector<std::string> items) {
    const std::string name(LeaderData::ColumnOf(column).name);
    label(name, col, row, caption);
    forms::ComboBox& made = panel.AddComboBox(name, bounds(col, row, 210));
    made.SetItems(std::move(items));
    pickLists_.emplace_back(&made, column);
  };

  label("tLeaderName", 0, 0, "Leader name:");
  name_ = &panel.AddEdit("tLeaderName", bounds(0, 0, 210));
  name_->SetMaxLength(20);
  list(O::o_rank, 0, 1, "Rank:", Items(RANK_ITEMS));
  list(O::o_Nation, 0, 2, "Nationality:", Items(NATIONALITY_ITEMS));
  list(O::o_Type, 0, 3, "Type:", Items(LEADER_TYPE_ITEMS));
  edit(O::o_Delay, 0, 4, "Delay:", TYPED_TEXT_LENGTH);
  edit(O::o_Value, 0, 5, "Political Value:", 2);

  edit(O::o_Skill, 1, 0, "Overall Skill:", 2);
  edit(O::o_Morale, 1, 1, "Inspiration:", 2);
  edit(O::o_Naval, 1, 2, "Surface Actions:", 2);
  edit(O::o_Air, 1, 3, "Air Operations:", 2);
  edit(O::o_Land, 1, 4, "Land Combat:", 2);
  edit(O::o_Admin, 1, 5, "Administration:", 2);
  edit(O::o_Aggression, 1, 6, "Aggressiveness:", 2);
}

void LeaderPage::StoreLeaderField(forms::Control& sender) { StoreTypedEdit(sender, numberEdits_); }

// The item's position in the list is the stored value, so the order of the fixed items must match
// the codes in the file.
void LeaderPage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  // A negative index means that nothing is chosen, and the record keeps its value.
  if (item < 0) return;
  for (auto [pick, column] : pickLists_) {
    if (pick == &list) StoreValue(column, item);
  }
}

void LeaderPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(O::tLeaderName, record)));
  for (auto [pick, column] : pickLists_) pick->SetItemIndex(static_cast<int>(image_.Get(column, record)));
  for (auto [edit, column] : numberEdits_) edit->SetText(ThreeDigits(image_.Get(column, record)));
}



void LeaderPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) { RenumberLeaderReferences(renumber); }

std::unique_ptr<RecordPage> MakeLeaderPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<LeaderPage>(controls, panel);
}
