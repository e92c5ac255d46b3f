/*
 * Accepts a flight's event line and returns without displaying it.
 */
#include "shell/flight_event_messages.h"

void ShowFlightEventMessage(int32_t, int32_t, const char*, ...) {}
