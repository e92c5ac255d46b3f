/*
 * Builds the scenario page and the AI module page from tables and carries values between their
 * controls and the campaign image. Each table row ties a control's name to a campaign field, so
 * showing looks controls up by name and storing finds the field from the sender's name. Module
 * fields are read and written at gModuleIndex, which ClickModule sets before it refills the module
 * page. Input arrives in DataEntry or ClickCombo, goes into gCampaignBuffer at once and marks the
 * data changed only when the image differs afterwards. The pages must be built before anything is
 * shown, since the lookups expect the controls to exist.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "dbfiles/code_tables.h"
#include "scenedit/editor_state.h"
#include "scenedit/layout.h"
#include "scenedit/main_form.h"
#include "scenedit/record_names.h"
#include "scenedit/scenario_files.h"

namespace {

using F = CampaignField;

constexpr EntryRange LOCATION_NUMBER = {0, LAST_PICK_LOCATION};
constexpr EntryRange MAP_HEX = {0, 150};
// Points may be negative, so the whole signed 16-bit range is allowed.
constexpr EntryRange POLITICAL_POINTS = {-32768, 32767};
// The game reads these 16-bit fields signed: above 32767 they would turn negative.
constexpr EntryRange SIGNED_COUNT = {0, 32767};

// A number edit of the scenario or module page and the campaign field it stores into;
// module fields store into the entry of the module shown.
struct SettingEdit {
  // The control's name; with "L" in front it names the caption label, so "tTopX" goes with
  // "LtTopX".
  const char* edit;
  F field;
  const char* label;  // the caption beside the edit
  const char* name;   // the field as a refusal names it
  EntryRange range;
  const char* nameLabel;  // shows the location's name, for location numbers
};

// BuildScenarioPage picks entries by position: 0-3 are date and length, 4 the bombs, 5-8 the map
// window, 9-14 the Japanese group and 15-20 the Allied group. An entry inserted or moved here
// shifts the layout unless those indexes change too.
const SettingEdit SCENARIO_EDITS[] = {
    {"tStartDay", F::tStartDay, "Beginning Day:", "Beginning Day", {1, 31}, nullptr},
    {"tStartMonth", F::tStartMonth, "Beginning Month:", "Beginning Month", {1, 12}, nullptr},
    {"tStartYear", F::tStartYear, "Beginning Year:", "Beginning Year (two digits)", {0, 99}, nullptr},
    {"tNumberTurns", F::tNumberTurns, "Number Turns:", "Number Turns", {1, 32767}, nullptr},
    {"tAtomicBombs", F::tAtomicBombs, "Num A-Bombs:", "Num A-Bombs", SIGNED_COUNT, nullptr},
    {"tTopX", F::tTopX, "Left X:", "Left X", MAP_HEX, nullptr},
    {"tTopY", F::tTopY, "Top Y:", "Top Y", MAP_HEX, nullptr},
    {"tBottomX", F::tBottomX, "Right X:", "Right X", MAP_HEX, nullptr},
    {"tBottomY", F::tBottomY, "Bottom Y:", "Bottom Y", MAP_HEX, nullptr},
    {"tJapMainBase0", F::tJapMainBase0, "Home Base:", "Japanese Home Base", LOCATION_NUMBER, "HB1"},
    {"tJapMainBase1", F::tJapMainBase1, "Main Base 1:", "Japanese Main Base 1", LOCATION_NUMBER, "HB2"},
    {"tJapMainBase2", F::tJapMainBase2, "Main Base 2:", "Japanese Main Base 2", LOCATION_NUMBER, "HB3"},
    {"tJapMainBase3", F::tJapMainBase3, "Main Base 3:", "Japanese Main Base 3", LOCATION_NUMBER, "HB4"},
    {"PPJ", F::PPJ, "Start Politics:", "Japanese Start Politics", POLITICAL_POINTS, nullptr},
    {"PTJ", F::PTJ, "Per/Turn:", "Japanese Politics Per/Turn", POLITICAL_POINTS, nullptr},
    {"tAlliedMainBase0", F::tAlliedMainBase0, "Home Base:", "Allied Home Base", LOCATION_NUMBER, "HB5"},
    {"tAlliedMainBase1", F::tAlliedMainBase1, "Main Base 1:", "Allied Main Base 1", LOCATION_NUMBER, "HB6"},
    {"tAlliedMainBase2", F::tAlliedMainBase2, "Main Base 2:", "Allied Main Base 2", LOCATION_NUMBER, "HB7"},
    {"tAlliedMainBase3", F::tAlliedMainBase3, "Main Base 3:", "Allied Main Base 3", LOCATION_NUMBER, "HB8"},
    {"PPA", F::PPA, "Start Politics:", "Allied Start Politics", POLITICAL_POINTS, nullptr},
    {"PTA", F::PTA, "Per/Turn:", "Allied Politics Per/Turn", POLITICAL_POINTS, nullptr},
};

// Top to bottom as on the module page. Here the order sets only the rows, as no code picks these
// entries by position.
const SettingEdit MODULE_EDITS[] = {
    {"tPrimaryHQ", F::tPrimaryHQ, "Primary HQ:", "Primary HQ", LOCATION_NUMBER, "PrimaryHQLabel"},
    {"AdvanceBaseText", F::AdvanceBaseText, "Advance Base:", "Advance Base", LOCATION_NUMBER, "AdvanceBaseLabel"},
    {"AirHQText", F::AirHQText, "Air HQ:", "Air HQ", LOCATION_NUMBER, "AirHQLabel"},
    {"uk1", F::uk1, "Base Unit:", "Base Unit", SIGNED_COUNT, nullptr},
    {"uk2", F::uk2, "March Threshold:", "March Threshold", SIGNED_COUNT, nullptr},
    // The stage the computer's theatre plan is set to every day while above 0 (0-4;
    // above 2 the plan executes).
    {"uk3", F::uk3, "Plan Stage:", "Plan Stage", {0, 4}, nullptr},
    // Kept with the module; the game reads it but no rule uses it.
    {"uk4", F::uk4, "Unused:", "Unused", SIGNED_COUNT, nullptr},
};

struct TextEdit {
  const char* edit;
  F field;
  const char* label;
  // Limits typing in the edit; StoreText also cuts the text to the width of the field.
  int maxLength;
};
// The password has to follow the author directly, because the layout keeps the row only after the
// author.
const TextEdit TEXT_EDITS[] = {
    {"tComment", F::tComment, "Comment (max 30 char):", 30},
    {"tAuthor", F::tAuthor, "Author (max 30 char):", 30},
    {"tPassword", F::tPassword, "Password (max 10 char):", 10},
};

// A combo of the two pages and the field that holds its item index.
struct SettingCombo {
  const char* combo;
  // The item's position is the stored value, so reordering a combo's items would change what
  // existing files mean.
  F field;
  const char* label;
};
const SettingCombo SCENARIO_COMBOS[] = {
    {"cWeather", F::cWeather, "Weather:"},
    {"cKamikaze", F::cKamikaze, "Kamikaze Avail:"},
    {"cIJProduction", F::cIJProduction, "IJ Production:"},
    {"cUSProduction", F::cUSProduction, "Allied Production:"},
    {"cDamageShips", F::cDamageShips, "Score dam ships:"},
    {"cUseAI", F::cUseAI, "Use Scenario AI:"},
    {"ActivateSoviets", F::ActivateSoviets, "Activate Soviets:"},
    {"cZone0", F::cZone0, "North East AI:"},
    {"cZone1", F::cZone1, "East AI:"},
    {"cZone2", F::cZone2, "South East AI:"},
    {"cZone3", F::cZone3, "South AI:"},
    {"cZone4", F::cZone4, "South West AI:"},
    {"cZone5", F::cZone5, "West AI:"},
    {"cZone6", F::cZone6, "North West AI:"},
};
// Kept apart from the scenario combos because the module page fills and shows each of these in its
// own way.
const SettingCombo MODULE_COMBOS[] = {
    {"cCarrierPriority", F::cCarrierPriority, "Carrier Priority:"},
    {"cMainBase", F::cMainBase, "Main Base:"},
    {"cZone", F::cZone, "Zone:"},
};

// Ties each button to the panel it opens and the heading shown for it; ClickDetail needs all three
// together.
struct DetailPage {
  const char* button;
  const char* caption;
  const char* panel;
  const char* title;
};
const DetailPage DETAIL_PAGES[] = {
    {"sBasesButton", "Bases", "BasesPanel", "BASES"},
    {"sUnitsButton", "Units", "UnitsPanel", "UNITS"},
    {"sGroupsButton", "Groups", "GroupsPanel", "GROUPS"},
    {"sGarrisonButton", "Unit Garrison", "GarrisonPanel", "UNIT GARRISON"},
    {"sGroupGarButton", "Group Garrison", "AirGarPanel", "GROUP GARRISON"},
};

// Edits and their labels that are built and filled like the rest but not shown, so the values from
// the file remain in the image.
const char* const HIDDEN_CONTROLS[] = {"tPassword", "LtPassword", "tAtomicBombs", "LtAtomicBombs"};

// Copies a table of texts into the vector of strings that SetItems takes.
std::vector<std::string> Items(const auto& texts) { return std::vector<std::string>(texts.begin(), texts.end()); }

// Searches both tables, as edits of both pages store through the same path; null for a name in
// neither.
const SettingEdit* FindSettingEdit(const std::string& name) {
  for (const SettingEdit& edit : SCENARIO_EDITS) {
    if (name == edit.edit) return &edit;
  }
  for (const SettingEdit& edit : MODULE_EDITS) {
    if (name == edit.edit) return &edit;
  }
  return nullptr;
}

// The field's own description decides this, so a table entry needs no flag for it.
bool IsModuleField(F field) { return FieldOf(field).perModule != 0; }

int64_t StoredNumber(F field) {
  if (IsModuleField(field)) {
    // A module entry is read by the signedness of its column, so a negative value shows as
    // negative and not as a large positive number.
    return FieldOf(field).type == ColumnType::SIGNED ? gCampaignBuffer.GetModuleSigned(field, gModuleIndex)
                                                     : gCampaignBuffer.GetModuleUnsigned(field, gModuleIndex);
  }
  return gCampaignBuffer.Get(field);
}

// Stores a value into the field (the module shown's entry for module fields); true when
// the image changed.
bool StoreNumber(F field, int64_t number) {
  // Change is judged by reading the field back, not by comparing with the number passed in, so
  // only a difference that reached the image counts.
  const int64_t before = StoredNumber(field);
  if (IsModuleField(field)) {
    gCampaignBuffer.SetModule(field, gModuleIndex, 0, number);
  } else {
    gCampaignBuffer.Set(field, number);
  }
  return StoredNumber(field) != before;
}

// Writes the text and its terminator into the field; the bytes after the terminator
// stay as they were.
bool StoreText(F field, const std::string& text) {
  const CampaignFieldInfo& info = FieldOf(field);
  // Keeps one byte for the terminator: a field 11 bytes wide takes at most 10 characters. The
  // width must be at least 1, or the subtraction would wrap around.
  const std::size_t length = std::min<std::size_t>(text.size(), info.width - 1u);
  std::span<uint8_t> bytes = gCampaignBuffer.Bytes().subspan(info.offset, info.width);
  bool changed = false;
  // Runs one step past the text to write the terminator. Storing "Abc" over "Abcdef" leaves the
  // first three bytes equal, puts a zero over the "d" and so reports a change, while "ef" stays
  // behind it.
  for (std::size_t i = 0; i <= length; ++i) {
    const uint8_t byte = i < length ? static_cast<uint8_t>(text[i]) : uint8_t{0};
    // Has to be compared before the byte is overwritten on the next line.
    changed = changed || bytes[i] != byte;
    bytes[i] = byte;
  }
  return changed;
}

}  // namespace

void ScenarioEditor::BuildScenarioPage() {
  forms::Panel& page = main_.AddPanel("CamDataPanel", PAGE_PANEL);
  page.SetVisible(false);
  page.SetBackgroundColour(PAGE_COLOUR);
  constexpr int LEFT_A = 8;
  constexpr int LEFT_B = 282;
  // Returns the label so that the side headings can be made bold; the other callers ignore it.
  const auto label = [&page](const std::string& name, int left, int row, int width, const std::string& caption) {
    return &page.AddLabel(name, RowBounds(left, row, width), caption);
  };

  // The title and author take the whole width above both columns.
  int row = 0;
  for (const TextEdit& text : TEXT_EDITS) {
    label(std::string("L") + text.edit, LEFT_A, row, 160, text.label);
    forms::Edit& edit = page.AddEdit(text.edit, RowBounds(LEFT_A + 162, row, 240));
    edit.SetMaxLength(text.maxLength);
    ConnectEdit(edit, false);
    // The hidden password shares the author's row.
    if (text.field != F::tAuthor) ++row;
  }
  // The comment is on row 0 and the author on row 1, which leaves row at 2; one more row of space
  // starts both columns on row 3.
  const int firstColumnRow = row + 1;
  const auto numberEdit = [&](const SettingEdit& setting, int left, int row, int labelWidth) {
    label(std::string("L") + setting.edit, left, row, labelWidth, setting.label);
    forms::Edit& edit = page.AddEdit(setting.edit, RowBounds(left + labelWidth + 2, row, 56));
    edit.SetMaxLength(7);
    // The range is registered with the edit here, and DataEntry later gets its number through
    // checked_.Read.
    checked_.Add(edit, setting.name, setting.range);
    ConnectEdit(edit, false);
    if (setting.nameLabel != nullptr) {
      // Room for a whole name of 20 characters in bold.
      forms::Label& name = page.AddLabel(setting.nameLabel, RowBounds(left + labelWidth + 62, row, 200));
      name.SetFont({"", 0, true, false});
    }
  };
  const auto combo = [&](const SettingCombo& setting, int left, int row, std::vector<std::string> items) {
    label(std::string("L") + setting.combo, left, row, 118, setting.label);
    forms::ComboBox& box = page.AddComboBox(setting.combo, RowBounds(left + 120, row, 146));
    box.SetItems(std::move(items));
    box.onChange = [this](forms::Control& sender) { ClickCombo(sender); };
    box.onDropDown = [this](forms::Control&) { DroppedDown(); };
  };

  // Left column: date and length, options, the computer opponent, the module buttons.
  row = firstColumnRow;
  // Rows 3 to 6 of the left column.
  for (int i = 0; i < 4; ++i) numberEdit(SCENARIO_EDITS[i], LEFT_A, row++, 118);
  for (const SettingCombo& setting : SCENARIO_COMBOS) {
    // Relies on cZone0 to cZone6 being consecutive values of CampaignField.
    const bool zone = setting.field >= F::cZone0 && setting.field <= F::cZone6;
    // The seven zone switches share one hidden row.
    combo(setting, LEFT_A, zone ? row : row++,
          setting.field == F::cWeather ? Items(WEATHER_ITEMS) : Items(YES_NO_ITEMS));
    // The row does not advance for these combos, so the heading of the Japanese modules takes the
    // same row; they must stay hidden or they would cover it.
    if (zone) {
      Get<forms::ComboBox>(setting.combo).SetVisible(false);
      Get<forms::Label>(std::string("L") + setting.combo).SetVisible(false);
    }
    // Also placed without advancing the row, so it lies under the next combo, "Use Scenario AI:".
    // That works only while HIDDEN_CONTROLS names this edit and its label.
    if (setting.field == F::cDamageShips) numberEdit(SCENARIO_EDITS[4], LEFT_A, row, 118);
  }
  label("LJapaneseModules", LEFT_A, row++, 200, "Japanese AI Modules:");
  for (int side = 0; side < 2; ++side) {
    if (side == 1) label("LAlliedModules", LEFT_A, row++, 200, "Allied AI Modules:");
    for (int i = 0; i < 4; ++i) {
      // The number becomes the last character of the button's name, and ClickModule reads it back
      // from there. It must stay a single digit.
      const int module = side * FIRST_ALLIED_MODULE + i;
      // Two buttons to a row: i = 3 gives the left edge 8 + 134 = 142, one row below the first
      // pair.
      const forms::Bounds bounds{LEFT_A + (i % 2) * 134, FIRST_ROW_TOP + (row + i / 2) * ROW_HEIGHT, 130, 21};
      forms::Button& button = page.AddButton("bModule" + std::to_string(module), bounds,
                                             std::string(MODULE_NAMES[static_cast<std::size_t>(module)]));
      button.onClick = [this](forms::Control& sender) { ClickModule(sender); };
    }
    // Skips the two rows that the four buttons of this side fill.
    row += 2;
  }
  forms::Button& pilots = page.AddButton("sPilotButton", RowBounds(LEFT_A, row, 130), "Pilots");
  pilots.onClick = [this](forms::Control& sender) { ClickModule(sender); };

  // Right column: the map window, each side's main bases and political points.
  row = firstColumnRow;
  // The right column starts again at row 3, with the map window on rows 3 to 6.
  for (int i = 5; i < 9; ++i) numberEdit(SCENARIO_EDITS[i], LEFT_B, row++, 90);
  for (int side = 0; side < 2; ++side) {
    forms::Label* heading = label(side == 0 ? "LJapanese" : "LAllied", LEFT_B, row++, 200,
                                  side == 0 ? "Japanese -" : "Allied -");
    heading->SetFont({"", 0, true, false});
    // Each side has six edits in a row in the table: four bases, then two political values. Side 1
    // with i = 0 gives entry 15, the Allied home base.
    for (int i = 0; i < 6; ++i) numberEdit(SCENARIO_EDITS[9 + side * 6 + i], LEFT_B, row++, 90);
  }
  // Has to come last, because the names are looked up among controls already built and the result
  // is used without a null test.
  for (const char* name : HIDDEN_CONTROLS) main_.FindControl(name)->SetVisible(false);
}

void ScenarioEditor::BuildModulePage() {
  forms::Panel& page = main_.AddPanel("ModulePanel", PAGE_PANEL);
  page.SetVisible(false);
  // It covers the scenario page, which stays open beneath it.
  page.SetBackgroundColour(PAGE_COLOUR);
  page.BringToFront();
  constexpr int LEFT_A = 8;
  constexpr int LEFT_B = 390;
  // Wide enough for a location's whole 20-letter name.
  constexpr int COMBO_WIDTH = 200;
  // Built without a caption; ClickModule fills it with the name of the module chosen.
  forms::Label& title = page.AddLabel("ModuleLabel", RowBounds(LEFT_A, 0, 260));
  title.SetFont({"", 16, true, false});
  int row = 1;
  for (const SettingEdit& setting : MODULE_EDITS) {
    page.AddLabel(std::string("L") + setting.edit, RowBounds(LEFT_A, row, 110), setting.label);
    forms::Edit& edit = page.AddEdit(setting.edit, RowBounds(LEFT_A + 112, row, 60));
    edit.SetMaxLength(7);
    checked_.Add(edit, setting.name, setting.range);
    ConnectEdit(edit, false);
    if (setting.nameLabel != nullptr) {
      forms::Label& name = page.AddLabel(setting.nameLabel, RowBounds(LEFT_A + 176, row, 200));
      name.SetFont({"", 0, true, false});
    }
    ++row;
  }
  // The combos start beside the first edit, in the right half of the page.
  row = 1;
  for (const SettingCombo& setting : MODULE_COMBOS) {
    page.AddLabel(std::string("L") + setting.combo, RowBounds(LEFT_B, row, 100), setting.label);
    forms::ComboBox& box = page.AddComboBox(setting.combo, RowBounds(LEFT_B + 102, row, COMBO_WIDTH));
    if (setting.field == F::cCarrierPriority) box.SetItems(Items(CARRIER_PRIORITY_ITEMS));
    if (setting.field == F::cZone) box.SetItems(Items(MODULE_ZONE_ITEMS));
    if (setting.field == F::cMainBase) {
      // Placeholders that make the four choices exist from the start; FillModuleMainBaseCombo
      // replaces them with the names of the side's bases.
      box.SetItems({"00 - Home Base", "01 - Main Base 1", "02 - Main Base 2", "03 - Main Base 3"});
    }
    box.onChange = [this](forms::Control& sender) { ClickCombo(sender); };
    box.onDropDown = [this](forms::Control&) { DroppedDown(); };
    ++row;
  }
  // Starts as "BASES", and ClickDetail changes it with the detail panel. The seven edits end on
  // row 7, so row 8 is free for it.
  forms::Label& pageTitle = page.AddLabel("PageLabel", RowBounds(LEFT_A, 8, 260), "BASES");
  pageTitle.SetFont({"", 14, true, false});
  int left = LEFT_A;
  for (const DetailPage& detail : DETAIL_PAGES) {
    forms::Button& button = page.AddButton(detail.button, RowBounds(left, 9, 104), detail.caption);
    button.onClick = [this](forms::Control& sender) { ClickDetail(sender); };
    // Buttons 104 wide at steps of 108: the left edges are 8, 116, 224, 332 and 440.
    left += 108;
  }
  forms::Button& done = page.AddButton("Button8", {PAGE_PANEL.width - 90, 4, 80, 24}, "Done");
  done.onClick = [this](forms::Control&) { ClickDoneModule(); };
}

// Goes through checked_ and not straight to the edit, so that DataEntry can tell a shown number
// from a typed one.
void ScenarioEditor::ShowNumber(const std::string& edit, int64_t number) {
  checked_.Show(Get<forms::Edit>(edit), std::to_string(number));
}

// The text comes from the location image, so the label is a lookup and never a value to be stored.
void ScenarioEditor::ShowNameLabel(const std::string& label, int64_t location) {
  Get<forms::Label>(label).SetCaption(LocationName(static_cast<int>(location)));
}

// Refills both pages from the images, as is needed whenever their contents are replaced. The
// module page is included, at the current gModuleIndex, so it cannot keep numbers of the previous
// slot.
void ScenarioEditor::ShowScenarioHeader() {
  ShowLocationPickList();
  FillModuleMainBaseCombo();
  for (const SettingCombo& setting : SCENARIO_COMBOS) {
    // Read signed, so a stored -1 reaches the combo as -1 and not as a large index.
    Get<forms::ComboBox>(setting.combo).SetItemIndex(static_cast<int>(gCampaignBuffer.GetSigned(setting.field)));
  }
  for (const TextEdit& text : TEXT_EDITS) {
    checked_.Show(Get<forms::Edit>(text.edit), std::string(gCampaignBuffer.GetText(text.field)));
  }
  for (const SettingEdit& setting : SCENARIO_EDITS) {
    ShowNumber(setting.edit, StoredNumber(setting.field));
    if (setting.nameLabel != nullptr) ShowNameLabel(setting.nameLabel, StoredNumber(setting.field));
  }
  ShowModuleFields();
}

// Refills the module page's edits and two of its combos for gModuleIndex. The main base combo is
// left to FillModuleMainBaseCombo, because its items depend on the side and must be in place
// before its index is set.
void ScenarioEditor::ShowModuleFields() {
  for (const SettingEdit& setting : MODULE_EDITS) {
    ShowNumber(setting.edit, StoredNumber(setting.field));
    if (setting.nameLabel != nullptr) ShowNameLabel(setting.nameLabel, StoredNumber(setting.field));
  }
  Get<forms::ComboBox>("cCarrierPriority")
      .SetItemIndex(gCampaignBuffer.GetModuleSigned(F::cCarrierPriority, gModuleIndex));
  Get<forms::ComboBox>("cZone").SetItemIndex(gCampaignBuffer.GetModuleSigned(F::cZone, gModuleIndex));
}

void ScenarioEditor::FillModuleMainBaseCombo() {
  // Picks the half of MAIN_BASES that belongs to the module's side: the first four entries for a
  // Japanese module, the last four for an Allied one.
  const int first = gModuleIndex < FIRST_ALLIED_MODULE ? 0 : 4;
  constexpr F MAIN_BASES[] = {F::tJapMainBase0,    F::tJapMainBase1,    F::tJapMainBase2,    F::tJapMainBase3,
                              F::tAlliedMainBase0, F::tAlliedMainBase1, F::tAlliedMainBase2, F::tAlliedMainBase3};
  std::vector<std::string> items;
  for (int k = first; k < first + 4; ++k) {
    const int location = static_cast<int>(gCampaignBuffer.GetUnsigned(MAIN_BASES[k]));
    // An entry with neither name nor type still adds an item, so the item positions keep matching
    // the stored index 0 to 3.
    items.push_back(LocationName(location) + " " + LocationTypeText(location));
  }
  forms::ComboBox& combo = Get<forms::ComboBox>("cMainBase");
  combo.SetItems(std::move(items));
  // Set after the items. The field holds a position among the four bases, not a location number:
  // index 2 of an Allied module means tAlliedMainBase2, whatever location that holds.
  combo.SetItemIndex(static_cast<int>(gCampaignBuffer.GetModuleUnsigned(F::cMainBase, gModuleIndex)));
}

// Beside the key presses and drop-downs, a store that changed the image marks the data
// changed, so that an edit made without a key (a paste with the mouse) is still asked
// about before Exit.
void ScenarioEditor::DataEntry(forms::Control& sender) {
  auto* edit = dynamic_cast<forms::Edit*>(&sender);
  // While checked_ is showing, the text comes from the image and not from the user, so it must not
  // be stored back.
  if (edit == nullptr || checked_.Showing()) return;
  // Text edits are handled first, since they were never registered with checked_ as numbers; their
  // text is stored as typed, up to the field's width.
  for (const TextEdit& text : TEXT_EDITS) {
    if (sender.Name() == text.edit) {
      if (StoreText(text.field, edit->Text())) MarkDataChanged();
      return;
    }
  }
  // Without a number, as when checked_ does not accept the text, the image keeps the last value
  // stored.
  if (const std::optional<int64_t> number = checked_.Read(*edit)) StoreScenarioField(*edit, *number);
}

void ScenarioEditor::StoreScenarioField(forms::Edit& edit, int64_t number) {
  const SettingEdit* setting = FindSettingEdit(edit.Name());
  if (setting == nullptr) return;
  if (StoreNumber(setting->field, number)) MarkDataChanged();
  // Reads the number back from the image, so the name beside the edit belongs to what is stored.
  // It is renewed even when the value did not change.
  if (setting->nameLabel != nullptr) ShowNameLabel(setting->nameLabel, StoredNumber(setting->field));
}

void ScenarioEditor::ClickCombo(forms::Control& sender) {
  auto* combo = dynamic_cast<forms::ComboBox*>(&sender);
  if (combo == nullptr) return;
  // True means that the combo was recognised, whether or not its value changed, so the loops below
  // stop at the first match.
  const auto store = [&](const SettingCombo& setting) {
    if (sender.Name() != setting.combo) return false;
    // For a combo of the module page this writes the entry of the module shown, as StoreNumber
    // looks at the field and not at the page.
    if (StoreNumber(setting.field, combo->ItemIndex())) MarkDataChanged();
    return true;
  };
  for (const SettingCombo& setting : SCENARIO_COMBOS) {
    if (store(setting)) return;
  }
  for (const SettingCombo& setting : MODULE_COMBOS) {
    if (store(setting)) return;
  }
}

void ScenarioEditor::ClickModule(forms::Control& sender) {
  if (sender.Name() == "sPilotButton") {
    // The pool page replaces the scenario page, unlike the module page, which only covers it;
    // ClickDoneModule brings the scenario page back.
    Get<forms::Panel>("CamDataPanel").SetVisible(false);
    Get<forms::Panel>("PilotPanel").SetVisible(true);
    ShowPilotPoolPage();
    return;
  }
  const std::string& name = sender.Name();
  // Accepts "bModule" and exactly one more character. Other senders, such as the background of the
  // pool page, end here.
  if (name.rfind("bModule", 0) != 0 || name.size() != 8) return;
  const int module = name[7] - '0';
  if (module < 0 || module >= MODULE_COUNT) return;
  Get<forms::Panel>("ModulePanel").SetVisible(true);
  Get<forms::Panel>("ModulePanel").BringToFront();
  // Has to be set before the refills below, which read and fill the module page for this index.
  gModuleIndex = module;
  // The cast relies on the name test above: only the module buttons carry such names.
  Get<forms::Label>("ModuleLabel").SetCaption(static_cast<forms::Button&>(sender).Caption());
  ShowModuleFields();
  // Refilled at each click, because the side may differ from the last module's and the main bases
  // may have been edited on the scenario page since.
  FillModuleMainBaseCombo();
  // The lists of all detail pages are filled here, so whichever panel is open already belongs to
  // the new module.
  ShowAssaultEngineerLists();
  ShowBaseAirLists();
  ShowGroupsSupportLists();
  ShowGarrisonBaseLists();
}

// Serves the Done buttons of both pages, so it hides both without asking which was open. The
// scenario page is shown again for the pool page's sake; beneath the module page it was visible
// all along.
void ScenarioEditor::ClickDoneModule() {
  Get<forms::Panel>("ModulePanel").SetVisible(false);
  Get<forms::Panel>("PilotPanel").SetVisible(false);
  Get<forms::Panel>("CamDataPanel").SetVisible(true);
}

void ScenarioEditor::ClickDetail(forms::Control& sender) {
  // Stays null for a sender that is none of the detail buttons, and then the open panel is left
  // alone.
  const DetailPage* chosen = nullptr;
  for (const DetailPage& detail : DETAIL_PAGES) {
    if (sender.Name() == detail.button) chosen = &detail;
  }
  if (chosen == nullptr) return;
  // Comparing addresses leaves exactly one detail panel visible, since chosen points into the same
  // table.
  for (const DetailPage& detail : DETAIL_PAGES) Get<forms::Panel>(detail.panel).SetVisible(&detail == chosen);
  Get<forms::Panel>("PilotPanel").SetVisible(false);
  Get<forms::Label>("PageLabel").SetCaption(chosen->title);
  const std::string panel = chosen->panel;
  if (panel == "BasesPanel") ShowBaseAirLists();
  if (panel == "UnitsPanel") ShowAssaultEngineerLists();
  if (panel == "GroupsPanel") ShowGroupsSupportLists();
  // The two garrison panels are filled by one call, so either button renews both.
  if (panel == "GarrisonPanel" || panel == "AirGarPanel") ShowGarrisonBaseLists();
}
