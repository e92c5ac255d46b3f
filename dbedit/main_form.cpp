/*
 * Builds the database editor's main window and passes user events on to the record pages. The
 * constructor creates the controls under fixed names, then the pages that work with them, then
 * hooks the pages' controls to handlers; that order matters because later steps fetch controls by
 * name. List, record-button, slot-grid and field events go to the page numbered gCurrentPage,
 * while name edits and page pick lists go to the page recorded for the control in controlPage_.
 * OpenPage switches panels, and the two half numbers, gSlotPage and gLocationGroupPage, survive
 * such a switch until ResetEditorState.
 */
#include "dbedit/main_form.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbedit/database_files.h"
#include "dbedit/editor_state.h"
#include "dbedit/formation_templates.h"
#include "dbedit/pages.h"
#include "dbfiles/data_file.h"
#include "edcommon/editor_program.h"
#include "edcommon/typed_number.h"

// 0 means that no page is open: Page(0) gives nullptr, so the handlers that ask OpenedPage do
// nothing.
int gCurrentPage = 0;
// 1 or 2, the half of the slots in view. The pages with halves share it, so a half chosen on one
// is still chosen on the next.
int gSlotPage = 1;
// 1 or 2: air groups 1-5 or 6-10 of the location page.
int gLocationGroupPage = 1;

namespace {

// Where the pages lie: the list on the left, the page panel beside it and, on the pages
// with slots, the slot grid below the page's own controls; the record buttons under
// them all. A page without slots takes the grid's room too.
constexpr forms::Bounds LIST_PANEL = {4, 34, 210, 564};
// Bounds are left, top, width, height. This panel ends at 34 + 310 = 344, four pixels above the
// slot grid; the grid ends at 348 + 250 = 598, exactly where the full panel ends (34 + 564), so
// both layouts leave the record buttons at 604 free.
constexpr forms::Bounds PAGE_PANEL = {218, 34, 704, 310};
constexpr forms::Bounds SLOT_GRID = {218, 348, 704, 250};
constexpr forms::Bounds FULL_PAGE_PANEL = {218, 34, 704, 564};
constexpr int RECORD_BUTTON_TOP = 604;

// One row per page drives the button row, the panel size, the event hookup and OpenPage. The
// constructor uses the page of each row without a null test, so a row needs its page stored in
// pages_, and its panel name must also stand in PAGE_PANELS, which is what creates the panel.
struct PageButton {
  const char* button;
  const char* caption;
  int page;
  const char* panel;
  bool slotGrid;    // the page shows the slot grid
  bool slotHalves;  // its slots come in two halves of ten
};

// Left to right along the top edge.
constexpr PageButton PAGE_BUTTONS[] = {
    {"bDevice", "Devices", DEVICE_PAGE, "DevicesPanel", false, false},
    {"bClasses", "Classes", SHIP_CLASS_PAGE, "ClassesPanel", true, true},
    {"bShips", "Ships", SHIP_PAGE, "ShipsPanel", true, true},
    {"bAircraft", "Aircraft", AIRCRAFT_PAGE, "AircraftPanel", true, false},
    {"bAirGroups", "Air Groups", AIR_GROUP_PAGE, "AirGroupsPanel", true, false},
    {"bLocations", "Locations", LOCATION_PAGE, "LocationsPanel", true, true},
    {"bPilots", "Pilots", PILOT_PAGE, "PilotsPanel", false, false},
    {"bLeaders", "Leaders", LEADER_PAGE, "LeadersPanel", false, false},
};

// LocationPanel2 and LocationPanel3 have no row in PAGE_BUTTONS. They are listed here so that they
// are created, and hidden again whenever a page opens.
const char* const PAGE_PANELS[] = {"DevicesPanel", "ClassesPanel",  "ShipsPanel",     "AircraftPanel",
                                   "AirGroupsPanel", "PilotsPanel", "LeadersPanel",   "LocationsPanel",
                                   "LocationPanel2", "LocationPanel3"};

// The two formation buttons are left out because OpenPage shows them on the location page alone.
const char* const RECORD_BUTTONS[] = {"bCopy", "bPaste", "bMove", "bInsert", "bRemove", "bFindItem"};

// The start screen's title: pairs of labels one pixel apart, the black one under.
struct TitleLine {
  const char* black;
  const char* white;
  const char* text;
  int top;
};
constexpr TitleLine TITLE_LINES[] = {
    {"Label101", "Label102", "Tolvarin", 190},
    {"Label100", "Label98", "Drossane", 240},
    {"Label103", "Label104", "Data Editor", 290},
};

// The start-screen picture: a night sea under a lighter horizon.
std::vector<std::uint32_t> StartPicture() {
  // One 0x00RRGGBB value per pixel, row after row from the top. The cast comes before the
  // multiplication, so the size is computed as std::size_t.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(EDITOR_CLIENT_WIDTH) * EDITOR_CLIENT_HEIGHT);
  const int horizon = EDITOR_CLIENT_HEIGHT * 3 / 5;
  for (int y = 0; y < EDITOR_CLIENT_HEIGHT; ++y) {
    std::uint32_t red, green, blue;
    if (y < horizon) {
      // Sky: the colour runs from (10, 20, 60) in the top row to at most (79, 109, 169) just above
      // the horizon. Multiplying before dividing matters in integers: 70 * (y / horizon) would be
      // 0 in every sky row.
      red = static_cast<std::uint32_t>(10 + 70 * y / horizon);
      green = static_cast<std::uint32_t>(20 + 90 * y / horizon);
      blue = static_cast<std::uint32_t>(60 + 110 * y / horizon);
    } else {
      const int depth = y - horizon;
      red = 10;
      // Sea: green falls from 60 to no less than 21 and blue from 110 to no less than 51. depth
      // stays below the divisor, so the signed difference cannot turn negative before the cast.
      green = static_cast<std::uint32_t>(60 - 40 * depth / (EDITOR_CLIENT_HEIGHT - horizon));
      blue = static_cast<std::uint32_t>(110 - 60 * depth / (EDITOR_CLIENT_HEIGHT - horizon));
    }
    for (int x = 0; x < EDITOR_CLIENT_WIDTH; ++x) {
      pixels[static_cast<std::size_t>(y) * EDITOR_CLIENT_WIDTH + x] = red << 16 | green << 8 | blue;
    }
  }
  return pixels;
}

}  // namespace

// The window caption, the red start title and the About box's title line name the
// program as the user starts it: VornDataEdit.
DatabaseEditor::DatabaseEditor()
    : EditorMainForm({.texts = DatabaseEditorDialogTexts(),
                      .startTitle = "VornDataEdit",
                      .startTitleHeight = 24,
                      .startTitleFontSize = 16,
                      .loadMenuOrder = LoadMenuOrder::DIALOG_FIRST,
                      .clearImages = ClearDatabaseImages,
                      .readSlot = ReadDatabaseFiles,
                      .writeSlot = WriteDatabaseFiles}) {
  // These builders come before the pages: the Get calls below look up bPaste and bMove from
  // BuildButtons, the page panels from BuildPagePanels and WeaponsPanel from BuildSlotGrid.
  BuildStartScreen(StartPicture());
  BuildStartTitle();
  BuildFileMenu();
  BuildEditMenu();
  BuildButtons();
  BuildListPanel(LIST_PANEL);
  BuildPagePanels();
  BuildSlotGrid();

  // Filled before the first page is made, since every page constructor or factory below receives
  // it.
  pageControls_ = {&main_,
                   &Get<forms::Label>("ScreenLabel"),
                   &Get<forms::ListBox>("ListBox"),
                   &Get<forms::Edit>("ListBoxText"),
                   &Get<forms::Button>("bPaste"),
                   &Get<forms::Button>("bMove"),
                   &Get<forms::Panel>("WeaponsPanel")};
  auto devices = std::make_unique<DevicePage>(pageControls_, Get<forms::Panel>("DevicesPanel"));
  // The plain pointer is taken before the move, which leaves the local unique_ptr empty. pages_
  // owns the page; devices_ only gives access to it under its own type.
  devices_ = devices.get();
  pages_[DEVICE_PAGE] = std::move(devices);
  pages_[SHIP_CLASS_PAGE] = MakeShipClassPage(pageControls_, Get<forms::Panel>("ClassesPanel"));
  pages_[SHIP_PAGE] = MakeShipPage(pageControls_, Get<forms::Panel>("ShipsPanel"));
  pages_[AIRCRAFT_PAGE] = MakeAircraftPage(pageControls_, Get<forms::Panel>("AircraftPanel"));
  pages_[PILOT_PAGE] = MakePilotPage(pageControls_, Get<forms::Panel>("PilotsPanel"));
  pages_[LEADER_PAGE] = MakeLeaderPage(pageControls_, Get<forms::Panel>("LeadersPanel"));
  pages_[LOCATION_PAGE] = MakeLocationPage(pageControls_, Get<forms::Panel>("LocationsPanel"));
  pages_[AIR_GROUP_PAGE] = MakeAirGroupPage(pageControls_, Get<forms::Panel>("AirGroupsPanel"));
  // Connects only the controls present in the panels at this moment. A control added to a page
  // panel later gets neither a handler nor an entry in controlPage_.
  for (const PageButton& button : PAGE_BUTTONS) {
    RecordPage* page = Page(button.page);
    ConnectPageControls(*page, page->PagePanel());
  }
  // The location page's second and third panels belong to it as its first does.
  if (RecordPage* locations = Page(LOCATION_PAGE)) {
    for (const char* panel : {"LocationPanel2", "LocationPanel3"}) ConnectPageControls(*locations, Get<forms::Panel>(panel));
  }
  FinishMainForm();
  // The dialog asks for the open page through the callback instead of holding a page pointer, so
  // it follows page changes.
  find_ = std::make_unique<FindDialog>(Get<forms::ListBox>("ListBox"), [this] { return OpenedPage(); });
}

DatabaseEditor::~DatabaseEditor() = default;

// Gives nullptr for a number outside 1 to PAGE_COUNT and for an entry that holds no page. Index 0
// of pages_ stays empty, so page numbers serve as indexes directly.
RecordPage* DatabaseEditor::Page(int number) const {
  if (number < 1 || number > PAGE_COUNT) return nullptr;
  return pages_[static_cast<std::size_t>(number)].get();
}

void DatabaseEditor::BuildStartTitle() {
  const forms::Font titleFont{"Courier New", 27, true, true};
  for (const TitleLine& line : TITLE_LINES) {
    // The black label sits one pixel right of and below the white one, which makes it the shadow
    // of the text.
    forms::Label& black = main_.AddLabel(line.black, {1, line.top + 1, EDITOR_CLIENT_WIDTH, 36});
    forms::Label& white = main_.AddLabel(line.white, {0, line.top, EDITOR_CLIENT_WIDTH, 36});
    black.SetAnchors(true, false);
    white.SetAnchors(true, false);
    black.SetTextColour({0, 0, 0});
    white.SetTextColour({255, 255, 255});
    for (forms::Label* label : {&black, &white}) {
      label->SetFont(titleFont);
      label->SetAlignment(forms::TextAlignment::Centre);
    }
  }
  // The other four title labels get their captions in ResetEditorState.
  Get<forms::Label>("Label103").SetCaption("Data Editor");
  Get<forms::Label>("Label104").SetCaption("Data Editor");
}

void DatabaseEditor::BuildEditMenu() {
  forms::MenuItem& edit = main_.AddMenu("mEdit", "&Edit");
  edit.AddItem("Find1", "&Find").onClick = [this](forms::MenuItem&) { FindItem(); };
  edit.SetEnabled(false);
}

// Creates the page buttons along the top and the record buttons along the bottom, all hidden.
// ShowLoadedSlot reveals the page buttons and the common record buttons; the formation buttons
// wait for the location page.
void DatabaseEditor::BuildButtons() {
  int left = 4;
  for (const PageButton& page : PAGE_BUTTONS) {
    forms::Button& button = main_.AddButton(page.button, {left, 4, 92, 26}, page.caption);
    button.SetVisible(false);
    // One handler serves the whole row and finds the page by the sender's name, so these names
    // must match PAGE_BUTTONS.
    button.onClick = [this](forms::Control& sender) { ClickScreenButton(sender); };
    left += 97;
  }
  struct RecordButton {
    const char* name;
    const char* caption;
    int width;
  };
  constexpr RecordButton RECORD_BUTTON_ROW[] = {
      {"bCopy", "Copy", 70},     {"bPaste", "Paste", 70}, {"bMove", "Move", 70},
      {"bInsert", "Insert", 70}, {"bRemove", "Remove", 70}, {"bFindItem", "Find", 70},
      {"bFormation", "Set Formation", 110}, {"bFormationAll", "Set All Formations", 130},
  };
  left = 4;
  for (const RecordButton& record : RECORD_BUTTON_ROW) {
    forms::Button& button = main_.AddButton(record.name, {left, RECORD_BUTTON_TOP, record.width, 28}, record.caption);
    button.SetVisible(false);
    // Six pixels separate the buttons. The six of width 70 start at 4, 80, 156 and so on to 384,
    // which puts bFormation at 460 and bFormationAll at 460 + 116 = 576.
    left += record.width + 6;
  }
  Get<forms::Button>("bMove").SetEnabled(false);
  Get<forms::Button>("bCopy").onClick = [this](forms::Control&) { ClickCopy(); };
  Get<forms::Button>("bPaste").onClick = [this](forms::Control&) { ClickPaste(); };
  Get<forms::Button>("bMove").onClick = [this](forms::Control&) { ClickMove(); };
  Get<forms::Button>("bInsert").onClick = [this](forms::Control&) { ClickInsert(); };
  Get<forms::Button>("bRemove").onClick = [this](forms::Control&) { ClickRemove(); };
  Get<forms::Button>("bFindItem").onClick = [this](forms::Control&) { FindItem(); };
  Get<forms::Button>("bFormation").onClick = [this](forms::Control&) { SetFormation(); };
  Get<forms::Button>("bFormationAll").onClick = [this](forms::Control&) { SetAllFormations(); };
}

void DatabaseEditor::BuildPagePanels() {
  // All panels lie on the same spot, so showing one requires hiding the others; OpenPage and
  // OtherPage see to that.
  for (const char* name : PAGE_PANELS) main_.AddPanel(name, PAGE_PANEL).SetVisible(false);
  for (const PageButton& page : PAGE_BUTTONS) {
    // Devices, Pilots and Leaders have no slots and grow from 310 to 564 pixels in height. The
    // second and third location panels are not in this table and keep the lower height, which
    // leaves the slot grid visible below them.
    if (!page.slotGrid) Get<forms::Panel>(page.panel).SetBounds(FULL_PAGE_PANEL);
  }
  // The location page's three panels, each with the button to the next.
  struct LocationPanelButton {
    const char* panel;
    const char* button;
    const char* caption;
  };
  constexpr LocationPanelButton LOCATION_BUTTONS[] = {
      {"LocationsPanel", "bPage1", "Page Two"},
      {"LocationPanel2", "bPage2", "Page Three"},
      {"LocationPanel3", "bPage3", "Page One"},
  };
  for (const LocationPanelButton& entry : LOCATION_BUTTONS) {
    forms::Button& button =
        Get<forms::Panel>(entry.panel).AddButton(entry.button, {PAGE_PANEL.width - 96, 4, 90, 24}, entry.caption);
    // A button's number is that of the panel it sits on, not of the one it opens: bPage1 leads to
    // LocationPanel2, and bPage3 back to the first.
    button.onClick = [this](forms::Control& sender) { OtherPage(sender); };
  }
  // The half button of the location page's air groups, at the right of their heading.
  forms::Button& groups =
      Get<forms::Panel>("LocationsPanel").AddButton("lPage", {PAGE_PANEL.width - 96, 209, 90, 20}, "1-5");
  groups.onClick = [this](forms::Control& sender) { NextPage(sender); };
}

// Builds one grid of ten rows that the pages with slots share. Its controls are not entered in
// controlPage_, because they belong to no single page; their events go to whichever page is open.
void DatabaseEditor::BuildSlotGrid() {
  forms::Panel& grid = main_.AddPanel("WeaponsPanel", SLOT_GRID);
  grid.SetVisible(false);
  struct GridColumn {
    const char* header;
    // A control's name is this prefix plus the row number, as in "w_DC1" or "w_Facing10". The
    // digit directly after the prefix keeps "w_D1" apart from "w_DC1" and "w_DN1".
    const char* prefix;
    int left;
    int width;
    bool pickList;
    int maxLength = TYPED_TEXT_LENGTH;  // of an edit
  };
  // A turret count is typed in two digits.
  constexpr GridColumn GRID_COLUMNS[] = {
      {"Device", "w_DC", 56, 200, true},         {"Num", "w_NW", 260, 48, false},
      {"Facing", "w_Facing", 312, 100, true},    {"Ammo", "w_Ammo", 416, 52, false},
      {"Turrets", "w_Turrets", 472, 52, false, 2}, {"Armor", "w_Armor", 528, 56, false},
      {"Dev #", "w_DN", 588, 52, false},         {"Dis", "w_D", 644, 52, false},
  };
  forms::Button& half = grid.AddButton("bPage", {2, 2, 50, 20}, "1-10");
  // Stays disabled until a page whose slots come in two halves is open.
  half.SetEnabled(false);
  half.onClick = [this](forms::Control& sender) { NextPage(sender); };
  for (const GridColumn& column : GRID_COLUMNS) {
    grid.AddLabel(std::string("L") + column.prefix, {column.left, 4, column.width, 16}, column.header);
  }
  for (int row = 1; row <= 10; ++row) {
    // Rows are 22 pixels apart: row 1 starts at 24 and row 10 at 222, ending at 243, inside the
    // grid's height of 250.
    const int top = 24 + (row - 1) * 22;
    const std::string number = std::to_string(row);
    grid.AddLabel("w_L" + number, {2, top + 2, 52, 18}, "Wpn " + number);
    for (const GridColumn& column : GRID_COLUMNS) {
      const std::string name = column.prefix + number;
      const forms::Bounds bounds{column.left, top, column.width, 21};
      if (column.pickList) {
        forms::ComboBox& list = grid.AddComboBox(name, bounds);
        // Pick lists reach the page through StoreSlotDevice and edits through StoreSlot. In both
        // kinds onChange stores the value, while a second event, the opened list or the key press,
        // reports that the user is changing data.
        list.onChange = [this](forms::Control& sender) { ChangeMission(sender); };
        list.onDropDown = [this](forms::Control&) { DroppedDown(); };
      } else {
        forms::Edit& edit = grid.AddEdit(name, bounds);
        edit.SetMaxLength(column.maxLength);
        edit.onChange = [this](forms::Control& sender) { DeviceChange(sender); };
        edit.onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
      }
    }
  }
}

// Hooks up one container's controls and calls itself for nested panels, so controls at any depth
// are reached. Plain buttons match no branch and keep the handlers given in BuildPagePanels, such
// as those of bPage1 and lPage.
void DatabaseEditor::ConnectPageControls(RecordPage& page, forms::Container& container) {
  for (forms::Control* control : container.Children()) {
    // NameChanged and SelectCharacterData look the owner up here. The map holds plain pointers, so
    // both control and page must outlive its use.
    controlPage_[control] = &page;
    if (auto* panel = dynamic_cast<forms::Panel*>(control)) {
      ConnectPageControls(page, *panel);
    } else if (auto* edit = dynamic_cast<forms::Edit*>(control)) {
      edit->onKeyPress = [this](forms::Control&, char&) { ChangeMade(); };
      if (edit == page.NameEdit()) {
        // The name edit refreshes its line in the record list after each key and gets no onChange
        // here, so DataChange does not run for it. The other edits store their value through
        // DataChange.
        edit->onKeyUp = [this](forms::Control& sender) { NameChanged(sender); };
      } else {
        edit->onChange = [this](forms::Control& sender) { DataChange(sender); };
      }
    } else if (auto* list = dynamic_cast<forms::ComboBox*>(control)) {
      list->onChange = [this](forms::Control& sender) { SelectCharacterData(sender); };
      list->onDropDown = [this](forms::Control&) { DroppedDown(); };
    } else if (auto* radio = dynamic_cast<forms::RadioButton*>(control)) {
      // A placement switch counts as a change once the user reaches it, as an opened list does.
      radio->onEnter = [this](forms::Control&) { DroppedDown(); };
    }
  }
}

void DatabaseEditor::ResetEditorState() {
  // Both labels of a pair need the same text, otherwise the shadow would not match the letters
  // above it.
  Get<forms::Label>("Label102").SetCaption("Tolvarin");
  Get<forms::Label>("Label101").SetCaption("Tolvarin");
  Get<forms::Label>("Label100").SetCaption("Drossane");
  Get<forms::Label>("Label98").SetCaption("Drossane");
  // With no page open, list and button events have no effect until ShowLoadedSlot opens one. The
  // captions of the half buttons are not touched here; OpenPage sets them from these numbers.
  gCurrentPage = 0;
  gSlotPage = 1;
  gLocationGroupPage = 1;
}

void DatabaseEditor::ShowLoadedSlot() {
  // A record copied before the load must not be pasted into the newly loaded data. The null test
  // is needed for index 0 at least.
  for (const auto& page : pages_) {
    if (page) page->ForgetCopiedRecord();
  }
  for (const PageButton& button : PAGE_BUTTONS) Get<forms::Button>(button.button).SetVisible(true);
  for (const char* button : RECORD_BUTTONS) Get<forms::Button>(button).SetVisible(true);
  // Loading again reopens the page the user was on. After a reset gCurrentPage is 0, so the device
  // page opens.
  OpenPage(OpenedPage() != nullptr ? gCurrentPage : DEVICE_PAGE);
}

void DatabaseEditor::HideStartScreen() {
  for (const TitleLine& line : TITLE_LINES) {
    Get<forms::Label>(line.black).SetVisible(false);
    Get<forms::Label>(line.white).SetVisible(false);
  }
  // These are the pages marked slotHalves in PAGE_BUTTONS; a change to that column has to be made
  // here too.
  if (gCurrentPage == SHIP_CLASS_PAGE || gCurrentPage == SHIP_PAGE || gCurrentPage == LOCATION_PAGE) {
    Get<forms::Button>("bPage").SetEnabled(true);
  }
}

void DatabaseEditor::FindItem() { find_->DialogForm().Show(); }

// A formation set by the buttons is a change as a typed one is: without the flag Exit
// would close without asking and the formations would be lost.
void DatabaseEditor::SetFormation() {
  RecordPage* page = Page(LOCATION_PAGE);
  // Works on the location page's current record and leaves a record that is not editable
  // unchanged.
  if (page == nullptr || !page->Editable()) return;
  // The change flag is set only when SetFormationOf returns true, while the box is rewritten
  // either way.
  if (SetFormationOf(gLocationBuffer, page->CurrentRecord())) MarkDataChanged();
  ShowFormation(page->CurrentRecord());
}

// Works on the whole location buffer, so unlike SetFormation it does not ask whether the current
// record is editable. The box is then refreshed for the current record only.
void DatabaseEditor::SetAllFormations() {
  if (SetAllFormationsOf(gLocationBuffer)) MarkDataChanged();
  if (RecordPage* page = Page(LOCATION_PAGE)) ShowFormation(page->CurrentRecord());
}

void DatabaseEditor::ShowFormation(int record) {
  // Only the formation box is written: the rest of the page, the nearest base picked by a
  // typed base number included, stays as the user left it.
  Get<forms::Edit>("l_Formation").SetText(std::to_string(gLocationBuffer.GetUnsigned(LocationColumn::l_Formation, record)));
}

// Switches to a page in a fixed order: hide all page panels and the grid, reset the half button,
// let the page fill itself, then reveal what its row in PAGE_BUTTONS asks for. An unknown number
// returns before anything is hidden, so the present page stays in view.
void DatabaseEditor::OpenPage(int number) {
  RecordPage* page = Page(number);
  if (page == nullptr) return;
  for (const char* panel : PAGE_PANELS) Get<forms::Panel>(panel).SetVisible(false);
  Get<forms::Panel>("WeaponsPanel").SetVisible(false);
  forms::Button& half = Get<forms::Button>("bPage");
  half.SetEnabled(false);
  // A page without halves shows slots 1-10 whatever half another page was left on.
  LabelSlotRows(1);
  Get<forms::Button>("bFormation").SetVisible(false);
  Get<forms::Button>("bFormationAll").SetVisible(false);

  page->ShowPage();
  for (const PageButton& button : PAGE_BUTTONS) {
    if (button.page != number) continue;
    // The location page therefore opens on its first panel, even if the user left it on the second
    // or third.
    Get<forms::Panel>(button.panel).SetVisible(true);
    Get<forms::Panel>("WeaponsPanel").SetVisible(button.slotGrid);
    if (button.slotHalves) {
      half.SetEnabled(true);
      // Brings back the half chosen earlier. With gSlotPage at 2, going from Ships to Aircraft
      // labels the rows 1-10 and disables the button; going on to Classes labels them 11-20 again.
      LabelSlotRows(gSlotPage);
    }
  }
  if (number == LOCATION_PAGE) {
    Get<forms::Button>("lPage").SetCaption(gLocationGroupPage == 1 ? "1-5" : "6-10");
    Get<forms::Button>("bFormation").SetVisible(true);
    Get<forms::Button>("bFormationAll").SetVisible(true);
  }
  Get<forms::Panel>("ListPanel").SetVisible(true);
  for (const char* button : RECORD_BUTTONS) Get<forms::Button>(button).SetVisible(true);
  Get<forms::ListBox>("ListBox").SetFocus();
}

// Only the captions change; the controls keep their row names. For half 2 the label w_L3 reads
// "Wpn 13". A value other than 1 counts as the second half.
void DatabaseEditor::LabelSlotRows(int half) {
  Get<forms::Button>("bPage").SetCaption(half == 1 ? "1-10" : "11-20");
  for (int row = 1; row <= 10; ++row) {
    Get<forms::Label>("w_L" + std::to_string(row)).SetCaption("Wpn " + std::to_string(half == 1 ? row : row + 10));
  }
}

void DatabaseEditor::ClickScreenButton(forms::Control& sender) {
  for (const PageButton& button : PAGE_BUTTONS) {
    if (sender.Name() == button.button) OpenPage(button.page);
  }
}

// Serves both half buttons and tells them apart by name: lPage flips the air groups, and a
// different sender flips the slots.
void DatabaseEditor::NextPage(forms::Control& sender) {
  if (sender.Name() == "lPage") {
    gLocationGroupPage = gLocationGroupPage == 1 ? 2 : 1;
    Get<forms::Button>("lPage").SetCaption(gLocationGroupPage == 1 ? "1-5" : "6-10");
  } else {
    gSlotPage = gSlotPage == 1 ? 2 : 1;
    LabelSlotRows(gSlotPage);
  }
  // The record is shown again so that its fields match the new half. Apart from the ship class and
  // ship pages, the location page is the one redrawn.
  const int shown = (gCurrentPage == SHIP_CLASS_PAGE || gCurrentPage == SHIP_PAGE) ? gCurrentPage : LOCATION_PAGE;
  if (RecordPage* page = Page(shown)) page->ShowRecord();
}

// Each of the three button names makes exactly one comparison true, so one location panel shows
// and the other two are hidden. The slot grid is left as it is.
void DatabaseEditor::OtherPage(forms::Control& sender) {
  const std::string& name = sender.Name();
  Get<forms::Panel>("LocationsPanel").SetVisible(name == "bPage3");
  Get<forms::Panel>("LocationPanel2").SetVisible(name == "bPage1");
  Get<forms::Panel>("LocationPanel3").SetVisible(name == "bPage2");
}

// Like the record button handlers below, does nothing while no page is open.
void DatabaseEditor::ListBoxClick() {
  if (RecordPage* page = OpenedPage()) page->ShowRecord();
}

void DatabaseEditor::ListBoxTextChange() {
  if (RecordPage* page = OpenedPage()) page->GoToNumber();
}

void DatabaseEditor::ClickInsert() {
  if (RecordPage* page = OpenedPage()) page->InsertRecord();
}

void DatabaseEditor::ClickRemove() {
  if (RecordPage* page = OpenedPage()) page->RemoveRecord();
}

void DatabaseEditor::ClickMove() {
  if (RecordPage* page = OpenedPage()) page->MoveRecord();
}

void DatabaseEditor::ClickCopy() {
  if (RecordPage* page = OpenedPage()) page->CopyRecord();
}

void DatabaseEditor::ClickPaste() {
  if (RecordPage* page = OpenedPage()) page->PasteRecord();
}

// Goes to the open page, not to the owner in controlPage_; the page receives the control itself
// and works out which field it is.
void DatabaseEditor::DataChange(forms::Control& sender) {
  if (RecordPage* page = OpenedPage()) page->StoreField(sender);
}

void DatabaseEditor::NameChanged(forms::Control& sender) {
  auto owner = controlPage_.find(&sender);
  // find is used because operator[] would add an empty entry for an unknown control, and its null
  // page would then be called.
  if (owner != controlPage_.end()) owner->second->UpdateListLine();
}

void DatabaseEditor::DeviceChange(forms::Control& sender) {
  if (RecordPage* page = OpenedPage()) page->StoreSlot(sender);
}

// Serves the Device and Facing lists of the slot grid, the two columns marked as pick lists.
void DatabaseEditor::ChangeMission(forms::Control& sender) {
  if (RecordPage* page = OpenedPage()) page->StoreSlotDevice(sender);
}

void DatabaseEditor::SelectCharacterData(forms::Control& sender) {
  auto owner = controlPage_.find(&sender);
  auto* list = dynamic_cast<forms::ComboBox*>(&sender);
  // Needs both a recorded owner and a sender that really is a combo box; otherwise the event is
  // dropped.
  if (owner != controlPage_.end() && list != nullptr) owner->second->SelectPickList(*list);
}

// The shared program code is instantiated with this form class, and its result becomes the exit
// code of the process through main.
int RunDatabaseEditor(int argc, char** argv) { return RunEditorProgram<DatabaseEditor>(argc, argv); }
