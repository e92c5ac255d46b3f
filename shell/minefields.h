#pragma once
#include <type_traits>

// The minefield table lives with the hex-grid services.
#include "shell/hex_grid_services.h"

static_assert(std::is_trivially_copyable_v<Minefield> && std::is_standard_layout_v<Minefield>);
