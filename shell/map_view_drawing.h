#pragma once

// Empty the map's line-overlay and square-marker lists.
void ClearMapLines();
void ClearMapSquares();
