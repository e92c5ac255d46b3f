#include "combat/sighting_report.h"

void WriteSightingReport(int16_t, int16_t) {}
