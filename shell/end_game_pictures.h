#pragma once
#include <cstdint>

// The pictures of the end-of-game screen: one per outcome, loaded from the art folder
// under its image key when first shown.
struct EndGamePicture {
  const char* file;
  int32_t imageKey;
  const char* caption;  // what the picture shows, for generated art
};
inline constexpr EndGamePicture JAPANESE_VICTORY_PICTURE{"j_victoryscreen.bmp", 323000, "JAPANESE VICTORY"};
inline constexpr EndGamePicture DRAW_PICTURE{"draw.bmp", 324000, "DRAW"};
inline constexpr EndGamePicture ALLIED_VICTORY_PICTURE{"a_victoryscreen.bmp", 322000, "ALLIED VICTORY"};
inline constexpr EndGamePicture END_GAME_PICTURES[] = {JAPANESE_VICTORY_PICTURE, DRAW_PICTURE, ALLIED_VICTORY_PICTURE};
// Where the picture stands, from the centred 800 x 600 design's corner, and the size the
// screen's title, scores and buttons are laid out round.
constexpr int32_t END_GAME_PICTURE_X = 44;
constexpr int32_t END_GAME_PICTURE_Y = 126;
constexpr int32_t END_GAME_PICTURE_WIDTH = 712;
constexpr int32_t END_GAME_PICTURE_HEIGHT = 330;
