#pragma once

#include <cstdint>

#include "engine/image_store.h"

// The art of the combat screens: backgrounds, explosion frame sets, target pictures and
// the animation of hits on ships.

// Loads the frames of explosion animation n once; the image index of its first frame, 0
// when it has none (a set with none is tried again on the next call).
int32_t LoadExplosionFrames(int32_t n);
// Turns the pixels of a picture whose colour passes the ship art's ratio test into its
// key colour.
void ApplyColourKey(ImageEntry* image);
// The side whose pictures the combat screens show: 0 Japanese, 1 Allied.
extern int32_t gCombatArtSide;
// Loads (once) the background of a combat kind (0 air, 1 air bombardment, 2 naval-air,
// 3 surface, 4 submarine, 5 ground, 6 naval bombardment; others naval-air) and with
// draw set draws it at the current panel's origin; the image index, 0 or less when the
// picture cannot be had.
int32_t LoadCombatArt(int32_t kind, bool draw);
// The background file of a combat kind for a side (0 Japanese, 1 Allied) and screen
// width; kinds 0 to COMBAT_ART_KINDS - 1 name every file there is.
constexpr int32_t COMBAT_ART_KINDS = 7;
const char* CombatArtFile(int32_t kind, int32_t side, int32_t screenWidth);
// Loads the background of a combat kind and draws it at the current panel's origin.
void LoadAndDrawCombatArt(int32_t kind);
// The first frame's image index and the frame count of a loaded frame set (0, 0 when
// it is not loaded).
void GetExplosionFrames(int32_t n, int32_t* first, int32_t* count);
// The ship panel's picture of a ship: shows the ship's damage and hits on the picture
// (centre cx, cy; image index; the picture's rectangle) on the combat animation layer,
// started anew when restart is true.
void AnimateShipPicture(int16_t ship, int32_t cx, int32_t cy, int32_t image, int32_t left, int32_t top,
                        int32_t right, int32_t bottom, bool restart);

struct AnimLayer;
struct CombatTargetList;
struct Rect;

// The three animation layers of the combat display: the combat layer of the hits and
// explosions, and the layers of flak and of gunfire. Made on first use; null when no
// layer can be had.
constexpr int32_t COMBAT_LAYER = 0;
constexpr int32_t FLAK_LAYER = 1;
constexpr int32_t GUNFIRE_LAYER = 2;
AnimLayer* GetCombatLayer(int32_t which);
// Stops all three layers.
void StopCombatLayers();
// Frame set n played at (x, y) relative to the combat layer, last frame first, starting
// delay ms later; key 0 keys its items with the set number.
void PlayExplosionAt(int32_t x, int32_t y, int32_t n, int32_t key, int32_t delay);
void PlayExplosion(int32_t x, int32_t y, int32_t n);
// Whole frame sequences, the frames being the images keyed from `firstKey` on (a missing
// key ends the sequence): 64 frames at 25 ms on the combat layer from corner (x, y), and
// 121 frames over 3050 ms centred on (x, y) on the flak or the gunfire layer.
void PlayLongCombatSequence(int32_t firstKey, int32_t x, int32_t y);
void PlayFlakSequence(int32_t firstKey, int32_t x, int32_t y);
void PlayGunfireSequence(int32_t firstKey, int32_t x, int32_t y);
// With seconds above 0 moves the combat layer to the rectangle; shows the layer; with
// seconds above 0 runs it for that long.
void PlayCombatAnimation(const Rect& rect, int32_t seconds);
// Places the icons of the listed ships in rows across a panel of the width.
void PlaceCombatTargetIcons(CombatTargetList& list, int32_t panelWidth);
// Fills the list as GatherCombatTargets does and places the icons. The display lists no
// ship in the combat tally: the combat does that itself (ShowCombatTargets), so that the
// report reads the same with or without a window.
void LayOutCombatTargets(CombatTargetList& list, int32_t ship, int32_t a, int32_t b, int32_t panelWidth,
                         int32_t secondShip = 0);
// The listed ships' icons and damage icons at the panel's corner (x, y), the current
// attacker and target marked.
void DrawCombatTargets(const CombatTargetList& list, int32_t x, int32_t y);
// Brings every listed ship's damage icon up to date (icon changed: its fire restarts)
// and, with explosions, plays fire and explosion frames on the damaged ships' icons;
// (x, y) is the panel's corner.
void AnimateShipHits(CombatTargetList& list, bool explosions, int32_t x, int32_t y);
// The map icon of a ground location at (x, y); the x just right of it (x when none).
int32_t DrawGroundUnitIcon(int16_t location, int32_t x, int32_t y);
// The six target pictures; with fill set and a target hex fills the four target slots
// by what stands in the hex (x, y); with draw set draws them in the current panel.
void LoadBombardmentTargetArt(bool fill, int32_t x, int32_t y, bool draw);
// The aircraft icons of the naval-air screen, one per aircraft type in the action
// (the combat tally's types), the two sides facing each other.
constexpr int32_t COMBAT_ICON_LIMIT = 50;
struct CombatIconPoint {
  int32_t x;
  int32_t y;
};
extern int32_t gCombatIconCount;
extern int32_t gCombatIconImages[COMBAT_ICON_LIMIT];
extern int32_t gCombatIconTypes[COMBAT_ICON_LIMIT];
extern CombatIconPoint gCombatIconPos[COMBAT_ICON_LIMIT];
extern CombatIconPoint gCombatIconLabelPos[COMBAT_ICON_LIMIT];
void PlaceNavalCombatArt(int32_t attackerSide, int32_t defenderSide);
// Loads the background of a combat kind and sizes the surface combat panel to it,
// centred on the screen.
void PlaceNavalCombatWindow(int32_t kind);
