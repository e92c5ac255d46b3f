/*
 * Takes an air group off the map by handing its planes to another group of the same aircraft type,
 * place and nationality. The two screen functions check that the group may go and settle on a
 * receiver: the parent group when disbanding, the sole candidate, or the player's pick in
 * ChooseReceiver. Disband also moves the pilots, then deletes the group or lets it reform;
 * Withdraw leaves the pilots and sets a return. Both move the planes before SendHome resets the
 * row, and finish by recounting and selecting the receiver.
 */
#include "screens/airnaval/air_group_disband.h"

#include <array>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "engine/surface.h"
#include "screens/airnaval/air_group_order_controls.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/hover_hints.h"
#include "screens/map_view.h"
#include "screens/screen_layout.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_sub_groups.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/leader.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"

namespace {

constexpr int32_t MAX_CHOICES = 20;
constexpr int32_t ROW = LIST_ROW_HEIGHT;
// This and WITHDRAW_DAYS are written into arrivalTurn as they stand, without adding the current
// turn.
constexpr int32_t REFORM_DAYS = 90;
constexpr int32_t WITHDRAW_DAYS = 60;
constexpr int16_t REAR_AREA_HQ = 104;
constexpr int16_t HOME_DEFENCE_HQ_A = 107;
constexpr int16_t HOME_DEFENCE_HQ_B = 108;
constexpr int16_t FULL_MAP_EDGE = 149;
// The home base given to a group leaving play on the full map, by nationality.
constexpr std::array<int16_t, 19> REAR_BASE_BY_NATIONALITY = {0,   342, 342, 0,   852, 852, 852, 766, 775, 473,
                                                               766, 766, 413, 887, 473, 473, 852, 0,   0};

enum class Order { Disband, Withdraw };

// DeleteGroup clears aircraftType, so a deleted group fails this test and drops out of the
// searches here.
bool IsLiveGroup(int16_t id) { return IsAirGroupId(id) && gAirGroups[id].aircraftType != 0; }

bool SameKindAndPlace(const AirGroup& a, const AirGroup& b) {
  return a.aircraftType == b.aircraftType && a.locationId == b.locationId && a.nationality == b.nationality;
}

// On the full map, where both corner coordinates are 149, nationality picks the base: 8 gives 775,
// while 3 or a value past the table gives 0. On other maps the base depends on gAiActingSide
// alone, and whatever is not SIDE_ALLIED counts as Japanese.
int16_t RearBase(const AirGroup& group) {
  const int16_t* bottom = gCampaignState.mapBottomRight;
  if (bottom[0] == FULL_MAP_EDGE && bottom[1] == FULL_MAP_EDGE) {
    return group.nationality < REAR_BASE_BY_NATIONALITY.size() ? REAR_BASE_BY_NATIONALITY[group.nationality] : 0;
  }
  const int32_t side = gAiActingSide == SIDE_ALLIED ? SIDE_ALLIED : SIDE_JAPANESE;
  return gCampaignState.homeBase[0][side];
}

// Starts at id 1, as 0 stands for no group. When disbanding, groups that share the parent shut out
// the rest: if the matches have parents 12, 12 and 0, a group of parent 12 is offered two of them,
// while a withdrawal is offered all three. A group without a parent has 0 there, so it prefers
// others without one.
std::vector<int16_t> Candidates(int16_t g, Order order) {
  const AirGroup& given = gAirGroups[g];
  std::vector<int16_t> siblings, any;
  for (int16_t id = 1; id < MAX_AIR_GROUPS; ++id) {
    if (id == g || !IsLiveGroup(id) || !SameKindAndPlace(given, gAirGroups[id])) continue;
    any.push_back(id);
    if (gAirGroups[id].parentGroup == given.parentGroup) siblings.push_back(id);
  }
  return order == Order::Disband && !siblings.empty() ? siblings : any;
}

// The result is either a literal or the caller's buffer, which must hold 8 bytes and is
// overwritten by the next call that finds a leader.
const char* LeaderStat(const AirGroup& group, bool inspiration, char* buffer) {
  if (!IsLeaderId(group.leader)) return "0";
  const Leader& leader = gLeaders[group.leader];
  std::snprintf(buffer, 8, "%d", inspiration ? leader.inspiration : leader.skill);
  return buffer;
}

// The choice among several receiving groups; 0 when the player left without one.
int16_t ChooseReceiver(int16_t g, const std::vector<int16_t>& candidates, Order order) {
  const AirGroup& given = gAirGroups[g];
  const AircraftType* type = FindAircraftType(given.aircraftType);
  // Matches past the twentieth are not listed and cannot be picked.
  const int32_t rows = std::min<int32_t>(static_cast<int32_t>(candidates.size()), MAX_CHOICES);
  const int32_t previousMode = gScreenMode;
  gScreenMode = 4;
  gRedrawScreen = 1;
  int16_t chosen = 0;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      BeginAirScreenFrame();
      const int32_t x = DesignX(30);
      int32_t y = DesignY(20);
      DrawFormattedText(x, y, order == Order::Disband ? "Disband Unit   %.20s,  %d x %.20s" : "Withdraw Unit   %.20s,  %d x %.20s",
                        given.name, given.readyCount + given.damagedCount, type != nullptr ? type->name : "");
      y += 2 * ROW;
      std::vector<const char*> labels = {"Group Name", "Ready", "Being Repaired", "Reserve"};
      if (order == Order::Disband) labels.push_back("Maximum");
      labels.push_back("Leader Skill");
      labels.push_back("Leader Inspiration");
      for (size_t c = 0; c < labels.size(); ++c) DrawFormattedText(x + static_cast<int32_t>(c) * 100, y, "%s", labels[c]);
      y += ROW;
      for (int32_t r = 0; r < rows; ++r) {
        const AirGroup& m = gAirGroups[candidates[r]];
        // The button code carries the row number; the input check below subtracts ROW_ACTION_CODE
        // to find the candidate again.
        const int32_t key = ROW_ACTION_CODE + r;
        CreateLabelButton(key, x, y, 0, "%.20s", m.name);
        AddHint(key, order == Order::Disband ? "Transfer aircraft and pilots to %.20s" : "Transfer aircraft to %.20s", m.name);
        int32_t cx = x + 100;
        DrawFormattedText(cx, y, "%d", m.readyCount);
        DrawFormattedText(cx += 100, y, "%d", m.damagedCount);
        DrawFormattedText(cx += 100, y, "%d", m.reserveCount);
        // Has to follow the same condition as the "Maximum" heading, or the leader figures slide
        // under the wrong columns.
        if (order == Order::Disband) DrawFormattedText(cx += 100, y, "%d", GetAirGroupMaxPlanes(candidates[r]));
        char buffer[8];
        // Both calls share one buffer, so the first text is drawn before the second is fetched.
        DrawFormattedText(cx += 100, y, "%s", LeaderStat(m, false, buffer));
        DrawFormattedText(cx += 100, y, "%s", LeaderStat(m, true, buffer));
        y += ROW;
      }
      const int32_t by = DesignY(560);
      AirScreenButton(BACK_BUTTON, x, by, "Exit this menu");
      DrawFormattedText(x + 20, by, "Exit");
      EndAirScreenFrame();
    }
    const int32_t key = PollAirScreenKey();
    if (key == BACK_BUTTON) break;
    if (key == START_CODE) gExitAllWindows = 1;
    if (key >= ROW_ACTION_CODE && key < ROW_ACTION_CODE + rows) {
      chosen = candidates[key - ROW_ACTION_CODE];
      break;
    }
  }
  gScreenMode = previousMode;
  return chosen;
}

void MovePlanes(int16_t from, int16_t to) {
  int32_t planes[AIR_GROUP_LIST_CAPACITY];
  // The list is complete before the first plane changes group, so reassigning cannot disturb the
  // walk.
  const int32_t count = ListAirGroupPlanes(from, planes, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) SetPlaneAirGroup(planes[i], to);
}

void MovePilots(int16_t from, int16_t to) {
  int32_t pilots[AIR_GROUP_LIST_CAPACITY];
  const int32_t count = ListAirGroupPilots(from, pilots, AIR_GROUP_LIST_CAPACITY);
  for (int32_t i = 0; i < count; ++i) SetPilotAirGroup(pilots[i], to);
}

// The group leaves the map for its rear base with a full count on paper; the arrival
// logic gives it its planes.
void SendHome(int16_t g) {
  AirGroup& row = gAirGroups[g];
  // The counts below are cast to a byte, so the maximum has to stay within 255.
  const int16_t maximum = GetAirGroupMaxPlanes(g);
  row.homeLocation = RearBase(row);
  row.locationId = 0;
  row.readyCount = static_cast<uint8_t>(maximum);
  row.totalCount = static_cast<uint8_t>(maximum);
  row.damagedCount = 0;
}

void DeleteGroup(int16_t g) {
  AirGroup& row = gAirGroups[g];
  row.arrivalTurn = NO_ARRIVAL;
  row.parentGroup = 0;
  row.homeLocation = 0;
  row.aircraftType = 0;
  row.locationId = 0;
  row.mission = 0;
  row.secondaryMission = 0;
  row.kamikaze = 0;
  row.strikeRange = 0;
  row.noUpgrade = 0;
  row.noReplacements = 0;
  row.target = 0;
  row.missionTarget = 0;
  row.nightCapable = 0;
  row.altitude = 0;
  row.searchPercent = 0;
  row.upgradeType = 0;
  row.computerControl = 0;
  // The leader's link back is cleared while row.leader still holds his id.
  if (IsLeaderId(row.leader)) gLeaders[row.leader].airGroupId = 0;
  row.leader = 0;
}

void Disband(int16_t g, int16_t m) {
  ShowMessageBox(true, "Transfering Planes and Pilots to %.20s", gAirGroups[m].name);
  // Morale is blended while planes and pilots are still with their old groups.
  BlendAirGroupMorale(m, g);
  MovePlanes(g, m);
  MovePilots(g, m);
  SendHome(g);
  AirGroup& row = gAirGroups[g];
  bool reform = false;
  // Only a group without a parent may reform; a sub-group is deleted without a question.
  if (row.parentGroup == 0) {
    reform = AskYesNo("Reform Group in 90 Days?") == 1;
  } else {
    RedrawMapView(gViewingSide);
  }
  if (reform) {
    // Undoes the full count from SendHome but keeps the rear base, aircraft type and leader, so
    // the group waits empty for its return.
    row.arrivalTurn = REFORM_DAYS;
    row.totalCount = 0;
    row.readyCount = 0;
    row.planesCreated = 0;
    if (row.hq == HOME_DEFENCE_HQ_A || row.hq == HOME_DEFENCE_HQ_B) row.hq = REAR_AREA_HQ;
  } else {
    DeleteGroup(g);
  }
  // Comes after the moves, so that the receiver is counted with its new planes. The selection
  // passes to it because the old group has left the map.
  CountAirGroupPlanes(m);
  gSelectedAirGroup = m;
}

void Withdraw(int16_t g, int16_t m) {
  ShowMessageBox(true, "Transfering Planes to %.20s", gAirGroups[m].name);
  MovePlanes(g, m);
  SendHome(g);
  AirGroup& row = gAirGroups[g];
  // Unlike a reforming group, this one keeps the full count that SendHome wrote, and its pilots
  // are not moved.
  row.arrivalTurn = WITHDRAW_DAYS;
  row.planesCreated = 0;
  if (row.hq == HOME_DEFENCE_HQ_B || gAirGroups[m].hq == HOME_DEFENCE_HQ_A) row.hq = REAR_AREA_HQ;
  CountAirGroupPlanes(m);
  gSelectedAirGroup = m;
}

const char* const NO_PARTNER = "NOT ALLOWED ~ must have another unit ~ with the same type aircraft and nationality ~ at this base";

}  // namespace

void DisbandAirGroupScreen(int16_t group) {
  // Folding a sub-group back into its group takes at most one restart.
  for (int32_t pass = 0; pass < 2; ++pass) {
    if (!IsLiveGroup(group)) return;
    const AirGroup& g = gAirGroups[group];
    // Ids from SHIP_ID_BASE up mean a ship, so SHIP_ID_BASE + 7 is ship 7. A home ship with an
    // invalid id or an arrivalTurn of 3000 or more does not block the order.
    if (g.homeLocation > SHIP_ID_BASE - 1) {
      const int32_t carrier = g.homeLocation - SHIP_ID_BASE;
      if (IsShipId(carrier) && gShips[carrier].arrivalTurn < 3000) {
        ShowMessageBox(true, "NOT ALLOWED ~ may not disband ~ carrier air units");
        return;
      }
    }
    const int16_t parent = g.parentGroup;
    if (IsLiveGroup(parent) && SameKindAndPlace(g, gAirGroups[parent])) {
      Disband(group, parent);
      return;
    }
    int16_t child = 0;
    for (int16_t id = 1; id < MAX_AIR_GROUPS && child == 0; ++id) {
      if (id != group && IsLiveGroup(id) && gAirGroups[id].parentGroup == group &&
          gAirGroups[id].aircraftType == g.aircraftType && gAirGroups[id].locationId == g.locationId) {
        child = id;
      }
    }
    // The second pass starts from the sub-group, whose parent is the group first asked for. The
    // parent test then normally folds the sub-group into that group, which stays in play. The
    // check on pass keeps a sub-group of the sub-group from causing another restart.
    if (child != 0 && pass == 0) {
      group = child;
      continue;
    }
    const std::vector<int16_t> candidates = Candidates(group, Order::Disband);
    if (candidates.empty()) {
      ShowMessageBox(true, NO_PARTNER);
      return;
    }
    const int16_t m = candidates.size() == 1 ? candidates.front() : ChooseReceiver(group, candidates, Order::Disband);
    if (m != 0) Disband(group, m);
    return;
  }
}

void WithdrawAirGroupScreen(int16_t group) {
  if (!IsLiveGroup(group)) return;
  const AirGroup& g = gAirGroups[group];
  // Tests where the group is now, while DisbandAirGroupScreen tests its home.
  if (g.locationId > SHIP_ID_BASE - 1) {
    ShowMessageBox(true, "NOT ALLOWED ~ may not withdraw ~ ship based units");
    return;
  }
  const std::vector<int16_t> candidates = Candidates(group, Order::Withdraw);
  if (candidates.empty()) {
    ShowMessageBox(true, NO_PARTNER);
    return;
  }
  const int16_t m = candidates.size() == 1 ? candidates.front() : ChooseReceiver(group, candidates, Order::Withdraw);
  if (m != 0) Withdraw(group, m);
}
