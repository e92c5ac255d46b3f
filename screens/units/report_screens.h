#pragma once

// The report screens of the orders map; each returns when the player leaves it.
void CombatReportScreen();
void OperationsReportScreen();
void SigintReportScreen();
