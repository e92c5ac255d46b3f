#include "shell/map_art.h"

#include <cstdio>
#include <vector>

#include "engine/display.h"
#include "engine/fatal_error.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/map_grid.h"
#include "engine/panel.h"
#include "engine/input_poll.h"
#include "engine/ui_window.h"
#include "screens/map_art.h"
#include "screens/map_navigation.h"
#include "screens/screen_layout.h"
#include "shell/game_systems.h"
#include "shell/map_view_services.h"
#include "shell/screen_notices.h"
#include "shell/screen_panels.h"
#include "world/game_sides.h"
#include "world/hex_center.h"
#include "world/location.h"
#include "world/map_bounds.h"
#include "world/selection.h"
#include "world/strategic_map.h"
#include "world/location_in_play.h"
#include "world/player_notices.h"

int32_t gCloudFrameCount;
int32_t gFlightIconImage;

namespace {

constexpr int32_t LIST_ROWS = 1000;
constexpr int32_t EXPLOSION_FRAMES = 31;
constexpr int32_t BUTTON_SHEET_ID = 200000;
// Frames of the button sheet that draw the combat summary list's scroll bar.
constexpr int32_t LIST_PART_FRAMES[6] = {10, 15, 80, 81, 82, 83};
constexpr int32_t INSET_WIDTH = 83;
constexpr int32_t INSET_HEIGHT = 75;

UiBarImages gComSumBarImages;
// The alpha masks attached to the cloud frames, kept for the run.
std::vector<AlphaMask> gCloudMasks;
std::vector<std::vector<uint8_t>> gCloudMaskPixels;

void CentreHotSpot(int32_t index) {
  if (index < 0) return;
  gImage[index].hotX = gImage[index].width / 2;
  gImage[index].hotY = gImage[index].height / 2;
}

// Loads a sheet cut into frames, each with its hot spot at its centre; the frame count.
int32_t LoadCentredFrames(const char* file, int32_t firstId, int32_t frameWidth, int32_t frameHeight) {
  const int32_t made = LoadScaledImages(file, firstId, frameWidth, frameHeight, static_cast<int32_t>(MAGENTA));
  int32_t count = 0;
  for (int32_t index = FindImage(firstId); index >= 0; index = FindImage(firstId + ++count)) CentreHotSpot(index);
  return made > 0 ? count : 0;
}

void LoadClouds() {
  const int32_t clouds = LoadCentredFrames("cloud40x40.bmp", CLOUD_ID, 40, 40);
  LoadScaledImages("cloud40x40_alpha.bmp", CLOUD_ALPHA_ID, 40, 40, static_cast<int32_t>(MAGENTA));
  gCloudMasks.assign(static_cast<size_t>(clouds), AlphaMask{});
  gCloudMaskPixels.assign(static_cast<size_t>(clouds), {});
  int32_t frames = 0;
  for (int32_t k = 0; k < clouds; ++k, ++frames) {
    const int32_t cloud = FindImage(CLOUD_ID + k);
    const int32_t alpha = FindImage(CLOUD_ALPHA_ID + k);
    if (cloud < 0 || alpha < 0) break;
    AlphaMask& mask = gCloudMasks[static_cast<size_t>(k)];
    std::vector<uint8_t>& pixels = gCloudMaskPixels[static_cast<size_t>(k)];
    pixels.assign(static_cast<size_t>(gImage[alpha].width) * static_cast<size_t>(gImage[alpha].height), 0);
    mask = AlphaMask{gImage[alpha].width, gImage[alpha].height, pixels.data()};
    if (CopyImagePixels(&gImage[alpha], &mask)) gImage[cloud].alphaMask = &mask;
  }
  gCloudFrameCount = frames;
}

void LoadCombatSummaryArt() {
  const struct {
    const char* file;
    int32_t id;
    const char* failure;
  } pictures[] = {{"j_combatsummary.bmp", JAPANESE_COMBAT_SUMMARY_ID, "Can't load ComSum axis"},
                  {"a_combatsummary.bmp", ALLIED_COMBAT_SUMMARY_ID, "Can't load ComSum allied"}};
  for (const auto& picture : pictures) {
    const int32_t index = LoadImageFile(picture.file, picture.id, static_cast<int32_t>(MAGENTA));
    if (index < 0) FatalError(picture.failure);
    gImage[index].hotX = gImage[index].hotY = 0;
  }
}

constexpr uint32_t COMBAT_SUMMARY_TEXT = 0xb0b0b0;

void InitCombatSummaryList() {
  if (gComSumList == nullptr) gComSumList = new UiWindow{};
  // A later game's art load (a fresh image store) builds the list again: the old
  // items go first.
  if (gComSumList->items != nullptr) DestroyUiWindow(gComSumList);
  InitUiWindowWithValue(gComSumList, LIST_ROWS, 0);
  if (gComSumList->items == nullptr) FatalError("Can't init gComSumList");
  // One grey for the summary's lines in every item state, and no boxes behind them.
  for (int32_t state = 0; state < UI_ITEM_STATES; ++state) {
    gComSumList->textColours[state] = COMBAT_SUMMARY_TEXT;
    gComSumList->boxColours[state] = 0;
  }
  const int32_t sheet = FindImage(BUTTON_SHEET_ID);
  if (sheet < 0) return;
  for (int32_t part = 0; part < 6; ++part) {
    const int32_t index = sheet + LIST_PART_FRAMES[part];
    gComSumBarImages.images[part] = index < gImageCapacity ? &gImage[index] : nullptr;
  }
  SetUiWindowBarImages(gComSumList, false, &gComSumBarImages);
}

void LoadOncePerRun() {
  for (const IconSheet& sheet : MAP_ICON_SHEETS) {
    LoadCentredFrames(sheet.file, sheet.firstId, MAP_ICON_WIDTH, MAP_ICON_HEIGHT);
  }
  for (const BaseSizeIcons& icons : BASE_SIZE_ICONS) {
    char file[32];
    std::snprintf(file, sizeof file, "build%d.bmp", icons.number);
    LoadCentredFrames(file, icons.firstId, icons.frameSize, icons.frameSize);
  }
  AdvanceProgressBar(3, true);
  LoadScaledImages("toolbut.bmp", TOOL_BUTTONS_ID, 25, 25, static_cast<int32_t>(MAGENTA));
  AdvanceProgressBar(5, true);
  const int32_t preferenceButtons =
      LoadScaledImages("pref_but.bmp", PREFERENCE_BUTTONS_ID, 25, 25, static_cast<int32_t>(MAGENTA));

  const int32_t inset = LoadImageFile(INSET_PICTURE_FILE, INSET_PICTURE_ID, static_cast<int32_t>(MAGENTA));
  if (inset >= 0) {
    gImage[inset].hotX = gImage[inset].hotY = 0;
    PlaceStrategicInset(gImage[inset].width, gImage[inset].height, true);
  } else {
    PlaceStrategicInset(INSET_WIDTH, INSET_HEIGHT, false);
  }
  if (!CreateInsetSurfaces(gStrategicInset)) FatalError("Error: can't init strat map");
  AdvanceProgressBar(3, true);
  AdvanceProgressBar(5, true);

  LoadClouds();
  AdvanceProgressBar(2, true);
  AdvanceProgressBar(4, true);
  for (int32_t k = 0; k < preferenceButtons; ++k) CentreHotSpot(FindImage(FLIGHT_ICON_ID + k));
  gFlightIconImage = FindImage(FLIGHT_ICON_ID);
  AdvanceProgressBar(2, true);
  LoadCombatSummaryArt();
  for (int32_t frame = 0; frame < EXPLOSION_FRAMES; ++frame) {
    LoadExplosionFrames(frame);
    if (frame % 2 == 1) AdvanceProgressBar(1, true);
  }
  InitCombatSummaryList();
}

}  // namespace

void LoadGameArt() {
  AdvanceProgressBar(0, true);
  AdvanceProgressBar(2, true);
  // The art stays in the store for the rest of the run once it is loaded.
  if (FindImage(ALLIED_COMBAT_SUMMARY_ID) >= 0) {
    AdvanceProgressBar(20, true);
    PumpWindowMessages();
  } else {
    LoadOncePerRun();
  }
  // These two run for every game, the second of a run too: a game must not start with
  // the last game's flight icons or keep to its map window.
  ResetFlightIconShadow();
  SetMapBoundsFromCampaign();
}

void ScreenNotices::CenterMapOnLocation(int16_t location, int32_t mode) {
  // A location out of play (off the map, not yet arrived, aboard) moves nothing. The
  // test is the read-only form of the validity check: showing the map changes no record.
  if (!IsLocationInPlay(location)) return;
  for (int32_t panel : {20, 23, 25}) {
    if (GetPanelState(panel) > 0) return;
  }
  const Location& place = gLocations[location];
  gCursorHexX = place.x;
  gCursorHexY = place.y;
  if (place.x < 1 || place.y < 1 || !IsCellInGrid(gMapGrid, place.x, place.y)) return;
  int32_t mapX = 0;
  int32_t mapY = 0;
  HexCenterToScreen(place.x, place.y, mapX, mapY);
  CentreMapOn(gViewingSide, mode != 0, mapX, mapY, 0);
}

void ScreenNotices::ClampMapView() { ClampMapViewToMap(); }
