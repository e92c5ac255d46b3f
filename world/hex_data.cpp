#include "world/hex_data.h"

void BuildHexData() {}
