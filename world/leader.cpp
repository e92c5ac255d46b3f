/*
 * Storage for all leaders; it starts zeroed, so every slot reads as free.
 */
#include "world/leader.h"

Leader gLeaders[MAX_LEADERS];
