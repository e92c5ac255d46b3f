#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/panel.h"
#include "engine/scroll_list.h"
#include "platform/bitmap_file.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "tests/support/headless_display.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "world/preferences.h"

// What a modal screen of the game needs to run headless: a data folder with an art
// folder, the display and screen tables, a font, the map screen's panel, hints on, the
// 1024 x 768 layout, and the shared row and close button pictures (images 200005 on).
class ScreenTestKit {
 public:
  using Pixels = uint32_t (*)(int32_t, int32_t);

  explicit ScreenTestKit(Pixels buttonPixels, int32_t buttonCapacity = 2000) {
    std::filesystem::create_directories(ArtFolder());
    SetBaseFolders(folder_.Path().string().c_str(), nullptr);
    display_ = std::make_unique<HeadlessDisplay>();
    driver_ = std::make_unique<ScreenDriver>(buttonCapacity);
    font_ = std::make_unique<BitmapFont>();
    if (!BuildBitmapFont(font_.get(), "MS Sans Serif", 13, 400, 0)) ADD_FAILURE() << "no font";
    SetCurrentFont(font_.get());
    AddPanel(1, nullptr, nullptr, nullptr, 50);
    SetPanelSize(1, 1024, 768);
    ShowPanel(1);
    SelectPanel(1);
    gPreferences.hintsOn = 1;
    ApplyScreenLayoutSize(true);
    WriteArt("button.bmp", 14, 14, buttonPixels);
    for (int32_t state = 0; state < 4; ++state)
      if (LoadImageFile("button.bmp", 200005 + state, -1) < 0) ADD_FAILURE() << "no button picture";
  }
  ~ScreenTestKit() {
    SetCurrentFont(nullptr);
    ReleaseFontSurfaces(font_.get());
    driver_.reset();
    FreeAllImages();
    display_.reset();
    SetBaseFolders(nullptr, nullptr);
  }
  ScreenTestKit(const ScreenTestKit&) = delete;
  ScreenTestKit& operator=(const ScreenTestKit&) = delete;

  void WriteArt(const std::string& name, int32_t w, int32_t h, Pixels pixels) {
    std::filesystem::create_directories((ArtFolder() / name).parent_path());
    std::ofstream(ArtFolder() / name, std::ios::binary) << EncodeBitmapFile(w, h, pixels);
  }
  // The hint registered under the key, or "(none)".
  static std::string HintText(int32_t key) {
    for (int32_t i = 0; i < gHintCount; ++i)
      if (gHints[i].key == key) return gHints[i].text;
    return "(none)";
  }
  ScreenDriver& Driver() { return *driver_; }

 private:
  std::filesystem::path ArtFolder() const { return folder_.Path() / "dat" / "art"; }

  TempFolder folder_;
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<ScreenDriver> driver_;
  std::unique_ptr<BitmapFont> font_;
};

// A scroll list's rows top to bottom, each as its cells left to right joined by "|".
inline std::vector<std::string> ScrollListRows(int32_t listIndex = 0) {
  const ScrollList& list = gScrollLists[listIndex];
  std::map<int32_t, std::vector<std::pair<int32_t, std::string>>> byY;
  for (int32_t i = 0; i < list.cellCount; ++i) {
    const ScrollListCell& c = list.cells[i];
    if (c.kind == CELL_TEXT) {
      byY[c.y].emplace_back(c.x, c.text ? c.text : "");
    } else if (c.kind == CELL_BUTTON) {
      byY[c.y].emplace_back(c.x, gButtons->records[c.buttonIndex].text);
    }
  }
  std::vector<std::string> rows;
  for (auto& [y, cells] : byY) {
    std::sort(cells.begin(), cells.end());
    std::string row;
    for (const auto& cell : cells) row += (row.empty() ? "" : "|") + cell.second;
    rows.push_back(row);
  }
  return rows;
}

// Cell `index` of a row of ScrollListRows.
inline std::string RowCell(const std::string& row, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) start = row.find('|', start) + 1;
  return row.substr(start, row.find('|', start) - start);
}

// The days of a schedule's rows ("1 day", "5 days"), 0 for a row without (organizing).
inline std::vector<int32_t> ArrivalDays(const std::vector<std::string>& rows) {
  std::vector<int32_t> days;
  for (const std::string& row : rows) {
    const size_t end = row.find(" day");
    if (end == std::string::npos) {
      days.push_back(0);
      continue;
    }
    const size_t start = row.rfind('|', end) + 1;
    days.push_back(std::stoi(row.substr(start, end - start)));
  }
  return days;
}
