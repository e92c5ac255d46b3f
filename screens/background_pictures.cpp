/*
 * Chooses a bitmap from the acting side and, where there are two widths, the layout, fetches it
 * through LoadBackgroundPicture and draws it unscaled. The side-dependent pictures are table rows
 * passed down through DrawSidePicture; the convoy pool, the viewer and the intelligence hub pick
 * their file themselves. A failed load comes back as a negative index, which each drawing path
 * tests before it indexes gImage.
 */
#include "screens/background_pictures.h"

#include "engine/display.h"
#include "engine/geometry.h"
#include "engine/image_store.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "screens/airnaval/screen_conventions.h"
#include "screens/screen_layout.h"
#include "world/game_sides.h"
#include "world/world_constants.h"

namespace {

// A picture by side and width: the Allied and Japanese ids, and the files of the
// narrow and the wide layout for each side.
struct SidePicture {
  int32_t alliedId;
  int32_t japaneseId;
  const char* alliedNarrow;
  const char* alliedWide;
  const char* japaneseNarrow;
  const char* japaneseWide;
};

constexpr SidePicture SHIP_DATA{218550, 218500, "shipdataA_800.bmp", "shipdataA_1024.bmp", "shipdataJ_800.bmp",
                                "shipdataJ_1024.bmp"};
constexpr SidePicture AIRCRAFT_DATA{218650, 218600, "planedataA_800.bmp", "planedataA_1024.bmp",
                                    "planedataJ_800.bmp", "planedataJ_1024.bmp"};
constexpr SidePicture PREFERENCES{218000, 218250, "aprefs.bmp", "laprefs.bmp", "jprefs.bmp", "ljprefs.bmp"};
// The reports come in one width only.
constexpr SidePicture OPERATIONS_REPORT{380000, 379000, "OperationalReportA_1024.bmp", "OperationalReportA_1024.bmp",
                                        "OperationalReportJ_1024.bmp", "OperationalReportJ_1024.bmp"};
constexpr SidePicture COMBAT_REPORT{329000, 330000, "CombatReportA_1024.bmp", "CombatReportA_1024.bmp",
                                    "CombatReportJ_1024.bmp", "CombatReportJ_1024.bmp"};
constexpr SidePicture SIGINT_REPORT{382000, 381000, "sigintreporta_1024.bmp", "sigintreporta_1024.bmp",
                                    "sigintreportj_1024.bmp", "sigintreportj_1024.bmp"};
constexpr int32_t AUTO_CONVOY_ID = 335000;
constexpr int32_t ALLIED_INTEL_ID = 327000;
constexpr int32_t JAPANESE_INTEL_ID = 328000;
constexpr int32_t VIEWER_BACKDROP_ID = 230000;
constexpr int32_t FULL_SCREEN_MENU_ID = 231000;

// The index must come from a successful load, as it is used on gImage unchecked.
void DrawAtCorner(int32_t index, int32_t x = 0, int32_t y = 0) {
  DrawImage(&gImage[index], x, y, nullptr, 0, ZOOM_100_PERCENT);
}

// The side's picture at the layout's width, or -1.
int32_t LoadSidePicture(const SidePicture& picture) {
  // Any acting side other than SIDE_ALLIED gets the Japanese picture. With the wide layout and the
  // Allies acting, SHIP_DATA gives shipdataA_1024.bmp under 218550.
  const bool allied = gAiActingSide == SIDE_ALLIED;
  const bool wide = gLayout1024 != 0;
  const char* file = allied ? (wide ? picture.alliedWide : picture.alliedNarrow)
                            : (wide ? picture.japaneseWide : picture.japaneseNarrow);
  return LoadBackgroundPicture(file, allied ? picture.alliedId : picture.japaneseId);
}

void DrawSidePicture(const SidePicture& picture) {
  const int32_t index = LoadSidePicture(picture);
  if (index >= 0) DrawAtCorner(index);
}

}  // namespace

int32_t LoadBackgroundPicture(const char* fileName, int32_t id) {
  const int32_t index = LoadImageFile(fileName, id, static_cast<int32_t>(MAGENTA));
  if (index < 0) return -1;
  // Done on each call, also for a picture already in the store, so that the x and y given to
  // DrawImage mean its top-left corner.
  gImage[index].hotX = gImage[index].hotY = 0;
  return index;
}

void DrawDataViewerBackground(int32_t, int32_t ships) { DrawSidePicture(ships != 0 ? SHIP_DATA : AIRCRAFT_DATA); }
void DrawPreferencesArt() { DrawSidePicture(PREFERENCES); }
void DrawOperationsReportArt() { DrawSidePicture(OPERATIONS_REPORT); }
void DrawCombatReportArt() { DrawSidePicture(COMBAT_REPORT); }
void DrawSigintReportArt() { DrawSidePicture(SIGINT_REPORT); }

void DrawAutoConvoyArt() {
  const int32_t index =
      LoadBackgroundPicture(gLayout1024 != 0 ? "autosupply_1024.bmp" : "autosupply_800.bmp", AUTO_CONVOY_ID);
  // Unlike the reports, this screen covers the old contents with a plain fill when there is no
  // picture.
  if (index < 0) {
    FillRectangle(nullptr, 0);
    return;
  }
  DrawAtCorner(index);
}

void DrawViewerBackdrop(int32_t draw, int32_t x, int32_t y) {
  // Tested before the load, so a call with draw at 0 does not bring the picture into the store
  // either.
  if (draw < 1) return;
  const int32_t index = LoadBackgroundPicture("3dviewer.bmp", VIEWER_BACKDROP_ID);
  if (index >= 0) DrawAtCorner(index, x, y);
}

int32_t LoadFullScreenMenuArt() { return LoadBackgroundPicture("fsmenu.bmp", FULL_SCREEN_MENU_ID); }

// The same file serves both layout widths; only its position goes through the design coordinates,
// while its size stays at 100 per cent.
void DrawIntelBackground(int32_t present) {
  const bool allied = gAiActingSide == SIDE_ALLIED;
  const int32_t index =
      LoadBackgroundPicture(allied ? "IntelA.bmp" : "IntelJ.bmp", allied ? ALLIED_INTEL_ID : JAPANESE_INTEL_ID);
  if (index < 0) return;
  DrawImage(&gImage[index], DesignX(44), DesignY(100), nullptr, 0, ZOOM_100_PERCENT, present != 0);
}
