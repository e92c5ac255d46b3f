/*
 * Turns what the rules tell the player into text lines, formatted on arrival and kept in one list
 * that tests search afterwards. The constructor installs the recorder as the notice service and
 * the destructor installs null, so the list covers the time between the two. A line opens with a
 * prefix for the kind of notice, then any numbers, then the formatted message, which lets Has find
 * either the kind or the wording.
 */
#include "tests/support/notice_recorder.h"

#include "engine/formatter.h"
#include "shell/prompts.h"

namespace {

// Formats at once into a buffer of FORMAT_LIMIT characters and returns a copy, so a recorded line
// doesn't depend on how long the caller's arguments live.
std::string Format(const char* format, FormatArgs args) {
  char text[FORMAT_LIMIT] = {};
  FormatStringV(text, format, args);
  return text;
}

}  // namespace

NoticeRecorder::NoticeRecorder() { InstallPlayerNotices(this); }

NoticeRecorder::~NoticeRecorder() { InstallPlayerNotices(nullptr); }

bool NoticeRecorder::Has(const std::string& text) const {
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> NoticeRecorder::Notices() const {
  std::vector<std::string> notices;
  for (const std::string& line : lines_) {
    // Compares the whole line, so a notice that merely contains the word, such as "combat: tick",
    // is kept.
    if (line != "tick") notices.push_back(line);
  }
  return notices;
}

void NoticeRecorder::ShowEventMessage(int16_t location, int32_t level, const char* format, FormatArgs args) {
  lines_.push_back("event " + std::to_string(location) + " " + std::to_string(level) + ": " + Format(format, args));
}

void NoticeRecorder::ShowFlightEventMessage(int32_t flight, int32_t level, const char* format, FormatArgs args) {
  lines_.push_back("flight " + std::to_string(flight) + " " + std::to_string(level) + ": " + Format(format, args));
}

void NoticeRecorder::ShowEventMessageAtLevel(int32_t level, const char* format, FormatArgs args) {
  lines_.push_back("level " + std::to_string(level) + ": " + Format(format, args));
}

void NoticeRecorder::ShowCombatMessage(const char* format, FormatArgs args) {
  lines_.push_back("combat: " + Format(format, args));
}

void NoticeRecorder::ShowMessageBox(bool wait, const char* format, FormatArgs args) {
  lines_.push_back(std::string(wait ? "box wait: " : "box: ") + Format(format, args));
}

void NoticeRecorder::ShowMessageBoxUntilClosed(const char* format, FormatArgs args) {
  lines_.push_back("box stays: " + Format(format, args));
}

void NoticeRecorder::PlaySoundEffect(int32_t channel, int32_t sound, int32_t) {
  lines_.push_back("sound " + std::to_string(channel) + " " + std::to_string(sound));
}

// Leaves the same line as PlaySoundEffect, so a test can't tell from the list which of the two was
// called.
void NoticeRecorder::PlaySoundEffectIfQuiet(int32_t channel, int32_t sound) {
  lines_.push_back("sound " + std::to_string(channel) + " " + std::to_string(sound));
}

void NoticeRecorder::QueueSoundEffect(int32_t channel, int32_t sound, int32_t) {
  lines_.push_back("queued sound " + std::to_string(channel) + " " + std::to_string(sound));
}

int32_t NoticeRecorder::AskYesNo(const char* format, FormatArgs args) {
  char text[FORMAT_LIMIT] = "";
  FormatStringV(text, format, args);
  // Recorded before the box opens, so the question is already in the list while the screen script
  // answers it.
  lines_.push_back(std::string("ask: ") + text);
  return askOnScreen_ ? AskYesNoV(format, args) : 1;
}
