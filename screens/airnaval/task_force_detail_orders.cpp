// The task force detail panel's click handler: the naval orders behind its buttons.
#include "combat/barges_and_pt_boats.h"
#include "engine/input_poll.h"
#include "screens/airnaval/loading_screens.h"
#include "screens/airnaval/ship_detail.h"
#include "screens/airnaval/ship_transfer_screen.h"
#include "screens/airnaval/task_force_detail.h"
#include "screens/airnaval/task_force_info_screen.h"
#include "world/task_force_commander.h"
#include "world/task_force_rearm.h"
#include "screens/map_view.h"
#include "screens/units/leader_exchange_screens.h"
#include "turn/location_totals.h"
#include "turn/unit_fragments.h"
#include "world/air_group.h"
#include "world/air_group_places.h"
#include "world/base_queries.h"
#include "world/cargo_capacity.h"
#include "world/game_sides.h"
#include "world/hex_route_search.h"
#include "world/leader.h"
#include "world/leaders.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/map_icon_index.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/selection_stepping.h"
#include "world/ship_refuelling.h"
#include "world/task_force_missions.h"
#include "world/task_force_orders.h"
#include "world/task_force_services.h"
#include "world/task_forces.h"
#include "world/world_constants.h"

namespace {

// Panel numbers passed to OpenScreenPanel when an order leaves this panel for an air group or a
// ship.
constexpr int32_t AIR_GROUP_PANEL = 11;
constexpr int32_t SHIP_DETAIL_PANEL = 19;
// The PICK_ values are modes for gMapPickMode. PickOnMap sets one of the other three for the
// length of a pick and leaves this one behind.
constexpr int32_t PICK_AFTER_LIST = 1;
constexpr int32_t PICK_DESTINATION = 8;
constexpr int32_t PICK_FOLLOW = 9;
constexpr int32_t PICK_HOME_BASE = 12;
// Results of TaskForceInfoScreen that its callers test for. A result of 0 lets the caller carry
// on.
constexpr int32_t INFO_BACK = 1;
constexpr int32_t INFO_EXIT = 2;
// CheckLoadedTroops takes ids 1 to 6999 as units; gLocations holds units, bases and task forces
// alike, so the id range tells them apart.
constexpr int32_t LAST_UNIT_ID = 6999;

// Id 0 stands for no base, so it fails here just as a negative id or one past the end of
// gLocations does.
bool IsPlace(int32_t id) { return id > 0 && id < MAX_LOCATIONS; }

// A nested pick on the orders map: the panels go out of sight while the player picks,
// then the map's mode and selection come back.
void PickOnMap(int16_t taskForce, int32_t mode) {
  // Only the selection is saved. The mode is set to PICK_AFTER_LIST at the end, whatever it held
  // on entry. Nothing is returned: callers read the outcome from the task force's own record.
  const int16_t previous = gSelectedTaskForce;
  gSelectedTaskForce = taskForce;
  gMapPickMode = mode;
  ParkOpenPanels();
  RunOrdersPhase();
  FlushInput();
  RestoreParkedPanels();
  gSelectedTaskForce = previous;
  gMapPickMode = PICK_AFTER_LIST;
  // Uses the restored selection, which need not be the task force passed in.
  CenterMapOnLocation(gSelectedTaskForce, 1);
}

// The task force's route is searched without short cuts on submarine and carrier
// missions, never for a force the computer runs, and otherwise when it is to retire or
// sail at a speed other than cruise.
int32_t DestinationRouteFlag(const Location& tf) {
  // The mission tests come before the computer test, so a submarine mission gives 1 whichever side
  // the computer plays. An air combat force with a negative aiOrder falls through to the tests
  // below.
  if (tf.mission >= TF_MISSION_SUB_PATROL && tf.mission <= TF_MISSION_SUB_TRANSPORT) return 1;
  if (tf.mission == TF_MISSION_AIR_COMBAT && tf.aiOrder >= 0) return 1;
  if (gComputerSide == gAiActingSide || gComputerSide == AI_PLAYS_BOTH || tf.inConvoyPool == 1) return 0;
  // For example, retirement 0 with speedMode 1 gives 0, while retirement 0 with speedMode 2 gives
  // 1.
  if (tf.retirement == 1 || tf.speedMode != 1) return 1;
  return 0;
}

// Clears the old destination before the pick, so that a 0 afterwards means none was chosen. The
// route flag has to be set before PickOnMap, because the orders phase runs inside that call.
void SetDestination(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  tf.destination = 0;
  tf.refuelAt = 0;
  tf.landingTarget = 0;
  gRouteShortSearch = static_cast<uint8_t>(DestinationRouteFlag(tf));
  PickOnMap(taskForce, PICK_DESTINATION);
  // A transport force left without a destination also gives up its automatic convoy and station.
  // Other missions keep both.
  if (tf.destination == 0 && tf.mission == TF_MISSION_TRANSPORT) {
    tf.autoConvoy = 0;
    tf.convoyStation = 0;
  }
}

// Unlike SetDestination, this clears nothing before the pick, so the test afterwards sees whatever
// moveGroup then holds. A transport force that follows another drops its automatic convoy, its
// station and its home coordinates.
void SetFollowed(int16_t taskForce) {
  // The map's pick refuses the panel's own task force (gPanelTaskForce) as the one to
  // follow.
  PickOnMap(taskForce, PICK_FOLLOW);
  Location& tf = gLocations[taskForce];
  if (IsTaskForceId(tf.moveGroup) && tf.mission == TF_MISSION_TRANSPORT) {
    tf.autoConvoy = 0;
    tf.convoyStation = 0;
    tf.homeX = 0;
    tf.homeY = 0;
  }
}

// A unit named by the load order that holds nothing any more is no cargo: it stops
// boarding and goes back into its parent.
void CheckLoadedTroops(int16_t taskForce) {
  // The field is used from both ends: on the task force it names the unit to load, and on the unit
  // it is set to 0 to end boarding.
  const int16_t unit = gLocations[taskForce].carrier;
  if (unit < 1 || unit > LAST_UNIT_ID || UnitHasDevices(unit)) return;
  gLocations[unit].carrier = 0;
  AbsorbAttachedUnit(unit);
}

// Runs the loading screen for both troop orders: code 10 passes false and code 29 passes true. The
// onlyTroops mark is set before the screen opens.
void LoadTroops(int16_t taskForce, bool onlyTroops) {
  Location& tf = gLocations[taskForce];
  ParkOpenPanels();
  tf.onlyTroops = onlyTroops ? 1 : 0;
  LoadUnitsScreen(taskForce);
  RestoreParkedPanels();
  CheckLoadedTroops(taskForce);
  if (onlyTroops) {
    // With no unit named once the screen has closed and the empty units are dropped, there is
    // nothing to restrict, so the mark is taken back.
    if (tf.carrier == 0) tf.onlyTroops = 0;
  } else {
    gSelectedUnit = SelectNextLocation(gSelectedBase);
    gPanelUnit = gSelectedUnit;
  }
  RebuildMapIconIndex();
}

// The onlyTroops mark goes only when no unit is named any more; if the carrier field still holds
// one, the mark stays with it.
void CancelTroopLoading(int16_t taskForce) {
  ParkOpenPanels();
  CancelLoadingScreen(taskForce);
  RestoreParkedPanels();
  if (gLocations[taskForce].carrier == 0) gLocations[taskForce].onlyTroops = 0;
}

// Does its cleanup only if DisbandTaskForce accepts; a refusal leaves the orders, the panel and
// the selection as they were and shows a message.
void Disband(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  if (DisbandTaskForce(taskForce)) {
    tf.autoConvoy = 0;
    tf.convoyStation = 0;
    tf.carrier = 0;
    CloseScreenPanel(TASK_FORCE_DETAIL_PANEL);
    // The search starts from the panel's base, not from the force just disbanded.
    gSelectedTaskForce = NextTaskForce(static_cast<int16_t>(gPanelBase));
  } else {
    ShowMessageBox(true, "Task force may not be disbanded");
  }
  RebuildMapIconIndex();
}

// Makes the flagship's captain the task force's commander, assigning a captain first if the ship
// has none. The ship, the leader and the task force each record the link, so all must be set
// together. Without a valid flagship or captain it returns early and tf.leader keeps its value.
void GiveCommandTo(int16_t taskForce) {
  Location& tf = gLocations[taskForce];
  ChooseTaskForceFlagship(taskForce);
  const int16_t flagship = tf.flagship;
  if (!IsShipId(flagship)) return;
  Ship& ship = gShips[flagship];
  if (!IsLeaderId(ship.captain)) ship.captain = static_cast<int16_t>(AssignShipCaptain(flagship, 0, 0));
  if (!IsLeaderId(ship.captain)) return;
  Leader& captain = gLeaders[ship.captain];
  captain.shipId = flagship;
  captain.locationId = taskForce;
  tf.leader = ship.captain;
}

// Creates a force beside the old one, lets the player set it up, moves ships into it, then gives
// it a commander and starting orders. The panel switches to the new force only if it received
// ships.
void FormNewTaskForce(int16_t oldTaskForce) {
  Location& old = gLocations[oldTaskForce];
  ParkOpenPanels();
  // Read before the new force is created and ships change hands, then used for the new force's
  // nationality further down.
  const uint8_t nationality = old.nationality;
  const int16_t created = CreateTaskForce(oldTaskForce);
  if (!IsTaskForceId(created)) {
    RestoreParkedPanels();
    return;
  }
  const int32_t info = TaskForceInfoScreen(created, 0);
  if (info == INFO_BACK) {
    RestoreParkedPanels();
    return;
  }
  // Exit closes the panels altogether, so there is nothing to restore, unlike the back result
  // above.
  if (info == INFO_EXIT) {
    CloseAllScreenPanels();
    return;
  }
  if (info != 0) return;
  ShipTransferScreen(created);
  Location& tf = gLocations[created];
  // No ship was moved across, so the old force is selected again and gPanelTaskForce stays as it
  // is.
  if (tf.shipCount <= 0) {
    SetShipAirGroupZones(oldTaskForce, 0);
    RestoreParkedPanels();
    gSelectedTaskForce = oldTaskForce;
    DrawMapWithTaskForcePath();
    return;
  }
  // The transfer may have taken the old force's flagship, so one is chosen again and its captain's
  // record is pointed at that ship.
  ChooseTaskForceFlagship(oldTaskForce);
  if (IsShipId(old.flagship) && IsLeaderId(gShips[old.flagship].captain))
    gLeaders[gShips[old.flagship].captain].shipId = old.flagship;
  gPanelTaskForce = created;
  tf.nationality = NavalNationality(nationality);
  GiveCommandTo(created);
  const int16_t base = BaseAtLocationHex(created);
  // The new force starts docked when a base of its own side lies in its hex.
  if (IsPlace(base) && IsSameSide(base, created) == SIDE_SAME) tf.linkedLocation = base;
  tf.unloadAtDestination = 1;
  tf.computerControl = 0;
  tf.autoConvoy = 0;
  tf.autoDisband = 0;
  tf.noRefuel = 0;
  tf.controlTag = 0;
  tf.carrier = 0;
  // Runs only for a docked force with automatic selection on, and after GiveCommandTo has had its
  // turn at naming a commander.
  if (IsPlace(tf.linkedLocation) && gAutoSelectCommander == 1) PickBestLeader(created);
  ClearShipConvoyMarks(created);
  SetShipAirGroupZones(created, 0);
  RestoreParkedPanels();
  gSelectedTaskForce = created;
  DrawMapWithTaskForcePath();
}

// The selection is read again after the transfer screen. If it no longer names a task force, the
// panel closes and the map centres on the selected base instead.
void TransferShips(int16_t taskForce) {
  ParkOpenPanels();
  ShipTransferScreen(taskForce);
  RestoreParkedPanels();
  if (gSelectedTaskForce > 0) {
    CenterMapOnLocation(gSelectedTaskForce, 1);
  } else {
    CloseScreenPanel(TASK_FORCE_DETAIL_PANEL);
    CenterMapOnLocation(gSelectedBase, 1);
  }
}

// Exit closes every panel in place of restoring them. Location data is refreshed only on result 0,
// so going back skips it.
void OpenInfoScreen(int16_t taskForce) {
  ParkOpenPanels();
  const int32_t result = TaskForceInfoScreen(taskForce, 1);
  if (result == INFO_EXIT) {
    CloseAllScreenPanels();
    return;
  }
  RestoreParkedPanels();
  if (result == 0) RefreshLocationData();
}

void ShowAirGroupsAboard(int16_t taskForce, bool carrierGroups) {
  // The search takes the opposite flag: code 25 asks for carrier groups and passes false, code 24
  // passes true. When no group is found, nothing opens and the selection stays.
  const int16_t group = FindAirGroupOnTaskForce(taskForce, !carrierGroups);
  if (group <= 0) return;
  gPanelAirGroup = group;
  gSelectedAirGroup = group;
  gShipAirGroupBrowse = carrierGroups ? 1 : 0;
  OpenScreenPanel(AIR_GROUP_PANEL);
  CenterMapOnLocation(GetAirGroupLocation(group), 1);
}

// Code 21 sends the force to its own home base; code 20 asks TaskForceRearBase for one.
void ReturnTo(int16_t taskForce, bool toHome) {
  const int16_t base = toHome ? gLocations[taskForce].homeBase : TaskForceRearBase(taskForce, gAiActingSide);
  ReturnTaskForceToBase(taskForce, base, toHome);
  gSelectedTaskForce = taskForce;
  DrawMapWithTaskForcePath();
}

// The panel and the selection move together. If the search finds no task force, both stay put and
// only the map is redrawn.
void StepTaskForce(int16_t taskForce, bool next) {
  const int16_t found = next ? NextTaskForce(taskForce) : PrevTaskForce(taskForce);
  if (IsTaskForceId(found)) {
    gPanelTaskForce = found;
    gSelectedTaskForce = found;
  }
  DrawMapWithTaskForcePath();
}

void CancelConvoy(int16_t taskForce) {
  ParkOpenPanels();
  if (AskYesNo("Cancel Automatic Convoy?")) CancelAutomaticConvoy(taskForce);
  RestoreParkedPanels();
}

// The row indexes the ship list as last drawn, and the cursor is stored so that the ship panel can
// step on from the same place.
void OpenShip(int32_t row) {
  gTaskForceShipCursor = row;
  gSelectedShip = gTaskForceShipIds[row];
  gShipNavFromList = 1;
  PrepareShipPanel(gSelectedShip);
  OpenScreenPanel(SHIP_DETAIL_PANEL);
}

// Maps each button code to its order. Several codes share a case and pass on which was pressed,
// such as 20 and 21 or 41 to 44. A code with no case changes nothing.
void ActOn(int16_t taskForce, int32_t code) {
  Location& tf = gLocations[taskForce];
  const int32_t number = TaskForceNumber(taskForce);
  switch (code) {
    case 1:
      ParkOpenPanels();
      ExchangeTaskForceCommanderScreen(taskForce);
      RestoreParkedPanels();
      break;
    case 2:
      Disband(taskForce);
      break;
    case 3:
      // One button both docks and undocks: a force linked to a base is released, otherwise a
      // docking base is sought.
      if (IsPlace(tf.linkedLocation)) {
        tf.linkedLocation = 0;
      } else {
        SetTaskForceDockingBase(taskForce);
      }
      break;
    case 4:
      ReplenishTaskForceFromScreen(taskForce);
      RearmTaskForceAtPort(taskForce);
      break;
    case 5:
      RefuelWithinTaskForce(taskForce);
      break;
    case 6:
      FormNewTaskForce(taskForce);
      break;
    case 7:
      TransferShips(taskForce);
      break;
    case 8:
      // The result says whether the load order is now on, and so picks the message. Fuel works the
      // same way.
      if (ToggleSupplyOrFuelLoad(taskForce, LOAD_ORDER_SUPPLIES)) {
        ShowMessageBox(true, "TF %d will load supplies", number);
      } else {
        ShowMessageBox(true, "TF %d supply loading orders are canceled", number);
      }
      break;
    case 9:
      if (ToggleSupplyOrFuelLoad(taskForce, LOAD_ORDER_FUEL)) {
        ShowMessageBox(true, "TF %d will load fuel cargo", number);
      } else {
        ShowMessageBox(true, "TF %d fuel loading orders are canceled", number);
      }
      break;
    case 10:
      LoadTroops(taskForce, false);
      break;
    case 11:
      // A message appears only when the order is switched on; switching it off is silent.
      if (ToggleUnloadEverything(taskForce)) ShowMessageBox(true, "TF %d will unload any cargo and passengers", number);
      break;
    case 12:
      ActivateBargeTaskForce(taskForce);
      RebuildMapIconIndex();
      break;
    case 13:
      ActivatePtBoatTaskForce(taskForce);
      RebuildMapIconIndex();
      break;
    case 14:
      SetDestination(taskForce);
      break;
    case 15:
      SetFollowed(taskForce);
      break;
    case 16:
      PickOnMap(taskForce, PICK_HOME_BASE);
      break;
    case 17:
      OpenInfoScreen(taskForce);
      break;
    case 18:
      SetHumanControl(taskForce);
      break;
    case 19:
      FlipRetirement(taskForce);
      break;
    case 20:
    case 21:
      ReturnTo(taskForce, code == 21);
      break;
    case 22:
    case 23:
      StepTaskForce(taskForce, code == 23);
      break;
    case 24:
    case 25:
      ShowAirGroupsAboard(taskForce, code == 25);
      break;
    case 27:
      CancelConvoy(taskForce);
      break;
    case 29:
      LoadTroops(taskForce, true);
      break;
    case 30:
    case 46:
      CancelTroopLoading(taskForce);
      break;
    case 33:
      SetOilOrResourceLoad(taskForce, LOAD_ORDER_OIL);
      ShowMessageBox(true, "TF %d will load oil cargo", number);
      break;
    case 34:
      SetOilOrResourceLoad(taskForce, LOAD_ORDER_RESOURCES);
      ShowMessageBox(true, "TF %d will load resources cargo", number);
      break;
    case 35: {
      // The return value names the load that was cancelled; any other value shows no message.
      const int16_t cancelled = CancelOilOrResourceLoad(taskForce);
      if (cancelled == LOAD_ORDER_OIL) ShowMessageBox(true, "TF %d oil loading orders are canceled", number);
      if (cancelled == LOAD_ORDER_RESOURCES)
        ShowMessageBox(true, "TF %d resources loading orders are canceled", number);
      break;
    }
    case 36:
      FlipComputerControl(taskForce, gAiActingSide);
      break;
    case 37:
      CycleSpeedOption(taskForce);
      CenterMapOnLocation(taskForce, 1);
      break;
    case 38:
      // Any value other than 1 becomes 1, and 1 becomes 0. The autoDisband, noRefuel and
      // escortsBombard buttons flip the same way.
      tf.unloadAtDestination = tf.unloadAtDestination == 1 ? 0 : 1;
      break;
    case 39:
      LeaveCsControl(taskForce);
      break;
    case 40:
      SetCsControl(taskForce);
      break;
    case 41:
    case 42:
    case 43:
    case 44:
      SetReactionRange(taskForce, code);
      break;
    case 47:
      tf.autoDisband = tf.autoDisband == 1 ? 0 : 1;
      break;
    case 48:
      tf.noRefuel = tf.noRefuel == 1 ? 0 : 1;
      break;
    case 65:
      tf.escortsBombard = tf.escortsBombard == 1 ? 0 : 1;
      break;
    case COMPUTER_RUN_ORDER_CODE:
      ShowMessageBox(true, "TF %d is under computer control.\nChange it to Human Control to give it this order.",
                     number);
      break;
    default:
      return;
  }
}

}  // namespace

// HandlePanelCode sees each code first, and only those it reports as the panel's own reach ActOn.
// A row click opens that ship's panel and returns, without completing the record or asking for a
// redraw here.
void HandleTaskForceDetailScreen(int32_t code) {
  const PanelScreenState screen{TASK_FORCE_DETAIL_PANEL, &gTaskForceDetailSort, LAST_SORT_CODE, nullptr, 0,
                                gAiActingSide, gTaskForceShipCount};
  int32_t row = -1;
  switch (HandlePanelCode(screen, code, &row)) {
    case PanelCode::Ignored:
    case PanelCode::Handled:
      return;
    case PanelCode::RowAction:
      OpenShip(row);
      return;
    case PanelCode::RowOnMap:
      return;
    case PanelCode::Own:
      break;
  }
  // Checked before the value is narrowed to 16 bits and used as an index into gLocations.
  if (!IsTaskForceId(gPanelTaskForce)) return;
  const int16_t taskForce = static_cast<int16_t>(gPanelTaskForce);
  ActOn(taskForce, code);
  // The global is read again because forming a new force or stepping to another changes it, so the
  // force now shown is the one completed. One without ships is skipped, as it has none to serve as
  // flagship.
  if (IsTaskForceId(gPanelTaskForce) && gLocations[gPanelTaskForce].shipCount > 0)
    CompleteTaskForceRecord(static_cast<int16_t>(gPanelTaskForce));
  gRedrawScreen = 1;
}
