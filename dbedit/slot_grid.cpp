/*
 * Finds the slot grid's controls by name, answers which field and row a control belongs to, and
 * builds the texts for its pick lists. Rows count from 1, and 0 stands for no row. SlotOfRow turns
 * a row on screen into a slot of the record, taking the shared gSlotPage into account.
 */
#include "dbedit/slot_grid.h"

#include <cstdio>

#include "dbedit/database_files.h"

namespace {

// The name prefixes the main form gives each field's controls, row number appended.
constexpr const char* FIELD_PREFIX[] = {"w_DN", "w_DC", "w_NW", "w_Facing", "w_Ammo", "w_Turrets", "w_Armor", "w_D"};

// Gives "007- Name" for number 7, with names cut to 20 characters. The view is copied to a string
// first because snprintf needs a terminated text.
std::string NumberedName(int number, std::string_view name) {
  char text[48];
  std::snprintf(text, sizeof text, "%03d- %.20s", number, std::string(name).c_str());
  return text;
}

}  // namespace

// FIELD_PREFIX is indexed by field, so its order must match SlotField's values, which index the
// same array.
SlotGridControls::SlotGridControls(forms::Container& grid) {
  for (std::size_t field = 0; field < controls_.size(); ++field) {
    for (int row = 1; row <= ROWS; ++row) {
      const std::string name = FIELD_PREFIX[field] + std::to_string(row);
      for (forms::Control* control : grid.Children()) {
        if (control->Name() == name) controls_[field][static_cast<std::size_t>(row)] = control;
      }
    }
  }
}

// The caller must name a field whose control is an Edit box and a row from 1 to ROWS, because the
// cast result is dereferenced directly.
forms::Edit& SlotGridControls::Edit(SlotField field, int row) const {
  return *dynamic_cast<forms::Edit*>(controls_[static_cast<std::size_t>(field)][static_cast<std::size_t>(row)]);
}

forms::ComboBox& SlotGridControls::List(SlotField field, int row) const {
  return *dynamic_cast<forms::ComboBox*>(controls_[static_cast<std::size_t>(field)][static_cast<std::size_t>(row)]);
}

// When the control is not part of the grid the result is 0 and field is left untouched, so callers
// should read it only after a nonzero row.
int SlotGridControls::RowOf(const forms::Control& control, SlotField* field) const {
  for (std::size_t kind = 0; kind < controls_.size(); ++kind) {
    for (int row = 1; row <= ROWS; ++row) {
      if (controls_[kind][static_cast<std::size_t>(row)] == &control) {
        *field = static_cast<SlotField>(kind);
        return row;
      }
    }
  }
  return 0;
}

// Device 0 gets a fixed text, which keeps each device's position equal to its number. Aircraft are
// numbered from 1000, so type 5 reads "1005- " and its name.
std::vector<std::string> SlotDeviceItems(bool withAircraft) {
  std::vector<std::string> items;
  items.reserve(withAircraft ? 1250 : 1000);
  items.emplace_back("000- None");
  for (int device = 1; device < static_cast<int>(DeviceData::RECORDS); ++device) {
    items.push_back(NumberedName(device, gDeviceBuffer.GetText(DeviceColumn::tDeviceName, device)));
  }
  if (withAircraft) {
    for (int type = 0; type < static_cast<int>(AircraftData::RECORDS); ++type) {
      items.push_back(NumberedName(1000 + type, gAircraftBuffer.GetText(AircraftColumn::tAircraftName, type)));
    }
  }
  return items;
}

// Codes follow the order of the names, so the fourth name is listed as code 03.
std::vector<std::string> FacingItems(const std::vector<std::string>& names) {
  std::vector<std::string> items;
  for (std::size_t code = 0; code < names.size(); ++code) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d- %.20s", static_cast<int>(code), names[code].c_str());
    items.emplace_back(text);
  }
  return items;
}

// Slots count from 0. Row 3 is slot 2, or slot 12 on the second page of a grid with more slots
// than rows; smaller grids ignore the page.
int SlotOfRow(int row, int slots) { return row - 1 + (slots > SlotGridControls::ROWS && gSlotPage == 2 ? 10 : 0); }
