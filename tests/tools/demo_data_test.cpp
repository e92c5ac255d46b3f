/*
 * Writes the demo data folder to a temporary place and checks it with the game's own tables, file
 * name functions and loaders, so that the picture sizes, frames, texts and map agree with what the
 * game asks for. The folder tests share one fixture, which writes the folder and points the game
 * at it before the test body runs. Most of them decode pictures into pixels and compare sizes or
 * colours; two load the scenario and the hex map into the game's global tables. The scenario
 * record, cursor and failure tests need no finished folder and stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "engine/button.h"
#include "engine/data_paths.h"
#include "platform/bitmap_file.h"
#include "shell/end_game_pictures.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"
#include "shell/game_systems.h"
#include "shell/orders_keys.h"
#include "shell/program_startup.h"
#include "shell/screen_art.h"
#include "screens/map_art.h"
#include "screens/screen_layout.h"
#include "tests/support/game_folders.h"
#include "tests/support/temp_folder.h"
#include "screens/combat/combat_art.h"
#include "tools/combat_art.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "tools/full_size_scenario.h"
#include "world/campaign_settings.h"
#include "world/campaign_state.h"
#include "world/display_names.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/scenario_database.h"

namespace fs = std::filesystem;

namespace {

using L = LocationColumn;
using S = ShipColumn;
using G = AirGroupColumn;

// Googletest builds a new fixture for each test, so every test gets a freshly written folder and
// cannot see another's changes. The member order matters: folders_ is initialised from
// folder_.Path(), so folder_ has to be declared first, and it is also destroyed last.
class DemoDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to report
    // dozens of missing files when the writing itself failed.
    ASSERT_TRUE(WriteDemoDataFolder(folder_.Path(), &error)) << error;
  }
  TempFolder folder_;
  ScopedGameFolders folders_{folder_.Path()};
};

// The map is stored column by column, so x is multiplied and y is added. The index is not checked
// here: callers load the map with ReadHexData and keep x and y on the map first.
int32_t HexSummary(int x, int y) { return gHexMap[x * MAP_SIZE + y].sideSummary; }

// The picture in the file as the game would decode it; 0 by 0 when it cannot.
DecodedBitmap ReadPicture(const fs::path& path) {
  // A file that cannot be opened is not reported here. It yields no bytes, and the callers' size
  // checks are what turn an unreadable picture into a failure naming the file.
  DecodedBitmap picture;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Returns a new empty picture rather than the local one, so nothing a failed decode may have
  // left in it reaches the caller.
  if (!DecodeBitmapFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture)) return {};
  return picture;
}

// The lines of a text file without their line ends. Binary mode keeps the carriage returns on
// every platform and they are taken off by hand, so line lengths count only the printed
// characters. A missing file gives no lines, which the caller's minimum of three then catches.
std::vector<std::string> TextLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The game's text file names may hold backslashes, which are ordinary characters in a path outside
// Windows. With forward slashes the name can be appended to the folder's path on any platform.
std::string Slashed(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

TEST_F(DemoDataFolder, HoldsTheMarkerTheFoldersTheSlotAndTheMap) {
  // This form of file_size throws when the file is missing, so an absent marker fails the test as
  // surely as an empty one.
  EXPECT_GT(fs::file_size(folder_.Path() / "qvzfind.txt"), 0u) << "an empty marker does not mark the folder";
  for (const char* sub : {"art", "video", "sound", "save", "scen"}) EXPECT_TRUE(fs::is_directory(folder_.Path() / sub)) << sub;
  EXPECT_EQ(folder_.ReadFile("scen/scn026.cmt"), DEMO_SCENARIO_COMMENT);
  EXPECT_EQ(fs::file_size(folder_.Path() / "qvzhex.dat"), static_cast<uintmax_t>(HEX_MAP_FILE_SIZE));
  // Writing again over an existing folder works and changes nothing.
  const std::string map = folder_.ReadFile("qvzhex.dat");
  // The second run meets folders and files that already exist, so a writer that insisted on
  // creating them would fail here. The map stands for the rest: its bytes must come out the same
  // both times.
  std::string error;
  ASSERT_TRUE(WriteDemoDataFolder(folder_.Path(), &error)) << error;
  EXPECT_EQ(folder_.ReadFile("qvzhex.dat"), map);
}

// The start-up's table of shared art names every sheet the game cuts its buttons
// from; the command bar's buttons must each find all five frames in theirs.
TEST_F(DemoDataFolder, HoldsEverySheetOfTheSharedArtWithTheCommandBarsFrames) {
  const fs::path art = folder_.Path() / "art";
  int32_t count = 0;
  const ArtRow* rows = SharedArtRows(&count);
  // Names that differ only in case are one file to the game, which folds case.
  std::set<std::string> folded;
  for (int32_t n = 0; n < count; ++n) {
    // Rows without a file name have no sheet to look for.
    if (!rows[n].file) continue;
    std::string name = rows[n].file;
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The insert reports false for a name already seen in another case. The sheet is then opened
    // once, by the first spelling in the table, and measured against that row's cell.
    if (!folded.insert(name).second) continue;
    const DecodedBitmap picture = ReadPicture(art / rows[n].file);
    EXPECT_GE(picture.width, rows[n].width) << rows[n].file;
    EXPECT_GE(picture.height, rows[n].height) << rows[n].file;
  }
  for (const CommandArt& command : OrdersCommandArt()) {
    const ArtRow* row = FindSharedArtHolding(command.image);
    ASSERT_NE(row, nullptr) << "no sheet holds picture " << command.image;
    const DecodedBitmap picture = ReadPicture(art / row->file);
    // Whole cells across times whole cells down. An unreadable picture is 0 by 0 and so counts as
    // no frames, which fails the next check.
    const int32_t frames = (picture.width / row->width) * (picture.height / row->height);
    // The command's five frames begin at its offset from the row's first picture. A command 10
    // pictures after row->id uses frames 10 to 14, so the sheet must hold at least 15.
    EXPECT_GE(frames, command.image - row->id + 5) << row->file << " lacks the frames of " << command.label;
  }
}

// The scroll bars' frames, as the game's table names them, are drawn as a bar: arrows
// pointing up and down, a track whose middle piece tiles without a seam (a lettered
// placeholder showed as a column of numbers down every list), and a thumb that stands
// out from the track.
TEST_F(DemoDataFolder, DrawsTheScrollBarsFramesAsABar) {
  const ArtRow* row = FindSharedArt(BUTTON_ART_SET);
  ASSERT_NE(row, nullptr);
  const DecodedBitmap sheet = ReadPicture(folder_.Path() / "art" / row->file);
  const int32_t columns = sheet.width / row->width;
  // The frame reader below divides by the number of columns, so a sheet that could not be read, or
  // is narrower than one cell, has to stop the test here.
  ASSERT_GT(columns, 0);
  // The frame's pixels, and its darkest colour's count in each row.
  struct Frame {
    std::vector<std::vector<uint32_t>> rows;
    uint32_t At(int32_t x, int32_t y) const { return rows[y][x]; }
    // Finds the frame's darkest colour, then counts the pixels of exactly that colour in each row.
    // For an arrow drawn in the darkest colour the counts give its width row by row, whatever
    // shade is used.
    std::vector<int32_t> DarkestPerRow() const {
      // Adds the three low bytes and ignores the top one. As it is a plain sum, the order of the
      // colour channels does not matter.
      const auto brightness = [](uint32_t c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF); };
      uint32_t darkest = rows[0][0];
      for (const auto& r : rows)
        for (uint32_t c : r) darkest = brightness(c) < brightness(darkest) ? c : darkest;
      std::vector<int32_t> counts;
      for (const auto& r : rows) counts.push_back(static_cast<int32_t>(std::count(r.begin(), r.end(), darkest)));
      return counts;
    }
  };
  // Cuts out one frame by its place in SCROLL_BAR_FRAMES. As used below, places 0 and 1 are the up
  // and down arrows, 2 to 4 the track's top, middle and bottom, and 5 the thumb.
  const auto frame = [&](int32_t k) {
    const int32_t n = SCROLL_BAR_FRAMES[k];
    Frame f;
    // Frames run left to right, then down. On a sheet of 4 columns frame 6 lies in row 1, column
    // 2, so its pixels start one cell height down and two cell widths across.
    for (int32_t y = 0; y < row->height; ++y) {
      std::vector<uint32_t> line;
      for (int32_t x = 0; x < row->width; ++x)
        line.push_back(sheet.pixels[static_cast<size_t>((row->height * (n / columns) + y) * sheet.width + row->width * (n % columns) + x)]);
      f.rows.push_back(line);
    }
    return f;
  };
  // Has to come before the first call of frame, which indexes the sheet's pixels without checking.
  // Frame numbers count from 0, hence the + 1.
  ASSERT_GE(sheet.height / row->height * columns, SCROLL_BAR_FRAMES[5] + 1) << "the sheet lacks the bar's frames";
  // An arrow's point is its narrowest dark row: above its widest for up, below for down.
  for (int32_t k : {0, 1}) {
    const std::vector<int32_t> counts = frame(k).DarkestPerRow();
    // The first and last rows that hold any dark pixel are the arrow's two ends; empty rows above
    // and below are passed over. If the first end has 1 dark pixel and the last has 9, the arrow
    // points up.
    const auto first = std::find_if(counts.begin(), counts.end(), [](int32_t c) { return c > 0; });
    const auto last = std::find_if(counts.rbegin(), counts.rend(), [](int32_t c) { return c > 0; });
    // Once some row is known to hold dark pixels, the search from the back must find one too, so
    // both iterators can be read.
    ASSERT_NE(first, counts.end());
    if (k == 0) EXPECT_LT(*first, *last) << "the up arrow points up";
    if (k == 1) EXPECT_GT(*first, *last) << "the down arrow points down";
  }
  const Frame middle = frame(3);
  // The middle piece is repeated down the track. When all its rows equal the first, any row can
  // follow any other and no join shows.
  for (int32_t y = 1; y < row->height; ++y) EXPECT_EQ(middle.rows[y], middle.rows[0]) << "track middle row " << y;
  // The end pieces may have their own edges, so only the centre pixel is compared: it must match
  // the track for both ends and differ from it for the thumb.
  const int32_t cx = row->width / 2, cy = row->height / 2;
  EXPECT_EQ(frame(2).At(cx, cy), middle.At(cx, cy)) << "the track's top piece";
  EXPECT_EQ(frame(4).At(cx, cy), middle.At(cx, cy)) << "the track's bottom piece";
  EXPECT_NE(frame(5).At(cx, cy), middle.At(cx, cy)) << "the thumb stands out";
}

// The buttons beside the small arrows step to the ends and by large amounts, and are
// drawn as arrows: "<<" the mirror of ">>", "|<" of ">|" (a frame number there read as
// a value beside the arrows). The boxes before a list's categories are plain.
TEST_F(DemoDataFolder, TheStepButtonsShowArrowsAndTheCategoryBoxesAreBlank) {
  // The frame's pixels, row by row.
  const auto frame = [&](int32_t id) {
    const ArtRow* row = FindSharedArtHolding(id);
    // The ASSERT macros return without a value and cannot be used in a lambda that returns pixels.
    // The failure is therefore recorded here, an empty result goes back, and the callers stop on
    // it.
    EXPECT_NE(row, nullptr) << id;
    std::vector<std::vector<uint32_t>> pixels;
    if (row == nullptr) return pixels;
    const DecodedBitmap sheet = ReadPicture(folder_.Path() / "art" / row->file);
    const int32_t columns = sheet.width / row->width;
    // The picture's place within its sheet, counted from the row's first id. If a row began at
    // 200040, picture 200045 would be its frame 5.
    const int32_t n = id - row->id;
    for (int32_t y = 0; y < row->height; ++y) {
      std::vector<uint32_t> line;
      for (int32_t x = 0; x < row->width; ++x)
        line.push_back(sheet.pixels[static_cast<size_t>((row->height * (n / columns) + y) * sheet.width +
                                                        row->width * (n % columns) + x)]);
      pixels.push_back(line);
    }
    return pixels;
  };
  // The darkest pixels of a frame (its lettering), cut to their bounds.
  const auto lettering = [](const std::vector<std::vector<uint32_t>>& pixels) {
    const auto brightness = [](uint32_t c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF); };
    uint32_t darkest = pixels[0][0];
    for (const auto& line : pixels)
      for (uint32_t c : line) darkest = brightness(c) < brightness(darkest) ? c : darkest;
    // A text image of the frame: '#' for the darkest colour, a space for everything else. Rows
    // without a '#' are dropped, which trims the top and bottom.
    std::vector<std::string> mask;
    for (const auto& line : pixels) {
      std::string row;
      for (uint32_t c : line) row += c == darkest ? '#' : ' ';
      if (row.find('#') != std::string::npos) mask.push_back(row);
    }
    // Finds the leftmost and rightmost '#' over all the rows; first starts at the largest value so
    // that any find lowers it. With first 3 and last 9, each row is cut to the 7 characters from
    // column 3. After this the position of the arrow inside its button no longer affects the
    // comparison.
    size_t first = std::string::npos, last = 0;
    for (const std::string& row : mask) {
      first = std::min(first, row.find('#'));
      last = std::max(last, row.rfind('#'));
    }
    for (std::string& row : mask) row = row.substr(first, last + 1 - first);
    return mask;
  };
  for (const auto& [left, right] : {std::pair{200045, 200050}, std::pair{200055, 200060}}) {
    const auto a = frame(left), b = frame(right);
    ASSERT_FALSE(a.empty() || b.empty());
    // Reversing each row of the right-hand button must give exactly the left-hand one, so both the
    // shape and the number of rows have to agree.
    auto mirrored = lettering(b);
    for (std::string& row : mirrored) std::reverse(row.begin(), row.end());
    EXPECT_EQ(lettering(a), mirrored) << left << " and " << right;
  }
  const auto box = frame(200075);
  ASSERT_FALSE(box.empty());
  // The face colour is taken from the middle row, one pixel in from the left, to pass over the
  // frame's outermost pixels. The loops leave out the same one-pixel edge, so a border is allowed
  // but no lettering.
  const uint32_t face = box[box.size() / 2][1];
  for (size_t y = 1; y + 1 < box.size(); ++y)
    for (size_t x = 1; x + 1 < box[y].size(); ++x) EXPECT_EQ(box[y][x], face) << "the category box at " << x << "," << y;
}

// The front end's own tables name what it loads, so the list here cannot drift from
// the game.
TEST_F(DemoDataFolder, HoldsEveryPictureAndTextTheFrontEndLoads) {
  const fs::path art = folder_.Path() / "art";
  for (const FrontEndPage& page : FRONT_END_PAGES) {
    const DecodedBitmap picture = ReadPicture(art / page.file);
    EXPECT_EQ(picture.width, 1024) << page.file << " does not cover the page";
    EXPECT_EQ(picture.height, 768) << page.file;
  }
  for (int32_t kind : {PROGRAM_START_SCREEN, GAME_START_SCREEN}) {
    const std::string file = LoadScreenFile(kind, 1024);
    EXPECT_EQ(ReadPicture(art / file).width, 1024) << file;
  }
  // Every button, and the knob, as a strip of five frames of its cell.
  std::set<int32_t> arts{KNOB_ART};
  // Several buttons may use the same art. The set keeps each id once, so each strip is read once.
  for (const FrontEndButton& button : FRONT_END_BUTTONS) arts.insert(button.art);
  for (int32_t id : arts) {
    const ArtRow* row = FindSharedArt(id);
    ASSERT_NE(row, nullptr) << "no shared art " << id;
    const DecodedBitmap picture = ReadPicture(art / row->file);
    // On/off buttons have a second group of pictures that starts at SWITCH_OFF_FRAMES, so their
    // strip must reach that offset plus one full set of button states.
    const bool onOff = std::find(std::begin(ON_OFF_ARTS), std::end(ON_OFF_ARTS), id) != std::end(ON_OFF_ARTS);
    const int32_t frames = id == KNOB_ART ? KNOB_POSITIONS : (onOff ? SWITCH_OFF_FRAMES + BUTTON_STATES : BUTTON_STATES);
    // The size must match exactly, not just be large enough: the frames stand in a single row, so
    // the strip is one cell high.
    EXPECT_EQ(picture.width, row->width * frames) << row->file;
    EXPECT_EQ(picture.height, row->height) << row->file;
  }
  for (const ValuePicture& value : VALUE_PICTURES) {
    const ArtRow* row = FindSharedArt(value.art);
    ASSERT_NE(row, nullptr) << "no shared art " << value.art;
    EXPECT_EQ(ReadPicture(art / row->file).width, row->width * VALUE_PICTURE_FRAMES) << row->file;
  }
  EXPECT_GT(ReadPicture(art / "mouse.bmp").width, 0);
  for (const EndGamePicture& end : END_GAME_PICTURES) {
    const DecodedBitmap picture = ReadPicture(art / end.file);
    EXPECT_EQ(picture.width, END_GAME_PICTURE_WIDTH) << end.file;
    EXPECT_EQ(picture.height, END_GAME_PICTURE_HEIGHT) << end.file;
  }

  // The side loop is the whole body of this loop, so pictures and texts are checked for every side
  // of both scenario slots.
  for (int32_t slot : {DEMO_SCENARIO_SLOT, FULL_SIZE_SCENARIO_SLOT})
  for (char side : SCENARIO_SIDE_LETTERS) {
    for (bool history : {false, true}) {
      const std::string file = ScenarioPictureFile(history, side, slot);
      EXPECT_GT(ReadPicture(art / file).width, 0) << file;
    }
    for (ScenarioTextKind kind : {ScenarioTextKind::BRIEF, ScenarioTextKind::DETAILS, ScenarioTextKind::HISTORY}) {
      // The text's name is taken from the root of the data folder, while the pictures above are
      // looked up inside art.
      const std::string file = Slashed(ScenarioTextFile(kind, side, slot));
      const std::vector<std::string> lines = TextLines(folder_.Path() / file);
      EXPECT_GE(lines.size(), 3u) << file;
      // A longer line would be cut into a new row in the middle of a word.
      for (const std::string& line : lines) EXPECT_LE(line.size(), SCENARIO_TEXT_WIDTH - 2u) << file << ": " << line;
    }
  }
}

// Every combat screen's background for both sides, named by the game's own table, and
// the aircraft the raid display shows.
TEST_F(DemoDataFolder, HoldsTheCombatScreensPictures) {
  const fs::path art = folder_.Path() / "art";
  for (int32_t kind = 0; kind < COMBAT_ART_KINDS; ++kind) {
    for (int32_t side : {0, 1}) {
      const std::string file = CombatArtFile(kind, side, 1024);
      const DecodedBitmap picture = ReadPicture(art / file);
      EXPECT_EQ(picture.width, DemoCombatArtSize(kind).width) << file;
      EXPECT_EQ(picture.height, DemoCombatArtSize(kind).height) << file;
    }
  }
  for (const char* file : {"aptop.bmp", "aptop_alpha.bmp", "jptop.bmp", "jptop_alpha.bmp"}) {
    const DecodedBitmap picture = ReadPicture(art / file);
    // Whole cells across times whole cells down must cover every view. An unreadable picture gives
    // 0 and fails.
    EXPECT_GE((picture.width / TOP_VIEW_WIDTH) * (picture.height / TOP_VIEW_HEIGHT), TOP_VIEW_FRAMES) << file;
  }
}

// The report screens print their lines in black: under their list and their Exit
// label the pictures are light.
TEST_F(DemoDataFolder, TheReportPicturesHoldALightPageUnderTheirLines) {
  for (const char* file : {"CombatReportA_1024.bmp", "CombatReportJ_1024.bmp", "OperationalReportA_1024.bmp",
                           "OperationalReportJ_1024.bmp", "sigintreporta_1024.bmp", "sigintreportj_1024.bmp"}) {
    const DecodedBitmap picture = ReadPicture(folder_.Path() / "art" / file);
    ASSERT_EQ(picture.width, 1024) << file;
    int32_t dark = 0;
    // Covers the 400 by 485 pixel area where the lines are printed. The width is asserted first
    // because the index into the pixels relies on it.
    for (int32_t y = 85; y < 570; ++y)
      for (int32_t x = 30; x < 430; ++x) {
        const uint32_t c = picture.pixels[static_cast<size_t>(y * picture.width + x)];
        // Adds 1 for each pixel whose three channels sum to less than 480, an average below 160.
        // Channels of 150, 160 and 160 sum to 470 and count as dark; three times 160 does not.
        dark += (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 3 * 160;
      }
    EXPECT_EQ(dark, 0) << file;
  }
}

// The weather screen prints a forecast in each of nine regions of the map: its picture
// is the map, split into those regions, with a dark plate where each forecast stands.
TEST_F(DemoDataFolder, TheWeatherMapShowsTheMapInNineRegionsWithAPlateForEachForecast) {
  for (const int32_t width : {800, 1024}) {
    const int32_t height = width == 800 ? 600 : 768;
    const std::string file = "weathermap" + std::to_string(width) + ".bmp";
    const DecodedBitmap picture = ReadPicture(folder_.Path() / "art" / file);
    ASSERT_EQ(picture.width, width) << file;
    ASSERT_EQ(picture.height, height) << file;
    auto at = [&](int32_t x, int32_t y) { return picture.pixels[static_cast<size_t>(y * width + x)]; };
    std::set<uint32_t> colours;
    // Samples every third pixel inside the margins, which is enough to gather the map's colours
    // without visiting every pixel.
    for (int32_t y = 90; y < height - 20; y += 3)
      for (int32_t x = 20; x < width - 20; x += 3) colours.insert(at(x, y));
    EXPECT_GE(colours.size(), 6u) << file << ": the map's sea, shallows, shores and land";
    // The plate colour is read from the first region and serves as the reference for all nine. At
    // 1024 by 768 this is pixel (271, 154): 341 - 110 + 40 across and 256 - 110 + 8 down.
    const uint32_t plate = at(width / 3 - 110 + 40, height / 3 - 110 + 8);
    for (int32_t r = 0; r < 9; ++r) {
      // Regions are numbered left to right, then down, and each plate starts 110 pixels left of
      // and above its region's lower right corner. At 1024 by 768 region 5 is in column 2, row 1,
      // so its plate starts at (913, 402). The last column has no neighbour on its right, so the
      // dividing line is looked for only in the first two.
      const int32_t x = (r % 3 + 1) * (width / 3) - 110, y = (r / 3 + 1) * (height / 3) - 110;
      for (const int32_t dx : {0, 60, 100})
        EXPECT_EQ(at(x + dx, y + 8), plate) << file << ": region " << r;
      // The lines between the regions are drawn.
      if (r % 3 < 2) EXPECT_NE(at((r % 3 + 1) * (width / 3), y + 40), plate) << file << ": region " << r;
    }
    // The channels must average below 64, and since every plate matched this colour above, the one
    // check covers all nine.
    EXPECT_LT((plate & 0xFF) + (plate >> 8 & 0xFF) + (plate >> 16 & 0xFF), 3u * 64) << file;
  }
}

// The game's map in both styles, and the frames round it for either side, named as the
// game names them.
TEST_F(DemoDataFolder, HoldsTheMapTilesAndTheFramesOfTheMapLayouts) {
  const fs::path art = folder_.Path() / "art";
  for (int32_t style : {0, 1}) {
    // Each tile must be exactly one map cell in size, in both styles.
    for (int32_t tile = 0; tile < MAP_TILE_COUNT; ++tile) {
      const std::string file = MapTileFile(tile, style);
      const DecodedBitmap picture = ReadPicture(art / file);
      EXPECT_EQ(picture.width, MAP_TILE_SIZE) << file;
      EXPECT_EQ(picture.height, MAP_TILE_SIZE) << file;
      EXPECT_LT(fs::file_size(art / file), 200'000u) << file << " is kept small";
    }
  }
  for (int32_t side : {0, 1}) {
    for (int32_t kind = 0; kind < FRAME_ART_KINDS - 1; ++kind) {
      for (int32_t style = 1; style <= 3; ++style) {
        const std::string file = FrameArtFileName(kind, side, true, style);
        EXPECT_GT(ReadPicture(art / file).width, 0) << file;
      }
    }
  }
}

TEST_F(DemoDataFolder, GameLoadsTheSlotAsWrittenAndStartsInDecember1941) {
  auto expected = std::make_unique<ScenarioImages>();
  // The expected tables come from the same function that describes the demo scenario, so the
  // comparisons below test the whole round trip of writing the files and loading them again.
  FillDemoScenario(*expected);
  // LoadScenarioDatabase takes no argument; the slot is chosen through the campaign state and so
  // has to be set before the call.
  gCampaignState.scenario = DEMO_SCENARIO_SLOT;
  LoadScenarioDatabase();
  // Comparing inside EXPECT_TRUE reports only which table differs. EXPECT_EQ would try to print
  // both tables in full.
  EXPECT_TRUE(gLocationData == expected->locations);
  EXPECT_TRUE(gShipData == expected->ships);
  EXPECT_TRUE(gShipClassData == expected->shipClasses);
  EXPECT_TRUE(gAirGroupData == expected->airGroups);
  EXPECT_TRUE(gAircraftData == expected->aircraft);
  EXPECT_TRUE(gPilotData == expected->pilots);
  EXPECT_TRUE(gLeaderData == expected->leaders);
  EXPECT_TRUE(gDeviceData == expected->devices);
  // The date, last turn, home bases and map window checked below are read from the campaign state
  // after this step, so it must stay ahead of them.
  ApplyCampaignSettings();
  EXPECT_EQ(gCampaignState.day, 7);
  EXPECT_EQ(gCampaignState.month, 12);
  EXPECT_EQ(gCampaignState.year, 41);
  EXPECT_GT(gCampaignState.lastTurn, 0);
  EXPECT_EQ(gCampaignState.homeBase[0][0], demo::PORT_KESSEN);
  EXPECT_EQ(gCampaignState.homeBase[0][1], demo::PORT_HALYARD);
  // The map window holds every place of the scenario and stops short of the map's
  // last column and row, which would make it a scenario of the whole map.
  const int16_t* topLeft = gCampaignState.mapTopLeft;
  const int16_t* bottomRight = gCampaignState.mapBottomRight;
  EXPECT_LT(bottomRight[0], 149);
  EXPECT_LT(bottomRight[1], 149);
  // Starts at 1 because references between records use 0 for none. Records without a name are
  // unused and skipped.
  for (int record = 1; record < static_cast<int>(LocationData::RECORDS); ++record) {
    const std::string name(expected->locations.GetText(L::tLocationName, record));
    if (name.empty()) continue;
    // Names are bare: the game adds the type name of the unit kind.
    const int kind = expected->locations.GetSigned(L::l_Suffix, record);
    // The range test comes first because kind indexes both name tables. If a kind's type name were
    // "Base", a place named "Kessen Base" would fail, since the game would add the word a second
    // time.
    if (kind > 0 && kind < UNIT_TYPE_NAME_COUNT && gUnitTypeNames[kind][0] != '\0') {
      const std::string tail = std::string(" ") + gUnitTypeNames[kind];
      const std::string shortTail = std::string(" ") + gUnitTypeShortNames[kind];
      EXPECT_FALSE(name.ends_with(tail) || name.ends_with(shortTail)) << name;
    }
    const int x = expected->locations.GetSigned(L::l_LocX, record);
    const int y = expected->locations.GetSigned(L::l_LocY, record);
    // Both corners belong to the window, so a place exactly on its edge passes.
    EXPECT_TRUE(x >= topLeft[0] && x <= bottomRight[0] && y >= topLeft[1] && y <= bottomRight[1])
        << expected->locations.GetText(L::tLocationName, record) << " lies outside the map window";
  }
}

TEST_F(DemoDataFolder, MapPutsPortsOnCoastsAndTaskForcesAtSea) {
  // HexSummary reads the global map, so the map file must be loaded before any hex is examined.
  ASSERT_TRUE(ReadHexData());
  auto images = std::make_unique<ScenarioImages>();
  FillDemoScenario(*images);
  const LocationData& locations = images->locations;
  int ports = 0;
  int forcesAtSea = 0;
  for (int record = 1; record < static_cast<int>(LocationData::RECORDS); ++record) {
    const int type = static_cast<int>(locations.GetUnsigned(L::l_Type, record));
    const int x = locations.GetSigned(L::l_LocX, record);
    const int y = locations.GetSigned(L::l_LocY, record);
    if (locations.GetText(L::tLocationName, record).empty()) continue;
    // This is fatal because the coordinates go straight into the map index in the checks that
    // follow.
    ASSERT_TRUE(x > 1 && x < MAP_SIZE && y > 1 && y < MAP_SIZE) << "record " << record << " is off the map";
    if (locations.GetUnsigned(L::l_Port, record) > 0) {
      ++ports;
      // The checks here use the hex summary as follows: 0 is open sea, 1 is a coast and anything
      // higher is land. A port needs exactly 1, while other places of type 1 or 5 may also lie
      // inland.
      EXPECT_EQ(HexSummary(x, y), 1) << "port " << locations.GetText(L::tLocationName, record) << " is not on a coast";
    } else if (type == 1 || type == 5) {
      EXPECT_GE(HexSummary(x, y), 1) << locations.GetText(L::tLocationName, record) << " lies in the sea";
    }
    // Task forces with mission 5 are exempt from having to be at sea and are not counted either.
    if (type == LOC_TYPE_TASK_FORCE && locations.GetUnsigned(L::l_mission, record) != 5) {
      ++forcesAtSea;
      EXPECT_EQ(HexSummary(x, y), 0) << locations.GetText(L::tLocationName, record) << " is not at sea";
    }
  }
  // Without these minimums the loop would also pass on a scenario with no ports or task forces at
  // all.
  EXPECT_GE(ports, 4);
  EXPECT_GE(forcesAtSea, 3);
  // The islands are joined by roads.
  EXPECT_EQ(gHexMap[42 * MAP_SIZE + 28].roadFlags & ROAD_CLASS_MASK, 2);
  EXPECT_EQ(gHexMap[105 * MAP_SIZE + 102].roadFlags & ROAD_CLASS_MASK, 3);
}

// Every reference between the demo's records names a record that exists and fits.
TEST(DemoScenario, RecordsReferToRecordsThatExist) {
  // Works on the filled tables in memory, so no files or global game tables are involved and a
  // failure points at the scenario itself.
  auto images = std::make_unique<ScenarioImages>();
  FillDemoScenario(*images);
  const LocationData& locations = images->locations;
  const ShipData& ships = images->ships;
  const ShipClassData& classes = images->shipClasses;
  const AirGroupData& groups = images->airGroups;
  const LeaderData& leaders = images->leaders;
  auto named = [](const auto& image, auto column, int record) { return !image.GetText(column, record).empty(); };
  // Leader 0 means that none is assigned and passes. Any other number must lead to a record with
  // both a name and a nation.
  auto leaderOk = [&](int leader) {
    return leader == 0 || (named(leaders, LeaderColumn::tLeaderName, leader) &&
                           leaders.GetUnsigned(LeaderColumn::o_Nation, leader) > 0);
  };
  // The location types present on each side: index 0 for nations below 4, index 1 for nations 4
  // and up.
  std::set<int> sides[2];
  for (int record = 1; record < static_cast<int>(LocationData::RECORDS); ++record) {
    if (!named(locations, L::tLocationName, record)) continue;
    const int type = static_cast<int>(locations.GetUnsigned(L::l_Type, record));
    const int hq = static_cast<int>(locations.GetUnsigned(L::l_cHQ, record));
    if (type == LOC_TYPE_TASK_FORCE) {
      EXPECT_GE(record, FIRST_TASK_FORCE_RECORD) << record;
    } else {
      EXPECT_LT(record, FIRST_TASK_FORCE_RECORD) << record;
    }
    if (hq != 0) {
      EXPECT_EQ(locations.GetUnsigned(L::l_Type, hq), 4u) << "headquarters of " << record;
    }
    EXPECT_TRUE(leaderOk(static_cast<int>(locations.GetUnsigned(L::l_cLeader, record)))) << record;
    sides[locations.GetUnsigned(L::l_cNat, record) >= 4 ? 1 : 0].insert(type);
  }
  // Each side needs at least one location of every listed type, so neither side can be left
  // without one of them.
  for (const std::set<int>& types : sides) {
    for (int type : {1, 4, 7, int{LOC_TYPE_TASK_FORCE}}) EXPECT_TRUE(types.count(type)) << "type " << type;
  }

  std::set<int> classTypes;
  for (int record = 1; record < static_cast<int>(ShipData::RECORDS); ++record) {
    const int shipClass = ships.GetSigned(S::s_Type, record);
    // A ship record with class 0 is an empty slot.
    if (shipClass == 0) continue;
    ASSERT_TRUE(named(classes, ShipClassColumn::tClassName, shipClass)) << "ship " << record;
    classTypes.insert(static_cast<int>(classes.GetUnsigned(ShipClassColumn::c_Type, shipClass)));
    const int tf = ships.GetSigned(S::s_TaskForce, record);
    const int base = ships.GetSigned(S::s_BaseLocation, record);
    // Either a task force or a base is enough; whichever is set is then followed and checked
    // below.
    EXPECT_TRUE(tf != 0 || base != 0) << "ship " << record << " has no place";
    // The rules tell a ship's side by its record: Allied ships are 3000 and up.
    EXPECT_EQ(record >= 3000, ships.GetUnsigned(S::s_cNat, record) >= 4) << "ship " << record << " in the wrong range";
    if (tf != 0) {
      EXPECT_EQ(locations.GetUnsigned(L::l_Type, tf), static_cast<uint32_t>(LOC_TYPE_TASK_FORCE)) << record;
      // A ship and its task force must be on the same side, though their nations may differ.
      EXPECT_EQ(locations.GetUnsigned(L::l_cNat, tf) >= 4, ships.GetUnsigned(S::s_cNat, record) >= 4) << record;
    }
    if (base != 0) {
      EXPECT_EQ(locations.GetUnsigned(L::l_Type, base), 1u) << record;
    }
    EXPECT_TRUE(leaderOk(ships.GetSigned(S::s_cCaptain, record))) << record;
  }
  EXPECT_GE(classTypes.size(), 5u) << "ships of several classes";

  for (int record = 1; record < static_cast<int>(AirGroupData::RECORDS); ++record) {
    const int type = static_cast<int>(groups.GetUnsigned(G::g_cAirType, record));
    if (type == 0) continue;
    ASSERT_TRUE(named(images->aircraft, AircraftColumn::tAircraftName, type)) << "group " << record;
    // Aircraft types below 77 belong to nations below 4 and the rest to nations 4 and up. Type 80
    // flown by nation 4 passes; flown by nation 2 it fails.
    EXPECT_EQ(type < 77, groups.GetUnsigned(G::g_cNation, record) < 4) << "group " << record << " flies the other side's type";
    const int place = static_cast<int>(groups.GetUnsigned(G::g_cLocation, record));
    // One field codes two kinds of place. A value above SHIP_LOCATION_BASE is a ship, whose record
    // number is what remains after subtracting the base; any other value is a location record.
    if (place > SHIP_LOCATION_BASE) {
      const int shipClass = ships.GetSigned(S::s_Type, place - SHIP_LOCATION_BASE);
      EXPECT_EQ(classes.GetUnsigned(ShipClassColumn::c_Type, shipClass), 1u) << "group " << record << " not on a carrier";
    } else {
      const int placeType = static_cast<int>(locations.GetUnsigned(L::l_Type, place));
      EXPECT_TRUE(placeType == 1 || placeType == 5) << "group " << record << " not at an airfield";
    }
    EXPECT_TRUE(leaderOk(static_cast<int>(groups.GetUnsigned(G::g_cLeader, record)))) << record;
  }
  for (int record = 1; record < static_cast<int>(PilotData::RECORDS); ++record) {
    const int group = images->pilots.GetSigned(PilotColumn::p_Group, record);
    // Pilots with a group below 1 belong to no group and have nothing to check.
    if (group < 1) continue;
    EXPECT_NE(groups.GetUnsigned(G::g_cAirType, group), 0u) << "pilot " << record;
  }
}

TEST(DemoCursor, IsA24BitBitmapOnTheMagentaKey) {
  const std::string bmp = MakeCursorBitmap();
  // A bitmap's file header and basic info header take 14 + 40 = 54 bytes, so all the fixed offsets
  // read below lie inside the data.
  ASSERT_GE(bmp.size(), 54u);
  auto u32 = [&](size_t at) {
    uint32_t v;
    // Copied byte by byte because header fields such as the one at offset 2 are not aligned for a
    // direct 32-bit read.
    std::memcpy(&v, bmp.data() + at, 4);
    return v;
  };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), bmp.size());
  const uint32_t offset = u32(10);
  const int32_t width = static_cast<int32_t>(u32(18));
  const int32_t height = static_cast<int32_t>(u32(22));
  EXPECT_EQ(bmp[28], 24);
  ASSERT_EQ(width, 32);
  ASSERT_EQ(height, 32);
  // Bitmap rows are padded to a multiple of 4 bytes. At 32 pixels a row is 96 bytes and needs no
  // padding, and the formula leaves it at 96.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  // Rows run bottom up; the tip of the arrow is the top-left pixel.
  auto pixel = [&](int x, int y) { return bmp.substr(offset + (height - 1 - y) * row + x * 3, 3); };
  // The length is given because the string would otherwise end at its first zero byte. Bytes are
  // in the order blue, green, red, so ff 00 ff is the magenta key.
  EXPECT_EQ(pixel(0, 0), std::string("\x00\x00\x00", 3));
  EXPECT_EQ(pixel(31, 31), std::string("\xff\x00\xff", 3));
  EXPECT_EQ(pixel(2, 6), std::string("\xff\xff\xff", 3));
}

TEST(DemoDataFolderFailure, AFolderThatCannotBeMadeIsReported) {
  TempFolder tmp;
  // An ordinary file already holds the name, so a folder cannot be created there on any platform,
  // whatever the user's rights.
  tmp.WriteFile("occupied", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(WriteDemoDataFolder(tmp.Path() / "occupied", &error));
  // The message must name the path, so that the user can tell which folder failed.
  EXPECT_NE(error.find("occupied"), std::string::npos) << error;
}

}  // namespace
