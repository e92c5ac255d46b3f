/*
 * Builds the pilot pool page as a grid of number edits, one row per nationality and one column per
 * campaign field, and moves numbers between the grid and gCampaignBuffer. Two tables drive
 * building, showing and storing alike, and an edit's name is the only link from a control back to
 * its campaign entry. BuildPilotPage has to run before ShowPilotPoolPage, which looks the edits up
 * by name. A typed number passes through checked_ in PilotChange and then into the image in
 * memory; nothing here writes a file.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "scenedit/editor_state.h"
#include "scenedit/layout.h"
#include "scenedit/main_form.h"
#include "scenedit/scenario_files.h"

namespace {

using F = CampaignField;

// The nationalities with a row, top to bottom; codes 0, 3 and 19 have none.
struct PoolRow {
  int nationality;
  const char* label;
};
const PoolRow POOL_ROWS[] = {
    {1, "IJ Army -"},     {2, "IJ Navy -"},      {4, "US Navy -"},     {5, "US Army -"},
    {6, "US Marines -"},  {7, "Australian -"},   {8, "New Zealand -"}, {9, "British -"},
    {10, "French -"},     {11, "Dutch -"},       {12, "Chinese -"},    {13, "Soviet -"},
    {14, "Indian -"},     {15, "Commonwealth -"}, {16, "Philippines -"}, {17, "Communist Chinese -"},
    {18, "Canada -"},
};
// The row with this code gets a label and edits like the others and they are only made invisible,
// so showing and finding edits need no special case for it.
constexpr int HIDDEN_NATIONALITY = 17;

struct PoolColumn {
  // Has to differ between the columns, because it is all that tells the edits of one row apart.
  char prefix;
  F field;
  const char* label;
  const char* name;
  EntryRange range;
};
const PoolColumn POOL_COLUMNS[] = {
    // The game counts the pool in 32 bits, so the whole 16-bit field is usable.
    {'P', F::P, "In Pool:", "In Pool", {0, 65535}},
    {'E', F::E, "Starting Experience:", "Starting Experience", {0, 99}},
    // The game reads the rate signed.
    {'R', F::R, "Replacement Rate:", "Replacement Rate", {0, 32767}},
};

// The code follows the prefix without padding: column 'P' and nationality 4 give "P4".
std::string EditName(const PoolColumn& column, int nationality) {
  return std::string(1, column.prefix) + std::to_string(nationality);
}

// The column and nationality of one of the page's edits.
std::optional<std::pair<const PoolColumn*, int>> FindPoolEdit(const std::string& name) {
  for (const PoolColumn& column : POOL_COLUMNS) {
    for (const PoolRow& row : POOL_ROWS) {
      // Builds each possible name and compares it, so the naming rule stays in EditName alone;
      // "R18" matches only the replacement rate of the Canada row.
      if (name == EditName(column, row.nationality)) return std::pair{&column, row.nationality};
    }
  }
  return std::nullopt;
}

}  // namespace

void ScenarioEditor::BuildPilotPage() {
  forms::Panel& page = main_.AddPanel("PilotPanel", PAGE_PANEL);
  page.SetVisible(false);
  page.SetBackgroundColour(PAGE_COLOUR);
  // A click on the background opens nothing: the page is open already.
  page.onClick = [this](forms::Control& sender) { ClickModule(sender); };
  constexpr int LABEL_WIDTH = 150;
  constexpr int COLUMN_WIDTH = 135;
  page.AddLabel("LNationality", RowBounds(8, 0, LABEL_WIDTH), "Nationality:");
  for (std::size_t c = 0; c < std::size(POOL_COLUMNS); ++c) {
    page.AddLabel(std::string("L") + POOL_COLUMNS[c].prefix,
                  RowBounds(8 + LABEL_WIDTH + static_cast<int>(c) * COLUMN_WIDTH, 0, COLUMN_WIDTH - 4),
                  POOL_COLUMNS[c].label);
  }
  int line = 1;
  for (const PoolRow& row : POOL_ROWS) {
    const bool hidden = row.nationality == HIDDEN_NATIONALITY;
    forms::Label& label =
        page.AddLabel("LNation" + std::to_string(row.nationality), RowBounds(8, line, LABEL_WIDTH), row.label);
    label.SetVisible(!hidden);
    for (std::size_t c = 0; c < std::size(POOL_COLUMNS); ++c) {
      const PoolColumn& column = POOL_COLUMNS[c];
      forms::Edit& edit = page.AddEdit(EditName(column, row.nationality),
                                       RowBounds(8 + LABEL_WIDTH + static_cast<int>(c) * COLUMN_WIDTH, line, 70));
      edit.SetMaxLength(6);
      edit.SetVisible(!hidden);
      // Cutting the last two characters drops the " -" of the row label: "US Navy -" in the first
      // column is registered as "US Navy In Pool".
      checked_.Add(edit, std::string(row.label, std::string(row.label).size() - 2) + " " + column.name, column.range);
      ConnectEdit(edit, true);
    }
    // The hidden row takes no place on the page.
    if (!hidden) ++line;
  }
  forms::Button& done = page.AddButton("Button2", {PAGE_PANEL.width - 90, PAGE_PANEL.height - 32, 80, 24}, "Done");
  done.onClick = [this](forms::Control&) { ClickDoneModule(); };
}

void ScenarioEditor::ShowPilotPoolPage() {
  for (const PoolColumn& column : POOL_COLUMNS) {
    for (const PoolRow& row : POOL_ROWS) {
      checked_.Show(Get<forms::Edit>(EditName(column, row.nationality)),
                    std::to_string(gCampaignBuffer.GetUnsigned(column.field, row.nationality)));
    }
  }
}

void ScenarioEditor::PilotChange(forms::Control& sender) {
  auto* edit = dynamic_cast<forms::Edit*>(&sender);
  if (edit == nullptr) return;
  // Without a number from checked_ the image keeps its old entry.
  if (const std::optional<int64_t> number = checked_.Read(*edit)) StorePilotPoolField(*edit, *number);
}

void ScenarioEditor::StorePilotPoolField(forms::Edit& edit, int64_t number) {
  const auto found = FindPoolEdit(edit.Name());
  if (!found) return;
  const auto [column, nationality] = *found;
  // Taken from the image before the store, so typing the number that is already there does not
  // mark the data changed.
  const uint32_t before = gCampaignBuffer.GetUnsigned(column->field, nationality);
  gCampaignBuffer.SetEntry(column->field, nationality, number);
  // As on the settings pages: a paste with the mouse presses no key.
  if (gCampaignBuffer.GetUnsigned(column->field, nationality) != before) MarkDataChanged();
}
