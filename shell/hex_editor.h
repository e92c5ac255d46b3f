#pragma once

#include <cstdint>

// The developer hex editor of the orders map (started with the map-editor switch).

extern int32_t gHexEditorActive;

// The editor's texts and key bindings, on each rebuild while it is active.
void DrawHexEditorPanel();
// Runs one of the editor's keys; false when the key is not the editor's.
bool HandleHexEditorKey(int32_t key);
