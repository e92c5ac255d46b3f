// The database editor's heavy steps: loading a full slot, filling each record page,
// and an Insert that renumbers the device references of every file.
// Built only where the benchmarks link the editor.
#if defined(QV_HAVE_DBEDIT) && defined(QV_HAVE_FORMS)

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dbedit/database_files.h"
#include "dbedit/editor_state.h"
#include "dbedit/main_form.h"
#include "dbfiles/scenario_images.h"
#include "edcommon/editor_slot.h"
#include "forms/forms.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int SLOT = 40;

// A slot folder whose files are full: every record named, every device slot used.
struct FullSlot {
  TempFolder folder;
  FullSlot() {
    auto images = std::make_unique<ScenarioImages>();
    for (int device = 1; device < static_cast<int>(DeviceData::RECORDS); ++device) {
      images->devices.SetText(DeviceColumn::tDeviceName, device, "Device " + std::to_string(device));
      images->devices.Set(DeviceColumn::d_Upgrade, device, (device * 7) % 1000);
    }
    for (int ship = 0; ship < static_cast<int>(ShipData::RECORDS); ++ship) {
      images->ships.SetText(ShipColumn::tShipName, ship, "Ship " + std::to_string(ship));
      for (int slot = 0; slot < 20; ++slot) images->ships.SetSlot(ShipColumn::w_DC, ship, slot, (ship + slot) % 250);
    }
    for (int location = 0; location < static_cast<int>(LocationData::RECORDS); ++location) {
      for (int slot = 0; slot < 20; ++slot) {
        images->locations.SetSlot(LocationColumn::w_DC, location, slot, (location * 3 + slot) % 1200);
        images->locations.SetSlot(LocationColumn::w_NW, location, slot, 1);
      }
      images->locations.Set(LocationColumn::l_Formation, location, location % 50);
    }
    WriteScenarioImages(folder.Path(), SLOT, *images, "Benchmark");
  }
};

FullSlot& Slot() {
  static FullSlot* slot = new FullSlot;
  return *slot;
}

// One editor on the offscreen platform for the whole run, with the slot loaded.
struct BenchEditor {
  std::unique_ptr<forms::FormsApplication> application;
  std::unique_ptr<DatabaseEditor> editor;
  BenchEditor() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char program[] = "qv_bench";
    static char* argv[] = {program, nullptr};
    application = std::make_unique<forms::FormsApplication>(argc, argv, "TLV Edit");
    editor = std::make_unique<DatabaseEditor>();
    gDataDirectory = Slot().folder.Path();
    gSlotNumber = SLOT;
    editor->LoadSlotFiles();
  }
};

DatabaseEditor& Editor() {
  static BenchEditor* bench = new BenchEditor;
  return *bench->editor;
}

void BM_LoadFullSlot(benchmark::State& state) {
  const FullSlot& slot = Slot();
  for (auto _ : state) benchmark::DoNotOptimize(ReadDatabaseFiles(slot.folder.Path(), SLOT, nullptr));
}
BENCHMARK(BM_LoadFullSlot)->Unit(benchmark::kMillisecond);

// The device page filled again: 999 list lines, 1000 upgrade items, one record shown.
void BM_ShowDevicePage(benchmark::State& state) {
  DevicePage& page = Editor().Devices();
  for (auto _ : state) page.ShowDevicePage();
}
BENCHMARK(BM_ShowDevicePage)->Unit(benchmark::kMillisecond);

// An Insert and a Remove of one device, each renumbering every device reference and
// filling the page again.
void BM_InsertAndRemoveDevice(benchmark::State& state) {
  DevicePage& page = Editor().Devices();
  page.ShowDevicePage();
  for (auto _ : state) {
    page.InsertDeviceRecord();
    page.RemoveDeviceRecord();
  }
}
BENCHMARK(BM_InsertAndRemoveDevice)->Unit(benchmark::kMillisecond);

// Each record page filled again with its list, its record pick lists and one record;
// the air group page (20,000 leader items, 4,000-item location lists) and the location
// page (3,999 lines with unit kinds, 20,000 leaders, device and aircraft lists) are the
// largest.
void BM_ShowRecordPage(benchmark::State& state) {
  RecordPage* page = Editor().Page(static_cast<int>(state.range(0)));
  if (page == nullptr) {
    state.SkipWithError("no such page");
    return;
  }
  for (auto _ : state) page->ShowPage();
}
BENCHMARK(BM_ShowRecordPage)
    ->ArgName("page")
    ->DenseRange(SHIP_CLASS_PAGE, AIR_GROUP_PAGE)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // QV_HAVE_DBEDIT && QV_HAVE_FORMS
