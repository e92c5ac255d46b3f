#include "turn/turn_bookkeeping.h"

#include <cstring>

#include "world/leader.h"
