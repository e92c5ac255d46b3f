/*
 * Runs the screen on which the player sets a task force's mission, role, control and stance, then
 * turns the choice into a mission the force can sail. TaskForceInfoScreen loops: it draws when
 * gRedrawScreen is set, polls one input code and hands it to HandleInfoCode, which changes the
 * record in gLocations directly and raises the flag again. The missions on offer are worked out
 * once on entry from the force's ships. Done may fill the force with ships and then folds role
 * codes into their mission class; Back and Exit put the earlier selection back instead.
 */
#include "screens/airnaval/task_force_info_screen.h"

#include <array>

#include "ai/operations/task_force_formation.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_poll.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/airnaval/ship_screens.h"
#include "screens/hover_hints.h"
#include "screens/map_navigation.h"
#include "screens/screen_layout.h"
#include "world/base_queries.h"
#include "world/display_names.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/location_queries.h"
#include "world/player_notices.h"
#include "world/record_ids.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_chains.h"
#include "world/ship_type_codes.h"
#include "world/task_force_missions.h"
#include "world/task_forces.h"

// Cleared on each entry with a valid task force and left standing on return, so the caller can
// read it afterwards.
uint8_t gAutoSelectCommander = 0;

namespace {
constexpr int32_t AUTO_SELECT_CODE = 11;
constexpr int32_t AUTO_COMMANDER_CODE = 12;
constexpr int32_t CONTROL_CODE = 18;
constexpr int32_t STANCE_CODE = 19;
constexpr int32_t ASW_COMBAT_CODE = 21;
constexpr int32_t ESCORT_MISSION_CODE = 22;
constexpr int32_t ESCORTS_BOMBARD_CODE = 23;
constexpr int32_t INFO_BACK_CODE = 6;
constexpr int32_t INFO_EXIT_CODE = 7;
// Mission m has button code 100 + m, so 109 picks mission 9. Codes 100 to 120 belong to this range
// and other buttons must stay out of it.
constexpr int32_t MISSION_CODE = 100;
constexpr int32_t LAST_MISSION = 20;
// The list ends here once the force has ships; an empty force is shown codes up to LAST_MISSION.
constexpr int32_t LAST_SHIP_MISSION = 11;
// A force of 25 still chooses freely; the limit bites from the 26th ship.
constexpr int32_t SHIP_LIMIT = 25;
constexpr int32_t ROWS_PER_COLUMN = 12;
constexpr int32_t CHOSEN_COLOUR = 2;
constexpr int32_t PLAIN_COLOUR = 6;

// The missions a task force of these ships may be given.
struct MissionOffers {
  // Indexed directly by mission number, hence the extra element; the list starts at 1 and does not
  // draw entry 0.
  std::array<bool, LAST_MISSION + 1> offered{};
  bool aswCombat = true;
  bool escortMission = true;
};

// Starts with everything allowed and strikes out: a mission survives only if the type of each
// counted ship allows it and, for some missions, a ship of the needed kind is present. An empty
// force keeps everything, as it has no ship to object.
MissionOffers OffersFor(int16_t taskForce) {
  MissionOffers offers;
  offers.offered.fill(true);
  const Location& force = gLocations[taskForce];
  if (force.shipCount <= 0) return offers;
  int32_t carriers = 0, transports = 0, oilers = 0, mineShips = 0;
  ForEachShipOf(taskForce, [&](int16_t ship) {
    // A ship counts only if its own record also names this force.
    if (gShips[ship].taskForceId != taskForce) return;
    const int16_t type = GetShipType(ship);
    if (IsShipTypeIn(type, {SHIP_CV, SHIP_CVL, SHIP_CVE})) ++carriers;
    // SHIP_CVE stands in both lists, so a lone one counts as a carrier and as a transport, and
    // neither the Air Combat nor the Transport test below strikes its mission.
    if (IsShipTypeIn(type, {SHIP_CS, SHIP_AV, SHIP_AP, SHIP_AG, SHIP_AK, SHIP_LSD, SHIP_LST, SHIP_TK, SHIP_LCM, SHIP_LCVP,
                    SHIP_CVE, SHIP_AO, SHIP_AVD}))
      ++transports;
    if (type == SHIP_AO) ++oilers;
    if (IsShipTypeIn(type, {SHIP_ML, SHIP_DM, SHIP_MSW, SHIP_DMS})) ++mineShips;
    // One unsuitable ship withdraws the role from the whole force.
    if (!IsAswEscortShip(ship)) offers.aswCombat = false;
    if (type == SHIP_SS) offers.escortMission = false;
    for (int32_t m = 1; m <= LAST_MISSION; ++m)
      if (!ShipTypeAllowsMission(m, type)) offers.offered[m] = false;
  });
  if (carriers == 0) offers.offered[TF_MISSION_AIR_COMBAT] = false;
  if (transports == 0) offers.offered[TF_MISSION_TRANSPORT] = false;
  // Either an oiler or a carrier is enough to keep Replenishment.
  if (oilers == 0 && carriers == 0) offers.offered[TF_MISSION_REPLENISHMENT] = false;
  if (mineShips == 0) offers.offered[TF_MISSION_MINE_WARFARE] = false;
  // A crowd of ships may only sail as a transport force, and only when its ships allow it.
  if (force.shipCount > SHIP_LIMIT) {
    // Transport keeps whatever the tests above left it; it is not switched back on here.
    for (int32_t m = 1; m <= LAST_MISSION; ++m)
      if (m != TF_MISSION_TRANSPORT) offers.offered[m] = false;
  }
  return offers;
}

// A range test, so it relies on the submarine missions being numbered consecutively.
bool IsSubmarineMission(uint8_t mission) {
  return mission >= TF_MISSION_SUB_PATROL && mission <= TF_MISSION_SUB_TRANSPORT;
}

// Only these missions may be handed to the computer.
bool MayHandToComputer(uint8_t mission) {
  return mission == TF_MISSION_FAST_TRANSPORT || mission == TF_MISSION_REPLENISHMENT || IsSubmarineMission(mission);
}

// A code outside the name table gives an empty text instead of a read past its end, which matters
// because the mission list runs to a fixed number whatever the table's length.
const char* MissionName(int32_t mission) {
  return mission >= 0 && mission < static_cast<int32_t>(gTaskForceMissionNames.size()) ? gTaskForceMissionNames[mission]
                                                                                          : "";
}

// State kept between redraws. autoSelect lives only here until Done acts on it, while the mission,
// control and stance go straight to the record.
struct InfoScreen {
  int16_t taskForce;
  int32_t editing;
  bool autoSelect;
  MissionOffers offers;
};

// The text goes through "%s" so that a percent sign in it is printed, not read as a format.
void Label(int32_t x, int32_t y, const char* text) { DrawFormattedText(DesignX(x), DesignY(y), "%s", text); }

void Toggle(int32_t code, int32_t x, int32_t y, bool on, const char* hint) {
  CreateLabelButton(code, DesignX(x), DesignY(y), 0, "%s", on ? "On" : "Off");
  AddHint(code, "%s", hint);
}

// Slots fill downwards, twelve to a column: slot 13 is column 1, row 1, so x = 60 + 200 = 260 and
// y = 250 + 18 = 268. The text colour stays changed afterwards, so the caller must set its own
// again.
void MissionEntry(int32_t code, int32_t imageBase, int32_t slot, bool chosen, const char* name) {
  const int32_t x = 60 + (slot / ROWS_PER_COLUMN) * 200;
  const int32_t y = 250 + (slot % ROWS_PER_COLUMN) * 18;
  CreateButton(code, DesignX(x), DesignY(y), imageBase);
  AddHint(code, "Pick %s", name);
  SelectTextColor(chosen ? CHOSEN_COLOUR : PLAIN_COLOUR);
  // Beside its 36-pixel picture.
  DrawFormattedText(DesignX(x + 40), DesignY(y), "%s", name);
}

// Draws everything afresh from the record, so a new mission also changes which controls appear. A
// setting the mission fixes is drawn as plain text without a button.
void DrawInfoScreen(const InfoScreen& screen) {
  const Location& force = gLocations[screen.taskForce];
  const bool japanese = force.side != SIDE_ALLIED;
  // Below the title and Done the rows stand on the layout's dialog art (design y 100 on).
  SetScreenLayout(4);
  ClearHints();
  ClearHintsHook();
  CreateTextButton(-500, 330, -1, "");
  RedrawMapView(gViewingSide);
  SelectFont(5);
  SelectTextColor(4);
  DrawFormattedText(DesignX(60), DesignY(40), "Set TF Information for TF %d", screen.taskForce - FIRST_TF_ID);
  const bool empty = force.shipCount <= 0;
  // Automatic selection is offered only while the force has no ships and has a linked location,
  // which Done passes on to the ship selection.
  if (IsLocationId(force.linkedLocation) && empty) {
    Label(60, 70, "Automatic Ship Selection:");
    CreateLabelButton(AUTO_SELECT_CODE, DesignX(250), DesignY(70), 0, "%s", screen.autoSelect ? "On" : "Off");
    AddHint(AUTO_SELECT_CODE, "Toggle auto-select on/off.");
  }
  CreateButton(BACK_BUTTON, DesignX(600), DesignY(70), BACK_EXIT_IMAGE);
  // The editing flag changes only the wording; the button code is the same either way.
  if (screen.editing == 1) {
    AddHint(BACK_BUTTON, "Select this new TF information");
    Label(620, 70, "Done");
  } else {
    AddHint(BACK_BUTTON, "Choose ships for task force");
    Label(620, 70, "Done - Proceed to Ship Selection");
  }
  if (IsLocationId(force.homeBase)) {
    DrawFormattedText(DesignX(60), DesignY(110), "Home Base: %.20s", gLocations[force.homeBase].name);
  } else {
    SelectTextColor(PLAIN_COLOUR);
    Label(60, 110, "Home Base: None");
    SelectTextColor(4);
  }
  Label(60, 135, "Set Control");
  const bool computer = force.autoConvoy == 1;
  if (MayHandToComputer(force.mission)) {
    CreateLabelButton(CONTROL_CODE, DesignX(250), DesignY(135), 0, "%s", computer ? "Computer control" : "Human control");
    AddHint(CONTROL_CODE, "Change to %s", computer ? "Human control" : "Computer control");
  } else {
    SelectTextColor(PLAIN_COLOUR);
    Label(250, 135, "Human Control");
    SelectTextColor(4);
  }
  Label(60, 160, "Set Patrol/Retirement Stance");
  if (IsSubmarineMission(force.mission)) {
    SelectTextColor(PLAIN_COLOUR);
    Label(250, 160, "Patrol/Do not retire");
    SelectTextColor(4);
  } else {
    const bool patrol = force.retirement == 1;
    CreateLabelButton(STANCE_CODE, DesignX(250), DesignY(160), 0, "%s",
                      patrol ? "Patrol/Do not retire" : "Retirement Allowed");
    AddHint(STANCE_CODE, "Change to %s", patrol ? "Retirement Allowed" : "Patrol/Do not retire");
  }
  const int16_t base = BaseAtLocationHex(screen.taskForce);
  // Without a base of the same side in the hex the toggle is absent, and gAutoSelectCommander
  // keeps its 0 from entry.
  if (base > 0 && IsSameSide(base, screen.taskForce) != 0) {
    Label(60, 185, "Auto-Select Commander:");
    Toggle(AUTO_COMMANDER_CODE, 250, 185, gAutoSelectCommander == 1, "Toggle auto-commander on/off.");
  }
  if (force.mission == TF_MISSION_BOMBARDMENT) {
    Label(60, 210, "Allow escorts to Bombard:");
    Toggle(ESCORTS_BOMBARD_CODE, 250, 210, force.escortsBombard == 1, "Toggle Escorts Bombard on/off.");
  }
  // A role is held in missionKind beside the broader mission it runs as, so both fields must
  // match.
  const bool aswChosen = force.mission == TF_MISSION_SURFACE_COMBAT && force.missionKind == TF_KIND_ASW_COMBAT;
  const bool escortChosen = force.mission == TF_MISSION_TRANSPORT && force.missionKind == TF_KIND_ESCORT;
  // Pictures are four apart and missions start at 1, so the base lies four below the first
  // picture: 259996 + 4 * 1 = 260000.
  const int32_t imageBase = japanese ? 259996 : 260996;
  const int32_t last = empty ? LAST_MISSION : LAST_SHIP_MISSION;
  int32_t slot = 0;
  for (int32_t m = 1; m <= last; ++m) {
    // The two roles get their own rows below, so listing their codes here would show them twice.
    if (m == TF_KIND_ASW_COMBAT || m == TF_KIND_ESCORT) continue;
    // Each of the two roles stands on a row of its own before the mission it runs as.
    if (m == TF_MISSION_BOMBARDMENT && screen.offers.aswCombat) {
      MissionEntry(ASW_COMBAT_CODE, japanese ? 260060 : 261060, slot++, aswChosen, "ASW Combat");
    }
    if (m == TF_MISSION_TRANSPORT && screen.offers.escortMission) {
      MissionEntry(ESCORT_MISSION_CODE, japanese ? 260076 : 261076, slot++, escortChosen, "Escort Mission");
    }
    // Bombardment and Transport stay listed wherever the role placed beside them is offered.
    const bool shown = empty || screen.offers.offered[m] || (m == TF_MISSION_BOMBARDMENT && screen.offers.aswCombat) ||
                       (m == TF_MISSION_TRANSPORT && screen.offers.escortMission);
    if (!shown) continue;
    // With a role chosen, only the role's row is highlighted, although force.mission also matches
    // the row of its broader mission.
    const bool chosen = force.mission == m && !aswChosen && !escortChosen;
    MissionEntry(MISSION_CODE + m, imageBase + 4 * m, slot++, chosen, MissionName(m));
  }
  SelectTextColor(4);
  CreateButton(INFO_BACK_CODE, DesignX(640), DesignY(535), BACK_EXIT_IMAGE);
  AddHint(INFO_BACK_CODE, "Go back one window");
  Label(660, 535, "Back");
  CreateButton(INFO_EXIT_CODE, DesignX(704), DesignY(535), BACK_EXIT_IMAGE);
  AddHint(INFO_EXIT_CODE, "Exit all windows");
  Label(724, 535, "Exit");
  PresentScreen();
}

// Mission and role are written together, so picking a plain mission with role 0 wipes an earlier
// ASW or Escort role. The symbol is held in both the record and gMapIcons, and the two must agree.
void SetMission(Location& force, int16_t taskForce, uint8_t mission, uint8_t role) {
  force.mission = mission;
  force.missionKind = role;
  force.iconKind = TASK_FORCE_SYMBOL;
  gMapIcons[taskForce].symbol = TASK_FORCE_SYMBOL;
}

void HandleInfoCode(InfoScreen& screen, int32_t code) {
  Location& force = gLocations[screen.taskForce];
  switch (code) {
    case AUTO_SELECT_CODE:
      screen.autoSelect = !screen.autoSelect;
      break;
    case AUTO_COMMANDER_CODE:
      gAutoSelectCommander = gAutoSelectCommander == 1 ? 0 : 1;
      break;
    case CONTROL_CODE:
      if (force.mission == TF_MISSION_TRANSPORT) force.missionKind = TF_KIND_CARGO;
      // Any value but 1 counts as off, so the toggle lands on 0 or 1. The route target and convoy
      // station are dropped in either direction.
      force.autoConvoy = force.autoConvoy == 1 ? 0 : 1;
      force.computerControl = 0;
      force.routeTarget = 0;
      force.convoyStation = 0;
      break;
    case STANCE_CODE:
      force.retirement = force.retirement == 1 ? 0 : 1;
      force.routeTarget = 0;
      break;
    case ASW_COMBAT_CODE:
      SetMission(force, screen.taskForce, TF_MISSION_SURFACE_COMBAT, TF_KIND_ASW_COMBAT);
      break;
    case ESCORT_MISSION_CODE:
      SetMission(force, screen.taskForce, TF_MISSION_TRANSPORT, TF_KIND_ESCORT);
      break;
    case ESCORTS_BOMBARD_CODE:
      force.escortsBombard = force.escortsBombard == 1 ? 0 : 1;
      break;
    default:
      if (code >= MISSION_CODE && code <= MISSION_CODE + LAST_MISSION) {
        SetMission(force, screen.taskForce, static_cast<uint8_t>(code - MISSION_CODE), 0);
      } else if (code == -1 && PollViewRegion()) {
        break;
      } else {
        // Leaves without raising the redraw flag, so polls that bring no known code do not repaint
        // the screen. Code -1 repaints only when PollViewRegion reports true.
        return;
      }
      break;
  }
  gRedrawScreen = 1;
}

// A mission that runs under a broader one keeps the chosen mission as its role.
void BringToMissionClass(int16_t taskForce, int16_t screenForce) {
  if (!IsTaskForceId(taskForce)) return;
  Location& force = gLocations[taskForce];
  const uint8_t mission = force.mission;
  const uint8_t runAs = MissionForFormationCode(mission);
  // Codes up to TF_MISSION_SUB_TRANSPORT stay as they are; only a higher code that maps to a
  // different mission is rewritten.
  if (runAs == mission || mission <= TF_MISSION_SUB_TRANSPORT) return;
  force.mission = runAs;
  force.missionKind = mission;
  if (mission == TF_KIND_ASW_COMBAT) {
    gLocations[screenForce].iconKind = TASK_FORCE_SYMBOL;
    gMapIcons[screenForce].symbol = TASK_FORCE_SYMBOL;
  }
}
}  // namespace

// An id that is no task force returns 1, the same answer as Back, before any shared state is
// touched.
int32_t TaskForceInfoScreen(int16_t taskForce, int32_t editing) {
  if (!IsTaskForceId(taskForce)) return 1;
  gRedrawScreen = 1;
  gAutoSelectCommander = 0;
  const int32_t entryTaskForce = gPanelTaskForce;
  const int32_t entryMode = gScreenMode;
  // The offers can be taken once because HandleInfoCode does not add or remove ships.
  InfoScreen screen{taskForce, editing, false, OffersFor(taskForce)};
  // This value stands when the loop ends without a button, because the main window is gone or
  // gExitAllWindows became 1; the Done path then runs.
  int32_t leaveCode = BACK_BUTTON;
  while (gMainWindow && gExitAllWindows != 1) {
    if (gRedrawScreen) {
      DrawInfoScreen(screen);
      gRedrawScreen = 0;
    }
    const int32_t code = PollInput(true, true, 1);
    UpdateHover(0, 0);
    if (code == BACK_BUTTON || code == INFO_BACK_CODE || code == INFO_EXIT_CODE) {
      leaveCode = code;
      break;
    }
    HandleInfoCode(screen, code);
  }
  // Clicks were written to the record as they came, so this branch restores the selection but does
  // not undo settings. Both selection variables receive the panel's task force from entry.
  if (leaveCode == INFO_BACK_CODE || leaveCode == INFO_EXIT_CODE) {
    gSelectedTaskForce = static_cast<int16_t>(entryTaskForce);
    gPanelTaskForce = entryTaskForce;
    PurgeEmptyTaskForces();
    return leaveCode == INFO_BACK_CODE ? 1 : 2;
  }
  Location& force = gLocations[taskForce];
  if (screen.autoSelect) {
    // Read before the selection call so that Escort can be put back afterwards, whatever the call
    // does to the record and whether or not it found ships.
    const uint8_t role = force.missionKind;
    gFormationMinEndurance = 0;
    // The selection fills the selected task force: this screen's, not whichever the map
    // had selected before.
    gSelectedTaskForce = taskForce;
    if (!AutoSelectTaskForceShips(force.mission, force.linkedLocation)) {
      ShowMessageBox(true, "Not enough ships of proper type available");
    } else {
      gSelectedTaskForce = taskForce;
      gPanelTaskForce = taskForce;
    }
    if (role == TF_KIND_ESCORT) SetMission(force, taskForce, TF_MISSION_TRANSPORT, TF_KIND_ESCORT);
  }
  // The map's selection may be no task force at all; the call then returns without changing
  // anything.
  BringToMissionClass(gSelectedTaskForce, taskForce);
  // The screen's own task force runs its class too when the map's selection is another
  // one: a role such as Cargo is no mission a task force can sail.
  if (gSelectedTaskForce != taskForce) BringToMissionClass(taskForce, taskForce);
  force.autoConvoy = 0;
  gScreenMode = entryMode;
  return 0;
}
