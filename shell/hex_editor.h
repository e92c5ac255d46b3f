#pragma once

#include <cstdint>

// The developer hex editor of the orders map (started with the map-editor switch).

extern int32_t gHexEditorActive;
// 0: the road keys create roads (walking the cursor along); 1: they erase them.
extern int32_t gRoadEditErase;

// Ids of the editor's hot-key buttons, which PollInput answers.
constexpr int32_t HEX_SIDE_KEY_FIRST = 2001;    // keys 1-6: one hexside, side 1 NE
constexpr int32_t HEX_ALL_SIDES_KEY = 2007;     // a
constexpr int32_t HEX_STORE_MAP_KEY = 2012;     // Ctrl-S: qvzhex.dat
constexpr int32_t HEX_ROAD_KEY_FIRST = 2021;    // Shift+1-6: road across one side
constexpr int32_t HEX_TERRAIN_KEY_FIRST = 3001; // 7, 8, 9, 0: base, cover, river, road class
constexpr int32_t HEX_REDRAW_KEY = 3005;        // F5
constexpr int32_t HEX_RANGE_KEY = 3006;         // Ctrl-R: range fill from the cursor hex
constexpr int32_t HEX_COPY_KEY = 1010;          // F1
constexpr int32_t HEX_PASTE_KEY = 1011;         // F2: the copied hex's cell image
constexpr int32_t HEX_STORE_IMAGES_KEY = 1012;  // F3: sopachim.dat
constexpr int32_t HEX_ROAD_MODE_KEY = 1013;     // Ctrl-E

// The editor's texts and key bindings, on each rebuild while it is active.
void DrawHexEditorPanel();
// Runs one of the editor's keys; false when the key is not the editor's (or the editor
// is not running).
bool HandleHexEditorKey(int32_t key);
// Leaves the editor: road creation again and nothing copied.
void ResetHexEditor();
