/*
 * Holds the lists' same-headquarters filters, all off at the start.
 */
#include "screens/list_panel_state.h"

uint8_t gListSameHqFilter[3] = {};
