#pragma once

#include <cstdint>

// Carrier task forces the computer sends to cover an operation or to meet the enemy's
// carriers.

// Forms the headquarters' carrier task forces and sends them over the target, the lead
// force straight there and the others following it.
void AssignCarrierCover(int16_t hq, int16_t target);
// The cover of an executing operation: carriers may be drawn from other bases and are
// held on the mission; 1 when the cover pass ran, else 0.
int16_t PlanCarrierCover(int16_t hq, int16_t target);
// Sends the headquarters' escort carriers over the target or with the operation's task
// force; true when at least one was sent.
bool AssignEscortCarrierCover(int16_t hq, int16_t target);
// Picks the base near the strongest enemy carrier force for the headquarters' carriers
// to cover.
void ChooseCarrierCoverTarget(int16_t hq);
// Carrier cover the theatre plans order while the side's carriers clearly outweigh the
// enemy's.
void ScriptedCarrierCover(int16_t hq, int16_t target);
// Carriers and a bombardment force for an enemy place being invaded from the sea.
void SupportInvasionAtSea(int16_t hq, int16_t target);
// Whether a surface combat or bombardment task force already covers the task force
// (or, bound for a defended enemy place, whether carrier cover was ordered for it).
bool ConsiderCarrierCoverForTaskForce(int16_t taskForce);
// Sends the headquarters' loaded amphibious task forces at the target in, the lead one
// first and the others following it.
void PositionTaskForcesNear(int16_t hq, int16_t target);
// Marks every usable carrier task force for the target; returns the lead one, 0 if none.
int16_t GatherCarriersForCover(int16_t hq, int16_t target);
// Whether the headquarters may commit its carriers now; may clear its plan's carrier
// flag.
bool CarrierCommitAllowed(int16_t hq);
// The base where carriers for the target are formed; 0 if none.
int16_t ChooseCoverBase(int16_t hq, int16_t target);
// The headquarters' airfield base nearest the enemy task force, else its target.
int16_t ChooseBaseNearEnemyCarriers(int16_t hq, int16_t enemyTaskForce);
// True when a carrier task force of the side is out at sea with planes aboard.
bool SideHasCarriersAtSea(int16_t side);
// True when a replenishment task force follows the task force, sending one that is loaded
// and in reach when none does; spent or far-off ones are sent home on the way.
bool EnsureReplenishmentFor(int16_t taskForce);
// The base where the task force refuels before or instead of going on; 0 if none.
int16_t ChooseReplenishBase(int16_t taskForce);
