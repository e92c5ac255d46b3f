#include "shell/event_messages.h"

void ShowEventMessage(int16_t, int32_t, const char*, ...) {}
