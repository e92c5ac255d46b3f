/*
 * Gives BuildHexData an empty body, so calling it changes nothing.
 */
#include "shell/hex_data.h"

void BuildHexData() {}
