#include "combat/barges_and_pt_boats.h"

void SetBargeTaskForceMissions() {}
void SetPtBoatTaskForceMissions() {}
