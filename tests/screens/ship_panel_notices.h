#pragma once

#include <string>
#include <vector>

#include "engine/formatter.h"
#include "shell/screen_notices.h"
#include "world/player_notices.h"

// The screens' own panel stack for the ship panels' tests, with what the panels ask of
// the player, tell him, play and centre recorded.
class ShipPanelNotices final : public PlayerNotices {
 public:
  ShipPanelNotices() { InstallPlayerNotices(this); }
  ~ShipPanelNotices() override { InstallPlayerNotices(nullptr); }
  ShipPanelNotices(const ShipPanelNotices&) = delete;
  ShipPanelNotices& operator=(const ShipPanelNotices&) = delete;

  void ShowEventMessage(int16_t location, int32_t, const char* format, FormatArgs args) override {
    events.push_back(Format(format, args));
    eventPlaces.push_back(location);
  }
  void ShowMessageBox(bool, const char* format, FormatArgs args) override { boxes.push_back(Format(format, args)); }
  int32_t AskYesNo(const char* format, FormatArgs) override {
    questions.emplace_back(format);
    return answer;
  }
  void PlaySoundEffect(int32_t channel, int32_t sound, int32_t) override {
    if (channel == SHIP_SOUND_SLOT) sounds.push_back(sound);
  }
  void CenterMapOnLocation(int16_t location, int32_t) override { centred.push_back(location); }
  void OpenScreenPanel(int32_t panel) override { GetScreenNotices().OpenScreenPanel(panel); }
  void CloseScreenPanel(int32_t panel) override { GetScreenNotices().CloseScreenPanel(panel); }
  void CloseAllScreenPanels() override { GetScreenNotices().CloseAllScreenPanels(); }
  bool IsTopScreenPanel(int32_t panel) override { return GetScreenNotices().IsTopScreenPanel(panel); }
  void ParkOpenPanels() override { GetScreenNotices().ParkOpenPanels(); }
  void RestoreParkedPanels() override { GetScreenNotices().RestoreParkedPanels(); }

  static constexpr int32_t SHIP_SOUND_SLOT = 106;
  std::vector<std::string> events;
  std::vector<int16_t> eventPlaces;
  std::vector<std::string> boxes;
  std::vector<std::string> questions;
  std::vector<int32_t> sounds;
  std::vector<int16_t> centred;
  int32_t answer = 1;

 private:
  static std::string Format(const char* format, FormatArgs args) {
    char text[FORMAT_LIMIT];
    FormatStringV(text, format, args);
    return text;
  }
};
