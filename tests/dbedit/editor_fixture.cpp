/*
 * Fills the scenario images with numbered devices and references to them, then writes them out as
 * a slot folder for derived fixtures to load. Record 0 gets no name.
 */
#include "tests/dbedit/editor_fixture.h"

using D = DeviceColumn;

EditorTest::EditorTest() {
  ScenarioImages& images = writer.Images();
  for (int device = 1; device <= 999; ++device) {
    images.devices.SetText(D::tDeviceName, device, "Gun " + std::to_string(device));
    images.devices.Set(D::d_Armor, device, device);
    // Columns that stay with their record position through every record operation.
    images.devices.Set(D::d_Reserved1, device, 5000 + device);
    images.devices.Set(D::d_OldPool, device, -device);
  }
  // Around device 10 these upgrades cover each renumbering case: equal (10), above (12), well
  // below (5), last record (999) and just below (9).
  images.devices.Set(D::d_Upgrade, 20, 10);
  images.devices.Set(D::d_Upgrade, 21, 12);
  images.devices.Set(D::d_Upgrade, 22, 5);
  images.devices.Set(D::d_Upgrade, 23, 999);
  images.devices.Set(D::d_Upgrade, 24, 9);
  int slot = 0;
  for (int device : {12, 9, 10, 5}) {
    images.shipClasses.SetSlot(ShipClassColumn::w_DC, 1, slot, device);
    images.ships.SetSlot(ShipColumn::w_DC, 1, slot, device);
    images.aircraft.SetSlot(AircraftColumn::w_DC, 1, slot, device);
    images.airGroups.SetSlot(AirGroupColumn::w_DC, 1, slot, device);
    ++slot;
  }
  slot = 0;
  for (int value : {12, 9, 10, 5, 1003, 999, 1010}) images.locations.SetSlot(LocationColumn::w_DC, 1, slot++, value);
  // Markers of released files, which a save sets to 0.
  for (DataFile file : DATABASE_FILE_ORDER) images.BytesOf(file)[InfoOf(file).markerOffset] = 0x5a;
  // This comes last because later changes to the images need another write to reach a slot.
  WriteSlotFolder();
}
