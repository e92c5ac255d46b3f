#include "shell/command_line.h"

uint8_t gAutosaveCadence;
int32_t gExtraAutosave;
