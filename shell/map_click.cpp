/*
 * Defines one shared array that holds two hex contents records.
 */
#include "shell/map_click.h"

HexContents gMapClickContents[2];
