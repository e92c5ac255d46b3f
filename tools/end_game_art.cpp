/*
 * Paints one framed, captioned picture for each entry of END_GAME_PICTURES and writes it to the
 * art folder under the entry's file name. The first failed write returns false and leaves the
 * earlier pictures in place.
 */
#include "tools/end_game_art.h"

#include "shell/end_game_pictures.h"
#include "tools/canvas.h"
#include "tools/demo_data_folder.h"

namespace {
constexpr uint32_t FIELD = Rgb(12, 20, 32);
constexpr uint32_t EDGE = Rgb(176, 158, 108);
constexpr uint32_t INK = Rgb(228, 216, 180);
// The scores stand on the picture's top part; the caption keeps below them.
constexpr int32_t CAPTION_TOP = 200;
}  // namespace

bool WriteEndGameArt(const std::filesystem::path& artFolder, std::string* error) {
  for (const EndGamePicture& picture : END_GAME_PICTURES) {
    Canvas canvas(END_GAME_PICTURE_WIDTH, END_GAME_PICTURE_HEIGHT, FIELD);
    canvas.Frame(Rect{0, 0, END_GAME_PICTURE_WIDTH, END_GAME_PICTURE_HEIGHT}, 3, EDGE);
    // The caption is centred between row 200 and 30 pixels above the bottom edge.
    canvas.LettersCentred(Rect{0, CAPTION_TOP, END_GAME_PICTURE_WIDTH, END_GAME_PICTURE_HEIGHT - 30}, picture.caption, 4,
                          4, INK);
    if (!WriteDataFile(artFolder / picture.file, canvas.Encode(), error)) return false;
  }
  return true;
}
