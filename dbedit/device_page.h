#pragma once
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbfiles/device_file.h"

// The device page (page 1, panel "DevicesPanel"): the device file's records, and the
// references to devices in the other files kept in step by Insert, Remove and Move.
class DevicePage : public ColumnPage<DeviceFile> {
 public:
  DevicePage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowDevicePage() { FillPage(); }
  void ShowDeviceRecord() { DisplayRecord(); }
  void StoreDeviceField(forms::Control& sender);
  void UpdateDeviceListLine() { RenameCurrentRecord(); }
  void GoToDeviceNumber() { GoToTypedNumber(); }
  void CopyDeviceRecord() { CopyCurrentRecord(); }
  void PasteDeviceRecord() { PasteClipboard(); }
  void MoveDeviceRecord() { MoveClipboard(); }
  void InsertDeviceRecord() { InsertAtCurrentRecord(); }
  void RemoveDeviceRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowDevicePage(); }
  void ShowRecord() override { ShowDeviceRecord(); }
  void StoreField(forms::Control& sender) override { StoreDeviceField(sender); }
  void UpdateListLine() override { UpdateDeviceListLine(); }
  void GoToNumber() override { GoToDeviceNumber(); }
  void CopyRecord() override { CopyDeviceRecord(); }
  void PasteRecord() override { PasteDeviceRecord(); }
  void MoveRecord() override { MoveDeviceRecord(); }
  void InsertRecord() override { InsertDeviceRecord(); }
  void RemoveRecord() override { RemoveDeviceRecord(); }
  void SelectPickList(forms::ComboBox& list) override;

 protected:
  void FillRecordPickLists() override;
  void ShowFields() override;
  bool CanInsert(int record) override;
  bool CanMove(int from, int to) override;
  void RenumberForInsert(int record) override;
  void RenumberForRemove(int record) override;
  void RenumberForMove(int from, int to) override;

 private:
  forms::Edit* name_;
  forms::ComboBox* type_;
  forms::ComboBox* upgrade_;
  std::vector<std::pair<forms::Edit*, DeviceColumn>> numberEdits_;
};

// The largest device number the one-byte device slots of ship classes, ships, aircraft
// types and air groups can hold.
inline constexpr int LAST_BYTE_SLOT_DEVICE = 255;
// Location slot values from here on name aircraft types, not devices.
inline constexpr int FIRST_LOCATION_SLOT_AIRCRAFT = 1000;

// Renumbers every reference to a device in all eight images, upgrades included, the way
// an Insert at, a Remove of, or a Move of one device to another shifts the devices.
// A reference to the device that falls off the end on Insert becomes 0.
void RenumberDevicesForInsert(int device);
void RenumberDevicesForRemove(int device);
void RenumberDevicesForMove(int from, int to);
