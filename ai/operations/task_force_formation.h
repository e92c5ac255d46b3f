#pragma once
#include <cstdint>

// The computer side turns ships lying in a port into a task force for a purpose: how
// many ships of each kind it takes, which damaged carriers stay in port, and who
// commands the new force.

// Formation settings every caller sets around a call to FormTaskForceForMission.
// Ships whose class endurance is below this are left (callers derive it from the
// route; Transport and Cargo formations set it to 1 themselves).
extern int32_t gFormationMinEndurance;
// The lift a Transport or Amphibious formation must reach.
extern int32_t gFormationMinCapacity;
// Set while idle ships are gathered into task forces: minimums relax, nothing is drawn.
extern uint8_t gIdleShipFormationMode;
// Set while a planning step forms task forces for its operation; 0 at rest.
extern uint8_t gOperationFormationFlag;
// Set while automatic convoys form: only ships of the convoy pool join.
extern uint8_t gConvoyFormationMode;
// Set to keep each category's numbers as given, without substitutions.
extern uint8_t gExactCompositionMode;
// Set to let ships held for another operation join.
extern uint8_t gAllowReservedShips;
// 1 while a player's screen forms or splits a task force (it then fills the selected
// task force); 0 for the computer's own formations.
extern int32_t gInterfaceMode;

// Puts every formation setting, the selected task force and the cover target back to
// their rest values. None of them is saved, so each turn starts with them at rest.
void ClearFormationSettings();

// Forms a task force for the formation code (0-19, the mission codes) from the ships
// at the base and leaves it in gSelectedTaskForce; false, forming nothing, when the
// base cannot supply the code's minimum (gSelectedTaskForce is then cleared when an
// empty task force record was already made).
bool FormTaskForceForMission(int16_t code, int16_t base);
// The player's automatic selection: fills gSelectedTaskForce (a task force being
// formed) from the ships lying at the base by the mission's numbers of each kind; false
// when the base cannot supply them, the task force then left as it was.
bool AutoSelectTaskForceShips(int16_t mission, int16_t base);
// The mission a task force formed with the code acts on (Location.mission).
uint8_t MissionForFormationCode(int16_t code);
// Names the task force's commander: the flagship's captain, or a better free flag
// officer for a sizeable force.
void AssignTaskForceCommander(int16_t taskForce);
// Whether an escort carrier has its own air group aboard; one without is given the
// last US Navy carrier group at the base, when there is one.
bool ShipHasCarrierGroup(int16_t ship, int16_t base);
// Aircraft capacity of the side's fleet and light carriers whose damage is below the
// damage limit and whose arrival lies before the arrival limit.
int32_t SumSideCarrierAirCapacity(int16_t side, int16_t damageLimit, int32_t arrivalLimit);
// Whether a damaged ship may sail: a damaged carrier only while its side's other
// carriers hold less than twice the enemy's carrier capacity.
bool CarrierBalanceAllowsSortie(int16_t ship);
// Moves one Allied air group from the bases around the Allied main base into it.
void RebaseAirGroupsToMainBase();
