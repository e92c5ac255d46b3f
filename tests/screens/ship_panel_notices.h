#pragma once

#include <string>
#include <vector>

#include "tests/support/screen_panel_notices.h"

// The screens' own panel stack for the ship panels' tests, with what the panels ask of
// the player, tell him, play and centre recorded.
class ShipPanelNotices final : public ScreenPanelNotices {
 public:
  void ShowEventMessage(int16_t location, int32_t, const char* format, FormatArgs args) override {
    events.push_back(NoticeText(format, args));
    eventPlaces.push_back(location);
  }
  int32_t AskYesNo(const char* format, FormatArgs) override {
    questions.emplace_back(format);
    return answer;
  }
  void PlaySoundEffect(int32_t channel, int32_t sound, int32_t) override {
    if (channel == SHIP_SOUND_SLOT) sounds.push_back(sound);
  }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }

  static constexpr int32_t SHIP_SOUND_SLOT = 106;
  std::vector<std::string> events;
  std::vector<int16_t> eventPlaces;
  std::vector<std::string> questions;
  std::vector<int32_t> sounds;
  std::vector<int16_t> centred;
  int32_t answer = 1;
};
