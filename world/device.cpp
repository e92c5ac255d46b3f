/*
 * Holds the single device table, zeroed at program start and indexed by device id.
 */
#include "world/device.h"

Device gDevices[MAX_DEVICES];
