/*
 * Runs a modal loop in which the player picks the type an air group upgrades to and switches its
 * no-upgrade flag. The candidate list is built once on entry; each pass then redraws if asked and
 * handles one polled key. The picked type stays in a local variable until the loop ends, so the
 * drawing code is handed it separately, while the flag goes straight into the group's record.
 */
#include "screens/airnaval/upgrade_path_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t TOGGLE_KEY = 1;
// Type t answers with key 1000 + t, so 1037 is type 37, which keeps the rows clear of TOGGLE_KEY.
constexpr int32_t TYPE_KEY = 1000;
constexpr int32_t ROW = LIST_ROW_HEIGHT;

// Types a group may be set to upgrade to: its own and its scheduled ones, and the types
// (or scheduled upgrades) of the kind flown by other groups of its nationality based
// the same way, aboard ships or ashore.
std::vector<int16_t> UpgradeCandidates(int16_t group) {
  // Indexed by type id, so a type reached through several groups is still listed once.
  std::vector<bool> marked(MAX_AIRCRAFT_TYPES, false);
  const AirGroup& g = gAirGroups[group];
  const AircraftType* own = FindAircraftType(g.aircraftType);
  auto mark = [&](int32_t type) {
    if (type >= 1 && type < MAX_AIRCRAFT_TYPES) marked[type] = true;
  };
  mark(g.aircraftType);
  mark(g.upgradeType);
  if (own != nullptr) mark(own->upgrade);
  const bool shipBased = g.locationId > SHIP_ID_BASE;
  // Without a table row for the group's own type there is no kind to compare, so the loop is
  // skipped and just the marks made above remain.
  for (int16_t id = 0; id < MAX_AIR_GROUPS && own != nullptr; ++id) {
    const AirGroup& other = gAirGroups[id];
    if (id == group || other.nationality != g.nationality || (other.locationId > SHIP_ID_BASE) != shipBased) continue;
    const AircraftType* flown = FindAircraftType(other.aircraftType);
    if (flown != nullptr && flown->kind == own->kind) {
      mark(other.aircraftType);
    } else {
      // Looked at only when the other group flies a different kind; a group already flying this
      // kind adds its current type and not its scheduled one.
      const AircraftType* scheduled = FindAircraftType(other.upgradeType);
      if (scheduled != nullptr && scheduled->kind == own->kind) mark(other.upgradeType);
    }
  }
  std::vector<int16_t> types;
  for (int16_t t = 1; t < MAX_AIRCRAFT_TYPES; ++t)
    if (marked[t] && FindAircraftType(t) != nullptr) types.push_back(t);
  // The ids start in ascending order and the stable sort keeps that order among equal names. The
  // bounded compare also copes with a name that fills its field with no terminator.
  std::stable_sort(types.begin(), types.end(), [](int16_t a, int16_t b) {
    return std::strncmp(gAircraftTypes[a].name, gAircraftTypes[b].name, sizeof(AircraftType::name)) < 0;
  });
  return types;
}

const char* TypeName(int32_t type) {
  const AircraftType* row = FindAircraftType(type);
  return row != nullptr ? row->name : "";
}

void DrawUpgradePath(int16_t group, int16_t chosen, const std::vector<int16_t>& types) {
  BeginAirScreenFrame();
  const AirGroup& g = gAirGroups[group];
  const int32_t x = DesignX(40);
  int32_t y = DesignY(20);
  DrawFormattedText(x, y, "%.20s is flying the %.20s and requires %d planes to upgrade", g.name,
                    TypeName(g.aircraftType), GetAirGroupMaxPlanes(group));
  y += ROW;
  // The group's own type as the choice stands for no upgrade. The test uses the pending choice, so
  // the sentence follows each click before anything is stored.
  if (chosen == g.aircraftType) {
    DrawFormattedText(x, y, "No upgrade is scheduled at this time for %.20s.", g.name);
  } else if (g.noUpgrade == 1) {
    DrawFormattedText(x, y, "%.20s is scheduled to upgrade to %.20s, but 'Do Not Upgrade' option is in effect.", g.name,
                      TypeName(chosen));
  } else {
    DrawFormattedText(x, y, "%.20s is scheduled to upgrade to %.20s.", g.name, TypeName(chosen));
  }
  y += 2 * ROW;
  const int32_t by = DesignY(560);
  // A scroll list, so that a nation flying many types of the kind keeps its rows above
  // the buttons.
  OpenScrollList(0, Rect{x, y, x + 400, by - ROW}, -1);
  const int32_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  int32_t row = 0;
  for (int16_t t : types) {
    SelectFont(t == chosen ? 2 : 5);
    AddScrollListButton(0, TYPE_KEY + t, 0, row++ * ROW, 0, "%.20s  ( %d )", TypeName(t),
                        gCampaignState.aircraftPool[t][side]);
    AddHint(TYPE_KEY + t, "Upgrade to %.20s", TypeName(t));
  }
  SelectFont(5);
  // Drawn where the player left it: a choice redraws the screen.
  DrawScrollList(0, false);
  CreateLabelButton(TOGGLE_KEY, x, by, 0, "%s", g.noUpgrade == 1 ? "Do Not Upgrade" : "Upgrade Allowed");
  AddHint(TOGGLE_KEY, "Do not upgrade this group");
  AirScreenButton(BACK_BUTTON, x + 300, by, "Close upgrade path menu menu");
  DrawFormattedText(x + 320, by, "Done");
  EndAirScreenFrame();
}

}  // namespace

void UpgradePathScreen() {
  const int32_t id = gPanelAirGroup;
  // Leaves before the screen mode is touched, so there is nothing to restore for an invalid id or
  // a group with no aircraft type.
  if (!IsAirGroupId(id) || gAirGroups[id].aircraftType == 0) return;
  const int16_t group = static_cast<int16_t>(id);
  AirGroup& g = gAirGroups[group];
  const std::vector<int16_t> types = UpgradeCandidates(group);
  int16_t chosen = g.upgradeType;
  const int32_t previousMode = gScreenMode;
  gScreenMode = 4;
  gRedrawScreen = 1;
  ResetScrollListView(0);
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) DrawUpgradePath(group, chosen, types);
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    if (key == START_CODE) {
      gExitAllWindows = 1;
    } else if (key == TOGGLE_KEY) {
      g.noUpgrade = g.noUpgrade == 1 ? 0 : 1;
      gRedrawScreen = 1;
    } else if (key > TYPE_KEY && key < TYPE_KEY + MAX_AIRCRAFT_TYPES && FindAircraftType(key - TYPE_KEY) != nullptr) {
      // Only types the aircraft table holds can be chosen.
      chosen = static_cast<int16_t>(key - TYPE_KEY);
      gRedrawScreen = 1;
    } else if (key == TYPE_KEY) {
      gRedrawScreen = 1;
    }
  }
  CloseScrollLists();
  // Reached however the loop ends, so leaving through START_CODE or a closing main window stores
  // the choice too. A choice of 0 is not written.
  if (chosen > 0) g.upgradeType = static_cast<uint8_t>(chosen);
  gScreenMode = previousMode;
}
