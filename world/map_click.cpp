/*
 * Storage for the last clicked hex's contents, zeroed at program start.
 */
#include "world/map_click.h"

HexContents gMapClickContents[2];
