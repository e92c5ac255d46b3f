/*
 * The call takes a task force id and changes no record.
 */
#include "world/mine_laying.h"

void LayMines(int16_t) {}
