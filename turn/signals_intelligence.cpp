#include "turn/signals_intelligence.h"

SigintEntry gSigintTable[NATIONALITY_COUNT];

void RunSigintReports() {}
