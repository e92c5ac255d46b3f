#include "world/bulk_cargo_loading.h"

// Built with the cargo services; until then nothing is loaded.
void LoadTaskForceFuel(int16_t) {}
void LoadTaskForceSupplies(int16_t) {}
