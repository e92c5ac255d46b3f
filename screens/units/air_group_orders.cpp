/*
 * Carries out the orders of the air group panel. HandleAirGroupDetailScreen hands a button code to
 * Act, which edits the group's record in place or opens another screen. Normalise then tidies the
 * group the order was given to, and CompleteAirGroupRecord tidies the group the panel shows
 * afterwards, which can be a different one after a split, a transfer or a step. gPanelAirGroup
 * links these stages, so it is copied before Act runs and read again after it. The lookup helpers
 * return 0, or -1 for a kind, when an id is out of range, and callers test for that.
 */
#include "screens/units/air_group_orders.h"

#include <algorithm>

#include "engine/input_poll.h"
#include "engine/scroll_list.h"
#include "screens/airnaval/air_group_disband.h"
#include "screens/airnaval/air_group_missions.h"
#include "screens/airnaval/air_group_screen.h"
#include "screens/airnaval/air_group_transfer_screen.h"
#include "screens/airnaval/database_viewer.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/upgrade_path_screen.h"
#include "screens/list_panel_state.h"
#include "screens/units/air_group_detail.h"
#include "screens/units/air_unit_lists.h"
#include "screens/units/hq_choice_screens.h"
#include "screens/units/leader_exchange_screens.h"
#include "turn/air_group_split.h"
#include "world/air_group.h"
#include "world/air_group_limits.h"
#include "world/air_group_lists.h"
#include "world/air_group_order_copy.h"
#include "world/air_group_places.h"
#include "world/air_group_replacements.h"
#include "world/air_missions.h"
#include "world/air_sub_groups.h"
#include "world/base_queries.h"
#include "world/campaign_state.h"
#include "world/game_sides.h"
#include "world/headquarters.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/location_theatre.h"
#include "world/map_click.h"
#include "world/map_icon_index.h"
#include "world/pilot_experience.h"
#include "world/pilot_plane.h"
#include "world/pilot_tables.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/side_panel_pages.h"
#include "world/selection_stepping.h"
#include "world/ship.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

// Indexed by aircraft kind: the mission a group receives when an upgrade moves it to a type of
// another kind. The order must match the kind numbering.
const int16_t gAirMissionDefaults[AIRCRAFT_KIND_COUNT] = {6, 6, 1, 1, 1, 7, 6, 1, 10, 8, 8, 6, 1};

namespace {

constexpr int16_t SHIP_TYPE_CARGO = 25;
constexpr uint8_t SOVIET = 13;
constexpr int32_t AIR_UNIT_LIST_PANEL = 12;
constexpr int32_t MAX_LISTED_PILOTS = 256;
// Supply per plane of an upgrade, by the new type's kind.
constexpr int32_t UPGRADE_SUPPLY_PER_PLANE[AIRCRAFT_KIND_COUNT] = {12, 12, 18, 15, 30, 18, 15,
                                                                   30, 30, 30, 15, 15, 15};
// Added to the supply an upgrade must find in stock, but not charged: only the cost per plane is
// deducted.
constexpr int32_t UPGRADE_SUPPLY_RESERVE = 20000;
// Used as the distance when the top headquarters yields no base; the supply test compares it with
// the new type's range.
constexpr int16_t NO_HQ_DISTANCE = 999;
constexpr uint8_t MAX_KAMIKAZE_POINTS = 7;

// Second index of the aircraft pool tables: side 1 gives 1, and every other value gives 0.
int32_t SideIndex(int16_t side) { return side == 1 ? 1 : 0; }

// Upper bound of strikeRange. The division drops the remainder, so a range of 20 allows 6. It
// depends on the aircraft type, so strikeRange has to be clamped again whenever the type changes.
int16_t MaxRangeLimit(const AirGroup& g) {
  return static_cast<int16_t>(gAircraftTypes[g.aircraftType].range / 3);
}

// The panel opens the other screens over parked panels.
template <typename Open>
void OverParkedPanels(Open open) {
  // The panels come back as soon as open() returns, so the call must have finished with the player
  // by then. That is also why the lambdas can capture locals by reference and read a result
  // afterwards.
  ParkOpenPanels();
  open();
  RestoreParkedPanels();
}

// A level above 100 is the mark PickTarget sets (101) for a sweeping group with a target. Stepping
// down from it drops the target and lands on 90 or 50 instead of subtracting. Otherwise the level
// stops at 0: 30 less 50 gives 0.
void LowerLevel(AirGroup& g, int32_t step) {
  if (g.searchPercent > 100) {
    g.searchPercent = static_cast<uint8_t>(step == 10 ? 90 : 50);
    g.target = 0;
    return;
  }
  g.searchPercent = static_cast<uint8_t>(std::max(0, g.searchPercent - step));
}

// The level is capped at 100, so the 101 mark falls back to 100 here while the target stays. Going
// past 90 turns the mission into a sweep for kinds that may fly one: 80 + 10 leaves the mission
// alone, 90 + 10 changes it.
void RaiseLevel(AirGroup& g, int32_t kind, int32_t step) {
  g.searchPercent = static_cast<uint8_t>(std::min(100, g.searchPercent + step));
  if (g.searchPercent > 90 && KindMayFly(kind, AIR_MISSION_SWEEP)) g.mission = AIR_MISSION_SWEEP;
}

int16_t MaxAltitude(const AirGroup& g) { return gAircraftTypes[g.aircraftType].maxAltitude; }

// The downward steps stop at 1000: code 12 takes 9000 to 4000, but 5500 to 1000. The upward steps
// and code 16 stop at the type's maximum. Normalise rounds the result later, so a step up from 100
// gives 1100 here and ends as 1000.
void ChangeAltitude(AirGroup& g, int32_t code) {
  int32_t altitude = g.altitude;
  switch (code) {
    case 11:
      altitude = 100;
      break;
    case 12:
      altitude = altitude < 6000 ? 1000 : altitude - 5000;
      break;
    case 13:
      altitude = altitude < 2000 ? 1000 : altitude - 1000;
      break;
    case 14:
    case 15:
      altitude = std::min<int32_t>(altitude + (code == 14 ? 1000 : 5000), MaxAltitude(g));
      break;
    default:
      altitude = std::min<int32_t>(20000, MaxAltitude(g));
      break;
  }
  g.altitude = static_cast<int16_t>(altitude);
}

void ChangeRange(AirGroup& g, int32_t code) {
  const int16_t most = MaxRangeLimit(g);
  if (code == 41) g.strikeRange = 0;
  if (code == 42 && g.strikeRange > 0) --g.strikeRange;
  if (code == 43 && g.strikeRange < most) ++g.strikeRange;
  if (code == 44) g.strikeRange = most;
}

// The troop-transport actions take the group's place (its base, or its ship's task
// force) as its own hex.
int16_t OwnPlace(int16_t group) { return AirGroupPlace(group); }

// City and atomic attacks choose from a target screen, other missions on the map. Both paths must
// have returned before the lines below read g.target, because the sweep mark and the transported
// unit are derived from it.
void PickTarget(int16_t id, AirGroup& g, int32_t kind, int16_t place) {
  if (g.mission == AIR_MISSION_CITY_ATTACK || g.mission == AIR_MISSION_ATOMIC_ATTACK) {
    OverParkedPanels([&] { AirTargetScreen(id); });
  } else {
    gMapPickMode = 5;
    // Clicks recorded before this pick are wiped so that they cannot count as part of it.
    for (HexContents& contents : gMapClickContents) contents = {};
    // The player picks on the whole map, with the panel out of sight as in the other
    // picks: left open, it would be drawn over the map and take the first Escape.
    ParkOpenPanels();
    // Runs nested inside the panel's own handler and returns when the pick is over. Input left
    // over is flushed before the panels return, so that they do not react to it.
    RunOrdersPhase();
    FlushInput();
    RestoreParkedPanels();
  }
  // 101 is not a percentage but a mark for a full sweep with a target; LowerLevel looks for values
  // above 100 to undo it.
  if (g.target > 0 && KindMayFly(kind, AIR_MISSION_SWEEP) && g.searchPercent >= 100) g.searchPercent = 101;
  if (g.mission == AIR_MISSION_TROOP_TRANSPORT) {
    // pickupMode is 0 when the unit stands in the group's own hex and 1 when it is looked for in
    // the target's hex. Without a usable target, the unit and the mode stay as they were.
    if (IsUnitInHexOf(g.missionTarget, OwnPlace(id))) {
      g.pickupMode = 0;
    } else if (const int16_t target = AirGroupTargetPlace(id); target > 0) {
      g.missionTarget = FindTransportableUnitInHex(gLocations[target].x, gLocations[target].y, gAiActingSide);
      g.pickupMode = 1;
    }
  }
  CenterMapOnLocation(place, 0);
}

// Steps through the units of the hex where the current one stands: the group's own hex if it is
// there, otherwise the target's hex. With neither, nothing changes. pickupMode is set to match the
// hex used.
void StepTransportUnit(int16_t id, AirGroup& g, int32_t code) {
  const bool next = code == 8;
  if (IsUnitInHexOf(g.missionTarget, OwnPlace(id))) {
    const int16_t unit = next ? SelectNextLocationForAirGroup(OwnPlace(id)) : SelectPrevLocationForAirGroup(OwnPlace(id));
    gPanelUnit = unit;
    g.missionTarget = unit;
    g.pickupMode = 0;
    return;
  }
  const int16_t target = AirGroupTargetPlace(id);
  if (target == 0) return;
  // The stepping calls take only a place, so gPanelUnit is lent to them as the current unit and
  // then put back. In the branch above it keeps the new unit instead.
  const int32_t kept = gPanelUnit;
  gPanelUnit = g.missionTarget;
  g.missionTarget = next ? SelectNextLocationForAirGroup(target) : SelectPrevLocationForAirGroup(target);
  gPanelUnit = kept;
  g.pickupMode = 1;
}

// The steps are order-dependent: the sweep reset comes first, and the naval attack rule may then
// overwrite the secondary mission it set. A sweeping kind at level 100 that picks naval attack
// therefore ends at level 90 with training as its secondary mission.
void PickMission(int16_t id, AirGroup& g, int32_t kind, int16_t mission) {
  const int16_t old = g.mission;
  const bool sweeps = KindMayFly(kind, AIR_MISSION_SWEEP);
  g.mission = mission;
  if (g.searchPercent > 99 && sweeps) {
    g.searchPercent = 90;
    g.secondaryMission = AIR_MISSION_SWEEP;
    g.target = 0;
  }
  if (mission == AIR_MISSION_CITY_ATTACK || mission == AIR_MISSION_ATOMIC_ATTACK) {
    bool chosen = false;
    OverParkedPanels([&] { chosen = AirTargetScreen(id); });
    // After a cancelled target choice the tests below follow the restored mission, because they
    // read g.mission and not the parameter.
    if (!chosen) g.mission = old;
  } else if ((mission == AIR_MISSION_NAVAL_ATTACK && sweeps) || (mission != AIR_MISSION_NAVAL_ATTACK && !sweeps)) {
    g.secondaryMission = AIR_MISSION_TRAINING;
  }
  if (g.mission == AIR_MISSION_TROOP_TRANSPORT) {
    // The first candidate comes from the group's own hex. gPanelUnit is set with it, so that later
    // steps start from this unit.
    g.missionTarget = SelectNextLocationForAirGroup(OwnPlace(id));
    gPanelUnit = g.missionTarget;
  } else if (g.mission == AIR_MISSION_TRAINING) {
    g.target = 0;
    g.missionTarget = 0;
  } else {
    g.missionTarget = 0;
  }
  if (g.mission == AIR_MISSION_KAMIKAZE) {
    g.searchPercent = 0;
    g.target = 0;
  }
}

// Flips nightCapable and gives the group the default orders of the new time of day for its kind.
// Level and target are cleared first, and training is the fallback for kinds the switches do not
// list. A kamikaze group does not stay on night duty: CompleteAirGroupRecord clears the flag
// again.
void ToggleDayNight(AirGroup& g, int32_t kind) {
  g.searchPercent = 0;
  // A negative level means "leave it", which here is the 0 set just above.
  auto set = [&](int16_t mission, int32_t level) {
    g.mission = mission;
    if (level >= 0) g.searchPercent = static_cast<uint8_t>(level);
  };
  if (g.nightCapable == 1) {
    g.nightCapable = 0;
    g.mission = AIR_MISSION_TRAINING;
    g.target = 0;
    switch (kind) {
      case KIND_FIGHTER:
      case KIND_JET_FIGHTER:
      case KIND_FLOAT_FIGHTER:
        set(AIR_MISSION_ESCORT, 60);
        break;
      case KIND_FIGHTER_BOMBER:
        set(AIR_MISSION_ESCORT, 30);
        break;
      case KIND_NIGHT_FIGHTER:
        set(AIR_MISSION_AIRFIELD_ATTACK, 30);
        break;
      case KIND_DIVE_BOMBER:
      case KIND_LEVEL_BOMBER:
      case KIND_FLOAT_PLANE:
      case KIND_TORPEDO_BOMBER:
        set(AIR_MISSION_NAVAL_ATTACK, -1);
        g.secondaryMission = AIR_MISSION_TRAINING;
        break;
      case KIND_PATROL:
        set(AIR_MISSION_NAVAL_SEARCH, 100);
        g.secondaryMission = AIR_MISSION_TRAINING;
        break;
      default:
        break;
    }
    return;
  }
  g.secondaryMission = 0;
  g.target = 0;
  g.nightCapable = 1;
  g.mission = AIR_MISSION_TRAINING;
  switch (kind) {
    case KIND_FIGHTER:
    case KIND_JET_FIGHTER:
    case KIND_FLOAT_FIGHTER:
      set(AIR_MISSION_SWEEP, 50);
      break;
    case KIND_FIGHTER_BOMBER:
    case KIND_NIGHT_FIGHTER:
      set(AIR_MISSION_AIRFIELD_ATTACK, 50);
      break;
    case KIND_LEVEL_BOMBER:
      set(AIR_MISSION_AIRFIELD_ATTACK, -1);
      break;
    case KIND_DIVE_BOMBER:
    case KIND_PATROL:
    case KIND_FLOAT_PLANE:
    case KIND_TORPEDO_BOMBER:
      set(AIR_MISSION_NAVAL_ATTACK, -1);
      break;
    default:
      break;
  }
}

// Ignores an id that is out of range, so a search, split or merge that yields no group leaves the
// panel where it was. The selection and the panel are set together to keep them on the same group.
void ShowGroup(int16_t found) {
  if (!IsAirGroupId(found) || found >= MAX_AIR_GROUPS) return;
  gSelectedAirGroup = found;
  gPanelAirGroup = found;
}

// Code 25 steps back, any other code forward. A location above SHIP_ID_BASE means the group is
// aboard a ship, where gShipAirGroupBrowse chooses how the search runs.
void StepGroup(int16_t location, int32_t code) {
  int16_t found = 0;
  if (location > SHIP_ID_BASE) {
    const int32_t mode = gShipAirGroupBrowse == 1 ? 1 : 0;
    found = code == 25 ? PrevShipAirGroup(location, mode) : NextShipAirGroup(location, mode);
  } else {
    found = code == 25 ? PrevAirGroupAtPlace(location) : NextAirGroupAtPlace(location);
  }
  if (found < 1 || found > 2999) return;
  ShowGroup(found);
  // The map moves only when the new group sits at the selected base; a group aboard a ship never
  // matches, as its location is an offset ship id.
  if (gAirGroups[found].locationId == gSelectedBase) CenterMapOnLocation(AirGroupPlace(found), 0);
}

void GoToGroupPlace(int16_t id, int16_t location) {
  gSelectedAirGroup = id;
  // The side panel shows the new place's rows from their first pages, as stepping to
  // another base does; its rows and counts are rebuilt with the next drawing.
  ResetOrdersSidePanelPages();
  const int16_t ship = AirGroupShipOf(id);
  // Ashore, the base becomes the selection and its first task force and unit follow from it.
  // Aboard ship, the task force is selected and base and unit are cleared, so that the two kinds
  // of selection do not mix.
  if (ship == 0) {
    gSelectedBase = location;
    gPanelBase = location;
    gPanelAirGroup = id;
    gSelectedTaskForce = NextTaskForce(location);
    gSelectedUnit = SelectNextLocation(gSelectedBase);
    CenterMapOnLocation(location, 1);
  } else {
    gSelectedBase = 0;
    gMapPickMode = 1;
    gSelectedTaskForce = gShips[ship].taskForceId;
    gSelectedUnit = 0;
    CenterMapOnLocation(gShips[ship].taskForceId, 1);
  }
  WaitForInput(1000);
}

void ControlByComputer(AirGroup& g, int16_t id) {
  const int16_t ship = AirGroupShipOf(id);
  // The sum stands for "whichever is set" and relies on one of the two being 0: a ship either lies
  // at a base or sails in a task force.
  const int16_t place = ship == 0 ? g.locationId : static_cast<int16_t>(gShips[ship].baseId + gShips[ship].taskForceId);
  // computerControl holds a theatre number rather than a plain flag; code 34 writes 0 to return
  // the group to the player.
  g.computerControl = GetLocationTheatreForSide(place, gAiActingSide);
}

// Costs one conversion from the campaign's stock, taken only after the player agrees. No order in
// this panel clears the kamikaze flag again.
void MakeKamikaze(AirGroup& g) {
  if (gCampaignState.kamikazeConversions == 0) return;
  if (AskYesNo("Make unit Kamikaze? Y/N") == 0) return;
  g.mission = AIR_MISSION_KAMIKAZE;
  g.kamikaze = 1;
  g.searchPercent = 0;
  g.target = 0;
  g.missionTarget = 0;
  g.secondaryMission = AIR_MISSION_TRAINING;
  --gCampaignState.kamikazeConversions;
}

// Runs after each known order on the group that received it, even if the panel has moved on. Kinds
// that sweep but cannot attack ships carry no secondary mission, and a naval attack by day must
// have one, so 0 becomes training.
void Normalise(int16_t id) {
  if (!IsAirGroupId(id)) return;
  AirGroup& g = gAirGroups[id];
  const int32_t kind = AirGroupKind(id);
  if (KindMayFly(kind, AIR_MISSION_SWEEP) && !KindMayFly(kind, AIR_MISSION_NAVAL_ATTACK)) g.secondaryMission = 0;
  if (g.mission == AIR_MISSION_NAVAL_ATTACK && g.secondaryMission == 0 && g.nightCapable == 0)
    g.secondaryMission = AIR_MISSION_TRAINING;
  // Rounds down to whole thousands, 7500 to 7000. Values up to 900 are spared so that the 100
  // setting survives, and the type's maximum is kept even when it is not a round number.
  if (g.altitude > 900 && g.altitude < MaxAltitude(g)) g.altitude = static_cast<int16_t>(g.altitude / 1000 * 1000);
}

// The orders of one code; false for a code the panel does not know.
bool Act(int16_t id, int32_t code) {
  // g stays bound to the group the order was given to, whatever the panel shows later. location is
  // a copy, so it still names the old place after a transfer.
  AirGroup& g = gAirGroups[id];
  const int16_t location = g.locationId;
  const int32_t kind = AirGroupKind(id);
  const int16_t parent = g.parentGroup > 0 ? g.parentGroup : 0;
  // The mission number is coded in the button: 107 is mission 7. Codes from 200 do the same for
  // the secondary mission.
  if (code >= 100 && code <= 115) {
    PickMission(id, g, kind, static_cast<int16_t>(code - 100));
    return true;
  }
  if (code >= 200 && code <= 215) {
    g.secondaryMission = static_cast<int16_t>(code - 200);
    if (code == 212) {
      g.target = 0;
      g.missionTarget = 0;
    }
    return true;
  }
  switch (code) {
    case BACK_BUTTON:
      CloseScreenPanel(AIR_GROUP_PANEL);
      return true;
    case EXIT_ALL_BUTTON:
      CloseScrollLists();
      CloseAllScreenPanels();
      return true;
    case 1:
      OverParkedPanels([&] { ExchangeAirLeaderScreen(id); });
      return true;
    case 40:
      OverParkedPanels([&] { ChooseAirGroupHqScreen(id); });
      return true;
    case 2:
      OverParkedPanels([&] { PickDestinationBaseScreen(id); });
      gMapPickMode = 4;
      // Targets were chosen from the old place, so they are dropped if the group is no longer at
      // the selected base.
      if (g.locationId != gSelectedBase) {
        g.target = 0;
        g.missionTarget = 0;
      }
      RebuildMapIconIndex();
      // A sub-group with no location left has been absorbed by the transfer, so the panel turns to
      // its parent. The ship transfer below detects the same by a plane count of 0.
      if (parent > 0 && g.locationId == 0) gPanelAirGroup = parent;
      CenterMapOnLocation(location, 0);
      return true;
    case 3:
      gMapPickMode = 7;
      OverParkedPanels([&] { PickDestinationShipScreen(id); });
      gMapPickMode = 4;
      RebuildMapIconIndex();
      if (g.readyCount + g.reserveCount + g.damagedCount == 0 && parent > 0) gPanelAirGroup = parent;
      return true;
    case 4:
    case 5:
      OverParkedPanels([&] { code == 4 ? DisbandAirGroupScreen(id) : WithdrawAirGroupScreen(id); });
      // The group may no longer exist, so the panel follows the selection;
      // HandleAirGroupDetailScreen checks that id again before using it.
      gPanelAirGroup = gSelectedAirGroup;
      RebuildMapIconIndex();
      return true;
    case 6:
      // A ship's group is centred on its ship's place: 9000 + ship names no location.
      PickTarget(id, g, kind, location > SHIP_ID_BASE ? AirGroupPlace(id) : location);
      return true;
    case 7:
    case 8:
      StepTransportUnit(id, g, code);
      return true;
    case 9:
    case 49:
      LowerLevel(g, code == 9 ? 10 : 50);
      return true;
    case 10:
    case 50:
      RaiseLevel(g, kind, code == 10 ? 10 : 50);
      return true;
    case 29:
      g.searchPercent = 100;
      g.mission = AIR_MISSION_SWEEP;
      return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      ChangeAltitude(g, code);
      return true;
    case 41:
    case 42:
    case 43:
    case 44:
      ChangeRange(g, code);
      return true;
    case 17:
    case 19:
    case 21:
      // Maps 17, 19 and 21 to 1, 2 and 3. The next cases map 18, 20 and 22 to the same three
      // values for all groups of the kind.
      SetOrdersForAllOfType(id, (code - 15) / 2);
      return true;
    case 18:
    case 20:
    case 22:
      SetOrdersForAllOfKind(id, (code - 16) / 2);
      return true;
    case 23:
      OverParkedPanels([&] { AirGroupPilotsScreen(id); });
      return true;
    case 24:
      OverParkedPanels([&] { AircraftDataScreen(g.aircraftType, id); });
      return true;
    case 25:
    case 26:
      StepGroup(location, code);
      return true;
    case 30:
      GoToGroupPlace(id, location);
      return true;
    case 31: {
      // The browse mode stays flipped even when the search finds no group; the panel then keeps
      // its current one.
      gShipAirGroupBrowse = gShipAirGroupBrowse == 1 ? 0 : 1;
      const int16_t found = NextShipAirGroup(location, gShipAirGroupBrowse);
      if (IsAirGroupId(found)) {
        ShowGroup(found);
        OpenScreenPanel(AIR_GROUP_PANEL);
        CenterMapOnLocation(AirGroupPlace(found), 0);
      }
      return true;
    }
    case 32:
      ToggleDayNight(g, kind);
      return true;
    case 33:
      g.mission = AIR_MISSION_TRAINING;
      g.secondaryMission = 0;
      g.searchPercent = 0;
      g.target = 0;
      return true;
    case 34:
      g.computerControl = 0;
      return true;
    case 35:
      ControlByComputer(g, id);
      return true;
    case 36:
      if (CanAirGroupSplit(id)) ShowGroup(SplitAirGroup(id));
      // By now the panel may show the newly split group, which can lack a leader.
      if (IsAirGroupId(gPanelAirGroup) && gAirGroups[gPanelAirGroup].leader == 0)
        SelectAirGroupCommander(static_cast<int16_t>(gPanelAirGroup));
      return true;
    case 37:
      if (CanRecombineAirGroup(id)) {
        ShowGroup(RecombineAirGroup(id));
      } else {
        ShowEventMessage(id, 9, "Cannot recombine groups with different aircraft");
      }
      return true;
    case 38:
      MakeKamikaze(g);
      return true;
    case 45:
      g.noReplacements = g.noReplacements == 1 ? 0 : 1;
      return true;
    case 46:
      // With player-defined upgrades this button opens the path screen; otherwise it toggles the
      // group's own upgrade ban.
      if (gCampaignState.playerDefinedUpgrades != 0) {
        OverParkedPanels([] { UpgradePathScreen(); });
      } else {
        g.noUpgrade = g.noUpgrade == 1 ? 0 : 1;
      }
      return true;
    case 47:
      CheckAirGroupUpgrade();
      // The new type may have a shorter range than the old one. g is still the right record, since
      // the upgrade acts on gPanelAirGroup, from which id was taken.
      if (g.strikeRange > MaxRangeLimit(g)) g.strikeRange = MaxRangeLimit(g);
      return true;
    case 48:
      gListSameHqFilter[AIR_LIST_SAME_HQ] = 1;
      OpenScreenPanel(AIR_UNIT_LIST_PANEL);
      return true;
    case 100000:
      AddPilotToAirGroup(id);
      return true;
    case 1000: {
      g.mission = AIR_MISSION_TROOP_TRANSPORT;
      const int16_t target = AirGroupTargetPlace(id);
      if (target > 0)
        g.missionTarget = FindTransportableUnitInHex(gLocations[target].x, gLocations[target].y, gAiActingSide);
      return true;
    }
    default:
      return false;
  }
}

// The base an upgrade is made at: the group's base, or its ship's base or the base in
// its task force's hex; 0 when there is none.
int16_t UpgradeBase(const AirGroup& g, int16_t id) {
  // Locations up to FIRST_TF_ID are returned unchecked; the caller tests the result with IsBaseId.
  if (g.locationId <= FIRST_TF_ID) return g.locationId;
  const int16_t ship = AirGroupShipOf(id);
  if (ship == 0) return 0;
  if (gShips[ship].taskForceId <= 0) return gShips[ship].baseId;
  return BaseAtLocationHex(gShips[ship].taskForceId);
}

}  // namespace

// Checks group, type and kind in turn and returns -1 on any failure, so a non-negative result can
// index a table of AIRCRAFT_KIND_COUNT entries.
int32_t AirGroupKind(int16_t group) {
  if (!IsAirGroupId(group)) return -1;
  const uint8_t type = gAirGroups[group].aircraftType;
  if (!IsAircraftTypeId(type)) return -1;
  const uint8_t kind = gAircraftTypes[type].kind;
  return kind < AIRCRAFT_KIND_COUNT ? kind : -1;
}

bool KindMayFly(int32_t kind, int32_t mission) { return IsAirMissionAllowed(kind, mission); }

// A group aboard a ship stores 9000 + ship as its location: 9012 is ship 12. Ashore the result is
// 0.
int16_t AirGroupShipOf(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  const int32_t ship = gAirGroups[group].locationId - SHIP_ID_BASE;
  return IsShipId(ship) ? static_cast<int16_t>(ship) : 0;
}

// Resolves to a real map location: the ship's task force if it has one, otherwise the ship's base,
// or the group's own location ashore. 0 means no valid place.
int16_t AirGroupPlace(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  const int16_t ship = AirGroupShipOf(group);
  if (ship == 0) {
    const int16_t location = gAirGroups[group].locationId;
    return IsLocationId(location) ? location : 0;
  }
  const int16_t place = gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId;
  return IsLocationId(place) ? place : 0;
}

// cargoUnit uses the same offset for a group id, so group 40 is stored as 9040. The ship must also
// be of the cargo type; CompleteAirGroupRecord clears such an entry on other ships.
bool IsAirGroupCrated(int16_t group) {
  const int16_t ship = AirGroupShipOf(group);
  return ship > 0 && gShips[ship].cargoUnit == SHIP_ID_BASE + group && ShipTypeOf(ship) == SHIP_TYPE_CARGO;
}

// Applies until gSovietEntryFlag is set, to groups of that nationality and to groups ashore at a
// location of it. A foreign group aboard a ship is not restricted by its place.
bool IsSovietRestricted(int16_t group) {
  if (!IsAirGroupId(group) || gSovietEntryFlag != 0) return false;
  const AirGroup& g = gAirGroups[group];
  if (g.nationality == SOVIET) return true;
  return AirGroupShipOf(group) == 0 && IsLocationId(g.locationId) && gLocations[g.locationId].nationality == SOVIET;
}

// Both ids are checked before the hexes are compared, so an unset unit of 0 counts as not being
// there.
bool IsUnitInHexOf(int16_t unit, int16_t place) {
  return IsLocationId(unit) && IsLocationId(place) && IsSameHex(unit, place);
}

// A target is stored either as a location or as an offset ship id. A ship is resolved to its task
// force or base, giving callers map coordinates to work with.
int16_t AirGroupTargetPlace(int16_t group) {
  if (!IsAirGroupId(group)) return 0;
  const int16_t target = gAirGroups[group].target;
  if (IsLocationId(target)) return target;
  const int32_t ship = target - SHIP_ID_BASE;
  if (!IsShipId(ship)) return 0;
  const int16_t place = gShips[ship].taskForceId > 0 ? gShips[ship].taskForceId : gShips[ship].baseId;
  return IsLocationId(place) ? place : 0;
}

// Brings a record back within the rules after an order. Replenishment comes first, and the clamps
// and leader checks then work on its result. A group without an aircraft type is left alone.
void CompleteAirGroupRecord(int16_t group) {
  if (!IsAirGroupId(group) || gAirGroups[group].aircraftType == 0) return;
  ReplenishAirGroup(group);
  AirGroup& g = gAirGroups[group];
  if (g.strikeRange > MaxRangeLimit(g)) g.strikeRange = MaxRangeLimit(g);
  if (g.kamikaze == 1) g.nightCapable = 0;
  if (IsSovietRestricted(group)) g.mission = AIR_MISSION_TRAINING;
  // A transport mission of a group that does not sweep (a kamikaze group never does)
  // searches nothing by day; a crated group keeps its orders as they are.
  const bool transport = g.mission == AIR_MISSION_SUPPLY_TRANSPORT || g.mission == AIR_MISSION_TROOP_TRANSPORT;
  const bool sweeps = g.kamikaze == 0 && KindMayFly(AirGroupKind(group), AIR_MISSION_SWEEP);
  if (transport && g.nightCapable == 0 && !sweeps && !IsAirGroupCrated(group)) g.searchPercent = 0;
  if (gCampaignState.kamikazeConversions > MAX_KAMIKAZE_POINTS) gCampaignState.kamikazeConversions = MAX_KAMIKAZE_POINTS;
  const int16_t ship = AirGroupShipOf(group);
  if (ship > 0 && gShips[ship].cargoUnit == SHIP_ID_BASE + group && ShipTypeOf(ship) != SHIP_TYPE_CARGO)
    gShips[ship].cargoUnit = 0;
  int32_t pilots[MAX_LISTED_PILOTS];
  const int32_t count = ListAirGroupPilots(group, pilots, MAX_LISTED_PILOTS);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = pilots[i];
    if (p < 0 || p >= gPilotCount) continue;
    const Pilot& pilot = gPilot[p];
    // Repairs only pilots whose own record names this group, with fate 1 and no pending arrival
    // turn; a listed id outside the pilot table is skipped.
    if (pilot.airGroup == group && pilot.fate == 1 && pilot.availableTurn == 0) RepairPilotRecord(p);
  }
  if (g.leader == 0) SelectAirGroupCommander(group);
  // A leader of rank 0 does not count as a commander. This test also covers one picked by the line
  // above.
  if (IsLeaderId(g.leader) && gLeaders[g.leader].rank == 0) {
    g.leader = 0;
    SelectAirGroupCommander(group);
  }
}

// Input is dropped while a message box is up. Without a valid group only the two closing codes
// work. An unknown code causes a redraw but changes no record, and the closing codes skip the
// completion step.
void HandleAirGroupDetailScreen(int32_t code) {
  if (gMessageBoxUp == 1) return;
  if (!IsAirGroupId(gPanelAirGroup)) {
    if (code == BACK_BUTTON) CloseScreenPanel(AIR_GROUP_PANEL);
    if (code == EXIT_ALL_BUTTON) CloseAllScreenPanels();
    gRedrawScreen = 1;
    return;
  }
  const int16_t id = static_cast<int16_t>(gPanelAirGroup);
  const bool known = Act(id, code);
  gRedrawScreen = 1;
  if (!known) return;
  Normalise(id);
  if (IsAirGroupId(gPanelAirGroup) && code != BACK_BUTTON && code != EXIT_ALL_BUTTON)
    CompleteAirGroupRecord(static_cast<int16_t>(gPanelAirGroup));
}

// Every refusal comes before the first change, so a refused upgrade leaves group, pool and supply
// untouched. A new condition belongs above the mission change for the same reason.
void CheckAirGroupUpgrade() {
  if (!IsAirGroupId(gPanelAirGroup)) return;
  const int16_t id = static_cast<int16_t>(gPanelAirGroup);
  AirGroup& g = gAirGroups[id];
  const int32_t oldType = g.aircraftType;
  const int32_t newType = g.upgradeType;
  auto refuse = [](const char* text) { ShowMessageBox(true, "%s", text); };
  // The first turn is turn 1 (0 only while the campaign is being set up).
  if (gCampaignState.turn <= 1) return refuse("Cannot upgrade on turn one");
  if (newType == 0 || !IsAircraftTypeId(newType)) return refuse("Group has no upgrade path");
  if (newType == oldType) return refuse("Group cannot upgrade to same type");
  if (g.arrivalTurn > 0) return refuse("Group cannot upgrade until arrival on map");
  if (id >= FIRST_FREE_GROUP_ID) return refuse("Cannot upgrade sub-group");
  if (HasAirSubGroupAt(id)) return refuse("Cannot upgrade while part of group crated onboard ship");
  const int16_t base = UpgradeBase(g, id);
  if (!IsBaseId(base)) return refuse("Must be at a base to upgrade");
  const int16_t top = FindTopHeadquarters(base);
  const int16_t hqBase = IsLocationId(top) ? BaseAtLocationHex(top) : 0;
  const int32_t distance = IsBaseId(hqBase) ? LocationDistance(base, hqBase) : NO_HQ_DISTANCE;
  const AircraftType& type = gAircraftTypes[newType];
  const int32_t planes = GetAirGroupMaxPlanes(id);
  // A kind outside the table is charged 30, the highest rate in it.
  const int32_t perPlane = type.kind < AIRCRAFT_KIND_COUNT ? UPGRADE_SUPPLY_PER_PLANE[type.kind] : 30;
  // For example, 36 planes at 12 need 36 * 12 + 20000 = 20432 in stock, of which at most 432 is
  // spent.
  const int32_t need = planes * perPlane + UPGRADE_SUPPLY_RESERVE;
  int16_t payer = base;
  // The group's own base pays if it can. Otherwise the headquarters base must be within the new
  // type's range and hold the full amount, and it then becomes the place where the sub-groups are
  // gathered.
  if (gLocations[base].supply < need) {
    if (distance > type.range) return refuse("Not enough supply at base and HQ too far away");
    if (gLocations[hqBase].supply < need) return refuse("Not enough supply at base or at HQ");
    payer = hqBase;
  }
  const int32_t side = SideIndex(g.side);
  // A reference, so the countdown in the loop below lowers the campaign's pool directly.
  int32_t& pool = gCampaignState.aircraftPool[newType][side];
  if (pool < planes) return refuse("Not enough planes in pool");

  // Orders survive an upgrade within the same kind; only a change of kind resets the mission.
  if (gAircraftTypes[oldType].kind != type.kind && type.kind < AIRCRAFT_KIND_COUNT)
    g.mission = gAirMissionDefaults[type.kind];
  // Sub-groups are brought to one place before they are combined, and the old planes are returned
  // while aircraftType still names the old type.
  for (int16_t sub = FIRST_FREE_GROUP_ID; sub < MAX_AIR_GROUPS; ++sub)
    if (gAirGroups[sub].parentGroup == id) gAirGroups[sub].locationId = payer;
  CombineAirSubGroups(id, payer);
  ReturnAirGroupPlanesToPool(id);
  g.aircraftType = static_cast<uint8_t>(newType);
  CopyAircraftLoadout(id);
  g.readyCount = g.reserveCount = g.damagedCount = 0;
  // totalCount is not reset here: filling starts from what ReturnAirGroupPlanesToPool leaves. A
  // free plane record is reused before a new one is created.
  while (g.totalCount < planes && pool > 0) {
    int32_t plane = FindUnassignedPlane(newType);
    if (plane < 0) plane = CreatePlane(static_cast<uint16_t>(newType), 1, id);
    if (plane <= 0) {
      // The group is left short of planes: the player must read why before going on.
      ShowMessageBox(true, "out of plane slots (%d)", planes);
      break;
    }
    // Pool, spent count and supply move one plane at a time, so a group cut short pays only for
    // what it got: 20 planes at 12 cost 240. New planes arrive as damaged, leaving readyCount at
    // 0.
    --pool;
    ++gCampaignState.aircraftPoolSpent[newType][side];
    gPlane[plane].pilot = -1;
    SetPlaneAirGroup(plane, id);
    ++g.totalCount;
    ++g.damagedCount;
    gPlane[plane].state = 1;
    gLocations[payer].supply -= perPlane;
  }
  // Moves the group on to the following step of the path. 0 ends it, and the next attempt is
  // refused for having no upgrade path.
  const int16_t next = type.upgrade;
  g.upgradeType = IsAircraftTypeId(next) ? static_cast<uint8_t>(next) : 0;
  // The sub-groups the upgrade folded in are empty now: free their rows at once.
  ReleaseEmptyAirGroupSlots();
}
