#include "screens/units/small_services.h"

#include <cstdint>
#include <iterator>

#include "engine/button.h"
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
#include "turn/weather.h"
#include "world/dice.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"

RunCheckLog gRunCheckLog;

namespace {
constexpr int32_t BACK_BUTTON = 100000000;
constexpr int32_t DONE_PICTURE = 200005;
constexpr int32_t CREDITS_SOUND = 1600;
constexpr int32_t CREDITS_ART_KEY = 330500;

struct WeatherPicture {
  const char* file;
  int32_t key;
};
constexpr WeatherPicture WEATHER_PICTURES[] = {
    {"weatherbox_clear.bmp", 331000},    {"weatherbox_partlycloudy.bmp", 331200}, {"weatherbox_overcast.bmp", 331100},
    {"weatherbox_rainy.bmp", 331300},    {"weatherbox_thunder.bmp", 331400},
};

// The picture's store index, loading it under its key on first use; -1 when missing.
int32_t LoadPicture(const char* file, int32_t key) {
  int32_t index = FindImage(key);
  if (index >= 0) return index;
  index = LoadImageFile(file, key, static_cast<int32_t>(MAGENTA));
  if (index < 0) return -1;
  gImage[index].hotX = gImage[index].hotY = 0;
  return index;
}

void DrawCreditsArt() {
  const int32_t index = LoadPicture(gScreenWidth >= 1024 ? "credits1024.bmp" : "credits800.bmp", CREDITS_ART_KEY);
  if (index >= 0) DrawImage(&gImage[index], 0, 0, nullptr, 0, ZOOM_100_PERCENT);
}

// Polls until the Done button (or Escape) answers, redrawing whenever asked.
void RunDoneLoop(void (*draw)()) {
  gRedrawScreen = true;
  while (gMainWindow) {
    if (gRedrawScreen) {
      gRedrawScreen = false;
      draw();
      PresentScreen();
    }
    if (PollInput(true, true, 1) == BACK_BUTTON) break;
  }
}

void DrawCreditsScreen() {
  const int32_t w = gLayoutExtraWidth, h = gLayoutExtraHeight;
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  DrawCreditsArt();
  DrawFormattedText(w + 740, h + 570, "Done");
  CreateButton(BACK_BUTTON, w + 720, h + 570, DONE_PICTURE);
  AddHint(BACK_BUTTON, "Exit the game credits screen.");
}

int32_t gWeatherBoxValue = 0;

void DrawWeatherBox() {
  CreateTextButton(-500, 330, -1, "");
  ClearHints();
  ClearHintsHook();
  int32_t bottom = gScreenHeight / 2;
  if (gWeatherBoxValue >= 0 && gWeatherBoxValue < static_cast<int32_t>(std::size(WEATHER_PICTURES))) {
    const WeatherPicture& picture = WEATHER_PICTURES[gWeatherBoxValue];
    const int32_t index = LoadPicture(picture.file, picture.key);
    if (index >= 0) {
      const ImageEntry& image = gImage[index];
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
    if (gSoundTrackPlayer.CountPlayingTracks(0) == 0)
      soundTrack = gSoundTrackPlayer.PlayTrackFile("1600.sfx", 1, CREDITS_SOUND, false, 0);
    gLoopTrackPlayer.StopTrack(0);
  }
  SelectTextColor(4);
  RunDoneLoop(DrawCreditsScreen);
  if (soundTrack >= 0) gSoundTrackPlayer.StopTrack(soundTrack);
  PlayAmbientSound();
}

void WeatherBoxScreen() {
  const int32_t zone = RollRandom(WEATHER_ZONE_COUNT);
  gWeatherBoxValue = (zone >= 0 && zone < WEATHER_ZONE_COUNT) ? gWeatherState[zone] : -1;
  RunDoneLoop(DrawWeatherBox);
}

bool ReturnTrue() { return true; }

int32_t FogReportValue(int32_t v) {
  if (gPreferences.fogOfWar == 0) return v;
  const int64_t value = v;
  int64_t result;
  if (gRandom3.GetRandomBelow(100) > 19)
    result = value + value * gRandom3.GetRandomBelow(50) / 100;
  else
    result = value - value * gRandom3.GetRandomOneTo(50) / 100;
  if (v > 0 && result <= 0) result = 1;
  // Blurring up a figure near the top of the range must not wrap it negative.
  if (result > INT32_MAX) result = INT32_MAX;
  return static_cast<int32_t>(result);
}

void ClearRunCheckLog() {
  gRunCheckLog.mode = 0;
  gRunCheckLog.count = 0;
  gRunCheckLog.readPosition = 0;
}

void StartRunCheckRecording() {
  gRunCheckLog.mode = 1;
  gRunCheckLog.count = 0;
}

void StartRunCheckCompare() {
  gRunCheckLog.mode = 0;
  gRunCheckLog.readPosition = 0;
}

bool CheckRunValue(const int32_t* data, int32_t n) {
  // FNV-1a over the bytes of the values: cheap, and sensitive to order.
  uint32_t sum = 2166136261u;
  for (int32_t i = 0; data && i < n; ++i) {
    const uint32_t value = static_cast<uint32_t>(data[i]);
    for (int32_t shift = 0; shift < 32; shift += 8) {
      sum ^= (value >> shift) & 0xFFu;
      sum *= 16777619u;
    }
  }
  RunCheckLog& log = gRunCheckLog;
  if (log.mode == 1) {
    if (log.count >= 0 && log.count < RUN_CHECK_CAPACITY) log.checksums[log.count++] = sum;
    return true;
  }
  if (log.readPosition < 0 || log.readPosition >= log.count || log.readPosition >= RUN_CHECK_CAPACITY) return true;
  return log.checksums[log.readPosition++] == sum;
}
