/*
 * Gives the ground replacement phase an entry point that returns at once and changes no state.
 */
#include "world/ground_replacements.h"

void DistributeBaseSupply() {}
