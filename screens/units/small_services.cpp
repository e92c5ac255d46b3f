/*
 * Gathers small services: the credits and weather boxes, the phase and map mode labels, the
 * location data export and the run check log. Both boxes share one loop that draws on request and
 * polls until Done. The labels come from a table indexed by map mode. The run check keeps one
 * checksum per call while recording, then compares a later run with them in the same order, so
 * both runs must call CheckRunValue at the same points.
 */
#include "screens/units/small_services.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "dbfiles/data_file.h"
#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/sprite.h"
#include "engine/track_player.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "screens/units/screen_background.h"
#include "turn/turn_loop.h"
#include "turn/weather.h"
#include "world/scenario_database.h"
#include "world/dice.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

RunCheckLog gRunCheckLog;

namespace {
constexpr int32_t BACK_BUTTON = 100000000;
constexpr int32_t DONE_PICTURE = 200005;
constexpr int32_t CREDITS_SOUND = 1600;
constexpr int32_t CREDITS_ART_KEY = 330500;

constexpr int32_t PHASE_LABEL_X = 620;
constexpr int32_t PHASE_BUTTON_X = 615;
constexpr int32_t TOOL_BAR_Y = 18;
constexpr int32_t MODE_SHORT_X = 712;
constexpr int32_t MODE_LONG_Y = 110;

struct MapModeLabel {
  const char* shortLabel;
  const char* longLabel;
};
// The position is the meaning: mode n uses entry n - 1, so mode 1 is TF OPS and mode 5 the first
// TARGETS. An entry inserted in the middle shifts all later modes.
constexpr MapModeLabel MAP_MODE_LABEL_TABLE[MAP_MODE_LABELS] = {
    {"TF OPS", "TASK FORCE OPERATIONS"},
    {"AIR OPS", "AIR OPERATIONS"},
    {"LAND OPS", "LAND OPERATIONS"},
    {"BASE OPS", "BASE OPERATIONS"},
    {"TARGETS", "PICK TARGET"},
    {"TARGETS", "PICK ARTILLERY TARGET"},
    {"TRANSFER", "PICK NEW BASE"},
    {"DESTINATION", "PICK DESTINATION HEX"},
    {"FOLLOW TF", "PICK TASK FORCE TO FOLLOW"},
    {"EDIT MAP", "EDIT HEX DATA"},
    {"DESTINATION", "PICK MARCH DESTINATION"},
    {"HOME BASE", "PICK HOME BASE"},
    {"PILOTS%3949@", "PILOT ROSTER"},
    {"RECALL%3950@", "RECALL GROUP"},
    {"FLIGHTS", "PICK ALLIED FLIGHT"},
    {"FLIGHTS", "PICK ALLIED BOMBER"},
    {"FLIGHTS", "PICK ALLIED TRANSPORT"},
    {"FLIGHTS", "PICK JAPANESE FLIGHT"},
    {"OFFENSIVE", "PICK OFFENSIVE TARGET"},
    {"OPTIONS", "GAME OPTIONS"},
    {"REPORTS", "REPORTS"},
    {"SCORE", "VICTORY POINTS"},
    {"INTEL", "INTELLIGENCE"},
    {"SAVE", "LOAD AND SAVE"},
    {"SUPPLY", "SUPPLY"},
    {"DATABASE", "DATABASE"},
    {"SHIPS", "SHIP DATABASE"},
    {"RAIL FLAK%3964@", "RAIL FLAK"},
    {"", ""},
};

const char* PhaseLabel() {
  // The review after the game's end takes precedence over any phase. A phase without a label gives
  // an empty text, which DrawPhaseLabel skips.
  if (gGameOverReview != 0) return "FINAL DATA%3989@";
  switch (gInterfacePhase) {
    case 0: return "COMBAT";
    case 2: return "BRIEFING%3991@";
    case 3: return "PLANNING%3993@";
    case 4: return "START%3997@";
    default: return "";
  }
}

// Modes count from 1. Zero, negative and too large modes give null, which callers must test.
const MapModeLabel* FindMapModeLabel(int32_t mode) {
  return mode >= 1 && mode <= MAP_MODE_LABELS ? &MAP_MODE_LABEL_TABLE[mode - 1] : nullptr;
}

// A location's value filled from its old count column: the old files kept fuel and
// supply in thousands.
constexpr int64_t OLD_COUNT_UNIT = 1000;
constexpr int64_t SMALLEST_OLD_COUNT = 3;
// Fills a value only when it is still 0 and the old count is at least 3: a count of 12 becomes
// 12000, a count of 2 is ignored, and a value already present is kept. Running it twice therefore
// changes nothing more.
void FillFromOldCount(LocationData& image, LocationColumn value, LocationColumn count, int record) {
  const int64_t old = image.Get(count, record);
  if (image.Get(value, record) == 0 && old >= SMALLEST_OLD_COUNT) image.Set(value, record, old * OLD_COUNT_UNIT);
}

struct WeatherPicture {
  const char* file;
  int32_t key;
};
// Indexed by the weather value, from 0 for clear to 4 for thunder. The keys do not rise in that
// order, so they cannot be worked out from the index.
constexpr WeatherPicture WEATHER_PICTURES[] = {
    {"weatherbox_clear.bmp", 331000},    {"weatherbox_partlycloudy.bmp", 331200}, {"weatherbox_overcast.bmp", 331100},
    {"weatherbox_rainy.bmp", 331300},    {"weatherbox_thunder.bmp", 331400},
};

void DrawCreditsArt() { DrawLayoutPicture("credits1024.bmp", "credits800.bmp", CREDITS_ART_KEY); }

// Polls until the Done button (or Escape) answers, redrawing whenever asked.
void RunDoneLoop(void (*draw)()) {
  gRedrawScreen = true;
  while (gMainWindow) {
    if (gRedrawScreen) {
      // Lowered before drawing, so a redraw asked for during the draw is carried out on the next
      // pass.
      gRedrawScreen = false;
      draw();
      PresentScreen();
    }
    if (PollInput(true, true, 1) == BACK_BUTTON) break;
  }
}

void DrawCreditsScreen() {
  // The label and button are shifted by the layout's extra size, so they move along with the
  // larger picture.
  const int32_t w = gLayoutExtraWidth, h = gLayoutExtraHeight;
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  DrawCreditsArt();
  DrawFormattedText(w + 740, h + 570, "Done");
  CreateButton(BACK_BUTTON, w + 720, h + 570, DONE_PICTURE);
  AddHint(BACK_BUTTON, "Exit the game credits screen.");
}

// Set by WeatherBoxScreen before the loop, because the draw callback takes no arguments; -1 means
// no picture.
int32_t gWeatherBoxValue = 0;

void DrawWeatherBox() {
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  // The button's place when there is no picture: just below the middle of the screen.
  int32_t bottom = gScreenHeight / 2;
  if (gWeatherBoxValue >= 0 && gWeatherBoxValue < static_cast<int32_t>(std::size(WEATHER_PICTURES))) {
    const WeatherPicture& picture = WEATHER_PICTURES[gWeatherBoxValue];
    const int32_t index = LoadScreenPicture(picture.file, picture.key);
    if (index >= 0) {
      const ImageEntry& image = gImage[index];
      // The picture is centred and the button follows its lower edge. On a screen 768 high a
      // picture of 200 starts at 284 and ends at 484, which puts Done at 492.
      const int32_t top = (gScreenHeight - image.height) / 2;
      DrawImage(&image, (gScreenWidth - image.width) / 2, top, nullptr, 0, ZOOM_100_PERCENT);
      bottom = top + image.height;
    }
  }
  CreateFormattedTextButton(BACK_BUTTON, gScreenWidth / 2 - 20, bottom + 8, 0, "Done");
}
}  // namespace

void CreditsScreen() {
  int32_t soundTrack = -1;
  if (gPreferences.mainVolume != 0) {
    // The credits sound starts only when the player has no track playing, but the ambient loop is
    // stopped in either case.
    if (gSoundTrackPlayer.CountPlayingTracks(0) == 0)
      soundTrack = gSoundTrackPlayer.PlayTrackFile("1600.sfx", 1, CREDITS_SOUND, false, 0);
    gLoopTrackPlayer.StopTrack(0);
  }
  SelectTextColor(4);
  RunDoneLoop(DrawCreditsScreen);
  // Only a track started here is stopped; -1 means that none was, and other sounds are left alone.
  if (soundTrack >= 0) gSoundTrackPlayer.StopTrack(soundTrack);
  PlayAmbientSound();
}

void WeatherBoxScreen() {
  const int32_t zone = RollRandom(WEATHER_ZONE_COUNT);
  // A zone outside the table gives -1, and the box then shows only its button.
  gWeatherBoxValue = (zone >= 0 && zone < WEATHER_ZONE_COUNT) ? gWeatherState[zone] : -1;
  RunDoneLoop(DrawWeatherBox);
}

bool ReturnTrue() { return true; }

// Gives the table's text as it stands, with any string id still in it, so it is meant for a
// formatter. An unknown mode gives an empty text.
const char* MapModeShortLabel(int32_t mode) {
  const MapModeLabel* label = FindMapModeLabel(mode);
  return label ? label->shortLabel : "";
}

const char* MapModeLongLabel(int32_t mode) {
  const MapModeLabel* label = FindMapModeLabel(mode);
  return label ? label->longLabel : "";
}

void DrawPhaseLabel() {
  // The labels are formats: the formatter drops their string ids.
  const char* phase = PhaseLabel();
  const MapModeLabel* mode = FindMapModeLabel(gMapPickMode);
  if (phase[0] != 0) {
    // While a map mode is active the phase becomes a label button; otherwise it is plain text, set
    // 5 units further right.
    if (mode != nullptr)
      CreateLabelButton(PHASE_LABEL_BUTTON, PHASE_BUTTON_X, TOOL_BAR_Y, 0, phase);
    else
      DrawFormattedText(PHASE_LABEL_X, TOOL_BAR_Y, phase);
  }
  if (mode == nullptr) return;
  if (mode->shortLabel[0] != 0) DrawFormattedText(MODE_SHORT_X, TOOL_BAR_Y, mode->shortLabel);
  if (mode->longLabel[0] != 0) DrawFormattedText(PHASE_LABEL_X, MODE_LONG_Y, mode->longLabel);
}

// Loads the scenario database, fills the missing fuel and supply from the old counts, and writes
// the whole location image to one file. The fill must come before the bytes are taken for writing.
bool ExportLocationData() {
  LoadScenarioDatabase();
  // The loaded image takes the filled values too, so it is what the file holds.
  for (int record = 0; record < static_cast<int>(LocationData::RECORDS); ++record) {
    FillFromOldCount(gLocationData, LocationColumn::l_Fuel, LocationColumn::l_OldFuel, record);
    FillFromOldCount(gLocationData, LocationColumn::l_Supply, LocationColumn::l_OldSupply, record);
  }
  const std::string path = DataFolderPath("save\\zql001.dat");
  const std::span<const uint8_t> bytes = gLocationData.Bytes();
  const int32_t size = static_cast<int32_t>(bytes.size());
  // Only a complete write counts as success. An empty path or a short write shows the location
  // file's write error and returns false.
  if (!path.empty() && WriteWholeFile(path.c_str(), bytes.data(), size) == size) return true;
  ShowMessageBox(true, "%s", std::string(InfoOf(DataFile::LOCATION).writeErrorText).c_str());
  return false;
}

// With no recorded checksums and mode 0, CheckRunValue has nothing to compare with and answers
// true.
void ClearRunCheckLog() {
  gRunCheckLog.mode = 0;
  gRunCheckLog.count = 0;
  gRunCheckLog.readPosition = 0;
}

// Starts again at the first slot, so a new recording replaces the old one.
void StartRunCheckRecording() {
  gRunCheckLog.mode = 1;
  gRunCheckLog.count = 0;
}

// Keeps the count and the checksums, since they are what the coming run is compared with.
void StartRunCheckCompare() {
  gRunCheckLog.mode = 0;
  gRunCheckLog.readPosition = 0;
}

// Reduces the values to one checksum, then stores it while recording or compares it with the next
// stored one. False means a difference; recording always answers true.
bool CheckRunValue(const int32_t* data, int32_t n) {
  // FNV-1a over the bytes of the values: cheap, and sensitive to order.
  uint32_t sum = 2166136261u;
  // Null data or a count of 0 leaves the starting sum, so such a call still takes its slot in the
  // sequence. The bytes are taken by shifts, lowest first, which makes the sum independent of the
  // machine's byte order.
  for (int32_t i = 0; data && i < n; ++i) {
    const uint32_t value = static_cast<uint32_t>(data[i]);
    for (int32_t shift = 0; shift < 32; shift += 8) {
      sum ^= (value >> shift) & 0xFFu;
      sum *= 16777619u;
    }
  }
  RunCheckLog& log = gRunCheckLog;
  if (log.mode == 1) {
    // Once the log is full, further checksums are dropped and recording goes on without an error.
    if (log.count >= 0 && log.count < RUN_CHECK_CAPACITY) log.checksums[log.count++] = sum;
    return true;
  }
  // Past the end of the recording there is nothing to compare, so a longer second run passes from
  // there on.
  if (log.readPosition < 0 || log.readPosition >= log.count || log.readPosition >= RUN_CHECK_CAPACITY) return true;
  // The position moves on even after a mismatch, so later calls stay in step with their own
  // entries.
  return log.checksums[log.readPosition++] == sum;
}
