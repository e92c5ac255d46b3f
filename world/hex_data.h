#pragma once

// Per-hex data of the map.

// Builds gHexMap and the per-hex data derived from it.
void BuildHexData();
