/*
 * Shows and edits a location record on three panels, keeping lists, number boxes and the slot grid
 * in step with gLocationBuffer. The constructor lays out the controls from tables and pairs them
 * with columns; ShowFields fills them from the record, while StoreLocationField and SelectPickList
 * carry edits back. Writing text to a number box can itself store a value, because its change
 * event takes the same path. The nearest base has no column: it is worked out from the places, and
 * choosing one copies its place. RenumberLocationReferences corrects the links to locations when
 * record numbers change.
 */
#include "dbedit/location_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dbedit/database_files.h"
#include "dbedit/leader_page.h"
#include "dbedit/pages.h"
#include "dbfiles/code_tables.h"

namespace {

using L = LocationColumn;

constexpr int LAST_LOCATION = static_cast<int>(LocationData::RECORDS) - 1;
constexpr int LAST_LEADER = static_cast<int>(LeaderData::RECORDS) - 1;
constexpr int GROUPS_SHOWN = 5;
// As a list index this selects nothing; ShowBaseSection turns it into record 0 instead.
constexpr int NO_BASE = -1;
// The distance a base must beat to be found. It lies below the 99999 that CoordDistance returns
// for a missing place, so a record without a place finds no base.
constexpr int FAR = 9999;

// Every column but the old stocks and the reserved stretches nobody reads; the game
// reads `l_Reserved3` as the linked location, so it travels with its record.
const std::vector<L> CARRIED_LOCATION_COLUMNS = {
    L::tLocationName, L::l_Type,      L::l_Icon,       L::l_LocX,       L::l_LocY,       L::w_DC,
    L::l_Link,        L::l_Capacity,  L::l_Damage,     L::l_Reserved1,  L::l_Reserved3,  L::l_cHQ,
    L::l_cLeader,     L::l_Suffix,    L::l_Experience, L::l_Morale,     L::l_mission,    L::l_Port,
    L::l_PortBuild,   L::l_Airfield,  L::l_AirfieldBuild, L::l_Reserved5, L::l_cNat,     L::w_NW,
    L::w_D,           L::l_stance,    L::l_retirement, L::l_reaction,   L::l_Reserved6,  L::l_pDamage,
    L::l_sDamage,     L::l_rDamage,   L::l_destHexX,   L::l_destHexY,   L::l_dest,       L::l_homeBase,
    L::l_Delay,       L::l_DaySupply, L::l_DayFuel,    L::l_DayOil,     L::l_DayResource, L::l_travel,
    L::l_Fatigue,     L::l_Forts,     L::l_Formation,  L::l_JVic,       L::l_AVic,       L::l_UnitType,
    L::l_Disabled,    L::l_load,      L::l_Readiness,  L::l_Target,     L::l_Fuel,       L::l_Supply,
    L::l_Oil,         L::l_Resource,
};

// Location types that are bases themselves, and so have no nearest base.
bool IsBaseType(int64_t type) { return type == 0 || type == 1 || type == 5 || type == 6; }
// Type 0 is missing here although IsBaseType accepts it: such a location has no nearest base
// itself and is not offered as one to others.
bool IsNearestBaseCandidate(int64_t type) { return type == 1 || type == 5 || type == 6; }
// Types whose unit kind list holds the nine kinds of the type.
bool HasUnitKinds(int64_t type) { return type > 2 && type != 5 && type != 6; }

// The limit is the highest number a slot may hold, the last aircraft record counted from
// SLOT_AIRCRAFT_BASE, so slots can name aircraft as well as devices.
SlotGridLook LocationGridLook() {
  SlotGridLook look;
  look.slots = 20;
  look.deviceLimit = SLOT_AIRCRAFT_BASE + static_cast<int>(AircraftData::RECORDS) - 1;
  look.absentText = "NA";
  return look;
}

// Fills up with zeros to the given width without cutting longer values: 7 with four digits becomes
// "0007", and 12345 stays as it is.
std::string Digits(int64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*lld", digits, static_cast<long long>(value));
  return text;
}

// A number that is no record gives an empty name, so links can be passed straight from a column
// without a check by the caller.
std::string NameOf(int64_t location) {
  return LocationData::IsRecord(location)
             ? std::string(gLocationBuffer.GetText(L::tLocationName, static_cast<int>(location)))
             : std::string();
}

template <std::size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items) {
  return {items.begin(), items.end()};
}

// Where each edit of the three panels lies and how long its text may be.
struct EditPlace {
  // The column also names the control, and an "L" before that name gives its label.
  L column;
  // The panel counts from 0 for the page's own panel; 1 and 2 are "LocationPanel2" and
  // "LocationPanel3".
  int panel, col, row;
  const char* caption;
  // Zero keeps the general limit TYPED_TEXT_LENGTH that each number box starts with.
  int length;
};
// The rows must leave room for the lists placed in the same columns. On panel 1, column 1, for
// example, the Reaction caption and its list take rows 1 and 2, so the edits there begin at row 4.
constexpr EditPlace NUMBER_EDITS[] = {
    {L::l_Capacity, 0, 1, 1, "HQ Type:", 4},        {L::l_Experience, 0, 1, 2, "Exp:", 2},
    {L::l_Damage, 0, 1, 3, "Damage:", 2},           {L::l_Morale, 0, 1, 4, "Morale:", 2},
    {L::l_Delay, 0, 1, 5, "Delay:", 0},             {L::l_Port, 0, 2, 0, "Port:", 2},
    {L::l_Airfield, 0, 2, 1, "Airfield:", 3},       {L::l_Supply, 0, 2, 2, "Supply:", 0},
    {L::l_Fuel, 0, 2, 3, "Fuel:", 0},               {L::l_PortBuild, 0, 2, 4, "Port Build:", 2},
    {L::l_AirfieldBuild, 0, 2, 5, "AF Build:", 2},  {L::l_Forts, 0, 2, 6, "Forts:", 2},
    {L::l_Readiness, 1, 0, 1, "Planning:", 0},      {L::l_Target, 1, 0, 2, "Target:", 0},
    {L::l_homeBase, 1, 1, 4, "Home base:", 0},      {L::l_DaySupply, 1, 2, 0, "Daily Supply:", 0},
    {L::l_DayFuel, 1, 2, 1, "Daily Fuel:", 0},      {L::l_DayOil, 1, 2, 2, "Daily Oil:", 0},
    {L::l_DayResource, 1, 2, 3, "Daily Resource:", 0}, {L::l_Oil, 1, 2, 4, "Starting Oil:", 0},
    {L::l_Resource, 1, 2, 5, "Starting Resources:", 0}, {L::l_Disabled, 1, 0, 4, "Disabled Percent:", 2},
    {L::l_pDamage, 1, 1, 5, "Port Damage:", 2},     {L::l_sDamage, 1, 1, 6, "Service Damage", 2},
    {L::l_rDamage, 1, 1, 7, "Runway Damage:", 2},   {L::l_JVic, 1, 0, 5, "Japanese Victory:", 0},
    {L::l_AVic, 1, 0, 6, "Allied Victory:", 0},     {L::l_Fatigue, 2, 0, 0, "Fatigue:", 2},
    {L::l_Formation, 2, 0, 1, "Formation:", 0},     {L::l_UnitType, 2, 0, 2, "Type:", 0},
    {L::l_load, 2, 0, 3, "Load Unit:", 0},          {L::l_travel, 2, 1, 0, "Base Travel Time:", 3},
    {L::l_destHexX, 2, 1, 2, "Destination Hex X:", 0}, {L::l_destHexY, 2, 1, 3, "Destination Hex Y:", 0},
    {L::l_dest, 2, 1, 4, "Destination:", 3},        {L::l_LocX, 0, 0, 6, "Loc X:", 0},
    {L::l_LocY, 0, 0, 7, "Loc Y:", 0},
};

// The headings over the fields that only some kinds of location use: ground units
// (LCU), task forces (TF) or bases. Row -1 is the line above a column's first row.
struct SectionHeading {
  int panel, col, row;
  const char* caption;
};
// Panel, column and row make up the label's name, so no two headings may share all three: {2, 1,
// 5} becomes "LSection316".
constexpr SectionHeading SECTION_HEADINGS[] = {
    {1, 0, -1, "LCU Only"}, {1, 1, -1, "TF Only"},  {1, 2, -1, "Base Only"}, {2, 0, -1, "LCU Only"},
    {2, 1, -1, "Base Only"}, {2, 1, 1, "LCU or TF"}, {2, 1, 5, "TF Only"},
};

// Three columns of rows, each a caption and its control, under the panels' buttons; the
// air groups at the location fill the foot of the two right-hand columns.
constexpr int COLUMN_LEFT[] = {8, 240, 472};
// Each right edge stops 4 short of the next column's left edge; a list under its caption runs from
// edge to edge, 236 - 8 = 228 wide in the first column.
constexpr int COLUMN_RIGHT[] = {236, 468, 696};
// Leaves room for the headings on row -1, whose labels come out at top 30 + 3 - 26 = 7.
constexpr int FIRST_ROW_TOP = 30;
constexpr int ROW_HEIGHT = 26;
constexpr int CAPTION_WIDTH = 128;
// Page one's first two columns have short captions and lists: the lists take the room.
constexpr int CaptionWidth(int panelIndex, int col) {
  if (panelIndex == 0 && col == 0) return 46;
  if (panelIndex == 0 && col == 1) return 60;
  return CAPTION_WIDTH;
}
// On page one the controls of the first column start at 8 + 46 + 2 = 56 and those of the second at
// 240 + 60 + 2 = 302.
constexpr int FieldLeft(int panelIndex, int col) { return COLUMN_LEFT[col] + CaptionWidth(panelIndex, col) + 2; }
// The number box beside a list of page one's first column.
constexpr forms::Bounds TiedNumber(int row) {
  // For row 3 this gives left 194 and top 108; the box ends at 236, just before the second column.
  return {COLUMN_LEFT[1] - 46, FIRST_ROW_TOP + row * ROW_HEIGHT, 42, 21};
}
// Row 6 on page one ends at 30 + 6 * 26 + 21 = 207, so the air groups start just below it. A
// further row in the two right-hand columns would run into them.
constexpr int GROUPS_TOP = 212;

// The lists of fixed items, each wide enough for its longest item: beside a caption of
// its own width, or, for the longest items, on the row under its caption across the
// whole column (captionWidth 0).
struct ListPlace {
  L column;
  int panel, col, row;
  const char* caption;
  int captionWidth;
};
constexpr int LIST_UNDER_CAPTION = 0;
// A new entry also needs its own case in the constructor's switch, because a column not named
// there gets the task force missions.
constexpr ListPlace ITEM_LISTS[] = {
    {L::l_cNat, 0, 1, 0, "Nation:", CaptionWidth(0, 1)},
    {L::l_stance, 1, 0, 0, "Stance:", 52},
    {L::l_retirement, 1, 1, 0, "Retirement:", 74},
    {L::l_reaction, 1, 1, 1, "Reaction:", LIST_UNDER_CAPTION},
    {L::l_mission, 2, 1, 6, "Mission", LIST_UNDER_CAPTION},
};
constexpr int GROUP_LINE_HEIGHT = 15;

}  // namespace

// A coordinate of zero or less means that a location has no place. Otherwise this is the
// straight-line distance with the fraction dropped: 3 across and 4 down give 5, while 1 across and
// 1 down give 1 instead of 1.41.
int CoordDistance(int x1, int y1, int x2, int y2) {
  if (x1 <= 0 || y1 <= 0 || x2 <= 0 || y2 <= 0) return 99999;
  const double dx = std::abs(x1 - x2);
  const double dy = std::abs(y1 - y2);
  return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// Looks through all the locations and returns the closest base with a place, or NO_BASE. The
// record itself is skipped, since a base would otherwise be its own nearest at distance 0.
int FindClosestBaseRecord(int record) {
  if (!LocationData::IsRecord(record)) return NO_BASE;
  const int x = gLocationBuffer.GetSigned(L::l_LocX, record);
  const int y = gLocationBuffer.GetSigned(L::l_LocY, record);
  int best = FAR;
  int found = NO_BASE;
  for (int other = 0; other <= LAST_LOCATION; ++other) {
    if (other == record || !IsNearestBaseCandidate(gLocationBuffer.Get(L::l_Type, other))) continue;
    const int ox = gLocationBuffer.GetSigned(L::l_LocX, other);
    const int oy = gLocationBuffer.GetSigned(L::l_LocY, other);
    if (ox <= 0 || oy <= 0) continue;
    const int distance = CoordDistance(x, y, ox, oy);
    // Only a smaller distance replaces the find, so the lowest record wins a tie. Dropped
    // fractions make ties common: a base one step sideways and one a step diagonally away both
    // count as 1.
    if (distance < best) {
      best = distance;
      found = other;
    }
  }
  return found;
}

void RenumberLocationReferences(const std::function<int64_t(int64_t)>& renumber) {
  // An air group refers to locations in three columns, and each has to follow the shift, not just
  // the one that says where it is based.
  for (AirGroupColumn column : {AirGroupColumn::g_cLocation, AirGroupColumn::g_cHQ, AirGroupColumn::g_Target}) {
    RenumberReferences(gAirGroupBuffer, column, 0, LAST_LOCATION, renumber);
  }
  for (ShipColumn column : {ShipColumn::s_BaseLocation, ShipColumn::s_TaskForce}) {
    RenumberReferences(gShipBuffer, column, 0, LAST_LOCATION, renumber);
  }
  // `l_Reserved3` is the linked location the game reads, so it follows its location too.
  for (L column : {L::l_cHQ, L::l_dest, L::l_homeBase, L::l_Target, L::l_load, L::l_Formation, L::l_Reserved3}) {
    RenumberReferences(gLocationBuffer, column, 0, LAST_LOCATION, renumber);
  }
  // The link is a location only on a record whose based ships move there on save.
  for (int location = 0; location <= LAST_LOCATION; ++location) {
    // On records without the mark, the link column can hold something else, such as the count that
    // RepeatCount reads, and renumbering would corrupt it.
    if (gLocationBuffer.GetUnsigned(L::l_Experience, location) != SHIP_BASE_REDIRECT_MARK) continue;
    const int64_t link = gLocationBuffer.Get(L::l_Link, location);
    // Zero stands for no link, and a number past the last record cannot be a location; both stay
    // as they are.
    if (link < 1 || link > LAST_LOCATION) continue;
    const int64_t renumbered = renumber(link);
    if (renumbered != link) gLocationBuffer.Set(L::l_Link, location, renumbered);
  }
  RenumberCampaignLocations(renumber);
}

LocationPage::LocationPage(const PageControls& controls, forms::Panel& panel)
    : ColumnPage(controls, panel, PageSetup{LOCATION_PAGE, "Locations", static_cast<int>(LocationData::RECORDS), 0},
                 gLocationBuffer, L::tLocationName, CARRIED_LOCATION_COLUMNS),
      grid_(*controls.slotGrid, gLocationBuffer,
            {.device = L::w_DC, .count = L::w_NW, .facing = std::nullopt, .ammo = std::nullopt,
             .turrets = std::nullopt, .armor = std::nullopt, .disabled = L::w_D},
            LocationGridLook()) {
  // The layout code below adds controls to all three panels, so the second and third must already
  // be on the form when the page is made.
  panels_ = {&panel, controls.form->Find<forms::Panel>("LocationPanel2"),
             controls.form->Find<forms::Panel>("LocationPanel3")};
  const auto bounds = [](int panelIndex, int col, int row, int width) {
    return forms::Bounds{FieldLeft(panelIndex, col), FIRST_ROW_TOP + row * ROW_HEIGHT, width, 21};
  };
  // A width of 0 takes the usual caption width of the column. The extra 3 in the top lines the
  // text up with the control beside it.
  const auto label = [&](int panelIndex, const std::string& name, int col, int row, const std::string& caption,
                         int width = 0) {
    return &panels_[static_cast<std::size_t>(panelIndex)]->AddLabel(
        name, {COLUMN_LEFT[col], FIRST_ROW_TOP + 3 + row * ROW_HEIGHT, width > 0 ? width : CaptionWidth(panelIndex, col), 16},
        caption);
  };
  const auto list = [&](int panelIndex, const std::string& name, int col, int row, const std::string& caption,
                        int width) {
    label(panelIndex, "L" + name, col, row, caption);
    return &panels_[static_cast<std::size_t>(panelIndex)]->AddComboBox(name, bounds(panelIndex, col, row, width));
  };
  // Stance has a caption 52 wide, so its list starts at 8 + 54 = 62 on the same row. Reaction has
  // its caption on row 1 and its list on row 2, starting at the column's left edge.
  const auto itemList = [&](const ListPlace& place, std::vector<std::string> items) {
    const std::string name(LocationData::ColumnOf(place.column).name);
    const bool under = place.captionWidth == LIST_UNDER_CAPTION;
    label(place.panel, "L" + name, place.col, place.row, place.caption,
          under ? COLUMN_RIGHT[place.col] - COLUMN_LEFT[place.col] : place.captionWidth);
    const int left = COLUMN_LEFT[place.col] + (under ? 0 : place.captionWidth + 2);
    const int row = place.row + (under ? 1 : 0);
    forms::ComboBox* made = &panels_[static_cast<std::size_t>(place.panel)]->AddComboBox(
        name, {left, FIRST_ROW_TOP + row * ROW_HEIGHT, COLUMN_RIGHT[place.col] - left, 21});
    made->SetItems(std::move(items));
    // Only lists whose item position is the stored value belong in itemLists_; type, suffix,
    // leader, headquarters and base have further effects and are handled by name in
    // SelectPickList.
    itemLists_.emplace_back(made, place.column);
  };
  const auto numberBox = [&](int panelIndex, const std::string& name, int col, int row, int width) {
    forms::Edit& made = panels_[static_cast<std::size_t>(panelIndex)]->AddEdit(name, bounds(panelIndex, col, row, width));
    made.SetMaxLength(TYPED_TEXT_LENGTH);
    return &made;
  };

  label(0, "LtLocationName", 0, 0, "Name:");
  // Lists that stand alone get 240 - 4 - 56 = 180; those with a number box beside them end before
  // it and get 194 - 4 - 56 = 134.
  const int wide = COLUMN_LEFT[1] - 4 - FieldLeft(0, 0);
  const int besideNumber = TiedNumber(0).left - 4 - FieldLeft(0, 0);
  name_ = &panel.AddEdit("tLocationName", bounds(0, 0, 0, wide));
  name_->SetMaxLength(20);
  type_ = list(0, "l_Type", 0, 1, "Type:", wide);
  type_->SetItems(Items(LOCATION_TYPE_ITEMS));
  suffix_ = list(0, "l_Suffix", 0, 2, "Suffix:", wide);
  leader_ = list(0, "l_cLeader", 0, 3, "Leader:", besideNumber);
  leaderNumber_ = numberBox(0, "l_tLeader", 0, 3, 34);
  // The box was placed by the ordinary column rule, which would put it on top of its list; this
  // moves it to the right end of the row.
  leaderNumber_->SetBounds(TiedNumber(3));
  hq_ = list(0, "l_cHQ", 0, 4, "HQ:", besideNumber);
  hqNumber_ = numberBox(0, "l_tHQ", 0, 4, 34);
  hqNumber_->SetBounds(TiedNumber(4));
  base_ = list(0, "l_cbase", 0, 5, "Near:", besideNumber);
  baseNumber_ = numberBox(0, "l_tBase", 0, 5, 34);
  baseNumber_->SetBounds(TiedNumber(5));
  for (const ListPlace& place : ITEM_LISTS) {
    std::vector<std::string> items;
    switch (place.column) {
      case L::l_cNat:
        // One line for each code in order, without gaps, because the chosen position is stored as
        // the nationality.
        for (std::size_t code = 0; code < NATIONALITY_NAMES.size(); ++code) {
          items.push_back(PickLine(static_cast<int>(code), 3, NATIONALITY_NAMES[code]));
        }
        break;
      case L::l_stance: items = Items(STANCE_ITEMS); break;
      case L::l_retirement: items = Items(RETIREMENT_ITEMS); break;
      case L::l_reaction: items = Items(REACTION_ITEMS); break;
      default: items = Items(TASK_FORCE_MISSION_ITEMS); break;
    }
    itemList(place, std::move(items));
  }
  for (const EditPlace& place : NUMBER_EDITS) {
    const std::string name(LocationData::ColumnOf(place.column).name);
    label(place.panel, "L" + name, place.col, place.row, place.caption);
    forms::Edit* made = numberBox(place.panel, name, place.col, place.row, 60);
    if (place.length > 0) made->SetMaxLength(place.length);
    numberEdits_.emplace_back(made, place.column);
    // The two place boxes are remembered besides their pairs, since ApplyLocationBase writes them
    // and their key release starts the search for the nearest base.
    if (place.column == L::l_LocX) x_ = made;
    if (place.column == L::l_LocY) y_ = made;
  }
  for (const SectionHeading& heading : SECTION_HEADINGS) {
    forms::Label* made = label(heading.panel,
                               "LSection" + std::to_string(heading.panel + 1) + std::to_string(heading.col) +
                                   std::to_string(heading.row + 1),
                               heading.col, heading.row, heading.caption);
    made->SetFont({"", 0, true, false});
  }
  // The names of the unit to load and of the destination, beside their numbers.
  loadName_ = label(2, "l_loadT", 0, 4, "");
  // The unit's name goes on the row below its number and may use the whole column; the
  // destination's name, set below, stands in the third column on the same row as its number.
  loadName_->SetBounds({COLUMN_LEFT[0], FIRST_ROW_TOP + 3 + 4 * ROW_HEIGHT, COLUMN_LEFT[1] - COLUMN_LEFT[0] - 4, 16});
  destinationName_ = label(2, "l_destT", 1, 5, "");
  destinationName_->SetBounds({COLUMN_LEFT[2], FIRST_ROW_TOP + 3 + 4 * ROW_HEIGHT, 200, 16});
  const int planesLeft = COLUMN_LEFT[1] + 174;
  panel.AddLabel("LlGroupName", {COLUMN_LEFT[1], GROUPS_TOP, 170, 16}, "GROUP NAME:");
  panel.AddLabel("LlAircraft", {planesLeft, GROUPS_TOP, 170, 16}, "AIRCRAFT:");
  for (int k = 0; k < GROUPS_SHOWN; ++k) {
    const std::string number = std::to_string(k + 1);
    const int top = GROUPS_TOP + 18 + GROUP_LINE_HEIGHT * k;
    groupNames_[static_cast<std::size_t>(k)] =
        &panel.AddLabel("l_G" + number, {COLUMN_LEFT[1], top, 170, GROUP_LINE_HEIGHT});
    groupPlanes_[static_cast<std::size_t>(k)] = &panel.AddLabel("l_N" + number, {planesLeft, top, 250, GROUP_LINE_HEIGHT});
  }
  // A base number is taken only from what the user types; the display writes the box too.
  baseNumber_->onKeyUp = [this](forms::Control&) { ApplyLocationBase(); };
  for (forms::Edit* place : {x_, y_}) place->onKeyUp = [this](forms::Control&) { SearchNearestBase(); };
}

// Builds the record's line in the record list, such as "012- " followed by the name and the short
// unit kind. The name is cut at 20 characters, the same length that the name box accepts.
std::string LocationPage::ListLine(int record) const {
  const std::string_view kind = UnitKindShortText(static_cast<int>(image_.Get(L::l_Suffix, record)));
  char text[64];
  std::snprintf(text, sizeof text, "%03d- %.20s %s", record, std::string(image_.GetText(L::tLocationName, record)).c_str(),
                std::string(kind).c_str());
  return text;
}

// Unlike the list line, this has no record number, and the unit kind is added only for a suffix
// other than 0, so a plain name ends without a space and can equal the search text.
std::string LocationPage::FindText(int record) const {
  const int code = static_cast<int>(image_.Get(L::l_Suffix, record));
  std::string text(image_.GetText(L::tLocationName, record));
  if (code != 0) text += " " + std::string(UnitKindShortText(code));
  return text;
}

// Leader and headquarters numbers are handled here because their lists must move along with them;
// the other boxes go through their column pairs. The sender decides the column, so one handler
// serves the whole page.
void LocationPage::StoreLocationField(forms::Control& sender) {
  if (!Editable()) return;
  if (&sender == leaderNumber_ || &sender == hqNumber_) {
    auto& box = static_cast<forms::Edit&>(sender);
    const bool leader = &sender == leaderNumber_;
    const int last = leader ? LAST_LEADER : LAST_LOCATION;
    const int32_t number = ParseTypedNumber(box.Text());
    // A number out of range is written back in range, which stores it.
    if (number < 0) return box.SetText("0");
    if (number > last) return box.SetText(std::to_string(last));
    (leader ? leader_ : hq_)->SetItemIndex(number);
    StoreValue(leader ? L::l_cLeader : L::l_cHQ, number);
    // A location's leader captains no ship and commands no air group besides. Every store
    // frees him, a display's write-back too, so that a post given to him on another page
    // since is taken back when his location is shown.
    if (leader && FreeLeaderFrom(number, SHIP_CAPTAIN | AIR_GROUP_COMMANDER)) MarkDataChanged();
    return;
  }
  // Load unit and destination are among these edits, so the names beside them are read again after
  // a successful store.
  if (!StoreTypedEdit(sender, numberEdits_)) return;
  ShowNames();
}

void LocationPage::SearchNearestBase() {
  // Only a place the user typed (key release) searches: a place written by a display or
  // by a typed base number keeps the base list as that left it. The change event has
  // stored the number already, so a place pasted without a key is kept too.
  base_->SetItemIndex(FindClosestBaseRecord(CurrentRecord()));
}

// Typing 25 selects item 25 in the base list and copies the X and Y of record 25 into the current
// record. The base number itself is not stored.
void LocationPage::ApplyLocationBase() {
  if (!Editable()) return;
  int32_t number = ParseTypedNumber(baseNumber_->Text());
  if (number < 0) {
    baseNumber_->SetText("0");
    number = 0;
  }
  // A number past the last record changes nothing, unlike the leader and headquarters boxes, which
  // bring it back to the last one.
  if (number > LAST_LOCATION) return;
  base_->SetItemIndex(number);
  // The place of the chosen record becomes this record's place.
  StoreValue(L::l_LocX, image_.Get(L::l_LocX, number));
  StoreValue(L::l_LocY, image_.Get(L::l_LocY, number));
  // The boxes are filled from the current record after the store, so they show what it now holds.
  x_->SetText(std::to_string(image_.Get(L::l_LocX, CurrentRecord())));
  y_->SetText(std::to_string(image_.Get(L::l_LocY, CurrentRecord())));
}

// Each list has its own effect on the record. The type must be stored before the suffix list is
// filled, because FillSuffixList reads it from the record.
void LocationPage::SelectPickList(forms::ComboBox& list) {
  const int item = list.ItemIndex();
  if (item < 0 || !Editable()) return;
  const int record = CurrentRecord();
  if (&list == type_) {
    StoreValue(L::l_Type, item);
    FillSuffixList();
    const bool isBase = IsBaseType(item);
    base_->SetItemIndex(0);
    base_->SetEnabled(!isBase);
    baseNumber_->SetEnabled(!isBase);
    baseNumber_->SetText(isBase ? "NA" : "0000");
  } else if (&list == suffix_) {
    // The code joins type and kind: type 4 with item 3 is stored as 43, and FillSuffixList
    // subtracts 40 to find the item again.
    StoreValue(L::l_Suffix, item + 10 * image_.Get(L::l_Type, record));
    // The record's line ends with the unit kind, so it has to be written again.
    Controls().listBox->SetItemText(CurrentIndex(), ListLine(record));
  } else if (&list == leader_) {
    StoreValue(L::l_cLeader, item);
    // A changed number stores through the number box, which frees him from ships and air
    // groups; ships are freed whatever the box held.
    leaderNumber_->SetText(Digits(item, 4));
    if (FreeLeaderFrom(item, SHIP_CAPTAIN)) MarkDataChanged();
  } else if (&list == hq_) {
    StoreValue(L::l_cHQ, item);
    char text[48];
    std::snprintf(text, sizeof text, "%04d %.20s", item, NameOf(item).c_str());
    hqNumber_->SetText(text);
  } else if (&list == base_) {
    // Choosing a base moves the record to the base's place. Showing the record again then searches
    // for the nearest base, and where several share that place the list shows the lowest numbered,
    // which need not be the one chosen.
    StoreValue(L::l_LocX, image_.Get(L::l_LocX, item));
    StoreValue(L::l_LocY, image_.Get(L::l_LocY, item));
    ShowRecord();
  } else {
    for (auto [pick, column] : itemLists_) {
      if (pick == &list) StoreValue(column, item);
    }
  }
}

// Offers "None" and, for types with unit kinds, nine lines at positions 1 to 9. Type 3 reads the
// names of codes 31 to 39.
void LocationPage::FillSuffixList() {
  const int record = CurrentRecord();
  const int64_t type = image_.Get(L::l_Type, record);
  std::vector<std::string> items{"000- None"};
  if (HasUnitKinds(type)) {
    for (int k = 1; k <= 9; ++k) {
      char text[48];
      std::snprintf(text, sizeof text, "%03d- %.30s", k,
                    std::string(UnitKindName(static_cast<int>(type) * 10 + k)).c_str());
      items.emplace_back(text);
    }
  }
  suffix_->SetItems(std::move(items));
  const int64_t code = image_.Get(L::l_Suffix, record);
  // Code 0 is "None" for any type. Otherwise the type's tens are taken off: 47 with type 4 is item
  // 7.
  const int64_t item = code == 0 ? 0 : code - 10 * type;
  // A code left from another type matches no line: 43 with type 7 gives -27, and the list shows no
  // choice until one is made.
  suffix_->SetItemIndex(item >= 0 && item < suffix_->Count() ? static_cast<int>(item) : -1);
}

// In the leader, headquarters and base lists the item position is the record number, which is why
// a chosen item can be stored or looked up directly.
void LocationPage::FillRecordPickLists() {
  FillRecordPickList(*leader_, "000- None", LAST_LEADER, [](int leader) {
    return PickLine(leader, 4, gLeaderBuffer.GetText(LeaderColumn::tLeaderName, leader));
  });
  // The form is read at the moment of filling, so InsertLocationRecord and RemoveLocationRecord
  // set it before the base class runs the operation.
  for (forms::ComboBox* list : {hq_, base_}) FillPlaceList(*list, placeListForm_);
  grid_.FillLists(SlotDeviceItems(true));
}

void LocationPage::FillPlaceList(forms::ComboBox& list, PlaceListForm form) {
  if (form == PlaceListForm::LIST_LINES) {
    FillRecordPickList(list, "000- None", LAST_LOCATION, [this](int location) { return ListLine(location); });
  } else {
    FillRecordPickList(list, "000- None", LAST_LOCATION, [](int location) { return PickLine(location, 4, NameOf(location)); });
  }
}

void LocationPage::UpdateLocationListLine() {
  RenameCurrentRecord();
  // An emptied name leaves the number alone on its line until the list is filled again.
  if (Editable() && CurrentIndex() >= 0 && name_->Text().empty()) {
    // Must come after RenameCurrentRecord, which would otherwise overwrite this line.
    Controls().listBox->SetItemText(CurrentIndex(), RecordNumberText(CurrentRecord()) + "- ");
  }
}

// After Insert and Remove the headquarters and base lists name the records in the record
// list's form, after Move the base list; the lists are refilled before the record is
// shown, so the base list shows the nearest base at once.
void LocationPage::InsertLocationRecord() {
  placeListForm_ = PlaceListForm::LIST_LINES;
  InsertAtCurrentRecord();
  // Put back at once, so the next ordinary fill names places by number and name again; lines
  // already in the lists stay until then.
  placeListForm_ = PlaceListForm::NUMBER_AND_NAME;
}

void LocationPage::RemoveLocationRecord() {
  placeListForm_ = PlaceListForm::LIST_LINES;
  RemoveCurrentRecord();
  placeListForm_ = PlaceListForm::NUMBER_AND_NAME;
}

void LocationPage::MoveLocationRecord() {
  // Whether the move happened is told by the clipboard: held before and empty after means that it
  // was done.
  const bool held = ClipboardHeld();
  MoveClipboard();
  if (!held || ClipboardHeld()) return;  // refused, or nothing to move
  FillPlaceList(*base_, PlaceListForm::LIST_LINES);
  // The base is selected anew because its list has just been refilled.
  ShowBaseSection();
}

// A base type shows "NA" and both controls are switched off, as it has no nearest base. For other
// types the search runs each time, so the result follows changes to any base's place.
void LocationPage::ShowBaseSection() {
  const int record = CurrentRecord();
  const bool isBase = IsBaseType(image_.Get(L::l_Type, record));
  base_->SetEnabled(!isBase);
  baseNumber_->SetEnabled(!isBase);
  if (isBase) {
    base_->SetItemIndex(0);
    baseNumber_->SetText("NA");
    return;
  }
  // When no base is found, -1 becomes 0 and the controls show record 0 and "0000".
  const int nearest = std::max(FindClosestBaseRecord(record), 0);
  base_->SetItemIndex(nearest);
  baseNumber_->SetText(Digits(nearest, 4));
}

// Lists up to five air groups based at the current record, in record order, with their number of
// planes and the aircraft's name. The rows are reset first; "None" stays in the top row when no
// group falls on this page.
void LocationPage::ShowAirGroupsHere() {
  for (int k = 0; k < GROUPS_SHOWN; ++k) {
    groupNames_[static_cast<std::size_t>(k)]->SetCaption(k == 0 ? "None" : "");
    groupPlanes_[static_cast<std::size_t>(k)]->SetCaption(k == 0 ? "None" : "");
  }
  // The second page begins with the sixth group: it has five before it, so its row is 5 - 5 = 0.
  const int first = gLocationGroupPage == 2 ? GROUPS_SHOWN : 0;
  int counted = 0;
  for (int group = 1; group < static_cast<int>(AirGroupData::RECORDS); ++group) {
    if (gAirGroupBuffer.Get(AirGroupColumn::g_cLocation, group) != CurrentRecord()) continue;
    const int row = counted - first;
    // Groups outside the visible five are counted too, because the page button depends on the full
    // number.
    ++counted;
    if (row < 0 || row >= GROUPS_SHOWN) continue;
    const int64_t planes =
        gAirGroupBuffer.Get(AirGroupColumn::g_Ready, group) + gAirGroupBuffer.Get(AirGroupColumn::g_Damaged, group);
    const int type = static_cast<int>(gAirGroupBuffer.Get(AirGroupColumn::g_cAirType, group));
    groupNames_[static_cast<std::size_t>(row)]->SetCaption(std::string(gAirGroupBuffer.GetText(AirGroupColumn::tGroupName, group)));
    groupPlanes_[static_cast<std::size_t>(row)]->SetCaption(
        std::to_string(planes) + " " + std::string(gAircraftBuffer.GetText(AircraftColumn::tAircraftName, type)));
  }
  // The button needs at least five groups, but on the second page it stays enabled whatever the
  // count.
  if (auto* half = Controls().form->Find<forms::Button>("lPage")) half->SetEnabled(counted > 4 || gLocationGroupPage == 2);
}

void LocationPage::ShowNames() {
  loadName_->SetCaption(NameOf(image_.Get(L::l_load, CurrentRecord())));
  destinationName_->SetCaption(NameOf(image_.Get(L::l_dest, CurrentRecord())));
}

// Fills each control from the record. The suffix list is rebuilt on the way because its lines
// depend on the record's type, and the nearest base is worked out afresh.
void LocationPage::ShowFields() {
  const int record = CurrentRecord();
  name_->SetText(std::string(image_.GetText(L::tLocationName, record)));
  type_->SetItemIndex(static_cast<int>(image_.Get(L::l_Type, record)));
  FillSuffixList();
  ShowAirGroupsHere();
  leader_->SetItemIndex(static_cast<int>(image_.Get(L::l_cLeader, record)));
  leaderNumber_->SetText(Digits(image_.Get(L::l_cLeader, record), 4));
  hq_->SetItemIndex(static_cast<int>(image_.Get(L::l_cHQ, record)));
  hqNumber_->SetText(Digits(image_.Get(L::l_cHQ, record), 4));
  for (auto [pick, column] : itemLists_) pick->SetItemIndex(static_cast<int>(image_.Get(column, record)));
  for (auto [edit, column] : numberEdits_) edit->SetText(std::to_string(image_.Get(column, record)));
  grid_.Show(record);
  ShowBaseSection();
  ShowNames();
}

// Switching the panels covers all the controls on them, so no control needs a switch of its own.
void LocationPage::SetRecordEditable(bool editable) {
  for (forms::Panel* panel : panels_) {
    if (panel != nullptr) panel->SetEnabled(editable);
  }
}

// Gives the last record of the stretch that holds the record. By the numbers in CanMove's message,
// 10 gives 3499 and 3600 gives 3899, so shifting records up to this end leaves the next stretch in
// place.
int LocationPage::ShiftEnd(int record) const {
  if (record < FIRST_TASK_FORCE_RECORD) return FIRST_TASK_FORCE_RECORD - 1;
  if (record < FIRST_ALLIED_TASK_FORCE_RECORD) return FIRST_ALLIED_TASK_FORCE_RECORD - 1;
  return LAST_LOCATION;
}

bool LocationPage::CanMove(int from, int to) {
  // Two records with the same end lie in the same stretch: 120 to 3200 is allowed, 3400 to 3600 is
  // refused.
  if (ShiftEnd(from) == ShiftEnd(to)) return true;
  // The record number decides a task force's side in the game.
  forms::ShowFormError(Controls().form, "Move Error",
                       "Locations stay in their stretch: ground locations below 3500, Japanese task forces 3500-3899, "
                       "Allied task forces 3900-3999.");
  return false;
}

// On a record without a name the link column is read as the count. A named record gives 0, since
// its link may be a real one, and so does a move.
int LocationPage::RepeatCount(RecordOperation operation, int record) const {
  if (operation == RecordOperation::Move || !image_.GetText(L::tLocationName, record).empty()) return 0;
  return static_cast<int>(image_.Get(L::l_Link, record));
}

void LocationPage::ClearRepeatCount(RecordOperation operation, int record) {
  // Skips a move just as RepeatCount does, so the link of a moved record survives.
  if (operation != RecordOperation::Move) image_.Set(L::l_Link, record, 0);
}

// Hands the base class's renumbering on to the location links in the buffers, not only those of
// the record shown.
void LocationPage::RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) {
  RenumberLocationReferences(renumber);
}

std::unique_ptr<RecordPage> MakeLocationPage(const PageControls& controls, forms::Panel& panel) {
  return std::make_unique<LocationPage>(controls, panel);
}
