#pragma once

#include <cstdint>

// The per-hex terrain of the map (gHexMap): read from qvzhex.dat, or, when that file
// cannot be read and the colour map of the map art is loaded, derived from the art's
// colours along every hexside.

struct ImageEntry;
struct HexFileError;

constexpr const char* HEX_MAP_FILE_NAME = "qvzhex.dat";
// The colour map the derivation reads; it is drawn at 200 %.
constexpr int32_t MAP_ART_IMAGE_ID = 226000;

// Image-store index of the loaded colour map; read only while that slot holds
// MAP_ART_IMAGE_ID, so a stale index never stands in for the art.
extern int32_t gMapArtImage;

// Fills gHexMap from qvzhex.dat (then flags the road hexes on the map grid), else
// derives it from the colour map when one is loaded. False when neither was possible;
// gHexMap is then as it was.
bool BuildHexData();
// The same, with the reason the file could not be read in *error.
bool BuildHexData(HexFileError* error);
// BuildHexData for a game being started, which has no hex map of its own: stops the
// program, naming qvzhex.dat, when there is nothing to build from.
void BuildHexDataOrStop();

// Derives every hex of the map grid from the art: hexside classes (0 sea, 1 land,
// 2 coast, 3 off the art), the base terrain and the cover class.
void DeriveHexDataFromArt(const ImageEntry& art);
