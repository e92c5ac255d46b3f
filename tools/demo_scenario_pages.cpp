/*
 * Writes the text pages and chart pictures that the front end shows for two scenarios, the demo
 * and the full-size one. WriteDemoScenarioPages builds each scenario's images and hex map from
 * code and pairs them with a ScenarioPages record of texts and captions, which WritePages turns
 * into files. Texts pass through WrapText on their way to disk, while each picture is painted
 * afresh from the campaign's map window, land first and forces over it. A Chart, worked out once
 * per picture, gives both painters the same pixel for a hex. The first failed write ends the whole
 * run with false.
 */
#include "tools/demo_scenario_pages.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

#include "dbfiles/scenario_images.h"
#include "shell/front_end.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"
#include "tools/demo_scenario.h"
#include "tools/full_size_scenario.h"
#include "world/hex_map.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace fs = std::filesystem;

namespace {
using C = CampaignField;
using L = LocationColumn;

// A row of the front end's text pages holds SCENARIO_TEXT_WIDTH - 2 characters; the
// texts break their lines before that, between words.
constexpr size_t TEXT_ROW_LENGTH = SCENARIO_TEXT_WIDTH - 2;

// The caption band takes the bottom 40 of the 292 rows and leaves 252 for the chart, of which
// ChartOf keeps 8 free at the top and 8 at the bottom.
constexpr int32_t PICTURE_WIDTH = 264;
constexpr int32_t PICTURE_HEIGHT = 292;
constexpr int32_t CAPTION_HEIGHT = 40;

// Only "\n" breaks a paragraph here, and a pair of them leaves an empty row. The line ends between
// the quoted pieces vanish when the compiler joins them, so a piece that stops between two words
// needs its own trailing space.
constexpr std::string_view BRIEF =
    "The Sarel Straits, 7 December 1941. A short campaign for "
    "learning the game.\n\n"
    "The Japanese hold Kessen island in the north-west: Port "
    "Kessen, the fleet anchorage, and Tobari Field, an airfield "
    "with a squadron of flying boats. The Striking Force, a "
    "carrier with a cruiser and two destroyers, is at sea north "
    "of Corran Atoll, and a transport group waits in port.\n\n"
    "The Allies hold the southern land: Port Halyard with the "
    "Pacific Fleet, Cape Meridian and the open shore of Sable "
    "Beach. Their Carrier Force is at sea off Port Halyard, and "
    "a submarine patrols the straits.\n\n"
    "Between them lies Corran Atoll, a small island base held by "
    "a Marine battalion. On the first day a Japanese landing "
    "force is ashore there, a raiding force meets the atoll's "
    "escort off its reef and the carrier's bombers strike its "
    "airfield.\n\n"
    "The campaign runs for 120 turns.";

constexpr std::string_view ALLIED_DETAILS =
    "You command the Allied forces; the computer plays Japan.\n\n"
    "Pacific Fleet, Port Halyard: the carrier Meridian with a "
    "fighter and a dive bomber squadron, the cruiser Halyard and "
    "the destroyers Sable and Ridgeway, at sea as the Carrier "
    "Force. The submarine Marlin patrols towards Kessen.\n\n"
    "Army Forces South hold Cape Meridian and Sable Beach with a "
    "tank battalion, an anti-aircraft battalion and the Halyard "
    "base force. The 4th Marine Battalion and a fighter flight "
    "hold Corran Atoll, where a Japanese landing force came "
    "ashore at dawn; the cruiser Calder and two destroyers guard "
    "its reef as the Corran Escort.\n\n"
    "Hold Corran Atoll and Port Halyard. Find the Japanese "
    "carrier before its aircraft find yours.";

constexpr std::string_view JAPANESE_DETAILS =
    "You command the Japanese forces; the computer plays the "
    "Allies.\n\n"
    "Combined Fleet, Port Kessen: the carrier Kessen with "
    "fighters, dive bombers and torpedo bombers, the cruiser "
    "Tobari and the destroyers Hayate and Oboro, at sea as the "
    "Striking Force. The Sarel Maru and the Shiokaze wait in "
    "port as the Transport Group.\n\n"
    "Southern Army holds Kessen island with the 2nd Guards "
    "Regiment, the 11th Engineers at Tobari Field and the "
    "Kessen Naval Guard. The Kure Landing Force is ashore on "
    "Corran Atoll with orders to attack, and the cruiser "
    "Kumotori leads the Raiding Force against the atoll's "
    "escort.\n\n"
    "Take Corran Atoll and keep the Allied carrier away from "
    "Port Kessen.";

constexpr std::string_view BOTH_DETAILS =
    "Two commanders, one for each side.\n\n"
    "Japan: the Striking Force with the carrier Kessen, the "
    "Transport Group at Port Kessen, flying boats at Tobari "
    "Field and the 2nd Guards Regiment on Kessen island.\n\n"
    "The Allies: the Carrier Force with the carrier Meridian, "
    "the submarine Marlin, the Halyard garrison and the 4th "
    "Marine Battalion on Corran Atoll.\n\n"
    "The first day opens with a landing, a surface battle and "
    "an air strike at Corran Atoll.\n\n"
    "Corran Atoll lies between the two fleets: the side that "
    "holds it at the end has the better of the campaign.";

// Ends with its own blank line, because WritePages joins the side's ending straight onto it.
constexpr std::string_view HISTORY_OPENING =
    "The Sarel Straits are a made-up sea for this demo: two "
    "island groups a few days' steaming apart, with a small "
    "atoll half way between.\n\n"
    "Through 1941 both sides built up their bases there. Port "
    "Kessen became a fleet anchorage with a long runway at "
    "Tobari; Port Halyard was dredged for heavy ships and "
    "Cape Meridian took an army airfield. Corran Atoll, a "
    "coaling station of the last century, was given a Marine "
    "garrison in the autumn.\n\n";

constexpr std::string_view ALLIED_HISTORY_END =
    "On the morning of 7 December the Allied carrier sails from "
    "Port Halyard with orders to cover the atoll.";
constexpr std::string_view JAPANESE_HISTORY_END =
    "On the morning of 7 December the Japanese carrier stands "
    "out from Kessen with orders to clear the way to the atoll.";
constexpr std::string_view BOTH_HISTORY_END =
    "On the morning of 7 December both carriers are at sea, and "
    "the atoll lies between them.";

// The full-size campaign's pages.
constexpr std::string_view FULL_BRIEF =
    "The whole Pacific, 7 December 1941: every theatre from the "
    "home islands to the far south, on the full map.\n\n"
    "Japan opens the war with its fleets concentrated and its "
    "armies poised against the bases of the south. The Allies "
    "hold a wide ring of ports and airfields, thinly garrisoned, "
    "with their fleets spread across the ocean.\n\n"
    "Each side has hundreds of ships, thousands of aircraft and "
    "whole armies. Reinforcements arrive through 1942, 1943 and "
    "1944.\n\n"
    "A long campaign for a player who knows the game.";

constexpr std::string_view FULL_ALLIED_DETAILS =
    "You command the Allied forces; the computer plays Japan.\n\n"
    "The Pacific Fleet, the Asiatic Fleet, the armies of the "
    "south and the allied forces of every theatre answer to you. "
    "Hold the main bases, keep the sea lanes open, and build up "
    "for the counter-offensive as the reinforcements arrive.";

constexpr std::string_view FULL_JAPANESE_DETAILS =
    "You command the Japanese forces; the computer plays the "
    "Allies.\n\n"
    "The Combined Fleet and the armies of every theatre answer "
    "to you. Take the bases of the south before the Allies can "
    "reinforce them, and hold the perimeter you win.";

constexpr std::string_view FULL_BOTH_DETAILS =
    "Two commanders, one for each side.\n\n"
    "Japan strikes first with its fleets together; the Allies "
    "hold a wide ring of bases and wait for their "
    "reinforcements. The scores of bases held and ships and "
    "aircraft lost decide the campaign.";

// No blank line closes this text: the full-size campaign's three endings are empty, so a break
// here would only add empty rows to the page.
constexpr std::string_view FULL_HISTORY =
    "A made-up war on a made-up ocean, on the scale of the real "
    "one: the islands, bases and forces of this campaign are "
    "generated for the game.\n\n"
    "By December 1941 both sides had built bases across the whole "
    "map. On the morning of 7 December their fleets are at sea "
    "and in port across every theatre.";

// Breaks the text at each newline, then fills rows greedily with whole words up to `width`
// characters. "a\n\nb" gives three rows: "a", an empty one and "b". A word longer than `width` is
// not split; it gets a row to itself that runs over. An empty text gives one empty row.
std::vector<std::string> WrapText(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // `<=` lets an empty text through once and gives a closing newline its empty row. After the last
  // paragraph `start` is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    while (!paragraph.empty()) {
      const size_t space = paragraph.find(' ');
      const std::string_view word = paragraph.substr(0, space);
      // The 1 counts the joining space. At a width of 10, "Port" and "Kessen" make 11 and are
      // split over two rows.
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
      // Without the npos case, space + 1 would wrap round to 0 and the last word would come back
      // for ever.
      paragraph = space == std::string_view::npos ? std::string_view{} : paragraph.substr(space + 1);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Each row ends in CR LF, the last one included. Backslashes in `name` become slashes so that its
// folder part is also understood on platforms where a backslash is an ordinary character.
bool WriteText(const fs::path& folder, const std::string& name, std::string_view text, std::string* error) {
  std::string bytes;
  for (const std::string& line : WrapText(text, TEXT_ROW_LENGTH)) bytes += line + "\r\n";
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return WriteDataFile(folder / relative, bytes, error);
}

// ---- the chart pictures ----

constexpr uint32_t CHART_SEA = Rgb(196, 210, 214);
constexpr uint32_t CHART_LAND = Rgb(214, 196, 146);
constexpr uint32_t CHART_COAST = Rgb(92, 84, 60);
constexpr uint32_t CHART_INK = Rgb(30, 26, 20);
constexpr uint32_t JAPANESE_MARK = Rgb(180, 36, 28);
constexpr uint32_t ALLIED_MARK = Rgb(36, 70, 170);
// Splits the sides by nationality number: the demo's headquarters are 1 and 2 for Japan, 4 and 5
// for the Allies.
constexpr int32_t FIRST_ALLIED_NATIONALITY = 4;

struct Chart {
  int32_t x0, y0, x1, y1;  // the map window in hexes
  double scale;            // pixels a hex
  int32_t left, top;       // where the window's corner lands

  // Gives the top left pixel of the hex. With a scale of 8, x0 = 10 and left = 20, column 12 lands
  // at 36 on an even row and at 40 on an odd one.
  void Place(int32_t x, int32_t y, int32_t* px, int32_t* py) const {
    // Odd rows of the hex grid sit half a hex to the right.
    *px = left + static_cast<int32_t>((x - x0 + (y % 2 == 1 ? 0.5 : 0.0)) * scale);
    *py = top + static_cast<int32_t>((y - y0) * scale);
  }
};

// Fits the campaign's map window into the picture at one scale for both axes and centres it in the
// space left over. A window of 31 by 25 hexes could take 248 / 31 = 8 pixels a hex across and 236
// / 25 = 9.44 down; the smaller wins, so left is 8 and top is 8 + (236 - 200) / 2 = 26.
Chart ChartOf(const CampaignData& campaign) {
  Chart chart{};
  chart.x0 = campaign.GetSigned(C::tTopX);
  chart.y0 = campaign.GetSigned(C::tTopY);
  // Both corners belong to the window, hence the + 1 in the counts below. Forcing the far corner
  // past the near one keeps those counts at 2 or more, so the divisions stay valid even when the
  // campaign's fields are zero.
  chart.x1 = std::max(campaign.GetSigned(C::tBottomX), chart.x0 + 1);
  chart.y1 = std::max(campaign.GetSigned(C::tBottomY), chart.y0 + 1);
  const int32_t room = PICTURE_HEIGHT - CAPTION_HEIGHT - 16;
  chart.scale = std::min(static_cast<double>(PICTURE_WIDTH - 16) / (chart.x1 - chart.x0 + 1),
                         static_cast<double>(room) / (chart.y1 - chart.y0 + 1));
  chart.left = (PICTURE_WIDTH - static_cast<int32_t>((chart.x1 - chart.x0 + 1) * chart.scale)) / 2;
  chart.top = 8 + (room - static_cast<int32_t>((chart.y1 - chart.y0 + 1) * chart.scale)) / 2;
  return chart;
}

void PaintLand(Canvas& canvas, const Chart& chart, const std::vector<HexCell>& map) {
  // Rounds the cell size up so that neighbouring cells overlap instead of leaving sea-coloured
  // gaps: 7.2 pixels a hex paints blocks of 8, while exactly 8 stays 8. Below one pixel a hex, a
  // cell still gets one.
  const int32_t size = std::max(1, static_cast<int32_t>(chart.scale + 0.999));
  for (int32_t x = chart.x0; x <= chart.x1; ++x)
    for (int32_t y = chart.y0; y <= chart.y1; ++y) {
      // Cells are stored column by column, so x is the factor of MAP_SIZE. The window's corners
      // must be cells of the map, as nothing clips them here.
      const int32_t summary = map[static_cast<size_t>(x * MAP_SIZE + y)].sideSummary;
      if (summary < 1) continue;
      int32_t px = 0, py = 0;
      chart.Place(x, y, &px, &py);
      canvas.Fill({px, py, px + size, py + size}, summary == 1 ? CHART_COAST : CHART_LAND);
    }
}

// Bases as squares in their side's colour, with `labels` named for the commanded side
// (both when `side` is 'n'), and with `fleets` the task forces as diamonds.
void PaintForces(Canvas& canvas, const Chart& chart, const LocationData& locations, char side, bool fleets,
                 bool labels) {
  for (int record = 1; record < static_cast<int>(LocationData::RECORDS); ++record) {
    const std::string_view name = locations.GetText(L::tLocationName, record);
    if (name.empty()) continue;
    const int type = static_cast<int>(locations.GetUnsigned(L::l_Type, record));
    const bool allied = locations.GetUnsigned(L::l_cNat, record) >= FIRST_ALLIED_NATIONALITY;
    const uint32_t mark = allied ? ALLIED_MARK : JAPANESE_MARK;
    int32_t px = 0, py = 0;
    chart.Place(locations.GetSigned(L::l_LocX, record), locations.GetSigned(L::l_LocY, record), &px, &py);
    // A record whose type matches neither branch leaves no mark.
    if (type == LOC_TYPE_TASK_FORCE) {
      if (!fleets) continue;
      // The two loops draw a diamond nine pixels high, row by row: widths 1, 3, 5, 7, 9 down to
      // the centre row, then 7, 5, 3, 1.
      for (int32_t d = 0; d <= 4; ++d) canvas.Fill({px - d, py - 4 + d, px + d + 1, py - 3 + d}, mark);
      for (int32_t d = 0; d < 4; ++d) canvas.Fill({px - 3 + d, py + 1 + d, px + 4 - d, py + 2 + d}, mark);
    } else if (type == LOC_TYPE_BASE || type == LOC_TYPE_PRIMARY_AIRFIELD) {
      // The ink square is one pixel larger on each side than the coloured one, which leaves a dark
      // outline.
      canvas.Fill({px - 4, py - 4, px + 5, py + 5}, CHART_INK);
      canvas.Fill({px - 3, py - 3, px + 4, py + 4}, mark);
      // For 'a' this holds when the base is Allied, for 'j' when it is not. Only the name depends
      // on it; the squares of both sides are already drawn.
      const bool commanded = side == 'n' || (side == 'a') == allied;
      if (!commanded || !labels) continue;
      std::string label(name);
      // Shortens the name to one telling word: "Port Kessen" becomes "Kessen" here, and the cut at
      // the first space below turns "Corran Atoll" into "Corran".
      for (const char* prefix : {"Port ", "Cape "})
        if (label.rfind(prefix, 0) == 0) label.erase(0, std::char_traits<char>::length(prefix));
      label = label.substr(0, label.find(' '));
      const int32_t width = static_cast<int32_t>(label.size()) * 6;
      // A name near the right edge moves left to keep 4 pixels free. "Meridian" counts as 8 * 6 =
      // 48 pixels, so it starts at 212 at the latest.
      const int32_t x = std::min(px + 7, PICTURE_WIDTH - 4 - width);
      // A sea-coloured backing keeps the lettering readable where the name runs over land.
      canvas.Fill({x - 1, py - 5, x + width + 1, py + 4}, CHART_SEA);
      canvas.Letters(x, py - 4, label, 1, 1, CHART_INK);
    }
  }
}

// What one scenario's pages say and show.
struct ScenarioPages {
  int32_t slot;
  std::string_view brief;
  std::string_view details[3];  // by SCENARIO_SIDE_LETTERS
  std::string_view historyOpening;
  // In the same order as `details`; an empty entry leaves the opening as the whole history.
  std::string_view historyEnd[3];
  const char* forcesCaption;
  const char* historyCaption;
  bool labels;  // base names on the chart: only where the bases are few
};

// The history picture leaves out the task forces and shows bases only. The caption band and the
// frame are painted after the chart, so they cover whatever marks or names reach into them.
Canvas MakePicture(const ScenarioPages& pages, const ScenarioImages& images, const std::vector<HexCell>& map,
                   char side, bool history) {
  Canvas canvas(PICTURE_WIDTH, PICTURE_HEIGHT, CHART_SEA);
  const Chart chart = ChartOf(images.campaign);
  PaintLand(canvas, chart, map);
  PaintForces(canvas, chart, images.locations, side, !history, pages.labels);
  const Rect caption{0, PICTURE_HEIGHT - CAPTION_HEIGHT, PICTURE_WIDTH, PICTURE_HEIGHT};
  canvas.Fill(caption, Rgb(228, 216, 180));
  canvas.Fill({0, caption.top, PICTURE_WIDTH, caption.top + 2}, CHART_INK);
  const char* first = history ? pages.historyCaption : pages.forcesCaption;
  const char* second = side == 'a' ? "YOU COMMAND THE ALLIES" : side == 'j' ? "YOU COMMAND JAPAN" : "TWO COMMANDERS";
  canvas.LettersCentred({0, caption.top + 4, PICTURE_WIDTH, caption.top + 20}, first, 2, 2, CHART_INK);
  canvas.LettersCentred({0, caption.top + 22, PICTURE_WIDTH, caption.bottom - 2}, second, 1, 2, CHART_INK);
  canvas.Frame({0, 0, PICTURE_WIDTH, PICTURE_HEIGHT}, 2, CHART_INK);
  return canvas;
}

// Writes the brief once, under the letter 'n', and then two texts and two pictures for each side
// letter: with 'a', 'j' and 'n' that makes seven texts and six pictures. Files written before a
// failure stay on disk.
bool WritePages(const fs::path& folder, const ScenarioPages& pages, const ScenarioImages& images,
                const std::vector<HexCell>& map, std::string* error) {
  if (!WriteText(folder, ScenarioTextFile(ScenarioTextKind::BRIEF, 'n', pages.slot), pages.brief, error)) return false;
  for (size_t k = 0; k < std::size(SCENARIO_SIDE_LETTERS); ++k) {
    const char side = SCENARIO_SIDE_LETTERS[k];
    const std::string history = std::string(pages.historyOpening) + std::string(pages.historyEnd[k]);
    if (!WriteText(folder, ScenarioTextFile(ScenarioTextKind::DETAILS, side, pages.slot), pages.details[k], error))
      return false;
    if (!WriteText(folder, ScenarioTextFile(ScenarioTextKind::HISTORY, side, pages.slot), history, error)) return false;
    for (bool historyPage : {false, true})
      if (!WriteDataFile(folder / "art" / ScenarioPictureFile(historyPage, side, pages.slot),
                         MakePicture(pages, images, map, side, historyPage).Encode(), error))
        return false;
  }
  return true;
}
}  // namespace

bool WriteDemoScenarioPages(const fs::path& folder, std::string* error) {
  // The three-entry arrays below are filled in this order and read by the letter's index, so a
  // changed order would give one side the other's texts.
  static_assert(SCENARIO_SIDE_LETTERS[0] == 'a' && SCENARIO_SIDE_LETTERS[1] == 'j' && SCENARIO_SIDE_LETTERS[2] == 'n');
  std::vector<HexCell> map(MAP_CELL_COUNT);
  {
    // The inner block frees the demo's images before the full-size set is allocated, so the two
    // are never held at once.
    auto images = std::make_unique<ScenarioImages>();
    FillDemoScenario(*images);
    BuildDemoHexMap(map.data());
    const ScenarioPages demo{DEMO_SCENARIO_SLOT, BRIEF, {ALLIED_DETAILS, JAPANESE_DETAILS, BOTH_DETAILS},
                             HISTORY_OPENING, {ALLIED_HISTORY_END, JAPANESE_HISTORY_END, BOTH_HISTORY_END},
                             "FORCES ON 7 DECEMBER", "SAREL STRAITS, 1941", true};
    if (!WritePages(folder, demo, *images, map, error)) return false;
  }
  auto images = std::make_unique<ScenarioImages>();
  FillFullSizeScenario(*images);
  // The vector still holds the demo's cells at this point, so the builder has to set each cell
  // that the chart will read.
  BuildFullSizeHexMap(map.data());
  // Base names are switched off for this chart, and one history text serves all three side
  // letters.
  const ScenarioPages full{FULL_SIZE_SCENARIO_SLOT, FULL_BRIEF,
                           {FULL_ALLIED_DETAILS, FULL_JAPANESE_DETAILS, FULL_BOTH_DETAILS},
                           FULL_HISTORY, {"", "", ""}, "FORCES ON 7 DECEMBER", "THE PACIFIC, 1941", false};
  return WritePages(folder, full, *images, map, error);
}
