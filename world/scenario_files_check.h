#pragma once
#include <cstdint>
#include <string>

#include "dbfiles/data_file.h"

// Why a new game cannot start from the slot: the first of its nine files that is missing,
// empty, not its full length or unreadable (after the slot-000 fallback), named with what
// is wrong. Empty when every file is whole.
std::string ScenarioFilesFault(int32_t slot);
// The same for one of the nine files.
std::string ScenarioFileFault(int32_t slot, DataFile file);
