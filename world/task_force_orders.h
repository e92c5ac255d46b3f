#pragma once

#include <cstdint>

// The naval orders a player gives a task force from its panel, as changes to the task
// force's record: load orders, reaction range, speed, retirement, the kinds of control
// and returning to a base.

// The naval nationality of a nation: army, marine and colonial nations sail under their
// navy's flag (5, 6, 10, 16 -> 4; 14, 15 -> 9; 1 -> 2).
uint8_t NavalNationality(uint8_t nationality);

// Load orders: a second order of the same kind cancels it. True when the order is now
// set (the texts the panel shows differ by that).
bool ToggleSupplyOrFuelLoad(int16_t taskForce, int16_t order);
void SetOilOrResourceLoad(int16_t taskForce, int16_t order);
// The oil or resources order the task force had (0 when neither), now cancelled.
int16_t CancelOilOrResourceLoad(int16_t taskForce);
bool ToggleUnloadEverything(int16_t taskForce);

// Reaction range: 0 (and no reaction), one less (no reaction at 0), one more (reacts;
// at most 6), 6 (reacts).
void SetReactionRange(int16_t taskForce, int32_t code);
// Mission, cruise, full, mission...
void CycleSpeedOption(int16_t taskForce);
void FlipRetirement(int16_t taskForce);

// The air groups aboard the task force's ships lose their control zone (0) or take one.
void SetShipAirGroupZones(int16_t taskForce, int16_t zone);
// Human control: computer control, control zone, auto-disband and no-refuel off.
void SetHumanControl(int16_t taskForce);
// Human control and out of CS control: the cover station is forgotten too.
void LeaveCsControl(int16_t taskForce);
// CS control for the destination base: loads supplies there and unloads at the cover
// station.
void SetCsControl(int16_t taskForce);
// Computer control flips; under the computer the air groups aboard take the zone of
// the task force's place for the side.
void FlipComputerControl(int16_t taskForce, int16_t side);
// The automatic convoy ends: the task force and its ships leave the convoy system.
void CancelAutomaticConvoy(int16_t taskForce);
// The task force's ships leave the convoy system.
void ClearShipConvoyMarks(int16_t taskForce);

// The rear base of the side: the campaign's main base when set, else the one the home
// base's headquarters falls back on.
int16_t TaskForceRearBase(int16_t taskForce, int16_t side);
// Points the task force's course at a hex: the hex it moves to and the goal it keeps.
void SetTaskForceGoalHex(int16_t taskForce, int32_t x, int32_t y);
// Sends the task force to the base: its destination, destination hex, route end and
// (toHome clear) home base; moves, followed task force and retirement cleared; toHome also forgets the
// refuel and unload bases.
void ReturnTaskForceToBase(int16_t taskForce, int16_t base, bool toHome);
