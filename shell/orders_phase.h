#pragma once

#include <cstdint>

// The orders phase of a side a person plays is ScreenNotices::RunOrdersPhase.
