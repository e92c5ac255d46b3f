#include "shell/option_pages.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/engine_startup.h"
#include "engine/font.h"
#include "engine/image_store.h"
#include "engine/input_poll.h"
#include "engine/sprite.h"
#include "engine/track_player.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "shell/art_style.h"
#include "shell/front_end.h"
#include "shell/front_end_pages.h"
#include "shell/sound_effects.h"
#include "world/campaign_state.h"
#include "world/player_notices.h"
#include "world/preferences.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {
constexpr int32_t AMBIENT_CHANNEL = 109;
constexpr int32_t DELAY_LEFT_STEP = 50;
constexpr int32_t DELAY_RIGHT_STEP = 10;
constexpr int32_t DELAY_LOW = 10;
constexpr int32_t DELAY_HIGH = 450;
constexpr int32_t SCROLL_DELAY_STEP = 50;
constexpr int32_t SCROLL_DELAY_HIGH = 450;
constexpr int32_t VOLUME_STEP = 20;
constexpr int32_t VOLUME_HIGH = 100;
constexpr int32_t CONTINUOUS_TURNS = 4;
constexpr const char* RESTART_NOTE = "Change will take place when program is restarted...";
constexpr const char* WRITE_FAILED = "Your preferences could not be saved to %s.~The file keeps its old settings.";

// A switch: 1 and 0; any value but 1 becomes 1.
void Toggle(int32_t& value) { value = value == 1 ? 0 : 1; }

// Steps within low..high, wrapping round at either end.
void StepWrapping(int32_t& value, int32_t step, int32_t low, int32_t high) {
  value += step;
  if (value < low) value = high;
  if (value > high) value = low;
}

// A delay: 50 on a left click, 10 on a right one, held within 10..450.
void StepDelay(int32_t& value, int32_t direction) {
  value += direction * (gLastClickWasRight ? DELAY_RIGHT_STEP : DELAY_LEFT_STEP);
  if (value < DELAY_LOW) value = DELAY_LOW;
  if (value > DELAY_HIGH) value = DELAY_HIGH;
}

// A volume moves by 20 and wraps: below 0 to 100, above 100 to 0.
void StepVolume(int32_t& value, int32_t direction) {
  value += direction * VOLUME_STEP;
  if (value < 0) value = VOLUME_HIGH;
  if (value > VOLUME_HIGH) value = 0;
}

void Redraw() { gRedrawScreen = 1; }

void LeaveToMainMenu() {
  SavePreferences();
  ReturnToMainMenu();
}

// ---- drawing ----

void SwitchButton(int32_t state, int32_t id, bool on, ButtonCallback handler) {
  const FrontEndButton* row = FindFrontEndButton(state, id);
  if (!row) return;
  AddHint(id, "%s is %s.~Click to switch it %s.", row->label, on ? "on" : "off", on ? "off" : "on");
  if (FindImage(row->art) >= 0) {
    CreateCallbackHotkeyButton(id, row->x, row->y, row->art + (on ? 0 : SWITCH_OFF_FRAMES), handler, 0);
    return;
  }
  // Without its art the switch is a labelled box, shown selected while on.
  CreateFrontEndButton(state, id, handler);
  if (on) SetButtonState(id, BUTTON_SELECTED, false);
}

const ValuePicture* FindValuePicture(int32_t art) {
  for (const ValuePicture& picture : VALUE_PICTURES)
    if (picture.art == art) return &picture;
  return nullptr;
}

// Frame `frame` of a value picture at (x, y); without the art its words are written there.
void DrawValuePicture(int32_t art, int32_t frame, int32_t x, int32_t y) {
  // A value from a spoiled file has no picture: another picture's frame must not show.
  if (frame < 0 || frame >= VALUE_PICTURE_FRAMES) return;
  const int32_t index = FindImage(art + frame);
  if (index >= 0) {
    gImage[index].hotX = gImage[index].hotY = 0;
    DrawImage(&gImage[index], x, y, nullptr, 0, ZOOM_100_PERCENT);
    return;
  }
  const ValuePicture* picture = FindValuePicture(art);
  if (picture && picture->labels[frame])
    DrawFormattedText(x, y, "%s", picture->labels[frame]);
}

void PageStyle() {
  SelectFont(5);
  SelectTextColor(4);
}

void PageButtons(int32_t state, std::initializer_list<int32_t> ids, ButtonCallback handler) {
  for (int32_t id : ids) CreateFrontEndButton(state, id, handler);
}

// The pair of arrows that step a value down (id `down`) and up (the id after it).
void StepButtons(int32_t state, int32_t down, ButtonCallback handler, const char* downHint, const char* upHint) {
  PageButtons(state, {down, down + 1}, handler);
  AddHint(down, "%s", downHint);
  AddHint(down + 1, "%s", upHint);
}
constexpr const char* PREVIOUS_HINT = "Previous choice.";
constexpr const char* NEXT_HINT = "Next choice.";
constexpr const char* SHORTER_HINT = "Shorter: a left click takes off half a second, a right click a tenth.";
constexpr const char* LONGER_HINT = "Longer: a left click adds half a second, a right click a tenth.";

// ---- the realism page ----

struct SwitchRow {
  int32_t id;
  int32_t Preferences::*field;
};
struct StepRow {
  int32_t down;  // the id that steps down; the id after it steps up
  int32_t Preferences::*field;
  int32_t low;
  int32_t high;
};

constexpr SwitchRow REALISM_SWITCHES[] = {
    {25, &Preferences::alliedSubDoctrine}, {5, &Preferences::japaneseSubDoctrine},
    {6, &Preferences::fogOfWar},           {8, &Preferences::advancedWeather},
    {22, &Preferences::autoFirstTurn},     {26, &Preferences::playerDefinedUpgrades},
};
constexpr StepRow REALISM_STEPS[] = {
    {14, &Preferences::alliedArrivalVariation, 0, 2},
    {16, &Preferences::japaneseArrivalVariation, 0, 2},
    {18, &Preferences::realismLevel51, 0, 8},
    {20, &Preferences::realismLevel50, 0, 8},
};

constexpr SwitchRow GAME_SWITCHES[] = {
    {1, &Preferences::combatReport},         {2, &Preferences::autoSubmarineOps},
    {6, &Preferences::taskForceMoveRadius},  {7, &Preferences::airGroupMoveRadius},
    {18, &Preferences::facilitiesOption},    {19, &Preferences::autoUpgrade},
    {20, &Preferences::acceptReplacements},
};

// The switches of the preferences page; the combat summaries switch is on while they
// are not hidden.
constexpr SwitchRow PREFERENCE_SWITCHES[] = {
    {25, &Preferences::mapStyle},  {2, &Preferences::hexsideDetails}, {4, &Preferences::combatAnimation},
    {43, &Preferences::showClouds}, {1, &Preferences::restartSetting}, {3, &Preferences::toggle64},
    {6, &Preferences::toggle67},
};
constexpr int32_t COMBAT_SUMMARIES_SWITCH = 42;

// Toggles the switch of the table with the id; false for an id it does not hold.
bool HandleSwitch(int32_t id, std::span<const SwitchRow> switches) {
  for (const SwitchRow& row : switches)
    if (row.id == id) {
      Toggle(gPreferences.*row.field);
      return true;
    }
  return false;
}

bool HandleStep(int32_t id, std::span<const StepRow> steps) {
  for (const StepRow& row : steps)
    if (id == row.down || id == row.down + 1) {
      StepWrapping(gPreferences.*row.field, id == row.down ? -1 : 1, row.low, row.high);
      return true;
    }
  return false;
}

// The home base cycles: each id steps one way through its ring of base ids; a value
// outside the ring stays as it is.
constexpr int32_t HOME_BASE_A_RING[] = {225, 317, 226, 269, 352, 370, 284};
constexpr int32_t HOME_BASE_B_RING[] = {201, 202, 284, 225, 317, 226};

void StepRing(int32_t& value, std::span<const int32_t> ring, bool forward) {
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i)
    if (ring[i] == value) {
      value = ring[forward ? (i + 1) % n : (i + n - 1) % n];
      return;
    }
}

// The combat delays of the preferences page: ids 26/27 to 36/37 for the first six,
// 40/41 for the bombardment delay.
int32_t CombatDelayOfId(int32_t id) {
  if (id >= 26 && id <= 37) return (id - 26) / 2;
  if (id == 40 || id == 41) return 6;
  return -1;
}
int32_t CombatDelayDownId(int32_t delay) { return delay < 6 ? 26 + 2 * delay : 40; }
constexpr int32_t COMBAT_DELAY_TOP = 402;
constexpr int32_t COMBAT_DELAY_ROW = 50;
constexpr int32_t BOMBARDMENT_DELAY_Y = 702;

void StopAmbientSound() {
  for (int32_t track = 0; track < gSoundTrackPlayer.GetTrackCount(); ++track) {
    const Track* playing = gSoundTrackPlayer.GetTrack(track);
    if (playing && gSoundTrackPlayer.IsTrackInUse(track) && playing->key == AMBIENT_CHANNEL)
      gSoundTrackPlayer.StopTrack(track);
  }
}

struct ValueRow {
  int32_t down;
  int32_t y;
  int32_t x;  // of the value text
  int32_t divisor;
  bool seconds;  // hundredths shown as seconds with one decimal
};

void DrawValueText(int32_t x, int32_t y, int32_t value, int32_t divisor, bool seconds) {
  if (seconds)
    DrawFormattedText(x, y, "%d.%d", value / 100, (value % 100) / 10);
  else
    DrawFormattedText(x, y, "%d", divisor > 0 ? value / divisor : value);
}

// ---- the e-mail options ----

// One shared option: its preference and where the campaign state keeps it.
struct EmailOption {
  int32_t Preferences::*field;
  uint8_t CampaignState::*byteField;
  int16_t CampaignState::*wordField;
};
constexpr EmailOption EMAIL_OPTIONS[] = {
    {&Preferences::japaneseSubDoctrine, &CampaignState::japaneseSubDoctrine, nullptr},
    {&Preferences::fogOfWar, &CampaignState::fogOfWar, nullptr},
    {&Preferences::advancedWeather, &CampaignState::advancedWeather, nullptr},
    {&Preferences::alliedArrivalVariation, nullptr, &CampaignState::alliedArrivalVariation},
    {&Preferences::japaneseArrivalVariation, nullptr, &CampaignState::japaneseArrivalVariation},
    {&Preferences::realismLevel51, nullptr, &CampaignState::realismLevel51},
    {&Preferences::realismLevel50, nullptr, &CampaignState::realismLevel50},
    {&Preferences::autoSubmarineOps, &CampaignState::autoSubmarineOps, nullptr},
    {&Preferences::turnCycle, &CampaignState::turnCycle, nullptr},
    {&Preferences::autoFirstTurn, &CampaignState::autoFirstTurn, nullptr},
    {&Preferences::openingDayRule, &CampaignState::openingDayRule, nullptr},
    {&Preferences::facilitiesOption, &CampaignState::facilitiesOption, nullptr},
    {&Preferences::playerDefinedUpgrades, &CampaignState::playerDefinedUpgrades, nullptr},
    {&Preferences::alliedSubDoctrine, &CampaignState::alliedSubDoctrine, nullptr},
};
constexpr size_t EMAIL_OPTION_COUNT = sizeof EMAIL_OPTIONS / sizeof EMAIL_OPTIONS[0];

// The player's own values of the shared options while an e-mail game runs.
struct OwnOptionsBackup {
  uint8_t marker;
  bool held;  // only a swap fills it: without one there is nothing to give back
  int32_t values[EMAIL_OPTION_COUNT];
};
OwnOptionsBackup gOwnOptions;
}  // namespace

// The file is rewritten whole; a failure is told, since the player would otherwise
// find the old settings back at the next start without knowing why.
void SavePreferences() {
  if (!WritePreferences()) ShowMessageBox(true, WRITE_FAILED, PREFERENCES_FILE);
}

// ---- the pages ----

void DrawRealismOptionsPage() {
  PageStyle();
  for (const SwitchRow& row : REALISM_SWITCHES)
    SwitchButton(FRONT_END_REALISM, row.id, gPreferences.*row.field == 1, HandleRealismOptions);
  for (int32_t down : {14, 16}) StepButtons(FRONT_END_REALISM, down, HandleRealismOptions, PREVIOUS_HINT, NEXT_HINT);
  PageButtons(FRONT_END_REALISM, {CLOSE_BUTTON_ID}, HandleRealismOptions);
  DrawValuePicture(357000, gPreferences.alliedArrivalVariation, 717, 422);
  DrawValuePicture(357000, gPreferences.japaneseArrivalVariation, 717, 522);
}

void DrawGameOptionsPage() {
  PageStyle();
  for (const SwitchRow& row : GAME_SWITCHES)
    SwitchButton(FRONT_END_GAME_OPTIONS, row.id, gPreferences.*row.field == 1, HandleGameOptions);
  for (int32_t down : {8, 12}) StepButtons(FRONT_END_GAME_OPTIONS, down, HandleGameOptions, PREVIOUS_HINT, NEXT_HINT);
  PageButtons(FRONT_END_GAME_OPTIONS, {CLOSE_BUTTON_ID}, HandleGameOptions);
  const int32_t cycle = gPreferences.turnCycle;
  DrawValuePicture(370000, cycle == CONTINUOUS_TURNS ? 4 : cycle - 1, 644, 185);
  DrawValuePicture(371000, gPreferences.aiLevel, 644, 478);
}

void DrawPreferencesPage() {
  PageStyle();
  for (const SwitchRow& row : PREFERENCE_SWITCHES)
    if (FindFrontEndButton(FRONT_END_PREFERENCES, row.id))
      SwitchButton(FRONT_END_PREFERENCES, row.id, gPreferences.*row.field == 1, HandlePreferences);
  SwitchButton(FRONT_END_PREFERENCES, COMBAT_SUMMARIES_SWITCH, gPreferences.hideCombatSummaries == 0,
               HandlePreferences);
  const ValueRow values[] = {
      {7, 282, 416, SCROLL_DELAY_STEP, false},
      {9, 342, 416, 0, true},
      {19, 452, 806, VOLUME_STEP, false},
      {21, 502, 806, VOLUME_STEP, false},
      {23, 552, 806, VOLUME_STEP, false},
      {38, 602, 806, VOLUME_STEP, false},
  };
  const int32_t shown[] = {gPreferences.mapScrollDelay, gPreferences.messageDelay,     gPreferences.mainVolume,
                           gPreferences.musicVolume,    gPreferences.backgroundVolume, gPreferences.unitSoundVolume};
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
    const ValueRow& row = values[i];
    if (row.seconds)
      StepButtons(FRONT_END_PREFERENCES, row.down, HandlePreferences, SHORTER_HINT, LONGER_HINT);
    else if (row.divisor == VOLUME_STEP)
      StepButtons(FRONT_END_PREFERENCES, row.down, HandlePreferences, "Quieter.", "Louder.");
    else
      StepButtons(FRONT_END_PREFERENCES, row.down, HandlePreferences, "Scroll faster.", "Scroll slower.");
    DrawValueText(row.x, row.y + 3, shown[i], row.divisor, row.seconds);
  }
  for (int32_t delay = 0; delay < 7; ++delay) {
    const int32_t down = CombatDelayDownId(delay);
    StepButtons(FRONT_END_PREFERENCES, down, HandlePreferences, SHORTER_HINT, LONGER_HINT);
    const int32_t y = delay < 6 ? COMBAT_DELAY_TOP + COMBAT_DELAY_ROW * delay : BOMBARDMENT_DELAY_Y;
    DrawValueText(416, y + 3, gPreferences.combatDelays[delay], 0, true);
  }
  PageButtons(FRONT_END_PREFERENCES, {CLOSE_BUTTON_ID}, HandlePreferences);
}

void HandleRealismOptions(int32_t id) {
  if (id == CLOSE_BUTTON_ID) {
    LeaveToMainMenu();
    return;
  }
  if (!HandleSwitch(id, REALISM_SWITCHES) && !HandleStep(id, REALISM_STEPS)) return;
  SavePreferences();
  Redraw();
}

void HandleGameOptions(int32_t id) {
  Preferences& p = gPreferences;
  switch (id) {
    case CLOSE_BUTTON_ID:
      LeaveToMainMenu();
      return;
    case 8:
    case 9:
      StepWrapping(p.turnCycle, id == 8 ? -1 : 1, 1, CONTINUOUS_TURNS);
      gCampaignState.daysPerTurn = static_cast<int16_t>(p.turnCycle);
      break;
    case 12:
    case 13:
      StepWrapping(p.aiLevel, id == 12 ? -1 : 1, 0, 3);
      gAiLevel = static_cast<uint8_t>(p.aiLevel);
      break;
    case 14:
    case 15: StepRing(p.homeBaseA, HOME_BASE_A_RING, id == 14); break;
    case 16:
    case 17: StepRing(p.homeBaseB, HOME_BASE_B_RING, id == 16); break;
    default:
      if (!HandleSwitch(id, GAME_SWITCHES)) return;
  }
  Redraw();
}

void HandlePreferences(int32_t id) {
  Preferences& p = gPreferences;
  if (id == CLOSE_BUTTON_ID) {
    for (int32_t side = 0; side < 2; ++side) {
      gOptions[side] = p;
      gOptions[side].recordTag = side;
    }
    LeaveToMainMenu();
    return;
  }
  const int32_t delay = CombatDelayOfId(id);
  if (delay >= 0) {
    StepDelay(p.combatDelays[delay], id == CombatDelayDownId(delay) ? -1 : 1);
    Redraw();
    return;
  }
  switch (id) {
    case 1:
    case 25:
      Toggle(id == 1 ? p.restartSetting : p.mapStyle);
      ShowMessageBox(true, RESTART_NOTE);
      break;
    case 2: Toggle(p.hexsideDetails); break;
    case 3: Toggle(p.toggle64); break;
    case 4: Toggle(p.combatAnimation); break;
    case 6: Toggle(p.toggle67); break;
    case COMBAT_SUMMARIES_SWITCH: Toggle(p.hideCombatSummaries); break;
    case 43: Toggle(p.showClouds); break;
    case 7:
    case 8: StepWrapping(p.mapScrollDelay, (id == 7 ? -1 : 1) * SCROLL_DELAY_STEP, 0, SCROLL_DELAY_HIGH); break;
    case 9:
    case 10: StepDelay(p.messageDelay, id == 9 ? -1 : 1); break;
    case 11:
    case 12: StepWrapping(p.choice59, id == 11 ? -1 : 1, 1, 4); break;
    case 13:
    case 14: StepWrapping(p.choice60, id == 13 ? -1 : 1, 1, 4); break;
    // Either way, either side: all of the side's styled art is freed, so that none of the
    // old style stays on screen after a step down.
    case 15:
    case 16: StepArtStyle(SIDE_JAPANESE, id == 15 ? -1 : 1); break;
    case 17:
    case 18: StepArtStyle(SIDE_ALLIED, id == 17 ? -1 : 1); break;
    case 19:
    case 20: StepVolume(p.mainVolume, id == 19 ? -1 : 1); break;
    case 21:
    case 22:
      StepVolume(p.musicVolume, id == 21 ? -1 : 1);
      SetMenuMusicVolume();
      break;
    case 23:
    case 24:
      StepVolume(p.backgroundVolume, id == 23 ? -1 : 1);
      if (p.backgroundVolume == 0) StopAmbientSound();
      break;
    case 38:
    case 39: StepVolume(p.unitSoundVolume, id == 38 ? -1 : 1); break;
    default: return;
  }
  Redraw();
}

// ---- the e-mail options ----

void StoreEmailOptions() {
  CampaignState& cs = gCampaignState;
  for (const EmailOption& option : EMAIL_OPTIONS) {
    int32_t value = gPreferences.*option.field;
    if (option.field == &Preferences::turnCycle && value == CONTINUOUS_TURNS) value = 1;
    if (option.byteField)
      cs.*option.byteField = static_cast<uint8_t>(value & 0xFF);
    else
      cs.*option.wordField = static_cast<int16_t>(value & 0xFFFF);
  }
  cs.reserved26852[0] = 0;
}

void SwapInEmailOptions() {
  const CampaignState& cs = gCampaignState;
  for (size_t i = 0; i < EMAIL_OPTION_COUNT; ++i) {
    const EmailOption& option = EMAIL_OPTIONS[i];
    gOwnOptions.values[i] = gPreferences.*option.field;
    gPreferences.*option.field = option.byteField ? cs.*option.byteField : cs.*option.wordField;
  }
  gOwnOptions.marker = 0;
  gOwnOptions.held = true;
  gPreferences.emailOptionsMarker = 0;
}

void RestoreOwnOptions() {
  // A write while the game ran (a display toggle, the in-game options) put the shared
  // values into the player's file; it gets the player's own back.
  if (!gOwnOptions.held) return;
  gOwnOptions.held = false;
  bool differed = false;
  for (size_t i = 0; i < EMAIL_OPTION_COUNT; ++i) {
    int32_t& value = gPreferences.*EMAIL_OPTIONS[i].field;
    differed = differed || value != gOwnOptions.values[i];
    value = gOwnOptions.values[i];
  }
  gPreferences.emailOptionsMarker = 0;
  if (differed) SavePreferences();
}
