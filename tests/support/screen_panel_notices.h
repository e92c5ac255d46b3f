// The screens' own panel stack under a test, with the message boxes recorded.
#pragma once

#include <string>
#include <vector>

#include "engine/formatter.h"
#include "shell/screen_notices.h"
#include "world/player_notices.h"

// Installed while alive: the panel calls go to the screens' own service, as in the game,
// and the message boxes are kept as text. A test's recorder derives from it for whatever
// else it records.
class ScreenPanelNotices : public PlayerNotices {
 public:
  ScreenPanelNotices() { InstallPlayerNotices(this); }
  ~ScreenPanelNotices() override { InstallPlayerNotices(nullptr); }
  ScreenPanelNotices(const ScreenPanelNotices&) = delete;
  ScreenPanelNotices& operator=(const ScreenPanelNotices&) = delete;

  void ShowMessageBox(bool, const char* format, FormatArgs args) override { boxes.push_back(NoticeText(format, args)); }
  void OpenScreenPanel(int32_t panel) override { GetScreenNotices().OpenScreenPanel(panel); }
  void CloseScreenPanel(int32_t panel) override { GetScreenNotices().CloseScreenPanel(panel); }
  void CloseAllScreenPanels() override { GetScreenNotices().CloseAllScreenPanels(); }
  bool IsTopScreenPanel(int32_t panel) override { return GetScreenNotices().IsTopScreenPanel(panel); }
  void ParkOpenPanels() override { GetScreenNotices().ParkOpenPanels(); }
  void RestoreParkedPanels() override { GetScreenNotices().RestoreParkedPanels(); }

  // A notice's text as the player reads it.
  static std::string NoticeText(const char* format, FormatArgs args) {
    char text[FORMAT_LIMIT] = "";
    FormatStringV(text, format, args);
    return text;
  }

  std::vector<std::string> boxes;
};
