/*
 * Holds the single gPreferences record, which lives as long as the program.
 */
#include "shell/preferences.h"

Preferences gPreferences;
