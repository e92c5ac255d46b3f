#include "world/minefields.h"

// Built with the mine services; until then no mines are laid.
void LayMines(int16_t) {}
