#include "world/minefield_records.h"

int32_t AddMinefield(int32_t, int32_t) { return 0; }
