/*
 * Defines the global table of computer-opponent modules, all zero at program start.
 */
#include "world/ai_module.h"

AiModule gAiModules[AI_MODULE_COUNT];
