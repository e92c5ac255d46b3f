#pragma once

// Weather over the targets calls off air missions.

// Cancels the flights that the weather keeps from their targets; once per strike driver.
void CheckMissionsForWeather();
