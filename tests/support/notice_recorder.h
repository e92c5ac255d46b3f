#pragma once
#include <string>
#include <vector>

#include "world/interface_tick.h"
#include "world/player_notices.h"

// What the rules tell or ask the player, recorded as text lines while the recorder is
// alive ("event 900 9: ...", "level 2: ...", "box wait: ...", "box stays: ...", "combat: ...",
// "sound 100 1021", "queued sound 30 1250", "tick", "wait"); it installs itself and
// restores the silent service when it goes.
class NoticeRecorder final : public PlayerNotices {
 public:
  NoticeRecorder();
  ~NoticeRecorder() override;
  NoticeRecorder(const NoticeRecorder&) = delete;
  NoticeRecorder& operator=(const NoticeRecorder&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // True when a recorded line holds the text.
  bool Has(const std::string& text) const;
  // The recorded lines without the user-interface ticks.
  std::vector<std::string> Notices() const;

  void ShowEventMessage(int16_t location, int32_t level, const char* format, FormatArgs args) override;
  void ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, FormatArgs args) override;
  void ShowEventMessageAtLevel(int32_t level, const char* format, FormatArgs args) override;
  void ShowCombatMessage(const char* format, FormatArgs args) override;
  void ShowMessageBox(bool wait, const char* format, FormatArgs args) override;
  void ShowMessageBoxUntilClosed(const char* format, FormatArgs args) override;
  void TickUserInterface() override {
    lines_.push_back("tick");
    gLastTickResult = tickResult_;
  }
  // What every later tick answers (TICK_MAP_MOVED: the map moved under it).
  void SetTickResult(int32_t result) { tickResult_ = result; }
  void PlaySoundEffect(int32_t channel, int32_t sound, int32_t limit) override;
  void PlaySoundEffectIfQuiet(int32_t channel, int32_t sound) override;
  void QueueSoundEffect(int32_t channel, int32_t sound, int32_t limit) override;
  void WaitMessageDelay() override { lines_.push_back("wait"); }
  // Questions are recorded ("ask: ..."); with AskOnScreen they go to the game's own
  // yes/no box, which the screen script answers, else every answer is yes.
  int32_t AskYesNo(const char* format, FormatArgs args) override;
  void AskOnScreen(bool on) { askOnScreen_ = on; }

 private:
  std::vector<std::string> lines_;
  int32_t tickResult_ = 0;
  bool askOnScreen_ = false;
};
