/*
 * Turns a spotted task force into a line of the operations report and, on most sightings, an event
 * message with the map centred on it. The reporter's sign and a type lookup choose one of three
 * sets of texts, and the same speed, heading and estimated ship count fill both the line and the
 * event. The line is written each time; a roll against the estimate decides whether the event
 * follows. The event text is extended with ship type abbreviations before it is shown, and the
 * target sight stays on the map only while the message is up.
 */
#include "combat/sighting_report.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/formatter.h"
#include "engine/sound_random.h"
#include "world/campaign_state.h"
#include "world/dice.h"
#include "world/display_names.h"
#include "world/location.h"
#include "world/preferences.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/report_files.h"

namespace {

constexpr int32_t SIGHTING_SOUND_CHANNEL = 103;
constexpr int32_t TARGET_SIGHT = 11;
constexpr int32_t SIGHT_OFF = -999;
constexpr uint8_t FIRST_SUBMARINE_MISSION = 8;
constexpr int32_t ESTIMATE_SLOTS = 20;

// Clockwise from east, one word for each side of a hex; the task force's last direction is the
// index, so the order must stay.
constexpr std::array<const char*, 6> DIRECTION_WORDS = {"East", "Southeast", "Southwest", "West", "Northwest",
                                                         "Northeast"};
constexpr std::array<const char*, 2> SIDE_WORDS = {"Japanese", "Allied"};

enum class Reporter { Plane, Base, CoastWatcher };

// The texts of each kind of report: the report line and the event text, for one ship
// and for several.
struct ReportTexts {
  const char* lineOne;
  // The event texts carry no coordinates, as the map is centred on the task force when they are
  // shown.
  const char* eventOne;
  const char* lineMany;
  const char* eventMany;
};

// These texts take the aircraft name as their first argument and the other two sets do not, so a
// placeholder changed here must be matched in the plane calls of WriteSightingReport.
constexpr ReportTexts PLANE_TEXTS = {
    "%.20s sighting report: 1 %s ship at %d,%d %s %s ", "%.20s sighting report: ~ 1 %s ship %.20s %.20s ~ ",
    "%.20s sighting report: %d %s ships at %d,%d %.20s %.20s", "%.20s sighting report: ~ %d %s ships %.20s %.20s ~ "};
// Takes the same arguments in the same order as the coast watcher texts, which lets both share one
// pair of calls.
constexpr ReportTexts BASE_TEXTS = {
    "Sighting report: 1 %s ship at %d,%d %.20s %.20s ", "sighting report: ~ 1 %s ship %.20s %.20s ~ ",
    "Sighting report: %d %s ships at %d,%d %.20s %.20s ", "sighting report: ~ %d %s ships %.20s %.20s ~ "};
constexpr ReportTexts COAST_WATCHER_TEXTS = {
    "Coastwatcher sighting: 1 %s ship at %d,%d %.20s %.20s ", "Coastwatcher sighting: ~ 1 %s ship %.20s %.20s ~ ",
    "Coastwatcher sighting: %d %s ships at %d,%d %.20s %.20s ",
    "Coastwatcher sighting: ~ %d %s ships %.20s %.20s ~ "};

// A message delay of 0 silences the sound. Planes get a sound by the target's mission, and
// missions 2 and 3 need more than five ships for theirs; the real ship count is used here, while
// the text gives the estimate.
void PlaySightingSound(const Location& target, bool byPlane) {
  if (gPreferences.messageDelay == 0) return;
  int32_t sound = 0;
  if (!byPlane) {
    sound = PickSoundVariant(1050, 6);
  } else if (target.mission == 1) {
    sound = 1081;
  } else if ((target.mission == 2 || target.mission == 3) && target.shipCount > 5) {
    sound = 1080;
  } else {
    sound = PickSoundVariant(1082, 2);
  }
  PlaySoundEffectIfQuiet(SIGHTING_SOUND_CHANNEL, sound);
}

// The speed and heading the reporter gives: guessed under fog of war, exact without.
void FormatMovement(const Location& target, char* speed, char* heading) {
  const int32_t moves = target.movesAllowed;
  // A direction past the six words prints as an empty word instead of reading beyond the table.
  const char* direction = target.lastDirection < DIRECTION_WORDS.size() ? DIRECTION_WORDS[target.lastDirection] : "";
  // Emptied first because the branch for a halted force writes no heading.
  heading[0] = '\0';
  if (moves > 0) {
    // Five knots for each move: 3 moves read as 15 without fog, and as 12 to 18 with it, since the
    // roll adds 0 to 6 and 3 is taken off.
    const int32_t knots = gPreferences.fogOfWar == 1 ? RollRandom(7) + 5 * moves - 3 : 5 * moves;
    FormatString(speed, ", Speed %d", knots);
    FormatString(heading, ", Moving %.10s", direction);
  } else {
    FormatString(speed, gPreferences.fogOfWar == 1 ? ", Speed 0" : "Speed 0");
  }
  // On the first turn the speed is dropped from the report, while the heading stays.
  if (gCampaignState.turn == 1) speed[0] = '\0';
}

// The text must be a terminated buffer of FORMAT_LIMIT characters. What does not fit is cut off,
// and one character is held back for the terminator.
void AppendText(char* text, const char* more) {
  const size_t used = strnlen(text, FORMAT_LIMIT - 1);
  const size_t room = FORMAT_LIMIT - 1 - used;
  const size_t length = std::min(strlen(more), room);
  memcpy(text + used, more, length);
  text[used + length] = '\0';
}

}  // namespace

void WriteSightingReport(int16_t taskForce, int16_t reporter) {
  if (!IsTaskForceId(taskForce)) return;
  const Location& target = gLocations[taskForce];
  const AircraftType* type = reporter > 0 ? FindAircraftType(reporter) : nullptr;
  // An aircraft type that is not found is reported as a base sighting, so the type pointer is
  // non-null whenever the plane texts are used.
  const Reporter kind = type != nullptr ? Reporter::Plane : reporter < 0 ? Reporter::CoastWatcher : Reporter::Base;
  PlaySightingSound(target, kind == Reporter::Plane);

  char speed[FORMAT_LIMIT];
  char heading[FORMAT_LIMIT];
  FormatMovement(target, speed, heading);
  const int32_t ships = target.estShipCount;
  const char* side = target.side >= 0 && target.side < 2 ? SIDE_WORDS[target.side] : "";
  const ReportTexts& texts = kind == Reporter::Plane  ? PLANE_TEXTS
                             : kind == Reporter::Base ? BASE_TEXTS
                                                      : COAST_WATCHER_TEXTS;
  char line[FORMAT_LIMIT];
  char event[FORMAT_LIMIT];
  if (kind == Reporter::Plane) {
    // An estimate of 0 also takes the singular text and reads as one ship.
    if (ships < 2) {
      FormatString(line, texts.lineOne, type->name, side, target.x, target.y, speed, heading);
      FormatString(event, texts.eventOne, type->name, side, speed, heading);
    } else {
      FormatString(line, texts.lineMany, type->name, ships, side, target.x, target.y, speed, heading);
      FormatString(event, texts.eventMany, type->name, ships, side, speed, heading);
    }
  } else if (ships < 2) {
    FormatString(line, texts.lineOne, side, target.x, target.y, speed, heading);
    FormatString(event, texts.eventOne, side, speed, heading);
  } else {
    FormatString(line, texts.lineMany, ships, side, target.x, target.y, speed, heading);
    FormatString(event, texts.eventMany, ships, side, speed, heading);
  }
  AddOperationsReportLine(line);

  // The roll gives 0 to 2, so an estimate of 2 or more always goes on to the event, 1 does so two
  // times in three and 0 one time in three. The report line is already written by then.
  if (ships < RollRandom(3)) return;
  // The estimate can exceed the stored ship types, so the listing stops at the 20 slots.
  const int32_t listed = std::clamp<int32_t>(ships, 0, ESTIMATE_SLOTS);
  for (int32_t slot = 0; slot < listed; ++slot) {
    const int16_t shipType = target.estShipTypes[slot];
    if (shipType <= 0 || shipType >= SHIP_TYPE_NAME_COUNT) continue;
    char abbreviation[FORMAT_LIMIT];
    // Exactly two characters, padded if the name is shorter, and a space.
    FormatString(abbreviation, "%2.2s ", gShipTypeNames[shipType]);
    AppendText(event, abbreviation);
  }

  DrawTargetSight(TARGET_SIGHT, target.side, target.x, target.y);
  CenterMapOnLocation(taskForce, 0);
  // Only a first detection of a force with a mission below 8 uses message kind 1; later sightings
  // and the missions from 8 up use 9.
  const bool firstSeen = target.detectionLevel == 1 && target.mission < FIRST_SUBMARINE_MISSION;
  // The text goes in as an argument, so a percent sign inside it is not taken for a placeholder.
  ShowEventMessage(taskForce, firstSeen ? 1 : 9, "%s", event);
  DrawTargetSight(SIGHT_OFF, 0, 0, 0);
}
