#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dbedit/editor_state.h"
#include "dbfiles/column_image.h"
#include "edcommon/editor_slot.h"
#include "edcommon/typed_number.h"
#include "forms/forms.h"

// The slot grid below the ship class, ship, aircraft, air group and location pages:
// ten rows of device, count, facing, ammunition, turrets, armour and disabled controls
// that show a record's ten slots, or its twenty in two halves.

// The grid's controls of one kind, by the names the main form gives them.
enum class SlotField : uint8_t { DeviceNumber, Device, Count, Facing, Ammo, Turrets, Armor, Disabled };

// The rows of the grid as the main form built them.
class SlotGridControls {
 public:
  static constexpr int ROWS = 10;
  explicit SlotGridControls(forms::Container& grid);
  forms::Edit& Edit(SlotField field, int row) const;
  forms::ComboBox& List(SlotField field, int row) const;
  // The row (1-10) and field of a control of the grid; row 0 for another control.
  int RowOf(const forms::Control& control, SlotField* field) const;

 private:
  std::array<std::array<forms::Control*, ROWS + 1>, 8> controls_{};
};

// How one page shows its slots.
struct SlotGridLook {
  int slots = 10;                        // 10, or 20 shown in halves
  std::vector<std::string> facingItems;  // empty: one "none" item, always selected, storing nothing
  bool facingOnlyWithCount = true;       // the facing shows only while the slot's count is not 0
  int deviceLimit = 255;                 // the largest device number the slot column holds
  std::string absentText = "00";         // what an ammunition, turrets or armour edit without a
                                         // column shows (a disabled edit without one shows "00")
  std::vector<std::string> deviceItems;  // the device lists' items (FillLists); index = device
};

// The device list of a slot grid: "000- None", then "%03d- %.20s" of devices 1-999, and
// with aircraft the items 1000-1249 naming aircraft types 0-249.
std::vector<std::string> SlotDeviceItems(bool withAircraft);
// "%02d- %.20s" of each name, the facing lists' form.
std::vector<std::string> FacingItems(const std::vector<std::string>& names);
// The slot a row shows: the row's own in a ten-slot grid, else by the half shown.
int SlotOfRow(int row, int slots);

// The file columns a page's grid shows; a field without a column shows "00", disabled.
template <class File>
struct SlotGridColumns {
  using ColumnId = typename File::ColumnId;
  std::optional<ColumnId> device, count, facing, ammo, turrets, armor, disabled;
};

template <class File>
class SlotGrid {
 public:
  using Image = ColumnImage<File>;
  using ColumnId = typename File::ColumnId;

  SlotGrid(forms::Container& grid, Image& image, SlotGridColumns<File> columns, SlotGridLook look)
      : controls_(grid), image_(image), columns_(columns), look_(std::move(look)) {}

  const SlotGridLook& Look() const { return look_; }

  // Builds the rows' facing lists and their device lists from the items given (item
  // index = device number); the records' values are shown by Show.
  void FillLists(std::vector<std::string> deviceItems) {
    look_.deviceItems = std::move(deviceItems);
    for (int row = 1; row <= SlotGridControls::ROWS; ++row) {
      controls_.List(SlotField::Facing, row).SetItems(look_.facingItems.empty() ? std::vector<std::string>{"none"}
                                                                                : look_.facingItems);
      controls_.List(SlotField::Device, row).SetItems(look_.deviceItems);
    }
  }

  // Writes the record's slots into the rows; the edits' change events store the shown
  // values back, which leaves the record as it was.
  void Show(int record) {
    for (int row = 1; row <= SlotGridControls::ROWS; ++row) {
      const int slot = SlotOfRow(row, look_.slots);
      ShowFacing(record, row, slot);
      for (SlotField field : {SlotField::Count, SlotField::Ammo, SlotField::Turrets, SlotField::Armor,
                              SlotField::Disabled}) {
        forms::Edit& edit = controls_.Edit(field, row);
        const std::optional<ColumnId> column = ColumnOf(field);
        edit.SetEnabled(column.has_value());
        if (column) {
          edit.SetText(TwoDigits(image_.Get(*column, record, slot)));
        } else {
          edit.SetText(field == SlotField::Disabled || field == SlotField::Count ? "00" : look_.absentText);
        }
      }
      const int64_t device = columns_.device ? image_.Get(*columns_.device, record, slot) : 0;
      controls_.List(SlotField::Device, row).SetItemIndex(static_cast<int>(device));
      controls_.Edit(SlotField::DeviceNumber, row).SetText(ThreeDigits(device));
    }
  }

  // A typed slot value (device number, count, ammunition, turrets, armour, disabled);
  // false when the control is not a typed control of the grid.
  bool Store(forms::Control& sender, int record) {
    SlotField field;
    const int row = controls_.RowOf(sender, &field);
    if (row == 0 || field == SlotField::Device || field == SlotField::Facing) return false;
    const int slot = SlotOfRow(row, look_.slots);
    const int32_t value = ParseTypedNumber(controls_.Edit(field, row).Text());
    if (field == SlotField::DeviceNumber) {
      // A device past what the slot holds would wrap to another device: keep the old one.
      if (value >= 0 && value <= look_.deviceLimit) Write(columns_.device, record, slot, value);
      const int64_t device = columns_.device ? image_.Get(*columns_.device, record, slot) : 0;
      controls_.List(SlotField::Device, row).SetItemIndex(static_cast<int>(device));
      return true;
    }
    Write(ColumnOf(field), record, slot, value);
    return true;
  }

  // A device or facing picked from a row's list; false for another control.
  bool StorePick(forms::Control& sender, int record) {
    SlotField field;
    const int row = controls_.RowOf(sender, &field);
    if (row == 0 || (field != SlotField::Device && field != SlotField::Facing)) return false;
    const int slot = SlotOfRow(row, look_.slots);
    const int item = controls_.List(field, row).ItemIndex();
    if (item < 0) return true;
    if (field == SlotField::Facing) {
      if (!look_.facingItems.empty()) Write(columns_.facing, record, slot, item);
      return true;
    }
    if (item <= look_.deviceLimit) Write(columns_.device, record, slot, item);
    const int64_t device = columns_.device ? image_.Get(*columns_.device, record, slot) : 0;
    // The number edit follows the list; its change event stores the same device again.
    controls_.Edit(SlotField::DeviceNumber, row).SetText(ThreeDigits(device));
    controls_.List(SlotField::Device, row).SetItemIndex(static_cast<int>(device));
    return true;
  }

 private:
  std::optional<ColumnId> ColumnOf(SlotField field) const {
    switch (field) {
      case SlotField::Count: return columns_.count;
      case SlotField::Facing: return columns_.facing;
      case SlotField::Ammo: return columns_.ammo;
      case SlotField::Turrets: return columns_.turrets;
      case SlotField::Armor: return columns_.armor;
      case SlotField::Disabled: return columns_.disabled;
      default: return columns_.device;
    }
  }
  void ShowFacing(int record, int row, int slot) {
    forms::ComboBox& list = controls_.List(SlotField::Facing, row);
    if (look_.facingItems.empty() || !columns_.facing) {
      list.SetItemIndex(0);
      return;
    }
    const bool counted = !columns_.count || image_.Get(*columns_.count, record, slot) != 0;
    list.SetItemIndex(counted || !look_.facingOnlyWithCount ? static_cast<int>(image_.Get(*columns_.facing, record, slot))
                                                             : -1);
  }
  // Stores into a slot of a record that may change, marking the data changed when the
  // bytes change.
  void Write(std::optional<ColumnId> column, int record, int slot, int64_t value) {
    if (!column || record < 0 || record >= static_cast<int>(Image::RECORDS)) return;
    const int64_t before = image_.Get(*column, record, slot);
    image_.SetSlot(*column, record, slot, value);
    if (image_.Get(*column, record, slot) != before) MarkDataChanged();
  }
  static std::string TwoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
  }
  static std::string ThreeDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(value));
    return text;
  }

  SlotGridControls controls_;
  Image& image_;
  SlotGridColumns<File> columns_;
  SlotGridLook look_;
};
