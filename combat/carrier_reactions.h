#pragma once

// Carrier task forces reacting to enemy carriers, and sub-groups flying home.

// Idle carrier task forces that detect an enemy carrier force close in on it.
void ReactCarriersToEnemyCarriers();
// Sub-groups left at other bases fly back toward their parent group.
void RejoinAirSubGroups();
